/*
 * Builds, once and on first use, the table that gives each index of ProfileProperties::values its
 * path and range, and for stick fields the StickSettings members it fills. buildFields lays out
 * blocks of consecutive indices, sets 0-255 for every field and links stick fields through
 * stickLinks by group and key. Path lookup, stick settings and ini keys all read that table. Light
 * fields have a list of their own, and the air-mouse helpers read and write two motion fields
 * together.
 */
#include "profilefields.h"

#include <QHash>

namespace {

constexpr int32_t kByte = 255;

// A run of fields with consecutive indices: keys[i] is field first + i under path, and stickNo is
// the stick of the whole run, or -1 for none.
struct Block {
    QStringList path;
    QStringList keys;
    int first;
    int stickNo;
};

// The settings a stick field fills, by its key inside its group.
struct StickLink {
    const char* group;
    const char* key;
    // The members this field's value is written to; b is set only where one value feeds two
    // members, and is nullptr otherwise.
    int StickSettings::*a;
    int StickSettings::*b;
};
const StickLink stickLinks[] = {
    {"stickX", "deadZone", &StickSettings::startValue, &StickSettings::xDeadZone},
    {"stickX", "sensitivity", &StickSettings::endValue, &StickSettings::xSensitivity},
    {"stickX", "x0", &StickSettings::xX0, nullptr},
    {"stickX", "x1", &StickSettings::xX1, nullptr},
    {"stickX", "reverseX", &StickSettings::reversalX, &StickSettings::xReversal},
    {"stickY", "deadZone", &StickSettings::yDeadZone, nullptr},
    {"stickY", "sensitivity", &StickSettings::ySensitivity, nullptr},
    {"stickY", "y0", &StickSettings::yX0, nullptr},
    {"stickY", "y1", &StickSettings::yX1, nullptr},
    {"stickY", "reverseY", &StickSettings::reversalY, &StickSettings::yReversal},
    {"other", "shapeDeadZone", &StickSettings::outDeadZone, nullptr},
    {"other", "outputMaxValue", &StickSettings::maxOutput, nullptr},
    {"other", "curveApplication", &StickSettings::curve, nullptr},
    {"other", "curveApplicationKey", &StickSettings::curveKey, nullptr},
    {"other", "lineCorrection", &StickSettings::lineFix, nullptr},
};

std::vector<ProfileField> buildFields()
{
    const QStringList triggerKeys = {"startValue", "stopValue", "x0", "x1", "y0", "y1", "enableMacro", "macroThreshold"};
    const QStringList xKeys = {"deadZone", "sensitivity", "x0", "x1", "reverseX"};
    const QStringList yKeys = {"deadZone", "sensitivity", "y0", "y1", "reverseY"};
    const QStringList otherKeys = {"shapeDeadZone", "outputMaxValue", "curveApplication", "curveApplicationKey",
                                   "lineCorrection"};
    const QStringList motionKeys = {"sensitivity", "reverseY", "enabled", "enableMapping",
                                    "triggerMode", "deadZone", "mappingMode", "triggerKey"};
    using fields::stick;
    using fields::trigger;
    const Block blocks[] = {
        {{"trigger", "left"}, triggerKeys, trigger[0].startValue, -1},
        {{"trigger", "right"}, triggerKeys, trigger[1].startValue, -1},
        {{"stick", "left", "stickX"}, xKeys, stick[0].x.deadZone, 0},
        {{"stick", "left", "stickY"}, yKeys, stick[0].y.deadZone, 0},
        {{"stick", "right", "stickX"}, xKeys, stick[1].x.deadZone, 1},
        {{"stick", "right", "stickY"}, yKeys, stick[1].y.deadZone, 1},
        {{"vibration"}, {"left", "right"}, fields::vibration.left, -1},
        {{"motionSensing"}, motionKeys, fields::motion.sensitivity, -1},
        {{"stick", "left", "other"}, otherKeys, stick[0].other.shapeDeadZone, 0},
        {{"stick", "right", "other"}, otherKeys, stick[1].other.shapeDeadZone, 1},
    };
    // Sized up front; an index that no block covers stays a default ProfileField.
    std::vector<ProfileField> list(kProfileFieldCount);
    for (const Block& block : blocks) {
        for (int i = 0; i < block.keys.size(); ++i) {
            // For the right stick's Y block, i = 2 gives index stick[1].y.deadZone + 2 with the
            // path stick, right, stickY, y0.
            ProfileField& f = list[size_t(block.first + i)];
            f.index = block.first + i;
            f.path = block.path + QStringList{block.keys[i]};
            f.min = 0;
            f.max = kByte;
            f.stickNo = block.stickNo;
            f.stickFields[0] = f.stickFields[1] = nullptr;
            if (block.stickNo < 0)
                continue;
            // Matched by the block's last path element and the key, so both sticks share the same
            // links; with no match both members stay null.
            for (const StickLink& link : stickLinks) {
                if (block.path.last() == QLatin1String(link.group) && block.keys[i] == QLatin1String(link.key)) {
                    f.stickFields[0] = link.a;
                    f.stickFields[1] = link.b;
                }
            }
        }
    }
    // The one field that travels as two bytes.
    list[size_t(fields::motion.sensitivity)].max = 0xFFFF;
    return list;
}

} // namespace

