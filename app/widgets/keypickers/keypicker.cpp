/*
 * Builds a tabbed key-picker popup with four panels: controller, keyboard, mouse and media. Each
 * panel is made of push buttons that carry a key name in their "bkey" property and are laid out
 * from static tables. KeyPicker finds every such button by that property and makes it checkable. A
 * click on any panel runs btnOnClick, which checks every button with the clicked name, shows its
 * tab, emits changeBtn with the name and hides the popup. Panels paint their pictures in
 * paintEvent, the keyboard and mouse panels clear their checks when shown, and KeyPicker centres
 * itself each time it shows.
 */
#include "keypicker.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

#include "frameless.h"
#include "keyboardaccess.h"
#include "pickerstyle.h"

namespace {

// Every push button below root that carries a key name.
QList<QPushButton*> keyButtonsBelow(const QWidget* root)
{
    QList<QPushButton*> out;
    for (QPushButton* b : root->findChildren<QPushButton*>()) {
        // Buttons with an absent or empty name, such as exitBtn, are left out. findChildren
        // searches recursively, so keys nested in keyboardSet are found too.
        if (!b->property("bkey").toString().isEmpty())
            out << b;
    }
    return out;
}

void uncheckKeys(const QWidget* panel)
{
    for (QPushButton* b : panel->findChildren<QPushButton*>()) {
        // Tests only that the property exists, where keyButtonsBelow also needs it to be
        // non-empty.
        if (b->property("bkey").isValid())
            b->setChecked(false);
    }
}

void paintStyledBackground(QWidget* w, QPainter& p)
{
    // A widget with its own paintEvent draws no style-sheet background by itself. Drawing
    // PE_Widget with an option taken from w paints the sheet's background for w under whatever is
    // painted next.
    QStyleOption opt;
    opt.initFrom(w);
    w->style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, w);
}

// Places the button by absolute geometry in parent's coordinates; no layout moves it afterwards.
QPushButton* makeKey(QWidget* parent, const char* objectName, const char* bkey, const QRect& geometry)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(objectName));
    // This is the name that keyButtonsBelow, keyButton and btnOnClick match on, and that changeBtn
    // carries.
    b->setProperty("bkey", QLatin1String(bkey));
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// ---- controller panel ----

struct HandKey {
    const char* objectName;
    const char* bkey;
    const char* text;       // drawn by the button over a picture without legend
    const char* picture;    // base name in images/handKeySet_slices
    QRect geometry;
};

// Shoulders in the top corners, SELECT and START between them, the left
// stick's directions round the left base, the D-pad below it, the face
// buttons and the right stick's directions on the right.
const HandKey handKeys[] = {
    {"LTbtn1", "LT", "LT", "lt", {40, 24, 76, 44}},
    {"LBbtn1", "LB", "LB", "lb", {40, 78, 76, 34}},
    {"BACKbtn1", "BACK", "SELECT", "back", {290, 60, 100, 32}},
    {"STRbtn1", "STR", "START", "start", {410, 60, 100, 32}},
    {"RTbtn1", "RT", "RT", "rt", {684, 24, 76, 44}},
    {"RBbtn1", "RB", "RB", "rb", {684, 78, 76, 34}},
    {"LSUPbtn", "LSUP", nullptr, "lsup", {90, 171, 38, 38}},
    {"LSDWNbtn", "LSDWN", nullptr, "lsdwn", {90, 263, 38, 38}},
    {"LSLFTbtn", "LSLFT", nullptr, "lslft", {44, 217, 38, 38}},
    {"LSRGTbtn", "LSRGT", nullptr, "lsrgt", {136, 217, 38, 38}},
    {"RSUPbtn", "RSUP", nullptr, "rsup", {687, 307, 38, 38}},
    {"RSDWNbtn", "RSDWN", nullptr, "rsdwn", {687, 399, 38, 38}},
    {"RSLFTbtn", "RSLFT", nullptr, "rslft", {641, 353, 38, 38}},
    {"RSRGTbtn", "RSRGT", nullptr, "rsrgt", {733, 353, 38, 38}},
    {"UPbtn2", "UP", nullptr, "up", {92, 315, 38, 38}},
    {"DWNbtn2", "DOWN", nullptr, "down", {92, 391, 38, 38}},
    {"LFTbtn2", "LFT", nullptr, "lft", {54, 353, 38, 38}},
    {"RGTbtn2", "RGT", nullptr, "rgt", {130, 353, 38, 38}},
    {"Xbtn", "X", nullptr, "x", {640, 194, 44, 44}},
    {"Ybtn", "Y", nullptr, "y", {684, 150, 44, 44}},
    {"Abtn", "A", nullptr, "a", {684, 238, 44, 44}},
    {"Bbtn", "B", nullptr, "b", {728, 194, 44, 44}},
    {"RSbtn", "RS", nullptr, "rs", {684, 350, 44, 44}},
    {"LSbtn", "LS", nullptr, "ls", {87, 214, 44, 44}},
};

