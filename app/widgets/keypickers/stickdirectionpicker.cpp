/*
 * Builds a picker of 18 checkable, mutually exclusive key buttons, each tagged with a "bkey"
 * property, plus close, cancel and select buttons. Showing it calls refreshCtrls, which checks the
 * button whose key maps to the code stored for the current target, and disables the parent's other
 * direct children; hiding enables them again. selectClick reads the checked button's bkey and
 * looks it up in defaultKeyMap. It stores the first code for the current target, emits the signal
 * that belongs to that target and hides. Cancel re-checks the stored key and hides, while close
 * only hides.
 */
#include "stickdirectionpicker.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include "frameless.h"
#include "keyboardaccess.h"
#include "keytable.h"
#include "pickerstyle.h"
#include "textfit.h"

namespace {

struct StickKey {
    const char* objectName;   // the no-key button has none
    const char* bkey;
    const char* picture;      // base name in images/rockerKeyPad_slices
};

// The order fixes each button's grid cell by index. The last entry must stay the no-key button,
// because refreshCtrls checks buttons.back() when no key matches the stored code.
const StickKey stickKeys[StickDirectionPicker::kKeyCount] = {
    {"rockerHomeBtn", "HM", "hm"},  {"rockerABtn", "A", "a"},       {"rockerBBtn", "B", "b"},
    {"rockerXBtn", "X", "x"},       {"rockerYBtn", "Y", "y"},       {"rockerRbBtn", "RB", "rb"},
    {"rockerRtBtn", "RT", "rt"},    {"rockerRBtn", "R", "r"},       {"rockerUpBtn", "UP", "up"},
    {"rockerDwnBtn", "DOWN", "down"}, {"rockerLftBtn", "LFT", "lft"}, {"rockerRgtBtn", "RGT", "rgt"},
    {"rockerLbBtn", "LB", "lb"},    {"rockerLtBtn", "LT", "lt"},    {"rockerLBtn", "L", "l"},
    {"rocker1Btn", "BACK", "back"}, {"rocker2Btn", "STR", "start"}, {nullptr, nullptr, "none"},
};

} // namespace

