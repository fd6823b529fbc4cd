/*
 * Turns a ControllerState into JSON text and back. Each record type has a Fields table listing,
 * once per member, its JSON name, a writer and a reader. Codec chooses by type: integers are
 * checked against a range, ByteTables become objects keyed by decimal strings, std::arrays need an
 * exact length, and any other type recurses through its own table. Readers throw Bad, which
 * parseState catches alongside JSON syntax errors, so a bad file yields a message and leaves the
 * caller's state untouched. Equality compares serialised text.
 */
#include "controller_state.h"

#include <functional>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace kvpad {

using nlohmann::json;

namespace {

// Written as "format"; parseState accepts exactly this value and rejects any other file.
constexpr int kFormatVersion = 1;

// Reading throws Bad with the path of the offending field.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing key is an error rather than a default, so each table's every field must be present;
// keys that no table names are never looked up and therefore ignored.
const json& field(const json& j, const char* key) {
    if (!j.is_object()) throw Bad(std::string("not an object where '") + key + "' is expected");
    auto it = j.find(key);
    if (it == j.end()) throw Bad(std::string("missing '") + key + "'");
    return *it;
}

// Accepts only integers in 0..max. The library holds non-negative integers as unsigned and
// negatives as signed, so both branches are needed: -1 fails on i < 0, 256 with max 255 fails the
// range check, and 1.5 fails the integer check.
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

// One to six decimal digits, so stoull can neither throw nor overflow. Signs are rejected, but
// leading zeros are not: "007" and "7" both mean entry 7, and whichever is read later wins.
uint64_t keyNumber(const std::string& k, uint64_t max) {
    if (k.empty() || k.size() > 6 || k.find_first_not_of("0123456789") != std::string::npos)
        throw Bad("bad table key '" + k + "'");
    auto v = std::stoull(k);
    if (v > max) throw Bad("table key out of range '" + k + "'");
    return v;
}

// JSON object keys are strings, so each numeric key is written in decimal.
json tableToJson(const ByteTable& t) {
    json j = json::object();
    for (auto& [k, v] : t) j[std::to_string(k)] = v;
    return j;
}

ByteTable tableFromJson(const json& j, const char* name) {
    if (!j.is_object()) throw Bad(std::string(name) + ": not an object");
    ByteTable t;
    // Keys are checked against 16 bits and values against one byte before the casts, so neither
    // cast can truncate.
    for (auto& [k, v] : j.items()) t[static_cast<uint16_t>(keyNumber(k, 0xFFFF))] = static_cast<uint8_t>(number(v, 255, name));
    return t;
}

// Every record is one table of {name, member}: the name is spelled once for
// writing and reading. Integers are checked against their member's range (or
// a narrower one given in the table).
template <typename S>
struct Field {
    const char* name;
    std::function<json(const S&)> write;
    // Writers return the member's JSON; readers store into an existing record, so readers of
    // containers add to it rather than replace it.
    std::function<void(const json&, S&)> read;  // throws Bad
};

template <typename S>
using Fields = std::vector<Field<S>>;

// Declared only: each record type that reaches the primary Codec needs a specialisation below, or
// linking fails.
template <typename T>
const Fields<T>& fieldsOf();

// A record with a table of its own; the specialisations below cover the rest.
template <typename T, typename = void>
struct Codec {
    // Fields are written in table order, but the library keeps object keys sorted, so the text
    // lists them alphabetically.
    static json write(const T& v) {
        json j = json::object();
        for (const auto& f : fieldsOf<T>()) j[f.name] = f.write(v);
        return j;
    }
    // Starts from a default-constructed record; members not listed in the table keep their
    // defaults.
    static T read(const json& j, const char*) {
        T v;
        for (const auto& f : fieldsOf<T>()) f.read(field(j, f.name), v);
        return v;
    }
};

template <typename T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T>>> {
    static json write(T v) { return v; }
    // max defaults to the type's largest value, so a uint8_t member accepts 0-255; number()
    // rejects negatives, so signed members only ever hold non-negative values.
    static T read(const json& j, const char* what, uint64_t max = std::numeric_limits<T>::max()) {
        return static_cast<T>(number(j, max, what));
    }
};

template <>
struct Codec<ByteTable> {
    static json write(const ByteTable& t) { return tableToJson(t); }
    static ByteTable read(const json& j, const char* what) { return tableFromJson(j, what); }
};

template <typename T, size_t N>
struct Codec<std::array<T, N>> {
    static json write(const std::array<T, N>& a) {
        json j = json::array();
        for (const T& v : a) j.push_back(Codec<T>::write(v));
        return j;
    }
    static std::array<T, N> read(const json& j, const char* what) {
        // Each element is read under the array's own name, so an error does not say which index
        // failed.
        if (!j.is_array() || j.size() != N) throw Bad(std::string(what) + ": need " + std::to_string(N) + " entries");
        std::array<T, N> a{};
        for (size_t i = 0; i < N; ++i) a[i] = Codec<T>::read(j[i], what);
        return a;
    }
};

template <typename S, typename M>
Field<S> member(const char* name, M S::*m) {
    // Binds a JSON name to a pointer-to-member; Codec<M> is chosen by the member's type, so record
    // members recurse and integer members get their type's range. The reader captures name so
    // errors cite the field.
    return {name, [m](const S& s) { return Codec<M>::write(s.*m); },
            [m, name](const json& j, S& s) { s.*m = Codec<M>::read(j, name); }};
}

// An integer whose range is narrower than its member's.
template <typename S, typename M>
Field<S> member(const char* name, M S::*m, uint64_t max) {
    // Compiles only for integer members, because only the integral Codec's read takes a third
    // argument.
    return {name, [m](const S& s) { return Codec<M>::write(s.*m); },
            [m, name, max](const json& j, S& s) { s.*m = Codec<M>::read(j, name, max); }};
}

template <>
const Fields<StickAxis>& fieldsOf<StickAxis>() {
    static const Fields<StickAxis> f = {
        member("deadZone", &StickAxis::deadZone), member("sensitivity", &StickAxis::sensitivity),
        member("c0", &StickAxis::c0),             member("c1", &StickAxis::c1),
        member("reverse", &StickAxis::reverse),
    };
    return f;
}

template <>
const Fields<StickOther>& fieldsOf<StickOther>() {
    static const Fields<StickOther> f = {
        member("outDeadZone", &StickOther::outDeadZone), member("maxOutput", &StickOther::maxOutput),
        member("curve", &StickOther::curve),             member("curveKey", &StickOther::curveKey),
        member("lineFix", &StickOther::lineFix),
    };
    return f;
}

template <>
const Fields<StickLinear>& fieldsOf<StickLinear>() {
    static const Fields<StickLinear> f = {
        member("startValue", &StickLinear::startValue), member("endValue", &StickLinear::endValue),
        member("reversalX", &StickLinear::reversalX),   member("reversalY", &StickLinear::reversalY),
    };
    return f;
}

template <>
const Fields<Stick>& fieldsOf<Stick>() {
    static const Fields<Stick> f = {
        member("x", &Stick::x),
        member("y", &Stick::y),
        member("other", &Stick::other),
        member("linear", &Stick::linear),
    };
    return f;
}

template <>
const Fields<Trigger>& fieldsOf<Trigger>() {
    static const Fields<Trigger> f = {
        member("startValue", &Trigger::startValue), member("stopValue", &Trigger::stopValue),
        member("x0", &Trigger::x0),                 member("x1", &Trigger::x1),
        member("y0", &Trigger::y0),                 member("y1", &Trigger::y1),
        member("enableMacro", &Trigger::enableMacro), member("macroThreshold", &Trigger::macroThreshold),
    };
    return f;
}

template <>
const Fields<Motion>& fieldsOf<Motion>() {
    static const Fields<Motion> f = {
        member("sensitivity", &Motion::sensitivity),     member("reverseY", &Motion::reverseY),
        member("enabled", &Motion::enabled),             member("enableMapping", &Motion::enableMapping),
        member("triggerMode", &Motion::triggerMode),     member("triggerKey", &Motion::triggerKey),
        member("deadZone", &Motion::deadZone),           member("mappingMode", &Motion::mappingMode),
    };
    return f;
}

template <>
const Fields<Light>& fieldsOf<Light>() {
    static const Fields<Light> f = {
        member("enabled", &Light::enabled), member("brightness", &Light::brightness),
        member("speed", &Light::speed),     member("mode", &Light::mode),
        member("color", &Light::color, 0xFFFFFF),
    };
    return f;
}

template <>
const Fields<Turbo>& fieldsOf<Turbo>() {
    static const Fields<Turbo> f = {member("mode", &Turbo::mode), member("speed", &Turbo::speed)};
    return f;
}

template <>
const Fields<MacroStep>& fieldsOf<MacroStep>() {
    static const Fields<MacroStep> f = {
        member("index", &MacroStep::index),
        member("hold", &MacroStep::hold),
        member("gap", &MacroStep::gap),
        {"keys", [](const MacroStep& s) { return json(s.keys); },
         [](const json& j, MacroStep& s) {
             // Keys are a plain array of bytes, each checked to 0-255 and appended in order.
             if (!j.is_array() || j.size() > kMaxStepKeys) throw Bad("keys: not an array of at most 54");
             for (auto& k : j) s.keys.push_back(Codec<uint8_t>::read(k, "keys"));
         }},
    };
    return f;
}

template <>
const Fields<Macro>& fieldsOf<Macro>() {
    static const Fields<Macro> f = {
        member("key", &Macro::key),
        member("loopMode", &Macro::loopMode),
        member("interval", &Macro::interval),
        {"steps",
         [](const Macro& m) {
             json steps = json::array();
             // Steps are written in order, each through MacroStep's table.
             for (auto& s : m.steps) steps.push_back(Codec<MacroStep>::write(s));
             return steps;
         },
         [](const json& j, Macro& m) {
             if (!j.is_array() || j.size() > kMaxMacroSteps) throw Bad("steps: not an array of at most 32");
             for (auto& sj : j) m.steps.push_back(Codec<MacroStep>::read(sj, "steps"));
         }},
    };
    return f;
}

// Counts the non-zero bytes of the 32-bit code and allows at most one: 0x00000500 and 0 pass,
// 0x00010100 fails.
bool validKeyCode(uint32_t code) {
    int nonZero = 0;
    for (int i = 0; i < 4; ++i) nonZero += ((code >> (8 * i)) & 0xFF) != 0;
    return nonZero <= 1;
}

template <>
const Fields<Profile>& fieldsOf<Profile>() {
    static const Fields<Profile> f = {
        {"keyMap",
         [](const Profile& p) {
             json keyMap = json::object();
             for (auto& [b, t] : p.keyMap) keyMap[std::to_string(b)] = t;
             return keyMap;
         },
         [](const json& j, Profile& p) {
             if (!j.is_object()) throw Bad("keyMap: not an object");
             for (auto& [k, v] : j.items()) {
                 // Buttons are 0-255; a target may use any 32-bit value but must then pass
                 // validKeyCode.
                 auto button = static_cast<uint8_t>(keyNumber(k, 255));
                 auto target = Codec<uint32_t>::read(v, "keyMap");
                 if (!validKeyCode(target)) throw Bad("keyMap: code with more than one byte set");
                 p.keyMap[button] = target;
             }
         }},
        {"turbo",
         [](const Profile& p) {
             json turbo = json::object();
             for (auto& [b, t] : p.turbo) turbo[std::to_string(b)] = Codec<Turbo>::write(t);
             return turbo;
         },
         [](const json& j, Profile& p) {
             // The entry count is checked before any entry is read; keys above 255 throw rather
             // than wrap.
             if (!j.is_object() || j.size() > kMaxTurboEntries) throw Bad("turbo: not an object of at most 64");
             for (auto& [k, v] : j.items()) p.turbo[static_cast<uint8_t>(keyNumber(k, 255))] = Codec<Turbo>::read(v, "turbo");
         }},
        member("triggers", &Profile::triggers),
        member("sticks", &Profile::sticks),
        member("vibration", &Profile::vibration),
        member("motion", &Profile::motion),
        member("light", &Profile::light),
        {"macros",
         [](const Profile& p) { return Codec<std::array<Macro, 4>>::write(p.macros); },
         [](const json& j, Profile& p) {
             // Each slot must hold the macro key kMacroKeys gives it, so a file cannot move macros
             // between slots; factoryProfile assigns the same keys, so a factory profile reads
             // back.
             p.macros = Codec<std::array<Macro, 4>>::read(j, "macros");
             for (size_t i = 0; i < kMacroKeys.size(); ++i)
                 if (p.macros[i].key != kMacroKeys[i])
                     throw Bad("macro key " + std::to_string(p.macros[i].key) + " in the wrong slot");
         }},
    };
    return f;
}

template <>
const Fields<Identity>& fieldsOf<Identity>() {
    static const Fields<Identity> f = {
        member("project", &Identity::project, 0xFFFFFF),
        member("secondId", &Identity::secondId, 0xFFFFFF),
        member("version", &Identity::version),
        member("hardwareVersion", &Identity::hardwareVersion, 0xFFFFFF),
    };
    return f;
}

template <>
const Fields<DeviceSettings>& fieldsOf<DeviceSettings>() {
    using D = DeviceSettings;
    static const Fields<D> f = {
        {"activeProfile", [](const D& d) { return json(d.activeProfile); },
         [](const json& j, D& d) {
             // Read as a byte first, so 300 fails as out of range before the 1..kProfileCount
             // check.
             d.activeProfile = Codec<uint8_t>::read(j, "activeProfile");
             if (d.activeProfile < 1 || d.activeProfile > kProfileCount) throw Bad("activeProfile: not 1-4");
         }},
        member("autoSleep", &D::autoSleep),
        member("mode", &D::mode),
        member("switchMode", &D::switchMode),
        member("gamepadMode", &D::gamepadMode),
        member("handleMode", &D::handleMode),
        member("testInputMode", &D::testInputMode),
        member("gyroStatus", &D::gyroStatus),
        member("gyroMode", &D::gyroMode),
        member("gyroModeStatus", &D::gyroModeStatus),
        member("dpi", &D::dpi),
        member("dpiList", &D::dpiList),
        member("dpiProfile", &D::dpiProfile),
        member("fpsModeStatus", &D::fpsModeStatus),
        member("fpsMode", &D::fpsMode),
        member("yButton", &D::yButton),
        {"fpsKeyMap",
         [](const D& d) {
             json fpsKeyMap = json::object();
             for (auto& [k, t] : d.fpsKeyMap) {
                 json inner = json::object();
                 for (auto& [a, b] : t) inner[std::to_string(a)] = b;
                 fpsKeyMap[std::to_string(k)] = inner;
             }
             return fpsKeyMap;
         },
         [](const json& j, D& d) {
             if (!j.is_object()) throw Bad("fpsKeyMap: not an object");
             for (auto& [k, inner] : j.items()) {
                 // Outer keys are 16-bit. An outer key with an empty object still creates an empty
                 // inner table.
                 auto& t = d.fpsKeyMap[static_cast<uint16_t>(keyNumber(k, 0xFFFF))];
                 // Inner keys are parsed as 16-bit and then refused above 255 instead of being
                 // truncated, so "300" throws rather than becoming 44.
                 for (auto& [a, b] : tableFromJson(inner, "fpsKeyMap")) {
                     if (a > 255) throw Bad("fpsKeyMap: key above 255");
                     t[static_cast<uint8_t>(a)] = b;
                 }
             }
         }},
        member("touchPad", &D::touchPad),
        member("trackpad", &D::trackpad),
        member("vibrationStatus", &D::vibrationStatus),
        member("lightEffectEnable", &D::lightEffectEnable),
        member("quickEffectEnable", &D::quickEffectEnable),
        member("quickEffect", &D::quickEffect),
        {"lightEffectProfile",
         [](const D& d) {
             json effects = json::object();
             // Each effect is a fixed array of seven bytes; reading refuses any other length.
             for (auto& [k, e] : d.lightEffectProfile) effects[std::to_string(k)] = Codec<std::array<uint8_t, 7>>::write(e);
             return effects;
         },
         [](const json& j, D& d) {
             if (!j.is_object()) throw Bad("lightEffectProfile: not an object");
             for (auto& [k, v] : j.items())
                 d.lightEffectProfile[static_cast<uint8_t>(keyNumber(k, 255))] =
                     Codec<std::array<uint8_t, 7>>::read(v, "lightEffectProfile");
         }},
        member("lastVibration", &D::lastVibration),
        member("updateState", &D::updateState),
        member("identity", &D::identity),
    };
    return f;
}

}  // namespace

