#include "controller_state.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace kvpad {

using nlohmann::json;

namespace {

constexpr int kFormatVersion = 1;

// Reading throws Bad with the path of the offending field.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json& field(const json& j, const char* key) {
    if (!j.is_object()) throw Bad(std::string("not an object where '") + key + "' is expected");
    auto it = j.find(key);
    if (it == j.end()) throw Bad(std::string("missing '") + key + "'");
    return *it;
}

uint64_t number(const json& v, uint64_t max, const std::string& what) {
    if (!v.is_number_integer()) throw Bad(what + ": not an integer");
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > max) throw Bad(what + ": out of range");
        return u;
    }
    auto i = v.get<int64_t>();
    if (i < 0 || static_cast<uint64_t>(i) > max) throw Bad(what + ": out of range");
    return static_cast<uint64_t>(i);
}

template <typename T>
void get(const json& j, const char* key, T& out) {
    out = static_cast<T>(number(field(j, key), std::numeric_limits<T>::max(), key));
}

uint64_t keyNumber(const std::string& k, uint64_t max) {
    if (k.empty() || k.size() > 6 || k.find_first_not_of("0123456789") != std::string::npos)
        throw Bad("bad table key '" + k + "'");
    auto v = std::stoull(k);
    if (v > max) throw Bad("table key out of range '" + k + "'");
    return v;
}

json tableToJson(const ByteTable& t) {
    json j = json::object();
    for (auto& [k, v] : t) j[std::to_string(k)] = v;
    return j;
}

ByteTable tableFromJson(const json& j, const char* name) {
    if (!j.is_object()) throw Bad(std::string(name) + ": not an object");
    ByteTable t;
    for (auto& [k, v] : j.items()) t[static_cast<uint16_t>(keyNumber(k, 0xFFFF))] = static_cast<uint8_t>(number(v, 255, name));
    return t;
}

json axisJson(const StickAxis& a) {
    return {{"deadZone", a.deadZone}, {"sensitivity", a.sensitivity}, {"c0", a.c0}, {"c1", a.c1}, {"reverse", a.reverse}};
}
StickAxis axisFrom(const json& j) {
    StickAxis a;
    get(j, "deadZone", a.deadZone);
    get(j, "sensitivity", a.sensitivity);
    get(j, "c0", a.c0);
    get(j, "c1", a.c1);
    get(j, "reverse", a.reverse);
    return a;
}

json stickJson(const Stick& s) {
    return {{"x", axisJson(s.x)},
            {"y", axisJson(s.y)},
            {"other",
             {{"outDeadZone", s.other.outDeadZone}, {"maxOutput", s.other.maxOutput}, {"curve", s.other.curve},
              {"curveKey", s.other.curveKey}, {"lineFix", s.other.lineFix}}},
            {"linear",
             {{"startValue", s.linear.startValue}, {"endValue", s.linear.endValue},
              {"reversalX", s.linear.reversalX}, {"reversalY", s.linear.reversalY}}}};
}
Stick stickFrom(const json& j) {
    Stick s;
    s.x = axisFrom(field(j, "x"));
    s.y = axisFrom(field(j, "y"));
    const json& o = field(j, "other");
    get(o, "outDeadZone", s.other.outDeadZone);
    get(o, "maxOutput", s.other.maxOutput);
    get(o, "curve", s.other.curve);
    get(o, "curveKey", s.other.curveKey);
    get(o, "lineFix", s.other.lineFix);
    const json& l = field(j, "linear");
    get(l, "startValue", s.linear.startValue);
    get(l, "endValue", s.linear.endValue);
    get(l, "reversalX", s.linear.reversalX);
    get(l, "reversalY", s.linear.reversalY);
    return s;
}

json triggerJson(const Trigger& t) {
    return {{"startValue", t.startValue}, {"stopValue", t.stopValue}, {"x0", t.x0}, {"x1", t.x1}, {"y0", t.y0},
            {"y1", t.y1}, {"enableMacro", t.enableMacro}, {"macroThreshold", t.macroThreshold}};
}
Trigger triggerFrom(const json& j) {
    Trigger t;
    get(j, "startValue", t.startValue);
    get(j, "stopValue", t.stopValue);
    get(j, "x0", t.x0);
    get(j, "x1", t.x1);
    get(j, "y0", t.y0);
    get(j, "y1", t.y1);
    get(j, "enableMacro", t.enableMacro);
    get(j, "macroThreshold", t.macroThreshold);
    return t;
}

