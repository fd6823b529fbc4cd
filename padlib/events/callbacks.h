// Function pointers registered by the program. Each slot is an atomic: the
// registering thread writes it while the dispatcher or watch thread reads it.
#pragma once

#include <atomic>

#include "karvonitepad.h"

namespace kpad {

template <typename Fn>
struct Slot {
    std::atomic<Fn> fn{nullptr};

    // First registration wins; later ones are refused.
    bool setFirst(Fn f) {
        Fn expected = nullptr;
        return fn.compare_exchange_strong(expected, f);
    }
    void set(Fn f) { fn.store(f); }
    Fn get() const { return fn.load(); }

    template <typename... A>
    void operator()(A... args) const {
        if (Fn f = fn.load()) f(args...);
    }
};

// Process-wide: registrations made before Init() must survive it.
struct Callbacks {
    Slot<KpPresenceFn> presence;
    Slot<KpLinkStateFn> linkState;
    Slot<KpPowerFn> power;
    Slot<KpButtonsFn> buttons;
    Slot<KpTriggerFn> trigger;
    Slot<KpUnusedFn> unused3, unused4;
    Slot<KpStickFn> stick;
    Slot<KpRockerDataFn> rockerData;
    Slot<KpCalibrationFn> calibration;
    Slot<KpByteFn> macroByte;
    Slot<KpMacroDescFn> macroDesc;
    Slot<KpVoidFn> macroEnd;
    Slot<KpStickStatusFn> stickStatus;
    Slot<KpIntPairFn> triggerStatus;
    Slot<KpTestButtonsFn> testButtons;
    Slot<KpIntFn> fpsSwitch;
    Slot<KpIntPairFn> gyroState;
    Slot<KpIntFn> update;
};

Callbacks& callbacks();

}  // namespace kpad
