// The macro data of the macro page and its editor, and the arithmetic on it
// that needs no widget: the controller's stored-macro stream, the editor's
// state table, the records a save sends, the key set of a live sample.
#pragma once

#include "macrosteps.h"

#include <QString>

#include <cstdint>
#include <vector>

// One time slice of the editor: the keys held and for how long.
struct MacroState {
    int index = 0;           // own position when recorded; informative only
    int duration = 0;        // ms
    std::vector<int> keys;   // key codes; empty = all released
    bool keyed() const { return !keys.empty(); }
    bool operator==(const MacroState& o) const { return duration == o.duration && keys == o.keys; }
};

struct Macro {
    int macroKey = 0;
    int loopMode = 0;
    qint64 interval = 0;     // ms, 0 to kMaxIntervalMs
    std::vector<MacroStep> steps;
};

namespace macro {

// The editor's table always holds this many states; at most kMaxKeyed of
// them hold keys (with the releases between them that fills the table).
constexpr int kStates = 63;
constexpr int kMaxKeyed = 32;
// Durations travel as 16 bits.
constexpr int kMaxDuration = 65535;
// The controller keeps the loop interval as 32-bit milliseconds (49.7 days).
constexpr qint64 kMaxIntervalMs = 0xFFFFFFFFLL;
constexpr int kVisibleColumns = 5;
constexpr int kLastFirstColumn = kStates - kVisibleColumns;   // 58

// Loop modes as the controller stores them.
enum LoopMode { LoopClick = 0, LoopOff = 1, LoopHeld = 2 };
// Units of the loop interval edit.
enum Unit { Milliseconds = 0, Seconds = 1, Minutes = 2 };

// Parses the reply of a stored-macro read (five header bytes first). Appends
// every complete macro to out; false when the stream ends inside a macro (the
// macro being read is dropped, the earlier ones stay in out).
bool parseStream(const std::vector<int>& bytes, std::vector<Macro>& out);

// Appends a step as states: its keys held for hold ms and, when it has a
// gap, a release for gap ms; durations limited to 16 bits.
void appendStep(std::vector<MacroState>& states, const MacroStep& step);
// Steps to states (appendStep for each), padded with empty states (or cut)
// to kStates.
std::vector<MacroState> statesFromSteps(const std::vector<MacroStep>& steps);
// appendStep for a step the controller reports while it records, kept
// within what the editor holds: a step past kStates states or kMaxKeyed keyed
// ones is dropped, a longer key list cut to kMaxStepKeys, a gap past
// kStates left out.
void stageStep(std::vector<MacroState>& staged, const MacroStep& step);
// The number of states that hold keys.
int keyedCount(const std::vector<MacroState>& states);
// kStates empty states.
std::vector<MacroState> emptyStates();

// The integer lists a save sends, one per keyed state: macro key, loop mode,
// step number, duration, gap (the next state's duration when it holds no
// keys), then the key codes. Durations are limited to 16 bits.
std::vector<std::vector<int32_t>> saveRecords(const std::vector<MacroState>& states, int macroKey, int loopMode);

// The code of a stick position: one of the eight directions (first + 0..7:
// left, right, up, down, up-left, up-right, down-left, down-right), or 0
// when the stick is at rest or between zones.
int stickCode(int x, int y, int first);
constexpr int kLeftStickFirst = 225;
constexpr int kRightStickFirst = 241;

// Loop interval in ms from the edit's digits and unit; 0 for an empty text,
// -1 when the text is not a number or the result is above kMaxIntervalMs.
qint64 intervalMs(const QString& digits, Unit unit);
// The longest interval in whole units.
qint64 maxInterval(Unit unit);

// The card name of a key code: "E1".."E8" for the left stick's directions,
// "1F1".."1F8" for the right one's, else the key's own name; empty when the
// code has no name.
QString cardKeyName(int code);

} // namespace macro
