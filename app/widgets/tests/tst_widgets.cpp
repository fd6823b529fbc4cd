/*
 * Qt Test suite that drives the application's custom widgets through synthetic mouse, key and
 * accessibility input and checks the resulting positions, values, signals, pixels and focus. The
 * anonymous-namespace helpers turn global screen points into mouse events delivered straight to
 * one widget, so a drag reaches that widget even when the pointer leaves its rectangle. Each test
 * builds its widgets on the stack or as children of a stack parent, so they are destroyed when the
 * slot returns. Data-driven cases pair a `_data` slot that fills the rows with a same-named slot
 * that reads them through QFETCH or QTEST.
 */
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include "keycombinationhelp.h"
#include "confirmdialog.h"
#include "frameless.h"
#include "keyboardaccess.h"
#include "languagewatch.h"
#include "messagetips.h"
#include "paths.h"
#include "keypickers/keynames.h"
#include "linewidget.h"
#include "levelbar.h"
#include "rangeslider.h"
#include "curvepoint.h"
#include "stickview.h"
#include "switchcontrol.h"

namespace {

// Sends a mouse event at a global position, as the window system would.
void sendMouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    // The event carries both coordinates because widgets may read either; the local one is derived
    // from the widget's current position, so it stays correct after earlier moves in the same
    // drag.
    const QPoint local = w->mapFromGlobal(global);
    QMouseEvent e(type, local, global, button, buttons, Qt::NoModifier);
    // sendEvent delivers synchronously to `w` and skips hit testing, so the handler has run before
    // the next line of the test checks its effect.
    QCoreApplication::sendEvent(w, &e);
}

void press(QWidget* w, QPoint global, Qt::MouseButton b = Qt::LeftButton) {
    sendMouse(w, QEvent::MouseButtonPress, global, b, b);
}
// Move events carry no triggering button, so NoButton goes in the button slot and the held buttons
// go in the state.
void moveTo(QWidget* w, QPoint global, Qt::MouseButtons held = Qt::LeftButton) {
    sendMouse(w, QEvent::MouseMove, global, Qt::NoButton, held);
}
// After a release no button is held, so the state is NoButton while `b` names the released one.
void release(QWidget* w, QPoint global, Qt::MouseButton b = Qt::LeftButton) {
    sendMouse(w, QEvent::MouseButtonRelease, global, b, Qt::NoButton);
}

// Drags a widget by a displacement in steps, starting at a local point.
void drag(QWidget* w, QPoint localStart, QPoint delta, int steps = 4) {
    // The start is fixed in global coordinates before pressing; later points stay relative to it
    // even as the widget moves under the pointer.
    const QPoint start = w->mapToGlobal(localStart);
    press(w, start);
    // Each step adds `delta * i / steps`, so the last move lands exactly on `start + delta`. With
    // `delta` (60, 40) and four steps, the moves go to +15/+10, +30/+20, +45/+30 and +60/+40.
    for (int i = 1; i <= steps; ++i)
        moveTo(w, start + delta * i / steps);
    release(w, start + delta);
}

// Presses at half the slider's height, so only the horizontal offset `along` selects the groove
// spot or handle.
QPoint sliderPoint(const RangeSlider& s, int along) { return s.mapToGlobal(QPoint(along, s.height() / 2)); }

}  // namespace

// QTest runs every private slot in declaration order as a test; a slot ending in `_data` runs
// first and supplies rows to the slot with the same name.
class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void sonCtrlClampsToParent_data();
    void sonCtrlClampsToParent();
    void sonCtrlWithoutLimitDoesNotMove();
    void sonCtrlNeighboursNeverCross();
    void sonCtrlBoundsWinOverNeighbour();
    void sonCtrlReportsProgrammaticMoves();
    void lineWidgetAdoptsHandlesAndDrawsBetweenCentres();
    void stickViewPlacesMarker_data();
    void stickViewPlacesMarker();
    void stickViewRestRules();
    void languageWatchCallsOnLanguageChangeOnly();

    void rangeSetValueBoundedByRangeOnly_data();
    void rangeSetValueBoundedByRangeOnly();
    void rangeBoundsSwap();
    void rangeGrooveClickStep_data();
    void rangeGrooveClickStep();
    void rangeClickBetweenHandlesMovesNearerOne();
    void rangeEdgePressSelectsButDoesNotStep();
    void rangeDragLowerPastUpperSnaps();
    void rangeEmptyIntervalIsSafe();

    void switchTogglesOnlyOnLeftRelease_data();
    void switchTogglesOnlyOnLeftRelease();
    void switchDisabledIgnoresClicks();
    void switchSetToggledIsSilentAndAnimates();

    void progressFill_data();
    void progressFill();
    void progressFullCoversWidget();

    void combDragsOnlyByTitle();
    void combPicksPictureByLanguage_data();
    void combPicksPictureByLanguage();
    void picturesComeFromTheResourceFolder();
    void framelessDragMovesPopupsAndWindows_data();
    void framelessDragMovesPopupsAndWindows();
    void noticeShowsTextAndHidesByItself();

    void keysMoveSliderHandles_data();
    void keysMoveSliderHandles();
    void keysToggleSwitchAndTellScreenReaders();
    void keysMoveCurvePointsWithinTheirRules();
    void tabFollowsTheLayout();
    void popupKeepsTabAndClosesOnEsc();
};

