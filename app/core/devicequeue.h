// One worker thread runs every device exchange of the program, in the order
// the requests were made. A request says what to do and gets its result back
// on the GUI thread, so the window never waits for the controller.
//
// Saves and read-backs make the queue busy from the moment they are asked for
// until their result has been handed back; the window covers everything that
// could start device work meanwhile (busyChanged).
#pragma once

#include "threads.h"

#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class DeviceQueue : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Plain,      // a mode switch, a test, a single read
        Save,       // opens one bracket on the controller
        ReadBack,   // reads a profile into the program
    };
    Q_ENUM(Kind)

    // Runs on the queue's thread; returns whether the controller confirmed.
    using Work = std::function<bool()>;
    // Runs on the GUI thread with Work's result, or false when the request
    // never ran (queue full, controller gone, queue stopped).
    using Done = std::function<void(bool)>;

    explicit DeviceQueue(std::size_t capacity = 64, QObject* parent = nullptr);
    // Drops what is still queued (their Done never runs), waits for the
    // request that is running.
    ~DeviceQueue() override;

    DeviceQueue(const DeviceQueue&) = delete;
    DeviceQueue& operator=(const DeviceQueue&) = delete;

    // GUI thread. done runs only while receiver lives (a null receiver: the
    // queue itself). False when the request was refused at once; done then
    // still runs, with false, from the event loop.
    bool submit(QObject* receiver, Work work, Done done = {}, Kind kind = Kind::Plain);

    // A bracketed save: StartSaveProfile(profileIndex), procedure, and
    // EndSaveProfileCmd(profileIndex) once, whatever the procedure did. done
    // gets whether every call was confirmed; an unconfirmed save also emits
    // saveNotConfirmed(). A profileIndex below 0 (no profile opened) sends
    // nothing and is not confirmed: nothing was stored.
    bool save(QObject* receiver, int profileNo, int profileIndex, SaveProcedure procedure, Done done = {});
    // A save made by one library call that opens and closes the bracket
    // itself (the vibration strengths): busy like any save, and a false
    // result emits saveNotConfirmed() as above.
    bool save(QObject* receiver, Work work, Done done = {});

    // The controller went away: everything still queued fails at once; the
    // running request ends by itself (the library answers quickly then).
    void failQueued();

    // A save or read-back is queued, running or its result not yet handed back.
    bool busy() const { return saves + readBacks > 0; }
    // What the queue is busy with: Save while any save is, else ReadBack;
    // Plain when not busy.
    Kind busyKind() const;
    std::size_t capacity() const { return limit; }

signals:
    void busyChanged(bool busy);
    // While busy, what it is busy with changed (a save queued behind a read).
    void busyKindChanged(DeviceQueue::Kind kind);
    void saveNotConfirmed();

private:
    struct Request {
        Work work;
        Done done;
        QPointer<QObject> receiver;
        bool ownReceiver = false;   // receiver was null: deliver while the queue lives
        Kind kind = Kind::Plain;
    };

    void run();
    void deliver(Request request, bool result);
    void noteBusy(Kind kind, int delta);

    const std::size_t limit;
    int saves = 0;       // GUI thread only
    int readBacks = 0;   // GUI thread only

    std::mutex mutex;                 // guards pending and stopping
    std::condition_variable wake;     // pending became non-empty or stopping was set
    std::deque<Request> pending;
    bool stopping = false;
    std::thread worker;               // last member: starts after the rest exists
};
