// The streamer window: a frameless, see-through picture of the controller
// that mirrors the live buttons and sticks, for screen capture. The main
// window keeps one for the whole run; closing it only hides it.
#pragma once

#include <QMap>
#include <QWidget>

#include <array>

#include "pageservices.h"

class QPushButton;
class CurvePoint;
class StickView;

class StreamerWindow : public QWidget {
    Q_OBJECT
public:
    // Mirrors services.feed; switches the controller to live reports through
    // services.queue when shown.
    explicit StreamerWindow(const PageServices& services, QWidget* parent = nullptr);

    // One displayed button per bit of the live button mask.
    QMap<int, QPushButton*> buttonByBit;

    // rocker as the live data gives it: non-zero the left stick.
    StickView* stickArea(int rocker) const { return sticks[rocker != 0 ? 0 : 1]; }
    CurvePoint* liveDot(int rocker) const;
    CurvePoint* centreDot(int rocker) const;
    // Every picture the window shows (relative resource paths).
    static QStringList pictures();

public slots:
    // From the live feed: the button mask, a stick sample (x, y 0-255).
    void refreshButtonStatus(int code);
    void showStick(int rocker, int x, int y);

protected:
    void showEvent(QShowEvent* e) override;

private:
    PageServices services;
    std::array<StickView*, 2> sticks{};   // left, right
};
