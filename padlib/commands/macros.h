// Macro recording, macro steps and read-back, turbo speeds.
#pragma once

#include <optional>

#include "commands/declare.h"
#include "exports/karvonitepad.h"

namespace kpad::cmd {

// clang-format off
//                                                         class name                       code  sub-code  selector     answer       guard        result              before Init
inline constexpr Command<bool> CLS_StartMacroSetCmd{"CLS_StartMacroSetCmd",                 0x46, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged, false};
inline constexpr Command<bool> CLS_EndMacroSetCmd{"CLS_EndMacroSetCmd",                     0x47, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged, false};
inline constexpr Command<bool> CLS_SaveMacroRecordCmd{"CLS_SaveMacroRecordCmd",             0x3A, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged, false};
inline constexpr Command<bool> SetMacroCircleTimeCmd{"SetMacroCircleTimeCmd",               0x80, 1,        kNoSelector, kSingle,     Guard::Init, kind::acknowledged, false};
inline constexpr Command<bool> CLS_GetMacroCmd{"CLS_GetMacroCmd",                           0x79, 1,        kNoSelector, kFragmented, Guard::None, kind::whole,        false};
inline constexpr Command<bool> CLS_SetDoubleHintSpeedCmd{"CLS_SetDoubleHintSpeedCmd",       0x37, kNoSub,   kNoSelector, kSingle,     Guard::None, kind::acknowledged, false};
// clang-format on

// One macro step: [macro key, loop mode, step number, duration, gap, key
// codes...]; duration and gap (values 3 and 4) travel as 16-bit big-endian,
// the rest as bytes. nullopt when the step would not fit one report.
constexpr int kMaxMacroValues = 59;
std::optional<Payload> macroStepPayload(const int32_t* values, int count);

bool saveMacroRecord(const int32_t* values, int count);
bool readBackMacros(int a);
void setMacroByteFn(KpByteFn fn);

}  // namespace kpad::cmd
