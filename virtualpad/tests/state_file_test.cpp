// The --state file: one controller at a time, never a torn file, only
// regular files, and symbolic links written through to their target.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "dir_watch.h"
#include "state_file.h"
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

// Reads all a descriptor gives until its writer closes it; false when that
// takes longer than the limit.
bool readUntilClosed(int fd, std::string& out, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buf[512];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) return n == 0;
        out.append(buf, static_cast<size_t>(n));
    }
}

struct Opened {
    bool ok = false;
    std::string error;
};

// StateFile::open in a child process that may read only what anybody may:
// root gives up its rights there, so a file without read permission stays
// unreadable whoever runs the test.
Opened openAsNobody(const std::string& path) {
    Opened result;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        StateFile f;
        ControllerState s;
        std::string warning, error;
        const bool ok = f.open(path, s, &warning, &error);
        (void)!::write(out[1], error.data(), error.size());
        ::_exit(ok ? 0 : 1);
    }
    ::close(out[1]);
    if (pid < 0 || !readUntilClosed(out[0], result.error, 20s)) {
        if (pid > 0) ::kill(pid, SIGKILL);
        result.error = "the child did not finish";
    }
    ::close(out[0]);
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    result.ok = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// A state file that cannot be used as it is: a clear error or a warning,
// never a crash, and nothing that was in it is lost.
TEST(StateFile, UnusableFileIsAClearErrorAndLosesNothing) {
    struct Case {
        const char* what;
        // Prepares dir/state.json; false when this machine cannot.
        std::function<bool(const test::TempDir& dir, const std::string& path)> make;
        bool starts;
        bool asNobody;           // opened by a process that may read only what anybody may
        const char* errorSays;   // in the error, or in the warning of a start
        const char* errorNever;  // never in it
        std::function<void(const test::TempDir& dir, const std::string& path)> check;
    } cases[] = {
        {"no read permission",
         [](const test::TempDir& dir, const std::string& path) {
             std::ofstream(path) << "{\"kept\": true}";
             return ::chmod(dir.path().c_str(), 0755) == 0 && ::chmod(path.c_str(), 0) == 0;
         },
         false, true, "Permission denied", "corrupt",
         [](const test::TempDir&, const std::string& path) {
             EXPECT_EQ(readFile(path), "{\"kept\": true}");
             EXPECT_EQ(typeOf(path + ".bad"), 0u);
         }},
        // A regular file whose every read fails (EIO).
        {"read fails",
         [](const test::TempDir&, const std::string& path) {
             const int fd = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
             char c;
             const bool fails = fd >= 0 && ::pread(fd, &c, 1, 0) < 0 && errno == EIO;
             if (fd >= 0) ::close(fd);
             return fails && ::symlink("/proc/self/mem", path.c_str()) == 0;
         },
         false, false, "cannot read", "corrupt",
         [](const test::TempDir&, const std::string& path) {
             EXPECT_EQ(typeOf(path), static_cast<mode_t>(S_IFLNK));
             EXPECT_EQ(typeOf(path + ".bad"), 0u);
         }},
        {"broken JSON beside the copy of an earlier one",
         [](const test::TempDir&, const std::string& path) {
             std::ofstream(path) << "{not json";
             std::ofstream(path + ".bad") << "earlier";
             return true;
         },
         true, false, "kept as", nullptr,
         [](const test::TempDir&, const std::string& path) {
             EXPECT_EQ(readFile(path + ".bad"), "earlier");
             EXPECT_EQ(readFile(path + ".bad.1"), "{not json");
             EXPECT_TRUE(parses(path));
         }},
        {"broken JSON, a directory where its copy goes",
         [](const test::TempDir&, const std::string& path) {
             std::ofstream(path) << "{not json";
             return ::mkdir((path + ".bad").c_str(), 0700) == 0;
         },
         true, false, "kept as", nullptr,
         [](const test::TempDir&, const std::string& path) {
             EXPECT_EQ(typeOf(path + ".bad"), static_cast<mode_t>(S_IFDIR));
             EXPECT_EQ(readFile(path + ".bad.1"), "{not json");
             EXPECT_TRUE(parses(path));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string path = dir.file("state.json");
        if (!c.make(dir, path)) {
            std::printf("skipped: cannot make a file that %s here\n", c.what);
            continue;
        }
        std::string said;  // the error, or the warning of a start that went on
        if (!c.starts) {
            Opened opened;
            if (c.asNobody) {
                opened = openAsNobody(path);
            } else {
                StateFile f;
                ControllerState s;
                std::string warning;
                opened.ok = f.open(path, s, &warning, &opened.error);
            }
            EXPECT_FALSE(opened.ok);
            said = opened.error;
            EXPECT_NE(said.find("state.json"), std::string::npos) << "the error names the file: " << said;
        } else {
            testing::internal::CaptureStderr();
            VirtualController pad(optionsFor(dir, path, "pad"));
            std::string err;
            EXPECT_TRUE(pad.start(&err)) << err;
            pad.stop();
            said = testing::internal::GetCapturedStderr();
        }
        EXPECT_NE(said.find(c.errorSays), std::string::npos) << said;
        if (c.errorNever) {
            EXPECT_EQ(said.find(c.errorNever), std::string::npos) << said;
        }
        c.check(dir, path);
    }
}

// Standard error into a pipe for as long as it lives.
class StderrPipe {
public:
    StderrPipe() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int p[2];
        if (saved_ < 0 || ::pipe2(p, O_CLOEXEC | O_NONBLOCK) != 0) return;
        read_ = p[0];
        ::dup2(p[1], STDERR_FILENO);
        ::close(p[1]);
    }
    ~StderrPipe() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
        if (read_ >= 0) ::close(read_);
    }
    // Reads until text has been written; false when it was not within the limit.
    bool waitFor(const std::string& text, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (said_.find(text) == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{read_, POLLIN, 0};
            if (read_ < 0 || left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            char buf[512];
            const ssize_t n = ::read(read_, buf, sizeof buf);
            if (n > 0) said_.append(buf, static_cast<size_t>(n));
        }
        return true;
    }
    const std::string& said() const { return said_; }

private:
    int saved_ = -1;
    int read_ = -1;
    std::string said_;
};

// A directory put in place of the file while the controller runs: the save
// fails with a clear message, and the memory is written once the file can
// be written again, at the latest when the controller stops.
TEST(StateFile, FileReplacedByADirectoryGetsTheMemoryOnceItIsGone) {
    test::TempDir dir;
    const std::string path = dir.file("state.json");
    ASSERT_TRUE(saveStateFile(path, factoryState(), nullptr));
    StderrPipe err;
    {
        VirtualController pad(optionsFor(dir, path, "pad"));
        std::string why;
        ASSERT_TRUE(pad.start(&why)) << why;
        ASSERT_EQ(::rename(path.c_str(), (path + ".moved").c_str()), 0);
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        ASSERT_TRUE(pad.command("profile 3"));
        ASSERT_TRUE(err.waitFor("cannot save state", 20s)) << "the failed save was not reported";
        EXPECT_NE(err.said().find("not a regular file (a directory)"), std::string::npos) << err.said();
        EXPECT_EQ(typeOf(path), static_cast<mode_t>(S_IFDIR)) << "the directory was replaced";
        ASSERT_EQ(::rmdir(path.c_str()), 0);
    }  // stopping writes what is still unsaved
    EXPECT_EQ(activeProfileIn(path), 3);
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
