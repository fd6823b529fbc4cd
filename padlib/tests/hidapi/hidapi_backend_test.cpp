// The hidapi backend's search, reads and writes against the scripted
// stand-in for hidapi.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <future>
#include <optional>

#include "exchange/diagnosis.h"
#include "fake_hidapi.h"
#include "transport/udev_events.h"
#include "udev_recording.h"

namespace kpad::test {
namespace {

// Serves both as the read limit and as the limit for the library's wait helpers.
constexpr int kBoundMs = 5000;  // only a hung call reaches it

// The path every single-interface test lists, opens and reads on.
const char* const kCtl = "/dev/hidraw5";

// A vendor-page interface with interface number 1 that opens; only the product ID differs between
// callers.
HidInterface vendorIface(const char* path, uint16_t productId = kT8AirProductId) {
    return {path, kVendorId, productId, kVendorUsagePage, 1, true};
}

// A backend whose watchers would read `rec`; the tests here never start one.
std::unique_ptr<Backend> backend(UdevRecording& rec) { return makeHidapiBackend(rec.factory()); }

// The keyboard interface matches the controller's vendor and product and differs in usage page and
// interface number, so it shows the usage page is checked. Accepted products are the default plus
// E00B, E02F and E02D; E02E of the same vendor is refused.
TEST(HidapiSearch, OpensTheFirstVendorInterfaceWithAcceptedIdsInListOrder) {
    HidInterface keyboard{"/dev/hidraw4", kVendorId, kT8AirProductId, kKeyboardUsagePage, 0, true};
    HidInterface locked = vendorIface("/dev/hidraw1");
    locked.opens = false;
    struct Case {
        const char* what;
        std::vector<HidInterface> list;
        const char* expected;  // nullptr: nothing opened
    } cases[] = {
        {"keyboard interface listed first is skipped", {keyboard, vendorIface(kCtl)}, kCtl},
        {"E00B", {vendorIface(kCtl, 0xE00B)}, kCtl},
        {"E02F", {vendorIface(kCtl, 0xE02F)}, kCtl},
        {"E02D", {vendorIface(kCtl, 0xE02D)}, kCtl},
        {"other product of the vendor", {vendorIface(kCtl, 0xE02E)}, nullptr},
        {"other vendor", {{kCtl, 0x2346, kT8AirProductId, kVendorUsagePage, 1, true}}, nullptr},
        {"another vendor-defined page", {{kCtl, kVendorId, kT8AirProductId, 0xFF00, 1, true}}, nullptr},
        {"only the keyboard interface", {keyboard}, nullptr},
        {"list order, not path order", {vendorIface("/dev/hidraw9"), vendorIface("/dev/hidraw2")}, "/dev/hidraw9"},
        {"an interface that cannot be opened is passed over", {locked, vendorIface(kCtl)}, kCtl},
        {"the only interface cannot be opened", {locked}, nullptr},
        {"no HID devices at all", {}, nullptr},
    };
    // Each case starts from reset, so counts and opened paths belong to that case alone.
    for (const auto& c : cases) {
        fakeHidapi().reset();
        fakeHidapi().setInterfaces(c.list);
        UdevRecording rec;
        std::atomic<int> err{kErrNone};
        auto conn = backend(rec)->openController(err);
        const auto counts = fakeHidapi().counts();
        if (c.expected) {
            ASSERT_TRUE(conn) << c.what;
            EXPECT_EQ(conn->path(), c.expected) << c.what;
            EXPECT_EQ(err, kErrNone) << c.what;
            // Nothing else was opened on the way, not even for a moment.
            EXPECT_EQ(fakeHidapi().openedPaths(), std::vector<std::string>{c.expected}) << c.what;
        } else {
            EXPECT_FALSE(conn) << c.what;
            EXPECT_EQ(err, kErrEnumeration) << c.what;
            EXPECT_EQ(counts.opens, 0) << c.what;
        }
        // Checked whether or not a controller was found, so a failed search must free its list
        // too.
        EXPECT_EQ(counts.liveLists, 0) << c.what << ": the enumeration was not freed";
        // Dropping the connection must close its hid_device and bring openHandles back to zero.
        conn.reset();
        EXPECT_EQ(fakeHidapi().counts().openHandles, 0) << c.what << ": the handle was not closed";
    }
}

// With hid_init failing, the backend neither enumerates nor calls hid_exit. The inner scope
// destroys the backend before counts are read.
TEST(HidapiSearch, FailedInitIsAnEnumerationFailureAndIsNotUndone) {
    fakeHidapi().reset();
    fakeHidapi().setInitFails(true);
    fakeHidapi().setInterfaces({vendorIface(kCtl)});
    UdevRecording rec;
    {
        auto b = backend(rec);
        std::atomic<int> err{kErrNone};
        EXPECT_FALSE(b->openController(err));
        EXPECT_EQ(err, kErrEnumeration);
    }
    const auto counts = fakeHidapi().counts();
    EXPECT_EQ(counts.enumerations, 0);
    EXPECT_EQ(counts.exits, 0);
}

// Building and destroying a backend without opening anything calls hid_init once and hid_exit
// once.
TEST(HidapiSearch, InitAndExitArePaired) {
    fakeHidapi().reset();
    UdevRecording rec;
    backend(rec).reset();
    const auto counts = fakeHidapi().counts();
    EXPECT_EQ(counts.inits, 1);
    EXPECT_EQ(counts.exits, 1);
}

// The keyboard interface here does not open, yet it still gives no entry. When EBUSY and EACCES
// failures are both listed, the summary names EACCES even though EBUSY comes first.
TEST(HidapiDiagnosis, EveryVendorInterfaceIsOpenedOnceAndNamedForWhatThatGave) {
    HidInterface keyboard{"/dev/hidraw4", kVendorId, kT8AirProductId, kKeyboardUsagePage, 0, false};
    auto failing = [](const char* path, int err) {
        HidInterface i = vendorIface(path);
        i.opens = false;
        i.openErrno = err;
        return i;
    };
    using S = InterfaceDiagnosis::State;
    struct Expect {
        const char* path;
        S state;
        int error;
    };
    struct Case {
        const char* what;
        std::vector<HidInterface> list;
        bool holdFirst;  // the library holds the first interface listed
        std::vector<Expect> expected;
        Verdict verdict;
        int error;
    } cases[] = {
        {"no HID devices", {}, false, {}, Verdict::NoDevice, 0},
        {"only the keyboard interface, even one that does not open", {keyboard}, false, {}, Verdict::NoDevice, 0},
        {"another product of the vendor", {vendorIface(kCtl, 0xE02E)}, false, {}, Verdict::NoDevice, 0},
        {"permission denied", {keyboard, failing(kCtl, EACCES)}, false, {{kCtl, S::Failed, EACCES}},
         Verdict::NotOpenable, EACCES},
        {"not permitted", {failing(kCtl, EPERM)}, false, {{kCtl, S::Failed, EPERM}}, Verdict::NotOpenable, EPERM},
        {"busy", {failing(kCtl, EBUSY)}, false, {{kCtl, S::Failed, EBUSY}}, Verdict::NotOpenable, EBUSY},
        {"busy and denied: denied is named",
         {failing("/dev/hidraw1", EBUSY), failing("/dev/hidraw2", EACCES)},
         false,
         {{"/dev/hidraw1", S::Failed, EBUSY}, {"/dev/hidraw2", S::Failed, EACCES}},
         Verdict::NotOpenable,
         EACCES},
        {"opens", {vendorIface(kCtl)}, false, {{kCtl, S::Openable, 0}}, Verdict::Openable, 0},
        {"one opens, another is busy",
         {failing("/dev/hidraw1", EBUSY), vendorIface(kCtl)},
         false,
         {{"/dev/hidraw1", S::Failed, EBUSY}, {kCtl, S::Openable, 0}},
         Verdict::Openable,
         0},
        {"held", {vendorIface(kCtl)}, true, {{kCtl, S::Held, 0}}, Verdict::Open, 0},
    };
    // SCOPED_TRACE tags every failure in the body with the case name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakeHidapi().reset();
        fakeHidapi().setInterfaces(c.list);
        UdevRecording rec;
        auto b = backend(rec);
        std::shared_ptr<Connection> held;
        // holdFirst opens the controller through the backend and passes that connection to
        // diagnose, which then reports its interface as Held.
        if (c.holdFirst) {
            std::atomic<int> err{kErrNone};
            held = b->openController(err);
            ASSERT_TRUE(held);
        }
        // before and after bracket diagnose alone, so the held connection's own open is not
        // counted.
        const auto before = fakeHidapi().counts();
        const std::vector<InterfaceDiagnosis> found = b->diagnose(held.get()).interfaces;
        const auto after = fakeHidapi().counts();
        ASSERT_EQ(found.size(), c.expected.size());
        int openable = 0;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].path, c.expected[i].path);
            EXPECT_EQ(found[i].state, c.expected[i].state);
            EXPECT_EQ(found[i].error, c.expected[i].error);
            EXPECT_EQ(found[i].vendorId, kVendorId);
            EXPECT_EQ(found[i].usagePage, kVendorUsagePage);
            // The stand-in's nodes are not files.
            EXPECT_EQ(found[i].owner, -1);
            openable += found[i].state == S::Openable;
        }
        const Summary summary = summarise(found);
        EXPECT_EQ(summary.verdict, c.verdict);
        EXPECT_EQ(summary.error, c.error);
        // The held interface is not opened a second time; each other one is
        // opened once, and let go of.
        EXPECT_EQ(after.opens - before.opens, openable);
        EXPECT_EQ(after.openHandles, before.openHandles);
        EXPECT_EQ(after.liveLists, 0);
    }
}

