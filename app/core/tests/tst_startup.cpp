#include "paths.h"
#include "singleinstance.h"
#include "startup.h"
#include "threads.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTimer>

#include <thread>

#include <csignal>
#include <QtTest>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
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
        QCOMPARE(parseStartOptions(parser, QStringList{"KARVONITE-GamePad"} + args, options, &error), ok);
        QCOMPARE(error.isEmpty(), ok);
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
        QVERIFY(parseStartOptions(parser, {"p", "--help", "--version"}, options, nullptr));
        QVERIFY(parser.isSet(QStringLiteral("help")));
        QVERIFY(parser.isSet(QStringLiteral("version")));
    }

    void writablePathsKeepRelativeNames()
    {
        QTemporaryDir dir;
        paths::overrideRoots(dir.path(), dir.path() + QStringLiteral("/res"));
        QCOMPARE(paths::writablePath(QStringLiteral("config/user.ini")), dir.path() + QStringLiteral("/config/user.ini"));
        QCOMPARE(paths::resourcePath(QStringLiteral("images/a.png")), dir.path() + QStringLiteral("/res/images/a.png"));
        paths::overrideRoots(QString(), QString());
        // The build's bin folder is writable: portable layout beside the executable.
        QVERIFY(paths::portable());
        QCOMPARE(paths::writablePath(QStringLiteral("log.txt")), QCoreApplication::applicationDirPath() + QStringLiteral("/log.txt"));
    }

    void setupProcessMovesToTheResourceFolder()
    {
        QTemporaryDir dir;
        paths::overrideRoots(dir.path(), dir.path());
        setupProcess();
        QCOMPARE(QDir::currentPath(), QDir(dir.path()).canonicalPath());
        qInfo("started");
        qInstallMessageHandler(nullptr);
        QFile log(dir.filePath(QStringLiteral("log.txt")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().endsWith("  started\r\n"));
        paths::overrideRoots(QString(), QString());
    }

    void terminationSignalEndsTheEventLoop()
    {
        quitOnTerminationSignals();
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
        clearTerminationRequest();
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
        guard.start(10000);
        QCOMPARE(execUnlessTerminated(), 0);
        QVERIFY(!guardFired);
        QVERIFY(terminationRequested());

        // Still armed: a signal during the main loop ends it too.
        QTimer::singleShot(0, [signal] { ::raise(signal); });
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
        std::thread later([&] {
            SingleInstance second(QStringLiteral("kv-test"), runtime.path());
            secondRuns = second.claim(5000);
        });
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
            lockFile.write("999999\n" + QCoreApplication::applicationName().toUtf8() + "\n" +
                           QSysInfo::machineHostName().toUtf8() + "\n");
        }
        SingleInstance first(QStringLiteral("kv-test"), runtime.path());
        QVERIFY(first.claim(2000));
        QVERIFY(QFileInfo(first.socketPath()).exists());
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
        peer.write(QByteArray(200, 'x'));
        peer.waitForBytesWritten(2000);
        QTest::qWait(200);
        QCOMPARE(shown.count(), 0);
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
