// The live report mode as leases: what is held decides the mode, a mode goes
// to the controller only when it changes, a lease given back and another
// taken in the same turn (a tab switch) cost one command, and a mode the
// controller did not take is told and not repeated until something changes.
#include "devicequeue.h"
#include "livemodes.h"

#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>

namespace {

// The commands the controller was sent, in order; and which modes it refuses.
struct FakeController {
    std::mutex lock;   // guards sent and refused
    QList<int> sent;
    QList<int> refused;

    bool take(int mode)
    {
        std::lock_guard<std::mutex> guard(lock);
        sent << mode;
        return !refused.contains(mode);
    }
    QList<int> sentSoFar()
    {
        std::lock_guard<std::mutex> guard(lock);
        return sent;
    }
};

} // namespace

class LiveModesTest : public QObject {
    Q_OBJECT

    // The turn ends (leases given back count), then everything queued has
    // run and handed back its result.
    static bool drain(DeviceQueue& queue)
    {
        QCoreApplication::sendPostedEvents();
        auto done = std::make_shared<bool>(false);
        queue.submit(nullptr, [] { return true; }, [done](bool) { *done = true; });
        return QTest::qWaitFor([done] { return *done; }, 10000);
    }

private slots:
    // Steps: "+a" / "+f" / "+q" take an analog, full or quiet lease named by
    // the next letter, "-x" gives lease x back, "|" ends the turn and lets
    // the queue run everything asked for so far.
    void modeFollowsWhatIsHeld_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("wanted");
        QTest::addColumn<QList<int>>("sent");
        QTest::newRow("nothing held") << QStringList{} << 0 << QList<int>{};
        QTest::newRow("an analog page") << QStringList{"+aS", "|"} << 3 << QList<int>{3};
        QTest::newRow("a full page") << QStringList{"+fT", "|"} << 2 << QList<int>{2};
        QTest::newRow("full wins over analog") << QStringList{"+aS", "|", "+fW", "|"} << 2 << QList<int>{3, 2};
        QTest::newRow("full given back, analog stays")
            << QStringList{"+aS", "|", "+fW", "|", "-W", "|"} << 3 << QList<int>{3, 2, 3};
        QTest::newRow("everything given back") << QStringList{"+fT", "|", "-T", "|"} << 0 << QList<int>{2, 0};
        // A tab switch gives one lease back and takes the next before the
        // queue runs: one command, the mode of the new page.
        QTest::newRow("tab switch, full to analog") << QStringList{"+fT", "|", "-T", "+aS", "|"} << 3 << QList<int>{2, 3};
        QTest::newRow("tab switch to the same need") << QStringList{"+aS", "|", "-S", "+aR", "|"} << 3 << QList<int>{3};
        QTest::newRow("two holders of one need") << QStringList{"+fT", "+fW", "|", "-T", "|"} << 2 << QList<int>{2};
        QTest::newRow("back and forth in one turn") << QStringList{"+fT", "|", "-T", "+fT", "|"} << 2 << QList<int>{2};
        QTest::newRow("full to the key page") << QStringList{"+fT", "|", "-T", "+qK", "|"} << 0 << QList<int>{2, 0};
        QTest::newRow("quiet under full") << QStringList{"+qK", "|", "+fW", "|"} << 2 << QList<int>{0, 2};
        QTest::newRow("given back, nothing taken") << QStringList{"+aS", "|", "-S"} << 0 << QList<int>{3, 0};
    }

    void modeFollowsWhatIsHeld()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, wanted);
        QFETCH(QList<int>, sent);
        DeviceQueue queue;
        LiveModes modes(queue);
        FakeController pad;
        modes.sendMode = [&pad](int mode) { return pad.take(mode); };
        std::map<QChar, LiveLease> leases;
        for (const QString& step : steps) {
            if (step == QLatin1String("|")) {
                QVERIFY(drain(queue));
            } else if (step.startsWith(QLatin1Char('+'))) {
                const QChar need = step.at(1);
                leases[step.at(2)] = modes.hold(need == QLatin1Char('f')   ? LiveNeed::Full
                                                : need == QLatin1Char('q') ? LiveNeed::Quiet
                                                                           : LiveNeed::Analog);
            } else {
                leases[step.at(1)].release();
            }
        }
        QVERIFY(drain(queue));
        QCOMPARE(modes.wanted(), wanted);
        QCOMPARE(pad.sentSoFar(), sent);
        QCOMPARE(modes.onController(), sent.isEmpty() ? int(LiveModes::kUnknown) : sent.last());
    }

    // A lease moved keeps holding; the one moved from holds nothing, and a
    // lease that outlives its modes gives back nothing.
    void leasesMoveAndOutlive()
    {
        DeviceQueue queue;
        FakeController pad;
        LiveLease kept;
        {
            LiveModes modes(queue);
            modes.sendMode = [&pad](int mode) { return pad.take(mode); };
            LiveLease first = modes.hold(LiveNeed::Full);
            kept = std::move(first);
            QVERIFY(!first.held());
            QVERIFY(kept.held());
            QCOMPARE(modes.holders(LiveNeed::Full), 1);
            first.release();
            QCOMPARE(modes.holders(LiveNeed::Full), 1);
            QVERIFY(drain(queue));
            QCOMPARE(pad.sentSoFar(), QList<int>{2});
        }
        QVERIFY(!kept.held());
        kept.release();
    }

    // The controller does not take a mode: told once, not asked again on
    // its own; the next change of the leases asks again.
    void modeNotTakenIsToldAndNotRepeated()
    {
        DeviceQueue queue;
        LiveModes modes(queue);
        FakeController pad;
        pad.refused << 0;
        modes.sendMode = [&pad](int mode) { return pad.take(mode); };
        QSignalSpy notAnswered(&modes, &LiveModes::modeNotAnswered);
        QSignalSpy taken(&modes, &LiveModes::modeTaken);
        LiveLease test = modes.hold(LiveNeed::Full);
        QVERIFY(drain(queue));
        test.release();
        QVERIFY(drain(queue));
        QVERIFY(drain(queue));
        QCOMPARE(pad.sentSoFar(), (QList<int>{2, 0}));
        QCOMPARE(notAnswered.size(), 1);
        QCOMPARE(notAnswered.at(0).at(0).toInt(), 0);
        QCOMPARE(taken.size(), 1);
        QCOMPARE(modes.onController(), int(LiveModes::kUnknown));
        // A holder that comes and goes asks again.
        LiveLease sticks = modes.hold(LiveNeed::Analog);
        QVERIFY(drain(queue));
        sticks.release();
        QVERIFY(drain(queue));
        QCOMPARE(pad.sentSoFar(), (QList<int>{2, 0, 3, 0}));
        QCOMPARE(notAnswered.size(), 2);
    }

    // The controller came back: it has forgotten the mode, which goes to it
    // again, also when it is 0.
    void modeIsSentAgainAfterTheControllerCameBack_data()
    {
        QTest::addColumn<bool>("holding");
        QTest::addColumn<QList<int>>("sent");
        QTest::newRow("a full page shows") << true << QList<int>{2, 2};
        QTest::newRow("nothing held") << false << QList<int>{0};
    }

    void modeIsSentAgainAfterTheControllerCameBack()
    {
        QFETCH(bool, holding);
        QFETCH(QList<int>, sent);
        DeviceQueue queue;
        LiveModes modes(queue);
        FakeController pad;
        modes.sendMode = [&pad](int mode) { return pad.take(mode); };
        LiveLease lease;
        if (holding)
            lease = modes.hold(LiveNeed::Full);
        QVERIFY(drain(queue));
        modes.controllerArrived();
        QVERIFY(drain(queue));
        QCOMPARE(pad.sentSoFar(), sent);
    }

    // A request the queue drops (the controller went away) never ran: the
    // mode is told as not taken and the controller's mode is not known.
    void droppedRequestLeavesTheModeUnknown()
    {
        DeviceQueue queue;
        LiveModes modes(queue);
        FakeController pad;
        modes.sendMode = [&pad](int mode) { return pad.take(mode); };
        QSignalSpy notAnswered(&modes, &LiveModes::modeNotAnswered);
        // Holds the queue's worker so the mode request waits behind it.
        std::promise<void> gate;
        std::shared_future<void> opened = gate.get_future().share();
        queue.submit(nullptr, [opened] { return opened.wait_for(std::chrono::seconds(10)) == std::future_status::ready; });
        LiveLease lease = modes.hold(LiveNeed::Analog);
        queue.failQueued();
        gate.set_value();
        QVERIFY(drain(queue));
        QCOMPARE(pad.sentSoFar(), QList<int>{});
        QCOMPARE(notAnswered.size(), 1);
        QCOMPARE(notAnswered.at(0).at(0).toInt(), 3);
        QCOMPARE(modes.onController(), int(LiveModes::kUnknown));
    }
};

QTEST_GUILESS_MAIN(LiveModesTest)
#include "tst_livemodes.moc"
