/*
 * Builds the macro overview of four cards, each with eight key slots, and switches between it and
 * a child MacroEditor. Every show of the page asks the device for the open profile's stored
 * macros; macro::parseStream turns the answer into macroList, and refreshMacroCards draws it as
 * key pictures. A card's edit button carries its card name, which editMacro turns into a macro key
 * through keyCodeTable. openEditor then hides the overview and opens the editor, whose
 * backToOverview signal shows the overview again and reloads.
 */
#include "macropage.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVariant>

#include "device.h"
#include "keyboardaccess.h"
#include "keypickers/keynames.h"
#include "profilemodel.h"
#include "keytable.h"
#include "macroeditor.h"
#include "paths.h"

namespace {

// The index order matters: cardKey, the card layout and the edit buttons all use this index.
const char* const kCardNames[MacroPage::kCards] = {"RT", "LT", "M1", "M2"};

const QString kEmptyPicture = QStringLiteral("QPushButton {background-color: transparent; background-image: url('');}");

} // namespace

// i must be 0 to kCards - 1, since it indexes kCardNames directly.
QString MacroPage::cardKey(int i)
{
    return QLatin1String(kCardNames[i]);
}

MacroPage::MacroPage(const PageServices& services, QWidget* parent) : PageBase(parent), services(services)
{
    ensureModel(this->services, this);
    setObjectName(QStringLiteral("MacroPage"));
    // The base page's own buttons are hidden because the overview has its own back button and the
    // editor has its own save.
    saveBtn->hide();
    resetBtn->hide();
    PageBase::returnBtn->hide();
    // Maps key names, as cardKeyName returns them, to picture stems under images/doublehit_slices;
    // a name missing here gets no picture on a card.
    cardIconNames = {
        {QStringLiteral("A"), QStringLiteral("a(1)")},      {QStringLiteral("B"), QStringLiteral("b(1)")},
        {QStringLiteral("X"), QStringLiteral("x(1)")},      {QStringLiteral("Y"), QStringLiteral("y(1)")},
        {QStringLiteral("LB"), QStringLiteral("L1(1)")},    {QStringLiteral("LT"), QStringLiteral("L2(1)")},
        {QStringLiteral("RB"), QStringLiteral("R1(1)")},    {QStringLiteral("RT"), QStringLiteral("R2(1)")},
        {QStringLiteral("UP"), QStringLiteral("up(1)")},    {QStringLiteral("DOWN"), QStringLiteral("down(1)")},
        {QStringLiteral("LFT"), QStringLiteral("left(1)")}, {QStringLiteral("RGT"), QStringLiteral("right(1)")},
    };
    // buildUi must come first, because translateUI below reads macroWid's back button and
    // editBtns, which exist only after it.
    buildUi();
    macSetUi = new MacroEditor(this, services);
    macSetUi->hide();
    // Esc leaves the editor as its back button does.
    keyboard::installPopup(macSetUi, [this] { macSetUi->backButton()->click(); });
    // Reloading on return redraws the cards from what the controller now stores, including any
    // save made in the editor.
    connect(macSetUi, &MacroEditor::backToOverview, this, [this] {
        macroWid->show();
        loadMacros();
    });
    translateUI();
}

void MacroPage::translateUI()
{
    // The back button is found by the object name that buildUi gave it.
    keyboard::setPictureName(macroWid->findChild<QPushButton*>(QStringLiteral("returnBtn")), tr("返回配置列表"));
    for (int i = 0; i < kCards; ++i)
        editBtns[size_t(i)]->setAccessibleName(tr("编辑宏 %1").arg(cardKey(i)));
}

