/*
 * Routes reports the controller sends by itself to the registered callbacks. The reader thread
 * queues them through enqueueMessage, and the dispatcher thread pops them in order and looks up
 * each report's code in handlers_. Each handler checks the report's length, decodes fields through
 * ByteView and calls the matching Callbacks slot. Status values are passed on only when they
 * differ from the last ones sent, so the last* fields live only on the dispatcher thread.
 */
#include "events/dispatcher.h"

#include "events/callbacks.h"
#include "exchange/bytes.h"

namespace kpad {

namespace {
// Compared with msg.code, data byte 1 of the report.
enum : int {
    kLiveState = 0x07,
    kMotionCalibrated = 0x43,
    kStickCalibrated = 0x57,
    kMacroStep = 0x48,
    kMacroEnd = 0x49,
    kReadBackFragment = 0x77,
    // Status and update-state reports carry 1 in d[2].
    kStatus = 0x74,
    kUpdateState = 0x75,
};
constexpr size_t kLiveStateLength = 12;
constexpr size_t kStatusLength = 24;
constexpr size_t kMacroStepHeader = 7;  // data bytes d[0] to d[6]
}  // namespace

// A function-local static, built on first use and never tied to a Dispatcher, so slots outlive any
// number of Init and shutdown cycles.
Callbacks& callbacks() {
    static Callbacks c;
    return c;
}

bool isAcceptedCode(int code) {
    switch (code) {
    case kLiveState: case kMotionCalibrated: case kStickCalibrated: case kMacroStep:
    case kMacroEnd: case kReadBackFragment: case kStatus: case kUpdateState:
        return true;
    default:
        return false;
    }
}

// The handlers are filled before the thread starts, because run() reads handlers_ without the
// mutex.
Dispatcher::Dispatcher() {
    handlers_[kLiveState] = [this](const _tagMessage& m) { liveState(m); };
    handlers_[kMotionCalibrated] = [](const _tagMessage&) { callbacks().calibration(0); };
    handlers_[kStickCalibrated] = [](const _tagMessage&) { callbacks().calibration(1); };
    handlers_[kMacroStep] = [this](const _tagMessage& m) { macroStep(m); };
    handlers_[kMacroEnd] = [](const _tagMessage&) { callbacks().macroEnd(); };
    handlers_[kReadBackFragment] = [](const _tagMessage&) {};
    handlers_[kStatus] = [this](const _tagMessage& m) { status(m); };
    handlers_[kUpdateState] = [this](const _tagMessage& m) { updateState(m); };
    thread_ = std::thread([this] { run(); });
}

Dispatcher::~Dispatcher() {
    stop();
    join();
}

void Dispatcher::join() {
    if (!thread_.joinable()) return;
    // A join from the dispatcher thread itself, such as from inside a callback, would wait on
    // itself, so the thread is detached instead.
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

void Dispatcher::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
}

int Dispatcher::enqueueMessage(MessagePtr msg) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return -1;
        // An empty report is accepted but never queued.
        if (msg->data.empty()) return 0;
        // Example: with 4096 reports waiting, the oldest is discarded and dropped_ grows by one
        // before the new one is appended.
        if (queue_.size() >= kQueueLimit) {
            queue_.pop_front();
            ++dropped_;
        }
        queue_.push_back(std::move(msg));
    }
    queued_.notify_one();
    return 0;
}

size_t Dispatcher::dropped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return dropped_;
}

void Dispatcher::run() {
    for (;;) {
        MessagePtr msg;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Stopping is checked before the queue, so reports still waiting at stop() are never
            // handled.
            if (stopping_) return;
            msg = std::move(queue_.front());
            queue_.pop_front();
        }
        // Called outside the lock, so a slow callback never holds up enqueueMessage on the reader
        // thread.
        handle(*msg);
    }
}

void Dispatcher::handle(const _tagMessage& msg) {
    auto it = handlers_.find(msg.code);
    if (it != handlers_.end()) it->second(msg);
}

void Dispatcher::liveState(const _tagMessage& m) {
    // m.length counts the report ID, and data.size() + 1 makes the received byte count comparable
    // with it; both must reach 12.
    if (size_t(m.length) < kLiveStateLength || m.data.size() + 1 < kLiveStateLength) return;
    ByteView d(m.data);
    Callbacks& cb = callbacks();
    const uint32_t buttons = d.le32(6);
    // An all-ones button word skips the buttons callback but still goes to rockerData.
    if (buttons != 0xFFFFFFFFu) cb.buttons(buttons);
    cb.rockerData(d.u8(2), d.u8(3), d.u8(4), d.u8(5), d.u8(6), d.u8(7), buttons);
    cb.trigger(0, d.u8(10));
    cb.trigger(1, d.u8(11));
    cb.stick(1, d.u8(2), d.u8(3));
    cb.stick(0, d.u8(4), d.u8(5));
}

void Dispatcher::macroStep(const _tagMessage& m) {
    ByteView d(m.data);
    // A step cut short of its header (d[2] to d[6]) or of its frame is no
    // step: its description would be read from bytes that never came.
    if (m.data.size() < kMacroStepHeader || m.data.size() + 1 < d.u8(0)) return;
    Callbacks& cb = callbacks();
    const int a = d.u8(2);
    const int b = int(d.be16(3));
    const int c = int(d.be16(5));
    // Combination bytes run from d[7] to d[length - 2], and never past what
    // was received.
    const size_t end = std::min<size_t>(m.length > 1 ? size_t(m.length) - 1 : 0, m.data.size());
    for (size_t i = 7; i < end; ++i) cb.macroByte(d.u8(i));
    cb.macroDesc(a, b, c);
}

void Dispatcher::status(const _tagMessage& m) {
    if (size_t(m.length) < kStatusLength || m.data.size() + 1 < kStatusLength) return;
    ByteView d(m.data);
    if (d.u8(2) != 1) return;
    Callbacks& cb = callbacks();
    std::array<int, 4> power{d.u8(4), d.u8(5), d.u8(6), d.u8(7)};
    // lastPower_ starts at zeros, so a first status of all zeros raises no power callback.
    if (power != lastPower_) {
        lastPower_ = power;
        cb.power(power[0], power[1], power[2], power[3]);
    }
    if (d.u8(8) != lastFps_) {
        lastFps_ = d.u8(8);
        cb.fpsSwitch(lastFps_);
    }
    std::array<int, 2> gyro{d.u8(9), d.u8(10)};
    if (gyro != lastGyro_) {
        lastGyro_ = gyro;
        cb.gyroState(gyro[0], gyro[1]);
    }
    std::array<int, 2> link{d.u8(11), d.u8(12)};
    if (link != lastLink_) {
        lastLink_ = link;
        cb.linkState(link[0], link[1]);
    }
    // When d[23] is 2, these stick, button and trigger readings are sent on every status report,
    // with no check for change.
    if (d.u8(23) == 2) {
        cb.stickStatus(d.u8(13), d.u8(14), d.u8(15), d.u8(16));
        cb.testButtons(d.be32(17));
        cb.triggerStatus(d.u8(21), d.u8(22));
    }
}

void Dispatcher::updateState(const _tagMessage& m) {
    ByteView d(m.data);
    if (d.u8(2) != 1 || !updateInProgress) return;
    // The flag is left set, so later update-state reports keep calling the update callback.
    callbacks().update(d.u8(4) == 2 ? 100 : -1);
}

void Dispatcher::onArrival() {
    // exchange clears the flag, so only the first arrival after an update reports 100.
    if (updateInProgress.exchange(false)) callbacks().update(100);
}

}  // namespace kpad
