// karvonitectl against karvonite-virtualpad, both as processes, the way a
// script uses them: exit codes, the JSON round trip, refused files, watch.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <poll.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct Run {
    int code = -1;
    QByteArray out, err;
};

} // namespace

class CliTest : public QObject {
    Q_OBJECT
    QTemporaryDir work;
    QString bus, state;
    QProcess pad;

    Run ctl(const QStringList& args, const QByteArray& input = QByteArray(), const QString& busDir = QString())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KARVONITE_HID_BUS"), busDir.isEmpty() ? bus : busDir);
        env.insert(QStringLiteral("HOME"), work.filePath(QStringLiteral("home")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KP_CTL), args);
        if (!p.waitForStarted(10000))
            return {};
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(5000);
            return {};
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }

    QByteArray stateBytes()
    {
        QFile f(state);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QString writeFile(const QString& name, const QByteArray& data)
    {
        const QString path = work.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(data);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(work.isValid());
        bus = work.filePath(QStringLiteral("bus"));
        state = work.filePath(QStringLiteral("pad.json"));
        pad.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        pad.start(QStringLiteral(KP_VIRTUALPAD), {"--bus", bus, "--state", state});
        QVERIFY(pad.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(state), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(bus).entryList(QDir::System | QDir::NoDotAndDotDot).isEmpty(), 10000);
    }

    void cleanupTestCase()
    {
        pad.write("quit\n");
        if (!pad.waitForFinished(10000))
            pad.kill();
    }

    void usageErrorsAndHelp_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("no command") << QStringList{} << 1 << "no command";
        QTest::newRow("unknown command") << QStringList{"fly"} << 1 << "unknown command";
        QTest::newRow("unknown option") << QStringList{"--fast", "list"} << 1 << "unknown option";
        QTest::newRow("profile 5") << QStringList{"profile", "export", "5", "-"} << 1 << "profile must be 1-4";
        QTest::newRow("map unknown key") << QStringList{"map", "1", "A", "nosuchkey"} << 1 << "unknown key";
        QTest::newRow("map unknown button") << QStringList{"map", "1", "Q", "KA"} << 1 << "unknown button";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Exit codes:";
        QTest::newRow("command help") << QStringList{"profile", "import", "--help"} << 0
                                      << "Usage: karvonitectl [OPTIONS] profile import N FILE|-";
        QTest::newRow("help command") << QStringList{"help", "map"} << 0 << "map N BUTTON KEY";
    }
    void usageErrorsAndHelp()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, text);
        const Run r = ctl(args);
        QCOMPARE(r.code, code);
        QVERIFY2((r.out + r.err).contains(text.toUtf8()), (r.out + r.err).constData());
    }

    void listAndInfo()
    {
        const Run list = ctl({"list"});
        QCOMPARE(list.code, 0);
        QVERIFY2(list.out.startsWith("2345:e02d " + QFile::encodeName(bus)), list.out.constData());
        QVERIFY(list.out.contains(" firmware "));
        const Run info = ctl({"info"});
        QCOMPARE(info.code, 0);
        QVERIFY2(info.out.contains("active profile "), info.out.constData());
        QVERIFY(info.out.contains("light "));
    }

    void noControllerIsExitTwo()
    {
        QTemporaryDir empty;
        const Run r = ctl({"list"}, QByteArray(), empty.path());
        QCOMPARE(r.code, 2);
        QCOMPARE(r.err, QByteArray("karvonitectl: no controller found\n"));
    }

    // An interface that sends its descriptor and then never answers.
    void silentControllerIsExitThree()
    {
        QTemporaryDir silentBus;
        const QByteArray path = QFile::encodeName(silentBus.filePath(QStringLiteral("mute")));
        const int server = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()) + 1);
        QVERIFY(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
        QVERIFY(::listen(server, 4) == 0);
        std::atomic<bool> stop{false};
        std::thread acceptor([&] {
            const unsigned char descriptor[12] = {'K', 'V', 'H', 'I', 0x45, 0x23, 0x2D, 0xE0, 0xA0, 0xFF, 64, 0};
            std::vector<int> clients;
            while (!stop) {
                pollfd p{server, POLLIN, 0};
                if (::poll(&p, 1, 100) == 1) {
                    const int c = ::accept(server, nullptr, nullptr);
                    if (c >= 0) {
                        [[maybe_unused]] auto n = ::send(c, descriptor, sizeof descriptor, MSG_NOSIGNAL);
                        clients.push_back(c);
                    }
                }
            }
            for (int c : clients)
                ::close(c);
        });
        const Run r = ctl({"profile", "export", "1", "-"}, QByteArray(), silentBus.path());
        stop = true;
        acceptor.join();
        ::close(server);
        QCOMPARE(r.code, 3);
        QVERIFY(r.err.contains("did not answer"));
    }

    // Export, import into another profile, export again: the same JSON.
    void exportImportExportIsIdentical()
    {
        // Something recognisable in profile 2 first.
        QCOMPARE(ctl({"map", "2", "M1", "KA"}).code, 0);
        const Run first = ctl({"profile", "export", "2", "-"});
        QCOMPARE(first.code, 0);
        const QJsonObject root = QJsonDocument::fromJson(first.out).object();
        QCOMPARE(root["key"].toObject()["M1"].toString(), QString("KA"));
        QVERIFY(root.contains("turbo"));

        const Run import = ctl({"profile", "import", "3", "-"}, first.out);
        QVERIFY2(import.code == 0, import.err.constData());
        const Run again = ctl({"profile", "export", "3", "-"});
        QCOMPARE(again.code, 0);
        QCOMPARE(QJsonDocument::fromJson(again.out), QJsonDocument::fromJson(first.out));

        // The program's own export format (no "turbo") imports too.
        QJsonObject plain = root;
        plain.remove("turbo");
        const QString file = writeFile("plain.json", QJsonDocument(plain).toJson());
        QCOMPARE(ctl({"profile", "import", "4", file}).code, 0);
    }

    void brokenFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        const QByteArray good = ctl({"profile", "export", "1", "-"}).out;
        QJsonObject root = QJsonDocument::fromJson(good).object();
        auto variant = [&](auto change) {
            QJsonObject r = root;
            change(r);
            return QJsonDocument(r).toJson();
        };
        QTest::newRow("not json") << QByteArray("{ not json");
        QTest::newRow("truncated") << good.left(good.size() / 2);
        QTest::newRow("no vibration") << variant([](QJsonObject& r) { r.remove("vibration"); });
        QTest::newRow("out of range") << variant([](QJsonObject& r) {
            QJsonObject light = r["light"].toObject();
            light["brightness"] = -2147483648.0;
            r["light"] = light;
        });
        QTest::newRow("unknown key name") << variant([](QJsonObject& r) {
            QJsonObject key = r["key"].toObject();
            key["A"] = "NoSuchKey";
            r["key"] = key;
        });
        QTest::newRow("bad turbo") << variant([](QJsonObject& r) {
            r["turbo"] = QJsonObject{{"A", QJsonObject{{"mode", 9}, {"speed", 1}}}};
        });
    }
    void brokenFilesChangeNothing()
    {
        QFETCH(QByteArray, content);
        const QByteArray before = stateBytes();
        const QString file = writeFile("broken.json", content);
        const Run r = ctl({"profile", "import", "2", file});
        QCOMPARE(r.code, 4);
        QVERIFY(r.err.startsWith("karvonitectl: "));
        QCOMPARE(r.err.count('\n'), 1);
        QCOMPARE(stateBytes(), before);
    }

    void nonRegularFilesAreRefused()
    {
        const QString fifo = work.filePath(QStringLiteral("fifo.json"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        for (const QString& path : {fifo, work.path(), work.filePath(QStringLiteral("absent.json"))}) {
            const Run r = ctl({"profile", "import", "1", path});
            QCOMPARE(r.code, 4);
        }
    }

    void mapOneButton()
    {
        const Run r = ctl({"map", "1", "B", "mouseLft"});
        QVERIFY2(r.code == 0, r.err.constData());
        const QJsonObject root = QJsonDocument::fromJson(ctl({"profile", "export", "1", "-"}).out).object();
        QCOMPARE(root["key"].toObject()["B"].toString(), QString("mouseLft"));
        QCOMPARE(root["key"].toObject()["A"].toString(), QString("A"));
    }

    void watchShowsAPress()
    {
        QProcess watch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KARVONITE_HID_BUS"), bus);
        watch.setProcessEnvironment(env);
        watch.start(QStringLiteral(KP_CTL), {"watch"});
        QVERIFY(watch.waitForStarted(10000));
        QByteArray seen;
        QTRY_VERIFY_WITH_TIMEOUT((seen += watch.readAllStandardOutput()).contains("watching"), 20000);
        pad.write("press A B\n");
        QTRY_VERIFY_WITH_TIMEOUT((seen += watch.readAllStandardOutput()).contains("buttons 0x00000003 A B"), 20000);
        pad.write("release\n");
        QTRY_VERIFY_WITH_TIMEOUT((seen += watch.readAllStandardOutput()).contains("buttons 0x00000000"), 20000);
        watch.terminate();   // SIGTERM: leaves live mode and ends
        QVERIFY(watch.waitForFinished(20000));
        QCOMPARE(watch.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
