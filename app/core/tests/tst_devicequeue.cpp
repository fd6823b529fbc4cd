#include "devicequeue.h"
#include "threads.h"
#include "virtual_pad_fixture.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// Holds the queue's thread inside a request until the test opens it.
class Gate {
public:
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            opened = true;
        }
        changed.notify_all();
    }
    // Runs on the queue's thread.
    bool pass()
    {
        std::unique_lock<std::mutex> lock(mutex);
        entered = true;
        changed.notify_all();
        // A generous guard: a broken test must not hang the suite.
        return changed.wait_for(lock, std::chrono::seconds(20), [this] { return opened; });
    }
    bool waitEntered()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [this] { return entered; });
    }

private:
    std::mutex mutex;   // guards opened and entered
    std::condition_variable changed;
    bool opened = false;
    bool entered = false;
};

} // namespace

Q_DECLARE_METATYPE(std::function<bool()>)
Q_DECLARE_METATYPE(std::function<void()>)

class DeviceQueueTest : public QObject {
    Q_OBJECT
private slots:
    void runsInOrderOffTheGuiThreadAndAnswersOnIt()
    {
        DeviceQueue queue;
        QStringList ran;       // written on the queue's thread, read after the answers
        QStringList answered;
        QThread* gui = QThread::currentThread();
        bool offGui = true;
        bool onGui = true;
        for (const QString name : {"a", "b", "c"}) {
            queue.submit(
                this,
                [&, name] {
                    offGui = offGui && QThread::currentThread() != gui;
                    ran << name;
                    return name != QLatin1String("b");
                },
                [&, name](bool ok) {
                    onGui = onGui && QThread::currentThread() == gui;
                    answered << QStringLiteral("%1=%2").arg(name).arg(ok);
                });
        }
        QTRY_COMPARE(answered.size(), 3);
        QCOMPARE(ran, QStringList({"a", "b", "c"}));
        QCOMPARE(answered, QStringList({"a=1", "b=0", "c=1"}));
        QVERIFY(offGui);
        QVERIFY(onGui);
    }

    // The caller gets control back at once, and its answer only from the
    // event loop, even when the request is refused.
    void submitNeverWaitsAndFullQueueRefuses()
    {
        DeviceQueue queue(2);
        Gate gate;
        QList<int> answers;
        queue.submit(this, [&] { return gate.pass(); }, [&](bool ok) { answers << (ok ? 1 : 0); });
        QVERIFY(gate.waitEntered());
        QVERIFY(queue.submit(this, [] { return true; }, [&](bool ok) { answers << (ok ? 2 : -2); }));
        QVERIFY(queue.submit(this, [] { return true; }, [&](bool ok) { answers << (ok ? 3 : -3); }));
        QVERIFY(!queue.submit(this, [] { return true; }, [&](bool ok) { answers << (ok ? 4 : -4); }));
        QVERIFY(answers.isEmpty());
        QTRY_COMPARE(answers, QList<int>({-4}));
        gate.open();
        QTRY_COMPARE(answers, QList<int>({-4, 1, 2, 3}));
    }

    void failQueuedEndsWhatWaitsAndLetsTheRunningOneFinish()
    {
        DeviceQueue queue;
        Gate gate;
        QList<int> answers;
        int laterRuns = 0;
        queue.submit(this, [&] { return gate.pass(); }, [&](bool ok) { answers << (ok ? 1 : -1); });
        QVERIFY(gate.waitEntered());
        for (int i = 2; i <= 3; ++i)
            queue.submit(
                this, [&] { ++laterRuns; return true; }, [&answers, i](bool ok) { answers << (ok ? i : -i); },
                DeviceQueue::Kind::Save);
        queue.failQueued();
        QTRY_COMPARE(answers, QList<int>({-2, -3}));
        QVERIFY(queue.busy() == false);
        gate.open();
        QTRY_COMPARE(answers, QList<int>({-2, -3, 1}));
        QCOMPARE(laterRuns, 0);
    }

