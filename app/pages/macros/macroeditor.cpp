/*
 * Edits one controller macro: recorded states are shown as a grid whose columns are steps, with an
 * editable duration each, and whose rows are buttons, scrolled by a slider. The page can record,
 * undo, clear, set the loop mode and interval, and save to the device. MacroRecorder owns the
 * states and the recording. This class builds fixed-geometry widgets and redraws them through
 * UpdateUi, refreshTimeRow and refreshKeyGrid, using firstCol (the first visible step) and rowOff
 * (the first visible row). Recorder signals and a 16 ms timer keep the grid in step while
 * recording. Saving checks the interval, ends any recording, copies the macro and hands the send
 * to the device queue.
 */
#include "macroeditor.h"

#include "keyboardaccess.h"
#include "profilemodel.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStyle>

#include <algorithm>

#include "devicecommands.h"
#include "devicequeue.h"
#include "keypickers/keypictures.h"
#include "keytable.h"
#include "languagewatch.h"
#include "livebuttons.h"
#include "macrorecorder.h"
#include "paths.h"
#include "textfit.h"
#include "threads.h"

namespace {

// 0 to 65535, no leading zero: what a duration can travel as.
const char kDurationPattern[] =
    "^(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])$";

// Pairs a translatable label (marked for translation under the MacroEditor context) with the macro
// value that its button stands for.
struct Choice {
    const char* text;
    int value;
};
// The array order is the loop buttons' order, and each value becomes that button's "tag", which
// selectedLoopMode and openForMacro read back.
const Choice kLoopChoices[3] = {
    {QT_TRANSLATE_NOOP("MacroEditor", "关闭"), macro::LoopOff},
    {QT_TRANSLATE_NOOP("MacroEditor", "按住"), macro::LoopHeld},
    {QT_TRANSLATE_NOOP("MacroEditor", "单击"), macro::LoopClick},
};
// The unit buttons carry no tag, so a button's index is its unit; intervalLimit also indexes this
// array by the unit value, so each value has to match its position.
const Choice kUnitChoices[3] = {
    {QT_TRANSLATE_NOOP("MacroEditor", "毫秒"), macro::Milliseconds},
    {QT_TRANSLATE_NOOP("MacroEditor", "秒"), macro::Seconds},
    {QT_TRANSLATE_NOOP("MacroEditor", "分钟"), macro::Minutes},
};

// Arrows drawn on a stick row's cell for the eight recorded directions.
const char* const kDirectionArrows[8] = {"←", "→", "↑", "↓", "↖", "↗", "↙", "↘"};

} // namespace

// Every row the grid can scroll through, top to bottom. UpdateUi shows kRows of them from the row
// offset on, and the names key keyIconTable and keyCodeTable; "leftRock" and "rightRock" are
// matched by name in refreshKeyGrid.
const QStringList& MacroEditor::rowNames()
{
    static const QStringList names = {
        QStringLiteral("leftRock"), QStringLiteral("rightRock"), QStringLiteral("UP"), QStringLiteral("DOWN"),
        QStringLiteral("LFT"),      QStringLiteral("RGT"),       QStringLiteral("A"),  QStringLiteral("B"),
        QStringLiteral("X"),        QStringLiteral("Y"),         QStringLiteral("LB"), QStringLiteral("LT"),
        QStringLiteral("RB"),       QStringLiteral("RT"),        QStringLiteral("LS"), QStringLiteral("RS"),
    };
    return names;
}

