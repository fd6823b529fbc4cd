/*
 * Builds the trigger settings page. For each of the two triggers it has a curve editor with a
 * preset box, a start/stop range slider, macro off/on buttons, a macro threshold slider and a
 * level bar with a moving value label. Every widget change runs storeTriggers, which builds a
 * record of all widget values over the model's profile and writes it to the Triggers section only
 * when it differs from the record last shown; model changes to that section come back through
 * loadTriggerProfile. The loading flag is raised by scoped rollbacks during construction, reset
 * and load, and keeps the page's own widget updates from being stored as edits. While shown, the
 * page holds the device's analog live data; feed readings set the bars, and each bar change moves
 * its label.
 */
#include "triggerpage.h"

#include "analog/curvearea.h"
#include "device.h"
#include "devicequeue.h"
#include "keyboardaccess.h"
#include "livefeed.h"
#include "profilemodel.h"
#include "profilefields.h"
#include "levelbar.h"
#include "analog/rangemarkers.h"
#include "rangeslider.h"
#include "curvepoint.h"
#include "textfit.h"
#include "analog/valueslider.h"

#include <QComboBox>
#include <QStyle>
#include <QStyleOption>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

// Curve editor: a 210 x 210 area (the line overlay one pixel lower) with 15 x
// 16 points, 2 x 2 start and end markers.
const CurveArea::Layout kCurveLayout{QSize(210, 210), 209,           QSize(15, 16),
                                     QRect(3, 193, 2, 2), QRect(201, 7, 2, 2), QPoint(10, 50),
                                     QPoint(50, 20),   "triggerPoint", "TriggerPointA",
                                     "TriggerPointB",  "triggerPoint"};

// Top of each level bar; showBarValue scales the label's height against it.
constexpr int kBarMax = 255;
// The threshold slider runs from 0 to 255, and reset puts it at the top, 255.
constexpr int kThresholdMax = 255;
// Reset puts each trigger's range at 5 to 95.
constexpr int kResetLower = 5, kResetUpper = 95;

// Page geometry: the two sides' left edges, the live bars between them.
constexpr int kSideX[2] = {96, 846};
constexpr int kBarX[2] = {640, 740};
// The bars span y 112 to 371. A 20 px label placed at 352 sits level with the bar's bottom, the
// place for a value of 0.
constexpr int kBarY = 112, kBarW = 20, kBarH = 260;
// Top of the curve box. The range markers sit 6 px and the X caption 58 px below its 233 px
// height.
constexpr int kCurveBoxY = 96;
// Macro buttons: two per side, 10 px apart; adjustParamItemText sizes them again from their text.
constexpr int kButtonW = 86, kButtonH = 34;

} // namespace

// field is an index into the model's values, one of those listed in fields::trigger.
int TriggerPage::value(int field) const
{
    return model.field(field);
}

TriggerPage::TriggerPage(const PageServices& services, QWidget* parent)
    : PageBase(parent), services(services), model(ensureModel(this->services, this))
{
    setObjectName(QStringLiteral("TriggerPage"));
    buildUi();
    translateUI();

    // A change in either bar's value moves and relabels that side's value label.
    connect(sides[kLeft].bar, &QProgressBar::valueChanged, this, &TriggerPage::onLeftTriggerBarChanged);
    connect(sides[kRight].bar, &QProgressBar::valueChanged, this, &TriggerPage::onRightTriggerBarChanged);
    // Each preset box passes its side and the chosen row to presetChosen.
    for (int side : {kLeft, kRight})
        connect(sides[size_t(side)].cvDefBtn, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, side](int index) { presetChosen(side, index); });
    connect(resetBtn, &QPushButton::clicked, this, &TriggerPage::ResetClick);

    // Until a profile is loaded, and for a profile whose ranges the sliders
    // cannot show, the page holds the reset values rather than zeros (a zero
    // threshold would fire the macro at the lightest touch).
    {
        // The raised flag also covers the storeTriggers at the end of ResetClick, so the reset
        // never reaches the model here. shownRecord then pairs the widgets' values with the
        // model's other fields, and the first edit check compares against it.
        const QScopedValueRollback<bool> guard(loading, true);
        ResetClick();
        shownRecord = triggerRecord(model.profileProps());
    }
    // Model changes to other sections are ignored, and so are those that arrive while the page is
    // resetting or loading itself.
    connect(&model, &ProfileModel::changed, this, [this](ProfileModel::Section section) {
        if (section == ProfileModel::Section::Triggers && !loading)
            loadTriggerProfile();
    });
    // What the user changes goes into the model at once.
    for (Side& s : sides) {
        for (QPushButton* b : s.macroBtns)
            connect(b, &QPushButton::toggled, this, &TriggerPage::storeTriggers);
        connect(s.threshold, &ValueSlider::valueChanged, this, &TriggerPage::storeTriggers);
        connect(s.range->slider(), &RangeSlider::lowerValueChanged, this, &TriggerPage::storeTriggers);
        connect(s.range->slider(), &RangeSlider::upperValueChanged, this, &TriggerPage::storeTriggers);
        for (CurvePoint* point : {s.area->pointA(), s.area->pointB()})
            connect(point, &CurvePoint::sigPosChanged, this, &TriggerPage::storeTriggers);
    }
    // Without a feed, the bars move only when set directly.
    if (LiveFeed* feed = services.feed)
        connect(feed, &LiveFeed::triggerMoved, this, &TriggerPage::SetTriggerDatBackFunc);
}

