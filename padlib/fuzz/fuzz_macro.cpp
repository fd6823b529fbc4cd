// Macro read-back (0x79): the byte stream handed to the program.
#include <cstring>

#include "commands/replies.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto bytes = kpad::cmd::macroBytes(kpad::ByteView(data, size));
    if (size < 8) {
        FUZZ_CHECK(bytes.empty());
    } else {
        FUZZ_CHECK(bytes.size() == size && std::memcmp(bytes.data(), data, size) == 0);
    }
    return 0;
}
