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

const char* const kPortableMarker = "karvonite-portable";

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
    if (portable())
        return beside;
    // <prefix>/bin/../share/karvonite, so a moved prefix keeps working.
    const QString relative = QDir::cleanPath(beside + QStringLiteral("/../share/karvonite"));
    if (QFileInfo(relative).isDir())
        return relative;
    const QString configured = QStringLiteral(KP_INSTALL_DATADIR);
    if (QFileInfo(configured).isDir())
        return configured;
    return beside;
}

QString resourcePath(const QString& relative)
{
    return resourceDir() + QLatin1Char('/') + relative;
}

bool portable()
{
    return QFileInfo(appDir() + QLatin1Char('/') + QLatin1String(kPortableMarker)).isFile();
}

QString writablePath(const QString& relative)
{
    QString root = lockedCopy(writableOverride);
    if (root.isEmpty()) {
        // A portable copy on read-only media still writes to the XDG folders.
        if (portable() && dirWritable(appDir())) {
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

QString documentsDir()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QFileInfo(docs).isDir())
        return docs;
    return QDir::homePath();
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