// The recorder is parented to this page, so it lives as long as the page. The picture and code
// tables are prepared before buildUi and the first UpdateUi, which read them, and the signals are
// connected only after buildUi has created their widgets.
MacroEditor::MacroEditor(QWidget* parent, const PageServices& services)
    : QWidget(parent),
      queue(services.queue),
      model(services.model),
      notice(services.notice),
      recorder(new MacroRecorder(services.device, services.feed, this))
{
    setObjectName(QStringLiteral("macSetUi"));
    setAttribute(Qt::WA_StyledBackground);
    resize(1400, 728);
    ensureKeyPictureTables();
    liveButtonTable();
    buildUi();

    connect(preBtn, &QPushButton::clicked, this, &MacroEditor::PreClick);
    connect(nextBtn, &QPushButton::clicked, this, &MacroEditor::NextClick);
    for (QLineEdit* edit : timeEdits)
        connect(edit, &QLineEdit::textEdited, this, &MacroEditor::TimeEditClick);
    connect(forTimeEdt, &QLineEdit::textEdited, this, &MacroEditor::loopTimeEditClicked);
    connect(startBtn, &QPushButton::clicked, this, &MacroEditor::toggleRecording);
    connect(resetBtn, &QPushButton::clicked, this, &MacroEditor::undoLastState);
    connect(ClearBtn, &QPushButton::clicked, this, &MacroEditor::clearStates);
    connect(returnBtn, &QPushButton::clicked, this, &MacroEditor::returnToOverview);
    connect(saveBtn, &QPushButton::clicked, this, &MacroEditor::saveMacroPage);
    // Maps the slider to a row offset: value 3 gives rowOff 0 (first row at the top), and value 2
    // gives rowOff 1.
    connect(slider, &QSlider::valueChanged, this, [this](int v) {
        rowOff = 3 - v;
        UpdateUi(firstCol, rowOff);
    });
    for (QPushButton* b : unitBtns)
        connect(b, &QPushButton::toggled, this, [this] { refreshIntervalWarning(); });

    // The running state's time, at display rate.
    durationTimer.setInterval(16);
    // Only redraws the time row when the recorder reports that the running state's duration
    // changed.
    connect(&durationTimer, &QTimer::timeout, this, [this] {
        if (recorder->growCurrentState(MacroRecorder::clockNs()))
            refreshTimeRow(firstCol);
    });
    // The grid follows the latest state.
    connect(recorder, &MacroRecorder::stateAdded, this, [this](int count) {
        // Scrolls so the newest state is in the last column: with count = kColumns + 3, firstCol
        // becomes 3.
        if (count > kColumns)
            firstCol = count - kColumns;
        refreshTimeRow(firstCol);
        refreshKeyGrid(firstCol);
    });
    connect(recorder, &MacroRecorder::durationFrozen, this, [this] { refreshTimeRow(firstCol); });
    // A new report resets the view to the first step.
    connect(recorder, &MacroRecorder::reportTaken, this, [this] {
        firstCol = 0;
        UpdateUi(firstCol, rowOff);
    });

    UpdateUi(firstCol, rowOff);
    // These buttons are re-sized by fitButtons whenever the font changes, since their text width
    // changes with it.
    std::vector<QWidget*> fitted{saveBtn, resetBtn, ClearBtn};
    fitted.insert(fitted.end(), loopBtns.begin(), loopBtns.end());
    fitted.insert(fitted.end(), unitBtns.begin(), unitBtns.end());
    refitOnFontChange(this, fitted, [this] { fitButtons(); });
    translateUI();
    translateOnLanguageChange(this, [this] {
        translateUI();
        UpdateUi(firstCol, rowOff);   // the keys' pictures carry the language's key names
    });
}

MacroEditor::~MacroEditor() = default;

