// A real HID device made through the kernel's UHID interface and reached
// through hidapi, hidraw and udev as a user's controller is. Skipped, with
// the reason, where the machine cannot make one.
#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <linux/input.h>
#include <linux/uhid.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "events/callbacks.h"
#include "exchange/library.h"
#include "exchange/protocol.h"
#include "transport/udev_events.h"

namespace kpad::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr int kBoundMs = 10000;  // only a device that never shows up reaches it

// The controller's vendor interface: input report 4 and output report 5,
// 63 data bytes each.
const Bytes kNumberedDescriptor = {
    0x06, 0xA0, 0xFF,  // Usage Page (0xFFA0)
    0x09, 0x01,        // Usage (1)
    0xA1, 0x01,        // Collection (Application)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x00,  //   Logical Maximum (255)
    0x75, 0x08,        //   Report Size (8)
    0x85, 0x04,        //   Report ID (4)
    0x95, 0x3F,        //   Report Count (63)
    0x09, 0x01,        //   Usage (1)
    0x81, 0x02,        //   Input (Data, Variable, Absolute)
    0x85, 0x05,        //   Report ID (5)
    0x95, 0x3F,        //   Report Count (63)
    0x09, 0x01,        //   Usage (1)
    0x91, 0x02,        //   Output (Data, Variable, Absolute)
    0xC0,              // End Collection
};

// The same without report IDs: hidraw then gives 63-byte input reports, and
// the output report's first byte (the library's 5) is a data byte.
const Bytes kUnnumberedDescriptor = {
    0x06, 0xA0, 0xFF,  // Usage Page (0xFFA0)
    0x09, 0x01,        // Usage (1)
    0xA1, 0x01,        // Collection (Application)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x00,  //   Logical Maximum (255)
    0x75, 0x08,        //   Report Size (8)
    0x95, 0x3F,        //   Report Count (63)
    0x09, 0x01,        //   Usage (1)
    0x81, 0x02,        //   Input (Data, Variable, Absolute)
    0x95, 0x40,        //   Report Count (64)
    0x09, 0x01,        //   Usage (1)
    0x91, 0x02,        //   Output (Data, Variable, Absolute)
    0xC0,              // End Collection
};

struct Variant {
    const char* name;
    const Bytes* descriptor;
    bool numberedInput;
};
void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

// Why this machine cannot run the tests, or empty.
std::string uhidUnavailable() {
    if (::access("/dev/uhid", F_OK) != 0)
        return "no /dev/uhid: the kernel lacks UHID or the node is not in this container";
    int fd = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (fd < 0) return std::string("/dev/uhid cannot be opened: ") + std::strerror(errno);
    ::close(fd);
    // Never write to a controller someone has plugged in.
    hid_device_info* list = hid_enumerate(kVendorId, 0);
    bool present = false;
    for (hid_device_info* i = list; i; i = i->next)
        present = present || acceptedIds(i->vendor_id, i->product_id);
    hid_free_enumeration(list);
    if (present) return "a controller of the family is plugged in; the test leaves it alone";
    return {};
}

// Nodes show up in /dev by themselves only on devtmpfs or with udev.
bool nodesAppear() {
    if (udevRunning()) return true;
    std::ifstream mounts("/proc/self/mounts");
    std::string dev, dir, type, rest;
    while (mounts >> dev >> dir >> type && std::getline(mounts, rest))
        if (dir == "/dev" && type == "devtmpfs") return true;
    return false;
}

// One UHID device answering every output report with status 1.
class UhidDevice {
public:
    explicit UhidDevice(const Variant& v) : variant_(v) {
        fd_ = ::open("/dev/uhid", O_RDWR | O_CLOEXEC | O_NONBLOCK);
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (fd_ >= 0 && wake_ >= 0) thread_ = std::thread([this] { serve(); });
    }
    ~UhidDevice() {
        if (thread_.joinable()) {
            const uint64_t one = 1;
            (void)!::write(wake_, &one, sizeof one);
            thread_.join();
        }
        if (fd_ >= 0) ::close(fd_);  // destroys the device if it still exists
        if (wake_ >= 0) ::close(wake_);
    }

