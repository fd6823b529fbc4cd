// The trigger page through its widgets, against the virtual controller.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include "analog/curvearea.h"
#include "analog/valueslider.h"
#include "analog_pad.h"
#include "profilefields.h"
#include "levelbar.h"
#include "rangeslider.h"
#include "curvepoint.h"
#include "triggers/triggerpage.h"

using kvpad::Trigger;

// Drives the trigger page only through its widgets and test hooks, and checks what ends up in the
// virtual controller's profiles.
class TriggerPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void freshPageHoldsTheResetValues();
    void opensWithTheProfilesValues();
    void resetThenSaveSendsThreeCalls();
    void editedValuesSurviveSaveAndReopen();
    void loadedRangeOutsideTheSliders_data();
    void loadedRangeOutsideTheSliders();
    void loadShowsCustomEvenForTheDefaultCurve();
    void presetMovesThePoints();
    void barLabel_data();
    void barLabel();
    void liveValuesOnlyWhileShown();
    void saveWithoutControllerIsReported();

private:
    // Profile numbers start at 1, so profile 2 is profiles[1] in startState. Side 0 is the left
    // trigger and side 1 the right.
    static Trigger trigger(int profileNo, int side, const AnalogPad& pad)
    {
        return pad.profile(profileNo).triggers[size_t(side)];
    }

    // One controller serves all test functions, so profiles saved by one test stay for the next.
    // The page, though, is rebuilt by each init.
    AnalogPad pad;
    std::unique_ptr<TriggerPage> page;
};

namespace {

// Profile 2: in-range values the sliders can show, a curve point at 43 %
// (where truncating pixel arithmetic would read 42 back).
kvpad::ControllerState startState()
{
    // By the expectations below, each Trigger reads start, stop, x0, x1, y0, y1, macro flag,
    // threshold. The left curve runs 43/43 to 70/71, and the right one equals preset 2.
    kvpad::ControllerState s = kvpad::factoryState();
    s.profiles[1].triggers[0] = Trigger{12, 88, 43, 70, 43, 71, 1, 200};
    s.profiles[1].triggers[1] = Trigger{3, 97, 20, 33, 66, 80, 0, 17};
    return s;
}

} // namespace

void TriggerPageTest::initTestCase()
{
    QString why;
    QVERIFY2(pad.start(startState(), &why), qPrintable(why));
}

// Each test function gets a fresh, never shown page, wired to save, with profile 2 loaded into it.
void TriggerPageTest::init()
{
    page = std::make_unique<TriggerPage>(pad.services());
    pad.connectSave(page.get());
    page->resize(1400, 728);
    QVERIFY(pad.openProfile(2));
}

void TriggerPageTest::freshPageHoldsTheResetValues()
{
    // Built without a profile load of its own, it shows the reset values even though init has just
    // opened profile 2.
    TriggerPage fresh{pad.services()};
    for (int side : {0, 1}) {
        QVERIFY(fresh.macroButton(side, 0)->isChecked());
        QCOMPARE(fresh.thresholdSlider(side)->value(), 255);
        QCOMPARE(fresh.rangeSlider(side)->lowerValue(), 5);
        QCOMPARE(fresh.rangeSlider(side)->upperValue(), 95);
        QCOMPARE(fresh.curveArea(side)->curve(), (Curve{33, 34, 66, 67}));
    }
}

void TriggerPageTest::opensWithTheProfilesValues()
{
    // Macro enabled (1) on the left checks the second button; disabled on the right checks the
    // first.
    QVERIFY(page->macroButton(TriggerPage::kLeft, 1)->isChecked());
    QVERIFY(page->macroButton(TriggerPage::kRight, 0)->isChecked());
    QCOMPARE(page->thresholdSlider(TriggerPage::kLeft)->value(), 200);
    QCOMPARE(page->thresholdSlider(TriggerPage::kRight)->value(), 17);
    QCOMPARE(page->rangeSlider(TriggerPage::kLeft)->lowerValue(), 12);
    QCOMPARE(page->rangeSlider(TriggerPage::kLeft)->upperValue(), 88);
    QCOMPARE(page->rangeSlider(TriggerPage::kRight)->lowerValue(), 3);
    QCOMPARE(page->rangeSlider(TriggerPage::kRight)->upperValue(), 97);
    QCOMPARE(page->curveArea(TriggerPage::kLeft)->curve(), (Curve{43, 43, 70, 71}));
    QCOMPARE(page->curveArea(TriggerPage::kRight)->curve(), (Curve{20, 66, 33, 80}));
}

