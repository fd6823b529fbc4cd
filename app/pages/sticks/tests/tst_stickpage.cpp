// The stick page through its widgets, against the virtual controller.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QtTest>

#include <type_traits>

#include "analog/curvearea.h"
#include "analog/rangemarkers.h"
#include "analog/valueslider.h"
#include "analog_pad.h"
#include "keypickers/stickdirectionpicker.h"
#include "profilefields.h"
#include "rangeslider.h"
#include "settings.h"
#include "curvepoint.h"
#include "stickview.h"
#include "sticks/stickpage.h"
#include "switchcontrol.h"

// The controller, the window and the picker live for the whole run, while init builds a fresh page
// on profile 2 for each test and cleanup deletes it; what a test saves into the controller stays
// there for the tests after it.
class StickPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithTheProfilesValues();
    void resetThenSaveSendsTheDefaults();
    void savingOneStickLeavesTheOther_data();
    void savingOneStickLeavesTheOther();
    void leftRightLeftKeepsUnsavedEdits();
    void defaultCurveLoadsAsCustom();
    void presetsMoveThePoints_data();
    void presetsMoveThePoints();
    void curveEnds_data();
    void curveEnds();
    void keyModesSaveTheirKey_data();
    void keyModesSaveTheirKey();
    void pickerOpensUnderTheModeButtons();
    void valuesOutsideTheControls();
    void withoutPickerTheKeyIsKept();
    void maxOutputBubbleHidesEndLabels();
    void liveViewFollowsTheSelectedStick();
    void readBackWhileShownShowsTheNewValues();
    void shapePictureFollowsTheShape();

private:
    void select(int stick);
    // Reads the controller's own copy of a stick, not the model's, so a check sees what a save
    // actually wrote; which is 0 for the left stick and 1 for the right.
    kvpad::Stick stick(int profileNo, int which) const { return pad.profile(profileNo).sticks[size_t(which)]; }

    AnalogPad pad;
    QWidget window;
    StickDirectionPicker* picker = nullptr;
    StickPage* page = nullptr;
};

namespace {

// Profile 2: both sticks away from the factory values and inside the
// controls' ranges.
kvpad::ControllerState startState()
{
    // Starting from the factory state leaves every profile but profile 2 at factory values, which
    // savingOneStickLeavesTheOther relies on for profiles 1 and 4.
    kvpad::ControllerState s = kvpad::factoryState();
    // profiles[1] is the one the tests open and read as profile 2.
    kvpad::Stick& l = s.profiles[1].sticks[0];
    // Fields in the order the tests read them: dead zone, sensitivity, c0, c1, reverse; the page
    // shows x's 12 and 90 as the range 12-90, and x.c0, y.c0, x.c1, y.c1 as the curve {20, 25, 80,
    // 70}.
    l.x = {12, 90, 20, 80, 1};
    l.y = {12, 90, 25, 70, 0};
    // Read as shape 2 (ellipse), max output 77, curve mode 2 (hold) with a key, and line fix on.
    l.other = {2, 77, 2, 169, 1};
    kvpad::Stick& r = s.profiles[1].sticks[1];
    // The right stick shows range 3-97 and curve {40, 45, 60, 65}; only y is inverted.
    r.x = {3, 97, 40, 60, 0};
    r.y = {3, 97, 45, 65, 1};
    // Square shape, max output 55 and mode 0, so the right stick shows no key indicator.
    r.other = {1, 55, 0, 0, 0};
    return s;
}

} // namespace

void StickPageTest::initTestCase()
{
    QString why;
    // A failed start puts the controller's reason into the failure message.
    QVERIFY2(pad.start(startState(), &why), qPrintable(why));
    window.resize(1400, 800);
    // The picker belongs to the window, not the page, so it outlives each page; init connects it
    // to every new one.
    picker = pad.installStickPicker(window);
    window.show();
}

void StickPageTest::init()
{
    page = new StickPage(pad.services(), &window);
    pad.connectSave(page);
    // The page sits 72 pixels below the window's top, so positions compared in window coordinates
    // must go through mapTo.
    page->setGeometry(0, 72, 1400, 728);
    connect(picker, &StickDirectionPicker::onStickKeyChosen, page, &StickPage::keySelectClick);
    QVERIFY(pad.openProfile(2));
    page->show();
}

