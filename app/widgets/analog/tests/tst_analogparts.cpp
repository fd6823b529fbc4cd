// Curve arithmetic, the curve editor, the range markers and the value
// bubble of the analog pages.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QtTest>

#include "analog/curvearea.h"
#include "analog/directionpicker.h"
#include "keypickers/keypictures.h"
#include "keytable.h"
#include "analog/curvemath.h"
#include "analog/rangemarkers.h"
#include "analog/valueslider.h"
#include "rangeslider.h"
#include "curvepoint.h"

namespace {

// The two editors: stick (292 x 292 area, 22 x 21 points) and trigger (210 x
// 209 line overlay, 15 x 16 points).
const CurveGeometry kStick{QSize(292, 292), QSize(22, 21)};
// Spans: stick 270 x 271, trigger 195 x 193.
const CurveGeometry kTrigger{QSize(210, 209), QSize(15, 16)};

// Fields in Layout order: area, line height 292 (the full area), point size, start and end
// markers, A and B before any curve, then the four names.
const CurveArea::Layout kStickLayout{QSize(292, 292), 292,          QSize(22, 21),  QRect(2, 271, 8, 8),
                                     QRect(279, 12, 2, 2), QPoint(10, 50), QPoint(50, 20), "testpoint",
                                     "RockerPointA", "RockerPointB", "endpoint"};

// A press at (5, 5), one move by delta, a release: what a user's drag sends.
void drag(QWidget* w, const QPoint& delta)
{
    // (5, 5) lies inside a point, so the press lands on it.
    const QPoint at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &press);
    const QPoint to = at + delta;
    // The move carries no button of its own but LeftButton held, as a drag does.
    QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &release);
}

} // namespace

// Lets CurveGeometry be a QTest data column.
Q_DECLARE_METATYPE(CurveGeometry)

class AnalogPartsTest : public QObject {
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void everyPercentReadsBack_data();
    void everyPercentReadsBack();
    void outOfRangeAndDegenerate_data();
    void outOfRangeAndDegenerate();
    void presetIndex();
    void bubble_data();
    void bubble();
    void liveAxis_data();
    void liveAxis();

    void curveAreaPlacesAndReads();
    void curveAreaDragKeepsOrder();
    void rangeMarkersFollowHandles();
    void valueSliderEndLabels();
    void keyIndicatorFollowsTheKeyMap_data();
    void keyIndicatorFollowsTheKeyMap();
};

void AnalogPartsTest::positions_data()
{
    QTest::addColumn<CurveGeometry>("g");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("py");
    QTest::addColumn<QPoint>("expected");
    // 0 % gives x 0 and y = 271 - 0, the bottom.
    QTest::newRow("stick A at 0/0: bottom-left") << kStick << 0 << 0 << QPoint(0, 271);
    QTest::newRow("stick B at 100/100: top-right") << kStick << 100 << 100 << QPoint(270, 0);
    // x: 270 * 33 % = 89.1, rounded to 89; y: 271 * 34 % = 92.14, rounded to 92, and 271 - 92 =
    // 179.
    QTest::newRow("stick default A") << kStick << 33 << 34 << QPoint(89, 179);
    QTest::newRow("stick default B") << kStick << 66 << 67 << QPoint(178, 89);
    QTest::newRow("trigger 0/0") << kTrigger << 0 << 0 << QPoint(0, 193);
    QTest::newRow("trigger 100/100") << kTrigger << 100 << 100 << QPoint(195, 0);
    // Halves round up: 195 * 50 % = 97.5 gives 98; 193 * 50 % = 96.5 gives 97, and 193 - 97 = 96.
    QTest::newRow("trigger 50/50") << kTrigger << 50 << 50 << QPoint(98, 96);
}

void AnalogPartsTest::positions()
{
    QFETCH(CurveGeometry, g);
    QFETCH(int, px);
    QFETCH(int, py);
    QFETCH(QPoint, expected);
    QCOMPARE(curvePosition(g, px, py), expected);
}

void AnalogPartsTest::everyPercentReadsBack_data()
{
    QTest::addColumn<CurveGeometry>("g");
    QTest::newRow("stick") << kStick;
    QTest::newRow("trigger") << kTrigger;
}

// 43 % on the trigger's 193-pixel axis is where truncating loses a percent.
void AnalogPartsTest::everyPercentReadsBack()
{
    QFETCH(CurveGeometry, g);
    for (int p = 0; p <= 100; ++p) {
        // Trigger y at 43 %: 193 * 0.43 = 82.99; truncated to 82 it reads back as 42.49, i.e. 42,
        // but rounded to 83 it reads 43.0.
        const QPoint pos = curvePosition(g, p, p);
        QCOMPARE(curvePercentX(g, pos.x()), p);
        QCOMPARE(curvePercentY(g, pos.y()), p);
        // Positions also stay inside the travel.
        QVERIFY(pos.x() >= 0 && pos.x() <= g.spanX());
        QVERIFY(pos.y() >= 0 && pos.y() <= g.spanY());
    }
}

