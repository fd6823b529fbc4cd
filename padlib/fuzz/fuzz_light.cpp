// Light property (0x4A) and light-effect profile (0x71) answers.
#include "commands/replies.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const kpad::ByteView r(data, size);
    // decodeLight must succeed exactly when 21 or more bytes arrived, and its color must fit
    // 0xRRGGBB.
    if (auto l = kpad::cmd::decodeLight(r)) {
        FUZZ_CHECK(size >= 21);
        FUZZ_CHECK(l->color >= 0 && l->color <= 0xFFFFFF);
    } else {
        FUZZ_CHECK(size < 21);
    }
    // No length rule for effect profiles: only that each decoded value fits one byte.
    if (auto e = kpad::cmd::decodeLightEffectProfile(r)) {
        for (int v : e->e) FUZZ_CHECK(v >= 0 && v <= 0xFF);
    }
    return 0;
}
