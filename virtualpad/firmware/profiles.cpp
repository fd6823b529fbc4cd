// Profile bracket, profile and key-map read-back, button mapping and modes.
#include <algorithm>

#include "firmware/commands.h"

namespace kvpad::fw {
namespace {

int pageOf(uint32_t code) {
    for (int i = 3; i > 0; --i)
        if ((code >> (8 * i)) & 0xFF) return i;
    return 0;
}

// Type nibble of a key-map entry for a byte page.
uint8_t pageNibble(int page) {
    static const uint8_t nibble[4] = {0, 2, 1, 3};
    return nibble[page & 3];
}

bool readBack(Call& c) {
    const Profile& pr = c.m.state.profiles[readProfileIndex(c)];
    std::vector<uint8_t> b;
    b.push_back(static_cast<uint8_t>(3 * pr.turbo.size()));
    for (auto& [button, t] : pr.turbo) b.insert(b.end(), {button, t.mode, t.speed});
    b.push_back(0x54);  // section: triggers
    for (const Trigger& t : pr.triggers)
        b.insert(b.end(), {t.startValue, t.stopValue, t.x0, t.x1, t.y0, t.y1, t.enableMacro, t.macroThreshold});
    b.push_back(0x3F);  // section: sticks
    for (const Stick& s : pr.sticks)
        for (const StickAxis* a : {&s.x, &s.y}) b.insert(b.end(), {a->deadZone, a->sensitivity, a->c0, a->c1, a->reverse});
    for (const Stick& s : pr.sticks)  // stick extras, no section byte
        b.insert(b.end(), {s.other.outDeadZone, s.other.maxOutput, s.other.curve, s.other.curveKey, s.other.lineFix});
    b.push_back(0x35);  // section: vibration
    b.insert(b.end(), {pr.vibration[0], pr.vibration[1]});
    b.push_back(0x5B);  // section: motion
    const Motion& m = pr.motion;
    b.insert(b.end(), {static_cast<uint8_t>(m.sensitivity >> 8), static_cast<uint8_t>(m.sensitivity), m.reverseY,
                       m.enabled, m.enableMapping, m.triggerMode, m.triggerKey, m.deadZone, m.mappingMode});
    fragmented(c.code, c.sub, b, c.out);
    return true;
}

bool keyMap(Call& c) {
    const Profile& pr = c.m.state.profiles[readProfileIndex(c)];
    std::vector<uint8_t> b{static_cast<uint8_t>(3 * pr.keyMap.size())};
    for (auto& [button, code] : pr.keyMap) {
        int page = pageOf(code);
        b.insert(b.end(), {pageNibble(page), button, static_cast<uint8_t>(code >> (8 * page))});
    }
    fragmented(c.code, kNoSub, b, c.out);
    return true;
}

bool openBracket(Call& c) {  // profile 1-4 on the wire
    bool ok = c.p[0] >= 1 && c.p[0] <= kProfileCount;
    if (ok) {
        c.m.bracket = c.p[0] - 1;
        c.m.addressed = c.p[0] - 1;
    }
    return c.ack(ok);
}

bool closeBracket(Call& c) {
    bool open = c.m.bracket.has_value();
    c.m.bracket.reset();
    return c.ack(open);
}

// Key map, target byte of page 0 (0x3D), 1 (0x5F), 2 (0x5E) or 3 (0x60).
bool mapButton(Call& c) {
    int page = c.code == 0x3D ? 0 : c.code == 0x5F ? 1 : c.code == 0x5E ? 2 : 3;
    bool ok = std::find(kMappableButtons.begin(), kMappableButtons.end(), c.p[0]) != kMappableButtons.end();
    if (ok) c.m.store(c.m.target().keyMap[c.p[0]], static_cast<uint32_t>(c.p[1]) << (8 * page));
    return c.ack(ok);
}

// 2 (test page) and 3 (stick and trigger pages) stream the live reports the
// pages draw from; any other mode stops them.
bool setMode(Call& c) {
    c.m.store(c.m.state.device.mode, c.p[0]);
    c.m.live = c.p[0] == 2 || c.p[0] == 3;
    return c.ack(true);
}

// clang-format off
const Entry kRows[] = {
    {0x5D, kNoSub, 1, openBracket},
    {0x34, kNoSub, 0, closeBracket},
    {0x5C, kNoSub, 0, [](Call& c) {  // active profile, 1-4, in the status place
         c.out.push_back(frame(c.code, {c.m.state.device.activeProfile}));
         return true;
     }},
    {0x77, 1,      0, readBack},
    {0x50, kNoSub, 0, keyMap},
    {0x3D, kNoSub, 2, mapButton},
    {0x5F, kNoSub, 2, mapButton},
    {0x5E, kNoSub, 2, mapButton},
    {0x60, kNoSub, 2, mapButton},
    {0x6C, 1,      2, [](Call& c) { return c.value({tableValue(c.m.state.device.yButton, be16(&c.p[0]))}); }},
    {0x6C, 2,      3, [](Call& c) { return c.m.setTable(c.m.state.device.yButton, be16(&c.p[0]), c.p[2]), c.set(true); }},
    {0x01, kNoSub, 1, setMode},
    {0x58, kNoSub, 1, [](Call& c) { return c.m.store(c.m.state.device.switchMode, c.p[0]), c.ack(true); }},
    {0x69, 1,      1, [](Call& c) { return c.value({c.m.state.device.gamepadMode}); }},
    {0x69, 2,      2, [](Call& c) { return c.m.store(c.m.state.device.gamepadMode, c.p[1]), c.set(true); }},
};
// clang-format on

}  // namespace

Family profileCommands() { return family("profiles", kRows); }

}  // namespace kvpad::fw