void AnalogPartsTest::outOfRangeAndDegenerate_data()
{
    QTest::addColumn<CurveGeometry>("g");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QPoint>("expectedPos");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expectedPercentX");
    QTest::addColumn<int>("expectedPercentY");
    // 192 clamps to 100. Position 0: x reads 0, and y 0 is offset 271, the top, which reads 100.
    QTest::newRow("percent above 100 stays at the edge") << kStick << 192 << QPoint(270, 0) << 0 << 0 << 100;
    QTest::newRow("negative percent stays at the edge") << kStick << -5 << QPoint(0, 271) << 0 << 0 << 100;
    // x 999 reads 100 after clamping; y 999 gives a negative offset, which reads 0.
    QTest::newRow("position past the end reads 100") << kStick << 0 << QPoint(0, 271) << 999 << 100 << 0;
    // x -9 gives -3.3, clamped to 0; y -9 gives offset 280, i.e. 103, clamped to 100.
    QTest::newRow("negative position reads 0 / 100") << kStick << 0 << QPoint(0, 271) << -9 << 0 << 100;
    // Both spans are 0, so every position is (0, 0) and every read 0.
    QTest::newRow("point as large as the area") << CurveGeometry{QSize(22, 21), QSize(22, 21)} << 50 << QPoint(0, 0)
                                                << 5 << 0 << 0;
    QTest::newRow("point larger than the area") << CurveGeometry{QSize(10, 10), QSize(22, 21)} << 100
                                                << QPoint(0, 0) << 3 << 0 << 0;
    QTest::newRow("empty area") << CurveGeometry{QSize(0, 0), QSize(0, 0)} << 100 << QPoint(0, 0) << 0 << 0 << 0;
}

void AnalogPartsTest::outOfRangeAndDegenerate()
{
    QFETCH(CurveGeometry, g);
    QFETCH(int, percent);
    QFETCH(QPoint, expectedPos);
    QFETCH(int, position);
    QFETCH(int, expectedPercentX);
    QFETCH(int, expectedPercentY);
    QCOMPARE(curvePosition(g, percent, percent), expectedPos);
    QCOMPARE(curvePercentX(g, position), expectedPercentX);
    QCOMPARE(curvePercentY(g, position), expectedPercentY);
}

void AnalogPartsTest::presetIndex()
{
    // The default curve matches row 0 first: it shows as "custom".
    QCOMPARE(curvePresetIndex(kCurvePresets, Curve{33, 34, 66, 67}), 0);
    QCOMPARE(curvePresetIndex(kCurvePresets, Curve{20, 66, 33, 80}), 2);
    QCOMPARE(curvePresetIndex(kCurvePresets, Curve{66, 20, 80, 33}), 3);
    // No row matches, so the custom row comes back.
    QCOMPARE(curvePresetIndex(kCurvePresets, Curve{1, 2, 3, 4}), 0);
    CurvePresets own = kCurvePresets;
    own[0] = Curve{20, 66, 33, 80};
    // With row 0 changed, the default curve matches row 1.
    QCOMPARE(curvePresetIndex(own, Curve{33, 34, 66, 67}), 1);
}

void AnalogPartsTest::bubble_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");
    QTest::newRow("start") << 0 << 0 << 100 << 216 << 4;
    // (100 - 0) * (216 - 16) / 100 + 4 = 204.
    QTest::newRow("end") << 100 << 0 << 100 << 216 << 204;
    QTest::newRow("middle of 0-255") << 128 << 0 << 255 << 271 << 132;
    // 1000 * 284 / 1000 + 4 = 288.
    QTest::newRow("sensitivity 1000") << 1000 << 0 << 1000 << 300 << 288;
    // 500 clamps to 100, the same 204 as the end.
    QTest::newRow("value above the range") << 500 << 0 << 100 << 216 << 204;
    QTest::newRow("empty range") << 3 << 5 << 5 << 216 << 4;
    // qMax(0, 10 - 16) is 0, so every value lands at 4.
    QTest::newRow("slider narrower than its handle") << 50 << 0 << 100 << 10 << 4;
}

void AnalogPartsTest::bubble()
{
    QFETCH(int, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, width);
    QFETCH(int, expected);
    QCOMPARE(sliderBubbleX(value, minimum, maximum, width), expected);
}

