// Lighting, vibration, device settings, identity, mouse/FPS/touch options,
// the raw test command and the FPS key map.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>

#include "commands/replies.h"
#include "commands_cases.h"

namespace kpad::test {
namespace {

class DeviceCommands : public CommandTest {};

// LightProperties and LightEffectProfile are static so that the captureless case lambdas can reach
// them, since a lambda with no capture cannot name an ordinary local variable.
TEST_F(DeviceCommands, LightingWritesItsReportsAndReadsTheAnswers) {
    static LightProperties light;
    static LightEffectProfile effect;
    // The record is static and survives repeated runs of the test, so it is reset here to keep a
    // value from an earlier run from passing the field checks.
    light = {};
    // Each report starts with 5, then a length byte that counts itself, the code, the payload and
    // the trailing 1. For example, {5, 3, 0x4A, 1} carries no payload. In SetLightProperty's first
    // report, the colour 0xFF0100 travels as the three bytes FF 01 00. The second report sends
    // brightness 50 as 0x32, then speed 5 and mode 2.
    runCases({
        {"SetLightProperty: colour, then mode", [] { return SetLightProperty({{1, 50, 5, 2, 0xFF0100}, 0}); },
         {report({5, 8, 0x4B, 1, 1, 0xFF, 0x01, 0x00, 1}), report({5, 9, 0x4C, 1, 1, 0x32, 5, 2, 0, 1})},
         {answer(0x4B, {1}), answer(0x4C, {1})}, true},
        {"GetLightProperty", [] { return GetLightProperty(&light); }, {report({5, 3, 0x4A, 1})},
         {answer(0x4A, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 50, 5, 2, 0, 0, 0xFF, 0x01, 0x00})}, true, [] {
             // In the answer list, enabled, brightness, speed and mode sit at positions 10 to 13.
             // The colour follows at positions 16 to 18 as three big-endian bytes, which gives
             // 0xFF0100.
             EXPECT_EQ(light.enabled, 1);
             EXPECT_EQ(light.brightness, 50);
             EXPECT_EQ(light.speed, 5);
             EXPECT_EQ(light.mode, 2);
             EXPECT_EQ(light.color, 0xFF0100);
         }},
        {"GetLlightingEffectEnable", [] { return GetLlightingEffectEnable(2); }, {report({5, 5, 0x70, 1, 2, 1})},
         {answer(0x70, {1, 0, 1})}, true},
        {"SetLightingEnable: status byte", [] { return SetLightingEnable(1, 1); },
         {report({5, 6, 0x70, 2, 1, 1, 1})}, {answer(0x70, {1})}, true},
        {"SetLightingEnable refused", [] { return SetLightingEnable(1, 0); }, {report({5, 6, 0x70, 2, 1, 0, 1})},
         {answer(0x70, {0})}, false},
        {"SetQuickLightingEffectEnable", [] { return SetQuickLightingEffectEnable(1, 1); },
         {report({5, 6, 0x70, 3, 1, 1, 1})}, {answer(0x70, {3, 0, 1})}, true},
        {"GetQuickLightingEffectEnable", [] { return GetQuickLightingEffectEnable(1); },
         {report({5, 5, 0x70, 4, 1, 1})}, {answer(0x70, {4})}, 4},
        {"GetCurrentLightProfile", [] { return GetCurrentLightProfile(3, &effect); },
         {report({5, 5, 0x71, 1, 3, 1})}, {answer(0x71, {1, 0, 10, 11, 12, 13, 14, 15, 16})}, true, [] {
             // The seven effect values follow the answer's first two bytes, so positions 2 to 8
             // give 10 to 16.
             for (int i = 0; i < 7; ++i) EXPECT_EQ(effect.e[i], 10 + i);
         }},
        {"SetLightingEffectProfileID", [] { return SetLightingEffectProfileID(2, {{1, 2, 3, 4, 5, 6, 7}}); },
         {report({5, 0x0C, 0x72, 1, 2, 1, 2, 3, 4, 5, 6, 7, 1})}, {answer(0x72, {1})}, true},
        {"GetQuickLightingEffect", [] { return GetQuickLightingEffect(1); }, {report({5, 5, 0x73, 1, 1, 1})},
         {answer(0x73, {1, 0, 6})}, 6},
        {"SetQuickLightingEffect", [] { return SetQuickLightingEffect(1, 6); },
         {report({5, 6, 0x73, 2, 1, 6, 1})}, {answer(0x73, {2, 0, 1})}, true},
    });
}

TEST_F(DeviceCommands, VibrationWritesItsReports) {
    // sendVibrate puts the strength in the first slot for motor 0 and the second for motor 1,
    // followed by 1 or 2. MotorShackStartTest sends levels 4 and 2 as 0xFF and 0x80, while
    // SetMotorShakePower sends level times 25: 4 gives 100, 1 gives 25 and 2 gives 50. When
    // SetMotorShakePower gets no answer, it reports false.
    runCases({
        {"sendVibrate first motor", [] { return sendVibrate(0, 80); }, {report({5, 6, 0x45, 80, 0, 1, 1})},
         {answer(0x45, {1})}, true},
        {"sendVibrate second motor", [] { return sendVibrate(1, 80); }, {report({5, 6, 0x45, 0, 80, 2, 1})},
         {answer(0x45, {1})}, true},
        {"MotorShackStartTest levels 4 and 2", [] { MotorShackStartTest(4, 2); return 0; },
         {report({5, 6, 0x45, 0xFF, 0x80, 3, 1})}, {answer(0x45, {1})}, 0},
        {"MotorShackStartTest level 5: no payload", [] { MotorShackStartTest(5, 0); return 0; },
         {report({5, 3, 0x45, 1})}, {answer(0x45, {1})}, 0},
        {"MotorShackStopTest", [] { MotorShackStopTest(); return 0; }, {report({5, 6, 0x45, 0, 0, 3, 1})},
         {answer(0x45, {1})}, 0},
        {"SaveMotorShack: bracket around the strengths", [] { return SaveMotorShack(1, 4, 0); },
         {report({5, 4, 0x5D, 2, 1}), report({5, 5, 0x35, 100, 0, 1}), report({5, 3, 0x34, 1})},
         {answer(0x5D, {1}), answer(0x35, {1}), answer(0x34, {1})}, 0},
        {"SetMotorShakePower levels 4 and 1: the strengths alone", [] { return SetMotorShakePower(4, 1); },
         {report({5, 5, 0x35, 100, 25, 1})}, {answer(0x35, {1})}, true},
        {"SetMotorShakePower levels 0 and 0", [] { return SetMotorShakePower(0, 0); },
         {report({5, 5, 0x35, 0, 0, 1})}, {answer(0x35, {1})}, true},
        {"SetMotorShakePower without an answer", [] { return SetMotorShakePower(2, 2); },
         {report({5, 5, 0x35, 50, 50, 1})}, {}, false},
        {"GetVibrationStatus", [] { return GetVibrationStatus(1); }, {report({5, 5, 0x67, 1, 1, 1})},
         {answer(0x67, {1, 0, 3})}, 3},
        {"SetVibrationStatus", [] { return SetVibrationStatus(1, 4); }, {report({5, 6, 0x67, 2, 1, 4, 1})},
         {answer(0x67, {2, 0, 1})}, true},
    });
}

TEST_F(DeviceCommands, DeviceSettingsAndIdentity) {
    static IdentityRecord id;
    // The first entry becomes the report's code and the remaining entries are its payload.
    static const int32_t testList[] = {0x30, 1, 2};
    // SetTestCmd always writes a full 64-byte report: length 0x3F, the code, the payload, zero
    // padding, and the terminator 1 in the last byte.
    Bytes testReport(64, 0);
    testReport[0] = 5;
    testReport[1] = 0x3F;
    testReport[2] = 0x30;
    testReport[3] = 1;
    testReport[4] = 2;
    testReport[63] = 1;
    // SetAutoSleepTime treats any non-zero status as success, so an answer of 2 gives true and
    // only 0 gives false.
    runCases({
        {"SetAutoSleepTime", [] { return SetAutoSleepTime(10); }, {report({5, 4, 0x33, 10, 1})},
         {answer(0x33, {2})}, true},
        {"SetAutoSleepTime status 0", [] { return SetAutoSleepTime(10); }, {report({5, 4, 0x33, 10, 1})},
         {answer(0x33, {0})}, false},
        {"SetDeviceDefault", [] { return SetDeviceDefault(); }, {report({5, 4, 0x05, 0, 1})}, {answer(0x05, {1})}, true},
        {"getUSBVerify", [] { return getUSBVerify(1, &id); }, {report({5, 5, 0x84, 1, 1, 1})},
         {answer(0x84, {1, 0, 0x12, 0x34, 0x56, 0, 0, 9, 0x01, 0x02, 0x00, 0x07, 0xAB, 0xCD, 0xEF})}, true, [] {
             // After the answer's first two bytes come three big-endian bytes for project, three
             // for secondId, four for version and three for hardwareVersion. For example, 0x12
             // 0x34 0x56 becomes 0x123456 and 0 0 9 becomes 9.
             EXPECT_EQ(id.project, 0x123456u);
             EXPECT_EQ(id.secondId, 9u);
             EXPECT_EQ(id.version, 0x01020007u);
             EXPECT_EQ(id.hardwareVersion, 0xABCDEFu);
         }},
        {"getUSBVerifyOld", [] { return getUSBVerifyOld(&id); }, {report({5, 4, 0x09, 0, 1})},
         {answer(0x09, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})}, true, [] {
             EXPECT_EQ(id.project, 0x010203u);  // includes the status byte
             // The old form reads four three-byte fields straight from answer bytes 1 to 12: 1 2
             // 3, 4 5 6, 7 8 9 and 10 11 12.
             EXPECT_EQ(id.secondId, 0x040506u);
             EXPECT_EQ(id.version, 0x070809u);
             EXPECT_EQ(id.hardwareVersion, 0x0A0B0Cu);
         }},
        {"GetUpdateState", [] { return GetUpdateState(); }, {report({5, 5, 0x75, 2, 1, 1})}, {answer(0x75, {2})}, true},
        {"SetTestInputMode", [] { return SetTestInputMode(3); }, {report({5, 6, 0x6F, 1, 1, 3, 1})},
         {answer(0x6F, {1})}, true},
        {"SetTestCmd", [] { return SetTestCmd(testList, 3); }, {testReport}, {answer(0x30, {1})}, true},
    });
}

