#include "macrorecorder.h"

#include "device.h"
#include "keytable.h"
#include "livebuttons.h"
#include "livefeed.h"

#include <algorithm>
#include <chrono>

namespace {

int64_t toNs(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

// The recorder's stick directions, for the feed's zones (stick 0 left).
int stickZone(int stick, int x, int y)
{
    return macro::stickCode(x, y, stick == 0 ? macro::kLeftStickFirst : macro::kRightStickFirst);
}

} // namespace

MacroRecorder::MacroRecorder(Device* device, LiveFeed* feed, QObject* parent)
    : QObject(parent), device(device), feed(feed)
{
    if (feed) {
        // Each change with the time it came: a press, a release, a stick
        // entering another direction while a recording has set the zones.
        connect(feed, &LiveFeed::buttonsChanged, this, [this] { recordFeed(toNs(this->feed->state().buttonsAt)); });
        connect(feed, &LiveFeed::stickMoved, this,
                [this](int stick) { recordFeed(toNs(this->feed->state().sticks[size_t(stick)].at)); });
    }
    if (device)
        connect(device, &Device::recordingReported, this, &MacroRecorder::takeReport);
}

MacroRecorder::~MacroRecorder()
{
    if (recording && feed)
        feed->setStickZones(nullptr);
}

int64_t MacroRecorder::clockNs()
{
    return toNs(std::chrono::steady_clock::now());
}

bool MacroRecorder::isValidSubKey(const QString& key)
{
    return key != QLatin1String("START") && key != QLatin1String("BACK") && key != QLatin1String("HOME") &&
           key != QLatin1String("FN");
}

std::vector<int> MacroRecorder::keysOf(int leftX, int leftY, int rightX, int rightY, uint32_t mask)
{
    std::vector<int> keys;
    if (const int code = macro::stickCode(leftX, leftY, macro::kLeftStickFirst))
        keys.push_back(code);
    if (const int code = macro::stickCode(rightX, rightY, macro::kRightStickFirst))
        keys.push_back(code);
    const LiveButtonTable& buttons = liveButtonTable();
    for (uint32_t bit : liveButtonBits()) {
        if (!(mask & bit))
            continue;
        for (const auto& entry : buttons.value(bit)) {
            const auto it = keyCodeTable.constFind(entry.first);
            if (isValidSubKey(entry.first) && it != keyCodeTable.constEnd())
                keys.push_back(int(it.value()));
        }
    }
    return keys;
}

void MacroRecorder::start()
{
    if (recording)
        return;
    stateCount = 0;
    recording = true;
    accepting = true;
    reportWanted = true;
    table = macro::emptyStates();
    lastKeys.clear();
    if (device) {
        live = device->holdLive(LiveNeed::Full);
        device->startMacroRecording(this);
    }
    if (feed) {
        feed->setStickZones(stickZone);
        // The controller may have been silent since the feed's state was
        // last right: what is held comes from its first report instead.
        feed->resendButtons();
    }
}

void MacroRecorder::stop()
{
    if (!recording)
        return;
    if (accepting)
        growCurrentState(clockNs());
    recording = false;
    if (feed)
        feed->setStickZones(nullptr);
    // The queue keeps the order: an end asked for while the start is still
    // with the controller follows it; the live input goes after the end.
    if (device)
        device->endMacroRecording(this);
    live.release();
}

void MacroRecorder::load(std::vector<MacroState> states)
{
    stop();
    table = std::move(states);
    table.resize(size_t(macro::kStates));
    stateCount = 0;
    accepting = true;
    lastKeys.clear();
    reportWanted = false;
}

int MacroRecorder::undo()
{
    int b = -1;
    for (int i = macro::kStates - 1; i >= 0; --i) {
        if (table[size_t(i)].keyed()) {
            b = i;
            break;
        }
    }
    if (b < 0)
        return -1;
    for (int i = b; i < macro::kStates; ++i)
        table[size_t(i)] = MacroState();
    stateCount = b;
    accepting = true;
    stateStart = clockNs();
    lastKeys.clear();
    return b;
}

void MacroRecorder::clear()
{
    stateCount = 0;
    table = macro::emptyStates();
    lastKeys.clear();
}

void MacroRecorder::setDuration(int state, int ms)
{
    if (state >= 0 && state < macro::kStates)
        table[size_t(state)].duration = std::clamp(ms, 0, macro::kMaxDuration);
}

void MacroRecorder::setTakingInput(bool on)
{
    taking = on;
}

void MacroRecorder::recordAt(int leftX, int leftY, int rightX, int rightY, uint32_t mask, int64_t ns)
{
    recordSample(keysOf(leftX, leftY, rightX, rightY, mask), ns);
}

void MacroRecorder::recordFeed(int64_t ns)
{
    // The feed reaches the recorder while any page shows live input.
    if (!recording || !taking || !feed)
        return;
    const LiveFeed::State& now = feed->state();
    recordAt(now.sticks[0].x, now.sticks[0].y, now.sticks[1].x, now.sticks[1].y, now.buttons, ns);
}

void MacroRecorder::recordHeld()
{
    // What is held when the recording (re)starts is its first state: the
    // feed hands on only changes, and none may come before the release.
    if (recording && feed)
        recordFeed(clockNs());
}

bool MacroRecorder::growCurrentState(int64_t ns)
{
    if (stateCount == 0)
        return false;
    if (keyedCount() >= macro::kMaxKeyed && !accepting)
        return false;
    const size_t current = size_t(std::min(stateCount, macro::kStates) - 1);
    const int64_t ms = std::max<int64_t>(0, (ns - stateStart) / 1000000);
    table[current].duration = int(std::min<int64_t>(ms, macro::kMaxDuration));
    return true;
}

void MacroRecorder::recordSample(const std::vector<int>& keys, int64_t ns)
{
    if (!recording || !taking)
        return;
    const int keyed = keyedCount();
    if (keyed < macro::kMaxKeyed && keys != lastKeys && stateCount < macro::kStates) {
        // The state that ends now keeps its exact time, whatever the display showed.
        growCurrentState(ns);
        lastKeys = keys;
        ++stateCount;
        stateStart = ns;
        MacroState& s = table[size_t(stateCount - 1)];
        s.index = stateCount - 1;
        s.duration = 0;
        s.keys = keys;
        emit stateAdded(stateCount);
    } else if (keyed >= macro::kMaxKeyed && keys.empty() && accepting) {
        growCurrentState(ns);
        accepting = false;
        emit durationFrozen();
    }
}

void MacroRecorder::takeReport(const std::vector<MacroStep>& steps)
{
    // The end of a recording left behind arrives after another macro was
    // opened: that macro stays as opened.
    if (!reportWanted)
        return;
    std::vector<MacroState> staged;
    for (const MacroStep& step : steps)
        macro::stageStep(staged, step);
    staged.resize(size_t(macro::kStates));
    table = std::move(staged);
    emit reportTaken();
}
