// System HID devices: hidapi (hidraw) for I/O, a udev monitor for plug and
// unplug. Tests link a stand-in for hidapi and feed recorded udev events.
#include <hidapi/hidapi.h>
#include <libudev.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "transport/backend.h"
#include "transport/udev_events.h"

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
        errno = 0;
        const int n = hid_write(dev_, data, size);
        if (n < 0) failure_ = errno;
        return n == int(size);
    }

    int read(uint8_t* buf, size_t capacity, int timeoutMs) override {
        using Clock = std::chrono::steady_clock;
        auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!interrupted_) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return 0;
            errno = 0;
            int n = hid_read_timeout(dev_, buf, capacity, std::min<int>(kReadSliceMs, left.count()));
            if (n < 0) {
                // hidapi reports a hang-up seen by poll() without an errno,
                // and hidraw hangs up only on a device that is gone.
                failure_ = errno != 0 ? errno : ENODEV;
                return -1;
            }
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
    int failure() const override { return failure_; }

private:
    hid_device* dev_;
    std::string path_;
    std::atomic<bool> interrupted_{false};
    std::atomic<int> failure_{0};
};

// Reads vendor and product from the hid parent's HID_ID ("0003:00002345:0000E02D").
bool parseHidId(const std::string& id, uint16_t* vendorId, uint16_t* productId) {
    unsigned bus, vid, pid;
    if (std::sscanf(id.c_str(), "%x:%x:%x", &bus, &vid, &pid) != 3) return false;
    *vendorId = uint16_t(vid);
    *productId = uint16_t(pid);
    return true;
}

std::string orEmpty(const char* s) { return s ? s : ""; }

class UdevMonitor : public UdevEventSource {
public:
    UdevMonitor() {
        udev_ = udev_new();
        if (udev_) monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
        if (monitor_) {
            udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr);
            udev_monitor_enable_receiving(monitor_);
        }
    }
    ~UdevMonitor() override {
        if (monitor_) udev_monitor_unref(monitor_);
        if (udev_) udev_unref(udev_);
    }

    int fd() const override { return monitor_ ? udev_monitor_get_fd(monitor_) : -1; }

    std::optional<UdevEvent> receive() override {
        udev_device* dev = monitor_ ? udev_monitor_receive_device(monitor_) : nullptr;
        if (!dev) return std::nullopt;
        UdevEvent e{orEmpty(udev_device_get_action(dev)), orEmpty(udev_device_get_subsystem(dev)),
                    orEmpty(udev_device_get_devnode(dev)), {}};
        if (udev_device* hid = udev_device_get_parent_with_subsystem_devtype(dev, "hid", nullptr))
            e.hidId = orEmpty(udev_device_get_property_value(hid, "HID_ID"));
        udev_device_unref(dev);
        return e;
    }

private:
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
};

