// Key-map read-back (0x50): any assembled answer.
#include <algorithm>

#include "commands/replies.h"
#include "fuzz_check.h"

namespace {
bool onePage(uint32_t code) {
    int bytes = 0;
    for (int p = 0; p < 4; ++p) bytes += (code >> (8 * p) & 0xFF) != 0;
    return bytes <= 1;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto decoded = kpad::cmd::decodeKeyMap(kpad::ByteView(data, size));
    if (!decoded) return 0;
    const auto& entries = *decoded;
    FUZZ_CHECK(size >= 5);
    FUZZ_CHECK(entries.size() <= (size - 5) / 3);
    for (const auto& e : entries) FUZZ_CHECK(onePage(e.source) && onePage(e.target));
    // Every claimed entry or none at all; a one-report answer's only from
    // inside its frame.
    FUZZ_CHECK(entries.size() == size_t(data[4] / 3));
    if (data[2] <= 1) FUZZ_CHECK(5 + 3 * entries.size() <= std::min<size_t>(size, data[0]));
    return 0;
}
