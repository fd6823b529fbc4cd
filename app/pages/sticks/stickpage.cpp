/*
 * Edits the settings of the left and right sticks: the range, response curve and preset, outer
 * dead-zone shape, maximum output, when the curve applies and its key, line fix and axis reversal.
 * loadPage fills the widgets from the model while loading is set, so the widgets' own signals save
 * nothing. Each user edit then goes through savePageCfg, which reads every widget back with
 * storePage and writes to the model only if the result differs from shownSettings. shownStick
 * names the stick whose values the widgets hold; switching sticks saves that stick before the
 * other is loaded. While the page shows, it holds live analog data and moves the live marker for
 * the displayed stick.
 */
#include "stickpage.h"

#include "analog/curvearea.h"
#include "analog/directionpicker.h"
#include "analog/pageswitch.h"
#include "analog/rangemarkers.h"
#include "analog/valueslider.h"
#include "devicequeue.h"
#include "device.h"
#include "keyboardaccess.h"
#include "livefeed.h"
#include "keypickers/stickdirectionpicker.h"
#include "profilemodel.h"
#include "paths.h"
#include "profilefields.h"
#include "rangeslider.h"
#include "curvepoint.h"
#include "stickview.h"
#include "switchcontrol.h"
#include "textfit.h"

#include <cstring>

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVariant>


namespace {

// Curve editor: 292 x 292 area, 22 x 21 points, the start marker hidden.
const CurveArea::Layout kCurveLayout{QSize(292, 292), 292,          QSize(22, 21),  QRect(2, 271, 8, 8),
                                     QRect(279, 12, 2, 2), QPoint(10, 50), QPoint(50, 20), "testpoint",
                                     "RockerPointA", "RockerPointB", "curveEndPoint"};

// Shape buttons in order: "方形" square (1), "椭圆" ellipse (2), "纯圆" circle (0).
constexpr int kShapeTags[3] = {1, 2, 0};
// These are the values saved in outDeadZone; the buttons sit in a different order, given by
// kShapeTags.
constexpr int kCircle = 0, kSquare = 1, kEllipse = 2;
// The curve-mode tag that needs no key; curve-mode tags equal the button positions.
constexpr int kAlways = 0;

// The range the reset button restores, lower and upper ends.
constexpr int kResetLower = 10, kResetUpper = 100;
// The combo box index of the default curve preset.
constexpr int kDefaultPreset = 1;

// Page geometry: live view left, curve in the middle, parameters right.
constexpr int kLiveX = 148, kLiveY = 95, kLiveW = 313, kLiveH = 312;
constexpr int kCurveX = 548, kCurveY = 95;
constexpr int kParamX = 900;
constexpr int kButtonW = 90, kButtonH = 34, kButtonGap = 8;

// Buttons are laid out by position: 0, 98 and 196 pixels with 90-pixel buttons and 8-pixel gaps.
// The saved value is the tag property, not the position.
QPushButton* makeChoice(QWidget* frame, const QString& name, int index, int tag)
{
    auto* b = new QPushButton(frame);
    b->setObjectName(name + QString::number(index));
    b->setGeometry(index * (kButtonW + kButtonGap), 0, kButtonW, kButtonH);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setProperty("tag", tag);
    return b;
}

// The direction picker's target for this page's key.
constexpr int kPickerTarget = 0;

} // namespace

