// The device library against the virtual controller through a relay that
// loses the controller's reports after the first few, or cuts each to seven
// bytes: the lighting, the profile properties and the key map must then
// fail as without an answer, and hand over nothing of what arrived.
// A process of its own: the library reads its bus folder once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <karvonitepad.h>
#include <sys/stat.h>

#include "answer_relay.h"
#include "callback_record.h"
#include "temp_dir.h"
#include "virtual_controller.h"

namespace kvpad {
namespace {

using namespace kpad::test::callbacks;

// Profile 2, the active one: a light, a turbo entry and a mapping of its own.
ControllerState memory() {
    ControllerState s = factoryState();
    s.device.activeProfile = 2;
    Profile& p = s.profiles[1];
    p.light = {1, 60, 3, 2, 0xA1B2C3};
    p.turbo[0xA0] = {1, 5};
    p.keyMap[0xA0] = 0x1400;
    p.vibration = {25, 75};
    return s;
}

struct World {
    test::TempDir dir;
    std::unique_ptr<VirtualController> pad;
    std::unique_ptr<test::AnswerRelay> relay;
};
World* world = nullptr;

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        world = new World;
        const std::string state = world->dir.file("state.json");
        std::string err;
        ASSERT_TRUE(saveStateFile(state, memory(), &err)) << err;
        VirtualController::Options o;
        o.busDir = world->dir.file("pad");
        o.statePath = state;
        world->pad = std::make_unique<VirtualController>(o);
        ASSERT_TRUE(world->pad->start(&err)) << err;
        ASSERT_EQ(::mkdir(world->dir.file("bus").c_str(), 0700), 0);
        world->relay = std::make_unique<test::AnswerRelay>(world->dir.file("bus"), world->pad->socketPath());
        ASSERT_TRUE(world->relay->ok());
        ::setenv("KARVONITE_HID_BUS", world->dir.file("bus").c_str(), 1);
        ASSERT_TRUE(dllInit());
        ClearKeyMapFunc(onClear);
        InsertMapFunc(onInsert);
        addKeyMap(onKeyMap);
    }
    void TearDown() override {
        delete world;
        world = nullptr;
    }
};
const auto* env = ::testing::AddGlobalTestEnvironment(new Environment);

// One read, what it gives from the whole answer, and that it gave nothing
// of a broken one. The controller answers each in two reports.
struct Read {
    const char* name;
    std::function<bool()> call;
    std::function<void(bool whole)> check;
};

LightProperties light;
ProfileProperties props;

void noisy(void* record, size_t size) { std::memset(record, 0x5A, size); }

const Read kReads[] = {
    {"GetLightProperty",
     [] {
         noisy(&light, sizeof light);
         return GetLightProperty(&light);
     },
     [](bool whole) {
         if (whole) {
             EXPECT_EQ(light.enabled, 1);
             EXPECT_EQ(light.brightness, 60);
             EXPECT_EQ(light.speed, 3);
             EXPECT_EQ(light.mode, 2);
             EXPECT_EQ(light.color, 0xA1B2C3);
         } else {
             EXPECT_EQ(light.color, 0x5A5A5A5A) << "the record was changed";
             EXPECT_EQ(light.enabled, 0x5A5A5A5A) << "the record was changed";
         }
     }},
    {"GetPropertiesByProfileIndex",
     [] {
         noisy(&props, sizeof props);
         return GetPropertiesByProfileIndex(2, &props);
     },
     [](bool whole) {
         if (whole) {
             EXPECT_EQ(props.values[36], 25);
             EXPECT_EQ(props.values[37], 75);
             EXPECT_EQ(props.values[38], 500);
             EXPECT_EQ(seen(turboCalls), (std::vector<std::string>{"clear", "insert 160 1 5"}));
         } else {
             for (int32_t v : props.values) ASSERT_EQ(v, 0x5A5A5A5A) << "the record was changed";
             EXPECT_EQ(seen(turboCalls), std::vector<std::string>{"clear"});
         }
     }},
    {"GetKeyMap", [] { return GetKeyMap(2); },
     [](bool whole) {
         if (whole) {
             const auto map = seen(keyMapSeen);
             EXPECT_EQ(map.size(), 19u);
             EXPECT_NE(std::find(map.begin(), map.end(), std::make_pair(0xA0, 0x1400)), map.end());
         } else {
             const auto map = seen(keyMapSeen);
             EXPECT_TRUE(map.empty()) << map.size() << " entries handed over";
         }
     }},
};

// The relay's rule for one case.
struct Loss {
    const char* name;
    std::function<void(test::AnswerRelay&)> apply;
};

const Loss kLosses[] = {
    {"no report", [](test::AnswerRelay& r) { r.passFirst(0); }},
    {"the first report only", [](test::AnswerRelay& r) { r.passFirst(1); }},
    {"every report cut to 7 bytes", [](test::AnswerRelay& r) { r.cutTo(7); }},
};

TEST(PartialAnswers, LostOrCutReportsFailTheReadAndHandOverNothing) {
    for (const Read& read : kReads) {
        SCOPED_TRACE(read.name);
        world->relay->passAll();
        forget();
        ASSERT_TRUE(read.call()) << "whole answer";
        read.check(true);
        EXPECT_EQ(world->relay->passed(), 2u) << "the answer is expected in two reports";
        for (const Loss& loss : kLosses) {
            SCOPED_TRACE(loss.name);
            loss.apply(*world->relay);
            forget();
            EXPECT_FALSE(read.call());
            read.check(false);
        }
        // The next whole answer is taken as before: nothing of the broken
        // ones is left over.
        world->relay->passAll();
        forget();
        EXPECT_TRUE(read.call()) << "after the broken answers";
        read.check(true);
    }
}

}  // namespace
}  // namespace kvpad
