// Live input from the controller as typed signals on the GUI thread. The
// library calls in on its dispatcher thread up to a thousand times a second;
// those calls only record the sample. Button transitions and calibration ends
// wake the GUI thread at once, in order, all that wait in one go; stick and
// trigger values go once per displayed frame, coalesced (the latest wins, a
// trigger's return to 0 is kept). A stick that does not move and a trigger at
// rest are handed on again only a few times a second.
//
// A subscriber that connects late or is shown again asks for state() and
// starts from there: buttons held before it looked are in it.
//
// A recorder (the macro editor) also needs each change of a stick's
// direction with the time it came: while it has set stick zones, a stick
// that enters another zone is handed on at once too, in order with the
// button transitions. Each value handed on carries the time it came.
#pragma once

#include <QObject>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

class LiveFeed : public QObject {
    Q_OBJECT
public:
    using Clock = std::chrono::steady_clock;
    struct Stick {
        bool known = false;
        int x = 128, y = 128;   // 0-255, 128 centred
        Clock::time_point at{};  // when the controller reported it
    };
    // What the GUI thread has been handed so far.
    struct State {
        quint32 buttons = 0;
        Clock::time_point buttonsAt{};   // when the controller reported them
        std::array<Stick, 2> sticks{};   // [0] left, [1] right
        std::array<int, 2> triggers{};   // [0] left, [1] right; 0-255
    };

    explicit LiveFeed(QObject* parent = nullptr);
    // Stops the library's calls reaching this object.
    ~LiveFeed() override;

    // Makes this feed the one the library's live reports reach (the device
    // object's callback router hands them on). GUI thread.
    void install();

    // The library's side: any thread. stick: 0 left, 1 right.
    void onButtons(uint32_t mask);
    void onTrigger(int code, int value);
    void onStick(int stick, int x, int y);
    void onCalibrationFinished(int code);

    // Hands over whatever is pending now instead of at the next frame. GUI thread.
    void flush();

    // Which zone a stick's position is in (stick: 0 left, 1 right). Called
    // on the library's thread, so a plain function; one set at a time, the
    // last one wins; nullptr: none. GUI thread.
    using StickZone = int (*)(int stick, int x, int y);
    void setStickZones(StickZone zone);

    // The controller's next buttons are handed on even when they equal the
    // last ones: for a subscriber that starts as the controller starts
    // reporting again, when state() may be older than what is held. Any thread.
    void resendButtons();

    // GUI thread.
    const State& state() const { return current; }

    // Milliseconds between deliveries of sticks and triggers.
    static constexpr int kFrameMs = 16;
    // Past this many transitions in one frame (a GUI thread that
    // stalled) the oldest go; the latest state always stays.
    static constexpr std::size_t kMaxTransitions = 512;
    // Calibration ends waiting for the GUI thread; a controller that floods
    // them loses the oldest.
    static constexpr std::size_t kMaxCalibrationEnds = 16;

signals:
    // mask: the buttons held now; changed: the bits that differ from the
    // previous mask handed on (none when the same buttons are handed on
    // again after resendButtons()).
    void buttonsChanged(quint32 mask, quint32 changed);
    // stick: 0 left, 1 right.
    void stickMoved(int stick, int x, int y);
    // code: 0 left, 1 right.
    void triggerMoved(int code, int value);
    void calibrationFinished(int code);

private:
    // A change that is handed on at once, in the order it came.
    struct Transition {
        int stick = -1;   // -1: the buttons; 0, 1: a stick entered another zone
        uint32_t mask = 0;
        int x = 0, y = 0;
        Clock::time_point at;
    };
    struct Pending {
        std::vector<Transition> transitions;
        std::array<std::vector<int>, 2> triggers;   // per code, in order
        std::array<bool, 2> stickSet{};
        std::array<std::array<int, 2>, 2> stick{};  // [0] left = {x, y}
        std::array<Clock::time_point, 2> stickAt{};
        std::vector<int> calibrationEnds;
    };
    void pushTransitionLocked(const Transition& t);

    void deliver();
    void refreshLocked();
    void postNowLocked();
    void scheduleLocked();

    std::mutex mutex;   // guards pending, scheduled, posted and the last* values
    Pending pending;
    bool scheduled = false;   // the frame timer is asked for
    bool posted = false;      // a delivery is queued to run at once
    bool haveMask = false;
    uint32_t lastMask = 0;
    std::array<bool, 2> haveTrigger{};
    std::array<int, 2> lastTrigger{};
    std::array<bool, 2> haveStick{};
    std::array<std::array<int, 2>, 2> lastStick{};
    StickZone stickZone = nullptr;
    std::array<bool, 2> haveZone{};
    std::array<int, 2> lastZone{};
    Clock::time_point lastRefresh{};

    // GUI thread only.
    QTimer frame;
    State current;
};
