// The fields of the 56-integer profile record, named once. Each has one entry:
// its index in ProfileProperties, its path in the profile JSON file, the
// range the controller can hold (one byte per field, two for the motion
// sensitivity) and the stick settings it fills where it has any (their INI
// keys are settings.h's). JSON export and import, the read-back and the pages
// go through this table instead of spelling indexes.
#pragma once

#include "settings.h"

#include <karvonitepad_types.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Named indexes: profileProps.values[fields::stick[0].x.deadZone].
namespace fields {

struct Trigger {
    int startValue, stopValue, x0, x1, y0, y1, enableMacro, macroThreshold;
};
struct StickAxis {
    int deadZone, sensitivity, p0, p1, reverse;   // p0/p1: "x0"/"x1" or "y0"/"y1"
};
struct StickOther {
    int shapeDeadZone, outputMaxValue, curveApplication, curveApplicationKey, lineCorrection;
};
struct Stick {
    StickAxis x, y;
    StickOther other;
};
struct Motion {
    int sensitivity, reverseY, enabled, enableMapping, triggerMode, deadZone, mappingMode, triggerKey;
};
struct Vibration {
    int left, right;
};

constexpr int kLeft = 0, kRight = 1;
constexpr Trigger trigger[2] = {{0, 1, 2, 3, 4, 5, 6, 7}, {8, 9, 10, 11, 12, 13, 14, 15}};
constexpr Stick stick[2] = {
    {{16, 17, 18, 19, 20}, {21, 22, 23, 24, 25}, {46, 47, 48, 49, 50}},
    {{26, 27, 28, 29, 30}, {31, 32, 33, 34, 35}, {51, 52, 53, 54, 55}},
};
constexpr Vibration vibration{36, 37};
constexpr Motion motion{38, 39, 40, 41, 42, 43, 44, 45};

} // namespace fields

constexpr int kProfileFieldCount = 56;

struct ProfileField {
    int index;
    QStringList path;    // {"stick", "left", "stickX", "deadZone"}
    int32_t min, max;
    int stickNo;         // 0 left, 1 right, -1: no stick settings
    // Stick settings filled from this field (the second may be null).
    int StickSettings::*stickFields[2];

    QString pathText() const { return path.join(QLatin1Char('.')); }
    // The profile INI keys of the stick settings it fills (none for others).
    QStringList iniKeys() const;
    bool contains(int32_t value) const { return value >= min && value <= max; }
    int32_t clamp(int32_t value) const { return value < min ? min : value > max ? max : value; }
};

// All 56 fields in index order.
const std::vector<ProfileField>& profileFields();
// The entry of one index (0-55).
const ProfileField& profileField(int index);
// The entry with this dotted path, or null.
const ProfileField* profileFieldByPath(const QString& path);

struct LightField {
    QString key;                      // member of "light"
    int32_t LightProperties::*member;
    int32_t min, max;
};
// enabled, brightness, speed, mode, color, in record order.
const std::vector<LightField>& lightFields();

// Refills both stick settings records from the stick fields of record.
void stickSettingsFromProfile(const ProfileProperties& record, StickSettings out[2]);

// The air mouse of the settings popup: the motion drives the mouse (mapping
// on, mapping mode 3).
constexpr int kMotionMapsMouse = 3;
constexpr int kMotionMapsDPad = 0;
bool airMouseOn(const ProfileProperties& record);
// On: mapping on and the mouse chosen. Off: a mouse mapping becomes the
// D-pad; a stick mapping and the mapping switch stay as they are.
void setAirMouse(ProfileProperties& record, bool on);
