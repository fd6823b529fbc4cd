#include "threads.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <chrono>
#include <future>

class ThreadsTest : public QObject {
    Q_OBJECT
private slots:
    void poolRunsTasksAndReturnsResults()
    {
        ThreadPool pool(2);
        auto sum = pool.enqueue([](int a, int b) { return a + b; }, 2, 40);
        auto text = pool.enqueue([] { return QStringLiteral("done"); });
        QCOMPARE(sum.get(), 42);
        QCOMPARE(text.get(), QStringLiteral("done"));
    }

    void clearTasksBreaksWaitingFutures()
    {
        ThreadPool pool(1);
        std::promise<void> gate;
        std::shared_future<void> opened = gate.get_future().share();
        std::promise<void> started;
        auto running = pool.enqueue([opened, &started] {
            started.set_value();
            opened.wait();
            return 1;
        });
        started.get_future().wait();   // the worker holds the first task
        auto waiting1 = pool.enqueue([] { return 2; });
        auto waiting2 = pool.enqueue([] { return 3; });
        pool.clearTasks();
        try {
            waiting1.get();
            QFAIL("a cleared task delivered a result");
        } catch (const std::future_error& e) {
            QCOMPARE(e.code(), std::make_error_code(std::future_errc::broken_promise));
        }
        QVERIFY_EXCEPTION_THROWN(waiting2.get(), std::future_error);
        gate.set_value();
        QCOMPARE(running.get(), 1);   // the running task is not affected
        QCOMPARE(pool.enqueue([] { return 4; }).get(), 4);   // still usable
    }

    void clearTasksOnIdlePoolIsHarmless()
    {
        ThreadPool pool(1);
        pool.clearTasks();
        QCOMPARE(pool.enqueue([] { return 7; }).get(), 7);
    }

    void destructorFinishesQueuedTasks()
    {
        std::atomic<int> ran{0};
        {
            ThreadPool pool(1);
            for (int i = 0; i < 50; ++i)
                pool.enqueue([&ran] { ++ran; });
        }
        QCOMPARE(ran.load(), 50);
    }

    void enqueueAfterStopThrows()
    {
        ThreadPool pool(1);
        pool.shutdown();
        try {
            pool.enqueue([] {});
            QFAIL("enqueue on a stopped pool succeeded");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("enqueue on stopped ThreadPool"));
        }
    }

    void runBlockingTaskKeepsEventsFlowing()
    {
        // The task can only finish after the GUI thread has handled a timer
        // event; the generous limit only guards against a hang.
        std::promise<void> fromGui;
        auto handled = fromGui.get_future();
        QTimer::singleShot(0, this, [&fromGui] { fromGui.set_value(); });
        const int result = runBlockingTask([&handled] {
            return handled.wait_for(std::chrono::seconds(30)) == std::future_status::ready ? 5 : -1;
        });
        QCOMPARE(result, 5);
    }

    void runBlockingTaskRethrows()
    {
        QVERIFY_EXCEPTION_THROWN(runBlockingTask([]() -> int { throw std::runtime_error("no answer"); }),
                                 std::runtime_error);
    }

    // A save shaped like every page's: the bracket's start, three setters,
    // the bracket's end. "fails" names the one call the controller leaves
    // unanswered.
    void saveStopsAtTheFirstUnansweredCall_data()
    {
        QTest::addColumn<QString>("fails");
        QTest::addColumn<QStringList>("made");
        QTest::newRow("all answered") << "" << QStringList{"start", "a", "b", "c", "end"};
        QTest::newRow("start") << "start" << QStringList{"start", "end"};
        QTest::newRow("first setter") << "a" << QStringList{"start", "a", "end"};
        QTest::newRow("middle setter") << "b" << QStringList{"start", "a", "b", "end"};
        QTest::newRow("end") << "end" << QStringList{"start", "a", "b", "c", "end"};
    }
    void saveStopsAtTheFirstUnansweredCall()
    {
        QFETCH(QString, fails);
        QFETCH(QStringList, made);
        QStringList calls;
        const auto call = [&](const QString& name) {
            calls << name;
            return name != fails;
        };
        SaveContext context(2, 1);
        context.check(call(QStringLiteral("start")));
        context.send(call, QStringLiteral("a"));
        context.send(call, QStringLiteral("b"));
        context.send(call, QStringLiteral("c"));
        context.check(call(QStringLiteral("end")));
        QCOMPARE(calls, made);
        QCOMPARE(context.confirmed(), fails.isEmpty());
    }
};

QTEST_MAIN(ThreadsTest)
#include "tst_threads.moc"
