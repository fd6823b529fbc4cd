/*
 * Finds the copy of the controller's udev rule that udev uses, the first readable file under any
 * of the given folders, and reads its version.
 */
#include "transport/udev_rule.h"

#include <fstream>

namespace kpad {

std::vector<std::string> udevRuleDirs() {
    return {"/etc/udev/rules.d", "/run/udev/rules.d", "/usr/local/lib/udev/rules.d", "/usr/lib/udev/rules.d",
            "/lib/udev/rules.d"};
}

UdevRule findUdevRule(const std::vector<std::string>& dirs) {
    for (const auto& dir : dirs) {
        const std::string path = dir + "/" + kUdevRuleName;
        std::ifstream in(path);
        if (!in) continue;
        UdevRule rule{path, {}};
        const std::string tag = "# version:";
        std::string line;
        while (std::getline(in, line)) {
            // Only the first line starting with the tag is read.
            if (line.compare(0, tag.size(), tag) != 0) continue;
            const size_t start = line.find_first_not_of(" \t", tag.size());
            const size_t end = line.find_last_not_of(" \t\r");
            // Blanks and a trailing carriage return are trimmed: "# version:  3 \r" gives "3"; a
            // bare tag leaves the version empty.
            if (start != std::string::npos) rule.version = line.substr(start, end - start + 1);
            break;
        }
        return rule;
    }
    return {};
}

}  // namespace kpad
