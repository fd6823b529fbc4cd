// The motion page through its widgets, against the virtual controller.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "analog/valueslider.h"
#include "analog_pad.h"
#include "calibration.h"
#include "devicequeue.h"
#include "livefeed.h"
#include "motion/motionpage.h"
#include "keypickers/stickdirectionpicker.h"
#include "messagetips.h"
#include "stickview.h"
#include "profilefields.h"
#include "curvepoint.h"
#include "switchcontrol.h"
#include "calibrationhint/hintwindow.h"

// Each test gets a fresh page from init, built on the pad, feed and calibration service that
// initTestCase starts once; cleanup deletes that page, so no page state carries from one test to
// the next.
class MotionPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithTheProfilesValues();
    void resetThenSave();
    void resetOfTheChoicesAloneReachesTheModel();
    void editedValuesSurviveSaveAndReopen();
    void triggerKeyFromThePicker();
    void dpadFeedback_data();
    void dpadFeedback();
    void stickFeedback();
    void calibrationWithoutHintWindow();
    void calibrationWithTheWindowsHint();

private:
    // Reads what the virtual controller itself holds for a profile, so a save is checked against
    // the device and not against the page's own record.
    kvpad::Motion motion(int profileNo) const { return pad.profile(profileNo).motion; }

    // Built anew for each page, so a test that sets hint before calling init hands that page the
    // window's hint; otherwise hint is null and the page falls back to its own tips.
    PageServices services()
    {
        PageServices s{&pad.deviceQueue(), &feed, &calibration, &pad.model, &pad.profileSaver()};
        s.stickPicker = picker;
        s.hintWindow = hint;
        return s;
    }

    AnalogPad pad;
    DeviceQueue queue;
    LiveFeed feed;
    // Members are constructed in declaration order, so queue and feed already exist when
    // calibration is given them; moving this line above them would pass unconstructed objects.
    CalibrationService calibration{queue, &feed};
    QWidget window;
    StickDirectionPicker* picker = nullptr;
    HintWindow* hint = nullptr;   // the main window's, when a test makes one
    MotionPage* page = nullptr;
};

namespace {

// Profile 2: motion on, mapping the left stick, a key-held mode with key A,
// a sensitivity above the slider's 1000 and the controller's own reverseY.
kvpad::ControllerState startState()
{
    // profiles is zero-based, so index 1 is the profile numbered 2 that init opens.
    kvpad::ControllerState s = kvpad::factoryState();
    kvpad::Motion& m = s.profiles[1].motion;
    // Above the slider's 1000, so opensWithTheProfilesValues expects the slider to read 1000 for
    // it.
    m.sensitivity = 1234;
    m.reverseY = 1;
    m.enabled = 1;
    m.enableMapping = 1;
    m.triggerMode = 2;
    m.triggerKey = 160;   // A
    m.deadZone = 17;
    m.mappingMode = 1;
    return s;
}

} // namespace

void MotionPageTest::initTestCase()
{
    QString why;
    // On failure start fills why, and QVERIFY2 prints it, ending the whole run with a reason.
    QVERIFY2(pad.start(startState(), &why), qPrintable(why));
    window.resize(1400, 800);
    // One picker serves every page; init connects each new page to it, and deleting a page removes
    // that connection.
    picker = pad.installStickPicker(window);
    window.show();
}

void MotionPageTest::init()
{
    // The page is wired to saving before profile 2 opens and is shown last, because several tests
    // check whether widgets are visible.
    page = new MotionPage(services(), &window);
    pad.connectSave(page);
    page->setGeometry(0, 72, 1400, 728);
    connect(picker, &StickDirectionPicker::onMotionKeyChosen, page, &MotionPage::SelectBtnClick);
    QVERIFY(pad.openProfile(2));
    page->show();
}

void MotionPageTest::cleanup()
{
    // Hides the shared picker, so a picker left open by one test cannot be seen as open by the
    // next.
    picker->hide();
    delete page;
    page = nullptr;
}

