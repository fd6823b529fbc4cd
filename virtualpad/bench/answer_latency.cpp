// Answer latency of the virtual controller: time from sending an output
// report to receiving its answer, over the bus with a raw client.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/raw_client.h"
#include "virtual_controller.h"

namespace {

// One benchmark case: the output report to send, the code its answers must carry, and how many
// such answers complete one round.
struct Case {
    const char* name;
    kvpad::test::Bytes report;
    uint8_t code;
    int fragments;  // answers to wait for
};

// Times each round from the send until every expected answer has arrived, each waited for with a
// limit of 1000 passed to receiveCode. The first failed send or missed answer prints a message and
// abandons the case without statistics.
void run(kvpad::test::RawClient& c, const Case& k, int rounds) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> us;
    us.reserve(rounds);
    for (int i = 0; i < rounds; ++i) {
        auto t0 = Clock::now();
        if (!c.send(k.report)) {
            std::printf("%s: send failed\n", k.name);
            return;
        }
        for (int f = 0; f < k.fragments; ++f)
            if (!c.receiveCode(k.code, 1000)) {
                std::printf("%s: no answer\n", k.name);
                return;
            }
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    // Picks the sample at index p*n, clamped to the last one: with 2000 rounds, p99 is sorted
    // index 1980; with a single round, every percentile is that one sample.
    auto pct = [&](double p) { return us[std::min(us.size() - 1, static_cast<size_t>(p * us.size()))]; };
    std::printf("%-28s n=%d  p50 %8.1f us  p99 %8.1f us  max %8.1f us\n", k.name, rounds, pct(0.50), pct(0.99),
                us.back());
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for a non-numeric argument, so that, a negative count and zero all fall back to
    // 2000.
    int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (rounds < 1) rounds = 2000;
    // mkdtemp rewrites the X's in place, so tmpl afterwards names the created directory; the
    // controller's bus lives there, and the directory is passed to rmdir at the end.
    char tmpl[] = "/tmp/kvpad-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    kvpad::VirtualController::Options o;
    o.busDir = tmpl;
    kvpad::VirtualController pad(o);
    std::string err;
    if (!pad.start(&err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    kvpad::test::RawClient c;
    if (!c.connect(pad.socketPath())) {
        std::fprintf(stderr, "cannot connect\n");
        return 1;
    }
    using kvpad::test::outputReport;
    std::vector<Case> cases = {
        {"setMode(0)", outputReport(0x01, 0, {0}), 0x01, 1},
        {"GetCurrentActiveProfile", outputReport(0x5C, 0, {}), 0x5C, 1},
        {"RockerCurveSet (stores)", outputReport(0x3F, 0, {0, 5, 95, 33, 66, 0, 5, 95, 34, 67, 1}), 0x3F, 1},
        {"GetProperties (2 frags)", outputReport(0x77, 1, {1}), 0x77, 2},
        {"GetMacro (2 frags)", outputReport(0x79, 1, {1}), 0x79, 2},
    };
    std::printf("virtual controller answer latency, raw client, %d rounds each\n", rounds);
    // All cases share one client and one controller and run in the listed order.
    for (auto& k : cases) run(c, k, rounds);
    c.close();
    pad.stop();
    rmdir(tmpl);
    return 0;
}
