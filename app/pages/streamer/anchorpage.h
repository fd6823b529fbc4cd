// The streamer window: a frameless, see-through picture of the controller
// that mirrors the live buttons and sticks, for screen capture. The main
// window keeps one for the whole run; closing it only hides it.
#pragma once

#include <QMap>
#include <QWidget>

#include <array>

#include "pageservices.h"

class QPushButton;
class LineWidget;
class SonCtrl;

class AnchorPage : public QWidget {
    Q_OBJECT
public:
    // Mirrors services.feed; switches the controller to live reports through
    // services.queue when shown.
    explicit AnchorPage(const PageServices& services, QWidget* parent = nullptr);

    // One displayed button per bit of the live button mask.
    QMap<int, QPushButton*> buttonByBit;

    // rocker as the live data gives it: non-zero the left stick.
    QWidget* stickArea(int rocker) const { return sticks[rocker != 0 ? 0 : 1].area; }
    SonCtrl* liveDot(int rocker) const { return sticks[rocker != 0 ? 0 : 1].live; }
    SonCtrl* centreDot(int rocker) const { return sticks[rocker != 0 ? 0 : 1].centre; }
    // Every picture the window shows (relative resource paths).
    static QStringList pictures();

public slots:
    // From the live feed: the button mask, a stick sample (x, y 0-255).
    void refreshButtonStatus(int code);
    void refreshRockerStatus(int rocker, int x, int y);

protected:
    void showEvent(QShowEvent* e) override;

private:
    PageServices services;
    struct Stick {
        QWidget* area = nullptr;
        LineWidget* line = nullptr;
        SonCtrl* centre = nullptr;
        SonCtrl* live = nullptr;
    };
    std::array<Stick, 2> sticks;   // left, right
};
