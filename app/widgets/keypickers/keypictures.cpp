/*
 * Builds the two key picture tables the header declares and turns picture names into file paths
 * and push-button style sheets. buildKeyPictureTables fills keyIconTable from iconRows first and
 * then derives buttonPictures from it, so the remappable buttons reuse the rows' pictures.
 * ensureKeyPictureTables and keyPictureTable build the tables on first use, so a page may read
 * them whether or not the key page was built. keyPicturePath gives the file of a picture name,
 * keyButtonStyle turns two such files into a sheet, and firstKeyNameOf looks a key name up by its
 * code in keyCodeTable.
 */
#include "keypictures.h"

#include "keytable.h"
#include "language.h"
#include "paths.h"

// Defined outside the anonymous namespace so the extern declaration in the header names it. It
// stays empty until buildKeyPictureTables runs, so readers that do not go through
// ensureKeyPictureTables see no pictures before the first build.
QMap<QString, QStringList> keyIconTable;
namespace {

// Hidden in the anonymous namespace: other files reach it only through keyPictureTable, which
// builds it first. Its "F1".."F8" are right stick directions, while in keyIconTable "F1".."F8" are
// the function keys and the stick directions are "1F1".."1F8".
QMap<QString, QStringList> buttonPictures;   // see keyPictureTable()

// The three picture columns go into keyIconTable in this order, giving the [normal, selected,
// pressed] list the header describes; each is a picture name without folder or extension, as
// keyPicturePath expects.
struct IconRow {
    const char* key;
    const char* normal;
    const char* selected;
    const char* pressed;
};

// In insertion order; "LSDWN" and "RS" come twice with the same pictures.
// The files are drawn at build time from resources/images-src/keycaps.txt.
const IconRow iconRows[] = {
    {"LSUP", "l-up-sel", "l-up-sel", "l-up-def"},
    {"LSDWN", "l-down-sel", "l-down-sel", "l-down-def"},
    {"LSDWN", "l-down-sel", "l-down-sel", "l-down-def"},
    {"LSLFT", "l-left-sel", "l-left-sel", "l-left-def"},
    {"LSRGT", "l-right-sel", "l-right-sel", "l-right-def"},
    {"RSUP", "r-up-sel", "r-up-sel", "r-up-def"},
    {"RSDWN", "r-down-sel", "r-down-sel", "r-down-def"},
    {"RSLFT", "r-left-sel", "r-left-sel", "r-left-def"},
    {"RSRGT", "r-right-sel", "r-right-sel", "r-right-def"},
    {"LB", "lb-def", "lb-2-sel", "lb-2-pres"},
    {"LT", "lt-def", "lt-2-sel", "lt-2-pres"},
    {"L", "l-def", "l-2-sel", "l-2-pres"},
    {"UP", "up-def", "up-2-sel", "up-2-pres"},
    {"LFT", "lft-def", "lft-2-sel", "lft-2-pres"},
    {"RGT", "rgt-def", "rgt-2-sel", "rgt-2-pres"},
    {"DOWN", "down-def", "down-2-sel", "down-2-pres"},
    {"RT", "rt-def", "rt-2-sel", "rt-2-pres"},
    {"RB", "rb-def", "rb-2-sel", "rb-2-pres"},
    {"B", "b-def", "B-2", "B-pres"},
    {"Y", "y-def", "Y-2", "Y-pres"},
    {"X", "x-def", "X-2", "X-pres"},
    {"A", "a-def", "A-2", "A-pres"},
    {"R", "r-def", "r-2-sel", "r-2-pres"},
    {"BACK", "back-def", "back-2-sel", "back-2-pres"},
    {"HM", "mianLogo", "zhuye-sel", "zhuye-pres"},
    {"STR", "start-def", "start-2-sel", "start-2-pres"},
    {"M1", "n-def", "n-sel", "n-pres"},
    {"M2", "n-def", "n-sel", "n-pres"},
    {"LS", "ls-def", "ls-2-sel", "ls-2-pres"},
    {"RS", "rs-def", "rs-2-sel", "rs-2-pres"},
    {"RS", "rs-def", "rs-2-sel", "rs-2-pres"},
    {"leftRock", "red", "red", "red"},
    {"rightRock", "blue", "blue", "blue"},
    {"E1", "red-l", "red-l", "red-l"},
    {"E2", "red-r", "red-r", "red-r"},
    {"E3", "red-u", "red-u", "red-u"},
    {"E4", "red-d", "red-d", "red-d"},
    {"E5", "red-l-u 拷贝", "red-l-u 拷贝", "red-l-u 拷贝"},
    {"E6", "red-l-d", "red-l-d", "red-l-d"},
    {"E7", "red-r-u", "red-r-u", "red-r-u"},
    {"E8", "red-r-d 拷贝", "red-r-d 拷贝", "red-r-d 拷贝"},
    {"1F1", "blue-l", "blue-l", "blue-l"},
    {"1F2", "blue-r", "blue-r", "blue-r"},
    {"1F3", "blue-u", "blue-u", "blue-u"},
    {"1F4", "blue-d", "blue-d", "blue-d"},
    {"1F5", "blue-l-u", "blue-l-u", "blue-l-u"},
    {"1F6", "blue-l-d", "blue-l-d", "blue-l-d"},
    {"1F7", "blue-r 拷贝 2", "blue-r 拷贝 2", "blue-r 拷贝 2"},
    {"1F8", "blue-r-d", "blue-r-d", "blue-r-d"},
    {"ESC", "esc-sel", "esc-pres", "esc-pres"},
    {"F1", "f1-sel", "f1-pres", "f1-pres"},
    {"F2", "f2-sel", "f2-pres", "f2-pres"},
    {"F3", "f3-sel", "f3-pres", "f3-pres"},
    {"F4", "f4-sel", "f4-pres", "f4-pres"},
    {"F5", "f5-sel", "f5-pres", "f5-pres"},
    {"F6", "f6-sel", "f6-pres", "f6-pres"},
    {"F7", "f7-sel", "f7-pres", "f7-pres"},
    {"F8", "f8-sel", "f8-pres", "f8-pres"},
    {"F9", "f9-sel", "f9-pres", "f9-pres"},
    {"F10", "f10-sel", "f10-pres", "f10-pres"},
    {"F11", "f11-sel", "f11-pres", "f11-pres"},
    {"F12", "f12-sel", "f12-pres", "f12-pres"},
    {"Piont", "piont-sel", "piont-pres", "piont-pres"},
    {"1", "1-sel", "1-pres", "1-pres"},
    {"2", "2-sel", "2-pres", "2-pres"},
    {"3", "3-sel", "3-pres", "3-pres"},
    {"4", "4-sel", "4-pres", "4-pres"},
    {"5", "5-sel", "5-pres", "5-pres"},
    {"6", "6-sel", "6-pres", "6-pres"},
    {"7", "7-sel", "7-pres", "7-pres"},
    {"8", "8-sel", "8-pres", "8-pres"},
    {"9", "9-sel", "9-pres", "9-pres"},
    {"0", "0-sel", "0-pres", "0-pres"},
    {"Dec", "dec-sel", "dec-pres", "dec-pres"},
    {"Ep", "ep-sel", "ep-pres", "ep-pres"},
    {"Bck", "bck-sel", "bck-pres", "bck-pres"},
    {"Tab", "tab-sel", "tab-pres", "tab-pres"},
    {"KQ", "kq-sel", "kq-pres", "kq-pres"},
    {"KW", "kw-sel", "kw-pres", "kw-pres"},
    {"KE", "ke-sel", "ke-pres", "ke-pres"},
    {"KR", "kr-sel", "kr-pres", "kr-pres"},
    {"KT", "kt-sel", "kt-pres", "kt-pres"},
    {"KY", "ky-sel", "ky-pres", "ky-pres"},
    {"KU", "ku-sel", "ku-pres", "ku-pres"},
    {"KI", "ki-sel", "ki-pres", "ki-pres"},
    {"KO", "ko-sel", "ko-pres", "ko-pres"},
    {"KP", "kp-sel", "kp-pres", "kp-pres"},
    {"K31", "k31-sel", "k31-pres", "k31-pres"},
    {"K32", "k32-sel", "k32-pres", "k32-pres"},
    {"K33", "k33-sel", "k33-pres", "k33-pres"},
    {"Caps", "caps-sel", "caps-pres", "caps-pres"},
    {"KA", "ka-sel", "ka-pres", "ka-pres"},
    {"KS", "ks-sel", "ks-pres", "ks-pres"},
    {"KD", "kd-sel", "kd-pres", "kd-pres"},
    {"KF", "kf-sel", "kf-pres", "kf-pres"},
    {"KG", "kg-sel", "kg-pres", "kg-pres"},
    {"KH", "kh-sel", "kh-pres", "kh-pres"},
    {"KJ", "kj-sel", "kj-pres", "kj-pres"},
    {"KK", "kk-sel", "kk-pres", "kk-pres"},
    {"KL", "kl-sel", "kl-pres", "kl-pres"},
    {"KSemi", "ksemi-sel", "ksemi-pres", "ksemi-pres"},
    {"Comma", "comma-sel", "comma-pres", "comma-pres"},
    {"Enter", "enter-sel", "enter-pres", "enter-pres"},
    {"Shift", "shift-sel", "shift-pres", "shift-pres"},
    {"KZ", "kz-sel", "kz-pres", "kz-pres"},
    {"KX", "kx-sel", "kx-pres", "kx-pres"},
    {"KC", "kc-sel", "kc-pres", "kc-pres"},
    {"KV", "kv-sel", "kv-pres", "kv-pres"},
    {"KB", "kb-sel", "kb-pres", "kb-pres"},
    {"KN", "kn-sel", "kn-pres", "kn-pres"},
    {"KM", "km-sel", "km-pres", "km-pres"},
    {"Com", "com-sel", "com-pres", "com-pres"},
    {"Pt", "pt-sel", "pt-pres", "pt-pres"},
    {"Sla", "sla-sel", "sla-pres", "sla-pres"},
    {"Shift2", "shift2-sel", "shift2-pres", "shift2-pres"},
    {"Ctr", "ctr-sel", "ctr-pres", "ctr-pres"},
    {"Win", "win-sel", "win-pres", "win-pres"},
    {"Alt", "alt-sel", "alt-pres", "alt-pres"},
    {"Space", "space-sel", "space-pres", "space-pres"},
    {"Alt2", "alt2-sel", "alt2-pres", "alt2-pres"},
    {"Ctr2", "ctr2-sel", "ctr2-pres", "ctr2-pres"},
    {"Ins", "ins-sel", "ins-pres", "ins-pres"},
    {"Del", "del-sel", "del-pres", "del-pres"},
    {"KUp", "kup-sel", "kup-pres", "kup-pres"},
    {"KLft", "klft-sel", "klft-pres", "klft-pres"},
    {"KDow", "kdow-sel", "kdow-pres", "kdow-pres"},
    {"KRgt", "krgt-sel", "krgt-pres", "krgt-pres"},
    {"Home", "home-sel", "home-pres", "home-pres"},
    {"End", "end-sel", "end-pres", "end-pres"},
    {"pgUp", "pgup-sel", "pgup-pres", "pgup-pres"},
    {"PgDw", "pgdw-sel", "pgdw-pres", "pgdw-pres"},
    {"Num", "num-sel", "num-pres", "num-pres"},
    {"Num0", "num0-sel", "num0-pres", "num0-pres"},
    {"Num1", "num1-sel", "num1-pres", "num1-pres"},
    {"Num2", "num2-sel", "num2-pres", "num2-pres"},
    {"Num3", "num3-sel", "num3-pres", "num3-pres"},
    {"Num4", "num4-sel", "num4-pres", "num4-pres"},
    {"Num5", "num5-sel", "num5-pres", "num5-pres"},
    {"Num6", "num6-sel", "num6-pres", "num6-pres"},
    {"Num7", "num7-sel", "num7-pres", "num7-pres"},
    {"Num8", "num8-sel", "num8-pres", "num8-pres"},
    {"Num9", "num9-sel", "num9-pres", "num9-pres"},
    {"Xie", "xie-sel", "xie-pres", "xie-pres"},
    {"Pointer", "pointer-sel", "pointer-pres", "pointer-pres"},
    {"Mus", "mus-sel", "mus-pres", "mus-pres"},
    {"NumDEL", "numdel-sel", "numdel-pres", "numdel-pres"},
    {"NumPlus", "numplus-sel", "numplus-pres", "numplus-pres"},
    {"NumEnter", "numenter-sel", "numenter-pres", "numenter-pres"},
    {"mouseLft", "sbzj-sel", "sbzj-pres", "sbzj-pres"},
    {"mouseRgt", "mousergt-sel", "mousergt-pres", "mousergt-pres"},
    {"mouseMid", "mousemid-sel", "mousemid-pres", "mousemid-pres"},
    {"mouseAdv", "mouseadv-sel", "mouseadv-pres", "mouseadv-pres"},
    {"mouseBck", "mousebck-sel", "mousebck-pres", "mousebck-pres"},
    {"mouseUp", "mouseup-sel", "mouseup-pres", "mouseup-pres"},
    {"mouseDwn", "mousedwn-sel", "mousedwn-pres", "mousedwn-pres"},
    {"addVoice", "addvoice-sel", "addvoice-pres", "addvoice-pres"},
    {"delVoice", "delvoice-sel", "delvoice-pres", "delvoice-pres"},
    {"muteVoice", "mutevoice-sel", "mutevoice-pres", "mutevoice-pres"},
    {"startVoice", "startvoice-sel", "startvoice-pres", "startvoice-pres"},
    {"stopVoice", "stopvoice-sel", "stopvoice-pres", "stopvoice-pres"},
    {"screenshot", "screenshot-sel", "screenshot-pres", "screenshot-pres"},
    {"moreTask", "moretask-sel", "moretask-pres", "moretask-pres"},
    {"pageUp", "pageup-sel", "pageup-pres", "pageup-pres"},
    {"pageDown", "pagedown-sel", "pagedown-pres", "pagedown-pres"},
};

// keyPictureTable's stick directions: left stick (E) and right stick (F).
const char* const leftStickPictures[] = {"red-l", "red-r", "red-u", "red-d",
                                         "red-l-u 拷贝", "red-l-d", "red-r-u", "red-r-d 拷贝"};
// Read in step with leftStickPictures by the same index, so both arrays must hold eight names in
// the same direction order as the loop in buildKeyPictureTables.
const char* const rightStickPictures[] = {"blue-l", "blue-r", "blue-u", "blue-d",
                                          "blue-l-u", "blue-l-d", "blue-r 拷贝 2", "blue-r-d"};

// Nineteen names, each also a key of iconRows, so every one of them gets a full three-picture list
// from keyIconTable; a name missing there would get an empty list from value().
const char* const remappableButtons[] = {"LT", "LB", "L", "UP", "LFT", "RGT", "DOWN", "RT", "RB", "Y",
                                         "B", "X", "A", "R", "BACK", "HM", "STR", "M1", "M2"};

} // namespace