// ---- keyboard panel ----

// Position and size in quarters of a key: x from the left edge, row 0 the
// function keys, rows 1-5 the block below them.
struct KeyboardKey {
    const char* objectName;
    const char* bkey;
    // x and width are in quarter keys, so 4 is one standard key. row picks the line. A height of 8
    // spans two rows (NumPlus, NumEnter).
    int x, row, width, height;
};

// One quarter-key unit is 32 / 4 = 8 pixels.
constexpr int kKeyPitch = 32;   // one key and its gap
// Taken off each key's width and height, so neighbouring keys are 2 pixels apart.
constexpr int kKeyGap = 2;
// Pushes rows 1-5 below the function row: row 1 begins at 32 + 12 = 44.
constexpr int kFunctionRowGap = 12;
// The rectangle of keyboardSet in the panel; key geometry is relative to its corner. The rightmost
// column ends at 92 quarters x 8 = 736, the width given here.
const QRect kKeyboardArea(32, 122, 736, 204);

const KeyboardKey keyboardKeys[] = {
    {"btnESC", "ESC", 0, 0, 4, 4},
    {"btnF1", "F1", 8, 0, 4, 4},
    {"btnF2", "F2", 12, 0, 4, 4},
    {"btnF3", "F3", 16, 0, 4, 4},
    {"btnF4", "F4", 20, 0, 4, 4},
    {"btnF5", "F5", 26, 0, 4, 4},
    {"btnF6", "F6", 30, 0, 4, 4},
    {"btnF7", "F7", 34, 0, 4, 4},
    {"btnF8", "F8", 38, 0, 4, 4},
    {"btnF9", "F9", 44, 0, 4, 4},
    {"btnF10", "F10", 48, 0, 4, 4},
    {"btnF11", "F11", 52, 0, 4, 4},
    {"btnF12", "F12", 56, 0, 4, 4},
    {"btnPiont", "Piont", 0, 1, 4, 4},
    {"btn1", "1", 4, 1, 4, 4},
    {"btn2", "2", 8, 1, 4, 4},
    {"btn3", "3", 12, 1, 4, 4},
    {"btn4", "4", 16, 1, 4, 4},
    {"btn5", "5", 20, 1, 4, 4},
    {"btn6", "6", 24, 1, 4, 4},
    {"btn7", "7", 28, 1, 4, 4},
    {"btn8", "8", 32, 1, 4, 4},
    {"btn9", "9", 36, 1, 4, 4},
    {"btn0", "0", 40, 1, 4, 4},
    {"btnDec", "Dec", 44, 1, 4, 4},
    {"btnEp", "Ep", 48, 1, 4, 4},
    {"btnBck", "Bck", 52, 1, 8, 4},
    {"btnTab", "Tab", 0, 2, 6, 4},
    {"btnQ", "KQ", 6, 2, 4, 4},
    {"btnW", "KW", 10, 2, 4, 4},
    {"btnE", "KE", 14, 2, 4, 4},
    {"btnR", "KR", 18, 2, 4, 4},
    {"btnT", "KT", 22, 2, 4, 4},
    {"btnY", "KY", 26, 2, 4, 4},
    {"btnU", "KU", 30, 2, 4, 4},
    {"btnI", "KI", 34, 2, 4, 4},
    {"btnO", "KO", 38, 2, 4, 4},
    {"btnP", "KP", 42, 2, 4, 4},
    {"btnAa", "K31", 46, 2, 4, 4},
    {"btnBb", "K32", 50, 2, 4, 4},
    {"btnCc", "K33", 54, 2, 6, 4},
    {"btnCaps", "Caps", 0, 3, 7, 4},
    {"btnA", "KA", 7, 3, 4, 4},
    {"btnS", "KS", 11, 3, 4, 4},
    {"btnD", "KD", 15, 3, 4, 4},
    {"btnF", "KF", 19, 3, 4, 4},
    {"btnG", "KG", 23, 3, 4, 4},
    {"btnH", "KH", 27, 3, 4, 4},
    {"btnJ", "KJ", 31, 3, 4, 4},
    {"btnK", "KK", 35, 3, 4, 4},
    {"btnL", "KL", 39, 3, 4, 4},
    {"btnSemi", "KSemi", 43, 3, 4, 4},
    {"btnComma", "Comma", 47, 3, 4, 4},
    {"btnEnter", "Enter", 51, 3, 9, 4},
    {"btnShift", "Shift", 0, 4, 9, 4},
    {"btnZ", "KZ", 9, 4, 4, 4},
    {"btnX", "KX", 13, 4, 4, 4},
    {"btnC", "KC", 17, 4, 4, 4},
    {"btnV", "KV", 21, 4, 4, 4},
    {"btnB", "KB", 25, 4, 4, 4},
    {"btnN", "KN", 29, 4, 4, 4},
    {"btnM", "KM", 33, 4, 4, 4},
    {"btnCom", "Com", 37, 4, 4, 4},
    {"btnPt", "Pt", 41, 4, 4, 4},
    {"btnSla", "Sla", 45, 4, 4, 4},
    {"btnShift2", "Shift2", 49, 4, 11, 4},
    {"btnCtr", "Ctr", 0, 5, 6, 4},
    {"btnWin", "Win", 6, 5, 6, 4},
    {"btnAlt", "Alt", 12, 5, 6, 4},
    {"btnSpace", "Space", 18, 5, 30, 4},
    {"btnAlt2", "Alt2", 48, 5, 6, 4},
    {"btnCtr2", "Ctr2", 54, 5, 6, 4},
    {"btnIns", "Ins", 62, 1, 4, 4},
    {"btnHome", "Home", 66, 1, 4, 4},
    {"btnPgUp", "pgUp", 70, 1, 4, 4},
    {"btnDel", "Del", 62, 2, 4, 4},
    {"btnEnd", "End", 66, 2, 4, 4},
    {"btnPgDn", "PgDw", 70, 2, 4, 4},
    {"btnUp", "KUp", 66, 4, 4, 4},
    {"btnLft", "KLft", 62, 5, 4, 4},
    {"btnDow", "KDow", 66, 5, 4, 4},
    {"btnRgt", "KRgt", 70, 5, 4, 4},
    {"btnNum", "Num", 76, 1, 4, 4},
    {"btnXie", "Xie", 80, 1, 4, 4},
    {"btnPointer", "Pointer", 84, 1, 4, 4},
    {"btnMus", "Mus", 88, 1, 4, 4},
    {"btnNum7", "Num7", 76, 2, 4, 4},
    {"btnNum8", "Num8", 80, 2, 4, 4},
    {"btnNum9", "Num9", 84, 2, 4, 4},
    {"btnNumPlus", "NumPlus", 88, 2, 4, 8},
    {"btnNum4", "Num4", 76, 3, 4, 4},
    {"btnNum5", "Num5", 80, 3, 4, 4},
    {"btnNum6", "Num6", 84, 3, 4, 4},
    {"btnNum1", "Num1", 76, 4, 4, 4},
    {"btnNum2", "Num2", 80, 4, 4, 4},
    {"btnNum3", "Num3", 84, 4, 4, 4},
    {"btnEnt", "NumEnter", 88, 4, 4, 8},
    {"btnNum0", "Num0", 76, 5, 8, 4},
    {"btnNumDEL", "NumDEL", 84, 5, 4, 4},
};

