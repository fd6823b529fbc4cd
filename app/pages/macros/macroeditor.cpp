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
#include <karvonitepad.h>

#include <algorithm>
#include <chrono>

#include "gloal.h"
#include "keypickers/keypictures.h"
#include "keytable.h"
#include "languagewatch.h"
#include "paths.h"
#include "shellaccess.h"
#include "devicequeue.h"
#include "livebuttons.h"
#include "livefeed.h"
#include "textfit.h"
#include "threads.h"

namespace {

int64_t toNs(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

int64_t nowNs()
{
    return toNs(std::chrono::steady_clock::now());
}

// 0 to 65535, no leading zero: what a duration can travel as.
const char kDurationPattern[] =
    "^(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])$";

struct Choice {
    const char* text;
    int value;
};
const Choice kLoopChoices[3] = {
    {QT_TRANSLATE_NOOP("MacroEditor", "关闭"), macro::LoopOff},
    {QT_TRANSLATE_NOOP("MacroEditor", "按住"), macro::LoopHeld},
    {QT_TRANSLATE_NOOP("MacroEditor", "单击"), macro::LoopClick},
};
const Choice kUnitChoices[3] = {
    {QT_TRANSLATE_NOOP("MacroEditor", "毫秒"), macro::Milliseconds},
    {QT_TRANSLATE_NOOP("MacroEditor", "秒"), macro::Seconds},
    {QT_TRANSLATE_NOOP("MacroEditor", "分钟"), macro::Minutes},
};

// Arrows drawn on a stick row's cell for the eight recorded directions.
const char* const kDirectionArrows[8] = {"←", "→", "↑", "↓", "↖", "↗", "↙", "↘"};

} // namespace

// The controller's own recording reports, staged on the library's
// dispatcher thread until the report ends.
struct RecordingReports {
    std::mutex mutex;             // guards editor
    MacroEditor* editor = nullptr; // the editor the reports go to (the last one built)

    // Only the dispatcher thread touches these. Kept within the editor's
    // limits however long a report runs.
    std::vector<int> stagedKeys;
    std::vector<MacroState> stagedStates;

    static RecordingReports& get()
    {
        static RecordingReports reports;
        return reports;
    }
};

namespace {
// The editor's stick directions, for the feed's zones.
int stickZone(int stick, int x, int y)
{
    return macro::stickCode(x, y, stick == 0 ? macro::kLeftStickFirst : macro::kRightStickFirst);
}
} // namespace

void MacroEditor::stepKey(int byte)
{
    // A step report is handed over whole: the bytes after its keys are zero
    // padding, and 0 is no key. More keys than a step can keep are dropped.
    std::vector<int>& keys = RecordingReports::get().stagedKeys;
    if ((byte & 0xFF) != 0 && keys.size() < size_t(macro::kMaxStepKeys))
        keys.push_back(byte & 0xFF);
}

void MacroEditor::stepDescription(int index, int hold, int gap)
{
    // The controller reports a step as keys held, then released: the same
    // states a stored step opens as.
    RecordingReports& reports = RecordingReports::get();
    MacroStep step;
    step.index = index;
    step.hold = hold;
    step.gap = gap;
    step.keys.swap(reports.stagedKeys);
    macro::stageStep(reports.stagedStates, step);
}

void MacroEditor::recordingEnded()
{
    RecordingReports& reports = RecordingReports::get();
    std::vector<MacroState> staged;
    staged.swap(reports.stagedStates);
    staged.resize(size_t(macro::kStates));
    std::lock_guard<std::mutex> lock(reports.mutex);
    if (!reports.editor)
        return;
    // The GUI thread knows whether the editor still shows the macro that
    // was recorded.
    MacroEditor* editor = reports.editor;
    QMetaObject::invokeMethod(editor, [editor, staged = std::move(staged)]() mutable {
        editor->takeRecordingReport(std::move(staged));
    }, Qt::QueuedConnection);
}

void MacroEditor::takeRecordingReport(std::vector<MacroState> staged)
{
    // The end of a recording left behind arrives after another macro was
    // opened: that macro stays as opened.
    if (!takeReport)
        return;
    {
        std::lock_guard<std::mutex> lock(table->stateLock);
        table->states = std::move(staged);
    }
    firstCol = 0;
    UpdateUi(firstCol, rowOff);
}

namespace {
void stepKeyFn(int byte) { MacroEditor::stepKey(byte); }
void stepDescFn(int index, int hold, int gap) { MacroEditor::stepDescription(index, hold, gap); }
void endFn() { MacroEditor::recordingEnded(); }
} // namespace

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

MacroEditor::MacroEditor(QWidget* parent, const PageServices& services)
    : QWidget(parent), queue(services.queue), model(services.model), feed(services.feed)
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
    connect(slider, &QSlider::valueChanged, this, [this](int v) {
        rowOff = 3 - v;
        UpdateUi(firstCol, rowOff);
    });
    for (QPushButton* b : unitBtns)
        connect(b, &QPushButton::toggled, this, [this] { refreshIntervalWarning(); });

