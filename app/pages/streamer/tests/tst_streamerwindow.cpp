// The streamer window: buttons follow the live mask, the stick areas follow
// the samples, a close keeps the window for the next show, it drags, and it
// asks the controller for live reports when shown.
#include "device.h"
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "frameless.h"
#include "linewidget.h"
#include "virtual_pad_fixture.h"
#include "curvepoint.h"
#include "stickview.h"
#include "streamer/streamerwindow.h"

namespace {

// Names of the checked display buttons, sorted so the expected lists can be given in any order.
QStringList checkedNames(const StreamerWindow& w)
{
    QStringList out;
    for (QPushButton* b : w.buttonByBit) {
        if (b->isChecked())
            out << b->objectName();
    }
    out.sort();
    return out;
}

} // namespace

class StreamerWindowTest : public QObject {
    Q_OBJECT
    PadFixture fixture;

private slots:
    void initTestCase()
    {
        QString why;
        // Starts a virtual controller in its factory state; on failure, why carries the reason
        // into the message.
        QVERIFY2(fixture.start(kvpad::factoryState(), &why), qPrintable(why));
    }

    void window()
    {
        // Empty services give no feed and no device, so these tests call the slots directly.
        StreamerWindow w{PageServices{}};
        QVERIFY(w.isWindow());
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!w.testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(w.size(), QSize(586, 400));
        // One button per entry of the window's table; the map below checks each bit against its
        // object name.
        QCOMPARE(w.buttonByBit.size(), 18);
        const QMap<int, QString> bits = {
            {0x2000, "leftWid"}, {0x1000, "leftWid2"}, {0x10000, "rightWid"}, {0x8000, "rightWid2"},
            {0x100000, "backWid"}, {0x800, "startWid"}, {0x4, "xWid"}, {0x8, "yWid"}, {0x1, "aWid"},
            {0x2, "bWid"}, {0x10000000, "midWid"}, {0x40, "lftWid"}, {0x80, "rgtWid"}, {0x100, "upWid"},
            {0x200, "downWid"}, {0x4000, "L3Wid"}, {0x20000, "R3Wid"}, {0x800000, "homeWid"}};
        for (auto it = bits.cbegin(); it != bits.cend(); ++it) {
            QVERIFY2(w.buttonByBit.contains(it.key()), qPrintable(it.value()));
            QCOMPARE(w.buttonByBit.value(it.key())->objectName(), it.value());
            QVERIFY(w.buttonByBit.value(it.key())->isCheckable());
        }
        // Stick 0 is the left one.
        QCOMPARE(w.stickArea(0)->geometry(), QRect(56, 36, 180, 180));
        QCOMPARE(w.stickArea(1)->geometry(), QRect(280, 130, 180, 180));
        // (86, 89) is the centre of a 180x180 panel, offset by the dot's size.
        QCOMPARE(w.centreDot(0)->pos(), QPoint(86, 89));
        // Where the live dot sits before any sample.
        QCOMPARE(w.liveDot(0)->pos(), QPoint(70, 72));
        QCOMPARE(w.liveDot(0)->size(), QSize(8, 8));
    }

    void buttonsFollowTheMask_data()
    {
        QTest::addColumn<QList<int>>("masks");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("A and B") << QList<int>{0x3} << QStringList{"aWid", "bWid"};
        // Each mask replaces the last one: after 0x3 then 0x2, only B is still checked.
        QTest::newRow("then B only") << QList<int>{0x3, 0x2} << QStringList{"bWid"};
        // 0x10, 0x20 and 0x400 have no display button, so nothing is checked.
        QTest::newRow("bits without a button") << QList<int>{0x10 | 0x20 | 0x400} << QStringList{};
        QTest::newRow("shoulders and FN") << QList<int>{0x2000 | 0x1000 | 0x10000 | 0x8000 | 0x10000000}
                                          << QStringList{"leftWid", "leftWid2", "midWid", "rightWid", "rightWid2"};
        // -1 sets every bit and checks all 18 buttons; 0 then clears them.
        QTest::newRow("everything, then nothing") << QList<int>{-1, 0} << QStringList{};
    }

    void buttonsFollowTheMask()
    {
        QFETCH(QList<int>, masks);
        QFETCH(QStringList, checked);
        StreamerWindow w{PageServices{}};
        // The window must be shown, or the slots ignore the masks.
        w.show();
        for (int m : masks)
            w.refreshButtonStatus(m);
        QCOMPARE(checkedNames(w), checked);
    }

    void hiddenWindowIgnoresSamples()
    {
        // Never shown, so both slots return early and the dot stays at its start position.
        StreamerWindow w{PageServices{}};
        w.refreshButtonStatus(0x1);
        w.showStick(0, 255, 128);
        QVERIFY(checkedNames(w).isEmpty());
        QCOMPARE(w.liveDot(0)->pos(), QPoint(70, 72));
    }