void WidgetsTest::sonCtrlClampsToParent_data() {
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPoint>("expected");
    // Parent 200 x 100, control 20 x 20 starting at (50, 40).
    QTest::newRow("inside") << QPoint(30, -10) << QPoint(80, 30);
    // The farthest top-left allowed is the parent size minus the control size: 200 - 20 = 180 and
    // 100 - 20 = 80.
    QTest::newRow("past right bottom") << QPoint(500, 500) << QPoint(180, 80);
    QTest::newRow("past left top") << QPoint(-500, -500) << QPoint(0, 0);
    // 50 + 130 = 180 and 40 + 40 = 80 land exactly on the limit, which must be reached rather than
    // stopped one pixel short.
    QTest::newRow("exact edge") << QPoint(130, 40) << QPoint(180, 80);
}

void WidgetsTest::sonCtrlClampsToParent() {
    QFETCH(QPoint, delta);
    QFETCH(QPoint, expected);
    QWidget parent;
    parent.resize(200, 100);
    auto* c = new CurvePoint(&parent);
    c->resize(20, 20);
    c->move(50, 40);
    // The parent is shown before dragging so that mapToGlobal and mapFromGlobal use real window
    // positions.
    parent.show();
    // The press at (5, 5) is inside the 20 x 20 control, so the grab happens.
    drag(c, QPoint(5, 5), delta);
    QCOMPARE(c->pos(), expected);
}

void WidgetsTest::sonCtrlWithoutLimitDoesNotMove() {
    QWidget parent;
    parent.resize(200, 100);
    auto* c = new CurvePoint(&parent);
    c->resize(20, 20);
    c->move(50, 40);
    // Without a limit parent the control is expected to ignore the drag entirely instead of moving
    // unbounded.
    c->limitParent = nullptr;
    parent.show();
    drag(c, QPoint(5, 5), QPoint(30, 30));
    QCOMPARE(c->pos(), QPoint(50, 40));
}

void WidgetsTest::sonCtrlNeighboursNeverCross() {
    QWidget parent;
    parent.resize(300, 300);
    auto* a = new CurvePoint(&parent);
    auto* b = new CurvePoint(&parent);
    a->resize(12, 12);
    b->resize(12, 12);
    a->move(60, 200);
    b->move(200, 60);
    // The expectations below fix the meaning of the side argument: with these settings A must stay
    // left of and below B, which on screen means A's y is never smaller than B's.
    a->setNeighbour(b, 0);
    b->setNeighbour(a, 1);
    parent.show();

    struct Step {
        CurvePoint* who;
        QPoint delta;
    };
    // Large deltas push each point far past the other; the checks run after every intermediate
    // move, not only at release.
    const Step steps[] = {{a, {250, -250}}, {b, {-250, 250}}, {a, {-20, 30}},
                          {b, {-300, 300}}, {a, {400, -400}}, {b, {5, -5}}};
    for (const Step& s : steps) {
        const QPoint start = s.who->mapToGlobal(QPoint(6, 6));
        press(s.who, start);
        for (int i = 1; i <= 5; ++i) {
            moveTo(s.who, start + s.delta * i / 5);
            // Equality is allowed: a dragged point may stop on its neighbour's coordinate but not
            // pass it.
            QVERIFY2(a->x() <= b->x(), "A crossed B horizontally");
            QVERIFY2(a->y() >= b->y(), "A crossed B vertically");
        }
        release(s.who, start + s.delta);
    }
}

void WidgetsTest::sonCtrlBoundsWinOverNeighbour() {
    QWidget parent;
    parent.resize(100, 100);
    QWidget far(&parent);
    far.move(500, -500);
    auto* c = new CurvePoint(&parent);
    c->resize(10, 10);
    c->move(20, 20);
    c->setNeighbour(&far, 1);  // wants x >= 500 and y <= -500
    parent.show();
    // A single one-pixel step is enough to trigger the constraint solving.
    drag(c, QPoint(5, 5), QPoint(1, 1), 1);
    // The neighbour's demands cannot be met inside a 100 x 100 parent, so each axis ends at the
    // parent limit nearest to them: x at 100 - 10 = 90, y at 0.
    QCOMPARE(c->pos(), QPoint(90, 0));
}

void WidgetsTest::sonCtrlReportsProgrammaticMoves() {
    QWidget parent;
    parent.resize(100, 100);
    auto* c = new CurvePoint(&parent);
    // A freshly made point carries this object name and a default size of 400 x 300 before any
    // resize.
    QCOMPARE(c->objectName(), QStringLiteral("CurvePoint"));
    QCOMPARE(c->size(), QSize(400, 300));
    c->resize(10, 10);
    parent.show();  // hidden widgets get their move event only when shown
    QSignalSpy spy(c, &CurvePoint::sigPosChanged);
    // A programmatic move, not only a drag, must emit sigPosChanged once.
    c->move(30, 30);
    QCOMPARE(spy.count(), 1);
}