    durationTimer.setInterval(16);
    connect(&durationTimer, &QTimer::timeout, this, [this] {
        if (growCurrentState(nowNs()))
            refreshTimeRow(firstCol);
    });

    if (feed) {
        // Each change with the time it came: a press, a release, a stick
        // entering another direction while a recording has set the zones.
        connect(feed, &LiveFeed::buttonsChanged, this,
                [this] { recordFeed(toNs(feed->state().buttonsAt)); });
        connect(feed, &LiveFeed::stickMoved, this,
                [this](int stick) { recordFeed(toNs(feed->state().sticks[size_t(stick)].at)); });
    }
    {
        RecordingReports& reports = RecordingReports::get();
        std::lock_guard<std::mutex> lock(reports.mutex);
        reports.editor = this;
    }
    addMacroDescCmd(stepDescFn);
    addcombVecCmd(stepKeyFn);
    MacroRecordReportEndBackFunc(endFn);

    UpdateUi(firstCol, rowOff);
    std::vector<QWidget*> fitted{saveBtn, resetBtn, ClearBtn};
    fitted.insert(fitted.end(), loopBtns.begin(), loopBtns.end());
    fitted.insert(fitted.end(), unitBtns.begin(), unitBtns.end());
    refitOnFontChange(this, fitted, [this] { fitButtons(); });
    translateUI();
    translateOnLanguageChange(this, [this] { translateUI(); });
}

MacroEditor::~MacroEditor()
{
    if (recording && feed)
        feed->setStickZones(nullptr);
    RecordingReports& reports = RecordingReports::get();
    std::lock_guard<std::mutex> lock(reports.mutex);
    if (reports.editor == this)
        reports.editor = nullptr;
}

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
            QPushButton* key = button(column, "keyBtn", QRect(0, 38 * r, 74, 16));
            key->setCheckable(true);
            key->setEnabled(false);
            key->setProperty("tag", c);
            key->setProperty("tagy", r);
            connect(key, &QPushButton::clicked, this, &MacroEditor::keyBtnClicked);
            keyBtns[size_t(c)][size_t(r)] = key;
        }
    }
    slider = new QSlider(Qt::Vertical, leftWid);
    slider->setObjectName(QStringLiteral("rowSlider"));
    slider->setGeometry(642 - 100, 115 - 21, 15, 480);
    slider->setRange(0, kRowNames - kRows);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setTickInterval(1);
    slider->setValue(3);

    auto* handWid = label(this, "handWid", QRect(763, 49, 532, 362));
    const QPixmap hand(paths::resourcePath(QStringLiteral("images/keyPad_slices/handle.png")));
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
    forTimeEdt->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), forTimeEdt));
    forTimeEdt->setText(QStringLiteral("30"));
    intervalWarnLab = label(this, "intervalWarnLab", QRect(900, 570, 430, 19));
    intervalWarnLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    intervalWarnLab->hide();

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
    recordLab->setText(recording ? tr("录制中") : tr("点击录制"));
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
    fitButtonsLeftwards({saveBtn, resetBtn, ClearBtn}, 1179, 20, 96, 14);
    for (auto* group : {&loopBtns, &unitBtns}) {
        QWidget* frame = (*group)[0]->parentWidget();
        const int end = fitButtonsRightwards(std::vector<QAbstractButton*>(group->begin(), group->end()), 1, 0, 86, 8);
        frame->resize(end + 1, frame->height());
    }
}

void MacroEditor::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (recording) {
        durationTimer.start();
        // Changes made while hidden were not recorded: what is held now is.
        recordHeld();
    }
}

void MacroEditor::hideEvent(QHideEvent* e)
{
    durationTimer.stop();
    // Left for another tab or page: the controller stops recording. A
    // minimised window (a spontaneous hide) records on. Not in the middle
    // of the hide, whose caller does not expect the events a device call lets run.
    if (recording && !e->spontaneous()) {
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                endRecording();
        });
    }
    QWidget::hideEvent(e);
}

std::vector<MacroState> MacroEditor::states() const
{
    std::lock_guard<std::mutex> lock(table->stateLock);
    return table->states;
}

