/*
 * Builds the device queue, the live feed, the calibration service and the live modes, then routes
 * the library's callbacks to this object. The calibration service and the live modes are given the
 * queue. Each request wraps a blocking devicecommands call in submit, which runs it on the queue
 * and hands the result back only while the asker lives. Values read on the queue's thread travel
 * in a shared_ptr that the answer reads afterwards. Recording reports arrive on the library's
 * threads and are gathered under recordingLock. They are handed to the GUI thread whole when the
 * recording ends.
 */
#include "device.h"

#include "calibration.h"
#include "devicecallbacks.h"
#include "devicecommands.h"
#include "devicequeue.h"
#include "livefeed.h"
#include "pageservices.h"

#include <QMetaObject>
#include <QPointer>

#include <utility>

Device::Device(QObject* parent)
    : QObject(parent),
      requests(std::make_unique<DeviceQueue>()),
      live(std::make_unique<LiveFeed>()),
      calibrations(std::make_unique<CalibrationService>(*requests, live.get())),
      modes(std::make_unique<LiveModes>(*requests))
{
    // This is the default vibration command; tests may assign another before calling vibrate.
    vibrationCommand = [](int motor, int strength) { return devicecommands::vibrate(motor, strength); };
    qRegisterMetaType<std::vector<MacroStep>>();
    devicecallbacks::registerAll();
    live->install();
    devicecallbacks::routeTo(this);
}

Device::~Device()
{
    // Routing stops first, before the parts are destroyed in reverse order of their members.
    devicecallbacks::stopRouting(this);
}

bool Device::openLibrary()
{
    return devicecommands::openLibrary();
}

void Device::submit(QObject* receiver, std::function<bool()> work, Done done)
{
    QPointer<QObject> asker(receiver);
    const bool hasAsker = receiver != nullptr;
    // This follows the same rule as calibration: a null receiver always hears the answer, and a
    // destroyed receiver never does.
    requests->submit(this, std::move(work), [asker, hasAsker, done = std::move(done)](bool ok) {
        if (done && (!hasAsker || asker))
            done(ok);
    });
}

void Device::readActiveProfile(QObject* receiver, std::function<void(int)> done)
{
    // Written on the queue's thread before the answer is handed back.
    auto active = std::make_shared<int>(0);
    submit(
        receiver,
        [active] {
            *active = devicecommands::activeProfile();
            return *active > 0;
        },
        [active, done = std::move(done)](bool) {
            if (done)
                done(*active);
        });
}

void Device::resetToFactory(QObject* receiver, Done done)
{
    submit(receiver, [] { return devicecommands::resetToFactory(); }, std::move(done));
}

void Device::setSleepTime(int minutes, QObject* receiver, Done done)
{
    submit(receiver, [minutes] { return devicecommands::setSleepTime(minutes); }, std::move(done));
}

void Device::readMacros(int profileNo, QObject* receiver, std::function<void(bool, std::vector<int>)> done)
{
    // The bytes are moved out to done, so the filled vector is handed over rather than copied.
    auto bytes = std::make_shared<std::vector<int>>();
    submit(
        receiver, [bytes, profileNo] { return devicecommands::readMacroStream(profileNo, *bytes); },
        [bytes, done = std::move(done)](bool answered) {
            if (done)
                done(answered, std::move(*bytes));
        });
}

void Device::startMacroRecording(QObject* receiver, Done done)
{
    {
        // A recording starts empty, whatever an earlier one left behind.
        std::lock_guard<std::mutex> lock(recordingLock);
        recordedKeys.clear();
        recordedSteps.clear();
    }
    submit(receiver, [] { return devicecommands::startMacroRecording(); }, std::move(done));
}

void Device::endMacroRecording(QObject* receiver, Done done)
{
    submit(receiver, [] { return devicecommands::endMacroRecording(); }, std::move(done));
}

void Device::vibrate(int motor, int strength, QObject* receiver, Done done)
{
    // This copies vibrationCommand at call time, so a replacement made afterwards does not affect
    // this request.
    auto send = vibrationCommand;
    submit(receiver, [send, motor, strength] { return send(motor, strength); }, std::move(done));
}

void Device::testVibration(int leftLevel, int rightLevel)
{
    // Each test takes a fresh number, and the queued work compares it with the shared counter when
    // it runs. For three quick calls numbered 1, 2 and 3, the first two find 3 and send nothing.
    // The work returns true either way.
    const int mine = ++*latestTest;
    submit(nullptr, [latest = latestTest, mine, leftLevel, rightLevel] {
        if (*latest == mine)
            devicecommands::testVibration(leftLevel, rightLevel);
        return true;
    }, {});
}

void Device::onPresence(int present)
{
    // On the library's device-watch thread, whose notices wait meanwhile.
    QMetaObject::invokeMethod(this, [this, present] {
        if (present == 1)
            modes->controllerArrived();
        emit presenceChanged(present == 1);
    }, Qt::QueuedConnection);
}

void Device::onRecordedKey(int byte)
{
    // A step report is handed over whole: the bytes after its keys are zero
    // padding, and 0 is no key. More keys than a step can hold are dropped.
    std::lock_guard<std::mutex> lock(recordingLock);
    // Only the low byte counts: 0x104 keeps 0x04, and 0x100 is dropped as no key.
    if ((byte & 0xFF) != 0 && recordedKeys.size() < size_t(macro::kMaxStepKeys))
        recordedKeys.push_back(byte & 0xFF);
}

void Device::onRecordedStep(int index, int hold, int gap)
{
    std::lock_guard<std::mutex> lock(recordingLock);
    MacroStep step;
    step.index = index;
    step.hold = hold;
    step.gap = gap;
    // The swap moves the gathered keys into the step and leaves recordedKeys holding the step's
    // empty vector, ready for the next step's keys.
    step.keys.swap(recordedKeys);
    // However long a report runs, what is kept stays within a recording's size.
    if (recordedSteps.size() < size_t(macro::kMaxReportedSteps))
        recordedSteps.push_back(std::move(step));
}

void Device::onRecordingEnded()
{
    std::vector<MacroStep> steps;
    {
        std::lock_guard<std::mutex> lock(recordingLock);
        // The swap empties recordedSteps under the lock, so the steps are emitted without holding
        // it. Keys that no step took are discarded.
        steps.swap(recordedSteps);
        recordedKeys.clear();
    }
    // The steps are moved into the queued call, so recordingReported is emitted on this object's
    // thread with the whole recording.
    QMetaObject::invokeMethod(this, [this, steps = std::move(steps)] { emit recordingReported(steps); },
                              Qt::QueuedConnection);
}

// The pointers refer to parts the device owns, so they are valid only while the device lives.
PageServices servicesOf(Device& device, ProfileModel* model)
{
    PageServices services;
    services.queue = &device.queue();
    services.feed = &device.feed();
    services.calibration = &device.calibration();
    services.model = model;
    services.device = &device;
    return services;
}
