// The command exchange: one function carries every command.
#pragma once

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "exchange/command.h"

namespace kpad {

class Device;

// Builds the output report of a command.
std::array<uint8_t, kReportSize> toReport(const keyCmdBase& cmd);

// Takes the data bytes of one matching report into cmd.reply (fragments
// assembled, never reading past what was received); a report that holds
// less than its frame length says marks the command broken.
void appendReply(keyCmdBase& cmd, const uint8_t* data, size_t size);

// The exchange record. One command is in flight at a time: a second caller
// waits until the first is answered or timed out.
class CmdChannel {
public:
    explicit CmdChannel(Device& device) : device_(device) {}

    // 0 when the report could not be written, -1 when no answer came within
    // the time limit, otherwise the command's result.
    int doCmd(const std::shared_ptr<keyCmdBase>& cmd);

    // Reader thread: offers one received report as an answer.
    void onCmdReply(const _tagMessage& msg);

    static constexpr int kAnswerTimeoutMs = 500;

private:
    Device& device_;
    std::mutex callMutex_;  // held for a whole command, so commands never displace each other
    std::mutex mutex_;      // guards current_, complete_ and the pending command's reply fields
    std::condition_variable replied_;
    std::shared_ptr<keyCmdBase> current_;  // guarded by mutex_; cleared when doCmd returns
    bool complete_ = false;                // guarded by mutex_
};

// ---- Entry points for the command exports ----

// True once Init()/dllInit() has run.
bool initialised();

// Runs one command through the library's exchange. Safe before Init(): the
// command is then not written and 0 is returned.
int doCmd(const std::shared_ptr<keyCmdBase>& cmd);

// Writes one output report without expecting an answer (byte 0 is forced to
// the output report ID). True when written.
bool writeRaw(std::array<uint8_t, kReportSize>& report);

}  // namespace kpad
