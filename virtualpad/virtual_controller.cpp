/*
 * Runs a virtual controller whose firmware state is shared under one mutex by three kinds of
 * thread: callers of command() and the getters, one I/O thread and an optional state writer
 * thread. start() checks the options, loads the state file, opens the bus sockets and launches the
 * threads. The I/O thread alone owns the sockets. It waits in ppoll on a wake eventfd, the sockets
 * and the firmware's timers, feeds host datagrams to the firmware and queues the answers without
 * ever blocking on the host. command() changes the firmware under the mutex, leaves reports in
 * outbox and wakes the I/O thread. The writer saves each new firmware revision, and stop() ends
 * the I/O thread before the writer.
 */
#include "virtual_controller.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <poll.h>
#include <sstream>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "bus_socket.h"
#include "exchange/bus_descriptor.h"
#include "firmware.h"
#include "state_file.h"

namespace kvpad {

namespace {

// Reports the host has not taken yet, per connection. A host that lets more
// pile up does not read its answers and is disconnected: the I/O thread must
// never wait for it. Well above the longest answer (a full macro read-back
// is about 140 fragments).
constexpr size_t kMaxUnsent = 1024;
// Datagrams taken from the host per turn of the I/O loop, so that a host
// that never stops sending cannot keep it from its other work.
constexpr int kMaxReceivedPerTurn = 64;

// Accepts 1 to 64 letters, digits, '-', '_' or '.', not starting with '.'. For example "pad.1"
// passes, while ".." and "a/b" fail, so the name stays a single entry in the bus directory.
bool validName(const std::string& n) {
    if (n.empty() || n.size() > 64 || n[0] == '.') return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

// recv() gives 0 both for an empty datagram and for the peer's close.
bool peerHungUp(int fd) {
    // A zero-timeout poll sets POLLHUP or POLLERR once the peer has closed; an empty datagram
    // leaves both clear.
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR));
}

// Base 0 lets strtol take decimal, "0x" hex and leading-zero octal. Trailing text, overflow
// (ERANGE) or a value outside [min, max] gives false and leaves out untouched. For example "0x10"
// gives 16, while "12a" and "256" with max 255 fail.
bool parseInt(const std::string& s, long min, long max, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 0);
    if (errno || *end || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace

// Fields up to `started` are read and written only under `mutex`. The socket descriptors and
// `unsent` are touched by start() and stop() only while the I/O thread is not running.
class VirtualController::Impl {
public:
    explicit Impl(Options o) : opt(std::move(o)) {}

    bool start(std::string* error);
    void stop();
    bool command(const std::string& line, std::string* error);

    Options opt;
    std::string vendorName, keyboardName;

    mutable std::mutex mutex;  // guards every field up to `started`
    std::condition_variable plugCv;    // isPlugged caught up with wantPlugged
    std::condition_variable writerCv;  // memory changed, or the writer must finish
    Firmware fw;
    std::vector<Report> outbox;  // reports made outside the I/O thread, sent by it
    // command() sets wantPlugged, and the I/O thread makes isPlugged follow it and signals plugCv;
    // plugError carries a failed plug back to the waiting caller.
    bool wantPlugged = true;
    bool isPlugged = false;
    std::string plugError;
    bool connected = false;
    bool stopping = false;
    bool writerStop = false;
    bool quit = false;
    // The firmware revision last written to the state file; the writer compares it with
    // fw.revision().
    uint64_t savedRevision = 0;
    // Counts the host reports the firmware answered with at least one report.
    uint64_t answered = 0;
    uint64_t receivedCount = 0;
    std::deque<ReceivedCommand> received;  // the newest kReceivedKept, for tests
    bool frozen = false;  // "freeze": reports are read and dropped unanswered
    bool started = false;

    // Taken by start() before the writer thread runs, used by that thread
    // alone, released by stop() once it has finished.
    StateFile stateFile;

    // Nonblocking eventfd used only to end the I/O thread's ppoll early.
    int wakeFd = -1;
    // Owned by the I/O thread once it runs.
    int listenFd = -1, connFd = -1, kbdListenFd = -1, kbdConnFd = -1;
    // Reports waiting for the host to read, bounded by kMaxUnsent.
    std::deque<Report> unsent;  // for connFd, oldest first
    std::thread io, writer;

    // Adds one to the eventfd counter; the I/O loop empties it with a single read, so several
    // wakes before a turn cost one read.
    void wake() {
        uint64_t one = 1;
        ssize_t n = ::write(wakeFd, &one, sizeof one);
        (void)n;  // the counter only saturates; a failed write still leaves it readable
    }
    std::string path(const std::string& name) const { return opt.busDir + "/" + name; }
    bool openSockets(std::string* error);
    void closeSockets();
    void ioLoop();
    void writerLoop();
    void sendAll(const std::vector<Report>& reports);
    // Keeps what an output report asked for; the caller holds the mutex.
    void note(const uint8_t* data, size_t size) {
        ReceivedCommand c;
        // data[0] report ID, data[1] frame length (itself, the code, the
        // payload and the terminator), data[2] the code.
        if (size >= 3) {
            c.code = data[2];
            // The length byte counts itself, the code, the payload and the terminator. For example
            // data[1] = 5 gives end = 6 and a payload of bytes 3 and 4, leaving out the terminator
            // at 5. Capping end at size keeps a too-large length inside the datagram.
            const size_t end = std::min(size, size_t(1) + data[1]);
            if (end > 4) c.payload.assign(data + 3, data + end - 1);
        }
        received.push_back(std::move(c));
        // received keeps only the newest kReceivedKept entries while receivedCount keeps counting,
        // which lets receivedSince work out how many were dropped.
        if (received.size() > kReceivedKept) received.pop_front();
        ++receivedCount;
    }
    void flush();
    void serveVendor(Clock::time_point now);
    void dropConnection();
};

// Opens the keyboard listener first, then the vendor one. If the vendor one fails, closeSockets
// also undoes the keyboard listener and its file, so a failure leaves no socket open.
bool VirtualController::Impl::openSockets(std::string* error) {
    if (opt.keyboardInterface) {
        kbdListenFd = listenOnBus(opt.busDir, keyboardName, error);
        if (kbdListenFd < 0) return false;
    }
    listenFd = listenOnBus(opt.busDir, vendorName, error);
    if (listenFd < 0) {
        closeSockets();
        return false;
    }
    return true;
}

// Every descriptor is reset to -1 and the queue is dropped, since its reports were for the closed
// connection.
void VirtualController::Impl::closeSockets() {
    // Files first: a host that sees its connection end must not find the
    // interface again.
    ::unlink(path(vendorName).c_str());
    if (opt.keyboardInterface) ::unlink(path(keyboardName).c_str());
    for (int* fd : {&connFd, &kbdConnFd, &listenFd, &kbdListenFd}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    unsent.clear();
}

// Steps run in order: check options, create the bus directory, load the state, open the eventfd,
// open the sockets, start the threads. Each failure after the state file is opened closes it
// again, so a later start can take the file.
bool VirtualController::Impl::start(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (started) return fail("already started");
    if (opt.busDir.empty()) return fail("no bus directory given");
    if (!validName(opt.name)) return fail("bad interface name '" + opt.name + "' (letters, digits, - _ . ; not starting with .)");
    // 0 keeps the profile stored in the state; any other value overrides it once the firmware is
    // built.
    if (opt.active < 0 || opt.active > kProfileCount) return fail("active profile must be 1-4");
    // This range also keeps the I/O loop's period, 1e9 / rate nanoseconds, between 1 ms (1000 Hz)
    // and 1 s (1 Hz).
    if (opt.liveRateHz < 1 || opt.liveRateHz > 1000) return fail("live rate must be 1-1000 Hz");
    vendorName = opt.name;
    keyboardName = "+kbd-" + opt.name;  // '+' sorts before every allowed first character

    // Only the last path component is created. An existing path is accepted here and then must
    // turn out to be a directory, through stat, which follows symbolic links.
    if (::mkdir(opt.busDir.c_str(), 0700) != 0 && errno != EEXIST)
        return fail(opt.busDir + ": " + std::strerror(errno));
    struct stat st {};
    if (::stat(opt.busDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return fail(opt.busDir + ": not a directory");

    // Without a state path the firmware starts from the factory state and no writer thread is
    // started.
    ControllerState state = factoryState();
    if (!opt.statePath.empty()) {
        std::string warning, err;
        // A warning does not stop the start: it is printed and the loaded state is used.
        if (!stateFile.open(opt.statePath, state, &warning, &err)) return fail(err);
        if (!warning.empty()) std::fprintf(stderr, "karvonite-virtualpad: %s\n", warning.c_str());
    }
    fw = Firmware(std::move(state));
    if (opt.active) fw.setActiveProfile(opt.active);

    wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        stateFile.close();
        return fail(std::string("eventfd: ") + std::strerror(errno));
    }
    {
        std::lock_guard<std::mutex> lk(mutex);
        // A controller unplugged by command before start comes up unplugged; the I/O thread opens
        // the sockets on a later "plug".
        if (wantPlugged) {
            if (!openSockets(error)) {
                ::close(wakeFd);
                wakeFd = -1;
                stateFile.close();
                return false;
            }
            isPlugged = true;
        }
        started = true;
        // Clears the flags a previous stop() left set, so the new threads' loops run.
        stopping = writerStop = false;
    }
    io = std::thread([this] { ioLoop(); });
    if (!opt.statePath.empty()) writer = std::thread([this] { writerLoop(); });
    return true;
}

// The I/O thread is joined first so the firmware no longer changes. Only then does writerStop let
// the writer make its last attempt at the final revision, and the state file is closed only after
// the writer has been joined.
void VirtualController::Impl::stop() {
    {
        std::lock_guard<std::mutex> lk(mutex);
        if (!started) return;
        stopping = true;
    }
    wake();
    // A command blocked in plug or unplug wakes here, since its wait also ends on stopping.
    plugCv.notify_all();
    if (io.joinable()) io.join();
    {
        std::lock_guard<std::mutex> lk(mutex);
        writerStop = true;
    }
    writerCv.notify_all();
    if (writer.joinable()) writer.join();
    stateFile.close();
    ::close(wakeFd);
    wakeFd = -1;
    std::lock_guard<std::mutex> lk(mutex);
    started = false;
}

// Runs holding the mutex except while saving, so the revision checks and the snapshot see a
// consistent firmware.
void VirtualController::Impl::writerLoop() {
    std::unique_lock<std::mutex> lk(mutex);
    std::string lastError;
    // A revision whose save failed stays unsaved: it is tried again with the
    // next change, and once more when the writer is asked to finish, so a
    // file that comes back (a folder removed, space freed) gets the memory.
    uint64_t failedRevision = savedRevision;
    for (;;) {
        // Wakes for a stop or for a revision that is neither saved nor already failed, so a
        // failing save is not retried in a tight loop. For example with savedRevision 5 and a
        // failed save of 7, it sleeps until revision 8 or a stop.
        writerCv.wait(lk, [&] {
            return writerStop || (fw.revision() != savedRevision && fw.revision() != failedRevision);
        });
        const bool finishing = writerStop;
        if (fw.revision() == savedRevision) break;  // only when asked to finish
        // The snapshot is copied under the lock and written without it, so commands and the I/O
        // thread never wait on the disk.
        ControllerState snap = fw.state();
        uint64_t rev = fw.revision();
        lk.unlock();
        std::string err;
        bool ok = stateFile.save(snap, &err);
        // A repeated failure with the same message is printed once; the final attempt is always
        // printed.
        if (!ok && (finishing || err != lastError))
            std::fprintf(stderr, "karvonite-virtualpad: cannot save state%s: %s\n",
                         finishing ? " (the last changes are lost)" : "", err.c_str());
        lastError = ok ? std::string() : err;
        lk.lock();
        if (ok)
            savedRevision = rev;
        else
            failedRevision = rev;
        if (finishing) break;  // the I/O thread has stopped: nothing changes any more
    }
}

// Queues the reports behind those still waiting and sends what the socket
// takes now; the rest goes out when poll() says the host has read.
void VirtualController::Impl::sendAll(const std::vector<Report>& reports) {
    if (connFd < 0) return;
    unsent.insert(unsent.end(), reports.begin(), reports.end());
    flush();
    // The check comes after flushing, so only reports the socket would not take count. With
    // kMaxUnsent 1024, the 1025th waiting report closes the connection and clears its queue.
    if (connFd >= 0 && unsent.size() > kMaxUnsent) {
        std::fprintf(stderr,
                     "karvonite-virtualpad: the host does not read its reports (%zu waiting); connection closed\n",
                     unsent.size());
        dropConnection();
    }
}

// Sends oldest first, one datagram per report. On EAGAIN the rest stay queued, and the I/O loop
// asks for POLLOUT while any remain.
void VirtualController::Impl::flush() {
    while (connFd >= 0 && !unsent.empty()) {
        const Report& r = unsent.front();
        ssize_t n = ::send(connFd, r.data(), r.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        // A send that takes fewer bytes than the report falls to the last branch and drops the
        // connection, which also ends the loop.
        if (n == static_cast<ssize_t>(r.size())) {
            unsent.pop_front();
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            dropConnection();  // the host is gone
        }
    }
}

// Runs on the I/O thread. It locks the mutex itself, so it must not be called while the mutex is
// held.
void VirtualController::Impl::dropConnection() {
    if (connFd >= 0) ::close(connFd);
    connFd = -1;
    unsent.clear();
    std::lock_guard<std::mutex> lk(mutex);
    connected = false;
}

// Reads up to kMaxReceivedPerTurn datagrams. Each one goes through the firmware under the mutex,
// and its answers are sent after the lock is released.
void VirtualController::Impl::serveVendor(Clock::time_point now) {
    uint8_t buf[512];
    for (int turn = 0; turn < kMaxReceivedPerTurn; ++turn) {
        // MSG_TRUNC: the real size of an oversized datagram, so it is refused.
        ssize_t n = ::recv(connFd, buf, sizeof buf, MSG_DONTWAIT | MSG_TRUNC);
        // An empty datagram still uses up one of the turns.
        if (n == 0 && !peerHungUp(connFd)) continue;  // an empty datagram, not a close
        // A zero return with a hang-up, or any hard error, closes the connection and ends this
        // turn.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            dropConnection();
            return;
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        std::vector<Report> out;
        std::array<uint8_t, 2> motorsBefore, motorsAfter;
        {
            std::lock_guard<std::mutex> lk(mutex);
            size_t size = static_cast<size_t>(n);
            // A datagram longer than buf returns its full length through MSG_TRUNC and is noted
            // and handled as size 0. For example a 600-byte datagram gives size 600 > 512, so the
            // firmware sees an empty report.
            note(buf, size > sizeof buf ? 0 : size);
            // A frozen controller stays connected and reads, but answers nothing.
            if (frozen) continue;
            uint64_t before = fw.revision();
            motorsBefore = fw.state().device.lastVibration;
            fw.handle(buf, size > sizeof buf ? 0 : size, now, out);
            motorsAfter = fw.state().device.lastVibration;
            if (!out.empty()) {
                ++answered;
                received.back().answered = true;
            }
            // The writer is woken only when this report changed the revision.
            if (fw.revision() != before) writerCv.notify_one();
        }
        // A virtual controller has no motors to feel: its user reads them here.
        if (motorsAfter != motorsBefore)
            std::fprintf(stderr, "karvonite-virtualpad: motors left %d right %d\n", motorsAfter[0], motorsAfter[1]);
        sendAll(out);
        // sendAll may have dropped the connection; reading on stops here because connFd is now
        // closed.
        if (connFd < 0) return;
    }
}

// Each turn copies the shared flags and outbox under the mutex and carries out plug changes. It
// then waits for the earliest of the firmware timer, the next live report and the next demo step,
// serves the sockets, and finally runs the timers, demo and live reports.
void VirtualController::Impl::ioLoop() {
    // For example a 250 Hz live rate gives a period of 4,000,000 ns.
    const auto period = std::chrono::nanoseconds(1'000'000'000LL / opt.liveRateHz);
    const auto demoStep = std::chrono::milliseconds(20);
    const Clock::time_point begin = Clock::now();
    Clock::time_point nextLive = begin, nextDemo = begin;
    bool wasLive = false;

    for (;;) {
        std::vector<Report> pending;
        bool wantPlug, stop, live;
        std::optional<Clock::time_point> timer;
        {
            std::lock_guard<std::mutex> lk(mutex);
            stop = stopping;
            wantPlug = wantPlugged;
            pending.swap(outbox);
            timer = fw.nextTimer();
            live = fw.liveMode();
        }
        if (stop) break;
        // A failed plug records its error and resets wantPlugged, which ends the waiting command
        // with that error.
        if (wantPlug && listenFd < 0) {
            std::string err;
            bool ok = openSockets(&err);
            std::lock_guard<std::mutex> lk(mutex);
            isPlugged = ok;
            if (!ok) {
                plugError = err;
                wantPlugged = false;
            }
            plugCv.notify_all();
        } else if (!wantPlug && listenFd >= 0) {
            closeSockets();
            std::lock_guard<std::mutex> lk(mutex);
            isPlugged = false;
            connected = false;
            fw.powerCycle();
            outbox.clear();
            pending.clear();
            plugCv.notify_all();
        }
        sendAll(pending);

        Clock::time_point now = Clock::now();
        // Entering live mode restarts the schedule at now, so the first report goes out at once
        // instead of after a run of missed periods.
        if (live && !wasLive) nextLive = now;
        wasLive = live;
        std::optional<Clock::time_point> deadline = timer;
        auto earliest = [&](Clock::time_point t) {
            if (!deadline || t < *deadline) deadline = t;
        };
        // The live and demo deadlines count only when there is a connection or a listener for
        // them.
        if (live && connFd >= 0) earliest(nextLive);
        if (opt.demo && listenFd >= 0) earliest(nextDemo);

        pollfd fds[3];
        int nfds = 0;
        fds[nfds++] = {wakeFd, POLLIN, 0};
        int vendorSlot = -1, kbdSlot = -1;
        // Only one vendor descriptor is polled: the connection if one exists, otherwise the
        // listener, so no second host is accepted while one is connected.
        if (connFd >= 0 || listenFd >= 0) {
            vendorSlot = nfds;
            // POLLOUT is asked for only while reports wait; otherwise a writable socket would end
            // every ppoll at once.
            short events = POLLIN | (connFd >= 0 && !unsent.empty() ? POLLOUT : 0);
            fds[nfds++] = {connFd >= 0 ? connFd : listenFd, events, 0};
        }
        if (kbdConnFd >= 0 || kbdListenFd >= 0) {
            kbdSlot = nfds;
            fds[nfds++] = {kbdConnFd >= 0 ? kbdConnFd : kbdListenFd, POLLIN, 0};
        }
        timespec ts{};
        timespec* tsp = nullptr;
        if (deadline) {
            // A deadline already past becomes a zero timeout, so ppoll returns immediately.
            auto wait = std::max(Clock::duration::zero(), *deadline - now);
            auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
            ts.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            ts.tv_nsec = static_cast<long>(ns % 1'000'000'000);
            tsp = &ts;
        }
        int rc = ::ppoll(fds, static_cast<nfds_t>(nfds), tsp, nullptr);
        // EINTR just starts the next turn; any other error ends the loop and unplugs.
        if (rc < 0 && errno != EINTR) {
            std::fprintf(stderr, "karvonite-virtualpad: poll: %s\n", std::strerror(errno));
            break;
        }
        now = Clock::now();
        if (rc > 0) {
            if (fds[0].revents) {
                uint64_t v;
                // One read resets the eventfd counter to zero.
                ssize_t n = ::read(wakeFd, &v, sizeof v);
                (void)n;
            }
            if (vendorSlot >= 0 && fds[vendorSlot].revents) {
                if (connFd >= 0) {
                    // Queued reports are flushed first; the socket is read only for events other
                    // than POLLOUT.
                    if (fds[vendorSlot].revents & POLLOUT) flush();
                    if (connFd >= 0 && (fds[vendorSlot].revents & ~POLLOUT)) serveVendor(now);
                } else {
                    int c = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                    if (c >= 0) {
                        // Every new connection is first sent the bus descriptor. If that fails the
                        // socket is closed and the listener keeps waiting.
                        const auto d = kpad::encodeBusDescriptor({kpad::kVendorId, opt.productId,
                                                                  kpad::kVendorUsagePage, kReportSize});
                        if (sendDatagram(c, d.data(), d.size())) {
                            connFd = c;
                            std::lock_guard<std::mutex> lk(mutex);
                            connected = true;
                            fw.newConnection();
                        } else {
                            ::close(c);
                        }
                    }
                }
            }
            if (kbdSlot >= 0 && fds[kbdSlot].revents) {
                if (kbdConnFd >= 0) {
                    // The keyboard interface takes whatever comes and never answers.
                    uint8_t buf[512];
                    // Keyboard data is read and thrown away; EAGAIN ends the turn, and a hang-up
                    // or hard error closes the connection so its listener is polled again.
                    for (int turn = 0; turn < kMaxReceivedPerTurn; ++turn) {
                        ssize_t n = ::recv(kbdConnFd, buf, sizeof buf, MSG_DONTWAIT);
                        if (n > 0 || (n == 0 && !peerHungUp(kbdConnFd))) continue;
                        if (n < 0 && errno == EINTR) continue;
                        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                            ::close(kbdConnFd);
                            kbdConnFd = -1;
                        }
                        break;
                    }
                } else {
                    int c = ::accept4(kbdListenFd, nullptr, nullptr, SOCK_CLOEXEC);
                    if (c >= 0) {
                        const auto d = kpad::encodeBusDescriptor({kpad::kVendorId, opt.productId,
                                                                  kpad::kKeyboardUsagePage, kReportSize});
                        if (sendDatagram(c, d.data(), d.size()))
                            kbdConnFd = c;
                        else
                            ::close(c);
                    }
                }
            }
        }

        std::vector<Report> out;
        {
            std::lock_guard<std::mutex> lk(mutex);
            fw.runTimers(now, out);
            // Every 20 ms stick 0 circles once per 4 s and stick 1 once per 6 s, each axis in
            // 28..228 (128 ± 100). The triggers sweep 0..255 in opposite directions.
            if (opt.demo && listenFd >= 0 && now >= nextDemo) {
                double t = std::chrono::duration<double>(now - begin).count();
                const double pi = 3.14159265358979;
                auto axis = [](double v) { return static_cast<uint8_t>(std::lround(128 + 100 * v)); };
                fw.setStick(0, axis(std::cos(t * pi / 2)), axis(std::sin(t * pi / 2)), now, out);
                fw.setStick(1, axis(std::sin(t * pi / 3)), axis(std::cos(t * pi / 3)), now, out);
                fw.setTrigger(0, static_cast<uint8_t>(std::lround(127.5 + 127.5 * std::sin(t))));
                fw.setTrigger(1, static_cast<uint8_t>(std::lround(127.5 - 127.5 * std::sin(t))));
                // One button at a time, 0.6 s each: held for half of it.
                const auto& table = liveButtons();
                // For example t = 1.0 s gives button index 1, and fmod = 0.4 ≥ 0.3, so it is
                // released.
                size_t index = static_cast<size_t>(t / 0.6) % table.size();
                bool held = std::fmod(t, 0.6) < 0.3;
                fw.setButtons(held ? table[index].bit : 0, now, out);
                nextDemo += demoStep;
                if (nextDemo <= now) nextDemo = now + demoStep;
            }
            // Like a polled device, a host that has not taken the last
            // reports gets no new live state until it has.
            if (fw.liveMode() && connFd >= 0 && now >= nextLive) {
                // A period skipped because reports still wait still moves nextLive on.
                if (unsent.empty()) out.push_back(fw.liveReport());
                nextLive += period;
                if (nextLive <= now) nextLive = now + period;  // fell behind: no burst
            }
        }
        sendAll(out);
    }
    closeSockets();
    std::lock_guard<std::mutex> lk(mutex);
    isPlugged = false;
    connected = false;
    plugCv.notify_all();
}

// Splits the line on whitespace; an empty line or one whose first word starts with '#' is accepted
// and does nothing.
bool VirtualController::Impl::command(const std::string& line, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty() || words[0][0] == '#') return true;
    const std::string& verb = words[0];
    // "L" or "l" gives 0, "R" or "r" gives 1, anything else -1.
    auto side = [](const std::string& s) { return s == "L" || s == "l" ? 0 : s == "R" || s == "r" ? 1 : -1; };

    if (verb == "press" || verb == "release") {
        uint32_t bits = 0;
        for (size_t i = 1; i < words.size(); ++i) {
            const LiveButton* b = findLiveButton(words[i]);
            if (!b) return fail("unknown button '" + words[i] + "'");
            bits |= b->bit;
        }
        // press needs a name, while "release" alone clears every button. For example release of
        // bit 0b001 from 0b101 leaves 0b100.
        if (verb == "press" && words.size() < 2) return fail("press: name at least one button");
        {
            std::lock_guard<std::mutex> lk(mutex);
            uint32_t mask = fw.buttons();
            if (verb == "press")
                mask |= bits;
            else
                mask = words.size() < 2 ? 0 : mask & ~bits;
            fw.setButtons(mask, Clock::now(), outbox);
        }
        if (wakeFd >= 0) wake();
        return true;
    }
    if (verb == "stick") {
        long x, y;
        // For example "stick L 0x80 255" sets x 128 and y 255.
        if (words.size() != 4 || side(words[1]) < 0 || !parseInt(words[2], 0, 255, x) || !parseInt(words[3], 0, 255, y))
            return fail("usage: stick L|R X Y (0-255)");
        std::lock_guard<std::mutex> lk(mutex);
        fw.setStick(side(words[1]), static_cast<uint8_t>(x), static_cast<uint8_t>(y), Clock::now(), outbox);
        return true;
    }
    if (verb == "trigger") {
        long v;
        if (words.size() != 3 || side(words[1]) < 0 || !parseInt(words[2], 0, 255, v))
            return fail("usage: trigger L|R VALUE (0-255)");
        std::lock_guard<std::mutex> lk(mutex);
        fw.setTrigger(side(words[1]), static_cast<uint8_t>(v));
        return true;
    }
    if (verb == "profile") {
        long p;
        if (words.size() != 2 || !parseInt(words[1], 1, kProfileCount, p)) return fail("usage: profile N (1-4)");
        std::lock_guard<std::mutex> lk(mutex);
        uint64_t before = fw.revision();
        fw.setActiveProfile(static_cast<int>(p));
        if (fw.revision() != before) writerCv.notify_one();
        return true;
    }
    // Before start only the wish is recorded. Once started, the call blocks until the I/O thread
    // has acted, the controller stops, or the plug failed.
    if (verb == "unplug" || verb == "plug") {
        if (words.size() != 1) return fail(verb + " takes no argument");
        bool want = verb == "plug";
        std::unique_lock<std::mutex> lk(mutex);
        wantPlugged = want;
        plugError.clear();
        if (!started) return true;
        lk.unlock();
        wake();
        lk.lock();
        // Done when it returns: the socket file exists, or is gone.
        plugCv.wait(lk, [&] { return stopping || isPlugged == want || !plugError.empty(); });
        if (!plugError.empty()) return fail(plugError);
        return true;
    }
    // Only sets the flag that quitRequested() reports; the controller keeps running.
    if (verb == "quit") {
        std::lock_guard<std::mutex> lk(mutex);
        quit = true;
        return true;
    }
    if (verb == "freeze" || verb == "thaw") {
        if (words.size() != 1) return fail(verb + " takes no argument");
        std::lock_guard<std::mutex> lk(mutex);
        frozen = verb == "freeze";
        return true;
    }
    return fail("unknown command '" + verb + "'");
}

VirtualController::VirtualController(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}
// Stopping here joins both threads before impl_ and the fields they use are destroyed.
VirtualController::~VirtualController() { stop(); }
bool VirtualController::start(std::string* error) { return impl_->start(error); }
void VirtualController::stop() { impl_->stop(); }
bool VirtualController::command(const std::string& line, std::string* error) { return impl_->command(line, error); }

bool VirtualController::quitRequested() const {
    std::lock_guard<std::mutex> lk(impl_->mutex);
    return impl_->quit;
}
// Built from the options, so it gives the same path that start() uses for the vendor socket.
std::string VirtualController::socketPath() const { return impl_->opt.busDir + "/" + impl_->opt.name; }
bool VirtualController::plugged() const {
    std::lock_guard<std::mutex> lk(impl_->mutex);
    return impl_->isPlugged;
}
bool VirtualController::clientConnected() const {
    std::lock_guard<std::mutex> lk(impl_->mutex);
    return impl_->connected;
}
bool VirtualController::liveMode() const {
    std::lock_guard<std::mutex> lk(impl_->mutex);
    return impl_->fw.liveMode();
}
ControllerState VirtualController::snapshot() const {
    std::lock_guard<std::mutex> lk(impl_->mutex);
    return impl_->fw.state();
}
int VirtualController::addressedProfile() const {
    std::lock_guard<std::mutex> lk(impl_->mutex);
    return impl_->fw.addressedProfile();
}
uint64_t VirtualController::answeredReports() const {
    std::lock_guard<std::mutex> lk(impl_->mutex);
    return impl_->answered;
}
uint64_t VirtualController::receivedReports() const {
    std::lock_guard<std::mutex> lk(impl_->mutex);
    return impl_->receivedCount;
}
std::vector<VirtualController::ReceivedCommand> VirtualController::receivedSince(uint64_t from) const {
    std::lock_guard<std::mutex> lk(impl_->mutex);
    // For example if 150 reports were received and 100 are kept, oldest is 50. A request from 20
    // starts at 50, and one from 160 gives nothing.
    const uint64_t oldest = impl_->receivedCount - impl_->received.size();
    const uint64_t first = std::max(from, oldest);
    if (first >= impl_->receivedCount) return {};
    return {impl_->received.begin() + std::ptrdiff_t(first - oldest), impl_->received.end()};
}

}  // namespace kvpad
