#include "singleinstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/inotify.h>
#endif

namespace {

constexpr char kShowRequest[] = "show\n";
// Second line of the lock file, written by the first copy once it knows
// whether it listens.
constexpr char kListening[] = "listening";
constexpr char kSilent[] = "not listening";

// Blocks until a file in a folder appears, leaves, changes or is closed after
// writing (also when its writer dies), or a deadline passes.
class FolderWatch {
public:
    explicit FolderWatch(const QString& dir)
    {
#ifdef __linux__
        fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (fd >= 0 && ::inotify_add_watch(fd, QFile::encodeName(dir).constData(),
                                           IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_CLOSE_WRITE |
                                               IN_MODIFY) < 0) {
            ::close(fd);
            fd = -1;
        }
#else
        Q_UNUSED(dir);
#endif
    }
    ~FolderWatch()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // false when the deadline passed first (or nothing can be watched).
    bool waitForChange(const QDeadlineTimer& deadline)
    {
        if (fd < 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        return r == 1;
    }

private:
    int fd = -1;
};

// What stands at path when a lock cannot be opened there.
QString whatIsThere(const QString& path, int error)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode))
            return QStringLiteral("%1 is a symbolic link").arg(path);
        if (S_ISDIR(st.st_mode))
            return QStringLiteral("%1 is a folder").arg(path);
    }
    if (error == EROFS)
        return QStringLiteral("%1 is on a read-only file system").arg(QFileInfo(path).absolutePath());
    if (error == EACCES || error == EPERM)
        return QStringLiteral("%1 cannot be written (%2)").arg(QFileInfo(path).absolutePath(),
                                                                QString::fromLocal8Bit(std::strerror(error)));
    return QStringLiteral("%1 cannot be opened (%2)").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// The fallback folder: made 0700 when missing, and only used when it is a
// real folder (not a link) of this user's, which no other user can write.
bool ownFolder(const QString& dir, QString* why)
{
    const QByteArray path = QFile::encodeName(dir);
    QDir().mkpath(QFileInfo(dir).absolutePath());
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *why = QStringLiteral("cannot make %1 (%2)").arg(dir, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 022) != 0) {
        *why = QStringLiteral("%1 is not a folder of this user's that only this user can write").arg(dir);
        return false;
    }
    return true;
}

void tellUser(const QString& text)
{
    qWarning("single instance: %s", qPrintable(text));
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
}

} // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder, const QString& fallbackFolder)
    : name(name), fallbackDir(fallbackFolder)
{
    // The runtime folder is the user's own (mode 0700), so no other user can
    // plant a socket or a lock there.
    const QString dir = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    if (fallbackDir.isEmpty() && folder.isEmpty()) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (!cache.isEmpty())
            fallbackDir = QDir(cache).filePath(QStringLiteral("karvonite"));
    }
    if (!dir.isEmpty()) {
        socket = QDir(dir).filePath(name + QStringLiteral(".sock"));
        lockPath = QDir(dir).filePath(name + QStringLiteral(".lock"));
    }
}

int SingleInstance::openLockIn(const QString& dir, QString* why)
{
    socket = QDir(dir).filePath(name + QStringLiteral(".sock"));
    lockPath = QDir(dir).filePath(name + QStringLiteral(".lock"));
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        *why = whatIsThere(lockPath, errno);
    return fd;
}

SingleInstance::~SingleInstance()
{
    if (server)
        server->close();
    if (lockFd >= 0) {
        // The file stays (removing it would race a copy that has it open);
        // emptied, it tells nothing stale to the next one.
        if (holding && ::ftruncate(lockFd, 0) != 0)
            qWarning("single instance: cannot empty %s: %s", qPrintable(lockPath), std::strerror(errno));
        ::close(lockFd);
    }
}