int MacroEditor::getSubKeyCount() const
{
    std::lock_guard<std::mutex> lock(table->stateLock);
    return macro::keyedCount(table->states);
}

bool MacroEditor::isValidSubKey(const QString& strKey) const
{
    return strKey != QLatin1String("START") && strKey != QLatin1String("BACK") && strKey != QLatin1String("HOME") &&
           strKey != QLatin1String("FN");
}

std::vector<int> MacroEditor::keysOf(int leftX, int leftY, int rightX, int rightY, uint32_t mask) const
{
    std::vector<int> keys;
    if (const int code = macro::stickCode(leftX, leftY, macro::kLeftStickFirst))
        keys.push_back(code);
    if (const int code = macro::stickCode(rightX, rightY, macro::kRightStickFirst))
        keys.push_back(code);
    const LiveButtonTable& buttons = liveButtonTable();
    for (uint32_t bit : liveButtonBits()) {
        if (!(mask & bit))
            continue;
        for (const auto& entry : buttons.value(bit)) {
            const auto it = keyCodeTable.constFind(entry.first);
            if (isValidSubKey(entry.first) && it != keyCodeTable.constEnd())
                keys.push_back(int(it.value()));
        }
    }
    return keys;
}

void MacroEditor::onStickValueChanged(int rockerLeftX, int rockerLeftY, int rockerRightX, int rockRightY, int, int,
                                      int code)
{
    recordSample(keysOf(rockerLeftX, rockerLeftY, rockerRightX, rockRightY, uint32_t(code)), nowNs());
}

void MacroEditor::onStickMoved(int, int, int) {}

void MacroEditor::keyBtnClicked() {}

int64_t MacroEditor::clockNs()
{
    return nowNs();
}

void MacroEditor::recordAt(int leftX, int leftY, int rightX, int rightY, uint32_t mask, int64_t ns)
{
    recordSample(keysOf(leftX, leftY, rightX, rightY, mask), ns);
}

void MacroEditor::recordFeed(int64_t ns)
{
    // The feed reaches the editor while any page shows live input.
    if (!recording || !isVisible())
        return;
    const LiveFeed::State& now = feed->state();
    recordAt(now.sticks[0].x, now.sticks[0].y, now.sticks[1].x, now.sticks[1].y, now.buttons, ns);
}

void MacroEditor::recordHeld()
{
    // What is held when the recording (re)starts is its first state: the
    // feed hands on only changes, and none may come before the release.
    if (recording && feed)
        recordFeed(nowNs());
}

bool MacroEditor::growCurrentState(int64_t ns)
{
    if (stateCount == 0)
        return false;
    std::lock_guard<std::mutex> lock(table->stateLock);
    if (macro::keyedCount(table->states) >= macro::kMaxKeyed && !accepting)
        return false;
    const size_t current = size_t(std::min(stateCount, macro::kStates) - 1);
    const int64_t ms = std::max<int64_t>(0, (ns - stateStart) / 1000000);
    table->states[current].duration = int(std::min<int64_t>(ms, macro::kMaxDuration));
    return true;
}

void MacroEditor::recordSample(const std::vector<int>& keys, int64_t ns)
{
    if (!recording || !isVisible())
        return;
    const int keyed = getSubKeyCount();
    if (keyed < macro::kMaxKeyed && keys != lastKeys && stateCount < macro::kStates) {
        // The state that ends now keeps its exact time, whatever the display showed.
        growCurrentState(ns);
        lastKeys = keys;
        ++stateCount;
        stateStart = ns;
        if (stateCount > kColumns)
            firstCol = stateCount - kColumns;
        {
            std::lock_guard<std::mutex> lock(table->stateLock);
            MacroState& s = table->states[size_t(stateCount - 1)];
            s.index = stateCount - 1;
            s.duration = 0;
            s.keys = keys;
        }
        refreshTimeRow(firstCol);
        refreshKeyGrid(firstCol);
    } else if (keyed >= macro::kMaxKeyed && keys.empty() && accepting) {
        growCurrentState(ns);
        accepting = false;
        refreshTimeRow(firstCol);
    }
}

