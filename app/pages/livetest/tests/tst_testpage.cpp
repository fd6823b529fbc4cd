// The test page, the streamer window and the calibration hint against the
// virtual controller, built with the device object (its device queue, live
// feed and calibration service) as the main window builds them: live buttons, sticks
// and bars follow the feed (what was held before a window showed included),
// vibration commands go one per motor through the queue and stop at a
// release, calibrations show the hint and end once, by the controller's
// report, their time-out or the exit button.
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "calibration.h"
#include "device.h"
#include "devicequeue.h"
#include "livebuttons.h"
#include "livefeed.h"
#include "levelbar.h"
#include "curvepoint.h"
#include "stickview.h"
#include "streamer/streamerwindow.h"
#include "switchcontrol.h"
#include "livetest/testpage.h"
#include "calibrationhint/hintwindow.h"
#include "triggers/triggerpage.h"
#include "virtual_pad_fixture.h"

using Kind = CalibrationService::Kind;

namespace {

// Hang guard for anything waited for; never a measure of speed.
constexpr int kGuardMs = 30000;

QStringList checkedButtons(const TestPage& page)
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

QStringList checkedButtons(const StreamerWindow& streamer)
{
    QStringList out;
    for (QPushButton* b : streamer.buttonByBit) {
        if (b->isChecked())
            out << b->objectName();
    }
    out.sort();
    return out;
}

// Closed, a gate holds whoever waits at it on the queue's thread; it opens
// when the test says so or, at the latest, when the test function returns,
// so a failed check never leaves the queue's worker stuck.
class Gate {
public:
    void close()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open_ = false;
    }
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open_ = true;
        }
        wake.notify_all();
    }
    void pass()
    {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex;               // guards open_
    std::condition_variable wake;   // open_ became true
    bool open_ = true;
};

struct GateScope {
    explicit GateScope(Gate& gate) : gate(gate) { gate.close(); }
    ~GateScope() { gate.open(); }
    Gate& gate;
};

using Commands = QList<QPair<int, int>>;   // vibration commands: (code, value)

// What reached the controller from the queue's thread.
struct Sent {
    std::mutex mutex;                       // guards everything below
    int startsAsked = 0;                    // calibration starts entered, before their gate
    QList<int> starts, ends;                // calibration kinds sent: 1 motion, 2 sticks
    Commands vibrations;
    std::thread::id vibrationThread;

    template <class T>
    T read(T Sent::*member)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return this->*member;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        startsAsked = 0;
        starts.clear();
        ends.clear();
        vibrations.clear();
        vibrationThread = {};
    }
};

} // namespace

class TestPageTest : public QObject {
    Q_OBJECT
    PadFixture fixture;
    std::unique_ptr<Device> device;
    DeviceQueue* queue = nullptr;   // the device's parts
    LiveFeed* feed = nullptr;
    // Takes the controller's own reports while a test feeds the page by
    // hand, so they cannot race with what the test hands over.
    std::unique_ptr<LiveFeed> elsewhere;
    CalibrationService* calibration = nullptr;
    QWidget* main = nullptr;
    TestPage* page = nullptr;
    QWidget* otherTab = nullptr;
    TriggerPage* triggers = nullptr;
    HintWindow* hint = nullptr;
    StreamerWindow* streamer = nullptr;
    Sent sent;
    Gate startGate, vibrationGate;

    PageServices services() const { return servicesOf(*device, nullptr); }

    // Let the pending samples reach the widgets now.
    void deliver()
    {
        QCoreApplication::processEvents();
        feed->flush();
    }

    void showTestPage()
    {
        otherTab->hide();
        page->show();
    }

    void hideTestPage()
    {
        page->hide();
        otherTab->show();
    }

    // Runs work on the queue's thread after everything queued before it;
    // false when it failed or did not come back within the guard.
    bool runOnQueue(std::function<bool()> work)
    {
        // Shared: a result that comes after the guard finds it still there.
        auto result = std::make_shared<std::pair<bool, bool>>(false, false);   // handed back, answer
        queue->submit(nullptr, std::move(work), [result](bool r) { *result = {true, r}; });
        return QTest::qWaitFor([result] { return result->first; }, kGuardMs) && result->second;
    }

