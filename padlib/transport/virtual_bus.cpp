// The virtual HID bus: every SOCK_SEQPACKET socket in one directory is a HID
// interface. Used by the virtual controller and by tests.
#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "exchange/bus_descriptor.h"
#include "exchange/bytes.h"
#include "transport/backend.h"

namespace kpad {
namespace {

using Clock = std::chrono::steady_clock;

// Connect and descriptor together. An interface that takes longer counts as
// refusing: it is tried again later, and no search or watch waits on it.
constexpr int kProbeMs = 250;
// A refused socket file is tried again after kRetryMs, then less and less
// often while it keeps refusing, but at least every kRetryMaxMs: a bus full
// of files that never answer must not cost a connection each every 250 ms.
constexpr int kRetryMs = 250;
constexpr int kRetryMaxMs = 2000;
// Sockets probed at once, at most.
constexpr size_t kMaxProbes = 256;
// Init's search and a diagnosis look at every socket file together within
// these: whatever the bus holds, neither takes longer.
constexpr int kSearchMs = 500;
constexpr int kDiagnosisMs = 1000;

// The socket does not block; every call waits in poll() within its time-out.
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

enum class Probe { Pending, Accepted, Rejected, Refused };

// Refused: not listening, busy or slow, so worth another try. Rejected:
// cannot be an interface at all.
Probe fromConnectError(int err) {
    return (err == ECONNREFUSED || err == ENOENT || err == EAGAIN) ? Probe::Refused : Probe::Rejected;
}

// Whole milliseconds from now to t, rounded up so a poll() that times out
// has reached t; 0 when t has passed.
int msUntil(Clock::time_point t, Clock::time_point now) {
    if (t <= now) return 0;
    return int(std::chrono::ceil<std::chrono::milliseconds>(t - now).count());
}

// One look at a socket file: a connect that never blocks (a full listen
// queue answers EAGAIN at once), then the descriptor, both within kProbeMs.
// Driven by poll(): the search waits on one attempt at a time, the watch
// thread on all of its attempts together.
class Attempt {
public:
    Attempt(std::string path, Clock::time_point now)
        : path_(std::move(path)), deadline_(now + std::chrono::milliseconds(kProbeMs)) {
        sockaddr_un addr{};
        if (path_.size() >= sizeof(addr.sun_path)) {
            state_ = Probe::Rejected;
            return;
        }
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path_.c_str(), path_.size() + 1);
        fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd_ < 0) {
            error_ = errno;
            state_ = Probe::Refused;  // out of descriptors, perhaps not for long
            return;
        }
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) return;
        if (errno == EINPROGRESS) {
            connecting_ = true;
            return;
        }
        error_ = errno;
        finish(fromConnectError(errno));
    }
    ~Attempt() {
        if (fd_ >= 0) ::close(fd_);
    }
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;

    const std::string& path() const { return path_; }
    Probe state() const { return state_; }
    Clock::time_point deadline() const { return deadline_; }
    const BusDescriptor& descriptor() const { return desc_; }
    // Refused or rejected: errno of the connect, or ETIMEDOUT when the
    // interface did not greet in time; 0 otherwise.
    int error() const { return error_; }

    // What to poll for while the state is Pending.
    pollfd pollEntry() const { return {fd_, short(connecting_ ? POLLOUT : POLLIN), 0}; }

    // After poll(): revents of this socket (0 for none). Past the deadline
    // the interface counts as refusing.
    void advance(short revents, Clock::time_point now) {
        if (state_ != Probe::Pending) return;
        if (connecting_ && revents != 0) {
            int err = 0;
            socklen_t len = sizeof err;
            if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
            if (err != 0) {
                error_ = err;
                return finish(fromConnectError(err));
            }
            connecting_ = false;
            revents = 0;  // the descriptor is polled for next
        }
        if (!connecting_ && (revents & (POLLIN | POLLHUP | POLLERR))) readDescriptor();
        if (state_ == Probe::Pending && now >= deadline_) {
            error_ = ETIMEDOUT;
            finish(Probe::Refused);
        }
    }

    void giveUp() {
        error_ = ETIMEDOUT;
        finish(Probe::Refused);
    }

    // The connected socket of an accepted interface; the caller owns it.
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    void finish(Probe result) {
        state_ = result;
        if (result != Probe::Accepted && fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    void readDescriptor() {
        uint8_t buf[kReportSize];
        ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        if (n <= 0) return finish(Probe::Refused);
        const std::optional<BusDescriptor> d = decodeBusDescriptor(buf, size_t(n));
        if (!d) return finish(Probe::Rejected);
        desc_ = *d;
        state_ = Probe::Accepted;
    }

    std::string path_;
    Clock::time_point deadline_;
    int fd_ = -1;
    bool connecting_ = false;
    Probe state_ = Probe::Pending;
    int error_ = 0;
    BusDescriptor desc_;
};

// How many sockets a search or a diagnosis holds open at once: a bus with
// thousands of files must not use up the process's descriptors.
size_t maxProbes() {
    static const size_t most = [] {
        rlimit limit{};
        size_t n = kMaxProbes;
        if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            n = std::min<size_t>(n, size_t(limit.rlim_cur / 4));
        return std::max<size_t>(n, 1);
    }();
    return most;
}

// Looks at the socket files together, at most maxProbes() at a time, and
// returns one attempt per path, decided, in the order of paths. An attempt
// is started only while it can be decided before the deadline: the paths
// left over get none (null). done() is asked after every round; true ends
// the look early, and the attempts still pending are dropped (null too).
std::vector<std::unique_ptr<Attempt>> probeAll(
    const std::vector<std::string>& paths, Clock::time_point deadline,
    const std::function<bool(const std::vector<std::unique_ptr<Attempt>>&)>& done) {
    std::vector<std::unique_ptr<Attempt>> attempts(paths.size());
    std::vector<size_t> pending;
    const size_t most = maxProbes();
    size_t next = 0;
    for (;;) {
        Clock::time_point now = Clock::now();
        while (next < paths.size() && pending.size() < most &&
               now + std::chrono::milliseconds(kProbeMs) <= deadline) {
            auto a = std::make_unique<Attempt>(paths[next], now);
            // Out of descriptors: the attempts under way give some back.
            if (a->state() == Probe::Refused && (a->error() == EMFILE || a->error() == ENFILE) &&
                !pending.empty())
                break;
            if (a->state() == Probe::Pending) pending.push_back(next);
            attempts[next++] = std::move(a);
        }
        if (done(attempts) || pending.empty()) break;
        std::vector<pollfd> fds;
        Clock::time_point first = attempts[pending.front()]->deadline();
        for (size_t i : pending) {
            fds.push_back(attempts[i]->pollEntry());
            first = std::min(first, attempts[i]->deadline());
        }
        int r = ::poll(fds.data(), fds.size(), msUntil(first, Clock::now()));
        if (r < 0 && errno != EINTR)
            for (size_t i : pending) attempts[i]->giveUp();
        now = Clock::now();
        std::vector<size_t> still;
        for (size_t k = 0; k < pending.size(); ++k) {
            Attempt& a = *attempts[pending[k]];
            a.advance(r > 0 ? fds[k].revents : 0, now);
            if (a.state() == Probe::Pending) still.push_back(pending[k]);
        }
        pending = std::move(still);
    }
    for (size_t i : pending) attempts[i].reset();
    return attempts;
}

bool isInterfaceName(const char* name) { return name[0] != '.' && name[0] != '\0'; }

// Socket files that refused, wherever that was seen: the backend's searches
// (Init and every later one) and its watcher's looks. The watcher tries each
// again, kRetryMs after the first refusal and then twice as long each time
// up to kRetryMaxMs, until it answers or its file is gone.
class RetryList {
public:
    // Due kRetryMs from now unless already listed. Wakes the watchers, whose
    // poll time-out may have to shrink.
    void add(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto interval = std::chrono::milliseconds(kRetryMs);
        if (!due_.emplace(path, Entry{Clock::now() + interval, interval}).second) return;
        const uint64_t one = 1;
        for (int fd : wakers_) (void)!::write(fd, &one, sizeof one);
    }
    void remove(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        due_.erase(path);
    }
    // At most `most` of the paths whose time has come, the longest due
    // first; each is due again after its next, longer interval.
    std::vector<std::string> takeDue(Clock::time_point now, size_t most) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::pair<Clock::time_point, std::string>> due;
        for (const auto& [path, entry] : due_)
            if (entry.due <= now) due.emplace_back(entry.due, path);
        std::sort(due.begin(), due.end());
        if (due.size() > most) due.resize(most);
        std::vector<std::string> paths;
        for (auto& [when, path] : due) {
            Entry& entry = due_[path];
            entry.interval = std::min<std::chrono::milliseconds>(entry.interval * 2,
                                                                 std::chrono::milliseconds(kRetryMaxMs));
            entry.due = now + entry.interval;
            paths.push_back(std::move(path));
        }
        return paths;
    }
    std::optional<Clock::time_point> nextDue() const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::optional<Clock::time_point> next;
        for (const auto& kv : due_)
            if (!next || kv.second.due < *next) next = kv.second.due;
        return next;
    }
    void addWaker(int eventFd) {
        std::lock_guard<std::mutex> lock(mutex_);
        wakers_.push_back(eventFd);
    }
    void removeWaker(int eventFd) {
        std::lock_guard<std::mutex> lock(mutex_);
        wakers_.erase(std::remove(wakers_.begin(), wakers_.end(), eventFd), wakers_.end());
    }