TriggerPage::~TriggerPage() = default;

RangeSlider* TriggerPage::rangeSlider(int side) const
{
    return sides[size_t(side)].range->slider();
}

void TriggerPage::buildUi()
{
    buildSide(kLeft, kSideX[kLeft]);
    buildSide(kRight, kSideX[kRight]);
}

// x is the side's left edge. Every widget is placed from it, so the right side is the left one
// moved 750 px.
void TriggerPage::buildSide(int sideNo, int x)
{
    Side& s = sides[size_t(sideNo)];
    const bool left = sideNo == kLeft;

    s.title = new QLabel(this);
    s.title->setObjectName(QStringLiteral("triggerTitleLab"));
    s.title->setGeometry(x, 40, 200, 32);
    s.title->setProperty("font-size", 18);

    s.cvDefBtn = new QComboBox(this);
    s.cvDefBtn->setObjectName(QStringLiteral("cvDefBtn"));
    // Its right edge, x + 264, lines up with the curve box's right edge (31 + 233).
    s.cvDefBtn->setGeometry(x + 264 - 130, 42, 130, 30);
    s.cvDefBtn->setCursor(Qt::PointingHandCursor);
    // Empty rows: translateUI names them in preset order, with row 0 as the custom one.
    for (int i = 0; i < kCurvePresetCount; ++i)
        s.cvDefBtn->addItem(QString());

    s.cvLabel = new QLabel(this);
    s.cvLabel->setObjectName(QStringLiteral("cvLabel"));
    s.cvLabel->setGeometry(x, kCurveBoxY + 16, 20, 200);

    s.curveBox = new QWidget(this);
    s.curveBox->setObjectName(QStringLiteral("triggerCurveBox"));
    s.curveBox->setGeometry(x + 31, kCurveBoxY, 233, 233);
    s.triggerCurverWid = new QWidget(s.curveBox);
    s.triggerCurverWid->setObjectName(QStringLiteral("triggerCurverWid"));
    s.triggerCurverWid->setAttribute(Qt::WA_StyledBackground);
    s.triggerCurverWid->setGeometry(19, 20, 194, 194);
    s.area = new CurveArea(kCurveLayout, s.curveBox);
    s.area->setObjectName(QStringLiteral("triggerCurveArea"));
    s.area->move(12, 13);

    s.range = new RangeMarkers({"triggerRangeSlider", "M3LowWid", "M3HgWid", "M3LowLab", "M3HgLab"},
                               QSize(212, 20), this);
    // The slider's own offset inside the markers is taken off, so the slider itself starts at x +
    // 42, 11 px inside the curve box.
    s.range->move(x + 31 + 11 - s.range->slider()->x(), kCurveBoxY + 233 + 6);

    s.xCaption = new QLabel(this);
    s.xCaption->setObjectName(QStringLiteral("xCaptionLab"));
    s.xCaption->setGeometry(x + 31, kCurveBoxY + 233 + 58, 233, 20);
    s.xCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    s.macroLab = new QLabel(this);
    s.macroLab->setObjectName(QStringLiteral("macroLab"));
    s.macroLab->setGeometry(x, 444, 100, kButtonH);
    s.widM3 = new QWidget(this);
    s.widM3->setObjectName(QStringLiteral("widM3"));
    s.widM3->resize(2 * kButtonW + 10, kButtonH);
    const QString prefix = left ? QStringLiteral("M3Btn") : QStringLiteral("M4Btn");
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(s.widM3);
        b->setObjectName(prefix + QString::number(i));
        b->setGeometry(i * (kButtonW + 10), 0, kButtonW, kButtonH);
        b->setCheckable(true);
        // Auto-exclusive within widM3, so checking one button unchecks the other; button 1 checked
        // means the macro is enabled.
        b->setAutoExclusive(true);
        b->setCursor(Qt::PointingHandCursor);
        s.macroBtns[size_t(i)] = b;
    }
    // Macro off until a profile or a reset says otherwise.
    s.macroBtns[0]->setChecked(true);

    s.lbHong = new QLabel(this);
    s.lbHong->setObjectName(QStringLiteral("lbHong"));
    s.lbHong->setGeometry(x, 500, 400, 26);
    s.threshold = new ValueSlider(0, kThresholdMax, QString(), ValueSlider::Ends::Below, 330, this);
    s.threshold->setObjectName(QStringLiteral("thresholdWid"));
    s.threshold->move(x - 20, 534);

    s.bar = new LevelBar(this);
    s.bar->setObjectName(left ? QStringLiteral("leftTriggerBar") : QStringLiteral("rightTriggerBar"));
    s.bar->setOrientation(Qt::Vertical);
    s.bar->setRange(0, kBarMax);
    s.bar->setValue(0);
    s.bar->setTextVisible(false);
    s.bar->setGeometry(kBarX[sideNo], kBarY, kBarW, kBarH);
    s.barLab = new QLabel(QStringLiteral("0"), this);
    s.barLab->setObjectName(QStringLiteral("barValueLab"));
    s.barLab->setAlignment(Qt::AlignCenter);
    s.barLab->setProperty("font-size", 14);
    // Beside the bar, on the outer side; it moves with the level.
    s.barLab->setGeometry(left ? kBarX[sideNo] - 44 : kBarX[sideNo] + kBarW + 4, kBarY + kBarH - 20, 40, 20);
    auto* barName = new QLabel(left ? QStringLiteral("LT") : QStringLiteral("RT"), this);
    barName->setObjectName(QStringLiteral("barNameLab"));
    barName->setAlignment(Qt::AlignCenter);
    barName->setGeometry(kBarX[sideNo] - 10, kBarY + kBarH + 8, kBarW + 20, 24);
}