// Every widget gets a fixed pixel geometry, and objectName values act as style-sheet hooks.
void MacroEditor::buildUi()
{
    auto button = [](QWidget* parent, const char* name, const QRect& geometry) {
        auto* b = new QPushButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(geometry);
        return b;
    };
    auto label = [](QWidget* parent, const char* name, const QRect& geometry) {
        auto* l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(geometry);
        return l;
    };

    saveBtn = button(this, "saveBtn", QRect(1083, 592, 96, 44));
    resetBtn = button(this, "resetBtn", QRect(967, 592, 96, 44));
    ClearBtn = button(this, "ClearBtn", QRect(851, 592, 96, 44));
    returnBtn = button(this, "returnBtn", QRect(37, 18, 34, 34));
    returnBtn->setCursor(Qt::PointingHandCursor);

    auto* leftWid = new QWidget(this);
    leftWid->setObjectName(QStringLiteral("leftWid"));
    leftWid->setAttribute(Qt::WA_StyledBackground);
    // As tall as the grid needs: the page shows 697 px below the tabs.
    leftWid->setGeometry(100, 21, 567, 640);

    auto* titleWid = new QWidget(leftWid);
    titleWid->setObjectName(QStringLiteral("leftTitle"));
    titleWid->setAttribute(Qt::WA_StyledBackground);
    titleWid->setGeometry(0, 0, 567, 60);
    msLab = label(titleWid, "msLab", QRect(34, 19, 28, 20));
    msLab->setText(QStringLiteral("ms"));
    preBtn = button(titleWid, "preBtn", QRect(16, 16, 14, 28));
    preBtn->setText(QStringLiteral("‹"));
    nextBtn = button(titleWid, "nextBtn", QRect(538, 16, 14, 28));
    nextBtn->setText(QStringLiteral("›"));
    // Each column has a disabled button that shows the step number and an edit for that step's
    // duration in ms. Its "tag" is the column index, and TimeEditClick adds firstCol to it; the
    // validator admits only 0 to 65535.
    for (int j = 0; j < kColumns; ++j) {
        auto* timeWid = new QWidget(titleWid);
        timeWid->setObjectName(QStringLiteral("timeWid"));
        timeWid->setGeometry(65 + 92 * j, 11, 92, 38);
        QPushButton* sort = button(timeWid, "sortBtn", QRect(0, 0, 26, 38));
        sort->setEnabled(false);
        sortBtns[size_t(j)] = sort;
        auto* edit = new QLineEdit(timeWid);
        edit->setObjectName(QStringLiteral("timeEdit"));
        edit->setGeometry(33, 11, 50, 16);
        edit->setText(QStringLiteral("1"));
        edit->setProperty("tag", j);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(kDurationPattern)), edit));
        timeEdits[size_t(j)] = edit;
    }

    auto* bodyWid = new QWidget(leftWid);
    bodyWid->setObjectName(QStringLiteral("leftBody"));
    bodyWid->setAttribute(Qt::WA_StyledBackground);
    bodyWid->setGeometry(0, 60, 567, 559);
    for (int r = 0; r < kRows; ++r) {
        // Row icons are display-only; UpdateUi gives them their key picture.
        QPushButton* icon = button(bodyWid, "keyIconBtn", QRect(39, 24 + 38 * r, 33, 33));
        icon->setObjectName(QStringLiteral("keyIconBtn%1").arg(r));
        icon->setEnabled(false);
        rowIcons[size_t(r)] = icon;
    }
    for (int c = 0; c < kColumns; ++c) {
        auto* column = new QWidget(bodyWid);
        column->setObjectName(QStringLiteral("keyColumnWid"));
        column->setGeometry(89 + 92 * c, 31, 74, 504);
        for (int r = 0; r < kRows; ++r) {
            // Key cells are checkable but disabled: they only show which keys a step holds. The
            // "bkey" property that refreshKeyGrid matches on is set later by UpdateUi.
            QPushButton* key = button(column, "keyBtn", QRect(0, 38 * r, 74, 16));
            key->setCheckable(true);
            key->setEnabled(false);
            key->setProperty("tag", c);
            key->setProperty("tagy", r);
            keyBtns[size_t(c)][size_t(r)] = key;
        }
    }
    slider = new QSlider(Qt::Vertical, leftWid);
    slider->setObjectName(QStringLiteral("rowSlider"));
    // Page coordinates (642, 115) minus leftWid's origin (100, 21), since the slider is a child of
    // leftWid.
    slider->setGeometry(642 - 100, 115 - 21, 15, 480);
    slider->setRange(0, kRowNames - kRows);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setTickInterval(1);
    // Value 3 corresponds to rowOff 0 in the valueChanged mapping.
    slider->setValue(3);

    auto* handWid = label(this, "handWid", QRect(763, 49, 532, 362));
    const QPixmap hand(paths::resourcePath(QStringLiteral("images/keyPad_slices/handle.png")));
    // A missing image leaves the label without a picture rather than failing.
    if (!hand.isNull())
        handWid->setPixmap(hand.scaled(handWid->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    handWid->setAlignment(Qt::AlignCenter);
    auto* ring = new QWidget(this);
    ring->setObjectName(QStringLiteral("randWid"));
    ring->setAttribute(Qt::WA_StyledBackground);
    ring->setGeometry(968, 346, 112, 112);
    startBtn = button(this, "startBtn", QRect(987, 365, 74, 74));
    startBtn->setCursor(Qt::PointingHandCursor);
    startBtn->setCheckable(true);
    recordLab = label(this, "recordLab", QRect(891, 463, 280, 19));
    recordLab->setAlignment(Qt::AlignCenter);

    forLab = label(this, "forLab", QRect(738, 505, 100, 19));
    forTimeLab = label(this, "forTimeLab", QRect(1070, 505, 167, 19));
    forTimeLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forTimeEdt = new QLineEdit(this);
    forTimeEdt->setObjectName(QStringLiteral("forTimeEdt"));
    forTimeEdt->setGeometry(1247, 499, 83, 23);
    // Digits only but of any length, so the range is checked again by intervalMs when saving.
    forTimeEdt->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), forTimeEdt));
    forTimeEdt->setText(QStringLiteral("30"));
    intervalWarnLab = label(this, "intervalWarnLab", QRect(900, 570, 430, 19));
    intervalWarnLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    intervalWarnLab->hide();

    // Builds three auto-exclusive buttons in one frame, so that checking one unchecks the others,
    // and checks the first by default. Only the loop group is tagged; the unit group is read by
    // index.
    auto group = [this, &button](const QRect& geometry, const Choice (&choices)[3], std::array<QPushButton*, 3>& out,
                                 bool tagged) {
        auto* wid = new QWidget(this);
        wid->setObjectName(QStringLiteral("stateWid"));
        wid->setAttribute(Qt::WA_StyledBackground);
        wid->setGeometry(geometry);
        for (int j = 0; j < 3; ++j) {
            QPushButton* b = button(wid, "stateBtn", QRect(1 + 86 * j, 1, 86, 31));
            b->setCheckable(true);
            b->setAutoExclusive(true);
            b->setCursor(Qt::PointingHandCursor);
            if (tagged)
                b->setProperty("tag", choices[j].value);
            out[size_t(j)] = b;
        }
        out[0]->setChecked(true);
    };
    group(QRect(737, 535, 260, 33), kLoopChoices, loopBtns, true);
    group(QRect(1070, 535, 260, 33), kUnitChoices, unitBtns, false);
}

