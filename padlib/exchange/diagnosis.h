// The diagnosis's one-word answer: why no controller is open, from what
// each interface with the controller's IDs gave when it was opened.
#pragma once

#include <vector>

#include "transport/backend.h"

namespace kpad {

enum class Verdict { NoDevice, NotOpenable, Openable, Open };

struct Summary {
    Verdict verdict = Verdict::NoDevice;
    int error = 0;  // NotOpenable: errno of the interface the verdict names
};

// Held wins over openable, openable over failed. Among failures a refused
// permission is named first: that is the one the user can fix.
Summary summarise(const std::vector<InterfaceDiagnosis>& interfaces);

}  // namespace kpad