// buildUi must come before translateUI and before the connections, which all use the widgets it
// creates.
StickPage::StickPage(const PageServices& services, QWidget* parent)
    : PageBase(parent), services(services), model(ensureModel(this->services, this))
{
    setObjectName(QStringLiteral("StickPage"));
    buildUi();
    translateUI();

    connect(leftStickButton, &QPushButton::clicked, this, &StickPage::onStickButtonClicked);
    connect(rightStickButton, &QPushButton::clicked, this, &StickPage::onStickButtonClicked);
    for (QPushButton* b : outBtns)
        connect(b, &QPushButton::clicked, this, &StickPage::outBtnClicked);
    for (QPushButton* b : cvBtns)
        connect(b, &QPushButton::clicked, this, &StickPage::cvBtnClick);
    connect(cvDefBtn, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &StickPage::curveIndexChanged);
    connect(resetBtn, &QPushButton::clicked, this, &StickPage::resetClick);
    // The picker's choice arrives through the main window's connection to
    // keySelectClick(QString).

    connect(&model, &ProfileModel::changed, this, [this](ProfileModel::Section section) {
        // savePageCfg writes to the model with loading set, so this page's own edits do not reload
        // it; changes from elsewhere in the model do.
        if (section == ProfileModel::Section::Sticks && !loading)
            loadStickProfile();
    });
    // What the user changes goes into the model at once.
    const auto store = [this] { savePageCfg(displayedStick()); };
    connect(rangeWid->slider(), &RangeSlider::lowerValueChanged, this, store);
    connect(rangeWid->slider(), &RangeSlider::upperValueChanged, this, store);
    for (SwitchControl* sw : {xRevSwitch, yRevSwitch, lineSwitch})
        connect(sw, &SwitchControl::toggled, this, store);
    for (CurvePoint* point : {curverWid3->pointA(), curverWid3->pointB()})
        connect(point, &CurvePoint::sigPosChanged, this, store);
    // Qt runs slots in connection order, so outBtnClicked and cvBtnClick, connected earlier, run
    // before this save.
    for (QPushButton* b : outBtns)
        connect(b, &QPushButton::clicked, this, store);
    for (QPushButton* b : cvBtns)
        connect(b, &QPushButton::clicked, this, store);
    connect(maxOutput, &ValueSlider::valueChanged, this, store);
    // Without a live feed, the live marker stays where it is.
    if (LiveFeed* feed = services.feed)
        connect(feed, &LiveFeed::stickMoved, this, &StickPage::onStickValueChanged);
}

StickPage::~StickPage() = default;