// Multiplying before dividing keeps every quarter value exact, since the pitch is a multiple of 4.
QRect keyboardGeometry(const KeyboardKey& k)
{
    // Example: btnQ at x 6 gives 6 * 32 / 4 = 48 pixels from keyboardSet's left.
    const int x = k.x * kKeyPitch / 4;
    // Row 0 sits at the top. Row r sits at r * 32 + 12, for example row 2 at 76, so the function
    // row stands apart by the extra 12.
    const int y = k.row == 0 ? 0 : k.row * kKeyPitch + kFunctionRowGap;
    // A width of 4 becomes 32 - 2 = 30 pixels, Space's 30 becomes 240 - 2 = 238, and a height of 8
    // becomes 62: two rows less one gap.
    return QRect(x, y, k.width * kKeyPitch / 4 - kKeyGap, k.height * kKeyPitch / 4 - kKeyGap);
}

// ---- mouse panel ----

struct MouseKey {
    // Object names of the button, its icon widget and its label. text is a source string marked in
    // MouseKeysTab's context, which is the context tr() uses in translateUI.
    const char* button;
    const char* bkey;
    const char* icon;
    const char* label;
    const char* text;
    const char* picture;   // base name in images/mouseset_slices
    // Picks the column: x 560 when true, 40 otherwise.
    bool right;
    // Top of the button in the panel.
    int y;
};

