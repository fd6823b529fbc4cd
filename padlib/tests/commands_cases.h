// Table runner for the command-export tests: an export call, the exact
// output reports it must write, the answers the scripted controller gives,
// and the result it must return.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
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

// The ways an answer fails to arrive whole.
enum class Fault {
    None,
    Missing,     // the last report never comes
    Short,       // the first report lacks the last byte its frame length promises
    OutOfOrder,  // the last two reports swap places
    Foreign,     // the last report belongs to another command
};

inline const char* faultName(Fault f) {
    switch (f) {
    case Fault::None: return "whole";
    case Fault::Missing: return "report missing";
    case Fault::Short: return "report short";
    case Fault::OutOfOrder: return "reports out of order";
    case Fault::Foreign: return "report of another command";
    }
    return "?";
}

// An input report cut before d[L-2], the last byte a frame of length L
// carries before its terminator.
inline Bytes cutShort(Bytes r) {
    const size_t frameLength = r.size() > 1 ? r[1] : 0;
    r.resize(std::min(r.size(), frameLength >= 2 ? frameLength - 1 : 2));
    return r;
}

// The answers of a read, exchange by exchange (a read may exchange several
// times), with one fault applied to its reports in order; `foreign` turns a
// report into one of another command.
inline std::vector<std::vector<Bytes>> withFault(std::vector<std::vector<Bytes>> exchanges, Fault fault,
                                                 const std::function<Bytes(Bytes)>& foreign) {
    std::vector<Bytes*> reports;
    for (auto& e : exchanges)
        for (auto& r : e) reports.push_back(&r);
    if (reports.empty()) return exchanges;
    switch (fault) {
    case Fault::None: break;
    case Fault::Missing:
        for (auto e = exchanges.rbegin(); e != exchanges.rend(); ++e)
            if (!e->empty()) {
                e->pop_back();
                break;
            }
        break;
    case Fault::Short: *reports.front() = cutShort(*reports.front()); break;
    case Fault::OutOfOrder:
        if (reports.size() >= 2) std::swap(*reports[reports.size() - 2], *reports.back());
        break;
    case Fault::Foreign: *reports.back() = foreign(*reports.back()); break;
    }
    return exchanges;
}

// A report of another command: the code byte, or the sub-code echo, replaced.
inline Bytes withCode(Bytes r, uint8_t code) {
    r[2] = code;
    return r;
}
inline Bytes withSubCode(Bytes r, uint8_t sub) {
    r[3] = sub;
    return r;
}

// A read whose answer is assembled from several reports or decoded from its
// fields: it counts as answered only when the whole answer arrived.
struct WholeAnswerCase {
    std::string name;
    std::function<void()> reset;   // the caller's records and callbacks before the call
    std::function<int()> call;     // the export; bool results as 0/1
    std::vector<std::vector<Bytes>> answers;  // the whole answer, per exchange
    std::function<Bytes(Bytes)> foreign;
    int whole;                     // the result when the whole answer arrived
    int failed;                    // the documented failure value
    std::function<void(bool whole)> check;  // what the caller holds afterwards
};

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

    // Answers the n-th output report with answers[n] (nothing past the end).
    static void sequence(std::vector<std::vector<Bytes>> answers) {
        auto next = std::make_shared<std::atomic<size_t>>(0);
        device().setRule([answers = std::move(answers), next](const Bytes&) {
            const size_t n = (*next)++;
            return n < answers.size() ? answers[n] : std::vector<Bytes>{};
        });
    }

    // Each read with its whole answer, then with each fault: the fault must
    // give the failure value and leave the caller as no answer would.
    static void runWholeAnswerCases(const std::vector<WholeAnswerCase>& cases) {
        for (const auto& c : cases) {
            for (Fault f : {Fault::None, Fault::Missing, Fault::Short, Fault::OutOfOrder, Fault::Foreign}) {
                size_t reports = 0;
                for (const auto& e : c.answers) reports += e.size();
                if (f == Fault::OutOfOrder && reports < 2) continue;  // one report has no order
                SCOPED_TRACE(c.name + ", " + faultName(f));
                c.reset();
                sequence(withFault(c.answers, f, c.foreign));
                EXPECT_EQ(c.call(), f == Fault::None ? c.whole : c.failed);
                c.check(f == Fault::None);
            }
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
