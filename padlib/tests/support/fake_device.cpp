/*
 * Serves scripted controllers as Unix seqpacket socket files in a temporary bus directory. Each
 * FakeDevice runs one serve() thread that takes one connection at a time: it sends the encoded bus
 * descriptor first, then records every output report and sends back whatever the current rule
 * returns for it. The mutex and the changed_ condition variable share rule_, received_ and the
 * connection state between that thread and the test's send, query and wait calls. An eventfd stops
 * serve(): unplug() writes to it and joins, and plug() drains it before starting a new thread.
 */
#include "fake_device.h"

#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace kpad::test {

FakeBus::FakeBus() {
    // mkdtemp replaces the six X characters in place, so dir_ takes the name of the directory it
    // actually created.
    char tmpl[] = "/tmp/kpad-bus-XXXXXX";
    if (!::mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
}

FakeBus::~FakeBus() {
    // The directory is removed through the shell together with any socket files still in it; the
    // single quotes keep the path one argument.
    std::string cmd = "rm -rf '" + dir_ + "'";
    (void)!std::system(cmd.c_str());
}

// The last argument 1 overwrites any value already set, so any later lookup of the variable in
// this process gets this directory.
void FakeBus::setAsProcessBus() const { ::setenv("KARVONITE_HID_BUS", dir_.c_str(), 1); }

Bytes answer(uint8_t code, const Bytes& rest, int frameLength) {
    Bytes r(kpad::kReportSize, 0);
    r[0] = kpad::kInputReportId;
    // A negative frameLength selects the default 3 + rest.size(): answer(0x01, {1}) gives r[1] =
    // 4. Tests pass another value to claim a length that differs from the bytes given. Bytes of
    // rest past the report size are dropped by the loop bound.
    r[1] = uint8_t(frameLength >= 0 ? frameLength : int(3 + rest.size()));
    r[2] = code;
    for (size_t i = 0; i < rest.size() && 3 + i < r.size(); ++i) r[3 + i] = rest[i];
    return r;
}

FakeDevice::FakeDevice(std::string dir, std::string name, Descriptor d)
    : dir_(std::move(dir)), name_(std::move(name)), path_(dir_ + "/" + name_), desc_(d) {
    // Non-blocking, so plug() can drain it by reading until a read fails.
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    plug();
}

FakeDevice::~FakeDevice() {
    unplug();
    ::close(wakeFd_);
}

void FakeDevice::plug() {
    // Already serving: a second plug() does nothing.
    if (thread_.joinable()) return;
    // Bound under a hidden name and renamed, so the bus never sees a socket
    // that is not listening yet.
    std::string hidden = dir_ + "/." + name_;
    ::unlink(hidden.c_str());
    listenFd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", hidden.c_str());
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 8) != 0 || ::rename(hidden.c_str(), path_.c_str()) != 0)
        throw std::runtime_error("fake device: cannot serve " + path_);
    // Empties the count left by the last unplug(); without this the new serve() would see the
    // eventfd readable at once and return.
    uint64_t v;
    while (::read(wakeFd_, &v, sizeof v) > 0) {
    }
    thread_ = std::thread([this] { serve(); });
}

void FakeDevice::unplug() {
    if (!thread_.joinable()) return;
    ::unlink(path_.c_str());
    uint64_t one = 1;
    (void)!::write(wakeFd_, &one, sizeof one);
    // serve() closes any open connection itself before returning, so after the join the device is
    // fully disconnected.
    thread_.join();
    ::close(listenFd_);
    listenFd_ = -1;
}

void FakeDevice::dropConnection() {
    std::lock_guard<std::mutex> lock(mutex_);
    // shutdown instead of close: serve() still owns the descriptor and closes it when its recv
    // ends, while the listening socket stays, so the library may connect again.
    if (conn_ >= 0) ::shutdown(conn_, SHUT_RDWR);
}

bool FakeDevice::connected() {
    std::lock_guard<std::mutex> lock(mutex_);
    return connected_;
}

void FakeDevice::setRule(Rule rule) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty function is stored as nullptr, and serve() then sends no answers.
    rule_ = rule ? std::make_shared<const Rule>(std::move(rule)) : nullptr;
}

void FakeDevice::send(const Bytes& report) {
    std::lock_guard<std::mutex> lock(mutex_);
    // With no connection the report is dropped; MSG_NOSIGNAL turns a vanished peer into a failed
    // send instead of SIGPIPE.
    if (conn_ >= 0) ::send(conn_, report.data(), report.size(), MSG_NOSIGNAL);
}

std::vector<Bytes> FakeDevice::received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

void FakeDevice::clearReceived() {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
}

// Returns false when the time runs out first; serve() notifies after every recorded report and
// connection change.
bool FakeDevice::waitReceived(size_t n, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return received_.size() >= n; });
}

bool FakeDevice::waitConnected(int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return connected_; });
}

bool FakeDevice::waitConnections(size_t n, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return connections_ >= n; });
}

void FakeDevice::serve() {
    for (;;) {
        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[0].revents & POLLIN) return;
        int c = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) continue;
        // The descriptor is sent before conn_ and connected_ are published, so waitConnected()
        // returning true means it has already gone out.
        const BusDescriptorBytes desc = encodeBusDescriptor(desc_);
        ::send(c, desc.data(), desc.size(), MSG_NOSIGNAL);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            conn_ = c;
            connected_ = true;
            ++connections_;
        }
        changed_.notify_all();
        bool stop = false;
        for (;;) {
            pollfd p[2] = {{wakeFd_, POLLIN, 0}, {c, POLLIN, 0}};
            if (::poll(p, 2, -1) < 0) continue;
            if (p[0].revents & POLLIN) {
                stop = true;
                break;
            }
            // Readiness without POLLIN here is a hang-up or error on the connection.
            if (!(p[1].revents & POLLIN)) break;  // the library hung up
            uint8_t buf[256];
            // Each recv takes one seqpacket, so one report; anything longer than 256 bytes is cut
            // off.
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            Bytes report(buf, buf + n);
            std::shared_ptr<const Rule> rule;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                received_.push_back(report);
                // The rule is taken as a shared_ptr so it can run without holding the mutex; a
                // setRule() meanwhile applies from the next report on.
                rule = rule_;
            }
            changed_.notify_all();
            // Answers follow the notify, so a waiter can see the report recorded before the
            // library gets any answer.
            if (rule)
                for (const auto& a : (*rule)(report)) ::send(c, a.data(), a.size(), MSG_NOSIGNAL);
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            conn_ = -1;
            connected_ = false;
        }
        ::close(c);
        changed_.notify_all();
        if (stop) return;
    }
}

}  // namespace kpad::test
