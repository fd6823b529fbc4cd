// The controller's memory: four profiles and the device-wide settings, with
// factory defaults and the JSON form kept in the --state file.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kvpad {

constexpr int kProfileCount = 4;

// The 19 remappable buttons, by their own codes (byte 0 of a key code).
constexpr std::array<uint8_t, 19> kMappableButtons = {165, 164, 166, 211, 209, 210, 212, 168, 167, 163,
                                                      161, 162, 160, 169, 170, 173, 171, 1,   2};
// The four macro keys: RT, LT, M1, M2.
constexpr std::array<uint8_t, 4> kMacroKeys = {168, 165, 1, 2};
constexpr size_t kMaxMacroSteps = 32;
constexpr size_t kMaxStepKeys = 54;   // what one 0x3A frame can carry
constexpr size_t kMaxTurboEntries = 64;

// A stick's values are kept three times over (the range and the inversions in
// the linear group and again in each axis), and the configuration program
// reads one copy and writes all: its factory values agree, as a real
// controller's do. Curve points and ranges are percent.
struct StickAxis {  // deadZone, sensitivity, curve points, reversal
    uint8_t deadZone = 5, sensitivity = 100, c0 = 33, c1 = 66, reverse = 0;
};
struct StickOther {
    uint8_t outDeadZone = 0, maxOutput = 100, curve = 0, curveKey = 0, lineFix = 0;
};
struct StickLinear {  // = the axes' deadZone, sensitivity and reverse
    uint8_t startValue = 5, endValue = 100, reversalX = 0, reversalY = 0;
};
struct Stick {
    StickAxis x;
    StickAxis y{5, 100, 34, 67, 0};  // the curve of the program's default preset
    StickOther other;
    StickLinear linear;
};
struct Trigger {
    uint8_t startValue = 0, stopValue = 255, x0 = 64, x1 = 192, y0 = 64, y1 = 192, enableMacro = 0,
            macroThreshold = 128;
};
struct Motion {
    uint16_t sensitivity = 500;
    uint8_t reverseY = 0, enabled = 0, enableMapping = 0, triggerMode = 0, triggerKey = 0, deadZone = 5,
            mappingMode = 0;
};
struct Light {
    uint8_t enabled = 1, brightness = 80, speed = 5, mode = 1;
    uint32_t color = 0x00FFFC;  // 0xRRGGBB
};
struct Turbo {
    uint8_t mode = 0, speed = 0;
};
struct MacroStep {
    uint8_t index = 0;
    uint16_t hold = 0, gap = 0;
    std::vector<uint8_t> keys;
};
struct Macro {
    uint8_t key = 0;
    uint8_t loopMode = 1;  // 1 off, 2 while held, 0 toggled by click
    uint32_t interval = 0;
    std::vector<MacroStep> steps;
};

struct Profile {
    // button code -> 32-bit key code (exactly one byte set, or 0)
    std::map<uint8_t, uint32_t> keyMap;
    std::map<uint8_t, Turbo> turbo;  // button code -> (mode, speed)
    std::array<Trigger, 2> triggers;  // left, right
    std::array<Stick, 2> sticks;      // left, right
    std::array<uint8_t, 2> vibration = {50, 50};  // motor strengths 0-100
    Motion motion;
    Light light;
    std::array<Macro, 4> macros;  // in kMacroKeys order
};

struct Identity {
    uint32_t project = 0x0A5108;    // 24 bit
    uint32_t secondId = 0x000001;   // 24 bit
    uint32_t version = 0x01020007;  // 32 bit
    uint32_t hardwareVersion = 0x000100;  // 24 bit
};

// Small option families of the controller: values kept per selector byte(s).
using ByteTable = std::map<uint16_t, uint8_t>;

struct DeviceSettings {
    uint8_t activeProfile = 1;  // 1-4
    uint8_t autoSleep = 10;
    uint8_t mode = 0;        // setMode
    uint8_t switchMode = 0;  // SetSwitchMode
    uint8_t gamepadMode = 0;
    uint8_t handleMode = 0;
    uint8_t testInputMode = 0;
    ByteTable gyroStatus;      // selector -> status
    uint8_t gyroMode = 0;
    ByteTable gyroModeStatus;  // (a << 8 | b) -> value
    uint32_t dpi = 1600;
    std::array<uint32_t, 4> dpiList = {800, 1600, 2400, 3200};
    uint8_t dpiProfile = 1;
    uint8_t fpsModeStatus = 0;
    ByteTable fpsMode;         // a -> mode
    ByteTable yButton;         // (a << 8 | b) -> c
    std::map<uint16_t, std::map<uint8_t, uint8_t>> fpsKeyMap;  // (a << 8 | b) -> key -> value
    uint8_t touchPad = 0;
    ByteTable trackpad;        // a -> status
    ByteTable vibrationStatus; // a -> status
    ByteTable lightEffectEnable, quickEffectEnable, quickEffect;  // a -> value
    std::map<uint8_t, std::array<uint8_t, 7>> lightEffectProfile;  // a -> e0..e6
    std::array<uint8_t, 2> lastVibration = {0, 0};  // last test strengths of the two motors
    uint8_t updateState = 0;
    Identity identity;
};

struct ControllerState {
    std::array<Profile, kProfileCount> profiles;
    DeviceSettings device;
};

// Equal when their JSON forms are equal.
bool operator==(const ControllerState& a, const ControllerState& b);
inline bool operator!=(const ControllerState& a, const ControllerState& b) { return !(a == b); }

// Factory state: identity key map, the default stick curves, lighting on,
// empty macros.
ControllerState factoryState();
Profile factoryProfile();

// JSON text of a state, and back. parseState() returns false with a reason
// when the text is not a complete, valid state (nothing is half-applied).
std::string stateToJson(const ControllerState& s);
bool parseState(const std::string& text, ControllerState& out, std::string& error);

// Writes a state file without holding it (state_file.cpp): a temp file
// with a name of its own beside the file (the target of a symbolic link),
// flushed, then renamed over it. Refuses a path that names something other
// than a regular file. Not for a file a running controller holds.
bool saveStateFile(const std::string& path, const ControllerState& s, std::string* error);

}  // namespace kvpad