// Starts 120 pixels wide; adjustParamItemText later sets every label to the widest text.
QLabel* StickPage::paramLabel(const char* name, int y)
{
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(kParamX, y, 120, kButtonH);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

void StickPage::buildUi()
{
    // A frame of their own: auto-exclusive buttons form one group with every
    // auto-exclusive button below their parent, the shape buttons included.
    stickChoice = new QWidget(this);
    stickChoice->setObjectName(QStringLiteral("stickChoice"));
    stickChoice->setGeometry(kLiveX, 36, kLiveW, 38);
    leftStickButton = new QPushButton(stickChoice);
    leftStickButton->setObjectName(QStringLiteral("leftStickButton"));
    leftStickButton->setGeometry(0, 0, 150, 38);
    rightStickButton = new QPushButton(stickChoice);
    rightStickButton->setObjectName(QStringLiteral("rightStickButton"));
    rightStickButton->setGeometry(kLiveW - 150, 0, 150, 38);
    for (QPushButton* b : {leftStickButton, rightStickButton}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setCursor(Qt::PointingHandCursor);
    }
    // The left stick is shown first.
    leftStickButton->setChecked(true);

    // Live view over the picture of the checked shape.
    liveStickView = new StickView(StickView::fullWidth(QSize(kLiveW, kLiveH)), this);
    liveStickView->setObjectName(QStringLiteral("liveStickView"));
    liveStickView->move(kLiveX, kLiveY);
    liveStickView->centreMarker()->setObjectName(QStringLiteral("stickCentreDot"));
    liveStickView->marker()->setObjectName(QStringLiteral("stickLiveDot"));
    liveLab = new QLabel(this);
    liveLab->setObjectName(QStringLiteral("liveLab"));
    liveLab->setGeometry(kLiveX, kLiveY + kLiveH + 12, kLiveW, 24);
    liveLab->setAlignment(Qt::AlignCenter);

    // Curve editor with its preset box, range slider and captions.
    curveLab = new QLabel(this);
    curveLab->setObjectName(QStringLiteral("curveLab"));
    curveLab->setGeometry(kCurveX, 40, 160, 30);
    cvDefBtn = new QComboBox(this);
    cvDefBtn->setObjectName(QStringLiteral("cvDefBtn"));
    // Right-aligned over the 292-pixel curve: 548 + 292 - 136 = 704.
    cvDefBtn->setGeometry(kCurveX + 292 - 136, 40, 136, 30);
    cvDefBtn->setCursor(Qt::PointingHandCursor);
    curveLab->setBuddy(cvDefBtn);   // names it for screen readers
    // The item count is fixed here; translateUI fills in the texts.
    for (int i = 0; i < kCurvePresetCount; ++i)
        cvDefBtn->addItem(QString());
    yCaptionLab = new QLabel(this);
    yCaptionLab->setObjectName(QStringLiteral("yCaptionLab"));
    yCaptionLab->setGeometry(kCurveX - 30, kCurveY, 20, 292);
    curverWid = new QWidget(this);
    curverWid->setObjectName(QStringLiteral("curverWid"));
    curverWid->setAttribute(Qt::WA_StyledBackground);
    curverWid->setGeometry(kCurveX, kCurveY, 292, 292);
    curverWid3 = new CurveArea(kCurveLayout, curverWid);
    curverWid3->setObjectName(QStringLiteral("curverWid3"));
    curverWid3->move(0, 0);
    curverWid3->startMarker()->hide();
    rangeWid = new RangeMarkers({"RangeSliderXY", "lowWid", "lowWid", "lowLab", "lowLab"}, QSize(293, 20), this);
    rangeWid->setObjectName(QStringLiteral("rangeWid"));
    // Shifted left by the slider's own offset, so the slider's left edge lines up with the curve's
    // left edge.
    rangeWid->move(kCurveX - rangeWid->slider()->x(), kCurveY + 292 + 10);
    xCaptionLab = new QLabel(this);
    xCaptionLab->setObjectName(QStringLiteral("xCaptionLab"));
    xCaptionLab->setGeometry(kCurveX, rangeWid->y() + rangeWid->height() + 4, 292, 22);
    xCaptionLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Parameters, one row each.
    outLab = paramLabel("outLab", 95);
    shapeFrame = new QWidget(this);
    shapeFrame->setObjectName(QStringLiteral("keyWidVecWid2"));
    // 3 x 90 + 2 x 8 = 286 pixels until adjustParamItemText refits the buttons.
    shapeFrame->resize(3 * kButtonW + 2 * kButtonGap, kButtonH);
    for (int i = 0; i < 3; ++i)
        outBtns[size_t(i)] = makeChoice(shapeFrame, QStringLiteral("outBtn"), i, kShapeTags[i]);

    maxLab = paramLabel("maxOutLab", 165);
    maxOutput = new ValueSlider(0, 100, QStringLiteral("%"), ValueSlider::Ends::Below, 310, this);
    maxOutput->setObjectName(QStringLiteral("maxOutputWid"));

    cvLab = paramLabel("cvLab", 245);
    cvFrame = new QWidget(this);
    cvFrame->setObjectName(QStringLiteral("keyWidVecWid2"));
    cvFrame->resize(3 * kButtonW + 2 * kButtonGap, kButtonH);
    for (int i = 0; i < 3; ++i)
        cvBtns[size_t(i)] = makeChoice(cvFrame, QStringLiteral("cvBtn"), i, i);
    cvKeyWid = new QWidget(this);
    cvKeyWid->setObjectName(QStringLiteral("cvKeyWid"));
    cvKeyWid->setAttribute(Qt::WA_StyledBackground);
    cvKeyWid->resize(34, 34);
    // Shown only when the curve applies on a key, not always.
    cvKeyWid->hide();
    // Circle is checked before the toggled connections exist, so the picture is set once here
    // directly.
    shapeButton(kCircle)->setChecked(true);
    for (QPushButton* b : outBtns)
        connect(b, &QPushButton::toggled, this, [this] { liveStickView->setPicture(shapePicture()); });
    liveStickView->setPicture(shapePicture());
    cvBtns[kAlways]->setChecked(true);

    lineLab = paramLabel("lineLab", 315);
    lineSwitch = makePageSwitch(this, "lineFixSwitch");
    xRevLab = paramLabel("xRevLab", 370);
    xRevSwitch = makePageSwitch(this, "xRevSwitch");
    yRevLab = paramLabel("yRevLab", 425);
    yRevSwitch = makePageSwitch(this, "yRevSwitch");
}

void StickPage::translateUI()
{
    leftStickButton->setText(tr("左摇杆"));
    rightStickButton->setText(tr("右摇杆"));
    liveLab->setText(tr("实时位置"));
    curveLab->setText(tr("响应曲线"));
    // Index 0 is the custom curve; curveIndexChanged ignores it.
    const QString presets[kCurvePresetCount] = {tr("自定义"), tr("默认"), tr("快速"), tr("缓慢")};
    for (int i = 0; i < kCurvePresetCount; ++i)
        cvDefBtn->setItemText(i, presets[i]);
    xCaptionLab->setText(tr("X-物理行程"));
    outLab->setText(tr("外形死区"));
    outBtns[0]->setText(tr("方形"));
    outBtns[1]->setText(tr("椭圆"));
    outBtns[2]->setText(tr("纯圆"));
    maxLab->setText(tr("输出最大值"));
    cvLab->setText(tr("曲线应用"));
    cvBtns[0]->setText(tr("持续"));
    cvBtns[1]->setText(tr("单击"));
    cvBtns[2]->setText(tr("按住"));
    lineLab->setText(tr("直线修正"));
    xRevLab->setText(tr("X反向"));
    yRevLab->setText(tr("Y反向"));
    // Accessible names are copied from the label texts, so they must be set after those texts to
    // follow the language.
    curverWid3->nameParts(curveLab->text());
    rangeWid->slider()->setAccessibleName(xCaptionLab->text());
    rangeWid->slider()->setAccessibleDescription(keyboard::rangeHelp());
    maxOutput->slider()->setAccessibleName(maxLab->text());
    lineSwitch->setAccessibleName(lineLab->text());
    xRevSwitch->setAccessibleName(xRevLab->text());
    yRevSwitch->setAccessibleName(yRevLab->text());
    // Runs last, because the label widths depend on the texts just set.
    adjustParamItemText();
    update();
}

// The parameter labels take the width of the widest text; the controls
// start 20 px after it.
void StickPage::adjustParamItemText()
{
    const std::array<QLabel*, 6> labels{{outLab, maxLab, cvLab, lineLab, xRevLab, yRevLab}};
    int w = 0;
    for (QLabel* l : labels)
        w = qMax(w, l->fontMetrics().horizontalAdvance(l->text()) + 4);
    for (QLabel* l : labels)
        l->resize(w, l->height());
    const int x = kParamX + w + 20;
    // The choices as wide as their words need (padding and border 7 px a
    // side, and one to spare), at least their drawn width.
    shapeFrame->resize(fitButtonsRightwards({outBtns[0], outBtns[1], outBtns[2]}, 0, kButtonGap, kButtonW, 8), kButtonH);
    cvFrame->resize(fitButtonsRightwards({cvBtns[0], cvBtns[1], cvBtns[2]}, 0, kButtonGap, kButtonW, 8), kButtonH);
    shapeFrame->move(x, outLab->y());
    // The slider widget is moved so that its track, not its left edge, starts at x; it is centred
    // vertically in the 34-pixel row.
    maxOutput->move(x - (maxOutput->slider()->x()), maxLab->y() + (kButtonH - ValueSlider::kSliderHeight) / 2);
    cvFrame->move(x, cvLab->y());
    // The key indicator sits 14 pixels to the right of the curve-mode buttons.
    cvKeyWid->move(x + cvFrame->width() + 14, cvLab->y());
    for (auto row : {std::make_pair(lineSwitch, lineLab), std::make_pair(xRevSwitch, xRevLab),
                     std::make_pair(yRevSwitch, yRevLab)})
        row.first->move(x, row.second->y() + (kButtonH - row.first->height()) / 2);
}

void StickPage::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        // The labels get their own fonts after the page's: measure them then.
        QMetaObject::invokeMethod(this, &StickPage::adjustParamItemText, Qt::QueuedConnection);
    PageBase::changeEvent(e);
}

