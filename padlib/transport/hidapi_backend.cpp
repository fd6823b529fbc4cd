// System HID devices: hidapi (hidraw) for I/O, a udev monitor for plug and
// unplug.
#include <hidapi/hidapi.h>
#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "transport/backend.h"

namespace kpad {
namespace {

// hidapi's read cannot be woken from outside, so a read waits in slices of
// this length and checks for interrupt() between them.
constexpr int kReadSliceMs = 200;
// A report without its report ID byte.
constexpr int kUnnumberedReportSize = int(kDataSize);

class HidConnection : public Connection {
public:
    HidConnection(hid_device* dev, std::string path) : dev_(dev), path_(std::move(path)) {}
    ~HidConnection() override { hid_close(dev_); }

    bool write(const uint8_t* data, size_t size, int /*timeoutMs*/) override {
        // hidraw writes complete or fail at once; there is nothing to wait for.
        if (interrupted_) return false;
        return hid_write(dev_, data, size) == int(size);
    }

    int read(uint8_t* buf, size_t capacity, int timeoutMs) override {
        using Clock = std::chrono::steady_clock;
        auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!interrupted_) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return 0;
            int n = hid_read_timeout(dev_, buf, capacity, std::min<int>(kReadSliceMs, left.count()));
            if (n < 0) return -1;
            if (n == kUnnumberedReportSize && capacity > size_t(n)) {
                // hidraw leaves out the report ID of an unnumbered report;
                // put back the 0 that every reader of the protocol expects.
                std::memmove(buf + 1, buf, size_t(n));
                buf[0] = 0;
                return n + 1;
            }
            if (n != 0) return n;
        }
        return -1;
    }

    void interrupt() override { interrupted_ = true; }
    const std::string& path() const override { return path_; }

private:
    hid_device* dev_;
    std::string path_;
    std::atomic<bool> interrupted_{false};
};

// Reads vendor and product from the hid parent's HID_ID ("0003:00002345:0000E02D").
bool deviceIds(udev_device* dev, uint16_t* vendorId, uint16_t* productId) {
    udev_device* hid = udev_device_get_parent_with_subsystem_devtype(dev, "hid", nullptr);
    const char* id = hid ? udev_device_get_property_value(hid, "HID_ID") : nullptr;
    unsigned bus, vid, pid;
    if (!id || std::sscanf(id, "%x:%x:%x", &bus, &vid, &pid) != 3) return false;
    *vendorId = uint16_t(vid);
    *productId = uint16_t(pid);
    return true;
}

class UdevWatcher : public Watcher {
public:
    UdevWatcher() {
        udev_ = udev_new();
        if (udev_) monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
        if (monitor_) {
            udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr);
            udev_monitor_enable_receiving(monitor_);
        }
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    ~UdevWatcher() override {
        if (monitor_) udev_monitor_unref(monitor_);
        if (udev_) udev_unref(udev_);
        if (wake_ >= 0) ::close(wake_);
    }

    WatchEvent wait(std::string* path) override {
        for (;;) {
            if (stopped_) return WatchEvent::Stop;
            pollfd fds[2] = {{wake_, POLLIN, 0}, {monitor_ ? udev_monitor_get_fd(monitor_) : -1, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) return WatchEvent::Stop;
            if (fds[0].revents & POLLIN) {
                uint64_t v;
                (void)!::read(wake_, &v, sizeof v);
                continue;
            }
            if (!(fds[1].revents & POLLIN)) continue;
            udev_device* dev = udev_monitor_receive_device(monitor_);
            if (!dev) continue;
            const char* action = udev_device_get_action(dev);
            const char* node = udev_device_get_devnode(dev);
            WatchEvent ev = WatchEvent::Stop;
            uint16_t vid = 0, pid = 0;
            if (action && node && std::strcmp(action, "add") == 0 && deviceIds(dev, &vid, &pid) &&
                acceptedIds(vid, pid))
                ev = WatchEvent::Arrival;
            // The sysfs parent is gone on removal; the library matches the
            // node against the interface it holds.
            else if (action && node && std::strcmp(action, "remove") == 0)
                ev = WatchEvent::Removal;
            if (ev != WatchEvent::Stop) *path = node;
            udev_device_unref(dev);
            if (ev != WatchEvent::Stop) return ev;
        }
    }

    void refresh() override {}
    void stop() override {
        stopped_ = true;
        uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
    }

private:
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    int wake_ = -1;
    std::atomic<bool> stopped_{false};
};

class HidapiBackend : public Backend {
public:
    HidapiBackend() { ok_ = hid_init() == 0; }
    ~HidapiBackend() override {
        if (ok_) hid_exit();
    }

    std::shared_ptr<Connection> openController(std::atomic<int>& lastErr) override {
        if (!ok_) {
            lastErr = kErrEnumeration;
            return nullptr;
        }
        // Enumeration lists one entry per top-level collection, in system
        // order; the first vendor-page interface wins.
        hid_device_info* list = hid_enumerate(0, 0);
        std::shared_ptr<Connection> found;
        for (hid_device_info* i = list; i && !found; i = i->next) {
            if (!acceptedIds(i->vendor_id, i->product_id) || i->usage_page != kVendorUsagePage)
                continue;
            if (hid_device* dev = hid_open_path(i->path)) {
                found = std::make_shared<HidConnection>(dev, i->path);
                found->vendorId = i->vendor_id;
                found->productId = i->product_id;
            }
        }
        hid_free_enumeration(list);
        if (!found) lastErr = kErrEnumeration;
        return found;
    }

    std::unique_ptr<Watcher> makeWatcher(std::function<std::shared_ptr<Connection>()>) override {
        return std::make_unique<UdevWatcher>();
    }

private:
    bool ok_ = false;
};

}  // namespace

std::unique_ptr<Backend> makeHidapiBackend() { return std::make_unique<HidapiBackend>(); }

bool acceptedIds(uint16_t vendorId, uint16_t productId) {
    return vendorId == kVendorId &&
           std::find(kProductIds.begin(), kProductIds.end(), productId) != kProductIds.end();
}

std::unique_ptr<Backend> makeBackend() {
    const char* bus = std::getenv("KARVONITE_HID_BUS");
    if (bus && *bus) return makeVirtualBusBackend(bus);
    return makeHidapiBackend();
}

}  // namespace kpad
