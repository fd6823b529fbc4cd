// karvonitectl against karvonite-virtualpad, both as processes, the way a
// script uses them: exit codes, the JSON round trip, refused files, watch.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <fcntl.h>
#include <poll.h>

#include <answer_relay.h>

#include <atomic>
#include <mutex>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// The outcome of one run of the tool. The code stays -1 when the process did not start within 10
// s, did not finish within 60 s, or did not exit normally, so any QCOMPARE against an expected
// exit code fails for these.
struct Run {
    int code = -1;
    QByteArray out, err;
};

// Stands between the tool and the virtual controller, on a bus folder of its
// own, and passes every report on until the tool sends one with the command
// code faultAt. From that report on it plays a controller that froze (reads,
// answers nothing) or vanished (connection closed, socket file gone), and
// records the codes of the reports that still reach it.
class BusProxy {
public:
    // Freeze keeps reading what the tool sends but forwards nothing and answers nothing, so the
    // connection stays open and silent. Vanish closes both ends of the pair and removes the socket
    // file, so a new connect by path fails too.
    enum Fault { Freeze, Vanish };

    // The listening socket is named karvonite-t8air in a temporary folder of its own. The tests
    // pass bus + "/karvonite-t8air" as the controller socket, so the tool, pointed at busDir(),
    // connects here instead of to the virtual controller. A failed bind or listen only shows in
    // ok(); the serving thread is started either way.
    BusProxy(const QString& controllerSocket, int faultAt, Fault fault)
        : target(QFile::encodeName(controllerSocket)), faultAt(faultAt), fault(fault)
    {
        // The path is copied into sun_path with its terminating NUL, so the temporary folder's
        // path plus this name must fit in sun_path.
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("karvonite-t8air")));
        listenFd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // QByteArray keeps a NUL after its data, so size() + 1 bytes copies the path with its
        // terminator.
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()) + 1);
        // Both steps must succeed; the backlog of 4 is enough for the few connections one tool run
        // makes.
        listening = ::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                    ::listen(listenFd, 4) == 0;
        socketPath = path;
        // The destructor writes to this eventfd to wake the poll in serve(); no other event ends
        // the thread.
        stopFd = ::eventfd(0, EFD_CLOEXEC);
        // The thread is started here in the body rather than in the initialiser list, because
        // pairs, faulted and the mutex are declared after it and are only constructed once the
        // initialiser list is done.
        thread = std::thread([this] { serve(); });
    }
    // The thread is woken and joined before the remaining pairs are closed, so nothing changes
    // pairs while it is walked. dir, the last member to be destroyed, then removes the folder with
    // the socket file in it.
    ~BusProxy()
    {
        const uint64_t one = 1;
        // Writing the 8-byte value 1 raises the eventfd counter and makes it readable; the result
        // is not needed.
        [[maybe_unused]] auto n = ::write(stopFd, &one, sizeof one);
        thread.join();
        for (const Pair& p : pairs) {
            ::close(p.client);
            ::close(p.controller);
        }
        ::close(listenFd);
        ::close(stopFd);
    }

    // Listening and the eventfd are both needed: without the eventfd the destructor could not wake
    // the thread.
    bool ok() const { return listening && stopFd >= 0; }
    // The folder to give the tool as KARVONITE_HID_BUS.
    QString busDir() const { return dir.path(); }
    // Codes of the reports received from the fault on (the first included).
    std::vector<int> codesAfterFault()
    {
        // The proxy thread appends to afterFault while the test thread reads it, so the vector is
        // copied out under the lock.
        std::lock_guard<std::mutex> lock(mutex);
        return afterFault;
    }

private:
    // One tool connection and the proxy's own connection to the controller socket opened for it;
    // datagrams are passed between the two.
    struct Pair {
        int client, controller;
    };

    // The poll set is rebuilt each round. Index 0 is the stop eventfd, 1 the listener, then two
    // entries per pair: the client at 2 + 2i and the controller at 3 + 2i. With two pairs, pair
    // 1's client is fds[4] and its controller fds[5].
    void serve()
    {
        for (;;) {
            std::vector<pollfd> fds{{stopFd, POLLIN, 0}, {listenFd, POLLIN, 0}};
            for (const Pair& p : pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.controller, POLLIN, 0});
            }
            // A failed poll, such as one interrupted by a signal, is simply retried. The timeout
            // of -1 waits without end, so only the stop eventfd ends the loop.
            if (::poll(fds.data(), fds.size(), -1) < 0)
                continue;
            // Any event on the stop eventfd ends the thread at once, before other ready
            // descriptors are served.
            if (fds[0].revents)
                return;
            // accept() may append a pair that has no entries in this round's fds, so only the
            // pairs that existed when fds was built are examined.
            const size_t polled = pairs.size();
            if (fds[1].revents & POLLIN)
                accept();
            // Walking the pairs from the back lets erase(i) remove a pair without shifting the
            // pairs still to be visited, whose fds indexes are computed from i.
            for (size_t i = polled; i-- > 0;) {
                const short fromClient = fds[2 + 2 * i].revents, fromController = fds[3 + 2 * i].revents;
                // Any revents, POLLHUP and POLLERR included, leads to pass(); when the client side
                // already failed, the controller side is not tried and the pair is closed and
                // erased.
                if ((fromClient && !pass(pairs[i], true)) || (fromController && !pass(pairs[i], false))) {
                    ::close(pairs[i].client);
                    ::close(pairs[i].controller);
                    pairs.erase(pairs.begin() + long(i));
                }
            }
        }
    }

    // Accepts one tool connection and opens a matching connection to the controller socket. Once a
    // fault has happened, every new connection is closed straight away, so a tool that reconnects
    // meets the same frozen or vanished controller.
    void accept()
    {
        // A failed accept is ignored; a connection still pending makes the listener readable again
        // on the next poll.
        const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        const int controller = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, target.constData(), size_t(target.size()) + 1);
        // When the controller cannot be reached, the tool's connection is closed at once instead
        // of being left without a peer.
        if (faulted || ::connect(controller, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(client);
            ::close(controller);
            return;
        }
        pairs.push_back({client, controller});
    }

    // One datagram across; false when the pair is to be closed.
    bool pass(const Pair& p, bool fromClient)
    {
        // On a SOCK_SEQPACKET socket, a datagram longer than 512 bytes arrives cut to 512 and the
        // rest of it is discarded.
        unsigned char buf[512];
        // MSG_DONTWAIT keeps a wake-up with nothing to read from blocking the proxy thread.
        const ssize_t n = ::recv(fromClient ? p.client : p.controller, buf, sizeof buf, MSG_DONTWAIT);
        // Nothing to read, or an interrupted call, keeps the pair; any other error closes it.
        if (n < 0)
            return errno == EAGAIN || errno == EINTR;
        // A zero-length read means the peer closed the connection, so both ends of the pair are
        // closed.
        if (n == 0)
            return false;
        // Only datagrams from the tool longer than two bytes whose first byte is 0x05 are
        // examined, and their third byte is compared with faultAt. After the fault every such
        // datagram is recorded, which is how the import test sees the list {0x5D, 0x34}.
        if (fromClient && n > 2 && buf[0] == 0x05 && (faulted || buf[2] == faultAt)) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                afterFault.push_back(buf[2]);
            }
            // Set after recording, so the report that triggered the fault is the first entry in
            // afterFault.
            faulted = true;
            // The socket file is unlinked before the pair is closed, so a reconnect attempt finds
            // nothing at that path.
            if (fault == Vanish) {
                ::unlink(socketPath.constData());
                return false;
            }
        }
        // Freeze: the datagram was read and dropped, so the tool's sends never block, while the
        // pair stays open and silent. Answers from the controller are dropped too.
        if (faulted)
            return true;   // nothing passes any more
        // A failed or short send closes the pair. MSG_NOSIGNAL keeps a closed peer from raising
        // SIGPIPE in the test process.
        return ::send(fromClient ? p.controller : p.client, buf, size_t(n), MSG_NOSIGNAL) == n;
    }

    // Declared first, so it is constructed before the constructor body uses it and destroyed last,
    // after every descriptor has been closed.
    QTemporaryDir dir;
    QByteArray target, socketPath;
    // Compared with the third byte of the tool's reports, so only values from 0 to 255 can match.
    const int faultAt;
    const Fault fault;
    int listenFd = -1, stopFd = -1;
    bool listening = false;
    // Joined in the destructor before any descriptor it polls is closed.
    std::thread thread;
    // Only the proxy's thread touches these two.
    std::vector<Pair> pairs;
    // A plain bool is enough because only the proxy thread reads and writes it.
    bool faulted = false;
    std::mutex mutex;   // guards afterFault
    // Read from the test thread through codesAfterFault() while the proxy thread appends, so it is
    // only touched under the mutex.
    std::vector<int> afterFault;
};

} // namespace