QPushButton* StickPage::shapeButton(int tag) const
{
    // Searched by tag, because the tag order differs from the position order; an unknown tag gives
    // nullptr.
    for (QPushButton* b : outBtns)
        if (b->property("tag").toInt() == tag)
            return b;
    return nullptr;
}

QPushButton* StickPage::curveModeButton(int tag) const
{
    // Curve-mode tags equal positions 0 to 2; anything else gives nullptr.
    return tag >= 0 && tag < 3 ? cvBtns[size_t(tag)] : nullptr;
}

CurvePoint* StickPage::liveMarker() const
{
    return liveStickView->marker();
}

RangeSlider* StickPage::rangeSlider() const
{
    return rangeWid->slider();
}

int StickPage::displayedStick() const
{
    // 0 is left and 1 is right. This follows the checked button, which can be ahead of shownStick
    // until onStickButtonClicked catches up.
    return leftStickButton->isChecked() ? 0 : 1;
}

int StickPage::checkedTag(const std::array<QPushButton*, 3>& buttons, int fallback) const
{
    for (QPushButton* b : buttons)
        if (b->isChecked())
            return b->property("tag").toInt();
    // With no button checked, the fallback is reported as if it were chosen.
    return fallback;
}

// Checks without a click. A tag no button has (a value the page does not
// know, from a file) checks the fallback, so the page shows what it saves.
void StickPage::checkTag(const std::array<QPushButton*, 3>& buttons, int tag, int fallback)
{
    QPushButton* chosen = nullptr;
    for (QPushButton* b : buttons) {
        const int t = b->property("tag").toInt();
        // An exact match wins even if the fallback was seen first. Example: tag 7 with fallback
        // kCircle matches nothing, so the circle button is checked.
        if (t == tag)
            chosen = b;
        else if (t == fallback && !chosen)
            chosen = b;
    }
    if (chosen)
        chosen->setChecked(true);
}

