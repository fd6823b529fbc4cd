// Reports the controller sends by itself: queued by the reader thread,
// decoded and handed to the registered callbacks on the dispatcher thread.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "exchange/command.h"

namespace kpad {

// Report codes the reader hands to the dispatcher.
bool isAcceptedCode(int code);

class Dispatcher {
public:
    Dispatcher();
    ~Dispatcher();

    // Reader thread: queues a report (never blocks). -1 once stopped.
    int enqueueMessage(MessagePtr msg);
    void stop();
    // Waits for the dispatcher thread to end (after stop()).
    void join();

    // Set when a firmware update is in progress (nothing sets it today).
    std::atomic<bool> updateInProgress{false};
    // Watch thread, after a controller arrived.
    void onArrival();

    // Decodes one report on the calling thread (the dispatcher, or tests).
    void handle(const _tagMessage& msg);

    // Reports kept waiting at most; the oldest is dropped beyond that, so a
    // stalled callback can never make the reader block or memory grow.
    static constexpr size_t kQueueLimit = 4096;
    size_t dropped() const;

private:
    void run();
    void liveState(const _tagMessage& m);
    void macroStep(const _tagMessage& m);
    void status(const _tagMessage& m);
    void updateState(const _tagMessage& m);

    mutable std::mutex mutex_;  // guards queue_, stopping_, dropped_
    std::condition_variable queued_;
    std::deque<MessagePtr> queue_;
    bool stopping_ = false;
    size_t dropped_ = 0;

    std::map<int, std::function<void(const _tagMessage&)>> handlers_;  // filled once, read-only after
    // Values last passed to the status callbacks; dispatcher thread only.
    std::array<int, 4> lastPower_{};
    int lastFps_ = 0;
    std::array<int, 2> lastGyro_{}, lastLink_{};

    std::thread thread_;
};

}  // namespace kpad
