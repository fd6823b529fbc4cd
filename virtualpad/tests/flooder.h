// A host that sends commands and never reads an answer. It floods one
// connection until the controller closes it, then connects again, until it
// is stopped, the socket is gone or its own time is up.
#pragma once

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "raw_client.h"

namespace kvpad::test {

class Flooder {
public:
    // timeLimit: how long it floods at most; a test that sees it run out has
    // seen the controller fail to cope with it.
    explicit Flooder(std::string path, std::chrono::seconds timeLimit = std::chrono::seconds(30))
        : path_(std::move(path)), deadline_(std::chrono::steady_clock::now() + timeLimit) {
        stopFd_ = ::eventfd(0, EFD_CLOEXEC);
        thread_ = std::thread([this] { run(); });
    }
    ~Flooder() { stop(); }
    Flooder(const Flooder&) = delete;
    Flooder& operator=(const Flooder&) = delete;

    void stop() {
        if (thread_.joinable()) {
            stopRequested_ = true;
            uint64_t one = 1;
            ssize_t n = ::write(stopFd_, &one, sizeof one);
            (void)n;
            thread_.join();
        }
        if (stopFd_ >= 0) ::close(stopFd_);
        stopFd_ = -1;
    }

    // Blocks until the flooder has sent n reports, was disconnected n times,
    // or has finished; true when the count was reached.
    bool waitSent(size_t n) { return waitFor([&] { return sent_ >= n; }); }
    bool waitDisconnects(size_t n) { return waitFor([&] { return disconnects_ >= n; }); }

    bool ranOutOfTime() {
        std::lock_guard<std::mutex> lk(mutex_);
        return ranOutOfTime_;
    }
    size_t disconnects() {
        std::lock_guard<std::mutex> lk(mutex_);
        return disconnects_;
    }

private:
    template <class Pred>
    bool waitFor(Pred done) {
        std::unique_lock<std::mutex> lk(mutex_);
        cv_.wait(lk, [&] { return done() || finished_; });
        return done();
    }

    void note(size_t& counter) {
        std::lock_guard<std::mutex> lk(mutex_);
        ++counter;
        cv_.notify_all();
    }

    void run() {
        const Bytes report = outputReport(0x5C, 0, {});
        while (!stopRequested_ && !pastDeadline()) {
            RawClient c;
            if (!c.connect(path_, 2000)) break;  // the socket is gone
            while (!stopRequested_) {
                ssize_t n = ::send(c.fd(), report.data(), report.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
                if (n == static_cast<ssize_t>(report.size())) {
                    note(sent_);
                    if (pastDeadline()) break;
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                    // Until the controller takes more, the stop request or the deadline.
                    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline_ - std::chrono::steady_clock::now());
                    if (left.count() <= 0) break;
                    pollfd fds[2] = {{c.fd(), POLLOUT, 0}, {stopFd_, POLLIN, 0}};
                    ::poll(fds, 2, static_cast<int>(left.count()));
                    continue;
                }
                note(disconnects_);
                break;
            }
        }
        std::lock_guard<std::mutex> lk(mutex_);
        ranOutOfTime_ = !stopRequested_ && pastDeadline();
        finished_ = true;
        cv_.notify_all();
    }

    bool pastDeadline() const { return std::chrono::steady_clock::now() >= deadline_; }

    std::string path_;
    std::chrono::steady_clock::time_point deadline_;
    int stopFd_ = -1;
    std::thread thread_;
    std::atomic<bool> stopRequested_{false};
    std::mutex mutex_;  // guards sent_, disconnects_, finished_ and ranOutOfTime_
    std::condition_variable cv_;
    size_t sent_ = 0;
    size_t disconnects_ = 0;
    bool finished_ = false;
    bool ranOutOfTime_ = false;
};

}  // namespace kvpad::test
