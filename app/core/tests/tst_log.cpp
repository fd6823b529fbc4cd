/*
 * Tests the logging module: formatLogLine's text for each message level, and logMessageHandler
 * appending CRLF-terminated UTF-8 lines to the file named by logfile::setPath. Each test points
 * the log at its own subfolder of one temporary directory, so no test reads another's lines. The
 * handler is checked for creating the file's missing folder, keeping lines whole when two threads
 * write at once, rotating a full file to log.1.txt, and staying silent when the path cannot be
 * written. The last test installs it as Qt's message handler and restores the previous one
 * afterwards.
 */
#include "log.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

class LogTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Returns an empty list when the file cannot be opened, so a missing log shows up as a failed
    // line count. For example, "a\r\nb\r\n" splits into "a", "b" and "", and the trailing empty
    // part is dropped.
    QStringList readLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromUtf8(f.readAll());
        // Splitting only on CRLF means a line ended by a bare LF stays joined to the next one, so
        // the line counts also check the terminator.
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void lineFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        // Each expected line is the date, the time, the level word with a colon, then the message.
        QTest::newRow("debug") << int(QtDebugMsg) << "2024-01-31 14:25:01 Debug: hello %1";
        QTest::newRow("warning") << int(QtWarningMsg) << "2024-01-31 14:25:01 Warning: hello %1";
        QTest::newRow("critical") << int(QtCriticalMsg) << "2024-01-31 14:25:01 Critical: hello %1";
        QTest::newRow("fatal") << int(QtFatalMsg) << "2024-01-31 14:25:01 Fatal: hello %1";
        // An info line has an empty level: two spaces after the timestamp.
        QTest::newRow("info") << int(QtInfoMsg) << "2024-01-31 14:25:01  hello %1";
    }
    void lineFormat()
    {
        QFETCH(int, type);
        QFETCH(QString, expected);
        // A fixed date and time keep the expected text independent of the clock.
        const QDateTime when(QDate(2024, 1, 31), QTime(14, 25, 1));
        // "%1" inside the message is written as it stands.
        QCOMPARE(formatLogLine(QtMsgType(type), when, QStringLiteral("hello %1")), expected);
    }

    void handlerWritesCrLfLines()
    {
        // The "plain" folder is never created here, so getting two lines back shows that the
        // handler creates the folder.
        const QString path = dir.filePath(QStringLiteral("plain/log.txt"));
        logfile::setPath(path);
        logMessageHandler(QtInfoMsg, QMessageLogContext(), QStringLiteral("first"));
        // The umlauts check that the message is written as UTF-8, because readLines decodes UTF-8.
        logMessageHandler(QtWarningMsg, QMessageLogContext(), QStringLiteral("zweite Zeile äö"));
        const QStringList lines = readLines(path);
        QCOMPARE(lines.size(), 2);
        // The two spaces before "first" are the empty level of an info line.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  first$"))
                    .match(lines[0]).hasMatch());
        QVERIFY(lines[1].endsWith(QStringLiteral(" Warning: zweite Zeile äö")));
    }

    void twoThreadsNeverInterleave()
    {
        const QString path = dir.filePath(QStringLiteral("threads/log.txt"));
        logfile::setPath(path);
        // Many lines of 300 characters each make it likely that the two writers overlap.
        const int perThread = 2000;
        const QString a(300, QLatin1Char('a'));
        const QString b(300, QLatin1Char('b'));
        auto writer = [&](const QString& text) {
            for (int i = 0; i < perThread; ++i)
                logMessageHandler(QtDebugMsg, QMessageLogContext(), text);
        };
        std::thread t1(writer, a);
        std::thread t2(writer, b);
        t1.join();
        t2.join();
        const QStringList lines = readLines(path);
        QCOMPARE(lines.size(), 2 * perThread);
        int countA = 0;
        for (const QString& line : lines) {
            // A line mixed from two messages, or one split across lines, would fail this ending
            // check or change the line count.
            QVERIFY2(line.endsWith(QStringLiteral(" Debug: ") + a) || line.endsWith(QStringLiteral(" Debug: ") + b),
                     qPrintable(line.left(60)));
            countA += line.endsWith(a) ? 1 : 0;
        }
        // Every line ends in a or b, so exactly perThread lines ending in a means none were lost
        // or duplicated.
        QCOMPARE(countA, perThread);
    }

    void rotatesPastFiveMiB()
    {
        const QString path = dir.filePath(QStringLiteral("rotate/log.txt"));
        const QString old = dir.filePath(QStringLiteral("rotate/log.1.txt"));
        QDir().mkpath(dir.filePath(QStringLiteral("rotate")));
        {
            QFile f(old);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A stale rotation file checks that rotation replaces log.1.txt rather than appending
            // to it.
            f.write("stale previous rotation\r\n");
        }
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The live log starts at exactly rotateBytes, so the very next message has to rotate
            // it.
            QVERIFY(f.resize(logfile::rotateBytes));
        }
        logfile::setPath(path);
        logMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("after rotation"));
        // log.1.txt now holds exactly the old full file: the stale text is gone, and the new line
        // was not added to it.
        QCOMPARE(QFileInfo(old).size(), logfile::rotateBytes);
        const QStringList lines = readLines(path);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].endsWith(QStringLiteral("Debug: after rotation")));
    }

    void unwritableLogIsSilent()
    {
        // A folder where the file should be: the line is dropped, nothing fails.
        const QString path = dir.filePath(QStringLiteral("blocked"));
        // A directory sits where the log file should be, so the handler cannot open the file for
        // writing.
        QDir().mkpath(path + QStringLiteral("/log.txt"));
        logfile::setPath(path + QStringLiteral("/log.txt"));
        logMessageHandler(QtCriticalMsg, QMessageLogContext(), QStringLiteral("lost"));
        // The test passes as long as nothing aborts and the directory is left in place.
        QVERIFY(QFileInfo(path + QStringLiteral("/log.txt")).isDir());
    }

    void qtMessagesReachTheFile()
    {
        const QString path = dir.filePath(QStringLiteral("installed/log.txt"));
        logfile::setPath(path);
        // The previous handler is kept so it can be restored, which keeps later Qt messages out of
        // this file.
        QtMessageHandler previous = qInstallMessageHandler(logMessageHandler);
        qDebug("import profile failed");
        qInfo("info text");
        qInstallMessageHandler(previous);
        const QStringList lines = readLines(path);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(QStringLiteral(" Debug: import profile failed")));
        // Info lines have an empty level, which leaves two spaces before the text.
        QVERIFY(lines[1].endsWith(QStringLiteral("  info text")));
    }
};

QTEST_GUILESS_MAIN(LogTest)
#include "tst_log.moc"