QString StickPage::shapePicture() const
{
    const int shape = checkedTag(outBtns, kCircle);
    // An unknown shape shows the circle picture, the same fallback that checkedTag uses.
    const char* name = shape == kSquare ? "squarerocker" : shape == kEllipse ? "elrocker" : "circle";
    return paths::resourcePath(QStringLiteral("images/rocker_slices/%1.png").arg(QLatin1String(name)));
}

void StickPage::paintEvent(QPaintEvent* e)
{
    PageBase::paintEvent(e);
    QPainter p(this);
    p.setPen(Qt::white);
    p.setFont(font());
    // "Y-输出行程" along the placeholder, rotated by 90 degrees.
    p.translate(yCaptionLab->geometry().topRight());
    p.rotate(90);
    p.drawText(QRect(0, 0, yCaptionLab->height(), yCaptionLab->width()), Qt::AlignCenter, tr("Y-输出行程"));
}

void StickPage::storePage(StickSettings& s) const
{
    // An unchecked group saves its fallback, so the record always holds a known tag.
    s.outDeadZone = checkedTag(outBtns, kCircle);
    s.maxOutput = maxOutput->value();
    s.curve = checkedTag(cvBtns, kAlways);
    // Always on: no key. Without a picker (not built yet) the record keeps
    // the key it was loaded with.
    if (s.curve == kAlways) {
        s.curveKey = 0;
    } else if (const PickerTarget guard(services.stickPicker, kPickerTarget); guard.picker) {
        s.curveKey = guard.picker->currentTargetKey();
    }
    s.lineFix = lineSwitch->isToggled() ? 1 : 0;
    const RangeSlider* range = rangeWid->slider();
    // One range serves both axes: the lower end fills both dead zones and the start value, and the
    // upper end fills both sensitivities and the end value.
    s.xDeadZone = s.yDeadZone = s.startValue = range->lowerValue();
    s.xSensitivity = s.ySensitivity = s.endValue = range->upperValue();
    // Both reversal field pairs get the same value; loading reads only reversalX and reversalY.
    s.xReversal = s.reversalX = xRevSwitch->isToggled() ? 1 : 0;
    s.yReversal = s.reversalY = yRevSwitch->isToggled() ? 1 : 0;
    const Curve c = curverWid3->curve();
    s.xX0 = c.ax;
    s.xX1 = c.bx;
    s.yX0 = c.ay;
    s.yX1 = c.by;
}

