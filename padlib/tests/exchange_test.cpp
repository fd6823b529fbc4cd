// Report framing, fragment assembly, answer matching and time-outs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "exchange/exchange.h"
#include "exchange/library.h"
#include "karvonitepad.h"
#include "library_fixture.h"

namespace kpad {
namespace {

using test::answer;
using test::Bytes;

std::shared_ptr<keyCmdBase> command(int code, int sub, Bytes payload, bool multiPart = false) {
    auto c = std::make_shared<keyCmdBase>("test");
    c->cmdCode = code;
    c->subCode = sub;
    c->payload = std::move(payload);
    c->multiPart = multiPart;
    return c;
}

Bytes head(const std::array<uint8_t, 64>& r, size_t n) { return Bytes(r.begin(), r.begin() + n); }

TEST(ToReport, FramesCodeSubCodePayloadAndTerminator) {
    struct Case {
        int code, sub;
        Bytes payload;
        Bytes expected;
    } cases[] = {
        {0x01, 0, {3}, {0x05, 0x04, 0x01, 0x03, 0x01}},
        {0x67, 2, {1, 4}, {0x05, 0x06, 0x67, 0x02, 0x01, 0x04, 0x01}},
        {0x34, 0, {}, {0x05, 0x03, 0x34, 0x01}},
        {0x1234, 0, {}, {0x05, 0x03, 0x34, 0x01}},  // only the low byte of the code
    };
    for (const auto& c : cases) {
        auto r = toReport(*command(c.code, c.sub, c.payload));
        EXPECT_EQ(head(r, c.expected.size()), c.expected);
        for (size_t i = c.expected.size(); i < r.size(); ++i) ASSERT_EQ(r[i], 0) << i;
    }
}

TEST(ToReport, FullPayloadHasNoRoomForTerminator) {
    auto r = toReport(*command(0x30, 0, Bytes(61, 0xAA)));
    EXPECT_EQ(r[1], 64);
    EXPECT_EQ(r[63], 0xAA);
    // An oversized payload is cut at the report's end, never written past it.
    auto big = toReport(*command(0x30, 0, Bytes(200, 0xBB)));
    EXPECT_EQ(big[63], 0xBB);
}

// Data bytes of an input report (the report without its ID byte).
Bytes data(const Bytes& report) { return Bytes(report.begin() + 1, report.end()); }

TEST(AppendReply, AssemblesFragmentsAndCutsAtWhatArrived) {
    auto c = command(0x77, 1, {}, true);
    c->partTotal = 3;
    // Fragment 1: L = 10, so bytes 0..8 are kept.
    c->partIndex = 1;
    Bytes f1 = data(answer(0x77, {1, 3, 1, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6}, 10));
    appendReply(*c, f1.data(), f1.size());
    EXPECT_EQ(c->reply, (Bytes{10, 0x77, 1, 3, 1, 0xA1, 0xA2, 0xA3, 0xA4}));
    // Fragment 2: body from byte 5 to L-2.
    c->partIndex = 2;
    Bytes f2 = data(answer(0x77, {1, 3, 2, 0xB1, 0xB2, 0xB3}, 8));
    appendReply(*c, f2.data(), f2.size());
    EXPECT_EQ(Bytes(c->reply.begin() + 9, c->reply.end()), (Bytes{0xB1, 0xB2}));
    // Last fragment keeps byte L-1 too; its claimed length is cut to what arrived.
    c->partIndex = 3;
    Bytes f3 = data(answer(0x77, {1, 3, 3, 0xC1, 0xC2}, 250));
    f3.resize(7);  // only seven data bytes arrived
    appendReply(*c, f3.data(), f3.size());
    EXPECT_EQ(Bytes(c->reply.begin() + 11, c->reply.end()), (Bytes{0xC1, 0xC2}));
    EXPECT_EQ(c->result, 1);
}

TEST(AppendReply, ShortFragmentAddsNothingAndKeepsStatus) {
    auto c = command(0x50, 0, {}, true);
    c->partTotal = 2;
    c->partIndex = 2;
    c->result = 7;
    Bytes f = data(answer(0x50, {2, 2}, 4));  // L <= 4: no body
    appendReply(*c, f.data(), f.size());
    EXPECT_TRUE(c->reply.empty());
    EXPECT_EQ(c->result, 7);
}

class ExchangeTest : public test::LibraryTest {};

TEST_F(ExchangeTest, SetModeWritesExactReportAndIsAcknowledged) {
    answerCode(0x01, {answer(0x01, {1})});
    EXPECT_TRUE(setMode(3));
    auto got = device().received();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].size(), 64u);
    EXPECT_EQ(Bytes(got[0].begin(), got[0].begin() + 5), (Bytes{5, 4, 1, 3, 1}));
}

