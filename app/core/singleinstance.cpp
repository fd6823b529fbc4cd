#include "singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>

#include <poll.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/inotify.h>
#endif

namespace {

constexpr char kShowRequest[] = "show\n";

// Blocks until a file appears in or leaves a folder, or a deadline passes.
class FolderWatch {
public:
    explicit FolderWatch(const QString& dir)
    {
#ifdef __linux__
        fd = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (fd >= 0 && ::inotify_add_watch(fd, QFile::encodeName(dir).constData(),
                                           IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM | IN_CLOSE_WRITE) < 0) {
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

} // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder)
{
    // The runtime folder is the user's own (mode 0700), so no other user can
    // plant a socket or a lock there.
    const QString dir = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    if (!dir.isEmpty()) {
        socket = QDir(dir).filePath(name + QStringLiteral(".sock"));
        lock = std::make_unique<QLockFile>(QDir(dir).filePath(name + QStringLiteral(".lock")));
        // A lock whose owner died is stale at once (its process is gone); a
        // live owner keeps it however long it runs.
        lock->setStaleLockTime(0);
    }
}

SingleInstance::~SingleInstance()
{
    if (server)
        server->close();
}

bool SingleInstance::claim(int timeoutMs)
{
    if (!lock)
        return true;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (lock->tryLock(0)) {
            // The lock is ours: a socket file left behind is stale.
            QLocalServer::removeServer(socket);
            server = new QLocalServer(this);
            server->setSocketOptions(QLocalServer::UserAccessOption);
            if (!server->listen(socket)) {
                qWarning("single instance: cannot listen on %s: %s", qPrintable(socket),
                         qPrintable(server->errorString()));
                return true;
            }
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
            return true;
        }
        // Watch the folder before asking, so a socket that appears between
        // the question and the wait is not missed.
        FolderWatch watch(QFileInfo(socket).absolutePath());
        if (askRunningCopy(int(qMax<qint64>(0, deadline.remainingTime()))))
            return false;
        // The holder may still be starting (locked, not yet listening): wait
        // for its socket file, or for the lock to be given up.
        if (deadline.hasExpired() || !watch.waitForChange(deadline)) {
            // Locked, yet nobody answers: a copy that hangs. Run rather than
            // leave the user without a window.
            qWarning("single instance: %s is locked but does not answer", qPrintable(socket));
            return true;
        }
    }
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