private:
    struct Entry {
        Clock::time_point due;
        std::chrono::milliseconds interval;  // the wait before `due`
    };
    mutable std::mutex mutex_;  // guards due_ and wakers_
    std::map<std::string, Entry> due_;
    std::vector<int> wakers_;  // eventfds of the live watchers
};

class VirtualWatcher : public Watcher {
public:
    VirtualWatcher(std::string dir, std::shared_ptr<RetryList> retry,
                   std::function<std::shared_ptr<Connection>()> current)
        : dir_(std::move(dir)), retry_(std::move(retry)), current_(std::move(current)) {
        inotify_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (inotify_ >= 0)
            ::inotify_add_watch(inotify_, dir_.c_str(),
                                IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM);
        wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wake_ >= 0) retry_->addWaker(wake_);
    }
    ~VirtualWatcher() override {
        if (wake_ >= 0) retry_->removeWaker(wake_);
        if (inotify_ >= 0) ::close(inotify_);
        if (wake_ >= 0) ::close(wake_);
    }

    WatchEvent wait(std::string* path) override {
        // Only the watch thread calls wait(); attempts_, lost_ and notices_
        // are its own.
        for (;;) {
            if (stopped_) return WatchEvent::Stop;
            if (std::optional<WatchEvent> posted = takePosted(path)) return *posted;
            if (!notices_.empty()) {
                auto n = notices_.front();
                notices_.pop_front();
                *path = n.second;
                return n.first;
            }
            auto conn = current_();
            // Hang-up and errors of the held connection are always reported.
            const bool watchConn = conn && !isLost(conn) && conn->pollFd() >= 0;
            std::vector<pollfd> fds = {
                {wake_, POLLIN, 0}, {inotify_, POLLIN, 0}, {watchConn ? conn->pollFd() : -1, 0, 0}};
            for (const auto& a : attempts_) fds.push_back(a->pollEntry());
            int r = ::poll(fds.data(), fds.size(), timeoutMs(Clock::now()));
            if (r < 0 && errno != EINTR) return WatchEvent::Stop;
            if (r <= 0)
                for (auto& p : fds) p.revents = 0;
            const auto now = Clock::now();
            if (fds[0].revents & POLLIN) {
                uint64_t v;
                (void)!::read(wake_, &v, sizeof v);
            }
            // Before readNotify(), which may start or drop attempts.
            advanceAttempts(fds.data() + 3, now);
            if (watchConn && (fds[2].revents & (POLLHUP | POLLERR))) {
                lost_ = conn;
                // The file may stay and accept again later.
                retry_->add(conn->path());
                notices_.emplace_back(WatchEvent::Removal, conn->path());
            }
            if (fds[1].revents & POLLIN) readNotify(conn, now);
            retryDue(conn, now);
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

    // Until the first attempt's deadline or the next retry; -1 (no limit)
    // when neither is pending.
    int timeoutMs(Clock::time_point now) const {
        // With no room for more attempts, the due retries wait for one to end.
        std::optional<Clock::time_point> next;
        if (attempts_.size() < maxProbes()) next = retry_->nextDue();
        for (const auto& a : attempts_)
            if (!next || a->deadline() < *next) next = a->deadline();
        return next ? msUntil(*next, now) : -1;
    }

    // revents holds one entry per attempt, in order.
    void advanceAttempts(const pollfd* revents, Clock::time_point now) {
        std::vector<std::unique_ptr<Attempt>> pending;
        for (size_t i = 0; i < attempts_.size(); ++i) {
            auto& a = attempts_[i];
            a->advance(revents[i].revents, now);
            if (a->state() == Probe::Pending)
                pending.push_back(std::move(a));
            else
                decided(*a);
        }
        attempts_ = std::move(pending);
    }

    void decided(const Attempt& a) {
        switch (a.state()) {
        case Probe::Accepted:
            retry_->remove(a.path());
            if (acceptedIds(a.descriptor().vendorId, a.descriptor().productId))
                notices_.emplace_back(WatchEvent::Arrival, a.path());
            break;
        case Probe::Refused:
            retry_->add(a.path());
            break;
        case Probe::Rejected:
            retry_->remove(a.path());
            break;
        case Probe::Pending:
            break;
        }
    }

    void readNotify(const std::shared_ptr<Connection>& conn, Clock::time_point now) {
        alignas(inotify_event) char buf[4096];
        for (;;) {
            ssize_t n = ::read(inotify_, buf, sizeof buf);
            if (n <= 0) return;
            for (char* p = buf; p < buf + n;) {
                auto* ev = reinterpret_cast<inotify_event*>(p);
                p += sizeof(inotify_event) + ev->len;
                if (ev->len == 0 || !isInterfaceName(ev->name)) continue;
                std::string path = dir_ + "/" + ev->name;
                // An attempt still running reached the file that was there before.
                dropAttempt(path);
                if (ev->mask & (IN_CREATE | IN_MOVED_TO)) {
                    look(path, now);
                } else if (ev->mask & (IN_DELETE | IN_MOVED_FROM)) {
                    retry_->remove(path);
                    if (conn && conn->path() == path && !isLost(conn)) {
                        lost_ = conn;
                        notices_.emplace_back(WatchEvent::Removal, path);
                    }
                }
            }
        }
    }

    // Starts an attempt on a socket file; forgets a path that is no socket.
    void look(const std::string& path, Clock::time_point now) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) {
            retry_->remove(path);
            return;
        }
        auto a = std::make_unique<Attempt>(path, now);
        if (a->state() == Probe::Pending)
            attempts_.push_back(std::move(a));
        else
            decided(*a);
    }

    void retryDue(const std::shared_ptr<Connection>& conn, Clock::time_point now) {
        const size_t most = maxProbes();
        if (attempts_.size() >= most) return;
        for (const auto& p : retry_->takeDue(now, most - attempts_.size())) {
            // The interface the library holds is not probed: a second
            // connection would only disturb it.
            if (conn && conn->path() == p && !isLost(conn)) {
                retry_->remove(p);
                continue;
            }
            if (!attempting(p)) look(p, now);
        }
    }

    bool attempting(const std::string& path) const {
        return std::any_of(attempts_.begin(), attempts_.end(),
                           [&](const auto& a) { return a->path() == path; });
    }

    void dropAttempt(const std::string& path) {
        attempts_.erase(std::remove_if(attempts_.begin(), attempts_.end(),
                                       [&](const auto& a) { return a->path() == path; }),
                        attempts_.end());
    }

    std::string dir_;
    std::shared_ptr<RetryList> retry_;
    std::function<std::shared_ptr<Connection>()> current_;
    int inotify_ = -1;
    int wake_ = -1;
    std::atomic<bool> stopped_{false};
    std::vector<std::unique_ptr<Attempt>> attempts_;  // at most one per path
    // The connection whose removal was reported. A weak reference: a new
    // connection may live at the old one's address.
    std::weak_ptr<Connection> lost_;
    std::deque<std::pair<WatchEvent, std::string>> notices_;
};

