// Initialisation, errors and the callback registrations.
#include "events/callbacks.h"
#include "exchange/library.h"
#include "karvonitepad.h"

#include <cstdio>

using kpad::callbacks;
using kpad::initialised;

extern "C" {

// Both exports run the same initialisation; Init discards whether a controller was opened, and
// dllInit returns it. Each call searches for the controller again, while the state is created only
// once.
KPAD_API void Init(void) { kpad::initLibrary(); }
KPAD_API bool dllInit(void) { return kpad::initLibrary(); }

// -1 whenever library() is null: before Init, or once unloading has taken the state. lastErr is
// read with load(), so it can be read while other threads change it.
KPAD_API int GetLastErr(void) {
    auto lib = kpad::library();
    return lib ? lib->device.lastErr.load() : -1;
}

// *out is zero-filled before any check, so every false result leaves zeros. conn is a shared_ptr
// held until return, which keeps the connection alive while its path is copied; snprintf cuts a
// long path to fit.
KPAD_API bool KpGetDeviceInfo(KpDeviceInfo* out) {
    if (!out) return false;
    *out = KpDeviceInfo{};
    auto lib = kpad::library();
    auto conn = lib ? lib->device.connection() : nullptr;
    if (!conn) return false;
    out->vendorId = conn->vendorId;
    out->productId = conn->productId;
    std::snprintf(out->path, sizeof out->path, "%s", conn->path().c_str());
    return true;
}

// && short-circuits, so before Init nothing is registered and false comes back; afterwards
// setFirst's result is returned.
KPAD_API bool SetFindDeviceFunc(KpPresenceFn fn) { return initialised() && callbacks().presence.setFirst(fn); }
KPAD_API bool SetLinkStateBackFunc(KpLinkStateFn fn) { return initialised() && callbacks().linkState.setFirst(fn); }
KPAD_API bool SetPowerBackFunc(KpPowerFn fn) { return initialised() && callbacks().power.setFirst(fn); }

// No init check: every slot is offered its function, and the stick slot's current content is
// returned, which can be an earlier registration rather than the stick argument.
KPAD_API KpStickFn SendButtonTest(KpButtonsFn buttons, KpTriggerFn trigger, KpUnusedFn unused3,
                                  KpUnusedFn unused4, KpStickFn stick) {
    auto& cb = callbacks();
    cb.buttons.setFirst(buttons);
    cb.trigger.setFirst(trigger);
    cb.unused3.setFirst(unused3);
    cb.unused4.setFirst(unused4);
    cb.stick.setFirst(stick);
    return cb.stick.get();
}

// set rather than setFirst, so a later call replaces the stored function.
KPAD_API void setRockerDataBackFunc(KpRockerDataFn fn) { callbacks().rockerData.set(fn); }

// The slot's current content is returned, whichever registration got there first.
KPAD_API KpCalibrationFn feelRockback(KpCalibrationFn fn) {
    callbacks().calibration.setFirst(fn);
    return callbacks().calibration.get();
}

// These three overwrite their slot and return true with no init check.
KPAD_API bool addcombVecCmd(KpByteFn fn) { callbacks().macroByte.set(fn); return true; }
KPAD_API bool addMacroDescCmd(KpMacroDescFn fn) { callbacks().macroDesc.set(fn); return true; }
KPAD_API bool MacroRecordReportEndBackFunc(KpVoidFn fn) { callbacks().macroEnd.set(fn); return true; }

// Same rule as the presence callbacks: false and no registration before Init.
KPAD_API bool SetStickBackFunc(KpStickStatusFn fn) { return initialised() && callbacks().stickStatus.setFirst(fn); }
KPAD_API bool SetTriggerBackFunc(KpIntPairFn fn) { return initialised() && callbacks().triggerStatus.setFirst(fn); }
KPAD_API bool SetTestButtonBackFunc(KpTestButtonsFn fn) { return initialised() && callbacks().testButtons.setFirst(fn); }
KPAD_API bool SetFPSSwitchBackFun(KpIntFn fn) { return initialised() && callbacks().fpsSwitch.setFirst(fn); }
KPAD_API bool SetGyroStateCbFunc(KpIntPairFn fn) { return initialised() && callbacks().gyroState.setFirst(fn); }
KPAD_API bool SetUpdateBackFun(KpIntFn fn) { return initialised() && callbacks().update.setFirst(fn); }

// The argument is unnamed, and nothing is stored.
KPAD_API void setTriggerDataBackFunc(KpTriggerFn) {}

}  // extern "C"