// Sets every visible text, then builds accessible names from the title, so each side's controls
// can be told apart.
void TriggerPage::translateUI()
{
    for (int side : {kLeft, kRight}) {
        Side& s = sides[size_t(side)];
        s.title->setText(side == kLeft ? tr("左扳机") : tr("右扳机"));
        s.macroLab->setText(tr("扳机宏"));
        s.macroBtns[0]->setText(tr("关闭"));
        s.macroBtns[1]->setText(side == kLeft ? tr("M3") : tr("M4"));
        s.lbHong->setText(tr("宏扳机触发阈值"));
        s.xCaption->setText(tr("X-物理行程"));
        const QString texts[kCurvePresetCount] = {tr("自定义"), tr("默认"), tr("快速"), tr("缓慢")};
        for (int i = 0; i < kCurvePresetCount; ++i)
            s.cvDefBtn->setItemText(i, texts[i]);
        s.area->nameParts(s.title->text());
        s.range->slider()->setAccessibleName(keyboard::within(s.title->text(), s.xCaption->text()));
        s.range->slider()->setAccessibleDescription(keyboard::rangeHelp());
        s.threshold->slider()->setAccessibleName(keyboard::within(s.title->text(), s.lbHong->text()));
        s.cvDefBtn->setAccessibleName(keyboard::within(s.title->text(), tr("响应曲线")));
        s.bar->setAccessibleName(s.title->text());
    }
    // The new texts change widths, so the title, preset box and macro row are measured and placed
    // again.
    adjustParamItemText();
    update();
}

void TriggerPage::adjustParamItemText()
{
    for (Side& s : sides) {
        // The preset box as wide as its longest preset, its right edge over
        // the curve's; pushed right where the title needs the room.
        const int x = s.title->x();
        const int titleWidth = s.title->fontMetrics().horizontalAdvance(s.title->text()) + 4;
        s.title->resize(titleWidth, s.title->height());
        QStyleOptionComboBox opt;
        opt.initFrom(s.cvDefBtn);
        const QRect field = s.cvDefBtn->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                                QStyle::SC_ComboBoxEditField, s.cvDefBtn);
        int widest = 0;
        for (int i = 0; i < s.cvDefBtn->count(); ++i)
            widest = qMax(widest, s.cvDefBtn->fontMetrics().horizontalAdvance(s.cvDefBtn->itemText(i)));
        // The frame around the edit field (box width minus field width) is added to the widest
        // text, with 130 px as the minimum. With a 130 px box, boxX is x + 134 unless the title is
        // wider than 118 px, which pushes the box right.
        const int boxWidth = qMax(130, widest + 4 + s.cvDefBtn->width() - field.width());
        const int boxX = qMax(x + 264 - boxWidth, x + titleWidth + 16);
        s.cvDefBtn->setGeometry(boxX, s.cvDefBtn->y(), boxWidth, s.cvDefBtn->height());

        const int w = s.macroLab->fontMetrics().horizontalAdvance(s.macroLab->text()) + 4;
        s.macroLab->resize(w, s.macroLab->height());
        // The helper's returned end becomes the width of the button container.
        const int end = fitButtonsRightwards(std::vector<QAbstractButton*>(s.macroBtns.begin(), s.macroBtns.end()), 0,
                                             10, kButtonW, 10);
        s.widM3->resize(end, kButtonH);
        // The buttons follow the label's measured text with a 20 px gap.
        s.widM3->move(s.macroLab->x() + w + 20, s.macroLab->y());
    }
}

