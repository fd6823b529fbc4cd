// The library's diagnosis as the program holds it, and the watch that asks
// for it on the device queue. The library is never initialised here: the
// watch's answer is the one before Init.
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <unistd.h>

#include "devicediagnosis.h"
#include "devicequeue.h"

class DeviceDiagnosisTest : public QObject {
    Q_OBJECT
private slots:
    void modeText_data();
    void modeText();
    void recordIsCopiedWithNames();
    void watchAsksOnTheQueueOnlyWhileStarted();
};

void DeviceDiagnosisTest::modeText_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QString>("text");
    QTest::newRow("nobody") << 0u << "0000 (---------)";
    QTest::newRow("owner only") << 0600u << "0600 (rw-------)";
    QTest::newRow("group too") << 0660u << "0660 (rw-rw----)";
    QTest::newRow("everyone") << 0777u << "0777 (rwxrwxrwx)";
    QTest::newRow("set-group-ID bit shown in the number only") << 02660u << "2660 (rw-rw----)";
}

void DeviceDiagnosisTest::modeText()
{
    QFETCH(uint, mode);
    QFETCH(QString, text);
    QCOMPARE(::modeText(mode), text);
}

void DeviceDiagnosisTest::recordIsCopiedWithNames()
{
    KpDiagnosis r{};
    r.verdict = KP_DIAG_NOT_OPENABLE;
    r.error = EACCES;
    r.udevRunning = 1;
    r.interfaceCount = KP_DIAG_MAX_INTERFACES + 2;   // more than the record lists
    std::strcpy(r.bus, "/tmp/bus");
    std::strcpy(r.rulePath, "/etc/udev/rules.d/70-karvonite.rules");
    std::strcpy(r.ruleVersion, "1");
    std::strcpy(r.libraryVersion, "1.0.0");
    std::memset(r.interfaces[0].path, 'x', sizeof r.interfaces[0].path);   // no terminator
    r.interfaces[0].state = KP_IFACE_FAILED;
    r.interfaces[0].error = EACCES;
    r.interfaces[0].owner = 0;
    r.interfaces[0].group = 0;
    r.interfaces[0].mode = 0600;
    for (int i = 1; i < KP_DIAG_MAX_INTERFACES; ++i) {
        std::strcpy(r.interfaces[i].path, "/dev/hidraw9");
        r.interfaces[i].owner = -1;   // could not be examined
        r.interfaces[i].group = -1;
    }
    const DeviceDiagnosis d = diagnosisFrom(r);
    QCOMPARE(d.verdict, KP_DIAG_NOT_OPENABLE);
    QCOMPARE(d.error, EACCES);
    QVERIFY(d.udevRunning);
    QCOMPARE(d.bus, QStringLiteral("/tmp/bus"));
    QCOMPARE(d.rulePath, QStringLiteral("/etc/udev/rules.d/70-karvonite.rules"));
    QCOMPARE(d.ruleVersion, QStringLiteral("1"));
    QCOMPARE(d.libraryVersion, QStringLiteral("1.0.0"));
    QCOMPARE(d.nodeCount, KP_DIAG_MAX_INTERFACES + 2);
    QCOMPARE(d.nodes.size(), KP_DIAG_MAX_INTERFACES);
    QCOMPARE(d.nodes[0].path, QString(int(sizeof r.interfaces[0].path), QLatin1Char('x')));
    QVERIFY(d.nodes[0].examined);
    QCOMPARE(d.nodes[0].owner, QStringLiteral("root"));
    QCOMPARE(d.nodes[0].group, QStringLiteral("root"));
    QCOMPARE(d.nodes[0].mode, 0600u);
    QVERIFY(!d.nodes[1].examined);
    QVERIFY(d.nodes[1].owner.isEmpty());
    QCOMPARE(d.failedNode(), &d.nodes[0]);
}

void DeviceDiagnosisTest::watchAsksOnTheQueueOnlyWhileStarted()
{
    DeviceQueue queue;
    DiagnosisWatch watch(queue);
    QSignalSpy diagnosed(&watch, &DiagnosisWatch::diagnosed);
    QVERIFY(!watch.running());
    watch.start();
    QVERIFY(watch.running());
    QVERIFY(diagnosed.wait(5000));
    // Before Init the library has nothing to say.
    QCOMPARE(diagnosed.first().first().value<DeviceDiagnosis>().verdict, -1);
    // An answer that arrives after stop() is dropped.
    watch.stop();
    diagnosed.clear();
    watch.start();   // asks at once
    watch.stop();
    QVERIFY(!watch.running());
    // The queue hands back results in order: once a later request's result
    // is back, so is the watch's.
    bool later = false;
    queue.submit(nullptr, [] { return true; }, [&later](bool) { later = true; });
    QTRY_VERIFY_WITH_TIMEOUT(later, 5000);
    QCOMPARE(diagnosed.count(), 0);
}

QTEST_MAIN(DeviceDiagnosisTest)
#include "tst_devicediagnosis.moc"
