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
    if (!wholeAnswer(*cmd) || !r.has(4)) return -1;
    if (r.u8(1) != CLS_GetCurrrentActiveProfileCmd.code) return -2;
    *profile = r.u8(2);
    return 0;
}

bool readBackProfile(int profile, ProfileProperties* out) {
    if (!out) return false;
    Payload payload;
    if (profile >= 1 && profile <= 4) payload.byte(profile);
    auto cmd = exchange(CLS_GetPropertiesCmd, std::move(payload));

    // Decoded into a copy: the caller's record changes only when every
    // block arrived, never into a mix of old values and new ones.
    ProfileProperties read = *out;
    const ProfileStream stream = decodeProfile(ByteView(cmd->reply), read);
    const bool whole = CLS_GetPropertiesCmd.result(*cmd) && stream.whole;
    if (whole) *out = read;
    // The program rebuilds its turbo table from these calls, so the clear
    // comes even when nothing was read.
    if (auto clear = clearKeyMapFn.load()) clear();
    if (auto insert = insertMapFn.load(); insert && whole) {
        for (const auto& e : stream.turbo) insert(e.button, e.first, e.second);
    }
    return whole;
}

bool readBackKeyMap(int profile) {
    auto cmd = exchange(CLS_GetKeyMapCmd, {profile});
    // Collected first, handed over only when whole: a caller never mistakes
    // the entries before a lost fragment for the whole map.
    const auto entries = decodeKeyMap(ByteView(cmd->reply));
    if (!CLS_GetKeyMapCmd.result(*cmd) || !entries) return false;
    if (auto add = addKeyMapFn.load()) {
        for (const auto& e : *entries) add(int32_t(e.source), int32_t(e.target));
    }
    return true;
}

bool writeHandleMode(int mode) {
    std::array<uint8_t, kReportSize> report{};
    report[0] = kOutputReportId;
    report[1] = 0x01;
    report[2] = uint8_t(mode);
    return writeRaw(report);
}

}  // namespace kpad::cmd
