// The test page against the virtual controller: the live dispatch reaches the
// display buttons, sticks, bars, the streamer window and the motion page; the
// vibration test queues and drops motor commands; calibrations show the hint
// and end by the controller's report or by their time-out.
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "gloal.h"
#include "linewidget.h"
#include <QTemporaryDir>
#include <karvonitepad.h>

#include <controller_state.h>
#include <virtual_controller.h>

#include "embeddedpad.h"
#include "paths.h"
#include "qprogressbarex.h"
#include "shellaccess.h"
#include "sonctrl.h"
#include "switchcontrol.h"
#include "test/handtestform.h"
#include "test/hintwid.h"
#include "test/livedispatch.h"
#include "threads.h"

// A page that has landed with the live slots, recording what reached it.
class LivePage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Each slot appends one line in its own format; the streamer and motion slots share the
    // "stick" format, so the stick test can compare either list against the same expected string.
    QStringList calls;
public slots:
    // The bool goes through QString::arg as a number, so a pressed key records as "TenKey LFT 1"
    // and a released one as "TenKey RGT 0".
    void TenKey(QString keyValues, bool bchecked) { calls << QStringLiteral("TenKey %1 %2").arg(keyValues).arg(bchecked); }
    void onRockerValueChanged(int left, int x, int y) { calls << QStringLiteral("stick %1 %2 %3").arg(left).arg(x).arg(y); }
    void refreshRockerStatus(int left, int x, int y) { calls << QStringLiteral("stick %1 %2 %3").arg(left).arg(x).arg(y); }
    void refreshButtonStatus(int code) { calls << QStringLiteral("buttons %1").arg(code); }
    void SetTriggerDatBackFunc(int code, int value) { calls << QStringLiteral("trigger %1 %2").arg(code).arg(value); }
};

// Only the pages array and the streamer are filled by the test; the hint window is read from
// gloal, and the other accessors return null or do nothing.
class FakeShell : public ShellAccess {
public:
    std::array<QWidget*, kPageCount> pages{};
    QWidget* streamer = nullptr;
    void setPageState(int) override {}
    // Slots never assigned stay null, so the live dispatch skips them after its has() check; the
    // Sticks page is one of these, which is why stick values reach only the motion page and the
    // streamer here.
    QWidget* page(PageId id) const override { return pages[size_t(id)]; }
    hintWid* hintWindow() const override { return gloal::getInstance()->hintWindow; }
    rockerKeyPadUi* stickKeyPicker() const override { return nullptr; }
    QWidget* streamerWindow() const override { return streamer; }
    QWidget* settingsPopup() const override { return nullptr; }
    void showNotice(const QString&) override {}
};

namespace {

// One request made through hintWid::timer(): the test stores it instead of scheduling it, then
// calls action by hand to stand for the time-out.
struct ScheduledTimeout {
    int ms;
    QPointer<QObject> context;
    std::function<void()> action;
};

// Each table list holds one pair (the table test checks this), so first().second is the display
// button's object name; the result is sorted because QHash iteration order is not fixed.
QStringList checkedButtons(const handTestForm& page)
{
    QStringList out;
    for (const auto& list : liveButtonTable()) {
        QPushButton* b = page.displayButton(list.first().second);
        if (b && b->isChecked())
            out << b->objectName();
    }
    out.sort();
    return out;
}

} // namespace

// The virtual controller in this process, started before the library.
class Pad {
public:
    // The order matters: the state file must exist before the embedded pad starts from it, and the
    // pad must run before dllInit, or the library finds no controller; each failure fills why and
    // returns false.
    bool start(QString* why)
    {
        if (!dir.isValid()) {
            *why = QStringLiteral("no temporary folder");
            return false;
        }
        paths::overrideRoots(dir.filePath(QStringLiteral("w")), QString());
        const std::string statePath = dir.filePath(QStringLiteral("pad.json")).toStdString();
        std::string error;
        if (!kvpad::saveStateFile(statePath, kvpad::factoryState(), &error)) {
            *why = QString::fromStdString(error);
            return false;
        }
        if (!embedded.start(QString::fromStdString(statePath), why))
            return false;
        if (!dllInit()) {
            *why = QStringLiteral("the library found no controller on the virtual bus");
            return false;
        }
        return true;
    }
    EmbeddedPad& pad() { return embedded; }

private:
    QTemporaryDir dir;
    EmbeddedPad embedded;
};