void TriggerPage::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        // The labels get their own fonts after the page's: measure them then.
        QMetaObject::invokeMethod(this, &TriggerPage::adjustParamItemText, Qt::QueuedConnection);
    PageBase::changeEvent(e);
}

void TriggerPage::paintEvent(QPaintEvent* e)
{
    PageBase::paintEvent(e);
    QPainter p(this);
    p.setPen(Qt::white);
    p.setFont(font());
    const QString caption = tr("Y-输出行程");
    for (const Side& s : sides) {
        // Reads top to bottom along the placeholder.
        p.save();
        // Moved to the placeholder's top-right corner and turned 90 degrees, the x axis runs down
        // and the y axis runs left. A 200 by 20 rect, with height and width swapped, therefore
        // covers the placeholder exactly.
        p.translate(s.cvLabel->geometry().topRight());
        p.rotate(90);
        p.drawText(QRect(0, 0, s.cvLabel->height(), s.cvLabel->width()), Qt::AlignCenter, caption);
        p.restore();
    }
}

void TriggerPage::showEvent(QShowEvent* e)
{
    PageBase::showEvent(e);
    // The live trigger values while the page shows.
    if (services.device)
        live = services.device->holdLive(LiveNeed::Analog);
}

void TriggerPage::hideEvent(QHideEvent* e)
{
    live.release();
    PageBase::hideEvent(e);
}

void TriggerPage::presetChosen(int side, int index)
{
    // Row 0, the custom curve, has no preset of its own, and rows outside the table are ignored.
    if (index <= 0 || index >= kCurvePresetCount)
        return;
    Side& s = sides[size_t(side)];
    s.area->setCurve(s.presets[size_t(index)]);
}

void TriggerPage::storeTriggers()
{
    // Widget signals raised during a reset or a load are not edits.
    if (loading)
        return;
    // Only a change of what the page showed is an edit: values the controls
    // cannot show (a factory stop of 255) stay as the model has them.
    const ProfileProperties now = triggerRecord(model.profileProps());
    // Worked case: after a load that stopped at a factory stop of 255, the slider still shows 95
    // and shownRecord holds 95 too. Until a control changes, the two records match, and the model
    // keeps 255.
    if (sameFields(now, shownRecord))
        return;
    shownRecord = now;
    // The page's own copy is updated before the model, so this store becomes the baseline for the
    // next one.
    model.setFields(ProfileModel::Section::Triggers, now);
}

void TriggerPage::loadTriggerProfile()
{
    // The raised flag keeps every widget setter below from storing into the model.
    const QScopedValueRollback<bool> guard(loading, true);
    // What the widgets hold once loaded, however much of the model fits.
    const auto remember = qScopeGuard([this] { shownRecord = triggerRecord(model.profileProps()); });
    const fields::Trigger* f = fields::trigger;
    // Macro buttons are set before any range check, so they follow the model in every case: 0
    // checks button 0, and any other value checks button 1.
    for (int side : {kLeft, kRight})
        sides[size_t(side)].macroBtns[value(f[side].enableMacro) == 0 ? 0 : 1]->setChecked(true);

    auto outside = [this, f](int side) {
        const RangeSlider* r = rangeSlider(side);
        // A side is outside when its start is under the slider's minimum or its stop is over the
        // slider's maximum, as with a stop of 255.
        return value(f[side].startValue) < r->minimum() || value(f[side].stopValue) > r->maximum();
    };
    // A range the sliders cannot show leaves thresholds, ranges and curves as
    // they are (the right range is tested after its lower value is set).
    if (outside(kLeft))
        return;
    for (int side : {kLeft, kRight}) {
        const int threshold = f[side].macroThreshold;
        // The threshold is clamped to the field's range first, so a stored 300 shows as 255.
        sides[size_t(side)].threshold->setValue(profileField(threshold).clamp(value(threshold)));
        rangeSlider(side)->setLowerValue(value(f[side].startValue));
    }
    if (outside(kRight))
        return;
    for (int side : {kLeft, kRight})
        rangeSlider(side)->setUpperValue(value(f[side].stopValue));

    for (int side : {kLeft, kRight}) {
        Side& s = sides[size_t(side)];
        // Curve point A is (x0, y0) and point B is (x1, y1).
        const Curve loaded{value(f[side].x0), value(f[side].y0), value(f[side].x1), value(f[side].y1)};
        s.area->setCurve(loaded);
        // Row 0 becomes the loaded curve as shown, so the box reads "自定义".
        s.presets[0] = s.area->curve();
        // Row 0 first, then the row curvePresetIndex gives for the loaded curve. The tests expect
        // row 0 even when that curve equals the default preset.
        s.cvDefBtn->setCurrentIndex(0);
        s.cvDefBtn->setCurrentIndex(curvePresetIndex(s.presets, s.presets[0]));
    }
}

