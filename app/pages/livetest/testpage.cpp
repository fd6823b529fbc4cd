/*
 * Builds the live test page: display buttons over the controller picture that light while their
 * keys are held, two stick views, two vertical trigger bars whose value labels ride them, the
 * vibration switch and the two calibration buttons. Live input reaches the page through the feed's
 * buttonsChanged, triggerMoved and stickMoved signals. showEvent takes a live lease from the
 * device and replays the feed's current state; hideEvent drops the lease. While hidden, buttons
 * and trigger bars keep what they showed, while sticks keep moving. With the vibration test on,
 * trigger values go through a per-motor slot so each motor has at most one vibrate command on the
 * device queue, and calibration starts and ends go to the calibration service.
 */
#include "testpage.h"
#include "keyboardaccess.h"
#include "keypickers/keynames.h"
#include "screenreader.h"
#include "product.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "calibration.h"
#include "device.h"
#include "devicequeue.h"
#include "livebuttons.h"
#include "livefeed.h"
#include "paths.h"
#include "levelbar.h"
#include "curvepoint.h"
#include "stickview.h"
#include "switchcontrol.h"

namespace {

// One display button: objectName is the key that displayButton looks up and that the live button
// table's entries name, bkey is stored as a property, and geometry is relative to the controller
// picture.
struct DisplayButton {
    const char* objectName;
    const char* bkey;
    const char* picture;   // images/anchor_slices/<picture>-on.png while pressed
    QRect geometry;        // over the controller picture, drawn to these places
};

// The controller picture is the streamer window's; the buttons sit where it
// draws them.
constexpr QPoint kPictureAt(406, 74);
// Each geometry is shifted by kPictureAt when placed; for example, aWid at (426, 142) lands at
// (832, 216) on the page.
const DisplayButton kButtons[] = {
    {"leftWid", "LT", "lt", {104, 4, 60, 28}},       {"leftWid2", "LB", "lb", {98, 36, 74, 22}},
    {"rightWid", "RT", "rt", {422, 4, 60, 28}},      {"rightWid2", "RB", "rb", {414, 36, 74, 22}},
    {"backWid", "BACK", "back", {238, 116, 30, 16}}, {"startWid", "START", "start", {318, 116, 30, 16}},
    {"xWid", "X", "x", {396, 112, 28, 28}},          {"yWid", "Y", "y", {426, 82, 28, 28}},
    {"aWid", "A", "a", {426, 142, 28, 28}},          {"bWid", "B", "b", {456, 112, 28, 28}},
    {"midWid", "FN", "fn", {279, 150, 28, 14}},      {"lftWid", "LFT", "lft", {181, 209, 24, 22}},
    {"rgtWid", "RGT", "rgt", {227, 209, 24, 22}},    {"upWid", "UP", "up", {205, 185, 22, 24}},
    {"downWid", "DOWN", "down", {205, 231, 22, 24}}, {"L3Wid", "L3", "l3", {124, 104, 44, 44}},
    {"R3Wid", "R3", "r3", {348, 198, 44, 44}},       {"homeWid", "Home", "home", {277, 74, 32, 32}},
};

// Resolves a slice name against images/anchor_slices/ through the resource path, e.g. "bg.png" or
// "a-on.png".
QString picture(const QString& name) { return paths::resourcePath(QStringLiteral("images/anchor_slices/") + name); }

} // namespace

// translateUI runs after buildUi because it sets texts on the widgets buildUi creates.
TestPage::TestPage(const PageServices& services, QWidget* parent)
    : PageBase(parent), services(services)
{
    setObjectName(QStringLiteral("TestPage"));
    buildUi();
    translateUI();

    connect(motionCalibrationButton, &QPushButton::clicked, this, &TestPage::motionCalibrationClicked);
    connect(stickCalibrationButton, &QPushButton::clicked, this, &TestPage::rockClicked);
    connect(vibrationSwitch, &SwitchControl::toggled, this, &TestPage::onToggled);
    connect(leftTriggerBar, &QProgressBar::valueChanged, this, &TestPage::onLeftTriggerBarChanged);
    connect(rightTriggerBar, &QProgressBar::valueChanged, this, &TestPage::onRightTriggerBarChanged);
    connect(resetBtn, &QPushButton::clicked, this, &TestPage::ResetClick);

    // Without a feed, no live signal reaches the page, and showEvent has no state to replay
    // either.
    if (LiveFeed* feed = services.feed) {
        connect(feed, &LiveFeed::buttonsChanged, this, &TestPage::showButtons);
        connect(feed, &LiveFeed::triggerMoved, this, &TestPage::setTriggerBar);
        connect(feed, &LiveFeed::stickMoved, this, &TestPage::onStickMoved);
    }
}

