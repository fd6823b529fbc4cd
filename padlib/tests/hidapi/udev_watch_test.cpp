// Which udev events the hidapi backend's watcher reports, and what the
// library makes of them when one controller comes and goes as several
// hidraw interfaces. Events are recorded ones; hidapi is the stand-in.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "events/callbacks.h"
#include "exchange/library.h"
#include "fake_hidapi.h"
#include "transport/udev_events.h"
#include "udev_recording.h"

namespace kpad::test {
namespace {

// Upper bound for every blocking wait in this file; a passing run returns long before it, so
// reaching it means a call hung, and the test fails instead of hanging.
constexpr int kBoundMs = 5000;  // only a hung call reaches it

// wait() on another thread, stopped if it does not return within the bound.
std::pair<WatchEvent, std::string> waitBounded(Watcher& watcher) {
    // The async thread writes this through the reference capture, so it must stay alive until that
    // thread has returned.
    std::string path;
    auto result = std::async(std::launch::async, [&] { return watcher.wait(&path); });
    // A std::async future blocks in its destructor until the task ends, so a hung wait() has to be
    // ended here rather than left behind.
    if (result.wait_for(std::chrono::milliseconds(kBoundMs)) != std::future_status::ready) {
        // stop() is what makes the blocked wait() return; without it the wait() below would block
        // forever.
        watcher.stop();
        // Joins the task so it no longer writes path or uses watcher once this function returns.
        result.wait();
        ADD_FAILURE() << "wait() did not return";
        // Stop with an empty path makes the caller's own expectations fail as well.
        return {WatchEvent::Stop, ""};
    }
    return {result.get(), path};
}

// Each case pushes its event and then an added marker node. The watcher takes events in order, so
// its first report is the case's event when that is reported, and the marker otherwise. Arrivals
// are expected only for hidraw add events whose HID_ID gives the vendor and an accepted product,
// on either bus. Removals are expected for any hidraw node that has a path, whatever its parent
// says.
TEST(UdevWatch, ReportsAddedControllersAndEveryRemovedNode) {
    const std::string node = "/dev/hidraw3";
    // An add event with matching IDs but an empty node path.
    UdevEvent noNode = added("");
    UdevEvent inputAdd = added(node);
    // Matching IDs under another subsystem, so only the subsystem check can pass it over.
    inputAdd.subsystem = "input";
    struct Case {
        const char* what;
        UdevEvent event;
        std::optional<WatchEvent> expected;  // nothing: the event is passed over
    } cases[] = {
        {"E02D added", added(node), WatchEvent::Arrival},
        {"E00B added", added(node, kVendorId, 0xE00B), WatchEvent::Arrival},
        {"E02F added", added(node, kVendorId, 0xE02F), WatchEvent::Arrival},
        {"over Bluetooth", added(node, kVendorId, kT8AirProductId, 0x0005), WatchEvent::Arrival},
        {"IDs in lower case", {"add", "hidraw", node, "0003:00002345:0000e02d"}, WatchEvent::Arrival},
        {"other product of the vendor", added(node, kVendorId, 0xE02E), std::nullopt},
        {"other vendor", added(node, 0x046D, 0xC077), std::nullopt},
        {"no hid parent", {"add", "hidraw", node, ""}, std::nullopt},
        {"HID_ID that does not parse", {"add", "hidraw", node, "usb:2345:e02d"}, std::nullopt},
        {"HID_ID cut short", {"add", "hidraw", node, "0003:00002345"}, std::nullopt},
        {"added without a node", noNode, std::nullopt},
        {"not a hidraw node", inputAdd, std::nullopt},
        {"controller's node changed", {"change", "hidraw", node, "0003:00002345:0000E02D"}, std::nullopt},
        {"controller's node bound", {"bind", "hidraw", node, "0003:00002345:0000E02D"}, std::nullopt},
        {"any hidraw node removed", removed(node), WatchEvent::Removal},
        {"removed with its parent still readable",
         {"remove", "hidraw", node, "0003:0000046D:0000C077"}, WatchEvent::Removal},
        {"removed without a node", removed(""), std::nullopt},
        {"not a hidraw node removed", {"remove", "input", node, ""}, std::nullopt},
    };
    // Reset once for the whole loop; each case makes its own recording, backend and watcher below.
    fakeHidapi().reset();
    for (const auto& c : cases) {
        // A fresh recording per case, so no event left queued by one case can reach the next
        // case's watcher.
        UdevRecording rec;
        auto backend = makeHidapiBackend(rec.factory());
        auto watcher = backend->makeWatcher(nullptr);
        // A passed-over event leaves the marker as the first notice.
        const std::string marker = "/dev/hidraw-marker";
        // Pushed before the marker: the order of the two pushes is what lets the first report tell
        // the cases apart.
        rec.push(c.event);
        rec.push(added(marker));
        auto [event, path] = waitBounded(*watcher);
        if (c.expected) {
            EXPECT_EQ(event, *c.expected) << c.what;
            // A reported event carries the case's node, not the marker's.
            EXPECT_EQ(path, node) << c.what;
        } else {
            EXPECT_EQ(event, WatchEvent::Arrival) << c.what;
            EXPECT_EQ(path, marker) << c.what;
        }
    }
}

// stop() may run before or after the other thread enters wait(). Either way wait() must return
// Stop, so a stop that comes first has to stay in effect.
TEST(UdevWatch, StopEndsAWaitWithNothingPending) {
    fakeHidapi().reset();
    UdevRecording rec;
    auto backend = makeHidapiBackend(rec.factory());
    auto watcher = backend->makeWatcher(nullptr);
    auto result = std::async(std::launch::async, [&] {
        std::string path;
        return watcher->wait(&path);
    });
    watcher->stop();
    ASSERT_EQ(result.wait_for(std::chrono::milliseconds(kBoundMs)), std::future_status::ready);
    EXPECT_EQ(result.get(), WatchEvent::Stop);
}

// A monitor whose descriptor reports an error or hang-up and never data, as
// a netlink socket after an overrun or a closed one does.
class BrokenSource : public UdevEventSource {
public:
    enum Kind { HungUp, Error, Closed };
    // looks counts every fd() call as one look at the monitor; a watcher that spins on a broken
    // descriptor drives it up fast.
    BrokenSource(Kind kind, std::atomic<int>* looks) : looks_(looks) {
        int p[2] = {-1, -1};
        // Closed needs no pipe. A failing pipe2 throws out of the constructor, and so out of the
        // factory that builds the source.
        if (kind != Closed && ::pipe2(p, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        switch (kind) {
        case HungUp:  // the read end of a pipe nobody writes to any more
            ::close(p[1]);
            // With no write end open, poll reports POLLHUP on this end and read returns 0, never
            // data.
            fd_ = p[0];
            break;
        case Error:  // the write end of a pipe nobody reads
            ::close(p[0]);
            // poll on a pipe's write end with no reader left reports POLLERR.
            fd_ = p[1];
            break;
        case Closed:  // a descriptor number that is not open
            // poll reports POLLNVAL for a number that is not an open descriptor.
            fd_ = 1 << 20;
            break;
        }
        // The destructor closes only a descriptor this object created; the Closed number is never
        // passed to close().
        owned_ = kind != Closed;
    }
    ~BrokenSource() override {
        if (owned_) ::close(fd_);
    }
    int fd() const override {
        ++*looks_;
        return fd_;
    }
    // Never yields an event, so the only thing the watcher can learn from this source is its
    // descriptor's state.
    std::optional<UdevEvent> receive() override { return std::nullopt; }

private:
    std::atomic<int>* looks_;
    int fd_ = -1;
    bool owned_ = false;
};

// The factory's first call yields a broken source and later calls yield the recording's. opened
// ending at 2 means the watcher reopened once after the broken monitor and then stayed with the
// working one. The pushed add shows that the reopened monitor is actually read.
TEST(UdevWatch, BrokenMonitorIsReopenedNotSpunOn) {
    const std::pair<const char*, BrokenSource::Kind> kinds[] = {
        {"hang-up", BrokenSource::HungUp}, {"error", BrokenSource::Error}, {"closed", BrokenSource::Closed}};
    fakeHidapi().reset();
    for (const auto& [what, kind] : kinds) {
        // The first monitor is broken, the one opened after it works.
        UdevRecording rec;
        std::atomic<int> looks{0}, opened{0};
        // Taken once outside the lambda, so every later open reads the same recording.
        UdevSourceFactory fresh = rec.factory();
        // kind is captured by copy under its own name because a lambda cannot capture a structured
        // binding before C++20.
        auto backend = makeHidapiBackend([&, kind = kind]() -> std::unique_ptr<UdevEventSource> {
            if (opened++ == 0) return std::make_unique<BrokenSource>(kind, &looks);
            return fresh();
        });
        auto watcher = backend->makeWatcher(nullptr);
        // May be pushed before the working source exists; it waits in the recording's shared state
        // until that source takes it.
        rec.push(added("/dev/hidraw5"));
        auto [event, path] = waitBounded(*watcher);
        EXPECT_EQ(event, WatchEvent::Arrival) << what;
        EXPECT_EQ(path, "/dev/hidraw5") << what;
        EXPECT_EQ(opened.load(), 2) << what;
    }
}

// Every open yields a hung-up monitor. The watcher must reopen once, then stop reopening and wait
// without polling until stop(), which still ends the wait with Stop.
TEST(UdevWatch, MonitorThatStaysBrokenIsGivenUp) {
    fakeHidapi().reset();
    std::atomic<int> looks{0}, opened{0};
    auto backend = makeHidapiBackend([&]() -> std::unique_ptr<UdevEventSource> {
        ++opened;
        return std::make_unique<BrokenSource>(BrokenSource::HungUp, &looks);
    });
    auto watcher = backend->makeWatcher(nullptr);
    auto result = std::async(std::launch::async, [&] {
        std::string path;
        return watcher->wait(&path);
    });
    // A spinning wait would look at its monitor thousands of times meanwhile.
    EXPECT_EQ(result.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    watcher->stop();
    ASSERT_EQ(result.wait_for(std::chrono::milliseconds(kBoundMs)), std::future_status::ready);
    EXPECT_EQ(result.get(), WatchEvent::Stop);
    // Exactly two opens: the first monitor and one reopen, no more.
    EXPECT_EQ(opened.load(), 2);
    // At most four fd() calls across both monitors over the whole run.
    EXPECT_LE(looks.load(), 4);
}

// No factory is given, so the backend builds its monitor on the system's udev. The loop drains
// whatever events arrive; the test only checks that stop() ends it within the bound.
TEST(UdevWatch, LiveMonitorStops) {
    // The system's udev, whatever it has to say (in a container, nothing).
    fakeHidapi().reset();
    auto backend = makeHidapiBackend();
    auto watcher = backend->makeWatcher(nullptr);
    auto result = std::async(std::launch::async, [&] {
        std::string path;
        WatchEvent e;
        while ((e = watcher->wait(&path)) != WatchEvent::Stop) {
        }
        return e;
    });
    watcher->stop();
    ASSERT_EQ(result.wait_for(std::chrono::milliseconds(kBoundMs)), std::future_status::ready);
}

// ---- The library over recorded events ----

std::mutex presenceMutex;  // guards presence
std::condition_variable presenceChanged;
// Presence values in the order the library delivered them. Every test below shares them, so each
// clears them with takePresence before checking.
std::vector<int> presence;

// Appends under the lock and notifies after releasing it, so a woken waiter does not block on the
// mutex just released.
void onPresence(int present) {
    {
        std::lock_guard<std::mutex> lock(presenceMutex);
        presence.push_back(present);
    }
    presenceChanged.notify_all();
}

// Blocks until the presence callback has received n values in all.
bool waitPresence(size_t n, int timeoutMs) {
    std::unique_lock<std::mutex> lock(presenceMutex);
    // The predicate covers values that arrived before the wait began and spurious wakeups; the
    // result is false only if the timeout passed with fewer than n values.
    return presenceChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return presence.size() >= n; });
}

std::vector<int> takePresence() {
    std::lock_guard<std::mutex> lock(presenceMutex);
    // Returns all values so far and leaves the list empty, so the next check sees only new ones.
    return std::exchange(presence, {});
}

// Answers every command with its code and status 1, as numbered reports.
std::vector<Bytes> answerStatusOne(const Bytes& written) {
    // One numbered input report of kReportSize bytes: the report ID, then 4, then the command
    // code, then status 1.
    Bytes r(kReportSize, 0);
    r[0] = kInputReportId;
    r[1] = 4;
    // The code is read from byte 2 of the written report; a write shorter than three bytes is
    // answered with code 0.
    r[2] = written.size() > 2 ? written[2] : 0;
    r[3] = 1;
    return {r};
}

// One command through the library's exchange: its result (1 when answered).
int roundTrip(gloal& lib) {
    // 0x01 is the code that the layout test below finds at byte 2 of the written report.
    auto cmd = std::make_shared<keyCmdBase>();
    cmd->cmdCode = 0x01;
    cmd->payload = {2};
    // As the tests below expect: 1 when the answer arrives, 0 when the write fails.
    return lib.channel.doCmd(cmd);
}

// One controller: a keyboard, the vendor interface and a consumer-control
// interface, each its own hidraw node.
struct Controller {
    HidInterface keyboard, vendor, consumer;
    // Copies in keyboard, vendor, consumer order, the order in which plug adds them and unplug
    // removes them.
    std::vector<HidInterface> all() const { return {keyboard, vendor, consumer}; }
};

// Nodes firstNode, firstNode+1 and firstNode+2, with the vendor interface in the middle.
// controllerAt(4) puts it at hidraw5 and controllerAt(7) at hidraw8, the paths the cases expect to
// be held.
Controller controllerAt(int firstNode) {
    auto node = [](int n) { return "/dev/hidraw" + std::to_string(n); };
    return {{node(firstNode), kVendorId, kT8AirProductId, kKeyboardUsagePage, 0, true},
            {node(firstNode + 1), kVendorId, kT8AirProductId, kVendorUsagePage, 1, true},
            {node(firstNode + 2), kVendorId, kT8AirProductId, 0x000C, 2, true}};
}

const Controller first = controllerAt(4);   // hidraw4..6, vendor interface hidraw5
const Controller again = controllerAt(7);   // the same controller plugged in again

// One step: hidapi's view changes, or a udev event is delivered and acted on.
struct Step {
    // When the step loop meets a step, it runs this before pushing the event; each helper below
    // sets only one of the two.
    std::function<void(FakeHidapi&)> hid;
    std::optional<UdevEvent> event;
};
Step hid(std::function<void(FakeHidapi&)> f) { return {std::move(f), std::nullopt}; }
Step udev(UdevEvent e) { return {nullptr, std::move(e)}; }

Step plug(const Controller& c) {
    // Captures the controller by copy, so the step stays valid after its argument is gone.
    return hid([c](FakeHidapi& f) {
        for (const auto& i : c.all()) f.addInterface(i);
    });
}
Step unplug(const Controller& c) {
    return hid([c](FakeHidapi& f) {
        for (const auto& i : c.all()) f.unplug(i.path);
    });
}

// Each case applies hidapi changes and udev events in step order. It then checks the presence
// values, the held path, and the successful opens and enumerations counted only across the steps.
// A controller's three nodes must yield one presence change each way: sibling arrivals open the
// vendor interface once, and removals depart once only when the controller is really gone.
TEST(UdevLibrary, SiblingInterfacesOpenOnceAndDepartOnce) {
    const HidInterface mouse{"/dev/hidraw1", 0x046D, 0xC077, 0x0001, 0, true};
    HidInterface otherPad{"/dev/hidraw9", kVendorId, 0xE00B, kVendorUsagePage, 1, true};
    struct Case {
        const char* what;
        bool startOpen;  // with `first` plugged in and open
        std::vector<Step> steps;
        std::vector<int> presence;
        const char* held;  // the open interface afterwards; nullptr: none
        int opens;         // successful hid_open_path calls during the steps
        int searches;      // hid_enumerate calls during the steps
    } cases[] = {
        {"plugged in: three arrivals, one open",
         false,
         {plug(first), udev(added(first.keyboard.path)), udev(added(first.vendor.path)),
          udev(added(first.consumer.path))},
         {1}, "/dev/hidraw5", 1, 1},
        {"first sibling arrives before the vendor interface is listed",
         false,
         {hid([](FakeHidapi& f) { f.addInterface(first.keyboard); }), udev(added(first.keyboard.path)),
          hid([](FakeHidapi& f) {
              // The keyboard's arrival searched and found no vendor interface; the vendor's
              // arrival searches again and opens it, hence two searches.
              f.addInterface(first.vendor);
              f.addInterface(first.consumer);
          }),
          udev(added(first.vendor.path)), udev(added(first.consumer.path))},
         {1}, "/dev/hidraw5", 1, 2},
        {"vendor node opens only from its own arrival on",
         false,
         {hid([](FakeHidapi& f) {
              // Listed from the start but refused: the keyboard's arrival searches and fails to
              // open it. opens counts only successful calls, so it stays 1 across two searches.
              f.setInterfaces(first.all());
              f.setOpens(first.vendor.path, false);
          }),
          udev(added(first.keyboard.path)), hid([](FakeHidapi& f) { f.setOpens(first.vendor.path, true); }),
          udev(added(first.vendor.path)), udev(added(first.consumer.path))},
         {1}, "/dev/hidraw5", 1, 2},
        {"a foreign device arriving is not searched for",
         false,
         {hid([&](FakeHidapi& f) { f.addInterface(mouse); }), udev(added(mouse.path, 0x046D, 0xC077))},
         {}, nullptr, 0, 0},
        {"siblings arriving again keep the held interface",
         true,
         {udev(added(first.keyboard.path)), udev(added(first.consumer.path))},
         {}, "/dev/hidraw5", 0, 0},
        {"another controller arriving keeps the held one",
         true,
         {hid([&](FakeHidapi& f) { f.addInterface(otherPad); }), udev(added(otherPad.path, kVendorId, 0xE00B))},
         {}, "/dev/hidraw5", 0, 0},
        {"a sibling's removal is not the controller's",
         true,
         {hid([](FakeHidapi& f) { f.unplug(first.keyboard.path); }), udev(removed(first.keyboard.path))},
         {}, "/dev/hidraw5", 0, 0},
        {"a foreign node's removal",
         true,
         {udev(removed(mouse.path))},
         {}, "/dev/hidraw5", 0, 0},
        {"unplugged: three removals, one departure",
         true,
         {unplug(first), udev(removed(first.keyboard.path)), udev(removed(first.vendor.path)),
          udev(removed(first.consumer.path))},
         {0}, nullptr, 0, 0},
        {"held node removed first",
         true,
         {unplug(first), udev(removed(first.vendor.path)), udev(removed(first.consumer.path)),
          udev(removed(first.keyboard.path))},
         {0}, nullptr, 0, 0},
        {"vanished mid-read, removed, plugged in again under new nodes",
         true,
         {hid([](FakeHidapi& f) { EXPECT_TRUE(f.waitBlockedRead(first.vendor.path, kBoundMs)); }), unplug(first), udev(removed(first.keyboard.path)), udev(removed(first.vendor.path)),
          udev(removed(first.consumer.path)), plug(again), udev(added(again.keyboard.path)),
          udev(added(again.vendor.path)), udev(added(again.consumer.path))},
         {0, 1}, "/dev/hidraw8", 1, 1},
    };
    // Installed for the whole loop and cleared after it.
    callbacks().presence.set(onPresence);
    for (const auto& c : cases) {
        // Each case starts from a reset fake with the same responder, so a held interface can
        // answer the round trip.
        fakeHidapi().reset();
        fakeHidapi().setResponder(answerStatusOne);
        if (c.startOpen) fakeHidapi().setInterfaces(first.all());
        UdevRecording rec;
        {
            gloal lib(makeHidapiBackend(rec.factory()));
            if (c.startOpen) {
                ASSERT_TRUE(lib.device.open()) << c.what;
            }
            // Counts taken after the initial open, so only the steps' opens and searches are
            // compared.
            auto before = fakeHidapi().counts();
            // Drops the presence value from the initial open.
            takePresence();
            for (const auto& s : c.steps) {
                // The hidapi change comes first, so a search set off by the event sees it.
                if (s.hid) s.hid(fakeHidapi());
                if (s.event) {
                    rec.push(*s.event);
                    // Waits until the watcher has acted on this event before the next step changes
                    // hidapi; otherwise a later change could be seen by an earlier event's search.
                    ASSERT_TRUE(rec.settle(kBoundMs)) << c.what << ": the watcher stopped taking events";
                }
            }
            auto after = fakeHidapi().counts();
            EXPECT_EQ(takePresence(), c.presence) << c.what;
            auto conn = lib.device.connection();
            // "(none)" stands for no connection on both sides of the comparison.
            EXPECT_EQ(conn ? conn->path() : "(none)", c.held ? c.held : "(none)") << c.what;
            EXPECT_EQ(after.opens - before.opens, c.opens) << c.what;
            EXPECT_EQ(after.enumerations - before.enumerations, c.searches) << c.what;
            // Whatever is held answers.
            if (c.held) {
                // Shows that the held handle still reaches the responder.
                EXPECT_EQ(roundTrip(lib), 1) << c.what;
            }
        }
        const auto end = fakeHidapi().counts();
        EXPECT_EQ(end.openHandles, 0) << c.what << ": a handle was left open";
        EXPECT_EQ(end.liveLists, 0) << c.what << ": an enumeration was not freed";
    }
    callbacks().presence.set(nullptr);
}

// Without udev no removal event comes: a read or write that finds the
// device gone is the removal, and the library searches again at once.
TEST(UdevLibrary, WithoutUdevAFailureThatMeansGoneIsTheRemoval) {
    // The second backend argument tells the library whether udev runs. Without udev, ENODEV or EIO
    // on the reader, or a failing write, counts as the removal and a search follows at once;
    // EPROTO does not. With udev running, the same ENODEV departs nothing, since no removal event
    // is pushed.
    struct Case {
        const char* what;
        bool udevRuns;
        std::function<void(gloal&)> fault;  // the open device fails
        std::vector<int> presence;
        const char* held;
        int searches;  // hid_enumerate calls after the fault
    } cases[] = {
        {"unplugged mid-read", false, [](gloal&) {
             EXPECT_TRUE(fakeHidapi().waitBlockedRead(first.vendor.path, kBoundMs));
             for (const auto& i : first.all()) fakeHidapi().unplug(i.path);
         }, {0}, nullptr, 1},
        {"read fails with ENODEV", false, [](gloal&) {
             fakeHidapi().setInterfaces({});
             fakeHidapi().queueRead(first.vendor.path, readError(ENODEV));
         }, {0}, nullptr, 1},
        {"read fails with EIO, the controller is back under new nodes", false, [](gloal&) {
             fakeHidapi().setInterfaces(again.all());
             fakeHidapi().queueRead(first.vendor.path, readError(EIO));
         }, {0, 1}, "/dev/hidraw8", 1},
        {"write fails with EIO", false, [](gloal& lib) {
             fakeHidapi().setInterfaces({});
             fakeHidapi().setWriteResult(first.vendor.path, WriteResult::Fails);
             EXPECT_EQ(roundTrip(lib), 0);
         }, {0}, nullptr, 1},
        {"udev runs: its events tell of the removal", true, [](gloal&) {
             fakeHidapi().setInterfaces({});
             fakeHidapi().queueRead(first.vendor.path, readError(ENODEV));
         }, {}, "/dev/hidraw5", 0},
        {"another read error is no removal", false, [](gloal&) {
             fakeHidapi().queueRead(first.vendor.path, readError(EPROTO));
         }, {}, "/dev/hidraw5", 0},
    };
    callbacks().presence.set(onPresence);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakeHidapi().reset();
        fakeHidapi().setResponder(answerStatusOne);
        fakeHidapi().setInterfaces(first.all());
        UdevRecording rec;
        // Copied so the lambda handed to the backend holds a bool rather than a reference into the
        // case.
        const bool udevRuns = c.udevRuns;
        {
            gloal lib(makeHidapiBackend(rec.factory(), [udevRuns] { return udevRuns; }));
            ASSERT_TRUE(lib.device.open());
            takePresence();
            // Makes the fault meet a read the library already has in progress on the vendor node.
            ASSERT_TRUE(fakeHidapi().waitBlockedRead(first.vendor.path, kBoundMs));
            const auto before = fakeHidapi().counts();
            c.fault(lib);
            // A presence change shows the library has acted. With none expected, the fake
            // reporting its queued reads taken shows the fault was seen.
            if (!c.presence.empty()) {
                EXPECT_TRUE(waitPresence(c.presence.size(), kBoundMs));
            } else {
                EXPECT_TRUE(fakeHidapi().waitReadsTaken(first.vendor.path, kBoundMs));
            }
            // Also lets the watch thread finish whatever it was doing before the counts are read.
            ASSERT_TRUE(rec.settle(kBoundMs));
            EXPECT_EQ(takePresence(), c.presence);
            auto conn = lib.device.connection();
            EXPECT_EQ(conn ? conn->path() : "(none)", c.held ? c.held : "(none)");
            EXPECT_EQ(fakeHidapi().counts().enumerations - before.enumerations, c.searches);
        }
        // lib is destroyed at the end of the scope above and must have closed every handle,
        // including one reopened after the fault.
        EXPECT_EQ(fakeHidapi().counts().openHandles, 0);
    }
    callbacks().presence.set(nullptr);
}

// The vendor interface refuses to open, and no udev event comes when that changes. A diagnosis
// that finds it still refused (EACCES) starts nothing. One that finds it openable starts a search
// that opens it and reports presence 1. Once it is held, a diagnosis reports Held and opens
// nothing more.
TEST(UdevLibrary, ADiagnosisThatFindsTheControllerOpenableStartsASearch) {
    fakeHidapi().reset();
    fakeHidapi().setResponder(answerStatusOne);
    HidInterface locked = first.vendor;
    locked.opens = false;
    fakeHidapi().setInterfaces({first.keyboard, locked});
    callbacks().presence.set(onPresence);
    UdevRecording rec;
    {
        gloal lib(makeHidapiBackend(rec.factory()));
        EXPECT_FALSE(lib.device.open());
        takePresence();
        // Only one interface is listed, although the keyboard is present too.
        auto found = lib.diagnose().interfaces;
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].error, EACCES);
        // Gives the watch thread a chance to act before checking that no presence was reported.
        ASSERT_TRUE(rec.settle(kBoundMs));
        EXPECT_TRUE(takePresence().empty()) << "a refused diagnosis searched";
        // The rule was installed and udev re-ran it: no add event comes.
        fakeHidapi().setOpens(first.vendor.path, true);
        found = lib.diagnose().interfaces;
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].state, InterfaceDiagnosis::Openable);
        EXPECT_TRUE(waitPresence(1, kBoundMs));
        EXPECT_EQ(takePresence(), std::vector<int>{1});
        EXPECT_EQ(roundTrip(lib), 1);
        // Once held, a diagnosis names it held and opens nothing.
        const int opens = fakeHidapi().counts().opens;
        found = lib.diagnose().interfaces;
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].state, InterfaceDiagnosis::Held);
        EXPECT_EQ(fakeHidapi().counts().opens, opens);
    }
    callbacks().presence.set(nullptr);
}

