// Prints how long "karvonitectl doctor" takes on a virtual bus holding 500
// socket files that accept and never answer, and how many connections each
// file got. A figure, not a test.
// Usage: doctor_bench [runs, default 5] [socket files, default 500]
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_device.h"
#include "percentiles.h"
#include "silent_sockets.h"

extern char** environ;

using Clock = std::chrono::steady_clock;

namespace {

// One run of the tool, its output thrown away; its exit code, -1 when it
// could not be started or did not end normally.
int runDoctor(const std::string& bus)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("KARVONITE_HID_BUS=", 0) != 0) env.emplace_back(*e);
    env.push_back("KARVONITE_HID_BUS=" + bus);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char tool[] = KP_CTL;
    char doctor[] = "doctor";
    char* argv[] = {tool, doctor, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int started = posix_spawn(&pid, tool, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const size_t files = argc > 2 ? size_t(std::max(1, std::atoi(argv[2]))) : 500;
    kpad::test::raiseDescriptorLimit();
    kpad::test::FakeBus bus;
    kpad::test::SilentSockets silent(bus.dir(), files);

    std::vector<double> ms;
    int code = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        code = runDoctor(bus.dir());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (code < 0) {
            std::fprintf(stderr, "doctor_bench: cannot run %s\n", KP_CTL);
            return 1;
        }
    }
    const Percentiles p = percentiles(ms);
    const std::vector<size_t> connections = silent.connections();
    size_t total = 0;
    for (size_t c : connections) total += c;
    std::printf("karvonitectl doctor, %zu silent socket files, %d runs (exit code %d)\n", files, runs, code);
    std::printf("  time          p50 %7.0f ms   max %7.0f ms\n", p.p50, p.max);
    std::printf("  connections   %.1f per file and run (%zu in all)\n",
                double(total) / double(files) / double(runs), total);
    return 0;
}
