/*
 * Counts the leases held for each need and turns those counts into live-mode commands sent through
 * the device queue. hold() raises a count and calls update() at once. A lease given back lowers
 * its count but defers update() to one queued call, so a hide-then-show in the same turn sends
 * only the final mode. update() sends only when the wanted mode differs from requested. The
 * queue's answer then sets confirmed, or resets the mode to kUnknown so that the next change sends
 * again.
 */
#include "livemodes.h"

#include "devicecommands.h"
#include "devicequeue.h"

#include <QMetaObject>

#include <utility>

LiveLease::LiveLease(LiveModes* modes, LiveNeed need) : modes(modes), need(need) {}

LiveLease::~LiveLease()
{
    release();
}

// The moved-from lease is cleared so its destructor gives nothing back; the count now travels with
// this lease.
LiveLease::LiveLease(LiveLease&& other) noexcept : modes(std::move(other.modes)), need(other.need)
{
    other.modes.clear();
}

LiveLease& LiveLease::operator=(LiveLease&& other) noexcept
{
    if (this != &other) {
        release();
        modes = std::move(other.modes);
        need = other.need;
        other.modes.clear();
    }
    return *this;
}

void LiveLease::release()
{
    // modes is cleared before giveBack, so calling release() twice, or destroying the lease after
    // release(), gives back only once.
    if (LiveModes* owner = modes.data()) {
        modes.clear();
        owner->giveBack(need);
    }
}

LiveModes::LiveModes(DeviceQueue& queue, QObject* parent)
    : QObject(parent), sendMode([](int mode) { return devicecommands::setLiveMode(mode); }), queue(queue)
{
}

LiveModes::~LiveModes() = default;

LiveLease LiveModes::hold(LiveNeed need)
{
    ++counts[size_t(need)];
    update();
    return LiveLease(this, need);
}

void LiveModes::giveBack(LiveNeed need)
{
    int& count = counts[size_t(need)];
    if (count > 0)
        --count;
    // The lease taken next in this turn (the page shown after the one
    // hidden) decides together with this one.
    if (updateDue)
        return;
    updateDue = true;
    QMetaObject::invokeMethod(this, [this] {
        updateDue = false;
        update();
    }, Qt::QueuedConnection);
}

int LiveModes::wanted() const
{
    if (counts[size_t(LiveNeed::Full)] > 0)
        return kFull;
    if (counts[size_t(LiveNeed::Analog)] > 0)
        return kAnalog;
    return kQuiet;
}

void LiveModes::controllerArrived()
{
    requested = kUnknown;
    confirmed = kUnknown;
    update();
}

void LiveModes::update()
{
    const int mode = wanted();
    if (mode == requested)
        return;
    requested = mode;
    // Captured by value, so the queue's thread runs the function as it was when this request was
    // submitted.
    auto send = sendMode;
    queue.submit(this, [send, mode] { return send(mode); }, [this, mode](bool taken) {
        if (taken) {
            confirmed = mode;
            emit modeTaken(mode);
            return;
        }
        // Not known any more; asked again when something changes.
        confirmed = kUnknown;
        // The request is forgotten only if no newer mode has been asked for since; otherwise that
        // later request still stands.
        if (requested == mode)
            requested = kUnknown;
        emit modeNotAnswered(mode);
    });
}