// translateUI pairs labels[i] with mouseKeys[i], and the constructor appends labels in this order,
// so entry order matters.
const MouseKey mouseKeys[] = {
    {"mouseLftBtn", "mouseLft", "mouseLftWid", "mouseLftLabel", QT_TRANSLATE_NOOP("MouseKeysTab", "鼠标左键点击"), "sbzj", false, 81},
    {"mouseMidBtn", "mouseMid", "mouseMidWid", "mouseMidLabel", QT_TRANSLATE_NOOP("MouseKeysTab", "鼠标中键点击"), "mousemid", false, 136},
    {"mouseRgtBtn", "mouseRgt", "mouseRgtWid", "mouseRgtLabel", QT_TRANSLATE_NOOP("MouseKeysTab", "鼠标右键点击"), "mousergt", false, 191},
    {"mouseAdvBtn", "mouseAdv", "mouseAdvWid", "mouseAdvLabel", QT_TRANSLATE_NOOP("MouseKeysTab", "鼠标前进键点击"), "mouseadv", false, 333},
    {"mouseUpBtn", "mouseUp", "mouseUpWid", "mouseUpLabel", QT_TRANSLATE_NOOP("MouseKeysTab", "滚轮上"), "mouseup", true, 81},
    {"mouseDwnBtn", "mouseDwn", "mouseDwnWid", "mouseDwnLabel", QT_TRANSLATE_NOOP("MouseKeysTab", "滚轮下"), "mousedwn", true, 136},
    {"mouseBckBtn", "mouseBck", "mouseBckWid", "mouseBckLabel", QT_TRANSLATE_NOOP("MouseKeysTab", "鼠标后退键点击"), "mousebck", true, 333},
};

// ---- media panel ----

struct MediaKey {
    // Button, icon and label names come from the entry's index, so the table holds only these
    // three.
    const char* bkey;
    const char* text;
    const char* picture;   // base name in images/mediaSet_slices
};

