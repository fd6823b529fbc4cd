// Finding the controller on the bus, plug and unplug, and reports that are
// not what they should be.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <random>
#include <thread>

#include "exchange/library.h"
#include "karvonitepad.h"
#include "library_fixture.h"
#include "transport/backend.h"

namespace kpad {
namespace {

using test::answer;
using test::Bytes;
using test::Descriptor;
using test::FakeBus;
using test::FakeDevice;

// Each case builds a fresh bus with its interfaces and opens through the backend directly, without
// the library, then checks the chosen path or the enumeration error.
TEST(VirtualBus, PicksTheFirstVendorInterfaceWithAcceptedIds) {
    struct Iface {
        const char* name;
        Descriptor desc;
    };
    struct Case {
        const char* what;
        std::vector<Iface> ifaces;
        const char* expected;  // nullptr: none accepted
    };
    const Descriptor vendor{};  // the vendor interface of the default product
    auto withProduct = [&](uint16_t productId) {
        Descriptor d = vendor;
        d.productId = productId;
        return d;
    };
    Descriptor keyboard = vendor;
    keyboard.usagePage = kKeyboardUsagePage;
    Descriptor otherVendor = vendor;
    otherVendor.vendorId = kVendorId + 1;
    std::vector<Case> cases = {
        {"keyboard interface listed first is skipped", {{"a-kbd", keyboard}, {"b-vendor", vendor}}, "b-vendor"},
        {"other product of the vendor", {{"x", withProduct(0xE02E)}}, nullptr},
        {"other vendor", {{"x", otherVendor}}, nullptr},
        {"order is by name", {{"b", vendor}, {"a", withProduct(kProductIds[1])}}, "a"},
    };
    // Every entry of kProductIds must be accepted on its own.
    for (uint16_t id : kProductIds) cases.push_back({"an accepted product ID", {{"x", withProduct(id)}}, "x"});
    for (const auto& c : cases) {
        FakeBus bus;
        std::vector<std::unique_ptr<FakeDevice>> devs;
        for (const auto& i : c.ifaces) devs.push_back(std::make_unique<FakeDevice>(bus.dir(), i.name, i.desc));
        // Written by openController() on failure; a success must leave it at 0.
        std::atomic<int> err{0};
        auto conn = makeVirtualBusBackend(bus.dir())->openController(err);
        if (c.expected) {
            ASSERT_TRUE(conn) << c.what;
            EXPECT_EQ(conn->path(), bus.dir() + "/" + c.expected) << c.what;
            EXPECT_EQ(err, 0) << c.what;
        } else {
            EXPECT_FALSE(conn) << c.what;
            EXPECT_EQ(err, kErrEnumeration) << c.what;
        }
    }
}

TEST(VirtualBus, MissingDirectoryIsAnEnumerationFailure) {
    std::atomic<int> err{0};
    EXPECT_FALSE(makeVirtualBusBackend("/nonexistent/kpad-bus")->openController(err));
    EXPECT_EQ(err, kErrEnumeration);
}

TEST(VirtualBus, ControllerStartedAfterTheLibraryIsNoticed) {
    // The library is started on a bus directory nobody has created yet.
    FakeBus parent;
    const std::string dir = parent.dir() + "/bus";
    auto backend = makeVirtualBusBackend(dir);
    // The factory returns no connection; only the watcher's report of the new socket file is under
    // test.
    auto watcher = backend->makeWatcher([] { return std::shared_ptr<Connection>(); });
    std::string path;
    WatchEvent event = WatchEvent::Stop;
    // wait() runs on its own thread and has to return once the controller appears under the
    // directory that did not exist yet.
    std::thread waiting([&] { event = watcher->wait(&path); });
    FakeDevice dev(dir, "ctl");
    waiting.join();
    EXPECT_EQ(event, WatchEvent::Arrival);
    EXPECT_EQ(path, dir + "/ctl");
}

class PlugTest : public test::LibraryTest {};

TEST_F(PlugTest, UnplugReportsRemovalBeforeClosingThenPlugReopens) {
    // Set before the unplug, so the setMode() after replugging gets an answer.
    answerCode(0x01, {answer(0x01, {1})});
    clearPresenceEvents();
    device().unplug();
    ASSERT_TRUE(waitPresenceEvents(1, 2000));
    ASSERT_TRUE(waitOpen(false, 2000));
    EXPECT_EQ(presenceEvents(), std::vector<int>{0});
    // true means the callback ran while the device was still open: removal is reported first, then
    // the device is closed.
    EXPECT_EQ(presenceWhileOpen(), std::vector<bool>{true});  // reported, then closed

    // A command now fails at once: nothing is open.
    EXPECT_FALSE(setMode(2));
    EXPECT_EQ(GetLastErr(), 1);

    device().plug();
    // The second value, 1, is the arrival after replugging.
    ASSERT_TRUE(waitPresenceEvents(2, 2000));
    EXPECT_EQ(presenceEvents(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(setMode(2));
}

TEST_F(PlugTest, EveryRemovalIsReportedAcrossRepeatedCycles) {
    // A new connection may reuse a freed one's address; it must still count
    // as new.
    clearPresenceEvents();
    std::vector<int> expected;
    // Five cycles, each of which must add a 0 and then a 1, in that order.
    for (int cycle = 0; cycle < 5; ++cycle) {
        device().unplug();
        expected.push_back(0);
        ASSERT_TRUE(waitPresenceEvents(expected.size(), 2000)) << "removal " << cycle;
        device().plug();
        expected.push_back(1);
        ASSERT_TRUE(waitPresenceEvents(expected.size(), 2000)) << "arrival " << cycle;
    }
    EXPECT_EQ(presenceEvents(), expected);
}

TEST_F(PlugTest, InterfaceThatHangsUpAndAcceptsAgainIsReopened) {
    clearPresenceEvents();
    // The socket file stays, so the library sees the hang-up as a removal and reconnects to the
    // same file as an arrival.
    device().dropConnection();
    ASSERT_TRUE(waitPresenceEvents(2, 3000));
    EXPECT_EQ(presenceEvents(), (std::vector<int>{0, 1}));
    answerCode(0x01, {answer(0x01, {1})});
    EXPECT_TRUE(setMode(0));
}

TEST_F(PlugTest, DiagnosisNamesTheHeldControllerThenItsAbsence) {
    KpDiagnosis d;
    // Filled with 0x5A so the checks below catch fields that KpDiagnose leaves unwritten.
    std::memset(&d, 0x5A, sizeof d);
    EXPECT_EQ(KpDiagnose(&d), KP_DIAG_OPEN);
    EXPECT_EQ(d.verdict, KP_DIAG_OPEN);
    EXPECT_EQ(d.error, 0);
    EXPECT_EQ(std::string(d.bus), bus().dir());
    EXPECT_STRNE(d.libraryVersion, "");
    ASSERT_EQ(d.interfaceCount, 1);
    EXPECT_EQ(std::string(d.interfaces[0].path), bus().dir() + "/ctl");
    EXPECT_EQ(d.interfaces[0].state, KP_IFACE_HELD);
    EXPECT_EQ(d.interfaces[0].vendorId, kVendorId);
    // The test process created the socket file, so its effective uid is the expected owner.
    EXPECT_EQ(d.interfaces[0].owner, int64_t(::geteuid()));
    // The rest of the record is zero-filled, not left as it was.
    EXPECT_EQ(d.interfaces[1].path[0], '\0');
    EXPECT_EQ(d.interfaces[1].mode, 0u);

    clearPresenceEvents();
    device().unplug();
    ASSERT_TRUE(waitOpen(false, 2000));
    // With the only socket file gone, no interface is listed.
    EXPECT_EQ(KpDiagnose(&d), KP_DIAG_NO_DEVICE);
    EXPECT_EQ(d.interfaceCount, 0);
    EXPECT_EQ(KpDiagnose(nullptr), -1);
    device().plug();
    // The arrival is reported before the next test looks.
    ASSERT_TRUE(waitPresenceEvents(2, 2000));
}

TEST_F(PlugTest, SiblingInterfaceArrivingKeepsTheWorkingConnection) {
    answerCode(0x01, {answer(0x01, {1})});
    clearPresenceEvents();
    Descriptor keyboardInterface;
    keyboardInterface.usagePage = kKeyboardUsagePage;
    // The name sorts before "ctl" and the usage page is the keyboard one, so the library looks at
    // it but must keep its connection to "ctl".
    FakeDevice keyboard(bus().dir(), "aa-keyboard", keyboardInterface);
    ASSERT_TRUE(keyboard.waitConnections(1, 2000));
    EXPECT_TRUE(setMode(2));
    EXPECT_TRUE(device().connected());
    EXPECT_TRUE(presenceEvents().empty());
}

TEST_F(PlugTest, ForeignInterfaceArrivingIsIgnored) {
    clearPresenceEvents();
    {
        // An interface with other IDs; leaving the block unplugs it through the destructor.
        FakeDevice mouse(bus().dir(), "zz-mouse", {0x046D, 0xC077, 0x0001, 8});
        ASSERT_TRUE(mouse.waitConnections(1, 2000));  // the library looked at it
    }
    answerCode(0x01, {answer(0x01, {1})});
    EXPECT_TRUE(setMode(0));
    EXPECT_TRUE(presenceEvents().empty());
}

TEST_F(PlugTest, SecondPresenceRegistrationIsRefused) {
    // device() registered the fixture's callback first, so this one is refused.
    EXPECT_FALSE(SetFindDeviceFunc([](int) {}));
}

TEST_F(PlugTest, MalformedReportsNeverDisturbTheExchange) {
    // A fixed seed makes the flood the same on every run.
    std::mt19937 rng(7);
    // Every length from 0 to 65, random content, many codes: a flood while
    // commands keep working.
    std::thread flood([&] {
        for (int round = 0; round < 20; ++round)
            for (int len = 0; len <= 65; ++len) {
                Bytes r(len);
                for (auto& b : r) b = uint8_t(rng());
                // Odd rounds put a code from 0x41 to 0x53 in byte 2 (round 1 gives 0x41, round 19
                // gives 0x53).
                if (len > 2 && round % 2) r[2] = uint8_t(0x40 + round);  // codes that handlers know
                device().send(r);
            }
    });
    answerCode(0x01, {answer(0x01, {1})});
    int answered = 0;
    // setMode() results are summed, each success adding 1.
    for (int i = 0; i < 20; ++i) answered += setMode(2);
    flood.join();
    EXPECT_EQ(answered, 20);
}

}  // namespace
}  // namespace kpad
