/*
 * Builds the key mapping page and keeps its mapping buttons in step with the shared profile model.
 * buildUi places a controller picture, a transparent overlay that draws a leader line from each
 * button to its anchor on the picture, and 19 checkable buttons, each carrying its button name in
 * the "bkey" property. A click marks one button and opens the KeyPicker on the tab of its current
 * mapping. The picker's changeBtn signal reaches replaceButton, which writes the key's code into
 * the model through keyCodeTable and restyles the button from keyIconTable. A model change of the
 * Keys section restyles every button. While the page shows, it holds a quiet live lease and sets
 * the layout switch from the map.
 */
#include "keypage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVariant>

#include <algorithm>

#include "device.h"
#include "profilemodel.h"
#include "keyboardaccess.h"
#include "keypickers/keynames.h"
#include "keypickers/keypictures.h"
#include "keypickers/keypicker.h"
#include "keytable.h"
#include "devicequeue.h"
#include "switchcontrol.h"

namespace {

// The controller picture, and where on it each button's leader line ends.
constexpr int kPictureWidth = 586;
constexpr int kPictureHeight = 420;
constexpr int kPictureTop = 120;

// One mapping button: its object name, the button name stored as its "bkey" property and looked up
// in the model's key map, and where its leader line ends, relative to the picture's top-left
// corner.
struct MappingButton {
    const char* objectName;
    const char* bkey;
    QPoint anchor;   // on the controller picture
};

// Left column (top to bottom), right column, the top row, the bottom row.
const MappingButton mappingButtonRows[] = {
    {"LTbtn", "LT", {170, 16}},   {"LBbtn", "LB", {140, 64}},  {"Lbtn", "L", {170, 170}},
    {"UPbtn", "UP", {224, 222}},  {"LFTbtn", "LFT", {198, 248}}, {"RGTbtn", "RGT", {250, 248}},
    {"DWbtn", "DOWN", {224, 274}},
    {"RTbtn", "RT", {416, 16}},   {"RBbtn", "RB", {446, 64}},  {"Ybtn", "Y", {416, 136}},
    {"Bbtn", "B", {450, 170}},    {"Xbtn", "X", {382, 170}},   {"Abtn", "A", {416, 204}},
    {"Rbtn", "R", {362, 248}},
    {"BACKbtn", "BACK", {253, 166}}, {"HMbtn", "HM", {293, 130}}, {"STRbtn", "STR", {333, 166}},
    {"M1Btn", "M1", {128, 380}},  {"M2Btn", "M2", {458, 380}},
};
// The table's first 7 rows form the left column (LT to DW) and the next 7 the right column (RT to
// R). Then come 3 top-row buttons and 2 bottom-row buttons, 19 in all; buildUi picks each position
// from the row's index against this length.
constexpr int kColumnLength = 7;
constexpr int kButtonSize = 34;

// Thin lines from each mapping button to its part of the controller.
class LeaderLines : public QWidget {
public:
    LeaderLines(QWidget* parent, QPoint pictureOrigin) : QWidget(parent), origin(pictureOrigin)
    {
        // The overlay covers the whole page, so clicks on it have to pass through to the widgets
        // below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void add(QPushButton* button, QPoint anchor) { lines.append({button, anchor}); }

protected:
    // Picks each line's route from where the button sits: beside the picture (left or right
    // column), or above or below it (top or bottom row). The line runs from 6 px off the button's
    // edge to an elbow, then to the anchor, which gets a filled dot of radius 3. Example for HM
    // with a picture top of 120: end.y is 120+130 = 250, so the elbow's y is 120-20+(250-120)/2 =
    // 165.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor line(0, 255, 252, 90);
        for (const auto& l : lines) {
            const QRect b = l.first->geometry();
            const QPoint end = origin + l.second;
            QPoint start, elbow;
            if (b.right() < origin.x()) {          // left column
                start = QPoint(b.right() + 6, b.center().y());
                elbow = QPoint(origin.x() - 40, start.y());
            } else if (b.left() > origin.x() + kPictureWidth) {   // right column
                start = QPoint(b.left() - 6, b.center().y());
                elbow = QPoint(origin.x() + kPictureWidth + 40, start.y());
            } else if (b.bottom() < end.y()) {     // top row
                start = QPoint(b.center().x(), b.bottom() + 6);
                elbow = QPoint(start.x(), origin.y() - 20 + (end.y() - origin.y()) / 2);
            } else {                               // bottom row
                start = QPoint(b.center().x(), b.top() - 6);
                elbow = QPoint(start.x(), end.y() + 40);
            }
            p.setPen(QPen(line, 1.2));
            p.drawPolyline(QVector<QPoint>{start, elbow, end});
            // No pen for the dot, so it is filled only and has no outline.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 255, 252, 200));
            p.drawEllipse(QPointF(end), 3, 3);
        }
    }

private:
    QPoint origin;
    QList<QPair<QPushButton*, QPoint>> lines;
};

// The first direct child push button of page whose "bkey" is bkey.
QPushButton* directButton(const QWidget* page, const QString& bkey)
{
    // Only direct children: the picker's key buttons also carry "bkey" and must not be taken for
    // mapping buttons.
    for (QPushButton* b : page->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->property("bkey").toString() == bkey)
            return b;
    }
    return nullptr;
}

} // namespace

