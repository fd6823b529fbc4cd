#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#ifndef KP_INSTALL_DATADIR
#define KP_INSTALL_DATADIR "/usr/local/share/karvonite"
#endif

namespace paths {
namespace {

// Guards the two override roots; they are set by tests or at start-up and
// read from any thread (the log handler runs everywhere).
QMutex overrideMutex;
QString writableOverride;
QString resourceOverride;

QString lockedCopy(const QString& value)
{
    QMutexLocker lock(&overrideMutex);
    return value;
}

bool dirWritable(const QString& dir)
{
    QFileInfo info(dir);
    return info.isDir() && info.isWritable();
}

} // namespace

QString appDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Settings read before Qt starts (the interface scale) still resolve
    // against the executable's folder.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return exe.isEmpty() ? QDir::currentPath() : exe;
}

QString resourceDir()
{
    const QString forced = lockedCopy(resourceOverride);
    if (!forced.isEmpty())
        return forced;
    const QString beside = appDir();
    // Any of the shipped folders beside the executable marks a portable copy.
    for (const char* marker : {"config", "images", "language"}) {
        if (QFileInfo(beside + QLatin1Char('/') + QLatin1String(marker)).isDir())
            return beside;
    }
    const QString installed = QStringLiteral(KP_INSTALL_DATADIR);
    if (QFileInfo(installed).isDir())
        return installed;
    return beside;
}

QString resourcePath(const QString& relative)
{
    return resourceDir() + QLatin1Char('/') + relative;
}

bool portable()
{
    return dirWritable(appDir());
}

QString writablePath(const QString& relative)
{
    QString root = lockedCopy(writableOverride);
    if (root.isEmpty()) {
        if (portable()) {
            root = appDir();
        } else {
            const bool isConfig = relative.startsWith(QLatin1String("config/"));
            const auto location = isConfig ? QStandardPaths::GenericConfigLocation
                                           : QStandardPaths::GenericDataLocation;
            root = QStandardPaths::writableLocation(location) + QLatin1String("/karvonite");
        }
    }
    return root + QLatin1Char('/') + relative;
}

bool ensureParentDir(const QString& absolutePath)
{
    return QDir().mkpath(QFileInfo(absolutePath).absolutePath());
}

void overrideRoots(const QString& writableRoot, const QString& resourceRoot)
{
    QMutexLocker lock(&overrideMutex);
    writableOverride = writableRoot;
    resourceOverride = resourceRoot;
}

} // namespace paths
