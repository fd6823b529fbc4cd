// Start-up of the installed-style program as a user sees it: from exec to
// its main window mapped on an X server, and the memory it holds once it
// has settled. Runs the real binary beside this one under Xvfb (started
// here when no DISPLAY is given), each run in fresh XDG folders with the
// virtual controller. A bare Qt window (kp-bare-window) is started the same
// way in the same run, turn about with the program, so the figures also come
// as ratios to it and say little about how loaded the machine was.
//
//   app_start_bench [runs]
#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string binDir()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    std::string path(buf, size_t(n));
    return path.substr(0, path.rfind('/'));
}

// Starts Xvfb on a display it picks itself and returns that display's name;
// -displayfd writes the number once the server accepts connections.
std::string startXvfb(pid_t& pid)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 2);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    // The server writes "N\n"; give it ten seconds.
    while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
}

long statusKb(pid_t pid, const char* key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const size_t keyLen = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, keyLen, key) == 0)
            return std::strtol(line.c_str() + keyLen + 1, nullptr, 10);
    return -1;
}

long pssKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 4, "Pss:") == 0)
            return std::strtol(line.c_str() + 4, nullptr, 10);
    return -1;
}

struct Run {
    double toWindowMs = -1;
    long rssKb = -1;
    long pssKb = -1;
};

// Waits for the first top-level window to be mapped, until the deadline.
bool waitForMap(Display* display, Clock::time_point deadline)
{
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, int(left));
    }
}

Run runOnce(Display* display, const std::string& program, const std::string& displayName, int index,
            bool withController)
{
    Run run;
    char tmpl[] = "/tmp/kp-start-XXXXXX";
    if (!::mkdtemp(tmpl))
        return run;
    const std::string home = tmpl;
    for (const char* sub : {"/config", "/data", "/cache", "/runtime"})
        ::mkdir((home + sub).c_str(), 0700);
    XSync(display, True);

    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("DISPLAY", displayName.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        // Both without the OpenGL integration, as the program starts itself:
        // the yardstick would otherwise carry the GL driver (with Mesa some
        // 30 MB and 100 ms) where one is installed and not elsewhere.
        ::setenv("QT_XCB_GL_INTEGRATION", "none", 1);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        if (withController)
            ::execl(program.c_str(), program.c_str(), "--virtual", static_cast<char*>(nullptr));
        else
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (waitForMap(display, start + std::chrono::seconds(20))) {
        run.toWindowMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // Memory once the first paint and the virtual controller's read-back
        // are over.
        ::usleep(1500 * 1000);
        run.rssKb = statusKb(pid, "VmRSS:");
        run.pssKb = pssKb(pid);
    } else {
        std::fprintf(stderr, "run %d: no window within 20 s\n", index);
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    std::string rm = "rm -rf " + home;
    if (std::system(rm.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", home.c_str());
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string program = binDir() + "/KARVONITE-GamePad";
    const std::string bare = binDir() + "/kp-bare-window";
    for (const std::string& p : {program, bare}) {
        if (::access(p.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "%s is missing\n", p.c_str());
            return 1;
        }
    }
    pid_t xvfb = 0;
    std::string displayName;
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        displayName = d;
    } else {
        displayName = startXvfb(xvfb);
        if (displayName.empty()) {
            std::fprintf(stderr, "Xvfb did not start (is it installed?)\n");
            return 1;
        }
    }
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) {
        std::fprintf(stderr, "cannot open display %s\n", displayName.c_str());
        if (xvfb > 0)
            ::kill(xvfb, SIGTERM);
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    struct Series {
        std::vector<double> times, rss, pss;
        void add(const Run& r)
        {
            if (r.toWindowMs < 0)
                return;
            times.push_back(r.toWindowMs);
            rss.push_back(r.rssKb / 1024.0);
            pss.push_back(r.pssKb / 1024.0);
        }
    } ours, yardstick;
    // One run of each first that is not counted: it fills the page cache and
    // fontconfig's cache, as a user's second start would find them.
    runOnce(display, program, displayName, 0, true);
    runOnce(display, bare, displayName, 0, false);
    for (int i = 1; i <= runs; ++i) {
        ours.add(runOnce(display, program, displayName, i, true));
        yardstick.add(runOnce(display, bare, displayName, i, false));
    }
    XCloseDisplay(display);
    if (xvfb > 0) {
        ::kill(xvfb, SIGTERM);
        ::waitpid(xvfb, nullptr, 0);
    }
    if (ours.times.empty() || yardstick.times.empty())
        return 1;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto row = [&](const char* what, std::vector<double> v, const std::vector<double>& bareV, const char* unit) {
        std::sort(v.begin(), v.end());
        std::printf("%-30s min %7.1f  median %7.1f  max %7.1f %s   bare window %7.1f %s   ratio %.2f\n", what,
                    v.front(), v[v.size() / 2], v.back(), unit, median(bareV), unit, median(v) / median(bareV));
    };
    std::printf("%zu runs of %s --virtual, %zu of %s, turn about, on %s\n", ours.times.size(), program.c_str(),
                yardstick.times.size(), bare.c_str(), displayName.c_str());
    row("exec to window mapped", ours.times, yardstick.times, "ms");
    row("resident memory after 1.5 s", ours.rss, yardstick.rss, "MB");
    row("proportional memory (PSS)", ours.pss, yardstick.pss, "MB");
    return 0;
}
