/*
 * Turns the library's fixed-size diagnosis record into Qt values and polls it from the device
 * queue. diagnosisFrom copies each C string up to its first NUL or the end of its array, and
 * resolves owner and group ids to names with the reentrant lookups. DiagnosisWatch starts its
 * timer, checks at once, and queues one diagnosis at a time. On return it emits the result only
 * while still started.
 */
#include "devicediagnosis.h"

#include "devicequeue.h"

#include <karvonitepad.h>

#include <grp.h>
#include <pwd.h>

#include <memory>

namespace {

// The _r lookups: the device queue's thread runs these.
QString userName(qint64 uid)
{
    // A failed lookup, an unknown id or a name too long for the 4096-byte buffer falls back to the
    // number: for example, uid 1000 gives "1000".
    passwd entry{};
    passwd* found = nullptr;
    char buf[4096];
    if (::getpwuid_r(uid_t(uid), &entry, buf, sizeof buf, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

QString groupName(qint64 gid)
{
    group entry{};
    group* found = nullptr;
    char buf[4096];
    if (::getgrgid_r(gid_t(gid), &entry, buf, sizeof buf, &found) == 0 && found)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(gid);
}

QString text(const char* s, int size)
{
    // qstrnlen stops at the array's size, so a field filled to the end without a NUL is still read
    // within bounds.
    return QString::fromLocal8Bit(s, int(qstrnlen(s, uint(size))));
}

} // namespace

const DiagnosisNode* DeviceDiagnosis::failedNode() const
{
    // Matches errno as well as state, so among several failed nodes it returns the first whose
    // error is the one the verdict reports.
    for (const DiagnosisNode& n : nodes) {
        if (n.state == KP_IFACE_FAILED && n.error == error)
            return &n;
    }
    return nullptr;
}

DeviceDiagnosis diagnosisFrom(const KpDiagnosis& r)
{
    DeviceDiagnosis d;
    d.verdict = r.verdict;
    d.error = r.error;
    d.udevRunning = r.udevRunning != 0;
    d.bus = text(r.bus, sizeof r.bus);
    d.rulePath = text(r.rulePath, sizeof r.rulePath);
    d.ruleVersion = text(r.ruleVersion, sizeof r.ruleVersion);
    d.libraryVersion = text(r.libraryVersion, sizeof r.libraryVersion);
    d.nodeCount = r.interfaceCount;
    d.notExamined = r.notExamined;
    d.busError = r.busError;
    // The copy stops at KP_DIAG_MAX_INTERFACES, while nodeCount keeps the library's own count.
    for (int i = 0; i < r.interfaceCount && i < KP_DIAG_MAX_INTERFACES; ++i) {
        const KpInterfaceDiagnosis& in = r.interfaces[i];
        DiagnosisNode n;
        n.path = text(in.path, sizeof in.path);
        n.vendorId = in.vendorId;
        n.productId = in.productId;
        n.state = in.state;
        n.error = in.error;
        // A negative owner marks a node that was not examined. Its owner, group and mode then stay
        // empty and 0.
        n.examined = in.owner >= 0;
        if (n.examined) {
            n.owner = userName(in.owner);
            n.group = groupName(in.group);
            n.mode = in.mode;
        }
        d.nodes.push_back(n);
    }
    return d;
}

DeviceDiagnosis diagnoseDevice()
{
    KpDiagnosis record{};
    // A negative return yields a default DeviceDiagnosis, whose verdict is -1.
    if (KpDiagnose(&record) < 0)
        return {};
    return diagnosisFrom(record);
}

QString modeText(uint mode)
{
    QString bits;
    const char letters[] = "rwx";
    // Each pass reads one triplet from its high bit down: owner at shift 6, group at 3, others at
    // 0. For example, 0660 gives "rw-rw----". The octal part keeps the bits under 07777 and is
    // padded to four digits.
    for (int shift = 6; shift >= 0; shift -= 3) {
        for (int b = 0; b < 3; ++b)
            bits += (mode >> (shift + 2 - b)) & 1 ? QLatin1Char(letters[b]) : QLatin1Char('-');
    }
    return QStringLiteral("%1 (%2)").arg(mode & 07777, 4, 8, QLatin1Char('0')).arg(bits);
}

DiagnosisWatch::DiagnosisWatch(DeviceQueue& queue, QObject* parent) : QObject(parent), queue(queue)
{
    timer.setInterval(kIntervalMs);
    connect(&timer, &QTimer::timeout, this, &DiagnosisWatch::check);
}

void DiagnosisWatch::start()
{
    // A second start neither restarts the timer nor queues another immediate check.
    if (timer.isActive())
        return;
    timer.start();
    check();
}

void DiagnosisWatch::stop() { timer.stop(); }

void DiagnosisWatch::check()
{
    // While one request is outstanding, timer ticks are skipped, so slow diagnoses cannot pile up
    // behind the 2000 ms interval.
    if (pending)
        return;
    pending = true;
    // A shared_ptr carries the result because the work fills it on the queue's thread and the done
    // callback reads it later on the GUI thread.
    auto result = std::make_shared<DeviceDiagnosis>();
    queue.submit(this, [result] {
        *result = diagnoseDevice();
        return true;
    }, [this, result](bool ran) {
        // Cleared even when the request never ran, so the next tick can try again.
        pending = false;
        // A result that arrives after stop() describes a state already left.
        if (ran && timer.isActive())
            emit diagnosed(*result);
    });
}
