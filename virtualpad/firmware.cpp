#include "firmware.h"

#include <algorithm>

namespace kvpad {

namespace {

// Codes whose second frame byte is a sub-code. 0x70 carries a selector in
// that place even where the library sends no sub-code (SetLightingEnable).
bool hasSubCode(uint8_t code) {
    switch (code) {
    case 0x67: case 0x68: case 0x69: case 0x6A: case 0x6B: case 0x6C: case 0x6D: case 0x6E: case 0x6F:
    case 0x70: case 0x71: case 0x72: case 0x73: case 0x75: case 0x76: case 0x77: case 0x79: case 0x80:
    case 0x84:
        return true;
    default:
        return false;
    }
}

// An input report in the common frame: d[0] frame length, d[1] code, then
// the given bytes; the terminator 0x01 follows them.
Report frame(uint8_t code, std::initializer_list<uint8_t> rest) {
    Report r(kReportSize, 0);
    r[0] = kInputReportId;
    size_t n = 2 + rest.size();  // frame bytes d[0..n-1]
    r[1] = static_cast<uint8_t>(n + 1);
    r[2] = code;
    std::copy(rest.begin(), rest.end(), r.begin() + 3);
    r[1 + n] = 0x01;
    return r;
}

Report frame(uint8_t code, const std::vector<uint8_t>& rest, bool terminator = true) {
    Report r(kReportSize, 0);
    r[0] = kInputReportId;
    size_t count = std::min<size_t>(rest.size(), kReportSize - 4);
    size_t n = 2 + count;
    r[1] = static_cast<uint8_t>(n + 1);
    r[2] = code;
    std::copy(rest.begin(), rest.begin() + count, r.begin() + 3);
    if (terminator) r[1 + n] = 0x01;
    return r;
}

// Answer of a sub-coded command: d[2] sub-code echo, d[3] accepted flag,
// d[4] onward the values (a setter's value is the accepted flag again).
Report subAnswer(uint8_t code, int sub, bool ok, std::vector<uint8_t> values) {
    std::vector<uint8_t> rest{static_cast<uint8_t>(sub), static_cast<uint8_t>(ok ? 1 : 0)};
    rest.insert(rest.end(), values.begin(), values.end());
    return frame(code, rest);
}
Report subSet(uint8_t code, int sub, bool ok) { return subAnswer(code, sub, ok, {static_cast<uint8_t>(ok ? 1 : 0)}); }

void be(std::vector<uint8_t>& v, uint32_t x, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// A long answer in fragments. The library keeps fragment 1 from d[0] up to
// d[L-2], middle fragments from d[s] up to d[L-2] and the last from d[s] up
// to d[L-1] (s = 4, or 5 after a sub-code), so L is set per fragment to hand
// over exactly the body bytes. Always two fragments at least: a single one
// would be taken whole, zero padding included.
void fragmented(uint8_t code, int sub, const std::vector<uint8_t>& body, std::vector<Report>& out) {
    const size_t s = sub > 0 ? 5 : 4;
    const size_t maxBody = 62 - s;  // keeps every L below 63
    size_t n = std::max<size_t>(2, (body.size() + maxBody - 1) / maxBody);
    n = std::min<size_t>(n, 255);
    size_t per = std::min(maxBody, (body.size() + n - 1) / n);
    size_t pos = 0;
    for (size_t k = 1; k <= n; ++k) {
        size_t len = std::min(per, body.size() - std::min(pos, body.size()));
        if (k == n) len = std::min(maxBody, body.size() - std::min(pos, body.size()));
        Report r(kReportSize, 0);
        uint8_t* d = r.data() + 1;
        d[1] = code;
        if (sub > 0) {
            d[2] = static_cast<uint8_t>(sub);
            d[3] = static_cast<uint8_t>(n);
            d[4] = static_cast<uint8_t>(k);
        } else {
            d[2] = static_cast<uint8_t>(n);
            d[3] = static_cast<uint8_t>(k);
        }
        std::copy(body.begin() + pos, body.begin() + pos + len, d + s);
        if (k < n) {
            d[0] = static_cast<uint8_t>(s + len + 1);
            d[s + len] = 0x01;
        } else {
            d[0] = static_cast<uint8_t>(s + len);
        }
        r[0] = kInputReportId;
        out.push_back(std::move(r));
        pos += len;
    }
}

uint16_t clamp16(Clock::duration d) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    return static_cast<uint16_t>(std::clamp<long long>(ms, 0, 0xFFFF));
}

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

}  // namespace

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

Firmware::Firmware(ControllerState state) : state_(std::move(state)) {}

int Firmware::targetIndex() const {
    if (bracket_) return *bracket_;
    if (addressed_) return *addressed_;
    return std::clamp<int>(state_.device.activeProfile, 1, kProfileCount) - 1;
}

std::optional<int> Firmware::bracketProfile() const {
    if (bracket_) return *bracket_ + 1;
    return std::nullopt;
}

void Firmware::address(int profileNumber) { addressed_ = profileNumber - 1; }

bool Firmware::setActiveProfile(int profile) {
    if (profile < 1 || profile > kProfileCount) return false;
    if (state_.device.activeProfile != profile) {
        state_.device.activeProfile = static_cast<uint8_t>(profile);
        changed();
    }
    return true;
}

void Firmware::newConnection() {
    bracket_.reset();
    addressed_.reset();
    fpsCursorTable_.reset();
}

void Firmware::powerCycle() {
    newConnection();
    live_ = false;
    stickCalibrating_ = motionCalibrating_ = false;
    stickReportAt_.reset();
    motionReportAt_.reset();
    recording_ = false;
    buttons_ = 0;
    std::fill(std::begin(sticks_), std::end(sticks_), 128);
    triggers_[0] = triggers_[1] = 0;
}

Macro* Firmware::macroFor(Profile& p, uint8_t key) {
    for (auto& m : p.macros)
        if (m.key == key) return &m;
    return nullptr;
}

bool Firmware::handle(const uint8_t* data, size_t size, Clock::time_point now, std::vector<Report>& out) {
    if (!data || size != kReportSize || data[0] != kOutputReportId) return false;
    const size_t L = data[1];
    if (L == 1) {
        // Handle-mode report (05 01 mode): taken, never answered.
        if (state_.device.handleMode != data[2]) {
            state_.device.handleMode = data[2];
            changed();
        }
        return true;
    }
    if (L < 3 || L > kReportSize) return false;
    if (L < kReportSize && data[L] != 0x01) return false;  // the terminator must be where the length says
    const uint8_t code = data[2];
    int sub = 0;
    size_t first = 3;
    if (hasSubCode(code)) {
        if (L < 4) return false;
        sub = data[3];
        first = 4;
    }
    Payload p(data + first, data + L);
    bool enumerating = code == 0x6C && sub == 5;
    bool ok = handleFrame(code, sub, p, now, out);
    if (!enumerating) fpsCursorTable_.reset();
    return ok;
}

bool Firmware::handleFrame(uint8_t code, int sub, const Payload& p, Clock::time_point now,
                           std::vector<Report>& out) {
    if (hasSubCode(code)) return handleSubCoded(code, sub, p, out);
    auto need = [&](size_t n) { return p.size() >= n; };
    auto ack = [&](bool ok) { out.push_back(frame(code, {static_cast<uint8_t>(ok ? 1 : 0)})); };
    auto& dev = state_.device;
    // Stores v in field and notes a change of memory.
    auto store = [&](auto& field, auto v) {
        if (field != v) {
            field = v;
            changed();
        }
    };

    switch (code) {
    case 0x01:  // setMode: 2 starts the live reports, anything else stops them
        if (!need(1)) return false;
        store(dev.mode, p[0]);
        live_ = p[0] == 2;
        ack(true);
        return true;
    case 0x05: {  // factory reset; the identity belongs to the hardware and stays
        if (!need(1)) return false;
        Identity id = dev.identity;
        ControllerState fresh = factoryState();
        fresh.device.identity = id;
        if (!(fresh == state_)) {
            state_ = std::move(fresh);
            changed();
        }
        bracket_.reset();
        addressed_.reset();
        ack(true);
        return true;
    }
    case 0x09: {  // old identity query: four 24-bit values from d[2]
        if (!need(1)) return false;
        const Identity& id = dev.identity;
        std::vector<uint8_t> v;
        be(v, id.project, 3);
        be(v, id.secondId, 3);
        be(v, id.version, 3);
        be(v, id.hardwareVersion, 3);
        out.push_back(frame(code, v));
        return true;
    }
    case 0x33:
        if (!need(1)) return false;
        store(dev.autoSleep, p[0]);
        ack(true);
        return true;
    case 0x34: {  // end of a save bracket
        bool open = bracket_.has_value();
        bracket_.reset();
        ack(open);
        return true;
    }
    case 0x35: {  // motor strengths of the profile, 0-100; sent empty for levels above 4
        bool ok = p.size() >= 2 && p[0] <= 100 && p[1] <= 100;
        if (ok) {
            store(target().vibration[0], p[0]);
            store(target().vibration[1], p[1]);
        }
        ack(ok);
        return true;
    }
    case 0x37: {  // turbo: button, mode, speed
        if (!need(3)) return false;
        auto& turbo = target().turbo;
        bool ok = turbo.count(p[0]) || turbo.size() < kMaxTurboEntries;
        if (ok) {
            Turbo t{p[1], p[2]};
            auto it = turbo.find(p[0]);
            if (it == turbo.end() || it->second.mode != t.mode || it->second.speed != t.speed) {
                turbo[p[0]] = t;
                changed();
            }
        }
        ack(ok);
        return true;
    }
    case 0x39: {
        if (!need(4)) return false;
        auto& t = target().triggers;
        store(t[0].startValue, p[0]);
        store(t[0].stopValue, p[1]);
        store(t[1].startValue, p[2]);
        store(t[1].stopValue, p[3]);
        ack(true);
        return true;
    }
    case 0x3A: {  // one macro step: key, loop mode, step number, hold (16), gap (16), keys
        if (!need(7)) return false;
        Macro* m = macroFor(target(), p[0]);
        size_t seq = p[2];
        bool ok = m && seq <= m->steps.size() && seq < kMaxMacroSteps;
        if (ok) {
            MacroStep s;
            s.index = p[2];
            s.hold = static_cast<uint16_t>(p[3] << 8 | p[4]);
            s.gap = static_cast<uint16_t>(p[5] << 8 | p[6]);
            s.keys.assign(p.begin() + 7, p.end());
            // Step n rewrites the macro from n on: a save always starts at step 0.
            m->steps.resize(seq);
            m->steps.push_back(std::move(s));
            m->loopMode = p[1];
            changed();
        }
        ack(ok);
        return true;
    }
    case 0x3D: case 0x5F: case 0x5E: case 0x60: {  // key map, target byte of page 0, 1, 2, 3
        if (!need(2)) return false;
        int page = code == 0x3D ? 0 : code == 0x5F ? 1 : code == 0x5E ? 2 : 3;
        auto& km = target().keyMap;
        bool ok = std::find(kMappableButtons.begin(), kMappableButtons.end(), p[0]) != kMappableButtons.end();
        if (ok) store(km[p[0]], static_cast<uint32_t>(p[1]) << (8 * page));
        ack(ok);
        return true;
    }
    case 0x3E: {  // linear groups, left then right
        if (!need(8)) return false;
        for (int i = 0; i < 2; ++i) {
            auto& l = target().sticks[i].linear;
            store(l.startValue, p[4 * i]);
            store(l.endValue, p[4 * i + 1]);
            store(l.reversalX, p[4 * i + 2]);
            store(l.reversalY, p[4 * i + 3]);
        }
        ack(true);
        return true;
    }
    case 0x3F: {  // curve of one stick: X group, Y group
        if (!need(11)) return false;
        bool ok = p[0] <= 1;
        if (ok) {
            Stick& s = target().sticks[p[0]];
            StickAxis* axes[2] = {&s.x, &s.y};
            for (int a = 0; a < 2; ++a) {
                const uint8_t* g = &p[1 + 5 * a];
                store(axes[a]->deadZone, g[0]);
                store(axes[a]->sensitivity, g[1]);
                store(axes[a]->c0, g[2]);
                store(axes[a]->c1, g[3]);
                store(axes[a]->reverse, g[4]);
            }
        }
        ack(ok);
        return true;
    }
    case 0x41:  // motion-sensor calibration starts
        motionCalibrating_ = true;
        motionReportAt_.reset();
        ack(true);
        return true;
    case 0x42:  // ... ends: the controller reports completion a little later
        if (motionCalibrating_) motionReportAt_ = now + kCalibrationDelay;
        motionCalibrating_ = false;
        ack(true);
        return true;
    case 0x43:  // completion forced by the host; the answer is the completion report
        motionCalibrating_ = false;
        motionReportAt_.reset();
        ack(true);
        return true;
    case 0x55:
        stickCalibrating_ = true;
        stickReportAt_.reset();
        ack(true);
        return true;
    case 0x56:
        if (stickCalibrating_) stickReportAt_ = now + kCalibrationDelay;
        stickCalibrating_ = false;
        ack(true);
        return true;
    case 0x57:
        stickCalibrating_ = false;
        stickReportAt_.reset();
        ack(true);
        return true;
    case 0x45: {  // vibration test: strengths and which motor(s)
        if (p.empty()) {  // the library sends no payload for levels above 4
            ack(false);
            return true;
        }
        if (!need(3)) return false;
        bool ok = p[2] >= 1 && p[2] <= 3;
        if (p[2] == 1 || p[2] == 3) store(dev.lastVibration[0], p[0]);
        if (p[2] == 2 || p[2] == 3) store(dev.lastVibration[1], p[1]);
        ack(ok);
        return true;
    }
    case 0x46:  // macro recording starts with the buttons held now
        recording_ = true;
        stepIndex_ = 0;
        inGap_ = false;
        stepKeys_.clear();
        for (auto& b : liveButtons())
            if ((buttons_ & b.bit) && b.keyCode) stepKeys_.push_back(b.keyCode);
        stepStart_ = now;
        ack(true);
        return true;
    case 0x47: {  // recording ends: last step, then the end report
        if (!need(1)) return false;
        ack(true);
        if (recording_) {
            if (inGap_)
                emitStep(stepHold_, clamp16(now - gapStart_), out);
            else if (!stepKeys_.empty())
                emitStep(clamp16(now - stepStart_), 0, out);
            recording_ = false;
            out.push_back(frame(0x49, {1}));
        }
        return true;
    }
    case 0x4A:
        light(targetIndex(), out);
        return true;
    case 0x4B: {  // colour: 1, 1, red, green, blue
        if (!need(5)) return false;
        store(target().light.color, static_cast<uint32_t>(p[2]) << 16 | p[3] << 8 | p[4]);
        ack(true);
        return true;
    }
    case 0x4C: {  // 1, enabled, brightness, speed, mode, 0
        if (!need(5)) return false;
        Light& l = target().light;
        store(l.enabled, p[1]);
        store(l.brightness, p[2]);
        store(l.speed, p[3]);
        store(l.mode, p[4]);
        ack(true);
        return true;
    }
    case 0x50: {  // key map of a profile
        int index = targetIndex();
        if (!p.empty() && p[0] >= 1 && p[0] <= kProfileCount) {
            address(p[0]);
            index = p[0] - 1;
        }
        keyMap(index, out);
        return true;
    }
    case 0x54: {
        if (!need(4)) return false;
        auto& t = target().triggers;
        store(t[0].enableMacro, p[0]);
        store(t[0].macroThreshold, p[1]);
        store(t[1].enableMacro, p[2]);
        store(t[1].macroThreshold, p[3]);
        ack(true);
        return true;
    }
    case 0x58:
        if (!need(1)) return false;
        store(dev.switchMode, p[0]);
        ack(true);
        return true;
    case 0x59: {  // other groups, left then right
        if (!need(10)) return false;
        for (int i = 0; i < 2; ++i) {
            auto& o = target().sticks[i].other;
            const uint8_t* g = &p[5 * i];
            store(o.outDeadZone, g[0]);
            store(o.maxOutput, g[1]);
            store(o.curve, g[2]);
            store(o.curveKey, g[3]);
            store(o.lineFix, g[4]);
        }
        ack(true);
        return true;
    }
    case 0x5A: {  // trigger curves x0, y0, x1, y1, left then right
        if (!need(8)) return false;
        for (int i = 0; i < 2; ++i) {
            Trigger& t = target().triggers[i];
            store(t.x0, p[4 * i]);
            store(t.y0, p[4 * i + 1]);
            store(t.x1, p[4 * i + 2]);
            store(t.y1, p[4 * i + 3]);
        }
        ack(true);
        return true;
    }
    case 0x5B: {  // motion: enabled, enableMapping, triggerMode, triggerKey, deadZone, sensitivity (16), mappingMode
        if (!need(8)) return false;
        Motion& m = target().motion;
        store(m.enabled, p[0]);
        store(m.enableMapping, p[1]);
        store(m.triggerMode, p[2]);
        store(m.triggerKey, p[3]);
        store(m.deadZone, p[4]);
        store(m.sensitivity, static_cast<uint16_t>(p[5] << 8 | p[6]));
        store(m.mappingMode, p[7]);
        ack(true);
        return true;
    }
    case 0x5C:  // active profile, 1-4, in the status place
        out.push_back(frame(code, {dev.activeProfile}));
        return true;
    case 0x5D: {  // save bracket opens: profile 1-4 on the wire
        if (!need(1)) return false;
        bool ok = p[0] >= 1 && p[0] <= kProfileCount;
        if (ok) {
            bracket_ = p[0] - 1;
            addressed_ = p[0] - 1;
        }
        ack(ok);
        return true;
    }
    default:
        return false;
    }
}

bool Firmware::handleSubCoded(uint8_t code, int sub, const Payload& p, std::vector<Report>& out) {
    auto need = [&](size_t n) { return p.size() >= n; };
    auto& dev = state_.device;
    auto setTable = [&](ByteTable& t, uint16_t key, uint8_t v) {
        auto it = t.find(key);
        if (it == t.end() || it->second != v) {
            t[key] = v;
            changed();
        }
    };
    auto tableValue = [](const ByteTable& t, uint16_t key) -> uint8_t {
        auto it = t.find(key);
        return it == t.end() ? 0 : it->second;
    };
    auto value = [&](std::vector<uint8_t> v) { out.push_back(subAnswer(code, sub, true, std::move(v))); };
    auto set = [&](bool ok) { out.push_back(subSet(code, sub, ok)); };
    auto storeByte = [&](uint8_t& field, uint8_t v) {
        if (field != v) {
            field = v;
            changed();
        }
    };

    switch (code) {
    case 0x67:  // vibration status per selector
        if (sub == 1 && need(1)) return value({tableValue(dev.vibrationStatus, p[0])}), true;
        if (sub == 2 && need(2)) return setTable(dev.vibrationStatus, p[0], p[1]), set(true), true;
        return false;
    case 0x68:  // mouse mode
        if (sub == 1 && need(1)) {
            std::vector<uint8_t> v;
            be(v, dev.dpi, 4);
            return value(v), true;
        }
        if (sub == 2 && need(1)) {
            std::vector<uint8_t> v;
            for (uint32_t d : dev.dpiList) be(v, d, 4);
            return value(v), true;
        }
        if (sub == 3 && need(5)) {
            uint32_t dpi = static_cast<uint32_t>(p[1]) << 24 | p[2] << 16 | p[3] << 8 | p[4];
            if (dpi != 0 && dpi != dev.dpi) {
                dev.dpi = dpi;
                changed();
            }
            return set(dpi != 0), true;
        }
        if (sub == 4 && need(1)) return value({dev.dpiProfile}), true;
        if (sub == 5 && need(2)) {
            bool ok = p[1] < dev.dpiList.size();
            if (ok) {
                storeByte(dev.dpiProfile, p[1]);
                if (dev.dpi != dev.dpiList[p[1]]) {
                    dev.dpi = dev.dpiList[p[1]];
                    changed();
                }
            }
            return set(ok), true;
        }
        return false;
    case 0x69:  // game-pad mode
        if (sub == 1 && need(1)) return value({dev.gamepadMode}), true;
        if (sub == 2 && need(2)) return storeByte(dev.gamepadMode, p[1]), set(true), true;
        return false;
    case 0x6A:  // gyro
        if (sub == 1 && need(1)) return value({tableValue(dev.gyroStatus, p[0])}), true;
        if (sub == 2 && need(2)) return setTable(dev.gyroStatus, p[0], p[1]), set(true), true;
        if (sub == 4) return value({dev.gyroMode}), true;
        if (sub == 5 && need(3)) return value({tableValue(dev.gyroModeStatus, static_cast<uint16_t>(p[1] << 8 | p[2]))}), true;
        if (sub == 6 && need(4)) return setTable(dev.gyroModeStatus, static_cast<uint16_t>(p[1] << 8 | p[2]), p[3]), set(true), true;
        return false;
    case 0x6B:  // touch pad
        if (sub == 1 && need(1)) return value({dev.touchPad}), true;
        if (sub == 2 && need(2)) return storeByte(dev.touchPad, p[1]), set(true), true;
        return false;
    case 0x6C: {  // button option table (1, 2) and FPS key mapping (3, 4, 5)
        if (sub == 1 && need(2)) return value({tableValue(dev.yButton, static_cast<uint16_t>(p[0] << 8 | p[1]))}), true;
        if (sub == 2 && need(3)) return setTable(dev.yButton, static_cast<uint16_t>(p[0] << 8 | p[1]), p[2]), set(true), true;
        if (sub == 3 && need(3)) {
            uint16_t table = static_cast<uint16_t>(p[0] << 8 | p[1]);
            uint8_t v = 0;
            auto t = dev.fpsKeyMap.find(table);
            if (t != dev.fpsKeyMap.end()) {
                auto e = t->second.find(p[2]);
                if (e != t->second.end()) v = e->second;
            }
            return value({v}), true;
        }
        if (sub == 4 && need(4)) {
            uint16_t table = static_cast<uint16_t>(p[0] << 8 | p[1]);
            // A bounded number of tables, like the controller's memory.
            bool ok = dev.fpsKeyMap.count(table) || dev.fpsKeyMap.size() < 16;
            if (ok) {
                auto& t = dev.fpsKeyMap[table];
                auto e = t.find(p[2]);
                if (e == t.end() || e->second != p[3]) {
                    t[p[2]] = p[3];
                    changed();
                }
            }
            return set(ok), true;
        }
        if (sub == 5 && need(2)) {
            // One entry per exchange: count, 1-based index, key, value. A run
            // of these commands for one table walks it once from the start.
            uint16_t table = static_cast<uint16_t>(p[0] << 8 | p[1]);
            if (fpsCursorTable_ != table) {
                fpsCursorTable_ = table;
                fpsCursor_ = 0;
            }
            auto t = dev.fpsKeyMap.find(table);
            size_t count = t == dev.fpsKeyMap.end() ? 0 : t->second.size();
            if (count == 0) return value({0, 0, 0, 0}), true;
            if (fpsCursor_ >= count) fpsCursor_ = 0;
            auto e = std::next(t->second.begin(), static_cast<long>(fpsCursor_));
            ++fpsCursor_;
            return value({static_cast<uint8_t>(count), static_cast<uint8_t>(fpsCursor_), e->first, e->second}), true;
        }
        return false;
    }
    case 0x6D:
        if (sub == 1) return value({dev.fpsModeStatus}), true;
        return false;
    case 0x6E:
        if (sub == 1 && need(1)) return value({tableValue(dev.fpsMode, p[0])}), true;
        if (sub == 2 && need(2)) return setTable(dev.fpsMode, p[0], p[1]), set(true), true;
        return false;
    case 0x6F:
        if (sub == 1 && need(2)) return storeByte(dev.testInputMode, p[1]), set(true), true;
        return false;
    case 0x70:  // lighting effect switches
        if (sub == 1 && need(1)) return value({tableValue(dev.lightEffectEnable, p[0])}), true;
        if (sub == 2 && need(2)) {
            // Sent without a sub-code: the status byte is d[2].
            setTable(dev.lightEffectEnable, p[0], p[1]);
            out.push_back(frame(code, {1}));
            return true;
        }
        if (sub == 3 && need(2)) return setTable(dev.quickEffectEnable, p[0], p[1]), set(true), true;
        if (sub == 4 && need(1)) return value({tableValue(dev.quickEffectEnable, p[0])}), true;
        return false;
    case 0x71:
        if (sub == 1 && need(1)) {
            auto it = dev.lightEffectProfile.find(p[0]);
            std::array<uint8_t, 7> e{};
            if (it != dev.lightEffectProfile.end()) e = it->second;
            return value(std::vector<uint8_t>(e.begin(), e.end())), true;
        }
        return false;
    case 0x72:
        if (sub == 1 && need(8)) {
            std::array<uint8_t, 7> e{};
            std::copy(p.begin() + 1, p.begin() + 8, e.begin());
            auto it = dev.lightEffectProfile.find(p[0]);
            if (it == dev.lightEffectProfile.end() || it->second != e) {
                dev.lightEffectProfile[p[0]] = e;
                changed();
            }
            return set(true), true;
        }
        return false;
    case 0x73:
        if (sub == 1 && need(1)) return value({tableValue(dev.quickEffect, p[0])}), true;
        if (sub == 2 && need(2)) return setTable(dev.quickEffect, p[0], p[1]), set(true), true;
        return false;
    case 0x75:
        if (sub == 2) return value({dev.updateState}), true;
        return false;
    case 0x76:
        if (sub == 1 && need(1)) return value({tableValue(dev.trackpad, p[0])}), true;
        if (sub == 2 && need(2)) return setTable(dev.trackpad, p[0], p[1]), set(true), true;
        return false;
    case 0x77:  // profile read-back
        if (sub != 1) return false;
        if (!p.empty() && p[0] >= 1 && p[0] <= kProfileCount) {
            address(p[0]);
            readBack(p[0] - 1, out);
        } else {
            readBack(targetIndex(), out);
        }
        return true;
    case 0x79:  // stored macros
        if (sub != 1) return false;
        if (!p.empty() && p[0] >= 1 && p[0] <= kProfileCount) {
            address(p[0]);
            macros(p[0] - 1, out);
        } else {
            macros(targetIndex(), out);
        }
        return true;
    case 0x80: {  // macro loop interval: profile 1-4, macro key, interval (32)
        if (sub != 1 || !need(6)) return false;
        int index = p[0] >= 1 && p[0] <= kProfileCount ? p[0] - 1 : targetIndex();
        Macro* m = macroFor(state_.profiles[index], p[1]);
        uint32_t interval = static_cast<uint32_t>(p[2]) << 24 | p[3] << 16 | p[4] << 8 | p[5];
        if (m && m->interval != interval) {
            m->interval = interval;
            changed();
        }
        return set(m != nullptr), true;
    }
    case 0x84: {  // identity
        if (sub != 1) return false;
        const Identity& id = dev.identity;
        std::vector<uint8_t> v;
        be(v, id.project, 3);
        be(v, id.secondId, 3);
        be(v, id.version, 4);
        be(v, id.hardwareVersion, 3);
        return value(v), true;
    }
    default:
        return false;
    }
}

void Firmware::readBack(int index, std::vector<Report>& out) const {
    const Profile& pr = state_.profiles[index];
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
    fragmented(0x77, 1, b, out);
}

void Firmware::keyMap(int index, std::vector<Report>& out) const {
    const Profile& pr = state_.profiles[index];
    std::vector<uint8_t> b{static_cast<uint8_t>(3 * pr.keyMap.size())};
    for (auto& [button, code] : pr.keyMap) {
        int page = pageOf(code);
        b.insert(b.end(), {pageNibble(page), button, static_cast<uint8_t>(code >> (8 * page))});
    }
    fragmented(0x50, 0, b, out);
}

void Firmware::macros(int index, std::vector<Report>& out) const {
    std::vector<uint8_t> b;
    for (const Macro& m : state_.profiles[index].macros) {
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
    fragmented(0x79, 1, b, out);
}

void Firmware::light(int index, std::vector<Report>& out) const {
    // The library reads enabled..mode at R[12..15] and the colour at R[18..20].
    const Light& l = state_.profiles[index].light;
    std::vector<uint8_t> b{static_cast<uint8_t>(index + 1), 0, 0, 0, 0, 0, 0, 0, l.enabled, l.brightness, l.speed,
                           l.mode, 0, 0};
    be(b, l.color, 3);
    fragmented(0x4A, 0, b, out);
}

Report Firmware::liveReport() const {
    return frame(0x07, {sticks_[0], sticks_[1], sticks_[2], sticks_[3], static_cast<uint8_t>(buttons_),
                        static_cast<uint8_t>(buttons_ >> 8), static_cast<uint8_t>(buttons_ >> 16),
                        static_cast<uint8_t>(buttons_ >> 24), triggers_[0], triggers_[1]});
}

void Firmware::setStick(int which, uint8_t x, uint8_t y) {
    sticks_[2 * (which & 1)] = x;
    sticks_[2 * (which & 1) + 1] = y;
}

void Firmware::setTrigger(int which, uint8_t value) { triggers_[which & 1] = value; }

void Firmware::setButtons(uint32_t mask, Clock::time_point now, std::vector<Report>& out) {
    if (mask == buttons_) return;
    if (recording_) recordChange(mask, now, out);
    buttons_ = mask;
}

// A step is reported when the next keys are pressed (its gap is then known)
// or when the recording ends: index, hold ms, gap ms, then the key codes.
void Firmware::recordChange(uint32_t newMask, Clock::time_point now, std::vector<Report>& out) {
    std::vector<uint8_t> keys;
    for (auto& b : liveButtons())
        if ((newMask & b.bit) && b.keyCode) keys.push_back(b.keyCode);
    if (keys == stepKeys_ && !inGap_) return;  // only unrecordable buttons changed
    if (stepIndex_ >= static_cast<int>(kMaxMacroSteps)) return;
    if (keys.empty()) {
        if (!inGap_ && !stepKeys_.empty()) {
            stepHold_ = clamp16(now - stepStart_);
            gapStart_ = now;
            inGap_ = true;
        }
        return;
    }
    if (inGap_)
        emitStep(stepHold_, clamp16(now - gapStart_), out);
    else if (!stepKeys_.empty())
        emitStep(clamp16(now - stepStart_), 0, out);
    inGap_ = false;
    stepKeys_ = std::move(keys);
    stepStart_ = now;
}

void Firmware::emitStep(uint16_t hold, uint16_t gap, std::vector<Report>& out) {
    if (stepIndex_ >= static_cast<int>(kMaxMacroSteps)) return;
    std::vector<uint8_t> rest{static_cast<uint8_t>(stepIndex_)};
    be(rest, hold, 2);
    be(rest, gap, 2);
    rest.insert(rest.end(), stepKeys_.begin(), stepKeys_.end());
    // No terminator: the library hands every byte after the header to the
    // recorder as a key code, and 0x01 would read as M1.
    out.push_back(frame(0x48, rest, false));
    ++stepIndex_;
    stepKeys_.clear();
    inGap_ = false;
}

std::optional<Clock::time_point> Firmware::nextTimer() const {
    if (stickReportAt_ && motionReportAt_) return std::min(*stickReportAt_, *motionReportAt_);
    return stickReportAt_ ? stickReportAt_ : motionReportAt_;
}

void Firmware::runTimers(Clock::time_point now, std::vector<Report>& out) {
    if (stickReportAt_ && *stickReportAt_ <= now) {
        stickReportAt_.reset();
        out.push_back(frame(0x57, {1}));
    }
    if (motionReportAt_ && *motionReportAt_ <= now) {
        motionReportAt_.reset();
        out.push_back(frame(0x43, {1}));
    }
}

}  // namespace kvpad
