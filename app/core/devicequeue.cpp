#include "devicequeue.h"

#include "devicecommands.h"
#include "threads.h"

#include <QMetaObject>
#include <QtGlobal>

#include <exception>
#include <new>
#include <utility>

DeviceQueue::DeviceQueue(std::size_t capacity, QObject* parent)
    : QObject(parent), limit(capacity == 0 ? 1 : capacity), worker([this] { run(); })
{
}

DeviceQueue::~DeviceQueue()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        pending.clear();
    }
    wake.notify_all();
    worker.join();
    // Results the worker posted before it stopped die with this object.
}

bool DeviceQueue::submit(QObject* receiver, Work work, Done done, Kind kind)
{
    Request request;
    request.work = std::move(work);
    request.done = std::move(done);
    request.receiver = receiver;
    request.ownReceiver = receiver == nullptr;
    request.kind = kind;
    noteBusy(kind, +1);
    bool accepted = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!stopping && pending.size() < limit) {
            pending.push_back(request);
            accepted = true;
        }
    }
    if (accepted) {
        wake.notify_one();
        return true;
    }
    qWarning("device queue full: a request was refused");
    // Handed back from the event loop like every other result, so a caller
    // never sees its done run inside submit.
    QMetaObject::invokeMethod(this, [this, request] { deliver(request, false); }, Qt::QueuedConnection);
    return false;
}

bool DeviceQueue::save(QObject* receiver, int profileNo, int profileIndex, SaveProcedure procedure, Done done)
{
    Work work = [profileNo, profileIndex, procedure = std::move(procedure)] {
        return devicecommands::saveInBracket(profileNo, profileIndex, procedure);
    };
    return save(receiver, std::move(work), std::move(done));
}

bool DeviceQueue::save(QObject* receiver, Work work, Done done)
{
    QPointer<QObject> owner(receiver);
    const bool hasOwner = receiver != nullptr;
    // The queue itself receives the result: the user hears of an unconfirmed
    // save even when the page that asked has gone.
    Done tell = [this, owner, hasOwner, done = std::move(done)](bool confirmed) {
        if (!confirmed)
            emit saveNotConfirmed();
        if (done && (!hasOwner || owner))
            done(confirmed);
    };
    return submit(nullptr, std::move(work), std::move(tell), Kind::Save);
}

void DeviceQueue::failQueued()
{
    std::deque<Request> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex);
        dropped.swap(pending);
    }
    for (Request& request : dropped)
        QMetaObject::invokeMethod(this, [this, request] { deliver(request, false); }, Qt::QueuedConnection);
}

void DeviceQueue::run()
{
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !pending.empty(); });
            if (stopping)
                return;
            request = std::move(pending.front());
            pending.pop_front();
        }
        bool result = false;
        // A request that throws fails like one the controller refused: its
        // caller hears false, the log says why, and the queue goes on.
        try {
            result = request.work ? request.work() : true;
        } catch (const std::exception& e) {
            qWarning("device request failed: %s", e.what());
        } catch (...) {
            qWarning("device request failed: unknown exception");
        }
        request.work = nullptr;   // whatever it holds is released on this thread
        QMetaObject::invokeMethod(this, [this, request, result] { deliver(request, result); },
                                  Qt::QueuedConnection);
    }
}

void DeviceQueue::deliver(Request request, bool result)
{
    if (request.done && (request.ownReceiver || request.receiver))
        request.done(result);
    noteBusy(request.kind, -1);
}

DeviceQueue::Kind DeviceQueue::busyKind() const
{
    if (saves > 0)
        return Kind::Save;
    return readBacks > 0 ? Kind::ReadBack : Kind::Plain;
}

void DeviceQueue::noteBusy(Kind kind, int delta)
{
    if (kind == Kind::Plain)
        return;
    const bool was = busy();
    const Kind before = busyKind();
    (kind == Kind::Save ? saves : readBacks) += delta;
    if (was != busy())
        emit busyChanged(busy());
    else if (busy() && before != busyKind())
        emit busyKindChanged(busyKind());
}
