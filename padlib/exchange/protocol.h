// The controller's HID protocol constants, spelled once for the device
// library, the virtual controller and their tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kpad {

constexpr uint16_t kVendorId = 0x2345;
// Product IDs of the controller family; all speak the same protocol.
constexpr std::array<uint16_t, 3> kProductIds = {0xE00B, 0xE02F, 0xE02D};
// The T8 Air, which the virtual controller plays by default.
constexpr uint16_t kT8AirProductId = 0xE02D;

// Commands and answers travel on the vendor-defined page; the controller's
// keyboard interface (generic desktop page) has the same IDs and is skipped.
constexpr uint16_t kVendorUsagePage = 0xFFA0;
constexpr uint16_t kKeyboardUsagePage = 0x0001;

constexpr size_t kReportSize = 64;  // output and input reports, report ID included
constexpr size_t kDataSize = kReportSize - 1;  // data bytes after the report ID
constexpr uint8_t kOutputReportId = 0x05;  // host to controller
constexpr uint8_t kInputReportId = 0x04;   // controller to host

}  // namespace kpad
