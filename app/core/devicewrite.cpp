/*
 * Turns a profile's stored values into the library's setter calls, each sent through a
 * SaveContext. The section senders build the library's grouped structs from StickSettings or from
 * the flat values array, which is indexed through the fields tables. fieldCommands pairs each
 * setter name with the field indices tied to it and a function that sends that setter from a
 * ProfileProperties. Several of its entries reuse the section senders, or rebuild the sticks
 * through stickSettingsFromProfile.
 */
#include "devicewrite.h"

#include "keytable.h"
#include "profilefields.h"
#include "threads.h"

#include <karvonitepad.h>

void sendKeyMapSetters(SaveContext& context, const QMap<QString, QVector<int>>& keyMap)
{
    // Each value holds the own button at index 0 and the mapped code at index 1. QVector::value
    // gives 0 for a missing index, so a short vector sends 0. The QString keys are never sent.
    for (auto it = keyMap.cbegin(); it != keyMap.cend(); ++it)
        sendKeyMapping(context, it.value().value(0), quint32(it.value().value(1)));
}

const char* keyMappingSetter(quint32 mapped)
{
    // Names the setter that sendKeyMapping calls for the same code, so the two switches must
    // change together. The trailing return covers a KeyKind value outside the four cases.
    switch (keyKindOf(mapped)) {
    case KeyKind::Controller: return "SetYButton2";
    case KeyKind::Keyboard: return "SetYButton3";
    case KeyKind::Mouse: return "SetYButton4";
    case KeyKind::Media: return "SetYButton5";
    }
    return "SetYButton2";
}

void sendKeyMapping(SaveContext& context, int own, quint32 mapped)
{
    // Each setter is handed the whole code and sends the byte of its own
    // page (the library's contract: SetYButton3 with 0x0100 sends 0x01).
    const int code = int(mapped);
    // A kind outside the four cases sends nothing here.
    switch (keyKindOf(mapped)) {
    case KeyKind::Controller: context.send(SetYButton2, own, code); break;
    case KeyKind::Keyboard: context.send(SetYButton3, own, code); break;
    case KeyKind::Mouse: context.send(SetYButton4, own, code); break;
    case KeyKind::Media: context.send(SetYButton5, own, code); break;
    }
}

void sendStickSettings(SaveContext& context, const StickSettings sticks[2])
{
    // Curves go out per stick as they are built. The other and linear groups are collected and
    // sent once each, carrying left (0) and right (1) together.
    StickOtherGroup other[2];
    StickLinearGroup linear[2];
    for (int i = 0; i < 2; ++i) {
        const StickSettings& s = sticks[i];
        const StickAxisGroup x{s.xDeadZone, s.xSensitivity, s.xX0, s.xX1, s.xReversal};
        const StickAxisGroup y{s.yDeadZone, s.ySensitivity, s.yX0, s.yX1, s.yReversal};
        context.send(RockerCurveSet, i, x, y);
        other[i] = {s.outDeadZone, s.maxOutput, s.curve, s.curveKey, s.lineFix};
        linear[i] = {s.startValue, s.endValue, s.reversalX, s.reversalY};
    }
    context.send(RockerOtherSet, other[0], other[1]);
    context.send(RockerLinearSet, linear[0], linear[1]);
}

void sendTriggerSettings(SaveContext& context, const ProfileProperties& record)
{
    const auto& v = record.values;
    const fields::Trigger& l = fields::trigger[fields::kLeft];
    const fields::Trigger& r = fields::trigger[fields::kRight];
    context.send(SetTrigger, v[l.enableMacro], v[l.macroThreshold], v[r.enableMacro], v[r.macroThreshold]);
    context.send(SetTriggerDeadZone, v[l.startValue], v[l.stopValue], v[r.startValue], v[r.stopValue]);
    // TriggerCurve takes its points as x0, y0, x1, y1, left side first, then right.
    const TriggerCurve left{v[l.x0], v[l.y0], v[l.x1], v[l.y1]};
    const TriggerCurve right{v[r.x0], v[r.y0], v[r.x1], v[r.y1]};
    context.send(SetTriggerCurve, left, right);
}

