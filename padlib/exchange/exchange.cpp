#include "exchange/exchange.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "transport/device.h"

namespace kpad {

std::array<uint8_t, kReportSize> toReport(const keyCmdBase& cmd) {
    std::array<uint8_t, kReportSize> r{};
    const bool withSub = cmd.subCode > 0;
    const size_t head = withSub ? 4 : 3;  // ID, length, code[, sub-code]
    r[0] = kOutputReportId;
    r[1] = uint8_t(head + cmd.payload.size());
    r[2] = uint8_t(cmd.cmdCode);
    if (withSub) r[3] = uint8_t(cmd.subCode);
    // Exports refuse payloads that do not fit; cut here all the same so a
    // mistake can never write past the report.
    for (size_t i = 0; i < cmd.payload.size() && head + i < kReportSize; ++i)
        r[head + i] = cmd.payload[i];
    if (r[1] < kReportSize) r[r[1]] = 0x01;
    return r;
}

void appendReply(keyCmdBase& cmd, const uint8_t* data, size_t size) {
    ByteView d(data, size);
    const size_t frameLength = d.u8(0);
    ++cmd.partsTaken;
    if (cmd.partTotal <= 1) {
        cmd.reply.assign(data, data + size);
        // Its bytes before the terminator, d[0] to d[L-2], must all be here.
        if (frameLength > size + 1) cmd.broken = true;
    } else {
        // What the frame says this fragment carries: [start, end).
        size_t start = 0, end = frameLength >= 1 ? frameLength - 1 : 0;  // fragment 1: headers included
        if (cmd.partIndex != 1) {
            start = cmd.subCode > 0 ? 5 : 4;
            // The last fragment keeps one byte more than the others.
            if (cmd.partIndex == cmd.partTotal) end = frameLength;
            if (frameLength <= start) return;  // nothing to take, status unchanged
        }
        if (end > size) {
            cmd.broken = true;  // cut short: never more than arrived
            end = size;
        }
        if (cmd.partIndex == 1)
            cmd.reply.assign(data, data + end);
        else if (end > start)
            cmd.reply.insert(cmd.reply.end(), data + start, data + end);
    }
    cmd.result = d.u8(2);
}

int CmdChannel::doCmd(const std::shared_ptr<keyCmdBase>& cmd) {
    try {
        std::lock_guard<std::mutex> call(callMutex_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            current_ = cmd;
            complete_ = false;
        }
        auto report = toReport(*cmd);
        if (device_.writeReport(report) != int(kReportSize)) {
            std::lock_guard<std::mutex> lock(mutex_);
            current_.reset();
            return 0;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        replied_.wait_for(lock, std::chrono::milliseconds(kAnswerTimeoutMs), [&] { return complete_; });
        // From here on the reply belongs to the export alone: a late answer
        // must not change it while the export decodes it.
        current_.reset();
        return cmd->reply.empty() ? -1 : cmd->result;
    } catch (const std::system_error& e) {
        // The mutexes and the condition variable are all that can throw
        // here; nothing may cross the C interface, and the export fails.
        const char* what = e.what();
        std::printf("%sdoCmd err\n", what && *what ? what : "Unknown exception");
    }
    std::fflush(stdout);
    return cmd->result;
}

void CmdChannel::onCmdReply(const _tagMessage& msg) {
    if (msg.length <= 0) return;
    ByteView d(msg.data);
    std::lock_guard<std::mutex> lock(mutex_);
    keyCmdBase* cmd = current_.get();
    if (!cmd || complete_) return;
    if (d.size() < 2 || d.u8(1) != uint8_t(cmd->cmdCode)) return;
    const bool withSub = cmd->subCode > 0;
    if (withSub && (d.size() < 3 || d.u8(2) != uint8_t(cmd->subCode))) return;
    if (cmd->multiPart) {
        const int total = d.u8(withSub ? 3 : 2);
        const int index = d.u8(withSub ? 4 : 3);
        // An answer begins with its first fragment; a later one before it is
        // the tail of an answer to an earlier command that timed out.
        if (cmd->partsTaken == 0 && total > 1 && index != 1) return;
        // A gap, a repeat or another count: the answer cannot be whole any
        // more, so its caller need not wait for the rest.
        if (cmd->partsTaken > 0 && (index != cmd->partsTaken + 1 || total != cmd->partTotal)) {
            cmd->broken = true;
            complete_ = true;
            replied_.notify_all();
            return;
        }
        cmd->partTotal = total;
        cmd->partIndex = index;
    }
    appendReply(*cmd, msg.data.data(), msg.data.size());
    if (!cmd->multiPart || cmd->partIndex >= cmd->partTotal) {
        complete_ = true;
        replied_.notify_all();
    }
}

}  // namespace kpad
