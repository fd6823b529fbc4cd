// One library instance per test process, on a private virtual bus, with one
// scripted controller ("ctl") connected before each test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "fake_device.h"

namespace kpad::test {

class LibraryTest : public ::testing::Test {
protected:
    // Clears the controller's rule and its received reports, makes sure it
    // is plugged in and the library has it open.
    void SetUp() override;

    static FakeBus& bus();
    static FakeDevice& device();

    // Rule helper: answers every output report whose code byte (byte 2)
    // equals `code` with the given input reports.
    static void answerCode(uint8_t code, std::vector<Bytes> answers);
    // Rule helper: answers every report with its code, then the sub-code
    // echo (for 0x67..0x76, 0x84 and 0x80 style sub-coded commands pass
    // withSub) or status 1, then `rest`.
    static void answerAll(const Bytes& rest = {}, bool withSub = false);

    // The fixture owns the presence callback (first registration wins):
    // every value it received, oldest first.
    static std::vector<int> presenceEvents();
    // Whether the library still held the device when each value was reported.
    static std::vector<bool> presenceWhileOpen();
    static void clearPresenceEvents();
    // Blocks until the presence callback has received `count` values.
    static bool waitPresenceEvents(size_t count, int timeoutMs);
    // Blocks until the library holds an open interface (or none).
    static bool waitOpen(bool open, int timeoutMs);
};

}  // namespace kpad::test
