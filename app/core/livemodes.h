// The controller's live report mode, decided by what is held. A page or the
// macro recorder asks for the live input it needs and holds it as a lease;
// the mode follows every lease: mode 2 (every input) while anyone holds a
// full lease, else mode 3 (sticks and triggers) while anyone holds an analog
// one, else mode 0 (no live reports). A mode goes to the controller only when
// it differs from the one asked for last, and once more after the controller
// comes back.
//
// A lease taken counts at once; one given back counts at the end of the
// event loop's turn. A tab switch hides the old page before it shows the new
// one: that costs one command, the new page's mode, not two.
#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class DeviceQueue;
class LiveModes;

// What live input a holder needs.
enum class LiveNeed {
    Quiet,    // none: the controller as set up, without live reports (the key page)
    Analog,   // the sticks and triggers (the stick and trigger pages)
    Full,     // every input (the test and motion pages, the streamer window, the macro recorder)
};

// A held need; given back when it is released, assigned over or destroyed.
// Moved, it goes on holding in its new place.
class LiveLease {
public:
    LiveLease() = default;
    ~LiveLease();
    LiveLease(LiveLease&& other) noexcept;
    LiveLease& operator=(LiveLease&& other) noexcept;
    LiveLease(const LiveLease&) = delete;
    LiveLease& operator=(const LiveLease&) = delete;

    void release();
    bool held() const { return !modes.isNull(); }

private:
    friend class LiveModes;
    LiveLease(LiveModes* modes, LiveNeed need);

    QPointer<LiveModes> modes;
    LiveNeed need = LiveNeed::Analog;
};

class LiveModes : public QObject {
    Q_OBJECT
public:
    static constexpr int kQuiet = 0;
    static constexpr int kFull = 2;
    static constexpr int kAnalog = 3;
    static constexpr int kUnknown = -1;

    // Mode commands go through queue. GUI thread, like everything here.
    explicit LiveModes(DeviceQueue& queue, QObject* parent = nullptr);
    ~LiveModes() override;

    LiveLease hold(LiveNeed need);

    // The mode the leases held now ask for.
    int wanted() const;
    // The mode the controller took last; kUnknown before the first and after
    // one it did not take.
    int onController() const { return confirmed; }
    int holders(LiveNeed need) const { return counts[size_t(need)]; }

    // The controller came back: it has forgotten the mode, send it again.
    void controllerArrived();

    // The mode command, run on the queue's thread; tests replace it.
    std::function<bool(int mode)> sendMode;

signals:
    // The controller took mode.
    void modeTaken(int mode);
    // A mode command was not answered (or never ran: the controller went
    // away, the queue was full). It is sent again only when the leases
    // change or the controller comes back.
    void modeNotAnswered(int mode);

private:
    friend class LiveLease;
    void giveBack(LiveNeed need);
    // Sends the wanted mode unless it is the one asked for last.
    void update();

    DeviceQueue& queue;
    std::array<int, 3> counts{};   // per LiveNeed
    int requested = kUnknown;      // the mode of the last request
    int confirmed = kUnknown;
    bool updateDue = false;        // a lease given back waits for the end of the turn
};
