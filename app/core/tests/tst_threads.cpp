#include "threads.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <chrono>
#include <future>

class ThreadsTest : public QObject {
    Q_OBJECT
private slots:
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