void WidgetsTest::lineWidgetAdoptsHandlesAndDrawsBetweenCentres() {
    QWidget area;
    area.resize(200, 200);
    // The black background gives a dark reference for the pixel checks below.
    area.setStyleSheet("background: black;");
    auto* a = new CurvePoint;
    auto* b = new CurvePoint;
    // The constructor takes ownership of both handles: it reparents `a` to the line and makes the
    // line `b`'s movement limit.
    auto* line = new LineWidget(a, b, &area);
    line->setGeometry(0, 0, 200, 200);
    QCOMPARE(a->parentWidget(), line);
    QCOMPARE(b->limitParent, line);
    a->resize(10, 10);
    b->resize(10, 10);
    a->move(10, 95);
    b->move(180, 95);
    // The handles are hidden so only the line itself is painted into the grab.
    a->hide();
    b->hide();
    line->setLineWidth(4);
    area.show();
    // grab renders the widget even where the offscreen platform shows nothing.
    const QImage img = line->grab().toImage();
    // A horizontal line through the centres at y = 99 or 100.
    const QColor mid = img.pixelColor(100, 99);
    // The centres are at about y = 100 (95 plus half of 10), so a 4 px wide line covers row 99 at
    // x = 100; the pixel name is printed on failure.
    QVERIFY2(mid.lightness() > 200, qPrintable(mid.name()));
    // Forty pixels above the line only the black background remains.
    QVERIFY(img.pixelColor(100, 60).lightness() < 60);
}

void WidgetsTest::rangeSetValueBoundedByRangeOnly_data() {
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("expLower");
    QTest::addColumn<int>("expUpper");
    // The upper value is set first, so the lower value 80 lands above it and is still accepted as
    // is: setLowerValue clamps only to the slider range, not to the other handle.
    QTest::newRow("lower above upper kept") << 80 << 30 << 80 << 30;
    QTest::newRow("below minimum") << -20 << 50 << 0 << 50;
    QTest::newRow("above maximum") << 40 << 500 << 40 << 100;
}

void WidgetsTest::rangeSetValueBoundedByRangeOnly() {
    QFETCH(int, lower);
    QFETCH(int, upper);
    RangeSlider s;
    QSignalSpy lowSpy(&s, &RangeSlider::lowerValueChanged);
    // The expected clamps (-20 to 0, 500 to 100) imply a default range of 0 to 100.
    s.setUpperValue(upper);
    s.setLowerValue(lower);
    QTEST(s.lowerValue(), "expLower");
    QTEST(s.upperValue(), "expUpper");
    // Exactly one lowerValueChanged is expected, carrying the clamped value rather than the
    // requested one.
    QCOMPARE(lowSpy.count(), 1);
    QCOMPARE(lowSpy.at(0).at(0).toInt(), s.lowerValue());
}

void WidgetsTest::rangeBoundsSwap() {
    RangeSlider s;
    s.setLowerValue(20);
    QSignalSpy spy(&s, &RangeSlider::rangeChanged);
    // A maximum below the current minimum swaps roles: -5 becomes the minimum and the old minimum
    // 0 becomes the maximum, giving an interval of 5.
    s.setMaximum(-5);
    QCOMPARE(s.minimum(), -5);
    QCOMPARE(s.maximum(), 0);
    QCOMPARE(s.interval(), 5);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), -5);
    QCOMPARE(spy.at(0).at(1).toInt(), 0);
    // Changing the range leaves existing values outside it untouched.
    QCOMPARE(s.lowerValue(), 20);  // not re-clamped

    RangeSlider t;
    // Symmetrically, a minimum above the default maximum of 100 makes 100 the minimum and 200 the
    // maximum.
    t.setMinimum(200);
    QCOMPARE(t.minimum(), 100);
    QCOMPARE(t.maximum(), 200);
}

void WidgetsTest::rangeGrooveClickStep_data() {
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("expected");
    // The expected results fit a step of a tenth of the interval, never below one: interval 100
    // steps by 10 (50 to 40), interval 10 by 1, and intervals 9 and 5 still by 1.
    QTest::newRow("interval 100") << 100 << 50 << 40;
    QTest::newRow("interval 9") << 9 << 5 << 4;
    QTest::newRow("interval 10") << 10 << 5 << 4;
    QTest::newRow("interval 5") << 5 << 3 << 2;
}

void WidgetsTest::rangeGrooveClickStep() {
    QFETCH(int, maximum);
    QFETCH(int, lower);
    RangeSlider s;
    s.resize(222, 20);
    s.setMaximum(maximum);
    s.setUpperValue(maximum);
    s.setLowerValue(lower);
    s.show();
    // A click before the lower handle steps the lower value down.
    const int x = s.lowerPos() - 3;
    // The lower handle must sit far enough from the left edge that a point 3 px before it is still
    // inside the widget.
    QVERIFY(x > 0);
    press(&s, sliderPoint(s, x));
    release(&s, sliderPoint(s, x));
    QTEST(s.lowerValue(), "expected");
}

void WidgetsTest::rangeClickBetweenHandlesMovesNearerOne() {
    RangeSlider s;
    s.resize(222, 20);
    s.setLowerValue(20);
    s.setUpperValue(80);
    s.show();
    const int pL = s.lowerPos(), pU = s.upperPos();
    // A point just right of the lower handle is nearer the lower than the upper handle, so a click
    // there steps the lower value up by a tenth of 100: 20 becomes 30.
    press(&s, sliderPoint(s, pL + 11 + 3));
    release(&s, sliderPoint(s, pL + 11 + 3));
    QCOMPARE(s.lowerValue(), 30);
    QCOMPARE(s.upperValue(), 80);
    // Just left of the upper handle the upper handle is nearer, so the upper value steps down from
    // 80 to 70.
    press(&s, sliderPoint(s, pU - 3));
    release(&s, sliderPoint(s, pU - 3));
    QCOMPARE(s.upperValue(), 70);
    // Beyond the upper handle steps the upper value up.
    press(&s, sliderPoint(s, s.upperPos() + 14));
    release(&s, sliderPoint(s, s.upperPos() + 14));
    QCOMPARE(s.upperValue(), 80);
}