json macroJson(const Macro& m) {
    json steps = json::array();
    for (auto& s : m.steps)
        steps.push_back({{"index", s.index}, {"hold", s.hold}, {"gap", s.gap}, {"keys", s.keys}});
    return {{"key", m.key}, {"loopMode", m.loopMode}, {"interval", m.interval}, {"steps", steps}};
}
Macro macroFrom(const json& j, uint8_t expectedKey) {
    Macro m;
    get(j, "key", m.key);
    if (m.key != expectedKey) throw Bad("macro key " + std::to_string(m.key) + " in the wrong slot");
    get(j, "loopMode", m.loopMode);
    get(j, "interval", m.interval);
    const json& steps = field(j, "steps");
    if (!steps.is_array() || steps.size() > kMaxMacroSteps) throw Bad("steps: not an array of at most 32");
    for (auto& sj : steps) {
        MacroStep s;
        get(sj, "index", s.index);
        get(sj, "hold", s.hold);
        get(sj, "gap", s.gap);
        const json& keys = field(sj, "keys");
        if (!keys.is_array() || keys.size() > kMaxStepKeys) throw Bad("keys: not an array of at most 54");
        for (auto& k : keys) s.keys.push_back(static_cast<uint8_t>(number(k, 255, "keys")));
        m.steps.push_back(std::move(s));
    }
    return m;
}

bool validKeyCode(uint32_t code) {
    int nonZero = 0;
    for (int i = 0; i < 4; ++i) nonZero += ((code >> (8 * i)) & 0xFF) != 0;
    return nonZero <= 1;
}

json profileJson(const Profile& p) {
    json keyMap = json::object();
    for (auto& [b, t] : p.keyMap) keyMap[std::to_string(b)] = t;
    json turbo = json::object();
    for (auto& [b, t] : p.turbo) turbo[std::to_string(b)] = {{"mode", t.mode}, {"speed", t.speed}};
    json macros = json::array();
    for (auto& m : p.macros) macros.push_back(macroJson(m));
    const Motion& mo = p.motion;
    return {{"keyMap", keyMap},
            {"turbo", turbo},
            {"triggers", {triggerJson(p.triggers[0]), triggerJson(p.triggers[1])}},
            {"sticks", {stickJson(p.sticks[0]), stickJson(p.sticks[1])}},
            {"vibration", p.vibration},
            {"motion",
             {{"sensitivity", mo.sensitivity}, {"reverseY", mo.reverseY}, {"enabled", mo.enabled},
              {"enableMapping", mo.enableMapping}, {"triggerMode", mo.triggerMode}, {"triggerKey", mo.triggerKey},
              {"deadZone", mo.deadZone}, {"mappingMode", mo.mappingMode}}},
            {"light",
             {{"enabled", p.light.enabled}, {"brightness", p.light.brightness}, {"speed", p.light.speed},
              {"mode", p.light.mode}, {"color", p.light.color}}},
            {"macros", macros}};
}

Profile profileFrom(const json& j) {
    Profile p;
    const json& keyMap = field(j, "keyMap");
    if (!keyMap.is_object()) throw Bad("keyMap: not an object");
    for (auto& [k, v] : keyMap.items()) {
        auto button = static_cast<uint8_t>(keyNumber(k, 255));
        auto target = static_cast<uint32_t>(number(v, 0xFFFFFFFFu, "keyMap"));
        if (!validKeyCode(target)) throw Bad("keyMap: code with more than one byte set");
        p.keyMap[button] = target;
    }
    const json& turbo = field(j, "turbo");
    if (!turbo.is_object() || turbo.size() > kMaxTurboEntries) throw Bad("turbo: not an object of at most 64");
    for (auto& [k, v] : turbo.items()) {
        Turbo t;
        get(v, "mode", t.mode);
        get(v, "speed", t.speed);
        p.turbo[static_cast<uint8_t>(keyNumber(k, 255))] = t;
    }
    const json& triggers = field(j, "triggers");
    const json& sticks = field(j, "sticks");
    const json& vibration = field(j, "vibration");
    if (!triggers.is_array() || triggers.size() != 2 || !sticks.is_array() || sticks.size() != 2 ||
        !vibration.is_array() || vibration.size() != 2)
        throw Bad("triggers, sticks and vibration need two entries each");
    for (int i = 0; i < 2; ++i) {
        p.triggers[i] = triggerFrom(triggers[i]);
        p.sticks[i] = stickFrom(sticks[i]);
        p.vibration[i] = static_cast<uint8_t>(number(vibration[i], 255, "vibration"));
    }
    const json& mo = field(j, "motion");
    get(mo, "sensitivity", p.motion.sensitivity);
    get(mo, "reverseY", p.motion.reverseY);
    get(mo, "enabled", p.motion.enabled);
    get(mo, "enableMapping", p.motion.enableMapping);
    get(mo, "triggerMode", p.motion.triggerMode);
    get(mo, "triggerKey", p.motion.triggerKey);
    get(mo, "deadZone", p.motion.deadZone);
    get(mo, "mappingMode", p.motion.mappingMode);
    const json& li = field(j, "light");
    get(li, "enabled", p.light.enabled);
    get(li, "brightness", p.light.brightness);
    get(li, "speed", p.light.speed);
    get(li, "mode", p.light.mode);
    get(li, "color", p.light.color);
    if (p.light.color > 0xFFFFFF) throw Bad("light color above 0xFFFFFF");
    const json& macros = field(j, "macros");
    if (!macros.is_array() || macros.size() != kMacroKeys.size()) throw Bad("macros: need four entries");
    for (size_t i = 0; i < kMacroKeys.size(); ++i) p.macros[i] = macroFrom(macros[i], kMacroKeys[i]);
    return p;
}

