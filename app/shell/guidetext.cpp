/*
 * Turns a device diagnosis into the guide's words: a headline, detail paragraphs, an optional
 * shell command and notes after it. guideText picks the case first from the verdict and then from
 * the errno: permission errors go to denied, EBUSY gets a close-the-other-program text, and any
 * other error shows the system's message for it. Each failing case adds a line naming the failed
 * node's path, plus its owner, group and mode when it was examined.
 */
#include "guidetext.h"

#include "devicediagnosis.h"
#include "pathtext.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

// Defined here and declared extern in the header; denied sets it as the command only when the
// controller is not on the virtual bus.
const char* const kUdevReloadCommand = "sudo udevadm control --reload && sudo udevadm trigger";

namespace {

// "Device node: /dev/hidraw5 (owner root:root, mode 0600 (rw-------))".
QString nodeLine(const DeviceDiagnosis& d)
{
    const DiagnosisNode* node = d.failedNode();
    // With no failed node the line is empty, and addNode then adds nothing.
    if (!node)
        return QString();
    if (!node->examined)
        return QCoreApplication::translate("ConnectionGuide", "设备节点：%1").arg(unbreakablePath(node->path));
    return QCoreApplication::translate("ConnectionGuide", "设备节点：%1（所有者 %2:%3，权限 %4）")
        .arg(unbreakablePath(node->path), node->owner, node->group, modeText(node->mode));
}

void addNode(GuideText& t, const DeviceDiagnosis& d)
{
    const QString line = nodeLine(d);
    if (!line.isEmpty())
        t.details << line;
}

GuideText denied(const DeviceDiagnosis& d)
{
    GuideText t;
    t.headline = QCoreApplication::translate("ConnectionGuide", "控制器已连接，但你没有打开它的权限。");
    addNode(t, d);
    // On the virtual bus no udev rule is involved: the socket file's mode is all.
    if (!d.bus.isEmpty())
        return t;
    if (d.rulePath.isEmpty()) {
        t.details << keepPathsWhole(
            QCoreApplication::translate(
                "ConnectionGuide",
                "本程序的 udev 规则没有安装在 udev 读取的文件夹里。请安装本程序的软件包（它会安装这条规则），或把 70-karvonite.rules 复制到 /etc/udev/rules.d/，然后在终端运行："),
            {QStringLiteral("70-karvonite.rules"), QStringLiteral("/etc/udev/rules.d/")});
    } else {
        t.details << QCoreApplication::translate("ConnectionGuide", "本程序的 udev 规则已安装（%1），但还没有用于这个控制器。请在终端运行：")
                         .arg(unbreakablePath(d.rulePath));
    }
    t.command = QLatin1String(kUdevReloadCommand);
    // The command stays set; the note only adds that it will not take effect while udev is not
    // running.
    if (!d.udevRunning)
        t.notes << QCoreApplication::translate("ConnectionGuide",
                                                 "udev 没有运行，规则不会生效：请让管理员把设备节点的权限改为你可以读写。");
    return t;
}

} // namespace

GuideText guideText(const DeviceDiagnosis& d)
{
    GuideText t;
    // Only KP_DIAG_NOT_OPENABLE reaches the errno checks below; the other verdicts return with a
    // headline or with nothing at all.
    switch (d.verdict) {
    case KP_DIAG_OPENABLE:
        t.headline = QCoreApplication::translate("ConnectionGuide", "找到控制器，正在连接……");
        return t;
    case KP_DIAG_NOT_OPENABLE:
        break;
    default:  // not looked yet, nothing found, or open
        return t;
    }
    if (d.error == EACCES || d.error == EPERM)
        return denied(d);
    if (d.error == EBUSY) {
        t.headline = QCoreApplication::translate("ConnectionGuide", "控制器已连接，但另一个程序正在使用它。");
        t.details << QCoreApplication::translate(
            "ConnectionGuide", "请关闭正在使用它的程序（也可能是本程序的另一个窗口），控制器会自动连接。");
        addNode(t, d);
        return t;
    }
    // Any other errno lands here, with its text from strerror decoded in the local 8-bit encoding.
    t.headline = QCoreApplication::translate("ConnectionGuide", "控制器已连接，但无法打开：%1。")
                     .arg(QString::fromLocal8Bit(std::strerror(d.error)));
    // A socket on the virtual bus that accepts and never answers: no cable to check.
    if (!d.bus.isEmpty())
        t.details << QCoreApplication::translate(
            "ConnectionGuide", "虚拟控制器没有应答：请关闭其他正在使用它的程序，或重新启动虚拟控制器。");
    else
        t.details << QCoreApplication::translate("ConnectionGuide", "请重新插拔控制器，或换一个 USB 接口。");
    addNode(t, d);
    return t;
}