    void stickSamples_data()
    {
        QTest::addColumn<int>("stick");   // 0 left, 1 right
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QPoint>("dot");
        // (128, 140) is at distance 12, under 20, so the panel is hidden. The dot goes to (73 +
        // 14, 80 + 15).
        QTest::newRow("left, distance 12") << 0 << 128 << 140 << false << QPoint(87, 95);
        // Distance exactly 20 shows the panel; y = 148 gives 148*147/256 = 84, plus 15 = 99.
        QTest::newRow("left, distance 20") << 0 << 128 << 148 << true << QPoint(87, 99);
        // x = 255 gives 255*147/256 = 146, plus 14 = 160; y = 128 gives 73 + 15 = 88.
        QTest::newRow("right, far right") << 1 << 255 << 128 << true << QPoint(160, 88);
        // The origin maps to the offsets alone, (14, 15).
        QTest::newRow("right, top left corner") << 1 << 0 << 0 << true << QPoint(14, 15);
        // At rest the dot still moves to (87, 88), but the panel stays hidden.
        QTest::newRow("left, at rest") << 0 << 128 << 128 << false << QPoint(87, 88);
    }

    void stickSamples()
    {
        QFETCH(int, stick);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, shown);
        QFETCH(QPoint, dot);
        StreamerWindow w{PageServices{}};
        w.show();
        w.showStick(stick, x, y);
        QCOMPARE(w.liveDot(stick)->pos(), dot);
        QCOMPARE(w.stickArea(stick)->isVisible(), shown);
        // The other stick got no sample, so its panel stays hidden.
        QVERIFY(!w.stickArea(1 - stick)->isVisible());   // the other stick did not move
        if (shown) {
            QVERIFY(w.liveDot(stick)->isVisible());
            QVERIFY(w.centreDot(stick)->isVisible());
        }
    }

    // A close hides the window and keeps it: its owner shows it again later.
    void closeKeepsTheWindow()
    {
        // QPointer becomes null if the window is deleted, which the check after the flush relies
        // on.
        QPointer<StreamerWindow> w = new StreamerWindow(PageServices{});
        w->show();
        QVERIFY(w->close());
        // Runs any pending deleteLater, so a close that deleted the window would show up here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w);
        QVERIFY(w->isHidden());
        w->show();
        // The reshown window must still react to the feed's slots.
        w->refreshButtonStatus(0x8);
        QCOMPARE(checkedNames(*w), QStringList{"yWid"});
        delete w;
    }

    // Pressed anywhere, even on a button, the window drags.
    void drags()
    {
        StreamerWindow w{PageServices{}};
        w.move(100, 100);
        w.show();
        // The window must be exposed before a drag can move it on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        FramelessDrag* drag = w.findChild<FramelessDrag*>();
        QVERIFY(drag);
        drag->setSystemMoveAllowed(false);
        const QPoint start = w.pos();
        QWidget* on = w.buttonByBit.value(0x1);
        QVERIFY(on->testAttribute(Qt::WA_TransparentForMouseEvents));   // a press there reaches the window
        const QPoint at = on->mapTo(&w, on->rect().center());
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, at);
        // A move event with the left button still held, 30 by 20 from the press.
        QMouseEvent move(QEvent::MouseMove, at + QPoint(30, 20), w.mapToGlobal(at + QPoint(30, 20)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, at + QPoint(30, 20));
        // The window moved by exactly the mouse offset.
        QCOMPARE(w.pos(), start + QPoint(30, 20));
        // The press went to the window, not the button, so the button stays unchecked.
        QVERIFY(!w.buttonByBit.value(0x1)->isChecked());   // display only
    }

    // Shown, the window holds every input live; hidden, it gives it back.
    void showAsksForLiveReports()
    {
        // Puts the controller out of live mode first, so the show is what turns it on.
        QVERIFY(setMode(0));
        QVERIFY(!fixture.controller()->liveMode());
        Device device;
        // The device is present but there is no feed, so only the lease is tested.
        StreamerWindow w{servicesOf(device, nullptr)};
        w.show();
        // QTRY polls until the live mode shows up on the virtual controller.
        QTRY_VERIFY(fixture.controller()->liveMode());
        // The window asked for device mode 2.
        QCOMPARE(int(fixture.controller()->snapshot().device.mode), 2);
        w.hide();
        // Hiding releases the lease, and live mode goes off again.
        QTRY_VERIFY(!fixture.controller()->liveMode());
    }
};

QTEST_MAIN(StreamerWindowTest)
#include "tst_streamerwindow.moc"