json deviceJson(const DeviceSettings& d) {
    json fpsKeyMap = json::object();
    for (auto& [k, t] : d.fpsKeyMap) {
        json inner = json::object();
        for (auto& [a, b] : t) inner[std::to_string(a)] = b;
        fpsKeyMap[std::to_string(k)] = inner;
    }
    json effects = json::object();
    for (auto& [k, e] : d.lightEffectProfile) effects[std::to_string(k)] = e;
    const Identity& id = d.identity;
    return {{"activeProfile", d.activeProfile},
            {"autoSleep", d.autoSleep},
            {"mode", d.mode},
            {"switchMode", d.switchMode},
            {"gamepadMode", d.gamepadMode},
            {"handleMode", d.handleMode},
            {"testInputMode", d.testInputMode},
            {"gyroStatus", tableToJson(d.gyroStatus)},
            {"gyroMode", d.gyroMode},
            {"gyroModeStatus", tableToJson(d.gyroModeStatus)},
            {"dpi", d.dpi},
            {"dpiList", d.dpiList},
            {"dpiProfile", d.dpiProfile},
            {"fpsModeStatus", d.fpsModeStatus},
            {"fpsMode", tableToJson(d.fpsMode)},
            {"yButton", tableToJson(d.yButton)},
            {"fpsKeyMap", fpsKeyMap},
            {"touchPad", d.touchPad},
            {"trackpad", tableToJson(d.trackpad)},
            {"vibrationStatus", tableToJson(d.vibrationStatus)},
            {"lightEffectEnable", tableToJson(d.lightEffectEnable)},
            {"quickEffectEnable", tableToJson(d.quickEffectEnable)},
            {"quickEffect", tableToJson(d.quickEffect)},
            {"lightEffectProfile", effects},
            {"lastVibration", d.lastVibration},
            {"updateState", d.updateState},
            {"identity",
             {{"project", id.project}, {"secondId", id.secondId}, {"version", id.version},
              {"hardwareVersion", id.hardwareVersion}}}};
}

