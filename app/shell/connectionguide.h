#pragma once
#include <QWidget>

#include "devicediagnosis.h"

class QLabel;

// Full-window layer asking the user to connect the controller. Its picture is
// set by the main window as a style-sheet background (one per language);
// below it a panel says why a plugged-in controller cannot be opened.
class ConnectionGuide : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionGuide(QWidget* parent = nullptr);
    QWidget* bgWid;

    // Shows what guideText() says about it (the panel hides when nothing).
    void showDiagnosis(const DeviceDiagnosis& diagnosis);
    QWidget* diagnosisPanel() const { return panel; }
    QLabel* diagnosisLabel() const { return label; }

protected:
    bool event(QEvent* e) override;

private:
    void updatePanel();

    QWidget* panel;
    QLabel* label;
    DeviceDiagnosis shown;
};