// Rebuilds both tables from the constant arrays. keyIconTable must be filled before
// buttonPictures, because the button entries are copied out of it.
void buildKeyPictureTables()
{
    // Clearing first makes a second call rebuild the table from scratch instead of only adding to
    // what is already there.
    keyIconTable.clear();
    // fromUtf8 rather than fromLatin1 because some picture names hold non-ASCII characters that
    // must reach the file path unchanged.
    for (const IconRow& row : iconRows)
        keyIconTable.insert(QString::fromUtf8(row.key), {QString::fromUtf8(row.normal), QString::fromUtf8(row.selected),
                                                         QString::fromUtf8(row.pressed)});

    buttonPictures.clear();
    // Copies each remappable button's list from keyIconTable, e.g. "LB" gets ["lb-def",
    // "lb-2-sel", "lb-2-pres"].
    for (const char* button : remappableButtons)
        buttonPictures.insert(QString::fromLatin1(button), keyIconTable.value(QString::fromLatin1(button)));
    // Eight directions per stick. Index 0 yields "E1" with "red-l" three times and "F1" with
    // "blue-l" three times: the stick pictures do not change with state, so all three slots hold
    // the same name.
    for (int i = 0; i < 8; ++i) {
        const QString left = QString::fromUtf8(leftStickPictures[i]);
        const QString right = QString::fromUtf8(rightStickPictures[i]);
        buttonPictures.insert(QStringLiteral("E%1").arg(i + 1), QStringList{left, left, left});
        buttonPictures.insert(QStringLiteral("F%1").arg(i + 1), QStringList{right, right, right});
    }
}

