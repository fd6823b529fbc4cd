// The virtual controller on the bus, seen by a raw SEQPACKET client.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "raw_client.h"
#include "temp_dir.h"
#include "virtual_controller.h"

namespace kvpad {
namespace {

using test::Bytes;
using test::outputReport;
using test::RawClient;

// What a client reads first: "KVHI", then vendor, product, usage page and
// input report size, each 16 bits, low byte first.
Bytes descriptor(uint16_t productId, uint16_t usagePage) {
    // Four magic bytes plus four two-byte fields give 12 bytes, the size the one-at-a-time test
    // expects of a greeting. A usage page of 0xFF00, for example, is pushed as 0x00 then 0xFF.
    Bytes d{'K', 'V', 'H', 'I'};
    // Each value is widened to size_t so the braced list has a single type; only the low 16 bits
    // of each reach the descriptor.
    for (size_t v : {size_t{kpad::kVendorId}, size_t{productId}, size_t{usagePage}, kpad::kReportSize}) {
        d.push_back(static_cast<uint8_t>(v & 0xFF));
        d.push_back(static_cast<uint8_t>(v >> 8));
    }
    return d;
}

// lstat looks at the name itself, so a socket or a dangling link still counts as present.
bool exists(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

class BusTest : public ::testing::Test {
protected:
    // busDir is always set to the fixture's temporary folder, so each test writes only the options
    // it cares about and the sockets land where the test can list them.
    void startPad(VirtualController::Options o = {}) {
        o.busDir = dir.path();
        pad = std::make_unique<VirtualController>(o);
        std::string err;
        ASSERT_TRUE(pad->start(&err)) << err;
    }
    // dir is declared before pad, so pad is destroyed first and the controller is gone before its
    // folder is removed.
    test::TempDir dir;
    std::unique_ptr<VirtualController> pad;
};

TEST_F(BusTest, DescriptorNamesTheVendorInterface) {
    VirtualController::Options o;
    // The descriptor must echo the chosen product id, not a default, together with the vendor
    // usage page.
    o.productId = kpad::kProductIds[1];
    startPad(o);
    RawClient c;
    ASSERT_TRUE(c.connect(pad->socketPath()));
    EXPECT_EQ(c.descriptor, descriptor(kpad::kProductIds[1], kpad::kVendorUsagePage));
}

TEST_F(BusTest, KeyboardInterfaceSortsFirstAndNeverAnswers) {
    VirtualController::Options o;
    o.keyboardInterface = true;
    startPad(o);
    std::vector<std::string> names;
    // With the keyboard interface there are exactly two sockets; after sorting, the controller's
    // own name is second, so names[0] is the keyboard socket.
    for (auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], "karvonite-t8air");
    RawClient k;
    ASSERT_TRUE(k.connect(dir.file(names[0])));
    EXPECT_EQ(k.descriptor, descriptor(kpad::kT8AirProductId, kpad::kKeyboardUsagePage));
    ASSERT_TRUE(k.send(outputReport(0x5C, 0, {})));
    // The keyboard socket takes an output report but answers nothing within 200 ms.
    EXPECT_FALSE(k.receive(200));
}

// Tests read what reached the controller: each report's code and payload,
// answered or not, in order; a frozen controller reads without answering.
TEST_F(BusTest, ReceivedReportsAreKeptInOrder) {
    startPad();
    RawClient c;
    ASSERT_TRUE(c.connect(pad->socketPath()));
    // Taken after connecting, so only the four reports sent below fall after this count.
    const uint64_t before = pad->receivedReports();
    ASSERT_TRUE(c.send(outputReport(0x5D, 0, {2})));
    ASSERT_TRUE(c.receive(2000));
    ASSERT_TRUE(c.send(outputReport(0x02, 0, {1, 2, 3})));   // unknown code: no answer
    EXPECT_FALSE(c.receive(200));
    // While frozen, the 0x35 report is still recorded, with answered false, but gets no reply.
    ASSERT_TRUE(pad->command("freeze"));
    ASSERT_TRUE(c.send(outputReport(0x35, 0, {100, 25})));
    EXPECT_FALSE(c.receive(200));
    ASSERT_TRUE(pad->command("thaw"));
    // 0x34 after thaw is answered again, showing the freeze ended.
    ASSERT_TRUE(c.send(outputReport(0x34, 0, {})));
    ASSERT_TRUE(c.receive(2000));

    const auto got = pad->receivedSince(before);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(pad->receivedReports() - before, 4u);
    struct Want {
        uint8_t code;
        Bytes payload;
        bool answered;
    };
    const Want want[] = {{0x5D, {2}, true}, {0x02, {1, 2, 3}, false}, {0x35, {100, 25}, false}, {0x34, {}, true}};
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].code, want[i].code);
        EXPECT_EQ(got[i].payload, want[i].payload);
        EXPECT_EQ(got[i].answered, want[i].answered);
    }
    // receivedSince takes a running count: from the current count nothing is left, and from before
    // + 3 only the fourth report, 0x34, remains.
    EXPECT_TRUE(pad->receivedSince(pad->receivedReports()).empty());
    EXPECT_EQ(pad->receivedSince(before + 3).size(), 1u);
}

