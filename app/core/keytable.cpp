/*
 * Builds the name-to-code and code-to-name maps from four fixed lists, one per kind of target,
 * shifting each list's values into its own byte so the kind can be read back from the code's
 * range. buildKeyTables must run before keyNameOf finds anything. defaultKeyMap builds the tables
 * itself when they are empty. keyKindOf and keyTargetByte undo the shift.
 */
#include "keytable.h"

#include <utility>

// Filled by buildKeyTables; each name appears once.
QMap<QString, quint32> keyCodeTable;
// Inverse of keyCodeTable, derived only after keyCodeTable is complete.
QMap<quint32, QString> keyNameTable;

namespace {

// One list entry: a name and its value before it is shifted into its byte.
struct NamedCode {
    const char* name;
    quint32 value;
};

// Byte 0: controller inputs.
const NamedCode controllerInputs[] = {
    {"A", 0xA0}, {"B", 0xA1}, {"X", 0xA2}, {"Y", 0xA3}, {"LB", 0xA4}, {"RB", 0xA7},
    {"LT", 0xA5}, {"RT", 0xA8}, {"L", 0xA6}, {"LS", 0xA6}, {"R", 0xA9}, {"RS", 0xA9},
    {"BACK", 0xAA}, {"STR", 0xAB}, {"HM", 0xAD},
    {"LFT", 0xD1}, {"RGT", 0xD2}, {"UP", 0xD3}, {"DOWN", 0xD4}, {"M1", 1}, {"M2", 2},
    {"LSLFT", 0xE1}, {"LSRGT", 0xE2}, {"LSUP", 0xE3}, {"LSDWN", 0xE4},
    {"LSLFTUP", 0xE5}, {"LSLFTDWN", 0xE6}, {"LSRGTUP", 0xE7}, {"LSRGTDWN", 0xE8},
    {"RSLFT", 0xF1}, {"RSRGT", 0xF2}, {"RSUP", 0xF3}, {"RSDWN", 0xF4},
    // Right stick diagonals run left-up, right-up, left-down, right-down.
    {"RSLFTUP", 0xF5}, {"RSRGTUP", 0xF6}, {"RSLFTDOWN", 0xF7}, {"RSRGTDOWN", 0xF8},
};

// Byte 1: keyboard keys by HID usage (page 0x07).
const NamedCode keyboardKeys[] = {
    {"ESC", 0x29}, {"F1", 0x3A}, {"F2", 0x3B}, {"F3", 0x3C}, {"F4", 0x3D}, {"F5", 0x3E},
    {"F6", 0x3F}, {"F7", 0x40}, {"F8", 0x41}, {"F9", 0x42}, {"F10", 0x43}, {"F11", 0x44},
    {"F12", 0x45},
    {"Piont", 0x35}, {"1", 0x1E}, {"2", 0x1F}, {"3", 0x20}, {"4", 0x21}, {"5", 0x22},
    {"6", 0x23}, {"7", 0x24}, {"8", 0x25}, {"9", 0x26}, {"0", 0x27}, {"Dec", 0x2D},
    {"Ep", 0x2E}, {"Bck", 0x2A},
    {"Tab", 0x2B}, {"KQ", 0x14}, {"KW", 0x1A}, {"KE", 0x08}, {"KR", 0x15}, {"KT", 0x17},
    {"KY", 0x1C}, {"KU", 0x18}, {"KI", 0x0C}, {"KO", 0x12}, {"KP", 0x13}, {"K31", 0x2F},
    {"K32", 0x30}, {"K33", 0x31},
    {"Caps", 0x39}, {"KA", 0x04}, {"KS", 0x16}, {"KD", 0x07}, {"KF", 0x09}, {"KG", 0x0A},
    {"KH", 0x0B}, {"KJ", 0x0D}, {"KK", 0x0E}, {"KL", 0x0F}, {"KSemi", 0x33}, {"Comma", 0x34},
    {"Enter", 0x28},
    {"Shift", 0xE1}, {"KZ", 0x1D}, {"KX", 0x1B}, {"KC", 0x06}, {"KV", 0x19}, {"KB", 0x05},
    {"KN", 0x11}, {"KM", 0x10}, {"Com", 0x36}, {"Pt", 0x37}, {"Sla", 0x38}, {"Shift2", 0xE5},
    {"Ctr", 0xE0}, {"Win", 0xE7}, {"Alt", 0xE2}, {"Space", 0x2C}, {"Alt2", 0xE6}, {"Ctr2", 0xE4},
    {"Ins", 0x49}, {"Del", 0x4C}, {"Home", 0x4A}, {"End", 0x4D}, {"pgUp", 0x4B}, {"PgDw", 0x4E},
    {"KUp", 0x52}, {"KLft", 0x50}, {"KDow", 0x51}, {"KRgt", 0x4F},
    {"Num", 0x53}, {"Xie", 0x54}, {"Pointer", 0x55}, {"Mus", 0x56}, {"NumPlus", 0x57},
    {"NumEnter", 0x58}, {"Num1", 0x59}, {"Num2", 0x5A}, {"Num3", 0x5B}, {"Num4", 0x5C},
    {"Num5", 0x5D}, {"Num6", 0x5E}, {"Num7", 0x5F}, {"Num8", 0x60}, {"Num9", 0x61},
    {"Num0", 0x62}, {"NumDEL", 0x63},
};

// Byte 2: mouse buttons.
const NamedCode mouseButtons[] = {
    {"mouseLft", 1}, {"mouseRgt", 2}, {"mouseMid", 3}, {"mouseUp", 4},
    {"mouseDwn", 5}, {"mouseAdv", 6}, {"mouseBck", 7},
};

// Byte 3: media keys.
const NamedCode mediaKeys[] = {
    {"addVoice", 0xE9}, {"delVoice", 0xEA}, {"muteVoice", 0xE2}, {"startVoice", 0xB0},
    {"stopVoice", 0xB1}, {"screenshot", 0xD3}, {"moreTask", 0x40}, {"pageUp", 0x4B},
    {"pageDown", 0x4E},
};

// The controller inputs that get an entry in defaultKeyMap; the resulting QMap orders them by
// name, not by this list.
const char* const remappableButtons[] = {
    "LT", "LB", "L", "UP", "LFT", "RGT", "DOWN", "RT", "RB", "Y",
    "B", "X", "A", "R", "BACK", "HM", "STR", "M1", "M2",
};

// Shifts each value into the byte given by shift. E.g. keyboard "KQ" 0x14 with shift 8 becomes
// 0x1400, and media "addVoice" 0xE9 with shift 24 becomes 0xE9000000, which is why values are
// quint32.
template <size_t N>
void addAll(const NamedCode (&list)[N], int shift)
{
    for (const NamedCode& entry : list)
        keyCodeTable.insert(QString::fromLatin1(entry.name), entry.value << shift);
}

} // namespace

