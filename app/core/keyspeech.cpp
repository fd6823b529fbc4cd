/*
 * Turns key-table names into readable text through fixed lookup tables: spoken names with their
 * translation contexts, keypad symbols, stick directions and printed legends. keySpokenName tries
 * exact entries before any pattern, so an exact entry always wins over a pattern. The Chinese
 * source strings are only handed to the caller's translator, which decides the language. keyLegend
 * is a separate lookup that never translates.
 */
#include "keyspeech.h"

#include <QCoreApplication>

namespace {

// One spoken name: the key-table name, the context the translator is asked with, and the Chinese
// source text or a literal symbol. Symbol entries such as "`" or "Tab" are not wrapped in
// QT_TRANSLATE_NOOP, so translation extraction does not collect them.
struct Spoken {
    const char* name;
    const char* context;
    const char* text;
};

// Mouse and media keys say what their picker buttons say (the pickers'
// contexts).
const Spoken kSpoken[] = {
    {"L", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "左摇杆按键")},
    {"LS", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "左摇杆按键")},
    {"R", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "右摇杆按键")},
    {"RS", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "右摇杆按键")},
    {"BACK", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "返回键")},
    {"STR", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "开始键")},
    {"HM", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "HOME 键")},
    {"UP", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "十字键上")},
    {"DOWN", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "十字键下")},
    {"LFT", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "十字键左")},
    {"RGT", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "十字键右")},
    {"ESC", "KeyNames", "Esc"},
    {"Piont", "KeyNames", "`"},
    {"Dec", "KeyNames", "-"},
    {"Ep", "KeyNames", "="},
    {"Bck", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "退格键")},
    {"Tab", "KeyNames", "Tab"},
    {"K31", "KeyNames", "["},
    {"K32", "KeyNames", "]"},
    {"K33", "KeyNames", "\\"},
    {"Caps", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "大写锁定键")},
    {"KSemi", "KeyNames", ";"},
    {"Comma", "KeyNames", "'"},
    {"Enter", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "回车键")},
    {"Shift", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "左 Shift")},
    {"Shift2", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "右 Shift")},
    {"Com", "KeyNames", ","},
    {"Pt", "KeyNames", "."},
    {"Sla", "KeyNames", "/"},
    {"Ctr", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "左 Ctrl")},
    {"Ctr2", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "右 Ctrl")},
    {"Alt", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "左 Alt")},
    {"Alt2", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "右 Alt")},
    {"Win", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "Windows 键")},
    {"Space", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "空格键")},
    {"Ins", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "Insert")},
    {"Del", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "Delete")},
    {"Home", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "Home")},
    {"End", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "End")},
    {"pgUp", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "Page Up")},
    {"PgDw", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "Page Down")},
    {"KUp", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "方向键上")},
    {"KDow", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "方向键下")},
    {"KLft", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "方向键左")},
    {"KRgt", "KeyNames", QT_TRANSLATE_NOOP("KeyNames", "方向键右")},
    {"Num", "KeyNames", "Num Lock"},
    {"mouseLft", "MouseKeysTab", QT_TRANSLATE_NOOP("MouseKeysTab", "鼠标左键点击")},
    {"mouseMid", "MouseKeysTab", QT_TRANSLATE_NOOP("MouseKeysTab", "鼠标中键点击")},
    {"mouseRgt", "MouseKeysTab", QT_TRANSLATE_NOOP("MouseKeysTab", "鼠标右键点击")},
    {"mouseAdv", "MouseKeysTab", QT_TRANSLATE_NOOP("MouseKeysTab", "鼠标前进键点击")},
    {"mouseUp", "MouseKeysTab", QT_TRANSLATE_NOOP("MouseKeysTab", "滚轮上")},
    {"mouseDwn", "MouseKeysTab", QT_TRANSLATE_NOOP("MouseKeysTab", "滚轮下")},
    {"mouseBck", "MouseKeysTab", QT_TRANSLATE_NOOP("MouseKeysTab", "鼠标后退键点击")},
    {"addVoice", "MediaKeysTab", QT_TRANSLATE_NOOP("MediaKeysTab", "加音量")},
    {"delVoice", "MediaKeysTab", QT_TRANSLATE_NOOP("MediaKeysTab", "减音量")},
    {"muteVoice", "MediaKeysTab", QT_TRANSLATE_NOOP("MediaKeysTab", "静音")},
    {"startVoice", "MediaKeysTab", QT_TRANSLATE_NOOP("MediaKeysTab", "播放")},
    {"stopVoice", "MediaKeysTab", QT_TRANSLATE_NOOP("MediaKeysTab", "暂停")},
    {"screenshot", "MediaKeysTab", QT_TRANSLATE_NOOP("MediaKeysTab", "截图")},
    {"moreTask", "MediaKeysTab", QT_TRANSLATE_NOOP("MediaKeysTab", "多任务")},
    {"pageUp", "MediaKeysTab", QT_TRANSLATE_NOOP("MediaKeysTab", "上翻页")},
    {"pageDown", "MediaKeysTab", QT_TRANSLATE_NOOP("MediaKeysTab", "下翻页")},
};

