// Server side of one interface on the virtual HID bus.
#pragma once

#include <cstdint>
#include <string>

namespace kvpad {

// Creates a listening SOCK_SEQPACKET socket at dir/name, atomically: bound
// under a hidden name, listening, then renamed. Returns the fd or -1 (reason
// in *error).
int listenOnBus(const std::string& dir, const std::string& name, std::string* error);

// Sends one datagram without blocking for long: a peer that does not read
// gets its report dropped after a short wait. False when the peer is gone.
bool sendDatagram(int fd, const uint8_t* data, size_t size);

}  // namespace kvpad