// Order sets the grid: entry i goes to column i % 3 and row i / 3. translateUI also pairs
// labels[i] with entry i.
const MediaKey mediaKeys[] = {
    {"addVoice", QT_TRANSLATE_NOOP("MediaKeysTab", "加音量"), "addvoice"},
    {"delVoice", QT_TRANSLATE_NOOP("MediaKeysTab", "减音量"), "delvoice"},
    {"muteVoice", QT_TRANSLATE_NOOP("MediaKeysTab", "静音"), "mutevoice"},
    {"startVoice", QT_TRANSLATE_NOOP("MediaKeysTab", "播放"), "startvoice"},
    {"stopVoice", QT_TRANSLATE_NOOP("MediaKeysTab", "暂停"), "stopvoice"},
    {"screenshot", QT_TRANSLATE_NOOP("MediaKeysTab", "截图"), "screenshot"},
    {"moreTask", QT_TRANSLATE_NOOP("MediaKeysTab", "多任务"), "moretask"},
    {"pageUp", QT_TRANSLATE_NOOP("MediaKeysTab", "上翻页"), "pageup"},
    {"pageDown", QT_TRANSLATE_NOOP("MediaKeysTab", "下翻页"), "pagedown"},
};

// Pictures drawn by paintEvent rather than by style sheets; the paintedPictures functions list
// them.
const char* const kPopover = "images/keyset__slices/popover-4.png";
const char* const kHandleLine = "images/keyset__slices/handle-line.png";
const char* const kDpadBase = "images/keyset__slices/shape.png";
const char* const kStickBase = "images/keyset__slices/circle-def.png";
const char* const kPanelBackground = "images/leard/bg.png";
const char* const kKeyboardPlate = "images/keyboardSet_slices/bg.png";
const char* const kMouse = "images/mouseset_slices/mouse.png";

} // namespace

// ---------------------------------------------------------------------------

ControllerKeysTab::ControllerKeysTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("handKeySet"));
    // A minimum rather than a fixed size: the tab widget may give more room, while the buttons
    // keep their absolute positions.
    setMinimumSize(800, 452);
    for (const HandKey& k : handKeys) {
        QPushButton* b = makeKey(this, k.objectName, k.bkey, k.geometry);
        // Only the shoulder keys and SELECT/START carry text; the other keys show just their
        // picture.
        if (k.text)
            b->setText(QLatin1String(k.text));
        b->setStyleSheet(pickerButtonStyle(QStringLiteral("handKeySet_slices"), QLatin1String(k.picture), k.text));
    }
}

// Static, so KeyPicker::paintedPictures can gather the list without an instance; it names the same
// files paintEvent draws.
QStringList ControllerKeysTab::paintedPictures()
{
    return {QLatin1String(kHandleLine), QLatin1String(kDpadBase), QLatin1String(kStickBase)};
}

void ControllerKeysTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintStyledBackground(this, p);
    // Coordinates match the button table. The stick bases at (39,166) and (636,302) lie behind the
    // direction keys spanning x 44-174, y 171-301 and x 641-771, y 307-437. The D-pad base at
    // (46,307) lies behind keys spanning x 54-168, y 315-429. Child buttons paint over these.
    paintPicture(p, this, QLatin1String(kHandleLine), 207, 142);
    paintPicture(p, this, QLatin1String(kDpadBase), 46, 307);
    paintPicture(p, this, QLatin1String(kStickBase), 39, 166);
    paintPicture(p, this, QLatin1String(kStickBase), 636, 302);
}

// ---------------------------------------------------------------------------

KeyboardKeysTab::KeyboardKeysTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("keyboardSetUI"));
    resize(800, 452);
    // Keys live in their own child, so table coordinates start at kKeyboardArea's corner.
    // showPictures searches only this child.
    keyboardSet = new QWidget(this);
    keyboardSet->setObjectName(QStringLiteral("keyboardSet"));
    keyboardSet->setGeometry(kKeyboardArea);
    for (const KeyboardKey& k : keyboardKeys)
        makeKey(keyboardSet, k.objectName, k.bkey, keyboardGeometry(k));
    showPictures();
}