StickDirectionPicker::StickDirectionPicker(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StickDirectionPicker"));
    setAttribute(Qt::WA_StyledBackground);
    // With a parent, the picker is placed flush with the parent's bottom-right corner, using the
    // parent's size at the time it is built.
    const int w = 522, h = 284;
    if (parent)
        setGeometry(parent->width() - w, parent->height() - h, w, h);
    else
        resize(w, h);

    keyWid = new QWidget(this);
    keyWid->setObjectName(QStringLiteral("keyWid"));
    keyWid->setGeometry(0, 32, 522, 195);
    for (int i = 0; i < kKeyCount; ++i) {
        const StickKey& k = stickKeys[i];
        auto* b = new QPushButton(keyWid);
        if (k.objectName)
            b->setObjectName(QLatin1String(k.objectName));
        // The no-key button has an empty name, so a selection of it is seen.
        b->setProperty("bkey", k.bkey ? QLatin1String(k.bkey) : QString());
        // Eight columns on a 63-pixel pitch. For example, i = 9 gives column 1, row 1, so x = 76
        // and y = 80; the 18 buttons fill two full rows and two cells of a third.
        b->setGeometry(13 + 63 * (i % 8), 17 + 63 * (i / 8), 53, 52);
        b->setCheckable(true);
        // Exclusivity works only among siblings in keyWid, so checking a key unchecks the previous
        // one and leaves the close, cancel and select buttons alone.
        b->setAutoExclusive(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(pickerButtonStyle(QStringLiteral("rockerKeyPad_slices"), QLatin1String(k.picture)));
        buttons.push_back(b);
    }

    clsBtn = new QPushButton(this);
    clsBtn->setObjectName(QStringLiteral("clsBtn"));
    // width() is already 522 here, so the close button sits 29 pixels in from the right edge.
    clsBtn->setGeometry(width() - 29, 8, 18, 17);
    cancelBtn = new QPushButton(this);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    cancelBtn->setGeometry(437, 240, 70, 30);
    okBtn = new QPushButton(this);
    okBtn->setObjectName(QStringLiteral("okBtn"));
    okBtn->setGeometry(354, 240, 70, 30);
    for (QPushButton* b : {clsBtn, cancelBtn, okBtn})
        b->setCursor(Qt::PointingHandCursor);
    connect(clsBtn, &QPushButton::clicked, this, &StickDirectionPicker::closeClick);
    connect(cancelBtn, &QPushButton::clicked, this, &StickDirectionPicker::cancelClick);
    connect(okBtn, &QPushButton::clicked, this, &StickDirectionPicker::selectClick);
    refitOnFontChange(this, {cancelBtn, okBtn}, [this] { fitButtons(); });

    // The strip above the keys moves the picker inside the window.
    FramelessDrag::install(this, nullptr, [](const QPoint& pos) { return pos.y() < 32; });
    translateUI();
    // The picker starts hidden; a page must set target and show it.
    hide();
}

void StickDirectionPicker::closeClick()
{
    hide();
}

void StickDirectionPicker::cancelClick()
{
    // Re-checking the button for the stored code drops any selection that was not confirmed, so it
    // does not show on the next opening.
    refreshCtrls();
    hide();
}

void StickDirectionPicker::selectClick()
{
    QPushButton* checked = nullptr;
    for (QPushButton* b : buttons) {
        if (b->isChecked()) {
            checked = b;
            break;
        }
    }
    // With no button checked the picker stays open and nothing is emitted.
    if (!checked)
        return;
    const QString name = checked->property("bkey").toString();
    if (name.isEmpty())
        return;   // the no-key button: nothing to choose, the picker stays
    // This local shadows the member buttons. A name missing from the map stores code 0, and
    // value(0) on an empty code list also gives 0.
    const auto buttons = defaultKeyMap();   // own codes only
    setCurrentTargetKey(buttons.contains(name) ? buttons.value(name).value(0) : 0);
    // target picks the signal: any non-zero value goes to the motion page, 0 to the stick page.
    if (target != 0)
        emit onMotionKeyChosen(name);
    else
        emit onStickKeyChosen(name);
    hide();
}

void StickDirectionPicker::refreshCtrls()
{
    QString name;
    const auto own = defaultKeyMap();
    // Reverse lookup: the first entry in map order whose first code equals the stored code gives
    // the name.
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        if (it.value().value(0) == currentTargetKey()) {
            name = it.key();
            break;
        }
    }
    if (name.isEmpty()) {
        // No entry matches the stored code, so the no-key button is checked.
        buttons.back()->setChecked(true);
        return;
    }
    // If no button carries the found name, the earlier check stays as it was.
    for (QPushButton* b : buttons) {
        if (b->property("bkey").toString() == name) {
            b->setChecked(true);
            return;
        }
    }
}

void StickDirectionPicker::disableAllWidgets(QWidget* parentWidget, QWidget* exceptWidget)
{
    if (!parentWidget)
        return;
    // Only direct children are touched; the rest of the tree follows through Qt's inherited
    // enabled state, and exceptWidget keeps the picker itself usable.
    for (QWidget* w : parentWidget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w != exceptWidget)
            w->setEnabled(false);
    }
}

void StickDirectionPicker::enableAllWidgets(QWidget* parentWidget, QWidget* exceptWidget)
{
    if (!parentWidget)
        return;
    // Every direct child except exceptWidget is enabled, whatever state it had before the picker
    // was shown.
    for (QWidget* w : parentWidget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w != exceptWidget)
            w->setEnabled(true);
    }
}

void StickDirectionPicker::paintEvent(QPaintEvent*)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    // A plain QWidget subclass paints its style-sheet background only through PE_Widget.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void StickDirectionPicker::showEvent(QShowEvent* e)
{
    // The selection is brought up to date before the siblings are disabled and the picker is
    // raised above them.
    refreshCtrls();
    disableAllWidgets(parentWidget(), this);
    raise();
    QWidget::showEvent(e);
}

void StickDirectionPicker::hideEvent(QHideEvent* e)
{
    enableAllWidgets(parentWidget(), this);
    QWidget::hideEvent(e);
}

void StickDirectionPicker::translateUI()
{
    // Source texts are "Cancel" and "Select"; widths are refitted afterwards because their length
    // changes with the language.
    cancelBtn->setText(tr("取消"));
    okBtn->setText(tr("选择"));
    keyboard::setPictureName(clsBtn, keyboard::closeName());
    fitButtons();
}

void StickDirectionPicker::fitButtons()
{
    fitButtonsLeftwards({cancelBtn, okBtn}, 507, 13, 70, 12);
}

void StickDirectionPicker::changeEvent(QEvent* e)
{
    // Texts and button widths are rebuilt before the base class handles the event.
    if (e->type() == QEvent::LanguageChange)
        translateUI();
    QWidget::changeEvent(e);
}