    // Plugs the device in; empty or the reason it failed.
    std::string create() {
        auto ev = std::make_unique<uhid_event>();
        ev->type = UHID_CREATE2;
        std::snprintf(reinterpret_cast<char*>(ev->u.create2.name), sizeof ev->u.create2.name,
                      "Karvonite UHID test %d", int(::getpid()));
        const Bytes& d = *variant_.descriptor;
        std::memcpy(ev->u.create2.rd_data, d.data(), d.size());
        ev->u.create2.rd_size = uint16_t(d.size());
        ev->u.create2.bus = BUS_USB;
        ev->u.create2.vendor = kVendorId;
        ev->u.create2.product = kT8AirProductId;
        return send(*ev) ? std::string() : std::string("UHID_CREATE2: ") + std::strerror(errno);
    }
    // Unplugs it.
    bool destroy() {
        auto ev = std::make_unique<uhid_event>();
        ev->type = UHID_DESTROY;
        return send(*ev);
    }

    std::vector<Bytes> outputs() {
        std::lock_guard<std::mutex> lock(mutex_);
        return outputs_;
    }

private:
    bool send(const uhid_event& ev) { return ::write(fd_, &ev, sizeof ev) == ssize_t(sizeof ev); }

    Bytes answerTo(const Bytes& out) const {
        Bytes r(kReportSize, 0);
        r[0] = kInputReportId;
        r[1] = 4;
        r[2] = out.size() > 2 ? out[2] : 0;
        r[3] = 1;
        if (!variant_.numberedInput) r.erase(r.begin());
        return r;
    }

    void serve() {
        auto ev = std::make_unique<uhid_event>();
        for (;;) {
            pollfd fds[2] = {{wake_, POLLIN, 0}, {fd_, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
            if (fds[0].revents & POLLIN) return;
            if (!(fds[1].revents & POLLIN)) continue;
            if (::read(fd_, ev.get(), sizeof *ev) <= 0) continue;
            switch (ev->type) {
            case UHID_OUTPUT: {
                Bytes out(ev->u.output.data, ev->u.output.data + ev->u.output.size);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    outputs_.push_back(out);
                }
                Bytes in = answerTo(out);
                auto reply = std::make_unique<uhid_event>();
                reply->type = UHID_INPUT2;
                reply->u.input2.size = uint16_t(in.size());
                std::memcpy(reply->u.input2.data, in.data(), in.size());
                send(*reply);
                break;
            }
            // The controller has no feature reports; the kernel would
            // otherwise wait for an answer.
            case UHID_GET_REPORT: {
                auto reply = std::make_unique<uhid_event>();
                reply->type = UHID_GET_REPORT_REPLY;
                reply->u.get_report_reply.id = ev->u.get_report.id;
                reply->u.get_report_reply.err = EIO;
                send(*reply);
                break;
            }
            case UHID_SET_REPORT: {
                auto reply = std::make_unique<uhid_event>();
                reply->type = UHID_SET_REPORT_REPLY;
                reply->u.set_report_reply.id = ev->u.set_report.id;
                reply->u.set_report_reply.err = EIO;
                send(*reply);
                break;
            }
            default:
                break;
            }
        }
    }

    Variant variant_;
    int fd_ = -1;
    int wake_ = -1;  // eventfd: ends serve()
    std::thread thread_;
    std::mutex mutex_;  // guards outputs_
    std::vector<Bytes> outputs_;
};

std::mutex presenceMutex;  // guards presence
std::condition_variable presenceChanged;
std::vector<int> presence;

void onPresence(int present) {
    {
        std::lock_guard<std::mutex> lock(presenceMutex);
        presence.push_back(present);
    }
    presenceChanged.notify_all();
}

bool waitPresence(const std::vector<int>& expected) {
    std::unique_lock<std::mutex> lock(presenceMutex);
    return presenceChanged.wait_for(lock, std::chrono::milliseconds(kBoundMs),
                                    [&] { return presence.size() >= expected.size(); }) &&
           presence == expected;
}

int roundTrip(gloal& lib) {
    auto cmd = std::make_shared<keyCmdBase>();
    cmd->cmdCode = 0x01;
    cmd->payload = {2};
    return lib.channel.doCmd(cmd);
}

// What hidapi lists for the vendor, for failure messages.
std::string listed() {
    std::ostringstream s;
    hid_device_info* list = hid_enumerate(kVendorId, 0);
    for (hid_device_info* i = list; i; i = i->next)
        s << i->path << " " << std::hex << i->vendor_id << ":" << i->product_id << " page " << i->usage_page
          << " bus " << std::dec << int(i->bus_type) << "; ";
    hid_free_enumeration(list);
    return s.str().empty() ? "nothing" : s.str();
}

class UhidTest : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override {
        const std::string why = uhidUnavailable();
        if (!why.empty()) GTEST_SKIP() << why;
        {
            std::lock_guard<std::mutex> lock(presenceMutex);
            presence.clear();
        }
        callbacks().presence.set(onPresence);
    }
    void TearDown() override { callbacks().presence.set(nullptr); }
};

