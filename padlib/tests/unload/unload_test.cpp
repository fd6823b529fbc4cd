// Loads the shared library, uses it with a live controller and unloads it:
// every library thread must be gone and no freed state touched (run under
// AddressSanitizer in CI).
#include <dlfcn.h>

#include <cstdio>

#include "fake_device.h"
#include "karvonitepad.h"

using kpad::test::Bytes;

static int fail(const char* what) {
    std::fprintf(stderr, "FAILED: %s (%s)\n", what, dlerror() ? dlerror() : "");
    return 1;
}

int main() {
    kpad::test::FakeBus bus;
    bus.setAsProcessBus();
    kpad::test::FakeDevice dev(bus.dir(), "ctl");
    dev.setRule([](const Bytes& out) {
        return std::vector<Bytes>{kpad::test::answer(out[2], {1})};
    });
    for (int round = 0; round < 2; ++round) {
        void* h = dlopen(KPAD_SO, RTLD_NOW | RTLD_LOCAL);
        if (!h) return fail("dlopen");
        auto init = reinterpret_cast<bool (*)()>(dlsym(h, "dllInit"));
        auto mode = reinterpret_cast<bool (*)(int)>(dlsym(h, "setMode"));
        auto presence = reinterpret_cast<bool (*)(KpPresenceFn)>(dlsym(h, "SetFindDeviceFunc"));
        if (!init || !mode || !presence) return fail("dlsym");
        if (!init()) return fail("dllInit found no controller");
        presence([](int) {});
        dev.send(kpad::test::answer(0x07, {0, 1, 2, 3, 4, 5, 6, 7, 8}));
        if (!mode(2)) return fail("setMode was not answered");
        if (dlclose(h) != 0) return fail("dlclose");
    }
    std::printf("1 passed, 0 failed\n");
    return 0;
}
