// C exports: profile bracket, read-back, button mapping, modes.
#include "commands/profiles.h"

using namespace kpad::cmd;

extern "C" {

// startSaveProfile decides whether anything is sent for the given profile.
KPAD_API bool StartSaveProfile(int profile) { return startSaveProfile(profile); }
// The argument is unnamed and ignored; the end command carries no payload.
KPAD_API bool EndSaveProfileCmd(int) { return run(CLS_EndSaveProfileCmd); }
// The pointer is handed on; currentActiveProfile fills it and picks the int result.
KPAD_API int GetCurrentActiveProfile(int* profile) { return currentActiveProfile(profile); }
KPAD_API bool GetPropertiesByProfileIndex(int profile, ProfileProperties* out) { return readBackProfile(profile, out); }
KPAD_API bool GetKeyMap(int profile) { return readBackKeyMap(profile); }

// Each page has its own command, and pageByte is given that page's index: SetYButton2 uses page 0
// and SetYButton5 page 3. The button is the first payload value.
KPAD_API bool SetYButton2(int button, int target) { return run(setButtonKeyCmd, {button, pageByte(target, 0)}); }
KPAD_API bool SetYButton3(int button, int target) { return run(setButtonKeyCmd3, {button, pageByte(target, 1)}); }
KPAD_API bool SetYButton4(int button, int target) { return run(setButtonKeyCmd4, {button, pageByte(target, 2)}); }
KPAD_API bool SetYButton5(int button, int target) { return run(setButtonKeyCmd5, {button, pageByte(target, 3)}); }
KPAD_API bool SetYButton(int a, int b, int c) { return run(SetYButtonCmd, {a, b, c}); }
KPAD_API int GetYButton(int a, int b) { return run(GetYButtonCmd, {a, b}); }

KPAD_API bool setMode(int mode) { return run(setModeCmd, {mode}); }
KPAD_API bool SetSwitchMode(int mode) { return run(SetSwitchModeCmd, {mode}); }
KPAD_API bool SetGamePadMode(int mode) { return run(SetGamePadModeCmd, {mode}); }
KPAD_API int GetGamePadMode(void) { return run(GetGamePadModeCmd); }
// writeHandleMode does the work; its bool result is returned unchanged.
KPAD_API bool setHandleMode(int mode) { return writeHandleMode(mode); }

// These registrations store the function and return true whether or not the library has been
// initialised.
KPAD_API bool ClearKeyMapFunc(KpVoidFn fn) { setClearKeyMapFn(fn); return true; }
KPAD_API bool InsertMapFunc(KpInsertMapFn fn) { setInsertMapFn(fn); return true; }
KPAD_API bool addKeyMap(KpKeyMapFn fn) { setAddKeyMapFn(fn); return true; }

}  // extern "C"
