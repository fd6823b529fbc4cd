#include "commands/replies.h"

#include <algorithm>
#include <cstring>

namespace kpad::cmd {

namespace {

// Copies `count` answer bytes from r[from] into out.values[first...].
void take(ByteView r, size_t from, ProfileProperties& out, int first, int count) {
    for (int i = 0; i < count; ++i) out.values[first + i] = r.u8(from + size_t(i));
}

}  // namespace

ProfileStream decodeProfile(ByteView r, ProfileProperties& out) {
    if (r.size() < 20) return {};

    // R[5] counts the turbo bytes; whole triples only. The cursor P follows
    // the claimed count (so a short answer skips every block below), while
    // only triples that arrived are read.
    const size_t claimed = r.u8(5) / 3;
    const size_t arrived = (r.size() - 6) / 3;
    std::map<int, TurboEntry> turbo;  // ordered by button, first entry wins
    for (size_t i = 0; i < std::min(claimed, arrived); ++i) {
        const size_t at = 6 + 3 * i;
        TurboEntry e{r.u8(at), r.u8(at + 1), r.u8(at + 2)};
        turbo.emplace(e.button, e);
    }
    size_t p = 5 + 3 * claimed;  // index of the last byte consumed
    bool whole = claimed <= arrived;
    // Whether a block needing `need` bytes arrived; one that did not leaves
    // the stream short of whole.
    auto arrivedUpTo = [&](size_t need) {
        whole = whole && r.has(need);
        return r.has(need);
    };

    // Each block: the bytes it needs beyond P, whether it starts with an
    // uninterpreted section byte, where its values go and how many there are.
    if (arrivedUpTo(p + 18)) {  // triggers
        take(r, p + 2, out, 0, 16);
        p += 17;
    }
    if (arrivedUpTo(p + 22)) {  // sticks
        take(r, p + 2, out, 16, 20);
        p += 21;
    }
    if (arrivedUpTo(p + 20)) {  // stick extras, no section byte
        take(r, p + 1, out, 46, 10);
        p += 10;
    }
    if (arrivedUpTo(p + 4)) {  // vibration
        take(r, p + 2, out, 36, 2);
        p += 3;
    }
    if (arrivedUpTo(p + 11)) {  // motion sensing
        out.values[38] = int32_t(r.be16(p + 2));
        take(r, p + 4, out, 39, 4);  // reverseY, enabled, enableMapping, triggerMode
        out.values[45] = r.u8(p + 8);  // triggerKey
        out.values[43] = r.u8(p + 9);  // deadZone
        out.values[44] = r.u8(p + 10);  // mappingMode
        p += 10;
    }

    ProfileStream stream;
    stream.whole = whole;
    stream.turbo.reserve(turbo.size());
    for (const auto& kv : turbo) stream.turbo.push_back(kv.second);
    return stream;
}

uint32_t onPage(uint8_t typeNibble, uint8_t byte) {
    switch (typeNibble) {
    case 2: return uint32_t(byte) << 8;
    case 1: return uint32_t(byte) << 16;
    case 3: return uint32_t(byte) << 24;
    default: return byte;
    }
}

std::optional<std::vector<KeyMapEntry>> decodeKeyMap(ByteView r) {
    if (!r.has(5)) return std::nullopt;
    // A one-report answer is copied whole, zero padding included, so only
    // its frame length tells what it carries: bytes 0 to L-1, as in any
    // last fragment. A multi-report answer holds only what its frames
    // carried.
    const bool oneReport = r.u8(2) <= 1;
    const size_t carried = oneReport ? std::min<size_t>(r.size(), r.u8(0)) : r.size();
    if (carried < 5) return std::nullopt;  // not even its byte count
    const size_t claimed = r.u8(4) / 3;
    if (claimed > (carried - 5) / 3) return std::nullopt;
    std::vector<KeyMapEntry> entries;
    entries.reserve(claimed);
    for (size_t k = 0; k < claimed; ++k) {
        const size_t at = 5 + 3 * k;
        const uint8_t type = r.u8(at);
        entries.push_back({onPage(type >> 4, r.u8(at + 1)), onPage(type & 0x0F, r.u8(at + 2))});
    }
    return entries;
}

Bytes macroBytes(ByteView r) {
    Bytes out;
    if (!r.has(8)) return out;
    out.reserve(r.size());
    for (size_t i = 0; i < r.size(); ++i) out.push_back(r.u8(i));
    return out;
}

std::optional<LightProperties> decodeLight(ByteView r) {
    if (!r.has(21)) return std::nullopt;
    LightProperties l{};
    l.enabled = r.u8(12);
    l.brightness = r.u8(13);
    l.speed = r.u8(14);
    l.mode = r.u8(15);
    l.color = int32_t(r.be24(18));
    return l;
}

std::optional<LightEffectProfile> decodeLightEffectProfile(ByteView r) {
    if (!r.has(11)) return std::nullopt;
    LightEffectProfile p{};
    for (int i = 0; i < 7; ++i) p.e[i] = r.u8(4 + size_t(i));
    return p;
}

std::optional<IdentityRecord> decodeIdentity(ByteView r) {
    if (!r.has(17)) return std::nullopt;
    return IdentityRecord{r.be24(4), r.be24(7), r.be32(10), r.be24(14)};
}

std::optional<IdentityRecord> decodeIdentityOld(ByteView r) {
    if (!r.has(15)) return std::nullopt;
    // The first value includes the status byte d[2].
    return IdentityRecord{r.be24(2), r.be24(5), r.be24(8), r.be24(11)};
}

std::optional<DpiList> decodeDpiList(ByteView r) {
    if (!r.has(20)) return std::nullopt;
    DpiList d{};
    for (int i = 0; i < 4; ++i) d.dpi[i] = int32_t(r.be32(4 + 4 * size_t(i)));
    return d;
}

FpsKmpStep decodeFpsKmp(ByteView r) {
    FpsKmpStep s;
    if (r.size() > 6) {
        s.count = r.u8(4);
        s.index = r.u8(5);
    }
    if (r.size() > 7) s.pair = std::make_pair(r.u8(6), r.u8(7));
    return s;
}

bool FpsKmpWalk::take(const FpsKmpStep& step, bool intact) {
    if (step.pair) keys_.emplace(step.pair->first, step.pair->second);
    const bool first = steps_ == 0;
    const bool expected = step.index == steps_ + 1 || (first && step.count == 0 && step.index == 0);
    inOrder_ = inOrder_ && intact && step.pair && (first || step.count == count_) && expected;
    count_ = step.count;
    ++steps_;
    ended_ = step.index >= step.count;
    return !ended_;
}

std::u16string fpsKeyMapText(const std::map<uint8_t, uint8_t>& keys) {
    auto u16 = [](const std::string& s) { return std::u16string(s.begin(), s.end()); };
    std::u16string text = u"[";
    bool first = true;
    for (const auto& [key, value] : keys) {
        if (!first) text += u",";
        first = false;
        text += u16("{\"" + std::to_string(key) + "\":\"" + std::to_string(value) + "\"}");
    }
    text += u"]";
    return text;
}

int copyText(const std::u16string& s, char16_t* text, int capacityBytes) {
    if (text && capacityBytes > 0) {
        const size_t chars = std::min(s.size(), size_t(capacityBytes) / sizeof(char16_t));
        std::memcpy(text, s.data(), chars * sizeof(char16_t));
    }
    return int(s.size() * sizeof(char16_t));
}

}  // namespace kpad::cmd