void MacroEditor::translateUI()
{
    saveBtn->setText(tr("保存"));
    resetBtn->setText(tr("撤销"));
    ClearBtn->setText(tr("清空"));
    // The label follows the recorder's state, so a language change mid-recording keeps "recording"
    // shown.
    recordLab->setText(recorder->isRecording() ? tr("录制中") : tr("点击录制"));
    startBtn->setAccessibleName(tr("录制"));
    keyboard::setPictureName(returnBtn, tr("返回宏列表"));
    slider->setAccessibleName(tr("滚动按键行"));
    forTimeEdt->setAccessibleName(forTimeLab->text());
    forLab->setText(tr("循环"));
    forTimeLab->setText(tr("循环间隔"));
    for (int j = 0; j < 3; ++j) {
        loopBtns[size_t(j)]->setText(tr(kLoopChoices[j].text));
        unitBtns[size_t(j)]->setText(tr(kUnitChoices[j].text));
    }
    refreshIntervalWarning();
    fitButtons();
}

// The three actions keep their right edge and grow leftwards; each choice
// group grows rightwards, as wide as its words.
void MacroEditor::fitButtons()
{
    // 1179 is saveBtn's right edge (1083 + 96), the edge the row of actions keeps.
    fitButtonsLeftwards({saveBtn, resetBtn, ClearBtn}, 1179, 20, 96, 14);
    for (auto* group : {&loopBtns, &unitBtns}) {
        QWidget* frame = (*group)[0]->parentWidget();
        const int end = fitButtonsRightwards(std::vector<QAbstractButton*>(group->begin(), group->end()), 1, 0, 86, 8);
        // The buttons start at x = 1, so end + 1 leaves the same one-pixel margin on the right.
        frame->resize(end + 1, frame->height());
    }
}

void MacroEditor::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Input is taken whenever the page is shown; a recording in progress resumes its timer.
    recorder->setTakingInput(true);
    if (recorder->isRecording()) {
        durationTimer.start();
        // Changes made while hidden were not recorded: what is held now is.
        recorder->recordHeld();
    }
}

