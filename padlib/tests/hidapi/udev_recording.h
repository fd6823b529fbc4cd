// Recorded udev events for the hidapi backend's watcher: a test pushes them,
// the watcher takes them in order through the same poll-and-receive path a
// live monitor goes through.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "exchange/protocol.h"
#include "transport/udev_events.h"

namespace kpad::test {

// An added hidraw node whose hid parent has these IDs (bus 3 is USB).
UdevEvent added(const std::string& node, uint16_t vendorId = kVendorId,
                uint16_t productId = kT8AirProductId, unsigned bus = 0x0003);
// A removed hidraw node; its hid parent is gone by then.
UdevEvent removed(const std::string& node);

class UdevRecording {
public:
    UdevRecording();
    ~UdevRecording();

    void push(UdevEvent e);
    // For makeHidapiBackend(). Every watcher it makes reads this recording;
    // the tests make one at a time.
    UdevSourceFactory factory();
    // Blocks until every event pushed so far was taken by the watcher.
    bool waitTaken(int timeoutMs);
    // Pushes an event that means nothing to the watcher and waits until it
    // was taken: the watch thread handles one event at a time, so all
    // earlier ones have then been acted on.
    bool settle(int timeoutMs);

private:
    // Shared with the sources, which may outlive the recording.
    struct State {
        ~State();
        std::mutex mutex;  // guards events, pushed, taken
        std::condition_variable changed;
        std::deque<UdevEvent> events;
        size_t pushed = 0, taken = 0;
        int fd = -1;  // eventfd in semaphore mode: one count per queued event
    };
    class Source;
    std::shared_ptr<State> state_;
};

}  // namespace kpad::test