void WidgetsTest::rangeEdgePressSelectsButDoesNotStep() {
    RangeSlider s;
    // A height of 11 lets the press at y = 1 fall on the handle's top edge.
    s.resize(222, 11);
    s.setLowerValue(50);
    s.show();
    const int cx = s.lowerHandleRect().center().x();
    const QPoint edge = s.mapToGlobal(QPoint(cx, 1));
    QSignalSpy spy(&s, &RangeSlider::lowerValueChanged);
    // Pressing on the handle grabs it without counting as a groove click, so no step and no signal
    // follow.
    press(&s, edge);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(s.lowerValue(), 50);
    // The handle was still grabbed: moving drags it.
    moveTo(&s, edge - QPoint(40, 0));
    release(&s, edge - QPoint(40, 0));
    // The exact value depends on pixel mapping, so only the direction of the drag is checked.
    QVERIFY(s.lowerValue() < 50);
}

void WidgetsTest::rangeDragLowerPastUpperSnaps() {
    RangeSlider s;
    s.resize(222, 20);
    s.setLowerValue(10);
    s.setUpperValue(60);
    s.show();
    const QPoint start = sliderPoint(s, s.lowerHandleRect().center().x());
    press(&s, start);
    moveTo(&s, start + QPoint(30, 0));
    // A 30 px drag moves the lower value strictly between its start and the upper value.
    QVERIFY(s.lowerValue() > 10 && s.lowerValue() < 60);
    // Dragged 400 px right, far past the upper handle, the lower value is pinned to the upper
    // value of 60 rather than crossing it.
    moveTo(&s, start + QPoint(400, 0));
    QCOMPARE(s.lowerValue(), 60);
    release(&s, start + QPoint(400, 0));
    QCOMPARE(s.lowerValue(), 60);
    // Pinning the lower handle leaves the upper value untouched.
    QCOMPARE(s.upperValue(), 60);
}

void WidgetsTest::rangeEmptyIntervalIsSafe() {
    RangeSlider s;
    s.resize(222, 20);
    // With the default minimum of 0, a maximum of 0 leaves an interval of 0, the divisor case the
    // painting and dragging code must survive.
    s.setMaximum(0);
    QCOMPARE(s.interval(), 0);
    s.show();
    // With nothing to span, the lower handle sits at position 1.
    QCOMPARE(s.lowerPos(), 1);
    const QPoint start = sliderPoint(s, s.lowerHandleRect().center().x());
    press(&s, start);
    moveTo(&s, start + QPoint(50, 0));
    release(&s, start + QPoint(50, 0));
    QCOMPARE(s.lowerValue(), 0);
    s.grab();  // paints without dividing by zero
}

void WidgetsTest::switchTogglesOnlyOnLeftRelease_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("toggles");
    // The button travels as an int column because the row stream stores plain values; it is cast
    // back to Qt::MouseButton below.
    QTest::newRow("left") << int(Qt::LeftButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false;
}

void WidgetsTest::switchTogglesOnlyOnLeftRelease() {
    QFETCH(int, button);
    QFETCH(bool, toggles);
    SwitchControl sw;
    sw.resize(sw.sizeHint());
    sw.show();
    QSignalSpy spy(&sw, &SwitchControl::toggled);
    const auto b = Qt::MouseButton(button);
    // mouseClick sends a press followed by a release, so this covers both halves of the
    // left-release rule.
    QTest::mouseClick(&sw, b, {}, QPoint(10, 10));
    QCOMPARE(sw.isToggled(), toggles);
    QCOMPARE(spy.count(), toggles ? 1 : 0);
    if (toggles) {
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        // A second left click turns it off again and emits false as the second signal.
        QTest::mouseClick(&sw, b, {}, QPoint(10, 10));
        QCOMPARE(sw.isToggled(), false);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }
}

void WidgetsTest::switchDisabledIgnoresClicks() {
    SwitchControl sw;
    sw.resize(sw.sizeHint());
    // The widget is disabled before showing, so Qt withholds the mouse events from it.
    sw.setEnabled(false);
    sw.show();
    QSignalSpy spy(&sw, &SwitchControl::toggled);
    QTest::mouseClick(&sw, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!sw.isToggled());
    QCOMPARE(spy.count(), 0);
}

void WidgetsTest::switchSetToggledIsSilentAndAnimates() {
    SwitchControl sw;
    // The size hint fixes the track at 38 x 22, which gives the final thumb position checked
    // below.
    QCOMPARE(sw.sizeHint(), QSize(38, 22));
    sw.resize(sw.sizeHint());
    QSignalSpy spy(&sw, &SwitchControl::toggled);
    sw.setToggled(true);
    // Step the animation by hand until it stops; the thumb ends at the right.
    int guard = 0;
    // onTimeout is a private slot, so it is invoked through the meta-object; the guard stops the
    // loop after 100 steps if the timer never stops.
    while (sw.isAnimating() && guard++ < 100)
        QMetaObject::invokeMethod(&sw, "onTimeout");
    QVERIFY(!sw.isAnimating());
    // At rest the thumb's x equals the width minus the 16 px thumb size: 38 - 16 = 22.
    QCOMPARE(sw.thumbPosition(), double(38 - 16));
    // Setting the same state again still restarts the timer, while the spy confirms setToggled
    // never emits toggled.
    sw.setToggled(true);  // already on: restarts, still silent
    QVERIFY(sw.isAnimating());
    QCOMPARE(spy.count(), 0);
}

