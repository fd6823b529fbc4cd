// One program per user session: the first copy holds a lock and listens on a
// local socket in the user's runtime folder; a later copy finds the lock
// taken, asks the first to show its window and ends. When the lock cannot be
// made there (a folder or a link where the lock belongs, a read-only runtime
// folder), every copy takes the lock in a folder of the user's own cache
// instead, and says on standard error what it found.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: file name of the lock and socket in the runtime folder; folder:
    // that folder (the user's runtime folder when empty); fallbackFolder:
    // where the lock goes when it cannot be made in folder (by default, when
    // folder is empty too, "karvonite" in the user's cache folder; none
    // otherwise). The fallback folder is made with mode 0700 and must be the
    // user's own.
    explicit SingleInstance(const QString& name = QStringLiteral("karvonite-gamepad"),
                            const QString& folder = QString(), const QString& fallbackFolder = QString());
    ~SingleInstance() override;

    // true: this is the first copy (it listens when it can). false: another
    // copy runs; runningCopyAsked() says whether it was asked to come to the
    // front (within timeoutMs) or cannot be reached. A copy that cannot tell
    // (no runtime folder, unusable lock file) runs.
    bool claim(int timeoutMs = 3000);
    bool runningCopyAsked() const { return asked; }

    QString socketPath() const { return socket; }
    QString lockFilePath() const { return lockPath; }
    // What was found where the lock belongs when the fallback folder took
    // it (also written to standard error); empty otherwise.
    QString fallbackReason() const { return fallbackWhy; }

signals:
    // A later copy asked this one to show its window.
    void activationRequested();

private:
    enum class Holder { Starting, Listening, Silent };
    Holder holderState() const;
    void becomeFirst();
    bool askRunningCopy(int timeoutMs);

    // Opens (creating) the lock file in folder dir and points socket and
    // lockPath there; -1 with *why set when it cannot.
    int openLockIn(const QString& dir, QString* why);

    QString name;
    QString fallbackDir;
    QString fallbackWhy;
    QString socket;
    QString lockPath;
    // Open lock file; this copy is the first while it holds flock() on it.
    int lockFd = -1;
    bool holding = false;
    bool asked = false;
    QLocalServer* server = nullptr;
};
