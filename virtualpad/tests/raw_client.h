// A bare client of the virtual HID bus: connects, takes the descriptor and
// exchanges raw reports. For protocol tests and the latency benchmark.
#pragma once

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "exchange/protocol.h"

namespace kvpad::test {

using Bytes = std::vector<uint8_t>;

class RawClient {
public:
    RawClient() = default;
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    ~RawClient() { close(); }

    // Connects and reads the descriptor; false when either fails in time.
    bool connect(const std::string& path, int timeoutMs = 2000) {
        close();
        fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return false;
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        if (path.size() >= sizeof a.sun_path) return false;
        std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close();
            return false;
        }
        auto d = receive(timeoutMs);
        if (!d) return false;
        descriptor = *d;
        return true;
    }

    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd() const { return fd_; }

    bool send(const Bytes& datagram) {
        return ::send(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(datagram.size());
    }

    // One datagram, or nothing within the time (or when the peer closed).
    std::optional<Bytes> receive(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        int rc;
        do rc = ::poll(&p, 1, timeoutMs);
        while (rc < 0 && errno == EINTR);
        if (rc <= 0) return std::nullopt;
        Bytes b(512);
        ssize_t n = ::recv(fd_, b.data(), b.size(), 0);
        if (n <= 0) return std::nullopt;
        b.resize(static_cast<size_t>(n));
        return b;
    }

    // The next report with this code, skipping others (live reports).
    std::optional<Bytes> receiveCode(uint8_t code, int timeoutMs) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() < 0) return std::nullopt;
            auto r = receive(static_cast<int>(left.count()));
            if (!r) return std::nullopt;
            if (r->size() > 2 && (*r)[2] == code) return r;
        }
    }

    // True when the server closed the connection within the time.
    bool closedByPeer(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        char c;
        return ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }

    Bytes descriptor;

private:
    int fd_ = -1;
};

// An output report as the library builds it: report ID, frame length, code,
// sub-code when above 0, payload, terminator 01, zeros to the report size.
inline Bytes outputReport(uint8_t code, int sub, const Bytes& payload) {
    Bytes r(kpad::kReportSize, 0);
    r[0] = kpad::kOutputReportId;
    size_t i = 2;
    r[i++] = code;
    if (sub > 0) r[i++] = static_cast<uint8_t>(sub);
    for (uint8_t b : payload) r[i++] = b;
    r[1] = static_cast<uint8_t>(3 + (sub > 0 ? 1 : 0) + payload.size());
    if (r[1] < kpad::kReportSize) r[r[1]] = 0x01;
    return r;
}

}  // namespace kvpad::test
