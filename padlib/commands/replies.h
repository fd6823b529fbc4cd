// Decoders of the controller's answers: pure functions over the bytes that
// were actually received, so they can be tested and fuzzed on their own.
// None of them reads past the bytes it is given: a count that claims more
// than arrived is cut to what arrived, unless a decoder below says otherwise.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/bytes.h"
#include "exports/karvonitepad.h"

namespace kpad::cmd {

// ---- Profile read-back (0x77) ----

struct TurboEntry {
    int button, first, second;
    bool operator==(const TurboEntry& o) const {
        return button == o.button && first == o.first && second == o.second;
    }
};

struct ProfileStream {
    std::vector<TurboEntry> turbo;  // ascending button order, the first entry of a button winning
    bool whole = false;             // every claimed turbo triple and every block arrived
};

// Fills `out` from the assembled read-back R, block by block; a block that
// did not arrive is skipped and its fields keep their contents. Fewer than
// 20 bytes decode nothing.
ProfileStream decodeProfile(ByteView r, ProfileProperties& out);

// ---- Key map (0x50) ----

struct KeyMapEntry {
    uint32_t source, target;
    bool operator==(const KeyMapEntry& o) const {
        return source == o.source && target == o.target;
    }
};

// A byte placed on the key-code page its type nibble names (0: bits 0-7,
// 2: bits 8-15, 1: bits 16-23, 3: bits 24-31, other: bits 0-7).
uint32_t onPage(uint8_t typeNibble, uint8_t byte);

// The entries of an assembled key-map answer (R[2] fragment count, R[4]
// byte count); nullopt unless every claimed entry is there. A one-report
// answer is copied whole, zero padding included, so its frame length bounds
// what it carries.
std::optional<std::vector<KeyMapEntry>> decodeKeyMap(ByteView r);

// ---- Macros (0x79) ----

// The bytes handed to the program one by one: all of R, or none when R is
// shorter than 8 bytes.
Bytes macroBytes(ByteView r);

// ---- Lighting (0x4A, 0x71) ----

// From a fragmented 0x4A answer of at least 21 bytes.
std::optional<LightProperties> decodeLight(ByteView r);
// d[4..10]; nullopt when they did not all arrive.
std::optional<LightEffectProfile> decodeLightEffectProfile(ByteView r);

// ---- Identity (0x84, 0x09) and DPI list ----

std::optional<IdentityRecord> decodeIdentity(ByteView r);     // 0x84, >= 17 bytes
std::optional<IdentityRecord> decodeIdentityOld(ByteView r);  // 0x09, >= 15 bytes
std::optional<DpiList> decodeDpiList(ByteView r);             // d[4..19]

// ---- FPS key map (0x6C sub-code 5) ----

struct FpsKmpStep {
    int count = -1;  // -1 without an answer: the loop ends
    int index = -1;
    std::optional<std::pair<uint8_t, uint8_t>> pair;  // key, value
};

FpsKmpStep decodeFpsKmp(ByteView r);

// One walk through the FPS key map, one step per exchange. Whole when every
// step came intact with its pair, the count stayed the same and the index
// ran from 1 up to the count (or one step of count 0 and index 0).
class FpsKmpWalk {
public:
    // Takes one step; false once the walk has reached its end.
    bool take(const FpsKmpStep& step, bool intact);
    bool whole() const { return ended_ && inOrder_; }
    // The pairs so far, the first value of a key winning.
    const std::map<uint8_t, uint8_t>& keys() const { return keys_; }

private:
    std::map<uint8_t, uint8_t> keys_;
    int steps_ = 0;
    int count_ = -1;
    bool inOrder_ = true;
    bool ended_ = false;
};

// [{"key":"value"},...] in ascending key order, UTF-16.
std::u16string fpsKeyMapText(const std::map<uint8_t, uint8_t>& keys);

// Copies as many whole characters of s as fit in capacityBytes (none when
// text is null) and returns the full length of s in bytes.
int copyText(const std::u16string& s, char16_t* text, int capacityBytes);

}  // namespace kpad::cmd