TestPage::~TestPage() = default;

// The service's running kind as an int; 0 when the page has no calibration service.
int TestPage::getCalibrating() const
{
    return services.calibration ? int(services.calibration->running()) : 0;
}

void TestPage::buildUi()
{
    vibrationLab = new QLabel(this);
    vibrationLab->setGeometry(1040, 525, 182, 45);
    vibrationLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    vibrationSwitch = new SwitchControl(this);
    vibrationSwitch->setGeometry(1232, 535, 50, 25);
    vibrationSwitch->setOffColor(QColor(QStringLiteral("#B8BCBF")));
    vibrationSwitch->setOnColor(QColor(QStringLiteral("#00FFFC")));

    auto* objBtn = new QPushButton(this);
    objBtn->setObjectName(QStringLiteral("objBtn"));
    objBtn->setGeometry(37, 37, 34, 34);
    objBtn->setStyleSheet(QStringLiteral("QPushButton#objBtn{border-radius:50px;}"));
    objBtn->hide();   // no action; the base's back button sits there

    motionCalibrationButton = new QPushButton(this);
    motionCalibrationButton->setObjectName(QStringLiteral("motionCalibrationButton"));
    motionCalibrationButton->setGeometry(456, 557, 208, 39);
    motionCalibrationButton->setCursor(Qt::PointingHandCursor);
    stickCalibrationButton = new QPushButton(this);
    stickCalibrationButton->setObjectName(QStringLiteral("stickCalibrationButton"));
    stickCalibrationButton->setGeometry(730, 557, 208, 39);
    stickCalibrationButton->setCursor(Qt::PointingHandCursor);

    auto* bgWid = new QWidget(this);
    bgWid->setObjectName(QStringLiteral("bgWid"));
    bgWid->setGeometry(406, 75, 586, 399);
    bgWid->setAttribute(Qt::WA_StyledBackground);
    bgWid->setStyleSheet(QStringLiteral("#bgWid {background: transparent; border-image: url('%1') 0 0 0 0 stretch;}")
                             .arg(picture(QStringLiteral("bg.png"))));

    // The stick's picture shows only while it leaves the centre; the centre
    // dot is not drawn.
    const QPoint areaPos[2] = {{462, 110}, {686, 204}};
    // Index 0 is the left stick and 1 the right, matching the stick numbers that onStickMoved
    // receives.
    for (size_t i = 0; i < sticks.size(); ++i) {
        auto* view = new StickView(StickView::kCompact, this);
        view->move(areaPos[i]);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->setPicture(picture(QStringLiteral("rocker.png")));
        view->setAtRest(StickView::AtRest::HidePicture);
        view->centreMarker()->hide();
        sticks[i] = view;
    }

    // The buttons are checkable but disabled and unfocusable, so only changgeBtnStage changes
    // their state; the :checked style swaps in the "-on" picture.
    for (const DisplayButton& d : kButtons) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(d.objectName));
        b->setProperty("bkey", QLatin1String(d.bkey));
        b->setGeometry(d.geometry.translated(kPictureAt));
        b->setCheckable(true);
        b->setEnabled(false);
        b->setFocusPolicy(Qt::NoFocus);
        // Lights up while the key is held: read, not pressed.
        screenreader::markIndicator(b);
        b->setStyleSheet(QStringLiteral("QPushButton {border: none; background: transparent;}"
                                        "QPushButton:checked {border-image: url('%1') 0 0 0 0 stretch;}")
                             .arg(picture(QLatin1String(d.picture) + QStringLiteral("-on.png"))));
        // Keyed by object name; two entries with the same name would leave only the later one
        // reachable.
        buttons.insert(b->objectName(), b);
    }

    auto* model = new QLabel(QLatin1String(kControllerModel), this);
    model->setObjectName(QStringLiteral("modelLab"));
    model->setGeometry(608, 501, 186, 15);
    model->setAlignment(Qt::AlignCenter);

    leftValueLabel = new QLabel(QStringLiteral("0"), this);
    leftValueLabel->setObjectName(QStringLiteral("triggerValueLab"));
    leftValueLabel->setGeometry(266, 302, 25, 15);
    leftValueLabel->setAlignment(Qt::AlignCenter);
    rightValueLabel = new QLabel(QStringLiteral("0"), this);
    rightValueLabel->setObjectName(QStringLiteral("triggerValueLab"));
    rightValueLabel->setGeometry(1132, 302, 25, 15);
    rightValueLabel->setAlignment(Qt::AlignCenter);

    leftTriggerBar = new LevelBar(this);
    leftTriggerBar->setObjectName(QStringLiteral("leftTriggerBar"));
    leftTriggerBar->setGeometry(296, 45, 20, 260);
    rightTriggerBar = new LevelBar(this);
    rightTriggerBar->setObjectName(QStringLiteral("rightTriggerBar"));
    rightTriggerBar->setGeometry(1107, 45, 20, 260);
    // The 0..255 range matches the trigger values, and moveValueLabel divides by this maximum.
    for (LevelBar* bar : {leftTriggerBar, rightTriggerBar}) {
        bar->setOrientation(Qt::Vertical);
        bar->setRange(0, 255);
        bar->setValue(0);
        bar->setTextVisible(false);
    }
}