void StickPage::loadPage(const StickSettings& s)
{
    // Set for the whole load, so the store connections fired by the setters below return at once.
    const QScopedValueRollback<bool> guard(loading, true);
    // What the widgets hold once loaded.
    const auto remember = qScopeGuard([this] {
        shownSettings = model.stickSettings(shownStick);
        storePage(shownSettings);
    });
    // Values outside the controls' ranges (a profile file, a JSON import)
    // are shown at the nearest end.
    RangeSlider* range = rangeWid->slider();
    // Each end is set only if it differs.
    if (range->lowerValue() != s.startValue)
        range->setLowerValue(s.startValue);
    if (range->upperValue() != s.endValue)
        range->setUpperValue(s.endValue);
    setPageSwitch(xRevSwitch, s.reversalX == 1);
    setPageSwitch(yRevSwitch, s.reversalY == 1);

    const Curve c{s.xX0, s.yX0, s.xX1, s.yX1};
    const int preset = curvePresetIndex(kCurvePresets, c);
    if (cvDefBtn->currentIndex() != preset) {
        // Blocked so that curveIndexChanged does not lay preset points over the loaded curve; the
        // exact points follow on the next line.
        const QSignalBlocker block(cvDefBtn);
        cvDefBtn->setCurrentIndex(preset);
    }
    curverWid3->setCurve(c);

    checkTag(outBtns, s.outDeadZone, kCircle);
    maxOutput->setValue(s.maxOutput);
    checkTag(cvBtns, s.curve, kAlways);
    if (const PickerTarget guard(services.stickPicker, kPickerTarget); guard.picker)
        guard.picker->setCurrentTargetKey(s.curveKey);
    setPageSwitch(lineSwitch, s.lineFix == 1);
    // A curve that applies always shows no key, whatever key the record holds.
    refreshKeyIndicator(s.curve == kAlways ? 0 : quint32(s.curveKey));
    update();
}

void StickPage::loadStickProfile()
{
    loadPage(model.stickSettings(displayedStick()));
}

void StickPage::refreshKeyIndicator(quint32 code)
{
    // Visible only while the checked curve mode needs a key.
    cvKeyWid->setStyleSheet(keyIndicatorStyle(code, KeyNameChoice::First, model.keyMapTable()));
    cvKeyWid->setVisible(checkedTag(cvBtns, kAlways) != kAlways);
}

void StickPage::keySelectClick(const QString&)
{
    // The picked key is read from the picker; the string argument is ignored.
    const PickerTarget guard(services.stickPicker, kPickerTarget);
    if (!guard.picker)
        return;
    refreshKeyIndicator(quint32(guard.picker->currentTargetKey()));
    savePageCfg(displayedStick());
}

void StickPage::cvBtnClick()
{
    const int tag = checkedTag(cvBtns, kAlways);
    if (tag == kAlways) {
        cvKeyWid->hide();
        return;
    }
    // On a hidden page, for example during a load or reset, no picker opens; the indicator stays
    // as it was.
    if (!isVisible())
        return;
    openDirectionPicker(services.stickPicker, kPickerTarget, cvFrame);
    cvKeyWid->show();
}

void StickPage::onStickValueChanged(int stick, int x, int y)
{
    // A move of the stick that is not displayed is ignored.
    if (stick != displayedStick())
        return;
    liveStickView->setPosition(x, y);
}