// Test slots run in declaration order, after initTestCase and each after init, so later tests rely
// on earlier ones leaving triggers, sticks and the vibration switch at rest.
class TestPageTest : public QObject {
    Q_OBJECT
    Pad fixture;
    FakeShell shell;
    QWidget* main = nullptr;
    handTestForm* page = nullptr;
    QWidget* otherTab = nullptr;
    LivePage* motion = nullptr;
    LivePage* triggers = nullptr;
    LivePage* streamer = nullptr;
    hintWid* hint = nullptr;
    // What hintWid asked to schedule, and which end-command modes were sent; both are cleared in
    // init.
    QList<ScheduledTimeout> timeouts;
    QList<int> endCommands;

    // Let the pending samples reach the widgets now.
    static void deliver()
    {
        // processEvents runs the queued deliveries and frame-start requests the dispatcher posted;
        // flush then delivers anything still pending without waiting the 16 ms frame.
        QCoreApplication::processEvents();
        live::flush();
    }

    void showTestPage()
    {
        otherTab->hide();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
    }

private slots:
    // Builds a main window holding the test page, another tab, two hidden LivePages and the hint,
    // plus a streamer with no parent, then wires them into FakeShell and gloal so the live
    // dispatch finds them.
    void initTestCase()
    {
        QString why;
        QVERIFY2(fixture.start(&why), qPrintable(why));
        main = new QWidget;
        main->resize(1400, 800);
        page = new handTestForm(main);
        page->setGeometry(0, 48, 1400, 700);
        otherTab = new QWidget(main);
        otherTab->hide();
        motion = new LivePage(main);
        motion->hide();
        triggers = new LivePage(main);
        triggers->hide();
        streamer = new LivePage;
        hint = new hintWid(main);
        shell.pages[size_t(PageId::Test)] = page;
        shell.pages[size_t(PageId::Motion)] = motion;
        shell.pages[size_t(PageId::Triggers)] = triggers;
        shell.streamer = streamer;
        auto global = gloal::getInstance();
        global->shell = &shell;
        global->hintWindow = hint;
        // Time-outs are recorded instead of scheduled, so calibration tests fire them at once
        // rather than waiting 30 or 60 seconds.
        hintWid::timer() = [this](int ms, QObject* context, std::function<void()> action) {
            timeouts << ScheduledTimeout{ms, context, std::move(action)};
        };
        // Records the mode, then still sends the real end command on a blocking task:
        // HandleFeelCalibrationEnd for mode 1, RockerCalibrationEnd for any other mode.
        hint->endCalibration = [this](int mode) {
            endCommands << mode;
            return runBlockingTask([mode] {
                return (mode == 1 ? HandleFeelCalibrationEnd() : RockerCalibrationEnd()) ? 1 : 0;
            }) != 0;
        };
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
    }

    // The globals are cleared before the widgets go, so nothing reaches a deleted page; deleting
    // main also deletes the page, hint and LivePages it parents, and the streamer is deleted on
    // its own.
    void cleanupTestCase()
    {
        auto global = gloal::getInstance();
        global->shell = nullptr;
        global->hintWindow = nullptr;
        delete main;
        delete streamer;
    }

