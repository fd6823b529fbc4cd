// C exports: sticks, triggers, motion sensing, calibration, gyro.
#include "commands/analog.h"

using namespace kpad::cmd;

extern "C" {

// The payload is built in argument order: the stick number, then the x group, then the y group.
KPAD_API bool RockerCurveSet(int stick, StickAxisGroup x, StickAxisGroup y) {
    return run(RockerCurveSetCmd, Payload{stick}.fields(x).fields(y));
}
// Left group first, then right, as in the two exports below.
KPAD_API bool RockerOtherSet(StickOtherGroup left, StickOtherGroup right) {
    return run(RockerOtherSetCmd, Payload{}.fields(left).fields(right));
}
KPAD_API bool RockerLinearSet(StickLinearGroup left, StickLinearGroup right) {
    return run(RockerLinearSetCmd, Payload{}.fields(left).fields(right));
}
KPAD_API bool SetTrigger(int leftEnableMacro, int leftThreshold, int rightEnableMacro, int rightThreshold) {
    // The four values go in the brace list in argument order, left pair before right pair; the
    // dead-zone export below keeps the same order.
    return run(SetTriggerCmd, {leftEnableMacro, leftThreshold, rightEnableMacro, rightThreshold});
}
KPAD_API bool SetTriggerDeadZone(int leftStart, int leftStop, int rightStart, int rightStop) {
    return run(SetTriggerDeadZoneCmd, {leftStart, leftStop, rightStart, rightStop});
}
KPAD_API bool SetTriggerCurve(TriggerCurve left, TriggerCurve right) {
    return run(SetTriggerCurveCmd, Payload{}.fields(left).fields(right));
}
// The motion settings reach the command only through motionPayload.
KPAD_API bool SetBodyFeelCmd(feelCfg cfg) { return run(CLS_SetBodyFeelCmd, motionPayload(cfg)); }

// The calibration steps carry no payload; each is its own export, so the caller orders start, end
// and finish.
KPAD_API bool RockerCalibration(void) { return run(rockerCalibrationCmd); }
KPAD_API bool RockerCalibrationEnd(void) { return run(rockerCalibrationEndCmd); }
KPAD_API bool RockerCalibrationFinish(void) { return run(rockerCalibrationFinishCmd); }
KPAD_API bool HandleFeelCalibration(void) { return run(handleFeelCalibration); }
KPAD_API bool HandleFeelCalibrationEnd(void) { return run(handleFeelCalibrationEndCmd); }
KPAD_API bool HandleFeelCalibrationFinish(void) { return run(handleFeelCalibrationFinishCmd); }

// Exports declared int return run's result as it is; the bool ones convert it, so any nonzero
// result reads as true.
KPAD_API int GetLeftGyroStatus(void) { return run(GetLeftGyroStatusCmd); }
KPAD_API bool SetLeftGyroStatus(int status) { return run(SetLeftGyroStatusCmd, {status}); }
KPAD_API int GetRightGyroStatus(void) { return run(GetRightGyroStatusCmd); }
KPAD_API bool SetRightGyroStatus(int status) { return run(SetRightGyroStatusCmd, {status}); }
// Either side uses SetLeftGyroStateCmd; which travels as the first payload value.
KPAD_API bool SetGyroState(int which, int state) { return run(SetLeftGyroStateCmd, {which, state}); }
KPAD_API int GetGyroMode(void) { return run(GetGyroModeCmd); }
// Both mode exports forward their arguments in order and return run's result unchanged.
KPAD_API int GetGyroModeStatus(int a, int b) { return run(GetGyroModeStatusCmd, {a, b}); }
KPAD_API int SetGyroModeStatus(int a, int b, int c) { return run(SetGyroModeStatusCmd, {a, b, c}); }

}  // extern "C"