TEST_F(DeviceCommands, MouseFpsAndPadOptions) {
    static DpiList dpi;
    // GetMouseCurrentDPI reads a four-byte big-endian value after the answer's first two bytes, so
    // 00 00 06 40 gives 1600. SetMouseDPI writes 1600 in the same four-byte form.
    runCases({
        {"GetMouseCurrentDPI", [] { return GetMouseCurrentDPI(); }, {report({5, 6, 0x68, 1, 4, 0, 1})},
         {answer(0x68, {1, 0, 0, 0, 0x06, 0x40})}, 1600},
        {"SetMouseDPI 1600", [] { return SetMouseDPI(1600); }, {report({5, 9, 0x68, 3, 4, 0, 0, 6, 0x40, 1})},
         {answer(0x68, {3, 0, 1})}, true},
        {"GetMouseDPIList", [] { return GetMouseDPIList(&dpi); }, {report({5, 5, 0x68, 2, 4, 1})},
         {answer(0x68, {2, 0, 0, 0, 1, 0x90, 0, 0, 3, 0x20, 0, 0, 6, 0x40, 0, 1, 0, 0})}, true, [] {
             // Each list entry is four big-endian bytes: 00 00 01 90 is 400, and 00 01 00 00 is
             // 65536, which shows that the upper bytes count too.
             EXPECT_EQ(dpi.dpi[0], 400);
             EXPECT_EQ(dpi.dpi[1], 800);
             EXPECT_EQ(dpi.dpi[2], 1600);
             EXPECT_EQ(dpi.dpi[3], 65536);
         }},
        {"GetMouseDPIProfileID", [] { return GetMouseDPIProfileID(); }, {report({5, 5, 0x68, 4, 4, 1})},
         {answer(0x68, {4})}, 4},
        {"SetMouseDPIProfileID", [] { return SetMouseDPIProfileID(2); }, {report({5, 6, 0x68, 5, 4, 2, 1})},
         {answer(0x68, {5, 0, 1})}, true},
        {"GetFPSModeStatus", [] { return GetFPSModeStatus(); }, {report({5, 5, 0x6D, 1, 4, 1})},
         {answer(0x6D, {1, 0, 1})}, 1},
        {"GetFPSMode", [] { return GetFPSMode(1); }, {report({5, 5, 0x6E, 1, 1, 1})}, {answer(0x6E, {1, 0, 2})}, 2},
        {"SetFPSMode", [] { return SetFPSMode(1, 2); }, {report({5, 6, 0x6E, 2, 1, 2, 1})},
         {answer(0x6E, {2, 0, 1})}, true},
        {"GetFPSKMPButonValue", [] { return GetFPSKMPButonValue(1, 2, 3); }, {report({5, 7, 0x6C, 3, 1, 2, 3, 1})},
         {answer(0x6C, {3, 0, 9})}, 9},
        {"SetFPSKMP", [] { return SetFPSKMP(1, 2, 3, 4); }, {report({5, 8, 0x6C, 4, 1, 2, 3, 4, 1})},
         {answer(0x6C, {4, 0, 1})}, true},
        {"GetTouchPadStatus", [] { return GetTouchPadStatus(); }, {report({5, 5, 0x6B, 1, 4, 1})},
         {answer(0x6B, {1, 0, 1})}, 1},
        {"SetTouchPadStatus: any non-zero status", [] { return SetTouchPadStatus(1); },
         {report({5, 6, 0x6B, 2, 4, 1, 1})}, {answer(0x6B, {2, 0, 2})}, true},
        {"GetTrackpadStatus", [] { return GetTrackpadStatus(1); }, {report({5, 5, 0x76, 1, 1, 1})},
         {answer(0x76, {1})}, true},
        {"SetTrackpadStatus", [] { return SetTrackpadStatus(1, 0); }, {report({5, 6, 0x76, 2, 1, 0, 1})},
         {answer(0x76, {2, 0, 1})}, true},
    });
}

