#include "livefeed.h"

#include "devicecallbacks.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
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
        feed.onStick(0, 10, 250);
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
            feed.onStick(1, x, 128);   // the right stick
        feed.onStick(0, -1, 5);        // no reading: ignored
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

    // With a recorder's zones set, a stick entering another zone is handed
    // on at once, in its place among the presses and with the time it came;
    // moves inside a zone still wait for the frame.
    void stickZoneChangesComeInOrder()
    {
        LiveFeed feed;
        feed.onStick(0, 128, 128);
        feed.flush();
        feed.setStickZones([](int, int x, int) { return x < 64 ? -1 : x > 192 ? 1 : 0; });
        QStringList seen;
        std::vector<LiveFeed::Clock::time_point> times;
        connect(&feed, &LiveFeed::buttonsChanged, this, [&](quint32 mask) {
            seen << QStringLiteral("buttons %1").arg(mask);
            times.push_back(feed.state().buttonsAt);
        });
        connect(&feed, &LiveFeed::stickMoved, this, [&](int stick, int x) {
            seen << QStringLiteral("stick %1 %2").arg(stick).arg(x);
            times.push_back(feed.state().sticks[size_t(stick)].at);
        });
        std::thread library([&] {
            feed.onStick(0, 130, 128);   // same zone
            feed.onButtons(0x1);
            feed.onStick(0, 250, 128);   // enters zone 1
            feed.onStick(0, 240, 128);   // same zone
            feed.onButtons(0x0);
            feed.onStick(0, 10, 128);    // zone -1
        });
        library.join();
        feed.flush();
        QCOMPARE(seen, (QStringList{"buttons 1", "stick 0 250", "buttons 0", "stick 0 10"}));
        QVERIFY(std::is_sorted(times.begin(), times.end()));

        feed.setStickZones(nullptr);
        seen.clear();
        feed.onButtons(0x2);
        feed.onStick(0, 250, 128);
        feed.onStick(0, 128, 128);
        feed.flush();
        QCOMPARE(seen, (QStringList{"buttons 2", "stick 0 128"}));
    }

    // The library counts the left stick as 1; from the callback router on,
    // 0 is the left stick everywhere. A feed that is gone gets nothing.
    void routerNumbersTheSticksFromTheLeft()
    {
        {
            LiveFeed feed;
            feed.install();
            QSignalSpy sticks(&feed, &LiveFeed::stickMoved);
            devicecallbacks::library::stick(1, 10, 20);   // the library's left stick
            devicecallbacks::library::stick(0, 30, 40);   // its right one
            feed.flush();
            QCOMPARE(sticks.size(), 2);
            QCOMPARE(sticks.at(0), (QList<QVariant>{0, 10, 20}));
            QCOMPARE(sticks.at(1), (QList<QVariant>{1, 30, 40}));
            QCOMPARE(feed.state().sticks[0].x, 10);
        }
        devicecallbacks::library::stick(1, 50, 60);
        devicecallbacks::library::buttons(0x1);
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
