// Where HID interfaces come from: the system's hidraw devices (hidapi and
// udev) or the virtual bus directory named by KARVONITE_HID_BUS.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
    // The interface's IDs, as enumeration reported them.
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};

enum class WatchEvent { Arrival, Removal, Stop };

// Plug and unplug notices for interfaces with accepted IDs.
class Watcher {
public:
    virtual ~Watcher() = default;
    // Blocks until a notice or stop(). For a removal, *path names the
    // interface. `open` is the connection the library holds now (may be null).
    virtual WatchEvent wait(std::string* path) = 0;
    // Wakes wait() so it looks at the open connection again.
    virtual void refresh() = 0;
    virtual void stop() = 0;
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
};

// The virtual bus when KARVONITE_HID_BUS names a directory, else hidapi.
std::unique_ptr<Backend> makeBackend();
std::unique_ptr<Backend> makeVirtualBusBackend(const std::string& dir);
std::unique_ptr<Backend> makeHidapiBackend();

}  // namespace kpad
