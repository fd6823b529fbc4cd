// The commands the controller answers, one table per family as in the
// library's padlib/commands: each row is {code, sub-code, minimum payload
// length, handler}. Firmware::handle() frames, checks and dispatches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "firmware/frames.h"
#include "firmware/machine.h"

namespace kvpad::fw {

using Payload = std::vector<uint8_t>;

// One output report being handled.
struct Call {
    Machine& m;
    uint8_t code;
    int sub;            // 0 for codes without a sub-code
    const Payload& p;   // the bytes after the code (and sub-code), up to the terminator
    Clock::time_point now;
    std::vector<Report>& out;

    // Each appends the answer and returns true: the report was taken.
    bool ack(bool ok) {  // d[2] status
        out.push_back(frame(code, {static_cast<uint8_t>(ok ? 1 : 0)}));
        return true;
    }
    bool value(std::vector<uint8_t> v) {  // sub-coded getter: values from d[4]
        out.push_back(subAnswer(code, sub, true, std::move(v)));
        return true;
    }
    bool set(bool ok) {  // sub-coded setter: the accepted flag, twice
        out.push_back(subAnswer(code, sub, ok, {static_cast<uint8_t>(ok ? 1 : 0)}));
        return true;
    }
};

// False: the report is ignored and gets no answer.
using Handler = bool (*)(Call&);

constexpr uint8_t kNoSub = 0;

struct Entry {
    uint8_t code;
    uint8_t sub;         // kNoSub for codes whose second frame byte is payload
    uint8_t minPayload;  // shorter payloads are ignored before the handler runs
    Handler run;
};

struct Family {
    const char* name;
    const Entry* entries;
    size_t count;
};

Family profileCommands();
Family analogCommands();
Family macroCommands();
Family deviceCommands();

// Every family's rows.
std::vector<Entry> allCommands();

template <size_t N>
Family family(const char* name, const Entry (&rows)[N]) {
    return {name, rows, N};
}

// Read-backs: a profile number 1-4 in the first payload byte addresses that
// profile; anything else reads the profile setters use.
inline int readProfileIndex(Call& c) {
    if (!c.p.empty() && c.p[0] >= 1 && c.p[0] <= kProfileCount) {
        c.m.address(c.p[0]);
        return c.p[0] - 1;
    }
    return c.m.targetIndex();
}

// Value of a byte table, 0 when unset.
inline uint8_t tableValue(const ByteTable& t, uint16_t key) {
    auto it = t.find(key);
    return it == t.end() ? 0 : it->second;
}

}  // namespace kvpad::fw
