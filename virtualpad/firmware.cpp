/*
 * Decodes the host's output reports and dispatches each to a handler row taken from four command
 * families, with all emulated controller state kept in one fw::Machine. handle() checks the frame:
 * report id, length byte, 0x01 terminator. It then splits off the code and the sub-code, if the
 * code has one, finds the row in an index built on first use, and lets the handler append its
 * answers to out. Live inputs (buttons, sticks, triggers) are held in the same machine and become
 * macro step reports while a recording runs. Calibration reports are deferred: handlers set a due
 * time, and the owner polls nextTimer() and calls runTimers() once that time passes.
 */
#include "firmware.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "firmware/commands.h"

namespace kvpad {

namespace fw {

// Joins the four family tables in a fixed order. The index built from them aborts on duplicates,
// so the order only sets the order of rows within one code.
std::vector<Entry> allCommands() {
    std::vector<Entry> rows;
    for (Family f : {profileCommands(), analogCommands(), macroCommands(), deviceCommands()})
        rows.insert(rows.end(), f.entries, f.entries + f.count);
    return rows;
}

// Gives the 0-based profile that profile commands act on. An open bracket wins, then a profile
// addressed by a read-back, then the active profile. The active profile is clamped first, so a
// stored 0 gives index 0 and a stored 9 gives index 3.
int Machine::targetIndex() const {
    if (bracket) return *bracket;
    if (addressed) return *addressed;
    return std::clamp<int>(state.device.activeProfile, 1, kProfileCount) - 1;
}

// Writes only when the key is absent or holds another value, so changed() runs only on a real
// change. Setting the same value twice counts once.
void Machine::setTable(ByteTable& t, uint16_t key, uint8_t v) {
    auto it = t.find(key);
    if (it == t.end() || it->second != v) {
        t[key] = v;
        changed();
    }
}

}  // namespace fw

namespace {

// The rows of every family by code. A code's rows either all carry a
// sub-code (then the second frame byte is one) or are a single row without.
struct CommandIndex {
    // One row list for each possible code byte, so dispatch is a direct lookup by data[2].
    std::array<std::vector<fw::Entry>, 256> byCode;