void WidgetsTest::progressFill_data() {
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("fill");
    // Bar height 200.
    QTest::newRow("zero") << 255 << 0 << 0;
    // 127 of 255 over 200 px is 99.6, and the expected 99 shows the fill height is truncated, not
    // rounded.
    QTest::newRow("half") << 255 << 127 << 99;
    QTest::newRow("full") << 255 << 255 << 200;
    // A zero maximum must give zero fill instead of dividing by zero; the grab in the test also
    // paints this case.
    QTest::newRow("no maximum") << 0 << 0 << 0;
}

void WidgetsTest::progressFill() {
    QFETCH(int, maximum);
    QFETCH(int, value);
    LevelBar bar;
    bar.resize(20, 200);
    bar.setRange(0, maximum);
    bar.setValue(value);
    QTEST(bar.fillHeight(), "fill");
    bar.grab();
}

void WidgetsTest::progressFullCoversWidget() {
    LevelBar bar;
    bar.resize(20, 200);
    bar.setRange(0, 255);
    bar.setValue(255);
    const QImage img = bar.grab().toImage();
    // A point mid-bar and one near the top both show the same fill colour, so a full value covers
    // the whole height.
    QCOMPARE(img.pixelColor(10, 100), QColor("#B8BCBF"));
    QCOMPARE(img.pixelColor(10, 12), QColor("#B8BCBF"));
}

void WidgetsTest::combDragsOnlyByTitle() {
    QWidget window;
    window.resize(1400, 800);
    auto* comb = new KeyCombinationHelp(&window);
    comb->move(100, 100);
    window.show();
    comb->show();
    // A press in the content area must not move the panel; only the title strip near its top moves
    // it by the full drag.
    drag(comb, QPoint(400, 150), QPoint(60, 40));  // content area
    QCOMPARE(comb->pos(), QPoint(100, 100));
    drag(comb, QPoint(400, 16), QPoint(60, 40));  // title strip
    QCOMPARE(comb->pos(), QPoint(160, 140));
}

void WidgetsTest::combPicksPictureByLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("picture");
    QTest::newRow("zh") << 0 << "key-comb.png";
    QTest::newRow("en") << 1 << "key-comb-en.png";
    QTest::newRow("de") << 2 << "key-comb-de.png";
    QTest::newRow("fr") << 3 << "key-comb-fr.png";
    QTest::newRow("it") << 4 << "key-comb-it.png";
    QTest::newRow("es") << 5 << "key-comb-es.png";
    // Any index past the known languages falls back to the default picture.
    QTest::newRow("out of range") << 9 << "key-comb.png";
}

// Each language its own picture, built beside the program; switching back
// and forth changes it every time.
void WidgetsTest::combPicksPictureByLanguage() {
    QFETCH(int, language);
    QFETCH(QString, picture);
    KeyCombinationHelp comb;
    // Before any language is set the default picture is used.
    QVERIFY(comb.imagePath().endsWith("/images/other_slices/key-comb.png"));
    comb.setLanguageImage(language);
    QVERIFY2(comb.imagePath().endsWith("/images/other_slices/" + picture), qPrintable(comb.imagePath()));
    // The chosen file must exist on disk, not only have the right name.
    QVERIFY2(QFile::exists(comb.imagePath()), qPrintable(comb.imagePath()));
    comb.setLanguageImage(0);
    QVERIFY(comb.imagePath().endsWith("/images/other_slices/key-comb.png"));
}

// An installed copy has no pictures beside the executable: every picture
// path goes through the one resource function.
void WidgetsTest::picturesComeFromTheResourceFolder() {
    // The second root is the resource folder; with it overridden, pictures resolve under it
    // instead of beside the executable.
    paths::overrideRoots(QString(), QStringLiteral("/opt/kv-test/share/karvonite"));
    KeyCombinationHelp comb;
    QCOMPARE(comb.imagePath(), QString("/opt/kv-test/share/karvonite/images/other_slices/key-comb.png"));
    // Clearing the overrides does not change an object already built: its picture path was fixed
    // when it was constructed.
    paths::overrideRoots(QString(), QString());
    QVERIFY(comb.imagePath().startsWith(QStringLiteral("/opt/kv-test/")));
    KeyCombinationHelp beside;
    // A panel made after the reset looks in the images folder beside the executable again.
    QVERIFY(beside.imagePath().startsWith(QCoreApplication::applicationDirPath() + "/images/"));
}

void WidgetsTest::framelessDragMovesPopupsAndWindows_data() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("moves");
    QTest::newRow("tips title") << "tips" << QPoint(100, 16) << true;
    QTest::newRow("tips content") << "tips" << QPoint(100, 100) << false;
    QTest::newRow("confirm anywhere") << "confirm" << QPoint(200, 200) << true;
}

