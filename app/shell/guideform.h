#pragma once
#include <QWidget>

// Full-window layer asking the user to connect the controller. Its picture is
// set by the main window as a style-sheet background (one per language).
class guideForm : public QWidget {
    Q_OBJECT
public:
    explicit guideForm(QWidget* parent = nullptr);
    QWidget* bgWid;

protected:
    bool event(QEvent* e) override;
};