TEST_F(BusTest, BadReportsGetNoAnswerAndTheNextGoodOneDoes) {
    startPad();
    RawClient c;
    ASSERT_TRUE(c.connect(pad->socketPath()));
    Bytes notTerminated = outputReport(0x5C, 0, {});
    // Changes byte 3 of an otherwise good 0x5C report.
    notTerminated[3] = 0;
    std::vector<Bytes> bad = {
        {},                                   // empty datagram
        Bytes(kpad::kReportSize - 1, kpad::kOutputReportId),  // short
        Bytes(200, kpad::kOutputReportId),                    // oversized
        outputReport(0x02, 0, {1, 2, 3}),     // unknown code
        outputReport(0x77, 9, {1}),           // unknown sub-code
        outputReport(0x3F, 0, {1}),           // too short for its command
        notTerminated,
    };
    // All seven go out first, and one 200 ms wait then covers them all: none may bring an answer.
    for (auto& b : bad) ASSERT_TRUE(c.send(b));
    EXPECT_FALSE(c.receive(200));
    ASSERT_TRUE(c.send(outputReport(0x5C, 0, {})));
    auto a = c.receive(2000);
    ASSERT_TRUE(a);
    // The answer repeats the request's code at index 2; index 3 is expected to be 1.
    EXPECT_EQ((*a)[2], 0x5C);
    EXPECT_EQ((*a)[3], 1);
    // Only the final good report counts as answered; none of the seven bad ones add to it.
    EXPECT_EQ(pad->answeredReports(), 1u);
}

TEST_F(BusTest, ConnectionAfterConnectionOneAtATime) {
    startPad();
    for (int i = 0; i < 5; ++i) {
        // c is closed at the end of each pass, which frees the controller for the next connection.
        RawClient c;
        ASSERT_TRUE(c.connect(pad->socketPath())) << i;
        ASSERT_TRUE(c.send(outputReport(0x01, 0, {0})));
        ASSERT_TRUE(c.receive(2000)) << i;
    }
    // A second client waits until the first one is gone.
    RawClient first, second;
    ASSERT_TRUE(first.connect(pad->socketPath()));
    // While the first client is served, the second's connect gets nothing within 200 ms and
    // returns false, but its socket stays open.
    EXPECT_FALSE(second.connect(pad->socketPath(), 200));
    first.close();
    // Once the first client closes, the waiting second one receives the 12-byte descriptor.
    auto d = second.receive(2000);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->size(), 12u);
}

TEST_F(BusTest, UnplugClosesAndRemovesPlugServesAgain) {
    startPad();
    RawClient c;
    ASSERT_TRUE(c.connect(pad->socketPath()));
    // unplug must both remove the socket name and close the open connection.
    ASSERT_TRUE(pad->command("unplug"));
    EXPECT_FALSE(exists(pad->socketPath()));
    EXPECT_TRUE(c.closedByPeer(2000));
    EXPECT_FALSE(pad->plugged());
    ASSERT_TRUE(pad->command("plug"));
    EXPECT_TRUE(exists(pad->socketPath()));
    // The same RawClient connects again after plug.
    ASSERT_TRUE(c.connect(pad->socketPath()));
    ASSERT_TRUE(c.send(outputReport(0x5C, 0, {})));
    EXPECT_TRUE(c.receive(2000));
    // Nothing half-made is left in the directory.
    size_t files = 0;
    // Exactly one entry, the socket, so no temporary or hidden name is left behind by plug.
    for (auto& e : std::filesystem::directory_iterator(dir.path())) ++files, (void)e;
    EXPECT_EQ(files, 1u);
    // stop removes the socket name as well.
    pad->stop();
    EXPECT_FALSE(exists(pad->socketPath()));
}