void MotionPageTest::opensWithTheProfilesValues()
{
    QVERIFY(page->enableSwitch()->isToggled());
    QVERIFY(page->mappingSwitch()->isToggled());
    QVERIFY(page->mappingButton(MotionPage::LeftStick)->isChecked());
    QVERIFY(page->triggerModeButton(2)->isChecked());
    QCOMPARE(page->deadZoneSlider()->value(), 17);
    QCOMPARE(page->sensitivitySlider()->value(), 1000);   // 1234 shown at the end
    QCOMPARE(page->current().triggerKey, 160);
    QCOMPARE(page->current().reverseY, 1);
    QVERIFY(page->keyIndicator()->isVisible());
    QVERIFY(page->keyIndicator()->styleSheet().contains(QStringLiteral("keyPad_slices")));
    QVERIFY(page->liveMarker()->isVisible());
    QVERIFY(page->feedbackView()->picture().endsWith(QStringLiteral("round.png")));
    QVERIFY(page->applied() == page->current());
}

void MotionPageTest::resetThenSave()
{
    QVERIFY(pad.openProfile(2));
    // After a reset, motion stays on, every choice and the dead zone drop to 0 and sensitivity
    // becomes 100, which the save below must carry to the controller.
    page->resetClick();
    page->saveBtn->click();
    QVERIFY(pad.waitForSave());
    const kvpad::Motion m = motion(2);
    QCOMPARE(int(m.enabled), 1);
    QCOMPARE(int(m.enableMapping), 0);
    QCOMPARE(int(m.triggerMode), 0);
    QCOMPARE(int(m.mappingMode), 0);
    QCOMPARE(int(m.deadZone), 0);
    QCOMPARE(int(m.sensitivity), 100);
    QCOMPARE(int(m.reverseY), 1);   // never changed by the page
    QCOMPARE(page->current().reverseY, 1);
    QVERIFY(page->applied() == page->current());
}

// A reset that changes only the switches, the trigger mode and the mapping
// (the sliders already at their reset values) is an edit all the same.
void MotionPageTest::resetOfTheChoicesAloneReachesTheModel()
{
    // A completed read whose sliders already match the reset values; only enabled, the mapping
    // switch, the trigger mode and the mapping differ.
    ProfileRead read;
    read.props = pad.model.profileProps();
    auto& v = read.props.values;
    v[fields::motion.enabled] = 0;
    v[fields::motion.enableMapping] = 1;
    v[fields::motion.triggerMode] = 2;
    v[fields::motion.mappingMode] = MotionPage::Mouse;
    v[fields::motion.deadZone] = 0;
    v[fields::motion.sensitivity] = 100;
    read.complete = true;
    QVERIFY(pad.model.applyRead(read));
    // A read is not an edit, so the model starts clean and any edited flag afterwards comes from
    // the reset alone.
    QVERIFY(!pad.model.anyEdited());
    page->resetClick();
    QVERIFY(pad.model.edited(ProfileModel::Section::Motion));
    QCOMPARE(pad.model.field(fields::motion.enabled), 1);
    QCOMPARE(pad.model.field(fields::motion.enableMapping), 0);
    QCOMPARE(pad.model.field(fields::motion.triggerMode), 0);
    QCOMPARE(pad.model.field(fields::motion.mappingMode), int(MotionPage::DPad));
}

void MotionPageTest::editedValuesSurviveSaveAndReopen()
{
    // Profile 4, so these edits do not change profile 2, which every other test opens.
    QVERIFY(pad.openProfile(4));
    page->enableSwitch()->setToggled(true);
    page->mappingSwitch()->setToggled(true);
    page->mappingButton(MotionPage::RightStick)->click();
    page->deadZoneSlider()->setValue(100);
    page->sensitivitySlider()->setValue(1000);
    page->saveBtn->click();
    QVERIFY(pad.waitForSave());
    QCOMPARE(int(motion(4).sensitivity), 1000);

    // A new page reopening profile 4 shows that the values come back from the controller, not from
    // the old page's widgets.
    delete page;
    page = new MotionPage(services(), &window);
    pad.connectSave(page);
    QVERIFY(pad.openProfile(4));
    QVERIFY(page->enableSwitch()->isToggled());
    QVERIFY(page->mappingSwitch()->isToggled());
    QVERIFY(page->mappingButton(MotionPage::RightStick)->isChecked());
    QCOMPARE(page->deadZoneSlider()->value(), 100);
    QCOMPARE(page->sensitivitySlider()->value(), 1000);
}