class UdevWatcher : public Watcher {
public:
    UdevWatcher(UdevSourceFactory factory, std::function<bool()> udevRunning)
        : factory_(std::move(factory)), udevRunning_(std::move(udevRunning)), events_(factory_()) {
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    ~UdevWatcher() override {
        if (wake_ >= 0) ::close(wake_);
    }

    WatchEvent wait(std::string* path) override {
        // Only the watch thread calls wait(); events_ and reopened_ are its own.
        for (;;) {
            if (stopped_) return WatchEvent::Stop;
            if (std::optional<WatchEvent> posted = takePosted(path)) return *posted;
            pollfd fds[2] = {{wake_, POLLIN, 0}, {events_ ? events_->fd() : -1, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 && errno != EINTR) return WatchEvent::Stop;
            if (fds[0].revents & POLLIN) {
                uint64_t v;
                (void)!::read(wake_, &v, sizeof v);
                continue;
            }
            if (!(fds[1].revents & POLLIN)) {
                // An error or hang-up without data stays reported: polling
                // the same descriptor again would return at once for ever.
                if (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) replaceBrokenSource();
                continue;
            }
            std::optional<UdevEvent> e = events_->receive();
            if (!e) continue;
            reopened_ = false;
            if (std::optional<WatchEvent> ev = classifyUdevEvent(*e)) {
                *path = e->devnode;
                return *ev;
            }
        }
    }

    void refresh() override {
        uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
    }
    void stop() override {
        stopped_ = true;
        refresh();
    }
    // Without udev no removal event will ever come: the failed connection
    // is the removal, and the controller may be back under another node.
    void connectionLost(const std::string& path) override {
        if (udevRunning_()) return;
        post({{WatchEvent::Removal, path}, {WatchEvent::Arrival, path}});
    }

private:
    // A fresh monitor once; when that one fails before a single event, plug
    // and unplug go unnoticed from then on (the open device still works).
    void replaceBrokenSource() {
        events_.reset();
        if (reopened_) {
            std::printf("udev monitor failed again; no longer watching for the controller\n");
            std::fflush(stdout);
            return;
        }
        reopened_ = true;
        events_ = factory_();
    }

    UdevSourceFactory factory_;
    std::function<bool()> udevRunning_;
    std::unique_ptr<UdevEventSource> events_;
    bool reopened_ = false;  // events_ replaced a broken source, no event since
    int wake_ = -1;
    std::atomic<bool> stopped_{false};
};

// errno of opening a node read-write, 0 when it opens.
int openErrno(const char* path) {
    const int fd = ::open(path, O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

class HidapiBackend : public Backend {
public:
    HidapiBackend(UdevSourceFactory events, std::function<bool()> udevRunning)
        : events_(std::move(events)), udevRunning_(std::move(udevRunning)) {
        ok_ = hid_init() == 0;
    }
    ~HidapiBackend() override {
        if (ok_) hid_exit();
    }

    std::shared_ptr<Connection> openController(std::atomic<int>& lastErr) override {
        std::lock_guard<std::mutex> lock(searchMutex_);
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
        return std::make_unique<UdevWatcher>(events_, udevRunning_);
    }

    BusDiagnosis diagnose(const Connection* held) override {
        std::lock_guard<std::mutex> lock(searchMutex_);
        BusDiagnosis out;
        std::vector<InterfaceDiagnosis>& found = out.interfaces;
        if (!ok_) return out;
        hid_device_info* list = hid_enumerate(0, 0);
        for (hid_device_info* i = list; i; i = i->next) {
            if (!acceptedIds(i->vendor_id, i->product_id) || i->usage_page != kVendorUsagePage)
                continue;
            InterfaceDiagnosis d;
            d.path = i->path;
            d.vendorId = i->vendor_id;
            d.productId = i->product_id;
            d.usagePage = i->usage_page;
            statNode(&d);
            if (held && held->path() == d.path) {
                d.state = InterfaceDiagnosis::Held;
            } else {
                errno = 0;
                if (hid_device* dev = hid_open_path(i->path)) {
                    hid_close(dev);
                    d.state = InterfaceDiagnosis::Openable;
                } else {
                    // hidapi may have overwritten errno while recording its
                    // error text: ask the node itself then.
                    d.error = errno != 0 ? errno : openErrno(i->path);
                    if (d.error == 0) d.error = EIO;
                }
            }
            found.push_back(std::move(d));
        }
        hid_free_enumeration(list);
        return out;
    }

private:
    UdevSourceFactory events_;
    std::function<bool()> udevRunning_;
    bool ok_ = false;
    // hidapi keeps its last error of an enumeration or open in one global:
    // a search (watch thread) and a diagnosis (any caller) take turns.
    std::mutex searchMutex_;
};

}  // namespace

std::optional<WatchEvent> classifyUdevEvent(const UdevEvent& e) {
    if (e.subsystem != "hidraw" || e.devnode.empty()) return std::nullopt;
    uint16_t vid = 0, pid = 0;
    if (e.action == "add" && parseHidId(e.hidId, &vid, &pid) && acceptedIds(vid, pid))
        return WatchEvent::Arrival;
    // The sysfs parent is gone on removal; the library matches the node
    // against the interface it holds.
    if (e.action == "remove") return WatchEvent::Removal;
    return std::nullopt;
}

std::unique_ptr<UdevEventSource> makeUdevMonitor() { return std::make_unique<UdevMonitor>(); }

std::unique_ptr<Backend> makeHidapiBackend(UdevSourceFactory events, std::function<bool()> udevRunning) {
    return std::make_unique<HidapiBackend>(std::move(events), std::move(udevRunning));
}

std::unique_ptr<Backend> makeHidapiBackend(UdevSourceFactory events) {
    return makeHidapiBackend(std::move(events), [] { return true; });
}

std::unique_ptr<Backend> makeHidapiBackend() { return makeHidapiBackend(makeUdevMonitor, udevRunning); }

bool udevRunning() {
    // What libudev's udev_queue_get_udev_is_active() looks at.
    return ::access("/run/udev/control", F_OK) == 0;
}

void statNode(InterfaceDiagnosis* d) {
    struct stat st;
    if (::stat(d->path.c_str(), &st) != 0) return;
    d->owner = long(st.st_uid);
    d->group = long(st.st_gid);
    d->mode = unsigned(st.st_mode & 07777);
}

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
