// Socket files on the virtual bus that do not behave like a controller:
// bound but not listening, listening but never accepting, or with a full
// listen queue. Closing one releases whoever is blocked connecting to it.
#pragma once

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fake_device.h"
#include "file_modes.h"

namespace kpad::test {

enum class Oddity {
    NotListening,  // connecting is refused
    NeverAccepts,  // connecting succeeds, no descriptor ever comes
    QueueFull,     // connecting is refused at once: the listen queue is full
    Denied,        // listens, but its file lets nobody connect (mode 000)
};

inline const char* name(Oddity o) {
    switch (o) {
    case Oddity::NotListening: return "bound but not listening";
    case Oddity::NeverAccepts: return "listens but never accepts";
    case Oddity::QueueFull: return "listen queue full";
    case Oddity::Denied: return "permission denied";
    }
    return "?";
}

class OddSocket {
public:
    OddSocket(const std::string& dir, const std::string& name, Oddity oddity) : path_(dir + "/" + name) {
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        // Made under a hidden name and renamed, so the bus sees it finished.
        const std::string hidden = dir + "/." + name;
        ::unlink(hidden.c_str());
        fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        const sockaddr_un addr = address(hidden);
        bool ok = ::bind(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        if (ok && oddity != Oddity::NotListening) ok = ::listen(fd_, oddity == Oddity::QueueFull ? 0 : 1) == 0;
        if (ok && oddity == Oddity::QueueFull) ok = fillQueue(hidden);
        if (ok && oddity == Oddity::Denied) ok = ::chmod(hidden.c_str(), 0) == 0;
        if (!ok || ::rename(hidden.c_str(), path_.c_str()) != 0)
            throw std::runtime_error("odd socket: cannot make " + path_);
    }

    ~OddSocket() { close(); }
    OddSocket(const OddSocket&) = delete;
    OddSocket& operator=(const OddSocket&) = delete;

    const std::string& path() const { return path_; }

    // From now on it behaves: listens and greets every connection with the
    // descriptor, queued ones included. Connections stay open until close().
    void answer(Descriptor d = {}) {
        ::listen(fd_, 8);
        server_ = std::thread([this, d] { serve(d); });
    }

    // Closes and removes it; a connect blocked on it fails.
    void close() {
        if (fd_ < 0) return;
        ::unlink(path_.c_str());
        uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
        if (server_.joinable()) server_.join();
        for (int c : clients_) ::close(c);
        for (int c : accepted_) ::close(c);
        clients_.clear();
        accepted_.clear();
        ::close(fd_);
        fd_ = -1;
        ::close(wake_);
    }

private:
    static sockaddr_un address(const std::string& path) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
        return addr;
    }

    // Connects without blocking until the queue refuses (EAGAIN).
    bool fillQueue(const std::string& path) {
        const sockaddr_un addr = address(path);
        for (int i = 0; i < 64; ++i) {
            int c = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (::connect(c, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
                clients_.push_back(c);
                continue;
            }
            const int err = errno;
            ::close(c);
            return err == EAGAIN;
        }
        return false;
    }

    void serve(Descriptor d) {
        const BusDescriptorBytes desc = encodeBusDescriptor(d);
        for (;;) {
            pollfd fds[2] = {{wake_, POLLIN, 0}, {fd_, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) continue;
            if (fds[0].revents & POLLIN) return;
            int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            ::send(c, desc.data(), desc.size(), MSG_NOSIGNAL);
            accepted_.push_back(c);
        }
    }

    std::string path_;
    int fd_ = -1;
    int wake_ = -1;              // eventfd: ends serve()
    std::vector<int> clients_;   // the connections that fill the queue
    std::vector<int> accepted_;  // serve() only; closed after it is joined
    std::thread server_;
};

}  // namespace kpad::test