void MacroPage::buildUi()
{
    macroWid = new QWidget(this);
    macroWid->setObjectName(QStringLiteral("macroWid"));
    // The overview has a fixed layout in pixels, and every geometry below is relative to this 1400
    // by 728 area.
    macroWid->setGeometry(0, 0, 1400, 728);

    auto* back = new QPushButton(macroWid);
    back->setObjectName(QStringLiteral("returnBtn"));
    back->setGeometry(37, 18, 34, 34);
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QPushButton::clicked, this, &MacroPage::returnClicked);

    auto* bgWid = new QLabel(macroWid);
    bgWid->setObjectName(QStringLiteral("bgWid"));
    bgWid->setGeometry(408, 116, 599, 407);
    bgWid->setAlignment(Qt::AlignCenter);
    const QPixmap hand(paths::resourcePath(QStringLiteral("images/keyPad_slices/handle.png")));
    // A missing picture leaves the label empty.
    if (!hand.isNull())
        bgWid->setPixmap(hand.scaled(bgWid->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    const struct {
        const char* name;
        QRect geometry;
    } lines[] = {{"line1Wid", {335, 105, 210, 37}},
                 {"line2Wid", {867, 105, 199, 37}},
                 {"line3Wid", {335, 350, 238, 16}},
                 {"line4Wid", {849, 350, 217, 16}}};
    for (const auto& l : lines) {
        auto* w = new QWidget(macroWid);
        w->setObjectName(QLatin1String(l.name));
        // These widgets draw only through the style sheet, by object name; WA_StyledBackground
        // lets a plain QWidget paint its styled background.
        w->setAttribute(Qt::WA_StyledBackground);
        w->setGeometry(l.geometry);
    }

    for (int i = 0; i < kCards; ++i) {
        auto* card = new QWidget(macroWid);
        card->setObjectName(QStringLiteral("sumWid"));
        card->setAttribute(Qt::WA_StyledBackground);
        // Each trigger's card beside its trigger: LT (card 1) on the left,
        // RT (card 0) on the right; M1 and M2 in the order of their names.
        const int column = i < 2 ? 1 - i : i % 2;
        // Card 0 (RT) lands at x 1065, y 91, and card 1 (LT) at x 86, y 91. M1 goes to 86, 343 and
        // M2 to 1065, 343.
        card->setGeometry(86 + 979 * column, 91 + 252 * (i / 2), 248, 183);
        auto* title = new QWidget(card);
        title->setObjectName(QStringLiteral("titleWid"));
        title->setAttribute(Qt::WA_StyledBackground);
        title->setGeometry(0, 0, 248, 27);
        auto* name = new QLabel(cardKey(i), title);
        name->setObjectName(QStringLiteral("titleLab"));
        name->setGeometry(10, 3, 40, 21);
        name->setProperty("bkey", cardKey(i));
        auto* edit = new QPushButton(title);
        edit->setObjectName(QStringLiteral("editBtn"));
        edit->setGeometry(225, 4, 19, 20);
        // editMacro reads this property from the sender to know which card was clicked.
        edit->setProperty("bkey", cardKey(i));
        edit->setCursor(Qt::PointingHandCursor);
        connect(edit, &QPushButton::clicked, this, &MacroPage::editMacro);
        editBtns[size_t(i)] = edit;
        auto* body = new QWidget(card);
        body->setObjectName(QStringLiteral("bodyWid"));
        body->setAttribute(Qt::WA_StyledBackground);
        body->setGeometry(0, 27, 248, 156);
        for (int j = 0; j < kCardKeys; ++j) {
            auto* b = new QPushButton(body);
            b->setObjectName(QStringLiteral("cardKeyBtn"));
            // Four slots per row in two rows; for example, slot 5 sits at x 70, y 68.
            b->setGeometry(19 + 51 * (j % 4), 15 + 53 * (j / 4), 42, 42);
            b->setFocusPolicy(Qt::NoFocus);
            // Shows the macro's keys; the card's edit button is the control.
            b->setAttribute(Qt::WA_TransparentForMouseEvents);
            b->setStyleSheet(kEmptyPicture);
            cardBtns[size_t(i)][size_t(j)] = b;
        }
    }
}

QString MacroPage::cardIconName(const QString& key)
{
    // An unknown name is remembered with no picture.
    return cardIconNames[key];
}

void MacroPage::showEvent(QShowEvent* e)
{
    PageBase::showEvent(e);
    // Each show starts a read, and loadMacros skips it while one is already running.
    loadMacros();
}

void MacroPage::loadMacros()
{
    // A show during the read finds it running; its answer serves both.
    if (loading || !services.device)
        return;
    // loading is cleared only in the callback, so until the device answers, no further read
    // starts.
    loading = true;
    // An editor opened during the read would show the macro of before it.
    for (QPushButton* b : editBtns)
        b->setEnabled(false);
    services.device->readMacros(services.model->profileNo(), this, [this](bool, std::vector<int> bytes) {
        // The buttons come back before parsing, whatever the stream holds.
        for (QPushButton* b : editBtns)
            b->setEnabled(true);
        takeMacroStream(bytes);
        loading = false;
    });
}

void MacroPage::takeMacroStream(const std::vector<int>& bytes)
{
    // Cleared first, so after a cut stream macroList holds only the macros before the cut while
    // the cards still show the previous read. openEditor then opens an empty macro for a card
    // whose macro was lost.
    macroList.clear();
    // A stream cut inside a macro keeps the macros before it and leaves the
    // cards as they were.
    if (macro::parseStream(bytes, macroList))
        refreshMacroCards();
}

void MacroPage::refreshMacroCards()
{
    // Every slot is cleared before drawing, so a card whose macro is gone ends up empty.
    for (int i = 0; i < kCards; ++i) {
        for (int j = 0; j < kCardKeys; ++j) {
            cardBtns[size_t(i)][size_t(j)]->setStyleSheet(kEmptyPicture);
            cardBtns[size_t(i)][size_t(j)]->setAccessibleName(QString());   // empty: not read
            shownPictures[size_t(i)][size_t(j)].clear();
        }
        // A card name missing from keyCodeTable gives 0, which matches only a macro stored under
        // key 0.
        const quint32 code = keyCodeTable.value(cardKey(i), 0);
        const Macro* found = nullptr;
        for (const Macro& m : macroList) {
            if (quint32(m.macroKey) == code) {
                found = &m;
                break;
            }
        }
        if (!found)
            continue;
        // k counts every key across all steps, in order. A key with no name or picture still takes
        // its slot, which stays empty. Steps with keys [A, B] and [X] fill slots 0, 1 and 2.
        int k = 0;
        for (const MacroStep& step : found->steps) {
            for (int w : step.keys) {
                // The break leaves only the inner loop, but later steps reach it again at once, so
                // at most eight keys are shown.
                if (k >= kCardKeys)
                    break;
                const QString name = macro::cardKeyName(w);
                const QString picture = name.isEmpty() ? QString() : cardIconName(name);
                if (!picture.isEmpty()) {
                    const QString file =
                        paths::resourcePath(QStringLiteral("images/doublehit_slices/") + picture + QStringLiteral(".png"));
                    shownPictures[size_t(i)][size_t(k)] = file;
                    cardBtns[size_t(i)][size_t(k)]->setStyleSheet(
                        QStringLiteral("QPushButton {background-color: transparent; background-image: url('%1');}")
                            .arg(file));
                    cardBtns[size_t(i)][size_t(k)]->setAccessibleName(
                        keyboard::within(cardKey(i), spokenKeyName(name)));
                }
                ++k;
            }
        }
    }
}

void MacroPage::editMacro()
{
    // A direct call, not made through a signal, has no sender and so an empty name, which finds
    // nothing and opens no editor.
    const QString name = sender() ? sender()->property("bkey").toString() : QString();
    const auto it = keyCodeTable.constFind(name);
    if (it == keyCodeTable.constEnd())
        return;
    openEditor(int(it.value()));
}

void MacroPage::openEditor(int macroKey)
{
    macSetUi->setMacroKey(macroKey);
    macroWid->hide();
    // The first stored macro with this key supplies the loop mode, interval and steps.
    for (const Macro& m : macroList) {
        if (m.macroKey == macroKey) {
            macSetUi->openForMacro(macroKey, m.loopMode, m.interval, m.steps);
            return;
        }
    }
    // With no stored macro, the editor opens with loop mode 0, interval 0 and no steps.
    macSetUi->openForMacro(macroKey, 0, 0, {});
}