void AnalogPartsTest::liveAxis_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");
    // 128 * 313 / 256 = 156.5, truncated by integer division.
    QTest::newRow("centre") << 128 << 313 << 156;
    // 255 * 313 / 256 = 311.8, truncated to 311, inside the width - 1 bound of 312.
    QTest::newRow("full") << 255 << 313 << 311;
    QTest::newRow("zero") << 0 << 313 << 0;
    // 300 clamps to 255, hence 311 as for full.
    QTest::newRow("raw above a byte") << 300 << 313 << 311;
    QTest::newRow("negative raw") << -4 << 313 << 0;
    QTest::newRow("no view") << 128 << 0 << 0;
}

void AnalogPartsTest::liveAxis()
{
    QFETCH(int, raw);
    QFETCH(int, width);
    QFETCH(int, expected);
    QCOMPARE(liveAxisPosition(raw, width), expected);
}

void AnalogPartsTest::curveAreaPlacesAndReads()
{
    // Not shown: only geometry and conversion are checked.
    CurveArea area(kStickLayout);
    QCOMPARE(area.pointA()->objectName(), QStringLiteral("RockerPointA"));
    QCOMPARE(area.pointA()->size(), QSize(22, 21));
    QCOMPARE(area.startMarker()->geometry(), QRect(2, 271, 8, 8));
    QVERIFY(!area.endMarker()->isEnabled());

    area.setCurve(Curve{0, 0, 100, 100});
    QCOMPARE(area.pointA()->pos(), QPoint(0, 271));
    QCOMPARE(area.pointB()->pos(), QPoint(270, 0));
    QCOMPARE(area.curve(), (Curve{0, 0, 100, 100}));

    // Out-of-range values from a file sit at the edges and read back clamped.
    area.setCurve(Curve{64, 192, -3, 1000});
    // 64 stays; 192 and 1000 clamp to 100, -3 to 0.
    QCOMPARE(area.curve(), (Curve{64, 100, 0, 100}));
    area.setCurve(Curve{50, 50, 50, 50});
    // setCurve places A and B independently, so equal points are accepted.
    QCOMPARE(area.pointA()->pos(), area.pointB()->pos());
    QCOMPARE(area.curve(), (Curve{50, 50, 50, 50}));
}

void AnalogPartsTest::curveAreaDragKeepsOrder()
{
    // A shown, exposed window, so mapToGlobal and the sent mouse events work on real screen
    // positions.
    QWidget top;
    top.resize(400, 400);
    auto* area = new CurveArea(kStickLayout, &top);
    area->move(20, 20);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    area->setCurve(Curve{20, 20, 60, 60});
    // 60 % puts B at x 162, and y 271 - 163 = 108.
    const QPoint bAt = area->pointB()->pos();

    // A dragged far right and up stops at B's position, not beyond.
    CurvePoint* a = area->pointA();
    // A starts at (54, 217); the drag aims at (304, -33), far past B at (162, 108).
    drag(a, QPoint(250, -250));
    QCOMPARE(a->pos(), bAt);
    QVERIFY2(a->x() <= bAt.x() && a->y() >= bAt.y(),
             qPrintable(QStringLiteral("A at %1,%2, B at %3,%4").arg(a->x()).arg(a->y()).arg(bAt.x()).arg(bAt.y())));
    const Curve c = area->curve();
    // Position order implies percent order, as x percent grows with x and y percent as y falls.
    QVERIFY(c.ax <= c.bx && c.ay <= c.by);

    // B dragged past the area's corner stays inside.
    CurvePoint* b = area->pointB();
    drag(b, QPoint(600, -600));
    // (270, 0) is the top-right end of the stick's travel.
    QCOMPARE(b->pos(), QPoint(270, 0));
    QCOMPARE(area->curve().bx, 100);
    QCOMPARE(area->curve().by, 100);
}

void AnalogPartsTest::rangeMarkersFollowHandles()
{
    // Names only set object names, so lower and upper may share them here.
    RangeMarkers control({"RangeSliderXY", "lowWid", "lowWid", "lowLab", "lowLab"}, QSize(293, 20));
    RangeSlider* r = control.slider();
    QCOMPARE(r->minimum(), 0);
    QCOMPARE(r->maximum(), 100);
    for (int v : {0, 10, 57, 100}) {
        r->setLowerValue(v);
        r->setUpperValue(v);
        const QRect lower = r->lowerHandleRect();
        const QRect upper = r->upperHandleRect();
        // Marker and handle centres compared in the control's coordinates.
        QCOMPARE(control.lowerMarker()->geometry().center().x(), r->x() + lower.center().x());
        QCOMPARE(control.upperMarker()->geometry().center().x(), r->x() + upper.center().x());
        QVERIFY(control.lowerLabel()->x() >= 0);
        // The half label at each end keeps labels inside at 0 and at 100.
        QVERIFY(control.upperLabel()->geometry().right() < control.width());
        QCOMPARE(control.lowerLabel()->text(), QString::number(v));
        QCOMPARE(control.upperLabel()->text(), QString::number(v));
        // Markers sit below the slider.
        QVERIFY(control.lowerMarker()->y() >= r->geometry().bottom());
    }
}