// The socket files in dir in ascending byte order of their names; nothing
// when dir cannot be read, with *error set to the errno that says why.
std::optional<std::vector<std::string>> socketFiles(const std::string& dir, int* error) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        *error = errno;
        return std::nullopt;
    }
    while (dirent* e = ::readdir(d))
        if (isInterfaceName(e->d_name)) names.emplace_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    for (const auto& name : names) {
        std::string path = dir + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) paths.push_back(std::move(path));
    }
    *error = 0;
    return paths;
}

bool isControllerInterface(const BusDescriptor& d) {
    return acceptedIds(d.vendorId, d.productId) && d.usagePage == kVendorUsagePage;
}

class VirtualBusBackend : public Backend {
public:
    explicit VirtualBusBackend(std::string dir) : dir_(std::move(dir)) {}

    // Every socket file is looked at together; the first controller in name
    // order wins, as soon as every file before it has been decided.
    std::shared_ptr<Connection> openController(std::atomic<int>& lastErr) override {
        int error = 0;
        const std::optional<std::vector<std::string>> paths = socketFiles(dir_, &error);
        if (!paths) {
            lastErr = kErrEnumeration;
            return nullptr;
        }
        std::optional<size_t> chosen;
        auto firstController = [&](const std::vector<std::unique_ptr<Attempt>>& attempts) {
            for (size_t i = 0; i < attempts.size(); ++i) {
                if (!attempts[i] || attempts[i]->state() == Probe::Pending) return false;
                if (attempts[i]->state() == Probe::Accepted && isControllerInterface(attempts[i]->descriptor())) {
                    chosen = i;
                    return true;
                }
            }
            return false;
        };
        std::vector<std::unique_ptr<Attempt>> attempts =
            probeAll(*paths, Clock::now() + std::chrono::milliseconds(kSearchMs), firstController);
        const size_t looked = chosen ? *chosen + 1 : attempts.size();
        for (size_t i = 0; i < looked; ++i) {
            const std::string& path = (*paths)[i];
            // A file the search had no time for, or one that refused, gets
            // no inotify event: the watcher must try it again.
            if (!attempts[i] || attempts[i]->state() == Probe::Refused)
                retry_->add(path);
            else
                retry_->remove(path);
        }
        if (chosen) {
            Attempt& a = *attempts[*chosen];
            auto conn = std::make_shared<SocketConnection>(a.release(), a.path());
            conn->vendorId = a.descriptor().vendorId;
            conn->productId = a.descriptor().productId;
            return conn;
        }
        lastErr = kErrEnumeration;
        return nullptr;
    }

