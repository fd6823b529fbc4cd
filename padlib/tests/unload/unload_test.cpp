// Loads the shared library, uses it and unloads it, twice: every library
// thread must be gone and no freed state touched (run under AddressSanitizer
// in CI). Also what only a fresh library shows: the values before Init() and
// a start without a controller.
#include <dlfcn.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>

#include "fake_device.h"
#include "karvonitepad.h"

using kpad::test::Bytes;

namespace {
// check records a failure and goes on, so one failed check does not skip the rest of a round or
// the dlclose.
int failures = 0;
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

// These are shared with the presence callback, which may run on a library thread.
std::mutex mutex;  // guards arrived
std::condition_variable cv;
int arrived = 0;
void onPresence(int present) {
    std::lock_guard<std::mutex> lock(mutex);
    // A notice with present 0 adds nothing, so arrived counts arrivals only.
    arrived += present;
    cv.notify_all();
}

// A missing symbol gives null, which the guard after the lookups turns into exit code 1.
template <typename T>
T sym(void* h, const char* name) {
    return reinterpret_cast<T>(dlsym(h, name));
}
}  // namespace

int main() {
    // The bus and dev live outside the loop, so the controller plugged in during round 0 is still
    // there when round 1 calls dllInit.
    kpad::test::FakeBus bus;
    bus.setAsProcessBus();
    std::unique_ptr<kpad::test::FakeDevice> dev;
    for (int round = 0; round < 2; ++round) {
        // RTLD_LOCAL keeps the library's symbols out of the global namespace, so nothing else
        // holds them when dlclose unloads it.
        void* h = dlopen(KPAD_SO, RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            std::fprintf(stderr, "dlopen: %s\n", dlerror());
            return 1;
        }
        auto init = sym<bool (*)()>(h, "dllInit");
        auto lastErr = sym<int (*)()>(h, "GetLastErr");
        auto mode = sym<bool (*)(int)>(h, "setMode");
        auto presence = sym<bool (*)(KpPresenceFn)>(h, "SetFindDeviceFunc");
        auto props = sym<void (*)(int, ProfileProperties*)>(h, "GetPropertiesByProfileIndex");
        if (!init || !lastErr || !mode || !presence || !props) return 1;

        check(lastErr() == -1, "GetLastErr before Init is -1");
        check(!presence(onPresence), "registration before Init is refused");
        check(!mode(1), "a command before Init fails");
        ProfileProperties p{};
        props(1, &p);  // must not crash

        // Round 0 starts with no controller and needs the later arrival to be reported within 3
        // seconds; round 1 expects dllInit to find that same device.
        if (round == 0) {
            check(!init(), "dllInit without a controller is false");
            check(lastErr() == 3, "GetLastErr after a search that found nothing is 3");
            check(presence(onPresence), "registration after Init");
            dev = std::make_unique<kpad::test::FakeDevice>(bus.dir(), "ctl");
            dev->setRule([](const Bytes& out) { return std::vector<Bytes>{kpad::test::answer(out[2], {1})}; });
            std::unique_lock<std::mutex> lock(mutex);
            check(cv.wait_for(lock, std::chrono::seconds(3), [] { return arrived == 1; }),
                  "a controller plugged in later is reported");
        } else {
            check(init(), "dllInit finds the controller");
            presence(onPresence);
        }
        // The device's rule answers each output report by echoing its third byte, so setMode can
        // succeed.
        dev->send(kpad::test::answer(0x07, {0, 1, 2, 3, 4, 5, 6, 7, 8}));
        check(mode(2), "setMode is answered");
        check(dlclose(h) == 0, "dlclose");
    }
    // The whole program is reported as a single test: "1 passed, 0 failed" or "0 passed, 1
    // failed".
    std::printf("%d passed, %d failed\n", failures ? 0 : 1, failures ? 1 : 0);
    return failures ? 1 : 0;
}
