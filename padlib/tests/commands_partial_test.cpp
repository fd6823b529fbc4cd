// Reads whose answer is assembled from several reports or decoded from its
// fields count as answered only when the whole answer arrived: a missing,
// short, misplaced or foreign report gives the failure value, and nothing
// of the answer reaches the caller's records or callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "callback_record.h"
#include "commands_cases.h"

namespace kpad::test {
namespace {

using namespace callbacks;

// forget() wipes the recorded callback calls before the turbo, key map and macro callbacks are
// registered, so each case starts from an empty record.
class WholeAnswers : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        forget();
        ClearKeyMapFunc(onClear);
        InsertMapFunc(onInsert);
        addKeyMap(onKeyMap);
        addMacUiCombFunc(onMacroByte);
    }
};

// The values are cut to uint8_t, so a run that passes 255 wraps to 0.
Bytes range(int first, int count) {
    Bytes b;
    for (int i = 0; i < count; ++i) b.push_back(uint8_t(first + i));
    return b;
}

// Concatenates the parts in order. This builds the profile stream from its sections.
Bytes join(std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const auto& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
}

TEST_F(WholeAnswers, AnswerThatDidNotArriveWholeIsNoAnswer) {
    // Profile stream: one turbo entry, then triggers, sticks, stick extras,
    // vibration and motion, each value distinct.
    const Bytes profileStream = join({{3, 5, 1, 2}, {0xB0}, range(10, 16), {0xB1}, range(30, 20), range(60, 10),
                                      {0xB2, 80, 81}, {0xB3, 0x03, 0xE8}, range(90, 7)});
    // Key map: byte count, five entries of type, source, target.
    const Bytes keyStream{15, 0x00, 1, 2, 0x21, 4, 0x0A, 0x00, 3, 4, 0x30, 5, 6, 0x03, 7, 8};
    // Light: enabled 1, brightness 60, speed 3, mode 2 at R[12..15], colour at R[18..20].
    const Bytes lightStream{1, 0, 0, 0, 0, 0, 0, 0, 1, 60, 3, 2, 0, 0, 0xA1, 0xB2, 0xC3};
    // 18 distinct bytes, so a byte that was dropped or repeated shows up in the comparison.
    const Bytes macroStream = range(0xC0, 18);
    // Builds the same 0x6C answer layout as the FpsKeyMap fixture: 5, 0, count, index, key, value.
    auto fps = [](int count, int index, int key, int value) {
        return answer(0x6C, {5, 0, uint8_t(count), uint8_t(index), uint8_t(key), uint8_t(value)});
    };

    static ProfileProperties props;
    static LightProperties light;
    static IdentityRecord id;
    static DpiList dpi;
    static LightEffectProfile effect;
    static int active;
    static std::u16string text;
    static const std::u16string fpsText = u"[{\"3\":\"1\"},{\"10\":\"255\"},{\"20\":\"7\"}]";
    // Filling the record with 0x5A makes every untouched int read 0x5A5A5A5A, so a partial write
    // cannot hide.
    auto noisy = [](auto& record) { std::memset(&record, 0x5A, sizeof record); };

    // Each case gives a preparation step, the call, its answer groups, a way to turn a report
    // foreign by rewriting its code or sub-code, the success and failure results, and a check told
    // whether the answer came whole. GetCurrentActiveProfile returns 0 or -1 and must leave 42 in
    // place when it fails. GetFPSKMP's failure result, 4, is the byte length of "[]".
    runWholeAnswerCases({
        {"GetPropertiesByProfileIndex", [&] { forget(); noisy(props); },
         [] { return GetPropertiesByProfileIndex(2, &props); },
         {fragments(0x77, 1, profileStream, {22, 22, 21})}, [](Bytes r) { return withCode(r, 0x79); }, true, false,
         [](bool whole) {
             if (whole) {
                 EXPECT_EQ(props.values[0], 10);
                 EXPECT_EQ(props.values[35], 49);
                 EXPECT_EQ(props.values[55], 69);
                 EXPECT_EQ(props.values[37], 81);
                 EXPECT_EQ(props.values[38], 1000);
                 EXPECT_EQ(props.values[44], 96);
                 EXPECT_EQ(seen(turboCalls), (std::vector<std::string>{"clear", "insert 5 1 2"}));
             } else {
                 // On failure, "clear" has still fired but "insert" has not, and every profile
                 // value keeps the noise pattern.
                 for (int32_t v : props.values) ASSERT_EQ(v, 0x5A5A5A5A);
                 EXPECT_EQ(seen(turboCalls), std::vector<std::string>{"clear"});
             }
         }},
        {"GetKeyMap", forget, [] { return GetKeyMap(2); }, {fragments(0x50, 0, keyStream, {6, 6, 4})},
         [](Bytes r) { return withCode(r, 0x4A); }, true, false,
         [](bool whole) {
             const std::vector<std::pair<int, int>> all{{1, 2}, {0x0400, 0x0A0000}, {3, 4}, {0x05000000, 6},
                                                        {7, 0x08000000}};
             const std::vector<std::pair<int, int>> none;
             // A key map that did not arrive whole must produce no key map callback at all.
             EXPECT_EQ(seen(keyMapSeen), whole ? all : none);
         }},
        {"GetLightProperty", [&] { forget(); noisy(light); }, [] { return GetLightProperty(&light); },
         {fragments(0x4A, 0, lightStream, {7, 5, 5})}, [](Bytes r) { return withCode(r, 0x50); }, true, false,
         [](bool whole) {
             if (whole) {
                 EXPECT_EQ(light.enabled, 1);
                 EXPECT_EQ(light.brightness, 60);
                 EXPECT_EQ(light.speed, 3);
                 EXPECT_EQ(light.mode, 2);
                 EXPECT_EQ(light.color, 0xA1B2C3);
             } else {
                 EXPECT_EQ(light.color, 0x5A5A5A5A);  // untouched
                 EXPECT_EQ(light.enabled, 0x5A5A5A5A);
             }
         }},
        {"GetMacroCmd", forget, [] { return GetMacroCmd(2); }, {fragments(0x79, 1, macroStream, {6, 6, 6})},
         [](Bytes r) { return withCode(r, 0x77); }, true, false,
         [&macroStream](bool whole) {
             const auto got = seen(macroSeen);
             if (whole) {
                 // The first five callback bytes come before the stream, so only the bytes after
                 // them are compared with macroStream.
                 ASSERT_EQ(got.size(), 5 + macroStream.size());
                 EXPECT_TRUE(std::equal(macroStream.begin(), macroStream.end(), got.begin() + 5));
             } else {
                 EXPECT_TRUE(got.empty());
             }
         }},
        {"getUSBVerify", [&] { forget(); noisy(id); }, [] { return getUSBVerify(1, &id); },
         {{answer(0x84, {1, 0, 0x12, 0x34, 0x56, 0, 0, 9, 0x01, 0x02, 0x00, 0x07, 0xAB, 0xCD, 0xEF})}},
         [](Bytes r) { return withSubCode(r, 2); }, true, false,
         [](bool whole) {
             // Unlike GetLightProperty, getUSBVerify zero-fills its record on failure, so the
             // noise becomes 0 rather than staying.
             EXPECT_EQ(id.version, whole ? 0x01020007u : 0u);
             EXPECT_EQ(id.hardwareVersion, whole ? 0xABCDEFu : 0u);
         }},
        {"getUSBVerifyOld", [&] { forget(); noisy(id); }, [] { return getUSBVerifyOld(&id); },
         {{answer(0x09, range(1, 12))}}, [](Bytes r) { return withCode(r, 0x05); }, true, false,
         [](bool whole) { EXPECT_EQ(id.hardwareVersion, whole ? 0x0A0B0Cu : 0u); }},
        {"GetMouseDPIList", [&] { forget(); noisy(dpi); }, [] { return GetMouseDPIList(&dpi); },
         {{answer(0x68, {2, 0, 0, 0, 1, 0x90, 0, 0, 3, 0x20, 0, 0, 6, 0x40, 0, 1, 0, 0})}},
         [](Bytes r) { return withSubCode(r, 1); }, true, false,
         [](bool whole) {
             EXPECT_EQ(dpi.dpi[0], whole ? 400 : 0);
             EXPECT_EQ(dpi.dpi[3], whole ? 65536 : 0);
         }},
        {"GetCurrentLightProfile", [&] { forget(); noisy(effect); }, [] { return GetCurrentLightProfile(3, &effect); },
         {{answer(0x71, {1, 0, 10, 11, 12, 13, 14, 15, 16})}}, [](Bytes r) { return withCode(r, 0x72); }, true,
         false,
         [](bool whole) {
             // The effect record is also zero-filled on failure rather than left at the noise
             // pattern.
             for (int i = 0; i < 7; ++i) EXPECT_EQ(effect.e[i], whole ? 10 + i : 0);
         }},
        {"GetCurrentActiveProfile", [] { forget(); active = 42; }, [] { return GetCurrentActiveProfile(&active); },
         {{answer(0x5C, {3})}}, [](Bytes r) { return withCode(r, 0x5D); }, 0, -1,
         [](bool whole) { EXPECT_EQ(active, whole ? 3 : 42); }},
        {"GetMouseCurrentDPI", forget, [] { return GetMouseCurrentDPI(); },
         {{answer(0x68, {1, 0, 0, 0, 0x06, 0x40})}}, [](Bytes r) { return withSubCode(r, 2); }, 1600, -1,
         [](bool) {}},
        // One pair per exchange; the walk ends when the index reaches the count.
        {"GetFPSKMP", [] { forget(); text.assign(64, u'#'); },
         [] { return GetFPSKMP(1, 2, text.data(), int(text.size() * 2)); },
         {{fps(3, 1, 10, 255)}, {fps(3, 2, 3, 1)}, {fps(3, 3, 20, 7)}},
         [](Bytes r) { return withSubCode(r, 3); }, int(fpsText.size() * 2), 4,
         [](bool whole) { EXPECT_EQ(text.substr(0, whole ? fpsText.size() : 2), whole ? fpsText : u"[]"); }},
    });
}

}  // namespace
}  // namespace kpad::test