    std::unique_ptr<Watcher> makeWatcher(
        std::function<std::shared_ptr<Connection>()> current) override {
        return std::make_unique<VirtualWatcher>(dir_, retry_, std::move(current));
    }

    // A socket file says nothing about itself until it greets: one that
    // refuses counts as the controller's interface, with what it refused.
    BusDiagnosis diagnose(const Connection* held) override {
        BusDiagnosis out;
        const std::optional<std::vector<std::string>> paths = socketFiles(dir_, &out.busError);
        if (!paths) return out;
        std::vector<std::string> probed;
        for (const auto& path : *paths)
            if (!held || held->path() != path) probed.push_back(path);
        const std::vector<std::unique_ptr<Attempt>> attempts =
            probeAll(probed, Clock::now() + std::chrono::milliseconds(kDiagnosisMs),
                     [](const std::vector<std::unique_ptr<Attempt>>&) { return false; });
        size_t next = 0;
        for (const auto& path : *paths) {
            InterfaceDiagnosis d;
            d.path = path;
            statNode(&d);
            if (held && held->path() == path) {
                d.vendorId = held->vendorId;
                d.productId = held->productId;
                d.usagePage = kVendorUsagePage;
                d.state = InterfaceDiagnosis::Held;
                out.interfaces.push_back(std::move(d));
                continue;
            }
            const Attempt* a = attempts[next++].get();
            if (!a || (a->state() == Probe::Refused && (a->error() == EMFILE || a->error() == ENFILE))) {
                ++out.notExamined;
                continue;
            }
            switch (a->state()) {
            case Probe::Accepted: {
                const BusDescriptor& desc = a->descriptor();
                if (!isControllerInterface(desc)) continue;
                d.vendorId = desc.vendorId;
                d.productId = desc.productId;
                d.usagePage = desc.usagePage;
                d.state = InterfaceDiagnosis::Openable;
                break;
            }
            case Probe::Refused:
                // Nobody listens: a file left behind, no device.
                if (a->error() == ECONNREFUSED || a->error() == ENOENT) continue;
                // A full listen queue: someone else is being served. A
                // connection that is never greeted says nothing about why.
                d.error = a->error() == EAGAIN ? EBUSY : a->error();
                if (d.error == 0) d.error = EIO;
                break;
            case Probe::Rejected:
                if (a->error() != EACCES && a->error() != EPERM) continue;
                d.error = a->error();
                break;
            case Probe::Pending:
                continue;
            }
            out.interfaces.push_back(std::move(d));
        }
        return out;
    }

    std::string busDir() const override { return dir_; }

private:
    std::string dir_;
    std::shared_ptr<RetryList> retry_ = std::make_shared<RetryList>();
};

}  // namespace

std::unique_ptr<Backend> makeVirtualBusBackend(const std::string& dir) {
    // The bus may be named before any controller has created it; it must
    // exist now so that inotify can report the controller's arrival.
    ::mkdir(dir.c_str(), 0700);
    return std::make_unique<VirtualBusBackend>(dir);
}

}  // namespace kpad
