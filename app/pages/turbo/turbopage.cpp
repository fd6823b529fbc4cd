/*
 * Builds the turbo page: a grid of key rows, each with three mutually exclusive state buttons
 * tagged Off, Hold or Click, and one common rate slider from 0 to 50 Hz with a value bubble,
 * indicator segments and slower and faster buttons that move it by whole 10 Hz levels. The page
 * and the profile model's turbo table mirror each other: a Turbo change in the model refills the
 * widgets through loadTurboProfile, and each user edit goes back through storeTurbo. The loading
 * flag keeps the two from calling each other, and shownTable holds the table the widgets last
 * matched, so only rows whose mode or rate differ from it are written into the model.
 */
#include "turbopage.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSlider>
#include <QVariant>

#include <vector>

#include "keyboardaccess.h"
#include "screenreader.h"
#include "keypickers/keypictures.h"
#include "keytable.h"
#include "textfit.h"

namespace {

// A row's key name and its cell in the grid; buildUi places it at x = column * 426 + 84 and y =
// line * 89 + 82, so DOWN at (2, 1) sits at 936, 171.
struct RowPlace {
    const char* bkey;
    int column, line;
};

// Row order is the order of the save's calls.
const RowPlace rowPlaces[TurboPage::kRows] = {
    {"A", 0, 0},  {"LB", 1, 0}, {"UP", 2, 0},  {"B", 0, 1},  {"LT", 1, 1}, {"DOWN", 2, 1},
    {"X", 0, 2},  {"RB", 1, 2}, {"LFT", 2, 2}, {"Y", 0, 3},  {"RT", 1, 3}, {"RGT", 2, 3},
};

// The state buttons left to right: text and the mode they stand for.
struct StatePlace {
    const char* text;
    int mode;
};
// Index s is both the button's place in a row and, through mode, the tag rowMode reports; the
// texts are only marked here and go through tr() in translateUI.
const StatePlace statePlaces[3] = {
    {QT_TRANSLATE_NOOP("TurboPage", "关闭"), TurboPage::Off},
    {QT_TRANSLATE_NOOP("TurboPage", "按住"), TurboPage::Hold},
    {QT_TRANSLATE_NOOP("TurboPage", "单击"), TurboPage::Click},
};

// Each kRateStep of rate lights one more indicator, so 37 Hz is level 3.
constexpr int kMaxRate = 50;
constexpr int kRateStep = 10;   // one indicator
constexpr int kResetRate = 10;

// "30 Hz": the unit after a narrow no-break space, in every language.
QString hertz(int value)
{
    return QString::number(value) + QChar(0x202F) + QStringLiteral("Hz");
}

} // namespace

TurboPage::TurboPage(const PageServices& services, QWidget* parent)
    : PageBase(parent), services(services), model(ensureModel(this->services, this))
{
    setObjectName(QStringLiteral("TurboPage"));
    buildUi();
    connect(maxSlider, &QSlider::valueChanged, this, &TurboPage::onSliderValueChanged);
    connect(decBtn, &QPushButton::clicked, this, &TurboPage::decClick);
    connect(addBtn, &QPushButton::clicked, this, &TurboPage::addClick);
    connect(resetBtn, &QPushButton::clicked, this, &TurboPage::resetTurbo);
    // storeTurbo sets loading around its own setTurboTable, so an edit made on this page does not
    // come back as a reload that resets and refills the rows.
    connect(&model, &ProfileModel::changed, this, [this](ProfileModel::Section section) {
        if (section == ProfileModel::Section::Turbo && !loading)
            loadTurboProfile();
    });
    // What the user changes goes into the model at once.
    connect(maxSlider, &QSlider::valueChanged, this, &TurboPage::storeTurbo);
    for (TurboRow& row : turboRows) {
        for (QPushButton* b : row.stateBtns)
            connect(b, &QPushButton::toggled, this, [this](bool on) {
                // Switching a row's mode toggles two of its buttons; storing only on the one
                // turned on gives one store per click.
                if (on)
                    storeTurbo();
            });
    }
    ensureKeyPictureTables();
    showRowPictures();
    // buildUi set the value before this slot was connected, so the bubble, its text and the
    // indicators are set here once for the starting value.
    onSliderValueChanged(maxSlider->value());
    std::vector<QWidget*> states;
    for (TurboRow& row : turboRows)
        states.insert(states.end(), row.stateBtns.begin(), row.stateBtns.end());
    refitOnFontChange(this, states, [this] { fitStates(); });
    translateUI();
}