// Every mappable button maps to itself and each macro slot gets its fixed key; all other members
// keep their default values.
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

// dump(1) indents by one space and a newline ends the text; since object keys are sorted, equal
// states always give identical text, which operator== relies on.
std::string stateToJson(const ControllerState& s) {
    json j = {{"format", kFormatVersion},
              {"profiles", Codec<decltype(s.profiles)>::write(s.profiles)},
              {"device", Codec<DeviceSettings>::write(s.device)}};
    return j.dump(1) + "\n";
}

// Compares only what the tables write, so any member no table lists does not affect equality.
bool operator==(const ControllerState& a, const ControllerState& b) { return stateToJson(a) == stateToJson(b); }

bool parseState(const std::string& text, ControllerState& out, std::string& error) {
    try {
        json j = json::parse(text);
        // The version is checked before anything else is read, so a file of another format fails
        // here and no other field is examined.
        if (number(field(j, "format"), 255, "format") != kFormatVersion) throw Bad("unknown format version");
        ControllerState s;
        s.profiles = Codec<decltype(s.profiles)>::read(field(j, "profiles"), "profiles");
        s.device = Codec<DeviceSettings>::read(field(j, "device"), "device");
        // Assigned only after every part has been read, so on failure out keeps its previous
        // contents and only error changes.
        out = std::move(s);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace kvpad