void KeyboardKeysTab::showPictures()
{
    for (QPushButton* b : keyboardSet->findChildren<QPushButton*>()) {
        // The picture base name is the key name in lower case: KQ gives kq, pgUp gives pgup.
        const QString base = b->property("bkey").toString().toLower();
        b->setStyleSheet(pickerButtonStyle(QStringLiteral("keyboardSet_slices"), base));
    }
}

void KeyboardKeysTab::changeEvent(QEvent* e)
{
    // The keys have no text to translate; a language change re-runs showPictures instead.
    if (e->type() == QEvent::LanguageChange)
        showPictures();
    QWidget::changeEvent(e);
}

QStringList KeyboardKeysTab::paintedPictures()
{
    return {QLatin1String(kPanelBackground), QLatin1String(kKeyboardPlate)};
}

void KeyboardKeysTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Order matters: the style background first, then the panel picture over the whole rect, then
    // the plate from the corner. Keys, being children, paint after all three.
    paintStyledBackground(this, p);
    paintPicture(p, this, QLatin1String(kPanelBackground), rect());
    paintPicture(p, this, QLatin1String(kKeyboardPlate), 0, 0);
}

void KeyboardKeysTab::showEvent(QShowEvent* e)
{
    // Runs whenever the panel shows, whether its tab becomes current or the picker reopens on it,
    // and clears any check btnOnClick left on its keys.
    uncheckKeys(this);
    QWidget::showEvent(e);
}

// ---------------------------------------------------------------------------

MouseKeysTab::MouseKeysTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MouseKeysTab"));
    resize(800, 452);
    for (const MouseKey& k : mouseKeys) {
        // Buttons are 220 x 44 in two columns; the right one ends at 560 + 220 = 780 in the
        // 800-wide panel.
        QPushButton* b = makeKey(this, k.button, k.bkey, QRect(k.right ? 560 : 40, k.y, 220, 44));
        // Icon and label are children of the button, so they move with it. The 24-pixel icon at y
        // 10 is centred in the 44-pixel height (10 + 24 + 10).
        auto* icon = new QWidget(b);
        icon->setObjectName(QLatin1String(k.icon));
        icon->setGeometry(14, 10, 24, 24);
        icon->setStyleSheet(pickerIconStyle(QLatin1String(k.icon), QStringLiteral("mouseset_slices"),
                                            QLatin1String(k.picture)));
        auto* label = new QLabel(b);
        label->setObjectName(QLatin1String(k.label));
        label->setGeometry(48, 0, 166, 44);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setStyleSheet(pickerLabelStyle(QLatin1String(k.label)));
        // labels grows in mouseKeys order, which translateUI relies on.
        labels << label;
        ButtonStateFollower::install(b, {icon, label});
    }
    // Sets the label texts now; changeEvent repeats this on a language change.
    translateUI();
}

QStringList MouseKeysTab::paintedPictures()
{
    return {QLatin1String(kPanelBackground), QLatin1String(kMouse)};
}

void MouseKeysTab::translateUI()
{
    // labels[i] belongs to mouseKeys[i]. tr() resolves the strings marked with QT_TRANSLATE_NOOP
    // in this class's context.
    for (int i = 0; i < labels.size(); ++i)
        labels[i]->setText(tr(mouseKeys[i].text));
}

void MouseKeysTab::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        translateUI();
    QWidget::changeEvent(e);
}

void MouseKeysTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintStyledBackground(this, p);
    paintPicture(p, this, QLatin1String(kPanelBackground), rect());
    // Centred horizontally at y 50 using the width in device-independent pixels. Example: a
    // 400-pixel pixmap at ratio 2 is 200 wide, so x = (800 - 200) / 2 = 300.
    const QPixmap mouse = loadPicture(QLatin1String(kMouse), this);
    const int w = qRound(mouse.width() / mouse.devicePixelRatioF());
    p.drawPixmap((width() - w) / 2, 50, mouse);
}

