// Round trips through the real device library over the virtual bus: what a
// setter stores inside a save bracket is what the matching read-back gives.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <random>

#include <karvonitepad.h>

#include "macro_stream.h"
#include "temp_dir.h"
#include "virtual_controller.h"

namespace kvpad {
namespace {

// Profiles cycle 1..4, so each profile gets a quarter of a family's cases.
constexpr int kCasesPerFamily = 200;

// One controller and one library per process: the library reads the bus
// directory once, at its first initialisation.
struct World {
    test::TempDir dir;
    // The bus directory and the state file both live in the temporary directory. A restarted
    // controller therefore finds the memory the earlier one left there.
    std::string bus() const { return dir.file("bus"); }
    std::string statePath() const { return dir.file("state.json"); }
    std::unique_ptr<VirtualController> pad;

    // Also used to bring the controller back after pad.reset(), with the same bus directory and
    // state path.
    void startPad() {
        VirtualController::Options o;
        o.busDir = bus();
        o.statePath = statePath();
        // No keyboard interface here: each of its arrivals makes the library
        // close and re-open, which would race with the commands of a test.
        pad = std::make_unique<VirtualController>(o);
        std::string err;
        // An ASSERT here only leaves startPad. The failure is recorded, but the caller carries on.
        ASSERT_TRUE(pad->start(&err)) << err;
    }
};
// Created in Environment::SetUp and deleted in TearDown. It lets the family functions read the
// controller's memory directly.
World* world = nullptr;

// Callback results, guarded by `mu`; `cv` announces every change.
std::mutex mu;
std::condition_variable cv;
std::vector<int> presence;
std::map<int, std::pair<int, int>> turbo;
std::vector<std::pair<int, int>> keyMapEntries;
std::vector<uint8_t> macroBytes;
std::vector<int> stepBytes;
std::vector<std::array<int, 3>> stepDescs;
int recordEnds = 0;
std::vector<int> calibrations;
std::vector<uint32_t> liveButtons;

// Returns pred's value when the wait ends, so a timeout gives false. pred always runs with mu
// held.
template <typename Pred>
bool waitFor(Pred pred, int ms = 3000) {
    std::unique_lock<std::mutex> lk(mu);
    return cv.wait_for(lk, std::chrono::milliseconds(ms), pred);
}
// The change is made under the lock; waiters are woken after it is released.
template <typename F>
void note(F f) {
    {
        std::lock_guard<std::mutex> lk(mu);
        f();
    }
    cv.notify_all();
}

// The library calls these registered functions. Each records its arguments through note, so
// waitFor sees them.
void onPresence(int p) { note([&] { presence.push_back(p); }); }
void onClearTurbo() { note([] { turbo.clear(); }); }
void onTurbo(int b, int f, int s) { note([&] { turbo.emplace(b, std::make_pair(f, s)); }); }
void onKeyMap(int s, int t) { note([&] { keyMapEntries.emplace_back(s, t); }); }
void onMacroByte(int b) { note([&] { macroBytes.push_back(static_cast<uint8_t>(b)); }); }
void onStepByte(int b) { note([&] { stepBytes.push_back(b); }); }
void onStepDesc(int a, int b, int c) { note([&] { stepDescs.push_back({a, b, c}); }); }
void onRecordEnd() { note([] { ++recordEnds; }); }
void onCalibration(int which) { note([&] { calibrations.push_back(which); }); }
void onButtons(uint32_t b) { note([&] { liveButtons.push_back(b); }); }

class Environment : public ::testing::Environment {
public:
    // The controller must be running and KARVONITE_HID_BUS set before dllInit, since the library
    // reads the bus directory only at its first initialisation.
    void SetUp() override {
        world = new World;
        world->startPad();
        ::setenv("KARVONITE_HID_BUS", world->bus().c_str(), 1);
        ASSERT_TRUE(dllInit());
        ASSERT_TRUE(SetFindDeviceFunc(onPresence));
        ClearKeyMapFunc(onClearTurbo);
        InsertMapFunc(onTurbo);
        addKeyMap(onKeyMap);
        addMacUiCombFunc(onMacroByte);
        addcombVecCmd(onStepByte);
        addMacroDescCmd(onStepDesc);
        MacroRecordReportEndBackFunc(onRecordEnd);
        feelRockback(onCalibration);
        // Only the buttons callback is registered for live state; the other four slots are null.
        SendButtonTest(onButtons, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        delete world;
        world = nullptr;
    }
};
// Registered during static initialisation; gtest takes ownership and calls SetUp before the first
// test.
const auto* env = ::testing::AddGlobalTestEnvironment(new Environment);

uint8_t byte(std::mt19937& r) { return static_cast<uint8_t>(r()); }

// Fills every field with -7 first, so a field the library leaves unwritten does not pass as 0.
// turboEntries also relies on this read-back to deliver the turbo entries through onClearTurbo and
// onTurbo.
ProfileProperties readBack(int profile) {
    ProfileProperties p;
    std::fill(std::begin(p.values), std::end(p.values), -7);
    GetPropertiesByProfileIndex(profile, &p);
    return p;
}

// Clears earlier entries, then copies whatever GetKeyMap delivered through onKeyMap. If a source
// is listed twice, the first entry is kept.
std::map<int, int> readKeyMap(int profile) {
    note([] { keyMapEntries.clear(); });
    GetKeyMap(profile);
    std::lock_guard<std::mutex> lk(mu);
    std::map<int, int> m;
    for (auto& [s, t] : keyMapEntries) m.emplace(s, t);
    return m;
}

// Parses the macro byte stream as the macro page does.
std::vector<Macro> readMacros(int profile) {
    // Clears the byte stream first, so the parse sees only this read-back's bytes.
    note([] { macroBytes.clear(); });
    EXPECT_TRUE(GetMacroCmd(profile));
    std::vector<uint8_t> s;
    {
        std::lock_guard<std::mutex> lk(mu);
        s = macroBytes;
    }
    return kvpad::test::parseMacroStream(s);
}

// One family: writes random values into profile p (1-4) and checks what
// the library reads back. Failures carry the case number.
using Family = std::function<void(std::mt19937&, int p)>;

void triggers(std::mt19937& r, int p) {
    uint8_t v[16];
    for (auto& b : v) b = byte(r);
    ASSERT_TRUE(StartSaveProfile(p - 1));
    ASSERT_TRUE(SetTriggerDeadZone(v[0], v[1], v[8], v[9]));
    // The curve arguments are interleaved (2, 4, 3, 5) so that read-back field i equals v[i] for
    // all sixteen fields.
    ASSERT_TRUE(SetTriggerCurve(TriggerCurve{v[2], v[4], v[3], v[5]}, TriggerCurve{v[10], v[12], v[11], v[13]}));
    ASSERT_TRUE(SetTrigger(v[6], v[7], v[14], v[15]));
    ASSERT_TRUE(EndSaveProfileCmd(p - 1));
    ProfileProperties got = readBack(p);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(got.values[i], v[i]) << "field " << i;
}

void sticks(std::mt19937& r, int p) {
    uint8_t v[20], o[10];
    for (auto& b : v) b = byte(r);
    for (auto& b : o) b = byte(r);
    auto axis = [&](int at) { return StickAxisGroup{v[at], v[at + 1], v[at + 2], v[at + 3], v[at + 4]}; };
    auto other = [&](int at) { return StickOtherGroup{o[at], o[at + 1], o[at + 2], o[at + 3], o[at + 4]}; };
    StickLinearGroup lin[2] = {{byte(r), byte(r), byte(r), byte(r)}, {byte(r), byte(r), byte(r), byte(r)}};
    ASSERT_TRUE(StartSaveProfile(p - 1));
    ASSERT_TRUE(RockerCurveSet(0, axis(0), axis(5)));
    ASSERT_TRUE(RockerCurveSet(1, axis(10), axis(15)));
    ASSERT_TRUE(RockerOtherSet(other(0), other(5)));
    ASSERT_TRUE(RockerLinearSet(lin[0], lin[1]));
    ASSERT_TRUE(EndSaveProfileCmd(p - 1));
    ProfileProperties got = readBack(p);
    // Axis groups land in fields 16..35 and the other groups in fields 46..55.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(got.values[16 + i], v[i]) << "field " << 16 + i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(got.values[46 + i], o[i]) << "field " << 46 + i;
    // The linear groups have no read-back: check the memory itself.
    const ControllerState snap = world->pad->snapshot();
    const auto& s = snap.profiles[p - 1].sticks;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(s[i].linear.startValue, lin[i].startValue);
        EXPECT_EQ(s[i].linear.endValue, lin[i].endValue);
        EXPECT_EQ(s[i].linear.reversalX, lin[i].reversalX);
        EXPECT_EQ(s[i].linear.reversalY, lin[i].reversalY);
    }
}

void motion(std::mt19937& r, int p) {
    // Sensitivity is limited to 16 bits; reverseY is given 0.
    feelCfg c{static_cast<int32_t>(r() & 0xFFFF), 0, byte(r), byte(r), byte(r), byte(r), byte(r), byte(r)};
    ASSERT_TRUE(StartSaveProfile(p - 1));
    ASSERT_TRUE(SetBodyFeelCmd(c));
    ASSERT_TRUE(EndSaveProfileCmd(p - 1));
    ProfileProperties got = readBack(p);
    EXPECT_EQ(got.values[38], c.sensitivity);
    EXPECT_EQ(got.values[39], 0);  // reverseY is not sent; the factory value stays
    EXPECT_EQ(got.values[40], c.enabled);
    EXPECT_EQ(got.values[41], c.enableMapping);
    EXPECT_EQ(got.values[42], c.triggerMode);
    EXPECT_EQ(got.values[43], c.deadZone);
    EXPECT_EQ(got.values[44], c.mappingMode);
    EXPECT_EQ(got.values[45], c.triggerKey);
}

void vibration(std::mt19937& r, int p) {
    int left = static_cast<int>(r() % 5), right = static_cast<int>(r() % 5);
    // SaveMotorShack takes no bracket and returns 0 on success.
    ASSERT_EQ(SaveMotorShack(p - 1, left, right), 0);
    ProfileProperties got = readBack(p);
    // Levels 0..4 read back as steps of 25; for example, level 3 reads as 75.
    EXPECT_EQ(got.values[36], left * 25);
    EXPECT_EQ(got.values[37], right * 25);
}

void turboEntries(std::mt19937& r, int p) {
    std::map<int, std::pair<int, int>> expected;
    // Starts from the entries already stored by earlier cases, since a bracket only adds or
    // overwrites entries.
    const ControllerState snap = world->pad->snapshot();
    for (auto& [b, t] : snap.profiles[p - 1].turbo) expected[b] = {t.mode, t.speed};
    ASSERT_TRUE(StartSaveProfile(p - 1));
    for (int i = 0, n = 1 + static_cast<int>(r() % 4); i < n; ++i) {
        uint8_t b = kMappableButtons[r() % kMappableButtons.size()], m = byte(r), s = byte(r);
        ASSERT_TRUE(SetDoubleHintSpeed(b, m, s));
        // The same button drawn twice keeps its last mode and speed, just as the controller
        // overwrites it.
        expected[b] = {m, s};
    }
    ASSERT_TRUE(EndSaveProfileCmd(p - 1));
    readBack(p);
    std::lock_guard<std::mutex> lk(mu);
    // The comparison holds mu, since turbo was filled by callbacks.
    EXPECT_EQ(turbo, expected);
}

void keyMaps(std::mt19937& r, int p) {
    // Begins from the current map, because earlier cases leave their entries in the profile.
    std::map<int, int> expected = readKeyMap(p);
    ASSERT_TRUE(StartSaveProfile(p - 1));
    for (int i = 0; i < 4; ++i) {
        uint8_t button = kMappableButtons[r() % kMappableButtons.size()];
        int page = static_cast<int>(r() % 4);
        uint8_t v = static_cast<uint8_t>(1 + r() % 255);
        // The setters take the whole key code and send the byte of their page.
        bool (*set[4])(int, int) = {SetYButton2, SetYButton3, SetYButton4, SetYButton5};
        // The byte moves into its page's position; for example, v = 0x12 on page 2 gives 0x120000.
        const int code = static_cast<int>(static_cast<uint32_t>(v) << (8 * page));
        ASSERT_TRUE(set[page](button, code));
        expected[button] = code;
    }
    ASSERT_TRUE(EndSaveProfileCmd(p - 1));
    EXPECT_EQ(readKeyMap(p), expected);
}

void lights(std::mt19937& r, int p) {
    // Colour is a 24-bit value; the trailing 0 is the second field of LightBlock.
    LightBlock b{{byte(r), byte(r), byte(r), byte(r), static_cast<int32_t>(r() & 0xFFFFFF)}, 0};
    ASSERT_TRUE(StartSaveProfile(p - 1));
    ASSERT_TRUE(SetLightProperty(b));
    LightProperties got{-1, -1, -1, -1, -1};
    ASSERT_TRUE(GetLightProperty(&got));  // inside the bracket: the bracket's profile
    ASSERT_TRUE(EndSaveProfileCmd(p - 1));
    EXPECT_EQ(got.enabled, b.light.enabled);
    EXPECT_EQ(got.brightness, b.light.brightness);
    EXPECT_EQ(got.speed, b.light.speed);
    EXPECT_EQ(got.mode, b.light.mode);
    EXPECT_EQ(got.color, b.light.color);
}

void macros(std::mt19937& r, int p) {
    uint8_t key = kMacroKeys[r() % 4];
    uint8_t loop = static_cast<uint8_t>(r() % 3);
    int interval = static_cast<int>(r() % 2000000);
    // Each step has 1..6 non-zero keys and random 16-bit hold and gap.
    std::vector<MacroStep> steps(1 + r() % 5);  // a save always sends step 0
    ASSERT_TRUE(StartSaveProfile(p - 1));
    for (size_t k = 0; k < steps.size(); ++k) {
        MacroStep& s = steps[k];
        s.index = static_cast<uint8_t>(k);
        s.hold = static_cast<uint16_t>(r());
        s.gap = static_cast<uint16_t>(r());
        s.keys.resize(1 + r() % 6);
        for (auto& c : s.keys) c = static_cast<uint8_t>(1 + r() % 255);
        // The same layout as a step report: key, loop mode, index, hold, gap, then the key codes.
        std::vector<int32_t> v{key, loop, static_cast<int32_t>(k), s.hold, s.gap};
        v.insert(v.end(), s.keys.begin(), s.keys.end());
        ASSERT_TRUE(SaveMacroRecordCmd(v.data(), static_cast<int>(v.size())));
    }
    // SetMacroCircle takes the 1-based profile, while the bracket calls take the 0-based index.
    ASSERT_TRUE(SetMacroCircle(p, key, interval));
    ASSERT_TRUE(EndSaveProfileCmd(p - 1));
    std::vector<Macro> got = readMacros(p);
    // The stream always carries one macro per macro key, even for keys never written.
    ASSERT_EQ(got.size(), 4u);
    const Macro* m = nullptr;
    for (auto& g : got)
        if (g.key == key) m = &g;
    ASSERT_TRUE(m);
    EXPECT_EQ(m->interval, static_cast<uint32_t>(interval));
    EXPECT_EQ(m->loopMode, loop);
    ASSERT_EQ(m->steps.size(), steps.size());
    for (size_t k = 0; k < steps.size(); ++k) {
        EXPECT_EQ(m->steps[k].hold, steps[k].hold);
        EXPECT_EQ(m->steps[k].gap, steps[k].gap);
        EXPECT_EQ(m->steps[k].keys, steps[k].keys);
    }
}

// These settings are device-wide, so the profile argument is unused. sel varies the selector byte
// across its whole range.
void deviceOptions(std::mt19937& r, int) {
    uint8_t v = byte(r), w = byte(r), sel = byte(r);
    EXPECT_TRUE(SetLeftGyroStatus(v));
    EXPECT_EQ(GetLeftGyroStatus(), v);
    EXPECT_TRUE(SetRightGyroStatus(w));
    EXPECT_EQ(GetRightGyroStatus(), w);
    EXPECT_TRUE(SetGamePadMode(v));
    EXPECT_EQ(GetGamePadMode(), v);
    EXPECT_TRUE(SetFPSMode(sel, w));
    EXPECT_EQ(GetFPSMode(sel), w);
    EXPECT_TRUE(SetVibrationStatus(sel, v));
    EXPECT_EQ(GetVibrationStatus(sel), v);
    EXPECT_TRUE(SetYButton(sel, w, v));
    EXPECT_EQ(GetYButton(sel, w), v);
    EXPECT_TRUE(SetQuickLightingEffect(sel, w));
    EXPECT_EQ(GetQuickLightingEffect(sel), w);
    EXPECT_TRUE(SetFPSKMP(1, 2, sel, v));
    EXPECT_EQ(GetFPSKMPButonValue(1, 2, sel), v);
    if (v) {  // 0 answers "not 1": the setter reports failure by its rule
        EXPECT_TRUE(SetTouchPadStatus(v));
        EXPECT_EQ(GetTouchPadStatus(), v);
    }
    // DPI ranges from 1 to 30000.
    int dpi = 1 + static_cast<int>(r() % 30000);
    EXPECT_TRUE(SetMouseDPI(dpi));
    EXPECT_EQ(GetMouseCurrentDPI(), dpi);
    LightEffectProfile e{};
    for (auto& x : e.e) x = byte(r);
    EXPECT_TRUE(SetLightingEffectProfileID(sel, e));
    LightEffectProfile back{};
    EXPECT_TRUE(GetCurrentLightProfile(sel, &back));
    // Only the first seven entries of the light effect are compared.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(back.e[i], e.e[i]);
}

TEST(LibraryRoundTrip, EveryFamilyReadsBackWhatWasWritten) {
    struct Row {
        const char* family;
        Family run;
    };
    const Row rows[] = {
        {"triggers", triggers}, {"sticks", sticks},   {"motion", motion}, {"vibration", vibration},
        {"turbo", turboEntries}, {"key map", keyMaps}, {"lighting", lights}, {"macros", macros},
        {"device options", deviceOptions},
    };
    // A fixed seed keeps failing case numbers reproducible.
    std::mt19937 rng(20240531);
    for (const Row& row : rows) {
        for (int i = 0; i < kCasesPerFamily; ++i) {
            SCOPED_TRACE(std::string(row.family) + " case " + std::to_string(i));
            // Profiles rotate 1, 2, 3, 4 with the case number.
            row.run(rng, 1 + i % 4);
            if (::testing::Test::HasFailure()) return;  // one broken family is enough to read
        }
    }
}

TEST(LibraryRoundTrip, ProfilesAreIndependent) {
    ProfileProperties before[4];
    for (int p = 1; p <= 4; ++p) before[p - 1] = readBack(p);
    // Index 2 is profile 3. Fields 0 and 46 show its change, and every other profile must match
    // its earlier read-back in full.
    ASSERT_TRUE(StartSaveProfile(2));  // profile 3
    ASSERT_TRUE(SetTriggerDeadZone(1, 2, 3, 4));
    ASSERT_TRUE(RockerOtherSet(StickOtherGroup{9, 9, 9, 9, 9}, StickOtherGroup{8, 8, 8, 8, 8}));
    ASSERT_TRUE(EndSaveProfileCmd(2));
    for (int p = 1; p <= 4; ++p) {
        ProfileProperties now = readBack(p);
        if (p == 3) {
            EXPECT_EQ(now.values[0], 1);
            EXPECT_EQ(now.values[46], 9);
        } else {
            EXPECT_TRUE(std::equal(std::begin(now.values), std::end(now.values), std::begin(before[p - 1].values)))
                << "profile " << p;
        }
    }
}

TEST(LibraryRoundTrip, IdentityAndActiveProfile) {
    IdentityRecord id{};
    // The identity is compared with the controller's own memory rather than with fixed values.
    ASSERT_TRUE(getUSBVerify(1, &id));
    Identity expected = world->pad->snapshot().device.identity;
    EXPECT_EQ(id.project, expected.project);
    EXPECT_EQ(id.secondId, expected.secondId);
    EXPECT_EQ(id.version, expected.version);
    EXPECT_EQ(id.hardwareVersion, expected.hardwareVersion);
    ASSERT_TRUE(world->pad->command("profile 3"));
    int active = 0;
    // Returns 0 on success; the active profile set through the console command is read as 3.
    EXPECT_EQ(GetCurrentActiveProfile(&active), 0);
    EXPECT_EQ(active, 3);
}

TEST(LibraryRoundTrip, UnplugAndPlugReachThePresenceCallback) {
    note([] { presence.clear(); });
    ASSERT_TRUE(world->pad->command("unplug"));
    ASSERT_TRUE(waitFor([] { return !presence.empty(); }));
    EXPECT_EQ(presence.back(), 0);
    // While the controller is unplugged, a command such as setMode fails. After plug and presence
    // 1 it must succeed again.
    EXPECT_FALSE(setMode(0));
    ASSERT_TRUE(world->pad->command("plug"));
    ASSERT_TRUE(waitFor([] { return !presence.empty() && presence.back() == 1; }));
    EXPECT_TRUE(setMode(0)) << "presence " << ::testing::PrintToString(presence) << " err " << GetLastErr();
}

TEST(LibraryRoundTrip, MemorySurvivesARestartOfTheController) {
    ASSERT_TRUE(StartSaveProfile(1));
    // The second argument lands in field 7 of profile 2.
    ASSERT_TRUE(SetTrigger(1, 77, 0, 99));
    ASSERT_TRUE(EndSaveProfileCmd(1));
    ProfileProperties before = readBack(2);
    note([] { presence.clear(); });
    // Destroying the controller must be reported as a removal. startPad then reuses the same state
    // file, so profile 2 must come back unchanged.
    world->pad.reset();  // the program ends; its memory is on disk
    // Not an ASSERT: the controller must come back for the tests that follow.
    EXPECT_TRUE(waitFor([] { return !presence.empty() && presence.back() == 0; }))
        << "no removal reported; presence " << ::testing::PrintToString(presence);
    note([] { presence.clear(); });
    world->startPad();
    ASSERT_TRUE(waitFor([] { return !presence.empty() && presence.back() == 1; }));
    ProfileProperties after = readBack(2);
    EXPECT_TRUE(std::equal(std::begin(after.values), std::end(after.values), std::begin(before.values)));
    EXPECT_EQ(after.values[7], 77);
}

TEST(LibraryRoundTrip, RecordingProducesStepAndEndReports) {
    note([] {
        stepBytes.clear();
        stepDescs.clear();
        recordEnds = 0;
    });
    ASSERT_TRUE(StartMacroSetCmd());
    // Step 0 (A) is reported only once B X is pressed. The end command then flushes step 1 (B and
    // X) and sends the end report.
    ASSERT_TRUE(world->pad->command("press A"));
    ASSERT_TRUE(world->pad->command("release"));
    ASSERT_TRUE(world->pad->command("press B X"));
    ASSERT_TRUE(waitFor([] { return stepDescs.size() == 1; }));
    ASSERT_TRUE(EndMacroSetCmd(0));
    ASSERT_TRUE(waitFor([] { return recordEnds == 1; }));
    // Releasing after the end leaves no button held for later tests.
    ASSERT_TRUE(world->pad->command("release"));
    std::lock_guard<std::mutex> lk(mu);
    ASSERT_EQ(stepDescs.size(), 2u);
    EXPECT_EQ(stepDescs[0][0], 0);
    EXPECT_EQ(stepDescs[1][0], 1);
    // Each step arrives as 56 key bytes. Step 0 holds 160 then 0; step 1 holds 161, 162 then 0.
    ASSERT_EQ(stepBytes.size(), 2 * 56u);
    EXPECT_EQ(stepBytes[0], 160);
    EXPECT_EQ(stepBytes[1], 0);
    EXPECT_EQ(stepBytes[56], 161);
    EXPECT_EQ(stepBytes[57], 162);
    EXPECT_EQ(stepBytes[58], 0);
}

TEST(LibraryRoundTrip, CalibrationEndsWithTheControllersReport) {
    note([] { calibrations.clear(); });
    ASSERT_TRUE(RockerCalibration());
    ASSERT_TRUE(RockerCalibrationEnd());
    ASSERT_TRUE(waitFor([] { return !calibrations.empty(); }));
    ASSERT_TRUE(HandleFeelCalibration());
    ASSERT_TRUE(HandleFeelCalibrationEnd());
    ASSERT_TRUE(waitFor([] { return calibrations.size() == 2; }));
    std::lock_guard<std::mutex> lk(mu);
    // The stick calibration report arrives as 1 and the motion calibration report as 0.
    EXPECT_EQ(calibrations, (std::vector<int>{1, 0}));
}

TEST(LibraryRoundTrip, LiveStateReachesTheButtonsCallback) {
    // Y is pressed before live mode starts, so a live report must show 0x8.
    ASSERT_TRUE(world->pad->command("press Y"));
    note([] { liveButtons.clear(); });
    ASSERT_TRUE(setMode(2));
    ASSERT_TRUE(waitFor([] { return !liveButtons.empty() && liveButtons.back() == 0x8; }));
    // Live mode is switched off and Y released, so later tests start from a quiet controller.
    ASSERT_TRUE(setMode(0));
    ASSERT_TRUE(world->pad->command("release"));
}

TEST(LibraryRoundTrip, FactoryResetThroughTheLibrary) {
    ASSERT_TRUE(StartSaveProfile(0));
    ASSERT_TRUE(SetTrigger(1, 1, 1, 1));
    ASSERT_TRUE(EndSaveProfileCmd(0));
    ASSERT_TRUE(SetDeviceDefault());
    ControllerState expected = factoryState();
    // The reset keeps the identity, so the expected state takes it from the controller.
    expected.device.identity = world->pad->snapshot().device.identity;
    EXPECT_TRUE(world->pad->snapshot() == expected);
}

}  // namespace
}  // namespace kvpad