// The switch's accessible name copies the label's text, so the label must be translated first.
void TestPage::translateUI()
{
    vibrationLab->setText(tr("震动测试"));
    motionCalibrationButton->setText(tr("体感校准"));
    stickCalibrationButton->setText(tr("摇杆扳机校准"));
    vibrationSwitch->setAccessibleName(vibrationLab->text());
    leftTriggerBar->setAccessibleName(spokenKeyName(QStringLiteral("LT")));
    rightTriggerBar->setAccessibleName(spokenKeyName(QStringLiteral("RT")));
}

void TestPage::showEvent(QShowEvent* e)
{
    PageBase::showEvent(e);
    // Every input, live, while the page shows; without a controller nothing moves.
    if (services.device)
        live = services.device->holdLive(LiveNeed::Full);
    // What happened while the page was hidden, buttons held since included.
    if (LiveFeed* feed = services.feed) {
        const LiveFeed::State& now = feed->state();
        // A changed mask with every bit set redraws every button, so a key let go while the page
        // was hidden goes dark as well.
        showButtons(now.buttons, ~0u);
        for (int code = 0; code < 2; ++code)
            setTriggerBar(code, now.triggers[size_t(code)]);
        // Only sticks whose position the feed has seen are replayed; the others keep their current
        // drawing.
        for (int stick = 0; stick < 2; ++stick) {
            if (now.sticks[size_t(stick)].known)
                onStickMoved(stick, now.sticks[size_t(stick)].x, now.sticks[size_t(stick)].y);
        }
    }
}

void TestPage::hideEvent(QHideEvent* e)
{
    // Releasing the lease ends the full live hold taken in showEvent.
    live.release();
    PageBase::hideEvent(e);
}

// Only bits set in changed are redrawn. For example, mask 0x3 with changed 0x1 updates only the
// button for bit 0x1, even though bit 0x2 is also held.
void TestPage::showButtons(quint32 mask, quint32 changed)
{
    const LiveButtonTable& table = liveButtonTable();
    for (uint32_t bit : liveButtonBits()) {
        if (!(changed & bit))
            continue;
        // A name with no display button gives null from displayButton, and changgeBtnStage skips
        // it.
        for (const auto& entry : table.value(bit))
            changgeBtnStage(displayButton(entry.second), (mask & bit) != 0);
    }
}

void TestPage::onToggled(bool bChecked) { vibrationTest = bChecked; }

