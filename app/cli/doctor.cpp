/*
 * Turns a device diagnosis into the doctor report's text lines, and finds the udev rule file this
 * installation brings. doctorLines writes lines in a fixed order: library, udev rule, udev, bus,
 * one line per node, the nodes left out, then the verdict. After the verdict comes one fix line,
 * picked from the verdict, the error number and whether a virtual bus is set. The paths that go
 * into shell commands pass through shellWord. The result of shippedUdevRule is meant as
 * shippedRule, and it decides whether a fix names an install command.
 */
#include "doctor.h"

#include "devicediagnosis.h"
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// Reloads udev's rules and replays device events, so a freshly installed rule reaches controllers
// already plugged in. Every rule-related fix ends with it.
const char* const kReload = "sudo udevadm control --reload && sudo udevadm trigger";
const char* const kRuleName = "70-karvonite.rules";

// Gives words for an errno from opening a node. The named cases are the ones the fix lines react
// to; any other errno falls back to the system's message in the local encoding.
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

// A path as one shell word.
QString shellWord(const QString& path)
{
    static const QString plain = QStringLiteral("/._-+,:@%=");
    for (const QChar c : path) {
        // Any other character, including a space or a non-ASCII letter, makes the whole path
        // single-quoted, with each embedded quote written as '\''. For example, it's becomes
        // 'it'\''s'.
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && !plain.contains(c))
            return QLatin1Char('\'') + QString(path).replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
                   QLatin1Char('\'');
    }
    return path;
}

// The command that puts the rule where udev reads it and applies it.
QString installRuleCommand(const QString& shippedRule)
{
    // The && runs the reload only after the copy succeeded. The rule's path is quoted because an
    // install folder may hold any character.
    return QStringLiteral("sudo install -m 644 %1 /etc/udev/rules.d/ && %2")
        .arg(shellWord(shippedRule), QLatin1String(kReload));
}

// Picks one rule line in priority order: first an installed rule with its version, then the
// virtual bus (which needs no rule), then an install command for the shipped copy, and last a
// hand-copy instruction when no copy was found.
QString ruleLine(const DeviceDiagnosis& d, const QString& shippedRule)
{
    if (!d.rulePath.isEmpty())
        return QStringLiteral("udev rule: %1 (version %2)")
            .arg(d.rulePath, d.ruleVersion.isEmpty() ? QStringLiteral("unknown") : d.ruleVersion);
    if (!d.bus.isEmpty())
        return QStringLiteral("udev rule: not installed where udev reads it (the virtual bus does not need it)");
    if (!shippedRule.isEmpty())
        return QStringLiteral("udev rule: not installed where udev reads it; install it with: %1")
            .arg(installRuleCommand(shippedRule));
    return QStringLiteral("udev rule: not installed where udev reads it; install the package, or copy %1 to "
                          "/etc/udev/rules.d/ and run: %2")
        .arg(QLatin1String(kRuleName), QLatin1String(kReload));
}

