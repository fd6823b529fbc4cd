#include "commands/macros.h"

#include <atomic>

#include "commands/replies.h"

namespace kpad::cmd {

namespace {
// Registration may race with a read-back on another thread, hence atomic.
std::atomic<KpByteFn> macroByteFn{nullptr};
}  // namespace

void setMacroByteFn(KpByteFn fn) { macroByteFn.store(fn); }

std::optional<Payload> macroStepPayload(const int32_t* values, int count) {
    if (count < 0 || count > kMaxMacroValues || (count > 0 && !values)) return std::nullopt;
    Payload p;
    for (int i = 0; i < count; ++i) {
        if (i == 3 || i == 4)
            p.be16(uint32_t(values[i]));
        else
            p.byte(values[i]);
    }
    return p;
}

bool saveMacroRecord(const int32_t* values, int count) {
    auto payload = macroStepPayload(values, count);
    if (!payload) return false;
    return run(CLS_SaveMacroRecordCmd, std::move(*payload));
}

bool readBackMacros(int a) {
    auto cmd = exchange(CLS_GetMacroCmd, {a});
    // Nothing of an answer that did not arrive whole: the program would take
    // the macros before the gap for all of them.
    if (!CLS_GetMacroCmd.result(*cmd)) return false;
    if (auto fn = macroByteFn.load()) {
        for (uint8_t b : macroBytes(ByteView(cmd->reply))) fn(b);
    }
    return true;
}

}  // namespace kpad::cmd
