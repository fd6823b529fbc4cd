// Macro recording, stored macros, loop interval and turbo.
#include "firmware.h"
#include "firmware/commands.h"

namespace kvpad::fw {

namespace {

// A stick's direction as a key: first + 0..7 for left, right, up, down,
// up-left, up-right, down-left, down-right; 0 at rest or between zones
// (low 0-105, rest 112-144, high 145-255).
uint8_t stickKey(uint8_t x, uint8_t y, uint8_t first) {
    auto zone = [](uint8_t v) { return v <= 105 ? 0 : v >= 112 && v <= 144 ? 1 : v >= 145 ? 2 : 3; };
    static const int kZones[8][2] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}, {0, 0}, {2, 0}, {0, 2}, {2, 2}};
    for (int d = 0; d < 8; ++d)
        if (kZones[d][0] == zone(x) && kZones[d][1] == zone(y)) return static_cast<uint8_t>(first + d);
    return 0;
}

// The sticks' directions first (left 225-232, right 241-248), then the buttons.
std::vector<uint8_t> recordableKeys(uint32_t mask, const uint8_t* sticks) {
    std::vector<uint8_t> keys;
    if (uint8_t k = stickKey(sticks[0], sticks[1], 225)) keys.push_back(k);
    if (uint8_t k = stickKey(sticks[2], sticks[3], 241)) keys.push_back(k);
    for (auto& b : liveButtons())
        if ((mask & b.bit) && b.keyCode) keys.push_back(b.keyCode);
    return keys;
}

}  // namespace

void Machine::startRecording(Clock::time_point now) {
    recording = true;
    stepIndex = 0;
    inGap = false;
    stepKeys = recordableKeys(buttons, sticks);
    stepStart = now;
}

// A step is reported when the next keys are pressed (its gap is then known)
// or when the recording ends: index, hold ms, gap ms, then the key codes.
void Machine::recordChange(uint32_t newMask, Clock::time_point now, std::vector<Report>& out) {
    std::vector<uint8_t> keys = recordableKeys(newMask, sticks);
    if (keys == stepKeys && !inGap) return;  // only unrecordable inputs changed
    if (stepIndex >= static_cast<int>(kMaxMacroSteps)) return;
    if (keys.empty()) {
        if (!inGap && !stepKeys.empty()) {
            stepHold = clamp16(now - stepStart);
            gapStart = now;
            inGap = true;
        }
        return;
    }
    if (inGap)
        emitStep(stepHold, clamp16(now - gapStart), out);
    else if (!stepKeys.empty())
        emitStep(clamp16(now - stepStart), 0, out);
    inGap = false;
    stepKeys = std::move(keys);
    stepStart = now;
}

void Machine::endRecording(Clock::time_point now, std::vector<Report>& out) {
    if (!recording) return;
    if (inGap)
        emitStep(stepHold, clamp16(now - gapStart), out);
    else if (!stepKeys.empty())
        emitStep(clamp16(now - stepStart), 0, out);
    recording = false;
    out.push_back(frame(0x49, {1}));
}

void Machine::emitStep(uint16_t hold, uint16_t gap, std::vector<Report>& out) {
    if (stepIndex >= static_cast<int>(kMaxMacroSteps)) return;
    std::vector<uint8_t> rest{static_cast<uint8_t>(stepIndex)};
    be(rest, hold, 2);
    be(rest, gap, 2);
    rest.insert(rest.end(), stepKeys.begin(), stepKeys.end());
    // No terminator: the library hands every byte after the header to the
    // recorder as a key code, and 0x01 would read as M1.
    out.push_back(frame(0x48, rest, false));
    ++stepIndex;
    stepKeys.clear();
    inGap = false;
}

Macro* Machine::macroFor(Profile& p, uint8_t key) {
    for (auto& m : p.macros)
        if (m.key == key) return &m;
    return nullptr;
}

namespace {

bool recordingStarts(Call& c) {  // with the buttons held now
    c.m.startRecording(c.now);
    return c.ack(true);
}

bool recordingEnds(Call& c) {  // answer, last step, then the end report
    c.ack(true);
    c.m.endRecording(c.now, c.out);
    return true;
}

// One macro step: key, loop mode, step number, hold (16), gap (16), keys.
bool macroStep(Call& c) {
    const Payload& p = c.p;
    Macro* m = c.m.macroFor(c.m.target(), p[0]);
    size_t seq = p[2];
    bool ok = m && seq <= m->steps.size() && seq < kMaxMacroSteps;
    if (ok) {
        MacroStep s;
        s.index = p[2];
        s.hold = be16(&p[3]);
        s.gap = be16(&p[5]);
        s.keys.assign(p.begin() + 7, p.end());
        // Step n rewrites the macro from n on: a save always starts at step 0.
        m->steps.resize(seq);
        m->steps.push_back(std::move(s));
        m->loopMode = p[1];
        c.m.changed();
    }
    return c.ack(ok);
}

// Loop interval: profile 1-4 (else the target profile), macro key, interval (32).
bool loopInterval(Call& c) {
    const Payload& p = c.p;
    int index = p[0] >= 1 && p[0] <= kProfileCount ? p[0] - 1 : c.m.targetIndex();
    Macro* m = c.m.macroFor(c.m.state.profiles[index], p[1]);
    if (m) c.m.store(m->interval, be32(&p[2]));
    return c.set(m != nullptr);
}

bool storedMacros(Call& c) {
    std::vector<uint8_t> b;
    for (const Macro& m : c.m.state.profiles[readProfileIndex(c)].macros) {
        b.insert(b.end(), {m.key, m.loopMode});
        be(b, m.interval, 4);
        b.push_back(static_cast<uint8_t>(m.steps.size()));
        for (const MacroStep& s : m.steps) {
            b.push_back(s.index);
            be(b, s.hold, 2);
            be(b, s.gap, 2);
            b.push_back(static_cast<uint8_t>(s.keys.size()));
            b.insert(b.end(), s.keys.begin(), s.keys.end());
        }
    }
    fragmented(c.code, c.sub, b, c.out);
    return true;
}

bool turbo(Call& c) {  // button, mode, speed
    auto& turbo = c.m.target().turbo;
    const Payload& p = c.p;
    bool ok = turbo.count(p[0]) || turbo.size() < kMaxTurboEntries;
    if (ok) {
        Turbo t{p[1], p[2]};
        auto it = turbo.find(p[0]);
        if (it == turbo.end() || it->second.mode != t.mode || it->second.speed != t.speed) {
            turbo[p[0]] = t;
            c.m.changed();
        }
    }
    return c.ack(ok);
}

// clang-format off
const Entry kRows[] = {
    {0x46, kNoSub, 0, recordingStarts},
    {0x47, kNoSub, 1, recordingEnds},
    {0x3A, kNoSub, 7, macroStep},
    {0x80, 1,      6, loopInterval},
    {0x79, 1,      0, storedMacros},
    {0x37, kNoSub, 3, turbo},
};
// clang-format on

}  // namespace

Family macroCommands() { return family("macros", kRows); }

}  // namespace kvpad::fw
