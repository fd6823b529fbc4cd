/*
 * Qt Test cases for program start-up: parsing the start options, resolving files against
 * overridable path roots, moving the process to its resource folder with a log file, ending event
 * loops on termination signals, and keeping one running copy through SingleInstance's lock file
 * and local socket in a runtime folder. Several tests change process-wide state, such as the path
 * roots, the message handler and the signal handlers, and set the roots back to empty before they
 * end so later tests see the default layout. The single-instance tests start a later copy on
 * another thread or in a forked process. They then check that the first copy emits
 * activationRequested, or that the later copy gives up without running.
 */
#include "file_modes.h"
#include "paths.h"
#include "singleinstance.h"
#include "startup.h"
#include "threads.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

#include <memory>
#include <thread>

#include <csignal>
#include <atomic>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QtTest>

// Each private slot is one test; a slot ending in _data supplies the rows that the slot of the
// same name reads with QFETCH and QTEST.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the arguments, whether parsing succeeds, and the expected options. A value
    // given to --virtual-state also turns on the virtual pad. A missing value, an unknown option
    // or a positional argument makes parsing fail.
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("virtualPad");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("minimized");
        QTest::newRow("none") << QStringList{} << true << false << QString() << false;
        QTest::newRow("virtual") << QStringList{"--virtual"} << true << true << QString() << false;
        QTest::newRow("state implies virtual") << QStringList{"--virtual-state", "/tmp/s.json"} << true << true
                                               << "/tmp/s.json" << false;
        QTest::newRow("minimized") << QStringList{"--minimized"} << true << false << QString() << true;
        QTest::newRow("state without value") << QStringList{"--virtual-state"} << false << false << QString() << false;
        QTest::newRow("unknown") << QStringList{"--bogus"} << false << false << QString() << false;
        QTest::newRow("stray argument") << QStringList{"file.json"} << false << false << QString() << false;
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, ok);
        QCommandLineParser parser;
        addStartOptions(parser);
        StartOptions options;
        QString error;
        // A program name is put first because QCommandLineParser treats the first element as the
        // program and skips it.
        QCOMPARE(parseStartOptions(parser, QStringList{"KARVONITE-GamePad"} + args, options, &error), ok);
        // The error text must be empty exactly when parsing succeeds, so no failure goes
        // unexplained.
        QCOMPARE(error.isEmpty(), ok);
        // After a failure the option fields are left unchecked.
        if (!ok)
            return;
        QTEST(options.virtualPad, "virtualPad");
        QTEST(options.virtualState, "state");
        QTEST(options.minimized, "minimized");
    }

    void helpAndVersionAreLeftToTheCaller()
    {
        QCommandLineParser parser;
        addStartOptions(parser);
        StartOptions options;
        // A null error pointer is allowed here. --help and --version do not make parsing fail;
        // they stay set on the parser for the caller to act on.
        QVERIFY(parseStartOptions(parser, {"p", "--help", "--version"}, options, nullptr));
        QVERIFY(parser.isSet(QStringLiteral("help")));
        QVERIFY(parser.isSet(QStringLiteral("version")));
    }

    void writablePathsKeepRelativeNames()
    {
        QTemporaryDir dir;
        // Both roots are placed in the temporary folder, and relative names are appended to them:
        // "config/user.ini" becomes the folder plus "/config/user.ini".
        paths::overrideRoots(dir.path(), dir.path() + QStringLiteral("/res"));
        QCOMPARE(paths::writablePath(QStringLiteral("config/user.ini")), dir.path() + QStringLiteral("/config/user.ini"));
        QCOMPARE(paths::resourcePath(QStringLiteral("images/a.png")), dir.path() + QStringLiteral("/res/images/a.png"));
        // Empty roots drop the override, so the lines below and later tests use the default
        // layout.
        paths::overrideRoots(QString(), QString());
        // The build's bin folder is writable: portable layout beside the executable.
        QVERIFY(paths::portable());
        QCOMPARE(paths::writablePath(QStringLiteral("log.txt")), QCoreApplication::applicationDirPath() + QStringLiteral("/log.txt"));
    }

    void setupProcessMovesToTheResourceFolder()
    {
        QTemporaryDir dir;
        paths::overrideRoots(dir.path(), dir.path());
        // setupProcess makes the resource root current. canonicalPath is used so that a temporary
        // path reached through a symbolic link still compares equal.
        setupProcess();
        QCOMPARE(QDir::currentPath(), QDir(dir.path()).canonicalPath());
        qInfo("started");
        // The default handler is put back before reading, so no further message is written to the
        // file while it is checked.
        qInstallMessageHandler(nullptr);
        QFile log(dir.filePath(QStringLiteral("log.txt")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        // Each logged line ends with the message after two spaces and a CRLF.
        QVERIFY(log.readAll().endsWith("  started\r\n"));
        paths::overrideRoots(QString(), QString());
    }

    void terminationSignalEndsTheEventLoop()
    {
        quitOnTerminationSignals();
        // The signal is raised from the first turn of the event loop, so exec must return 0 rather
        // than run on.
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    // A signal that arrives while a nested loop runs before the main loop
    // (a start-up query through runBlockingTask) ends the program as soon as
    // the main loop would start; and later signals are still heard.
    void signalDuringANestedLoopIsNotLost_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void signalDuringANestedLoopIsNotLost()
    {
        QFETCH(int, signal);
        quitOnTerminationSignals();
        // A termination request left over from an earlier row or test would otherwise end the loop
        // for the wrong reason.
        clearTerminationRequest();
        // The signal is raised while runBlockingTask waits in a nested loop, and the task's value
        // of 7 must still come back.
        const int result = runBlockingTask([signal] {
            ::raise(signal);
            return 7;
        });
        QCOMPARE(result, 7);
        QTimer guard;   // were the request lost, this ends the loop instead
        guard.setSingleShot(true);
        bool guardFired = false;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            guardFired = true;
            QCoreApplication::exit(3);
        });
        // Ten seconds: long enough to be reached only if the request was lost.
        guard.start(10000);
        // The request recorded during the nested loop makes this return 0 at once; the guard would
        // have exited with 3.
        QCOMPARE(execUnlessTerminated(), 0);
        QVERIFY(!guardFired);
        // The flag stays set after the loop has ended.
        QVERIFY(terminationRequested());

        // Still armed: a signal during the main loop ends it too.
        QTimer::singleShot(0, [signal] { ::raise(signal); });
        // No new clear is done here; a plain exec must also end on the signal.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!guardFired);
    }

    void secondCopyAsksTheFirstToShowItself()
    {
        QTemporaryDir runtime;
        SingleInstance first(QStringLiteral("kv-test"), runtime.path());
        QVERIFY(first.claim());
        QSignalSpy shown(&first, &SingleInstance::activationRequested);
        bool secondRuns = true;
        // The later copy runs on its own thread so that the main thread can serve the first copy's
        // socket while shown.wait runs its loop.
        std::thread later([&] {
            SingleInstance second(QStringLiteral("kv-test"), runtime.path());
            secondRuns = second.claim(5000);
        });
        // The spy is waited on before join, so the main loop keeps running while the second copy
        // asks.
        QVERIFY(shown.wait(10000));
        later.join();
        QVERIFY(!secondRuns);
    }

    void staleFilesDoNotBlockAStart()
    {
        QTemporaryDir runtime;
        // What a killed copy leaves: a socket file nobody listens on and a
        // lock file of a process that no longer exists.
        {
            QFile sock(runtime.filePath(QStringLiteral("kv-test.sock")));
            QVERIFY(sock.open(QIODevice::WriteOnly));
            QFile lockFile(runtime.filePath(QStringLiteral("kv-test.lock")));
            QVERIFY(lockFile.open(QIODevice::WriteOnly));
            // The lock file holds a process id, the application name and the host name, one per
            // line.
            lockFile.write("999999\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
                           QSysInfo::machineHostName().toUtf8() + "\n");
        }
        SingleInstance first(QStringLiteral("kv-test"), runtime.path());
        // Claiming succeeds despite both files, and the socket path exists afterwards, so the
        // first copy listens there.
        QVERIFY(first.claim(2000));
        QVERIFY(QFileInfo(first.socketPath()).exists());
    }

    // What a crash or a stranger can leave in the runtime folder. Whatever it
    // is, one copy runs and a second start ends at once: forwarded when the
    // first copy listens, refused when it cannot.
    void plantedFilesKeepOneCopy_data()
    {
        QTest::addColumn<QString>("plant");
        QTest::addColumn<bool>("forwarded");
        // An empty value means the lock stays in the runtime folder and the copies report no
        // fallback.
        QTest::addColumn<QString>("found");   // what the copies say they found; empty: the lock stays put
        QTest::newRow("empty lock") << "empty lock" << true << QString();
        QTest::newRow("garbage lock") << "garbage lock" << true << QString();
        QTest::newRow("lock of a dead process") << "dead lock" << true << QString();
        QTest::newRow("directory at the socket path") << "socket dir" << false << QString();
        QTest::newRow("garbage at the socket path") << "socket garbage" << true << QString();
        // 120 extra characters make the socket path too long to listen on, so no copy can forward
        // and no activation is expected.
        QTest::newRow("runtime path too long for a socket") << "long path" << false << QString();
        // The lock cannot be made where it belongs: it moves, for every copy.
        QTest::newRow("directory at the lock path") << "lock dir" << true << "kv-test.lock is a folder";
        QTest::newRow("symbolic link at the lock path") << "lock link" << true << "kv-test.lock is a symbolic link";
        // The matched text starts with a space, so it must follow a name in the reason.
        QTest::newRow("read-only runtime folder") << "read-only" << true << " cannot be written";
    }
    void plantedFilesKeepOneCopy()
    {
        QFETCH(QString, plant);
        QFETCH(bool, forwarded);
        QFETCH(QString, found);
        QTemporaryDir runtime;
        QTemporaryDir cache;
        QTemporaryDir elsewhere;
        // The fallback folder is where the lock moves when it cannot be made in the runtime
        // folder.
        const QString fallback = cache.filePath(QStringLiteral("karvonite"));
        QString folder = runtime.path();
        if (plant == QLatin1String("long path")) {
            folder += QLatin1Char('/') + QString(120, QLatin1Char('r'));
            QVERIFY(QDir().mkpath(folder));
        }
        const QString lockPath = QDir(folder).filePath(QStringLiteral("kv-test.lock"));
        const QString sockPath = QDir(folder).filePath(QStringLiteral("kv-test.sock"));
        auto writeFile = [](const QString& path, const QByteArray& data) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
        };
        if (plant == QLatin1String("empty lock")) {
            QVERIFY(writeFile(lockPath, QByteArray()));
        } else if (plant == QLatin1String("garbage lock")) {
            // The length is given explicitly so that the bytes after the embedded NUL are written
            // too: 15 bytes in all.
            QVERIFY(writeFile(lockPath, QByteArray("\xff\x00not a pid\n\n\n", 15)));
        } else if (plant == QLatin1String("dead lock")) {
            // The child exits at once and is reaped, so its process id names a process that no
            // longer exists.
            const pid_t child = ::fork();
            if (child == 0)
                ::_exit(0);
            QVERIFY(child > 0);
            QCOMPARE(::waitpid(child, nullptr, 0), child);
            QVERIFY(writeFile(lockPath, QByteArray::number(qint64(child)) + '\n' +
                                            QCoreApplication::applicationName().toUtf8() + '\n' +
                                            QSysInfo::machineHostName().toUtf8() + '\n'));
        } else if (plant == QLatin1String("socket dir")) {
            // mkpath of an inner folder leaves a non-empty folder at the socket path.
            QVERIFY(QDir().mkpath(QDir(sockPath).filePath(QStringLiteral("inside"))));
        } else if (plant == QLatin1String("socket garbage")) {
            QVERIFY(writeFile(sockPath, "garbage"));
        } else if (plant == QLatin1String("lock dir")) {
            QVERIFY(QDir().mkpath(QDir(lockPath).filePath(QStringLiteral("inside"))));
        } else if (plant == QLatin1String("lock link")) {
            QVERIFY(writeFile(elsewhere.filePath(QStringLiteral("victim")), "keep me"));
            // The lock path points at a file in another folder; the end of the test checks that
            // its content is unchanged.
            QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("victim")), lockPath));
        } else if (plant == QLatin1String("read-only")) {
            // 0500 leaves the owner read and search rights but no write right.
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);
        }
        // Write access is restored on every exit, early QVERIFY returns included, so QTemporaryDir
        // can delete the folder.
        const auto writable = qScopeGuard([&] { ::chmod(QFile::encodeName(folder).constData(), 0700); });

        // Every copy is refused what the file modes refuse, also as root.
        SingleInstance first(QStringLiteral("kv-test"), folder, fallback);
        {
            kpad::test::FileModesApply modes;
            // The first copy must run in every row.
            QVERIFY(first.claim(10000));
        }
        QSignalSpy shown(&first, &SingleInstance::activationRequested);
        if (found.isEmpty()) {
            QCOMPARE(first.fallbackReason(), QString());
            QCOMPARE(first.lockFilePath(), lockPath);
        } else {
            QVERIFY2(first.fallbackReason().contains(found), qPrintable(first.fallbackReason()));
            QCOMPARE(first.lockFilePath(), QDir(fallback).filePath(QStringLiteral("kv-test.lock")));
            // The fallback folder must not be writable by group or others.
            QCOMPARE(QFileInfo(fallback).permissions() & (QFile::WriteGroup | QFile::WriteOther),
                     QFile::Permissions());
        }
        // Each later copy gives up well before its generous deadline.
        for (int copy = 0; copy < 2; ++copy) {
            // -1 means the copy has not finished. The main thread polls with qWait instead of
            // joining, so its loop can answer the copy's request.
            std::atomic<int> secondRuns{-1};
            bool asked = false;
            std::thread later([&] {
                kpad::test::FileModesApply modes;
                SingleInstance second(QStringLiteral("kv-test"), folder, fallback);
                const bool runs = second.claim(20000);
                asked = second.runningCopyAsked();
                secondRuns = runs;
            });
            while (secondRuns < 0)
                QTest::qWait(10);
            later.join();
            QCOMPARE(secondRuns.load(), 0);
            QCOMPARE(asked, forwarded);
        }
        if (forwarded)
            QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 2, 10000);
        else
            QCOMPARE(shown.count(), 0);
        if (plant == QLatin1String("lock link")) {
            QFile victim(elsewhere.filePath(QStringLiteral("victim")));
            QVERIFY(victim.open(QIODevice::ReadOnly));
            QCOMPARE(victim.readAll(), QByteArray("keep me"));
        }
    }

    // A copy that dies while starting (locked, garbage written, not yet
    // listening): the copy waiting for it takes over as soon as it is gone.
    void waitingCopyTakesOverFromACrashedOne()
    {
        QTemporaryDir runtime;
        const QByteArray lockPath = QFile::encodeName(runtime.filePath(QStringLiteral("kv-test.lock")));
        // The pipe lets the parent wait until the child holds the lock and has written its
        // garbage.
        int ready[2];
        QCOMPARE(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0600);
            // The child locks the file with flock, writes two bytes that are not a valid lock,
            // reports ready, then waits until it is killed; any failed step exits with 1.
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(fd, "\x01\x02", 2) != 2 || ::write(ready[1], "x", 1) != 1)
                ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        QVERIFY(child > 0);
        ::close(ready[1]);
        char byte = 0;
        // This returns 1 only once the child has reported that it holds the lock.
        QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
        ::close(ready[0]);

        std::atomic<int> runs{-1};
        QString socket;
        // A QThread: the copy that takes over listens there.
        std::unique_ptr<QThread> waiting(QThread::create([&] {
            SingleInstance later(QStringLiteral("kv-test"), runtime.path());
            const bool first = later.claim(20000);
            // Listening, not merely run after giving up.
            socket = QFileInfo::exists(later.socketPath()) ? later.socketPath() : QString();
            runs = first;
        }));
        waiting->start();
        // While the child lives, the waiting copy must not return: runs stays -1.
        QTest::qWait(200);
        QCOMPARE(runs.load(), -1);
        ::kill(child, SIGKILL);
        QCOMPARE(::waitpid(child, nullptr, 0), child);
        while (runs < 0)
            QTest::qWait(10);
        waiting->wait();
        // 1: the waiting copy runs itself, and the socket check confirms it listens.
        QCOMPARE(runs.load(), 1);
        QVERIFY(!socket.isEmpty());
    }

    void garbageOnTheSocketIsIgnored()
    {
        QTemporaryDir runtime;
        SingleInstance first(QStringLiteral("kv-test"), runtime.path());
        QVERIFY(first.claim());
        QSignalSpy shown(&first, &SingleInstance::activationRequested);
        QLocalSocket peer;
        peer.connectToServer(first.socketPath());
        QVERIFY(peer.waitForConnected(2000));
        // 200 bytes that are not a valid request must not be taken as a request to show the
        // window.
        peer.write(QByteArray(200, 'x'));
        peer.waitForBytesWritten(2000);
        // 200 ms gives the first copy time to read the bytes before the count is checked.
        QTest::qWait(200);
        QCOMPARE(shown.count(), 0);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, which the tests' exec and event-loop waits run
// on.
QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
