// Stick/trigger and motion calibration: the one place that starts and ends
// them. A start goes through the device queue; while it is under way, or a
// calibration runs, further starts are ignored, so a second click never
// starts a second calibration. Each calibration owns its time-out: ending it
// (the controller reports it finished, the user closes the hint, the time is
// up) stops that time-out, so it can never cut a later calibration short.
// Every calibration that started is ended on the controller exactly once.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class DeviceQueue;
class LiveFeed;

class CalibrationService : public QObject {
    Q_OBJECT
public:
    enum class Kind { None = 0, Motion = 1, Sticks = 2 };
    Q_ENUM(Kind)

    // Longest a calibration may run before it is ended for the user.
    static constexpr int kMotionMs = 60000;
    static constexpr int kSticksMs = 30000;

    // feed may be null (no live input: only time-outs and the user end it).
    CalibrationService(DeviceQueue& queue, LiveFeed* feed, QObject* parent = nullptr);

    // Asks the controller to start; started() when it confirmed, refused()
    // when not. False (and nothing sent) while a start is under way or a
    // calibration runs. timeoutMs 0: the kind's default.
    // answered, when given, hears whether this start was confirmed (while
    // receiver lives).
    bool start(Kind kind, int timeoutMs = 0, QObject* receiver = nullptr,
               std::function<void(bool started)> answered = {});
    // Ends the running calibration (its end command through the queue).
    // Harmless when none runs.
    void finish();

    Kind running() const { return current; }
    bool busy() const { return current != Kind::None || pending != Kind::None; }

    // The controller's commands, replaceable by tests. Run on the queue's thread.
    std::function<bool(Kind)> sendStart;
    std::function<bool(Kind)> sendEnd;

signals:
    void started(CalibrationService::Kind kind);
    void refused(CalibrationService::Kind kind);
    // The calibration is over, for whatever reason; its end command is queued.
    void ended(CalibrationService::Kind kind);

private:
    DeviceQueue& queue;
    Kind current = Kind::None;   // running, GUI thread
    Kind pending = Kind::None;   // start asked for, no answer yet
    QTimer timeout;              // the running calibration's, stopped when it ends
};
