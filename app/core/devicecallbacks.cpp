#include "devicecallbacks.h"

#include "device.h"
#include "livefeed.h"
#include "profilemodel.h"

#include <karvonitepad.h>

#include <mutex>

namespace devicecallbacks {

namespace {

// The context the library's callbacks lack.
struct Router {
    // Guards device and feed. Held while a report is handed over, so a
    // target that stops routing is not destroyed under a report.
    std::mutex targetLock;
    Device* device = nullptr;
    LiveFeed* feed = nullptr;

    // Held for the length of one read: reads take their turns.
    std::mutex readTurn;
    // Guards read and macroBytes (set by the reading thread, filled by the
    // library's callbacks on that same thread).
    std::mutex captureLock;
    ProfileRead* read = nullptr;
    std::vector<int>* macroBytes = nullptr;

    // GUI thread only: which registrations the library has taken.
    bool presence = false, live = false, readBack = false, macros = false;
};

Router& router()
{
    static Router instance;
    return instance;
}

template <class Fn>
void withDevice(Fn fn)
{
    Router& r = router();
    std::lock_guard<std::mutex> lock(r.targetLock);
    if (r.device)
        fn(*r.device);
}

template <class Fn>
void withFeed(Fn fn)
{
    Router& r = router();
    std::lock_guard<std::mutex> lock(r.targetLock);
    if (r.feed)
        fn(*r.feed);
}

template <class Fn>
void withRead(Fn fn)
{
    Router& r = router();
    std::lock_guard<std::mutex> lock(r.captureLock);
    if (r.read)
        fn(*r.read);
}

} // namespace

void registerAll()
{
    Router& r = router();
    using namespace library;
    if (!r.presence)
        r.presence = SetFindDeviceFunc(presence);
    if (!r.live) {
        // Stored once by the library, first registration wins; the router
        // hands the reports on to whichever feed is current.
        SendButtonTest(buttons, trigger, unusedFinish, unusedFinish, stick);
        feelRockback(calibrationFinished);
        r.live = true;
    }
    if (!r.readBack) {
        const bool cleared = ClearKeyMapFunc(turboClear);
        const bool inserted = InsertMapFunc(turboInsert);
        const bool mapped = addKeyMap(keyMapEntry);
        r.readBack = cleared && inserted && mapped;
    }
    if (!r.macros) {
        const bool bytes = addMacUiCombFunc(macroByte);
        addMacUiAllFunc(unusedMacro);
        addMacUiAllVecFunc(unusedMacro);
        const bool steps = addcombVecCmd(recordedKey) && addMacroDescCmd(recordedStep);
        const bool ended = MacroRecordReportEndBackFunc(recordingEnded);
        r.macros = bytes && steps && ended;
    }
}

void routeTo(Device* device)
{
    Router& r = router();
    std::lock_guard<std::mutex> lock(r.targetLock);
    r.device = device;
}

void routeTo(LiveFeed* feed)
{
    Router& r = router();
    std::lock_guard<std::mutex> lock(r.targetLock);
    r.feed = feed;
}

void stopRouting(const Device* device)
{
    Router& r = router();
    std::lock_guard<std::mutex> lock(r.targetLock);
    if (r.device == device)
        r.device = nullptr;
}

void stopRouting(const LiveFeed* feed)
{
    Router& r = router();
    std::lock_guard<std::mutex> lock(r.targetLock);
    if (r.feed == feed)
        r.feed = nullptr;
}

ReadCapture::ReadCapture(ProfileRead& read)
{
    Router& r = router();
    r.readTurn.lock();
    std::lock_guard<std::mutex> lock(r.captureLock);
    r.read = &read;
}

ReadCapture::ReadCapture(std::vector<int>& macroBytes)
{
    Router& r = router();
    r.readTurn.lock();
    std::lock_guard<std::mutex> lock(r.captureLock);
    r.macroBytes = &macroBytes;
}

ReadCapture::~ReadCapture()
{
    Router& r = router();
    {
        std::lock_guard<std::mutex> lock(r.captureLock);
        r.read = nullptr;
        r.macroBytes = nullptr;
    }
    r.readTurn.unlock();
}

namespace library {

void presence(int present)
{
    withDevice([present](Device& d) { d.onPresence(present); });
}

void buttons(uint32_t mask)
{
    withFeed([mask](LiveFeed& f) { f.onButtons(mask); });
}

void trigger(int which, int value)
{
    withFeed([which, value](LiveFeed& f) { f.onTrigger(which, value); });
}

void stick(int which, int x, int y)
{
    // The library counts the left stick as 1; from here on 0 is the left one.
    const int index = which != 0 ? 0 : 1;
    withFeed([index, x, y](LiveFeed& f) { f.onStick(index, x, y); });
}

void calibrationFinished(int which)
{
    withFeed([which](LiveFeed& f) { f.onCalibrationFinished(which); });
}

// Stored by the library and never called; were it called, it would end the
// calibration as the controller's report does.
void unusedFinish()
{
    withFeed([](LiveFeed& f) { f.onCalibrationFinished(-1); });
}

void turboClear()
{
    withRead([](ProfileRead& read) {
        read.turbo.clear();
        read.turboRead = true;
    });
}

void turboInsert(int code, int first, int second)
{
    withRead([=](ProfileRead& read) {
        read.turboRead = true;
        if (!read.turbo.contains(quint32(code)))
            read.turbo.insert(quint32(code), qMakePair(first, second));
    });
}

void keyMapEntry(int source, int target)
{
    withRead([=](ProfileRead& read) {
        if (!read.keyMap.contains(quint32(source)))
            read.keyMap.insert(quint32(source), quint32(target));
    });
}

void macroByte(int byte)
{
    Router& r = router();
    std::lock_guard<std::mutex> lock(r.captureLock);
    if (r.macroBytes)
        r.macroBytes->push_back(byte & 0xFF);
}

void unusedMacro() {}

void recordedKey(int byte)
{
    withDevice([byte](Device& d) { d.onRecordedKey(byte); });
}

void recordedStep(int index, int hold, int gap)
{
    withDevice([=](Device& d) { d.onRecordedStep(index, hold, gap); });
}

void recordingEnded()
{
    withDevice([](Device& d) { d.onRecordingEnded(); });
}

} // namespace library

} // namespace devicecallbacks
