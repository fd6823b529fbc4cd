#include "livefeed.h"

#include <QSignalSpy>
#include <QtTest>

#include <thread>

class LiveFeedTest : public QObject {
    Q_OBJECT
private slots:
    // Every transition reaches the GUI thread in order with the bits it
    // changed, however fast they came; repeats of a held state are dropped.
    void buttonTransitionsInOrderWithTheirChanges()
    {
        LiveFeed feed;
        QSignalSpy spy(&feed, &LiveFeed::buttonsChanged);
        std::thread library([&] {
            for (uint32_t mask : {0x1u, 0x1u, 0x3u, 0x2u, 0x0u, 0x0u})
                feed.onButtons(mask);
        });
        library.join();
        QTRY_COMPARE(spy.size(), 4);
        const QList<QPair<uint32_t, uint32_t>> expected = {{0x1, 0x1}, {0x3, 0x2}, {0x2, 0x1}, {0x0, 0x2}};
        for (int i = 0; i < spy.size(); ++i) {
            QCOMPARE(spy.at(i).at(0).value<quint32>(), expected.at(i).first);
            QCOMPARE(spy.at(i).at(1).value<quint32>(), expected.at(i).second);
        }
        QCOMPARE(feed.state().buttons, 0u);
    }

    // A subscriber that looks later finds what is held, sticks and triggers too.
    void stateHoldsWhatALateSubscriberMissed()
    {
        LiveFeed feed;
        feed.onButtons(0x8001);
        feed.onStick(1, 10, 250);
        feed.onTrigger(1, 77);
        feed.flush();
        QCOMPARE(feed.state().buttons, 0x8001u);
        QVERIFY(feed.state().sticks[0].known);
        QCOMPARE(feed.state().sticks[0].x, 10);
        QCOMPARE(feed.state().sticks[0].y, 250);
        QVERIFY(!feed.state().sticks[1].known);
        QCOMPARE(feed.state().triggers[1], 77);
    }

    void sticksCoalesceTriggersKeepTheirReturnToRest()
    {
        LiveFeed feed;
        QSignalSpy sticks(&feed, &LiveFeed::stickMoved);
        QSignalSpy triggers(&feed, &LiveFeed::triggerMoved);
        for (int x = 0; x < 50; ++x)
            feed.onStick(0, x, 128);   // the right stick
        feed.onStick(1, -1, 5);        // no reading: ignored
        for (int v : {10, 200, 0, 0, 0, 90})
            feed.onTrigger(0, v);
        feed.flush();
        QCOMPARE(sticks.size(), 1);
        QCOMPARE(sticks.at(0), (QList<QVariant>{1, 49, 128}));
        QList<int> values;
        for (const auto& call : triggers)
            values << call.at(1).toInt();
        QCOMPARE(values, (QList<int>{200, 0, 90}));
    }

    void calibrationEndsAreBounded()
    {
        LiveFeed feed;
        QSignalSpy spy(&feed, &LiveFeed::calibrationFinished);
        for (int i = 0; i < 1000; ++i)
            feed.onCalibrationFinished(i);
        QTRY_COMPARE(spy.size(), int(LiveFeed::kMaxCalibrationEnds));
        QCOMPARE(spy.last().at(0).toInt(), 999);   // the latest are kept
    }
};

QTEST_GUILESS_MAIN(LiveFeedTest)
#include "tst_livefeed.moc"
