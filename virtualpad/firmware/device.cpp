// Lighting, vibration, sleep, factory reset, identity, mouse mode, FPS mode,
// touch pad and the other device-wide switches.
#include <algorithm>
#include <array>

#include "firmware/commands.h"

namespace kvpad::fw {
namespace {

DeviceSettings& dev(Call& c) { return c.m.state.device; }

// Builds 17 bytes: the profile number, seven zeros, enabled, brightness, speed and mode at
// b[8..11], two zeros, and the colour big-endian at b[14..16]. The payload is ignored, and the
// reply goes out through fragmented() without the usual ack.
bool lightProperty(Call& c) {
    // The library reads enabled..mode at R[12..15] and the colour at R[18..20].
    int index = c.m.targetIndex();
    const Light& l = c.m.state.profiles[index].light;
    std::vector<uint8_t> b{static_cast<uint8_t>(index + 1), 0, 0, 0, 0, 0, 0, 0, l.enabled, l.brightness, l.speed,
                           l.mode, 0, 0};
    be(b, l.color, 3);
    fragmented(c.code, kNoSub, b, c.out);
    return true;
}

// Bytes p[0..1] are not read. For example, 00 FF FC in p[2..4] stores 0x00FFFC.
bool lightColor(Call& c) {  // 1, 1, red, green, blue
    c.m.store(c.m.target().light.color, be24(&c.p[2]));
    return c.ack(true);
}

// p[0] and p[5] are not read, only the four values between them.
bool lightMode(Call& c) {  // 1, enabled, brightness, speed, mode, 0
    Light& l = c.m.target().light;
    c.m.store(l.enabled, c.p[1]);
    c.m.store(l.brightness, c.p[2]);
    c.m.store(l.speed, c.p[3]);
    c.m.store(l.mode, c.p[4]);
    return c.ack(true);
}

// An unknown selector is answered with seven zeros.
bool lightEffectProfile(Call& c) {
    auto it = dev(c).lightEffectProfile.find(c.p[0]);
    std::array<uint8_t, 7> e{};
    if (it != dev(c).lightEffectProfile.end()) e = it->second;
    return c.value(std::vector<uint8_t>(e.begin(), e.end()));
}

// p[0] is the selector and p[1..7] are the seven values; the row's minimum of 8 keeps the copy in
// range. Whole arrays are compared, so changed() runs only when some value differs.
bool setLightEffectProfile(Call& c) {
    std::array<uint8_t, 7> e{};
    std::copy(c.p.begin() + 1, c.p.begin() + 8, e.begin());
    auto& profiles = dev(c).lightEffectProfile;
    auto it = profiles.find(c.p[0]);
    if (it == profiles.end() || it->second != e) {
        profiles[c.p[0]] = e;
        c.m.changed();
    }
    return c.set(true);
}

// The row's minimum is 0, so the length is checked here. An empty payload gets status 0, while one
// or two bytes get no answer at all. Motor byte 1 stores p[0], 2 stores p[1] and 3 stores both, so
// 1E 28 03 stores 30 and 40. Any other motor byte stores nothing and answers 0.
bool vibrationTest(Call& c) {  // strengths and which motor(s)
    if (c.p.empty()) return c.ack(false);  // the library sends no payload for levels above 4
    if (c.p.size() < 3) return false;
    const uint8_t motors = c.p[2];
    bool ok = motors >= 1 && motors <= 3;
    if (motors == 1 || motors == 3) c.m.store(dev(c).lastVibration[0], c.p[0]);
    if (motors == 2 || motors == 3) c.m.store(dev(c).lastVibration[1], c.p[1]);
    return c.ack(ok);
}

// An empty payload, a short one, or any strength above 100 changes nothing and answers status 0.
bool motorStrengths(Call& c) {  // of the profile, 0-100; sent empty for levels above 4
    bool ok = c.p.size() >= 2 && c.p[0] <= 100 && c.p[1] <= 100;
    if (ok) {
        c.m.store(c.m.target().vibration[0], c.p[0]);
        c.m.store(c.m.target().vibration[1], c.p[1]);
    }
    return c.ack(ok);
}

// The whole states are compared, so resetting an unchanged factory state does not call changed().
// The bracket and the addressing are cleared, so later commands target the fresh state's active
// profile.
bool factoryReset(Call& c) {  // the identity belongs to the hardware and stays
    ControllerState fresh = factoryState();
    fresh.device.identity = dev(c).identity;
    if (!(fresh == c.m.state)) {
        c.m.state = std::move(fresh);
        c.m.changed();
    }
    c.m.bracket.reset();
    c.m.addressed.reset();
    return c.ack(true);
}

// Thirteen bytes: project and secondId at 24 bits, version at 32 bits, hardwareVersion at 24 bits.
// A version of 0x01020007 goes out as 01 02 00 07.
bool identity(Call& c) {
    const Identity& id = dev(c).identity;
    std::vector<uint8_t> v;
    be(v, id.project, 3);
    be(v, id.secondId, 3);
    be(v, id.version, 4);
    be(v, id.hardwareVersion, 3);
    return c.value(v);
}

// Here the version is cut to its low 24 bits, so 0x01020007 goes out as 02 00 07. The answer is a
// plain frame, not a sub-coded one.
bool oldIdentity(Call& c) {  // four 24-bit values from d[2]
    const Identity& id = dev(c).identity;
    std::vector<uint8_t> v;
    be(v, id.project, 3);
    be(v, id.secondId, 3);
    be(v, id.version, 3);
    be(v, id.hardwareVersion, 3);
    c.out.push_back(frame(c.code, v));
    return true;
}

bool currentDpi(Call& c) {
    std::vector<uint8_t> v;
    be(v, dev(c).dpi, 4);
    return c.value(v);
}

bool dpiList(Call& c) {
    std::vector<uint8_t> v;
    for (uint32_t d : dev(c).dpiList) be(v, d, 4);
    return c.value(v);
}

// p[0] is not read. The DPI is big-endian in p[1..4], so 00 00 06 40 sets 1600. Zero is refused,
// and dpiProfile is left as it is.
bool setDpi(Call& c) {
    uint32_t dpi = be32(&c.p[1]);
    if (dpi != 0) c.m.store(dev(c).dpi, dpi);
    return c.set(dpi != 0);
}

// p[1] is a 0-based index into dpiList and also sets the current DPI: 2 selects 2400. Indices 4
// and above are refused.
bool setDpiProfile(Call& c) {
    bool ok = c.p[1] < dev(c).dpiList.size();
    if (ok) {
        c.m.store(dev(c).dpiProfile, c.p[1]);
        c.m.store(dev(c).dpi, dev(c).dpiList[c.p[1]]);
    }
    return c.set(ok);
}

// The table key is big-endian in p[0..1] and the entry key is p[2]. A missing table or entry
// answers 0.
bool fpsKeyValue(Call& c) {
    uint8_t v = 0;
    auto t = dev(c).fpsKeyMap.find(be16(&c.p[0]));
    if (t != dev(c).fpsKeyMap.end()) {
        auto e = t->second.find(c.p[2]);
        if (e != t->second.end()) v = e->second;
    }
    return c.value({v});
}

bool setFpsKey(Call& c) {
    auto& tables = dev(c).fpsKeyMap;
    uint16_t table = be16(&c.p[0]);
    // A bounded number of tables, like the controller's memory.
    bool ok = tables.count(table) || tables.size() < 16;
    if (ok) {
        auto& t = tables[table];
        auto e = t.find(c.p[2]);
        if (e == t.end() || e->second != c.p[3]) {
            t[c.p[2]] = c.p[3];
            c.m.changed();
        }
    }
    return c.set(ok);
}

// One entry per exchange: count, 1-based index, key, value. A run of these
// commands for one table walks it once from the start.
bool nextFpsKey(Call& c) {
    // The cursor restarts when another table is named, and also when handle() has seen any other
    // command in between. Entries come in ascending key order: for keys 3 and 7 the answers are
    // (2,1,3,v), then (2,2,7,v), then the walk wraps to (2,1,3,v).
    uint16_t table = be16(&c.p[0]);
    if (c.m.fpsCursorTable != table) {
        c.m.fpsCursorTable = table;
        c.m.fpsCursor = 0;
    }
    auto t = dev(c).fpsKeyMap.find(table);
    size_t count = t == dev(c).fpsKeyMap.end() ? 0 : t->second.size();
    // An empty or unknown table answers four zeros and leaves the cursor at 0.
    if (count == 0) return c.value({0, 0, 0, 0});
    if (c.m.fpsCursor >= count) c.m.fpsCursor = 0;
    auto e = std::next(t->second.begin(), static_cast<long>(c.m.fpsCursor));
    ++c.m.fpsCursor;
    return c.value({static_cast<uint8_t>(count), static_cast<uint8_t>(c.m.fpsCursor), e->first, e->second});
}

// A getter and a setter of one byte table, keyed by the first payload byte.
template <ByteTable DeviceSettings::*table>
bool getByte(Call& c) {
    // An unset key reads as 0.
    return c.value({tableValue(dev(c).*table, c.p[0])});
}
template <ByteTable DeviceSettings::*table>
bool setByte(Call& c) {
    // Always answers success; setTable() calls changed() only when the value differs.
    c.m.setTable(dev(c).*table, c.p[0], c.p[1]);
    return c.set(true);
}

// clang-format off
const Entry kRows[] = {
    {0x4A, kNoSub, 0,  lightProperty},
    {0x4B, kNoSub, 5,  lightColor},
    {0x4C, kNoSub, 5,  lightMode},
    {0x70, 1,      1,  getByte<&DeviceSettings::lightEffectEnable>},
    {0x70, 2,      2,  [](Call& c) {  // sent without a sub-code: the status byte is d[2]
         c.m.setTable(dev(c).lightEffectEnable, c.p[0], c.p[1]);
         c.out.push_back(frame(c.code, {1}));
         return true;
     }},
    {0x70, 3,      2,  setByte<&DeviceSettings::quickEffectEnable>},
    {0x70, 4,      1,  getByte<&DeviceSettings::quickEffectEnable>},
    {0x71, 1,      1,  lightEffectProfile},
    {0x72, 1,      8,  setLightEffectProfile},
    {0x73, 1,      1,  getByte<&DeviceSettings::quickEffect>},
    {0x73, 2,      2,  setByte<&DeviceSettings::quickEffect>},
    {0x45, kNoSub, 0,  vibrationTest},
    {0x35, kNoSub, 0,  motorStrengths},
    {0x67, 1,      1,  getByte<&DeviceSettings::vibrationStatus>},
    {0x67, 2,      2,  setByte<&DeviceSettings::vibrationStatus>},
    {0x33, kNoSub, 1,  [](Call& c) { return c.m.store(dev(c).autoSleep, c.p[0]), c.ack(true); }},
    {0x05, kNoSub, 1,  factoryReset},
    {0x84, 1,      0,  identity},
    {0x09, kNoSub, 1,  oldIdentity},
    {0x75, 2,      0,  [](Call& c) { return c.value({dev(c).updateState}); }},
    {0x6F, 1,      2,  [](Call& c) { return c.m.store(dev(c).testInputMode, c.p[1]), c.set(true); }},
    // Mouse mode.
    {0x68, 1,      1,  currentDpi},
    {0x68, 2,      1,  dpiList},
    {0x68, 3,      5,  setDpi},
    {0x68, 4,      1,  [](Call& c) { return c.value({dev(c).dpiProfile}); }},
    {0x68, 5,      2,  setDpiProfile},
    // FPS mode and its key mapping.
    {0x6D, 1,      0,  [](Call& c) { return c.value({dev(c).fpsModeStatus}); }},
    {0x6E, 1,      1,  getByte<&DeviceSettings::fpsMode>},
    {0x6E, 2,      2,  setByte<&DeviceSettings::fpsMode>},
    {0x6C, 3,      3,  fpsKeyValue},
    {0x6C, 4,      4,  setFpsKey},
    {0x6C, 5,      2,  nextFpsKey},
    // Touch pad and track pad.
    {0x6B, 1,      1,  [](Call& c) { return c.value({dev(c).touchPad}); }},
    {0x6B, 2,      2,  [](Call& c) { return c.m.store(dev(c).touchPad, c.p[1]), c.set(true); }},
    {0x76, 1,      1,  getByte<&DeviceSettings::trackpad>},
    {0x76, 2,      2,  setByte<&DeviceSettings::trackpad>},
};
// clang-format on

}  // namespace

Family deviceCommands() { return family("device", kRows); }

}  // namespace kvpad::fw