void StickPageTest::cleanup()
{
    // Hiding the picker first keeps one opened in a test from still being visible when the next
    // test checks isVisible.
    picker->hide();
    delete page;
    page = nullptr;
}

void StickPageTest::select(int which)
{
    (which == 0 ? page->leftButton() : page->rightButton())->click();
    // Checking the switch here makes a failed click fail at the click, not at a later value.
    QCOMPARE(page->displayedStick(), which);
}

void StickPageTest::opensWithTheProfilesValues()
{
    QCOMPARE(page->rangeSlider()->lowerValue(), 12);
    QCOMPARE(page->rangeSlider()->upperValue(), 90);
    QCOMPARE(page->curveArea()->curve(), (Curve{20, 25, 80, 70}));
    QVERIFY(page->shapeButton(2)->isChecked());
    QCOMPARE(page->maxOutputSlider()->value(), 77);
    QVERIFY(page->curveModeButton(2)->isChecked());
    QVERIFY(page->xInvertSwitch()->isToggled());
    QVERIFY(!page->yInvertSwitch()->isToggled());
    QVERIFY(page->lineFixSwitch()->isToggled());
    // Hold mode with a key shows the indicator, and its style sheet names the expected picture.
    QVERIFY(page->keyIndicator()->isVisible());
    QVERIFY(page->keyIndicator()->styleSheet().contains(QStringLiteral("keyPad_slices")));

    select(1);
    QCOMPARE(page->rangeSlider()->lowerValue(), 3);
    QCOMPARE(page->curveArea()->curve(), (Curve{40, 45, 60, 65}));
    QVERIFY(page->shapeButton(1)->isChecked());
    QVERIFY(page->curveModeButton(0)->isChecked());
    QVERIFY(!page->keyIndicator()->isVisible());
    QVERIFY(page->yInvertSwitch()->isToggled());
}

// Profile 3 is reset on both sticks and saved, then checked three ways: the controller's record,
// the profile's INI file and a fresh page.
void StickPageTest::resetThenSaveSendsTheDefaults()
{
    QVERIFY(pad.openProfile(3));
    for (int which : {0, 1}) {
        select(which);
        // resetClick acts on the displayed stick only, so each stick is selected first.
        page->resetClick();
    }
    page->saveBtn->click();
    QVERIFY(pad.waitForSave());

    for (int which : {0, 1}) {
        const kvpad::Stick s = stick(3, which);
        // The defaults traced: start 10 and end 100 go out as dead zone 10 and sensitivity 100 on
        // both axes, and curve {33, 34, 66, 67} as x.c0 33, y.c0 34, x.c1 66, y.c1 67.
        QCOMPARE(int(s.linear.startValue), 10);
        QCOMPARE(int(s.linear.endValue), 100);
        QCOMPARE(int(s.linear.reversalX), 0);
        QCOMPARE(int(s.linear.reversalY), 0);
        QCOMPARE(int(s.other.outDeadZone), 0);
        QCOMPARE(int(s.other.maxOutput), 100);
        QCOMPARE(int(s.other.curve), 0);
        QCOMPARE(int(s.other.curveKey), 0);
        QCOMPARE(int(s.other.lineFix), 0);
        QCOMPARE(int(s.x.deadZone), 10);
        QCOMPARE(int(s.x.sensitivity), 100);
        QCOMPARE(int(s.x.c0), 33);
        QCOMPARE(int(s.x.c1), 66);
        QCOMPARE(int(s.x.reverse), 0);
        QCOMPARE(int(s.y.deadZone), 10);
        QCOMPARE(int(s.y.c0), 34);
        QCOMPARE(int(s.y.c1), 67);
        QCOMPARE(int(s.y.reverse), 0);
    }
    // The profile's INI file holds the same.
    QSettings ini(profileIniPath(3), QSettings::IniFormat);
    // stickIniKey takes a stick index and a StickSettings member; the right stick's yX1 holds 67,
    // the default curve's last value.
    QCOMPARE(ini.value(stickIniKey(1, &StickSettings::yX1)).toInt(), 67);
    QCOMPARE(ini.value(stickIniKey(0, &StickSettings::startValue)).toInt(), 10);
    // Profile 2 kept its own values.
    QCOMPARE(int(stick(2, 0).x.c0), 20);

    // Reopened: exactly the saved values, on both sticks.
    delete page;
    page = new StickPage(pad.services(), &window);
    pad.connectSave(page);
    page->setGeometry(0, 72, 1400, 728);
    // Blanking both model records before openProfile proves that the fresh page's values come from
    // profile 3's read-back, not from what the model still held.
    pad.model.setStickSettings(0, StickSettings{});
    pad.model.setStickSettings(1, StickSettings{});
    QVERIFY(pad.openProfile(3));
    page->show();
    for (int which : {0, 1}) {
        select(which);
        QCOMPARE(page->rangeSlider()->lowerValue(), 10);
        QCOMPARE(page->rangeSlider()->upperValue(), 100);
        QVERIFY(page->shapeButton(0)->isChecked());
        QCOMPARE(page->maxOutputSlider()->value(), 100);
        QVERIFY(page->curveModeButton(0)->isChecked());
        QCOMPARE(page->curveArea()->curve(), (Curve{33, 34, 66, 67}));
        QVERIFY(!page->xInvertSwitch()->isToggled());
        QVERIFY(!page->yInvertSwitch()->isToggled());
        QVERIFY(!page->lineFixSwitch()->isToggled());
    }
}

