// Why no controller is open, as a record.
#include <cstdio>

#include "exchange/diagnosis.h"
#include "exchange/library.h"
#include "karvonitepad.h"
#include "transport/udev_events.h"
#include "transport/udev_rule.h"

namespace {

// snprintf with "%s" writes at most N-1 characters plus a terminating NUL, so a longer string is
// cut and the array always ends in NUL; passing the text as an argument rather than as the format
// keeps any '%' in a path literal. Example: N = 4 and "abcdef" give "abc".
template <size_t N>
void copyText(char (&to)[N], const std::string& from) {
    std::snprintf(to, N, "%s", from.c_str());
}

// Held and Openable map to their own codes; Failed, and any value outside the listed cases, falls
// out of the switch to KP_IFACE_FAILED.
int32_t stateOf(kpad::InterfaceDiagnosis::State s) {
    switch (s) {
    case kpad::InterfaceDiagnosis::Held: return KP_IFACE_HELD;
    case kpad::InterfaceDiagnosis::Openable: return KP_IFACE_OPENABLE;
    case kpad::InterfaceDiagnosis::Failed: break;
    }
    return KP_IFACE_FAILED;
}

// NoDevice, and any value the switch does not list, ends at KP_DIAG_NO_DEVICE.
int32_t verdictOf(kpad::Verdict v) {
    switch (v) {
    case kpad::Verdict::NoDevice: break;
    case kpad::Verdict::NotOpenable: return KP_DIAG_NOT_OPENABLE;
    case kpad::Verdict::Openable: return KP_DIAG_OPENABLE;
    case kpad::Verdict::Open: return KP_DIAG_OPEN;
    }
    return KP_DIAG_NO_DEVICE;
}

}  // namespace

extern "C" {

// The record is zero-filled before the library check, so a caller that gets -1 with a non-null
// pointer still reads zeros. diagnose() may also post an arrival to the device-watch thread when
// an interface is openable and the device is not healthy.
KPAD_API int KpDiagnose(KpDiagnosis* out) {
    if (!out) return -1;
    *out = KpDiagnosis{};
    auto lib = kpad::library();
    if (!lib) return -1;
    const kpad::BusDiagnosis bus = lib->diagnose();
    const std::vector<kpad::InterfaceDiagnosis>& found = bus.interfaces;
    const kpad::Summary summary = kpad::summarise(found);
    out->verdict = verdictOf(summary.verdict);
    out->error = summary.error;
    out->udevRunning = kpad::udevRunning() ? 1 : 0;
    // The count is the full number found, while the loop copies at most KP_DIAG_MAX_INTERFACES
    // entries; a reader must stop at the smaller. Example: 10 found with a maximum of 8 gives a
    // count of 10 and entries 0-7 filled.
    out->interfaceCount = int32_t(found.size());
    for (size_t i = 0; i < found.size() && i < KP_DIAG_MAX_INTERFACES; ++i) {
        const kpad::InterfaceDiagnosis& d = found[i];
        KpInterfaceDiagnosis& o = out->interfaces[i];
        copyText(o.path, d.path);
        o.vendorId = d.vendorId;
        o.productId = d.productId;
        o.usagePage = d.usagePage;
        o.state = stateOf(d.state);
        o.error = d.error;
        o.owner = d.owner;
        o.group = d.group;
        o.mode = d.mode;
    }
    copyText(out->bus, lib->device.backend().busDir());
    const kpad::UdevRule rule = kpad::findUdevRule(kpad::udevRuleDirs());
    copyText(out->rulePath, rule.path);
    copyText(out->ruleVersion, rule.version);
    copyText(out->libraryVersion, KPAD_VERSION);
    out->notExamined = bus.notExamined;
    out->busError = bus.busError;
    // The verdict code doubles as the return value.
    return out->verdict;
}

}  // extern "C"
