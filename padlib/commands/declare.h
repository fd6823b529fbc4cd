// How a command is declared once and run in one line.
//
// A Command names the command's class, its code, sub-code, fixed first
// payload byte, whether the answer comes in fragments, whether the export
// refuses to run before Init(), and how the answer becomes the export's
// result. An export then reads `return run(SetTriggerCmd, {a, b, c, d});`.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <type_traits>

#include "exchange/bytes.h"
#include "exchange/command.h"

namespace kpad::cmd {

// The argument bytes of one command. Integers travel as their low byte
// unless added as 16/24/32-bit big-endian fields.
class Payload {
public:
    Payload() = default;
    Payload(std::initializer_list<int> bytes) {
        for (int v : bytes) byte(v);
    }

    Payload& byte(int v) {
        bytes_.push_back(uint8_t(v));
        return *this;
    }
    Payload& be16(uint32_t v) {
        putBe16(bytes_, v);
        return *this;
    }
    Payload& be24(uint32_t v) {
        putBe24(bytes_, v);
        return *this;
    }
    Payload& be32(uint32_t v) {
        putBe32(bytes_, v);
        return *this;
    }
    // Every int32 field of a record of int32 fields, in order, as low bytes.
    template <class Record>
    Payload& fields(const Record& r) {
        static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) % sizeof(int32_t) == 0,
                      "a group record is a run of int32 fields");
        int32_t values[sizeof(Record) / sizeof(int32_t)];
        std::memcpy(values, &r, sizeof(Record));
        for (int32_t v : values) byte(v);
        return *this;
    }
    // Zero bytes up to a fixed payload size.
    Payload& padTo(size_t size) {
        if (bytes_.size() < size) bytes_.resize(size, 0);
        return *this;
    }

    size_t size() const { return bytes_.size(); }
    Bytes take() { return std::move(bytes_); }

private:
    Bytes bytes_;
};

// A payload may hold at most this many bytes (frame length is one byte of
// a 64-byte report: ID, length, code, [sub-code], payload, terminator).
constexpr size_t kMaxPayload = kReportSize - 3;
constexpr size_t kMaxPayloadWithSub = kReportSize - 4;

enum class Guard : uint8_t {
    None,  // runs at any time; before Init() nothing is written and it fails
    Init,  // returns beforeInit at once when the library is not initialised
};

constexpr uint8_t kNoSub = 0;
constexpr int kNoSelector = -1;
constexpr bool kSingle = false;
constexpr bool kFragmented = true;

// How an answer becomes a result. An unanswered command has result -1 and
// an empty reply, so every kind yields its failure value for it. Kinds that
// read answer bytes beyond the status byte take them only from an answer
// that arrived whole.
namespace kind {
// An answer arrived.
inline bool acknowledged(const keyCmdBase& c) { return c.result != -1; }
// The whole answer arrived (every fragment, none cut short).
inline bool whole(const keyCmdBase& c) { return wholeAnswer(c); }
// The status byte d[2] is exactly 1.
inline bool status1(const keyCmdBase& c) { return c.result == 1; }
// The status byte d[2] is above 0.
inline bool statusPositive(const keyCmdBase& c) { return c.result > 0; }
// Sub-coded answers carry their status in d[4].
inline bool byte4Is1(const keyCmdBase& c) { return wholeAnswer(c) && ByteView(c.reply).u8(4) == 1; }
inline bool byte4Set(const keyCmdBase& c) { return wholeAnswer(c) && ByteView(c.reply).u8(4) != 0; }
// d[4], or -1 when it did not arrive.
inline int value4(const keyCmdBase& c) { return wholeAnswer(c) && c.reply.size() > 4 ? c.reply[4] : -1; }
// d[4..7] big-endian, or -1 when they did not arrive.
inline int be32At4(const keyCmdBase& c) {
    return wholeAnswer(c) && c.reply.size() > 7 ? int(ByteView(c.reply).be32(4)) : -1;
}
// The status byte itself (the echoed sub-code for sub-coded commands).
inline int status(const keyCmdBase& c) { return c.result; }
}  // namespace kind

template <class R>
struct Command {
    const char* name;  // the command's class name
    uint8_t code;
    uint8_t subCode;
    int selector;  // fixed first payload byte, or kNoSelector
    bool fragmented;
    Guard guard;
    R (*result)(const keyCmdBase&);
    R beforeInit;  // the result when guard is Init and the library is not initialised
};

// Builds the command object (selector first, then the payload) and runs it
// through the exchange. A payload that does not fit one report is not sent:
// the command comes back unanswered.
std::shared_ptr<keyCmdBase> exchange(const char* name, uint8_t code, uint8_t subCode, int selector,
                                     bool fragmented, Payload payload);

bool libraryInitialised();

template <class R>
bool allowed(const Command<R>& c) {
    return c.guard == Guard::None || libraryInitialised();
}

template <class R>
std::shared_ptr<keyCmdBase> exchange(const Command<R>& c, Payload payload = {}) {
    return exchange(c.name, c.code, c.subCode, c.selector, c.fragmented, std::move(payload));
}

// One export: guard, exchange, result.
template <class R>
R run(const Command<R>& c, Payload payload = {}) {
    if (!allowed(c)) return c.beforeInit;
    return c.result(*exchange(c, std::move(payload)));
}

}  // namespace kpad::cmd