// model is bound from this->services, which works because services is declared before model in the
// class and so is already initialised.
KeyPage::KeyPage(const PageServices& services, QWidget* parent)
    : PageBase(parent), services(services), model(ensureModel(this->services, this))
{
    // btnOnClick compares widgets' parents against this name.
    setObjectName(QStringLiteral("keyPadUI"));
    // buildUi creates the reset target's neighbours, the switch and the picker, so it must come
    // before the connects that use them.
    buildUi();
    connect(resetBtn, &QPushButton::clicked, this, &KeyPage::resetKeyMap);
    connect(layoutSwitch, &SwitchControl::toggled, this, &KeyPage::onToggled);
    connect(keyPicker, &KeyPicker::changeBtn, this, &KeyPage::replaceButton);
    // Prepares the picture tables before the first restyle reads keyIconTable.
    keyMapIni();
    // A read-back or an import brings a new key map.
    connect(&model, &ProfileModel::changed, this, [this](ProfileModel::Section section) {
        if (section == ProfileModel::Section::Keys)
            applyKeyMapIcons();
    });
    applyKeyMapIcons();
    translateUI();
    // The page shows the controller without live reports; a controller that
    // does not take that mode while the page shows sends the user back to
    // the test tab.
    if (services.device)
        connect(&services.device->liveModes(), &LiveModes::modeNotAnswered, this, [this](int mode) {
            // Only a refusal of the quiet mode while this page is visible sends the user away;
            // refusals that come while it is hidden are ignored.
            if (mode == LiveModes::kQuiet && isVisible())
                emit modeRefused();
        });
}

void KeyPage::buildUi()
{
    // Centres the picture on the page's width at construction time. A page 1400 wide, for example,
    // puts the picture at x = (1400-586)/2 = 407.
    const QPoint pictureOrigin((width() - kPictureWidth) / 2, kPictureTop);
    auto* bgWid = new QWidget(this);
    bgWid->setObjectName(QStringLiteral("bgWid"));
    bgWid->setGeometry(QRect(pictureOrigin, QSize(kPictureWidth, kPictureHeight)));
    auto* lines = new LeaderLines(this, pictureOrigin);
    lines->setObjectName(QStringLiteral("leaderWid"));
    // The overlay spans the whole page so lines can reach buttons outside the picture.
    lines->setGeometry(rect());

    // The left column's right edge sits 522 px left of centre and the right column's left edge 522
    // px right of it. With a width of 1400 this gives leftX = 700-522-34 = 144 and rightX = 1222.
    const int leftX = width() / 2 - 522 - kButtonSize;
    const int rightX = width() / 2 + 522;
    int i = 0;
    for (const MappingButton& row : mappingButtonRows) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(row.objectName));
        b->setProperty("bkey", QLatin1String(row.bkey));
        QPoint pos;
        // The columns are 58 px apart from y 110, so the 7th button sits at y 458. Top-row indices
        // 14 to 16 sit 80 px left of centre, at centre and 80 px right, at y 44. Index 17 sits 70
        // px left of centre and index 18 70 px right, at y 586.
        if (i < kColumnLength)
            pos = QPoint(leftX, 110 + 58 * i);
        else if (i < 2 * kColumnLength)
            pos = QPoint(rightX, 110 + 58 * (i - kColumnLength));
        else if (i < 2 * kColumnLength + 3)
            pos = QPoint(width() / 2 - kButtonSize / 2 + 80 * (i - 2 * kColumnLength - 1), 44);
        else
            pos = QPoint(width() / 2 - kButtonSize / 2 + 70 * (i == 2 * kColumnLength + 3 ? -1 : 1), 586);
        b->setGeometry(QRect(pos, QSize(kButtonSize, kButtonSize)));
        b->setCursor(Qt::PointingHandCursor);
        lines->add(b, row.anchor);
        // buttons keeps the table's order, which mappingButtons() exposes.
        buttons << b;
        ++i;
    }
    for (QPushButton* b : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!b->property("bkey").isValid())
            continue;
        // One is marked at a time, but not as a radio group: arrow keys would
        // open the picker for every button they pass.
        b->setCheckable(true);
        connect(b, &QPushButton::clicked, this, &KeyPage::btnOnClick);
    }
    // Starts with R marked, before any click.
    mappingButton(QStringLiteral("R"))->setChecked(true);

    layoutLabel = new QLabel(this);
    layoutLabel->setObjectName(QStringLiteral("layoutLabel"));
    layoutLabel->setGeometry(933, 525, 304, 45);
    layoutLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layoutSwitch = new SwitchControl(this);
    layoutSwitch->setObjectName(QStringLiteral("layoutSwitch"));
    layoutSwitch->setGeometry(1247, 535, 50, 25);
    layoutSwitch->setOffColor(QColor(QStringLiteral("#B8BCBF")));
    layoutSwitch->setOnColor(QColor(QStringLiteral("#00FFFC")));
    // The label's buddy gives keyboard focus to the switch.
    layoutLabel->setBuddy(layoutSwitch);

    keyPicker = new KeyPicker(this);
    keyPicker->setGeometry(500, 200, 800, 500);
    // Hidden until a mapping button is clicked.
    keyPicker->hide();
    keyboard::installPopup(keyPicker);
}

