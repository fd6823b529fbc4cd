// Waiting for a file to reach some state without polling on a timer: the
// condition is checked again whenever an entry of its folder changes.
#pragma once

#include <chrono>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace kvpad::test {

// True once done() holds; false when it still does not after timeout.
template <class Pred>
bool waitInDir(const std::string& dir, Pred done, std::chrono::milliseconds timeout) {
    int fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd < 0) return done();
    ::inotify_add_watch(fd, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MODIFY);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool ok = done();
    while (!ok) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) > 0) {
            char buf[4096];
            while (::read(fd, buf, sizeof buf) > 0) {
            }
        }
        ok = done();
    }
    ::close(fd);
    return ok;
}

}  // namespace kvpad::test
