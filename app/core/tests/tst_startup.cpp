#include "paths.h"
#include "startup.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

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
};

QTEST_GUILESS_MAIN(StartupTest)
#include "tst_startup.moc"
