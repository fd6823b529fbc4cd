#include "transport/device.h"

#include <chrono>

namespace kpad {

Device::Device(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

Device::~Device() { close(); }

bool Device::open() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (conn_ || stopping_) return conn_ != nullptr;
    }
    // The search may take a while (descriptor reads); no lock is held meanwhile.
    // Only the watch thread and Init() open, and Init() runs before the watch
    // thread exists or repeats a search that finds the same interface.
    auto conn = backend_->openController(lastErr);
    if (!conn) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (conn_ || stopping_) return conn_ != nullptr;
        conn_ = std::move(conn);
        broken_ = nullptr;
        lost_ = nullptr;
    }
    changed_.notify_all();
    changed();
    return true;
}

void Device::close() {
    std::shared_ptr<Connection> old;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        old = std::move(conn_);
        conn_.reset();
    }
    if (!old) return;
    old->interrupt();
    changed_.notify_all();
    changed();
}

bool Device::isOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return conn_ != nullptr;
}

bool Device::isHealthy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return conn_ && conn_.get() != broken_;
}

bool Device::waitOpen(bool open, int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return (conn_ != nullptr) == open; });
}

std::shared_ptr<Connection> Device::connection() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return conn_;
}

int Device::writeReport(std::array<uint8_t, kReportSize>& report) {
    auto conn = connection();
    if (!conn) {
        lastErr = kErrNoDevice;
        return 0;
    }
    report[0] = kOutputReportId;
    if (conn->write(report.data(), report.size(), kWriteTimeoutMs)) return int(kReportSize);
    failed(conn);
    return 0;
}

int Device::readReport(uint8_t* buf, size_t capacity) {
    std::shared_ptr<Connection> conn;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return stopping_ || (conn_ && conn_.get() != broken_); });
        if (stopping_) return -1;
        conn = conn_;
    }
    buf[0] = kInputReportId;
    int n = conn->read(buf, capacity, kReadTimeoutMs);
    if (n < 0) {
        // Gone or closed: wait for the watch thread to close or replace it
        // instead of failing the same read again and again.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (conn_ == conn) broken_ = conn.get();
        }
        failed(conn);
        return 0;
    }
    return n;
}

void Device::stop() {
    std::shared_ptr<Connection> conn;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        conn = conn_;
    }
    if (conn) conn->interrupt();
    changed_.notify_all();
}

void Device::setChangeHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    hook_ = std::move(hook);
}

void Device::setLostHook(std::function<void(const std::string&)> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    lostHook_ = std::move(hook);
}

void Device::failed(const std::shared_ptr<Connection>& conn) {
    if (!lostDevice(conn->failure())) return;
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A closed or replaced connection, or one already reported, is old news.
        if (conn_ != conn || lost_ == conn.get()) return;
        lost_ = conn.get();
        hook = lostHook_;
    }
    if (hook) hook(conn->path());
}

void Device::changed() {
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hook = hook_;
    }
    if (hook) hook();
}

}  // namespace kpad
