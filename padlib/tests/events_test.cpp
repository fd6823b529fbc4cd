// Reports the controller sends by itself, decoded into callbacks.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>

#include "events/dispatcher.h"
#include "karvonitepad.h"
#include "library_fixture.h"

namespace kpad {
namespace {

using test::answer;
using test::Bytes;

// Every callback appends a line here; the dispatcher thread writes, tests read.
std::mutex logMutex;  // guards calls
// Woken by note after each append, so deliver can wait for a count of lines instead of sleeping.
std::condition_variable logged;
std::vector<std::string> calls;

// The lock is dropped before notify_all, so the woken test thread can take logMutex straight away
// to check the count.
void note(std::string s) {
    {
        std::lock_guard<std::mutex> lock(logMutex);
        calls.push_back(std::move(s));
    }
    logged.notify_all();
}
// Joins values with commas, e.g. {10, 20} gives "10,20"; a uint32_t widens to long long, so
// 0xFFFFFFFF prints as 4294967295.
std::string str(std::initializer_list<long long> v) {
    std::string s;
    for (auto x : v) s += (s.empty() ? "" : ",") + std::to_string(x);
    return s;
}

void onButtons(uint32_t b) { note("buttons " + str({b})); }
void onTrigger(int w, int v) { note("trigger " + str({w, v})); }
void onStick(int w, int x, int y) { note("stick " + str({w, x, y})); }
void onRocker(int a, int b, int c, int d, int e, int f, uint32_t g) { note("rocker " + str({a, b, c, d, e, f, g})); }
void onCalibrated(int w) { note("calibrated " + str({w})); }
void onCalibratedOther(int) { note("wrong calibration function"); }
std::string macroBytes;
// Writes no log line; it only collects bytes, so the next description line can show how many
// arrived before it.
void onMacroByte(int b) { macroBytes += char(b); }
void onMacroDesc(int a, int b, int c) { note("desc " + str({a, b, c}) + " bytes " + std::to_string(macroBytes.size())); }
void onMacroEnd() { note("macro end"); }
void onPower(int a, int b, int c, int d) { note("power " + str({a, b, c, d})); }
void onLink(int a, int b) { note("link " + str({a, b})); }
void onStickStatus(int a, int b, int c, int d) { note("stick status " + str({a, b, c, d})); }
void onTestButtons(uint32_t b) { note("test buttons " + str({b})); }

class EventsTest : public test::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The static lambda runs once per process, so every test shares one set of callbacks;
        // CalibrationReportsAndFirstRegistrationWins shows that a later registration does not
        // replace the first.
        static bool registered = [] {
            SendButtonTest(onButtons, onTrigger, nullptr, nullptr, onStick);
            setRockerDataBackFunc(onRocker);
            feelRockback(onCalibrated);
            addcombVecCmd(onMacroByte);
            addMacroDescCmd(onMacroDesc);
            MacroRecordReportEndBackFunc(onMacroEnd);
            SetPowerBackFunc(onPower);
            SetLinkStateBackFunc(onLink);
            SetStickBackFunc(onStickStatus);
            SetTestButtonBackFunc(onTestButtons);
            return true;
        }();
        (void)registered;
        // calls and macroBytes are globals, so each test starts from an empty log.
        std::lock_guard<std::mutex> lock(logMutex);
        calls.clear();
        macroBytes.clear();
    }
    // Sends reports through the bus and waits for n callback lines.
    std::vector<std::string> deliver(const std::vector<Bytes>& reports, size_t n) {
        // Each report is injected as if the controller had sent it by itself.
        for (const auto& r : reports) device().send(r);
        std::unique_lock<std::mutex> lock(logMutex);
        // Returns on the predicate or after two seconds, so a missing callback shows up as a
        // shorter vector rather than a hang; the vector may also hold more than n lines.
        logged.wait_for(lock, std::chrono::seconds(2), [&] { return calls.size() >= n; });
        return calls;
    }
};

// answer puts the report ID first, so data byte dN sits at r[N+1] and d2 to d11 land at r[3]
// onward; a reportLength below 64 cuts the report short.
Bytes live(Bytes d2to11, size_t reportLength = 64) {
    Bytes r = answer(0x07, {});
    for (size_t i = 0; i < d2to11.size(); ++i) r[3 + i] = d2to11[i];
    r.resize(reportLength);
    return r;
}

TEST_F(EventsTest, LiveStateReachesEveryCallbackInOrder) {
    // Bytes 1, 2, 3, 4 read little-endian give 0x04030201 = 67305985; the first stick pair (10,
    // 20) goes to stick 1 and the second pair to stick 0.
    auto got = deliver({live({10, 20, 30, 40, 0x01, 0x02, 0x03, 0x04, 200, 100})}, 6);
    EXPECT_EQ(got, (std::vector<std::string>{
                       "buttons 67305985", "rocker 10,20,30,40,1,2,67305985", "trigger 0,200",
                       "trigger 1,100", "stick 1,10,20", "stick 0,30,40"}));
}

