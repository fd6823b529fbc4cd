// The virtual HID bus's descriptor: the first datagram on every connection,
// standing in for the attributes and capabilities a real HID layer reports.
// Written by the virtual controller and the library's test devices, read by
// the library's bus backend.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "exchange/protocol.h"

namespace kpad {

struct BusDescriptor {
    uint16_t vendorId = kVendorId;
    uint16_t productId = kT8AirProductId;
    uint16_t usagePage = kVendorUsagePage;
    uint16_t inputLength = kReportSize;
};

// "KVHI", then the four fields in the order above, each 16 bits, low byte first.
constexpr char kBusDescriptorMagic[4] = {'K', 'V', 'H', 'I'};
constexpr size_t kBusDescriptorSize = sizeof kBusDescriptorMagic + 4 * sizeof(uint16_t);
using BusDescriptorBytes = std::array<uint8_t, kBusDescriptorSize>;

inline BusDescriptorBytes encodeBusDescriptor(const BusDescriptor& d) {
    BusDescriptorBytes out{};
    std::memcpy(out.data(), kBusDescriptorMagic, sizeof kBusDescriptorMagic);
    const uint16_t fields[4] = {d.vendorId, d.productId, d.usagePage, d.inputLength};
    for (size_t i = 0; i < 4; ++i) {
        out[sizeof kBusDescriptorMagic + 2 * i] = uint8_t(fields[i]);
        out[sizeof kBusDescriptorMagic + 2 * i + 1] = uint8_t(fields[i] >> 8);
    }
    return out;
}

// Nothing unless the datagram is exactly one descriptor.
inline std::optional<BusDescriptor> decodeBusDescriptor(const uint8_t* data, size_t size) {
    if (size != kBusDescriptorSize || std::memcmp(data, kBusDescriptorMagic, sizeof kBusDescriptorMagic) != 0)
        return std::nullopt;
    auto le16 = [&](size_t i) { return uint16_t(data[i] | data[i + 1] << 8); };
    const size_t f = sizeof kBusDescriptorMagic;
    return BusDescriptor{le16(f), le16(f + 2), le16(f + 4), le16(f + 6)};
}

}  // namespace kpad