// A real file from mkstemp serves as the node so its owner, group and mode can be read back, and
// chmod fixes the mode at 0640 whatever the umask. The interface does not open, so its error is
// the default openErrno EACCES.
TEST(HidapiDiagnosis, TheNodesOwnerAndModeAreReported) {
    char path[] = "/tmp/kpad-node-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(::chmod(path, 0640), 0);
    HidInterface node = vendorIface(path);
    node.opens = false;
    fakeHidapi().reset();
    fakeHidapi().setInterfaces({node});
    UdevRecording rec;
    const auto found = backend(rec)->diagnose(nullptr).interfaces;
    ::unlink(path);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].owner, long(::geteuid()));
    EXPECT_EQ(found[0].group, long(::getegid()));
    EXPECT_EQ(found[0].mode, 0640u);
    EXPECT_EQ(found[0].error, EACCES);
}

// An open connection on kCtl; the backend lives as long as the fixture.
class HidapiConnectionTest : public ::testing::Test {
protected:
    // Every test starts with one listed vendor interface at kCtl and an open connection to it; the
    // ASSERT stops the test if that open fails.
    void SetUp() override {
        fakeHidapi().reset();
        fakeHidapi().setInterfaces({vendorIface(kCtl)});
        backend_ = backend(rec_);
        std::atomic<int> err{kErrNone};
        conn_ = backend_->openController(err);
        ASSERT_TRUE(conn_);
    }
    // Closing the connection must release its hid_device, checked after every test.
    void TearDown() override {
        conn_.reset();
        EXPECT_EQ(fakeHidapi().counts().openHandles, 0);
    }