void TriggerPageTest::resetThenSaveSendsThreeCalls()
{
    // Profile 3 is reset and saved; profiles 2 and 4 show that nothing else was written.
    QVERIFY(pad.openProfile(3));
    page->ResetClick();
    page->saveBtn->click();
    QVERIFY(pad.waitForSave());
    for (int side : {0, 1}) {
        const Trigger t = trigger(3, side, pad);
        // Reset means macro off, threshold 255, range 5 to 95 and the default preset's curve, on
        // both sides.
        QCOMPARE(int(t.enableMacro), 0);
        QCOMPARE(int(t.macroThreshold), 255);
        QCOMPARE(int(t.startValue), 5);
        QCOMPARE(int(t.stopValue), 95);
        QCOMPARE(int(t.x0), 33);
        QCOMPARE(int(t.y0), 34);
        QCOMPARE(int(t.x1), 66);
        QCOMPARE(int(t.y1), 67);
    }
    // Only the open profile changes.
    QCOMPARE(int(trigger(2, 0, pad).macroThreshold), 200);
    QCOMPARE(int(trigger(4, 0, pad).macroThreshold), int(kvpad::factoryProfile().triggers[0].macroThreshold));
}

void TriggerPageTest::editedValuesSurviveSaveAndReopen()
{
    page->show();   // the curve's points tell their moves once shown
    QVERIFY(pad.openProfile(4));
    page->macroButton(TriggerPage::kRight, 1)->setChecked(true);
    page->thresholdSlider(TriggerPage::kRight)->setValue(99);
    page->rangeSlider(TriggerPage::kRight)->setLowerValue(21);
    page->rangeSlider(TriggerPage::kRight)->setUpperValue(79);
    page->curveArea(TriggerPage::kRight)->setCurve(Curve{10, 43, 90, 57});
    page->saveBtn->click();
    QVERIFY(pad.waitForSave());
    QCOMPARE(int(trigger(4, 1, pad).y0), 43);

    // A page built after the save, loaded by reopening profile 4, must show every edit.
    TriggerPage reopened{pad.services()};
    QVERIFY(pad.openProfile(4));
    QVERIFY(reopened.macroButton(TriggerPage::kRight, 1)->isChecked());
    QCOMPARE(reopened.thresholdSlider(TriggerPage::kRight)->value(), 99);
    QCOMPARE(reopened.rangeSlider(TriggerPage::kRight)->lowerValue(), 21);
    QCOMPARE(reopened.rangeSlider(TriggerPage::kRight)->upperValue(), 79);
    QCOMPARE(reopened.curveArea(TriggerPage::kRight)->curve(), (Curve{10, 43, 90, 57}));
}

void TriggerPageTest::loadedRangeOutsideTheSliders_data()
{
    QTest::addColumn<int>("leftStart");
    QTest::addColumn<int>("leftStop");
    QTest::addColumn<int>("rightStart");
    QTest::addColumn<int>("rightStop");
    QTest::addColumn<bool>("thresholdsAndLowerSet");
    QTest::addColumn<bool>("restSet");
    // Stop 255 is beyond the upper slider, so the load stops at once and the thresholds and ranges
    // stay at the reset values.
    QTest::newRow("left stop 255 (factory)") << 0 << 255 << 5 << 95 << false << false;
    // The model holds what the controller can: a negative start arrives as 0.
    QTest::newRow("left start negative: clamped to 0") << -1 << 50 << 5 << 95 << true << true;
    // The left side fits, so the thresholds and lower values load. The right stop 101 then ends
    // the load before the upper values and curves.
    QTest::newRow("right stop 101") << 10 << 90 << 5 << 101 << true << false;
    QTest::newRow("all inside") << 10 << 90 << 5 << 95 << true << true;
}