// A numeric-keypad key whose symbol fills the %1 of the keypad template; e.g. "Mus" gives "小键盘 -"
// before translation.
struct Keypad {
    const char* name;
    const char* key;
};

const Keypad kKeypad[] = {
    {"Xie", "/"}, {"Pointer", "*"}, {"Mus", "-"}, {"NumPlus", "+"}, {"NumEnter", "Enter"}, {"NumDEL", "."},
};

// Stick directions: "LS"/"RS" then the direction, as the key table spells them.
struct Direction {
    const char* suffix;
    const char* text;
};

// Both "DWN" and "DOWN" spellings are listed because the key table uses names such as "LSDWN" and
// "RSLFTDOWN"; each spelling maps to the same text.
const Direction kDirections[] = {
    {"LFT", QT_TRANSLATE_NOOP("KeyNames", "左")},
    {"RGT", QT_TRANSLATE_NOOP("KeyNames", "右")},
    {"UP", QT_TRANSLATE_NOOP("KeyNames", "上")},
    {"DWN", QT_TRANSLATE_NOOP("KeyNames", "下")},
    {"DOWN", QT_TRANSLATE_NOOP("KeyNames", "下")},
    {"LFTUP", QT_TRANSLATE_NOOP("KeyNames", "左上")},
    {"LFTDWN", QT_TRANSLATE_NOOP("KeyNames", "左下")},
    {"LFTDOWN", QT_TRANSLATE_NOOP("KeyNames", "左下")},
    {"RGTUP", QT_TRANSLATE_NOOP("KeyNames", "右上")},
    {"RGTDWN", QT_TRANSLATE_NOOP("KeyNames", "右下")},
    {"RGTDOWN", QT_TRANSLATE_NOOP("KeyNames", "右下")},
};

// Templates shared by several branches; %1 receives a keypad symbol or an already translated
// direction.
const char* const kNoKey = QT_TRANSLATE_NOOP("KeyNames", "无按键");
const char* const kKeypadKey = QT_TRANSLATE_NOOP("KeyNames", "小键盘 %1");
const char* const kLeftStick = QT_TRANSLATE_NOOP("KeyNames", "左摇杆：%1");
const char* const kRightStick = QT_TRANSLATE_NOOP("KeyNames", "右摇杆：%1");

// Legends printed on the key where they are not its name: the controller
// picker's and the live view's.
struct Legend {
    const char* name;
    const char* legend;
};

// Only these three names have a legend; every other name makes keyLegend return an empty string.
const Legend kLegends[] = {{"BACK", "SELECT"}, {"STR", "START"}, {"HM", "HOME"}};

} // namespace

QString keySpokenName(const QString& name, const KeyTextTranslator& translate)
{
    // An empty name never reaches the tables: it always means the pickers' no-key entry.
    if (name.isEmpty())
        return translate("KeyNames", kNoKey);
    // Exact names are checked before any pattern. "LS" and "RS" on their own resolve here to the
    // stick-click names, because the stick branch below needs more than two characters.
    for (const Spoken& s : kSpoken) {
        if (name == QLatin1String(s.name))
            return translate(s.context, s.text);
    }
    // Keypad operator keys; e.g. "NumPlus" fills the keypad template with "+".
    for (const Keypad& k : kKeypad) {
        if (name == QLatin1String(k.name))
            return translate("KeyNames", kKeypadKey).arg(QLatin1String(k.key));
    }
    // "Num0".."Num9"
    if (name.size() == 4 && name.startsWith(QLatin1String("Num")) && name.at(3).isDigit())
        return translate("KeyNames", kKeypadKey).arg(name.at(3));
    // Letters: "KQ" -> "Q".
    if (name.size() == 2 && name.at(0) == QLatin1Char('K') && name.at(1).isUpper())
        return name.mid(1);
    // For stick directions, "RSLFTDOWN" splits into "RS" and the suffix "LFTDOWN", which matches
    // "左下". The first letter picks the left or right template, giving "右摇杆：左下" before translation.
    // A suffix not in the table falls through to the end.
    if (name.size() > 2 && (name.startsWith(QLatin1String("LS")) || name.startsWith(QLatin1String("RS")))) {
        const QStringRef suffix = name.midRef(2);
        for (const Direction& d : kDirections) {
            if (suffix == QLatin1String(d.suffix)) {
                const char* stick = name.startsWith(QLatin1Char('L')) ? kLeftStick : kRightStick;
                // The direction word is translated on its own and then inserted, so each
                // language's template decides where the direction goes.
                return translate("KeyNames", stick).arg(translate("KeyNames", d.text));
            }
        }
    }
    // Any name left unmatched is returned unchanged, e.g. "A", "LB", "F5" or "M1".
    return name;
}

QString keyLegend(const QString& name)
{
    // Linear search; the returned legend is plain Latin-1 and is never translated.
    for (const Legend& l : kLegends) {
        if (name == QLatin1String(l.name))
            return QLatin1String(l.legend);
    }
    return QString();
}
