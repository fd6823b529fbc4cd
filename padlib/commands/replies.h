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

// Fills `out` from the assembled read-back R, block by block; a block that
// did not arrive is skipped and its fields keep their contents. Returns the
// turbo entries in ascending button order, the first entry of a button
// winning. Fewer than 20 bytes decode nothing.
std::vector<TurboEntry> decodeProfile(ByteView r, ProfileProperties& out);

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
// byte count). A one-report answer whose count claims more whole entries
// than its frame carries gives none. A multi-report answer gives as many
// of the claimed entries as arrived: it is short when a fragment was lost.
std::vector<KeyMapEntry> decodeKeyMap(ByteView r);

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

// [{"key":"value"},...] in ascending key order, UTF-16.
std::u16string fpsKeyMapText(const std::map<uint8_t, uint8_t>& keys);

// Copies as many whole characters of s as fit in capacityBytes (none when
// text is null) and returns the full length of s in bytes.
int copyText(const std::u16string& s, char16_t* text, int capacityBytes);

}  // namespace kpad::cmd
