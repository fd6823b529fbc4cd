// Which copy of the udev rule udev uses, and its version line.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "transport/udev_rule.h"

namespace kpad {
namespace {

// Each case makes a fresh temporary root holding an etc and a lib folder, writes the rule file
// into the listed folders, and expects findUdevRule to report the first folder, in list order,
// that holds it, along with that copy's version text.
TEST(UdevRule, TheFirstFolderHoldingTheRuleWins) {
    struct Case {
        const char* what;
        // The index points into dirs below, where 0 is etc and 1 is lib.
        std::vector<std::pair<int, std::string>> files;  // folder index, content
        int expectedDir;  // -1: not installed
        // The cases expect the text after "# version:" with surrounding spaces and a carriage
        // return dropped, so "2 " gives "2" and "3\r" gives "3".
        const char* version;
    } cases[] = {
        {"nowhere", {}, -1, ""},
        {"only the package's folder", {{1, "# version: 1\nKERNEL==\"hidraw*\"\n"}}, 1, "1"},
        {"a copy in the first folder overrides", {{0, "# version: 2 \n"}, {1, "# version: 1\n"}}, 0, "2"},
        {"a copy without a version line", {{1, "# KARVONITE\nKERNEL==\"hidraw*\"\n"}}, 1, ""},
        {"an empty version line", {{0, "# version:\n"}}, 0, ""},
        {"the version line after rules", {{1, "KERNEL==\"hidraw*\"\r\n# version: 3\r\n"}}, 1, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        char root[] = "/tmp/kpad-rules-XXXXXX";
        // mkdtemp rewrites the XXXXXX in root in place, so root names the created folder
        // afterwards.
        ASSERT_TRUE(::mkdtemp(root));
        const std::vector<std::string> dirs = {std::string(root) + "/etc", std::string(root) + "/lib"};
        for (const auto& d : dirs) ::mkdir(d.c_str(), 0700);
        // The temporary ofstream is closed at the end of this statement, so the content is on disk
        // before findUdevRule reads it.
        for (const auto& [dir, content] : c.files) std::ofstream(dirs[dir] + "/" + kUdevRuleName) << content;
        const UdevRule rule = findUdevRule(dirs);
        EXPECT_EQ(rule.path, c.expectedDir < 0 ? "" : dirs[c.expectedDir] + "/" + kUdevRuleName);
        EXPECT_EQ(rule.version, c.version);
        // Each rule file is unlinked before its folder is removed, because rmdir fails on a folder
        // that is not empty.
        for (const auto& d : dirs) {
            ::unlink((d + "/" + kUdevRuleName).c_str());
            ::rmdir(d.c_str());
        }
        ::rmdir(root);
    }
}

TEST(UdevRule, TheShippedRuleHasAVersion) {
    const UdevRule rule = findUdevRule({KPAD_RULES_SOURCE_DIR});
    EXPECT_FALSE(rule.path.empty());
    EXPECT_FALSE(rule.version.empty());
}

}  // namespace
}  // namespace kpad