// What is wrong with the virtual bus's folder itself.
QString busProblem(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("the folder does not exist");
    case ELOOP: return QStringLiteral("a symbolic link that loops");
    case ENOTDIR: return QStringLiteral("not a folder (a file stands there or on the way to it)");
    case EACCES:
    case EPERM: return QStringLiteral("you may not read the folder (permission denied)");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Builds the fix for an unreadable bus folder, chosen by the same errno as busProblem. dir is
// quoted once and reused, so a bus of /tmp/my bus with ENOENT gives mkdir -p '/tmp/my bus' &&
// karvonite-virtualpad --bus '/tmp/my bus'.
QString busFix(const DeviceDiagnosis& d)
{
    const QString dir = shellWord(d.bus);
    const QString start = QStringLiteral("karvonite-virtualpad --bus %1").arg(dir);
    switch (d.busError) {
    case ENOENT:
        return QStringLiteral("fix: make the folder and start the virtual controller on it: mkdir -p %1 && %2")
            .arg(dir, start);
    case ELOOP:
        return QStringLiteral("fix: remove the link (rm %1) or set KARVONITE_HID_BUS to a folder, then start "
                              "the virtual controller on it: %2")
            .arg(dir, start);
    case ENOTDIR:
        return QStringLiteral("fix: set KARVONITE_HID_BUS to a folder (or move the file away), then start the "
                              "virtual controller on it: %1")
            .arg(start);
    case EACCES:
    case EPERM:
        return QStringLiteral("fix: give yourself access (chmod u+rwx %1, as its owner) or set "
                              "KARVONITE_HID_BUS to a folder of your own")
            .arg(dir);
    default:
        return QStringLiteral("fix: set KARVONITE_HID_BUS to a folder you can read, then start the virtual "
                              "controller on it: %1")
            .arg(start);
    }
}

QString nodeLine(const DiagnosisNode& n)
{
    QString line = QStringLiteral("node: %1").arg(n.path);
    // Writes the IDs as four zero-padded lowercase hex digits, so 0x1a and 0x200 show as
    // 001a:0200.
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

// Looks first in ../lib/udev/rules.d beside the executable's folder. In a portable build with a
// source path compiled in, it then looks at that path. The first regular file found wins.
QString shippedUdevRule()
{
    QStringList candidates{QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral("../lib/udev/rules.d/") + QLatin1String(kRuleName))};
#ifdef KP_SOURCE_RULE
    // The build tree is a portable copy; an installed one never looks there.
    if (paths::portable())
        candidates << QStringLiteral(KP_SOURCE_RULE);
#endif
    // The canonical path resolves links and the "..", so the install command names a plain
    // absolute file.
    for (const QString& c : candidates) {
        if (QFileInfo(c).isFile())
            return QFileInfo(c).canonicalFilePath();
    }
    return QString();
}

bool controllerUsable(const DeviceDiagnosis& d)
{
    return d.verdict == KP_DIAG_OPEN || d.verdict == KP_DIAG_OPENABLE;
}

QStringList doctorLines(const DeviceDiagnosis& d, const QString& shippedRule)
{
    QStringList lines;
    // A negative verdict makes this single line the whole report; no other field is read.
    if (d.verdict < 0)
        return {QStringLiteral("controller: the library did not start")};
    lines << QStringLiteral("library: %1").arg(d.libraryVersion);
    lines << ruleLine(d, shippedRule);
    lines << (d.udevRunning ? QStringLiteral("udev: running")
                            : QStringLiteral("udev: not running (rules are not applied; a removal is noticed when a "
                                             "read or write fails)"));
    if (d.bus.isEmpty())
        lines << QStringLiteral("bus: the system's hidraw devices");
    else if (d.busError != 0)
        lines << QStringLiteral("bus: virtual bus %1: cannot be read: %2").arg(d.bus, busProblem(d.busError));
    else
        lines << QStringLiteral("bus: virtual bus %1").arg(d.bus);
    for (const DiagnosisNode& n : d.nodes)
        lines << nodeLine(n);
    // nodes may hold fewer entries than nodeCount. For example, nodeCount 10 with 8 listed adds "2
    // more not listed".
    if (d.nodeCount > d.nodes.size())
        lines << QStringLiteral("node: %1 more not listed").arg(d.nodeCount - d.nodes.size());
    if (d.notExamined > 0)
        lines << QStringLiteral("node: %1 more not examined (the diagnosis takes at most about a second)")
                     .arg(d.notExamined);
    // Only a controller that is present but cannot be opened, or one that is not found, gets a fix
    // line. An open or openable controller gets none.
    switch (d.verdict) {
    case KP_DIAG_OPEN:
        lines << QStringLiteral("controller: open");
        break;
    case KP_DIAG_OPENABLE:
        lines << QStringLiteral("controller: present and can be opened");
        break;
    case KP_DIAG_NOT_OPENABLE:
        lines << QStringLiteral("controller: present but cannot be opened: %1").arg(errorText(d.error));
        // On the system's devices, a permission error is a udev rule matter. With no rule
        // installed, the fix is the install command, or the hand-copy text when there is no
        // shipped copy; with a rule installed, the fix is only the reload. Because of this branch,
        // the later EACCES/EPERM branch is reached only on the virtual bus.
        if ((d.error == EACCES || d.error == EPERM) && d.bus.isEmpty()) {
            if (d.rulePath.isEmpty() && !shippedRule.isEmpty())
                lines << QStringLiteral("fix: run: %1").arg(installRuleCommand(shippedRule));
            else if (d.rulePath.isEmpty())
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
                                    "(karvonite-virtualpad --bus %1)").arg(shellWord(d.bus));
        } else if (d.error == EACCES || d.error == EPERM) {
            lines << QStringLiteral("fix: give your user read and write access to the socket file");
        } else if (!d.bus.isEmpty()) {
            lines << QStringLiteral("fix: restart the virtual controller: karvonite-virtualpad --bus %1")
                         .arg(shellWord(d.bus));
        } else {
            lines << QStringLiteral("fix: plug the controller in again, or try another USB port");
        }
        break;
    default:
        lines << QStringLiteral("controller: not found");
        // When no controller is found, the fix follows where it looked: a cable for the system's
        // devices, busFix when the bus folder itself failed, or else starting the virtual
        // controller on that bus.
        if (d.bus.isEmpty())
            lines << QStringLiteral("fix: connect the controller with a USB cable; try another cable or port");
        else if (d.busError != 0)
            lines << busFix(d);
        else
            lines << QStringLiteral("fix: start the virtual controller on this bus: karvonite-virtualpad --bus %1 "
                                    "(or unset KARVONITE_HID_BUS to use the system's devices)")
                         .arg(shellWord(d.bus));
        break;
    }
    return lines;
}
