// The controller's active profile, followed. The controller switches profiles
// by itself (a key combination) and does not report it, so the program asks
// at a low rate through the device queue while a controller is there and
// something that shows the profile is seen.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class Device;

class ActiveProfileWatch : public QObject {
    Q_OBJECT
public:
    // A switch on the controller shows within this and one exchange.
    static constexpr int kIntervalMs = 1000;

    explicit ActiveProfileWatch(Device& device, QObject* parent = nullptr);

    // Whether anything that shows the active profile is on screen, asked at
    // every tick; unset, always.
    void setSeen(std::function<bool()> isSeen) { seen = std::move(isSeen); }
    // The controller arrived (asked at once) or left (the profile is no
    // longer known).
    void setPresent(bool present);
    bool isPresent() const { return present; }
    // Asks once now, seen or not (the controller came back).
    void askNow();

    // 1-4; 0 while unknown (no controller, no answer yet).
    int activeProfile() const { return active; }

signals:
    // The controller's active profile changed (0: it is no longer known).
    void activeProfileChanged(int profileNo);

private:
    void tick();
    void take(int profileNo);

    Device& device;
    QTimer timer;
    std::function<bool()> seen;
    bool present = false;
    bool asking = false;   // an answer is awaited: one question at a time
    int active = 0;
};
