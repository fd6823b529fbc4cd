// Socket files on the virtual bus that accept every connection and never
// send the descriptor: programs that listen but do not answer. Counts the
// connections each one gets; a connection is held until its peer closes it.
#pragma once

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kpad::test {

// The process may need many descriptors: one per socket file and one per
// connection it holds. Raises the soft limit to the hard one.
inline void raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

inline size_t descriptorLimit() {
    rlimit limit{};
    return ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? size_t(limit.rlim_cur) : 1024;
}

class SilentSockets {
public:
    // count files "silent0000"... in dir.
    SilentSockets(const std::string& dir, size_t count) {
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        for (size_t i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "silent%04zu", i);
            const std::string path = dir + "/" + name;
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
            const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
                ::listen(fd, 64) != 0) {
                if (fd >= 0) ::close(fd);
                throw std::runtime_error("silent socket: cannot listen on " + path);
            }
            listeners_.push_back(fd);
            paths_.push_back(path);
        }
        accepted_.assign(count, 0);
        thread_ = std::thread([this] { serve(); });
    }
    ~SilentSockets() {
        const uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
        thread_.join();
        for (int fd : listeners_) ::close(fd);
        for (const auto& c : held_) ::close(c.first);
        for (const auto& p : paths_) ::unlink(p.c_str());
        ::close(wake_);
    }
    SilentSockets(const SilentSockets&) = delete;
    SilentSockets& operator=(const SilentSockets&) = delete;

    const std::vector<std::string>& paths() const { return paths_; }
    // Connections accepted so far, per socket file in the order of paths().
    std::vector<size_t> connections() {
        std::lock_guard<std::mutex> lock(mutex_);
        return accepted_;
    }

private:
    void serve() {
        for (;;) {
            std::vector<pollfd> fds{{wake_, POLLIN, 0}};
            for (int fd : listeners_) fds.push_back({fd, POLLIN, 0});
            for (const auto& c : held_) fds.push_back({c.first, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), -1) < 0) continue;
            if (fds[0].revents) return;
            for (size_t i = 0; i < listeners_.size(); ++i) {
                if (!(fds[1 + i].revents & POLLIN)) continue;
                for (;;) {
                    const int c = ::accept4(listeners_[i], nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                    if (c < 0) break;
                    held_.emplace_back(c, i);
                    std::lock_guard<std::mutex> lock(mutex_);
                    ++accepted_[i];
                }
            }
            // Whatever a peer sends is dropped; its close ends the connection.
            const size_t first = 1 + listeners_.size();
            std::vector<std::pair<int, size_t>> still;
            for (size_t k = 0; k + first < fds.size() && k < held_.size(); ++k) {
                const auto& c = held_[k];
                if (fds[first + k].revents) {
                    char buf[128];
                    const ssize_t n = ::recv(c.first, buf, sizeof buf, MSG_DONTWAIT);
                    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                        ::close(c.first);
                        continue;
                    }
                }
                still.push_back(c);
            }
            for (size_t k = fds.size() - first; k < held_.size(); ++k) still.push_back(held_[k]);
            held_ = std::move(still);
        }
    }

    std::vector<int> listeners_;
    std::vector<std::string> paths_;
    int wake_ = -1;
    std::thread thread_;
    std::vector<std::pair<int, size_t>> held_;  // serve() only: connection, socket index
    std::mutex mutex_;                          // guards accepted_
    std::vector<size_t> accepted_;
};

}  // namespace kpad::test
