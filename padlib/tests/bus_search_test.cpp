// The search and the watch on a bus that holds socket files which do not
// behave: neither may block for long, and an interface that refused is
// tried again until it answers.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include <cerrno>
#include <optional>

#include "exchange/diagnosis.h"
#include "fake_device.h"
#include "odd_socket.h"
#include "silent_sockets.h"
#include "transport/backend.h"

namespace kpad {
namespace {

using test::FakeBus;
using test::FakeDevice;
using test::Oddity;
using test::OddSocket;

// Generous: only a search or a watch that hangs may run into these.
constexpr int kSearchLimitMs = 3000;
constexpr int kNoticeLimitMs = 5000;

const Oddity kOddities[] = {Oddity::NotListening, Oddity::NeverAccepts, Oddity::QueueFull};

// Runs f on a thread of its own and waits at most limitMs for it. When it
// takes longer, release() must free it (close what it is blocked on); the
// thread is joined either way, so nothing outlives the test.
bool finishesWithin(int limitMs, const std::function<void()>& f, const std::function<void()>& release) {
    std::promise<void> done;
    auto finished = done.get_future();
    std::thread t([&] {
        f();
        done.set_value();
    });
    const bool inTime = finished.wait_for(std::chrono::milliseconds(limitMs)) == std::future_status::ready;
    if (!inTime) release();
    t.join();
    return inTime;
}

struct Notice {
    bool inTime = false;
    WatchEvent event = WatchEvent::Stop;
    std::string path;
};

// The watcher's next notice, or inTime false after limitMs; then release()
// frees a watcher blocked on a socket and the watcher is stopped.
Notice nextNotice(Watcher& w, int limitMs, const std::function<void()>& release) {
    Notice n;
    n.inTime = finishesWithin(limitMs, [&] { n.event = w.wait(&n.path); }, [&] {
        release();
        w.stop();
    });
    return n;
}

std::shared_ptr<Connection> noConnection() { return nullptr; }

TEST(BusSearch, OddInterfaceListedFirstDoesNotHoldUpTheSearch) {
    for (Oddity oddity : kOddities) {
        SCOPED_TRACE(test::name(oddity));
        FakeBus bus;
        OddSocket odd(bus.dir(), "a-odd", oddity);
        FakeDevice ctl(bus.dir(), "b-ctl");
        auto backend = makeVirtualBusBackend(bus.dir());
        std::atomic<int> err{0};
        std::shared_ptr<Connection> conn;
        EXPECT_TRUE(finishesWithin(kSearchLimitMs, [&] { conn = backend->openController(err); },
                                   [&] { odd.close(); }));
        ASSERT_TRUE(conn);
        EXPECT_EQ(conn->path(), bus.dir() + "/b-ctl");
        EXPECT_EQ(err, 0);
    }
}

TEST(BusSearch, ControllerThatRefusedTheSearchIsReportedOnceItAnswers) {
    // The socket file exists before the watcher, so no inotify event tells
    // of it: only the search saw it refuse.
    for (Oddity oddity : kOddities) {
        SCOPED_TRACE(test::name(oddity));
        FakeBus bus;
        OddSocket ctl(bus.dir(), "ctl", oddity);
        auto backend = makeVirtualBusBackend(bus.dir());
        auto watcher = backend->makeWatcher(noConnection);
        std::atomic<int> err{0};
        std::shared_ptr<Connection> conn;
        ASSERT_TRUE(finishesWithin(kSearchLimitMs, [&] { conn = backend->openController(err); },
                                   [&] { ctl.close(); }));
        EXPECT_FALSE(conn);
        EXPECT_EQ(err, kErrEnumeration);

        ctl.answer();
        Notice n = nextNotice(*watcher, kNoticeLimitMs, [&] { ctl.close(); });
        EXPECT_TRUE(n.inTime) << "never tried again";
        EXPECT_EQ(n.event, WatchEvent::Arrival);
        EXPECT_EQ(n.path, ctl.path());
    }
}

TEST(BusWatch, OddInterfacesAppearingDoNotKeepTheWatcherFromAnArrival) {
    // Several at once: each is tried again and again while the controller
    // arrives.
    FakeBus bus;
    auto watcher = makeVirtualBusBackend(bus.dir())->makeWatcher(noConnection);
    std::vector<std::unique_ptr<OddSocket>> odd;
    int i = 0;
    for (Oddity oddity : kOddities)
        for (int copy = 0; copy < 2; ++copy)
            odd.push_back(std::make_unique<OddSocket>(bus.dir(), "a-odd" + std::to_string(i++), oddity));
    FakeDevice ctl(bus.dir(), "b-ctl");
    Notice n = nextNotice(*watcher, kNoticeLimitMs, [&] { odd.clear(); });
    EXPECT_TRUE(n.inTime) << "the watcher is blocked on an odd interface";
    EXPECT_EQ(n.event, WatchEvent::Arrival);
    EXPECT_EQ(n.path, bus.dir() + "/b-ctl");
}

// One socket file on the bus: what the diagnosis makes of it, and the
// verdict. Through the same probe the search uses, so none of them blocks.
TEST(BusDiagnosis, EachSocketFileIsNamedForWhatOpeningItGives) {
    enum Kind { Nothing, Controller, HeldController, Foreign, Keyboard, Odd };
    struct Case {
        const char* what;
        Kind kind;
        Oddity oddity;  // Odd only
        std::optional<InterfaceDiagnosis::State> state;  // nothing: not listed
        int error;
        Verdict verdict;
    } cases[] = {
        {"empty bus", Nothing, {}, std::nullopt, 0, Verdict::NoDevice},
        {"controller answers", Controller, {}, InterfaceDiagnosis::Openable, 0, Verdict::Openable},
        {"controller held by the library", HeldController, {}, InterfaceDiagnosis::Held, 0, Verdict::Open},
        {"another vendor's device", Foreign, {}, std::nullopt, 0, Verdict::NoDevice},
        {"the controller's keyboard interface", Keyboard, {}, std::nullopt, 0, Verdict::NoDevice},
        {"file left behind, nobody listens", Odd, Oddity::NotListening, std::nullopt, 0, Verdict::NoDevice},
        // It may serve another program or be stuck: nothing tells which.
        {"listens, never greets: not answering", Odd, Oddity::NeverAccepts, InterfaceDiagnosis::Failed, ETIMEDOUT,
         Verdict::NotOpenable},
        {"listen queue full", Odd, Oddity::QueueFull, InterfaceDiagnosis::Failed, EBUSY, Verdict::NotOpenable},
        {"permission denied", Odd, Oddity::Denied, InterfaceDiagnosis::Failed, EACCES, Verdict::NotOpenable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeBus bus;
        std::unique_ptr<FakeDevice> device;
        std::unique_ptr<OddSocket> odd;
        test::Descriptor desc;
        if (c.kind == Foreign) desc.vendorId = 0x046D;
        if (c.kind == Keyboard) desc.usagePage = kKeyboardUsagePage;
        if (c.kind == Controller || c.kind == HeldController || c.kind == Foreign || c.kind == Keyboard)
            device = std::make_unique<FakeDevice>(bus.dir(), "ctl", desc);
        if (c.kind == Odd) odd = std::make_unique<OddSocket>(bus.dir(), "ctl", c.oddity);
        auto backend = makeVirtualBusBackend(bus.dir());
        std::shared_ptr<Connection> held;
        if (c.kind == HeldController) {
            std::atomic<int> err{0};
            held = backend->openController(err);
            ASSERT_TRUE(held);
        }
        std::vector<InterfaceDiagnosis> found;
        test::FileModesApply modes;
        ASSERT_TRUE(finishesWithin(kSearchLimitMs, [&] { found = backend->diagnose(held.get()).interfaces; }, [&] {
            if (odd) odd->close();
        }));
        EXPECT_EQ(backend->busDir(), bus.dir());
        const Summary summary = summarise(found);
        EXPECT_EQ(summary.verdict, c.verdict);
        EXPECT_EQ(summary.error, c.error);
        if (!c.state) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        const InterfaceDiagnosis& d = found.front();
        EXPECT_EQ(d.path, bus.dir() + "/ctl");
        EXPECT_EQ(d.state, *c.state);
        EXPECT_EQ(d.error, c.error);
        EXPECT_EQ(d.owner, long(::geteuid()));
        if (c.kind == Odd && c.oddity == Oddity::Denied) {
            EXPECT_EQ(d.mode, 0u);
        }
        if (d.state != InterfaceDiagnosis::Failed) {
            EXPECT_EQ(d.vendorId, kVendorId);
            EXPECT_EQ(d.usagePage, kVendorUsagePage);
        }
    }
}

// A bus full of programs that listen and never answer: the diagnosis
// looks at them together (one after another, 60 of them took 15 s), once
// each, and names each one not answering.
TEST(BusDiagnosis, SilentSocketsAreLookedAtTogetherOnceEach) {
    FakeBus bus;
    test::SilentSockets silent(bus.dir(), 60);
    auto backend = makeVirtualBusBackend(bus.dir());
    BusDiagnosis found;
    ASSERT_TRUE(finishesWithin(kSearchLimitMs, [&] { found = backend->diagnose(nullptr); }, [] {}))
        << "the sockets were looked at one after another";
    EXPECT_EQ(found.notExamined, 0);
    EXPECT_EQ(found.busError, 0);
    ASSERT_EQ(found.interfaces.size(), silent.paths().size());
    for (size_t i = 0; i < found.interfaces.size(); ++i) {
        EXPECT_EQ(found.interfaces[i].path, silent.paths()[i]);
        EXPECT_EQ(found.interfaces[i].state, InterfaceDiagnosis::Failed);
        EXPECT_EQ(found.interfaces[i].error, ETIMEDOUT);
    }
    EXPECT_EQ(summarise(found.interfaces).error, ETIMEDOUT);
    EXPECT_EQ(silent.connections(), std::vector<size_t>(silent.paths().size(), 1));
}

// More than one look has time for: what is left is counted, not waited for,
// and nothing is connected to twice.
TEST(BusDiagnosis, WhatThereIsNoTimeForIsCounted) {
    test::raiseDescriptorLimit();
    const size_t count = 1500;
    if (test::descriptorLimit() < 2 * count + 600) GTEST_SKIP() << "too few file descriptors";
    FakeBus bus;
    test::SilentSockets silent(bus.dir(), count);
    auto backend = makeVirtualBusBackend(bus.dir());
    BusDiagnosis found;
    ASSERT_TRUE(finishesWithin(kSearchLimitMs, [&] { found = backend->diagnose(nullptr); }, [] {}));
    EXPECT_GT(found.notExamined, 0);
    EXPECT_EQ(found.interfaces.size() + size_t(found.notExamined), count);
    size_t connected = 0;
    for (size_t n : silent.connections()) {
        EXPECT_LE(n, 1u);
        connected += n;
    }
    EXPECT_EQ(connected, found.interfaces.size());
}

// Init's search over the same kind of bus: the controller sorted after them
// is found, each silent socket before it is connected to once.
TEST(BusSearch, SilentSocketsBeforeTheControllerAreLookedAtTogether) {
    FakeBus bus;
    test::SilentSockets silent(bus.dir(), 60);
    FakeDevice ctl(bus.dir(), "zz-ctl");
    auto backend = makeVirtualBusBackend(bus.dir());
    std::atomic<int> err{0};
    std::shared_ptr<Connection> conn;
    ASSERT_TRUE(finishesWithin(kSearchLimitMs, [&] { conn = backend->openController(err); }, [] {}))
        << "the sockets were looked at one after another";
    ASSERT_TRUE(conn);
    EXPECT_EQ(conn->path(), bus.dir() + "/zz-ctl");
    EXPECT_EQ(silent.connections(), std::vector<size_t>(silent.paths().size(), 1));
}

TEST(BusDiagnosis, OpenableControllerIsOpenedOnlyForTheLook) {
    FakeBus bus;
    FakeDevice ctl(bus.dir(), "ctl");
    auto backend = makeVirtualBusBackend(bus.dir());
    auto found = backend->diagnose(nullptr).interfaces;
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].state, InterfaceDiagnosis::Openable);
    // The look let go of it: the library's search gets it next.
    std::atomic<int> err{0};
    std::shared_ptr<Connection> conn;
    ASSERT_TRUE(finishesWithin(kSearchLimitMs, [&] { conn = backend->openController(err); }, [] {}));
    ASSERT_TRUE(conn);
    EXPECT_TRUE(ctl.waitConnected(kNoticeLimitMs));
}

}  // namespace
}  // namespace kpad