TEST_F(ExchangeTest, MismatchedAnswersAreIgnoredUntilTimeOut) {
    struct Case {
        const char* what;
        Bytes reply;
    } cases[] = {
        {"wrong code", answer(0x02, {2})},
        {"wrong sub-code", answer(0x67, {3, 1})},
    };
    for (const auto& c : cases) {
        device().setRule([&](const Bytes&) { return std::vector<Bytes>{c.reply}; });
        auto cmd = command(0x67, 2, {1, 4});
        EXPECT_EQ(doCmd(cmd), -1) << c.what;
        EXPECT_EQ(cmd->result, -1) << c.what;
    }
}

TEST_F(ExchangeTest, FragmentedAnswerWakesOnlyOnLastFragment) {
    device().setRule([](const Bytes&) {
        return std::vector<Bytes>{answer(0x77, {1, 3, 1, 0x11, 0x12}, 8),
                                  answer(0x77, {1, 3, 2, 0x21, 0x22}, 8),
                                  answer(0x77, {1, 3, 3, 0x31, 0x32}, 8)};
    });
    auto cmd = command(0x77, 1, {2}, true);
    EXPECT_EQ(doCmd(cmd), 1);
    EXPECT_EQ(cmd->reply, (Bytes{8, 0x77, 1, 3, 1, 0x11, 0x12, 0x21, 0x22, 0x31, 0x32, 0}));
}

TEST_F(ExchangeTest, FragmentedAnswerStoppingEarlyKeepsPartialReplyAfterTimeOut) {
    device().setRule([](const Bytes&) {
        return std::vector<Bytes>{answer(0x77, {1, 3, 1, 0x11}, 7), answer(0x77, {1, 3, 2, 0x21}, 7)};
    });
    auto cmd = command(0x77, 1, {2}, true);
    EXPECT_EQ(doCmd(cmd), 1);  // the status byte of fragment 2
    EXPECT_EQ(cmd->reply, (Bytes{7, 0x77, 1, 3, 1, 0x11, 0x21}));
}

TEST_F(ExchangeTest, ConcurrentCallersNeverDisplaceEachOther) {
    // The device answers each command after the next one could have been
    // written; both must still be answered.
    device().setRule([](const Bytes& out) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::vector<Bytes>{answer(out[2], {out[3]})};
    });
    std::atomic<int> ok{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i) {
                auto cmd = command(0x40 + t, 0, {uint8_t(i)});
                if (doCmd(cmd) == i) ++ok;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(ok, 20);
    // No report was written while another command was waiting.
    auto got = device().received();
    ASSERT_EQ(got.size(), 20u);
}

TEST_F(ExchangeTest, LateAnswerDoesNotLeakIntoTheNextCommand) {
    // The first command's answer comes only after it has timed out: the
    // next command is written only once the first has returned, so an
    // answer sent with the next report (or after doCmd returned) is late by
    // construction, whatever the clock says.
    struct Case {
        const char* when;
        bool withNextReport;  // else sent by the test between the two commands
    } cases[] = {
        {"ahead of the next command's answer", true},
        {"between the two commands", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        device().clearReceived();
        const bool withNext = c.withNextReport;
        device().setRule([withNext](const Bytes& out) {
            if (out[2] == 0x10) return std::vector<Bytes>{};
            if (withNext) return std::vector<Bytes>{answer(0x10, {1}), answer(out[2], {9})};
            return std::vector<Bytes>{answer(out[2], {9})};
        });
        auto slow = command(0x10, 0, {});
        EXPECT_EQ(doCmd(slow), -1);
        if (!withNext) device().send(answer(0x10, {1}));
        auto next = command(0x11, 0, {});
        EXPECT_EQ(doCmd(next), 9);
        // Reports are read in order: the late answer was read before the
        // next command's own, and neither command took it.
        EXPECT_EQ(device().received().size(), 2u);
        EXPECT_EQ(slow->result, -1);
        EXPECT_TRUE(slow->reply.empty());
        EXPECT_EQ(next->reply.size() > 1 ? next->reply[1] : 0, 0x11);
    }
}

}  // namespace
}  // namespace kpad