    // Runs once, on the first use of commandIndex(). A conflicting table stops the process here
    // instead of letting one row silently shadow another.
    CommandIndex() {
        for (const fw::Entry& e : fw::allCommands()) {
            auto& rows = byCode[e.code];
            for (const fw::Entry& other : rows) {
                // Two rows for one command, or a code both with and without a
                // sub-code, would make the dispatch ambiguous.
                if (other.sub == e.sub || (other.sub == fw::kNoSub) != (e.sub == fw::kNoSub)) {
                    std::fprintf(stderr, "kvpad: command table: conflicting rows for code 0x%02X\n", e.code);
                    std::abort();
                }
            }
            rows.push_back(e);
        }
    }
    // Decides whether data[3] is a sub-code. The constructor makes every row of a code agree on
    // this, so the first row speaks for all of them.
    bool hasSubCode(uint8_t code) const { return !byCode[code].empty() && byCode[code].front().sub != fw::kNoSub; }
    // For codes without sub-codes, sub arrives as kNoSub, which matches their single row.
    const fw::Entry* find(uint8_t code, int sub) const {
        for (const fw::Entry& e : byCode[code])
            if (e.sub == sub) return &e;
        return nullptr;
    }
};

// A function-local static, so it is built on the first call, and C++11 makes that initialization
// happen only once.
const CommandIndex& commandIndex() {
    static const CommandIndex index;
    return index;
}

}  // namespace

// Pairs each bit of the live report's 32-bit button word with the key code that macros record. FN
// carries key code 0.
const std::vector<LiveButton>& liveButtons() {
    static const std::vector<LiveButton> table = {
        {"A", 0x1, 160},       {"B", 0x2, 161},        {"X", 0x4, 162},        {"Y", 0x8, 163},
        {"LFT", 0x40, 209},    {"RGT", 0x80, 210},     {"UP", 0x100, 211},     {"DOWN", 0x200, 212},
        {"START", 0x800, 171}, {"LB", 0x1000, 164},    {"LT", 0x2000, 165},    {"LS", 0x4000, 166},
        {"RB", 0x8000, 167},   {"RT", 0x10000, 168},   {"RS", 0x20000, 169},   {"BACK", 0x100000, 170},
        {"HOME", 0x800000, 173}, {"FN", 0x10000000, 0},
    };
    return table;
}

const LiveButton* findLiveButton(const std::string& name) {
    for (auto& b : liveButtons())
        if (name == b.name) return &b;
    return nullptr;
}

Firmware::Firmware(ControllerState state) : m_(std::move(state)) {}

// The machine holds the bracket 0-based; callers see 1-4.
std::optional<int> Firmware::bracketProfile() const {
    if (m_.bracket) return *m_.bracket + 1;
    return std::nullopt;
}

// Numbers outside 1-4 are refused without touching the state. A valid number goes through store(),
// like any handler write.
bool Firmware::setActiveProfile(int profile) {
    if (profile < 1 || profile > kProfileCount) return false;
    m_.store(m_.state.device.activeProfile, static_cast<uint8_t>(profile));
    return true;
}

// Only per-host addressing is dropped; profiles, live mode, recording and calibration stay as they
// are.
void Firmware::newConnection() {
    m_.bracket.reset();
    m_.addressed.reset();
    m_.fpsCursorTable.reset();
}

// Also ends live streaming, recording and calibration, and drops any pending calibration report.
// Inputs go back to rest: sticks centred at 128, buttons and triggers at 0.
void Firmware::powerCycle() {
    newConnection();
    m_.live = false;
    m_.stickCalibrating = m_.motionCalibrating = false;
    m_.stickReportAt.reset();
    m_.motionReportAt.reset();
    m_.recording = false;
    m_.buttons = 0;
    std::fill(std::begin(m_.sticks), std::end(m_.sticks), 128);
    m_.triggers[0] = m_.triggers[1] = 0;
}

bool Firmware::handle(const uint8_t* data, size_t size, Clock::time_point now, std::vector<Report>& out) {
    if (!data || size != kReportSize || data[0] != kOutputReportId) return false;
    // L counts the bytes from data[0] up to but not including the terminator. For example, with
    // L=5, data[2] is the code, data[3..4] is the payload and data[5] must be 0x01.
    const size_t L = data[1];
    if (L == 1) {
        // Handle-mode report (05 01 mode): taken, never answered.
        m_.store(m_.state.device.handleMode, data[2]);
        return true;
    }
    // Below 3 there is no code byte. At exactly kReportSize, no terminator fits, so the check on
    // the next line is skipped.
    if (L < 3 || L > kReportSize) return false;
    if (L < kReportSize && data[L] != 0x01) return false;  // the terminator must be where the length says
    const CommandIndex& index = commandIndex();
    const uint8_t code = data[2];
    int sub = fw::kNoSub;
    size_t first = 3;
    if (index.hasSubCode(code)) {
        // A sub-coded command needs data[3] inside the length, so L=3 is too short for it.
        if (L < 4) return false;
        sub = data[3];
        first = 4;
    }
    // The payload is copied out without the code, the sub-code or the terminator.
    fw::Payload p(data + first, data + L);
    bool ok = false;
    // An unknown code or sub-code, or a payload shorter than the row's minimum, leaves ok false
    // and sends no answer. The FPS cursor reset below still runs.
    if (const fw::Entry* e = index.find(code, sub); e && p.size() >= e->minPayload) {
        fw::Call call{m_, code, sub, p, now, out};
        ok = e->run(call);
    }
    // Any other command ends an enumeration of the FPS key mapping.
    if (!(code == 0x6C && sub == 5)) m_.fpsCursorTable.reset();
    return ok;
}

// Answers with code 0x07: left X, left Y, right X and right Y as setStick() stores them, then the
// button word low byte first, then the left and right triggers.
Report Firmware::liveReport() const {
    const uint32_t b = m_.buttons;
    return fw::frame(0x07, {m_.sticks[0], m_.sticks[1], m_.sticks[2], m_.sticks[3], static_cast<uint8_t>(b),
                            static_cast<uint8_t>(b >> 8), static_cast<uint8_t>(b >> 16), static_cast<uint8_t>(b >> 24),
                            m_.triggers[0], m_.triggers[1]});
}

// which & 1 sends even values to the left stick and odd values to the right. A recording sees the
// unchanged button mask, so only the stick's move is new.
void Firmware::setStick(int which, uint8_t x, uint8_t y, Clock::time_point now, std::vector<Report>& out) {
    m_.sticks[2 * (which & 1)] = x;
    m_.sticks[2 * (which & 1) + 1] = y;
    if (m_.recording) m_.recordChange(m_.buttons, now, out);
}

// Uses the same masking as setStick(): odd values mean the right trigger.
void Firmware::setTrigger(int which, uint8_t value) { m_.triggers[which & 1] = value; }

// An unchanged mask returns early, so repeated polls create no macro steps. recordChange() gets
// the new mask while m_.buttons still holds the old one.
void Firmware::setButtons(uint32_t mask, Clock::time_point now, std::vector<Report>& out) {
    if (mask == m_.buttons) return;
    if (m_.recording) m_.recordChange(mask, now, out);
    m_.buttons = mask;
}

// Gives the earlier of the two pending reports, or nullopt when neither is pending.
std::optional<Clock::time_point> Firmware::nextTimer() const {
    if (m_.stickReportAt && m_.motionReportAt) return std::min(*m_.stickReportAt, *m_.motionReportAt);
    return m_.stickReportAt ? m_.stickReportAt : m_.motionReportAt;
}

// Each due report is sent once, because its time is cleared as it fires. Both may fire in one
// call, the stick report first.
void Firmware::runTimers(Clock::time_point now, std::vector<Report>& out) {
    if (m_.stickReportAt && *m_.stickReportAt <= now) {
        m_.stickReportAt.reset();
        out.push_back(fw::frame(0x57, {1}));
    }
    if (m_.motionReportAt && *m_.motionReportAt <= now) {
        m_.motionReportAt.reset();
        out.push_back(fw::frame(0x43, {1}));
    }
}

}  // namespace kvpad
