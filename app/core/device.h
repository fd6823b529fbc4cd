// The controller as the program sees it. With the command-line tool, the
// device object is the only program code that calls the device library; its
// parts, each in its own file:
//   devicequeue    every exchange, in order, on one worker thread, results
//                  handed back on the GUI thread;
//   livefeed       live input as typed signals;
//   livemodes      the live report mode, from the leases pages hold;
//   calibration    starting and ending the calibrations;
//   devicecallbacks the library's callbacks routed here;
//   devicecommands the commands themselves, blocking, for the queue's thread;
//   profilestore   reading a profile, devicewrite writing one.
// The library's callbacks reach the device object made last (the program
// makes one).
#pragma once

#include "livemodes.h"
#include "macrosteps.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CalibrationService;
class DeviceQueue;
class LiveFeed;

class Device : public QObject {
    Q_OBJECT
public:
    explicit Device(QObject* parent = nullptr);
    // Stops the library's reports reaching this object; what is queued is dropped.
    ~Device() override;

    // devicecommands::openLibrary: once, before the first device object.
    static bool openLibrary();

    DeviceQueue& queue() const { return *requests; }
    LiveFeed& feed() const { return *live; }
    CalibrationService& calibration() const { return *calibrations; }
    LiveModes& liveModes() const { return *modes; }

    // Live input for as long as the lease is held (see LiveModes).
    LiveLease holdLive(LiveNeed need) { return modes->hold(need); }

    // Requests through the queue. done runs on the GUI thread with the
    // controller's answer (false also when the request never ran), only while
    // receiver lives (a null receiver: while this object does).
    using Done = std::function<void(bool)>;
    // The controller's active profile 1-4, 0 without an answer.
    void readActiveProfile(QObject* receiver, std::function<void(int profileNo)> done);
    void resetToFactory(QObject* receiver, Done done);
    void setSleepTime(int minutes, QObject* receiver, Done done);
    // The bytes of profileNo's stored macros (macro::parseStream reads them).
    void readMacros(int profileNo, QObject* receiver, std::function<void(bool answered, std::vector<int> bytes)> done);
    void startMacroRecording(QObject* receiver = nullptr, Done done = {});
    void endMacroRecording(QObject* receiver = nullptr, Done done = {});
    // motor 0 left, 1 right; strength 1-255. Sent with vibrationCommand.
    void vibrate(int motor, int strength, QObject* receiver, Done done);
    // The vibration command, run on the queue's thread; tests replace it.
    std::function<bool(int motor, int strength)> vibrationCommand;
    // Both motors at a level 0-4 for a moment. A test still waiting in the
    // queue when a newer one is asked for is skipped: only the latest runs.
    void testVibration(int leftLevel, int rightLevel);
    // A test still waiting sends nothing; the one running ends with its exchange.
    void cancelVibrationTest() { ++*latestTest; }

    // The library's side, called by the callback router on the library's
    // threads: return at once.
    void onPresence(int present);
    void onRecordedKey(int byte);
    void onRecordedStep(int index, int hold, int gap);
    void onRecordingEnded();

signals:
    // The controller arrived (true) or went away.
    void presenceChanged(bool present);
    // The controller's own report of a recording it made, whole.
    void recordingReported(const std::vector<MacroStep>& steps);

private:
    void submit(QObject* receiver, std::function<bool()> work, Done done);

    // Destroyed in reverse: what works through the queue goes before it.
    std::unique_ptr<DeviceQueue> requests;
    std::unique_ptr<LiveFeed> live;
    std::unique_ptr<CalibrationService> calibrations;
    std::unique_ptr<LiveModes> modes;
    // The number of the latest vibration test asked for; read on the queue's thread.
    std::shared_ptr<std::atomic<int>> latestTest = std::make_shared<std::atomic<int>>(0);

    // A recording's steps as the controller reports them, on the library's
    // dispatcher thread until the report ends.
    std::mutex recordingLock;   // guards recordedKeys and recordedSteps
    std::vector<int> recordedKeys;
    std::vector<MacroStep> recordedSteps;
};

Q_DECLARE_METATYPE(std::vector<MacroStep>)
