// The stick, trigger and motion pages together: a profile JSON import
// refreshes all three, and one save then writes the imported values.
#include <QComboBox>
#include <QJsonObject>
#include <QPushButton>
#include <QtTest>

#include "analog/curvearea.h"
#include "analog/valueslider.h"
#include "analog_pad.h"
#include "keypickers/stickdirectionpicker.h"
#include "motion/motionpage.h"
#include "profilefields.h"
#include "profilejson.h"
#include "rangeslider.h"
#include "sticks/stickpage.h"
#include "switchcontrol.h"
#include "triggers/triggerpage.h"

namespace {

// Sets the value at a dotted field path ("stick.left.stickX.x0") in root.
void setAt(QJsonObject& root, const QStringList& path, int value)
{
    // Last path segment: the value goes straight into this object and replaces any value already
    // under that key.
    if (path.size() == 1) {
        root.insert(path.first(), value);
        return;
    }
    // QJsonObject values are copies, so the child is taken out, changed by the recursive call and
    // put back. Without the insert below, the change would be lost. A missing segment yields an
    // empty object, so the path is created as needed.
    QJsonObject child = root.value(path.first()).toObject();
    setAt(child, path.mid(1), value);
    root.insert(path.first(), child);
}

// One imported field: its dotted path, looked up with profileFieldByPath, and the value setAt
// writes there.
struct Imported {
    const char* path;
    int value;
};
// In range for the controls, different from the factory and from profile 2.
const Imported kImported[] = {
    {"stick.left.stickX.deadZone", 21},      {"stick.left.stickX.sensitivity", 88},
    {"stick.left.stickX.x0", 15},            {"stick.left.stickX.x1", 85},
    {"stick.left.stickX.reverseX", 1},       {"stick.left.stickY.deadZone", 21},
    {"stick.left.stickY.sensitivity", 88},   {"stick.left.stickY.y0", 43},
    {"stick.left.stickY.y1", 57},            {"stick.left.stickY.reverseY", 0},
    {"stick.left.other.shapeDeadZone", 1},   {"stick.left.other.outputMaxValue", 64},
    {"stick.left.other.curveApplication", 1}, {"stick.left.other.curveApplicationKey", 169},
    {"stick.left.other.lineCorrection", 1},  {"stick.right.stickX.x0", 30},
    {"stick.right.stickX.x1", 70},           {"stick.right.stickY.y0", 30},
    {"stick.right.stickY.y1", 70},           {"stick.right.stickX.deadZone", 4},
    {"stick.right.stickY.deadZone", 4},      {"stick.right.stickX.sensitivity", 96},
    {"stick.right.stickY.sensitivity", 96},  {"trigger.left.startValue", 7},
    {"trigger.left.stopValue", 93},          {"trigger.left.x0", 25},
    {"trigger.left.y0", 43},                 {"trigger.left.x1", 75},
    {"trigger.left.y1", 80},                 {"trigger.left.enableMacro", 1},
    {"trigger.left.macroThreshold", 99},     {"trigger.right.startValue", 2},
    {"trigger.right.stopValue", 98},         {"trigger.right.macroThreshold", 201},
    {"motionSensing.sensitivity", 640},      {"motionSensing.enabled", 1},
    {"motionSensing.enableMapping", 1},      {"motionSensing.triggerMode", 2},
    {"motionSensing.deadZone", 33},          {"motionSensing.mappingMode", 2},
    {"motionSensing.triggerKey", 163},
};

} // namespace

class AnalogPagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void importRefreshesThePagesAndOneSaveWritesIt();

private:
    // Started once in initTestCase from the factory state; the single test builds all its pages on
    // it.
    AnalogPad pad;
};

void AnalogPagesTest::initTestCase()
{
    QString why;
    QVERIFY2(pad.start(kvpad::factoryState(), &why), qPrintable(why));
}