TEST_F(BusTest, LiveReportsOnlyInLiveMode) {
    VirtualController::Options o;
    o.liveRateHz = 200;
    startPad(o);
    ASSERT_TRUE(pad->command("stick L 10 250"));
    ASSERT_TRUE(pad->command("trigger R 200"));
    ASSERT_TRUE(pad->command("press A RT"));
    RawClient c;
    ASSERT_TRUE(c.connect(pad->socketPath()));
    // Held inputs produce no report before live mode is asked for.
    EXPECT_FALSE(c.receive(100));
    // A 0x01 report with payload 2 is followed by 0x07 live reports; payload 0 below ends them,
    // and no 0x07 report arrives within 150 ms afterwards.
    ASSERT_TRUE(c.send(outputReport(0x01, 0, {2})));
    ASSERT_TRUE(c.receiveCode(0x01, 2000));
    auto live = c.receiveCode(0x07, 2000);
    ASSERT_TRUE(live);
    // d skips the report ID byte. Left stick is 10,250, the untouched right stick stays at
    // 128,128, the buttons are a 32-bit little-endian mask equal to 0x10001 for A plus RT, and the
    // triggers read 0 and 200.
    const uint8_t* d = live->data() + 1;
    EXPECT_EQ(d[2], 10);
    EXPECT_EQ(d[3], 250);
    EXPECT_EQ(d[4], 128);
    EXPECT_EQ(d[5], 128);
    EXPECT_EQ(d[6] | d[7] << 8 | d[8] << 16 | d[9] << 24, 0x10001);
    EXPECT_EQ(d[10], 0);
    EXPECT_EQ(d[11], 200);
    ASSERT_TRUE(c.send(outputReport(0x01, 0, {0})));
    ASSERT_TRUE(c.receiveCode(0x01, 2000));
    EXPECT_FALSE(pad->liveMode());
    EXPECT_FALSE(c.receiveCode(0x07, 150));
}

// An empty line and a bare "release" are accepted. A missing or unknown argument, a trigger of
// 256, profiles 0 and 5, and "plug" with an argument are refused. Each refusal must also fill err.
TEST_F(BusTest, CommandLanguage) {
    startPad();
    struct Case {
        const char* line;
        bool ok;
    } cases[] = {
        {"press A B", true},   {"release A", true},  {"release", true},        {"stick R 0 255", true},
        {"trigger L 0", true}, {"profile 4", true},  {"", true},               {"press", false},
        {"press Q", false},    {"stick L 0", false}, {"stick X 1 2", false},   {"trigger R 256", false},
        {"profile 0", false},  {"profile 5", false}, {"bogus", false},         {"plug now", false},
    };
    for (auto& c : cases) {
        std::string err;
        EXPECT_EQ(pad->command(c.line, &err), c.ok) << c.line;
        if (!c.ok) {
            EXPECT_FALSE(err.empty()) << c.line;
        }
    }
    // The last accepted profile command, "profile 4", is the one that sticks.
    EXPECT_EQ(pad->snapshot().device.activeProfile, 4);
    EXPECT_FALSE(pad->quitRequested());
    EXPECT_TRUE(pad->command("quit"));
    EXPECT_TRUE(pad->quitRequested());
}

