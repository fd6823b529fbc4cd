// The search and the watch on a bus that holds socket files which do not
// behave: neither may block for long, and an interface that refused is
// tried again until it answers.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "fake_device.h"
#include "odd_socket.h"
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

}  // namespace
}  // namespace kpad
