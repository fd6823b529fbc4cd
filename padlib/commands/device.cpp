/*
 * Device exports built on the command table. Each one either runs a declared Command through
 * run(), or calls exchange() itself, tests the Command's result kind and decodes the reply into
 * the caller's record with a decoder from replies.h. Readers that take a record pointer return
 * false on null before anything is sent. Motor saving sends start, strength and end in that order.
 * The FPS key map is read by repeating one request and feeding each answer to an FpsKmpWalk.
 */
#include "commands/device.h"

#include <map>

#include "commands/profiles.h"
#include "commands/replies.h"

namespace kpad::cmd {

bool setLightProperty(const LightProperties& light) {
    // Both exchanges always go out; success needs both answers.
    const bool colour = run(CLS_SetLightClolor, Payload{1, 1}.be24(uint32_t(light.color)));
    const bool mode =
        run(CLS_SetLightMode, {1, light.enabled, light.brightness, light.speed, light.mode, 0});
    return colour && mode;
}

bool readLightProperty(LightProperties* out) {
    if (!out) return false;
    auto cmd = exchange(CLS_LightProperty);
    // exchange() applies no guard and this Command declares none, so nothing is checked before
    // sending. On any failure out keeps its previous contents, unlike the readers below, which
    // zero it first.
    if (!CLS_LightProperty.result(*cmd)) return false;
    auto light = decodeLight(ByteView(cmd->reply));
    if (!light) return false;
    *out = *light;
    return true;
}

bool readLightEffectProfile(int value, LightEffectProfile* out) {
    if (!out) return false;
    *out = LightEffectProfile{};
    // exchange() ignores the guard, so it is checked here. run() is not used because the reply is
    // still needed for decoding.
    if (!allowed(GetCurrentLightProfileCmd)) return false;
    auto cmd = exchange(GetCurrentLightProfileCmd, {value});
    if (!GetCurrentLightProfileCmd.result(*cmd)) return false;
    auto profile = decodeLightEffectProfile(ByteView(cmd->reply));
    if (!profile) return false;
    *out = *profile;
    return true;
}

std::optional<int> motorTestLevel(int level) {
    if (level < 0 || level > 4) return std::nullopt;
    // Steps of 64 give 0, 64, 128 and 192. Level 4 becomes 255 because 4*64=256 would reach the
    // payload as its low byte, 0.
    return level == 4 ? 255 : level * 64;
}

void motorTest(int left, int right) {
    const auto l = motorTestLevel(left), r = motorTestLevel(right);
    // Out-of-range levels still send the command, without strengths.
    run(CLS_MotorShakeTestCmd, l && r ? Payload{*l, *r, 3} : Payload{});
}

bool setMotorStrength(int left, int right) {
    // Unlike motorTest, an out-of-range level sends nothing and fails.
    if (left < 0 || left > 4 || right < 0 || right > 4) return false;
    return run(CLS_SetMotorShakePowerCmd, {left * 25, right * 25});
}

int saveMotorStrength(int profile, int left, int right) {
    if (!validProfileIndex(profile)) return -1;
    // Wire profiles are one higher, so profile 2 opens with byte 3. The results of all three
    // exchanges are ignored, so 0 only reports a valid index.
    run(CLS_StartSaveProfileCmd, {profile + 1});
    const bool levelsValid = left >= 0 && left <= 4 && right >= 0 && right <= 4;
    // An invalid level does not drop the step: an empty strength command still goes out between
    // start and end.
    run(CLS_SetMotorShakePowerCmd, levelsValid ? Payload{left * 25, right * 25} : Payload{});
    run(CLS_EndSaveProfileCmd);
    return 0;
}

namespace {
template <class Decode>
bool readIdentityWith(const Command<bool>& c, Payload payload, Decode decode, IdentityRecord* out) {
    if (!out) return false;
    *out = IdentityRecord{};
    // The record is already zeroed, so a read refused before Init leaves it empty.
    if (!allowed(c)) return false;
    auto cmd = exchange(c, std::move(payload));
    if (!c.result(*cmd)) return false;
    auto id = decode(ByteView(cmd->reply));
    if (!id) return false;
    *out = *id;
    return true;
}
}  // namespace

bool readIdentity(int which, IdentityRecord* out) {
    return readIdentityWith(GetUSBVerifyCmd, {which}, decodeIdentity, out);
}

bool readIdentityOld(IdentityRecord* out) {
    return readIdentityWith(GetUSBVerifyCmdOld, {}, decodeIdentityOld, out);
}

bool readDpiList(DpiList* out) {
    if (!out) return false;
    *out = DpiList{};
    if (!allowed(GetMouseDPIListCmd)) return false;
    auto cmd = exchange(GetMouseDPIListCmd);
    if (!GetMouseDPIListCmd.result(*cmd)) return false;
    auto list = decodeDpiList(ByteView(cmd->reply));
    if (!list) return false;
    *out = *list;
    return true;
}

bool sendTestCommand(const int32_t* values, int count) {
    constexpr int kPayload = int(kMaxPayload) - 1;  // 60 bytes, always sent in full
    // values[0] is the command code and the rest is the payload. For example, count 5 sends four
    // bytes followed by 56 zeros to fill the 60.
    if (!values || count < 2 || count > kPayload + 1) return false;
    Payload payload;
    for (int i = 1; i < count; ++i) payload.byte(values[i]);
    payload.padTo(size_t(kPayload));
    // The caller's code replaces CLS_TestCmd's 0x00; only the name and result kind come from the
    // table.
    auto cmd = exchange(CLS_TestCmd.name, uint8_t(values[0]), kNoSub, kNoSelector, kSingle,
                        std::move(payload));
    return CLS_TestCmd.result(*cmd);
}

int readFpsKeyMap(int a, int b, char16_t* text, int capacityBytes) {
    FpsKmpWalk walk;
    // The controller counts the pairs; a bad count must not hold the caller
    // forever, so the loop is bounded as well.
    for (int n = 0; n < kMaxFpsKmpExchanges; ++n) {
        // take() expects answer indices 1, 2, ... under an unchanged count. It returns false once
        // an index reaches the count, which ends the loop.
        auto cmd = exchange(GetFPSKMPCmd, {a, b});
        if (!walk.take(decodeFpsKmp(ByteView(cmd->reply)), GetFPSKMPCmd.result(*cmd))) break;
    }
    // A walk that lost a step gives the text of no answer, not a shorter map.
    return copyText(fpsKeyMapText(walk.whole() ? walk.keys() : std::map<uint8_t, uint8_t>{}), text, capacityBytes);
}

}  // namespace kpad::cmd
