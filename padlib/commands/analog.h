// Stick, trigger and motion settings, calibrations and the gyro options.
#pragma once

#include "commands/declare.h"
#include "exports/karvonitepad.h"

namespace kpad::cmd {

// clang-format off
//                                                     class name                          code  sub-code  selector     answer   guard        result               before Init
inline constexpr Command<bool> RockerCurveSetCmd{"RockerCurveSetCmd",                      0x3F, kNoSub,   kNoSelector, kSingle, Guard::None, kind::acknowledged,  false};
// Each rocker setter has its own code and neither sub-code nor selector; of the three, only
// RockerOtherSetCmd carries Guard::Init.
inline constexpr Command<bool> RockerOtherSetCmd{"RockerOtherSetCmd",                      0x59, kNoSub,   kNoSelector, kSingle, Guard::Init, kind::acknowledged,  false};
inline constexpr Command<bool> RockerLinearSetCmd{"RockerLinearSetCmd",                    0x3E, kNoSub,   kNoSelector, kSingle, Guard::None, kind::acknowledged,  false};
// The three trigger setters all carry Guard::Init, unlike CLS_SetBodyFeelCmd below.
inline constexpr Command<bool> SetTriggerCmd{"SetTriggerCmd",                              0x54, kNoSub,   kNoSelector, kSingle, Guard::Init, kind::acknowledged,  false};
inline constexpr Command<bool> SetTriggerDeadZoneCmd{"SetTriggerDeadZoneCmd",              0x39, kNoSub,   kNoSelector, kSingle, Guard::Init, kind::acknowledged,  false};
inline constexpr Command<bool> SetTriggerCurveCmd{"SetTriggerCurveCmd",                    0x5A, kNoSub,   kNoSelector, kSingle, Guard::Init, kind::acknowledged,  false};
inline constexpr Command<bool> CLS_SetBodyFeelCmd{"CLS_SetBodyFeelCmd",                    0x5B, kNoSub,   kNoSelector, kSingle, Guard::None, kind::acknowledged,  false};

// Each calibration has three steps with consecutive codes: 0x55 to 0x57 for the rockers, 0x41 to
// 0x43 for handle feel. Each step is a command of its own; nothing in this table enforces their
// order.
inline constexpr Command<bool> rockerCalibrationCmd{"rockerCalibrationCmd",                0x55, kNoSub,   kNoSelector, kSingle, Guard::None, kind::acknowledged,  false};
inline constexpr Command<bool> rockerCalibrationEndCmd{"rockerCalibrationEndCmd",          0x56, kNoSub,   kNoSelector, kSingle, Guard::None, kind::acknowledged,  false};
inline constexpr Command<bool> rockerCalibrationFinishCmd{"rockerCalibrationFinishCmd",    0x57, kNoSub,   kNoSelector, kSingle, Guard::None, kind::acknowledged,  false};
inline constexpr Command<bool> handleFeelCalibration{"handleFeelCalibration",              0x41, kNoSub,   kNoSelector, kSingle, Guard::None, kind::acknowledged,  false};
inline constexpr Command<bool> handleFeelCalibrationEndCmd{"handleFeelCalibrationEndCmd",  0x42, kNoSub,   kNoSelector, kSingle, Guard::None, kind::acknowledged,  false};
inline constexpr Command<bool> handleFeelCalibrationFinishCmd{"handleFeelCalibrationFinishCmd", 0x43, kNoSub, kNoSelector, kSingle, Guard::None, kind::acknowledged, false};

// Gyro: the selector picks the gyro (3 left, 4 right) or the mode-status function (1).
inline constexpr Command<int>  GetLeftGyroStatusCmd{"GetLeftGyroStatusCmd",                0x6A, 1,        3,           kSingle, Guard::Init, kind::value4,        -1};
// Get and Set for one side share code 0x6A and the selector, and differ only by sub-code (1 or 2)
// and result kind; the Get rows return int with -1 before Init, the Set rows bool.
inline constexpr Command<bool> SetLeftGyroStatusCmd{"SetLeftGyroStatusCmd",                0x6A, 2,        3,           kSingle, Guard::Init, kind::byte4Is1,      false};
inline constexpr Command<int>  GetRightGyroStatusCmd{"GetRightGyroStatusCmd",              0x6A, 1,        4,           kSingle, Guard::Init, kind::value4,        -1};
inline constexpr Command<bool> SetRightGyroStatusCmd{"SetRightGyroStatusCmd",              0x6A, 2,        4,           kSingle, Guard::Init, kind::byte4Is1,      false};
// Same code and sub-code as the two Set…GyroStatus rows above but with no selector and result kind
// byte4Set; changing its selector would make it collide with one of them.
inline constexpr Command<bool> SetLeftGyroStateCmd{"SetLeftGyroStateCmd",                  0x6A, 2,        kNoSelector, kSingle, Guard::Init, kind::byte4Set,      false};
// Sub-codes 4, 5 and 6 all return int of kind status, 0 before Init; SetGyroModeStatusCmd too
// returns that status, not a bool.
inline constexpr Command<int>  GetGyroModeCmd{"GetGyroModeCmd",                            0x6A, 4,        kNoSelector, kSingle, Guard::Init, kind::status,        0};
inline constexpr Command<int>  GetGyroModeStatusCmd{"GetGyroModeStatusCmd",                0x6A, 5,        1,           kSingle, Guard::Init, kind::status,        0};
inline constexpr Command<int>  SetGyroModeStatusCmd{"SetGyroModeStatusCmd",                0x6A, 6,        1,           kSingle, Guard::Init, kind::status,        0};
// clang-format on

// The motion record's wire order: reverseY is not sent, the sensitivity is 16 bit.
inline Payload motionPayload(const feelCfg& c) {
    // The five leading fields go in the listed order; sensitivity is cast to uint32_t and passed
    // to be16, and mappingMode closes the record, so reordering these calls changes the bytes
    // sent.
    return Payload{c.enabled, c.enableMapping, c.triggerMode, c.triggerKey, c.deadZone}
        .be16(uint32_t(c.sensitivity))
        .byte(c.mappingMode);
}

}  // namespace kpad::cmd