// Searches only the page's own list and returns the first button with that name.
QPushButton* KeyPage::mappingButton(const QString& bkey) const
{
    for (QPushButton* b : buttons) {
        if (b->property("bkey").toString() == bkey)
            return b;
    }
    return nullptr;
}

void KeyPage::keyMapIni()
{
    ensureKeyPictureTables();
}

// Returns at once when not called by a button's signal. The loop also re-marks a button whose
// second click toggled it off, so a repeated click keeps the mark.
void KeyPage::btnOnClick()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    for (QPushButton* b : buttons)
        b->setChecked(b == button);
    keyPicker->show();
    keyPicker->raise();
    currentBtnTag = button->property("bkey").toString();
    // The key name of the button's mapped code; this is empty when the code has no name.
    const QString name = firstKeyNameOf(quint32(model.mappedKey(currentBtnTag)));

    // Mark the current mapping and open its tab (the keyboard and mouse tabs
    // clear their marks when they are switched to).
    int tab = 0;
    // Checks the picker button whose "bkey" equals the mapped key's name and opens its tab. A
    // negative tabOf result is clamped to 0, and the tab stays 0 when nothing matches.
    for (QPushButton* b : keyPicker->findChildren<QPushButton*>()) {
        if (!name.isEmpty() && b->property("bkey").toString() == name) {
            b->setChecked(true);
            tab = std::max(0, keyPicker->tabOf(b));
        } else if (!b->parentWidget() || b->parentWidget()->objectName() != QLatin1String("keyPadUI")) {
            b->setChecked(false);
        }
    }
    keyPicker->tabs()->setCurrentIndex(tab);
}

void KeyPage::replaceButton(QString scr)
{
    QPushButton* target = nullptr;
    // The target is the first checked direct child, which is the button btnOnClick marked.
    // Children with a valid but empty "tag" property are skipped.
    for (QPushButton* b : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant tag = b->property("tag");
        if (b->isChecked() && !(tag.isValid() && tag.toString().isEmpty())) {
            target = b;
            break;
        }
    }
    if (!target)
        return;
    const QString tar = target->property("bkey").toString();
    // Remembers the remapped button, as a click does.
    currentBtnTag = tar;
    changgeBtnMsg(tar, scr);
    target->setStyleSheet(changeButtonPicture(scr));
    nameMappingButtons();
}

void KeyPage::changgeBtnMsg(QString tarBtnTag, QString scrBtnTag)
{
    // A key name missing from keyCodeTable stores code 0.
    model.setMappedKey(tarBtnTag, int(keyCodeTable.value(scrBtnTag, 0)));
}

// keyIconTable holds the normal picture at index 0 and the pressed picture at index 2. For a key
// with fewer than 3 entries, or no entry, both paths stay empty.
QString KeyPage::changeButtonPicture(QString scrBtnTag)
{
    QString normal, pressed;
    const auto icons = keyIconTable.constFind(scrBtnTag);
    if (icons != keyIconTable.cend() && icons->size() >= 3) {
        normal = keyPicturePath(icons->at(0));
        pressed = keyPicturePath(icons->at(2));
    }
    return keyButtonStyle(normal, pressed);
}

