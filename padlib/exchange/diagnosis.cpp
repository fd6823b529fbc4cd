/*
 * Reduces each interface's open result to one verdict. Any held interface means open; otherwise
 * any openable one means openable; no interfaces means no device. Otherwise the errno given is
 * that of the first permission refusal, or else that of the first interface.
 */
#include "exchange/diagnosis.h"

#include <algorithm>
#include <cerrno>

namespace kpad {

Summary summarise(const std::vector<InterfaceDiagnosis>& interfaces) {
    auto any = [&](InterfaceDiagnosis::State s) {
        return std::any_of(interfaces.begin(), interfaces.end(),
                           [s](const InterfaceDiagnosis& d) { return d.state == s; });
    };
    if (any(InterfaceDiagnosis::Held)) return {Verdict::Open, 0};
    if (any(InterfaceDiagnosis::Openable)) return {Verdict::Openable, 0};
    if (interfaces.empty()) return {Verdict::NoDevice, 0};
    auto denied = std::find_if(interfaces.begin(), interfaces.end(), [](const InterfaceDiagnosis& d) {
        return d.error == EACCES || d.error == EPERM;
    });
    return {Verdict::NotOpenable, (denied != interfaces.end() ? *denied : interfaces.front()).error};
}

}  // namespace kpad