void MacroEditor::toggleRecording()
{
    if (!recording) {
        stateCount = 0;
        recording = true;
        accepting = true;
        preBtn->setEnabled(false);
        nextBtn->setEnabled(false);
        recordLab->setText(tr("录制中"));
        takeReport = true;
        {
            std::lock_guard<std::mutex> lock(table->stateLock);
            table->states = macro::emptyStates();
        }
        lastKeys.clear();
        firstCol = 0;
        slider->setValue(3);
        UpdateUi(0, rowOff);
        durationTimer.start();
        if (feed) {
            feed->setStickZones(stickZone);
            // The controller may have been silent since state() was last
            // right: what is held comes from its first report instead.
            feed->resendButtons();
        }
        sendToController([] { return StartMacroSetCmd(); });
    } else {
        stopRecordingUi();
        sendToController([] { return EndMacroSetCmd(0); });
    }
    startBtn->setChecked(recording);
    startBtn->setText(recording ? QStringLiteral("■") : QString());
}

void MacroEditor::sendToController(std::function<bool()> command)
{
    // The queue keeps the order: an end asked for while the start is still
    // with the controller follows it.
    if (queue)
        queue->submit(this, std::move(command));
}

void MacroEditor::endRecording()
{
    if (!recording)
        return;
    stopRecordingUi();
    sendToController([] { return EndMacroSetCmd(0); });
}

void MacroEditor::stopRecordingUi()
{
    if (accepting)
        growCurrentState(nowNs());
    durationTimer.stop();
    recordLab->setText(tr("点击录制"));
    recording = false;
    if (feed)
        feed->setStickZones(nullptr);
    startBtn->setChecked(false);
    startBtn->setText(QString());
    preBtn->setEnabled(true);
    nextBtn->setEnabled(true);
    refreshTimeRow(firstCol);
}

void MacroEditor::undoLastState()
{
    int b = -1;
    {
        std::lock_guard<std::mutex> lock(table->stateLock);
        for (int i = macro::kStates - 1; i >= 0; --i) {
            if (table->states[size_t(i)].keyed()) {
                b = i;
                break;
            }
        }
        if (b < 0)
            return;
        for (int i = b; i < macro::kStates; ++i)
            table->states[size_t(i)] = MacroState();
    }
    stateCount = b;
    accepting = true;
    firstCol = b < 6 ? 0 : b - 5;
    stateStart = nowNs();
    lastKeys.clear();
    UpdateUi(firstCol, rowOff);
    recordHeld();
}

void MacroEditor::clearStates()
{
    stateCount = 0;
    {
        std::lock_guard<std::mutex> lock(table->stateLock);
        table->states = macro::emptyStates();
    }
    lastKeys.clear();
    firstCol = 0;
    currentLoopInterval = 0;
    slider->setValue(3);
    UpdateUi(0, rowOff);
    recordHeld();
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
    if (firstCol < macro::kLastFirstColumn) {
        ++firstCol;
        UpdateUi(firstCol, rowOff);
    }
}

void MacroEditor::TimeEditClick(const QString& text)
{
    const int j = sender() ? sender()->property("tag").toInt() : 0;
    const int s = firstCol + j;
    if (s < 0 || s >= macro::kStates)
        return;
    std::lock_guard<std::mutex> lock(table->stateLock);
    table->states[size_t(s)].duration = std::clamp(text.toInt(), 0, macro::kMaxDuration);
}

void MacroEditor::loopTimeEditClicked(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    currentLoopInterval = ok ? n : 0;
    refreshIntervalWarning();
}

int MacroEditor::selectedLoopMode() const
{
    for (QPushButton* b : loopBtns) {
        if (b->isChecked())
            return b->property("tag").toInt();
    }
    return currentLoopMode;
}

int MacroEditor::selectedUnit() const
{
    for (int j = 0; j < 3; ++j) {
        if (unitBtns[size_t(j)]->isChecked())
            return kUnitChoices[j].value;
    }
    return -1;
}

QString MacroEditor::intervalLimit() const
{
    const int unit = std::max(selectedUnit(), 0);
    return QStringLiteral("%1 %2").arg(macro::maxInterval(macro::Unit(unit))).arg(tr(kUnitChoices[unit].text));
}

void MacroEditor::refreshIntervalWarning()
{
    const int unit = selectedUnit();
    const bool tooLong = unit >= 0 && macro::intervalMs(forTimeEdt->text(), macro::Unit(unit)) < 0;
    intervalWarnLab->setText(tr("循环间隔最长 %1").arg(intervalLimit()));
    intervalWarnLab->setVisible(tooLong);
    forTimeEdt->setProperty("invalid", tooLong);
    forTimeEdt->style()->unpolish(forTimeEdt);
    forTimeEdt->style()->polish(forTimeEdt);
}