void WidgetsTest::framelessDragMovesPopupsAndWindows() {
    QFETCH(QString, which);
    QFETCH(QPoint, press);
    QFETCH(bool, moves);
    QWidget window;
    window.resize(1000, 800);
    std::unique_ptr<QWidget> popup;
    // The tips popup is a child widget of the window, while the confirm dialog has no parent and
    // is a top-level window.
    if (which == "tips")
        popup.reset(new MessageTips(&window));
    else
        popup.reset(new ConfirmDialog());
    window.show();
    popup->move(100, 100);
    popup->show();
    // Only a top-level popup goes through the window-system move; a child widget is always moved
    // by the helper.
    if (popup->isWindow()) {
        // Offscreen has no window-system move: the helper moves it itself.
        for (auto* helper : popup->findChildren<FramelessDrag*>())
            helper->setSystemMoveAllowed(false);
    }
    const QPoint before = popup->pos();
    drag(popup.get(), press, QPoint(60, 40));
    // The tips popup moves only when pressed in its title strip; the confirm dialog moves from any
    // point.
    QCOMPARE(popup->pos(), moves ? before + QPoint(60, 40) : before);
    // Deleting the popup while the window still exists removes the tips child from its parent
    // first, so the window does not delete it a second time.
    popup.reset();
}

void WidgetsTest::noticeShowsTextAndHidesByItself() {
    QWidget window;
    MessageTips tips(&window);
    window.show();
    // The second argument is the time before the notice hides itself.
    tips.showNotice("saved nothing", 50);
    QVERIFY(tips.isVisible());
    QCOMPARE(tips.msgLab->text(), QString("saved nothing"));
    // QTRY_VERIFY polls while processing events, so the hide timer can fire; it fails only after
    // its default timeout.
    QTRY_VERIFY(!tips.isVisible());
    tips.showSaving();
    QCOMPARE(tips.msgLab->text(), QString("正在保存，请稍等 ..."));
    // Waiting twice the notice time shows that the saving message has no self-hide timer.
    QTest::qWait(100);
    QVERIFY(tips.isVisible());   // the saving text stays until hidden
}

void WidgetsTest::stickViewPlacesMarker_data() {
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QPoint>("expected");
    QTest::addColumn<bool>("resting");
    // Compact: 147 px of travel from (14, 15).
    QTest::newRow("compact 0") << true << 0 << 0 << QPoint(14, 15) << false;
    // Compact outputs span 14 to 160 in x and 15 to 161 in y; the centre input 128 maps to (87,
    // 88) and counts as resting.
    QTest::newRow("compact centre") << true << 128 << 128 << QPoint(87, 88) << true;
    QTest::newRow("compact 255") << true << 255 << 255 << QPoint(160, 161) << false;
    // Inputs above 255 clamp to the largest position rather than leaving the travel.
    QTest::newRow("compact above a byte") << true << 300 << 1000 << QPoint(160, 161) << false;
    QTest::newRow("compact negative") << true << -5 << -300 << QPoint(14, 15) << false;
    // Each axis clamps on its own: -1 gives the smallest x while 256 gives the largest y.
    QTest::newRow("compact mixed") << true << -1 << 256 << QPoint(14, 161) << false;
    // (140, 130) is 12 and 2 away from the centre and still resting, while (148, 128), 20 away in
    // x, is not.
    QTest::newRow("compact near centre") << true << 140 << 130 << QPoint(94, 89) << true;
    QTest::newRow("compact at rest distance") << true << 148 << 128 << QPoint(98, 88) << false;
    // Full width, 313 px: the raw range over the whole view.
    QTest::newRow("full 0") << false << 0 << 0 << QPoint(0, 0) << false;
    QTest::newRow("full centre") << false << 128 << 128 << QPoint(156, 156) << true;
    QTest::newRow("full 255") << false << 255 << 255 << QPoint(311, 311) << false;
    QTest::newRow("full above a byte") << false << 256 << 999 << QPoint(311, 311) << false;
    QTest::newRow("full negative") << false << -1 << -128 << QPoint(0, 0) << false;
}

void WidgetsTest::stickViewPlacesMarker() {
    QFETCH(bool, compact);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QPoint, expected);
    QFETCH(bool, resting);
    // The static markerPosition is checked first, then a real view must place its marker at the
    // same point.
    const StickView::Layout layout = compact ? StickView::kCompact : StickView::fullWidth(QSize(313, 312));
    QCOMPARE(StickView::markerPosition(layout, x, y), expected);
    QWidget parent;
    StickView view(layout, &parent);
    parent.show();
    view.setPosition(x, y);
    QCOMPARE(view.marker()->pos(), expected);
    QCOMPARE(view.atRest(), resting);
    // The marker sits in the line's frame; the line spans the view.
    QCOMPARE(view.line()->geometry(), QRect(QPoint(0, 0), layout.size));
    // Every expected marker point lies inside the view, including the clamped ones.
    QVERIFY(view.rect().contains(expected));
}

void WidgetsTest::stickViewRestRules() {
    QWidget parent;
    StickView hidesPicture(StickView::kCompact, &parent);
    // HidePicture keeps the view visible but hides its picture while resting; HideView hides the
    // whole view; the third view keeps the default and shows everything.
    hidesPicture.setAtRest(StickView::AtRest::HidePicture);
    StickView hidesView(StickView::kCompact, &parent);
    hidesView.setAtRest(StickView::AtRest::HideView);
    StickView showsAll(StickView::kCompact, &parent);
    parent.show();
    struct Step {
        int x, y;
        bool resting;
    };
    // Before any sample, then moved out, back near the centre, and out again.
    const Step steps[] = {{128, 128, true}, {200, 40, false}, {130, 126, true}, {0, 255, false}};
    // All three views receive each sample, so their rest rules are compared on identical input.
    for (const Step& step : steps) {
        for (StickView* v : {&hidesPicture, &hidesView, &showsAll})
            v->setPosition(step.x, step.y);
        // isVisibleTo checks visibility relative to the parent, independent of whether the
        // top-level window is exposed.
        QCOMPARE(hidesPicture.pictureShown(), !step.resting);
        QVERIFY(hidesPicture.isVisibleTo(&parent));
        QCOMPARE(hidesView.isVisibleTo(&parent), !step.resting);
        QVERIFY(showsAll.pictureShown());
        QVERIFY(showsAll.isVisibleTo(&parent));
    }
}