// Runs the built tool (KP_CTL) as a child process against one virtual controller (KP_VIRTUALPAD)
// that lives for the whole test case. Test functions that map or import change that controller's
// profiles, and later functions see those changes.
class CliTest : public QObject {
    Q_OBJECT
    QTemporaryDir work;
    // Both lie inside work: the bus folder the virtual controller serves on, and the state file it
    // keeps.
    QString bus, state;
    // The shared virtual controller, driven through its standard input with lines such as "press A
    // B", "release" and "quit".
    QProcess pad;

    // The input is written, then the write channel is closed, so a command reading "-" sees end of
    // file. An empty busDir means the shared bus; "-" removes KARVONITE_HID_BUS so the system's
    // devices are used. outFile redirects standard output, for example to /dev/full, and wrapper
    // puts a command such as setpriv in front of the tool.
    Run ctl(const QStringList& args, const QByteArray& input = QByteArray(), const QString& busDir = QString(),
            const QString& outFile = QString(), const QStringList& wrapper = QStringList())
    {
        QProcess p;
        if (!outFile.isEmpty())
            p.setStandardOutputFile(outFile);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // "-": the system's devices.
        if (busDir == QLatin1String("-"))
            env.remove(QStringLiteral("KARVONITE_HID_BUS"));
        else
            env.insert(QStringLiteral("KARVONITE_HID_BUS"), busDir.isEmpty() ? bus : busDir);
        // HOME points into the work folder, so whatever the tool reads or writes under HOME stays
        // inside it.
        env.insert(QStringLiteral("HOME"), work.filePath(QStringLiteral("home")));
        p.setProcessEnvironment(env);
        if (wrapper.isEmpty())
            p.start(QStringLiteral(KP_CTL), args);
        else
            p.start(wrapper.first(), wrapper.mid(1) + QStringList{QStringLiteral(KP_CTL)} + args);
        // A default-built Run carries code -1, so a tool that cannot start fails the caller's
        // exit-code check.
        if (!p.waitForStarted(10000))
            return {};
        p.write(input);
        p.closeWriteChannel();
        // After 60 s the tool is killed and reaped, and the run reports -1 rather than a code.
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(5000);
            return {};
        }
        // A crash reports -1 instead of whatever exitCode() holds after an abnormal exit.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }

    // The virtual controller's state file, compared before and after a refused command to show
    // that nothing on the controller changed. When the file cannot be opened, the result is empty.
    QByteArray stateBytes()
    {
        QFile f(state);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Writes the data into the work folder, replacing any file of that name, and returns the full
    // path.
    QString writeFile(const QString& name, const QByteArray& data)
    {
        const QString path = work.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(data);
        return path;
    }

private slots:
    // Starts the shared virtual controller. The test then waits until the state file exists and
    // the bus folder holds an entry, so the first ctl() call finds the controller.
    void initTestCase()
    {
        QVERIFY(work.isValid());
        bus = work.filePath(QStringLiteral("bus"));
        state = work.filePath(QStringLiteral("pad.json"));
        pad.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        pad.start(QStringLiteral(KP_VIRTUALPAD), {"--bus", bus, "--state", state});
        QVERIFY(pad.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(state), 10000);
        // QDir::System is needed to list the socket file, which the default filters skip.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(bus).entryList(QDir::System | QDir::NoDotAndDotDot).isEmpty(), 10000);
    }

    // The controller is asked to quit over its standard input; if it has not ended within 10 s, it
    // is killed.
    void cleanupTestCase()
    {
        pad.write("quit\n");
        if (!pad.waitForFinished(10000))
            pad.kill();
    }

    // Help goes to standard output and usage errors to standard error, so the expected text is
    // searched for in both streams joined together.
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
        // Q names only a keyboard key, not one of the 19 remappable buttons, so the button lookup
        // fails; the key argument KA is not reached.
        QTest::newRow("map unknown button") << QStringList{"map", "1", "Q", "KA"} << 1 << "unknown button";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Exit codes:";
        // --help after command words prints the help of the command named by the words gathered so
        // far.
        QTest::newRow("command help") << QStringList{"profile", "import", "--help"} << 0
                                      << "Usage: karvonitectl [OPTIONS] profile import N FILE|-";
        QTest::newRow("help command") << QStringList{"help", "map"} << 0 << "map N BUTTON KEY";
        // doctor takes no arguments: prepare() reports a usage error, and main answers with that
        // command's usage line.
        QTest::newRow("doctor takes no arguments") << QStringList{"doctor", "now"} << 1 << "Usage: karvonitectl doctor";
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

    // Output that cannot be written is a failure, whatever the command: the
    // loss shows when standard output is flushed at the end.
    void outputThatCannotBeWritten_data()
    {
        // Writes to /dev/full fail with no space left. The flush at the end turns a successful
        // exit into 4 and prints the cannot-write message.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::newRow("list") << QStringList{"list"} << 4;
        QTest::newRow("info") << QStringList{"info"} << 4;
        QTest::newRow("doctor") << QStringList{"doctor"} << 4;
        QTest::newRow("profile active") << QStringList{"profile", "active"} << 4;
        QTest::newRow("help") << QStringList{"--help"} << 4;
        QTest::newRow("command help") << QStringList{"map", "--help"} << 4;
        QTest::newRow("help command") << QStringList{"help", "doctor"} << 4;
        QTest::newRow("version") << QStringList{"--version"} << 4;
        QTest::newRow("man page") << QStringList{"--man"} << 4;
        // A failure keeps its own code.
        QTest::newRow("usage error") << QStringList{"fly"} << 1;
    }
    void outputThatCannotBeWritten()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        const Run r = ctl(args, QByteArray(), QString(), QStringLiteral("/dev/full"));
        QCOMPARE(r.code, code);
        // The cannot-write message is only expected for the rows that exit 4.
        if (code == 4)
            QVERIFY2(r.err.contains("karvonitectl: cannot write standard output"), r.err.constData());
    }