void MacroEditor::hideEvent(QHideEvent* e)
{
    durationTimer.stop();
    // Left for another tab or page: the controller stops recording. A
    // minimised window (a spontaneous hide) records on. Not in the middle
    // of the hide, whose caller does not expect the events a device call lets run.
    if (!e->spontaneous())
        recorder->setTakingInput(false);
    if (recorder->isRecording() && !e->spontaneous()) {
        // Deferred to the next event-loop turn; if the page is shown again before then, recording
        // goes on.
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                endRecording();
        });
    }
    QWidget::hideEvent(e);
}

const std::vector<MacroState>& MacroEditor::states() const
{
    return recorder->states();
}

bool MacroEditor::isRecording() const
{
    return recorder->isRecording();
}

int MacroEditor::recordedStateCount() const
{
    return recorder->recordedStateCount();
}

int MacroEditor::getSubKeyCount() const
{
    return recorder->keyedCount();
}

int64_t MacroEditor::clockNs()
{
    return MacroRecorder::clockNs();
}

// Forwards a sample with its timestamp; callers take ns from clockNs so it shares the recorder's
// clock.
void MacroEditor::recordAt(int leftX, int leftY, int rightX, int rightY, uint32_t mask, int64_t ns)
{
    recorder->recordAt(leftX, leftY, rightX, rightY, mask, ns);
}

void MacroEditor::toggleRecording()
{
    if (!recorder->isRecording()) {
        // Paging is disabled while recording because the grid follows the newest state on its own.
        preBtn->setEnabled(false);
        nextBtn->setEnabled(false);
        recordLab->setText(tr("录制中"));
        recorder->start();
        firstCol = 0;
        // Puts the first row back at the top; firstCol is zeroed first so that the slider's own
        // redraw, if it fires, also starts at step 0.
        slider->setValue(3);
        UpdateUi(0, rowOff);
        durationTimer.start();
    } else {
        endRecording();
    }
    // The button's checked state is set from the recorder, not left to the click's toggle.
    startBtn->setChecked(recorder->isRecording());
    startBtn->setText(recorder->isRecording() ? QStringLiteral("■") : QString());
}

void MacroEditor::endRecording()
{
    // Returns early when nothing is recording, so the callers below can call it unconditionally.
    if (!recorder->isRecording())
        return;
    recorder->stop();
    durationTimer.stop();
    recordLab->setText(tr("点击录制"));
    startBtn->setChecked(false);
    startBtn->setText(QString());
    preBtn->setEnabled(true);
    nextBtn->setEnabled(true);
    refreshTimeRow(firstCol);
}

void MacroEditor::undoLastState()
{
    const int b = recorder->undo();
    if (b < 0)
        return;
    // Brings the undone position into view: b = 8 gives firstCol 3, putting state 8 in column
    // index 5; below 6 the view starts at step 0.
    firstCol = b < 6 ? 0 : b - 5;
    UpdateUi(firstCol, rowOff);
    // As in showEvent, whatever is held now is recorded as the current state.
    recorder->recordHeld();
}

void MacroEditor::clearStates()
{
    recorder->clear();
    firstCol = 0;
    currentLoopInterval = 0;
    slider->setValue(3);
    UpdateUi(0, rowOff);
    recorder->recordHeld();
}

void MacroEditor::PreClick()
{
    if (firstCol > 0) {
        --firstCol;
        UpdateUi(firstCol, rowOff);
    }
}

void MacroEditor::NextClick()
{
    // kLastFirstColumn bounds forward paging, so the last column never runs past the stored
    // states.
    if (firstCol < macro::kLastFirstColumn) {
        ++firstCol;
        UpdateUi(firstCol, rowOff);
    }
}

void MacroEditor::TimeEditClick(const QString& text)
{
    // The edit's column plus firstCol gives the state index; with no sender, column 0 is used. An
    // empty field becomes 0 through toInt.
    const int j = sender() ? sender()->property("tag").toInt() : 0;
    recorder->setDuration(firstCol + j, text.toInt());
}

