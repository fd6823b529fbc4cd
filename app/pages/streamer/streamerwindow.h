// The streamer window: a frameless, see-through picture of the controller
// that mirrors the live buttons and sticks, for screen capture. The main
// window keeps one for the whole run; closing it only hides it.
#pragma once

#include <QMap>
#include <QWidget>

#include <array>

#include "livemodes.h"
#include "pageservices.h"

class QPushButton;
class CurvePoint;
class StickView;

class StreamerWindow : public QWidget {
    Q_OBJECT
public:
    // Mirrors services.feed; holds live input from services.device while shown.
    explicit StreamerWindow(const PageServices& services, QWidget* parent = nullptr);

    // One displayed button per bit of the live button mask.
    QMap<int, QPushButton*> buttonByBit;

    // stick 0 left, 1 right.
    StickView* stickArea(int stick) const { return sticks[size_t(stick)]; }
    CurvePoint* liveDot(int stick) const;
    CurvePoint* centreDot(int stick) const;
    // Every picture the window shows (relative resource paths).
    static QStringList pictures();

public slots:
    // From the live feed: the button mask, a stick sample (x, y 0-255).
    void refreshButtonStatus(int code);
    void showStick(int stick, int x, int y);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    PageServices services;
    LiveLease live;   // while the window shows
    std::array<StickView*, 2> sticks{};   // left, right
};