void MacroEditor::saveMacroPage()
{
    const int unit = selectedUnit();
    const qint64 interval =
        unit >= 0 ? macro::intervalMs(forTimeEdt->text(), macro::Unit(unit)) : currentLoopInterval;
    if (interval < 0 || interval > macro::kMaxIntervalMs) {
        refreshIntervalWarning();
        if (ShellAccess* shell = gloal::getInstance()->shell)
            shell->showNotice(tr("循环间隔太长，最长 %1。宏没有保存。").arg(intervalLimit()));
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
    const int mode = currentLoopMode;
    std::shared_ptr<Table> shared = table;
    // The profile open now, whatever opens later; none opened: nothing is sent.
    const int profileNo = model ? model->profileNo() : 1;
    const int profileIndex = model ? model->profileIndex() : -1;
    saveBtn->setEnabled(false);
    // The queue tells the user of a save that was not confirmed.
    queue->save(this, profileNo, profileIndex,
                [shared, key, mode, interval](SaveContext& ctx) {
                    std::vector<MacroState> states;
                    {
                        std::lock_guard<std::mutex> lock(shared->stateLock);
                        states = shared->states;
                    }
                    for (const std::vector<int32_t>& record : macro::saveRecords(states, key, mode))
                        ctx.send(SaveMacroRecordCmd, record.data(), int(record.size()));
                    // The library sends the int's 32 bits as they are.
                    ctx.send(SetMacroCircle, ctx.profileNo(), key, int(uint32_t(interval)));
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
    stateCount = 0;
    accepting = true;
    lastKeys.clear();
    takeReport = false;
    {
        std::lock_guard<std::mutex> lock(table->stateLock);
        table->states = macro::statesFromSteps(steps);
    }
    firstCol = 0;
    slider->setValue(3);
    rowOff = 0;
    for (QPushButton* b : loopBtns) {
        if (b->property("tag").toInt() == mode)
            b->setChecked(true);
    }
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
    y = std::clamp(y, 0, kRowNames - kRows);
    for (int r = 0; r < kRows; ++r) {
        const QString& name = names[y + r];
        for (int c = 0; c < kColumns; ++c)
            keyBtns[size_t(c)][size_t(r)]->setProperty("bkey", name);
        QPushButton* icon = rowIcons[size_t(r)];
        icon->setProperty("bkey", name);
        const QStringList pictures = keyIconTable.value(name);
        icon->setStyleSheet(pictures.size() >= 3 ? keyButtonStyle(keyPicturePath(pictures[0]), keyPicturePath(pictures[2]))
                                                 : QString());
    }
    refreshTimeRow(_startIdex, false);
    refreshKeyGrid(_startIdex);
}

void MacroEditor::refreshTimeRow(int startIndex, bool keepTyping)
{
    std::lock_guard<std::mutex> lock(table->stateLock);
    for (int j = 0; j < kColumns; ++j) {
        const int s = startIndex + j;
        sortBtns[size_t(j)]->setText(QString::number(s + 1));
        QLineEdit* edit = timeEdits[size_t(j)];
        edit->setAccessibleName(tr("第 %1 步时长（毫秒）").arg(s + 1));
        const bool exists = s >= 0 && s < macro::kStates;
        const int duration = exists ? table->states[size_t(s)].duration : 0;
        const QString text = exists ? QString::number(duration) : QString();
        // Rewriting the text under the user's cursor would move it (and turn
        // an emptied field into "0" before the new number is typed).
        const bool typing = keepTyping && edit->hasFocus() && timeEditStates[size_t(j)] == s &&
                            edit->text().toInt() == duration;
        timeEditStates[size_t(j)] = s;
        if (edit->text() != text && !typing)
            edit->setText(text);
    }
}

void MacroEditor::refreshKeyGrid(int startIndex)
{
    std::lock_guard<std::mutex> lock(table->stateLock);
    for (int c = 0; c < kColumns; ++c) {
        const auto& column = keyBtns[size_t(c)];
        for (QPushButton* b : column) {
            b->setChecked(false);
            b->setText(QString());
        }
        const int s = startIndex + c;
        if (s < 0 || s >= macro::kStates || !table->states[size_t(s)].keyed())
            continue;
        for (int e : table->states[size_t(s)].keys) {
            QString row;
            QString arrow;
            if (e >= macro::kLeftStickFirst && e < macro::kLeftStickFirst + 8) {
                row = QStringLiteral("leftRock");
                arrow = QString::fromUtf8(kDirectionArrows[e - macro::kLeftStickFirst]);
            } else if (e >= macro::kRightStickFirst && e < macro::kRightStickFirst + 8) {
                row = QStringLiteral("rightRock");
                arrow = QString::fromUtf8(kDirectionArrows[e - macro::kRightStickFirst]);
            }
            for (QPushButton* b : column) {
                const QString bkey = b->property("bkey").toString();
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
