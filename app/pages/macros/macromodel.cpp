/*
 * Converts between the controller's macro bytes, the editor's fixed table of kStates time slices
 * and the integer records a save sends, and maps stick positions and interval text to codes and
 * milliseconds. parseStream yields Macro steps; statesFromSteps and stageStep turn steps into
 * states through appendStep; saveRecords turns states back into one record per keyed state,
 * pairing each with the release that follows it. Durations pass through clampDuration both on the
 * way in and on the way out.
 */
#include "macromodel.h"

#include <algorithm>

#include "keytable.h"

namespace macro {

namespace {

// Masks to the low byte, so 300 reads as 44 and -1 as 255.
int byteAt(const std::vector<int>& s, size_t i) { return s[i] & 0xFF; }

// Stick zones: low, rest and high, with a dead band between low and rest.
enum Zone { Low, Centre, High, None };
// Values 106 to 111, and anything outside 0 to 255, fall in no zone, so stickCode gives 0 for
// them.
Zone zoneOf(int v)
{
    if (v >= 0 && v <= 105)
        return Low;
    if (v >= 112 && v <= 144)
        return Centre;
    if (v >= 145 && v <= 255)
        return High;
    return None;
}

int clampDuration(int ms) { return std::clamp(ms, 0, kMaxDuration); }

} // namespace

// i always points at the last byte consumed. From i = 4 the first macro has its key at 5, loop
// mode at 6, big-endian interval at 7 to 10 and step count at 11. Its first step has index at 12,
// hold at 13-14, gap at 15-16, key count at 17 and keys from 18. A new macro starts only when byte
// i + 7 exists; a shorter tail is ignored and still returns true.
bool parseStream(const std::vector<int>& s, std::vector<Macro>& out)
{
    const size_t n = s.size();
    size_t i = 4;   // bytes 0-4 are the reply's header
    while (i + 7 < n) {
        Macro m;
        m.macroKey = byteAt(s, i + 1);
        m.loopMode = byteAt(s, i + 2);
        m.interval = qint64(uint32_t(byteAt(s, i + 3)) << 24 | uint32_t(byteAt(s, i + 4)) << 16 |
                            uint32_t(byteAt(s, i + 5)) << 8 | uint32_t(byteAt(s, i + 6)));
        const int stepCount = byteAt(s, i + 7);
        i += 7;
        for (int k = 0; k < stepCount; ++k) {
            // A step needs its six bytes, up to i + 6, before any of them is read.
            if (i + 7 > n)
                return false;
            MacroStep step;
            step.index = byteAt(s, i + 1);
            step.hold = byteAt(s, i + 2) * 256 + byteAt(s, i + 3);
            step.gap = byteAt(s, i + 4) * 256 + byteAt(s, i + 5);
            const int keyCount = byteAt(s, i + 6);
            i += 6;
            for (int key = 0; key < keyCount; ++key) {
                if (i + 1 >= n)
                    return false;
                step.keys.push_back(byteAt(s, i + 1));
                ++i;
            }
            m.steps.push_back(std::move(step));
        }
        out.push_back(std::move(m));
    }
    return true;
}

std::vector<MacroState> emptyStates() { return std::vector<MacroState>(size_t(kStates)); }

void appendStep(std::vector<MacroState>& states, const MacroStep& step)
{
    MacroState held;
    held.index = int(states.size());
    // A hold of 70000 ms is stored as 65535.
    held.duration = clampDuration(step.hold);
    held.keys = step.keys;
    states.push_back(std::move(held));
    // A zero gap adds no release, so two steps back to back become two keyed states in a row.
    if (step.gap != 0) {
        MacroState gap;
        gap.index = int(states.size());
        gap.duration = clampDuration(step.gap);
        states.push_back(std::move(gap));
    }
}

void stageStep(std::vector<MacroState>& staged, const MacroStep& step)
{
    // A full table or 32 keyed states drops the whole step, gap included.
    if (staged.size() >= size_t(kStates) || keyedCount(staged) >= kMaxKeyed)
        return;
    MacroStep kept = step;
    if (kept.keys.size() > size_t(kMaxStepKeys))
        kept.keys.resize(size_t(kMaxStepKeys));
    appendStep(staged, kept);
    // At 62 states, a step with a gap reaches 64; the cut drops the release and keeps the held
    // state.
    if (staged.size() > size_t(kStates))
        staged.resize(size_t(kStates));
}

std::vector<MacroState> statesFromSteps(const std::vector<MacroStep>& steps)
{
    std::vector<MacroState> states;
    for (const MacroStep& step : steps)
        appendStep(states, step);
    // Padding states are default ones: index 0, duration 0, no keys.
    states.resize(size_t(kStates));
    return states;
}

int keyedCount(const std::vector<MacroState>& states)
{
    return int(std::count_if(states.begin(), states.end(), [](const MacroState& s) { return s.keyed(); }));
}

std::vector<std::vector<int32_t>> saveRecords(const std::vector<MacroState>& states, int macroKey, int loopMode)
{
    std::vector<std::vector<int32_t>> records;
    const size_t count = std::min(states.size(), size_t(kStates));
    for (size_t k = 0; k < count; ++k) {
        const MacroState& state = states[k];
        if (!state.keyed())
            continue;
        // Only the one state right after a keyed one counts as its gap; any further empty states
        // are not sent. States [A 100, empty 50, B 200, C 30] give records with gaps 50, 0 and 0.
        const bool releaseNext = k + 1 < count && !states[k + 1].keyed();
        // The step number counts only keyed states, so records are numbered 0, 1, 2 and so on with
        // no holes.
        std::vector<int32_t> record{macroKey, loopMode, int32_t(records.size()), clampDuration(state.duration),
                                    releaseNext ? clampDuration(states[k + 1].duration) : 0};
        const size_t keys = std::min(state.keys.size(), size_t(kMaxStepKeys));
        record.insert(record.end(), state.keys.begin(), state.keys.begin() + long(keys));
        records.push_back(std::move(record));
    }
    return records;
}

int stickCode(int x, int y, int first)
{
    const Zone zx = zoneOf(x);
    const Zone zy = zoneOf(y);
    struct Direction {
        Zone x, y;
    };
    // left, right, up, down, up-left, up-right, down-left, down-right
    static const Direction directions[8] = {{Low, Centre}, {High, Centre}, {Centre, Low}, {Centre, High},
                                            {Low, Low},    {High, Low},    {Low, High},   {High, High}};
    // Both axes at rest match no entry and give 0. With x = 50 and y = 128 the pair is Low,
    // Centre, entry 0, so the code is first + 0.
    for (int d = 0; d < 8; ++d) {
        if (directions[d].x == zx && directions[d].y == zy)
            return first + d;
    }
    return 0;
}

namespace {
qint64 unitMs(Unit unit)
{
    static const qint64 factor[3] = {1, 1000, 60000};
    // A unit outside 0 to 2 is clamped to milliseconds or minutes.
    return factor[std::clamp(int(unit), 0, 2)];
}
} // namespace

qint64 intervalMs(const QString& digits, Unit unit)
{
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qulonglong n = digits.toULongLong(&ok);
    // Also fails for text too long for an unsigned 64-bit number.
    if (!ok)
        return -1;
    // Compared before multiplying, so no text can overflow.
    if (n > qulonglong(maxInterval(unit)))
        return -1;
    return qint64(n) * unitMs(unit);
}

qint64 maxInterval(Unit unit)
{
    // Integer division floors: in seconds the limit is 4294967, so intervalMs rejects 4294968
    // seconds.
    return kMaxIntervalMs / unitMs(unit);
}

QString cardKeyName(int code)
{
    // A code must be in the key name table to get any name, the stick codes included.
    const auto it = keyNameTable.constFind(quint32(code));
    if (it == keyNameTable.constEnd())
        return QString();
    // 225 gives "E1" and 232 gives "E8"; on the right stick, 241 gives "1F1".
    if (code >= kLeftStickFirst && code < kLeftStickFirst + 8)
        return QString::number(code, 16).toUpper();
    if (code >= kRightStickFirst && code < kRightStickFirst + 8)
        return QStringLiteral("1") + QString::number(code, 16).toUpper();
    return it.value();
}

} // namespace macro
