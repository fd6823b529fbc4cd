// For tests of pages that work through the device queue: hold the queue's
// thread so a page's request waits behind it, and wait until the requests
// made so far have been handed back.
#pragma once

#include <QtTest>

#include <chrono>
#include <future>
#include <memory>

#include "devicequeue.h"

// While closed, the queue's thread waits in one request of its own (at most
// a minute, as a hang guard), so whatever a test asks for next stays queued.
// A gate of kind Save or ReadBack makes the queue busy as a save or a
// read-back does, until it has opened and its result is handed back.
class QueueGate {
public:
    explicit QueueGate(DeviceQueue& queue, DeviceQueue::Kind kind = DeviceQueue::Kind::Plain)
    {
        std::shared_future<void> opened = gate.get_future().share();
        queue.submit(
            nullptr,
            [opened] {
                opened.wait_for(std::chrono::minutes(1));
                return true;
            },
            {}, kind);
    }
    ~QueueGate() { open(); }
    QueueGate(const QueueGate&) = delete;
    QueueGate& operator=(const QueueGate&) = delete;

    void open()
    {
        if (!isOpen) {
            isOpen = true;
            gate.set_value();
        }
    }

private:
    std::promise<void> gate;
    bool isOpen = false;
};

// True once every request made before this call has run and its result has
// been handed back (the queue hands results back in order).
inline bool drainQueue(DeviceQueue& queue, int timeoutMs = 30000)
{
    auto done = std::make_shared<bool>(false);
    queue.submit(nullptr, [] { return true; }, [done](bool) { *done = true; });
    return QTest::qWaitFor([done] { return *done; }, timeoutMs);
}