void sendMotionSettings(SaveContext& context, const ProfileProperties& record)
{
    const auto& v = record.values;
    const fields::Motion& m = fields::motion;
    // The struct is filled by position, so this order must follow feelCfg's members. The same
    // indices in the same order make up the SetBodyFeelCmd entry of fieldCommands.
    const feelCfg cfg{v[m.sensitivity], v[m.reverseY], v[m.enabled],     v[m.enableMapping],
                      v[m.triggerMode], v[m.deadZone], v[m.mappingMode], v[m.triggerKey]};
    context.send(SetBodyFeelCmd, cfg);
}

void sendLight(SaveContext& context, const LightProperties& light)
{
    // The properties go out wrapped with a second LightBlock member of 0.
    context.send(SetLightProperty, LightBlock{light, 0});
}

void sendVibrationSettings(SaveContext& context, const ProfileProperties& record)
{
    // Both strengths pass through vibrationLevel, so the controller gets a level from 0 to 4
    // rather than the stored strength.
    context.send(SetMotorShakePower, vibrationLevel(record.values[fields::vibration.left]),
                 vibrationLevel(record.values[fields::vibration.right]));
}

void sendTurboSettings(SaveContext& context, const QMap<quint32, QPair<int, int>>& turbo)
{
    // Sends one call per entry, in ascending code order as QMap iterates. An empty map sends
    // nothing.
    for (auto it = turbo.cbegin(); it != turbo.cend(); ++it)
        context.send(SetDoubleHintSpeed, int(it.key()), it.value().first, it.value().second);
}

int vibrationLevel(int strength)
{
    // Integer division, then clamping. For example, 24 gives 0, 60 gives 2, 255 gives 4, and -30
    // gives -1, clamped to 0.
    return qBound(0, strength / 25, 4);
}

namespace {

// One stick's settings as the stick fields of record hold them.
StickSettings stickOf(const ProfileProperties& record, int stick)
{
    // stickSettingsFromProfile converts both sticks at once, so asking for one converts both and
    // discards the other. stick must be 0 or 1.
    StickSettings both[2];
    stickSettingsFromProfile(record, both);
    return both[stick];
}

void sendStickCurve(SaveContext& context, const ProfileProperties& record, int stick)
{
    // Builds the same axis groups as sendStickSettings, but sends only the one stick's
    // RockerCurveSet.
    const StickSettings s = stickOf(record, stick);
    const StickAxisGroup x{s.xDeadZone, s.xSensitivity, s.xX0, s.xX1, s.xReversal};
    const StickAxisGroup y{s.yDeadZone, s.ySensitivity, s.yX0, s.yX1, s.yReversal};
    context.send(RockerCurveSet, stick, x, y);
}

// The fields of a trigger, a stick's axis or other group, for both sides.
QVector<int> bothTriggers(int fields::Trigger::*member)
{
    // Yields the member's index for trigger 0, then trigger 1. Adding two such lists puts both
    // sides of one field before both sides of the next.
    return {fields::trigger[0].*member, fields::trigger[1].*member};
}

QVector<int> stickFields(int stick)
{
    const fields::Stick& s = fields::stick[stick];
    // X-axis fields first, then Y, each in the five-field order that StickAxisGroup is filled
    // with.
    return {s.x.deadZone, s.x.sensitivity, s.x.p0, s.x.p1, s.x.reverse,
            s.y.deadZone, s.y.sensitivity, s.y.p0, s.y.p1, s.y.reverse};
}

} // namespace

