#include "devicewrite.h"

#include "keytable.h"
#include "profilefields.h"
#include "threads.h"

void sendKeyMapSetters(SaveContext& context, const QMap<QString, QVector<int>>& keyMap)
{
    for (auto it = keyMap.cbegin(); it != keyMap.cend(); ++it) {
        const int own = it.value().value(0);
        const quint32 mapped = quint32(it.value().value(1));
        // Each setter is handed the whole code and sends the byte of its own
        // page (the library's contract: SetYButton3 with 0x0100 sends 0x01).
        const int code = int(mapped);
        switch (keyKindOf(mapped)) {
        case KeyKind::Controller: context.send(SetYButton2, own, code); break;
        case KeyKind::Keyboard: context.send(SetYButton3, own, code); break;
        case KeyKind::Mouse: context.send(SetYButton4, own, code); break;
        case KeyKind::Media: context.send(SetYButton5, own, code); break;
        }
    }
}

void sendStickSettings(SaveContext& context, const StickSettings sticks[2])
{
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
    const TriggerCurve left{v[l.x0], v[l.y0], v[l.x1], v[l.y1]};
    const TriggerCurve right{v[r.x0], v[r.y0], v[r.x1], v[r.y1]};
    context.send(SetTriggerCurve, left, right);
}

void sendMotionSettings(SaveContext& context, const ProfileProperties& record)
{
    const auto& v = record.values;
    const fields::Motion& m = fields::motion;
    const feelCfg cfg{v[m.sensitivity], v[m.reverseY], v[m.enabled],     v[m.enableMapping],
                      v[m.triggerMode], v[m.deadZone], v[m.mappingMode], v[m.triggerKey]};
    context.send(SetBodyFeelCmd, cfg);
}

void sendTurboSettings(SaveContext& context, const QMap<quint32, QPair<int, int>>& turbo)
{
    for (auto it = turbo.cbegin(); it != turbo.cend(); ++it)
        context.send(SetDoubleHintSpeed, int(it.key()), it.value().first, it.value().second);
}

int vibrationLevel(int strength)
{
    return qBound(0, strength / 25, 4);
}