void StickPage::outBtnClicked()
{
    // Only a repaint: the shape picture follows through the toggled connection in buildUi.
    update();
}

void StickPage::savePageCfg(int tag)
{
    // The slot argument must match shownStick. During a stick switch, displayedStick has already
    // changed, so the store connections save nothing.
    if ((tag != 0 && tag != 1) || loading || tag != shownStick)
        return;
    StickSettings s = model.stickSettings(tag);
    storePage(s);
    // Only a change of what the page showed is an edit: a value the
    // controls cannot show stays as the model has it.
    if (std::memcmp(&s, &shownSettings, sizeof s) == 0)
        return;
    shownSettings = s;
    // Loading stays set during the write, so the model's changed signal does not reload the page
    // in the middle of a save.
    const QScopedValueRollback<bool> guard(loading, true);
    model.setStickSettings(tag, s);
}

void StickPage::onStickButtonClicked()
{
    const int stick = displayedStick();
    if (stick == shownStick)
        return;
    // The outgoing stick's values are saved before shownStick moves on. The picker is hidden
    // because its key belongs to that stick.
    savePageCfg(shownStick);
    shownStick = stick;
    if (StickDirectionPicker* picker = services.stickPicker)
        picker->hide();
    loadPage(model.stickSettings(stick));
    update();
}

void StickPage::curveIndexChanged(int index)
{
    // Custom (0) and out-of-range indices leave the points as they are.
    if (cvDefBtn->currentIndex() <= 0 || index <= 0 || index >= kCurvePresetCount)
        return;
    curverWid3->setCurve(kCurvePresets[size_t(index)]);
}

// The displayed stick's defaults, stored in the model once: the switches
// change without a signal of their own.
void StickPage::resetClick()
{
    {
        // Clicks and value changes made by the reset would each trigger a save of a partial state;
        // with loading set they are skipped, and one save follows.
        const QScopedValueRollback<bool> guard(loading, true);
        resetControls();
    }
    savePageCfg(displayedStick());
}

void StickPage::resetControls()
{
    RangeSlider* range = rangeWid->slider();
    // 10 and 100 are set only where they differ from the current ends.
    if (range->lowerValue() != kResetLower)
        range->setLowerValue(kResetLower);
    if (range->upperValue() != kResetUpper)
        range->setUpperValue(kResetUpper);
    setPageSwitch(xRevSwitch, false);
    setPageSwitch(yRevSwitch, false);
    // Already on "默认": the box does not signal, the points still move.
    if (cvDefBtn->currentIndex() == kDefaultPreset)
        curverWid3->setCurve(kCurvePresets[kDefaultPreset]);
    else
        cvDefBtn->setCurrentIndex(kDefaultPreset);
    if (QPushButton* circle = shapeButton(kCircle))
        circle->click();
    // The slider's maximum, 100 in the range built in buildUi.
    maxOutput->setValue(maxOutput->slider()->maximum());
    if (const PickerTarget guard(services.stickPicker, kPickerTarget); guard.picker)
        guard.picker->setCurrentTargetKey(0);
    // The click runs cvBtnClick with the always tag, which hides the key indicator.
    cvBtns[kAlways]->click();
    setPageSwitch(lineSwitch, false);
}

void StickPage::showEvent(QShowEvent* e)
{
    PageBase::showEvent(e);
    // The shared picker is pointed at this page's key.
    if (StickDirectionPicker* picker = services.stickPicker)
        picker->target = kPickerTarget;
    // The live stick while the page shows.
    if (services.device)
        live = services.device->holdLive(LiveNeed::Analog);
    // Reloads from the model on every show, picking up changes made while the page was hidden.
    loadPage(model.stickSettings(displayedStick()));
}

void StickPage::hideEvent(QHideEvent* e)
{
    // The live data hold ends before the save; the check on the right button gives the same value
    // as displayedStick.
    live.release();
    savePageCfg(rightStickButton->isChecked() ? 1 : 0);
    PageBase::hideEvent(e);
}