void KeyPage::setButtonMapping(const QString& scr, const QString& tar)
{
    // A name with no mapping button changes neither the model nor any picture.
    QPushButton* b = directButton(this, tar);
    if (!b)
        return;
    changgeBtnMsg(tar, scr);
    b->setStyleSheet(changeButtonPicture(scr));
}

void KeyPage::onToggled(bool bChecked)
{
    // On, each of A, B, X and Y shows and sends its partner's key. Off, each is mapped back to
    // itself. Other buttons are not touched.
    if (bChecked) {
        setButtonMapping(QStringLiteral("B"), QStringLiteral("A"));
        setButtonMapping(QStringLiteral("A"), QStringLiteral("B"));
        setButtonMapping(QStringLiteral("Y"), QStringLiteral("X"));
        setButtonMapping(QStringLiteral("X"), QStringLiteral("Y"));
    } else {
        for (const char* name : {"A", "B", "X", "Y"})
            setButtonMapping(QLatin1String(name), QLatin1String(name));
    }
}

void KeyPage::resetKeyMap()
{
    // Walks the model's key map rather than the buttons; afterwards currentBtnTag holds the map's
    // last key.
    for (const QString& name : model.keyMapTable().keys()) {
        currentBtnTag = name;
        setButtonMapping(name, name);
    }
    // From code: no toggled signal, so the mappings just set stay.
    if (layoutSwitch->isToggled())
        layoutSwitch->setToggled(false);
}

void KeyPage::applyKeyMapIcons()
{
    for (QPushButton* b : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString tag = b->property("bkey").toString();
        // Skips children without a name and names the key map lacks.
        if (tag.isEmpty() || !model.keyMapTable().contains(tag))
            continue;
        const QVector<int> entry = model.keyMapTable().value(tag);
        // Entry index 1 is the mapped code; a missing index reads as 0.
        const int mapped = entry.value(1);
        QString key = firstKeyNameOf(quint32(mapped));
        // A code without a name shows the button's own key.
        if (key.isEmpty())
            key = tag;
        const auto icons = keyIconTable.constFind(key);
        // Missing icons leave the current style sheet in place, unlike changeButtonPicture, which
        // clears it.
        if (icons == keyIconTable.cend() || icons->size() < 3)
            continue;
        b->setStyleSheet(keyButtonStyle(keyPicturePath(icons->at(0)), keyPicturePath(icons->at(2))));
    }
    nameMappingButtons();
}

// The pictures say what each button sends; a screen reader says it in words.
void KeyPage::nameMappingButtons()
{
    for (QPushButton* b : buttons) {
        const QString tag = b->property("bkey").toString();
        QString key = firstKeyNameOf(quint32(model.mappedKey(tag)));
        if (key.isEmpty())
            key = tag;
        // Reads, for example, "A：映射为 B" in spoken names.
        b->setAccessibleName(tr("%1：映射为 %2").arg(spokenKeyName(tag), spokenKeyName(key)));
    }
}

void KeyPage::showEvent(QShowEvent* event)
{
    // The controller without live reports while the page shows.
    if (services.device)
        live = services.device->holdLive(LiveNeed::Quiet);

    const ProfileModel::KeyMap& keys = model.keyMapTable();
    const QVector<int> y = keys.value(QStringLiteral("Y"));
    const QVector<int> x = keys.value(QStringLiteral("X"));
    const QVector<int> b = keys.value(QStringLiteral("B"));
    const QVector<int> a = keys.value(QStringLiteral("A"));
    // value(size-1) reads the mapped code and value(0) the button's own code; an empty entry reads
    // 0 for both. The map counts as swapped only if all four buttons send their partner's own
    // code. Swapping only A and B leaves the switch off.
    const bool swapped = y.value(y.size() - 1) == x.value(0) && x.value(x.size() - 1) == y.value(0) &&
                         b.value(b.size() - 1) == a.value(0) && a.value(a.size() - 1) == b.value(0);
    if (layoutSwitch->isToggled() != swapped)
        layoutSwitch->setToggled(swapped);
    PageBase::showEvent(event);
}

void KeyPage::hideEvent(QHideEvent* event)
{
    // Ends the quiet mode taken in showEvent.
    live.release();
    PageBase::hideEvent(event);
}

void KeyPage::translateUI()
{
    // Also runs from the constructor, which restyles the buttons once more.
    layoutLabel->setText(tr("Switch布局"));
    // The mapped keys' pictures carry the language's key names.
    applyKeyMapIcons();
}