    // read() on another thread; nullopt when it did not return within the bound.
    std::optional<int> readElsewhere(std::function<void()> whileBlocked) {
        // The read gets twice kBoundMs so that it is still blocked when this thread's kBoundMs
        // waits expire.
        auto result = std::async(std::launch::async, [&] {
            std::array<uint8_t, kReportSize + 1> buf{};
            return conn_->read(buf.data(), buf.size(), 2 * kBoundMs);
        });
        // Ensures the read is already waiting with nothing queued, so whileBlocked hits a blocked
        // read instead of racing its start.
        EXPECT_TRUE(fakeHidapi().waitBlockedRead(kCtl, kBoundMs));
        whileBlocked();
        if (result.wait_for(std::chrono::milliseconds(kBoundMs)) != std::future_status::ready) {
            // Frees the reading thread so the std::async future's blocking destructor cannot hang
            // the test.
            conn_->interrupt();  // ends it within one slice of the read
            result.wait();
            return std::nullopt;
        }
        return result.get();
    }

    UdevRecording rec_;
    std::unique_ptr<Backend> backend_;
    std::shared_ptr<Connection> conn_;
};

// A full-length numbered input report: kReportSize bytes with the input report ID first and code
// at index 2; the other bytes are fixed test values.
Bytes numbered(uint8_t code) {
    Bytes r(kReportSize, 0);
    r[0] = kInputReportId;
    r[1] = 4;
    r[2] = code;
    r[3] = 1;
    return r;
}