    // Names from arguments and files reach the messages whole, with their
    // control characters written out, on one line.
    void untrustedTextIsEscaped_data()
    {
        // When the file column is not empty, the arguments are replaced by an import of that file
        // into profile 2.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("file");   // an import file, when not empty
        QTest::addColumn<QByteArray>("text");
        // An export of profile 1 from the shared controller; each file row changes one member of
        // it, so only that member is wrong.
        const QByteArray good = ctl({"profile", "export", "1", "-"}).out;
        QVERIFY(!good.isEmpty());
        QJsonObject root = QJsonDocument::fromJson(good).object();
        // Works on a copy of root, so each row changes only its own member of "key".
        auto withKey = [&](const QString& button, const QString& key) {
            QJsonObject r = root;
            QJsonObject map = r["key"].toObject();
            map[button] = key;
            r["key"] = map;
            return QJsonDocument(r).toJson();
        };
        // The explicit length of 8 keeps the NUL inside the string; without it the text would end
        // at the NUL. The message must show every byte escaped, the NUL as \x00 and ESC as \x1b.
        QTest::newRow("key name with a NUL") << QStringList() << withKey("A", QString::fromUtf8("K\0Q\x1b[31m", 8))
                                             << QByteArray("unknown key \"K\\x00Q\\x1b[31m\" for button A");
        QTest::newRow("button name with a line end")
            << QStringList() << withKey(QStringLiteral("A\nB"), QStringLiteral("KA"))
            << QByteArray("unknown button \"A\\nB\"");
        // The option is refused in main's option loop, before any command is looked up.
        QTest::newRow("option with an escape") << QStringList{"--fa\x1b[2Jst"} << QByteArray()
                                               << QByteArray("unknown option --fa\\x1b[2Jst");
        QTest::newRow("command with a line end") << QStringList{"fl\ny"} << QByteArray()
                                                 << QByteArray("unknown command 'fl\\ny'");
        // The backslash is doubled in the message, so an escaped line end (\n) stays distinct from
        // a literal backslash followed by n.
        QTest::newRow("file name with a line end and a backslash")
            << QStringList{"profile", "import", "1", work.filePath(QStringLiteral("no\nsuch\\file"))} << QByteArray()
            << QByteArray("no\\nsuch\\\\file");
        QTest::newRow("key argument with a carriage return") << QStringList{"map", "1", "A", "K\rQ"} << QByteArray()
                                                             << QByteArray("unknown key \"K\\rQ\"");
    }
    void untrustedTextIsEscaped()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, text);
        // The file is written under the same name for every row, replacing the previous row's
        // file.
        if (!file.isEmpty())
            args = QStringList{"profile", "import", "2", writeFile(QStringLiteral("escape.json"), file)};
        const Run r = ctl(args);
        QVERIFY(r.code != 0);
        QVERIFY2(r.err.contains(text), r.err.constData());
        // No raw NUL, ESC or carriage return may reach standard error.
        QVERIFY2(!r.err.contains('\0') && !r.err.contains('\x1b') && !r.err.contains('\r'), r.err.constData());
        // One line per message: the usage errors add their hint line.
        QVERIFY2(r.err.count('\n') <= 2, r.err.constData());
        QVERIFY2(r.err.startsWith("karvonitectl: "), r.err.constData());
    }

    // The build tree keeps the man page where man looks for the pages of the
    // programs on PATH, as an install does.
    void manPageFromTheBuildTree()
    {
        // The page is looked for in ../share/man/man1 beside the tool's folder and must match the
        // --man output byte for byte.
        const QFileInfo tool(QStringLiteral(KP_CTL));
        const QString page = QDir(tool.absolutePath()).filePath(QStringLiteral("../share/man/man1/karvonitectl.1"));
        QFile file(page);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(page));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith(".TH KARVONITECTL 1 "));
        QCOMPARE(text, ctl({"--man"}).out);
        const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
        if (man.isEmpty())
            QSKIP("no man on this system");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The tool's folder goes first on PATH, and MANPATH is removed, so man builds its search
        // path from PATH and finds the page beside the tool.
        env.insert(QStringLiteral("PATH"), tool.absolutePath() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        env.remove(QStringLiteral("MANPATH"));
        p.setProcessEnvironment(env);
        // man -w prints the path of the page it would show instead of showing it.
        p.start(man, {"-w", "karvonitectl"});
        QVERIFY(p.waitForFinished(30000));
        // Both paths are resolved, the ".." included, so the same file compares equal however it
        // was reached.
        QCOMPARE(QFileInfo(QString::fromLocal8Bit(p.readAllStandardOutput().trimmed())).canonicalFilePath(),
                 QFileInfo(page).canonicalFilePath());
    }

    // Found out before the controller is looked for, so with none attached
    // the exit code still names the real fault.
    void checkedBeforeTheSearch_data()
    {
        // Every row runs against an empty bus folder. An exit code of 1 or 4 rather than 2 shows
        // that prepare() found the fault before any controller was looked for.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const QString array = writeFile("array.json", "[1, 2]");
        const QString absent = work.filePath(QStringLiteral("absent.json"));
        QTest::newRow("map profile 0") << QStringList{"map", "0", "A", "KA"} << 1 << "profile must be 1-4";
        QTest::newRow("map unknown key") << QStringList{"map", "1", "A", "nosuchkey"} << 1 << "unknown key";
        QTest::newRow("export profile 5") << QStringList{"profile", "export", "5", "-"} << 1 << "profile must be 1-4";
        QTest::newRow("set active profile") << QStringList{"profile", "active", "2"} << 1 << "profile button";
        // A path in work that no test ever creates.
        QTest::newRow("import missing file") << QStringList{"profile", "import", "1", absent} << 4 << "cannot open";
        QTest::newRow("import an array") << QStringList{"profile", "import", "1", array} << 4
                                         << "top level is an array, not an object";
        // /dev/full is a character device, refused as an export target before anything is written.
        QTest::newRow("export to a device") << QStringList{"profile", "export", "1", "/dev/full"} << 4
                                            << "/dev/full is not a regular file";
        QTest::newRow("export to a missing folder")
            << QStringList{"profile", "export", "1", work.filePath(QStringLiteral("none/out.json"))} << 4
            << "no folder";
    }
    void checkedBeforeTheSearch()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, text);
        QTemporaryDir empty;
        // A temporary folder with nothing in it serves as the bus, so no controller can be found.
        const Run r = ctl(args, QByteArray(), empty.path());
        QCOMPARE(r.code, code);
        QVERIFY2(r.err.contains(text.toUtf8()), r.err.constData());
        QVERIFY2(!r.err.contains("no controller found"), r.err.constData());
        QVERIFY2(!r.err.contains("no error occurred"), r.err.constData());
        // File errors are reported on exactly one line.
        if (code == 4)
            QCOMPARE(r.err.count('\n'), 1);
    }

    // Targets that cannot take the file: exit 4 with one line, at once (a
    // FIFO nobody reads included), and nothing is left behind.
    void unwritableExportTargets_data()
    {
        // stdoutFile is only set for the "-" row, where the export goes to standard output and
        // that output goes to /dev/full.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("stdoutFile");
        const QString fifo = work.filePath(QStringLiteral("out.fifo"));
        // The FIFO is made once, when the data function runs, so it already appears in the
        // "before" listing of every row.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QDir(work.path()).mkpath(QStringLiteral("folder"));
        QTest::newRow("full device") << "/dev/full" << QString();
        // Opening a FIFO for writing with no reader would wait; the row needs exit 4 at once, and
        // a hang would end at ctl's 60 s limit with code -1.
        QTest::newRow("fifo without reader") << fifo << QString();
        QTest::newRow("folder") << work.filePath(QStringLiteral("folder")) << QString();
        QTest::newRow("standard output full") << "-" << "/dev/full";
    }
    void unwritableExportTargets()
    {
        QFETCH(QString, target);
        QFETCH(QString, stdoutFile);
        // Hidden entries are listed too, so a leftover temporary file starting with a dot would
        // show up as a difference.
        const QStringList before = QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden);
        const Run r = ctl({"profile", "export", "1", target}, QByteArray(), QString(), stdoutFile);
        QCOMPARE(r.code, 4);
        QVERIFY(r.err.startsWith("karvonitectl: "));
        QCOMPARE(r.err.count('\n'), 1);
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
        // /dev/full must still exist and still not be a regular file, so the export did not
        // replace the device with a file.
        QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists() && !QFileInfo(QStringLiteral("/dev/full")).isFile());
    }

    // A file export goes through a temporary file: the target is replaced
    // whole, and its folder holds nothing else afterwards.
    void exportReplacesAFileWhole()
    {
        // The target starts out as a 3-byte file holding "old"; afterwards it must hold a profile
        // with a "key" member, and no other file may remain beside it.
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("profile.json"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const Run r = ctl({"profile", "export", "1", target});
        QCOMPARE(r.code, 0);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"profile.json"});
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(QJsonDocument::fromJson(written.readAll()).object().contains("key"));
    }

    // The controller freezes or vanishes while the profile is read (at the
    // properties, the key map or the light): exit 3, and the target keeps
    // what it held.
    void exportWithoutAnswerWritesNothing_data()
    {
        // The fault is triggered by the report with this command code; the row names tell which
        // part of the read each code belongs to.
        QTest::addColumn<int>("faultAt");
        QTest::addColumn<int>("fault");
        QTest::newRow("frozen at the properties") << 0x77 << int(BusProxy::Freeze);
        QTest::newRow("frozen at the key map") << 0x50 << int(BusProxy::Freeze);
        QTest::newRow("frozen at the light") << 0x4A << int(BusProxy::Freeze);
        QTest::newRow("gone at the properties") << 0x77 << int(BusProxy::Vanish);
        QTest::newRow("gone at the light") << 0x4A << int(BusProxy::Vanish);
    }
    void exportWithoutAnswerWritesNothing()
    {
        QFETCH(int, faultAt);
        QFETCH(int, fault);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("profile.json"));
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // Each fault is tried twice, once exporting to a file and once to standard output. Each
        // run needs a new proxy, because a faulted proxy refuses every later connection.
        for (const QString& to : {target, QStringLiteral("-")}) {
            BusProxy proxy(bus + QStringLiteral("/karvonite-t8air"), faultAt, BusProxy::Fault(fault));
            QVERIFY(proxy.ok());
            const Run r = ctl({"profile", "export", "1", to}, QByteArray(), proxy.busDir());
            QCOMPARE(r.code, 3);
            QVERIFY2(r.err.contains("could not be read"), r.err.constData());
            QCOMPARE(r.out, QByteArray());
            // At least one report reached the fault, so exit 3 came from the fault and not from an
            // earlier failure.
            QVERIFY(!proxy.codesAfterFault().empty());   // the fault was reached
        }
        // After both runs, the folder holds only the original file, still holding "old".
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"profile.json"});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }

    // Answers that arrive in part: the relay passes the first reports and
    // drops the rest, drops one report alone, or cuts every report to seven
    // bytes. An export reads the identity (report 0), properties (1, 2), key
    // map (3, 4), properties again (5, 6) and the lighting (7, 8): whichever
    // is cut short, exit 3, a message, and nothing written.
    void exportOfAPartlyAnsweredProfileWritesNothing_data()
    {
        // When both passed and dropped are -1, the relay cuts every report to 7 bytes instead.
        QTest::addColumn<int>("passed");    // the first reports passed, or -1
        QTest::addColumn<int>("dropped");   // the one report dropped, or -1
        QTest::addColumn<QString>("text");  // every report cut to 7 bytes when both are -1
        QTest::newRow("properties cut short") << 2 << -1 << "could not be read in full";
        QTest::newRow("key map cut short") << 4 << -1 << "could not be read in full";
        QTest::newRow("second properties read cut short") << 6 << -1 << "could not be read in full";
        QTest::newRow("light without an answer") << 7 << -1 << "could not be read in full";
        QTest::newRow("light cut short") << 8 << -1 << "could not be read in full";
        QTest::newRow("properties' second report lost, the rest whole") << -1 << 2 << "could not be read in full";
        QTest::newRow("key map's second report lost, the rest whole") << -1 << 4 << "could not be read in full";
        QTest::newRow("every report cut to 7 bytes") << -1 << -1 << "did not answer";
    }
    void exportOfAPartlyAnsweredProfileWritesNothing()
    {
        QFETCH(int, passed);
        QFETCH(int, dropped);
        QFETCH(QString, text);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("profile.json"));
        // A new relay and a new bus folder for each of the two targets, so the second run does not
        // meet the first run's relay.
        for (const QString& to : {target, QStringLiteral("-")}) {
            QTemporaryDir relayBus;
            // The relay sits on a bus folder of its own and forwards to the shared controller's
            // socket; the row decides what it lets through.
            kvpad::test::AnswerRelay relay(relayBus.path().toStdString(), (bus + "/karvonite-t8air").toStdString());
            QVERIFY(relay.ok());
            if (passed >= 0)
                relay.passFirst(size_t(passed));
            else if (dropped >= 0)
                relay.dropOne(size_t(dropped));
            else
                relay.cutTo(7);
            const Run r = ctl({"profile", "export", "1", to}, QByteArray(), relayBus.path());
            QCOMPARE(r.code, 3);
            QVERIFY2(r.err.contains(text.toUtf8()), r.err.constData());
            QCOMPARE(r.err.count('\n'), 1);
            QCOMPARE(r.out, QByteArray());
            // The relay must have dropped something, so the failure came from the loss it was set
            // up for; the cut-to-7 row does not check this.
            if (passed >= 0 || dropped >= 0)
                QVERIFY(relay.dropped() > 0);   // the loss was reached
        }
        // No profile.json and no temporary file is left in the folder after either run.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The same relay passing everything: the export is whole.
        QTemporaryDir relayBus;
        kvpad::test::AnswerRelay relay(relayBus.path().toStdString(), (bus + "/karvonite-t8air").toStdString());
        const Run whole = ctl({"profile", "export", "1", "-"}, QByteArray(), relayBus.path());
        QCOMPARE(whole.code, 0);
        // The profile is read, then read again fresh for the file.
        QCOMPARE(relay.passed(), size_t(11));
    }

    // The controller freezes at the start of the save bracket: nothing more
    // is sent but the bracket's end, once, and the import ends with exit 3
    // instead of waiting out a time-out for every setter.
    void importStopsWhenTheControllerFreezes()
    {
        // Profile 1 exported through the shared bus, imported below through a proxy that freezes.
        const QByteArray file = ctl({"profile", "export", "1", "-"}).out;
        QVERIFY(!file.isEmpty());
        const QByteArray before = stateBytes();
        // The freeze starts at the report with code 0x5D. After it, only code 0x34 may follow,
        // exactly once, and the state file must be byte for byte what it was.
        BusProxy proxy(bus + QStringLiteral("/karvonite-t8air"), 0x5D, BusProxy::Freeze);
        QVERIFY(proxy.ok());
        const Run r = ctl({"profile", "import", "2", "-"}, file, proxy.busDir());
        QCOMPARE(r.code, 3);
        QVERIFY2(r.err.contains("did not confirm"), r.err.constData());
        QCOMPARE(proxy.codesAfterFault(), (std::vector<int>{0x5D, 0x34}));
        QCOMPARE(stateBytes(), before);
    }

    void listAndInfo()
    {
        // The firmware version as the program's settings popup shows it:
        // eight upper-case hexadecimal digits (the virtual controller's 1.2.0.7).
        const Run list = ctl({"list"});
        QCOMPARE(list.code, 0);
        // The list line starts with the controller's id and the bus path, and ends with the
        // firmware version.
        QVERIFY2(list.out.startsWith("2345:e02d " + QFile::encodeName(bus)), list.out.constData());
        QVERIFY2(list.out.endsWith(" firmware 01020007\n"), list.out.constData());
        const Run info = ctl({"info"});
        QCOMPARE(info.code, 0);
        QVERIFY2(info.out.contains("\nfirmware 01020007\n"), info.out.constData());
        QVERIFY2(info.out.contains("active profile "), info.out.constData());
        QVERIFY(info.out.contains("light "));
    }

    void noControllerIsExitTwo()
    {
        QTemporaryDir empty;
        // An empty folder as the bus: exit 2, and standard error holds exactly this one line.
        const Run r = ctl({"list"}, QByteArray(), empty.path());
        QCOMPARE(r.code, 2);
        QCOMPARE(r.err, QByteArray("karvonitectl: no controller found\n"));
    }

    // doctor names what opening the controller gives, and exits 0 only when
    // it can be opened.
    void doctor_data()
    {
        // controller uses the shared bus. empty is a folder with nothing in it. busy holds a
        // socket that listens but never accepts; denied holds the same socket with mode 0000.
        QTest::addColumn<QString>("bus");   // "controller", "empty", "busy", "denied"
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("controller") << "controller" << 0
                                    << QStringList{"library: ", "bus: virtual bus ", " 2345:e02d ", ": open\n",
                                                   "controller: open"};
        QTest::newRow("nothing on the bus")
            << "empty" << 2
            << QStringList{"controller: not found", "fix: start the virtual controller on this bus: karvonite-virtualpad"};
        // Held by another program or stuck: it accepts, never greets.
        QTest::newRow("listens but never answers")
            << "busy" << 2
            << QStringList{": cannot be opened: not answering", "controller: present but cannot be opened: not answering",
                           "fix: the program behind the socket file accepts but does not answer"};
        QTest::newRow("permission denied")
            << "denied" << 2
            << QStringList{" mode 0000 (---------): cannot be opened: permission denied",
                           "controller: present but cannot be opened: permission denied"};
    }
    void doctor()
    {
        QFETCH(QString, bus);
        QFETCH(int, code);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("ctl")));
        // Stays -1 for the controller and empty rows, which make no socket of their own.
        int server = -1;
        // The socket is bound and listening but never accepted, so the tool's connect lands in the
        // backlog and no greeting ever arrives.
        if (bus == QLatin1String("busy") || bus == QLatin1String("denied")) {
            // Listens, never accepts: the connection is never greeted.
            server = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::memcpy(addr.sun_path, path.constData(), size_t(path.size()) + 1);
            QVERIFY(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
            QVERIFY(::listen(server, 4) == 0);
            // With mode 0000 on the socket file, connecting is refused with permission denied for
            // a user without capabilities.
            if (bus == QLatin1String("denied"))
                QVERIFY(::chmod(path.constData(), 0) == 0);
        }
        // Root passes every file mode; without these capabilities it is refused like anyone.
        QStringList wrapper;
        // Root passes any file mode through CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH. setpriv
        // removes both from the bounding and inheritable sets of the tool it starts, so the mode
        // takes effect.
        if (bus == QLatin1String("denied") && ::geteuid() == 0) {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty())
                QSKIP("running as root without setpriv: a file mode cannot refuse");
            wrapper = QStringList{setpriv, "--bounding-set=-dac_override,-dac_read_search",
                                  "--inh-caps=-dac_override,-dac_read_search"};
        }
        // The controller case uses the running virtual controller: the tool
        // opens it at start, as every command does.
        const QString busDir = bus == QLatin1String("controller") ? QString() : dir.path();
        const Run r = ctl({"doctor"}, QByteArray(), busDir, QString(), wrapper);
        // The listener is closed only after the tool has finished, so it exists for the whole run.
        if (server >= 0)
            ::close(server);
        QCOMPARE(r.code, code);
        for (const QString& line : lines)
            QVERIFY2(r.out.contains(line.toUtf8()), r.out.constData());
        // doctor prints all its findings on standard output, even when it exits 2.
        QVERIFY2(r.err.isEmpty(), r.err.constData());
    }

    // The bus folder itself is wrong: doctor says what is wrong with it and
    // how to make it a bus, not to plug in a cable.
    void doctorOnABrokenBusFolder_data()
    {
        // problem is expected on the bus line after the folder's path; fix is expected somewhere
        // in the output.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("fix");
        QTest::newRow("missing") << "missing" << "cannot be read: the folder does not exist"
                                 << "fix: make the folder and start the virtual controller on it: mkdir -p ";
        QTest::newRow("symbolic link loop") << "loop" << "cannot be read: a symbolic link that loops"
                                            << "fix: remove the link (rm ";
        QTest::newRow("regular file") << "file" << "cannot be read: not a folder"
                                      << "fix: set KARVONITE_HID_BUS to a folder (or move the file away)";
        QTest::newRow("folder the user cannot read") << "unreadable" << "cannot be read: you may not read the folder"
                                                     << "fix: give yourself access (chmod u+rwx ";
    }
    void doctorOnABrokenBusFolder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        QFETCH(QString, fix);
        QTemporaryDir dir;
        QString busPath = dir.filePath(QStringLiteral("bus"));
        QStringList wrapper;
        if (kind == QLatin1String("missing")) {
            // Two levels below the temporary folder, and never created.
            busPath = dir.filePath(QStringLiteral("no/such/bus"));
        } else if (kind == QLatin1String("loop")) {
            // A link pointing at itself, so resolving it ends in a loop.
            QVERIFY(QFile::link(busPath, busPath));
        } else if (kind == QLatin1String("file")) {
            // writeFile puts the file in work, not in dir, so busPath is set to that path.
            QVERIFY(writeFile(QStringLiteral("not-a-folder"), "x").size() > 0);
            busPath = work.filePath(QStringLiteral("not-a-folder"));
        } else if (kind == QLatin1String("unreadable")) {
            QVERIFY(QDir().mkpath(busPath));
            // Mode 0000 on the folder; root is handled as in doctor() above.
            QVERIFY(::chmod(QFile::encodeName(busPath).constData(), 0) == 0);
            if (::geteuid() == 0) {
                const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
                if (setpriv.isEmpty())
                    QSKIP("running as root without setpriv: a file mode cannot refuse");
                wrapper = QStringList{setpriv, "--bounding-set=-dac_override,-dac_read_search",
                                      "--inh-caps=-dac_override,-dac_read_search"};
            }
        }
        const Run r = ctl({"doctor"}, QByteArray(), busPath, QString(), wrapper);
        ::chmod(QFile::encodeName(busPath).constData(), 0700);
        QCOMPARE(r.code, 2);
        // The bus line names the exact path that was given, followed by the problem.
        QVERIFY2(r.out.contains(("bus: virtual bus " + busPath + ": " + problem).toUtf8()), r.out.constData());
        QVERIFY2(r.out.contains("controller: not found\n"), r.out.constData());
        QVERIFY2(r.out.contains(fix.toUtf8()), r.out.constData());
        // Advice about USB would not fit a virtual bus folder.
        QVERIFY2(!r.out.contains("USB"), r.out.constData());
        QVERIFY2(r.err.isEmpty(), r.err.constData());
    }

    // Without the rule where udev reads it, the rule line gives the command
    // that installs the copy this build has.
    void doctorGivesTheUdevRuleCommand()
    {
        // "-" removes KARVONITE_HID_BUS, so doctor looks at the system's devices and this
        // machine's udev setup; the test is skipped where the rule is installed.
        const Run r = ctl({"doctor"}, QByteArray(), QStringLiteral("-"));
        QVERIFY2(r.out.contains("udev rule: "), r.out.constData());
        if (!r.out.contains("udev rule: not installed"))
            QSKIP("the rule is installed on this machine");
        const QByteArray prefix = "install it with: sudo install -m 644 ";
        const int at = r.out.indexOf(prefix);
        QVERIFY2(at >= 0, r.out.constData());
        const QByteArray rest = r.out.mid(at + prefix.size());
        // The rule's path runs from just after the prefix to the next space; it must be an
        // existing file named 70-karvonite.rules.
        const QByteArray rule = rest.left(rest.indexOf(' '));
        QVERIFY2(rule.endsWith("/70-karvonite.rules") && QFileInfo(QFile::decodeName(rule)).isFile(), rule.constData());
        QVERIFY2(rest.contains(" /etc/udev/rules.d/ && sudo udevadm control --reload && sudo udevadm trigger\n"),
                 r.out.constData());
    }

    // An interface that sends its descriptor and then never answers.
    void silentControllerIsExitThree()
    {
        // A socket that accepts every connection, sends the 12 bytes of descriptor below once, and
        // then never answers.
        QTemporaryDir silentBus;
        const QByteArray path = QFile::encodeName(silentBus.filePath(QStringLiteral("mute")));
        const int server = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()) + 1);
        QVERIFY(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
        QVERIFY(::listen(server, 4) == 0);
        // Atomic, because the acceptor thread reads it while the test thread sets it.
        std::atomic<bool> stop{false};
        std::thread acceptor([&] {
            const unsigned char descriptor[12] = {'K', 'V', 'H', 'I', 0x45, 0x23, 0x2D, 0xE0, 0xA0, 0xFF, 64, 0};
            std::vector<int> clients;
            while (!stop) {
                pollfd p{server, POLLIN, 0};
                // The 100 ms timeout lets the loop see stop even when no connection comes.
                if (::poll(&p, 1, 100) == 1) {
                    const int c = ::accept(server, nullptr, nullptr);
                    if (c >= 0) {
                        [[maybe_unused]] auto n = ::send(c, descriptor, sizeof descriptor, MSG_NOSIGNAL);
                        // Accepted connections stay open until stop, so the tool sees a silent
                        // controller rather than a closed connection.
                        clients.push_back(c);
                    }
                }
            }
            for (int c : clients)
                ::close(c);
        });
        // The acceptor is stopped and joined only after the tool has finished, so the tool's
        // connection stays open for its whole run.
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
        // Exporting profile 2, after mapping M1 to KA, gives a file with a known value and a
        // "turbo" member.
        const Run first = ctl({"profile", "export", "2", "-"});
        QCOMPARE(first.code, 0);
        const QJsonObject root = QJsonDocument::fromJson(first.out).object();
        QCOMPARE(root["key"].toObject()["M1"].toString(), QString("KA"));
        QVERIFY(root.contains("turbo"));

        const Run import = ctl({"profile", "import", "3", "-"}, first.out);
        QVERIFY2(import.code == 0, import.err.constData());
        const Run again = ctl({"profile", "export", "3", "-"});
        QCOMPARE(again.code, 0);
        // Parsed documents are compared, so only content counts and layout does not.
        QCOMPARE(QJsonDocument::fromJson(again.out), QJsonDocument::fromJson(first.out));

        // The program's own export format (no "turbo") imports too.
        QJsonObject plain = root;
        // The same profile without "turbo" must still import, into profile 4.
        plain.remove("turbo");
        const QString file = writeFile("plain.json", QJsonDocument(plain).toJson());
        QCOMPARE(ctl({"profile", "import", "4", file}).code, 0);
    }

    // Each row is a good export of profile 1 changed in one way, or text that is not a complete
    // JSON document.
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
        // The first half of the bytes only, cut somewhere inside the object.
        QTest::newRow("truncated") << good.left(good.size() / 2);
        QTest::newRow("no vibration") << variant([](QJsonObject& r) { r.remove("vibration"); });
        QTest::newRow("out of range") << variant([](QJsonObject& r) {
            QJsonObject light = r["light"].toObject();
            // The smallest 32-bit integer, outside the range the brightness member may take.
            light["brightness"] = -2147483648.0;
            r["light"] = light;
        });
        QTest::newRow("unknown key name") << variant([](QJsonObject& r) {
            QJsonObject key = r["key"].toObject();
            key["A"] = "NoSuchKey";
            r["key"] = key;
        });
        QTest::newRow("bad turbo") << variant([](QJsonObject& r) {
            // A turbo entry with mode 9.
            r["turbo"] = QJsonObject{{"A", QJsonObject{{"mode", 9}, {"speed", 1}}}};
        });
    }
    void brokenFilesChangeNothing()
    {
        QFETCH(QByteArray, content);
        // The import into profile 2 must exit 4 with one line and leave the controller's state
        // file byte for byte unchanged.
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
        // A FIFO, a folder and a missing path are all refused with exit 4; a FIFO nobody writes
        // would otherwise hang a read until ctl's 60 s limit.
        for (const QString& path : {fifo, work.path(), work.filePath(QStringLiteral("absent.json"))}) {
            const Run r = ctl({"profile", "import", "1", path});
            QCOMPARE(r.code, 4);
        }
    }

    void mapOneButton()
    {
        // This mapping of profile 1 stays on the shared controller for the test functions that run
        // after this one.
        const Run r = ctl({"map", "1", "B", "mouseLft"});
        QVERIFY2(r.code == 0, r.err.constData());
        const QJsonObject root = QJsonDocument::fromJson(ctl({"profile", "export", "1", "-"}).out).object();
        QCOMPARE(root["key"].toObject()["B"].toString(), QString("mouseLft"));
        // A stays "A", so mapping one button leaves the others as they were.
        QCOMPARE(root["key"].toObject()["A"].toString(), QString("A"));
    }

    // map takes the program's own words for buttons and keys, in any letter
    // case, besides the codes; the export shows the codes it wrote.
    void mapTakesTheWindowsWords_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("member");   // the button in the file
        QTest::addColumn<QString>("written");  // the key in the file
        // Button "A" is the controller's A, while key "Q" is matched by the keyboard key's legend
        // and written as its code KQ.
        QTest::newRow("a letter as the key shows it") << "A" << "Q" << "A" << "KQ";
        // LS names the left stick press, stored under its code L.
        QTest::newRow("the stick press as LS") << "LS" << "KQ" << "L" << "KQ";
        QTest::newRow("select and a spoken key") << "select" << "Left Shift" << "BACK" << "Shift";
        // The letter case does not count: "volume up" finds the media key whose code is addVoice.
        QTest::newRow("start and a media key") << "Start" << "volume up" << "STR" << "addVoice";
        QTest::newRow("a spoken button and a mouse button") << "left stick button" << "Left click" << "L" << "mouseLft";
    }
    void mapTakesTheWindowsWords()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(QString, member);
        QFETCH(QString, written);
        // Every row maps in profile 4, and the export of that profile shows the member and code
        // that were written.
        const Run r = ctl({"map", "4", button, key});
        QVERIFY2(r.code == 0, r.err.constData());
        const QJsonObject root = QJsonDocument::fromJson(ctl({"profile", "export", "4", "-"}).out).object();
        QCOMPARE(root["key"].toObject()[member].toString(), written);
    }

    void misspeltNamesAreAnswered_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("text");
        QTest::newRow("a key a letter short")
            << QStringList{"map", "1", "A", "Lft Shift"}
            << "unknown key \"Lft Shift\"; did you mean \"Left Shift\"";
        // The nearest-name suggestion is given in the form the picker shows the button, SELECT.
        QTest::newRow("a button") << QStringList{"map", "1", "Selct", "KQ"}
                                  << "unknown button \"Selct\"; did you mean \"SELECT\"";
        // The spoken name belongs to more than one key, so the message lists what it could mean
        // instead of suggesting.
        QTest::newRow("a key of two kinds") << QStringList{"map", "1", "A", "Back button"}
                                            << "\"Back button\" names more than one key: BACK";
    }
    void misspeltNamesAreAnswered()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, text);
        QTemporaryDir empty;
        const QByteArray before = stateBytes();
        // With an empty bus folder, the name is still refused with exit 1 before any controller is
        // looked for, and the state stays the same.
        const Run r = ctl(args, QByteArray(), empty.path());
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(text.toUtf8()), r.err.constData());
        QVERIFY2(!r.err.contains("no controller found"), r.err.constData());
        QCOMPARE(stateBytes(), before);
    }

    // The lists need no controller and no library.
    void keysAndButtonsAreListed()
    {
        QTemporaryDir empty;
        const Run keys = ctl({"keys"}, QByteArray(), empty.path());
        QCOMPARE(keys.code, 0);
        QVERIFY2(keys.out.startsWith("NAME "), keys.out.constData());
        const QList<QByteArray> lines = keys.out.split('\n');
        // Finds the line that starts with the name followed by two spaces, the gap between
        // columns. simplified() turns runs of spaces into single spaces, so the row can be
        // compared as one line of words.
        auto row = [&](const QByteArray& start) {
            for (const QByteArray& l : lines)
                if (l.startsWith(start + "  "))
                    return l.simplified();
            return QByteArray();
        };
        QCOMPARE(row("Left Shift"), QByteArray("Left Shift Shift keyboard key"));
        QCOMPARE(row("Volume up"), QByteArray("Volume up addVoice media key"));
        QVERIFY2(row("Left stick button").startsWith("Left stick button L, LS controller input"), keys.out.constData());
        QVERIFY2(row("A").contains("controller input"), keys.out.constData());
        const Run buttons = ctl({"buttons"}, QByteArray(), empty.path());
        QCOMPARE(buttons.code, 0);
        // One header line plus one line for each of the 19 buttons.
        QCOMPARE(buttons.out.count('\n'), 1 + 19);
        QVERIFY2(buttons.out.contains("Back button"), buttons.out.constData());
        QVERIFY2(buttons.out.contains("shown as SELECT"), buttons.out.constData());
        // --names with a bus folder that does not exist: one name per line, and nothing on
        // standard error.
        const Run names = ctl({"keys", "--names"}, QByteArray(), QStringLiteral("/nonexistent/bus"));
        QCOMPARE(names.code, 0);
        QVERIFY(names.out.split('\n').contains("Left Shift"));
        QVERIFY(names.out.split('\n').contains("KQ"));
        QVERIFY2(names.err.isEmpty(), names.err.constData());
    }

    // The completion offers the names the tool takes, quoted where they hold
    // a space, in any letter case. Run with stand-ins for bash-completion's
    // helpers, so it needs no bash-completion installed.
    void completionOffersTheNames_data()
    {
        // line is put into COMP_WORDS unquoted, so bash splits it into words; an empty line adds
        // none.
        QTest::addColumn<QString>("line");   // words before the one being completed
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("offered");   // among what is offered
        QTest::newRow("commands") << "" << "k" << QStringList{"keys"};
        QTest::newRow("buttons") << "map 1" << "se" << QStringList{"SELECT"};
        QTest::newRow("keys with a space") << "map 1 A" << "left sh" << QStringList{"Left\\ Shift"};
        QTest::newRow("codes") << "map 1 A" << "mouseL" << QStringList{"mouseLft"};
        QTest::newRow("profile numbers") << "profile export" << "" << QStringList{"1", "4"};
    }
    void completionOffersTheNames()
    {
        QFETCH(QString, line);
        QFETCH(QString, current);
        QFETCH(QStringList, offered);
        const QString script = QStringLiteral(
            "_init_completion() { words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD; cur=${COMP_WORDS[COMP_CWORD]};"
            " prev=${COMP_WORDS[COMP_CWORD-1]}; }\n"
            "_filedir() { :; }\n"
            "source \"%1\"\n"
            "COMP_WORDS=(\"%2\" %3 \"$1\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
            "_karvonitectl\n"
            "printf '%s\\n' \"${COMPREPLY[@]}\"\n")
                                   .arg(QStringLiteral(KP_COMPLETION), QStringLiteral(KP_CTL), line);
        QProcess bash;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A bus folder that does not exist, so whatever the completion asks the tool runs without
        // a controller.
        env.insert(QStringLiteral("KARVONITE_HID_BUS"), QStringLiteral("/nonexistent/bus"));
        bash.setProcessEnvironment(env);
        // After -c and the script, "bash" becomes $0 and current becomes $1.
        bash.start(QStringLiteral("bash"), {"-c", script, "bash", current});
        QVERIFY(bash.waitForFinished(30000));
        const QStringList got = QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // Each expected name must be among the offers; on failure, the offers and bash's standard
        // error are shown.
        for (const QString& o : offered)
            QVERIFY2(got.contains(o), qPrintable(got.join(" | ") + " / " + bash.readAllStandardError()));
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
        // Output is added to seen on each retry, so text that arrives over several reads is still
        // found.
        QTRY_VERIFY_WITH_TIMEOUT((seen += watch.readAllStandardOutput()).contains("watching"), 20000);
        pad.write("press A B\n");
        // Pressing A and B shows the button bits 0x00000003 followed by their names.
        QTRY_VERIFY_WITH_TIMEOUT((seen += watch.readAllStandardOutput()).contains("buttons 0x00000003 A B"), 20000);
        pad.write("release\n");
        QTRY_VERIFY_WITH_TIMEOUT((seen += watch.readAllStandardOutput()).contains("buttons 0x00000000"), 20000);
        // Each stick under its own name.
        pad.write("stick L 10 20\nstick R 200 250\n");
        QTRY_VERIFY_WITH_TIMEOUT((seen += watch.readAllStandardOutput()).contains("stick R 200 250"), 20000);
        QVERIFY2(seen.contains("stick L 10 20\n"), seen.right(400).constData());
        // terminate() sends SIGTERM; the tool must leave live mode and exit normally with 0.
        watch.terminate();   // SIGTERM: leaves live mode and ends
        QVERIFY(watch.waitForFinished(20000));
        QCOMPARE(watch.exitCode(), 0);
    }

    // Output into a pipe nobody reads: the lines that do not fit are
    // dropped (and said so on stderr), and SIGTERM still ends the tool.
    void watchEndsWhenNobodyReads()
    {
        QTemporaryDir busy;
        QProcess demo;   // a controller that keeps moving by itself
        demo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A virtual controller of its own in demo mode at live rate 1000, so watch always has
        // output to write.
        demo.start(QStringLiteral(KP_VIRTUALPAD), {"--bus", busy.path(), "--demo", "--live-rate", "1000"});
        QVERIFY(demo.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(busy.path()).entryList(QDir::System | QDir::NoDotAndDotDot).isEmpty(), 10000);

        const QString fifo = work.filePath(QStringLiteral("watch.fifo"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        // Held open and never read; its smallest size fills at once.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(reader >= 0);
        // F_SETPIPE_SZ shrinks the pipe to 4096 bytes, so it fills after a few lines.
        QVERIFY(::fcntl(reader, F_SETPIPE_SZ, 4096) > 0);

        QProcess watch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KARVONITE_HID_BUS"), busy.path());
        watch.setProcessEnvironment(env);
        // A reader is already open, so opening the FIFO for the tool's output does not wait.
        watch.setStandardOutputFile(fifo);
        watch.start(QStringLiteral(KP_CTL), {"watch"});
        QVERIFY(watch.waitForStarted(10000));
        QByteArray err;
        // Waits up to 30 s for the tool to report on standard error that it is dropping lines.
        const bool dropping =
            QTest::qWaitFor([&] { return (err += watch.readAllStandardError()).contains("dropping"); }, 30000);
        watch.terminate();
        // A tool that ignores SIGTERM is killed, so the test leaves no process behind. The outcome
        // is checked only after cleanup, so a failed check does not skip closing the reader and
        // stopping the demo controller.
        const bool ended = watch.waitForFinished(20000);
        if (!ended) {
            watch.kill();
            watch.waitForFinished(5000);
        }
        ::close(reader);
        demo.write("quit\n");
        if (!demo.waitForFinished(10000))
            demo.kill();
        QVERIFY2(ended, "watch did not end on SIGTERM");
        QVERIFY2(dropping, err.constData());
        QCOMPARE(watch.exitStatus(), QProcess::NormalExit);
        QCOMPARE(watch.exitCode(), 0);
        err += watch.readAllStandardError();
        // After the tool has exited, its last words on standard error must say that some lines
        // were not printed.
        QVERIFY2(err.contains("were not printed"), err.constData());
    }
};

// Runs the tests under a QCoreApplication, since no window is needed.
QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