void TriggerPageTest::loadedRangeOutsideTheSliders()
{
    QFETCH(int, leftStart);
    QFETCH(int, leftStop);
    QFETCH(int, rightStart);
    QFETCH(int, rightStop);
    QFETCH(bool, thresholdsAndLowerSet);
    QFETCH(bool, restSet);

    // Reset first, so whatever the load skips is seen at the reset values.
    page->ResetClick();
    const Curve reset{33, 34, 66, 67};
    ProfileProperties record = pad.model.profileProps();
    auto& v = record.values;
    const fields::Trigger* f = fields::trigger;
    v[f[0].startValue] = leftStart;
    v[f[0].stopValue] = leftStop;
    v[f[1].startValue] = rightStart;
    v[f[1].stopValue] = rightStop;
    v[f[0].enableMacro] = 1;
    v[f[1].enableMacro] = 1;
    v[f[0].macroThreshold] = 7;
    v[f[1].macroThreshold] = 300;   // beyond a byte: shown at the slider's end
    v[f[0].x0] = 10;
    v[f[0].y0] = 20;
    v[f[0].x1] = 30;
    v[f[0].y1] = 40;
    // Writes the record into the model's trigger section; the checks follow the explicit load
    // below.
    pad.model.setFields(ProfileModel::Section::Triggers, record);
    page->loadTriggerProfile();

    // The macro buttons follow in every case.
    QVERIFY(page->macroButton(0, 1)->isChecked());
    QVERIFY(page->macroButton(1, 1)->isChecked());
    // The left threshold 7 appears only when the load gets past the left range check. The right
    // one is 255 either way, from the reset or from clamping 300.
    QCOMPARE(page->thresholdSlider(0)->value(), thresholdsAndLowerSet ? 7 : 255);
    QCOMPARE(page->thresholdSlider(1)->value(), 255);
    // qMax mirrors the model holding a negative start as 0.
    QCOMPARE(page->rangeSlider(0)->lowerValue(), thresholdsAndLowerSet ? qMax(0, leftStart) : 5);
    QCOMPARE(page->rangeSlider(1)->lowerValue(), thresholdsAndLowerSet ? rightStart : 5);
    QCOMPARE(page->rangeSlider(0)->upperValue(), restSet ? leftStop : 95);
    QCOMPARE(page->rangeSlider(1)->upperValue(), restSet ? rightStop : 95);
    // Only the left curve was changed, and curves load only when the upper values do.
    QCOMPARE(page->curveArea(0)->curve(), restSet ? (Curve{10, 20, 30, 40}) : reset);
}

void TriggerPageTest::loadShowsCustomEvenForTheDefaultCurve()
{
    ProfileProperties record = pad.model.profileProps();
    auto& v = record.values;
    // Both sides get exactly the reset range and the default preset's curve.
    for (const fields::Trigger& f : fields::trigger) {
        v[f.startValue] = 5;
        v[f.stopValue] = 95;
        v[f.x0] = 33;
        v[f.y0] = 34;
        v[f.x1] = 66;
        v[f.y1] = 67;
    }
    // The left box is set to preset 2 first, so index 0 afterwards can only come from the load.
    page->presetBox(0)->setCurrentIndex(2);
    pad.model.setFields(ProfileModel::Section::Triggers, record);
    page->loadTriggerProfile();
    for (int side : {0, 1}) {
        QCOMPARE(page->presetBox(side)->currentIndex(), 0);
        const QPoint a = page->curveArea(side)->pointA()->pos();
        // Choosing the default preset then leaves point A where it is, because the curve already
        // matches that preset.
        page->presetBox(side)->setCurrentIndex(1);
        QCOMPARE(page->curveArea(side)->pointA()->pos(), a);
    }
}