// Out-of-range profiles or levels, test lists of the wrong size, and null records all return the
// failure value before any report is written.
TEST_F(DeviceCommands, RefusedCallsSendNothing) {
    // The list has 62 entries, one more than a report holds: 5, length, code, 60 payload bytes and
    // the terminator fill all 64 bytes.
    static std::vector<int32_t> list(62, 1);
    expectNothingSent({
        {"SaveMotorShack profile 4", [] { return SaveMotorShack(4, 1, 1); }, {}, {}, -1},
        {"SaveMotorShack profile -1", [] { return SaveMotorShack(-1, 1, 1); }, {}, {}, -1},
        {"SetMotorShakePower level 5", [] { return SetMotorShakePower(5, 0); }, {}, {}, false},
        {"SetMotorShakePower level -1", [] { return SetMotorShakePower(0, -1); }, {}, {}, false},
        {"SetTestCmd 62 entries", [] { return SetTestCmd(list.data(), 62); }, {}, {}, false},
        {"SetTestCmd one entry", [] { return SetTestCmd(list.data(), 1); }, {}, {}, false},
        {"SetTestCmd null", [] { return SetTestCmd(nullptr, 3); }, {}, {}, false},
        {"GetLightProperty null", [] { return GetLightProperty(nullptr); }, {}, {}, false},
        {"GetCurrentLightProfile null", [] { return GetCurrentLightProfile(1, nullptr); }, {}, {}, false},
        {"getUSBVerify null", [] { return getUSBVerify(1, nullptr); }, {}, {}, false},
        {"getUSBVerifyOld null", [] { return getUSBVerifyOld(nullptr); }, {}, {}, false},
        {"GetMouseDPIList null", [] { return GetMouseDPIList(nullptr); }, {}, {}, false},
    });
    // 61 entries still fit: code plus 60 payload bytes.
    static std::vector<int32_t> fits(61, 2);
    // With 61 entries, the code and the payload are all 2, so no zero padding is left between the
    // header and the terminator.
    Bytes full(64, 2);
    full[0] = 5;
    full[1] = 0x3F;
    full[63] = 1;
    // The answer uses code 2 because the list's first entry supplies the report's code.
    runCases({{"SetTestCmd 61 entries", [] { return SetTestCmd(fits.data(), 61); }, {full}, {answer(2, {1})}, true}});
}