void WidgetsTest::languageWatchCallsOnLanguageChangeOnly() {
    int calls = 0;
    {
        QWidget w;
        // The callback captures `calls` by reference; the enclosing block ends the widget's life
        // while `calls` is still alive.
        translateOnLanguageChange(&w, [&calls] { ++calls; });
        // A different change event must not trigger the callback.
        QEvent font(QEvent::FontChange);
        QCoreApplication::sendEvent(&w, &font);
        QCOMPARE(calls, 0);
        QEvent language(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&w, &language);
        QCOMPARE(calls, 1);
        // A child's language change is the child's.
        QWidget child(&w);
        // Sending the same event to a child does not reach the parent's watcher, so the count
        // stays at 1.
        QCoreApplication::sendEvent(&child, &language);
        QCOMPARE(calls, 1);
    }
}

void WidgetsTest::keysMoveSliderHandles_data() {
    QTest::addColumn<int>("handles");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    // From 30..70 in 0..100.
    const int both = RangeSlider::DoubleHandles;
    // Plain arrows move the lower handle by one.
    QTest::newRow("right moves lower") << both << int(Qt::Key_Right) << 0 << 31 << 70;
    QTest::newRow("left moves lower") << both << int(Qt::Key_Left) << 0 << 29 << 70;
    QTest::newRow("shift+right moves upper") << both << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 30 << 71;
    // Page keys step by a tenth of the 0 to 100 range: 30 becomes 40.
    QTest::newRow("page up: a tenth") << both << int(Qt::Key_PageUp) << 0 << 40 << 70;
    // End moves the lower handle toward the maximum but stops at the upper value of 70.
    QTest::newRow("end stops lower at upper") << both << int(Qt::Key_End) << 0 << 70 << 70;
    QTest::newRow("shift+home stops upper at lower") << both << int(Qt::Key_Home) << int(Qt::ShiftModifier) << 30 << 30;
    QTest::newRow("home to minimum") << both << int(Qt::Key_Home) << 0 << 0 << 70;
    // With only an upper handle, keys that would move the lower handle move the upper one instead.
    QTest::newRow("upper only: arrows move it") << int(RangeSlider::UpperHandle) << int(Qt::Key_Up) << 0 << 30 << 71;
    QTest::newRow("upper only: end") << int(RangeSlider::UpperHandle) << int(Qt::Key_End) << 0 << 30 << 100;
    // An unhandled key leaves both values untouched.
    QTest::newRow("other keys do nothing") << both << int(Qt::Key_A) << 0 << 30 << 70;
}

void WidgetsTest::keysMoveSliderHandles() {
    QFETCH(int, handles);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, lower);
    QFETCH(int, upper);
    // The handle set comes from the data row, so one slot covers both handle layouts.
    RangeSlider slider(Qt::Horizontal, handles);
    slider.resize(200, 20);
    slider.setLowerValue(30);
    slider.setUpperValue(70);
    // TabFocus is needed so keyboard users can reach the slider at all.
    QVERIFY(slider.focusPolicy() & Qt::TabFocus);
    // keyClick delivers to the widget directly, so the slider need not be shown or focused.
    QTest::keyClick(&slider, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(slider.lowerValue(), lower);
    QCOMPARE(slider.upperValue(), upper);
}

void WidgetsTest::keysToggleSwitchAndTellScreenReaders() {
    // This registers the accessibility interface that is queried below; without it the query could
    // return a generic interface with other roles.
    keyboard::installAccessibility();
    SwitchControl sw;
    sw.resize(50, 25);
    QSignalSpy toggled(&sw, &SwitchControl::toggled);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&sw);
    QVERIFY(a);
    // The switch is reported to screen readers as a checkbox whose checked state follows
    // isToggled.
    QCOMPARE(a->role(), QAccessible::CheckBox);
    QVERIFY(!a->state().checked);
    // Each of the three keys toggles once, so after an odd count of three the switch is on.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(&sw, key);
    QCOMPARE(toggled.count(), 3);
    QVERIFY(sw.isToggled());
    QVERIFY(a->state().checked);
    // A screen reader's "toggle" is a click.
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!sw.isToggled());
    QCOMPARE(toggled.count(), 4);
    // An unrelated key changes nothing, and once disabled even Space is ignored, so the count
    // stays at 4.
    QTest::keyClick(&sw, Qt::Key_A);
    sw.setEnabled(false);
    QTest::keyClick(&sw, Qt::Key_Space);
    QCOMPARE(toggled.count(), 4);
}

