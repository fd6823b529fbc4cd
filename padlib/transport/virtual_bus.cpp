// The virtual HID bus: every SOCK_SEQPACKET socket in one directory is a HID
// interface. Used by the virtual controller and by tests.
#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "exchange/bytes.h"
#include "transport/backend.h"

namespace kpad {
namespace {

constexpr int kDescriptorSize = 12;
constexpr int kDescriptorTimeoutMs = 500;
constexpr int kRetryMs = 250;  // a refused socket file is tried again this often

struct Descriptor {
    uint16_t vendorId = 0, productId = 0, usagePage = 0, inputLength = 0;
};

class SocketConnection : public Connection {
public:
    SocketConnection(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~SocketConnection() override { ::close(fd_); }

    bool write(const uint8_t* data, size_t size, int timeoutMs) override {
        pollfd p{fd_, POLLOUT, 0};
        if (interrupted_ || ::poll(&p, 1, timeoutMs) != 1 || !(p.revents & POLLOUT)) return false;
        return ::send(fd_, data, size, MSG_NOSIGNAL | MSG_DONTWAIT) == ssize_t(size);
    }

    int read(uint8_t* buf, size_t capacity, int timeoutMs) override {
        if (interrupted_) return -1;
        pollfd p{fd_, POLLIN, 0};
        int r = ::poll(&p, 1, timeoutMs);
        if (r == 0) return 0;
        if (r < 0) return errno == EINTR ? 0 : -1;
        if (interrupted_) return -1;
        if (!(p.revents & POLLIN)) return -1;  // hang-up or error
        ssize_t n = ::recv(fd_, buf, capacity, MSG_DONTWAIT);
        if (n > 0) return int(std::min<ssize_t>(n, ssize_t(capacity)));
        if (n < 0) return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
        // 0 is either an empty datagram or the peer's close: only a hang-up
        // tells them apart.
        pollfd h{fd_, 0, 0};
        ::poll(&h, 1, 0);
        return (h.revents & (POLLHUP | POLLERR)) ? -1 : 0;
    }

    void interrupt() override {
        interrupted_ = true;
        ::shutdown(fd_, SHUT_RDWR);
    }

    const std::string& path() const override { return path_; }
    int pollFd() const override { return fd_; }

private:
    int fd_;
    std::string path_;
    std::atomic<bool> interrupted_{false};
};

enum class Probe { Accepted, Rejected, Refused };

// Connects to one socket file and reads its descriptor. *fd receives the
// connected socket when the interface is accepted.
Probe probe(const std::string& path, Descriptor* desc, int* fd) {
    sockaddr_un addr{};
    if (path.size() >= sizeof(addr.sun_path)) return Probe::Rejected;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int s = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (s < 0) return Probe::Refused;
    if (::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        int err = errno;
        ::close(s);
        return (err == ECONNREFUSED || err == ENOENT || err == EAGAIN) ? Probe::Refused
                                                                        : Probe::Rejected;
    }
    uint8_t buf[64];
    pollfd p{s, POLLIN, 0};
    ssize_t n = -1;
    if (::poll(&p, 1, kDescriptorTimeoutMs) == 1 && (p.revents & POLLIN))
        n = ::recv(s, buf, sizeof buf, MSG_DONTWAIT);
    if (n != kDescriptorSize || std::memcmp(buf, "KVHI", 4) != 0) {
        ::close(s);
        return n <= 0 ? Probe::Refused : Probe::Rejected;
    }
    auto le16 = [&](int i) { return uint16_t(buf[i] | buf[i + 1] << 8); };
    *desc = {le16(4), le16(6), le16(8), le16(10)};
    *fd = s;
    return Probe::Accepted;
}

bool isInterfaceName(const char* name) { return name[0] != '.' && name[0] != '\0'; }

class VirtualWatcher : public Watcher {
public:
    VirtualWatcher(std::string dir, std::function<std::shared_ptr<Connection>()> current)
        : dir_(std::move(dir)), current_(std::move(current)) {
        inotify_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (inotify_ >= 0)
            ::inotify_add_watch(inotify_, dir_.c_str(),
                                IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM);
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    }
    ~VirtualWatcher() override {
        if (inotify_ >= 0) ::close(inotify_);
        if (wake_ >= 0) ::close(wake_);
    }

