/*
 * Records udev events pushed by a test and hands them out in order to the event sources its
 * factory builds. A shared State holds the queue, an eventfd in semaphore mode carrying one count
 * per queued event, and counters of pushed and taken events. Each receive drains one count, so the
 * fd stays readable while events remain. waitTaken and settle let a test wait until every pushed
 * event was received.
 */
#include "udev_recording.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace kpad::test {

// The id holds bus, vendor and product as uppercase hex, zero-padded to 4, 8 and 8 digits.
UdevEvent added(const std::string& node, uint16_t vendorId, uint16_t productId, unsigned bus) {
    char id[32];
    std::snprintf(id, sizeof id, "%04X:%08X:%08X", bus, unsigned(vendorId), unsigned(productId));
    return {"add", "hidraw", node, id};
}

UdevEvent removed(const std::string& node) { return {"remove", "hidraw", node, ""}; }

class UdevRecording::Source : public UdevEventSource {
public:
    explicit Source(std::shared_ptr<State> state) : state_(std::move(state)) {}
    int fd() const override { return state_->fd; }
    // An empty queue returns nothing without touching the fd. The notify after unlocking wakes
    // waitTaken.
    std::optional<UdevEvent> receive() override {
        std::optional<UdevEvent> e;
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            if (state_->events.empty()) return std::nullopt;
            uint64_t one;
            (void)!::read(state_->fd, &one, sizeof one);
            e = std::move(state_->events.front());
            state_->events.pop_front();
            ++state_->taken;
        }
        state_->changed.notify_all();
        return e;
    }

private:
    std::shared_ptr<State> state_;
};

UdevRecording::UdevRecording() : state_(std::make_shared<State>()) {
    // Semaphore mode makes each read take one count rather than all, and non-blocking keeps
    // receive from stalling.
    state_->fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK | EFD_SEMAPHORE);
    if (state_->fd < 0) throw std::runtime_error("eventfd failed");
}

UdevRecording::~UdevRecording() = default;

UdevRecording::State::~State() {
    if (fd >= 0) ::close(fd);
}

void UdevRecording::push(UdevEvent e) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->events.push_back(std::move(e));
    ++state_->pushed;
    const uint64_t one = 1;
    (void)!::write(state_->fd, &one, sizeof one);
}

// Sources share the State, so the queue and fd live on after the recording until the last source
// is gone.
UdevSourceFactory UdevRecording::factory() {
    auto state = state_;
    return [state] { return std::make_unique<Source>(state); };
}

bool UdevRecording::waitTaken(int timeoutMs) {
    std::unique_lock<std::mutex> lock(state_->mutex);
    return state_->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [&] { return state_->taken == state_->pushed; });
}

// The marker event is pushed last, so once it is taken, everything pushed before it was taken too.
bool UdevRecording::settle(int timeoutMs) {
    push({"change", "hidraw", "/dev/hidraw-settle", ""});
    return waitTaken(timeoutMs);
}

}  // namespace kpad::test