TEST_F(DeviceCommands, WithoutAnswerResultsAreTruthful) {
    static LightProperties light;
    static IdentityRecord id;
    // The fields start at 7 so that a record the call left alone can be told apart from one it
    // cleared.
    light = {7, 7, 7, 7, 7};
    id = {1, 2, 3, 4};
    runCases({
        // Only the colour is answered: the whole setting did not take.
        {"SetLightProperty, mode unanswered", [] { return SetLightProperty({{1, 50, 5, 2, 0xFF0100}, 0}); },
         {report({5, 8, 0x4B, 1, 1, 0xFF, 0x01, 0x00, 1}), report({5, 9, 0x4C, 1, 1, 0x32, 5, 2, 0, 1})},
         {answer(0x4B, {1})}, false},
        {"GetLightProperty leaves the record", [] { return GetLightProperty(&light); }, {report({5, 3, 0x4A, 1})},
         {}, false, [] { EXPECT_EQ(light.color, 7); }},
        {"getUSBVerify zero-fills", [] { return getUSBVerify(2, &id); }, {report({5, 5, 0x84, 1, 2, 1})}, {}, false,
         [] { EXPECT_EQ(id.version, 0u); EXPECT_EQ(id.project, 0u); }},
        {"value", [] { return GetVibrationStatus(1); }, {report({5, 5, 0x67, 1, 1, 1})}, {}, -1},
    });
}

