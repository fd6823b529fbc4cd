// doctor's lines per diagnosis, and which diagnoses count as usable.
#include <QtTest>

#include <cerrno>
#include <cstring>

#include "devicediagnosis.h"
#include "diagnosis_cases.h"
#include "doctor.h"

namespace {

// Builds a diagnosis for one verdict and errno; every verdict except no-device also gets one
// controller node in the given interface state, group plugdev, mode 0660, so the expected lines
// can include the node line in kNode.
DeviceDiagnosis make(int verdict, int error, int state)
{
    if (verdict == KP_DIAG_NO_DEVICE)
        return diagnosisOf(verdict, error);
    return diagnosisOf(verdict, error, {controllerNode(state, error, QStringLiteral("plugdev"), 0660)});
}

// Appended to every fix that needs udev to reread its rules and re-apply them to nodes already
// present.
const QString kReload = QStringLiteral("sudo udevadm control --reload && sudo udevadm trigger");
// The four lines a default diagnosis prints before any node: library, rule not installed, udev
// running, system bus. Cases that change the rule path, udev state or bus replace single entries
// by index instead of using withHeader.
const QString kHeader[] = {QStringLiteral("library: 1.0.0"),
                           QStringLiteral("udev rule: not installed where udev reads it; install the package, or copy "
                                          "70-karvonite.rules to /etc/udev/rules.d/ and run: ") + kReload,
                           QStringLiteral("udev: running"), QStringLiteral("bus: the system's hidraw devices")};
// Stands in for kHeader[1] whenever a virtual bus is set, because a missing rule is then not a
// problem to fix.
const QString kNoRuleOnBus =
    QStringLiteral("udev rule: not installed where udev reads it (the virtual bus does not need it)");
// Expected line for the node that make adds; on a virtual bus the vendor:product pair is absent
// once both ids are zero, as the bus cases show.
const QString kNode = QStringLiteral("node: /dev/hidraw5 2345:e02d owner root:plugdev mode 0660 (rw-rw----)");

// Prepends the four default header lines, for rows that change only what follows them.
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

// Each row gives a diagnosis, the exact lines doctorLines must return, whether controllerUsable
// accepts it, and the rule path passed as shipped beside the tool (empty for none).
void DoctorTest::lines_data()
{
    QTest::addColumn<DeviceDiagnosis>("diagnosis");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("shippedRule");

    // A default-constructed diagnosis yields a single line with no header at all.
    QTest::newRow("library not started") << DeviceDiagnosis{}
                                         << QStringList{"controller: the library did not start"} << false << QString();
    // Across the table, only the open and openable rows expect usable to be true.
    QTest::newRow("open") << make(KP_DIAG_OPEN, 0, KP_IFACE_HELD)
                          << withHeader({kNode + ": open", "controller: open"}) << true << QString();
    QTest::newRow("openable") << make(KP_DIAG_OPENABLE, 0, KP_IFACE_OPENABLE)
                              << withHeader({kNode + ": can be opened", "controller: present and can be opened"})
                              << true << QString();
    // No node line here, since make adds no node for the no-device verdict.
    QTest::newRow("not found") << make(KP_DIAG_NO_DEVICE, 0, 0)
                               << withHeader({"controller: not found",
                                              "fix: connect the controller with a USB cable; try another cable or port"})
                               << false << QString();
    // Permission denied with no rule installed: the fix names both ways of installing the rule.
    QTest::newRow("denied, no rule")
        << make(KP_DIAG_NOT_OPENABLE, EACCES, KP_IFACE_FAILED)
        << withHeader({kNode + ": cannot be opened: permission denied",
                       "controller: present but cannot be opened: permission denied",
                       "fix: install the package (it brings the udev rule) or copy 70-karvonite.rules to "
                       "/etc/udev/rules.d/, then run: " + kReload})
        << false << QString();
    // EPERM prints the same "permission denied" text as EACCES.
    DeviceDiagnosis ruled = make(KP_DIAG_NOT_OPENABLE, EPERM, KP_IFACE_FAILED);
    // A known rule path and version replace the not-installed line, so the fix drops to the reload
    // command alone.
    ruled.rulePath = QStringLiteral("/usr/lib/udev/rules.d/70-karvonite.rules");
    ruled.ruleVersion = QStringLiteral("1");
    // Stopped udev changes the udev header line and adds a second fix for granting access without
    // udev.
    ruled.udevRunning = false;
    QTest::newRow("not permitted, rule installed, udev stopped")
        << ruled
        << QStringList{kHeader[0], "udev rule: /usr/lib/udev/rules.d/70-karvonite.rules (version 1)",
                       "udev: not running (rules are not applied; a removal is noticed when a read or write fails)",
                       kHeader[3], kNode + ": cannot be opened: permission denied",
                       "controller: present but cannot be opened: permission denied", "fix: run: " + kReload,
                       "fix: without udev, give your user read and write access to the node"}
        << false << QString();
    // EBUSY has its own wording and its own fix.
    QTest::newRow("busy") << make(KP_DIAG_NOT_OPENABLE, EBUSY, KP_IFACE_FAILED)
                          << withHeader({kNode + ": cannot be opened: busy: another program holds it",
                                         "controller: present but cannot be opened: busy: another program holds it",
                                         "fix: close the program that holds the controller"})
                          << false << QString();
    // Any other errno falls back to the C library's message in the local encoding, so the expected
    // text is built at run time rather than fixed.
    const QString io = QString::fromLocal8Bit(std::strerror(EIO));
    QTest::newRow("another error") << make(KP_DIAG_NOT_OPENABLE, EIO, KP_IFACE_FAILED)
                                   << withHeader({kNode + ": cannot be opened: " + io,
                                                  "controller: present but cannot be opened: " + io,
                                                  "fix: plug the controller in again, or try another USB port"})
                                   << false << QString();
    // A virtual bus changes two header lines and turns the fix toward the socket file rather than
    // udev.
    DeviceDiagnosis bus = make(KP_DIAG_NOT_OPENABLE, EACCES, KP_IFACE_FAILED);
    bus.bus = QStringLiteral("/tmp/bus");
    bus.nodes[0].vendorId = bus.nodes[0].productId = 0;   // a socket that refuses says nothing of itself
    // nodeCount 3 with one listed node gives "2 more not listed" (3 - 1).
    bus.nodeCount = 3;
    QTest::newRow("denied on the virtual bus, more nodes than listed")
        << bus
        << QStringList{kHeader[0], kNoRuleOnBus, kHeader[2], "bus: virtual bus /tmp/bus",
                       "node: /dev/hidraw5 owner root:plugdev mode 0660 (rw-rw----): cannot be opened: permission denied",
                       "node: 2 more not listed", "controller: present but cannot be opened: permission denied",
                       "fix: give your user read and write access to the socket file"}
        << false << QString();
    // ETIMEDOUT prints as "not answering", and the fix points at the program behind the socket.
    DeviceDiagnosis silent = make(KP_DIAG_NOT_OPENABLE, ETIMEDOUT, KP_IFACE_FAILED);
    silent.bus = QStringLiteral("/tmp/bus");
    silent.nodes[0].vendorId = silent.nodes[0].productId = 0;
    // nodeCount 600 with one listed node gives 599 more; notExamined 900 gets a separate line
    // about the time limit.
    silent.nodeCount = 600;
    silent.notExamined = 900;
    QTest::newRow("silent sockets on the virtual bus, more than there was time for")
        << silent
        << QStringList{kHeader[0], kNoRuleOnBus, kHeader[2], "bus: virtual bus /tmp/bus",
                       "node: /dev/hidraw5 owner root:plugdev mode 0660 (rw-rw----): cannot be opened: not answering",
                       "node: 599 more not listed",
                       "node: 900 more not examined (the diagnosis takes at most about a second)",
                       "controller: present but cannot be opened: not answering",
                       "fix: the program behind the socket file accepts but does not answer: close any other "
                       "program that uses the virtual controller, or restart it (karvonite-virtualpad --bus /tmp/bus)"}
        << false << QString();

    // The rule this installation brings: both lines give the command that installs it.
    const QString shipped = QStringLiteral("/home/me/.local/lib/udev/rules.d/70-karvonite.rules");
    // The same install command appears in both the rule header line and the fix, so the shipped
    // path must reach both.
    const QString install = QStringLiteral("sudo install -m 644 ") + shipped + " /etc/udev/rules.d/ && " + kReload;
    QTest::newRow("denied, the rule shipped beside the tool")
        << make(KP_DIAG_NOT_OPENABLE, EACCES, KP_IFACE_FAILED)
        << QStringList{kHeader[0], "udev rule: not installed where udev reads it; install it with: " + install,
                       kHeader[2], kHeader[3], kNode + ": cannot be opened: permission denied",
                       "controller: present but cannot be opened: permission denied", "fix: run: " + install}
        << false << shipped;
    // The shipped path goes inside single quotes, and each apostrophe in it becomes '\'' (it's
    // becomes it'\''s), so the space and the quote survive the shell.
    QTest::newRow("a rule path that needs quoting") << make(KP_DIAG_NO_DEVICE, 0, 0)
        << QStringList{kHeader[0],
                       "udev rule: not installed where udev reads it; install it with: sudo install -m 644 "
                       "'/opt/my pad/it'\\''s/70-karvonite.rules' /etc/udev/rules.d/ && " + kReload,
                       kHeader[2], kHeader[3], "controller: not found",
                       "fix: connect the controller with a USB cable; try another cable or port"}
        << false << QStringLiteral("/opt/my pad/it's/70-karvonite.rules");

    // The virtual bus: its folder, not a cable, is what to fix.
    struct BusCase {
        // Row name for newRow.
        const char* what;
        // Copied into busError.
        int error;
        // Reason appended to the bus line; null when the folder could be read.
        const char* problem;
        // Expected fix line, the last line of each row.
        const char* fix;
    } busCases[] = {
        {"an empty virtual bus", 0, nullptr,
         "fix: start the virtual controller on this bus: karvonite-virtualpad --bus /tmp/bus (or unset "
         "KARVONITE_HID_BUS to use the system's devices)"},
        {"a missing bus folder", ENOENT, "the folder does not exist",
         "fix: make the folder and start the virtual controller on it: mkdir -p /tmp/bus && karvonite-virtualpad "
         "--bus /tmp/bus"},
        {"a symbolic link loop", ELOOP, "a symbolic link that loops",
         "fix: remove the link (rm /tmp/bus) or set KARVONITE_HID_BUS to a folder, then start the virtual "
         "controller on it: karvonite-virtualpad --bus /tmp/bus"},
        {"a regular file", ENOTDIR, "not a folder (a file stands there or on the way to it)",
         "fix: set KARVONITE_HID_BUS to a folder (or move the file away), then start the virtual controller on it: "
         "karvonite-virtualpad --bus /tmp/bus"},
        {"a folder the user cannot read", EACCES, "you may not read the folder (permission denied)",
         "fix: give yourself access (chmod u+rwx /tmp/bus, as its owner) or set KARVONITE_HID_BUS to a folder "
         "of your own"},
    };
    // Every row passes the shipped rule, yet the expected rule line is kNoRuleOnBus: on a virtual
    // bus the shipped rule's install command is not offered.
    for (const BusCase& c : busCases) {
        DeviceDiagnosis d = make(KP_DIAG_NO_DEVICE, 0, 0);
        d.bus = QStringLiteral("/tmp/bus");
        d.busError = c.error;
        // With no problem text (error 0) the bus line just names the bus, and the fix is to start
        // a virtual controller on it.
        const QString busLine = c.problem ? QStringLiteral("bus: virtual bus /tmp/bus: cannot be read: ") + c.problem
                                          : QStringLiteral("bus: virtual bus /tmp/bus");
        QTest::newRow(c.what) << d
                              << QStringList{kHeader[0], kNoRuleOnBus, kHeader[2], busLine, "controller: not found",
                                             c.fix}
                              << false << shipped;
    }
}

// Checks both outputs for each row from lines_data.
void DoctorTest::lines()
{
    QFETCH(DeviceDiagnosis, diagnosis);
    QFETCH(QStringList, lines);
    QFETCH(bool, usable);
    QFETCH(QString, shippedRule);
    // The whole list is compared, so both the order and the number of lines matter, not only their
    // text.
    QCOMPARE(doctorLines(diagnosis, shippedRule), lines);
    QCOMPARE(controllerUsable(diagnosis), usable);
}

// Runs the test without a GUI application object.
QTEST_GUILESS_MAIN(DoctorTest)
#include "tst_doctor.moc"
