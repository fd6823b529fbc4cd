// One program per user session: the first copy holds a lock and listens on a
// local socket in the user's runtime folder; a later copy finds the lock
// taken, asks the first to show its window and ends.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: file name of the lock and socket in the runtime folder; folder:
    // that folder (the user's runtime folder when empty).
    explicit SingleInstance(const QString& name = QStringLiteral("karvonite-gamepad"),
                            const QString& folder = QString());
    ~SingleInstance() override;

    // true: this is the first copy (it listens when it can). false: another
    // copy runs; runningCopyAsked() says whether it was asked to come to the
    // front (within timeoutMs) or cannot be reached. A copy that cannot tell
    // (no runtime folder, unusable lock file) runs.
    bool claim(int timeoutMs = 3000);
    bool runningCopyAsked() const { return asked; }

    QString socketPath() const { return socket; }

signals:
    // A later copy asked this one to show its window.
    void activationRequested();

private:
    enum class Holder { Starting, Listening, Silent };
    Holder holderState() const;
    void becomeFirst();
    bool askRunningCopy(int timeoutMs);

    QString socket;
    QString lockPath;
    // Open lock file; this copy is the first while it holds flock() on it.
    int lockFd = -1;
    bool holding = false;
    bool asked = false;
    QLocalServer* server = nullptr;
};