// Arrow keys move a curve point as a drag does: inside the parent, never
// across its neighbour; Shift takes bigger steps.
void WidgetsTest::keysMoveCurvePointsWithinTheirRules() {
    QWidget parent;
    parent.resize(100, 100);
    auto* a = new CurvePoint(&parent);
    auto* b = new CurvePoint(&parent);
    a->resize(10, 10);
    b->resize(10, 10);
    a->move(20, 60);
    b->move(50, 30);
    // As in the drag test, A must keep left of and below B.
    a->setNeighbour(b, 0);
    b->setNeighbour(a, 1);
    QSignalSpy moved(a, &CurvePoint::sigPosChanged);
    // A plain arrow moves one pixel and Shift moves ten: 20 to 21, then 21 to 31.
    QTest::keyClick(a, Qt::Key_Right);
    QCOMPARE(a->pos(), QPoint(21, 60));
    QTest::keyClick(a, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(a->pos(), QPoint(31, 60));
    // Five steps of ten from 31 would reach 81, but A stops on B's x of 50.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(a, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(a->pos(), QPoint(50, 60));   // stops at B
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(a, Qt::Key_Down, Qt::ShiftModifier);
    // Ten steps down from 60 would reach 160; the parent height minus the control height limits it
    // to 100 - 10 = 90.
    QCOMPARE(a->pos(), QPoint(50, 90));   // stops at the parent's edge
    QVERIFY(moved.count() >= 8);
    // Three steps of ten take B's y from 30 toward 60, and the check is that it never passes below
    // A's y.
    QTest::keyClick(b, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(b, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(b, Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(b->y() <= a->y());
    // The stick view's dots show data; Tab passes them by.
    QCOMPARE(CurvePoint::stickDot(&parent)->focusPolicy(), Qt::NoFocus);
}

// Tab goes row by row, left to right, whatever order the controls were made in.
void WidgetsTest::tabFollowsTheLayout() {
    QWidget root;
    root.resize(400, 300);
    struct Place {
        const char* name;
        QRect geometry;
    };
    // Made in a scrambled order; "b" sits a little lower than "a" but in its row.
    const Place places[] = {{"d", {200, 120, 80, 30}}, {"a", {10, 10, 80, 30}}, {"c", {10, 120, 80, 30}},
                            {"b", {200, 14, 80, 30}}, {"e", {10, 250, 80, 30}}};
    QList<QPushButton*> buttons;
    for (const Place& p : places) {
        // Buttons are created in a scrambled order, so creation order cannot produce the expected
        // Tab order.
        auto* b = new QPushButton(QLatin1String(p.name), &root);
        b->setObjectName(QLatin1String(p.name));
        b->setGeometry(p.geometry);
        buttons << b;
    }
    // The ordering is installed before showing, and is expected to group b with a in one row
    // despite its 4 px lower top.
    keyboard::followLayout(&root);
    root.show();
    // Focus and Tab handling need an active window; the wait makes sure activation has happened on
    // this platform.
    QApplication::setActiveWindow(&root);
    QVERIFY(QTest::qWaitForWindowActive(&root));
    root.findChild<QPushButton*>(QStringLiteral("a"))->setFocus(Qt::TabFocusReason);
    QString order;
    // The focus widget's name is recorded before each Tab, so five iterations capture five stops.
    for (int i = 0; i < 5; ++i) {
        order += QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Rows first, then left to right: a and b at the top, c and d in the middle row, e at the
    // bottom.
    QCOMPARE(order, QStringLiteral("abcde"));
}

// A popup inside a window: the focus goes in when it shows, Tab stays in it,
// Esc closes it and the focus goes back to what had it.
void WidgetsTest::popupKeepsTabAndClosesOnEsc() {
    QWidget window;
    window.resize(400, 300);
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    before->setGeometry(10, 10, 80, 30);
    auto* after = new QPushButton(QStringLiteral("after"), &window);
    after->setGeometry(10, 250, 80, 30);
    auto* popup = new QWidget(&window);
    popup->setGeometry(100, 50, 200, 150);
    auto* one = new QPushButton(QStringLiteral("one"), popup);
    one->setGeometry(10, 10, 80, 30);
    auto* two = new QPushButton(QStringLiteral("two"), popup);
    two->setGeometry(10, 60, 80, 30);
    // The popup starts hidden so that showing it later is what pulls the focus in.
    popup->hide();
    int closes = 0;
    // The close callback is the only thing that hides the popup; the counter shows how often Esc
    // reached it.
    keyboard::installPopup(popup, [&closes, popup] {
        ++closes;
        popup->hide();
    });
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The focus before the popup opens is the one expected back after it closes.
    before->setFocus(Qt::TabFocusReason);
    popup->show();
    // Showing the popup moves focus to its first control.
    QCOMPARE(QApplication::focusWidget(), one);
    QTest::keyClick(one, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), two);
    // Tab from the last control wraps to the first instead of leaving the popup.
    QTest::keyClick(two, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), one);
    // Backtab from the first control wraps to the last.
    QTest::keyClick(one, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), two);
    // Esc runs the close callback once and the focus returns to `before`.
    QTest::keyClick(two, Qt::Key_Escape);
    QCOMPARE(closes, 1);
    QVERIFY(!popup->isVisible());
    QCOMPARE(QApplication::focusWidget(), before);
    // Hidden, it leaves the keys alone.
    QTest::keyClick(before, Qt::Key_Escape);
    QCOMPARE(closes, 1);
}

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot of the test
// class.
QTEST_MAIN(WidgetsTest)
#include "tst_widgets.moc"