void MacroEditor::loopTimeEditClicked(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // Text that does not parse, such as an empty field or one too long for a qlonglong, becomes 0.
    currentLoopInterval = ok ? n : 0;
    refreshIntervalWarning();
}

int MacroEditor::selectedLoopMode() const
{
    for (QPushButton* b : loopBtns) {
        if (b->isChecked())
            return b->property("tag").toInt();
    }
    // Falls back to the stored mode if no loop button is checked.
    return currentLoopMode;
}

int MacroEditor::selectedUnit() const
{
    for (int j = 0; j < 3; ++j) {
        if (unitBtns[size_t(j)]->isChecked())
            return kUnitChoices[j].value;
    }
    // -1 means no unit button is checked.
    return -1;
}

QString MacroEditor::intervalLimit() const
{
    // Without a checked unit, index 0 (milliseconds) is used for the limit text.
    const int unit = std::max(selectedUnit(), 0);
    return QStringLiteral("%1 %2").arg(macro::maxInterval(macro::Unit(unit))).arg(tr(kUnitChoices[unit].text));
}

void MacroEditor::refreshIntervalWarning()
{
    const int unit = selectedUnit();
    // A negative result from intervalMs is taken as an interval over the limit for that unit.
    const bool tooLong = unit >= 0 && macro::intervalMs(forTimeEdt->text(), macro::Unit(unit)) < 0;
    intervalWarnLab->setText(tr("循环间隔最长 %1").arg(intervalLimit()));
    intervalWarnLab->setVisible(tooLong);
    forTimeEdt->setProperty("invalid", tooLong);
    // Unpolish and polish make the style sheet re-read the "invalid" property.
    forTimeEdt->style()->unpolish(forTimeEdt);
    forTimeEdt->style()->polish(forTimeEdt);
}

void MacroEditor::saveMacroPage()
{
    const int unit = selectedUnit();
    // With no unit checked, the last parsed interval is used.
    const qint64 interval =
        unit >= 0 ? macro::intervalMs(forTimeEdt->text(), macro::Unit(unit)) : currentLoopInterval;
    if (interval < 0 || interval > macro::kMaxIntervalMs) {
        refreshIntervalWarning();
        if (notice)
            notice(tr("循环间隔太长，最长 %1。宏没有保存。").arg(intervalLimit()));
        return;
    }
    // The recording's end goes to the controller before the save, as its own
    // request in the queue's order.
    endRecording();
    currentLoopMode = selectedLoopMode();
    currentLoopInterval = interval;
    if (!queue)
        return;
    const int key = currentMacroKey;
    // The macro as it is now, whatever is edited while the save waits.
    const std::vector<std::vector<int32_t>> records = macro::saveRecords(states(), key, currentLoopMode);
    // The profile open now, whatever opens later; none opened: nothing is sent.
    const int profileNo = model ? model->profileNo() : 1;
    const int profileIndex = model ? model->profileIndex() : -1;
    // Disabled until the queue's completion callback, to block a second save while one is pending.
    saveBtn->setEnabled(false);
    // The queue tells the user of a save that was not confirmed.
    queue->save(this, profileNo, profileIndex,
                [records, key, interval](SaveContext& ctx) {
                    devicecommands::sendMacro(ctx, records, key, uint32_t(interval));
                },
                [this](bool) { saveBtn->setEnabled(true); });
}

void MacroEditor::openForMacro(int key, int mode, qint64 interval, const std::vector<MacroStep>& steps)
{
    endRecording();
    currentMacroKey = key;
    currentLoopMode = mode;
    currentLoopInterval = interval;
    // Nothing of an earlier recording carries over into this macro.
    recorder->load(macro::statesFromSteps(steps));
    firstCol = 0;
    slider->setValue(3);
    // Set directly because setValue(3) emits nothing when the slider is already at 3.
    rowOff = 0;
    // A mode matching no tag leaves the previous choice checked.
    for (QPushButton* b : loopBtns) {
        if (b->property("tag").toInt() == mode)
            b->setChecked(true);
    }
    // Milliseconds is checked, so the given interval is shown and read as milliseconds.
    unitBtns[0]->setChecked(true);
    forTimeEdt->setText(QString::number(interval));
    refreshIntervalWarning();
    UpdateUi(firstCol, rowOff);
    show();
}