void StickPageTest::savingOneStickLeavesTheOther_data()
{
    QTest::addColumn<int>("profileNo");   // one still in its factory state
    QTest::addColumn<int>("edited");
    // Profile 1 edits the left stick and profile 4 the right.
    QTest::newRow("left edited") << 1 << 0;
    QTest::newRow("right edited") << 4 << 1;
}

// The read-back fills a stick's range from its dead zone, and the save writes
// every copy of both sticks: the factory memory must agree with itself and
// fit the page, or a save rewrites the stick the user did not touch.
void StickPageTest::savingOneStickLeavesTheOther()
{
    QFETCH(int, profileNo);
    QFETCH(int, edited);
    // Byte comparison is only sound without padding bytes, which this assert rules out at compile
    // time.
    static_assert(std::has_unique_object_representations_v<kvpad::Stick>, "compared byte for byte");
    auto bytes = [](const kvpad::Stick& s) { return QByteArray(reinterpret_cast<const char*>(&s), sizeof s); };
    const int other = 1 - edited;
    QVERIFY(pad.openProfile(profileNo));
    // Taken before the page touches anything, so any later change to the untouched stick shows up.
    const QByteArray before = bytes(stick(profileNo, other));
    // Both sticks shown, only one changed.
    select(other);
    select(edited);
    // The lower end 20 must go out as the edited stick's linear.startValue.
    page->rangeSlider()->setLowerValue(20);
    page->saveBtn->click();
    QVERIFY(pad.waitForSave());
    QCOMPARE(int(stick(profileNo, edited).linear.startValue), 20);
    QCOMPARE(bytes(stick(profileNo, other)), before);
}

void StickPageTest::leftRightLeftKeepsUnsavedEdits()
{
    page->rangeSlider()->setLowerValue(31);
    page->curveArea()->setCurve(Curve{5, 6, 95, 94});
    page->maxOutputSlider()->setValue(42);
    page->shapeButton(1)->click();
    // Switching sticks keeps the left edits outside the controller; the right stick still shows
    // its own lower value 3.
    select(1);
    QCOMPARE(page->rangeSlider()->lowerValue(), 3);   // the right stick's own
    page->maxOutputSlider()->setValue(11);
    select(0);
    QCOMPARE(page->rangeSlider()->lowerValue(), 31);
    QCOMPARE(page->curveArea()->curve(), (Curve{5, 6, 95, 94}));
    QCOMPARE(page->maxOutputSlider()->value(), 42);
    QVERIFY(page->shapeButton(1)->isChecked());
    // A tab change keeps them too.
    page->hide();
    page->show();
    // Showing again must not reload the profile's 77 over the unsaved 42.
    QCOMPARE(page->maxOutputSlider()->value(), 42);
    select(1);
    QCOMPARE(page->maxOutputSlider()->value(), 11);
    // Nothing reached the controller.
    QCOMPARE(int(stick(2, 0).x.deadZone), 12);
}

