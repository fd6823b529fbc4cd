#include "livedispatch.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <karvonitepad.h>

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

#include "gloal.h"
#include "handtestform.h"
#include "shellaccess.h"

namespace {

struct TableRow {
    uint32_t bit;
    const char* name;
    const char* displayButton;
};

const TableRow kRows[] = {
    {0x1, "A", "aWid"},          {0x2, "B", "bWid"},          {0x4, "X", "xWid"},
    {0x8, "Y", "yWid"},          {0x40, "LFT", "lftWid"},     {0x80, "RGT", "rgtWid"},
    {0x100, "UP", "upWid"},      {0x200, "DOWN", "downWid"},  {0x800, "START", "startWid"},
    {0x1000, "LB", "leftWid2"},  {0x2000, "LT", "leftWid"},   {0x4000, "LS", "L3Wid"},
    {0x8000, "RB", "rightWid2"}, {0x10000, "RT", "rightWid"}, {0x20000, "RS", "R3Wid"},
    {0x100000, "BACK", "backWid"}, {0x800000, "HOME", "homeWid"}, {0x10000000, "FN", "midWid"},
};

// A burst of presses faster than a frame is kept whole; past this many
// transitions in one frame (a GUI thread that stalled) the oldest go, the
// latest state always stays.
constexpr size_t kMaxMasks = 512;

struct Pending {
    std::vector<uint32_t> masks;
    std::array<std::vector<int>, 2> triggers;   // per code, in order
    std::array<bool, 2> stickSet{};
    std::array<std::array<int, 2>, 2> stick{};  // [left ? 0 : 1] = {x, y}
    // The latest calibration end: the page ends its calibration once however
    // many reports came (it goes by its own mode, not the code), so a flood
    // of them while the GUI thread is busy holds one value.
    std::optional<int> calibrationEnd;
};

class Dispatcher : public QObject {
public:
    Dispatcher()
    {
        frame.setSingleShot(true);
        frame.setInterval(live::kFrameMs);
        connect(&frame, &QTimer::timeout, this, [this] { deliver(); });
    }

    void addMask(uint32_t mask)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Only transitions: the controller repeats its state in every report.
        if (haveMask && mask == lastMask)
            return;
        haveMask = true;
        lastMask = mask;
        if (pending.masks.size() >= kMaxMasks)
            pending.masks.erase(pending.masks.begin());
        pending.masks.push_back(mask);
        // A press is shown at once, not at the next frame: transitions come
        // at the rate of fingers, and one wake-up takes all that are waiting.
        postNowLocked();
    }

    void addTrigger(int code, int value)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const size_t i = code != 0 ? 1 : 0;
        // A trigger at rest repeats 0 in every report: only its return to 0
        // counts. A held value goes on once a frame (the vibration test
        // sends one command per value).
        if (haveTrigger[i] && lastTrigger[i] == value && value == 0) {
            refreshLocked();
            return;
        }
        haveTrigger[i] = true;
        lastTrigger[i] = value;
        std::vector<int>& list = pending.triggers[i];
        // Two pressed values in a row: the later one stands for both. A 0
        // ends the motor's queue and is never merged away.
        if (!list.empty() && list.back() != 0 && value != 0)
            list.back() = value;
        else
            list.push_back(value);
        scheduleLocked();
    }

    void addStick(int left, int x, int y)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const size_t i = left != 0 ? 0 : 1;
        if (haveStick[i] && lastStick[i][0] == x && lastStick[i][1] == y) {
            refreshLocked();
            return;
        }
        haveStick[i] = true;
        lastStick[i] = {x, y};
        pending.stickSet[i] = true;
        pending.stick[i] = {x, y};
        scheduleLocked();
    }

    void addCalibrationEnd(int code)
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending.calibrationEnd = code;
        postNowLocked();
    }

    void deliver();

private:
    // A page shown after a value came (a tab switched to) gets the latest
    // values again a few times a second while the controller reports.
    void refreshLocked()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastRefresh < kRefresh)
            return;
        lastRefresh = now;
        for (size_t i = 0; i < 2; ++i) {
            if (haveTrigger[i] && pending.triggers[i].empty())
                pending.triggers[i].push_back(lastTrigger[i]);
            if (haveStick[i] && !pending.stickSet[i]) {
                pending.stickSet[i] = true;
                pending.stick[i] = lastStick[i];
            }
        }
        scheduleLocked();
    }

    void postNowLocked()
    {
        if (posted)
            return;
        posted = true;
        QMetaObject::invokeMethod(this, [this] { deliver(); }, Qt::QueuedConnection);
    }

    void scheduleLocked()
    {
        if (scheduled)
            return;
        scheduled = true;
        // Timers belong to the GUI thread: ask it to start the frame.
        QMetaObject::invokeMethod(this, [this] {
            if (!frame.isActive())
                frame.start();
        }, Qt::QueuedConnection);
    }

    // guards pending, scheduled, posted and the last values
    std::mutex mutex;
    Pending pending;
    bool scheduled = false;   // the frame timer is asked for
    bool posted = false;      // a delivery is queued to run at once
    bool haveMask = false;
    uint32_t lastMask = 0;
    std::array<bool, 2> haveTrigger{};
    std::array<int, 2> lastTrigger{};
    std::array<bool, 2> haveStick{};
    std::array<std::array<int, 2>, 2> lastStick{};
    std::chrono::steady_clock::time_point lastRefresh{};
    static constexpr std::chrono::milliseconds kRefresh{200};
    QTimer frame;          // GUI thread only
};

// Set once by install() on the GUI thread before the library functions are
// registered; read by them on the dispatcher thread.
std::atomic<Dispatcher*> theDispatcher{nullptr};

