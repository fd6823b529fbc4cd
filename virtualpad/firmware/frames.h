// How the controller lays out its input reports.
#pragma once

#include <initializer_list>

#include "firmware/machine.h"

namespace kvpad::fw {

// An input report in the common frame: d[0] frame length, d[1] code, then
// the given bytes; the terminator 0x01 follows them.
Report frame(uint8_t code, std::initializer_list<uint8_t> rest);
Report frame(uint8_t code, const std::vector<uint8_t>& rest, bool terminator = true);

// Answer of a sub-coded command: d[2] sub-code echo, d[3] accepted flag,
// d[4] onward the values (a setter's value is the accepted flag again).
Report subAnswer(uint8_t code, int sub, bool ok, std::vector<uint8_t> values);

// A long answer in fragments (see frames.cpp for the layout).
void fragmented(uint8_t code, int sub, const std::vector<uint8_t>& body, std::vector<Report>& out);

// Appends the low `bytes` bytes of x, high byte first; be16/24/32 read them back.
void be(std::vector<uint8_t>& v, uint32_t x, int bytes);
inline uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint32_t be24(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 16 | be16(p + 1); }
inline uint32_t be32(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 24 | be24(p + 1); }

// A duration in whole milliseconds, as the 16-bit fields of macro steps hold it.
uint16_t clamp16(Clock::duration d);

}  // namespace kvpad::fw