// One entry per row, keyed by the row's code from keyCodeTable (0 if the name is missing) and
// holding the row's mode and the common slider rate; a row with nothing checked, rowMode -1, is
// entered as mode 0.
ProfileModel::TurboTable TurboPage::pageTable() const
{
    ProfileModel::TurboTable table;
    for (int i = 0; i < kRows; ++i) {
        const int mode = rowMode(i);
        table.insert(keyCodeTable.value(turboRows[size_t(i)].bkey, 0), qMakePair(mode < 0 ? 0 : mode, maxSlider->value()));
    }
    return table;
}

void TurboPage::storeTurbo()
{
    if (loading)
        return;
    // Only the rows whose mode or rate the user changed become entries: a
    // row the controller reported nothing for stays without one until then.
    const ProfileModel::TurboTable now = pageTable();
    if (now == shownTable)
        return;
    // Starting from the model's table keeps what it has for keys this edit did not change.
    ProfileModel::TurboTable table = model.turboTable();
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        // The contains test catches a new key whose pair equals the default that value() returns
        // for a missing key. Example: after a load at 10 Hz, moving the slider to 20 changes every
        // row's pair, so every row is written; checking Hold on one row writes that row alone.
        if (shownTable.value(it.key()) != it.value() || !shownTable.contains(it.key()))
            table.insert(it.key(), it.value());
    }
    shownTable = now;
    // With loading set, the model's changed signal from this call does not reload the page.
    const QScopedValueRollback<bool> guard(loading, true);
    model.setTurboTable(table);
}