void AnalogPartsTest::valueSliderEndLabels()
{
    ValueSlider below(0, 100, QStringLiteral("%"), ValueSlider::Ends::Below, 300);
    struct Case {
        int value;
        bool minShown, maxShown;
    };
    // Near an end the bubble would cover part of the end label ("95% %").
    for (const Case& c : {Case{0, false, true}, Case{3, false, true}, Case{50, true, true}, Case{95, true, false},
                          Case{100, true, false}}) {
        below.setValue(c.value);
        // The bubble shows the value followed by the unit.
        QCOMPARE(below.bubbleLabel()->text(), QString::number(c.value) + QStringLiteral("%"));
        QCOMPARE(!below.minimumLabel()->isHidden(), c.minShown);
        QCOMPARE(!below.maximumLabel()->isHidden(), c.maxShown);
        // Centred under the handle, inside the control.
        const int handleCentre =
            below.slider()->x() + sliderBubbleX(c.value, 0, 100, below.slider()->width()) + 4;
        QCOMPARE(below.bubble()->geometry().center().x() + 1, handleCentre);
        QVERIFY(below.bubble()->x() >= 0 && below.bubble()->geometry().right() < below.width());
    }
    // At every value a shown end label's text is clear of the bubble, and a
    // larger font (set by the window later) is measured again.
    QFont large = below.maximumLabel()->font();
    large.setPixelSize(20);
    for (QLabel* l : {below.minimumLabel(), below.maximumLabel()})
        l->setFont(large);
    // Sweeps every value so no shown end label overlaps the bubble anywhere.
    for (int v = 0; v <= 100; ++v) {
        below.setValue(v);
        for (QLabel* l : {below.minimumLabel(), below.maximumLabel()}) {
            const QRect text = ValueSlider::endTextRect(l);
            QVERIFY2(l->isHidden() || !text.intersects(below.bubble()->geometry()),
                     qPrintable(QStringLiteral("%1 at %2").arg(l->text()).arg(v)));
        }
    }
    // Labels hidden near the ends come back in the middle.
    below.setValue(50);
    QVERIFY(!below.minimumLabel()->isHidden() && !below.maximumLabel()->isHidden());
    // Side labels are never covered by the bubble, so both stay shown at the ends.
    ValueSlider beside(0, 1000, QString(), ValueSlider::Ends::Beside, 360);
    beside.setValue(0);
    QVERIFY(!beside.minimumLabel()->isHidden());
    beside.setValue(1000);
    QVERIFY(!beside.maximumLabel()->isHidden());
    // With no unit, the end label is the bare maximum.
    QCOMPARE(beside.maximumLabel()->text(), QStringLiteral("1000"));
}

QTEST_MAIN(AnalogPartsTest)
// A stick direction sent as a button shows that button's picture, or the
// picture of the key the profile maps the button to.
void AnalogPartsTest::keyIndicatorFollowsTheKeyMap_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("mappedTo");   // empty: the button sends itself
    QTest::addColumn<QString>("shown");      // picture name, empty: no picture
    QTest::newRow("button") << "A" << "" << "A";
    // A's second code becomes KQ's, so KQ's picture is expected.
    QTest::newRow("button mapped to a key") << "A" << "KQ" << "KQ";
    QTest::newRow("button mapped to another button") << "LT" << "B" << "B";
    // A keyboard key has no third picture, so the style is empty.
    QTest::newRow("keyboard key: no indicator") << "KA" << "" << "";
}

void AnalogPartsTest::keyIndicatorFollowsTheKeyMap()
{
    QFETCH(QString, key);
    QFETCH(QString, mappedTo);
    QFETCH(QString, shown);
    buildKeyTables();
    ProfileModel::KeyMap keyMap = defaultKeyMap();
    // Rows without a mapping keep the default map, where the button sends itself.
    if (!mappedTo.isEmpty())
        keyMap[key][1] = int(keyCodeTable.value(mappedTo));
    const QString style = keyIndicatorStyle(keyCodeTable.value(key), KeyNameChoice::First, keyMap);
    if (shown.isEmpty()) {
        QVERIFY(style.isEmpty());
        return;
    }
    // Buttons have entries in keyPictureTable; keys such as KQ are looked up in keyIconTable, as
    // keyIndicatorStyle does for mapped keys.
    const QStringList pictures =
        keyPictureTable().contains(shown) ? keyPictureTable().value(shown) : keyIconTable.value(shown);
    // value(2) gives an empty string on a short list instead of failing.
    QVERIFY(style.contains(keyPicturePath(pictures.value(2))));
}

#include "tst_analogparts.moc"
