// Where HID interfaces come from: the system's hidraw devices (hidapi and
// udev) or the virtual bus directory named by KARVONITE_HID_BUS.
#pragma once

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/protocol.h"

namespace kpad {

constexpr int kWriteTimeoutMs = 500;
constexpr int kReadTimeoutMs = 3000;

// The vendor and product IDs of the controller family.
bool acceptedIds(uint16_t vendorId, uint16_t productId);

// lastErr values.
enum : int { kErrNone = 0, kErrNoDevice = 1, kErrEnumeration = 3 };

// One open HID interface.
class Connection {
public:
    virtual ~Connection() = default;
    // True when all bytes were written within timeoutMs.
    virtual bool write(const uint8_t* data, size_t size, int timeoutMs) = 0;
    // One input report: bytes read, 0 on time-out, -1 when the interface is
    // gone or interrupt() was called.
    virtual int read(uint8_t* buf, size_t capacity, int timeoutMs) = 0;
    // Makes a blocked read return -1 soon; later reads fail at once.
    virtual void interrupt() = 0;
    // Identifies the interface in removal notices.
    virtual const std::string& path() const = 0;
    // Descriptor a watcher can poll for hang-up, or -1.
    virtual int pollFd() const { return -1; }
    // errno of the last read or write that failed, 0 when none has.
    virtual int failure() const { return 0; }
    // The interface's IDs, as enumeration reported them.
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

// A failure that means the device itself is gone (or broke off the bus),
// as opposed to a slow or refused report.
inline bool lostDevice(int err) { return err == ENODEV || err == EIO; }

enum class WatchEvent { Arrival, Removal, Stop };

// Plug and unplug notices for interfaces with accepted IDs.
class Watcher {
public:
    virtual ~Watcher() = default;
    // Blocks until a notice or stop(). For a removal, *path names the
    // interface. Posted notices come first.
    virtual WatchEvent wait(std::string* path) = 0;
    // Wakes wait() so it looks at the open connection again.
    virtual void refresh() = 0;
    virtual void stop() = 0;
    // The held connection failed with a lostDevice() error. Watchers whose
    // system reports removals anyway do nothing.
    virtual void connectionLost(const std::string& /*path*/) {}

    // A notice that did not come from the system (a search asked for after a
    // diagnosis, a removal seen through a failed read). Any thread.
    using Notice = std::pair<WatchEvent, std::string>;
    void post(WatchEvent event, std::string path) { post({{event, std::move(path)}}); }
    // Several at once: wait() hands them out in order, nothing between them.
    void post(std::vector<Notice> notices) {
        {
            std::lock_guard<std::mutex> lock(postedMutex_);
            for (auto& n : notices) posted_.push_back(std::move(n));
        }
        refresh();
    }

protected:
    std::optional<WatchEvent> takePosted(std::string* path) {
        std::lock_guard<std::mutex> lock(postedMutex_);
        if (posted_.empty()) return std::nullopt;
        auto [event, p] = std::move(posted_.front());
        posted_.pop_front();
        *path = std::move(p);
        return event;
    }

private:
    std::mutex postedMutex_;  // guards posted_
    std::deque<Notice> posted_;
};

// One interface with the controller's IDs and usage page, as a diagnosis
// found it.
struct InterfaceDiagnosis {
    enum State { Held, Openable, Failed };
    std::string path;
    uint16_t vendorId = 0, productId = 0, usagePage = 0;  // 0: could not be asked
    State state = Failed;
    int error = 0;  // errno of the open that failed
    // The node's (or socket file's) owner, group and permission bits; -1
    // when it could not be examined.
    long owner = -1, group = -1;
    unsigned mode = 0;
};

// Fills owner, group and mode from the file at d->path.
void statNode(InterfaceDiagnosis* d);

// What a diagnosis found.
struct BusDiagnosis {
    std::vector<InterfaceDiagnosis> interfaces;
    // Virtual bus: socket files the diagnosis had no time (or no descriptor)
    // left to look at.
    int notExamined = 0;
    // Virtual bus: errno of reading its folder (ENOENT, ENOTDIR, ELOOP,
    // EACCES...); 0 when it could be read.
    int busError = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Opens the first interface with accepted IDs and the vendor usage page,
    // in enumeration order; sets lastErr to 3 when the search runs past the
    // last interface without a match.
    virtual std::shared_ptr<Connection> openController(std::atomic<int>& lastErr) = 0;
    // currentConnection is asked for the open connection whenever the
    // watcher needs it (to notice its hang-up).
    virtual std::unique_ptr<Watcher> makeWatcher(
        std::function<std::shared_ptr<Connection>()> currentConnection) = 0;
    // Every interface with accepted IDs and the vendor usage page: `held` is
    // reported as held, every other one is opened and closed again at once.
    // Returns within about a second, whatever the bus holds.
    virtual BusDiagnosis diagnose(const Connection* held) = 0;
    // The virtual bus directory, empty for the system's devices.
    virtual std::string busDir() const { return {}; }
};

// The virtual bus when KARVONITE_HID_BUS names a directory, else hidapi.
std::unique_ptr<Backend> makeBackend();
std::unique_ptr<Backend> makeVirtualBusBackend(const std::string& dir);
std::unique_ptr<Backend> makeHidapiBackend();

}  // namespace kpad