void MotionPageTest::triggerKeyFromThePicker()
{
    QVERIFY(pad.openProfile(3));
    // Set to 0 first, so reading 1 afterwards proves the click set the target.
    picker->target = 0;
    page->triggerModeButton(1)->click();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->target, 1);
    QVERIFY(page->keyIndicator()->isVisible());
    const QWidget* frame = page->triggerModeFrame();
    // The mode frame's bottom-right corner in window coordinates; the picker's right edge lines up
    // with it and its top sits 10 px below. QRect::right() is one less than x plus width, hence
    // the added 1.
    const QPoint corner = frame->mapTo(&window, QPoint(frame->width(), frame->height()));
    QCOMPARE(picker->geometry().right() + 1, corner.x());
    QCOMPARE(picker->y(), corner.y() + 10);
    for (QPushButton* b : picker->keyButtons())
        if (b->property("bkey").toString() == QLatin1String("LB"))
            b->setChecked(true);
    picker->selectClick();
    QVERIFY(!picker->isVisible());
    QCOMPARE(page->current().triggerKey, 164);   // LB's own code
    QVERIFY(!page->keyIndicator()->styleSheet().isEmpty());
    page->saveBtn->click();
    QVERIFY(pad.waitForSave());
    QCOMPARE(int(motion(3).triggerMode), 1);
    QCOMPARE(int(motion(3).triggerKey), 164);
    // "持续" hides the indicator.
    page->triggerModeButton(0)->click();
    QVERIFY(!page->keyIndicator()->isVisible());
}

void MotionPageTest::dpadFeedback_data()
{
    QTest::addColumn<int>("enabled");
    QTest::addColumn<int>("mapping");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("lit");
    // Only a visible page with motion on and the D-pad mapped lights the direction; each other row
    // changes one of those three conditions.
    QTest::newRow("D-pad, motion on") << 1 << int(MotionPage::DPad) << true << true;
    QTest::newRow("D-pad, motion off") << 0 << int(MotionPage::DPad) << true << false;
    QTest::newRow("left stick") << 1 << int(MotionPage::LeftStick) << true << false;
    QTest::newRow("page hidden") << 1 << int(MotionPage::DPad) << false << false;
}

void MotionPageTest::dpadFeedback()
{
    QFETCH(int, enabled);
    QFETCH(int, mapping);
    QFETCH(bool, shown);
    QFETCH(bool, lit);
    ProfileProperties record = pad.model.profileProps();
    auto& v = record.values;
    v[fields::motion.enabled] = enabled;
    v[fields::motion.mappingMode] = mapping;
    // The fields go into the model first, and firstInit then refills the page from it.
    pad.model.setFields(ProfileModel::Section::Motion, record);
    page->firstInit();
    page->setVisible(shown);
    page->TenKey(QStringLiteral("LFT"), true);
    QCOMPARE(page->directionButton(QStringLiteral("LFT"))->isChecked(), lit);
    page->TenKey(QStringLiteral("LFT"), false);
    QVERIFY(!page->directionButton(QStringLiteral("LFT"))->isChecked());
    // Passed only to show that a key other than a direction is ignored; no result is checked.
    page->TenKey(QStringLiteral("A"), true);   // not a direction: ignored
}