    void busyCoversSavesAndReadBacksUntilAnswered()
    {
        DeviceQueue queue;
        QSignalSpy busy(&queue, &DeviceQueue::busyChanged);
        Gate gate;
        queue.submit(this, [&] { return gate.pass(); });
        QVERIFY(!queue.busy());   // a plain request covers nothing
        QVERIFY(busy.isEmpty());
        bool answered = false;
        queue.submit(this, [] { return true; }, [&](bool) { answered = true; }, DeviceQueue::Kind::ReadBack);
        queue.submit(this, [] { return true; }, {}, DeviceQueue::Kind::Save);
        QVERIFY(queue.busy());
        QCOMPARE(busy.size(), 1);
        QCOMPARE(busy.at(0).at(0).toBool(), true);
        gate.open();
        QTRY_VERIFY(!queue.busy());
        QVERIFY(answered);
        QCOMPARE(busy.size(), 2);   // one rise, one fall
        QCOMPARE(busy.at(1).at(0).toBool(), false);
    }

    // A request that throws: its caller hears false, the log says why, and
    // the requests behind it still run.
    void throwingRequestFailsAndTheQueueGoesOn_data()
    {
        QTest::addColumn<std::function<bool()>>("work");
        QTest::addColumn<QString>("logged");
        QTest::newRow("standard exception")
            << std::function<bool()>([]() -> bool { throw std::runtime_error("no memory for the answer"); })
            << QStringLiteral("device request failed: no memory for the answer");
        QTest::newRow("anything else") << std::function<bool()>([]() -> bool { throw 42; })
                                       << QStringLiteral("device request failed: unknown exception");
    }
    void throwingRequestFailsAndTheQueueGoesOn()
    {
        QFETCH(std::function<bool()>, work);
        QFETCH(QString, logged);
        DeviceQueue queue;
        QSignalSpy busy(&queue, &DeviceQueue::busyChanged);
        QList<int> answers;
        QTest::ignoreMessage(QtWarningMsg, qPrintable(logged));
        QVERIFY(queue.submit(this, work, [&](bool ok) { answers << (ok ? 1 : -1); }, DeviceQueue::Kind::ReadBack));
        QVERIFY(queue.submit(this, [] { return true; }, [&](bool ok) { answers << (ok ? 2 : -2); }));
        QTRY_COMPARE(answers, QList<int>({-1, 2}));
        QVERIFY(!queue.busy());
        QCOMPARE(busy.size(), 2);   // covered while the read-back ran, uncovered after
    }

    // A save refused by a full queue: save() says so, its procedure never
    // runs, and its caller hears false only from the event loop. The queue
    // is busy from the request until that answer, like for any save, and the
    // user is told the save was not confirmed.
    void fullQueueRefusesASave()
    {
        DeviceQueue queue(1);
        QSignalSpy busy(&queue, &DeviceQueue::busyChanged);
        QSignalSpy unconfirmed(&queue, &DeviceQueue::saveNotConfirmed);
        Gate gate;
        queue.submit(this, [&] { return gate.pass(); });
        QVERIFY(gate.waitEntered());
        bool behindRan = false;
        QVERIFY(queue.submit(this, [] { return true; }, [&](bool) { behindRan = true; }));   // the one place left
        bool ran = false;
        QList<int> answers;
        QVERIFY(!queue.save(this, 1, 0, [&](SaveContext&) { ran = true; }, [&](bool ok) { answers << (ok ? 1 : 0); }));
        QVERIFY(answers.isEmpty());
        QVERIFY(queue.busy());
        QTRY_COMPARE(answers, QList<int>({0}));
        QVERIFY(!queue.busy());
        QCOMPARE(busy.size(), 2);
        QCOMPARE(busy.at(0).at(0).toBool(), true);
        QCOMPARE(busy.at(1).at(0).toBool(), false);
        QCOMPARE(unconfirmed.size(), 1);
        gate.open();
        QTRY_VERIFY(behindRan);
        QVERIFY(!ran);
        QCOMPARE(busy.size(), 2);   // the plain requests behind it covered nothing
    }

    void goneReceiverGetsNoAnswer()
    {
        DeviceQueue queue;
        auto receiver = std::make_unique<QObject>();
        bool answered = false;
        Gate gate;
        queue.submit(receiver.get(), [&] { return gate.pass(); }, [&](bool) { answered = true; },
                     DeviceQueue::Kind::Save);
        QVERIFY(gate.waitEntered());
        receiver.reset();
        gate.open();
        QTRY_VERIFY(!queue.busy());
        QVERIFY(!answered);
    }

