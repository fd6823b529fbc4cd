// One program per user session: the first copy holds a lock and listens on a
// local socket in the user's runtime folder; a later copy finds the lock
// taken, asks the first to show its window and ends.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: file name of the lock and socket in the runtime folder; folder:
    // that folder (the user's runtime folder when empty).
    explicit SingleInstance(const QString& name = QStringLiteral("karvonite-gamepad"),
                            const QString& folder = QString());
    ~SingleInstance() override;

    // true: this is the first copy and now listens. false: another copy runs;
    // it has been asked to come to the front (within timeoutMs). A copy that
    // cannot tell (no runtime folder) runs.
    bool claim(int timeoutMs = 3000);

    QString socketPath() const { return socket; }

signals:
    // A later copy asked this one to show its window.
    void activationRequested();

private:
    bool askRunningCopy(int timeoutMs);

    QString socket;
    std::unique_ptr<QLockFile> lock;
    QLocalServer* server = nullptr;
};
