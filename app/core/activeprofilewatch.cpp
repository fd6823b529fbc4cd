#include "activeprofilewatch.h"

#include "device.h"
#include "devicequeue.h"

ActiveProfileWatch::ActiveProfileWatch(Device& device, QObject* parent) : QObject(parent), device(device)
{
    timer.setInterval(kIntervalMs);
    connect(&timer, &QTimer::timeout, this, &ActiveProfileWatch::tick);
}

void ActiveProfileWatch::setPresent(bool isPresent)
{
    if (present == isPresent)
        return;
    present = isPresent;
    if (present) {
        timer.start();
        askNow();
    } else {
        timer.stop();
        take(0);
    }
}

void ActiveProfileWatch::tick()
{
    if (!seen || seen())
        askNow();
}

void ActiveProfileWatch::askNow()
{
    // A save or a read-back holds the queue: the question waits for the next
    // tick rather than lengthen what the user waits for.
    if (asking || !present || device.queue().busy())
        return;
    asking = true;
    device.readActiveProfile(this, [this](int profileNo) {
        asking = false;
        // No answer says nothing about the profile: keep what was known.
        if (profileNo >= 1 && profileNo <= 4 && present)
            take(profileNo);
    });
}

void ActiveProfileWatch::take(int profileNo)
{
    if (profileNo == active)
        return;
    active = profileNo;
    emit activeProfileChanged(active);
}
