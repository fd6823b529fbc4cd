#include "log.h"

#include "paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {

struct LogState {
    std::mutex mutex;   // guards everything below and serialises whole lines
    QString path;       // empty: paths::writablePath("log.txt")
    QFile file;         // kept open between messages; closed on rotation/path change
};

LogState& state()
{
    static LogState s;  // function-local: ready before the first message of any thread
    return s;
}

// A message raised while this thread already writes (QFile warnings, for
// example) must not lock the mutex again.
thread_local bool insideHandler = false;

QString levelText(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("Debug:");
    case QtWarningMsg: return QStringLiteral("Warning:");
    case QtCriticalMsg: return QStringLiteral("Critical:");
    case QtFatalMsg: return QStringLiteral("Fatal:");
    case QtInfoMsg: break;
    }
    return QString();
}

QString currentPathLocked(LogState& s)
{
    return s.path.isEmpty() ? paths::writablePath(QStringLiteral("log.txt")) : s.path;
}

// Opens the file for appending, rotating it first when it has grown too big.
// Failures leave the file closed; the line is then dropped.
void prepareLocked(LogState& s)
{
    const QString path = currentPathLocked(s);
    if (s.file.isOpen() && s.file.fileName() != path)
        s.file.close();
    if (s.file.isOpen() && s.file.size() < logfile::rotateBytes)
        return;
    s.file.close();
    if (QFileInfo(path).size() >= logfile::rotateBytes) {
        const QString old = path.left(path.size() - 4) + QStringLiteral(".1.txt");
        QFile::remove(old);
        QFile::rename(path, old);
    }
    paths::ensureParentDir(path);
    s.file.setFileName(path);
    s.file.open(QIODevice::WriteOnly | QIODevice::Append);
}

} // namespace

QString formatLogLine(QtMsgType type, const QDateTime& when, const QString& message)
{
    return QStringLiteral("%1 %2 %3")
        .arg(when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), levelText(type), message);
}

void logMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (insideHandler)
        return;
    insideHandler = true;
    {
        LogState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        // Stamped under the lock, so the file's lines are in time order.
        const QByteArray line =
            (formatLogLine(type, QDateTime::currentDateTime(), message) + QStringLiteral("\r\n")).toUtf8();
        prepareLocked(s);
        if (s.file.isOpen()) {
            // One write per line, so another process appending sees whole lines too.
            s.file.write(line);
            s.file.flush();
        }
    }
    insideHandler = false;
}

namespace logfile {

void setPath(const QString& p)
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.path = p;
    s.file.close();
}

QString path()
{
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return currentPathLocked(s);
}

} // namespace logfile
