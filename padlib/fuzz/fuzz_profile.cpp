// Profile read-back (0x77): any assembled answer.
#include "commands/replies.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProfileProperties out;
    for (auto& v : out.values) v = -1;
    const auto stream = kpad::cmd::decodeProfile(kpad::ByteView(data, size), out);
    const auto& entries = stream.turbo;

    FUZZ_CHECK(size >= 20 || entries.empty());
    FUZZ_CHECK(entries.size() <= (size > 6 ? (size - 6) / 3 : 0));
    for (size_t i = 1; i < entries.size(); ++i) FUZZ_CHECK(entries[i - 1].button < entries[i].button);
    for (int i = 0; i < 56; ++i) {
        const int32_t limit = i == 38 ? 0xFFFF : 0xFF;  // the motion sensitivity is 16 bit
        FUZZ_CHECK(out.values[i] >= -1 && out.values[i] <= limit);
        // A whole stream leaves no field as it was.
        FUZZ_CHECK(!stream.whole || out.values[i] != -1);
    }
    return 0;
}
