/*
 * Tests CalibrationService's start, finish, time-out and controller-report paths. Each test builds
 * a service on a DeviceQueue and calls fake(), which swaps the service's sendStart and sendEnd for
 * counting lambdas. Some tests also pass a LiveFeed whose onCalibrationFinished reports reach the
 * service. start() returns whether the request was taken, while the started, ended and refused
 * signals, running(), and the Controller counters show what came of it later. That is why most
 * checks wait with QTRY rather than compare at once.
 */
#include "calibration.h"
#include "devicequeue.h"
#include "livefeed.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>

using Kind = CalibrationService::Kind;

class CalibrationTest : public QObject {
    Q_OBJECT
private:
    // The controller's side: counts what was sent, answers as told.
    struct Controller {
        std::atomic<int> starts{0};
        std::atomic<int> ends{0};
        // Decides what the fake sendStart returns; false gives an unanswered start, which the
        // service reports through refused.
        std::atomic<bool> answers{true};
    };
    // The lambdas hold c by reference, so every call they get counts on that test's Controller.
    static void fake(CalibrationService& service, Controller& c)
    {
        service.sendStart = [&c](Kind) { ++c.starts; return c.answers.load(); };
        service.sendEnd = [&c](Kind) { ++c.ends; return true; };
    }

private slots:
    // A second click, or the other button, while a start is under way or a
    // calibration runs starts nothing.
    void startsDoNotReenter()
    {
        DeviceQueue queue;
        CalibrationService service(queue, nullptr);
        Controller c;
        fake(service, c);
        QSignalSpy started(&service, &CalibrationService::started);
        QVERIFY(service.start(Kind::Sticks));
        // The first start is still pending, so a repeat of the same kind is turned down at once.
        QVERIFY(!service.start(Kind::Sticks));
        QVERIFY(!service.start(Kind::Motion));
        QTRY_COMPARE(started.size(), 1);
        // Once started has fired, a running calibration still refuses a start of the other kind,
        // and only one start was ever sent.
        QVERIFY(!service.start(Kind::Motion));
        QCOMPARE(c.starts.load(), 1);
        service.finish();
        // A second finish on an already finishing calibration must not send a second end.
        service.finish();
        QTRY_COMPARE(c.ends.load(), 1);
        QCOMPARE(service.running(), Kind::None);
    }

    // The time-out of a calibration that ended early never ends the next one.
    void anEndedCalibrationsTimeoutLeavesTheNextAlone()
    {
        DeviceQueue queue;
        LiveFeed feed;
        CalibrationService service(queue, &feed);
        Controller c;
        fake(service, c);
        QSignalSpy ended(&service, &CalibrationService::ended);
        // A 300 ms time-out, so the 600 ms wait below outlasts it twice over.
        QVERIFY(service.start(Kind::Motion, 300));
        QTRY_COMPARE(service.running(), Kind::Motion);
        feed.onCalibrationFinished(0);   // the controller is done early
        QTRY_COMPARE(ended.size(), 1);
        // 60000 ms keeps the stick calibration's own time-out out of the test's reach.
        QVERIFY(service.start(Kind::Sticks, 60000));
        QTRY_COMPARE(service.running(), Kind::Sticks);
        QTest::qWait(600);               // past the first one's time-out
        QCOMPARE(service.running(), Kind::Sticks);
        QCOMPARE(ended.size(), 1);
        // A single end in all shows the stale motion time-out neither ended the stick calibration
        // nor sent another end.
        QCOMPARE(c.ends.load(), 1);
    }

    // The controller's report names the calibration it finished: one owed for
    // a motion calibration ended already does not end a stick calibration.
    void reportsEndTheirOwnKind_data()
    {
        // Report code 0 names motion and 1 names sticks; -1 names no kind and ends whatever runs.
        QTest::addColumn<int>("running");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("ends");
        QTest::newRow("motion, motion report") << int(Kind::Motion) << 0 << true;
        QTest::newRow("sticks, stick report") << int(Kind::Sticks) << 1 << true;
        QTest::newRow("sticks, late motion report") << int(Kind::Sticks) << 0 << false;
        QTest::newRow("motion, late stick report") << int(Kind::Motion) << 1 << false;
        QTest::newRow("sticks, report of no kind") << int(Kind::Sticks) << -1 << true;
    }

    void reportsEndTheirOwnKind()
    {
        QFETCH(int, running);
        QFETCH(int, code);
        QFETCH(bool, ends);
        DeviceQueue queue;
        LiveFeed feed;
        CalibrationService service(queue, &feed);
        Controller c;
        fake(service, c);
        QVERIFY(service.start(Kind(running), 60000));
        QTRY_COMPARE(service.running(), Kind(running));
        feed.onCalibrationFinished(code);
        // Flushed so the report has reached the service before the plain, non-waiting check below.
        feed.flush();
        QCOMPARE(service.running() == Kind::None, ends);
    }

    void timeoutEndsTheCalibrationOnce()
    {
        DeviceQueue queue;
        CalibrationService service(queue, nullptr);
        Controller c;
        fake(service, c);
        QSignalSpy ended(&service, &CalibrationService::ended);
        QVERIFY(service.start(Kind::Sticks, 50));
        QTRY_COMPARE(ended.size(), 1);
        // The ended signal carries the kind that ended, here Sticks.
        QCOMPARE(ended.at(0).at(0).value<Kind>(), Kind::Sticks);
        QTRY_COMPARE(c.ends.load(), 1);
        // Twice the 50 ms time-out: a timer that fired again would raise ends to 2.
        QTest::qWait(100);
        QCOMPARE(c.ends.load(), 1);
    }

    void anUnansweredStartIsRefusedAndCanBeTriedAgain()
    {
        DeviceQueue queue;
        CalibrationService service(queue, nullptr);
        Controller c;
        c.answers = false;
        fake(service, c);
        QSignalSpy refused(&service, &CalibrationService::refused);
        QVERIFY(service.start(Kind::Motion));
        QTRY_COMPARE(refused.size(), 1);
        QCOMPARE(service.running(), Kind::None);
        // With nothing running, finish sends no end, which the final count of 0 confirms.
        service.finish();                // nothing runs: nothing to end
        c.answers = true;
        QVERIFY(service.start(Kind::Motion));
        QTRY_COMPARE(service.running(), Kind::Motion);
        QCOMPARE(c.ends.load(), 0);
    }
};

// Runs the tests under a QCoreApplication, which is enough because no widgets are used.
QTEST_GUILESS_MAIN(CalibrationTest)
#include "tst_calibration.moc"