bool has(const QObject* o, const char* signature)
{
    return o && o->metaObject()->indexOfMethod(signature) >= 0;
}

void deliverButtons(ShellAccess* shell, handTestForm* test, uint32_t mask)
{
    QWidget* streamer = shell->streamerWindow();
    if (has(streamer, "refreshButtonStatus(int)"))
        QMetaObject::invokeMethod(streamer, "refreshButtonStatus", Qt::DirectConnection, Q_ARG(int, int(mask)));
    QWidget* motion = shell->page(PageId::Motion);
    const bool motionKeys = has(motion, "TenKey(QString,bool)");
    const LiveButtonTable& table = liveButtonTable();
    for (uint32_t bit : liveButtonBits()) {
        const bool pressed = (mask & bit) != 0;
        for (const auto& entry : table.value(bit)) {
            QPushButton* button = test ? test->displayButton(entry.second) : nullptr;
            if (!button)
                continue;
            test->changgeBtnStage(button, pressed);
            if (motionKeys && (bit == 0x40 || bit == 0x80 || bit == 0x100 || bit == 0x200))
                QMetaObject::invokeMethod(motion, "TenKey", Qt::DirectConnection, Q_ARG(QString, entry.first),
                                          Q_ARG(bool, pressed));
        }
    }
}

void deliverTrigger(ShellAccess* shell, handTestForm* test, int code, int value)
{
    test->GreBarSetValue(code, value);
    QWidget* triggers = shell->page(PageId::Triggers);
    if (has(triggers, "SetTriggerDatBackFunc(int,int)"))
        QMetaObject::invokeMethod(triggers, "SetTriggerDatBackFunc", Qt::DirectConnection, Q_ARG(int, code),
                                  Q_ARG(int, value));
}

void deliverStick(ShellAccess* shell, handTestForm* test, int left, int x, int y)
{
    QWidget* streamer = shell->streamerWindow();
    if (has(streamer, "refreshRockerStatus(int,int,int)"))
        QMetaObject::invokeMethod(streamer, "refreshRockerStatus", Qt::DirectConnection, Q_ARG(int, left),
                                  Q_ARG(int, x), Q_ARG(int, y));
    test->changerockerPAR(left, x, y);
    for (PageId id : {PageId::Sticks, PageId::Motion}) {
        QWidget* page = shell->page(id);
        if (has(page, "onRockerValueChanged(int,int,int)"))
            QMetaObject::invokeMethod(page, "onRockerValueChanged", Qt::DirectConnection, Q_ARG(int, left),
                                      Q_ARG(int, x), Q_ARG(int, y));
    }
}

void Dispatcher::deliver()
{
    Pending now;
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::swap(now, pending);
        scheduled = false;
        posted = false;
    }
    // A delivery made early for a press stands for the frame that was due:
    // the next one is counted from here.
    frame.stop();
    // Samples before the main window or the test page exist are dropped.
    ShellAccess* shell = gloal::getInstance()->shell;
    auto* test = shell ? qobject_cast<handTestForm*>(shell->page(PageId::Test)) : nullptr;
    if (!test)
        return;
    for (uint32_t mask : now.masks)
        deliverButtons(shell, test, mask);
    for (int code = 0; code < 2; ++code) {
        for (int value : now.triggers[size_t(code)])
            deliverTrigger(shell, test, code, value);
    }
    // The left stick first, as the controller reports them.
    if (now.stickSet[0])
        deliverStick(shell, test, 1, now.stick[0][0], now.stick[0][1]);
    if (now.stickSet[1])
        deliverStick(shell, test, 0, now.stick[1][0], now.stick[1][1]);
    if (now.calibrationEnd)
        test->feelRockerBackSetUI(*now.calibrationEnd);
}

void buttonsFn(uint32_t mask) { live::onButtons(mask); }
void triggerFn(int code, int value) { live::onTrigger(code, value); }
void stickFn(int left, int x, int y) { live::onStick(left, x, y); }
void calibrationFn(int code) { live::onCalibrationFinished(code); }
// Stored by the library and never called; were it called, it would end the
// calibration like the controller's report does.
void finishFn() { live::onCalibrationFinished(-1); }

} // namespace

const LiveButtonTable& liveButtonTable()
{
    static const LiveButtonTable table = [] {
        LiveButtonTable t;
        for (const TableRow& r : kRows)
            t.insert(r.bit, {qMakePair(QString::fromLatin1(r.name), QString::fromLatin1(r.displayButton))});
        return t;
    }();
    return table;
}

const QList<uint32_t>& liveButtonBits()
{
    static const QList<uint32_t> bits = [] {
        QList<uint32_t> b;
        for (const TableRow& r : kRows)
            b << r.bit;
        return b;
    }();
    return bits;
}

namespace live {

void install()
{
    if (theDispatcher.load())
        return;
    liveButtonTable();
    liveButtonBits();
    theDispatcher.store(new Dispatcher);   // lives until exit, like the library's threads
    SendButtonTest(buttonsFn, triggerFn, finishFn, finishFn, stickFn);
    feelRockback(calibrationFn);
}

void onButtons(uint32_t mask)
{
    if (Dispatcher* d = theDispatcher.load())
        d->addMask(mask);
}

void onTrigger(int code, int value)
{
    if (Dispatcher* d = theDispatcher.load())
        d->addTrigger(code, value);
}

void onStick(int left, int x, int y)
{
    if (x < 0 || y < 0)
        return;
    if (Dispatcher* d = theDispatcher.load())
        d->addStick(left, x, y);
}

void onCalibrationFinished(int code)
{
    if (Dispatcher* d = theDispatcher.load())
        d->addCalibrationEnd(code);
}

void flush()
{
    if (Dispatcher* d = theDispatcher.load())
        d->deliver();
}

} // namespace live