    WatchEvent wait(std::string* path) override {
        // Only the watch thread calls wait(); pending_, lost_ and notices_ are its own.
        for (;;) {
            if (stopped_) return WatchEvent::Stop;
            if (!notices_.empty()) {
                auto n = notices_.front();
                notices_.pop_front();
                *path = n.second;
                return n.first;
            }
            auto conn = current_();
            pollfd fds[3] = {{wake_, POLLIN, 0}, {inotify_, POLLIN, 0}, {-1, 0, 0}};
            nfds_t count = 2;
            if (conn && !isLost(conn) && conn->pollFd() >= 0) {
                fds[2] = {conn->pollFd(), 0, 0};  // hang-up and errors are always reported
                count = 3;
            }
            int r = ::poll(fds, count, pending_.empty() ? -1 : kRetryMs);
            if (r < 0 && errno != EINTR) return WatchEvent::Stop;
            if (fds[0].revents & POLLIN) {
                uint64_t v;
                (void)!::read(wake_, &v, sizeof v);
            }
            if (count == 3 && (fds[2].revents & (POLLHUP | POLLERR))) {
                lost_ = conn;
                // The file may stay and accept again later.
                pending_.insert(conn->path());
                notices_.emplace_back(WatchEvent::Removal, conn->path());
            }
            if (fds[1].revents & POLLIN) readNotify(conn);
            if (r == 0) retryPending();
        }
    }

    void refresh() override {
        uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
    }
    void stop() override {
        stopped_ = true;
        refresh();
    }

private:
    bool isLost(const std::shared_ptr<Connection>& conn) const { return lost_.lock() == conn; }

    void readNotify(const std::shared_ptr<Connection>& conn) {
        alignas(inotify_event) char buf[4096];
        for (;;) {
            ssize_t n = ::read(inotify_, buf, sizeof buf);
            if (n <= 0) return;
            for (char* p = buf; p < buf + n;) {
                auto* ev = reinterpret_cast<inotify_event*>(p);
                p += sizeof(inotify_event) + ev->len;
                if (ev->len == 0 || !isInterfaceName(ev->name)) continue;
                std::string path = dir_ + "/" + ev->name;
                if (ev->mask & (IN_CREATE | IN_MOVED_TO)) {
                    consider(path);
                } else if (ev->mask & (IN_DELETE | IN_MOVED_FROM)) {
                    pending_.erase(path);
                    if (conn && conn->path() == path && !isLost(conn)) {
                        lost_ = conn;
                        notices_.emplace_back(WatchEvent::Removal, path);
                    }
                }
            }
        }
    }

    void consider(const std::string& path) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return;
        Descriptor d;
        int fd = -1;
        switch (probe(path, &d, &fd)) {
        case Probe::Accepted:
            ::close(fd);
            pending_.erase(path);
            if (acceptedIds(d.vendorId, d.productId))
                notices_.emplace_back(WatchEvent::Arrival, path);
            break;
        case Probe::Refused:
            pending_.insert(path);
            break;
        case Probe::Rejected:
            pending_.erase(path);
            break;
        }
    }

    void retryPending() {
        auto conn = current_();
        std::vector<std::string> paths(pending_.begin(), pending_.end());
        for (const auto& p : paths) {
            // The interface the library holds is not probed: a second
            // connection would only disturb it.
            if (conn && conn->path() == p && !isLost(conn)) {
                pending_.erase(p);
                continue;
            }
            if (::access(p.c_str(), F_OK) != 0) {
                pending_.erase(p);
                continue;
            }
            consider(p);
        }
    }

    std::string dir_;
    std::function<std::shared_ptr<Connection>()> current_;
    int inotify_ = -1;
    int wake_ = -1;
    std::atomic<bool> stopped_{false};
    std::set<std::string> pending_;  // socket files that refused; tried again
    // The connection whose removal was reported. A weak reference: a new
    // connection may live at the old one's address.
    std::weak_ptr<Connection> lost_;
    std::deque<std::pair<WatchEvent, std::string>> notices_;
};

class VirtualBusBackend : public Backend {
public:
    explicit VirtualBusBackend(std::string dir) : dir_(std::move(dir)) {}

    std::shared_ptr<Connection> openController(std::atomic<int>& lastErr) override {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(dir_.c_str())) {
            while (dirent* e = ::readdir(d))
                if (isInterfaceName(e->d_name)) names.emplace_back(e->d_name);
            ::closedir(d);
        } else {
            lastErr = kErrEnumeration;
            return nullptr;
        }
        std::sort(names.begin(), names.end());  // ascending byte order
        for (const auto& name : names) {
            std::string path = dir_ + "/" + name;
            struct stat st;
            if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
            Descriptor desc;
            int fd = -1;
            if (probe(path, &desc, &fd) != Probe::Accepted) continue;
            if (acceptedIds(desc.vendorId, desc.productId) && desc.usagePage == kVendorUsagePage)
                return std::make_shared<SocketConnection>(fd, path);
            ::close(fd);
        }
        lastErr = kErrEnumeration;
        return nullptr;
    }

    std::unique_ptr<Watcher> makeWatcher(
        std::function<std::shared_ptr<Connection>()> current) override {
        return std::make_unique<VirtualWatcher>(dir_, std::move(current));
    }

private:
    std::string dir_;
};

}  // namespace

std::unique_ptr<Backend> makeVirtualBusBackend(const std::string& dir) {
    // The bus may be named before any controller has created it; it must
    // exist now so that inotify can report the controller's arrival.
    ::mkdir(dir.c_str(), 0700);
    return std::make_unique<VirtualBusBackend>(dir);
}

}  // namespace kpad
