// The program's log: every Qt message becomes one line of log.txt
// ("yyyy-MM-dd hh:mm:ss Level: message"), from any thread.
#pragma once

#include <QString>
#include <QtGlobal>

class QDateTime;

// Installed with qInstallMessageHandler at start-up.
void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// The line for one message, without the line end: timestamp, level text and
// message separated by single spaces (an info message has an empty level).
QString formatLogLine(QtMsgType type, const QDateTime& when, const QString& message);

namespace logfile {
// Past this size log.txt is moved to log.1.txt and a new one is started.
constexpr qint64 rotateBytes = 5 * 1024 * 1024;
// The file the handler writes; by default paths::writablePath("log.txt").
void setPath(const QString& path);
QString path();
} // namespace logfile
