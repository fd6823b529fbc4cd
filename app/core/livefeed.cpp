#include "livefeed.h"

#include "devicecallbacks.h"

#include <QMetaObject>

namespace {

constexpr std::chrono::milliseconds kRefresh{200};

} // namespace

LiveFeed::LiveFeed(QObject* parent) : QObject(parent)
{
    frame.setSingleShot(true);
    frame.setInterval(kFrameMs);
    connect(&frame, &QTimer::timeout, this, &LiveFeed::deliver);
}

LiveFeed::~LiveFeed()
{
    devicecallbacks::stopRouting(this);
}

void LiveFeed::install()
{
    devicecallbacks::routeTo(this);
}

void LiveFeed::onButtons(uint32_t mask)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Only transitions: the controller repeats its state in every report.
    if (haveMask && mask == lastMask)
        return;
    haveMask = true;
    lastMask = mask;
    Transition t;
    t.mask = mask;
    t.at = Clock::now();
    pushTransitionLocked(t);
}

void LiveFeed::pushTransitionLocked(const Transition& t)
{
    if (pending.transitions.size() >= kMaxTransitions)
        pending.transitions.erase(pending.transitions.begin());
    pending.transitions.push_back(t);
    // A press is shown at once, not at the next frame: transitions come at
    // the rate of fingers, and one wake-up takes all that are waiting.
    postNowLocked();
}

void LiveFeed::onTrigger(int code, int value)
{
    std::lock_guard<std::mutex> lock(mutex);
    const size_t i = code != 0 ? 1 : 0;
    // A trigger at rest repeats 0 in every report: only its return to 0
    // counts. A held value goes on once a frame (the vibration test sends one
    // command per value).
    if (haveTrigger[i] && lastTrigger[i] == value && value == 0) {
        refreshLocked();
        return;
    }
    haveTrigger[i] = true;
    lastTrigger[i] = value;
    std::vector<int>& list = pending.triggers[i];
    // Two pressed values in a row: the later one stands for both. A 0 ends
    // the motor's queue and is never merged away.
    if (!list.empty() && list.back() != 0 && value != 0)
        list.back() = value;
    else
        list.push_back(value);
    scheduleLocked();
}

void LiveFeed::onStick(int stick, int x, int y)
{
    if (x < 0 || y < 0)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    const size_t i = stick == 0 ? 0 : 1;
    if (haveStick[i] && lastStick[i][0] == x && lastStick[i][1] == y) {
        refreshLocked();
        return;
    }
    haveStick[i] = true;
    lastStick[i] = {x, y};
    const Clock::time_point now = Clock::now();
    if (stickZone) {
        const int zone = stickZone(int(i), x, y);
        if (!haveZone[i] || zone != lastZone[i]) {
            const bool first = !haveZone[i];
            haveZone[i] = true;
            lastZone[i] = zone;
            // A stick's first report gives the zone it starts in; only
            // entering another one is a transition.
            if (!first) {
                Transition t;
                t.stick = int(i);
                t.x = x;
                t.y = y;
                t.at = now;
                // It is the latest value: an older one of this frame must
                // not follow it.
                pending.stickSet[i] = false;
                pushTransitionLocked(t);
                return;
            }
        }
    }
    pending.stickSet[i] = true;
    pending.stick[i] = {x, y};
    pending.stickAt[i] = now;
    scheduleLocked();
}

void LiveFeed::onCalibrationFinished(int code)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (pending.calibrationEnds.size() >= kMaxCalibrationEnds)
        pending.calibrationEnds.erase(pending.calibrationEnds.begin());
    pending.calibrationEnds.push_back(code);
    postNowLocked();
}

void LiveFeed::flush()
{
    deliver();
}

void LiveFeed::setStickZones(StickZone zone)
{
    std::lock_guard<std::mutex> lock(mutex);
    stickZone = zone;
    for (size_t i = 0; i < 2; ++i) {
        haveZone[i] = zone && haveStick[i];
        if (haveZone[i])
            lastZone[i] = zone(int(i), lastStick[i][0], lastStick[i][1]);
    }
}

void LiveFeed::resendButtons()
{
    std::lock_guard<std::mutex> lock(mutex);
    haveMask = false;
}

// A page shown after a value came (a tab switched to) gets the latest values
// again a few times a second while the controller reports.
void LiveFeed::refreshLocked()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRefresh < kRefresh)
        return;
    lastRefresh = now;
    for (size_t i = 0; i < 2; ++i) {
        if (haveTrigger[i] && pending.triggers[i].empty())
            pending.triggers[i].push_back(lastTrigger[i]);
        if (haveStick[i] && !pending.stickSet[i]) {
            pending.stickSet[i] = true;
            pending.stick[i] = lastStick[i];
            pending.stickAt[i] = now;
        }
    }
    scheduleLocked();
}

void LiveFeed::postNowLocked()
{
    if (posted)
        return;
    posted = true;
    QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
}

void LiveFeed::scheduleLocked()
{
    if (scheduled)
        return;
    scheduled = true;
    // Timers belong to the GUI thread: ask it to start the frame.
    QMetaObject::invokeMethod(this, [this] {
        if (!frame.isActive())
            frame.start();
    }, Qt::QueuedConnection);
}

void LiveFeed::deliver()
{
    Pending now;
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::swap(now, pending);
        scheduled = false;
        posted = false;
    }
    // A delivery made early for a press stands for the frame that was due:
    // the next one is counted from here.
    frame.stop();
    for (const Transition& t : now.transitions) {
        if (t.stick < 0) {
            const uint32_t changed = t.mask ^ current.buttons;
            current.buttons = t.mask;
            current.buttonsAt = t.at;
            emit buttonsChanged(t.mask, changed);
        } else {
            current.sticks[size_t(t.stick)] = {true, t.x, t.y, t.at};
            emit stickMoved(t.stick, t.x, t.y);
        }
    }
    for (int code = 0; code < 2; ++code) {
        for (int value : now.triggers[size_t(code)]) {
            current.triggers[size_t(code)] = value;
            emit triggerMoved(code, value);
        }
    }
    // The left stick first, as the controller reports them.
    for (int stick = 0; stick < 2; ++stick) {
        if (!now.stickSet[size_t(stick)])
            continue;
        Stick& s = current.sticks[size_t(stick)];
        s = {true, now.stick[size_t(stick)][0], now.stick[size_t(stick)][1], now.stickAt[size_t(stick)]};
        emit stickMoved(stick, s.x, s.y);
    }
    for (int code : now.calibrationEnds)
        emit calibrationFinished(code);
}
