// The command object and the received-report record shared by the exchange,
// the reader and the dispatcher.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "exchange/bytes.h"
#include "exchange/protocol.h"

namespace kpad {

// One command: built by an export, serialised by toReport(), answered through
// onCmdReply(). The exchange owns the reply fields while the command is
// pending; the export reads them only after doCmd() has returned.
struct keyCmdBase {
    explicit keyCmdBase(const char* name = "keyCmdBase") : name(name) {}
    virtual ~keyCmdBase() = default;

    const char* name;        // class name, for diagnostics
    bool multiPart = false;  // answer may come in several fragments
    int32_t cmdCode = 0;     // low byte goes on the wire
    Bytes payload;
    Bytes reply;             // answer bytes as received (never more)
    int32_t result = -1;     // status byte of the answer; -1 = no answer
    int32_t subCode = 0;     // sent and echoed when > 0
    int32_t partTotal = 1;
    int32_t partIndex = 1;
    int32_t partsTaken = 0;  // reports taken, fragments in order from the first
    bool broken = false;     // a report held less than its frame, or a fragment came out of order
};

// The whole answer arrived: every fragment from the first to the announced
// count, in order, and no report cut short of its frame. Exports that
// decode or assemble an answer count it as answered only then.
inline bool wholeAnswer(const keyCmdBase& c) {
    if (c.result == -1 || c.reply.empty() || c.broken || c.partsTaken < 1) return false;
    return !c.multiPart || (c.partIndex >= c.partTotal && c.partsTaken >= c.partTotal);
}

// One input report as read. data holds only the data bytes that were
// actually received (at most 63), so decoders cannot read invented bytes.
struct _tagMessage {
    int32_t code = 0;    // data byte 1
    Bytes data;          // data bytes after the report ID
    int32_t length = 0;  // bytes read, report ID included
};

using MessagePtr = std::shared_ptr<const _tagMessage>;

}  // namespace kpad