// A curve equal to the default preset still loads as custom (index 0), even when the box showed
// another preset; choosing default afterwards moves neither point.
void StickPageTest::defaultCurveLoadsAsCustom()
{
    StickSettings s = pad.model.stickSettings(0);
    s.xX0 = 33;
    s.yX0 = 34;
    s.xX1 = 66;
    s.yX1 = 67;
    page->presetBox()->setCurrentIndex(2);
    page->loadPage(s);
    QCOMPARE(page->presetBox()->currentIndex(), 0);
    // Pixel positions are compared, not the curve, so that choosing the preset must not move a
    // point even by rounding.
    const QPoint a = page->curveArea()->pointA()->pos();
    const QPoint b = page->curveArea()->pointB()->pos();
    page->presetBox()->setCurrentIndex(1);
    QCOMPARE(page->curveArea()->pointA()->pos(), a);
    QCOMPARE(page->curveArea()->pointB()->pos(), b);
}

void StickPageTest::presetsMoveThePoints_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<Curve>("expected");
    // Slow is fast with x and y swapped: {20, 66, 33, 80} becomes {66, 20, 80, 33}.
    QTest::newRow("fast") << 2 << Curve{20, 66, 33, 80};
    QTest::newRow("slow") << 3 << Curve{66, 20, 80, 33};
    QTest::newRow("default") << 1 << Curve{33, 34, 66, 67};
}

void StickPageTest::presetsMoveThePoints()
{
    QFETCH(int, index);
    QFETCH(Curve, expected);
    // No preset has this curve, so each expected value can only come from the chosen preset.
    page->curveArea()->setCurve(Curve{1, 2, 3, 4});
    // Passing through index 0 makes the next setCurrentIndex a real change, so the preset applies
    // even if the box was already on it.
    page->presetBox()->setCurrentIndex(0);
    page->presetBox()->setCurrentIndex(index);
    QCOMPARE(page->curveArea()->curve(), expected);
    // Back to custom moves nothing.
    page->presetBox()->setCurrentIndex(0);
    QCOMPARE(page->curveArea()->curve(), expected);
}

void StickPageTest::curveEnds_data()
{
    QTest::addColumn<Curve>("curve");
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    // The mapping traced: value 0 gives x 0 but y 271, value 100 gives x 270 and y 0, and 50 gives
    // 135 on both axes.
    QTest::newRow("A at 0/0, B at 100/100") << Curve{0, 0, 100, 100} << QPoint(0, 271) << QPoint(270, 0);
    QTest::newRow("equal points") << Curve{50, 50, 50, 50} << QPoint(135, 135) << QPoint(135, 135);
    QTest::newRow("both at 0") << Curve{0, 0, 0, 0} << QPoint(0, 271) << QPoint(0, 271);
}

void StickPageTest::curveEnds()
{
    QFETCH(Curve, curve);
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    StickSettings s = pad.model.stickSettings(0);
    s.xX0 = curve.ax;
    s.yX0 = curve.ay;
    s.xX1 = curve.bx;
    s.yX1 = curve.by;
    page->loadPage(s);
    QCOMPARE(page->curveArea()->pointA()->pos(), a);
    QCOMPARE(page->curveArea()->pointB()->pos(), b);
    StickSettings back;
    // storePage must give back the same numbers, so the pixel mapping has to round-trip at 0, at
    // 100 and with equal points.
    page->storePage(back);
    QCOMPARE((Curve{back.xX0, back.yX0, back.xX1, back.yX1}), curve);
}

void StickPageTest::keyModesSaveTheirKey_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expectedKey");
    // A key chosen first, then "持续": the key is not saved.
    QTest::newRow("always after a key") << 0 << 0;
    // Toggle and hold save the key chosen as R, which the controller holds as 169; mode 0 saves
    // key 0.
    QTest::newRow("toggle with R") << 1 << 169;
    QTest::newRow("hold with R") << 2 << 169;
}