// Starts from base, so fields of other sections keep their values, then overwrites each side's
// eight trigger fields from the widgets. For example, a curve of 43/43 to 70/71 gives x0 43, y0
// 43, x1 70, y1 71.
ProfileProperties TriggerPage::triggerRecord(const ProfileProperties& base) const
{
    ProfileProperties record = base;
    for (int side : {kLeft, kRight}) {
        const Side& s = sides[size_t(side)];
        const fields::Trigger& f = fields::trigger[side];
        const Curve c = s.area->curve();
        record.values[f.enableMacro] = s.macroBtns[1]->isChecked() ? 1 : 0;
        record.values[f.macroThreshold] = s.threshold->value();
        record.values[f.startValue] = s.range->slider()->lowerValue();
        record.values[f.stopValue] = s.range->slider()->upperValue();
        record.values[f.x0] = c.ax;
        record.values[f.y0] = c.ay;
        record.values[f.x1] = c.bx;
        record.values[f.y1] = c.by;
    }
    return record;
}

// Both triggers' defaults, stored in the model as one change.
void TriggerPage::ResetClick()
{
    {
        // While the flag is raised, each setter's signal is ignored; one storeTriggers after the
        // block records the whole reset as a single change.
        const QScopedValueRollback<bool> guard(loading, true);
        for (Side& s : sides) {
            s.macroBtns[0]->setChecked(true);
            s.threshold->setValue(kThresholdMax);
            s.range->slider()->setLowerValue(kResetLower);
            s.range->slider()->setUpperValue(kResetUpper);
            const int before = s.cvDefBtn->currentIndex();
            // Row 1 is the default preset. A change of row runs presetChosen, which moves the
            // points.
            s.cvDefBtn->setCurrentIndex(1);
            // Already on "默认": the box does not signal, the points still move.
            if (before == 1)
                s.area->setCurve(s.presets[1]);
        }
    }
    storeTriggers();
}

void TriggerPage::SetTriggerDatBackFunc(int code, int values)
{
    // Code 0 is the left trigger and any other code the right one. A changed bar value reaches
    // showBarValue through the connection made in the constructor.
    sides[code == 0 ? kLeft : kRight].bar->setValue(values);
}

void TriggerPage::onTriggerValueChanged(int _code, int _value)
{
    // Hidden pages drop readings here; the feed's connection calls SetTriggerDatBackFunc directly,
    // without this check.
    if (!isHidden())
        SetTriggerDatBackFunc(_code, _value);
}

void TriggerPage::showBarValue(int side, int v)
{
    Side& s = sides[size_t(side)];
    const int maximum = s.bar->maximum();
    // Values outside the bar's range, or a bar with no positive maximum, leave the label as it is;
    // this also guards the division below.
    if (maximum <= 0 || v < s.bar->minimum() || v > maximum)
        return;
    const QRect bar = s.bar->geometry();
    // The label's top follows the level: at the maximum, the bar's top.
    const int y = bar.y() + bar.height() * (maximum - v) / maximum;
    // qMin keeps the 20 px label inside the bar: for 0 it moves to 372 - 20 = 352, with its bottom
    // on the bar's bottom row, 371.
    s.barLab->move(s.barLab->x(), qMin(y, bar.bottom() + 1 - s.barLab->height()));
    s.barLab->setText(QString::number(v));
    s.barLab->show();
}

void TriggerPage::onLeftTriggerBarChanged(int value)
{
    showBarValue(kLeft, value);
}

void TriggerPage::onRightTriggerBarChanged(int value)
{
    showBarValue(kRight, value);
}
