// The controller's behaviour without sockets: frames, fragment layout,
// addressing, recording, calibration timers and refusal of bad reports.
#include <gtest/gtest.h>

#include <random>

#include "firmware.h"
#include "macro_stream.h"
#include "raw_client.h"

namespace kvpad {
namespace {

using test::Bytes;
using test::outputReport;
using namespace std::chrono_literals;

// A fixed instant shared by every test, so that deadlines such as t0 + kCalibrationDelay are exact
// values rather than readings of the real clock.
const Clock::time_point t0 = Clock::time_point{} + 1000s;

// What the library assembles from the reports of one exchange: a copy of the
// data bytes for a plain answer; for fragments, fragment 1 from d[0] to
// d[L-2], later ones from d[s] to d[L-2] (d[L-1] for the last one).
Bytes assemble(const std::vector<Report>& reports, uint8_t code, int sub, bool multiPart) {
    // d skips the report ID, so d[0] is the frame length L, d[1] the code and d[2] the sub-code
    // when sub > 0. Reports of any other code or sub-code are passed over. With a sub-code the
    // header takes d[0..4], so payload starts at s = 5. For a middle fragment with L = 60, that
    // gives d[5]..d[58], 54 bytes. For a last fragment with L = 20, it gives d[5]..d[19].
    Bytes reply;
    for (const Report& r : reports) {
        const uint8_t* d = r.data() + 1;
        if (d[1] != code || (sub > 0 && d[2] != sub)) continue;
        // A plain answer is complete in one report, so the first matching report is the whole
        // reply.
        if (!multiPart) return Bytes(d, d + kpad::kDataSize);
        int total = sub > 0 ? d[3] : d[2], index = sub > 0 ? d[4] : d[3];
        size_t L = d[0], s = sub > 0 ? 5 : 4;
        if (total <= 1) {
            reply.assign(d, d + kpad::kDataSize);
        } else if (index == 1) {
            reply.assign(d, d + std::min<size_t>(L - 1, kpad::kDataSize));
        } else {
            // Only the last fragment's final byte d[L-1] counts as data. Earlier fragments stop
            // one byte short, at d[L-2].
            size_t last = index == total ? L - 1 : L - 2;
            for (size_t i = s; i <= last && i < kpad::kDataSize; ++i) reply.push_back(d[i]);
        }
        // Stops at the fragment whose index reaches the announced total, so any later reports with
        // the same code do not append to the reply.
        if (index >= total) break;
    }
    return reply;
}

// Collects every report the firmware produces for one output report. That is the answer plus any
// extra reports, such as recorded steps.
std::vector<Report> send(Firmware& fw, const Bytes& report, Clock::time_point now = t0) {
    std::vector<Report> out;
    fw.handle(report.data(), report.size(), now, out);
    return out;
}

// Mode 2 is sent; the answer's status 1 is read as accepted.
TEST(Firmware, AnswersInTheCommonFrame) {
    Firmware fw;
    auto out = send(fw, outputReport(0x01, 0, {2}));
    ASSERT_EQ(out.size(), 1u);
    const Report& r = out[0];
    ASSERT_EQ(r.size(), kReportSize);
    EXPECT_EQ(r[0], kInputReportId);
    EXPECT_EQ(r[1], 4);     // frame length: d[0..2], terminator at d[3]
    EXPECT_EQ(r[2], 0x01);  // code
    EXPECT_EQ(r[3], 1);     // status
    EXPECT_EQ(r[4], 0x01);  // terminator
    // Modes 2 and 3 both switch live mode on. Only mode 0 switches it off again.
    EXPECT_TRUE(fw.liveMode());
    send(fw, outputReport(0x01, 0, {3}));   // the stick and trigger pages' mode
    EXPECT_TRUE(fw.liveMode());
    send(fw, outputReport(0x01, 0, {0}));
    EXPECT_FALSE(fw.liveMode());
}

TEST(Firmware, SubCodedAnswersEchoTheSubCodeAndCarryValuesFromD4) {
    Firmware fw;
    // Stores the value 0x0640 through sub-code 3; sub-code 1 then reads it back.
    send(fw, outputReport(0x68, 3, {4, 0, 0, 0x06, 0x40}));
    auto out = send(fw, outputReport(0x68, 1, {4, 0}));
    ASSERT_EQ(out.size(), 1u);
    const uint8_t* d = out[0].data() + 1;
    EXPECT_EQ(d[1], 0x68);
    EXPECT_EQ(d[2], 1);
    // The value is big-endian in d[4..7]: 0x06 << 8 | 0x40 = 1536 + 64 = 1600.
    EXPECT_EQ((d[4] << 24) | (d[5] << 16) | (d[6] << 8) | d[7], 1600);
}

TEST(Firmware, BadReportsAreIgnored) {
    struct Case {
        const char* what;
        Bytes report;
    };
    Bytes good = outputReport(0x01, 0, {2});
    // Copies the valid report and replaces one byte. Byte 0 is the report ID, byte 1 the frame
    // length and byte 4 the terminator of this four-byte frame.
    auto with = [&](size_t i, uint8_t v) {
        Bytes b = good;
        b[i] = v;
        return b;
    };
    // Dropping the last byte gives 63 bytes; pushing a zero gives 65. Both sizes must be refused
    // even though the frame inside is intact.
    Bytes shortReport(good.begin(), good.end() - 1);
    Bytes longReport = good;
    longReport.push_back(0);
    std::vector<Case> cases = {
        {"empty", {}},
        {"63 bytes", shortReport},
        {"65 bytes", longReport},
        {"wrong report ID", with(0, kInputReportId)},
        {"frame length 0", with(1, 0)},
        {"frame length 2", with(1, 2)},
        {"frame length 65", with(1, kReportSize + 1)},
        {"frame length 255", with(1, 255)},
        {"terminator missing", with(4, 0)},
        {"unknown code 0x02", outputReport(0x02, 0, {1})},
        {"unknown code 0xFF", outputReport(0xFF, 0, {})},
        {"unknown code 0x00", outputReport(0x00, 0, {})},
        {"unknown sub-code", outputReport(0x77, 2, {1})},
        {"sub-coded without sub-code", outputReport(0x6A, 0, {})},
        {"stick curve too short", outputReport(0x3F, 0, {0, 1, 2, 3})},
        {"macro step too short", outputReport(0x3A, 0, {168, 1, 0, 0, 100, 0})},
        {"gyro set too short", outputReport(0x6A, 2, {3})},
        {"light profile set too short", outputReport(0x72, 1, {1, 2, 3})},
    };
    // Each case uses a fresh controller, so a refused report cannot change the starting point of
    // the next case. The test requires a false return, no reply, unchanged memory and live mode
    // still off.
    for (auto& c : cases) {
        Firmware fw;
        ControllerState before = fw.state();
        std::vector<Report> out;
        EXPECT_FALSE(fw.handle(c.report.data(), c.report.size(), t0, out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
        EXPECT_TRUE(fw.state() == before) << c.what;
        EXPECT_FALSE(fw.liveMode()) << c.what;
    }
}

TEST(Firmware, RandomReportsNeverCrash) {
    // A fixed seed makes any crash reproducible.
    std::mt19937 rng(7);
    Firmware fw;
    for (int i = 0; i < 50000; ++i) {
        // Two thirds of the reports are full size; one third have a random length from 0 to 79.
        Bytes r(rng() % 3 == 0 ? rng() % 80 : kReportSize);
        for (auto& b : r) b = static_cast<uint8_t>(rng());
        // Half the time the ID and the frame length (3..64) are made plausible. This lets the
        // fuzzing reach the code handlers instead of stopping at the first check.
        if (!r.empty() && rng() % 2) r[0] = kOutputReportId;
        if (r.size() > 1 && rng() % 2) r[1] = static_cast<uint8_t>(3 + rng() % 62);
        std::vector<Report> out;
        fw.handle(r.data(), r.size(), t0, out);
        // The only property checked is that every emitted answer has the full report size.
        for (auto& a : out) ASSERT_EQ(a.size(), kReportSize);
    }
}


TEST(Firmware, MacroStreamOfAnySizeArrivesExactly) {
    // From empty macros to full ones: the fragments must hand over exactly
    // the stored stream, without padding and without losing a byte.
    std::mt19937 rng(11);
    for (int round = 0; round < 60; ++round) {
        Firmware fw;
        // Opens a save bracket for profile 2. The macro steps are stored there (profiles[1]) until
        // the bracket closes at 0x34.
        send(fw, outputReport(0x5D, 0, {2}));
        // Round 0 always tests the empty stream; other rounds pick 0 to kMaxMacroSteps steps.
        size_t steps = round == 0 ? 0 : rng() % (kMaxMacroSteps + 1);
        uint8_t key = kMacroKeys[rng() % 4];
        for (size_t k = 0; k < steps; ++k) {
            // Step layout: key, loop mode 2, step index, hold and gap as two big-endian bytes
            // each, then 0 to kMaxStepKeys non-zero key codes.
            Bytes p{key, 2, static_cast<uint8_t>(k), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                    static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
            size_t keys = rng() % (kMaxStepKeys + 1);
            for (size_t j = 0; j < keys; ++j) p.push_back(static_cast<uint8_t>(1 + rng() % 255));
            // Byte 3 of the answer is the status; 1 means the step was accepted in sequence.
            ASSERT_EQ(send(fw, outputReport(0x3A, 0, p))[0][3], 1);
        }
        send(fw, outputReport(0x34, 0, {}));
        // The read-back of profile 2's macros must take at least two fragments, even when no steps
        // were stored.
        auto out = send(fw, outputReport(0x79, 1, {2}));
        ASSERT_GE(out.size(), 2u);
        std::vector<Macro> got = test::parseMacroStream(assemble(out, 0x79, 1, true));
        const auto& stored = fw.state().profiles[1].macros;
        ASSERT_EQ(got.size(), stored.size()) << "round " << round;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].key, stored[i].key);
            EXPECT_EQ(got[i].loopMode, stored[i].loopMode);
            ASSERT_EQ(got[i].steps.size(), stored[i].steps.size());
            for (size_t k = 0; k < got[i].steps.size(); ++k) {
                EXPECT_EQ(got[i].steps[k].hold, stored[i].steps[k].hold);
                EXPECT_EQ(got[i].steps[k].gap, stored[i].steps[k].gap);
                EXPECT_EQ(got[i].steps[k].keys, stored[i].steps[k].keys);
            }
        }
        // The macro slot is the key's position in kMacroKeys. That slot must hold exactly the
        // steps sent, so none are dropped or merged.
        EXPECT_EQ(stored[std::find(kMacroKeys.begin(), kMacroKeys.end(), key) - kMacroKeys.begin()].steps.size(), steps);
    }
}

TEST(Firmware, MacroStepsMustFollowEachOther) {
    Firmware fw;
    // Sends a step with hold 100, no gap and the single key 160, and returns its status byte.
    auto step = [&](uint8_t key, uint8_t seq) {
        return send(fw, outputReport(0x3A, 0, {key, 1, seq, 0, 100, 0, 0, 160}))[0][3];
    };
    EXPECT_EQ(step(168, 1), 0);  // no step 0 yet
    EXPECT_EQ(step(168, 0), 1);
    EXPECT_EQ(step(168, 1), 1);
    EXPECT_EQ(step(99, 0), 0);   // not a macro key
    EXPECT_EQ(step(168, 0), 1);  // a new save starts over
    // The restart at step 0 discarded the earlier step 1, leaving one step.
    EXPECT_EQ(fw.state().profiles[0].macros[0].steps.size(), 1u);
}

TEST(Firmware, AddressingOfSettersOutsideABracket) {
    Firmware fw;
    // The addressed profile is 1-based; the vibration checks index profiles at profile - 1.
    auto autoSleep = [&]() { return fw.addressedProfile(); };
    auto setVibration = [&](uint8_t v) { send(fw, outputReport(0x35, 0, {v, v})); };
    EXPECT_EQ(autoSleep(), 1);  // nothing addressed: the active profile
    fw.setActiveProfile(3);
    setVibration(11);
    EXPECT_EQ(fw.state().profiles[2].vibration[0], 11);

    // A read-back of profile 2 makes it the addressed profile, so the next setter writes
    // profiles[1].
    send(fw, outputReport(0x77, 1, {2}));  // a read-back addresses profile 2
    setVibration(22);
    EXPECT_EQ(fw.state().profiles[1].vibration[0], 22);

    send(fw, outputReport(0x5D, 0, {4}));  // bracket for profile 4 (index 3)
    setVibration(33);
    send(fw, outputReport(0x34, 0, {}));
    // Closing the bracket keeps profile 4 addressed, so the setter after it still lands in
    // profiles[3].
    setVibration(44);  // after the bracket: still the profile last addressed
    EXPECT_EQ(fw.state().profiles[3].vibration[0], 44);

    send(fw, outputReport(0x5D, 0, {5}));  // refused bracket changes nothing
    setVibration(55);
    EXPECT_EQ(fw.state().profiles[3].vibration[0], 55);

    // A new connection drops the addressing and falls back to the active profile 3, which is
    // profiles[2].
    fw.newConnection();
    setVibration(66);
    EXPECT_EQ(fw.state().profiles[2].vibration[0], 66);
    // Profile 1 was never addressed, so it keeps its factory vibration of 50.
    EXPECT_EQ(fw.state().profiles[0].vibration[0], 50);
}

TEST(Firmware, RecordingReportsStepsWithHoldAndGap) {
    Firmware fw;
    std::vector<Report> out;
    // 0x46 starts recording. Each step is reported only when the next press ends it, so the first
    // report appears at t0 + 500 ms.
    send(fw, outputReport(0x46, 0, {}), t0);
    fw.setButtons(0x1, t0, out);                 // A
    fw.setButtons(0x0, t0 + 300ms, out);         // released
    fw.setButtons(0x10000000, t0 + 350ms, out);  // FN is not recorded
    fw.setButtons(0x3, t0 + 500ms, out);         // A and B
    ASSERT_EQ(out.size(), 1u);
    const uint8_t* d = out[0].data() + 1;
    EXPECT_EQ(d[1], 0x48);
    EXPECT_EQ(d[2], 0);
    // Step 0 is A: held 0→300 ms, then a gap of 300→500 ms. The FN press at 350 ms did not split
    // the gap.
    EXPECT_EQ(d[3] << 8 | d[4], 300);
    EXPECT_EQ(d[5] << 8 | d[6], 200);
    EXPECT_EQ(d[7], 160);
    EXPECT_EQ(d[8], 0);
    fw.setButtons(0x2, t0 + 600ms, out);  // B only: A+B ends without a gap
    ASSERT_EQ(out.size(), 2u);
    d = out[1].data() + 1;
    EXPECT_EQ(d[2], 1);
    // A+B is held 500→600 ms. The gap is 0 because B stays pressed into the next step.
    EXPECT_EQ(d[3] << 8 | d[4], 100);
    EXPECT_EQ(d[5] << 8 | d[6], 0);
    EXPECT_EQ(d[7], 160);
    EXPECT_EQ(d[8], 161);
    // Ending at 650 ms flushes the pending step: B alone, index 2, held 600→650 = 50 ms. The end
    // report 0x49 follows it.
    auto end = send(fw, outputReport(0x47, 0, {0}), t0 + 650ms);
    ASSERT_EQ(end.size(), 3u);  // answer, last step, end report
    EXPECT_EQ(end[0][2], 0x47);
    EXPECT_EQ(end[1][2], 0x48);
    EXPECT_EQ(end[1][3], 2);
    EXPECT_EQ(end[1][4] << 8 | end[1][5], 50);
    EXPECT_EQ(end[1][8], 161);
    EXPECT_EQ(end[2][2], 0x49);
    EXPECT_FALSE(fw.recording());
    // Ending again: answered, no more reports.
    EXPECT_EQ(send(fw, outputReport(0x47, 0, {0})).size(), 1u);
}

TEST(Firmware, RecordingTakesStickDirectionsAndStreamsLiveState) {
    Firmware fw;
    std::vector<Report> out;
    EXPECT_FALSE(fw.liveMode());
    send(fw, outputReport(0x46, 0, {}), t0);
    EXPECT_TRUE(fw.liveMode());  // the host records from the live state
    // Stick positions become direction keys while recording. Moving back into the band between
    // zones counts as a release.
    fw.setStick(0, 100, 100, t0, out);          // up-left
    fw.setStick(0, 108, 128, t0 + 100ms, out);  // between zones: released
    fw.setStick(1, 255, 128, t0 + 150ms, out);  // right stick right
    fw.setButtons(0x1, t0 + 200ms, out);        // and A
    ASSERT_EQ(out.size(), 2u);
    const uint8_t* d = out[0].data() + 1;
    // Step 0: up-left held 0→100 ms, then a gap of 100→150 ms until the right stick moves.
    EXPECT_EQ(d[3] << 8 | d[4], 100);
    EXPECT_EQ(d[5] << 8 | d[6], 50);
    EXPECT_EQ(d[7], 229);
    EXPECT_EQ(d[8], 0);
    d = out[1].data() + 1;
    // Step 1: the right stick alone is held 150→200 ms. It ends when A joins it, so that step's
    // key list is just 242.
    EXPECT_EQ(d[3] << 8 | d[4], 50);
    EXPECT_EQ(d[7], 242);
    EXPECT_EQ(d[8], 0);
    auto end = send(fw, outputReport(0x47, 0, {0}), t0 + 300ms);
    ASSERT_EQ(end.size(), 3u);
    // The step flushed by the end command holds both the stick direction and A.
    EXPECT_EQ(end[1][8], 242);
    EXPECT_EQ(end[1][9], 160);
    EXPECT_FALSE(fw.liveMode());
}

TEST(Firmware, CalibrationReportsAfterTheEndCommand) {
    Firmware fw;
    EXPECT_FALSE(fw.nextTimer());
    // An end command without a matching start schedules no report.
    send(fw, outputReport(0x56, 0, {}), t0);  // end without a start: nothing follows
    EXPECT_FALSE(fw.nextTimer());
    send(fw, outputReport(0x55, 0, {}), t0);
    send(fw, outputReport(0x41, 0, {}), t0);
    // Starting both calibrations schedules nothing; each report is tied to its end command.
    EXPECT_FALSE(fw.nextTimer());  // nothing until the end command
    send(fw, outputReport(0x56, 0, {}), t0);
    // Two reports are scheduled: 0x56 at t0 and 0x42 at t0 + 10 ms. nextTimer gives the earlier
    // deadline.
    send(fw, outputReport(0x42, 0, {}), t0 + 10ms);
    ASSERT_TRUE(fw.nextTimer());
    EXPECT_EQ(*fw.nextTimer(), t0 + kCalibrationDelay);
    std::vector<Report> out;
    // A timer one millisecond early does not fire; at its deadline exactly one report is emitted.
    fw.runTimers(t0 + kCalibrationDelay - 1ms, out);
    EXPECT_TRUE(out.empty());
    fw.runTimers(t0 + kCalibrationDelay, out);
    ASSERT_EQ(out.size(), 1u);
    // 0x57 answers the end sent with 0x56, and 0x43 answers the one sent with 0x42.
    EXPECT_EQ(out[0][2], 0x57);
    fw.runTimers(t0 + kCalibrationDelay + 10ms, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1][2], 0x43);
    EXPECT_FALSE(fw.nextTimer());
}

TEST(Firmware, FactoryResetKeepsTheIdentity) {
    ControllerState s = factoryState();
    s.device.identity.version = 0x0A0B0C0D;
    s.profiles[2].light.color = 0x123456;
    s.device.activeProfile = 4;
    Firmware fw(s);
    // 0x05 restores the factory profiles and active profile. Only the identity survives, so the
    // expected state is factory plus the custom version.
    send(fw, outputReport(0x05, 0, {0}));
    ControllerState expected = factoryState();
    expected.device.identity.version = 0x0A0B0C0D;
    EXPECT_TRUE(fw.state() == expected);
}

TEST(Firmware, FpsKeyMapEnumerationWalksTheTableOnce) {
    Firmware fw;
    // Stores keys 10, 3 and 7 for the pair (1, 2), each with the value key * 2.
    for (uint8_t k : {10, 3, 7}) send(fw, outputReport(0x6C, 4, {1, 2, k, static_cast<uint8_t>(k * 2)}));
    auto next = [&]() {
        auto out = send(fw, outputReport(0x6C, 5, {1, 2}));
        // Bytes 5..8 are d[4..7]: the entry count, the position in the walk, the key and its
        // value.
        return std::vector<int>{out[0][5], out[0][6], out[0][7], out[0][8]};
    };
    // The walk goes in ascending key order (3, 7, 10), not in insertion order.
    EXPECT_EQ(next(), (std::vector<int>{3, 1, 3, 6}));
    // An interrupted walk starts over after any other command.
    send(fw, outputReport(0x5C, 0, {}));
    EXPECT_EQ(next(), (std::vector<int>{3, 1, 3, 6}));
    EXPECT_EQ(next(), (std::vector<int>{3, 2, 7, 14}));
    EXPECT_EQ(next(), (std::vector<int>{3, 3, 10, 20}));
}

}  // namespace
}  // namespace kvpad
