#include "doctor.h"

#include "devicediagnosis.h"

#include <cerrno>
#include <cstring>

namespace {

const char* const kReload = "sudo udevadm control --reload && sudo udevadm trigger";

QString errorText(int error)
{
    if (error == EACCES || error == EPERM)
        return QStringLiteral("permission denied");
    if (error == EBUSY)
        return QStringLiteral("busy: another program holds it");
    // A program listens on the socket file but never greets.
    if (error == ETIMEDOUT)
        return QStringLiteral("not answering");
    return QString::fromLocal8Bit(std::strerror(error));
}

QString nodeLine(const DiagnosisNode& n)
{
    QString line = QStringLiteral("node: %1").arg(n.path);
    if (n.vendorId || n.productId)
        line += QStringLiteral(" %1:%2").arg(n.vendorId, 4, 16, QLatin1Char('0')).arg(n.productId, 4, 16, QLatin1Char('0'));
    if (n.examined)
        line += QStringLiteral(" owner %1:%2 mode %3").arg(n.owner, n.group, modeText(n.mode));
    switch (n.state) {
    case KP_IFACE_HELD: return line + QStringLiteral(": open");
    case KP_IFACE_OPENABLE: return line + QStringLiteral(": can be opened");
    default: return line + QStringLiteral(": cannot be opened: ") + errorText(n.error);
    }
}

} // namespace

bool controllerUsable(const DeviceDiagnosis& d)
{
    return d.verdict == KP_DIAG_OPEN || d.verdict == KP_DIAG_OPENABLE;
}

QStringList doctorLines(const DeviceDiagnosis& d)
{
    QStringList lines;
    if (d.verdict < 0)
        return {QStringLiteral("controller: the library did not start")};
    lines << QStringLiteral("library: %1").arg(d.libraryVersion);
    if (d.rulePath.isEmpty())
        lines << QStringLiteral("udev rule: not installed where udev reads it");
    else
        lines << QStringLiteral("udev rule: %1 (version %2)")
                     .arg(d.rulePath, d.ruleVersion.isEmpty() ? QStringLiteral("unknown") : d.ruleVersion);
    lines << (d.udevRunning ? QStringLiteral("udev: running")
                            : QStringLiteral("udev: not running (rules are not applied; a removal is noticed when a "
                                             "read or write fails)"));
    lines << (d.bus.isEmpty() ? QStringLiteral("bus: the system's hidraw devices")
                              : QStringLiteral("bus: virtual bus %1").arg(d.bus));
    for (const DiagnosisNode& n : d.nodes)
        lines << nodeLine(n);
    if (d.nodeCount > d.nodes.size())
        lines << QStringLiteral("node: %1 more not listed").arg(d.nodeCount - d.nodes.size());
    if (d.notExamined > 0)
        lines << QStringLiteral("node: %1 more not examined (the diagnosis takes at most about a second)")
                     .arg(d.notExamined);
    switch (d.verdict) {
    case KP_DIAG_OPEN:
        lines << QStringLiteral("controller: open");
        break;
    case KP_DIAG_OPENABLE:
        lines << QStringLiteral("controller: present and can be opened");
        break;
    case KP_DIAG_NOT_OPENABLE:
        lines << QStringLiteral("controller: present but cannot be opened: %1").arg(errorText(d.error));
        if ((d.error == EACCES || d.error == EPERM) && d.bus.isEmpty()) {
            if (d.rulePath.isEmpty())
                lines << QStringLiteral("fix: install the package (it brings the udev rule) or copy "
                                        "70-karvonite.rules to /etc/udev/rules.d/, then run: %1").arg(QLatin1String(kReload));
            else
                lines << QStringLiteral("fix: run: %1").arg(QLatin1String(kReload));
            if (!d.udevRunning)
                lines << QStringLiteral("fix: without udev, give your user read and write access to the node");
        } else if (d.error == EBUSY) {
            lines << QStringLiteral("fix: close the program that holds the controller");
        } else if (d.error == ETIMEDOUT) {
            lines << QStringLiteral("fix: the program behind the socket file accepts but does not answer: close "
                                    "any other program that uses the virtual controller, or restart it "
                                    "(karvonite-virtualpad --bus %1)").arg(d.bus);
        } else if (d.error == EACCES || d.error == EPERM) {
            lines << QStringLiteral("fix: give your user read and write access to the socket file");
        } else {
            lines << QStringLiteral("fix: plug the controller in again, or try another USB port");
        }
        break;
    default:
        lines << QStringLiteral("controller: not found");
        lines << QStringLiteral("fix: connect the controller with a USB cable; try another cable or port");
        break;
    }
    return lines;
}
