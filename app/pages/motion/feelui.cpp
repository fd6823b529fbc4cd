/*
 * Builds and runs the motion settings page. On the left is a live stick view with four D-pad
 * direction overlays. On the right are two switches, four mapping choices, three trigger modes
 * with a key indicator, and dead-zone and sensitivity sliders. FristInit copies the model's Motion
 * section into record and the widgets while loading is set, then remembers what was shown in
 * shownRecord; after that, each widget signal reaches storeMotion, which writes the motion fields
 * back only when the shown state differs. saveClick also updates lastApplied, reports the
 * fly-mouse state and queues a device write that marks the section saved once it is confirmed.
 */
#include "feelui.h"

#include "analog/directionpicker.h"
#include "analog/pageswitch.h"
#include "analog/valueslider.h"
#include "devicewrite.h"
#include "calibration.h"
#include "gloal.h"
#include "keyboardaccess.h"
#include "livebuttons.h"
#include "linewidget.h"
#include "livefeed.h"
#include "keypickers/rockerkeypadui.h"
#include "messagetips.h"
#include "devicequeue.h"
#include "profilemodel.h"
#include "paths.h"
#include "profilefields.h"
#include "profilestore.h"
#include "shellaccess.h"
#include "sonctrl.h"
#include "stickview.h"
#include "switchcontrol.h"
#include "textfit.h"
#include "threads.h"

#include <karvonitepad.h>

#include <QEvent>
#include <QLabel>
#include <QSlider>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVariant>

