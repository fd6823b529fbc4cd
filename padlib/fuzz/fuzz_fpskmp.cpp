// FPS key map (0x6C sub-code 5): a run of answers, each prefixed by its
// length byte, walked as the export does, then copied into a buffer of
// exactly the capacity the last two input bytes ask for.
#include <algorithm>
#include <map>
#include <memory>

#include "commands/replies.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int capacity = int(data[size - 2]) << 8 | data[size - 1];
    size -= 2;

    kpad::cmd::FpsKmpWalk walk;
    size_t at = 0;
    int steps = 0;
    for (int n = 0; n < 256 && at < size; ++n) {
        const size_t claimed = data[at++];
        const size_t len = std::min(claimed, size - at);
        const auto step = kpad::cmd::decodeFpsKmp(kpad::ByteView(data + at, len));
        at += len;
        FUZZ_CHECK(step.count >= -1 && step.count <= 255 && step.index >= -1 && step.index <= 255);
        ++steps;
        if (!walk.take(step, true)) break;
    }
    // A whole walk has at most one pair per step.
    FUZZ_CHECK(!walk.whole() || walk.keys().size() <= size_t(steps));
    const std::u16string text = kpad::cmd::fpsKeyMapText(walk.keys());
    FUZZ_CHECK(text.front() == u'[' && text.back() == u']');

    // A heap block of exactly `capacity` bytes: ASan reports any write past it.
    std::unique_ptr<char[]> buf(new char[size_t(capacity)]);
    const int full = kpad::cmd::copyText(text, reinterpret_cast<char16_t*>(buf.get()), capacity);
    FUZZ_CHECK(full == int(text.size() * 2));
    FUZZ_CHECK(kpad::cmd::copyText(text, nullptr, capacity) == full);
    return 0;
}