    void init()
    {
        showTestPage();
        // The samples here are fed by hand: the controller's own reports
        // (asked for when the page shows) would race with them.
        QCoreApplication::processEvents();
        QVERIFY(runBlockingTask([] { return setMode(1) ? 1 : 0; }));
        QTest::qWait(100);   // reports already on their way are drained below
        // Puts the dispatcher's last values at rest, so each test's first press or trigger value
        // counts as a transition and is not dropped as a repeat.
        live::onButtons(0);
        live::onTrigger(0, 0);
        live::onTrigger(1, 0);
        deliver();
        motion->calls.clear();
        triggers->calls.clear();
        streamer->calls.clear();
        timeouts.clear();
        endCommands.clear();
    }

    // 18 rows, each with a button on the page; bit 0x10 has no row, so it never checks a button.
    void table()
    {
        const LiveButtonTable& table = liveButtonTable();
        QCOMPARE(table.size(), 18);
        QCOMPARE(liveButtonBits().size(), 18);
        for (const auto& list : table) {
            QCOMPARE(list.size(), 1);
            QVERIFY2(page->displayButton(list.first().second), qPrintable(list.first().second));
        }
        QCOMPARE(table.value(0x40).first(), qMakePair(QStringLiteral("LFT"), QStringLiteral("lftWid")));
        QCOMPARE(table.value(0x10000000).first(), qMakePair(QStringLiteral("FN"), QStringLiteral("midWid")));
        QVERIFY(!table.contains(0x10));
    }

    void buttons_data()
    {
        QTest::addColumn<QList<uint32_t>>("masks");
        QTest::addColumn<QStringList>("checked");
        // Masks are fed in order before one delivery; the checked set reflects the last one, e.g.
        // 0x3 then 0x2 leaves only bWid.
        QTest::newRow("A and B") << QList<uint32_t>{0x3} << QStringList{"aWid", "bWid"};
        QTest::newRow("then B only") << QList<uint32_t>{0x3, 0x2} << QStringList{"bWid"};
        QTest::newRow("bits without a button") << QList<uint32_t>{0x10 | 0x20 | 0x400} << QStringList{};
        QTest::newRow("shoulders, sticks, FN") << QList<uint32_t>{0x1000 | 0x2000 | 0x4000 | 0x20000 | 0x10000000}
                                               << QStringList{"L3Wid", "R3Wid", "leftWid", "leftWid2", "midWid"};
        QTest::newRow("everything, then nothing") << QList<uint32_t>{0xFFFFFFFF, 0} << QStringList{};
    }

    void buttons()
    {
        QFETCH(QList<uint32_t>, masks);
        QFETCH(QStringList, checked);
        for (uint32_t m : masks)
            live::onButtons(m);
        deliver();
        QCOMPARE(checkedButtons(*page), checked);
    }

    // A button transition posts a delivery at once rather than starting the frame timer, so one
    // processEvents after the thread joins is enough to show it.
    void pressesDoNotWaitForTheFrame()
    {
        // Delivered by the next turn of the event loop, with no frame timer
        // involved: a press and release from the library's thread, both shown.
        std::thread([] { live::onButtons(0x1); }).join();
        QCoreApplication::processEvents();
        QVERIFY(page->displayButton("aWid")->isChecked());
        std::thread([] { live::onButtons(0x0); }).join();
        QCoreApplication::processEvents();
        QVERIFY(!page->displayButton("aWid")->isChecked());
    }

    // The release comes while the page is hidden and is not drawn; the repeated 0 in the loop is
    // dropped as a repeat until the 200 ms refresh puts the last value back in the queue and
    // schedules a frame, which qWaitFor's event processing delivers.
    void restingValuesReachAPageShownLater()
    {
        live::onTrigger(0, 120);
        deliver();
        QCOMPARE(page->lefGreBar->value(), 120);
        page->hide();
        otherTab->show();
        live::onTrigger(0, 0);   // released while another tab shows: not drawn
        deliver();
        QCOMPARE(page->lefGreBar->value(), 120);
        showTestPage();
        // The controller goes on reporting 0; the page gets it again.
        QVERIFY(QTest::qWaitFor([this] {
            live::onTrigger(0, 0);
            return page->lefGreBar->value() == 0;
        }, 10000));
    }

