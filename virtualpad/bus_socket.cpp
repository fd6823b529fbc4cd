/*
 * Server-side socket helpers for the virtual bus. listenOnBus publishes a listening SOCK_SEQPACKET
 * socket at dir/name, so a client that finds the path finds a socket already listening.
 * sendDatagram writes one datagram without blocking and tells a slow reader, whose datagram is
 * dropped, apart from a peer that is gone. The two functions share no state; the caller owns each
 * returned fd.
 */
#include "bus_socket.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kvpad {

int listenOnBus(const std::string& dir, const std::string& name, std::string* error) {
    const std::string finalPath = dir + "/" + name;
    // The temporary name is hidden by its leading dot and carries the pid, so two processes
    // publishing the same name never bind the same temporary path.
    const std::string tmpPath = dir + "/." + name + "." + std::to_string(::getpid()) + ".tmp";
    sockaddr_un addr{};
    // sun_path must hold the path and its terminating NUL, hence >= rather than >.
    if (tmpPath.size() >= sizeof(addr.sun_path) || finalPath.size() >= sizeof(addr.sun_path)) {
        if (error) *error = finalPath + ": path too long for a socket";
        return -1;
    }
    int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        if (error) *error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, tmpPath.c_str(), tmpPath.size() + 1);
    ::unlink(tmpPath.c_str());  // left over from a crashed run with our pid
    // Closes the socket and removes the temporary path, so a failed call leaves nothing behind; it
    // returns -1, so each step can return it directly.
    auto fail = [&](const char* what) {
        if (error) *error = finalPath + ": " + what + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(tmpPath.c_str());
        return -1;
    };
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return fail("bind");
    if (::listen(fd, 8) != 0) return fail("listen");
    // rename replaces an existing dir/name in one step, so clients see either the old socket or
    // the new listening one, never a missing path.
    if (::rename(tmpPath.c_str(), finalPath.c_str()) != 0) return fail("rename");
    return fd;
}

bool sendDatagram(int fd, const uint8_t* data, size_t size) {
    // EINTR undoes the attempt count, so interruptions do not use up tries. After EAGAIN it polls
    // up to 50 ms: a timeout or poll error drops the datagram but reports true, and writability
    // means one more try. A second EAGAIN polls again, then the loop ends and returns true.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ssize_t n = ::send(fd, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n == static_cast<ssize_t>(size)) return true;
        if (n < 0 && errno == EINTR) {
            --attempt;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The host is not reading: wait a little, then drop the report.
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0) return true;
            continue;
        }
        // Any other error, or a send shorter than the datagram, is treated as the peer being gone.
        return false;
    }
    return true;
}

}  // namespace kvpad