QStringList ProfileField::iniKeys() const
{
    QStringList keys;
    // One ini key per non-null member and none for a field without a stick: the stickX dead zone
    // yields two keys.
    for (int StickSettings::*member : stickFields) {
        if (stickNo >= 0 && member)
            keys << stickIniKey(stickNo, member);
    }
    return keys;
}

const std::vector<ProfileField>& profileFields()
{
    static const std::vector<ProfileField> list = buildFields();
    return list;
}

const ProfileField& profileField(int index)
{
    return profileFields().at(size_t(index));
}

const ProfileField* profileFieldByPath(const QString& path)
{
    // Maps path text to index, built once from the field table; an unknown path gives nullptr.
    static const QHash<QString, int> byPath = [] {
        QHash<QString, int> map;
        for (const ProfileField& f : profileFields())
            map.insert(f.pathText(), f.index);
        return map;
    }();
    const auto it = byPath.constFind(path);
    return it == byPath.cend() ? nullptr : &profileField(it.value());
}

const std::vector<LightField>& lightFields()
{
    static const std::vector<LightField> list = {
        {QStringLiteral("enabled"), &LightProperties::enabled, 0, kByte},
        {QStringLiteral("brightness"), &LightProperties::brightness, 0, kByte},
        {QStringLiteral("speed"), &LightProperties::speed, 0, kByte},
        {QStringLiteral("mode"), &LightProperties::mode, 0, kByte},
        {QStringLiteral("color"), &LightProperties::color, 0, 0xFFFFFF},
    };
    return list;
}

void stickSettingsFromProfile(const ProfileProperties& record, StickSettings out[2])
{
    // Each stick field's value goes into every member it is linked to on its own stick, so a value
    // linked to two members sets both.
    for (const ProfileField& f : profileFields()) {
        if (f.stickNo < 0)
            continue;
        for (int StickSettings::*member : f.stickFields) {
            if (member)
                out[f.stickNo].*member = record.values[f.index];
        }
    }
}

bool airMouseOn(const ProfileProperties& record)
{
    // On only when mapping is enabled and the mapping mode is the mouse one.
    return record.values[fields::motion.enableMapping] != 0 &&
           record.values[fields::motion.mappingMode] == kMotionMapsMouse;
}

void setAirMouse(ProfileProperties& record, bool on)
{
    int32_t& mapping = record.values[fields::motion.mappingMode];
    if (on) {
        record.values[fields::motion.enableMapping] = 1;
        mapping = kMotionMapsMouse;
    } else if (mapping == kMotionMapsMouse) {
        mapping = kMotionMapsDPad;
    }
}
