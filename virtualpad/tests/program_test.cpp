// karvonite-virtualpad as a program: what ends it, and that it stays in
// reach of its user while a host misbehaves.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "flooder.h"
#include "program.h"
#include "raw_client.h"
#include "temp_dir.h"

namespace kvpad {
namespace {

using namespace std::chrono_literals;
using test::Program;

// Generous: these bound a hang, they do not measure speed.
constexpr auto kLimit = 20s;

// The active profile as the running program answers it on the bus.
int askActiveProfile(const std::string& socket) {
    test::RawClient c;
    if (!c.connect(socket, 5000) || !c.send(test::outputReport(0x5C, 0, {}))) return 0;
    auto a = c.receiveCode(0x5C, 5000);
    return a ? (*a)[3] : 0;
}

TEST(Program, EndOfInputQuitsOnlyWhenWhoeverDroveItHasGone) {
    struct Case {
        const char* what;
        Program::Input input;
        bool quits;
    } cases[] = {
        {"pipe closed", Program::Input::Pipe, true},
        {"end of file typed on a terminal", Program::Input::Terminal, true},
        {"/dev/null", Program::Input::DevNull, false},
        {"regular file", Program::Input::File, false},
        {"closed", Program::Input::Closed, false},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string commands = dir.file("commands");
        { std::ofstream(commands) << "profile 3\n"; }
        Program p;
        ASSERT_TRUE(p.start({"--bus", dir.file("bus")}, c.input, commands)) << c.what;
        ASSERT_TRUE(p.waitForError("serving", kLimit)) << c.what << ": " << p.errors();
        if (c.input == Program::Input::Pipe) p.closeInput();
        if (c.input == Program::Input::Terminal) {
            ASSERT_TRUE(p.write("\x04")) << c.what;  // VEOF at a line start
        }

        if (c.quits) {
            EXPECT_EQ(p.waitExit(kLimit), 0) << c.what << ": " << p.errors();
            continue;
        }
        ASSERT_TRUE(p.waitForError("end of standard input", kLimit)) << c.what << ": " << p.errors();
        // Still serving, after having run what the input held.
        EXPECT_EQ(askActiveProfile(dir.file("bus/karvonite-t8air")), c.input == Program::Input::File ? 3 : 1)
            << c.what;
        p.signal(SIGTERM);
        EXPECT_EQ(p.waitExit(kLimit), 0) << c.what << ": " << p.errors();
    }
}

TEST(Program, QuitAndSignalsAreServedWhileAHostFloods) {
    struct Case {
        const char* what;
        std::function<void(Program&)> stop;
    } cases[] = {
        {"quit", [](Program& p) { p.write("quit\n"); }},
        {"unplug, then quit", [](Program& p) { p.write("unplug\nquit\n"); }},
        {"SIGTERM", [](Program& p) { p.signal(SIGTERM); }},
        {"SIGINT", [](Program& p) { p.signal(SIGINT); }},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        Program p;
        ASSERT_TRUE(p.start({"--bus", dir.file("bus")}, Program::Input::Pipe)) << c.what;
        ASSERT_TRUE(p.waitForError("serving", kLimit)) << c.what << ": " << p.errors();
        test::Flooder flood(dir.file("bus/karvonite-t8air"));
        ASSERT_TRUE(flood.waitSent(100)) << c.what;
        c.stop(p);
        EXPECT_EQ(p.waitExit(kLimit), 0) << c.what;
        EXPECT_FALSE(flood.ranOutOfTime()) << c.what << ": the program waited for the flood to end";
    }
}

TEST(Program, PrintsTheMotorsOnceForEachChange) {
    struct Step {
        uint8_t left, right, motors;  // as the library sends a vibration test
        const char* line;             // expected on standard error; null: nothing
    } steps[] = {
        {0, 200, 3, "motors left 0 right 200"},
        {0, 200, 3, nullptr},  // the same strengths again
        {80, 0, 1, "motors left 80 right 200"},  // first motor only: the second keeps its strength
        {80, 99, 1, nullptr},                    // the second motor not addressed
        {0, 0, 3, "motors left 0 right 0"},      // stopped
        {0, 0, 3, nullptr},
        {50, 50, 0, nullptr},                    // no motor named: refused
        {0, 255, 2, "motors left 0 right 255"},
    };
    test::TempDir dir;
    Program p;
    ASSERT_TRUE(p.start({"--bus", dir.file("bus")}, Program::Input::Pipe));
    ASSERT_TRUE(p.waitForError("serving", kLimit)) << p.errors();
    test::RawClient c;
    ASSERT_TRUE(c.connect(dir.file("bus/karvonite-t8air"), 5000));
    std::vector<std::string> expected;
    for (const Step& s : steps) {
        ASSERT_TRUE(c.send(test::outputReport(0x45, 0, {s.left, s.right, s.motors})));
        ASSERT_TRUE(c.receiveCode(0x45, 5000)) << "no answer to " << int(s.left) << " " << int(s.right);
        if (s.line) expected.push_back(std::string("karvonite-virtualpad: ") + s.line);
    }
    // The last step prints, and its line comes after every earlier one.
    ASSERT_TRUE(p.waitForError(expected.back(), kLimit)) << p.errors();
    std::vector<std::string> printed;
    std::istringstream err(p.errors());
    for (std::string line; std::getline(err, line);)
        if (line.find("motors") != std::string::npos) printed.push_back(line);
    EXPECT_EQ(printed, expected);
    p.write("quit\n");
    EXPECT_EQ(p.waitExit(kLimit), 0) << p.errors();
}

}  // namespace
}  // namespace kvpad
