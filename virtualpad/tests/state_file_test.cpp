// The --state file: one controller at a time, never a torn file, only
// regular files, and symbolic links written through to their target.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "dir_watch.h"
#include "temp_dir.h"
#include "virtual_controller.h"

namespace kvpad {
namespace {

using namespace std::chrono_literals;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool parses(const std::string& path, ControllerState* out = nullptr) {
    ControllerState s;
    std::string why;
    if (!parseState(readFile(path), s, why)) return false;
    if (out) *out = s;
    return true;
}

int activeProfileIn(const std::string& path) {
    ControllerState s;
    return parses(path, &s) ? s.device.activeProfile : 0;
}

mode_t typeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

VirtualController::Options optionsFor(const test::TempDir& dir, const std::string& state, const std::string& name) {
    VirtualController::Options o;
    o.busDir = dir.file("bus");
    o.statePath = state;
    o.name = name;
    return o;
}

// A file written by an earlier build, every field away from its factory
// value: it still loads, and saving it again gives the same bytes.
TEST(StateFile, EarlierFileLoadsAndSavesByteForByte) {
    const std::string text = readFile(KVPAD_TEST_DATA "/state_v1.json");
    ASSERT_FALSE(text.empty());
    ControllerState s;
    std::string why;
    ASSERT_TRUE(parseState(text, s, why)) << why;
    EXPECT_EQ(stateToJson(s), text);
    test::TempDir dir;
    const std::string path = dir.file("state.json");
    ASSERT_TRUE(saveStateFile(path, s, &why)) << why;
    EXPECT_EQ(readFile(path), text);
}

TEST(StateFile, SecondControllerOnOneFileIsRefusedUntilTheFirstStops) {
    struct Case {
        const char* what;
        bool saveFirst;  // the first controller has replaced the file once
    } cases[] = {{"fresh file", false}, {"after a save", true}};
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string path = dir.file("state.json");
        VirtualController first(optionsFor(dir, path, "first"));
        std::string err;
        ASSERT_TRUE(first.start(&err)) << c.what << ": " << err;
        if (c.saveFirst) {
            ASSERT_TRUE(first.command("profile 3"));
            ASSERT_TRUE(test::waitInDir(dir.path(), [&] { return activeProfileIn(path) == 3; }, 20s)) << c.what;
        }

        VirtualController second(optionsFor(dir, path, "second"));
        err.clear();
        EXPECT_FALSE(second.start(&err)) << c.what;
        EXPECT_NE(err.find("in use"), std::string::npos) << c.what << ": " << err;

        // Stopping releases the file: the same process may start again on it.
        first.stop();
        err.clear();
        VirtualController third(optionsFor(dir, path, "third"));
        EXPECT_TRUE(third.start(&err)) << c.what << ": " << err;
        EXPECT_EQ(third.snapshot().device.activeProfile, c.saveFirst ? 3 : 1) << c.what;
    }
}

TEST(StateFile, ConcurrentWritersNeverLeaveATornFile) {
    test::TempDir dir;
    const std::string path = dir.file("state.json");
    ASSERT_TRUE(saveStateFile(path, factoryState(), nullptr));
    std::atomic<int> writersLeft{2};
    std::atomic<int> failedSaves{0};
    auto writer = [&](int profile) {
        ControllerState s = factoryState();
        s.device.activeProfile = static_cast<uint8_t>(profile);
        for (int i = 0; i < 300; ++i) {
            std::string err;
            if (!saveStateFile(path, s, &err)) ++failedSaves;
        }
        --writersLeft;
    };
    std::thread a(writer, 2), b(writer, 3);
    int reads = 0, torn = 0;
    while (writersLeft > 0) {
        ++reads;
        if (!parses(path)) ++torn;
    }
    a.join();
    b.join();
    EXPECT_EQ(failedSaves, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_TRUE(parses(path));
}

// Puts something that is not a regular file at path; false when this
// machine does not allow it.
using Make = std::function<bool(const std::string& path)>;

TEST(StateFile, OnlyARegularFileIsAccepted) {
    struct Case {
        const char* what;
        Make make;
        mode_t type;
    } cases[] = {
        {"directory", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }, S_IFDIR},
        {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, S_IFIFO},
        {"character device",
         [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, S_IFCHR},
        {"socket",
         [](const std::string& p) {
             int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             if (fd < 0 || p.size() >= sizeof a.sun_path) return false;
             std::memcpy(a.sun_path, p.c_str(), p.size() + 1);
             bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
             ::close(fd);
             return ok;
         },
         S_IFSOCK},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string path = dir.file("state");
        if (!c.make(path)) {
            std::printf("skipped: cannot make a %s here\n", c.what);
            continue;
        }
        VirtualController pad(optionsFor(dir, path, "pad"));
        std::string err;
        // A FIFO opened for reading would wait for a writer for ever; the
        // test gives up on a start that does not return and unblocks it.
        auto started = std::async(std::launch::async, [&] { return pad.start(&err); });
        if (started.wait_for(20s) != std::future_status::ready) {
            ADD_FAILURE() << c.what << ": start blocked";
            int w = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (w >= 0) ::close(w);  // the reader's open returns, then reads the end
            started.wait();
        }
        EXPECT_FALSE(started.get()) << c.what;
        EXPECT_NE(err.find("not a regular file"), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(typeOf(path), c.type) << c.what << " was replaced";
        EXPECT_EQ(typeOf(path + ".bad"), 0u) << c.what << " was moved aside";
    }
}

TEST(StateFile, SymbolicLinkIsWrittenThroughToItsTarget) {
    struct Case {
        const char* what;
        bool targetExists;
    } cases[] = {{"existing target", true}, {"missing target", false}};
    for (const Case& c : cases) {
        test::TempDir dir;
        ASSERT_EQ(::mkdir(dir.file("real").c_str(), 0700), 0);
        const std::string target = dir.file("real/state.json");
        const std::string link = dir.file("link.json");
        if (c.targetExists) {
            ASSERT_TRUE(saveStateFile(target, factoryState(), nullptr));
        }
        ASSERT_EQ(::symlink("real/state.json", link.c_str()), 0);
        {
            VirtualController pad(optionsFor(dir, link, "pad"));
            std::string err;
            ASSERT_TRUE(pad.start(&err)) << c.what << ": " << err;
            ASSERT_TRUE(pad.command("profile 4"));
        }  // stopping writes the last change
        EXPECT_EQ(typeOf(link), static_cast<mode_t>(S_IFLNK)) << c.what;
        EXPECT_EQ(activeProfileIn(target), 4) << c.what;
        EXPECT_EQ(activeProfileIn(link), 4) << c.what;
        // No temp file is left behind.
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dir.file("real"))) names.push_back(e.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"state.json"}) << c.what;
    }
}

}  // namespace
}  // namespace kvpad