void MotionPageTest::stickFeedback()
{
    CurvePoint* dot = page->liveMarker();
    page->mappingButton(MotionPage::LeftStick)->click();
    // Stick 0 is the left one. 256 axis values over the view's 313 pixels:
    // 64 at 78, 192 at 234.
    page->onStickValueChanged(0, 64, 192);   // left stick mapped
    // Pixel values truncate: 64 × 313 / 256 = 78.25 gives 78, and 192 × 313 / 256 = 234.75 gives
    // 234.
    QCOMPARE(dot->pos(), QPoint(78, 234));
    page->onStickValueChanged(1, 0, 0);      // right stick: not mapped
    QCOMPARE(dot->pos(), QPoint(78, 234));
    page->mappingButton(MotionPage::RightStick)->click();
    page->onStickValueChanged(1, 0, 0);
    // With the right stick mapped, axis values 0, 0 put the marker at the view's origin.
    QCOMPARE(dot->pos(), QPoint(0, 0));
    page->mappingButton(MotionPage::Mouse)->click();
    // Mouse mapping has no stick to show, so the marker is hidden.
    QVERIFY(!dot->isVisible());
}

// Without the window's hint the page's own notice stands in, until the
// calibration ends.
void MotionPageTest::calibrationWithoutHintWindow()
{
    // One second rather than the default 60000 ms, so the page's own time-out ends the calibration
    // within the wait below.
    page->calibrationTimeoutMs = 1000;   // see calibrationWithTheWindowsHint
    page->calibrationButton()->click();
    QTRY_VERIFY(page->calibrationTips()->isVisible());
    QCOMPARE(page->calibrationTips()->titleLab->text(), QStringLiteral("体感校准"));
    // Waits up to 10 s for the tips to close; running() reporting None confirms the calibration
    // really ended and the tips did not just hide.
    QVERIFY(QTest::qWaitFor([this] { return !page->calibrationTips()->isVisible(); }, 10000));
    QCOMPARE(calibration.running(), CalibrationService::Kind::None);
}

// The hint window the main window keeps follows the calibration, centred
// over the page; its time-out ends the calibration once.
void MotionPageTest::calibrationWithTheWindowsHint()
{
    // Owned here and deleted when the test returns; hint is cleared at the end, so later pages get
    // no dangling hint window.
    std::unique_ptr<HintWindow> windowHint(new HintWindow(&calibration, &window));
    windowHint->anchor = [this]() -> QWidget* { return page; };
    // The page as the main window builds it: handed the hint.
    hint = windowHint.get();
    // The page must be rebuilt after hint is set, because services() only hands it over when a
    // page is made.
    cleanup();
    init();
    // Wraps sendEnd to count the end requests while still sending them; the real function is
    // restored before the test returns.
    const auto realEnd = calibration.sendEnd;
    std::atomic<int> ends{0};
    calibration.sendEnd = [&](CalibrationService::Kind kind) {
        ++ends;
        return realEnd(kind);
    };
    // Long enough to see the hint shown between two looks of QTRY (50 ms
    // apart), also on a slow or instrumented build.
    page->calibrationTimeoutMs = 1000;
    page->calibrationButton()->click();
    QTRY_VERIFY(hint->isVisible());
    QCOMPARE(hint->getHintMode(), 1);
    QCOMPARE(hint->titleLabel->text(), QStringLiteral("体感校准"));
    QVERIFY(hint->bodyLabel->text().startsWith(QStringLiteral("请稍等")));
    // Centred over the page; for example, a 400 × 200 hint over the 1400 × 728 page sits 500, 264
    // from the page's corner.
    QCOMPARE(hint->pos(), page->pos() + QPoint((page->width() - hint->width()) / 2,
                                               (page->height() - hint->height()) / 2));
    QVERIFY(!page->calibrationTips()->isVisible());
    QVERIFY(QTest::qWaitFor([this] { return !hint->isVisible(); }, 10000));
    // Exactly one end request is expected, even though both the hint's time-out and the page's own
    // time-out could end the calibration.
    QTRY_COMPARE(ends.load(), 1);
    QVERIFY(page->isEnabled());   // the window is usable again
    calibration.sendEnd = realEnd;
    hint = nullptr;
}

QTEST_MAIN(MotionPageTest)
#include "tst_motionpage.moc"