DeviceSettings deviceFrom(const json& j) {
    DeviceSettings d;
    get(j, "activeProfile", d.activeProfile);
    if (d.activeProfile < 1 || d.activeProfile > kProfileCount) throw Bad("activeProfile: not 1-4");
    get(j, "autoSleep", d.autoSleep);
    get(j, "mode", d.mode);
    get(j, "switchMode", d.switchMode);
    get(j, "gamepadMode", d.gamepadMode);
    get(j, "handleMode", d.handleMode);
    get(j, "testInputMode", d.testInputMode);
    d.gyroStatus = tableFromJson(field(j, "gyroStatus"), "gyroStatus");
    get(j, "gyroMode", d.gyroMode);
    d.gyroModeStatus = tableFromJson(field(j, "gyroModeStatus"), "gyroModeStatus");
    get(j, "dpi", d.dpi);
    const json& list = field(j, "dpiList");
    if (!list.is_array() || list.size() != 4) throw Bad("dpiList: need four entries");
    for (int i = 0; i < 4; ++i) d.dpiList[i] = static_cast<uint32_t>(number(list[i], 0xFFFFFFFFu, "dpiList"));
    get(j, "dpiProfile", d.dpiProfile);
    get(j, "fpsModeStatus", d.fpsModeStatus);
    d.fpsMode = tableFromJson(field(j, "fpsMode"), "fpsMode");
    d.yButton = tableFromJson(field(j, "yButton"), "yButton");
    const json& fps = field(j, "fpsKeyMap");
    if (!fps.is_object()) throw Bad("fpsKeyMap: not an object");
    for (auto& [k, inner] : fps.items()) {
        auto& t = d.fpsKeyMap[static_cast<uint16_t>(keyNumber(k, 0xFFFF))];
        for (auto& [a, b] : tableFromJson(inner, "fpsKeyMap")) {
            if (a > 255) throw Bad("fpsKeyMap: key above 255");
            t[static_cast<uint8_t>(a)] = b;
        }
    }
    get(j, "touchPad", d.touchPad);
    d.trackpad = tableFromJson(field(j, "trackpad"), "trackpad");
    d.vibrationStatus = tableFromJson(field(j, "vibrationStatus"), "vibrationStatus");
    d.lightEffectEnable = tableFromJson(field(j, "lightEffectEnable"), "lightEffectEnable");
    d.quickEffectEnable = tableFromJson(field(j, "quickEffectEnable"), "quickEffectEnable");
    d.quickEffect = tableFromJson(field(j, "quickEffect"), "quickEffect");
    const json& effects = field(j, "lightEffectProfile");
    if (!effects.is_object()) throw Bad("lightEffectProfile: not an object");
    for (auto& [k, v] : effects.items()) {
        if (!v.is_array() || v.size() != 7) throw Bad("lightEffectProfile: need seven values");
        std::array<uint8_t, 7> e{};
        for (int i = 0; i < 7; ++i) e[i] = static_cast<uint8_t>(number(v[i], 255, "lightEffectProfile"));
        d.lightEffectProfile[static_cast<uint8_t>(keyNumber(k, 255))] = e;
    }
    const json& lv = field(j, "lastVibration");
    if (!lv.is_array() || lv.size() != 2) throw Bad("lastVibration: need two values");
    for (int i = 0; i < 2; ++i) d.lastVibration[i] = static_cast<uint8_t>(number(lv[i], 255, "lastVibration"));
    get(j, "updateState", d.updateState);
    const json& id = field(j, "identity");
    d.identity.project = static_cast<uint32_t>(number(field(id, "project"), 0xFFFFFF, "project"));
    d.identity.secondId = static_cast<uint32_t>(number(field(id, "secondId"), 0xFFFFFF, "secondId"));
    d.identity.version = static_cast<uint32_t>(number(field(id, "version"), 0xFFFFFFFFu, "version"));
    d.identity.hardwareVersion =
        static_cast<uint32_t>(number(field(id, "hardwareVersion"), 0xFFFFFF, "hardwareVersion"));
    return d;
}

}  // namespace

Profile factoryProfile() {
    Profile p;
    for (uint8_t b : kMappableButtons) p.keyMap[b] = b;
    for (size_t i = 0; i < kMacroKeys.size(); ++i) p.macros[i].key = kMacroKeys[i];
    return p;
}

ControllerState factoryState() {
    ControllerState s;
    for (auto& p : s.profiles) p = factoryProfile();
    return s;
}

std::string stateToJson(const ControllerState& s) {
    json profiles = json::array();
    for (auto& p : s.profiles) profiles.push_back(profileJson(p));
    json j = {{"format", kFormatVersion}, {"profiles", profiles}, {"device", deviceJson(s.device)}};
    return j.dump(1) + "\n";
}

bool operator==(const ControllerState& a, const ControllerState& b) { return stateToJson(a) == stateToJson(b); }

bool parseState(const std::string& text, ControllerState& out, std::string& error) {
    try {
        json j = json::parse(text);
        if (number(field(j, "format"), 255, "format") != kFormatVersion) throw Bad("unknown format version");
        const json& profiles = field(j, "profiles");
        if (!profiles.is_array() || profiles.size() != kProfileCount) throw Bad("profiles: need four entries");
        ControllerState s;
        for (int i = 0; i < kProfileCount; ++i) s.profiles[i] = profileFrom(profiles[i]);
        s.device = deviceFrom(field(j, "device"));
        out = std::move(s);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace kvpad
