/*
 * Gives every test in the process one shared bus directory, one fake controller named "ctl" and
 * one library instance, all created on the first call to device(). The presence callback
 * registered there logs each value together with whether the library held the device open at that
 * moment, and wakes the waiters. SetUp() brings the controller back to a known state before each
 * test, and the rule helpers install answers by code.
 */
#include "library_fixture.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "exchange/library.h"
#include "karvonitepad.h"

namespace kpad::test {

namespace {
std::mutex presenceMutex;  // guards presence
std::condition_variable presenceChanged;
std::vector<int> presence;
std::vector<bool> presenceOpen;

void onPresence(int present) {
    auto lib = library();
    // The open state is sampled inside the callback, so a test can tell whether a removal was
    // reported before or after the library closed the device.
    bool open = lib && lib->device.isOpen();
    {
        std::lock_guard<std::mutex> lock(presenceMutex);
        presence.push_back(present);
        presenceOpen.push_back(open);
    }
    presenceChanged.notify_all();
}
}  // namespace

FakeBus& LibraryTest::bus() {
    static FakeBus b;
    return b;
}

FakeDevice& LibraryTest::device() {
    // Created once and never deleted; the bus is exported and the controller already listens
    // before dllInit() runs.
    static FakeDevice* d = [] {
        bus().setAsProcessBus();
        auto* dev = new FakeDevice(bus().dir(), "ctl");
        dllInit();
        SetFindDeviceFunc(onPresence);
        return dev;
    }();
    return *d;
}

void LibraryTest::SetUp() {
    FakeDevice& d = device();
    d.setRule(nullptr);
    // Does nothing when still serving; restores the controller after a test that unplugged it.
    d.plug();
    ASSERT_TRUE(waitOpen(true, 3000)) << "the library did not open the fake controller";
    ASSERT_TRUE(d.waitConnected(3000));
    // Cleared only after the connection is up, so the reports sent while opening are not counted
    // by the test.
    d.clearReceived();
}

bool LibraryTest::waitOpen(bool open, int timeoutMs) {
    auto lib = library();
    return lib && lib->device.waitOpen(open, timeoutMs);
}

std::vector<int> LibraryTest::presenceEvents() {
    std::lock_guard<std::mutex> lock(presenceMutex);
    return presence;
}

std::vector<bool> LibraryTest::presenceWhileOpen() {
    std::lock_guard<std::mutex> lock(presenceMutex);
    return presenceOpen;
}

void LibraryTest::clearPresenceEvents() {
    std::lock_guard<std::mutex> lock(presenceMutex);
    presence.clear();
    presenceOpen.clear();
}

bool LibraryTest::waitPresenceEvents(size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(presenceMutex);
    return presenceChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return presence.size() >= count; });
}

void LibraryTest::answerCode(uint8_t code, std::vector<Bytes> answers) {
    device().setRule([code, answers](const Bytes& out) {
        // Only byte 2 is compared: an output report {id, len, 0x01, ...} gets the answers for code
        // 0x01, and reports of two bytes or fewer get none.
        return out.size() > 2 && out[2] == code ? answers : std::vector<Bytes>{};
    });
}

void LibraryTest::answerAll(const Bytes& rest, bool withSub) {
    device().setRule([rest, withSub](const Bytes& out) {
        if (out.size() < 4) return std::vector<Bytes>{};
        Bytes body(1 + rest.size());
        // Example: an output report with code 0x67 and byte 3 equal to 5, with withSub and rest
        // {9}, is answered with answer(0x67, {5, 9}); without withSub the body is {1, 9}. Reports
        // under 4 bytes get no answer.
        body[0] = uint8_t(withSub ? out[3] : 1);
        std::copy(rest.begin(), rest.end(), body.begin() + 1);
        return std::vector<Bytes>{answer(out[2], body)};
    });
}

}  // namespace kpad::test
