// Profile bracket, profile and key-map read-back, button mapping and modes.
#pragma once

#include "commands/declare.h"
#include "exports/karvonitepad.h"

namespace kpad::cmd {

// clang-format off
//                                                    class name                          code  sub-code  selector     answer       guard        result                 before Init
inline constexpr Command<bool> CLS_StartSaveProfileCmd{"CLS_StartSaveProfileCmd",         0x5D, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,    false};
inline constexpr Command<bool> CLS_EndSaveProfileCmd{"CLS_EndSaveProfileCmd",             0x34, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,    false};
inline constexpr Command<int>  CLS_GetCurrrentActiveProfileCmd{"CLS_GetCurrrentActiveProfileCmd", 0x5C, kNoSub, kNoSelector, kSingle, Guard::None, kind::status,      -1};
inline constexpr Command<bool> CLS_GetPropertiesCmd{"CLS_GetPropertiesCmd",               0x77, 1,        kNoSelector, kFragmented, Guard::None, kind::whole,           false};
inline constexpr Command<bool> CLS_GetKeyMapCmd{"CLS_GetKeyMapCmd",                       0x50, kNoSub,   kNoSelector, kFragmented, Guard::None, kind::whole,           false};

inline constexpr Command<bool> setButtonKeyCmd{"setButtonKeyCmd",                         0x3D, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,    false};
inline constexpr Command<bool> setButtonKeyCmd3{"setButtonKeyCmd3",                       0x5F, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,    false};
inline constexpr Command<bool> setButtonKeyCmd4{"setButtonKeyCmd4",                       0x5E, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,    false};
inline constexpr Command<bool> setButtonKeyCmd5{"setButtonKeyCmd5",                       0x60, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,    false};
inline constexpr Command<bool> SetYButtonCmd{"SetYButtonCmd",                             0x6C, 2,        kNoSelector, kSingle,     Guard::Init, kind::byte4Is1,        false};
inline constexpr Command<int>  GetYButtonCmd{"GetYButtonCmd",                             0x6C, 1,        kNoSelector, kSingle,     Guard::Init, kind::value4,          -1};

inline constexpr Command<bool> setModeCmd{"setModeCmd",                                   0x01, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,    false};
inline constexpr Command<bool> SetSwitchModeCmd{"SetSwitchModeCmd",                       0x58, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged,    false};
inline constexpr Command<bool> SetGamePadModeCmd{"SetGamePadModeCmd",                     0x69, 2,        4,           kSingle,     Guard::Init, kind::byte4Is1,        false};
inline constexpr Command<int>  GetGamePadModeCmd{"GetGamePadModeCmd",                     0x69, 1,        4,           kSingle,     Guard::Init, kind::value4,          -1};
// clang-format on

// Profiles are 0-3 in the save bracket and 1-4 on the wire.
constexpr bool validProfileIndex(int profile) { return profile >= 0 && profile <= 3; }

// The byte of a key code's page p (0: bits 0-7 ... 3: bits 24-31).
// Callers pass either the whole key code or its page byte already shifted
// down; a value that fits one byte is taken as that byte.
constexpr int pageByte(int keyCode, int page) {
    return uint32_t(keyCode) <= 0xFF ? keyCode : int(uint32_t(keyCode) >> (8 * page) & 0xFF);
}

bool startSaveProfile(int profile);
int currentActiveProfile(int* profile);
// Both true only when the whole answer arrived and decoded.
bool readBackProfile(int profile, ProfileProperties* out);
bool readBackKeyMap(int profile);
bool writeHandleMode(int mode);

// Read-back callbacks; each registration replaces the previous one.
void setClearKeyMapFn(KpVoidFn fn);
void setInsertMapFn(KpInsertMapFn fn);
void setAddKeyMapFn(KpKeyMapFn fn);

}  // namespace kpad::cmd