// When numberedInput is false, the responder drops the report ID byte. Either way the round trip
// must give 1, and the written report keeps its layout: one write of kReportSize bytes, the output
// report ID first, the command code at byte 2.
TEST(UdevLibrary, CommandsRoundTripWithEitherKindOfInputReport) {
    struct Case {
        const char* what;
        bool numberedInput;
    } cases[] = {
        {"numbered input reports", true},
        {"unnumbered input reports", false},
    };
    for (const auto& c : cases) {
        fakeHidapi().reset();
        fakeHidapi().setInterfaces(first.all());
        const bool numberedInput = c.numberedInput;
        fakeHidapi().setResponder([numberedInput](const Bytes& written) {
            Bytes r = answerStatusOne(written).front();
            // Unnumbered: the answer starts directly with the byte that follows the report ID.
            if (!numberedInput) r.erase(r.begin());
            return std::vector<Bytes>{r};
        });
        UdevRecording rec;
        // lib and rec end with each iteration, before the next reset.
        gloal lib(makeHidapiBackend(rec.factory()));
        ASSERT_TRUE(lib.device.open()) << c.what;
        EXPECT_EQ(roundTrip(lib), 1) << c.what;
        const auto written = fakeHidapi().written(first.vendor.path);
        ASSERT_EQ(written.size(), 1u) << c.what;
        EXPECT_EQ(written[0].size(), kReportSize) << c.what;
        EXPECT_EQ(written[0][0], kOutputReportId) << c.what;
        EXPECT_EQ(written[0][2], 0x01) << c.what;
    }
}

TEST(UdevLibrary, FailedWriteFailsTheCommandAtOnce) {
    fakeHidapi().reset();
    fakeHidapi().setInterfaces(first.all());
    fakeHidapi().setResponder(answerStatusOne);
    // Writes fail from the start, yet open still succeeds, so opening must not depend on a write.
    fakeHidapi().setWriteResult(first.vendor.path, WriteResult::Fails);
    UdevRecording rec;
    gloal lib(makeHidapiBackend(rec.factory()));
    ASSERT_TRUE(lib.device.open());
    EXPECT_EQ(roundTrip(lib), 0);  // not -1: nothing was waited for
}

}  // namespace
}  // namespace kpad::test
