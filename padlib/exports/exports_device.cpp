// C exports: lighting, vibration, device settings, identity, mouse/FPS/touch
// options and the raw test command.
#include "commands/device.h"

using namespace kpad::cmd;

extern "C" {

// Only the light member of the block is passed on; setLightProperty does the exchanges.
KPAD_API bool SetLightProperty(LightBlock block) { return setLightProperty(block.light); }
KPAD_API bool GetLightProperty(LightProperties* out) { return readLightProperty(out); }
// The getter sends a as its only payload value, and the result is converted to bool.
KPAD_API bool GetLlightingEffectEnable(int a) { return run(GeLlightingEffectEnableCmd, {a}); }
KPAD_API bool SetLightingEnable(int a, int enable) { return run(SetLlightingEffectEnableCmd, {a, enable}); }
KPAD_API bool SetQuickLightingEffectEnable(int a, int enable) {
    return run(SetQuickLightingEffectEnableCmd, {a, enable});
}
// Unlike the getter above, this one returns run's int result unchanged.
KPAD_API int GetQuickLightingEffectEnable(int a) { return run(GetQuickLightingEffectEnableCmd, {a}); }
KPAD_API bool GetCurrentLightProfile(int value, LightEffectProfile* out) {
    return readLightEffectProfile(value, out);
}
// The profile's fields follow a in the payload.
KPAD_API bool SetLightingEffectProfileID(int a, LightEffectProfile profile) {
    return run(SetLightingEffectProfileIDCmd, Payload{a}.fields(profile));
}
KPAD_API int GetQuickLightingEffect(int a) { return run(GetQuickLightingEffectCmd, {a}); }
KPAD_API bool SetQuickLightingEffect(int a, int effect) { return run(SetQuickLightingEffectCmd, {a, effect}); }

// flag 0 puts the strength first with 1 last; any other flag puts it second with 2 last. Example:
// flag 5, strength 80 sends {0, 80, 2}.
KPAD_API bool sendVibrate(int flag, int strength) {
    return run(vibrateCmd, flag == 0 ? Payload{strength, 0, 1} : Payload{0, strength, 2});
}
// motorTest handles the levels; no result reaches the caller.
KPAD_API void MotorShackStartTest(int left, int right) { motorTest(left, right); }
// The stop is a motor test command with zero strengths and 3 last; its result is discarded.
KPAD_API void MotorShackStopTest(void) { run(CLS_MotorShakeTestCmd, {0, 0, 3}); }
// saveMotorStrength returns an int result, passed back unchanged.
KPAD_API int SaveMotorShack(int profile, int left, int right) { return saveMotorStrength(profile, left, right); }
KPAD_API bool SetMotorShakePower(int left, int right) { return setMotorStrength(left, right); }
KPAD_API int GetVibrationStatus(int a) { return run(GetVibrationStatusCmd, {a}); }
KPAD_API bool SetVibrationStatus(int a, int status) { return run(SetVibrationStatusCmd, {a, status}); }

KPAD_API bool SetAutoSleepTime(int time) { return run(SetAutoSleepCmd, {time}); }
KPAD_API bool SetDeviceDefault(void) { return run(CLS_SetRetSetDeviceCmd); }
// which selects the record; readIdentity fills *out.
KPAD_API bool getUSBVerify(int which, IdentityRecord* out) { return readIdentity(which, out); }
KPAD_API bool getUSBVerifyOld(IdentityRecord* out) { return readIdentityOld(out); }
KPAD_API bool GetUpdateState(void) { return run(GetUpdateStateCmd); }
KPAD_API bool SetTestInputMode(int mode) { return run(SetTestInputModeCmd, {mode}); }
// values and count go on unchecked here; sendTestCommand applies the count and null rules.
KPAD_API bool SetTestCmd(const int32_t* values, int count) { return sendTestCommand(values, count); }

// The current DPI is asked for with a single 0 in the payload.
KPAD_API int GetMouseCurrentDPI(void) { return run(GetMouseCurrentDPICmd, {0}); }
// dpi is cast to uint32_t before be32, so a negative value wraps modulo 2^32: -1 becomes
// 4294967295.
KPAD_API bool SetMouseDPI(int dpi) { return run(setMouseDPICmd, Payload{}.be32(uint32_t(dpi))); }
KPAD_API bool GetMouseDPIList(DpiList* out) { return readDpiList(out); }
KPAD_API int GetMouseDPIProfileID(void) { return run(GetMouseDPIProfileIDCmd); }
KPAD_API bool SetMouseDPIProfileID(int id) { return run(SetMouseDDPIProfileIDCmd, {id}); }

KPAD_API int GetFPSModeStatus(void) { return run(GetFPSModeStatusCmd); }
KPAD_API int GetFPSMode(int a) { return run(GetFPSModeCmd, {a}); }
KPAD_API bool SetFPSMode(int a, int mode) { return run(SetFPSModeCmd, {a, mode}); }
KPAD_API int GetFPSKMPButonValue(int a, int b, int c) { return run(GetFPSKMPButonValueCmd, {a, b, c}); }
KPAD_API bool SetFPSKMP(int a, int b, int c, int d) { return run(SetFPSKMPCmd, {a, b, c, d}); }
// capacityBytes counts bytes, not char16_t units, and is passed as is to readFpsKeyMap.
KPAD_API int GetFPSKMP(int a, int b, char16_t* text, int capacityBytes) {
    return readFpsKeyMap(a, b, text, capacityBytes);
}

// Touch pad and track pad take separate commands; only the track pad ones carry a selector a.
KPAD_API int GetTouchPadStatus(void) { return run(GetTouchPadStatusCmd); }
KPAD_API bool SetTouchPadStatus(int status) { return run(SetTouchPadStatusCmd, {status}); }
// A getter returning bool: run's result is reduced to true or false.
KPAD_API bool GetTrackpadStatus(int a) { return run(GetTrackpadStatusCmd, {a}); }
KPAD_API bool SetTrackpadStatus(int a, int status) { return run(SetTrackpadStatusCmd, {a, status}); }

}  // extern "C"