    // Everything queued so far has run and handed back its result; twice,
    // because a result handed back may queue the next command (a motor's).
    bool drainQueue() { return runOnQueue([] { return true; }) && runOnQueue([] { return true; }); }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(fixture.start(kvpad::factoryState(), &why), qPrintable(why));
        device = std::make_unique<Device>();
        queue = &device->queue();
        feed = &device->feed();
        calibration = &device->calibration();
        elsewhere = std::make_unique<LiveFeed>();
        calibration->sendStart = [this](Kind kind) {
            {
                std::lock_guard<std::mutex> lock(sent.mutex);
                ++sent.startsAsked;
            }
            startGate.pass();   // a slow answer, when a test closes it
            const bool ok = kind == Kind::Motion ? HandleFeelCalibration() : RockerCalibration();
            std::lock_guard<std::mutex> lock(sent.mutex);
            sent.starts << int(kind);
            return ok;
        };
        calibration->sendEnd = [this](Kind kind) {
            {
                std::lock_guard<std::mutex> lock(sent.mutex);
                sent.ends << int(kind);
            }
            return kind == Kind::Motion ? HandleFeelCalibrationEnd() : RockerCalibrationEnd();
        };

        main = new QWidget;
        main->resize(1400, 800);
        page = new TestPage(services(), main);
        page->setGeometry(0, 48, 1400, 700);
        otherTab = new QWidget(main);
        otherTab->hide();
        triggers = new TriggerPage(services(), main);
        triggers->hide();
        hint = new HintWindow(calibration, main);
        streamer = new StreamerWindow(services());
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        streamer->show();
    }

    void cleanupTestCase()
    {
        // The windows first, as the main window does: they hold the services.
        delete streamer;
        delete main;
        device.reset();
        elsewhere.reset();
    }

    void init()
    {
        elsewhere->install();
        showTestPage();
        if (!streamer->isVisible())
            streamer->show();
        feed->onButtons(0);
        feed->onTrigger(0, 0);
        feed->onTrigger(1, 0);
        feed->onStick(0, 128, 128);
        feed->onStick(1, 128, 128);
        deliver();
        device->vibrationCommand = [this](int code, int value) {
            vibrationGate.pass();
            std::lock_guard<std::mutex> lock(sent.mutex);
            sent.vibrations << qMakePair(code, value);
            sent.vibrationThread = std::this_thread::get_id();
            return true;
        };
        page->ResetClick();
        QVERIFY(drainQueue());
        sent.clear();
    }

    // No calibration outlives its test, on the program's side or the
    // controller's (whose report would end the next test's calibration).
    void cleanup()
    {
        elsewhere->install();
        QVERIFY(drainQueue());   // a start still under way has been answered
        calibration->finish();
        QVERIFY(runOnQueue([] {
            const bool sticks = RockerCalibrationFinish();
            return HandleFeelCalibrationFinish() && sticks;
        }));
        QVERIFY(drainQueue());
        feed->flush();
        QCOMPARE(calibration->running(), Kind::None);
        QVERIFY(hint->isHidden());
    }

    void everyLiveButtonHasItsDisplay()
    {
        const LiveButtonTable& table = liveButtonTable();
        QCOMPARE(table.size(), 18);
        QCOMPARE(liveButtonBits().size(), 18);
        for (uint32_t bit : liveButtonBits()) {
            const auto& list = table.value(bit);
            QCOMPARE(list.size(), 1);
            QVERIFY2(page->displayButton(list.first().second), qPrintable(list.first().second));
            QVERIFY2(streamer->buttonByBit.contains(int(bit)), qPrintable(list.first().first));
        }
        QCOMPARE(table.value(0x40).first(), qMakePair(QStringLiteral("LFT"), QStringLiteral("lftWid")));
        QCOMPARE(table.value(0x10000000).first(), qMakePair(QStringLiteral("FN"), QStringLiteral("midWid")));
        QVERIFY(!table.contains(0x10));
    }

    void buttons_data()
    {
        QTest::addColumn<QList<uint32_t>>("masks");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("A and B") << QList<uint32_t>{0x3} << QStringList{"aWid", "bWid"};
        QTest::newRow("then B only") << QList<uint32_t>{0x3, 0x2} << QStringList{"bWid"};
        QTest::newRow("bits without a button") << QList<uint32_t>{0x10 | 0x20 | 0x400} << QStringList{};
        QTest::newRow("shoulders, sticks, FN") << QList<uint32_t>{0x1000 | 0x2000 | 0x4000 | 0x20000 | 0x10000000}
                                               << QStringList{"L3Wid", "R3Wid", "leftWid", "leftWid2", "midWid"};
        QTest::newRow("everything, then nothing") << QList<uint32_t>{0xFFFFFFFF, 0} << QStringList{};
    }

    // The test page and the streamer window show the same buttons.
    void buttons()
    {
        QFETCH(QList<uint32_t>, masks);
        QFETCH(QStringList, checked);
        for (uint32_t m : masks)
            feed->onButtons(m);
        deliver();
        QCOMPARE(checkedButtons(*page), checked);
        QCOMPARE(checkedButtons(*streamer), checked);
    }

    void pressesDoNotWaitForTheFrame()
    {
        // Delivered by the next turn of the event loop, with no frame timer
        // involved: a press and release from the library's thread, both shown.
        std::thread([this] { feed->onButtons(0x1); }).join();
        QCoreApplication::processEvents();
        QVERIFY(page->displayButton("aWid")->isChecked());
        std::thread([this] { feed->onButtons(0x0); }).join();
        QCoreApplication::processEvents();
        QVERIFY(!page->displayButton("aWid")->isChecked());
    }

    void everyTransitionReachesTheStreamerInOrder()
    {
        QStringList toggles;
        QObject listening;   // its connections end with it
        for (QPushButton* b : {streamer->buttonByBit.value(0x1), streamer->buttonByBit.value(0x2)})
            connect(b, &QAbstractButton::toggled, &listening,
                    [&toggles, b](bool on) { toggles << QStringLiteral("%1 %2").arg(b->objectName()).arg(on); });
        for (uint32_t m : {0x1u, 0x1u, 0x3u, 0x2u, 0x0u})
            feed->onButtons(m);
        deliver();
        QCOMPARE(toggles, (QStringList{"aWid 1", "bWid 1", "aWid 0", "bWid 0"}));
    }

    // What changed while a window was hidden shows the moment it shows
    // again, before any new report: a button held since, a button let go.
    void heldButtonsShowAtOnce_data()
    {
        QTest::addColumn<bool>("onStreamer");
        QTest::addColumn<uint32_t>("whileShown");
        QTest::addColumn<uint32_t>("whileHidden");
        QTest::addColumn<QStringList>("lit");
        for (bool onStreamer : {false, true}) {
            const char* name = onStreamer ? "streamer" : "test page";
            QTest::addRow("%s: pressed while hidden", name) << onStreamer << 0x0u << 0x1u << QStringList{"aWid"};
            QTest::addRow("%s: held, another pressed while hidden", name)
                << onStreamer << 0x1u << 0x3u << QStringList{"aWid", "bWid"};
            QTest::addRow("%s: let go while hidden", name) << onStreamer << 0x3u << 0x2u << QStringList{"bWid"};
        }
    }

    void heldButtonsShowAtOnce()
    {
        QFETCH(bool, onStreamer);
        QFETCH(uint32_t, whileShown);
        QFETCH(uint32_t, whileHidden);
        QFETCH(QStringList, lit);
        feed->onButtons(whileShown);
        deliver();
        if (onStreamer)
            streamer->hide();
        else
            hideTestPage();
        feed->onButtons(whileHidden);
        deliver();
        // Shown with no event handled in between: nothing but the show
        // itself can light them.
        if (onStreamer) {
            streamer->show();
            QCOMPARE(checkedButtons(*streamer), lit);
        } else {
            showTestPage();
            QCOMPARE(checkedButtons(*page), lit);
        }
    }

    void restingTriggerReachesAPageShownLater()
    {
        feed->onTrigger(0, 120);
        deliver();
        QCOMPARE(page->leftTriggerBar->value(), 120);
        hideTestPage();
        feed->onTrigger(0, 0);   // released while another tab shows: not drawn
        deliver();
        QCOMPARE(page->leftTriggerBar->value(), 120);
        showTestPage();
        QCOMPARE(page->leftTriggerBar->value(), 0);
        QCOMPARE(page->leftValueLabel->text(), QStringLiteral("0"));
    }

    void sticks_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QPoint>("dot");
        QTest::addColumn<bool>("shown");
        QTest::newRow("rest") << 128 << 128 << QPoint(87, 88) << false;
        QTest::newRow("distance 20") << 148 << 128 << QPoint(98, 88) << true;
        QTest::newRow("distance 19") << 147 << 128 << QPoint(98, 88) << false;
        QTest::newRow("corner") << 0 << 255 << QPoint(14, 161) << true;
    }

    // Both sticks, on the test page and the streamer window.
    void sticks()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QPoint, dot);
        QFETCH(bool, shown);
        for (int stick : {0, 1}) {
            feed->onStick(stick, 10, 10);   // coalesced away: the latest wins
            feed->onStick(stick, x, y);
            deliver();
            const StickView* area = page->stickArea(stick);
            QCOMPARE(area->marker()->pos(), dot);
            QCOMPARE(area->pictureShown(), shown);
            QCOMPARE(streamer->liveDot(stick)->pos(), dot);
            QCOMPARE(streamer->stickArea(stick)->isVisibleTo(streamer), shown);
        }
    }

    // The value label rides the test page's bar; the trigger page's bar
    // follows too.
    void triggerLabelRidesTheBar()
    {
        feed->onTrigger(0, 255);
        deliver();
        QCOMPARE(page->leftTriggerBar->value(), 255);
        QCOMPARE(page->leftValueLabel->y(), 45);
        QCOMPARE(page->leftValueLabel->text(), QStringLiteral("255"));
        QCOMPARE(triggers->liveBar(TriggerPage::kLeft)->value(), 255);
        feed->onTrigger(0, 128);
        deliver();
        QCOMPARE(page->leftValueLabel->y(), 174);
        QCOMPARE(triggers->liveBar(TriggerPage::kLeft)->value(), 128);
        feed->onTrigger(0, 0);
        deliver();
        QCOMPARE(page->leftValueLabel->y(), 305);
        QCOMPARE(page->leftValueLabel->text(), QStringLiteral("0"));
        QCOMPARE(triggers->liveBar(TriggerPage::kLeft)->value(), 0);
    }

    void pressedTriggerValuesMergeButAReleaseStays()
    {
        QSignalSpy onPage(page->rightTriggerBar, &QProgressBar::valueChanged);
        QSignalSpy onTriggerPage(triggers->liveBar(TriggerPage::kRight), &QProgressBar::valueChanged);
        for (int v : {10, 20, 0, 30, 40})
            feed->onTrigger(1, v);
        deliver();
        for (QSignalSpy* spy : {&onPage, &onTriggerPage}) {
            QList<int> values;
            for (const auto& call : *spy)
                values << call.at(0).toInt();
            QCOMPARE(values, (QList<int>{20, 0, 40}));
        }
    }

    void hiddenPageOnlyMovesTheSticks()
    {
        hideTestPage();
        page->vibrationSwitch->setToggled(true);
        page->onToggled(true);
        feed->onButtons(0x1);
        feed->onTrigger(1, 200);
        feed->onStick(0, 255, 128);
        deliver();
        QVERIFY(!page->displayButton("aWid")->isChecked());
        QCOMPARE(page->rightTriggerBar->value(), 0);
        QCOMPARE(page->stickArea(0)->marker()->pos(), QPoint(160, 88));
        QVERIFY(drainQueue());
        QVERIFY(sent.read(&Sent::vibrations).isEmpty());
        page->ResetClick();
    }

    // One command per motor on the queue at a time; values that come while
    // it runs wait, the latest standing for all, and a release drops them.
    void vibration_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("values");   // each in a frame of its own, the first held at the controller
        QTest::addColumn<Commands>("commands");
        QTest::newRow("held at one value, then released") << 1 << QList<int>{200, 200, 200, 200, 200, 0}
                                                           << Commands{{1, 200}};
        QTest::newRow("values meanwhile: the latest follows") << 1 << QList<int>{200, 150, 180}
                                                               << Commands{{1, 200}, {1, 180}};
        QTest::newRow("released meanwhile: what waited is dropped") << 1 << QList<int>{200, 150, 180, 0}
                                                                     << Commands{{1, 200}};
        QTest::newRow("pressed again after the release") << 0 << QList<int>{200, 0, 90}
                                                          << Commands{{0, 200}, {0, 90}};
    }

    void vibration()
    {
        QFETCH(int, code);
        QFETCH(QList<int>, values);
        QFETCH(Commands, commands);
        page->vibrationSwitch->setToggled(true);
        page->onToggled(true);
        {
            GateScope held(vibrationGate);
            for (int v : values) {
                feed->onTrigger(code, v);
                deliver();
            }
            QVERIFY(sent.read(&Sent::vibrations).isEmpty());
        }
        QTRY_COMPARE_WITH_TIMEOUT(sent.read(&Sent::vibrations).size(), commands.size(), kGuardMs);
        QVERIFY(drainQueue());
        QCOMPARE(sent.read(&Sent::vibrations), commands);
        auto queueThread = std::make_shared<std::thread::id>();
        QVERIFY(runOnQueue([queueThread] {
            *queueThread = std::this_thread::get_id();
            return true;
        }));
        QCOMPARE(sent.read(&Sent::vibrationThread), *queueThread);
        page->ResetClick();
    }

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

    void liveInputFromTheController()
    {
        feed->install();
        QString why;
        QVERIFY(runOnQueue([] { return setMode(2); }));
        QVERIFY2(fixture.command("press A B", &why), qPrintable(why));
        QTRY_COMPARE_WITH_TIMEOUT(checkedButtons(*page), (QStringList{"aWid", "bWid"}), kGuardMs);
        QTRY_COMPARE_WITH_TIMEOUT(checkedButtons(*streamer), (QStringList{"aWid", "bWid"}), kGuardMs);
        QVERIFY(fixture.command("release A", &why));
        QTRY_COMPARE_WITH_TIMEOUT(checkedButtons(*page), QStringList{"bWid"}, kGuardMs);
        QVERIFY(fixture.command("stick L 148 128", &why));
        QTRY_VERIFY_WITH_TIMEOUT(page->stickArea(0)->pictureShown(), kGuardMs);
        QVERIFY(fixture.command("trigger R 255", &why));
        QTRY_COMPARE_WITH_TIMEOUT(page->rightValueLabel->y(), 45, kGuardMs);
        QVERIFY(fixture.command("release", &why));
        QVERIFY(fixture.command("stick L 128 128", &why));
        QVERIFY(fixture.command("trigger R 0", &why));
        QTRY_COMPARE_WITH_TIMEOUT(page->rightValueLabel->y(), 305, kGuardMs);
        QTRY_VERIFY_WITH_TIMEOUT(!page->stickArea(0)->pictureShown(), kGuardMs);
        QTRY_VERIFY_WITH_TIMEOUT(checkedButtons(*page).isEmpty(), kGuardMs);
    }

    // The page's buttons start through the service, which the hint follows.
    void calibrationFromThePage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("motion") << 1;
        QTest::newRow("sticks") << 2;
    }

    void calibrationFromThePage()
    {
        QFETCH(int, mode);
        QSignalSpy started(calibration, &CalibrationService::started);
        (mode == 1 ? page->motionCalibrationButton : page->stickCalibrationButton)->click();
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, kGuardMs);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->getHintMode(), mode);
        QCOMPARE(page->getCalibrating(), mode);
        QCOMPARE(hint->animationLabel->isVisibleTo(hint), mode == 2);
        QVERIFY(!page->isEnabled());   // the rest of the window waits
        QCOMPARE(sent.read(&Sent::starts), QList<int>{mode});
        hint->exitBtn->click();
        QVERIFY(drainQueue());
        QCOMPARE(sent.read(&Sent::ends), QList<int>{mode});
    }

    // Time-outs are the service's; the page's own (60 s and 30 s) are too
    // long to wait for here, so the start is made with a short one.
    void calibrationTimesOut_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("motion") << 1;
        QTest::newRow("sticks") << 2;
    }

    void calibrationTimesOut()
    {
        QFETCH(int, mode);
        // What the hint and the page showed the moment it started: the
        // time-out may come before the test looks again.
        struct Shown {
            bool hint = false, animation = false, pageEnabled = true;
            int hintMode = 0, calibrating = 0;
        } atStart;
        QSignalSpy ended(calibration, &CalibrationService::ended);
        QObject listening;   // its connection ends with it
        connect(calibration, &CalibrationService::started, &listening, [&] {
            atStart = {hint->isVisible(), hint->animationLabel->isRunning(), page->isEnabled(), hint->getHintMode(),
                       page->getCalibrating()};
        });
        QVERIFY(calibration->start(Kind(mode), 100));
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, kGuardMs);
        QVERIFY(atStart.hint);
        QCOMPARE(atStart.hintMode, mode);
        QCOMPARE(atStart.calibrating, mode);
        QCOMPARE(atStart.animation, mode == 2);
        QVERIFY(!atStart.pageEnabled);
        QVERIFY(!hint->isVisible());
        QVERIFY(drainQueue());
        QCOMPARE(sent.read(&Sent::ends), QList<int>{mode});
        QCOMPARE(page->getCalibrating(), 0);
        QVERIFY(page->isEnabled());
        QVERIFY(!hint->animationLabel->isRunning());
    }

    void controllerReportEndsTheCalibration()
    {
        feed->install();
        page->rockClicked();
        QTRY_VERIFY_WITH_TIMEOUT(hint->isVisible(), kGuardMs);
        // What the controller does when its calibration is done: the end
        // command makes the virtual controller report completion.
        QVERIFY(runOnQueue([] { return RockerCalibrationEnd(); }));
        QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), kGuardMs);
        QCOMPARE(page->getCalibrating(), 0);
        QVERIFY(drainQueue());
        QCOMPARE(sent.read(&Sent::ends), QList<int>{2});
    }

    void exitButtonEndsTheCalibration()
    {
        otherTab->setEnabled(false);
        page->motionCalibrationClicked();
        QTRY_VERIFY_WITH_TIMEOUT(hint->isVisible(), kGuardMs);
        hint->exitBtn->click();
        QVERIFY(!hint->isVisible());
        QCOMPARE(page->getCalibrating(), 0);
        QVERIFY(otherTab->isEnabled());   // also one disabled before the hint showed
        QVERIFY(drainQueue());
        QCOMPARE(sent.read(&Sent::ends), QList<int>{1});
    }

    // Clicks while the controller has not yet answered a start start
    // nothing; the one calibration is ended once.
    void calibrationStartsDoNotReenter_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<int>>("meanwhile");   // buttons clicked during the slow answer
        QTest::newRow("sticks clicked twice") << 2 << QList<int>{2};
        QTest::newRow("sticks, then motion") << 2 << QList<int>{1};
        QTest::newRow("motion, then both") << 1 << QList<int>{2, 1};
    }

    void calibrationStartsDoNotReenter()
    {
        QFETCH(int, first);
        QFETCH(QList<int>, meanwhile);
        auto button = [this](int mode) { return mode == 1 ? page->motionCalibrationButton : page->stickCalibrationButton; };
        QSignalSpy started(calibration, &CalibrationService::started);
        {
            GateScope slow(startGate);
            button(first)->click();
            QTRY_COMPARE_WITH_TIMEOUT(sent.read(&Sent::startsAsked), 1, kGuardMs);
            for (int mode : meanwhile) {
                button(mode)->click();
                QCoreApplication::processEvents();
            }
            QVERIFY(!hint->isVisible());
        }
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, kGuardMs);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->getHintMode(), first);
        // And while it runs.
        for (int mode : meanwhile)
            button(mode)->click();
        hint->exitBtn->click();
        QVERIFY(drainQueue());
        QCOMPARE(sent.read(&Sent::startsAsked), 1);
        QCOMPARE(sent.read(&Sent::starts), QList<int>{first});
        QCOMPARE(sent.read(&Sent::ends), QList<int>{first});
        QCOMPARE(started.size(), 1);
    }

    // A calibration that ended early keeps no time-out: when its time would
    // have been up, the next calibration goes on, its hint shown and
    // nothing sent.
    void anEndedCalibrationsTimeoutLeavesTheNextAlone()
    {
        // Long enough for the controller's report (300 ms after the end
        // command) and the next start to come first.
        constexpr int kFirstMs = 2000;
        feed->install();
        // Started right after the first calibration's time-out, half as long
        // again: when it fires, that time-out would have come.
        QTimer past;
        past.setSingleShot(true);
        {
            QObject listening;   // its connection ends with it
            connect(calibration, &CalibrationService::started, &listening,
                    [&past] { past.start(kFirstMs * 3 / 2); });
            QVERIFY(calibration->start(Kind::Sticks, kFirstMs));
            QTRY_VERIFY_WITH_TIMEOUT(hint->isVisible(), kGuardMs);
        }
        QVERIFY(past.isActive());
        // The controller is done early.
        QVERIFY(runOnQueue([] { return RockerCalibrationEnd(); }));
        QTRY_VERIFY_WITH_TIMEOUT(!hint->isVisible(), kGuardMs);
        page->motionCalibrationClicked();
        QTRY_VERIFY_WITH_TIMEOUT(hint->isVisible(), kGuardMs);
        if (!past.isActive())
            QSKIP("the machine was too slow: the second calibration started after the first one's time");
        QSignalSpy pastFired(&past, &QTimer::timeout);
        QVERIFY(pastFired.wait(kGuardMs));
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->getHintMode(), 1);
        QCOMPARE(page->getCalibrating(), 1);
        QVERIFY(drainQueue());
        QCOMPARE(sent.read(&Sent::ends), QList<int>{2});
        hint->exitBtn->click();
        QVERIFY(drainQueue());
        QCOMPARE(sent.read(&Sent::ends), (QList<int>{2, 1}));
    }

    void noticeSendsNothing()
    {
        hint->setTexts("t", "b");
        hint->show();
        hint->hide();
        QVERIFY(drainQueue());
        QVERIFY(sent.read(&Sent::ends).isEmpty());
    }

    // The page has no changeEvent of its own: the base hands the language
    // change to its translateUI, with the base's own texts.
    void languageSwitchRetranslatesThePage()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral("language/Translation_en.qm")));
        QVERIFY(QCoreApplication::installTranslator(&english));
        // Posted to the windows by the application.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(page->vibrationLab->text(), QStringLiteral("Vibration test"));
        QCOMPARE(page->stickCalibrationButton->text(), QStringLiteral("Calibrate sticks and triggers"));
        QCOMPARE(page->saveBtn->text(), QStringLiteral("Save"));
        QVERIFY(QCoreApplication::removeTranslator(&english));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(page->vibrationLab->text(), QStringLiteral("震动测试"));
        QCOMPARE(page->saveBtn->text(), QStringLiteral("保存"));
    }
};

QTEST_MAIN(TestPageTest)
#include "tst_testpage.moc"
