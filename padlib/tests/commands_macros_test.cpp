// Macro recording, steps, read-back and turbo speeds.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "commands/macros.h"
#include "commands_cases.h"

namespace kpad::test {
namespace {

std::mutex bytesMutex;  // guards macroBytes
std::vector<int> macroBytes;

// This is registered in SetUp through addMacUiCombFunc. It appends each byte handed over during a
// macro read.
void onMacroByte(int b) {
    std::lock_guard<std::mutex> lock(bytesMutex);
    macroBytes.push_back(b);
}

TEST(MacroStep, DurationAndGapTravelAsSixteenBits) {
    // Values at positions 3 and 4 travel as two big-endian bytes and all the others as one, so
    // 0x0123 becomes 01 23 and 0x0456 becomes 04 56.
    const int32_t step[] = {1, 2, 3, 0x0123, 0x0456, 7};
    EXPECT_EQ(cmd::macroStepPayload(step, 6)->take(), (Bytes{1, 2, 3, 0x01, 0x23, 0x04, 0x56, 7}));
    // Only the values given are encoded: three values give three bytes, and a fourth adds its two
    // bytes.
    EXPECT_EQ(cmd::macroStepPayload(step, 3)->take(), (Bytes{1, 2, 3}));
    EXPECT_EQ(cmd::macroStepPayload(step, 4)->take(), (Bytes{1, 2, 3, 0x01, 0x23}));
    EXPECT_EQ(cmd::macroStepPayload(nullptr, 0)->take(), Bytes{});

    std::vector<int32_t> big(60, 9);
    // 57 one-byte values plus two two-byte values give 61 bytes.
    EXPECT_EQ(cmd::macroStepPayload(big.data(), 59)->size(), 61u);  // exactly fills the report
    // 60 values would need 62 bytes, one more than fits, so no payload is returned.
    EXPECT_FALSE(cmd::macroStepPayload(big.data(), 60));
    EXPECT_FALSE(cmd::macroStepPayload(big.data(), -1));
    // A null pointer is refused when values are requested, while a count of 0 with null gives an
    // empty payload.
    EXPECT_FALSE(cmd::macroStepPayload(nullptr, 3));
}

class MacroCommands : public CommandTest {
protected:
    // The shared byte list is cleared and the callback registered again before each test, so bytes
    // from an earlier test cannot leak into the checks.
    void SetUp() override {
        CommandTest::SetUp();
        std::lock_guard<std::mutex> lock(bytesMutex);
        macroBytes.clear();
        addMacUiCombFunc(onMacroByte);
    }
};

TEST_F(MacroCommands, ExportsWriteTheirReportsAndReadTheAnswers) {
    static const int32_t step[] = {1, 2, 3, 0x0123, 0x0456, 7};
    static std::vector<int32_t> full(59, 0x11);
    // The full step has no room for the terminator: 64 payload-filled bytes.
    Bytes fullReport(64, 0x11);
    fullReport[0] = 5;
    // 0x40 is 61 payload bytes plus 3: the length still counts the terminator's place even though
    // the terminator does not fit.
    fullReport[1] = 0x40;
    fullReport[2] = 0x3A;
    fullReport[6] = 0;  // value 3 as 00 11
    fullReport[8] = 0;  // value 4 as 00 11

    const Bytes stream{0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8};
    auto frags = fragments(0x79, 1, stream, {5, 4});
    // SetMacroCircle sends its third argument, 500, as the four big-endian bytes 00 00 01 F4.
    runCases({
        {"StartMacroSetCmd", [] { return StartMacroSetCmd(); }, {report({5, 3, 0x46, 1})}, {answer(0x46, {1})}, true},
        {"EndMacroSetCmd", [] { return EndMacroSetCmd(0); }, {report({5, 4, 0x47, 0, 1})}, {answer(0x47, {1})}, true},
        {"SaveMacroRecordCmd", [] { return SaveMacroRecordCmd(step, 6); },
         {report({5, 0x0B, 0x3A, 1, 2, 3, 0x01, 0x23, 0x04, 0x56, 7, 1})}, {answer(0x3A, {1})}, true},
        {"SaveMacroRecordCmd, three values", [] { return SaveMacroRecordCmd(step, 3); },
         {report({5, 6, 0x3A, 1, 2, 3, 1})}, {answer(0x3A, {1})}, true},
        {"SaveMacroRecordCmd, 59 values", [] { return SaveMacroRecordCmd(full.data(), 59); }, {fullReport},
         {answer(0x3A, {1})}, true},
        {"SetMacroCircle", [] { return SetMacroCircle(1, 0x12, 500); },
         {report({5, 0x0A, 0x80, 1, 1, 0x12, 0, 0, 0x01, 0xF4, 1})}, {answer(0x80, {1})}, true},
        {"SetDoubleHintSpeed", [] { return SetDoubleHintSpeed(3, 1, 5); }, {report({5, 6, 0x37, 3, 1, 5, 1})},
         {answer(0x37, {1})}, true},
        // Fragment 1's bytes 0 to L-2, then fragment 2's body, byte by byte.
        {"GetMacroCmd", [] { return GetMacroCmd(2); }, {report({5, 5, 0x79, 1, 2, 1})}, frags, true, [] {
             std::lock_guard<std::mutex> lock(bytesMutex);
             // The callback sees the header bytes before the macro stream's own bytes 0xC0 to
             // 0xC8.
             EXPECT_EQ(macroBytes, (std::vector<int>{11, 0x79, 1, 2, 1, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4,
                                                     0xC5, 0xC6, 0xC7, 0xC8}));
         }},
    });
}

TEST_F(MacroCommands, StepsThatDoNotFitAreRefused) {
    static std::vector<int32_t> big(60, 1);
    expectNothingSent({
        {"60 values", [] { return SaveMacroRecordCmd(big.data(), 60); }, {}, {}, false},
        {"negative count", [] { return SaveMacroRecordCmd(big.data(), -5); }, {}, {}, false},
        {"null values", [] { return SaveMacroRecordCmd(nullptr, 3); }, {}, {}, false},
    });
}

// Silent device: the writes still go out, but every call reports failure and no macro byte reaches
// the callback.
TEST_F(MacroCommands, WithoutAnswerNothingReportsSuccess) {
    static const int32_t step[] = {1, 2, 3};
    runCases({
        {"SaveMacroRecordCmd", [] { return SaveMacroRecordCmd(step, 3); }, {report({5, 6, 0x3A, 1, 2, 3, 1})}, {}, false},
        {"SetMacroCircle", [] { return SetMacroCircle(1, 2, 0); }, {report({5, 0x0A, 0x80, 1, 1, 2, 0, 0, 0, 0, 1})},
         {}, false},
        {"GetMacroCmd", [] { return GetMacroCmd(1); }, {report({5, 5, 0x79, 1, 1, 1})}, {}, false, [] {
             std::lock_guard<std::mutex> lock(bytesMutex);
             EXPECT_TRUE(macroBytes.empty());
         }},
    });
}

}  // namespace
}  // namespace kpad::test
