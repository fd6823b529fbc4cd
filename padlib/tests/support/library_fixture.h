// One library instance per test process, on a private virtual bus, with one
// scripted controller ("ctl") connected before each test.
#pragma once

#include <gtest/gtest.h>

#include "fake_device.h"

namespace kpad::test {

class LibraryTest : public ::testing::Test {
protected:
    // Clears the controller's rule and its received reports, makes sure it
    // is connected and the library has it open.
    void SetUp() override;

    static FakeBus& bus();
    static FakeDevice& device();

    // Rule helper: answers every output report whose code byte (byte 2)
    // equals `code` with the given input reports.
    static void answerCode(uint8_t code, std::vector<Bytes> answers);
    // Rule helper: echoes an answer for every report: code, then status 1
    // (or the sub-code echo), then `rest`.
    static void answerAll(const Bytes& rest = {});
};

}  // namespace kpad::test
