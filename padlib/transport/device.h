// The controller as the library holds it: at most one open interface, shared
// by the command writers, the reader thread and the device-watch thread.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "transport/backend.h"

namespace kpad {

class Device {
public:
    explicit Device(std::unique_ptr<Backend> backend);
    ~Device();

    Backend& backend() { return *backend_; }

    // Searches for the controller and opens it; true when it is open. An
    // interface that is already open is kept.
    bool open();
    // Closes the open interface. A read or write that is using it finishes
    // first: the handle itself is released by whoever lets go of it last.
    void close();
    bool isOpen() const;
    // Open, and no read has found it gone.
    bool isHealthy() const;
    // Blocks until the device is open (or closed), at most timeoutMs.
    bool waitOpen(bool open, int timeoutMs) const;
    std::shared_ptr<Connection> connection() const;

    // kReportSize on success, 0 on failure (lastErr 1 when nothing is open).
    int writeReport(std::array<uint8_t, kReportSize>& report);

    // Reader thread: blocks until an interface is open, then reads one input
    // report into buf. Returns the byte count, 0 on time-out or failure, -1
    // once stop() was called.
    int readReport(uint8_t* buf, size_t capacity);

    // Wakes and ends every blocked readReport().
    void stop();

    // Called after every open and close (the watcher looks again).
    void setChangeHook(std::function<void()> hook);
    // Called once per connection whose read or write failed with a
    // lostDevice() error, with its path.
    void setLostHook(std::function<void(const std::string&)> hook);

    std::atomic<int> lastErr{kErrNone};

private:
    void changed();
    // conn failed; reports it when the failure means the device is gone.
    void failed(const std::shared_ptr<Connection>& conn);

    std::unique_ptr<Backend> backend_;
    mutable std::mutex mutex_;  // guards conn_, broken_, lost_, stopping_, hook_, lostHook_
    mutable std::condition_variable changed_;
    std::shared_ptr<Connection> conn_;
    const Connection* broken_ = nullptr;  // conn_ failed a read; the reader waits for another
    const Connection* lost_ = nullptr;    // conn_ was reported lost
    bool stopping_ = false;
    std::function<void()> hook_;
    std::function<void(const std::string&)> lostHook_;
};

}  // namespace kpad