// What hidraw gives for an unnumbered report: the data bytes alone.
Bytes unnumbered(uint8_t code) {
    // Drops the report ID, leaving kReportSize - 1 bytes.
    Bytes r = numbered(code);
    return Bytes(r.begin() + 1, r.end());
}

// Puts a zero byte in front: an unnumbered report of kReportSize - 1 bytes becomes kReportSize
// bytes starting with 0.
Bytes withZeroId(const Bytes& data) {
    Bytes r(data.size() + 1, 0);
    std::copy(data.begin(), data.end(), r.begin() + 1);
    return r;
}

// The queue persists across cases, so each case's read must take all of its steps. An unnumbered
// report is expected back with a zero ID in front: 1 + (kReportSize - 1) = kReportSize bytes,
// which still fits a buffer of exactly kReportSize. Empty slices are expected to be waited through
// until a report or an error arrives.
TEST_F(HidapiConnectionTest, ReadsGiveEveryReportWithItsReportId) {
    const Bytes shortReport = {kInputReportId, 4, 0x01, 1, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::vector<ReadStep> steps;
        size_t capacity;
        int expected;
        Bytes bytes;  // the first `expected` bytes of the buffer
    } cases[] = {
        {"unnumbered report gets a zero report ID", {readReport(unnumbered(0x30))}, kReportSize + 1,
         int(kReportSize), withZeroId(unnumbered(0x30))},
        {"unnumbered report into a buffer of one report", {readReport(unnumbered(0x30))}, kReportSize,
         int(kReportSize), withZeroId(unnumbered(0x30))},
        {"numbered report as read", {readReport(numbered(0x30))}, kReportSize + 1, int(kReportSize),
         numbered(0x30)},
        {"a shorter report as read", {readReport(shortReport)}, kReportSize + 1, int(shortReport.size()),
         shortReport},
        {"slices that end empty are waited through", {emptySlice(), emptySlice(), readReport(numbered(0x01))},
         kReportSize + 1, int(kReportSize), numbered(0x01)},
        {"read error", {readError()}, kReportSize + 1, -1, {}},
        {"read error after an empty slice", {emptySlice(), readError()}, kReportSize + 1, -1, {}},
    };
    for (const auto& c : cases) {
        for (const auto& s : c.steps) fakeHidapi().queueRead(kCtl, s);
        std::array<uint8_t, kReportSize + 1> buf{};
        // Keeps a case from claiming more capacity than buf has.
        ASSERT_LE(c.capacity, buf.size());
        const int n = conn_->read(buf.data(), c.capacity, kBoundMs);
        EXPECT_EQ(n, c.expected) << c.what;
        // Bytes are compared only after a successful read.
        if (n > 0) {
            EXPECT_EQ(Bytes(buf.begin(), buf.begin() + n), c.bytes) << c.what;
        }
    }
}

// With nothing queued, each read by the library waits out its time and returns 0, and a 50 ms
// connection read is expected to pass that 0 on.
TEST_F(HidapiConnectionTest, NothingWithinTheTimeIsZero) {
    std::array<uint8_t, kReportSize + 1> buf{};
    EXPECT_EQ(conn_->read(buf.data(), buf.size(), 50), 0);
}

// Cases run in order on one connection. The library records a report for Written and Short but not
// for Fails, so written(kCtl) ends with two entries, and front() comes from the Written case.
// Short returns one byte fewer than requested, which must count as failure.
TEST_F(HidapiConnectionTest, WritesSucceedOnlyWhenEveryByteWasWritten) {
    struct Case {
        const char* what;
        WriteResult result;
        bool expected;
    } cases[] = {
        {"written", WriteResult::Written, true},
        {"hid_write fails", WriteResult::Fails, false},
        {"one byte short", WriteResult::Short, false},
    };
    for (const auto& c : cases) {
        fakeHidapi().setWriteResult(kCtl, c.result);
        Bytes report(kReportSize, 0);
        report[0] = kOutputReportId;
        report[2] = 0x01;
        EXPECT_EQ(conn_->write(report.data(), report.size(), kWriteTimeoutMs), c.expected) << c.what;
    }
    // The successful write carried the report unchanged, report ID first.
    ASSERT_FALSE(fakeHidapi().written(kCtl).empty());
    EXPECT_EQ(fakeHidapi().written(kCtl).front().size(), kReportSize);
    EXPECT_EQ(fakeHidapi().written(kCtl).front()[0], kOutputReportId);
}

