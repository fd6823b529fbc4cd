// Profile bracket, profile and key-map read-back, button mapping and modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <numeric>
#include <optional>
#include <vector>

#include "commands/replies.h"
#include "commands_cases.h"

namespace kpad::test {
namespace {

using cmd::KeyMapEntry;
using cmd::TurboEntry;

// What the read-back functions received, for the current test.
std::mutex seenMutex;  // guards the vectors below (callbacks run on the caller's thread, but keep it honest)
std::vector<std::string> calls;
std::vector<TurboEntry> turbo;
std::vector<KeyMapEntry> keyMap;

void onClear() {
    std::lock_guard<std::mutex> lock(seenMutex);
    calls.push_back("clear");
}
void onInsert(int button, int first, int second) {
    std::lock_guard<std::mutex> lock(seenMutex);
    calls.push_back("insert");
    turbo.push_back({button, first, second});
}
void onKeyMap(int source, int target) {
    std::lock_guard<std::mutex> lock(seenMutex);
    keyMap.push_back({uint32_t(source), uint32_t(target)});
}
void resetSeen() {
    std::lock_guard<std::mutex> lock(seenMutex);
    calls.clear();
    turbo.clear();
    keyMap.clear();
}

ProfileProperties filled(int32_t v) {
    ProfileProperties p;
    for (auto& x : p.values) x = v;
    return p;
}

// A profile stream as it follows the read-back header (R[5] onward):
// turbo byte count and bytes, then the blocks, each value distinct.
struct Stream {
    Bytes bytes;
    Stream& turboBytes(const Bytes& t) {
        bytes.push_back(uint8_t(t.size()));
        bytes.insert(bytes.end(), t.begin(), t.end());
        return *this;
    }
    Stream& block(int section, int first, int count) {
        if (section >= 0) bytes.push_back(uint8_t(section));
        for (int i = 0; i < count; ++i) bytes.push_back(uint8_t(first + i));
        return *this;
    }
};

Bytes withHeader(const Bytes& stream) {
    Bytes r{0x3F, 0x77, 1, 1, 1};
    r.insert(r.end(), stream.begin(), stream.end());
    return r;
}

TEST(ProfileReadBack, TurboCountSevenMovesTheCursorIntoTheTurboBytes) {
    // Seven turbo bytes give two entries; the seventh (0xEE) is taken as the
    // trigger block's section byte, so the trigger values start right after it.
    Stream s;
    s.turboBytes({5, 1, 2, 7, 3, 4, 0xEE});
    s.block(-1, 10, 16);          // triggers (section byte already consumed)
    s.block(0xA0, 30, 20);        // sticks
    s.block(-1, 60, 10);          // stick extras
    s.block(0xA1, 80, 2);         // vibration
    s.bytes.insert(s.bytes.end(), {0xA2, 0x03, 0xE8, 90, 91, 92, 93, 94, 95, 96});  // motion
    ProfileProperties out = filled(-7);
    auto stream = cmd::decodeProfile(ByteView(withHeader(s.bytes)), out);

    EXPECT_TRUE(stream.whole);
    EXPECT_EQ(stream.turbo, (std::vector<TurboEntry>{{5, 1, 2}, {7, 3, 4}}));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out.values[i], 10 + i) << i;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(out.values[16 + i], 30 + i) << i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(out.values[46 + i], 60 + i) << i;
    EXPECT_EQ(out.values[36], 80);
    EXPECT_EQ(out.values[37], 81);
    EXPECT_EQ(out.values[38], 1000);
    // Wire order: reverseY, enabled, enableMapping, triggerMode, triggerKey, deadZone, mappingMode.
    EXPECT_EQ(out.values[39], 90);
    EXPECT_EQ(out.values[40], 91);
    EXPECT_EQ(out.values[41], 92);
    EXPECT_EQ(out.values[42], 93);
    EXPECT_EQ(out.values[45], 94);
    EXPECT_EQ(out.values[43], 95);
    EXPECT_EQ(out.values[44], 96);
}

TEST(ProfileReadBack, BlocksThatDidNotArriveAreSkippedAndKeepTheirValues) {
    struct Case {
        const char* name;
        Bytes r;
        std::vector<int> changed;  // indices that must have been written
    };
    // Triggers, then only vibration and motion: the stick blocks do not fit,
    // so vibration is tried from the same cursor.
    Stream partial;
    partial.turboBytes({}).block(0xB0, 10, 16).block(0xA1, 80, 2);
    partial.bytes.insert(partial.bytes.end(), {0xA2, 0, 5, 90, 91, 92, 93, 94, 95, 96});
    Stream turboOnly;
    turboOnly.turboBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    std::vector<int> trigVibMotion(16);
    std::iota(trigVibMotion.begin(), trigVibMotion.end(), 0);
    for (int i : {36, 37, 38, 39, 40, 41, 42, 43, 44, 45}) trigVibMotion.push_back(i);

    const Case cases[] = {
        {"fewer than 20 bytes", withHeader({3, 1, 2, 3, 0xB0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), {}},
        {"triggers, vibration, motion", withHeader(partial.bytes), trigVibMotion},
        {"turbo entries only", withHeader(turboOnly.bytes), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileProperties out = filled(-7);
        EXPECT_FALSE(cmd::decodeProfile(ByteView(c.r), out).whole);
        for (int i = 0; i < 56; ++i) {
            const bool written = std::find(c.changed.begin(), c.changed.end(), i) != c.changed.end();
            if (written)
                EXPECT_NE(out.values[i], -7) << i;
            else
                EXPECT_EQ(out.values[i], -7) << i;
        }
    }
}

TEST(ProfileReadBack, TurboFirstEntryWinsAndCountIsCutToWhatArrived) {
    ProfileProperties out = filled(0);
    // Button 5 twice: the first entry's values stay. Entries come by button.
    auto dup = withHeader(Stream().turboBytes({5, 1, 1, 2, 9, 9, 5, 2, 2}).bytes);
    dup.resize(40, 0);
    EXPECT_EQ(cmd::decodeProfile(ByteView(dup), out).turbo,
              (std::vector<TurboEntry>{{2, 9, 9}, {5, 1, 1}}));

    // A count of 255 on a 24-byte answer: only the six whole triples that
    // arrived are read, and no block is decoded from turbo bytes.
    Bytes claim = withHeader({255});
    for (int i = 0; i < 18; ++i) claim.push_back(uint8_t(100 + i));
    out = filled(-7);
    auto stream = cmd::decodeProfile(ByteView(claim), out);
    EXPECT_EQ(stream.turbo.size(), 6u);
    EXPECT_FALSE(stream.whole);
    for (int32_t v : out.values) EXPECT_EQ(v, -7);
}

// Assembled key-map answers R: frame length, 0x50, fragment count, index,
// byte count, then entries of type, source, target.
// nullopt: not a whole key map.
struct KeyMapCase {
    const char* name;
    Bytes r;
    std::optional<std::vector<KeyMapEntry>> expected;
};

// A one-report answer as the exchange keeps it: all 63 data bytes.
Bytes oneReport(Bytes head) {
    head.resize(63, 0);
    return head;
}

TEST(KeyMapReadBack, TypeNibblesPlaceBytesOnTheirPages) {
    const KeyMapCase cases[] = {
        {"0x21 shifts source by 8 and target by 16", {8, 0x50, 1, 1, 3, 0x21, 0x04, 0x0A}, {{{0x0400, 0x0A0000}}}},
        {"0x03 and 0x30", {11, 0x50, 1, 1, 6, 0x03, 1, 2, 0x30, 3, 4}, {{{1, 0x02000000}, {0x03000000, 4}}}},
        {"unknown nibbles mean page 0", {8, 0x50, 1, 1, 3, 0x4F, 7, 8}, {{{7, 8}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(cmd::decodeKeyMap(ByteView(c.r)), c.expected) << c.name;
}

TEST(KeyMapReadBack, CountIsHeldAgainstWhatTheAnswerCarries) {
    // One report: the frame length L bounds what it carries (bytes 0 to L-1).
    // Several reports: R holds only what arrived; a short one lost a fragment.
    // Either way an answer without every claimed entry is no key map.
    const KeyMapCase cases[] = {
        {"one report, count as carried", oneReport({11, 0x50, 1, 1, 6, 0x21, 0x04, 0x0A, 0x00, 0x01, 0x02}),
         {{{0x0400, 0x0A0000}, {1, 2}}}},
        {"one report, count below what it carries", oneReport({11, 0x50, 1, 1, 3, 0, 1, 2, 0, 3, 4}), {{{1, 2}}}},
        {"one report, count not a multiple of three", oneReport({10, 0x50, 1, 1, 5, 0, 1, 2, 0, 3}), {{{1, 2}}}},
        {"one report, count beyond the frame: padding is no entry", oneReport({8, 0x50, 1, 1, 9, 0, 1, 2}),
         std::nullopt},
        {"one report, last claimed entry cut by the frame", oneReport({10, 0x50, 1, 1, 6, 0, 1, 2, 0, 3}),
         std::nullopt},
        {"one report, count 255", oneReport({11, 0x50, 1, 1, 255, 0, 1, 2, 0, 3, 4}), std::nullopt},
        {"one report, frame length 0", oneReport({0, 0x50, 1, 1, 3, 0, 1, 2}), std::nullopt},
        {"one report, frame without its byte count", oneReport({4, 0x50, 1, 1, 0}), std::nullopt},
        {"fragment count 0 is one report", oneReport({8, 0x50, 0, 1, 6, 0, 1, 2}), std::nullopt},
        {"one report, frame length beyond the report", Bytes{0xFF, 0x50, 1, 1, 3, 0, 1, 2}, {{{1, 2}}}},
        {"one report, no entries", oneReport({6, 0x50, 1, 1, 0}), std::vector<KeyMapEntry>{}},
        {"two reports, all arrived", {10, 0x50, 2, 1, 6, 0, 1, 2, 0, 3, 4}, {{{1, 2}, {3, 4}}}},
        {"two reports, the second lost", {9, 0x50, 2, 1, 9, 0, 1, 2}, std::nullopt},
        {"two reports, count 255", {13, 0x50, 2, 1, 255, 0, 1, 2, 0, 3, 4, 0}, std::nullopt},
        {"fewer than 5 bytes", {0, 0x50, 1, 1}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(cmd::decodeKeyMap(ByteView(c.r)), c.expected) << c.name;
}

class ProfileCommands : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        resetSeen();
        ClearKeyMapFunc(onClear);
        InsertMapFunc(onInsert);
        addKeyMap(onKeyMap);
    }
};

TEST_F(ProfileCommands, ExportsWriteTheirReportsAndReadTheAnswers) {
    static int active = -1;
    const Bytes keyStream{0, 0x50, 2, 1, 6, 0x21, 0x04, 0x0A, 0x00, 0x01, 0x02};

    runCases({
        {"StartSaveProfile 0", [] { return StartSaveProfile(0); }, {report({5, 4, 0x5D, 1, 1})},
         {answer(0x5D, {1})}, true},
        {"EndSaveProfileCmd", [] { return EndSaveProfileCmd(2); }, {report({5, 3, 0x34, 1})},
         {answer(0x34, {1})}, true},
        {"GetCurrentActiveProfile", [] { return GetCurrentActiveProfile(&active); },
         {report({5, 3, 0x5C, 1})}, {answer(0x5C, {3})}, 0, [] { EXPECT_EQ(active, 3); }},
        {"SetYButton2 page 0", [] { return SetYButton2(5, 0x0A); }, {report({5, 5, 0x3D, 5, 0x0A, 1})},
         {answer(0x3D, {1})}, true},
        {"SetYButton3 page 1", [] { return SetYButton3(5, 0x0100); }, {report({5, 5, 0x5F, 5, 0x01, 1})},
         {answer(0x5F, {1})}, true},
        {"SetYButton3 byte already shifted", [] { return SetYButton3(5, 0x04); },
         {report({5, 5, 0x5F, 5, 0x04, 1})}, {answer(0x5F, {1})}, true},
        {"SetYButton5 byte already shifted", [] { return SetYButton5(5, 0x02); },
         {report({5, 5, 0x60, 5, 0x02, 1})}, {answer(0x60, {1})}, true},
        {"SetYButton4 page 2", [] { return SetYButton4(6, 0x040000); },
         {report({5, 5, 0x5E, 6, 0x04, 1})}, {answer(0x5E, {1})}, true},
        {"SetYButton5 page 3", [] { return SetYButton5(7, int(0x81000000u)); },
         {report({5, 5, 0x60, 7, 0x81, 1})}, {answer(0x60, {1})}, true},
        {"SetYButton status 1", [] { return SetYButton(1, 2, 3); }, {report({5, 7, 0x6C, 2, 1, 2, 3, 1})},
         {answer(0x6C, {2, 0, 1})}, true},
        {"SetYButton status 0", [] { return SetYButton(1, 2, 3); }, {report({5, 7, 0x6C, 2, 1, 2, 3, 1})},
         {answer(0x6C, {2, 0, 0})}, false},
        {"GetYButton", [] { return GetYButton(1, 2); }, {report({5, 6, 0x6C, 1, 1, 2, 1})},
         {answer(0x6C, {1, 0, 0x2A})}, 0x2A},
        {"setMode", [] { return setMode(3); }, {report({5, 4, 0x01, 3, 1})}, {answer(0x01, {0})}, true},
        {"SetSwitchMode", [] { return SetSwitchMode(1); }, {report({5, 4, 0x58, 1, 1})},
         {answer(0x58, {1})}, true},
        {"SetGamePadMode", [] { return SetGamePadMode(2); }, {report({5, 6, 0x69, 2, 4, 2, 1})},
         {answer(0x69, {2, 0, 1})}, true},
        {"GetGamePadMode", [] { return GetGamePadMode(); }, {report({5, 5, 0x69, 1, 4, 1})},
         {answer(0x69, {1, 0, 7})}, 7},
        {"setHandleMode writes without waiting", [] { return setHandleMode(2); }, {report({5, 1, 2})},
         {}, true},
        {"GetKeyMap", [] { return GetKeyMap(1); }, {report({5, 4, 0x50, 1, 1})},
         fragments(0x50, 0, Bytes(keyStream.begin() + 4, keyStream.end()), {3, 4}), true,
         [] { EXPECT_EQ(keyMap, (std::vector<KeyMapEntry>{{0x0400, 0x0A0000}, {1, 2}})); }},
    });
}

TEST_F(ProfileCommands, KeyMapIsReportedOnlyWhenTheAnswerCarriesAllOfIt) {
    const Bytes stream{6, 0x21, 0x04, 0x0A, 0x00, 0x01, 0x02};  // byte count, two entries
    auto getKeyMap = [] {
        resetSeen();
        return int(GetKeyMap(2));
    };
    auto expectKeyMap = [](std::vector<KeyMapEntry> expected) {
        return [expected] { EXPECT_EQ(keyMap, expected); };
    };
    runCases({
        {"one report", getKeyMap, {report({5, 4, 0x50, 2, 1})},
         {answer(0x50, {1, 1, 6, 0x21, 0x04, 0x0A, 0x00, 0x01, 0x02}, 11)}, true,
         expectKeyMap({{0x0400, 0x0A0000}, {1, 2}})},
        // Three entries claimed, one carried: the zeros after it are padding.
        {"one report claiming more than it carries", getKeyMap, {report({5, 4, 0x50, 2, 1})},
         {answer(0x50, {1, 1, 9, 0x00, 0x01, 0x02}, 8)}, false, expectKeyMap({})},
        // The exchange waits for the second fragment in vain; the entry of
        // the first is not handed over.
        {"second of two fragments lost", getKeyMap, {report({5, 4, 0x50, 2, 1})},
         {fragments(0x50, 0, stream, {4, 3}).front()}, false, expectKeyMap({})},
    });
}

// The whole stream of one profile, as the controller sends it.
Stream wholeProfile() {
    Stream s;
    s.turboBytes({5, 1, 2, 5, 7, 7, 3, 0, 4}).block(0xB0, 10, 16).block(0xB1, 30, 20);
    s.block(-1, 60, 10).block(0xB2, 80, 2);
    s.bytes.insert(s.bytes.end(), {0xB3, 0x03, 0xE8, 90, 91, 92, 93, 94, 95, 96});
    return s;
}

TEST_F(ProfileCommands, ReadBackOverTwoFragmentsFillsRecordAndTurboTable) {
    static ProfileProperties out;
    out = filled(-7);
    runCases({
        {"profile 2", [] { return GetPropertiesByProfileIndex(2, &out); },
         {report({5, 5, 0x77, 1, 2, 1})}, fragments(0x77, 1, wholeProfile().bytes, {40, 37}), true},
    });
    EXPECT_EQ(calls, (std::vector<std::string>{"clear", "insert", "insert"}));
    EXPECT_EQ(turbo, (std::vector<TurboEntry>{{3, 0, 4}, {5, 1, 2}}));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out.values[i], 10 + i);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(out.values[16 + i], 30 + i);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(out.values[46 + i], 60 + i);
    EXPECT_EQ(out.values[36], 80);
    EXPECT_EQ(out.values[38], 1000);
    EXPECT_EQ(out.values[44], 96);
}

TEST_F(ProfileCommands, ReadBackWithoutEveryBlockLeavesTheRecord) {
    // Both fragments arrive, but the stream stops after the sticks.
    Stream s;
    s.turboBytes({5, 1, 2}).block(0xB0, 10, 16).block(0xB1, 30, 20);
    static ProfileProperties out;
    out = filled(-7);
    runCases({
        {"profile 2", [] { return GetPropertiesByProfileIndex(2, &out); },
         {report({5, 5, 0x77, 1, 2, 1})}, fragments(0x77, 1, s.bytes, {30, 15}), false},
    });
    EXPECT_EQ(calls, std::vector<std::string>{"clear"});
    for (int32_t v : out.values) EXPECT_EQ(v, -7);
}

TEST_F(ProfileCommands, ProfileOutsideOneToFourIsNotSent) {
    static ProfileProperties out;
    runCases({
        {"profile 0", [] { GetPropertiesByProfileIndex(0, &out); return 0; }, {report({5, 4, 0x77, 1, 1})},
         {answer(0x77, {1, 1, 1})}, 0},
        {"profile 7", [] { GetPropertiesByProfileIndex(7, &out); return 0; }, {report({5, 4, 0x77, 1, 1})},
         {answer(0x77, {1, 1, 1})}, 0},
    });
}

TEST_F(ProfileCommands, RefusedCallsSendNothing) {
    expectNothingSent({
        {"StartSaveProfile 4", [] { return StartSaveProfile(4); }, {}, {}, false},
        {"StartSaveProfile -1", [] { return StartSaveProfile(-1); }, {}, {}, false},
        {"GetCurrentActiveProfile null", [] { return GetCurrentActiveProfile(nullptr); }, {}, {}, -1},
        {"GetPropertiesByProfileIndex null", [] { GetPropertiesByProfileIndex(1, nullptr); return 0; }, {},
         {}, 0, [] { EXPECT_TRUE(calls.empty()); }},
    });
}

TEST_F(ProfileCommands, WithoutAnswerEachKindFails) {
    // Each costs the answer time-out, so one per result kind.
    static int active = 42;
    static ProfileProperties out;
    out = filled(-7);
    runCases({
        {"acknowledged", [] { return StartSaveProfile(1); }, {report({5, 4, 0x5D, 2, 1})}, {}, false},
        {"value", [] { return GetGamePadMode(); }, {report({5, 5, 0x69, 1, 4, 1})}, {}, -1},
        {"active profile", [] { return GetCurrentActiveProfile(&active); }, {report({5, 3, 0x5C, 1})}, {},
         -1, [] { EXPECT_EQ(active, 42); }},
        {"read-back", [] { return GetPropertiesByProfileIndex(1, &out); },
         {report({5, 5, 0x77, 1, 1, 1})}, {}, false, [] {
             EXPECT_EQ(calls, std::vector<std::string>{"clear"});
             for (int32_t v : out.values) EXPECT_EQ(v, -7);
         }},
    });
}

}  // namespace
}  // namespace kpad::test
