// The controller's command tables against the library's declarations: every
// command the library can send is served, and the dispatch is unambiguous.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "commands/analog.h"
#include "commands/device.h"
#include "commands/macros.h"
#include "commands/profiles.h"
#include "firmware.h"
#include "firmware/commands.h"

namespace kvpad {
namespace {

// What of a library command reaches the wire.
struct Declared {
    // The four fields wireReport needs; a negative selector means the command sends none.
    const char* name;
    uint8_t code, subCode;
    int selector;
};

// Copies the four fields out of any library command, whatever its result type R.
template <class R>
Declared declared(const kpad::cmd::Command<R>& c) {
    return {c.name, c.code, c.subCode, c.selector};
}

// Commands are grouped by the firmware table that is meant to serve them. CLS_TestCmd is left out
// because its code is chosen by the caller.
std::vector<Declared> libraryCommands() {
    using namespace kpad::cmd;
    return {
        // profiles
        declared(CLS_StartSaveProfileCmd), declared(CLS_EndSaveProfileCmd), declared(CLS_GetCurrrentActiveProfileCmd),
        declared(CLS_GetPropertiesCmd), declared(CLS_GetKeyMapCmd), declared(setButtonKeyCmd),
        declared(setButtonKeyCmd3), declared(setButtonKeyCmd4), declared(setButtonKeyCmd5), declared(SetYButtonCmd),
        declared(GetYButtonCmd), declared(setModeCmd), declared(SetSwitchModeCmd), declared(SetGamePadModeCmd),
        declared(GetGamePadModeCmd),
        // analog
        declared(RockerCurveSetCmd), declared(RockerOtherSetCmd), declared(RockerLinearSetCmd), declared(SetTriggerCmd),
        declared(SetTriggerDeadZoneCmd), declared(SetTriggerCurveCmd), declared(CLS_SetBodyFeelCmd),
        declared(rockerCalibrationCmd), declared(rockerCalibrationEndCmd), declared(rockerCalibrationFinishCmd),
        declared(handleFeelCalibration), declared(handleFeelCalibrationEndCmd),
        declared(handleFeelCalibrationFinishCmd), declared(GetLeftGyroStatusCmd), declared(SetLeftGyroStatusCmd),
        declared(GetRightGyroStatusCmd), declared(SetRightGyroStatusCmd), declared(SetLeftGyroStateCmd),
        declared(GetGyroModeCmd), declared(GetGyroModeStatusCmd), declared(SetGyroModeStatusCmd),
        // macros
        declared(CLS_StartMacroSetCmd), declared(CLS_EndMacroSetCmd), declared(CLS_SaveMacroRecordCmd),
        declared(SetMacroCircleTimeCmd), declared(CLS_GetMacroCmd), declared(CLS_SetDoubleHintSpeedCmd),
        // device (CLS_TestCmd sends a caller-chosen code and is left out)
        declared(CLS_SetLightClolor), declared(CLS_SetLightMode), declared(CLS_LightProperty),
        declared(GeLlightingEffectEnableCmd), declared(SetLlightingEffectEnableCmd),
        declared(SetQuickLightingEffectEnableCmd), declared(GetQuickLightingEffectEnableCmd),
        declared(GetCurrentLightProfileCmd), declared(SetLightingEffectProfileIDCmd),
        declared(GetQuickLightingEffectCmd), declared(SetQuickLightingEffectCmd), declared(vibrateCmd),
        declared(CLS_MotorShakeTestCmd), declared(CLS_SetMotorShakePowerCmd), declared(GetVibrationStatusCmd),
        declared(SetVibrationStatusCmd), declared(SetAutoSleepCmd), declared(CLS_SetRetSetDeviceCmd),
        declared(GetUSBVerifyCmd), declared(GetUSBVerifyCmdOld), declared(GetUpdateStateCmd),
        declared(SetTestInputModeCmd), declared(GetMouseCurrentDPICmd), declared(setMouseDPICmd),
        declared(GetMouseDPIListCmd), declared(GetMouseDPIProfileIDCmd), declared(SetMouseDDPIProfileIDCmd),
        declared(GetFPSModeStatusCmd), declared(GetFPSModeCmd), declared(SetFPSModeCmd),
        declared(GetFPSKMPButonValueCmd), declared(SetFPSKMPCmd), declared(GetFPSKMPCmd),
        declared(GetTouchPadStatusCmd), declared(SetTouchPadStatusCmd), declared(GetTrackpadStatusCmd),
        declared(SetTrackpadStatusCmd),
    };
}

// The library's output report for a command: code, sub-code when above 0,
// selector when given, then zeros for the arguments up to a full frame.
std::vector<uint8_t> wireReport(const Declared& d) {
    // For code 0x10, sub-code 2 and no selector, the frame is the output report ID, kReportSize -
    // 1, then 0x10, 2, zeros, and 0x01 in the last byte.
    std::vector<uint8_t> r(kReportSize, 0);
    r[0] = kOutputReportId;
    size_t i = 2;
    r[i++] = d.code;
    // A sub-code of 0 writes nothing, so the selector or the arguments move up one byte.
    if (d.subCode > 0) r[i++] = d.subCode;
    if (d.selector >= 0) r[i++] = static_cast<uint8_t>(d.selector);
    // The length byte is always kReportSize - 1, however many argument bytes follow.
    r[1] = kReportSize - 1;
    r[kReportSize - 1] = 0x01;
    return r;
}

TEST(CommandTable, EveryLibraryCommandIsAnswered) {
    for (const Declared& d : libraryCommands()) {
        // A new Firmware for each command, so state left by one command cannot decide whether the
        // next one is answered.
        Firmware fw;
        std::vector<Report> out;
        std::vector<uint8_t> r = wireReport(d);
        // handle must accept the report and give at least one reply. The first reply must carry
        // the input report ID and repeat the command's code at index 2.
        EXPECT_TRUE(fw.handle(r.data(), r.size(), Clock::now(), out)) << d.name;
        ASSERT_FALSE(out.empty()) << d.name;
        EXPECT_EQ(out[0][0], kInputReportId) << d.name;
        EXPECT_EQ(out[0][2], d.code) << d.name;
    }
}

TEST(CommandTable, EachCodeAndSubCodeHasOneRow) {
    // Maps each code to the sub-codes seen for it; a failed insert means the table has two rows
    // for the same code and sub-code.
    std::map<uint8_t, std::set<int>> subs;
    for (const fw::Entry& e : fw::allCommands()) {
        EXPECT_TRUE(subs[e.code].insert(e.sub).second) << "code " << int(e.code) << " sub " << int(e.sub);
        EXPECT_NE(e.run, nullptr) << "code " << int(e.code);
        // A command's minimum payload must fit within a frame less four bytes.
        EXPECT_LE(e.minPayload, kReportSize - 4) << "code " << int(e.code);
    }
    // A code either always carries a sub-code or never does.
    for (auto& [code, set] : subs)
        EXPECT_TRUE(set.size() == 1 || !set.count(fw::kNoSub)) << "code " << int(code);
}

}  // namespace
}  // namespace kvpad
