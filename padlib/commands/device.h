// Lighting, vibration, device settings, identity, mouse/FPS/touch options
// and the raw test command.
#pragma once

#include <optional>

#include "commands/declare.h"
#include "exports/karvonitepad.h"

namespace kpad::cmd {

// clang-format off
//                                                                        class name                                code  sub-code  selector     answer       guard        result                before Init
inline constexpr Command<bool> CLS_SetLightClolor{"CLS_SetLightClolor",                                            0x4B, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,   false};
// setLightProperty sends 1, enabled, brightness, speed, mode, 0. Any answer counts as success.
inline constexpr Command<bool> CLS_SetLightMode{"CLS_SetLightMode",                                                0x4C, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,   false};
// The answer is fragmented and must arrive whole. decodeLight then needs 21 bytes: the settings at
// d[12..15] and a 24-bit colour at d[18..20].
inline constexpr Command<bool> CLS_LightProperty{"CLS_LightProperty",                                              0x4A, kNoSub,   kNoSelector, kFragmented, Guard::None, kind::whole,          false};
// Sub-coded answers put their status in d[4]. The result is true only for a whole answer carrying
// exactly 1 there.
inline constexpr Command<bool> GeLlightingEffectEnableCmd{"GeLlightingEffectEnableCmd",                            0x70, 1,        kNoSelector, kSingle,     Guard::Init, kind::byte4Is1,       false};
// The same code 0x70 with no sub-code: selector 2 leads the payload, and the status byte d[2]
// itself must equal 1.
inline constexpr Command<bool> SetLlightingEffectEnableCmd{"SetLlightingEffectEnableCmd",                          0x70, kNoSub,   2,           kSingle,     Guard::Init, kind::status1,        false};
inline constexpr Command<bool> SetQuickLightingEffectEnableCmd{"SetQuickLightingEffectEnableCmd",                  0x70, 3,        kNoSelector, kSingle,     Guard::Init, kind::byte4Is1,       false};
// Yields the status byte as-is, so -1 means either refused before Init or unanswered.
inline constexpr Command<int>  GetQuickLightingEffectEnableCmd{"GetQuickLightingEffectEnableCmd",                  0x70, 4,        kNoSelector, kSingle,     Guard::Init, kind::status,         -1};
// readLightEffectProfile sends the caller's value and takes seven bytes from d[4..10].
inline constexpr Command<bool> GetCurrentLightProfileCmd{"GetCurrentLightProfileCmd",                              0x71, 1,        kNoSelector, kSingle,     Guard::Init, kind::whole,          false};
// Any answer counts as success; nothing is read from it.
inline constexpr Command<bool> SetLightingEffectProfileIDCmd{"SetLightingEffectProfileIDCmd",                      0x72, 1,        kNoSelector, kSingle,     Guard::Init, kind::acknowledged,   false};
// Yields d[4] from a whole answer, otherwise -1, which is also the result before Init.
inline constexpr Command<int>  GetQuickLightingEffectCmd{"GetQuickLightingEffectCmd",                              0x73, 1,        kNoSelector, kSingle,     Guard::Init, kind::value4,         -1};
inline constexpr Command<bool> SetQuickLightingEffectCmd{"SetQuickLightingEffectCmd",                              0x73, 2,        kNoSelector, kSingle,     Guard::Init, kind::byte4Is1,       false};

// Code 0x45: the third payload byte says what the first two drive (1 first motor, 2 second, 3 both for a test).
inline constexpr Command<bool> vibrateCmd{"vibrateCmd",                                                            0x45, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,   false};
// Shares code 0x45 with vibrateCmd. motorTest adds third byte 3 after the two strengths from
// motorTestLevel.
inline constexpr Command<bool> CLS_MotorShakeTestCmd{"CLS_MotorShakeTestCmd",                                      0x45, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,   false};
// setMotorStrength sends two bytes from 0 to 100 in steps of 25. With no guard, it also runs
// inside a save bracket before Init.
inline constexpr Command<bool> CLS_SetMotorShakePowerCmd{"CLS_SetMotorShakePowerCmd",                              0x35, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,   false};
// Same reading as the other value4 queries: d[4] of a whole answer, else -1.
inline constexpr Command<int>  GetVibrationStatusCmd{"GetVibrationStatusCmd",                                      0x67, 1,        kNoSelector, kSingle,     Guard::Init, kind::value4,         -1};
// Succeeds only when a whole answer carries 1 in d[4].
inline constexpr Command<bool> SetVibrationStatusCmd{"SetVibrationStatusCmd",                                      0x67, 2,        kNoSelector, kSingle,     Guard::Init, kind::byte4Is1,       false};

// Any status above 0 counts as success, not only 1.
inline constexpr Command<bool> SetAutoSleepCmd{"SetAutoSleepCmd",                                                  0x33, kNoSub,   kNoSelector, kSingle,     Guard::Init, kind::statusPositive, false};
// kNoSelector is -1, so selector 0 is still sent as a leading zero byte.
inline constexpr Command<bool> CLS_SetRetSetDeviceCmd{"CLS_SetRetSetDeviceCmd",                                    0x05, kNoSub,   0,           kSingle,     Guard::Init, kind::acknowledged,   false};
// decodeIdentity reads 24-, 24-, 32- and 24-bit fields from d[4..16].
inline constexpr Command<bool> GetUSBVerifyCmd{"GetUSBVerifyCmd",                                                  0x84, 1,        kNoSelector, kSingle,     Guard::Init, kind::whole,          false};
// This older form has no sub-code. Its four 24-bit fields start at d[2], d[5], d[8] and d[11].
inline constexpr Command<bool> GetUSBVerifyCmdOld{"GetUSBVerifyCmdOld",                                            0x09, kNoSub,   0,           kSingle,     Guard::Init, kind::whole,          false};
// Both sub-code 2 and selector 1 go out, so the sub-coded limit applies with one payload byte
// already used.
inline constexpr Command<bool> GetUpdateStateCmd{"GetUpdateStateCmd",                                              0x75, 2,        1,           kSingle,     Guard::Init, kind::acknowledged,   false};
// Like GetUpdateStateCmd, the selector byte 1 comes before any caller payload.
inline constexpr Command<bool> SetTestInputModeCmd{"SetTestInputModeCmd",                                          0x6F, 1,        1,           kSingle,     Guard::Init, kind::acknowledged,   false};
// The code is the list's first entry.
inline constexpr Command<bool> CLS_TestCmd{"CLS_TestCmd",                                                          0x00, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,   false};

// Mouse mode: code 0x68, first payload byte 4.
inline constexpr Command<int>  GetMouseCurrentDPICmd{"GetMouseCurrentDPICmd",                                      0x68, 1,        4,           kSingle,     Guard::Init, kind::be32At4,        -1};
// Mouse commands share code 0x68 and selector 4 and differ only by sub-code.
inline constexpr Command<bool> setMouseDPICmd{"setMouseDPICmd",                                                    0x68, 3,        4,           kSingle,     Guard::Init, kind::byte4Is1,       false};
// decodeDpiList takes four 32-bit big-endian values from d[4..19].
inline constexpr Command<bool> GetMouseDPIListCmd{"GetMouseDPIListCmd",                                            0x68, 2,        4,           kSingle,     Guard::Init, kind::whole,          false};
// Before Init this yields 0, while an unanswered exchange yields -1, so the two failures can be
// told apart.
inline constexpr Command<int>  GetMouseDPIProfileIDCmd{"GetMouseDPIProfileIDCmd",                                  0x68, 4,        4,           kSingle,     Guard::Init, kind::status,         0};
inline constexpr Command<bool> SetMouseDDPIProfileIDCmd{"SetMouseDDPIProfileIDCmd",                                0x68, 5,        4,           kSingle,     Guard::Init, kind::byte4Is1,       false};

// FPS mode and FPS key mapping.
inline constexpr Command<int>  GetFPSModeStatusCmd{"GetFPSModeStatusCmd",                                          0x6D, 1,        4,           kSingle,     Guard::Init, kind::value4,         -1};
// FPS mode itself uses code 0x6E, apart from its status query under 0x6D.
inline constexpr Command<int>  GetFPSModeCmd{"GetFPSModeCmd",                                                      0x6E, 1,        kNoSelector, kSingle,     Guard::Init, kind::value4,         -1};
// Succeeds only for a whole answer carrying 1 in d[4].
inline constexpr Command<bool> SetFPSModeCmd{"SetFPSModeCmd",                                                      0x6E, 2,        kNoSelector, kSingle,     Guard::Init, kind::byte4Is1,       false};
// Shares code 0x6C with the Y-button and key-map commands, told apart only by sub-code.
inline constexpr Command<int>  GetFPSKMPButonValueCmd{"GetFPSKMPButonValueCmd",                                    0x6C, 3,        kNoSelector, kSingle,     Guard::Init, kind::value4,         -1};
// Succeeds only for a whole answer carrying 1 in d[4].
inline constexpr Command<bool> SetFPSKMPCmd{"SetFPSKMPCmd",                                                        0x6C, 4,        kNoSelector, kSingle,     Guard::Init, kind::byte4Is1,       false};
// Unlike the rest of 0x6C this read has no Init guard, so readFpsKeyMap exchanges without calling
// allowed().
inline constexpr Command<bool> GetFPSKMPCmd{"GetFPSKMPCmd",                                                        0x6C, 5,        kNoSelector, kSingle,     Guard::None, kind::whole,          false};

// Touch pad and track pad.
inline constexpr Command<int>  GetTouchPadStatusCmd{"GetTouchPadStatusCmd",                                        0x6B, 1,        4,           kSingle,     Guard::Init, kind::value4,         -1};
// byte4Set accepts any non-zero d[4], not only 1.
inline constexpr Command<bool> SetTouchPadStatusCmd{"SetTouchPadStatusCmd",                                        0x6B, 2,        4,           kSingle,     Guard::Init, kind::byte4Set,       false};
// Acknowledged only: the trackpad state itself is not taken from the answer.
inline constexpr Command<bool> GetTrackpadStatusCmd{"GetTrackpadStatusCmd",                                        0x76, 1,        kNoSelector, kSingle,     Guard::Init, kind::acknowledged,   false};
// Succeeds only for a whole answer carrying 1 in d[4].
inline constexpr Command<bool> SetTrackpadStatusCmd{"SetTrackpadStatusCmd",                                        0x76, 2,        kNoSelector, kSingle,     Guard::Init, kind::byte4Is1,       false};
// clang-format on

// A vibration level 0-4 as the test command's strength byte; nullopt outside 0-4.
std::optional<int> motorTestLevel(int level);

// The colour travels as 24 bits big-endian after the bytes 1, 1.
bool setLightProperty(const LightProperties& light);
// Returns false for null, for a broken answer or for one shorter than 21 bytes.
bool readLightProperty(LightProperties* out);
// Zeroes the profile first, so every failure leaves it empty.
bool readLightEffectProfile(int value, LightEffectProfile* out);
// Sends nothing back: the command's answer is discarded.
void motorTest(int left, int right);
// Levels 0-4 of both motors as strengths 0, 25, ..., 100, inside the
// caller's save bracket; false without sending for any other level.
bool setMotorStrength(int left, int right);
// Returns -1 only for a profile outside 0-3, and 0 otherwise, whatever the controller answered.
int saveMotorStrength(int profile, int left, int right);
// which is the only payload byte after sub-code 1.
bool readIdentity(int which, IdentityRecord* out);
bool readIdentityOld(IdentityRecord* out);
// Before Init, or on a short answer, the list stays zeroed and the result is false.
bool readDpiList(DpiList* out);
// values[0] is the code, so count runs from 2 to one more than the 60-byte payload.
bool sendTestCommand(const int32_t* values, int count);

// The FPS key map as UTF-16 JSON text: copies at most capacityBytes bytes
// (whole characters, nothing when text is null) and returns the full length.
constexpr int kMaxFpsKmpExchanges = 256;  // the count byte is at most 255
// The text has the form [{"k":"v"},...] in key order. A walk out of order yields "[]" and returns
// 4 bytes. A capacity of 3 bytes copies one character.
int readFpsKeyMap(int a, int b, char16_t* text, int capacityBytes);

}  // namespace kpad::cmd