bool SingleInstance::claim(int timeoutMs)
{
    if (lockPath.isEmpty())
        return true;
    // The lock is flock() on this file, which the kernel drops with its
    // holder: a file whose holder is gone is free, whatever it contains.
    QString why;
    lockFd = openLockIn(QFileInfo(lockPath).absolutePath(), &why);
    if (lockFd < 0) {
        // Every copy finds the same there, so every copy moves to the same
        // fallback lock: still one copy.
        QString fallbackFailed;
        if (!fallbackDir.isEmpty() && ownFolder(fallbackDir, &fallbackFailed))
            lockFd = openLockIn(fallbackDir, &fallbackFailed);
        else if (fallbackDir.isEmpty())
            fallbackFailed = QStringLiteral("there is no other folder for it");
        if (lockFd >= 0) {
            fallbackWhy = why;
            tellUser(QStringLiteral("%1; keeping one copy with the lock %2 instead").arg(why, lockPath));
        } else {
            tellUser(QStringLiteral("%1, and %2: more than one copy may run").arg(why, fallbackFailed));
            return true;
        }
    }
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) {
            becomeFirst();
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            qWarning("single instance: cannot lock %s: %s", qPrintable(lockPath), std::strerror(errno));
            return true;
        }
        // Watch the folder before asking, so a socket or a state that
        // appears between the question and the wait is not missed.
        FolderWatch watch(QFileInfo(lockPath).absolutePath());
        if (askRunningCopy(int(qMax<qint64>(0, deadline.remainingTime())))) {
            asked = true;
            return false;
        }
        if (holderState() == Holder::Silent) {
            qWarning("single instance: the running copy cannot be reached on %s", qPrintable(socket));
            return false;
        }
        // The holder is still starting (locked, not yet listening): wait for
        // its socket or state, or for the lock to be given up.
        if (deadline.hasExpired() || !watch.waitForChange(deadline)) {
            // Locked, yet nobody answers: a copy that hangs. Run rather than
            // leave the user without a window.
            qWarning("single instance: %s is locked but does not answer", qPrintable(socket));
            return true;
        }
    }
}

void SingleInstance::becomeFirst()
{
    holding = true;
    // Whatever an earlier holder wrote is void now.
    if (::ftruncate(lockFd, 0) != 0)
        qWarning("single instance: cannot empty %s: %s", qPrintable(lockPath), std::strerror(errno));
    // The lock is ours: whatever sits at the socket path is stale.
    QLocalServer::removeServer(socket);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const bool listening = server->listen(socket);
    if (listening) {
        connect(server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* peer = server->nextPendingConnection()) {
                connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
                connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                    // Only one short request exists; anything else is ignored.
                    if (peer->bytesAvailable() > 64) {
                        peer->abort();
                        return;
                    }
                    if (peer->canReadLine() && peer->readLine() == kShowRequest)
                        emit activationRequested();
                });
            }
        });
    } else {
        // Still the one copy: later starts read this and end at once.
        qWarning("single instance: cannot listen on %s (%s); later starts cannot bring this window to the front",
                 qPrintable(socket), qPrintable(server->errorString()));
    }
    const QByteArray state =
        QByteArray::number(QCoreApplication::applicationPid()) + '\n' + (listening ? kListening : kSilent) + '\n';
    if (::pwrite(lockFd, state.constData(), size_t(state.size()), 0) != state.size())
        qWarning("single instance: cannot write %s: %s", qPrintable(lockPath), std::strerror(errno));
}

SingleInstance::Holder SingleInstance::holderState() const
{
    char buf[64];
    const ssize_t n = ::pread(lockFd, buf, sizeof buf, 0);
    if (n <= 0)
        return Holder::Starting;
    const QList<QByteArray> lines = QByteArray(buf, int(n)).split('\n');
    // A complete state is "pid\nstate\n"; anything shorter is being written.
    if (lines.size() < 3)
        return Holder::Starting;
    if (lines.at(1) == kSilent)
        return Holder::Silent;
    return lines.at(1) == kListening ? Holder::Listening : Holder::Starting;
}

bool SingleInstance::askRunningCopy(int timeoutMs)
{
    QLocalSocket peer;
    peer.connectToServer(socket);
    if (!peer.waitForConnected(qMin(timeoutMs, 500)))
        return false;
    peer.write(kShowRequest);
    const bool sent = peer.waitForBytesWritten(qMin(timeoutMs, 500));
    peer.disconnectFromServer();
    return sent;
}
