#include "commands/profiles.h"

#include <array>
#include <atomic>

#include "commands/replies.h"
#include "exchange/exchange.h"

namespace kpad::cmd {

namespace {
// Registration may race with a read-back on another thread, hence atomics.
std::atomic<KpVoidFn> clearKeyMapFn{nullptr};
std::atomic<KpInsertMapFn> insertMapFn{nullptr};
std::atomic<KpKeyMapFn> addKeyMapFn{nullptr};
}  // namespace

void setClearKeyMapFn(KpVoidFn fn) { clearKeyMapFn.store(fn); }
void setInsertMapFn(KpInsertMapFn fn) { insertMapFn.store(fn); }
void setAddKeyMapFn(KpKeyMapFn fn) { addKeyMapFn.store(fn); }

bool startSaveProfile(int profile) {
    if (!validProfileIndex(profile)) return false;
    return run(CLS_StartSaveProfileCmd, {profile + 1});
}

int currentActiveProfile(int* profile) {
    if (!profile) return -1;
    auto cmd = exchange(CLS_GetCurrrentActiveProfileCmd);
    ByteView r(cmd->reply);
    if (cmd->result == -1 || !r.has(4)) return -1;
    if (r.u8(1) != CLS_GetCurrrentActiveProfileCmd.code) return -2;
    *profile = r.u8(2);
    return 0;
}

void readBackProfile(int profile, ProfileProperties* out) {
    if (!out) return;
    Payload payload;
    if (profile >= 1 && profile <= 4) payload.byte(profile);
    auto cmd = exchange(CLS_GetPropertiesCmd, std::move(payload));

    const auto entries = decodeProfile(ByteView(cmd->reply), *out);
    // The program rebuilds its turbo table from these calls, so the clear
    // comes even when nothing was read.
    if (auto clear = clearKeyMapFn.load()) clear();
    if (auto insert = insertMapFn.load()) {
        for (const auto& e : entries) insert(e.button, e.first, e.second);
    }
}

void readBackKeyMap(int profile) {
    auto cmd = exchange(CLS_GetKeyMapCmd, {profile});
    const auto entries = decodeKeyMap(ByteView(cmd->reply));
    if (auto add = addKeyMapFn.load()) {
        for (const auto& e : entries) add(int32_t(e.source), int32_t(e.target));
    }
}

bool writeHandleMode(int mode) {
    std::array<uint8_t, kReportSize> report{};
    report[0] = kOutputReportId;
    report[1] = 0x01;
    report[2] = uint8_t(mode);
    return writeRaw(report);
}

}  // namespace kpad::cmd