TEST_F(EventsTest, AllButtonsSetSkipsOnlyTheButtonsCallback) {
    // With every button bit set, the rocker still gets 4294967295, and five lines instead of six
    // means only the buttons line is missing.
    auto got = deliver({live({1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFF, 5, 6})}, 5);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], "rocker 1,2,3,4,255,255,4294967295");
    EXPECT_EQ(got.size(), 5u);
}

TEST_F(EventsTest, ShortLiveStateCallsNothing) {
    // Length 11 is one byte short; the calibration report after it proves
    // the dispatcher went on.
    auto got = deliver({live({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11), answer(0x57)}, 1);
    EXPECT_EQ(got, std::vector<std::string>{"calibrated 1"});
}

TEST_F(EventsTest, CalibrationReportsAndFirstRegistrationWins) {
    // feelRockback hands back the function already registered, and onCalibratedOther never logs.
    EXPECT_EQ(feelRockback(onCalibratedOther), onCalibrated);
    auto got = deliver({answer(0x43), answer(0x57)}, 2);
    EXPECT_EQ(got, (std::vector<std::string>{"calibrated 0", "calibrated 1"}));
}

TEST_F(EventsTest, CalibrationReportAlsoCompletesTheWaitingCommand) {
    // The rule answers only the 0x43 command, with a 0x43 report carrying status 1.
    device().setRule([](const Bytes& out) {
        return out[2] == 0x43 ? std::vector<Bytes>{answer(0x43, {1})} : std::vector<Bytes>{};
    });
    EXPECT_TRUE(HandleFeelCalibrationFinish());
    auto got = deliver({}, 1);
    EXPECT_EQ(got, std::vector<std::string>{"calibrated 0"});
}

TEST_F(EventsTest, MacroStepDeliversCombinationBytesThenDescription) {
    // The gap 0x00, 0x10 reads as 16 and 0x01, 0xF4 as 500, so both are taken high byte first; a
    // 64-byte report yields 56 combination bytes, d[7] to d[62].
    Bytes step = answer(0x48, {1, 0x00, 0x10, 0x01, 0xF4});
    auto got = deliver({step, answer(0x49)}, 2);
    EXPECT_EQ(got, (std::vector<std::string>{"desc 1,16,500 bytes 56", "macro end"}));
    // A short step delivers only the bytes that arrived.
    {
        std::lock_guard<std::mutex> lock(logMutex);
        calls.clear();
        macroBytes.clear();
    }
    // This keeps the ID and eleven data bytes, so only d[7] to d[10] remain, which is four bytes.
    step.resize(12);
    got = deliver({step}, 1);
    EXPECT_EQ(got, std::vector<std::string>{"desc 1,16,500 bytes 4"});  // d[7] to d[length - 2]
}

TEST_F(EventsTest, MacroStepCutShortIsIgnored) {
    struct Case {
        const char* what;
        Bytes report;
    } cases[] = {
        // The report ID and six data bytes: d[6], the gap's low byte, missing.
        {"header cut", [] {
             Bytes r = answer(0x48, {1, 0x00, 0x10, 0x01, 0xF4, 4, 5});
             r.resize(7);
             return r;
         }()},
        // A frame of 12 carries two key bytes; the report stops before them.
        {"frame cut", [] {
             Bytes r = answer(0x48, {1, 0x00, 0x10, 0x01, 0xF4, 4, 5}, 12);
             // The frame length of 12 claims key bytes that the nine-byte report never carries.
             r.resize(9);
             return r;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard<std::mutex> lock(logMutex);
            calls.clear();
            macroBytes.clear();
        }
        // The end of the recording after it proves the dispatcher went on.
        EXPECT_EQ(deliver({c.report, answer(0x49)}, 1), std::vector<std::string>{"macro end"});
        // The dropped step must not have passed any of its bytes on either.
        EXPECT_TRUE(macroBytes.empty());
    }
}

// Status byte 1 sits in d[3], so the values written from r[5] start at d[4].
Bytes status(Bytes d4to23) {
    Bytes r = answer(0x74, {1});
    for (size_t i = 0; i < d4to23.size(); ++i) r[5 + i] = d4to23[i];
    return r;
}

TEST_F(EventsTest, StatusReportCallsOnlyOnChangeExceptTestValues) {
    // Sending the same report twice gives power and link lines only once, while stick status and
    // test buttons are logged both times, which makes six lines.
    Bytes s = status({1, 2, 3, 4, 0, 0, 0, 5, 6, 7, 8, 9, 10, 0, 0, 0, 1, 0, 0, 2});
    auto got = deliver({s, s}, 6);
    EXPECT_EQ(got, (std::vector<std::string>{
                       "power 1,2,3,4", "link 5,6", "stick status 7,8,9,10", "test buttons 1",
                       "stick status 7,8,9,10", "test buttons 1"}));
}

TEST(Dispatcher, EnqueueAfterStopIsRefused) {
    // After stop, enqueueMessage refuses the message with -1.
    Dispatcher d;
    d.stop();
    auto msg = std::make_shared<_tagMessage>();
    msg->data = {3, 0x49, 1};
    EXPECT_EQ(d.enqueueMessage(msg), -1);
}

}  // namespace
}  // namespace kpad
