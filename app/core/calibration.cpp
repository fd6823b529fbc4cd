/*
 * Sends the calibration start and end commands through the device queue and keeps the state that
 * lets only one calibration be asked for or running at a time. start records the kind as pending;
 * when the queue answers, the kind either becomes current and arms the single-shot time-out, or is
 * reported refused. finish can be reached from the time-out, from the live feed's report or from a
 * caller. It clears current, stops the timer, queues the end command and emits ended.
 */
#include "calibration.h"

#include "devicequeue.h"
#include "livefeed.h"

#include <karvonitepad.h>

#include <QPointer>

CalibrationService::CalibrationService(DeviceQueue& queue, LiveFeed* feed, QObject* parent)
    : QObject(parent), queue(queue)
{
    qRegisterMetaType<CalibrationService::Kind>();
    sendStart = [](Kind kind) { return kind == Kind::Motion ? HandleFeelCalibration() : RockerCalibration(); };
    sendEnd = [](Kind kind) {
        return kind == Kind::Motion ? HandleFeelCalibrationEnd() : RockerCalibrationEnd();
    };
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, this, &CalibrationService::finish);
    // The controller's report ends the calibration of its kind (0 motion,
    // 1 sticks); a late report of the other kind, owed for one that was
    // ended already, leaves a newer calibration running.
    if (feed)
        connect(feed, &LiveFeed::calibrationFinished, this, [this](int code) {
            if ((code == 0 && current == Kind::Sticks) || (code == 1 && current == Kind::Motion))
                return;
            finish();
        });
}

bool CalibrationService::start(Kind kind, int timeoutMs, QObject* receiver, std::function<void(bool)> answered)
{
    if (kind == Kind::None || busy())
        return false;
    pending = kind;
    // With timeoutMs 0 or below, the kind picks the limit: start(Kind::Sticks) runs for 30000 ms
    // and start(Kind::Motion) for 60000 ms.
    const int ms = timeoutMs > 0 ? timeoutMs : kind == Kind::Motion ? kMotionMs : kSticksMs;
    // The function is copied now, so replacing sendStart later does not change a start that is
    // already queued.
    auto send = sendStart;
    // The QPointer turns null if the receiver is destroyed. hasAsker tells a receiver that was
    // null from the start, which always hears the answer, from one that was destroyed, which stays
    // silent.
    QPointer<QObject> asker(receiver);
    const bool hasAsker = receiver != nullptr;
    queue.submit(
        this, [send, kind] { return send(kind); },
        [this, kind, ms, asker, hasAsker, answered](bool confirmed) {
            pending = Kind::None;
            if (confirmed) {
                current = kind;
                timeout.start(ms);
                emit started(kind);
            } else {
                emit refused(kind);
            }
            if (answered && (!hasAsker || asker))
                answered(confirmed);
        });
    return true;
}

void CalibrationService::finish()
{
    // current is cleared before the end command is queued, so a time-out followed by the
    // controller's report sends only one end.
    if (current == Kind::None)
        return;
    const Kind kind = current;
    current = Kind::None;
    timeout.stop();
    auto send = sendEnd;
    queue.submit(this, [send, kind] { return send(kind); });
    emit ended(kind);
}
