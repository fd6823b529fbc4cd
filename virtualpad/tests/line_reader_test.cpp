// Lines on standard input: split once, capped at LineReader::kMaxLine bytes,
// a longer one refused with one short message and never echoed.
#include <gtest/gtest.h>

#include <fstream>

#include "controller_state.h"
#include "line_reader.h"
#include "program.h"
#include "temp_dir.h"

namespace kvpad {
namespace {

using namespace std::chrono_literals;
using test::Program;

// Generous: these bound a hang, they do not measure speed.
constexpr auto kLimit = 20s;

// Each case gives the lines and the count of refusals expected, and must come out the same however
// the input is cut into feed calls.
TEST(LineReader, SplitsAndRefusesWhateverTheChunks) {
    const std::string longest(LineReader::kMaxLine, 'a');
    // One byte over kMaxLine, the first length that is refused, while longest at exactly kMaxLine
    // must still pass as a line.
    const std::string tooLong(LineReader::kMaxLine + 1, 'b');
    struct Case {
        const char* what;
        std::string input;
        std::vector<std::string> lines;  // finish()'s last line included
        int refused;
    } cases[] = {
        {"plain lines", "press A\nrelease\n", {"press A", "release"}, 0},
        {"empty lines are lines", "\n\nx\n", {"", "", "x"}, 0},
        {"last line without a newline", "a\nb", {"a", "b"}, 0},
        {"longest line", longest + "\nnext\n", {longest, "next"}, 0},
        {"one byte too long", tooLong + "\nnext\n", {"next"}, 1},
        {"too long twice", tooLong + "\n" + tooLong + "\nz\n", {"z"}, 2},
        {"too long at the end, no newline", "a\n" + tooLong, {"a"}, 1},
    };
    for (const Case& c : cases) {
        // A chunk of 1 splits every line into single bytes, and the last size hands over the whole
        // input in one call, so a line that spans feeds must match one fed at once.
        for (size_t chunk : {size_t{1}, size_t{7}, size_t{4096}, c.input.size()}) {
            LineReader r;
            std::vector<std::string> lines;
            int refused = 0;
            // The last call gets only what remains: ten bytes in chunks of 7 are fed as 7, then 3.
            // The line callback returns true so feeding goes on.
            for (size_t at = 0; at < c.input.size(); at += chunk)
                r.feed(c.input.data() + at, std::min(chunk, c.input.size() - at),
                       [&](const std::string& l) { return lines.push_back(l), true; }, [&] { ++refused; });
            // A trailing line with no newline comes only from finish(): in "a\nb" the "b" appears
            // here, not through feed.
            if (auto last = r.finish()) lines.push_back(*last);
            EXPECT_EQ(lines, c.lines) << c.what << ", chunks of " << chunk;
            EXPECT_EQ(refused, c.refused) << c.what << ", chunks of " << chunk;
        }
    }
}

TEST(LineReader, StopsWhenTheCallerSaysSo) {
    LineReader r;
    std::vector<std::string> lines;
    const std::string input = "a\nquit\nb\n";
    // The callback returns false after "quit", so "b" never reaches it, although it came in the
    // same call.
    r.feed(input.data(), input.size(), [&](const std::string& l) { return lines.push_back(l), l != "quit"; }, [] {});
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "quit"}));
}

// Returns 0 when the state file cannot be parsed, a profile no case expects, so a missing or
// broken file fails the check.
int activeProfileIn(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    ControllerState s;
    std::string why;
    return parseState(text, s, why) ? s.device.activeProfile : 0;
}

TEST(Program, LongLinesAreRefusedWithOneShortMessage) {
    struct Case {
        const char* what;
        size_t length;   // of the long line, newline not counted
        char fill;
        const char* then;  // the line after it
        int profile;       // active profile at the end
        bool refused;
    } cases[] = {
        {"4096 bytes are a line", 4096, ' ', "", 3, false},
        {"4097 bytes are too long", 4097, ' ', "", 1, true},
        {"a mebibyte, then a good line", 1 << 20, 'x', "profile 2\n", 2, true},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string state = dir.file("state.json");
        Program p;
        ASSERT_TRUE(p.start({"--bus", dir.file("bus"), "--state", state}, Program::Input::Pipe)) << c.what;
        std::string line = "profile 3";
        // With space fill the line stays the command "profile 3" followed by padding. At 4096
        // bytes it sets profile 3, and at 4097 it is refused and profile 1 remains.
        line.resize(c.length, c.fill);
        // With any other fill the command word is overwritten too, so the line is bulk that would
        // change nothing even if it were read.
        if (c.fill != ' ') line.replace(0, 9, std::string(9, c.fill));
        EXPECT_TRUE(p.write(line + "\n" + c.then + "quit\n")) << c.what;
        EXPECT_EQ(p.waitExit(kLimit), 0) << c.what;
        EXPECT_EQ(activeProfileIn(state), c.profile) << c.what;
        const std::string err = p.errors();
        size_t messages = 0;
        // Searching again one past each hit counts every "too long" message, so a second message
        // is caught.
        for (size_t at = 0; (at = err.find("too long", at)) != std::string::npos; ++at) ++messages;
        EXPECT_EQ(messages, c.refused ? 1u : 0u) << c.what << ": " << err.substr(0, 500);
        // The refused line is at least 4097 bytes, so error output under 1024 bytes shows it was
        // not echoed.
        EXPECT_LT(err.size(), 1024u) << c.what << ": the line was echoed";
    }
}

}  // namespace
}  // namespace kvpad
