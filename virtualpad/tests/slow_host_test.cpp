// A host that sends commands but never reads the answers must neither lock
// up the controller nor make it hold an ever longer queue.
#include <gtest/gtest.h>

#include "flooder.h"
#include "raw_client.h"
#include "temp_dir.h"
#include "virtual_controller.h"

namespace kvpad {
namespace {

using test::Flooder;
using test::outputReport;
using test::RawClient;

class SlowHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        VirtualController::Options o;
        o.busDir = dir.path();
        pad = std::make_unique<VirtualController>(o);
        std::string err;
        ASSERT_TRUE(pad->start(&err)) << err;
    }
    test::TempDir dir;
    std::unique_ptr<VirtualController> pad;
};

TEST_F(SlowHostTest, HostThatNeverReadsIsDisconnectedAndTold) {
    testing::internal::CaptureStderr();
    {
        Flooder flood(pad->socketPath());
        EXPECT_TRUE(flood.waitDisconnects(1)) << "the flood ran out of time without being cut off";
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("does not read"), std::string::npos) << err;

    // A host that reads is served as before.
    RawClient c;
    ASSERT_TRUE(c.connect(pad->socketPath()));
    ASSERT_TRUE(c.send(outputReport(0x5C, 0, {})));
    EXPECT_TRUE(c.receiveCode(0x5C, 5000));
}

TEST_F(SlowHostTest, UnplugAndStopAreServedDuringAFlood) {
    testing::internal::CaptureStderr();
    {
        Flooder flood(pad->socketPath());
        ASSERT_TRUE(flood.waitSent(100));
        EXPECT_TRUE(pad->command("unplug"));
        EXPECT_FALSE(flood.ranOutOfTime()) << "unplug waited for the flood to end";
    }
    EXPECT_TRUE(pad->command("plug"));
    {
        Flooder flood(pad->socketPath());
        ASSERT_TRUE(flood.waitSent(100));
        pad->stop();
        EXPECT_FALSE(flood.ranOutOfTime()) << "stop waited for the flood to end";
    }
    testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace kvpad