TEST_F(BusTest, StateSurvivesARestart) {
    VirtualController::Options o;
    o.statePath = dir.file("state.json");
    startPad(o);
    RawClient c;
    ASSERT_TRUE(c.connect(pad->socketPath()));
    ASSERT_TRUE(c.send(outputReport(0x5D, 0, {3})));
    // The colour bytes 0x12 0x34 0x56 of this 0x4B report are read back below as 0x123456 in
    // profiles[2].
    ASSERT_TRUE(c.send(outputReport(0x4B, 0, {1, 1, 0x12, 0x34, 0x56})));
    ASSERT_TRUE(c.send(outputReport(0x34, 0, {})));
    // The snapshot is taken only after the answer to the last report sent.
    ASSERT_TRUE(c.receiveCode(0x34, 2000));
    ASSERT_TRUE(pad->command("profile 2"));
    ControllerState before = pad->snapshot();
    EXPECT_EQ(before.profiles[2].light.color, 0x123456u);
    c.close();
    // The first controller is destroyed before a second one opens the same state file; StateFile
    // refuses a file that another controller holds.
    pad.reset();

    startPad(o);
    EXPECT_TRUE(pad->snapshot() == before);
}

TEST_F(BusTest, CorruptStateFileIsKeptAsBad) {
    const std::string path = dir.file("state.json");
    // Malformed JSON, a format field alone, a JSON array and an empty file must all count as
    // corrupt.
    for (const char* text : {"{not json", "{\"format\":1}", "[]", ""}) {
        { std::ofstream(path) << text; }
        ::unlink((path + ".bad").c_str());
        VirtualController::Options o;
        o.statePath = path;
        // The corruption warning goes to stderr, so it is captured and searched for "corrupt".
        testing::internal::CaptureStderr();
        startPad(o);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("corrupt"), std::string::npos) << text;
        std::ifstream bad(path + ".bad");
        std::string kept((std::istreambuf_iterator<char>(bad)), {});
        // The kept copy must match the broken text byte for byte, the empty one included.
        EXPECT_EQ(kept, text);
        EXPECT_TRUE(pad->snapshot() == factoryState()) << text;
        pad.reset();
        // The replacement is a valid state file.
        std::ifstream in(path);
        std::string now((std::istreambuf_iterator<char>(in)), {});
        ControllerState s;
        std::string why;
        EXPECT_TRUE(parseState(now, s, why)) << why;
    }
}

TEST_F(BusTest, StateFileRangesAreChecked) {
    ControllerState s = factoryState();
    // The mutations below search for exact substrings of stateToJson's output, such as
    // "\"brightness\": 80". If any of them is not found, find returns npos and replace throws
    // std::out_of_range.
    std::string text = stateToJson(s);
    ControllerState back;
    std::string why;
    ASSERT_TRUE(parseState(text, back, why)) << why;
    EXPECT_TRUE(back == s);
    auto broken = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        t.replace(at, from.size(), to);
        return !parseState(t, back, why);
    };
    // Each case changes one field: a profile of 5, brightness 256 or -1, a brightness given as a
    // string, and format 2. Each must make parseState fail.
    EXPECT_TRUE(broken("\"activeProfile\": 1", "\"activeProfile\": 5"));
    EXPECT_TRUE(broken("\"brightness\": 80", "\"brightness\": 256"));
    EXPECT_TRUE(broken("\"brightness\": 80", "\"brightness\": -1"));
    EXPECT_TRUE(broken("\"brightness\": 80", "\"brightness\": \"80\""));
    EXPECT_TRUE(broken("\"format\": 1", "\"format\": 2"));
}

TEST_F(BusTest, StartRefusesBadOptions) {
    for (auto change : std::vector<std::function<void(VirtualController::Options&)>>{
             [](auto& o) { o.busDir.clear(); },
             [](auto& o) { o.name = ".hidden"; },
             [](auto& o) { o.name = "a/b"; },
             [](auto& o) { o.active = 5; },
             [](auto& o) { o.liveRateHz = 0; },
             [&](auto& o) { o.busDir = dir.file("missing/deeper"); },
         }) {
        // A fresh Options for each lambda, so each case breaks exactly one setting on top of a
        // valid busDir.
        VirtualController::Options o;
        o.busDir = dir.path();
        change(o);
        VirtualController v(o);
        std::string err;
        EXPECT_FALSE(v.start(&err));
        EXPECT_FALSE(err.empty());
    }
}

}  // namespace
}  // namespace kvpad