void MouseKeysTab::showEvent(QShowEvent* e)
{
    // As on the keyboard panel, checks left by btnOnClick are cleared each time this panel shows.
    uncheckKeys(this);
    QWidget::showEvent(e);
}

// ---------------------------------------------------------------------------

MediaKeysTab::MediaKeysTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mediaSet1"));
    setGeometry(0, 0, 800, 452);
    for (int i = 0; i < int(std::size(mediaKeys)); ++i) {
        const MediaKey& k = mediaKeys[i];
        // Names run mediaBtn0 to mediaBtn8, one for each table entry.
        const QString name = QStringLiteral("mediaBtn%1").arg(i);
        // qPrintable's pointer lives until the end of this full expression. makeKey turns it into
        // a QString for setObjectName before returning, so the name outlives it.
        QPushButton* b = makeKey(this, qPrintable(name), k.bkey,
                                 QRect(88 + 232 * (i % 3), 81 + 81 * (i / 3), 193, 40));
        auto* icon = new QWidget(b);
        icon->setObjectName(QStringLiteral("vecMediaWid%1").arg(i));
        icon->setGeometry(10, 9, 26, 23);
        icon->setStyleSheet(pickerIconStyle(icon->objectName(), QStringLiteral("mediaSet_slices"),
                                            QLatin1String(k.picture)));
        auto* label = new QLabel(b);
        label->setObjectName(QStringLiteral("mediaLabel%1").arg(i));
        label->setGeometry(46, 11, 147, 18);
        label->setStyleSheet(pickerLabelStyle(label->objectName()));
        // Appended in table order, which translateUI relies on.
        labels << label;
        ButtonStateFollower::install(b, {icon, label});
    }
    translateUI();
}

void MediaKeysTab::translateUI()
{
    // labels[i] belongs to mediaKeys[i]; tr() resolves strings marked in MediaKeysTab's context.
    for (int i = 0; i < labels.size(); ++i)
        labels[i]->setText(tr(mediaKeys[i].text));
}

void MediaKeysTab::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        translateUI();
    QWidget::changeEvent(e);
}

// ---------------------------------------------------------------------------

KeyPicker::KeyPicker(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KeyPicker"));
    resize(800, 500);
    setAttribute(Qt::WA_StyledBackground);

    keySetTab = new QTabWidget(this);
    keySetTab->setObjectName(QStringLiteral("keySetTab"));
    keySetTab->setGeometry(0, 0, 800, 500);
    keySetTab->tabBar()->setCursor(Qt::PointingHandCursor);
    // Created without a parent; addTab reparents each panel into the tab widget.
    handPanel = new ControllerKeysTab;
    keyboardPanel = new KeyboardKeysTab;
    mousePanel = new MouseKeysTab;
    mediaPanel = new MediaKeysTab;
    // Insertion order fixes tab indices 0-3, which translateUI names and btnOnClick switches
    // between.
    for (QWidget* panel : {static_cast<QWidget*>(handPanel), static_cast<QWidget*>(keyboardPanel),
                           static_cast<QWidget*>(mousePanel), static_cast<QWidget*>(mediaPanel)})
        keySetTab->addTab(panel, QString());

    exitBtn = new QPushButton(this);
    exitBtn->setObjectName(QStringLiteral("exitBtn"));
    exitBtn->setGeometry(759, 10, 18, 17);
    exitBtn->setCursor(Qt::PointingHandCursor);
    // Closing only hides the popup, so the tab and checks stay for the next show.
    connect(exitBtn, &QPushButton::clicked, this, &KeyPicker::extClicked);

    // Runs once all four panels exist, so every named key in any panel becomes checkable and
    // reports to btnOnClick.
    for (QPushButton* b : keyButtonsBelow(this)) {
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, &KeyPicker::btnOnClick);
    }
    // The strip beside the tabs moves the popup; the tabs themselves take
    // their presses first.
    FramelessDrag::install(this, nullptr, [this](const QPoint& pos) { return pos.y() < keySetTab->tabBar()->height(); });
    // Fills in the tab titles and the close button's name; changeEvent repeats this.
    translateUI();
}