void StickPageTest::keyModesSaveTheirKey()
{
    QFETCH(int, mode);
    QFETCH(int, expectedKey);
    QVERIFY(pad.openProfile(4));
    // The picker opens aimed at the displayed stick, here the left one, 0.
    page->curveModeButton(1)->click();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->target, 0);
    // The R button is found by its "bkey" property; confirming hides the picker and gives the
    // indicator a style sheet.
    for (QPushButton* b : picker->keyButtons())
        if (b->property("bkey").toString() == QLatin1String("R"))
            b->setChecked(true);
    picker->selectClick();
    QVERIFY(!picker->isVisible());
    QVERIFY(!page->keyIndicator()->styleSheet().isEmpty());
    page->curveModeButton(mode)->click();
    // Hidden again in case the mode click reopened the picker, before saving.
    picker->hide();
    page->saveBtn->click();
    QVERIFY(pad.waitForSave());
    QCOMPARE(int(stick(4, 0).other.curve), mode);
    QCOMPARE(int(stick(4, 0).other.curveKey), expectedKey);
    QCOMPARE(page->keyIndicator()->isVisible(), mode != 0);
}

void StickPageTest::pickerOpensUnderTheModeButtons()
{
    // Set to 1 first, so the check below shows the page pointing the picker at the displayed left
    // stick.
    picker->target = 1;
    page->curveModeButton(2)->click();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->target, 0);
    const QWidget* frame = page->curveModeFrame();
    const QPoint frameBottomRight = frame->mapTo(&window, QPoint(frame->width(), frame->height()));
    // geometry().right() is inclusive, hence +1: the picker's right edge meets the frame's right
    // edge, and its top is 10 pixels below the frame.
    QCOMPARE(picker->geometry().right() + 1, frameBottomRight.x());
    QCOMPARE(picker->y(), frameBottomRight.y() + 10);
    // A stick change closes it.
    picker->hide();   // the picker disables the window while shown
    page->curveModeButton(2)->click();
    QVERIFY(picker->isVisible());
    page->onStickButtonClicked();   // same stick: nothing happens
    QVERIFY(picker->isVisible());
    // setChecked sends no click, so the slot is called by hand.
    page->rightButton()->setChecked(true);
    page->onStickButtonClicked();
    QVERIFY(!picker->isVisible());
    // A hidden page does not open it.
    page->hide();
    page->curveModeButton(1)->click();
    QVERIFY(!picker->isVisible());
}

void StickPageTest::valuesOutsideTheControls()
{
    // The factory record's curve points (64, 192) and values a file can hold.
    StickSettings s{};
    s.startValue = -20;
    s.endValue = 300;
    s.xX0 = 64;
    s.yX0 = 192;
    s.xX1 = -1;
    s.yX1 = 100000;
    s.outDeadZone = 7;
    s.maxOutput = 255;
    s.curve = 9;
    s.curveKey = 12345;
    s.reversalX = 2;
    s.lineFix = -1;
    // storePage shows what the widgets kept: start -20 becomes 0, end 300 becomes 100; curve 64
    // stays, 192 and 100000 become 100, -1 becomes 0; max 255 becomes 100; shape 7 and mode 9 fall
    // back to 0, and key 12345 to 0; reversal 2 and line fix -1 read as off.
    page->loadPage(s);
    StickSettings shown;
    page->storePage(shown);
    QCOMPARE(shown.startValue, 0);
    QCOMPARE(shown.endValue, 100);
    QCOMPARE((Curve{shown.xX0, shown.yX0, shown.xX1, shown.yX1}), (Curve{64, 100, 0, 100}));
    QCOMPARE(shown.outDeadZone, 0);
    QCOMPARE(shown.maxOutput, 100);
    QCOMPARE(shown.curve, 0);
    QCOMPARE(shown.curveKey, 0);
    QCOMPARE(shown.reversalX, 0);
    QCOMPARE(shown.lineFix, 0);
}

