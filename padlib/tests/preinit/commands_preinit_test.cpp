// Command exports before Init(): init-checked exports return their failure
// value at once, the others fail like calls without a device. This program
// never initialises the library.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "karvonitepad.h"

namespace {

// Counts calls to the callback registered with ClearKeyMapFunc. The last case expects exactly one,
// so no earlier case may trigger it.
int clears = 0;
void onClear() { ++clears; }

// expected is compared with call()'s int, so false stands for 0 and true for 1.
struct Case {
    const char* name;
    std::function<int()> call;
    int expected;
};

// Every exported command is called before Init() and its result compared. The output structs
// passed in are then checked for being zero-filled or left untouched, and GetLastErr must still
// report that the library is not initialised.
TEST(BeforeInit, EveryCommandExportFailsWithoutCrashing) {
    // Static so the capture-less lambdas can name them. id, effect and dpi start nonzero so that
    // zero-filling shows after the loop.
    static IdentityRecord id{1, 2, 3, 4};
    static LightEffectProfile effect{{1, 1, 1, 1, 1, 1, 1}};
    static DpiList dpi{{9, 9, 9, 9}};
    static LightProperties light{7, 7, 7, 7, 7};
    static ProfileProperties props{};
    // Starts at 42, so a left-alone value can be told apart from a zero-filled one.
    static int active = 42;
    // Three entries, passed with count 3 to the macro and test commands.
    static const int32_t list[] = {0x30, 1, 2};
    const Case cases[] = {
        // Init-checked: failure values.
        {"KpGetDeviceInfo", [] {
             // vendorId starts at 7, so a call that left the struct alone would be caught.
             KpDeviceInfo info{};
             info.vendorId = 7;
             const bool ok = KpGetDeviceInfo(&info);
             // 1 if the call succeeded or left vendorId nonzero; the case expects 0.
             return ok || info.vendorId != 0 ? 1 : 0;   // false, and zero-filled
         }, 0},
        {"KpGetDeviceInfo null", [] { return KpGetDeviceInfo(nullptr); }, false},
        {"KpDiagnose", [] {
             // verdict and the first byte of libraryVersion start nonzero, so clearing them is
             // visible.
             KpDiagnosis d;
             d.verdict = 7;
             d.libraryVersion[0] = 'x';
             const int result = KpDiagnose(&d);
             // -1 only when the call returned -1 and cleared both fields.
             return result == -1 && d.verdict == 0 && d.libraryVersion[0] == 0 ? -1 : 0;
         }, -1},
        {"KpDiagnose null", [] { return KpDiagnose(nullptr); }, -1},
        {"SetYButton", [] { return SetYButton(1, 2, 3); }, false},
        {"GetYButton", [] { return GetYButton(1, 2); }, -1},
        {"SetGamePadMode", [] { return SetGamePadMode(1); }, false},
        {"GetGamePadMode", [] { return GetGamePadMode(); }, -1},
        {"RockerOtherSet", [] { return RockerOtherSet({}, {}); }, false},
        {"SetTrigger", [] { return SetTrigger(1, 2, 3, 4); }, false},
        {"SetTriggerDeadZone", [] { return SetTriggerDeadZone(1, 2, 3, 4); }, false},
        {"SetTriggerCurve", [] { return SetTriggerCurve({}, {}); }, false},
        {"GetLeftGyroStatus", [] { return GetLeftGyroStatus(); }, -1},
        {"SetLeftGyroStatus", [] { return SetLeftGyroStatus(1); }, false},
        {"GetRightGyroStatus", [] { return GetRightGyroStatus(); }, -1},
        {"SetRightGyroStatus", [] { return SetRightGyroStatus(1); }, false},
        {"SetGyroState", [] { return SetGyroState(1, 1); }, false},
        {"GetGyroMode", [] { return GetGyroMode(); }, 0},
        {"GetGyroModeStatus", [] { return GetGyroModeStatus(1, 2); }, 0},
        {"SetGyroModeStatus", [] { return SetGyroModeStatus(1, 2, 3); }, 0},
        {"SetMacroCircle", [] { return SetMacroCircle(1, 2, 3); }, false},
        {"GetLlightingEffectEnable", [] { return GetLlightingEffectEnable(1); }, false},
        {"SetLightingEnable", [] { return SetLightingEnable(1, 1); }, false},
        {"SetQuickLightingEffectEnable", [] { return SetQuickLightingEffectEnable(1, 1); }, false},
        {"GetQuickLightingEffectEnable", [] { return GetQuickLightingEffectEnable(1); }, -1},
        {"GetCurrentLightProfile", [] { return GetCurrentLightProfile(1, &effect); }, false},
        {"SetLightingEffectProfileID", [] { return SetLightingEffectProfileID(1, {}); }, false},
        {"GetQuickLightingEffect", [] { return GetQuickLightingEffect(1); }, -1},
        {"SetQuickLightingEffect", [] { return SetQuickLightingEffect(1, 1); }, false},
        {"GetVibrationStatus", [] { return GetVibrationStatus(1); }, -1},
        {"SetVibrationStatus", [] { return SetVibrationStatus(1, 1); }, false},
        {"SetAutoSleepTime", [] { return SetAutoSleepTime(1); }, false},
        {"SetDeviceDefault", [] { return SetDeviceDefault(); }, false},
        {"getUSBVerify", [] { return getUSBVerify(1, &id); }, false},
        {"getUSBVerifyOld", [] { return getUSBVerifyOld(&id); }, false},
        {"GetUpdateState", [] { return GetUpdateState(); }, false},
        {"SetTestInputMode", [] { return SetTestInputMode(1); }, false},
        {"GetMouseCurrentDPI", [] { return GetMouseCurrentDPI(); }, -1},
        {"SetMouseDPI", [] { return SetMouseDPI(1600); }, false},
        {"GetMouseDPIList", [] { return GetMouseDPIList(&dpi); }, false},
        {"GetMouseDPIProfileID", [] { return GetMouseDPIProfileID(); }, 0},
        {"SetMouseDPIProfileID", [] { return SetMouseDPIProfileID(1); }, false},
        {"GetFPSModeStatus", [] { return GetFPSModeStatus(); }, -1},
        {"GetFPSMode", [] { return GetFPSMode(1); }, -1},
        {"SetFPSMode", [] { return SetFPSMode(1, 1); }, false},
        {"GetFPSKMPButonValue", [] { return GetFPSKMPButonValue(1, 2, 3); }, -1},
        {"SetFPSKMP", [] { return SetFPSKMP(1, 2, 3, 4); }, false},
        {"GetTouchPadStatus", [] { return GetTouchPadStatus(); }, -1},
        {"SetTouchPadStatus", [] { return SetTouchPadStatus(1); }, false},
        {"GetTrackpadStatus", [] { return GetTrackpadStatus(1); }, false},
        {"SetTrackpadStatus", [] { return SetTrackpadStatus(1, 1); }, false},
        // Not init-checked: nothing can be written, so they fail.
        {"StartSaveProfile", [] { return StartSaveProfile(0); }, false},
        {"EndSaveProfileCmd", [] { return EndSaveProfileCmd(0); }, false},
        {"GetCurrentActiveProfile", [] { return GetCurrentActiveProfile(&active); }, -1},
        {"SetYButton2", [] { return SetYButton2(1, 2); }, false},
        {"setMode", [] { return setMode(2); }, false},
        {"setHandleMode", [] { return setHandleMode(2); }, false},
        {"RockerCurveSet", [] { return RockerCurveSet(0, {}, {}); }, false},
        {"SetBodyFeelCmd", [] { return SetBodyFeelCmd({}); }, false},
        {"RockerCalibration", [] { return RockerCalibration(); }, false},
        {"SaveMacroRecordCmd", [] { return SaveMacroRecordCmd(list, 3); }, false},
        {"GetMacroCmd", [] { return GetMacroCmd(1); }, false},
        {"SetLightProperty", [] { return SetLightProperty({}); }, false},
        {"GetLightProperty", [] { return GetLightProperty(&light); }, false},
        {"sendVibrate", [] { return sendVibrate(0, 1); }, false},
        {"MotorShackStartTest", [] { MotorShackStartTest(1, 1); return 0; }, 0},
        {"SaveMotorShack", [] { return SaveMotorShack(0, 1, 1); }, 0},
        {"SetMotorShakePower", [] { return SetMotorShakePower(1, 1); }, false},
        {"SetTestCmd", [] { return SetTestCmd(list, 3); }, false},
        {"GetFPSKMP: empty list", [] { return GetFPSKMP(1, 1, nullptr, 0); }, 4},
        {"GetPropertiesByProfileIndex", [] { GetPropertiesByProfileIndex(1, &props); return clears; }, 1},
    };
    // Registered before the cases run, so the GetPropertiesByProfileIndex case sees its call in
    // clears.
    ClearKeyMapFunc(onClear);
    // Cases run in array order. clears is cumulative, so the last case's expected 1 counts every
    // clear set off by any call before it.
    for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.name;

    // id went to both getUSBVerify and getUSBVerifyOld; a zero version shows it was cleared.
    EXPECT_EQ(id.version, 0u);  // zero-filled
    // The effect passed to GetCurrentLightProfile must come back zero-filled.
    EXPECT_EQ(effect.e[0], 0);
    EXPECT_EQ(dpi.dpi[0], 0);
    // GetLightProperty is not init-checked; when it fails, its struct keeps the 7 it started with.
    EXPECT_EQ(light.color, 7);  // untouched
    // GetCurrentActiveProfile returned -1 without writing active.
    EXPECT_EQ(active, 42);
    EXPECT_EQ(GetLastErr(), -1);  // still not initialised
}

}  // namespace
