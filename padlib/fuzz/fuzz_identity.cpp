// Identity (0x84, 0x09) and DPI list answers.
#include "commands/replies.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kpad::ByteView r(data, size);
    // A decoded identity must keep its 24-bit fields below 0x1000000; a refusal is allowed only
    // under 17 bytes, so every longer answer must decode.
    if (auto id = kpad::cmd::decodeIdentity(r)) {
        FUZZ_CHECK(id->project <= 0xFFFFFF && id->secondId <= 0xFFFFFF && id->hardwareVersion <= 0xFFFFFF);
    } else {
        FUZZ_CHECK(size < 17);
    }
    // The old layout's rule: its version fits 24 bits, and it may refuse only under 15 bytes.
    if (auto id = kpad::cmd::decodeIdentityOld(r)) {
        FUZZ_CHECK(id->version <= 0xFFFFFF);
    } else {
        FUZZ_CHECK(size < 15);
    }
    // The DPI list must decode exactly when 20 or more bytes arrived.
    FUZZ_CHECK(kpad::cmd::decodeDpiList(r).has_value() == (size >= 20));
    return 0;
}
