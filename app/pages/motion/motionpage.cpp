/*
 * Builds and runs the motion settings page. On the left is a stick view with four D-pad overlays;
 * on the right are two switches, four mapping choices, three trigger modes with a key indicator,
 * and dead-zone and sensitivity sliders. firstInit turns the model's Motion section into record
 * through recordOf and fills the widgets while loading is set, remembering the result in
 * shownRecord. After that, each widget signal reaches storeMotion, which writes the motion fields
 * into the model only when the shown state changed. lastApplied follows the state the controller
 * holds after a save, and the live feed, held only while the page is shown, lights the overlays or
 * moves the view's dot according to the mapping.
 */
#include "motionpage.h"

#include "analog/directionpicker.h"
#include "analog/pageswitch.h"
#include "analog/valueslider.h"
#include "calibration.h"
#include "device.h"
#include "keyboardaccess.h"
#include "screenreader.h"
#include "livebuttons.h"
#include "linewidget.h"
#include "livefeed.h"
#include "keypickers/stickdirectionpicker.h"
#include "messagetips.h"
#include "profilemodel.h"
#include "profilesaver.h"
#include "paths.h"
#include "profilefields.h"
#include "profilestore.h"
#include "curvepoint.h"
#include "stickview.h"
#include "switchcontrol.h"
#include "textfit.h"

#include <QEvent>
#include <QLabel>
#include <QSlider>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVariant>