// The FPS key map: one exchange per pair until the index reaches the count.
class FpsKeyMap : public CommandTest {
protected:
    // Answers the n-th request with answers[n] (none past the end).
    static void sequence(std::vector<Bytes> answers) {
        // The counter lives in a shared_ptr because setRule keeps a copy of the lambda. Sharing
        // the pointer gives every call of that copy the same running count.
        auto next = std::make_shared<std::atomic<size_t>>(0);
        device().setRule([answers, next](const Bytes&) {
            size_t n = (*next)++;
            // Past the end of the list the rule returns no answer, which is how these tests make
            // the device fall silent.
            return n < answers.size() ? std::vector<Bytes>{answers[n]} : std::vector<Bytes>{};
        });
    }
    static Bytes pair(int count, int index, int key, int value) {
        // The answer holds 5, 0, count, index, key and value. The walk ends once the index reaches
        // the count.
        return answer(0x6C, {5, 0, uint8_t(count), uint8_t(index), uint8_t(key), uint8_t(value)});
    }
    static std::u16string text(const std::u16string& buf, int bytes) {
        // Sizes are counted in bytes, so a length of 22 bytes is 11 UTF-16 characters.
        return buf.substr(0, size_t(bytes) / 2);
    }
};

TEST_F(FpsKeyMap, CollectsPairsInKeyOrderFirstValueWinning) {
    // Key 10 arrives twice: 255 comes first and is kept, and 7 is dropped. The output orders keys
    // numerically, so 3 comes before 10.
    sequence({pair(3, 1, 10, 255), pair(3, 2, 3, 1), pair(3, 3, 10, 7)});
    std::u16string buf(64, u'#');
    // The capacity is given in bytes, which is twice the number of characters.
    const int n = GetFPSKMP(1, 2, buf.data(), int(buf.size() * 2));
    EXPECT_EQ(text(buf, n), u"[{\"3\":\"1\"},{\"10\":\"255\"}]");
    auto sent = device().received();
    ASSERT_EQ(sent.size(), 3u);
    // All three requests are identical because the index comes from the device's answers, not from
    // the request.
    for (const auto& r : sent) EXPECT_EQ(r, report({5, 6, 0x6C, 5, 1, 2, 1}));
    device().setRule(nullptr);
}