void MacroEditor::returnToOverview()
{
    endRecording();
    hide();
    emit backToOverview();
}

void MacroEditor::UpdateUi(int _startIdex, int y)
{
    const QStringList& names = rowNames();
    // Clamped so that kRows names from y on always exist in rowNames.
    y = std::clamp(y, 0, kRowNames - kRows);
    for (int r = 0; r < kRows; ++r) {
        const QString& name = names[y + r];
        for (int c = 0; c < kColumns; ++c)
            keyBtns[size_t(c)][size_t(r)]->setProperty("bkey", name);
        QPushButton* icon = rowIcons[size_t(r)];
        icon->setProperty("bkey", name);
        const QStringList pictures = keyIconTable.value(name);
        // A row gets a picture style only when its table entry has at least three pictures, using
        // the first and third; otherwise its style is cleared.
        icon->setStyleSheet(pictures.size() >= 3 ? keyButtonStyle(keyPicturePath(pictures[0]), keyPicturePath(pictures[2]))
                                                 : QString());
    }
    // keepTyping is false here because the columns may now show other states, so even a focused
    // edit is rewritten.
    refreshTimeRow(_startIdex, false);
    refreshKeyGrid(_startIdex);
}

void MacroEditor::refreshTimeRow(int startIndex, bool keepTyping)
{
    const std::vector<MacroState>& table = states();
    for (int j = 0; j < kColumns; ++j) {
        const int s = startIndex + j;
        sortBtns[size_t(j)]->setText(QString::number(s + 1));
        QLineEdit* edit = timeEdits[size_t(j)];
        edit->setAccessibleName(tr("第 %1 步时长（毫秒）").arg(s + 1));
        // Columns past kStates show an empty field.
        const bool exists = s >= 0 && s < macro::kStates;
        const int duration = exists ? table[size_t(s)].duration : 0;
        const QString text = exists ? QString::number(duration) : QString();
        // Rewriting the text under the user's cursor would move it (and turn
        // an emptied field into "0" before the new number is typed).
        const bool typing = keepTyping && edit->hasFocus() && timeEditStates[size_t(j)] == s &&
                            edit->text().toInt() == duration;
        // Records which state each edit shows, so that the typing guard applies only while it
        // still shows the same state.
        timeEditStates[size_t(j)] = s;
        if (edit->text() != text && !typing)
            edit->setText(text);
    }
}

void MacroEditor::refreshKeyGrid(int startIndex)
{
    const std::vector<MacroState>& table = states();
    for (int c = 0; c < kColumns; ++c) {
        const auto& column = keyBtns[size_t(c)];
        for (QPushButton* b : column) {
            b->setChecked(false);
            b->setText(QString());
        }
        const int s = startIndex + c;
        // Each column is cleared first; an empty or out-of-range state leaves it blank.
        if (s < 0 || s >= macro::kStates || !table[size_t(s)].keyed())
            continue;
        for (int e : table[size_t(s)].keys) {
            QString row;
            QString arrow;
            // Stick directions map onto the stick's row, with an arrow picked by the offset from
            // the first code: kLeftStickFirst + 2 shows "↑".
            if (e >= macro::kLeftStickFirst && e < macro::kLeftStickFirst + 8) {
                row = QStringLiteral("leftRock");
                arrow = QString::fromUtf8(kDirectionArrows[e - macro::kLeftStickFirst]);
            } else if (e >= macro::kRightStickFirst && e < macro::kRightStickFirst + 8) {
                row = QStringLiteral("rightRock");
                arrow = QString::fromUtf8(kDirectionArrows[e - macro::kRightStickFirst]);
            }
            for (QPushButton* b : column) {
                const QString bkey = b->property("bkey").toString();
                // Other entries match by key code, and code 0 never matches. Only the first
                // matching visible cell is checked, so a key whose row is scrolled out of view
                // shows nothing.
                const bool match = row.isEmpty() ? keyCodeTable.value(bkey, 0) == quint32(e) && quint32(e) != 0
                                                 : bkey == row;
                if (match) {
                    b->setChecked(true);
                    b->setText(arrow);
                    break;
                }
            }
        }
    }
}
