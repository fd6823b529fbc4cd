// Prints the device library's figures over the virtual bus:
//  - command round trip through an export vs a raw write+read on the same
//    kind of socket (p50/p99),
//  - live-report latency from the device's send to the callback (p50/p99),
//    with loss and order checked, and the library's CPU use at 1000 Hz,
//  - CPU use and wake-ups with no device.
// Usage: padlib_bench [seconds of live reports, default 10]
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "exchange/library.h"
#include "fake_device.h"
#include "karvonitepad.h"
#include "percentiles.h"

using Clock = std::chrono::steady_clock;
using kpad::test::answer;
using kpad::test::Bytes;

namespace {

// Returns the time from a to b in microseconds as a double, so sub-microsecond parts survive; the
// result is negative when b comes before a.
double usBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// Takes the vector by value and moves it on, since percentiles sorts its own copy; n in the output
// is the number of samples given, including zero for an empty set.
void printPercentiles(const char* what, std::vector<double> v) {
    const Percentiles p = percentiles(std::move(v));
    std::printf("%-34s p50 %8.1f us   p99 %8.1f us   (n=%zu)\n", what, p.p50, p.p99, p.n);
}

// RUSAGE_SELF covers every thread of the process, so the library's own threads count alongside the
// sender; seconds and microseconds are summed separately, then joined.
double cpuSeconds() {
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_utime.tv_sec + ru.ru_stime.tv_sec + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

// Voluntary context switches of all threads of this process.
long wakeups() {
    // Each thread's counter is read from its own status file and added up; "." and ".." are
    // skipped; if /proc/self/task cannot be opened the result is 0; threads that end between two
    // readings drop out of the later sum.
    long total = 0;
    DIR* d = opendir("/proc/self/task");
    while (dirent* e = d ? readdir(d) : nullptr) {
        if (e->d_name[0] == '.') continue;
        std::ifstream f(std::string("/proc/self/task/") + e->d_name + "/status");
        std::string key;
        long value;
        while (f >> key) {
            if (key == "voluntary_ctxt_switches:" && f >> value) total += value;
        }
    }
    if (d) closedir(d);
    return total;
}

// Measures the same exchange without the library: 64 bytes out over a SOCK_SEQPACKET pair, and an
// echo thread sends 64 bytes back for each packet; n exchanges, each timed alone.
std::vector<double> rawRoundTrips(int n) {
    int sv[2];
    socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sv);
    std::thread echo([fd = sv[1]] {
        uint8_t buf[64];
        while (recv(fd, buf, sizeof buf, 0) > 0) send(fd, buf, 64, MSG_NOSIGNAL);
    });
    std::vector<double> us;
    uint8_t out[64] = {5, 4, 1, 2, 1}, in[65];
    for (int i = 0; i < n; ++i) {
        auto t0 = Clock::now();
        send(sv[0], out, 64, 0);
        recv(sv[0], in, sizeof in, 0);
        us.push_back(usBetween(t0, Clock::now()));
    }
    // Shutting down this end makes the echo thread's recv return 0, so its loop ends and join does
    // not hang.
    shutdown(sv[0], SHUT_RDWR);
    echo.join();
    close(sv[0]);
    close(sv[1]);
    return us;
}

// Live-report bookkeeping: d[2..5] carry a sequence number.
std::vector<Clock::time_point> sentAt;
// Indexed by sequence number; a slot left at -1 means that report never reached the callback.
std::vector<double> liveLatency;
std::atomic<uint32_t> lastSeq{0};
std::atomic<long> outOfOrder{0};

// The callback's first four values carry the sequence number, high byte first: a=0, b=0, c=1, d=44
// gives 300; a report that lands right after 299 is in order, one after 297 is counted out of
// order, so a gap counts too.
void onRocker(int a, int b, int c, int d, int, int, uint32_t) {
    uint32_t seq = uint32_t(a) << 24 | uint32_t(b) << 16 | uint32_t(c) << 8 | uint32_t(d);
    auto now = Clock::now();
    if (seq < sentAt.size()) liveLatency[seq] = usBetween(sentAt[seq], now);
    if (seq != lastSeq + 1) ++outOfOrder;
    lastSeq = seq;
}

}  // namespace

int main(int argc, char** argv) {
    const int liveSeconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    kpad::test::FakeBus bus;
    // Makes the fake bus the one the library looks at, so dllInit finds the fake device on it.
    bus.setAsProcessBus();
    kpad::test::FakeDevice dev(bus.dir(), "ctl");
    // Every command gets one answer built from its byte 2 and the value 1, at once, so the timings
    // below hold no device delay.
    dev.setRule([](const Bytes& out) { return std::vector<Bytes>{answer(out[2], {1})}; });
    if (!dllInit()) {
        std::fprintf(stderr, "no controller on the bus\n");
        return 1;
    }

    const int n = 5000;
    std::vector<double> viaExport;
    for (int i = 0; i < n; ++i) {
        auto t0 = Clock::now();
        if (!setMode(2)) return 1;
        viaExport.push_back(usBetween(t0, Clock::now()));
    }
    auto raw = rawRoundTrips(n);
    std::printf("== command round trip (device answers at once)\n");
    printPercentiles("export setMode", viaExport);
    printPercentiles("raw write+read, same socket kind", raw);

    std::printf("== live reports at 1000 Hz for %d s\n", liveSeconds);
    // One report per millisecond; slot 0 stays unused so that sequence numbers 1..count index the
    // vectors directly.
    const uint32_t count = uint32_t(liveSeconds * 1000);
    sentAt.resize(count + 1);
    liveLatency.assign(count + 1, -1);
    setRockerDataBackFunc(onRocker);
    double cpu0 = cpuSeconds();
    auto start = Clock::now();
    for (uint32_t seq = 1; seq <= count; ++seq) {
        // Each send waits for an absolute time, start plus seq ms, so a late wake-up does not push
        // back the reports after it: report 10 still goes out 10 ms after the start.
        std::this_thread::sleep_until(start + std::chrono::microseconds(1000) * seq);
        Bytes r = answer(0x07, {});
        // The sequence number goes into bytes 3..6 of the report, high byte first, where the
        // callback reads it back as a..d.
        r[3] = uint8_t(seq >> 24), r[4] = uint8_t(seq >> 16), r[5] = uint8_t(seq >> 8), r[6] = uint8_t(seq);
        sentAt[seq] = Clock::now();
        dev.send(r);
    }
    // Gives reports still in flight 200 ms to arrive; any that arrive later are counted as lost.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    double cpu = cpuSeconds() - cpu0;
    double wall = usBetween(start, Clock::now()) / 1e6;
    std::vector<double> got;
    long lost = 0;
    for (uint32_t s = 1; s <= count; ++s) liveLatency[s] < 0 ? ++lost : (got.push_back(liveLatency[s]), 0);
    printPercentiles("send -> callback", got);
    std::printf("lost %ld, out of order %ld, process CPU %.1f%% of one core (device sender included)\n",
                lost, outOfOrder.load(), 100 * cpu / wall);

    std::printf("== idle, no device, 3 s\n");
    dev.unplug();
    // Waits up to 2 s for the library to close the device, so the idle figures start with no
    // device open.
    kpad::library()->device.waitOpen(false, 2000);
    long w0 = wakeups();
    cpu0 = cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    std::printf("process CPU %.2f ms, voluntary wake-ups %ld (the main thread's sleep included)\n",
                (cpuSeconds() - cpu0) * 1000, wakeups() - w0);
    return 0;
}
