// Test code: stands between the device library and a controller's socket,
// on a bus folder of its own. Every report of the library goes on; the
// controller's reports go back as the current rule says: all of them, only
// the next n, all but one, or each cut to a few bytes. The bus descriptor that opens each
// connection always passes.
#pragma once

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvpad::test {

class AnswerRelay {
public:
    // Serves busDir/name; each connection to it is joined to controllerSocket.
    AnswerRelay(const std::string& busDir, std::string controllerSocket, const std::string& name = "karvonite-t8air")
        : target_(std::move(controllerSocket)), path_(busDir + "/" + name) {
        // Bound under a hidden name and renamed: the library never finds a
        // socket that does not listen yet.
        const std::string hidden = busDir + "/." + name;
        listenFd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        stopFd_ = ::eventfd(0, EFD_CLOEXEC);
        ok_ = listenFd_ >= 0 && stopFd_ >= 0 && hidden.size() < sizeof(sockaddr_un{}.sun_path) &&
              bindTo(listenFd_, hidden) && ::listen(listenFd_, 4) == 0 &&
              ::rename(hidden.c_str(), path_.c_str()) == 0;
        if (ok_) thread_ = std::thread([this] { serve(); });
    }
    ~AnswerRelay() {
        if (thread_.joinable()) {
            const uint64_t one = 1;
            (void)!::write(stopFd_, &one, sizeof one);
            thread_.join();
        }
        for (const Pair& p : pairs_) {
            ::close(p.library);
            ::close(p.controller);
        }
        ::unlink(path_.c_str());
        if (listenFd_ >= 0) ::close(listenFd_);
        if (stopFd_ >= 0) ::close(stopFd_);
    }
    AnswerRelay(const AnswerRelay&) = delete;
    AnswerRelay& operator=(const AnswerRelay&) = delete;

    bool ok() const { return ok_; }
    const std::string& socketPath() const { return path_; }

    // From now on the controller's reports pass, all of them.
    void passAll() { setRule(Rule::All, 0); }
    // From now on the next n reports pass; the rest are dropped.
    void passFirst(size_t n) { setRule(Rule::First, n); }
    // From now on the report at `index` (0 for the next one) is dropped; the
    // others pass.
    void dropOne(size_t index) { setRule(Rule::DropOne, index); }
    // From now on every report is cut to `bytes` bytes (report ID included).
    void cutTo(size_t bytes) { setRule(Rule::Cut, bytes); }

    // Controller reports since the rule was last set.
    size_t passed() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return passed_;
    }
    size_t dropped() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return dropped_;
    }

private:
    enum class Rule { All, First, DropOne, Cut };
    struct Pair {
        int library, controller;
        bool greeted;  // the controller's descriptor went through
    };

    static bool bindTo(int fd, const std::string& path) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
        return ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }

    void setRule(Rule rule, size_t n) {
        std::lock_guard<std::mutex> lock(mutex_);
        rule_ = rule;
        n_ = n;
        passed_ = dropped_ = 0;
    }

    // The relay's thread only: pairs_ is its own.
    void serve() {
        for (;;) {
            std::vector<pollfd> fds{{stopFd_, POLLIN, 0}, {listenFd_, POLLIN, 0}};
            for (const Pair& p : pairs_) {
                fds.push_back({p.library, POLLIN, 0});
                fds.push_back({p.controller, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[0].revents) return;
            const size_t polled = pairs_.size();
            if (fds[1].revents & POLLIN) accept();
            for (size_t i = polled; i-- > 0;) {
                const short fromLibrary = fds[2 + 2 * i].revents, fromController = fds[3 + 2 * i].revents;
                if ((fromLibrary && !pass(pairs_[i], true)) || (fromController && !pass(pairs_[i], false))) {
                    ::close(pairs_[i].library);
                    ::close(pairs_[i].controller);
                    pairs_.erase(pairs_.begin() + long(i));
                }
            }
        }
    }

    void accept() {
        const int library = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (library < 0) return;
        const int controller = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, target_.c_str(), std::min(target_.size() + 1, sizeof addr.sun_path));
        if (controller < 0 || ::connect(controller, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(library);
            if (controller >= 0) ::close(controller);
            return;
        }
        pairs_.push_back({library, controller, false});
    }

    // One datagram across; false when the pair is to be closed.
    bool pass(Pair& p, bool fromLibrary) {
        uint8_t buf[512];
        const ssize_t n = ::recv(fromLibrary ? p.library : p.controller, buf, sizeof buf, MSG_DONTWAIT);
        if (n < 0) return errno == EAGAIN || errno == EINTR;
        if (n == 0) return false;
        size_t size = size_t(n);
        if (!fromLibrary) {
            if (!p.greeted) {
                p.greeted = true;  // the descriptor, not a report
            } else if (!take(size)) {
                return true;
            }
        }
        const int to = fromLibrary ? p.controller : p.library;
        return ::send(to, buf, size, MSG_NOSIGNAL) == ssize_t(size);
    }

    // Whether a controller report of `size` bytes goes on, and how much of it.
    bool take(size_t& size) {
        std::lock_guard<std::mutex> lock(mutex_);
        switch (rule_) {
        case Rule::All: break;
        case Rule::First:
            if (passed_ >= n_) {
                ++dropped_;
                return false;
            }
            break;
        case Rule::DropOne:
            if (passed_ + dropped_ == n_) {
                ++dropped_;
                return false;
            }
            break;
        case Rule::Cut: size = std::min(size, n_); break;
        }
        ++passed_;
        return true;
    }

    std::string target_, path_;
    int listenFd_ = -1;
    int stopFd_ = -1;
    bool ok_ = false;
    std::vector<Pair> pairs_;
    mutable std::mutex mutex_;  // guards rule_, n_, passed_ and dropped_
    Rule rule_ = Rule::All;
    size_t n_ = 0;
    size_t passed_ = 0, dropped_ = 0;
    std::thread thread_;  // last: starts once the rest exists
};

}  // namespace kvpad::test