void StickPageTest::withoutPickerTheKeyIsKept()
{
    // A copy of the services with no picker, so this page has none while the shared picker stays
    // connected elsewhere.
    PageServices bare = pad.services();
    bare.stickPicker = nullptr;
    StickPage lone(bare, &window);
    lone.setGeometry(0, 72, 1400, 728);
    lone.show();
    StickSettings s = pad.model.stickSettings(0);
    s.curve = 2;
    s.curveKey = 169;
    lone.loadPage(s);
    lone.curveModeButton(1)->click();   // no picker to open: nothing happens
    QVERIFY(!picker->isVisible());
    lone.keySelectClick(QStringLiteral("R"));
    StickSettings shown = s;
    lone.storePage(shown);
    // With no picker the mode changes but the loaded key 169 stays, even after keySelectClick;
    // only mode 0 clears it to 0.
    QCOMPARE(shown.curve, 1);
    QCOMPARE(shown.curveKey, 169);
    lone.curveModeButton(0)->click();
    lone.storePage(shown);
    QCOMPARE(shown.curveKey, 0);
}

void StickPageTest::maxOutputBubbleHidesEndLabels()
{
    ValueSlider* v = page->maxOutputSlider();
    // At 0 the bubble sits over the minimum label, which hides; at 100 the maximum label hides; at
    // 50 both show.
    v->setValue(0);
    QVERIFY(v->minimumLabel()->isHidden());
    QVERIFY(!v->maximumLabel()->isHidden());
    QCOMPARE(v->bubbleLabel()->text(), QStringLiteral("0%"));
    v->setValue(100);
    QVERIFY(!v->minimumLabel()->isHidden());
    QVERIFY(v->maximumLabel()->isHidden());
    v->setValue(50);
    QVERIFY(!v->minimumLabel()->isHidden() && !v->maximumLabel()->isHidden());
}

void StickPageTest::liveViewFollowsTheSelectedStick()
{
    // Stick 0 is the left one. 256 axis values over the view's 313 pixels: 0
    // at the left or top edge, 128 in the middle (156), 255 one step short of
    // the far edge.
    CurvePoint* dot = page->liveMarker();
    page->onStickValueChanged(0, 0, 255);
    // Pixel = value × 313 / 256, rounded down: 255 gives 311, 128 gives 156 and 64 gives 78.
    QCOMPARE(dot->pos(), QPoint(0, 311));
    // Data for the stick not displayed leaves the marker where it is.
    page->onStickValueChanged(1, 128, 128);   // the right stick: not shown
    QCOMPARE(dot->pos(), QPoint(0, 311));
    select(1);
    page->onStickValueChanged(1, 128, 64);
    QCOMPARE(dot->pos(), QPoint(156, 78));
    page->onStickValueChanged(1, 999, -5);   // stays inside the view
    QVERIFY(page->liveView()->rect().contains(dot->pos()));
}

void StickPageTest::readBackWhileShownShowsTheNewValues()
{
    page->rangeSlider()->setLowerValue(44);   // an unsaved edit
    QVERIFY(pad.openProfile(2));                // read back while shown
    // Reading back while shown replaces the unsaved 44 with the profile's 12.
    QCOMPARE(page->rangeSlider()->lowerValue(), 12);
    page->hide();
    // Hiding afterwards leaves the model at 12, so the old edit is not stored back.
    QCOMPARE(pad.model.stickSettings(0).startValue, 12);
}

void StickPageTest::shapePictureFollowsTheShape()
{
    struct Case {
        int tag;
        const char* file;
    };
    // Circle, tag 0, comes last after the other shapes, so its click is a change too.
    for (const Case& c : {Case{1, "squarerocker.png"}, Case{2, "elrocker.png"}, Case{0, "circle.png"}}) {
        page->shapeButton(c.tag)->click();
        QVERIFY2(page->shapePicture().endsWith(QLatin1String(c.file)), qPrintable(page->shapePicture()));
        // Beyond the file name, the picture must exist at that path.
        QVERIFY2(QFile::exists(page->shapePicture()), qPrintable(page->shapePicture()));
    }
}

// QTEST_MAIN creates the application object the widgets need and runs the private slots in
// declaration order, with init and cleanup around each test.
QTEST_MAIN(StickPageTest)
#include "tst_stickpage.moc"