void TestPage::ResetClick()
{
    // With the switch already off there is nothing to do.
    if (!vibrationSwitch->isToggled())
        return;
    vibrationSwitch->setToggled(false);
    // The flag is cleared here directly rather than left to the onToggled slot.
    vibrationTest = false;
}

void TestPage::changgeBtnStage(QPushButton* btn, bool b)
{
    // A hidden page keeps what it showed when it was left.
    if (btn && isVisible())
        btn->setChecked(b);
}

void TestPage::setTriggerBar(int code, int val)
{
    // A hidden page neither moves its bars nor starts any vibration.
    if (!isVisible())
        return;
    LevelBar* bar = code != 0 ? rightTriggerBar : leftTriggerBar;
    // Code 0 is the left trigger and motor; any other code is the right.
    Motor& motor = motors[code != 0 ? 1 : 0];
    // A progress bar repaints at once on a new value; under live input that is
    // a paint per value. Painted with the rest of the frame instead.
    bar->setUpdatesEnabled(false);
    bar->setValue(val);
    bar->setUpdatesEnabled(true);
    // A new value replaces whatever waited. For example: 200 is being sent, then 150 and 180
    // arrive; waiting ends at 180, 150 is never sent, and the completion sends 180.
    if (val > 0 && vibrationTest) {
        motor.waiting = val;
        if (!motor.sending)
            sendVibration(code);
    }
    // A release drops the waiting value, so nothing follows the command already under way.
    if (val == 0)
        motor.waiting = 0;   // the command under way completes, nothing follows it
}

// Takes the waiting value, clears it and marks the motor busy. The completion, run with the page
// as context, clears the busy mark and calls this again, which returns at once if nothing new has
// come. The command's result is ignored.
void TestPage::sendVibration(int code)
{
    Motor& motor = motors[code != 0 ? 1 : 0];
    // Without a device the waiting value stays in place and the motor is never marked busy.
    if (!services.device || motor.waiting == 0)
        return;
    const int value = motor.waiting;
    motor.waiting = 0;
    motor.sending = true;
    services.device->vibrate(code, value, this, [this, code](bool) {
        motors[code != 0 ? 1 : 0].sending = false;
        sendVibration(code);
    });
}

// The label's y is bar.y + height × (max − value) / max, with the 0..255 range and 260-pixel bar
// set in buildUi: 255 gives 45, 128 gives 45 + 33020 / 255 = 174, and 0 gives 305. The
// zero-maximum check guards the division.
void TestPage::moveValueLabel(LevelBar* bar, QLabel* label, int value)
{
    if (value < bar->minimum() || value > bar->maximum() || bar->maximum() == 0)
        return;
    label->setVisible(true);
    label->move(label->x(), bar->y() + bar->height() * (bar->maximum() - value) / bar->maximum());
    label->setText(QString::number(value));
}

void TestPage::onLeftTriggerBarChanged(int value) { moveValueLabel(leftTriggerBar, leftValueLabel, value); }
void TestPage::onRightTriggerBarChanged(int value) { moveValueLabel(rightTriggerBar, rightValueLabel, value); }

// Stick numbers other than 0 and 1 are ignored.
void TestPage::onStickMoved(int stick, int x, int y)
{
    // Drawn also while hidden, so the page is current when it shows.
    if (stick == 0 || stick == 1)
        sticks[size_t(stick)]->setPosition(x, y);
}

// Whether a start is accepted while another calibration is pending or running is up to the
// service.
void TestPage::motionCalibrationClicked()
{
    if (services.calibration)
        services.calibration->start(CalibrationService::Kind::Motion, kMotionCalibrationMs);
}

void TestPage::rockClicked()
{
    if (services.calibration)
        services.calibration->start(CalibrationService::Kind::Sticks, kStickCalibrationMs);
}

// Which end command is sent depends on the service's running calibration, not on the caller.
void TestPage::endCalibration()
{
    if (services.calibration)
        services.calibration->finish();
}

// Both the motion and the stick finish end whatever calibration is running.
void TestPage::motionFinished() { endCalibration(); }
void TestPage::stickFinished() { endCalibration(); }
// The running calibration decides the end command, not the reported code.
void TestPage::onMotionMoved(int) { endCalibration(); }
