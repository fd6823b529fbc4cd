// A macro as the controller stores it and reports a recording: steps of keys
// held, then released.
#pragma once

#include <vector>

// One step: keys held for hold ms, then released for gap ms.
struct MacroStep {
    int index = 0;
    int hold = 0;
    int gap = 0;
    std::vector<int> keys;
};

namespace macro {

// A step travels as at most 59 integers (five fixed ones, then the keys):
// with its two 16-bit values, a report's 61 payload bytes.
constexpr int kMaxStepKeys = 59 - 5;
// A recording the controller reports is kept to this many steps (the editor
// holds 63 time slices; a step is one or two of them).
constexpr int kMaxReportedSteps = 63;

} // namespace macro