void AnalogPagesTest::importRefreshesThePagesAndOneSaveWritesIt()
{
    // Stands in for the main window. The pages are its children, so they go when it goes at the
    // end of the test.
    QWidget window;
    window.resize(1400, 800);
    // Installed before the pages, because services() hands each page whatever picker is installed
    // at the time it is called.
    pad.installStickPicker(window);
    auto* sticks = new StickPage(pad.services(), &window);
    auto* triggers = new TriggerPage(pad.services(), &window);
    auto* motion = new MotionPage(pad.services(), &window);
    for (PageBase* page : std::initializer_list<PageBase*>{sticks, triggers, motion})
        pad.connectSave(page);
    // All three pages share one area. After the hides below, only the motion page is shown; the
    // trigger page stays hidden and the stick page is shown later.
    for (QWidget* page : std::initializer_list<QWidget*>{sticks, triggers, motion})
        page->setGeometry(0, 72, 1400, 728);
    window.show();
    sticks->hide();
    triggers->hide();
    QVERIFY(pad.openProfile(2));

    // Exported from the controller, changed, imported: the way a user does it.
    QJsonObject root;
    QVERIFY(exportProfileJson(root, 2));
    // Each path must name a known field, or the test fails with that path; the field's own split
    // path then drives setAt.
    for (const Imported& i : kImported) {
        const ProfileField* f = profileFieldByPath(QLatin1String(i.path));
        QVERIFY2(f, i.path);
        setAt(root, f->path, i.value);
    }
    ImportedProfile imported;
    QVERIFY(importProfileJson(root, imported));
    pad.model.applyImport(imported);
    // What the import changed shows as not yet saved.
    using Section = ProfileModel::Section;
    for (Section s : {Section::Sticks, Section::Triggers, Section::Motion})
        QVERIFY2(pad.model.edited(s), qPrintable(ProfileModel::sectionName(s)));
    // No path in kImported belongs to the keys section, so that section must stay unedited.
    QVERIFY(!pad.model.edited(Section::Keys));

    // Shown at once where the page is shown, on the next show elsewhere.
    QVERIFY(motion->mappingButton(MotionPage::RightStick)->isChecked());
    QCOMPARE(motion->sensitivitySlider()->value(), 640);
    QCOMPARE(motion->current().triggerKey, 163);
    // The trigger page is still hidden, yet it already holds the imported left curve (x0 25, y0
    // 43, x1 75, y1 80) and the right threshold 201.
    QCOMPARE(triggers->curveArea(0)->curve(), (Curve{25, 43, 75, 80}));
    QCOMPARE(triggers->thresholdSlider(1)->value(), 201);
    motion->hide();
    sticks->show();
    // The stick page is checked only once shown; its range's lower value is the imported left X
    // dead zone, 21.
    QCOMPARE(sticks->rangeSlider()->lowerValue(), 21);
    // The curve pairs the X axis' points with the Y axis' values: A is stickX x0 15 with stickY y0
    // 43, and B is x1 85 with y1 57.
    QCOMPARE(sticks->curveArea()->curve(), (Curve{15, 43, 85, 57}));
    // shapeDeadZone 1 and curveApplication 1 pick the second button in each group; reverseX and
    // lineCorrection turn their switches on.
    QVERIFY(sticks->shapeButton(1)->isChecked());
    QVERIFY(sticks->curveModeButton(1)->isChecked());
    QVERIFY(sticks->xInvertSwitch()->isToggled());
    QVERIFY(sticks->lineFixSwitch()->isToggled());

    // Nothing was written by the import itself.
    QCOMPARE(int(pad.profile(2).sticks[0].x.deadZone), int(kvpad::factoryProfile().sticks[0].x.deadZone));

    // One page's save writes what the import changed on all three, in one
    // bracket.
    const uint64_t before = pad.controller()->receivedReports();
    triggers->saveBtn->click();
    QVERIFY(pad.waitForSave());
    int brackets = 0;
    // Reports with code 0x5D are counted; the test wants exactly one among the save's reports.
    for (const auto& r : pad.controller()->receivedSince(before))
        brackets += r.code == 0x5D;
    QCOMPARE(brackets, 1);
    for (Section s : {Section::Sticks, Section::Triggers, Section::Motion})
        QVERIFY2(!pad.model.edited(s), qPrintable(ProfileModel::sectionName(s)));
    const kvpad::Profile p = pad.profile(2);
    QCOMPARE(int(p.sticks[0].x.deadZone), 21);
    QCOMPARE(int(p.sticks[0].x.c0), 15);
    QCOMPARE(int(p.sticks[0].y.c0), 43);
    QCOMPARE(int(p.sticks[0].y.c1), 57);
    QCOMPARE(int(p.sticks[0].x.reverse), 1);
    QCOMPARE(int(p.sticks[0].other.outDeadZone), 1);
    QCOMPARE(int(p.sticks[0].other.maxOutput), 64);
    QCOMPARE(int(p.sticks[0].other.curve), 1);
    QCOMPARE(int(p.sticks[0].other.curveKey), 169);
    QCOMPARE(int(p.sticks[0].other.lineFix), 1);
    // Besides the axis values, the left stick's linear start and end are expected to carry the
    // imported X dead zone 21 and sensitivity 88.
    QCOMPARE(int(p.sticks[0].linear.startValue), 21);
    QCOMPARE(int(p.sticks[0].linear.endValue), 88);
    // The right stick gets only the fields kImported names for it: points 30/70 and dead zone 4.
    QCOMPARE(int(p.sticks[1].x.c0), 30);
    QCOMPARE(int(p.sticks[1].y.c1), 70);
    QCOMPARE(int(p.sticks[1].x.deadZone), 4);
    QCOMPARE(int(p.triggers[0].startValue), 7);
    QCOMPARE(int(p.triggers[0].y0), 43);
    QCOMPARE(int(p.triggers[0].enableMacro), 1);
    QCOMPARE(int(p.triggers[0].macroThreshold), 99);
    QCOMPARE(int(p.triggers[1].stopValue), 98);
    QCOMPARE(int(p.triggers[1].macroThreshold), 201);
    // Motion sensitivity 640 exceeds 255 and is still expected back exactly.
    QCOMPARE(int(p.motion.sensitivity), 640);
    QCOMPARE(int(p.motion.triggerMode), 2);
    QCOMPARE(int(p.motion.deadZone), 33);
    QCOMPARE(int(p.motion.mappingMode), 2);
    QCOMPARE(int(p.motion.triggerKey), 163);
}

QTEST_MAIN(AnalogPagesTest)
#include "tst_analogpages.moc"