void TurboPage::buildUi()
{
    for (int i = 0; i < kRows; ++i) {
        TurboRow& row = turboRows[size_t(i)];
        row.bkey = QLatin1String(rowPlaces[i].bkey);
        row.sumWid = new QWidget(this);
        row.sumWid->setObjectName(QStringLiteral("sumWid"));
        row.sumWid->setGeometry(rowPlaces[i].column * 426 + 84, rowPlaces[i].line * 89 + 82, 426, 70);

        auto* frame = new QWidget(row.sumWid);
        frame->setObjectName(QStringLiteral("rowFrame"));
        frame->setAttribute(Qt::WA_StyledBackground);
        frame->setGeometry(0, 0, 400, 70);
        auto* direction = new QWidget(frame);
        direction->setObjectName(QStringLiteral("directionWid"));
        direction->setAttribute(Qt::WA_StyledBackground);
        direction->setGeometry(0, 20, 3, 30);
        auto* keyBtn1 = new QPushButton(frame);
        keyBtn1->setObjectName(QStringLiteral("keyBtn1"));
        keyBtn1->setGeometry(18, 11, 48, 48);
        keyBtn1->setFocusPolicy(Qt::NoFocus);
        keyBtn1->setAttribute(Qt::WA_TransparentForMouseEvents);
        row.keyBtn2 = new QPushButton(frame);
        row.keyBtn2->setObjectName(QStringLiteral("keyBtn2"));
        row.keyBtn2->setProperty("bkey", row.bkey);
        row.keyBtn2->setGeometry(25, 18, 34, 34);
        row.keyBtn2->setFocusPolicy(Qt::NoFocus);
        row.keyBtn2->setAttribute(Qt::WA_TransparentForMouseEvents);

        auto* states = new QWidget(frame);
        states->setObjectName(QStringLiteral("keyWidVecWid2"));
        states->setAttribute(Qt::WA_StyledBackground);
        states->setGeometry(122, 15, 266, 40);
        // autoExclusive works among siblings, so each row's own states widget keeps its three
        // buttons exclusive of each other and not of other rows.
        for (int s = 0; s < 3; ++s) {
            auto* b = new QPushButton(states);
            b->setObjectName(QStringLiteral("stateBtn"));
            b->setProperty("tag", statePlaces[s].mode);
            b->setGeometry(4 + 86 * s, 4, 86, 32);
            b->setCheckable(true);
            b->setAutoExclusive(true);
            b->setCursor(Qt::PointingHandCursor);
            row.stateBtns[size_t(s)] = b;
        }
    }

    rateTitle = new QLabel(this);
    rateTitle->setObjectName(QStringLiteral("rateTitle"));
    rateTitle->setGeometry(84, 440, 150, 30);
    auto* zero = new QLabel(hertz(0), this);
    zero->setObjectName(QStringLiteral("minHzLab"));
    zero->setGeometry(234, 440, 44, 30);
    zero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    zero->setProperty("font-size", 14);
    auto* sliderWid = new QWidget(this);
    sliderWid->setObjectName(QStringLiteral("sliderWid"));
    sliderWid->setGeometry(290, 445, 580, 56);
    maxSlider = new QSlider(Qt::Horizontal, sliderWid);
    maxSlider->setObjectName(QStringLiteral("maxSlider"));
    maxSlider->setGeometry(0, 0, 560, 20);
    maxSlider->setRange(0, kMaxRate);
    maxSlider->setSingleStep(1);
    maxSlider->setPageStep(10);
    maxSlider->setValue(0);
    maxSlider->setCursor(Qt::PointingHandCursor);
    hitWid = new QWidget(sliderWid);
    hitWid->setObjectName(QStringLiteral("hitWid"));
    hitWid->setAttribute(Qt::WA_StyledBackground);
    hitWid->resize(48, 24);
    lbval = new QLabel(hitWid);
    lbval->setObjectName(QStringLiteral("lbval"));
    lbval->setGeometry(0, 0, 48, 24);
    lbval->setAlignment(Qt::AlignCenter);
    lbval->setProperty("font-size", 13);
    auto* fifty = new QLabel(hertz(kMaxRate), this);
    fifty->setObjectName(QStringLiteral("maxHzLab"));
    fifty->setGeometry(860, 440, 50, 30);
    fifty->setProperty("font-size", 14);

    speedTitle = new QLabel(this);
    speedTitle->setObjectName(QStringLiteral("speedTitle"));
    speedTitle->setGeometry(84, 515, 120, 30);
    slowLabel = new QLabel(this);
    slowLabel->setObjectName(QStringLiteral("slowLab"));
    slowLabel->setGeometry(204, 515, 78, 30);
    slowLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    decBtn = new QPushButton(QStringLiteral("−"), this);
    decBtn->setObjectName(QStringLiteral("decBtn"));
    decBtn->setGeometry(290, 517, 26, 26);
    for (int i = 0; i < kIndicators; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("speedBtn"));
        b->setProperty("tag", i);
        // Segments sit 48 pixels apart from x 330; tag i is what changeSpeed compares with the
        // level. They are checkable only to show a state and disabled so clicks cannot change
        // them.
        b->setGeometry(330 + 48 * i, 524, 40, 12);
        b->setCheckable(true);
        b->setEnabled(false);
        speedBtns[size_t(i)] = b;
    }
    addBtn = new QPushButton(QStringLiteral("+"), this);
    addBtn->setObjectName(QStringLiteral("addBtn"));
    addBtn->setGeometry(330 + 48 * kIndicators + 6, 517, 26, 26);
    fastLabel = new QLabel(this);
    fastLabel->setObjectName(QStringLiteral("fastLab"));
    fastLabel->setGeometry(330 + 48 * kIndicators + 44, 515, 90, 30);
    for (QPushButton* b : {decBtn, addBtn})
        b->setCursor(Qt::PointingHandCursor);

    PressLb = new QLabel(this);
    PressLb->setObjectName(QStringLiteral("PressLb"));
    PressLb->setGeometry(84, 596, 1030, 24);
    PressLb->setProperty("font-size", 14);
    clickLb = new QLabel(this);
    clickLb->setObjectName(QStringLiteral("clickLb"));
    clickLb->setGeometry(84, 626, 1030, 24);
    clickLb->setProperty("font-size", 14);
}

// Each row's three states as wide as their words; the group keeps its
// right edge and grows into the room after the key.
void TurboPage::fitStates()
{
    // The group is resized to the returned end plus 4 and moved so its right edge stays at 388,
    // where buildUi put it (122 + 266).
    for (TurboRow& row : turboRows) {
        QWidget* group = row.stateBtns[0]->parentWidget();
        const int end = fitButtonsRightwards(std::vector<QAbstractButton*>(row.stateBtns.begin(), row.stateBtns.end()), 4, 0,
                                               86, 8);
        const int right = 122 + 266;
        group->setGeometry(right - (end + 4), group->y(), end + 4, group->height());
    }
}

void TurboPage::translateUI()
{
    for (TurboRow& row : turboRows) {
        for (int s = 0; s < 3; ++s)
            row.stateBtns[size_t(s)]->setText(tr(statePlaces[s].text));
    }
    fitStates();
    speedTitle->setText(tr("速度:"));
    rateTitle->setText(tr("连发速度:"));
    slowLabel->setText(tr("慢"));
    fastLabel->setText(tr("快"));
    maxSlider->setAccessibleName(keyboard::fromLabel(rateTitle->text()));
    // The buttons belong to the speed row; the slider alone is the rate.
    decBtn->setAccessibleName(tr("降低速度"));
    addBtn->setAccessibleName(tr("提高速度"));
    // The segments show the speed the buttons beside them set.
    for (int i = 0; i < kIndicators; ++i)
        screenreader::markIndicator(speedBtns[size_t(i)], keyboard::within(speedTitle->text(), QString::number(i + 1)),
                                    tr("亮起"));
    PressLb->setText(tr("按住：需要持续按住按键，才会连击，松开按键则停止连击"));
    clickLb->setText(tr("单击：只需单击一次按键，会持续，再次单击按键则停止连击"));
}