QStringList KeyPicker::paintedPictures()
{
    // kPopover first, then the lists of the three panels that paint files; MediaKeysTab adds
    // nothing.
    return QStringList{QLatin1String(kPopover)} + ControllerKeysTab::paintedPictures() +
           KeyboardKeysTab::paintedPictures() + MouseKeysTab::paintedPictures();
}

QPushButton* KeyPicker::keyButton(const QString& bkey) const
{
    // Searches afresh on each call and returns the first button with that name, or null when none
    // has it.
    for (QPushButton* b : keyButtonsBelow(this)) {
        if (b->property("bkey").toString() == bkey)
            return b;
    }
    return nullptr;
}

QList<QPushButton*> KeyPicker::keyButtons() const
{
    return keyButtonsBelow(this);
}

int KeyPicker::tabOf(const QWidget* w) const
{
    // Walks up until it reaches a page of the tab widget, so a key nested inside keyboardSet still
    // finds its panel through its parent. Returns -1 for null or when no ancestor is a page.
    for (; w && w != this; w = w->parentWidget()) {
        // indexOf takes a non-const pointer but only compares it.
        const int i = keySetTab->indexOf(const_cast<QWidget*>(w));
        if (i >= 0)
            return i;
    }
    return -1;
}

void KeyPicker::btnOnClick()
{
    // When the slot is called directly, sender() is null or not a push button, and nothing
    // happens.
    auto* sender = qobject_cast<QPushButton*>(this->sender());
    if (!sender)
        return;
    const QString key = sender->property("bkey").toString();
    // Every push button is visited: those sharing the clicked name are checked, all others,
    // exitBtn included, are unchecked, so only that key stays marked across the panels.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // The isEmpty test stops an unnamed sender from checking every unnamed button.
        if (b->property("bkey").toString() == key && !key.isEmpty()) {
            b->setChecked(true);
            // Switches to the tab holding the matching button; with one match, that is the clicked
            // key's own panel.
            const int tab = tabOf(b);
            if (tab >= 0)
                keySetTab->setCurrentIndex(tab);
        } else {
            b->setChecked(false);
        }
    }
    // Emitted before hide(), so receivers still see the picker visible.
    emit changeBtn(key);
    hide();
}

void KeyPicker::extClicked()
{
    hide();
}

void KeyPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintStyledBackground(this, p);
    // Drawn at the corner over the style background; the tab widget, a child, paints over it.
    paintPicture(p, this, QLatin1String(kPopover), 0, 0);
}

void KeyPicker::showEvent(QShowEvent* e)
{
    // Centred on the main window, in the coordinates of the page it lives in.
    const QWidget* top = window();
    // Runs before the base showEvent on every show. Example: a 1000 x 700 window and an 800 x 500
    // picker give (100, 100).
    setGeometry((top->width() - width()) / 2, (top->height() - height()) / 2, width(), height());
    QWidget::showEvent(e);
}

void KeyPicker::translateUI()
{
    // Indices follow the addTab order in the constructor.
    keySetTab->setTabText(0, tr("手柄"));
    keySetTab->setTabText(1, tr("键盘"));
    keySetTab->setTabText(2, tr("鼠标"));
    keySetTab->setTabText(3, tr("多媒体"));
    // Refreshed on each language change. setPictureName also makes the button reachable by Tab.
    keyboard::setPictureName(exitBtn, keyboard::closeName());
}

void KeyPicker::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        translateUI();
    QWidget::changeEvent(e);
}