    // The second 0x1 repeats the last mask and is dropped, leaving four calls in the order fed.
    void everyTransitionReachesTheStreamerInOrder()
    {
        for (uint32_t m : {0x1u, 0x1u, 0x3u, 0x2u, 0x0u})
            live::onButtons(m);
        deliver();
        QCOMPARE(streamer->calls, (QStringList{"buttons 1", "buttons 3", "buttons 2", "buttons 0"}));
    }

    // Every delivered mask calls TenKey for each of the four direction bits, pressed or not; with
    // 0x40 only LFT is pressed.
    void directionKeysReachTheMotionPage()
    {
        live::onButtons(0x40);
        deliver();
        QVERIFY(motion->calls.contains("TenKey LFT 1"));
        QVERIFY(motion->calls.contains("TenKey RGT 0"));
        QCOMPARE(motion->calls.filter("TenKey").size(), 4);   // LFT RGT UP DOWN only
    }

    void sticks_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QPoint>("dot");
        QTest::addColumn<bool>("shown");
        // The dot is the same for 147 and 148, yet only the distance of 20 from the 128 centre
        // shows rockerWid, so visibility follows the reported value and not the drawn dot.
        QTest::newRow("rest") << 128 << 128 << QPoint(87, 88) << false;
        QTest::newRow("distance 20") << 148 << 128 << QPoint(98, 88) << true;
        QTest::newRow("distance 19") << 147 << 128 << QPoint(98, 88) << false;
        QTest::newRow("corner") << 0 << 255 << QPoint(14, 161) << true;
    }

    void sticks()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QPoint, dot);
        QFETCH(bool, shown);
        // The left stick is area 0 and the right is area 1; the 10,10 sample is overwritten in the
        // pending slot before delivery, so only x,y reaches the pages.
        for (int left : {1, 0}) {
            live::onStick(left, 10, 10);   // coalesced away: the latest wins
            live::onStick(left, x, y);
            deliver();
            const auto& area = page->stickArea(left ? 0 : 1);
            QCOMPARE(area.live->pos(), dot);
            QCOMPARE(area.rockerWid->isVisibleTo(page), shown);
            QVERIFY(!streamer->calls.isEmpty() && !motion->calls.isEmpty());
            QCOMPARE(streamer->calls.last(), QStringLiteral("stick %1 %2 %3").arg(left).arg(x).arg(y));
            QCOMPARE(motion->calls.last(), QStringLiteral("stick %1 %2 %3").arg(left).arg(x).arg(y));
        }
    }

    // The label's y falls as the value rises: 255 gives 45 and 0 gives 305, and 128 lands at 174,
    // between the two ends.
    void triggerLabelRidesTheBar()
    {
        live::onTrigger(0, 255);
        deliver();
        QCOMPARE(page->lefGreBar->value(), 255);
        QCOMPARE(page->lefValueLab->y(), 45);
        QCOMPARE(page->lefValueLab->text(), QStringLiteral("255"));
        live::onTrigger(0, 128);
        deliver();
        QCOMPARE(page->lefValueLab->y(), 174);
        live::onTrigger(0, 0);
        deliver();
        QCOMPARE(page->lefValueLab->y(), 305);
        QCOMPARE(page->lefValueLab->text(), QStringLiteral("0"));
        QCOMPARE(triggers->calls, (QStringList{"trigger 0 255", "trigger 0 128", "trigger 0 0"}));
    }

    // 10 and 20 merge into 20, the 0 stays, and 30 and 40 merge into 40; the closing 0 leaves the
    // trigger at rest for later tests.
    void pressedTriggerValuesMergeButAReleaseStays()
    {
        for (int v : {10, 20, 0, 30, 40})
            live::onTrigger(1, v);
        deliver();
        QCOMPARE(triggers->calls, (QStringList{"trigger 1 20", "trigger 1 0", "trigger 1 40"}));
        live::onTrigger(1, 0);
        deliver();
    }

    // While another tab shows, the page ignores presses and trigger values and sends no vibration
    // command, but the stick dot still moves (255,128 puts it at 160,88).
    void hiddenPageOnlyMovesTheSticks()
    {
        page->hide();
        otherTab->show();
        page->vibrationSwitch->setToggled(true);
        page->onToggled(true);
        std::atomic<int> sent{0};
        page->vibrate = [&sent](int, int) { ++sent; return true; };
        live::onButtons(0x1);
        live::onTrigger(1, 200);
        live::onStick(1, 255, 128);
        deliver();
        QVERIFY(!page->displayButton("aWid")->isChecked());
        QCOMPARE(page->rgtGreBar->value(), 0);
        QCOMPARE(page->stickArea(0).live->pos(), QPoint(160, 88));
        // An empty task queued behind any motor command, and waited for, makes sure no command is
        // still on its way before sent is read.
        page->rightMotorPool->enqueue([] {}).wait();
        QCOMPARE(sent.load(), 0);
        page->ResetClick();
        live::onStick(1, 128, 128);
        deliver();
    }

    // The first command blocks the worker until open is set, so later commands pile up in the
    // right motor pool.
    void vibrationQueuesPerSampleAndDropsOnRelease()
    {
        std::mutex m;
        std::condition_variable cv;
        bool open = false;
        QList<QPair<int, int>> sent;
        std::thread::id worker;
        page->vibrate = [&](int code, int value) {
            std::unique_lock<std::mutex> lock(m);
            sent << qMakePair(code, value);
            worker = std::this_thread::get_id();
            cv.wait(lock, [&] { return open; });   // the first command holds the worker
            return true;
        };
        page->vibrationSwitch->setToggled(true);
        page->onToggled(true);
        // A held 200 repeats but is not 0, so each delivery passes it on and queues one command.
        for (int i = 0; i < 5; ++i) {
            live::onTrigger(1, 200);
            deliver();
        }
        // Only after the first command has reached the blocked worker is the 0 sent.
        QVERIFY(QTest::qWaitFor([&] { std::lock_guard<std::mutex> l(m); return sent.size() == 1; }, 30000));
        live::onTrigger(1, 0);   // drops the four still waiting
        deliver();
        {
            std::lock_guard<std::mutex> l(m);
            open = true;
        }
        cv.notify_all();
        // Queued after the gate opens, this task both waits for the pool to drain and returns its
        // thread id, which must match the thread that ran the command.
        const std::thread::id rightWorker = page->rightMotorPool->enqueue([] { return std::this_thread::get_id(); }).get();
        std::lock_guard<std::mutex> l(m);
        QCOMPARE(sent, (QList<QPair<int, int>>{{1, 200}}));
        QCOMPARE(worker, rightWorker);
        page->ResetClick();
    }

    // Reset with the switch off changes nothing; with it on, the switch goes off without emitting
    // toggled.
    void resetTurnsTheSwitchOffSilently()
    {
        QSignalSpy toggled(page->vibrationSwitch, &SwitchControl::toggled);
        page->ResetClick();   // off: nothing
        QVERIFY(!page->vibrationSwitch->isToggled());
        page->vibrationSwitch->setToggled(true);
        page->onToggled(true);
        page->ResetClick();
        QVERIFY(!page->vibrationSwitch->isToggled());
        QVERIFY(!page->vibrationTestOn());
        QCOMPARE(toggled.count(), 0);
    }

    // Drives the virtual controller itself, so samples come through the library's thread; each
    // check waits up to 30 s for the reports to arrive.
    void liveInputFromTheController()
    {
        QVERIFY(runBlockingTask([] { return setMode(2) ? 1 : 0; }));
        QVERIFY(fixture.pad().command("press A B"));
        QTRY_COMPARE_WITH_TIMEOUT(checkedButtons(*page), (QStringList{"aWid", "bWid"}), 30000);
        QVERIFY(fixture.pad().command("release A"));
        QTRY_COMPARE_WITH_TIMEOUT(checkedButtons(*page), QStringList{"bWid"}, 30000);
        QVERIFY(fixture.pad().command("stick L 148 128"));
        QTRY_VERIFY_WITH_TIMEOUT(page->stickArea(0).rockerWid->isVisibleTo(page), 30000);
        QVERIFY(fixture.pad().command("trigger R 255"));
        QTRY_COMPARE_WITH_TIMEOUT(page->rgtValueLab->y(), 45, 30000);
        QVERIFY(fixture.pad().command("release"));
        QVERIFY(fixture.pad().command("stick L 128 128"));
        QVERIFY(fixture.pad().command("trigger R 0"));
        QTRY_COMPARE_WITH_TIMEOUT(page->rgtValueLab->y(), 305, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->stickArea(0).rockerWid->isVisibleTo(page), 30000);
    }

    // The motion calibration times out after 60 s, the stick calibration after 30 s.
    void calibrationTimesOut_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("ms");
        QTest::newRow("motion") << 1 << 60000;
        QTest::newRow("sticks") << 2 << 30000;
    }

    void calibrationTimesOut()
    {
        QFETCH(int, mode);
        QFETCH(int, ms);
        if (mode == 1)
            page->feelClicked();
        else
            page->rockClicked();
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->getHintMode(), mode);
        QCOMPARE(page->getCalibrating(), mode);
        QCOMPARE(hint->animationLabel->isVisibleTo(hint), mode == 2);
        QVERIFY(!page->isEnabled());   // the rest of the window waits
        QCOMPARE(timeouts.size(), 1);
        QCOMPARE(timeouts.first().ms, ms);
        // Firing the recorded time-out stands for its expiry: it hides the hint, which sends the
        // mode's end command once, clears the page's calibration state and re-enables the window.
        timeouts.first().action();
        QVERIFY(!hint->isVisible());
        QCOMPARE(endCommands, QList<int>{mode});
        QCOMPARE(page->getCalibrating(), 0);
        QVERIFY(page->isEnabled());
        QVERIFY(!hint->animationLabel->isRunning());
    }

    void controllerReportEndsTheCalibration()
    {
        page->rockClicked();
        QVERIFY(hint->isVisible());
        // What the controller does when its calibration is done: the end
        // command makes the virtual controller report completion.
        QVERIFY(runBlockingTask([] { return RockerCalibrationEnd() ? 1 : 0; }));
        QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), 30000);
        QCOMPARE(endCommands, QList<int>{2});
        QCOMPARE(page->getCalibrating(), 0);
        // The time-out of the finished calibration changes nothing later.
        timeouts.first().action();
        QCOMPARE(endCommands, QList<int>{2});
    }

    void exitButtonEndsTheCalibration()
    {
        // Disabled before the hint shows, yet enabled again after it hides.
        QWidget* sibling = otherTab;
        sibling->setEnabled(false);
        page->feelClicked();
        QVERIFY(hint->isVisible());
        hint->exitBtn->click();
        QVERIFY(!hint->isVisible());
        QCOMPARE(endCommands, QList<int>{1});
        QCOMPARE(page->getCalibrating(), 0);
        QVERIFY(sibling->isEnabled());   // also one disabled before the hint showed
    }

    void noticeModeSendsNothing()
    {
        // Any mode other than 1 or 2 is a notice, so showing and hiding it ends no calibration.
        hint->setHintMode(0);
        hint->setTexts("t", "b");
        hint->show();
        hint->hide();
        QVERIFY(endCommands.isEmpty());
    }
};

// QTEST_MAIN creates the application the widgets need; the moc include is required because
// LivePage and TestPageTest declare Q_OBJECT in this file.
QTEST_MAIN(TestPageTest)
#include "tst_testpage.moc"