TEST_P(UhidTest, CommandRoundTrip) {
    if (!nodesAppear()) GTEST_SKIP() << "/dev is not devtmpfs and udev is not running: no hidraw node would appear";
    // Opening is tried after every new node in /dev, so the test needs no
    // udev to find the device.
    int notify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(notify, 0);
    ::inotify_add_watch(notify, "/dev", IN_CREATE);
    gloal lib(makeHidapiBackend());
    UhidDevice dev(GetParam());
    const std::string failed = dev.create();
    if (!failed.empty()) {
        ::close(notify);
        GTEST_SKIP() << failed;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(kBoundMs);
    while (!lib.device.open() && Clock::now() < deadline) {
        pollfd p{notify, POLLIN, 0};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (::poll(&p, 1, int(std::max<long long>(left.count(), 0))) <= 0) continue;
        alignas(inotify_event) char buf[4096];
        while (::read(notify, buf, sizeof buf) > 0) {
        }
    }
    ::close(notify);
    ASSERT_TRUE(lib.device.isOpen()) << "hidapi lists: " << listed();

    EXPECT_EQ(roundTrip(lib), 1);
    const auto outs = dev.outputs();
    ASSERT_EQ(outs.size(), 1u);
    ASSERT_EQ(outs[0].size(), kReportSize);
    EXPECT_EQ(outs[0][0], kOutputReportId);
    EXPECT_EQ(outs[0][2], 0x01);
}

TEST_P(UhidTest, PlugAndUnplugThroughUdev) {
    if (!udevRunning()) GTEST_SKIP() << "udev is not running (no /run/udev/control): no plug notices come";
    gloal lib(makeHidapiBackend());
    ASSERT_FALSE(lib.device.isOpen());
    UhidDevice dev(GetParam());
    std::vector<int> expected;
    for (int cycle = 0; cycle < 2; ++cycle) {
        const std::string failed = dev.create();
        if (!failed.empty()) GTEST_SKIP() << failed;
        expected.push_back(1);
        ASSERT_TRUE(waitPresence(expected)) << "cycle " << cycle << ", hidapi lists: " << listed();
        EXPECT_EQ(roundTrip(lib), 1) << "cycle " << cycle;

        ASSERT_TRUE(dev.destroy()) << std::strerror(errno);
        expected.push_back(0);
        ASSERT_TRUE(waitPresence(expected)) << "cycle " << cycle;
        EXPECT_TRUE(lib.device.waitOpen(false, kBoundMs)) << "cycle " << cycle;
    }
}

INSTANTIATE_TEST_SUITE_P(Descriptors, UhidTest,
                         ::testing::Values(Variant{"numbered", &kNumberedDescriptor, true},
                                           Variant{"unnumbered_input", &kUnnumberedDescriptor, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kpad::test