void ensureKeyPictureTables()
{
    // Either table empty triggers a full rebuild of both. iconRows is not empty, so after one
    // build neither table is empty, and later calls cost only the two checks.
    if (keyIconTable.isEmpty() || buttonPictures.isEmpty())
        buildKeyPictureTables();
}

// Returns a reference to the process-wide table, so the caller sees any later rebuild through the
// same reference.
const QMap<QString, QStringList>& keyPictureTable()
{
    ensureKeyPictureTables();
    return buttonPictures;
}

// For example "kq-sel" becomes "images/keyPad_slices/kq-sel.png", which languagePicture may swap
// for the shown language's copy before resourcePath places it in the resource folder.
QString keyPicturePath(const QString& name)
{
    return paths::resourcePath(languagePicture(QStringLiteral("images/keyPad_slices/") + name + QStringLiteral(".png")));
}

// The pressed picture stands for both :pressed and :checked, so a key marked by a click keeps its
// pressed look after the mouse is released; hover has no rule of its own.
QString keyButtonStyle(const QString& normalPath, const QString& pressedPath)
{
    // An empty sheet leaves the button's default look, so a key without pictures does not point at
    // an empty url.
    if (normalPath.isEmpty() || pressedPath.isEmpty())
        return QString();
    // No border: a push button given a background and no border keeps a
    // frame that pushes the 34 x 34 picture off its place.
    return QStringLiteral("QPushButton {background-color: transparent; border: none; background-image: url('%1');}"
                          "QPushButton:pressed,QPushButton:checked {background-color: transparent; "
                          "background-image: url('%2');}")
        .arg(normalPath, pressedPath);
}

// Linear scan that returns the first match in the table's iteration order, so where two names
// share a code the one met first wins.
QString firstKeyNameOf(quint32 code)
{
    // Zero is answered as "no key" before the scan, so an entry in keyCodeTable with code 0 is
    // never returned.
    if (code == 0)
        return QString();
    for (auto it = keyCodeTable.cbegin(); it != keyCodeTable.cend(); ++it) {
        if (it.value() == code)
            return it.key();
    }
    return QString();
}