namespace {

// Tag of the first trigger button. It is also the fallback when no trigger button is checked, and
// the mode that keeps the key indicator hidden.
constexpr int kAlways = 0;
// Upper bounds of the two sliders. FristInit also caps loaded values at them, so a stored
// sensitivity of 1500 is shown as 1000.
constexpr int kDeadZoneMax = 100, kSensitivityMax = 1000;
// Sensitivity restored by resetClick; the dead zone goes back to 0.
constexpr int kResetSensitivity = 100;
// The direction picker's target for this page's key.
constexpr int kPickerTarget = 1;
constexpr int kMotionCalibration = 1;   // the hint window's and the test page's mode

// Page geometry: feedback left, settings right.
constexpr int kViewX = 148, kViewY = 116, kView = 313;
// Left edge of the settings column's labels; layoutRows puts the controls after the widest of
// them.
constexpr int kRowX = 560;
// Height shared by the row labels, the choice buttons and the row positions used for the sliders.
constexpr int kButtonH = 34;

// One D-pad overlay. name becomes the object name, key is stored as the "bkey" property that
// directionButton matches against live key names, and picture is the image shown while the overlay
// is checked.
struct Direction {
    const char* name;
    const char* key;
    const char* picture;
    QRect rect;   // over its arm of the D-pad picture
};
// Rects are in the stick view's own coordinates, because the overlays are its children. For
// example, the left arm spans x 42 to 156 and y 121 to 191.
const Direction kDirections[4] = {
    {"feellftWid", "LFT", "relft-j-def", QRect(42, 121, 114, 70)},
    {"feelrgtWid", "RGT", "right-j-def", QRect(156, 121, 114, 70)},
    {"feelupWid", "UP", "up-j-def", QRect(121, 42, 70, 114)},
    {"feeldownWid", "DOWN", "down-j-def", QRect(121, 156, 70, 114)},
};

// Creates one checkable, auto-exclusive button in a row frame; checkedTag reads back its "tag"
// property. The first x is index * (width + 8), so index 2 at width 100 starts at 216.
// layoutChoices later replaces this geometry with a text-fitted one.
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

// Compares every motion field. storeMotion relies on this to skip model writes when nothing shown
// has changed.
bool feelUi::Record::operator==(const Record& o) const
{
    return sensitivity == o.sensitivity && reverseY == o.reverseY && enabled == o.enabled &&
           enableMapping == o.enableMapping && triggerMode == o.triggerMode && deadZone == o.deadZone &&
           mappingMode == o.mappingMode && triggerKey == o.triggerKey;
}

// The widgets are built and given their texts before any signal is connected, so the initial
// checks made in buildUi store nothing into the model.
feelUi::feelUi(const PageServices& services, QWidget* parent)
    : baseTabForm(parent), services(services), model(ensureModel(this->services, this))
{
    setObjectName(QStringLiteral("feelUi"));
    buildUi();
    translateUI();

    connect(upGradeBtn, &QPushButton::clicked, this, &feelUi::feelFixClick);
    // Each trigger and mapping button gets its own handler first and storeMotion second. Qt calls
    // slots in connection order, so the handler's widget updates are in place before the model
    // write.
    for (QPushButton* b : cvBtns)
        connect(b, &QPushButton::clicked, this, &feelUi::cvBtnClick);
    for (QPushButton* b : mapBtns)
        connect(b, &QPushButton::clicked, this, &feelUi::feelUpOnBtnClick);
    connect(saveBtn, &QPushButton::clicked, this, &feelUi::saveClick);
    connect(resetBtn, &QPushButton::clicked, this, &feelUi::resetClick);
    // The picker's choice arrives through the main window's connection to
    // SelectBtnClick(QString).

    connect(&model, &ProfileModel::changed, this, [this](ProfileModel::Section section) {
        // Reloads the page when the Motion section changes elsewhere. While loading is set, which
        // includes storeMotion's own setFields call, the echo is ignored.
        if (section == ProfileModel::Section::Motion && !loading)
            FristInit();
    });
    // What the user changes goes into the model at once.
    for (SwitchControl* sw : {feelSwitch, mapSwitch})
        connect(sw, &SwitchControl::toggled, this, &feelUi::storeMotion);
    // The clicked handlers connected above run before these, so storeMotion reads the state after
    // cvBtnClick or feelUpOnBtnClick.
    for (QPushButton* b : cvBtns)
        connect(b, &QPushButton::clicked, this, &feelUi::storeMotion);
    for (QPushButton* b : mapBtns)
        connect(b, &QPushButton::clicked, this, &feelUi::storeMotion);
    // Every slider step writes through; repeated equal values are dropped by the comparison in
    // storeMotion.
    for (ValueSlider* v : {deadZone, sensitivity})
        connect(v, &ValueSlider::valueChanged, this, &feelUi::storeMotion);

    // Live feedback is wired only when a feed service is supplied.
    if (LiveFeed* feed = services.feed) {
        // The D-pad lights the key indicator; the sticks move its dot.
        connect(feed, &LiveFeed::buttonsChanged, this, [this](quint32 mask, quint32 changed) {
            // Only these four bits are examined, and only when they appear in changed. Each bit
            // maps through liveButtonTable to key names that TenKey matches against the overlays,
            // with the pressed state taken from mask.
            for (uint32_t bit : {0x40u, 0x80u, 0x100u, 0x200u}) {
                if (!(changed & bit))
                    continue;
                for (const auto& entry : liveButtonTable().value(bit))
                    TenKey(entry.first, (mask & bit) != 0);
            }
        });
        // Converts the feed's stick index into the left flag: stick 0 gives 1 and any other index
        // gives 0.
        connect(feed, &LiveFeed::stickMoved, this,
                [this](int stick, int x, int y) { onRockerValueChanged(stick == 0 ? 1 : 0, x, y); });
    }
    // Hides the page's own calibration notice when the service reports the end, whether or not the
    // notice was shown.
    if (CalibrationService* calibration = services.calibration)
        connect(calibration, &CalibrationService::ended, calibTips, &QWidget::hide);
}

feelUi::~feelUi() = default;

// Places a label in the settings column at y with a provisional width of 150; layoutRows later
// resizes all four labels to the widest text.
QLabel* feelUi::rowLabel(const char* name, int y)
{
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(kRowX, y, 150, kButtonH);
    return l;
}

void feelUi::buildUi()
{
    feelLabel = new QLabel(this);
    feelLabel->setObjectName(QStringLiteral("feelLabel"));
    feelLabel->setGeometry(kViewX, 36, 200, 32);
    feelLabel->setProperty("font-size", 18);
    feelSwitch = makePageSwitch(this, "feelSwitch");
    feelbackLabel = new QLabel(this);
    feelbackLabel->setObjectName(QStringLiteral("feelbackLabel"));
    feelbackLabel->setGeometry(kViewX, kViewY - 34, kView, 26);

    // The view is a square kView pixels on each side, with its top-left corner at (kViewX,
    // kViewY).
    feelbackWid = new StickView(StickView::fullWidth(QSize(kView, kView)), this);
    feelbackWid->setObjectName(QStringLiteral("feelbackWid"));
    feelbackWid->setAttribute(Qt::WA_StyledBackground);
    feelbackWid->move(kViewX, kViewY);
    feelbackWid->centreMarker()->setObjectName(QStringLiteral("feelCentreDot"));
    feelbackWid->marker()->setObjectName(QStringLiteral("feelLiveDot"));
    for (int i = 0; i < 4; ++i) {
        const Direction& d = kDirections[i];
        auto* b = new QPushButton(feelbackWid);
        b->setObjectName(QLatin1String(d.name));
        b->setGeometry(d.rect);
        b->setCheckable(true);
        // Disabled so the overlays only show live state; their checked state is set by TenKey and
        // cleared by showMapping.
        b->setEnabled(false);
        b->setProperty("bkey", QLatin1String(d.key));
        // The arm picture is drawn only while the overlay is checked.
        b->setStyleSheet(QStringLiteral("QWidget:checked { background-image: url(%1); background-repeat: no-repeat}")
                             .arg(paths::resourcePath(QStringLiteral("images/feel_slices/%1.png")
                                                          .arg(QLatin1String(d.picture)))));
        dirBtns[size_t(i)] = b;
    }
    // Keeps the view's line above the overlays that were just added as children.
    feelbackWid->line()->raise();

    upGradeBtn = new QPushButton(this);
    upGradeBtn->setObjectName(QStringLiteral("upGradeBtn"));
    // Provisional centring: (313 - 180) / 2 = 66, so x is 214. layoutRows recomputes this from the
    // fitted width.
    upGradeBtn->setGeometry(kViewX + (kView - 180) / 2, kViewY + kView + 24, 180, 38);
    upGradeBtn->setCursor(Qt::PointingHandCursor);

    feel2Label = rowLabel("feel2Label", 95);
    mapSwitch = makePageSwitch(this, "mapSwitch");
    feeUpOnlWid = new QWidget(this);
    feeUpOnlWid->setObjectName(QStringLiteral("feeUpOnlWid"));
    // Provisional frame width for four 100 px buttons with 8 px gaps: 4 * 108 - 8 = 424.
    feeUpOnlWid->resize(4 * 108 - 8, kButtonH);
    // All four mapping buttons share one object name; their tags 0 to 3 tell them apart.
    for (int i = 0; i < 4; ++i)
        mapBtns[size_t(i)] = makeChoice(feeUpOnlWid, QStringLiteral("feelUpOnBtnVec"), i, i, 100);

    feelClickLabel = rowLabel("feelClickLabel", 215);
    feelCvWid = new QWidget(this);
    feelCvWid->setObjectName(QStringLiteral("feelCvWid"));
    // Provisional frame width for three 86 px buttons: 3 * 94 - 8 = 274.
    feelCvWid->resize(3 * 94 - 8, kButtonH);
    for (int i = 0; i < 3; ++i)
        cvBtns[size_t(i)] = makeChoice(feelCvWid, QStringLiteral("cvBtn%1").arg(i), i, i, 86);
    // Key indicator beside the trigger row; refreshKeyIndicator shows it only for a trigger mode
    // other than kAlways.
    cvKeyWid = new QWidget(this);
    cvKeyWid->setObjectName(QStringLiteral("cvKeyWid"));
    cvKeyWid->setAttribute(Qt::WA_StyledBackground);
    cvKeyWid->resize(34, 34);
    cvKeyWid->hide();

    feelSensiLabel = rowLabel("feelSensiLabel", 290);
    // Both sliders start at 0 and stop at their maximum constant.
    deadZone = new ValueSlider(0, kDeadZoneMax, QString(), ValueSlider::Ends::Beside, 440, this);
    deadZone->setObjectName(QStringLiteral("deadZoneWid"));
    feelDieLabel = rowLabel("feelDieLabel", 370);
    sensitivity = new ValueSlider(0, kSensitivityMax, QString(), ValueSlider::Ends::Beside, 440, this);
    sensitivity->setObjectName(QStringLiteral("sensitivityWid"));

    // The page's own calibration notice, used only when the global hint window is absent.
    calibTips = new MessageTips(this);
    calibTips->setObjectName(QStringLiteral("calibTips"));
    calibTips->hide();

    // Nothing loaded yet: the D-pad, always on.
    mapBtns[DPad]->setChecked(true);
    // These run before the constructor connects storeMotion, so the defaults stay in the widgets
    // only.
    cvBtns[kAlways]->setChecked(true);
    showMapping(DPad);
}

// Sets every visible text. The accessible names are copied from the label texts afterwards, so
// they follow the current language.
void feelUi::translateUI()
{
    feelLabel->setText(tr("体感"));
    feelbackLabel->setText(tr("体感实时反馈"));
    upGradeBtn->setText(tr("体感校准"));
    feel2Label->setText(tr("体感映射"));
    const QString targets[4] = {tr("十字键"), tr("左摇杆"), tr("右摇杆"), tr("鼠标")};
    for (int i = 0; i < 4; ++i)
        mapBtns[size_t(i)]->setText(targets[i]);
    feelClickLabel->setText(tr("体感触发"));
    cvBtns[0]->setText(tr("持续"));
    cvBtns[1]->setText(tr("单击"));
    cvBtns[2]->setText(tr("按住"));
    feelSensiLabel->setText(tr("体感死区"));
    feelDieLabel->setText(tr("体感灵敏度"));
    feelSwitch->setAccessibleName(feelLabel->text());
    mapSwitch->setAccessibleName(feel2Label->text());
    deadZone->slider()->setAccessibleName(feelSensiLabel->text());
    sensitivity->slider()->setAccessibleName(feelDieLabel->text());
    // Only a visible notice gets its texts refreshed here; a hidden one is given them when
    // feelFixClick shows it.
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
    // Each button is fitted to its text, and x advances by its width plus an 8 px gap. The frame
    // is then trimmed by the last gap: widths 100, 120 and 100 give a frame of 336.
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
void feelUi::layoutRows()
{
    // The button is never wider than the view and is centred under it at kViewX + (313 - width) /
    // 2.
    const int calibWidth = qMin(kView, fittedButtonWidth(upGradeBtn, 180, 14));
    upGradeBtn->setGeometry(kViewX + (kView - calibWidth) / 2, upGradeBtn->y(), calibWidth, upGradeBtn->height());
    layoutChoices(feeUpOnlWid, mapBtns.data(), int(mapBtns.size()), 100);
    layoutChoices(feelCvWid, cvBtns.data(), int(cvBtns.size()), 86);

    // The four row labels share one width, so the controls form a single aligned column.
    const std::array<QLabel*, 4> labels{{feel2Label, feelClickLabel, feelSensiLabel, feelDieLabel}};
    int w = 0;
    for (QLabel* l : labels)
        w = qMax(w, l->fontMetrics().horizontalAdvance(l->text()) + 4);
    for (QLabel* l : labels)
        l->resize(w, l->height());
    // Start of the controls column. A widest label of 92 px gives w = 96 and x = 560 + 96 + 24 =
    // 680.
    const int x = kRowX + w + 24;
    // The page switch sits 28 px after the title text's advance and is vertically centred on the
    // title.
    feelSwitch->move(kViewX + feelLabel->fontMetrics().horizontalAdvance(feelLabel->text()) + 28,
                     feelLabel->y() + (feelLabel->height() - feelSwitch->height()) / 2);
    mapSwitch->move(x, feel2Label->y() + (kButtonH - mapSwitch->height()) / 2);
    // The mapping buttons start 50 px below the mapping label's top, underneath the switch.
    feeUpOnlWid->move(x, feel2Label->y() + 50);
    feelCvWid->move(x, feelClickLabel->y());
    // The key indicator sits 14 px past the end of the fitted trigger row.
    cvKeyWid->move(x + feelCvWid->width() + 14, feelClickLabel->y());
    // Centres each slider vertically within a button-height row beside its label.
    const int sliderY = (kButtonH - ValueSlider::kSliderHeight) / 2;
    deadZone->move(x - 44, feelSensiLabel->y() + sliderY);
    sensitivity->move(x - 44, feelDieLabel->y() + sliderY);
}

void feelUi::changeEvent(QEvent* e)
{
    // A zero-delay timer defers the layout until control returns to the event loop.
    if (e->type() == QEvent::FontChange)
        // The labels get their own fonts after the page's: measure them then.
        QTimer::singleShot(0, this, [this] { layoutRows(); });
    baseTabForm::changeEvent(e);
}

// Each time the page is shown, it claims the shared direction picker for this page's target.
void feelUi::showEvent(QShowEvent* e)
{
    baseTabForm::showEvent(e);
    if (rockerKeyPadUi* picker = directionPicker())
        picker->target = kPickerTarget;
}

// The view's moving dot, as shown by the stick view.
SonCtrl* feelUi::liveMarker() const
{
    return feelbackWid->marker();
}

// Returns nullptr for a key that matches none of the four overlays, and TenKey then does nothing.
QPushButton* feelUi::directionButton(const QString& key) const
{
    for (QPushButton* b : dirBtns)
        if (b->property("bkey").toString() == key)
            return b;
    return nullptr;
}

// Returns the tag of the first checked button in array order, or fallback when none is checked.
int feelUi::checkedTag(const QPushButton* const* buttons, int count, int fallback) const
{
    for (int i = 0; i < count; ++i)
        if (buttons[i]->isChecked())
            return buttons[i]->property("tag").toInt();
    return fallback;
}

// Builds the page's current state from the widgets. Switches become 1 or 0, and an unchecked
// choice row falls back to kAlways or DPad.
feelUi::Record feelUi::fromControls() const
{
    Record r = record;   // reverseY and triggerKey are not controls
    r.enabled = feelSwitch->isToggled() ? 1 : 0;
    r.enableMapping = mapSwitch->isToggled() ? 1 : 0;
    r.triggerMode = checkedTag(cvBtns.data(), 3, kAlways);
    r.deadZone = deadZone->value();
    r.sensitivity = sensitivity->value();
    r.mappingMode = checkedTag(mapBtns.data(), 4, DPad);
    return r;
}

// Fly mouse counts as on only when the mapping switch is on and the mouse mapping is chosen.
bool feelUi::flyMouseOn() const
{
    return mapSwitch->isToggled() && mapBtns[Mouse]->isChecked();
}

// reporting is set around the emit, so a setFlyMouseMode call made directly from a receiver of
// this signal is ignored as an echo.
void feelUi::reportFlyMouse()
{
    reporting = true;
    emit sigFlyMouseState(flyMouseOn());
    reporting = false;
}

// Starts from the model's full current properties, so fields outside the motion section pass
// through unchanged; only the eight motion fields are overwritten.
ProfileProperties feelUi::motionFields(const Record& r) const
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

void feelUi::storeMotion()
{
    // Widget signals raised while the page itself is filling the controls are not edits.
    if (loading)
        return;
    // Only a change of what the page showed is an edit.
    const Record now = fromControls();
    // For example, a slider reporting the value it already showed returns here without touching
    // the model.
    if (now == shownRecord)
        return;
    shownRecord = now;
    // loading stays set during setFields, so the model's changed signal does not reload the page
    // through FristInit.
    const QScopedValueRollback<bool> guard(loading, true);
    model.setFields(ProfileModel::Section::Motion, motionFields(now));
}

// Snapshots the controls into record and builds the fields to send before storeMotion runs, so the
// device write and the model carry the same values.
void feelUi::saveClick()
{
    record = fromControls();
    const ProfileProperties sent = motionFields(record);
    storeMotion();
    // TenKey tests lastApplied.enabled, so live D-pad lighting follows the saved switch state.
    lastApplied = record;
    reportFlyMouse();
    // Without a queue the save goes no further than the model and the fly-mouse report.
    if (!services.queue)
        return;
    // Re-enabled in the completion callback, so one save is in flight at a time from this button.
    saveBtn->setEnabled(false);
    // The callback checks this guard, so a model destroyed before the callback runs is never
    // touched.
    QPointer<ProfileModel> target(&model);
    services.queue->save(
        this, model.profileNo(), model.profileIndex(),
        [sent](SaveContext& ctx) { sendMotionSettings(ctx, sent); },
        [this, sent, target](bool confirmed) {
            saveBtn->setEnabled(true);
            // The section is marked saved only when the device confirmed and the model still holds
            // exactly what was sent; an edit made while waiting keeps it unsaved.
            if (confirmed && target && sameFields(target->profileProps(), sent))
                target->markSaved(ProfileModel::Section::Motion);
        });
}

void feelUi::FristInit()
{
    // Keeps storeMotion from writing back while the widgets are filled. The scope guard below is
    // destroyed before this rollback, so shownRecord is taken while loading is still set.
    const QScopedValueRollback<bool> guard(loading, true);
    // What the widgets hold once loaded: only a change of it is an edit.
    const auto remember = qScopeGuard([this] { shownRecord = fromControls(); });
    // Reads the raw stored values. Each field is clamped by its field description, and some are
    // capped again below to the slider ranges.
    const auto& v = model.profileProps().values;
    const fields::Motion& m = fields::motion;
    // Shown clamped to the controls; reverseY is kept as read.
    auto shown = [&v](int field) { return profileField(field).clamp(v[field]); };
    // A clamped value above the slider range is capped, so a stored 1500 shows as 1000.
    record.sensitivity = qMin(shown(m.sensitivity), kSensitivityMax);
    record.reverseY = v[m.reverseY];
    record.enabled = shown(m.enabled) != 0 ? 1 : 0;
    record.enableMapping = shown(m.enableMapping) != 0 ? 1 : 0;
    // Values outside 0 to 2 fall back to kAlways. They are used as an index into cvBtns below, so
    // the range check keeps that index valid.
    record.triggerMode = v[m.triggerMode] >= 0 && v[m.triggerMode] <= 2 ? v[m.triggerMode] : kAlways;
    record.deadZone = qMin(shown(m.deadZone), kDeadZoneMax);
    // Values outside 0 to 3 fall back to DPad, so a stored 5 shows the D-pad mapping.
    record.mappingMode = v[m.mappingMode] >= 0 && v[m.mappingMode] <= 3 ? v[m.mappingMode] : DPad;
    record.triggerKey = v[m.triggerKey];
    // Loaded values also count as applied, since they are what the device holds.
    lastApplied = record;

    // Any nonzero stored switch value was already turned into 1 above.
    setPageSwitch(feelSwitch, record.enabled == 1);
    setPageSwitch(mapSwitch, record.enableMapping == 1);
    // The index is valid because of the range check above; setChecked emits no clicked, so
    // cvBtnClick does not open the picker.
    cvBtns[size_t(record.triggerMode)]->setChecked(true);
    deadZone->setValue(record.deadZone);
    sensitivity->setValue(record.sensitivity);
    selectMapping(record.mappingMode);
    {
        // The picker, when present, is given the loaded trigger key for this page's target.
        const PickerTarget target(directionPicker(), kPickerTarget);
        if (target.picker)
            target.picker->setCurrentTargetKey(record.triggerKey);
    }
    // Shows the loaded key only when the loaded trigger mode is not kAlways.
    refreshKeyIndicator(quint32(record.triggerKey));
    // Keeps any listener of the fly-mouse state in step with the loaded profile.
    reportFlyMouse();
}

// Puts the controls back to their defaults: page switch on, mapping off, always trigger, D-pad,
// dead zone 0 and sensitivity 100. setChecked emits no clicked, so the choice buttons' own
// handlers do not run here.
void feelUi::resetClick()
{
    setPageSwitch(feelSwitch, true);
    setPageSwitch(mapSwitch, false);
    cvBtns[kAlways]->setChecked(true);
    cvKeyWid->hide();
    selectMapping(DPad);
    deadZone->setValue(0);
    sensitivity->setValue(kResetSensitivity);
}

// Only the stick mappings show the line, only the D-pad shows the overlays, and the mouse mapping
// shows neither. Every overlay is unchecked, so no arm stays lit from before.
void feelUi::showMapping(int tag)
{
    const bool stick = tag == LeftStick || tag == RightStick;
    feelbackWid->line()->setVisible(stick);
    // Unchecking on every mapping change clears any arm lit before the switch.
    for (QPushButton* b : dirBtns) {
        b->setVisible(tag == DPad);
        b->setChecked(false);
    }
    feelbackWid->setPicture(paths::resourcePath(stick ? QStringLiteral("images/feel_slices/round.png")
                                                      : QStringLiteral("images/feel_slices/ten.png")));
}

// Shared handler for the four mapping buttons; the sender's tag picks the mapping.
void feelUi::feelUpOnBtnClick()
{
    if (auto* b = qobject_cast<QPushButton*>(sender()))
        selectMapping(b->property("tag").toInt());
}

// What a click on a mapping button does, also while the page is disabled
// (the picker or a dialog is open).
void feelUi::selectMapping(int tag)
{
    // Tags outside 0 to 3 are ignored, so a bad value never indexes past mapBtns.
    if (tag < 0 || tag >= int(mapBtns.size()))
        return;
    mapBtns[size_t(tag)]->setChecked(true);
    showMapping(tag);
}

// The indicator's look comes from the key code and the model's key map table. It is visible only
// while a trigger mode other than kAlways is checked.
void feelUi::refreshKeyIndicator(quint32 code)
{
    cvKeyWid->setStyleSheet(keyIndicatorStyle(code, KeyNameChoice::Last, model.keyMapTable()));
    cvKeyWid->setVisible(checkedTag(cvBtns.data(), 3, kAlways) != kAlways);
}

// Switching to kAlways hides the key indicator. Any other mode shows the current key and, while
// the page is visible, opens the picker below the trigger row.
void feelUi::cvBtnClick()
{
    const int tag = checkedTag(cvBtns.data(), 3, kAlways);
    if (tag == kAlways) {
        cvKeyWid->hide();
        return;
    }
    refreshKeyIndicator(quint32(record.triggerKey));
    if (isVisible())
        openDirectionPicker(directionPicker(), kPickerTarget, feelCvWid);
}

// The string argument is ignored; the key is read from the picker's current target.
void feelUi::SelectBtnClick(const QString&)
{
    const PickerTarget target(directionPicker(), kPickerTarget);
    if (!target.picker)
        return;
    // The key goes into record, which fromControls copies, so storeMotion sees the change as an
    // edit.
    record.triggerKey = target.picker->currentTargetKey();
    refreshKeyIndicator(quint32(record.triggerKey));
    storeMotion();
}

// left is nonzero for the left stick. The dot moves only when the checked mapping matches that
// stick, so left = 0 with the right stick chosen moves it, and the D-pad and mouse mappings never
// move it.
void feelUi::onRockerValueChanged(int left, int x, int y)
{
    const bool wanted = (mapBtns[LeftStick]->isChecked() && left != 0) ||
                        (mapBtns[RightStick]->isChecked() && left == 0);
    if (!wanted)
        return;
    feelbackWid->setPosition(x, y);
}

// Ignored while the page is hidden, while the last loaded or saved state has motion off, or when
// the mapping is not the D-pad.
void feelUi::TenKey(const QString& keyValues, bool bchecked)
{
    if (!isVisible() || lastApplied.enabled != 1 || !mapBtns[DPad]->isChecked())
        return;
    if (QPushButton* b = directionButton(keyValues))
        b->setChecked(bchecked);
}

// Turning fly mouse on switches mapping on and selects the mouse. Turning it off leaves the
// mapping switch alone and, when no other mapping is checked, falls back to the D-pad. Either way
// the result is saved at once.
void feelUi::setFlyMouseMode(bool enabled)
{
    // The echo of our own report (the popup's switch following it) is no order.
    if (reporting)
        return;
    // Skipping selectMapping when the mouse is already chosen avoids re-running showMapping, which
    // would uncheck the overlays.
    if (enabled) {
        setPageSwitch(mapSwitch, true);
        if (!mapBtns[Mouse]->isChecked())
            selectMapping(Mouse);
    } else if (!mapBtns[DPad]->isChecked() && !mapBtns[LeftStick]->isChecked() &&
               !mapBtns[RightStick]->isChecked()) {
        // Reached when the mouse was the checked mapping or no mapping was checked.
        selectMapping(DPad);
    }
    // saveClick reports the new state through reportFlyMouse, and the reporting flag turns that
    // report's echo back here into a no-op.
    saveClick();
}

// Nothing happens without a calibration service. The callback runs once the service knows whether
// calibration began.
void feelUi::feelFixClick()
{
    CalibrationService* calibration = services.calibration;
    if (!calibration)
        return;
    calibration->start(CalibrationService::Kind::Motion, calibrationTimeoutMs, this, [this](bool started) {
        // When the controller did not start calibrating, the shell's notice says so and no hint is
        // shown.
        if (!started) {
            // The notice appears only when a shell is available.
            if (ShellAccess* shell = gloal::getInstance()->shell)
                shell->showNotice(tr("控制器未响应，体感校准未开始。"));
            return;
        }
        // The window's hint follows the calibration; without one, the
        // page's own notice stands in until it ends.
        if (gloal::getInstance()->hintWindow)
            return;
        // This notice shows only when there is no global hint window. It closes after
        // calibrationTimeoutMs, or earlier through the ended connection made in the constructor.
        calibTips->titleLab->setText(tr("体感校准"));
        // Centred on the page at its current size.
        calibTips->move((width() - calibTips->width()) / 2, (height() - calibTips->height()) / 2);
        calibTips->showNotice(tr("请稍等,体感校准中....."), calibrationTimeoutMs);
    });
}

// Asks the service, when there is one, to finish the running calibration.
void feelUi::endCalibration()
{
    if (services.calibration)
        services.calibration->finish();
}
