// C exports: macros and turbo.
#include "commands/macros.h"

using namespace kpad::cmd;

extern "C" {

KPAD_API bool StartMacroSetCmd(void) { return run(CLS_StartMacroSetCmd); }
KPAD_API bool EndMacroSetCmd(int n) { return run(CLS_EndMacroSetCmd, {n}); }
KPAD_API bool SaveMacroRecordCmd(const int32_t* values, int count) { return saveMacroRecord(values, count); }
KPAD_API bool SetMacroCircle(int profile, int macroKey, int interval) {
    // interval is cast to uint32_t for be32 after profile and macroKey; a negative interval wraps
    // modulo 2^32.
    return run(SetMacroCircleTimeCmd, Payload{profile, macroKey}.be32(uint32_t(interval)));
}
// readBackMacros delivers the bytes through the stored callbacks; only success comes back here.
KPAD_API bool GetMacroCmd(int a) { return readBackMacros(a); }
KPAD_API bool SetDoubleHintSpeed(int keyCode, int mode, int speed) {
    return run(CLS_SetDoubleHintSpeedCmd, {keyCode, mode, speed});
}

// The function is stored by setMacroByteFn; the export returns true whatever is passed, null
// included.
KPAD_API bool addMacUiCombFunc(KpByteFn fn) { setMacroByteFn(fn); return true; }
// Kept for the program's registrations; nothing calls these back.
KPAD_API bool addMacUiAllFunc(KpUnusedFn) { return true; }
// The argument is dropped and nothing is stored.
KPAD_API bool addMacUiAllVecFunc(KpUnusedFn) { return true; }

}  // extern "C"