void buildKeyTables()
{
    // Clearing first lets a repeated call rebuild the tables without leaving stale entries.
    keyCodeTable.clear();
    addAll(controllerInputs, 0);
    addAll(keyboardKeys, 8);
    addAll(mouseButtons, 16);
    addAll(mediaKeys, 24);

    keyNameTable.clear();
    // Iterating in name order and overwriting means the last name in that order wins a shared
    // code; e.g. 0xA6 maps to "LS" rather than "L".
    for (auto it = keyCodeTable.cbegin(); it != keyCodeTable.cend(); ++it)
        keyNameTable.insert(it.value(), it.key());

}

QMap<QString, QVector<int>> defaultKeyMap()
{
    // Builds the tables on demand, so a key map can be made before anything else has called
    // buildKeyTables.
    if (keyCodeTable.isEmpty())
        buildKeyTables();
    QMap<QString, QVector<int>> map;
    for (const char* button : remappableButtons) {
        const QString name = QString::fromLatin1(button);
        // Each button starts mapped to its own controller code, e.g. "A" -> [0xA0, 0]; controller
        // codes fit in int without changing sign.
        map.insert(name, QVector<int>{int(keyCodeTable.value(name)), 0});
    }
    return map;
}

QString keyNameOf(quint32 code)
{
    // Returns an empty QString for a code with no name, including every call made before the
    // tables are built.
    return keyNameTable.value(code);
}

KeyKind keyKindOf(quint32 code)
{
    // For example, mouseMid 3 << 16 = 0x30000 is above 0xFF00 and at most 0xFFFFFF, so it is
    // Mouse.
    if (code < 0x100u)
        return KeyKind::Controller;
    if (code <= 0xFF00u)
        return KeyKind::Keyboard;
    if (code <= 0xFFFFFFu)
        return KeyKind::Mouse;
    return KeyKind::Media;
}

int keyTargetByte(quint32 code)
{
    // Shifts the code back down by its kind's byte; e.g. 0xE9000000 gives 0xE9 and 0x1400 gives
    // 0x14.
    switch (keyKindOf(code)) {
    case KeyKind::Controller: return int(code);
    case KeyKind::Keyboard: return int(code >> 8);
    case KeyKind::Mouse: return int(code >> 16);
    case KeyKind::Media: return int(code >> 24);
    }
    return 0;
}
