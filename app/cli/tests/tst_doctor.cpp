// doctor's lines per diagnosis, and which diagnoses count as usable.
#include <QtTest>

#include <cerrno>
#include <cstring>

#include "devicediagnosis.h"
#include "diagnosis_cases.h"
#include "doctor.h"

namespace {

DeviceDiagnosis make(int verdict, int error, int state)
{
    if (verdict == KP_DIAG_NO_DEVICE)
        return diagnosisOf(verdict, error);
    return diagnosisOf(verdict, error, {controllerNode(state, error, QStringLiteral("plugdev"), 0660)});
}

const QString kHeader[] = {QStringLiteral("library: 1.0.0"), QStringLiteral("udev rule: not installed where udev reads it"),
                           QStringLiteral("udev: running"), QStringLiteral("bus: the system's hidraw devices")};
const QString kNode = QStringLiteral("node: /dev/hidraw5 2345:e02d owner root:plugdev mode 0660 (rw-rw----)");
const QString kReload = QStringLiteral("sudo udevadm control --reload && sudo udevadm trigger");

QStringList withHeader(QStringList rest)
{
    return QStringList{kHeader[0], kHeader[1], kHeader[2], kHeader[3]} + rest;
}

} // namespace

class DoctorTest : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
};

void DoctorTest::lines_data()
{
    QTest::addColumn<DeviceDiagnosis>("diagnosis");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("usable");

    QTest::newRow("library not started") << DeviceDiagnosis{}
                                         << QStringList{"controller: the library did not start"} << false;
    QTest::newRow("open") << make(KP_DIAG_OPEN, 0, KP_IFACE_HELD)
                          << withHeader({kNode + ": open", "controller: open"}) << true;
    QTest::newRow("openable") << make(KP_DIAG_OPENABLE, 0, KP_IFACE_OPENABLE)
                              << withHeader({kNode + ": can be opened", "controller: present and can be opened"})
                              << true;
    QTest::newRow("not found") << make(KP_DIAG_NO_DEVICE, 0, 0)
                               << withHeader({"controller: not found",
                                              "fix: connect the controller with a USB cable; try another cable or port"})
                               << false;
    QTest::newRow("denied, no rule")
        << make(KP_DIAG_NOT_OPENABLE, EACCES, KP_IFACE_FAILED)
        << withHeader({kNode + ": cannot be opened: permission denied",
                       "controller: present but cannot be opened: permission denied",
                       "fix: install the package (it brings the udev rule) or copy 70-karvonite.rules to "
                       "/etc/udev/rules.d/, then run: " + kReload})
        << false;
    DeviceDiagnosis ruled = make(KP_DIAG_NOT_OPENABLE, EPERM, KP_IFACE_FAILED);
    ruled.rulePath = QStringLiteral("/usr/lib/udev/rules.d/70-karvonite.rules");
    ruled.ruleVersion = QStringLiteral("1");
    ruled.udevRunning = false;
    QTest::newRow("not permitted, rule installed, udev stopped")
        << ruled
        << QStringList{kHeader[0], "udev rule: /usr/lib/udev/rules.d/70-karvonite.rules (version 1)",
                       "udev: not running (rules are not applied; a removal is noticed when a read or write fails)",
                       kHeader[3], kNode + ": cannot be opened: permission denied",
                       "controller: present but cannot be opened: permission denied", "fix: run: " + kReload,
                       "fix: without udev, give your user read and write access to the node"}
        << false;
    QTest::newRow("busy") << make(KP_DIAG_NOT_OPENABLE, EBUSY, KP_IFACE_FAILED)
                          << withHeader({kNode + ": cannot be opened: busy: another program holds it",
                                         "controller: present but cannot be opened: busy: another program holds it",
                                         "fix: close the program that holds the controller"})
                          << false;
    const QString io = QString::fromLocal8Bit(std::strerror(EIO));
    QTest::newRow("another error") << make(KP_DIAG_NOT_OPENABLE, EIO, KP_IFACE_FAILED)
                                   << withHeader({kNode + ": cannot be opened: " + io,
                                                  "controller: present but cannot be opened: " + io,
                                                  "fix: plug the controller in again, or try another USB port"})
                                   << false;
    DeviceDiagnosis bus = make(KP_DIAG_NOT_OPENABLE, EACCES, KP_IFACE_FAILED);
    bus.bus = QStringLiteral("/tmp/bus");
    bus.nodes[0].vendorId = bus.nodes[0].productId = 0;   // a socket that refuses says nothing of itself
    bus.nodeCount = 3;
    QTest::newRow("denied on the virtual bus, more nodes than listed")
        << bus
        << QStringList{kHeader[0], kHeader[1], kHeader[2], "bus: virtual bus /tmp/bus",
                       "node: /dev/hidraw5 owner root:plugdev mode 0660 (rw-rw----): cannot be opened: permission denied",
                       "node: 2 more not listed", "controller: present but cannot be opened: permission denied",
                       "fix: give your user read and write access to the socket file"}
        << false;
    DeviceDiagnosis silent = make(KP_DIAG_NOT_OPENABLE, ETIMEDOUT, KP_IFACE_FAILED);
    silent.bus = QStringLiteral("/tmp/bus");
    silent.nodes[0].vendorId = silent.nodes[0].productId = 0;
    silent.nodeCount = 600;
    silent.notExamined = 900;
    QTest::newRow("silent sockets on the virtual bus, more than there was time for")
        << silent
        << QStringList{kHeader[0], kHeader[1], kHeader[2], "bus: virtual bus /tmp/bus",
                       "node: /dev/hidraw5 owner root:plugdev mode 0660 (rw-rw----): cannot be opened: not answering",
                       "node: 599 more not listed",
                       "node: 900 more not examined (the diagnosis takes at most about a second)",
                       "controller: present but cannot be opened: not answering",
                       "fix: the program behind the socket file accepts but does not answer: close any other "
                       "program that uses the virtual controller, or restart it (karvonite-virtualpad --bus /tmp/bus)"}
        << false;
}

void DoctorTest::lines()
{
    QFETCH(DeviceDiagnosis, diagnosis);
    QFETCH(QStringList, lines);
    QFETCH(bool, usable);
    QCOMPARE(doctorLines(diagnosis), lines);
    QCOMPARE(controllerUsable(diagnosis), usable);
}

QTEST_GUILESS_MAIN(DoctorTest)
#include "tst_doctor.moc"