const std::vector<FieldCommand>& fieldCommands()
{
    using fields::Trigger;
    // Built once, on the first call, and returned by reference for the rest of the run. C++11
    // makes this local static initialisation thread-safe.
    static const std::vector<FieldCommand> list = {
        {"SetTrigger", bothTriggers(&Trigger::enableMacro) + bothTriggers(&Trigger::macroThreshold),
         [](SaveContext& c, const ProfileProperties& r) {
             // The same call as the first send in sendTriggerSettings.
             const auto& v = r.values;
             const Trigger& l = fields::trigger[fields::kLeft];
             const Trigger& g = fields::trigger[fields::kRight];
             c.send(SetTrigger, v[l.enableMacro], v[l.macroThreshold], v[g.enableMacro], v[g.macroThreshold]);
         }},
        {"SetTriggerDeadZone", bothTriggers(&Trigger::startValue) + bothTriggers(&Trigger::stopValue),
         [](SaveContext& c, const ProfileProperties& r) {
             const auto& v = r.values;
             const Trigger& l = fields::trigger[fields::kLeft];
             const Trigger& g = fields::trigger[fields::kRight];
             c.send(SetTriggerDeadZone, v[l.startValue], v[l.stopValue], v[g.startValue], v[g.stopValue]);
         }},
        {"SetTriggerCurve",
         bothTriggers(&Trigger::x0) + bothTriggers(&Trigger::y0) + bothTriggers(&Trigger::x1) +
             bothTriggers(&Trigger::y1),
         [](SaveContext& c, const ProfileProperties& r) {
             const auto& v = r.values;
             const Trigger& l = fields::trigger[fields::kLeft];
             const Trigger& g = fields::trigger[fields::kRight];
             c.send(SetTriggerCurve, TriggerCurve{v[l.x0], v[l.y0], v[l.x1], v[l.y1]},
                    TriggerCurve{v[g.x0], v[g.y0], v[g.x1], v[g.y1]});
         }},
        {"RockerCurveSet left", stickFields(fields::kLeft),
         [](SaveContext& c, const ProfileProperties& r) { sendStickCurve(c, r, fields::kLeft); }},
        {"RockerCurveSet right", stickFields(fields::kRight),
         [](SaveContext& c, const ProfileProperties& r) { sendStickCurve(c, r, fields::kRight); }},
        {"RockerOtherSet",
         [] {
             // Five fields per stick, in the order the loop visits fields::stick.
             QVector<int> list;
             for (const fields::Stick& s : fields::stick) {
                 const fields::StickOther& o = s.other;
                 list << o.shapeDeadZone << o.outputMaxValue << o.curveApplication << o.curveApplicationKey
                      << o.lineCorrection;
             }
             return list;
         }(),
         [](SaveContext& c, const ProfileProperties& r) {
             // stickOf converts both sticks on each call, so this loop converts them twice. The
             // groups come out as in sendStickSettings.
             StickOtherGroup other[2];
             for (int i = 0; i < 2; ++i) {
                 const StickSettings s = stickOf(r, i);
                 other[i] = {s.outDeadZone, s.maxOutput, s.curve, s.curveKey, s.lineFix};
             }
             c.send(RockerOtherSet, other[0], other[1]);
         }},
        // The linear correction carries each stick's X range and both reversals.
        {"RockerLinearSet",
         [] {
             QVector<int> list;
             for (const fields::Stick& s : fields::stick)
                 list << s.x.deadZone << s.x.sensitivity << s.x.reverse << s.y.reverse;
             return list;
         }(),
         [](SaveContext& c, const ProfileProperties& r) {
             // The groups come from StickSettings as converted, not directly from the indices
             // listed for this entry.
             StickLinearGroup linear[2];
             for (int i = 0; i < 2; ++i) {
                 const StickSettings s = stickOf(r, i);
                 linear[i] = {s.startValue, s.endValue, s.reversalX, s.reversalY};
             }
             c.send(RockerLinearSet, linear[0], linear[1]);
         }},
        {"SetBodyFeelCmd",
         {fields::motion.sensitivity, fields::motion.reverseY, fields::motion.enabled, fields::motion.enableMapping,
          fields::motion.triggerMode, fields::motion.deadZone, fields::motion.mappingMode, fields::motion.triggerKey},
         &sendMotionSettings},
        {"SetMotorShakePower", {fields::vibration.left, fields::vibration.right}, &sendVibrationSettings},
    };
    return list;
}
