#pragma once
#include <QWidget>

#include "devicediagnosis.h"

class QLabel;

// Full-window layer asking the user to connect the controller. Its picture
// (one per language, from the main window) is loaded only while the guide
// shows: with a controller present it would
// hold some 4 MB for nothing. Below it a panel says why a plugged-in
// controller cannot be opened.
class ConnectionGuide : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionGuide(QWidget* parent = nullptr);
    QWidget* bgWid;

    // Shows what guideText() says about it (the panel hides when nothing).
    void showDiagnosis(const DeviceDiagnosis& diagnosis);
    void setPicture(const QString& file);
    QString picture() const { return pictureFile; }
    // Whether the picture is loaded now.
    bool pictureShown() const { return !appliedFile.isEmpty(); }
    QWidget* diagnosisPanel() const { return panel; }
    QLabel* diagnosisLabel() const { return label; }

protected:
    bool event(QEvent* e) override;

private:
    void updatePanel();
    // The picture while shown, none while hidden.
    void applyPicture();

    QWidget* panel;
    QLabel* label;
    DeviceDiagnosis shown;
    QString pictureFile;
    QString appliedFile;   // the picture shown now
};
