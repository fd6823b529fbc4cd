// Whether the controller's udev rule is installed where udev reads it.
#pragma once

#include <string>
#include <vector>

namespace kpad {

// The file name the rule is installed under.
constexpr const char* kUdevRuleName = "70-karvonite.rules";

// udev's rule folders, the first one's copy overriding the later ones'.
std::vector<std::string> udevRuleDirs();

struct UdevRule {
    std::string path;     // empty: not installed
    std::string version;  // from its "# version: X" line; empty when none
};

// The copy of the rule udev uses: the first of dirs that holds it.
UdevRule findUdevRule(const std::vector<std::string>& dirs);

}  // namespace kpad
