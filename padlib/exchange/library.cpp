#include "exchange/library.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <mutex>
#include <system_error>

#include "events/callbacks.h"

namespace kpad {

namespace {

// Guards the process-wide state pointer. Its destructor, run when the library
// is unloaded (or the process exits), stops and joins every library thread.
struct Holder {
    std::mutex mutex;
    std::shared_ptr<gloal> state;  // guarded by mutex
    ~Holder() {
        std::shared_ptr<gloal> last;
        {
            std::lock_guard<std::mutex> lock(mutex);
            last = std::move(state);
        }
        if (last) last->shutdown();
    }
};

Holder& holder() {
    static Holder h;
    return h;
}

}  // namespace

gloal::gloal(std::unique_ptr<Backend> backend) : device(std::move(backend)) {
    watcher_ = device.backend().makeWatcher([this] { return device.connection(); });
    device.setChangeHook([this] { watcher_->refresh(); });
    device.setLostHook([this](const std::string& path) { watcher_->connectionLost(path); });
    reader_ = std::thread([this] { readLoop(); });
    try {
        watch_ = std::thread([this] { watchLoop(); });
    } catch (const std::system_error& e) {
        // The library works on without arrival and removal notices.
        std::printf("error: no device-watch thread: %s\n", e.what());
        std::fflush(stdout);
    }
}

gloal::~gloal() { shutdown(); }

void gloal::shutdown() {
    std::call_once(shutdownOnce_, [this] {
        auto finish = [](std::thread& t) {
            if (!t.joinable()) return;
            // Only reachable if a library thread dropped the last reference.
            if (t.get_id() == std::this_thread::get_id())
                t.detach();
            else
                t.join();
        };
        watcher_->stop();
        finish(watch_);
        device.stop();
        finish(reader_);
        dispatcher.stop();
        dispatcher.join();
        device.setChangeHook(nullptr);
        device.setLostHook(nullptr);
        device.close();
    });
}

BusDiagnosis gloal::diagnose() {
    auto held = device.connection();
    BusDiagnosis found = device.backend().diagnose(held.get());
    const bool openable = std::any_of(found.interfaces.begin(), found.interfaces.end(), [](const InterfaceDiagnosis& d) {
        return d.state == InterfaceDiagnosis::Openable;
    });
    // No notice may ever come for it (permissions changed by udevadm
    // trigger, a system without udev).
    if (openable && !device.isHealthy()) watcher_->post(WatchEvent::Arrival, {});
    return found;
}

void gloal::readLoop() {
    // One byte more than a report, so an over-long one is noticed and cut.
    uint8_t buf[kReportSize + 1];
    for (;;) {
        int n = device.readReport(buf, sizeof buf);
        if (n < 0) return;
        if (n == 0) continue;
        auto msg = std::make_shared<_tagMessage>();
        const size_t dataBytes = std::min<size_t>(size_t(n), kReportSize) - 1;
        msg->data.assign(buf + 1, buf + 1 + dataBytes);
        msg->length = n;
        msg->code = dataBytes > 1 ? buf[2] : 0;
        if (msg->length > 1 && msg->code != 0) {
            channel.onCmdReply(*msg);
            if (isAcceptedCode(msg->code)) dispatcher.enqueueMessage(std::move(msg));
        }
    }
}

void gloal::watchLoop() {
    std::string path;
    for (;;) {
        switch (watcher_->wait(&path)) {
        case WatchEvent::Stop:
            return;
        case WatchEvent::Arrival:
            // Another interface of the same controller (or another
            // controller) arriving must not cut a working connection: the
            // program talks to the device right after it is reported.
            if (device.isHealthy()) break;
            device.close();
            if (device.open()) {
                callbacks().presence(1);
                dispatcher.onArrival();
            }
            break;
        case WatchEvent::Removal: {
            // Only the interface the library holds matters; other interfaces
            // with the same IDs come and go with it.
            auto conn = device.connection();
            if (!conn || conn->path() != path) break;
            callbacks().presence(0);
            device.close();
            break;
        }
        }
    }
}

std::shared_ptr<gloal> library() {
    Holder& h = holder();
    std::lock_guard<std::mutex> lock(h.mutex);
    return h.state;
}

bool initialised() { return library() != nullptr; }

int doCmd(const std::shared_ptr<keyCmdBase>& cmd) {
    // An export called before Init() fails like one without a device.
    auto lib = library();
    return lib ? lib->channel.doCmd(cmd) : 0;
}

bool writeRaw(std::array<uint8_t, kReportSize>& report) {
    auto lib = library();
    return lib && lib->device.writeReport(report) == int(kReportSize);
}

// Creates the state once; every call searches for the controller again.
bool initLibrary() {
    callbacks();  // outlives the state, whose threads read it
    Holder& h = holder();
    std::shared_ptr<gloal> lib;
    try {
        std::lock_guard<std::mutex> lock(h.mutex);
        if (!h.state) h.state = std::make_shared<gloal>(makeBackend());
        lib = h.state;
    } catch (const std::exception& e) {
        // No exception may cross the C interface; the library stays
        // uninitialised and the caller sees the failure value.
        std::printf("%s\n", e.what());
        std::fflush(stdout);
        return false;
    }
    return lib->device.open();
}

}  // namespace kpad