namespace {

// Tag of the first trigger button. It is also the fallback when none is checked, and the mode that
// hides the key indicator.
constexpr int kAlways = 0;
// Slider ranges. recordOf caps loaded values at them, so a stored dead zone of 250 shows as 100.
constexpr int kDeadZoneMax = 100, kSensitivityMax = 1000;
// Sensitivity restored by resetControls, alongside a dead zone of 0.
constexpr int kResetSensitivity = 100;
// The direction picker's target for this page's key.
constexpr int kPickerTarget = 1;
constexpr int kMotionCalibration = 1;   // the hint window's and the test page's mode

// Page geometry: feedback left, settings right.
constexpr int kViewX = 148, kViewY = 116, kView = 313;
// Left edge of the row labels; layoutRows starts the controls 24 px past the widest of them.
constexpr int kRowX = 560;
// Height shared by the row labels, the choice buttons and the slider rows.
constexpr int kButtonH = 34;

// One D-pad overlay. key is stored as "bkey" and matched by directionButton, and picture names the
// image drawn while the overlay is checked.
struct Direction {
    const char* name;
    const char* key;
    const char* picture;
    QRect rect;   // over its arm of the D-pad picture
};
// Order left, right, up, down. The rects are in the stick view's coordinates; the up arm, for
// example, spans x 121 to 191 and y 42 to 156.
const Direction kDirections[4] = {
    {"motionLeftArrow", "LFT", "relft-j-def", QRect(42, 121, 114, 70)},
    {"motionRightArrow", "RGT", "right-j-def", QRect(156, 121, 114, 70)},
    {"motionUpArrow", "UP", "up-j-def", QRect(121, 42, 70, 114)},
    {"motionDownArrow", "DOWN", "down-j-def", QRect(121, 156, 70, 114)},
};

// Creates one checkable, auto-exclusive button whose "tag" property checkedTag returns. The first
// x is index * (width + 8), so index 1 at width 86 starts at 94; layoutChoices later refits it.
QPushButton* makeChoice(QWidget* frame, const QString& name, int index, int tag, int width)
{
    auto* b = new QPushButton(frame);
    b->setObjectName(name);
    b->setGeometry(index * (width + 8), 0, width, kButtonH);
    b->setCheckable(true);
    b->setAutoExclusive(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setProperty("tag", tag);
    return b;
}

} // namespace

// Compares every motion field. storeMotion uses it to drop signals that change nothing shown.
bool MotionPage::Record::operator==(const Record& o) const
{
    return sensitivity == o.sensitivity && reverseY == o.reverseY && enabled == o.enabled &&
           enableMapping == o.enableMapping && triggerMode == o.triggerMode && deadZone == o.deadZone &&
           mappingMode == o.mappingMode && triggerKey == o.triggerKey;
}

// Widgets are built and given their texts before any connection is made, so the defaults checked
// in buildUi are not stored.
MotionPage::MotionPage(const PageServices& services, QWidget* parent)
    : PageBase(parent), services(services), model(ensureModel(this->services, this))
{
    setObjectName(QStringLiteral("MotionPage"));
    buildUi();
    translateUI();

    connect(upGradeBtn, &QPushButton::clicked, this, &MotionPage::onCalibrateClicked);
    // Each trigger and mapping button gets its own handler first and storeMotion later. Qt runs
    // slots in connection order, so the handler's updates precede the model write.
    for (QPushButton* b : cvBtns)
        connect(b, &QPushButton::clicked, this, &MotionPage::cvBtnClick);
    for (QPushButton* b : mapBtns)
        connect(b, &QPushButton::clicked, this, &MotionPage::onMappingClicked);
    connect(resetBtn, &QPushButton::clicked, this, &MotionPage::resetClick);
    // The picker's choice arrives through the main window's connection to
    // SelectBtnClick(QString).

    connect(&model, &ProfileModel::changed, this, [this](ProfileModel::Section section) {
        // Reloads the page when the Motion section changes elsewhere. storeMotion holds loading
        // during its own write, so that echo is skipped.
        if (section == ProfileModel::Section::Motion && !loading)
            firstInit();
    });
    // A save: what the controller does now.
    connect(&model, &ProfileModel::heldChanged, this, [this](ProfileModel::Section section) {
        // Only a held Motion state that has actually been read is taken as what the controller
        // runs.
        if (section != ProfileModel::Section::Motion || !model.heldRead())
            return;
        // TenKey tests lastApplied.enabled, so live D-pad lighting follows what the controller
        // holds rather than unsaved edits.
        lastApplied = recordOf(model.held().props);
    });
    // What the user changes goes into the model at once.
    for (SwitchControl* sw : {motionSwitch, mapSwitch})
        connect(sw, &SwitchControl::toggled, this, &MotionPage::storeMotion);
    // Connected after cvBtnClick, so storeMotion sees the trigger mode the handler just acted on.
    for (QPushButton* b : cvBtns)
        connect(b, &QPushButton::clicked, this, &MotionPage::storeMotion);
    for (QPushButton* b : mapBtns)
        connect(b, &QPushButton::clicked, this, &MotionPage::storeMotion);
    // Every slider step writes through; repeated equal values stop at the comparison in
    // storeMotion.
    for (ValueSlider* v : {deadZone, sensitivity})
        connect(v, &ValueSlider::valueChanged, this, &MotionPage::storeMotion);

    // Live feedback is wired only when a feed service is given.
    if (LiveFeed* feed = services.feed) {
        // The D-pad lights the key indicator; the sticks move its dot.
        connect(feed, &LiveFeed::buttonsChanged, this, [this](quint32 mask, quint32 changed) {
            // Only these four bits are examined, and only those present in changed. Each bit maps
            // through liveButtonTable to key names that TenKey matches against the overlays, with
            // the pressed state taken from mask.
            for (uint32_t bit : {0x40u, 0x80u, 0x100u, 0x200u}) {
                if (!(changed & bit))
                    continue;
                for (const auto& entry : liveButtonTable().value(bit))
                    TenKey(entry.first, (mask & bit) != 0);
            }
        });
        // The stick index is passed on unchanged: 0 for the left stick and 1 for the right.
        connect(feed, &LiveFeed::stickMoved, this, &MotionPage::onStickValueChanged);
    }
    // Hides the page's calibration notice when the service reports the end.
    if (CalibrationService* calibration = services.calibration)
        connect(calibration, &CalibrationService::ended, calibTips, &QWidget::hide);
}

MotionPage::~MotionPage() = default;

// Places a row label at y with a provisional width of 150; layoutRows gives all four the widest
// text's width.
QLabel* MotionPage::rowLabel(const char* name, int y)
{
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(kRowX, y, 150, kButtonH);
    return l;
}

void MotionPage::buildUi()
{
    motionLabel = new QLabel(this);
    motionLabel->setObjectName(QStringLiteral("motionLabel"));
    motionLabel->setGeometry(kViewX, 36, 200, 32);
    motionLabel->setProperty("font-size", 18);
    motionSwitch = makePageSwitch(this, "motionSwitch");
    feedbackLabel = new QLabel(this);
    feedbackLabel->setObjectName(QStringLiteral("feedbackLabel"));
    feedbackLabel->setGeometry(kViewX, kViewY - 34, kView, 26);

    // Square view, kView pixels on each side, with its top-left corner at (kViewX, kViewY).
    feedbackStick = new StickView(StickView::fullWidth(QSize(kView, kView)), this);
    feedbackStick->setObjectName(QStringLiteral("feedbackStick"));
    feedbackStick->setAttribute(Qt::WA_StyledBackground);
    feedbackStick->move(kViewX, kViewY);
    feedbackStick->centreMarker()->setObjectName(QStringLiteral("motionCentreDot"));
    feedbackStick->marker()->setObjectName(QStringLiteral("motionLiveDot"));
    // The overlays are children of the view, so their rects are view-relative.
    for (int i = 0; i < 4; ++i) {
        const Direction& d = kDirections[i];
        auto* b = new QPushButton(feedbackStick);
        b->setObjectName(QLatin1String(d.name));
        b->setGeometry(d.rect);
        b->setCheckable(true);
        // Not clickable; the checked state is driven only by TenKey and cleared by showMapping.
        b->setEnabled(false);
        b->setProperty("bkey", QLatin1String(d.key));
        // Lights up with the motion: read, not pressed.
        screenreader::markIndicator(b, {}, tr("亮起"));
        // The arm image is drawn only in the checked state.
        b->setStyleSheet(QStringLiteral("QWidget:checked { background-image: url(%1); background-repeat: no-repeat}")
                             .arg(paths::resourcePath(QStringLiteral("images/feel_slices/%1.png")
                                                          .arg(QLatin1String(d.picture)))));
        dirBtns[size_t(i)] = b;
    }
    // Keeps the view's line above the overlays just created.
    feedbackStick->line()->raise();

    upGradeBtn = new QPushButton(this);
    upGradeBtn->setObjectName(QStringLiteral("upGradeBtn"));
    // Provisional centring at x = 148 + (313 - 180) / 2 = 214; layoutRows recomputes it from the
    // fitted width.
    upGradeBtn->setGeometry(kViewX + (kView - 180) / 2, kViewY + kView + 24, 180, 38);
    upGradeBtn->setCursor(Qt::PointingHandCursor);

    mappingLabel = rowLabel("mappingLabel", 95);
    mapSwitch = makePageSwitch(this, "mapSwitch");
    mappingRow = new QWidget(this);
    mappingRow->setObjectName(QStringLiteral("mappingRow"));
    // Provisional width for four 100 px buttons with 8 px gaps: 424.
    mappingRow->resize(4 * 108 - 8, kButtonH);
    for (int i = 0; i < 4; ++i)
        mapBtns[size_t(i)] = makeChoice(mappingRow, QStringLiteral("mappingChoice"), i, i, 100);

    triggerModeLabel = rowLabel("triggerModeLabel", 215);
    modeRow = new QWidget(this);
    modeRow->setObjectName(QStringLiteral("modeRow"));
    // Provisional width for three 86 px buttons: 274.
    modeRow->resize(3 * 94 - 8, kButtonH);
    // Trigger buttons carry tags 0 to 2, which are stored as the trigger mode.
    for (int i = 0; i < 3; ++i)
        cvBtns[size_t(i)] = makeChoice(modeRow, QStringLiteral("cvBtn%1").arg(i), i, i, 86);
    // Key indicator next to the trigger row; shown only for a trigger mode other than kAlways.
    cvKeyWid = new QWidget(this);
    cvKeyWid->setObjectName(QStringLiteral("cvKeyWid"));
    cvKeyWid->setAttribute(Qt::WA_StyledBackground);
    cvKeyWid->resize(34, 34);
    cvKeyWid->hide();

    deadZoneLabel = rowLabel("deadZoneLabel", 290);
    deadZone = new ValueSlider(0, kDeadZoneMax, QString(), ValueSlider::Ends::Beside, 440, this);
    deadZone->setObjectName(QStringLiteral("deadZoneWid"));
    sensitivityLabel = rowLabel("sensitivityLabel", 370);
    sensitivity = new ValueSlider(0, kSensitivityMax, QString(), ValueSlider::Ends::Beside, 440, this);
    sensitivity->setObjectName(QStringLiteral("sensitivityWid"));

    // The page's own calibration notice, used when there is no hint window.
    calibTips = new MessageTips(this);
    calibTips->setObjectName(QStringLiteral("calibTips"));
    calibTips->hide();

    // Nothing loaded yet: the D-pad, always on.
    mapBtns[DPad]->setChecked(true);
    // Set before the constructor connects storeMotion, so these defaults stay in the widgets.
    cvBtns[kAlways]->setChecked(true);
    showMapping(DPad);
}

// Sets every text. The accessible names are copied from the labels afterwards, so they follow the
// language.
void MotionPage::translateUI()
{
    motionLabel->setText(tr("体感"));
    feedbackLabel->setText(tr("体感实时反馈"));
    upGradeBtn->setText(tr("体感校准"));
    mappingLabel->setText(tr("体感映射"));
    const QString targets[4] = {tr("十字键"), tr("左摇杆"), tr("右摇杆"), tr("鼠标")};
    for (int i = 0; i < 4; ++i)
        mapBtns[size_t(i)]->setText(targets[i]);
    triggerModeLabel->setText(tr("体感触发"));
    cvBtns[0]->setText(tr("持续"));
    cvBtns[1]->setText(tr("单击"));
    cvBtns[2]->setText(tr("按住"));
    deadZoneLabel->setText(tr("体感死区"));
    sensitivityLabel->setText(tr("体感灵敏度"));
    motionSwitch->setAccessibleName(motionLabel->text());
    mapSwitch->setAccessibleName(mappingLabel->text());
    deadZone->slider()->setAccessibleName(deadZoneLabel->text());
    sensitivity->slider()->setAccessibleName(sensitivityLabel->text());
    // A hidden notice is given its texts when onCalibrateClicked shows it.
    if (!calibTips->isHidden()) {
        calibTips->titleLab->setText(tr("体感校准"));
        calibTips->msgLab->setText(tr("请稍等,体感校准中....."));
    }
    // Text widths change with the language, so the rows are laid out again.
    layoutRows();
}

// A row of choices, each as wide as its word needs (at least minWidth).
static void layoutChoices(QWidget* frame, QPushButton* const* buttons, int count, int minWidth)
{
    // Each button takes its fitted width, and x advances by that width plus 8. The frame drops the
    // last gap, so widths 100, 100, 100 and 100 give a frame of 424.
    int x = 0;
    for (int i = 0; i < count; ++i) {
        QPushButton* b = buttons[i];
        const int w = fittedButtonWidth(b, minWidth, 12);
        b->setGeometry(x, 0, w, kButtonH);
        x += w + 8;
    }
    frame->resize(x - 8, kButtonH);
}

// Row labels as wide as the widest text; the controls 24 px after it. The
// calibration button stays centred under the view, as wide as its words.
void MotionPage::layoutRows()
{
    // Capped at the view's width and centred under it at kViewX + (313 - width) / 2.
    const int calibWidth = qMin(kView, fittedButtonWidth(upGradeBtn, 180, 14));
    upGradeBtn->setGeometry(kViewX + (kView - calibWidth) / 2, upGradeBtn->y(), calibWidth, upGradeBtn->height());
    layoutChoices(mappingRow, mapBtns.data(), int(mapBtns.size()), 100);
    layoutChoices(modeRow, cvBtns.data(), int(cvBtns.size()), 86);

    // The four row labels share one width, so the controls line up in one column.
    const std::array<QLabel*, 4> labels{{mappingLabel, triggerModeLabel, deadZoneLabel, sensitivityLabel}};
    int w = 0;
    for (QLabel* l : labels)
        w = qMax(w, l->fontMetrics().horizontalAdvance(l->text()) + 4);
    for (QLabel* l : labels)
        l->resize(w, l->height());
    // Start of the controls column. A widest label of 100 px gives x = 560 + 100 + 24 = 684.
    const int x = kRowX + w + 24;
    // The title as wide as its bold words; its switch after it.
    motionLabel->resize(motionLabel->fontMetrics().horizontalAdvance(motionLabel->text()) + 4, motionLabel->height());
    motionSwitch->move(kViewX + motionLabel->fontMetrics().horizontalAdvance(motionLabel->text()) + 28,
                     motionLabel->y() + (motionLabel->height() - motionSwitch->height()) / 2);
    mapSwitch->move(x, mappingLabel->y() + (kButtonH - mapSwitch->height()) / 2);
    // The mapping buttons start 50 px below the mapping label's top, under the switch.
    mappingRow->move(x, mappingLabel->y() + 50);
    modeRow->move(x, triggerModeLabel->y());
    // The key indicator sits 14 px past the fitted trigger row.
    cvKeyWid->move(x + modeRow->width() + 14, triggerModeLabel->y());
    // Centres each slider vertically within a button-height row.
    const int sliderY = (kButtonH - ValueSlider::kSliderHeight) / 2;
    deadZone->move(x - 44, deadZoneLabel->y() + sliderY);
    sensitivity->move(x - 44, sensitivityLabel->y() + sliderY);
}

void MotionPage::changeEvent(QEvent* e)
{
    // The zero-delay timer defers the layout until control returns to the event loop.
    if (e->type() == QEvent::FontChange)
        // The labels get their own fonts after the page's: measure them then.
        QTimer::singleShot(0, this, [this] { layoutRows(); });
    PageBase::changeEvent(e);
}

void MotionPage::showEvent(QShowEvent* e)
{
    // Each time the page is shown, it claims the shared picker for this page's target and, when a
    // device is present, holds full live feedback.
    PageBase::showEvent(e);
    if (StickDirectionPicker* picker = services.stickPicker)
        picker->target = kPickerTarget;
    // The live feedback (the D-pad and the sticks) while the page shows.
    if (services.device)
        live = services.device->holdLive(LiveNeed::Full);
}

void MotionPage::hideEvent(QHideEvent* e)
{
    // Gives up the live hold taken in showEvent.
    live.release();
    PageBase::hideEvent(e);
}

// The view's moving dot.
CurvePoint* MotionPage::liveMarker() const
{
    return feedbackStick->marker();
}

// Returns nullptr for a key no overlay carries; TenKey then ignores it.
QPushButton* MotionPage::directionButton(const QString& key) const
{
    for (QPushButton* b : dirBtns)
        if (b->property("bkey").toString() == key)
            return b;
    return nullptr;
}

// Tag of the first checked button in array order, or fallback when none is checked.
int MotionPage::checkedTag(const QPushButton* const* buttons, int count, int fallback) const
{
    for (int i = 0; i < count; ++i)
        if (buttons[i]->isChecked())
            return buttons[i]->property("tag").toInt();
    return fallback;
}

// Reads the widgets into a record. Switches become 1 or 0, and an unchecked choice row falls back
// to kAlways or DPad.
MotionPage::Record MotionPage::fromControls() const
{
    Record r = record;   // reverseY and triggerKey are not controls
    r.enabled = motionSwitch->isToggled() ? 1 : 0;
    r.enableMapping = mapSwitch->isToggled() ? 1 : 0;
    r.triggerMode = checkedTag(cvBtns.data(), 3, kAlways);
    r.deadZone = deadZone->value();
    r.sensitivity = sensitivity->value();
    r.mappingMode = checkedTag(mapBtns.data(), 4, DPad);
    return r;
}

// Starts from the model's full properties, so only the eight motion fields change and everything
// else passes through.
ProfileProperties MotionPage::motionFields(const Record& r) const
{
    ProfileProperties sent = model.profileProps();
    const fields::Motion& m = fields::motion;
    sent.values[m.sensitivity] = r.sensitivity;
    sent.values[m.reverseY] = r.reverseY;
    sent.values[m.enabled] = r.enabled;
    sent.values[m.enableMapping] = r.enableMapping;
    sent.values[m.triggerMode] = r.triggerMode;
    sent.values[m.deadZone] = r.deadZone;
    sent.values[m.mappingMode] = r.mappingMode;
    sent.values[m.triggerKey] = r.triggerKey;
    return sent;
}

void MotionPage::storeMotion()
{
    // Widget signals raised while the page fills or resets its controls are not edits.
    if (loading)
        return;
    // Only a change of what the page showed is an edit.
    const Record now = fromControls();
    // A slider reporting the value it already showed returns here.
    if (now == shownRecord)
        return;
    shownRecord = now;
    // record follows the edit, so later fromControls calls carry the current triggerKey and
    // reverseY.
    record = now;
    // Held during setFields, so the model's changed signal does not reload the page through
    // firstInit.
    const QScopedValueRollback<bool> guard(loading, true);
    model.setFields(ProfileModel::Section::Motion, motionFields(now));
}

// Turns stored values into what the controls can show. Each field is clamped by its field
// description, and some are capped again to the slider ranges.
MotionPage::Record MotionPage::recordOf(const ProfileProperties& props)
{
    const auto& v = props.values;
    const fields::Motion& m = fields::motion;
    // Shown clamped to the controls; reverseY is kept as read.
    auto shown = [&v](int field) { return profileField(field).clamp(v[field]); };
    // Every field is assigned below.
    Record r;
    // A clamped sensitivity above 1000 is capped to 1000.
    r.sensitivity = qMin(shown(m.sensitivity), kSensitivityMax);
    r.reverseY = v[m.reverseY];
    r.enabled = shown(m.enabled) != 0 ? 1 : 0;
    r.enableMapping = shown(m.enableMapping) != 0 ? 1 : 0;
    // Values outside 0 to 2 become kAlways. firstInit indexes cvBtns with this value, so it must
    // stay in range.
    r.triggerMode = v[m.triggerMode] >= 0 && v[m.triggerMode] <= 2 ? v[m.triggerMode] : kAlways;
    r.deadZone = qMin(shown(m.deadZone), kDeadZoneMax);
    // Values outside 0 to 3 become DPad, so a stored 4 shows the D-pad mapping.
    r.mappingMode = v[m.mappingMode] >= 0 && v[m.mappingMode] <= 3 ? v[m.mappingMode] : DPad;
    r.triggerKey = v[m.triggerKey];
    return r;
}

// The widgets are filled while loading is set. The scope guard, destroyed before this rollback,
// records shownRecord while loading still holds.
void MotionPage::firstInit()
{
    const QScopedValueRollback<bool> guard(loading, true);
    // What the widgets hold once loaded: only a change of it is an edit.
    const auto remember = qScopeGuard([this] { shownRecord = fromControls(); });
    // Loaded values are also what the controller holds until a save says otherwise.
    record = recordOf(model.profileProps());
    lastApplied = record;

    setPageSwitch(motionSwitch, record.enabled == 1);
    setPageSwitch(mapSwitch, record.enableMapping == 1);
    // The index is valid because recordOf keeps the trigger mode within 0 to 2.
    cvBtns[size_t(record.triggerMode)]->setChecked(true);
    deadZone->setValue(record.deadZone);
    sensitivity->setValue(record.sensitivity);
    selectMapping(record.mappingMode);
    {
        // The picker, when present, is given the loaded trigger key for this page's target.
        const PickerTarget target(services.stickPicker, kPickerTarget);
        if (target.picker)
            target.picker->setCurrentTargetKey(record.triggerKey);
    }
    // Shows the loaded key only when the loaded trigger mode is not kAlways.
    refreshKeyIndicator(quint32(record.triggerKey));
}

// The defaults, stored in the model once: the switches and the choice
// buttons change without the signals the page stores on.
void MotionPage::resetClick()
{
    {
        // Blocks the per-widget writes while the defaults go in.
        const QScopedValueRollback<bool> guard(loading, true);
        resetControls();
    }
    // One write after the rollback stores all the defaults together, because the choice buttons'
    // setChecked emits no clicked.
    storeMotion();
}

// Defaults: motion on, mapping off, always trigger, D-pad, dead zone 0 and sensitivity 100.
void MotionPage::resetControls()
{
    setPageSwitch(motionSwitch, true);
    setPageSwitch(mapSwitch, false);
    cvBtns[kAlways]->setChecked(true);
    cvKeyWid->hide();
    selectMapping(DPad);
    deadZone->setValue(0);
    sensitivity->setValue(kResetSensitivity);
}

// Only the stick mappings show the line, only the D-pad shows the overlays, and the mouse mapping
// shows neither. Every overlay is unchecked, so no arm stays lit.
void MotionPage::showMapping(int tag)
{
    const bool stick = tag == LeftStick || tag == RightStick;
    feedbackStick->line()->setVisible(stick);
    for (QPushButton* b : dirBtns) {
        b->setVisible(tag == DPad);
        b->setChecked(false);
    }
    feedbackStick->setPicture(paths::resourcePath(stick ? QStringLiteral("images/feel_slices/round.png")
                                                      : QStringLiteral("images/feel_slices/ten.png")));
}

// Shared handler for the mapping buttons; the sender's tag chooses the mapping.
void MotionPage::onMappingClicked()
{
    if (auto* b = qobject_cast<QPushButton*>(sender()))
        selectMapping(b->property("tag").toInt());
}

// What a click on a mapping button does, also while the page is disabled
// (the picker or a dialog is open).
void MotionPage::selectMapping(int tag)
{
    // Tags outside 0 to 3 are ignored.
    if (tag < 0 || tag >= int(mapBtns.size()))
        return;
    mapBtns[size_t(tag)]->setChecked(true);
    showMapping(tag);
}

// The indicator's look comes from the code and the model's key map table. It is visible only while
// a trigger mode other than kAlways is checked.
void MotionPage::refreshKeyIndicator(quint32 code)
{
    cvKeyWid->setStyleSheet(keyIndicatorStyle(code, KeyNameChoice::Last, model.keyMapTable()));
    cvKeyWid->setVisible(checkedTag(cvBtns.data(), 3, kAlways) != kAlways);
}

// kAlways hides the indicator. Other modes show the current key and, while the page is visible,
// open the picker below the trigger row.
void MotionPage::cvBtnClick()
{
    const int tag = checkedTag(cvBtns.data(), 3, kAlways);
    if (tag == kAlways) {
        cvKeyWid->hide();
        return;
    }
    refreshKeyIndicator(quint32(record.triggerKey));
    if (isVisible())
        openDirectionPicker(services.stickPicker, kPickerTarget, modeRow);
}

// The string argument is ignored; the key is read from the picker's current target.
void MotionPage::SelectBtnClick(const QString&)
{
    const PickerTarget target(services.stickPicker, kPickerTarget);
    if (!target.picker)
        return;
    // Setting record first lets fromControls carry the new key, so storeMotion sees an edit.
    record.triggerKey = target.picker->currentTargetKey();
    refreshKeyIndicator(quint32(record.triggerKey));
    storeMotion();
}

// Moves the dot only for the stick the mapping names: stick 0 with the left mapping, stick 1 with
// the right. The D-pad and mouse mappings never move it.
void MotionPage::onStickValueChanged(int stick, int x, int y)
{
    const bool wanted = (mapBtns[LeftStick]->isChecked() && stick == 0) ||
                        (mapBtns[RightStick]->isChecked() && stick == 1);
    if (!wanted)
        return;
    feedbackStick->setPosition(x, y);
}

// Ignored while the page is hidden, while the controller's held state has motion off, or when the
// mapping is not the D-pad.
void MotionPage::TenKey(const QString& keyValues, bool bchecked)
{
    if (!isVisible() || lastApplied.enabled != 1 || !mapBtns[DPad]->isChecked())
        return;
    if (QPushButton* b = directionButton(keyValues))
        b->setChecked(bchecked);
}

// Nothing happens without a calibration service. The callback runs once the service knows whether
// calibration started.
void MotionPage::onCalibrateClicked()
{
    CalibrationService* calibration = services.calibration;
    if (!calibration)
        return;
    calibration->start(CalibrationService::Kind::Motion, calibrationTimeoutMs, this, [this](bool started) {
        // When the controller did not start calibrating, the notice callback, if given, says so
        // and no hint is shown.
        if (!started) {
            if (services.notice)
                services.notice(tr("控制器未响应，体感校准未开始。"));
            return;
        }
        // The window's hint follows the calibration; without one, the
        // page's own notice stands in until it ends.
        if (services.hintWindow)
            return;
        // This notice shows only when there is no hint window. It closes after
        // calibrationTimeoutMs, or earlier through the ended connection.
        calibTips->titleLab->setText(tr("体感校准"));
        // Centred on the page at its current size.
        calibTips->move((width() - calibTips->width()) / 2, (height() - calibTips->height()) / 2);
        calibTips->showNotice(tr("请稍等,体感校准中....."), calibrationTimeoutMs);
    });
}

// Asks the service, when there is one, to finish the running calibration.
void MotionPage::endCalibration()
{
    if (services.calibration)
        services.calibration->finish();
}
