#include <gtest/gtest.h>
#include "firmware.h"
TEST(Firmware, Placeholder) { kvpad::Firmware f; EXPECT_EQ(f.addressedProfile(), 1); }