// Unplugging wakes the blocked read with -1. The handle stays gone, so the later write fails with
// ENODEV inside the library, and the later read returns -1 without waiting.
TEST_F(HidapiConnectionTest, DeviceVanishingMidReadFailsTheReadAndLaterWrites) {
    auto n = readElsewhere([] { fakeHidapi().unplug(kCtl); });
    ASSERT_TRUE(n) << "the read did not end";
    EXPECT_EQ(*n, -1);
    const uint8_t report[kReportSize] = {kOutputReportId};
    EXPECT_FALSE(conn_->write(report, sizeof report, kWriteTimeoutMs));
    uint8_t buf[kReportSize + 1];
    EXPECT_EQ(conn_->read(buf, sizeof buf, kBoundMs), -1);
}

// Cases share one connection and run in order. unplug comes last because it leaves the handle
// failing for good. failure() is expected to hold the errno of the latest failing call. The
// hang-up read returns -1 with no errno, and ENODEV is expected to be recorded for it. lostDevice
// should be true for every code here except EPROTO.
TEST_F(HidapiConnectionTest, AFailedReadOrWriteKeepsWhyItFailed) {
    struct Case {
        const char* what;
        std::function<bool()> fail;  // true when the call failed
        int failure;
    } cases[] = {
        {"read: device gone", [&] {
             fakeHidapi().queueRead(kCtl, readError(ENODEV));
             uint8_t buf[kReportSize + 1];
             return conn_->read(buf, sizeof buf, kBoundMs) < 0;
         }, ENODEV},
        {"read: I/O error", [&] {
             fakeHidapi().queueRead(kCtl, readError(EIO));
             uint8_t buf[kReportSize + 1];
             return conn_->read(buf, sizeof buf, kBoundMs) < 0;
         }, EIO},
        {"read: another error", [&] {
             fakeHidapi().queueRead(kCtl, readError(EPROTO));
             uint8_t buf[kReportSize + 1];
             return conn_->read(buf, sizeof buf, kBoundMs) < 0;
         }, EPROTO},
        {"write: I/O error", [&] {
             fakeHidapi().setWriteResult(kCtl, WriteResult::Fails);
             const uint8_t report[kReportSize] = {kOutputReportId};
             return !conn_->write(report, sizeof report, kWriteTimeoutMs);
         }, EIO},
        {"read: hang-up without errno, as hidapi reports an unplugged device", [&] {
             fakeHidapi().unplug(kCtl);
             uint8_t buf[kReportSize + 1];
             return conn_->read(buf, sizeof buf, kBoundMs) < 0;
         }, ENODEV},
    };
    // A freshly opened connection has no failure recorded.
    EXPECT_EQ(conn_->failure(), 0);
    for (const auto& c : cases) {
        EXPECT_TRUE(c.fail()) << c.what;
        EXPECT_EQ(conn_->failure(), c.failure) << c.what;
        EXPECT_EQ(lostDevice(conn_->failure()), c.failure != EPROTO) << c.what;
    }
}

// After interrupt, later calls must fail without reaching hid_write or hid_read_timeout, shown by
// the read and write counts staying the same.
TEST_F(HidapiConnectionTest, InterruptEndsABlockedReadAndLaterCallsSkipHidapi) {
    auto n = readElsewhere([&] { conn_->interrupt(); });
    ASSERT_TRUE(n) << "the read did not end";
    EXPECT_EQ(*n, -1);
    const auto before = fakeHidapi().counts();
    const uint8_t report[kReportSize] = {kOutputReportId};
    EXPECT_FALSE(conn_->write(report, sizeof report, kWriteTimeoutMs));
    uint8_t buf[kReportSize + 1];
    EXPECT_EQ(conn_->read(buf, sizeof buf, kBoundMs), -1);
    const auto after = fakeHidapi().counts();
    EXPECT_EQ(after.writes, before.writes);
    EXPECT_EQ(after.reads, before.reads);
}

}  // namespace
}  // namespace kpad::test