TEST_F(FpsKeyMap, CopiesAtMostTheCapacityAndReturnsTheFullLength) {
    // The full text is 11 characters, or 22 bytes. This is the return value in every case, however
    // little fits.
    const std::u16string full = u"[{\"3\":\"1\"}]";
    struct Case {
        const char* name;
        bool null;
        int capacity;
        size_t copied;  // characters written
    } cases[] = {
        {"whole text", false, 100, full.size()},
        {"six bytes", false, 6, 3},
        {"odd capacity copies whole characters", false, 7, 3},
        {"zero", false, 0, 0},
        {"negative", false, -4, 0},
        {"null buffer", true, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a count of 0, index 0 already reaches the count, so the walk ends after one
        // exchange that still adds key 3.
        sequence({pair(0, 0, 3, 1)});  // count 0 still contributes its pair
        std::u16string buf(32, u'#');
        EXPECT_EQ(GetFPSKMP(1, 1, c.null ? nullptr : buf.data(), c.capacity), int(full.size() * 2));
        EXPECT_EQ(buf.substr(0, c.copied), full.substr(0, c.copied));
        // The '#' right after the copied part shows that nothing is written beyond the capacity,
        // not even a terminator. A capacity of 7 copies 3 characters and drops the odd byte.
        EXPECT_EQ(buf[c.copied], u'#');
    }
    device().setRule(nullptr);
}

TEST_F(FpsKeyMap, EndsAfterAFixedNumberOfExchanges) {
    // A controller whose index never reaches its count: a walk that never
    // ended is no key map.
    device().setRule([](const Bytes&) { return std::vector<Bytes>{pair(255, 0, 1, 1)}; });
    std::u16string buf(64, u'#');
    // The walk stops after 256 exchanges. The pairs from the unfinished walk are discarded, and 4
    // is the byte length of "[]".
    EXPECT_EQ(GetFPSKMP(1, 1, buf.data(), 128), 4);
    EXPECT_EQ(buf.substr(0, 2), u"[]");
    EXPECT_EQ(device().received().size(), 256u);
    device().setRule(nullptr);
}

TEST_F(FpsKeyMap, WithoutAnswerTheTextIsEmptyBrackets) {
    std::u16string buf(8, u'#');
    EXPECT_EQ(GetFPSKMP(1, 1, buf.data(), 16), 4);
    // The trailing '#' shows that no terminating null is written after the brackets.
    EXPECT_EQ(buf.substr(0, 3), u"[]#");
    // With no rule set, the single request goes unanswered and no further exchange is tried.
    EXPECT_EQ(device().received().size(), 1u);
}

TEST(FpsKeyMapText, FormatsPairsAsJson) {
    EXPECT_EQ(cmd::fpsKeyMapText({}), u"[]");
    EXPECT_EQ(cmd::fpsKeyMapText({{3, 1}, {10, 255}}), u"[{\"3\":\"1\"},{\"10\":\"255\"}]");
}

}  // namespace
}  // namespace kpad::test