void TurboPage::onSliderValueChanged(int value)
{
    // The bubble stays under the handle: its anchor moves with the value,
    // its middle sits on the handle's middle.
    const int anchor = value * (maxSlider->width() - 16) / (maxSlider->maximum() - maxSlider->minimum()) + 4;
    hitWid->move(anchor + 4 - hitWid->width() / 2, maxSlider->height() + 6);
    lbval->setText(hertz(value));
    speedLevel = value / kRateStep;
    changeSpeed();
}

void TurboPage::changeSpeed()
{
    for (QPushButton* b : speedBtns)
        b->setChecked(b->property("tag").toInt() < speedLevel);
}

void TurboPage::addClick()
{
    // At the last indicator's level nothing changes; otherwise the slider jumps to the new level's
    // exact rate, so 37 becomes 40, and its valueChanged recomputes the same level and stores.
    if (speedLevel >= kIndicators)
        return;
    ++speedLevel;
    changeSpeed();
    maxSlider->setValue(speedLevel * kRateStep);
}

void TurboPage::decClick()
{
    // At level 0 nothing changes; from 37, level 3, the rate drops to 20 Hz, not 27.
    if (speedLevel <= 0)
        return;
    --speedLevel;
    changeSpeed();
    maxSlider->setValue(speedLevel * kRateStep);
}

int TurboPage::rowMode(int row) const
{
    // The row's checked button gives its tag; -1 means none is checked, as before the first reset
    // or load.
    for (QPushButton* b : turboRows[size_t(row)].stateBtns) {
        if (b->isChecked())
            return b->property("tag").toInt();
    }
    return -1;
}

void TurboPage::resetTurbo()
{
    {
        // Inside this scope the toggles and the slider change do not store one by one; storeTurbo
        // then runs once, after the flag is restored, with the whole reset state.
        const QScopedValueRollback<bool> guard(loading, true);
        resetRows();
    }
    storeTurbo();
}

void TurboPage::resetRows()
{
    for (TurboRow& row : turboRows)
        row.stateBtns[0]->setChecked(true);
    maxSlider->setValue(kResetRate);
}

void TurboPage::showRowPictures()
{
    for (TurboRow& row : turboRows) {
        const QStringList pictures = keyPictureTable().value(row.bkey);
        // Rows whose key lists fewer than three pictures keep their current style; the third entry
        // is the picture shown.
        if (pictures.size() >= 3) {
            const QString path = keyPicturePath(pictures.at(2));
            row.keyBtn2->setStyleSheet(
                QStringLiteral("QPushButton {background-color: transparent; border: none; background-image: url('%1');}")
                    .arg(path));
        }
    }
}

void TurboPage::loadTurboProfile()
{
    const QScopedValueRollback<bool> guard(loading, true);
    // What the widgets hold once loaded: only a change of it is an edit.
    const auto remember = qScopeGuard([this] { shownTable = pageTable(); });
    const ProfileModel::TurboTable& turboTable = model.turboTable();
    // Every row starts Off at the reset rate, so rows absent from the table stay Off and an empty
    // table leaves the rate at 10.
    resetRows();
    showRowPictures();
    for (TurboRow& row : turboRows) {
        const quint32 own = keyCodeTable.value(row.bkey, 0);
        // Entries before the row's own set the rate; the row's own sets its
        // mode. All rows of one save carry the same rate.
        for (auto it = turboTable.cbegin(); it != turboTable.cend(); ++it) {
            // For the table 160 (Click, 25), 164 (Hold, 25), 211 (Off, 25): a row coded 160
            // matches at once and sets no rate; a row coded 164 takes 25 from entry 160 first; a
            // row with no entry walks all three and takes the last entry's rate.
            if (it.key() == own) {
                for (QPushButton* b : row.stateBtns) {
                    // A mode that no button's tag carries leaves the row Off from the reset.
                    if (b->property("tag").toInt() == it.value().first)
                        b->setChecked(true);
                }
                break;
            }
            maxSlider->setValue(it.value().second);
        }
    }
}