void TriggerPageTest::presetMovesThePoints()
{
    struct Case {
        int index;
        Curve expected;
    };
    // Preset 3 is preset 2 with X and Y swapped. The last case, the default, leaves the points at
    // 33/34 and 66/67 for the custom check below.
    for (const Case& c : {Case{2, {20, 66, 33, 80}}, Case{3, {66, 20, 80, 33}}, Case{1, {33, 34, 66, 67}}}) {
        page->presetBox(1)->setCurrentIndex(c.index);
        QCOMPARE(page->curveArea(1)->curve(), c.expected);
    }
    // Custom (0) leaves the points where they are.
    page->presetBox(1)->setCurrentIndex(0);
    QCOMPARE(page->curveArea(1)->curve(), (Curve{33, 34, 66, 67}));
}

void TriggerPageTest::barLabel_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left 255: top of the bar") << 0 << 255 << true;
    QTest::newRow("right 255") << 1 << 255 << true;
    QTest::newRow("left 128") << 0 << 128 << true;
    QTest::newRow("right 0: bottom") << 1 << 0 << true;
    QTest::newRow("left 256: ignored") << 0 << 256 << false;
    QTest::newRow("right -1: ignored") << 1 << -1 << false;
}

void TriggerPageTest::barLabel()
{
    QFETCH(int, side);
    QFETCH(int, value);
    QFETCH(bool, moves);
    // 60 first puts the label at a known height, so an ignored value can be seen not to move it.
    page->SetTriggerDatBackFunc(side, 60);
    QLabel* label = page->liveLabel(side);
    const QPoint before = label->pos();
    page->SetTriggerDatBackFunc(side, value);
    const QRect bar = page->liveBar(side)->geometry();
    // 256 and -1 lie outside the bar's 0 to 255, so the label keeps both its place and the text
    // 60.
    if (!moves) {
        QCOMPARE(label->pos(), before);
        QCOMPARE(label->text(), QStringLiteral("60"));
        return;
    }
    QCOMPARE(label->text(), QString::number(value));
    // The label only slides vertically. At 255 its top meets the bar's top, at 0 its bottom meets
    // the bar's bottom, and it never leaves the bar.
    QCOMPARE(label->x(), before.x());
    if (value == 255)
        QCOMPARE(label->y(), bar.y());
    QVERIFY(label->y() >= bar.y() && label->geometry().bottom() <= bar.bottom());
    if (value == 0)
        QCOMPARE(label->geometry().bottom(), bar.bottom());
}

void TriggerPageTest::liveValuesOnlyWhileShown()
{
    // Sets the bar directly, then sends a change through the handler that ignores hidden pages.
    page->SetTriggerDatBackFunc(0, 10);
    page->hide();
    page->onTriggerValueChanged(0, 99);
    QCOMPARE(page->liveBar(0)->value(), 10);
    // Once shown, both sides take the new readings.
    page->show();
    page->onTriggerValueChanged(0, 99);
    QCOMPARE(page->liveBar(0)->value(), 99);
    page->onTriggerValueChanged(1, 42);
    QCOMPARE(page->liveBar(1)->value(), 42);
}

void TriggerPageTest::saveWithoutControllerIsReported()
{
    QString why;
    // A threshold edit marks the section edited, so the save below has something to send.
    page->thresholdSlider(TriggerPage::kLeft)->setValue(33);
    QVERIFY(pad.model.edited(ProfileModel::Section::Triggers));
    QVERIFY2(pad.command(QStringLiteral("unplug"), &why), qPrintable(why));
    const int notConfirmed = pad.watcher.notConfirmed;
    const int begun = pad.watcher.begun;
    page->saveBtn->click();
    QVERIFY(pad.waitForSave());
    // With the controller unplugged, the save still begins once, and the missing confirmation is
    // reported within 5 seconds.
    QCOMPARE(pad.watcher.begun, begun + 1);
    QVERIFY(QTest::qWaitFor([&] { return pad.watcher.notConfirmed > notConfirmed; }, 5000));
    // Plugged back in, so the controller is connected again afterwards.
    QVERIFY2(pad.command(QStringLiteral("plug"), &why), qPrintable(why));
}

QTEST_MAIN(TriggerPageTest)
#include "tst_triggerpage.moc"
