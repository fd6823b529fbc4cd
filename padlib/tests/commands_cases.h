// Table runner for the command-export tests: an export call, the exact
// output reports it must write, the answers the scripted controller gives,
// and the result it must return.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "karvonitepad.h"
#include "library_fixture.h"

namespace kpad::test {

// A 64-byte output report: the given leading bytes, then zeros.
inline Bytes report(std::initializer_list<int> head) {
    Bytes r(64, 0);
    size_t i = 0;
    for (int b : head) r[i++] = uint8_t(b);
    return r;
}

// The answers of a fragmented reply: `stream` split after the given byte
// counts, each fragment headed by [sub-code,] total, index. The last
// fragment's frame length ends on its last byte (it keeps byte L-1).
inline std::vector<Bytes> fragments(uint8_t code, int sub, const Bytes& stream,
                                    std::vector<size_t> sizes) {
    std::vector<Bytes> out;
    const int total = int(sizes.size());
    size_t at = 0;
    for (int i = 0; i < total; ++i) {
        Bytes rest;
        if (sub > 0) rest.push_back(uint8_t(sub));
        rest.push_back(uint8_t(total));
        rest.push_back(uint8_t(i + 1));
        for (size_t k = 0; k < sizes[size_t(i)] && at < stream.size(); ++k) rest.push_back(stream[at++]);
        const bool last = i + 1 == total;
        out.push_back(answer(code, rest, int(rest.size()) + (last ? 2 : 3)));
    }
    return out;
}

struct CommandCase {
    std::string name;
    std::function<int()> call;     // the export; bool results as 0/1
    std::vector<Bytes> sent;       // every output report, in order
    std::vector<Bytes> answers;    // input reports; each answers the output reports of its code
    int expected;
    std::function<void()> check = nullptr;  // further expectations after the call
};

class CommandTest : public LibraryTest {
protected:
    // Answers every output report with those of `answers` whose code matches.
    static void script(const std::vector<Bytes>& answers) {
        device().setRule([answers](const Bytes& out) {
            std::vector<Bytes> r;
            for (const auto& a : answers)
                if (out.size() > 2 && a.size() > 2 && a[2] == out[2]) r.push_back(a);
            return r;
        });
    }

    static void runCases(const std::vector<CommandCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            device().clearReceived();
            script(c.answers);
            EXPECT_EQ(c.call(), c.expected);
            // Reports without an answer (setHandleMode) may still be on their way.
            device().waitReceived(c.sent.size(), 2000);
            EXPECT_EQ(device().received(), c.sent);
            if (c.check) c.check();
        }
        device().setRule(nullptr);
    }

    // Calls that must be refused without writing anything: each is followed
    // by an answered setMode, which must be the only report the controller saw.
    static void expectNothingSent(const std::vector<CommandCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            device().clearReceived();
            script({answer(0x01, {1})});
            EXPECT_EQ(c.call(), c.expected);
            ASSERT_TRUE(setMode(9));
            EXPECT_EQ(device().received(), std::vector<Bytes>{report({5, 4, 1, 9, 1})});
            if (c.check) c.check();
        }
        device().setRule(nullptr);
    }
};

}  // namespace kpad::test