    // Destroyed with a request running and others queued: waits for the
    // running one only, and answers nobody afterwards.
    void destroyedWithWorkQueued()
    {
        int answers = 0;
        int runs = 0;
        Gate gate;
        {
            DeviceQueue queue;
            queue.submit(this, [&] { ++runs; return gate.pass(); }, [&](bool) { ++answers; });
            QVERIFY(gate.waitEntered());
            for (int i = 0; i < 5; ++i)
                queue.submit(this, [&] { ++runs; return true; }, [&](bool) { ++answers; });
            gate.open();
        }
        QCoreApplication::processEvents();
        QCOMPARE(answers, 0);
        QVERIFY(runs <= 6);
    }
};

// Saves against the virtual controller: one bracket each, counted on the
// controller's side.
class DeviceQueueSaveTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(pad.start(kvpad::factoryState(), &why), qPrintable(why));
    }

    void saveOpensOneBracketAroundTheProcedure()
    {
        DeviceQueue queue;
        QSignalSpy unconfirmed(&queue, &DeviceQueue::saveNotConfirmed);
        const uint64_t before = pad.controller()->answeredReports();
        int result = -1;
        queue.save(this, 2, 1, [](SaveContext& ctx) { ctx.check(SetTrigger(1, 10, 0, 20)); },
                   [&](bool ok) { result = ok ? 1 : 0; });
        QTRY_COMPARE(result, 1);
        QCOMPARE(pad.controller()->answeredReports() - before, uint64_t(3));   // start, setter, end
        QCOMPARE(pad.profile(2).triggers[0].macroThreshold, 10);
        QVERIFY(unconfirmed.isEmpty());
    }

    // Nothing was stored, so nothing counts as saved.
    void noProfileSendsNothingAndIsNotConfirmed()
    {
        DeviceQueue queue;
        const uint64_t before = pad.controller()->receivedReports();
        int result = -1;
        queue.save(this, 1, -1, [](SaveContext& ctx) { ctx.check(SetTrigger(1, 10, 0, 20)); },
                   [&](bool ok) { result = ok ? 1 : 0; });
        QTRY_COMPARE(result, 0);
        QCOMPARE(pad.controller()->receivedReports(), before);
    }

    void unconfirmedSaveIsToldEvenWhenThePageHasGone()
    {
        DeviceQueue queue;
        QSignalSpy unconfirmed(&queue, &DeviceQueue::saveNotConfirmed);
        auto page = std::make_unique<QObject>();
        bool answered = false;
        queue.save(page.get(), 1, 0, [](SaveContext& ctx) { ctx.check(false); }, [&](bool) { answered = true; });
        page.reset();
        QTRY_COMPARE(unconfirmed.size(), 1);
        QVERIFY(!answered);
    }

    // A save procedure that throws: the bracket it opened is closed once all
    // the same, and the save counts as not confirmed.
    void throwingProcedureStillClosesTheBracket_data()
    {
        QTest::addColumn<std::function<void()>>("thrower");
        QTest::addColumn<QString>("logged");
        QTest::newRow("standard exception") << std::function<void()>([] { throw std::runtime_error("bad curve"); })
                                            << QStringLiteral("save failed: bad curve");
        QTest::newRow("anything else") << std::function<void()>([] { throw 42; })
                                       << QStringLiteral("save failed: unknown exception");
    }
    void throwingProcedureStillClosesTheBracket()
    {
        QFETCH(std::function<void()>, thrower);
        QFETCH(QString, logged);
        DeviceQueue queue;
        QSignalSpy unconfirmed(&queue, &DeviceQueue::saveNotConfirmed);
        const uint64_t before = pad.controller()->answeredReports();
        int result = -1;
        QTest::ignoreMessage(QtWarningMsg, qPrintable(logged));
        queue.save(this, 2, 1, [thrower](SaveContext&) { thrower(); }, [&](bool ok) { result = ok ? 1 : 0; });
        QTRY_COMPARE(result, 0);
        QCOMPARE(pad.controller()->answeredReports() - before, uint64_t(2));   // start, end
        QCOMPARE(unconfirmed.size(), 1);
        QVERIFY(!queue.busy());
    }

private:
    PadFixture pad;
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        DeviceQueueTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        DeviceQueueSaveTest t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_devicequeue.moc"
