// The program's window under live input at 1000 Hz, on the virtual
// controller run in this process. Prints figures; it is not a test.
//
//  A  the test page shows and has started live mode; a script moves the
//     sticks and triggers all the time and presses and releases buttons,
//     several times a second a press and its release inside one frame.
//  B  the macro editor records instead (when the macro page is built in).
//
// Measured over the run: CPU of the GUI thread and of the process (by
// thread group); latency from the library's live callback (its dispatcher
// thread) to the page's widget changing; the GUI thread's queue delay,
// sampled every 100 ms; a device getter called every 50 ms from a worker;
// button transitions the script made, the library reported and the page
// showed.
//
// Usage: app_live_bench [seconds (default 10)] [A|B (default both)]
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <karvonitepad.h>
#include <virtual_controller.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "devicecallbacks.h"
#include "embeddedpad.h"
#include "mainwindow.h"
#include "paths.h"
#include "percentiles.h"
#include "profilestore.h"
#include "levelbar.h"
#include "livebuttons.h"
#include "livefeed.h"
#include "livetest/testpage.h"

#if defined(KP_BENCH_MACROS)
#include "macros/macroeditor.h"
#include "macros/macrorecorder.h"
#include "macros/macropage.h"
#endif

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// ---- CPU by thread group, from /proc (clock ticks) -------------------------

std::set<int> threadIds()
{
    std::set<int> ids;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                ids.insert(std::atoi(e->d_name));
        closedir(d);
    }
    return ids;
}

// utime + stime of one thread in seconds; 0 once it has ended.
double threadTicksSeconds(int tid)
{
    std::ifstream f("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    if (!std::getline(f, line))
        return 0;
    // The name may hold spaces: the fields start after its closing parenthesis.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::strtoull(field.c_str(), nullptr, 10);
        if (i == 15)
            stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Voluntary context switches of the calling thread: how often it slept and
// was woken.
long wakeups()
{
    std::ifstream f("/proc/thread-self/status");
    std::string key;
    long value = 0;
    while (f >> key)
        if (key == "voluntary_ctxt_switches:" && f >> value)
            return value;
    return 0;
}

// Threads named by when they appeared: those of the virtual controller, of
// the library, of the window, and the benchmark's own.
struct ThreadGroups {
    std::map<int, std::string> groupOf;
    std::set<int> known;

    void claimNew(const std::string& group)
    {
        for (int tid : threadIds())
            if (known.insert(tid).second)
                groupOf[tid] = group;
    }
    std::map<std::string, double> sample() const
    {
        std::map<std::string, double> s;
        for (int tid : threadIds()) {
            auto it = groupOf.find(tid);
            s[it != groupOf.end() ? it->second : "other (Qt, app workers)"] += threadTicksSeconds(tid);
        }
        return s;
    }
};

// ---- What the library reported, stamped on its dispatcher thread ----------

struct Stamp {
    int value;                 // 1/0 pressed for a button, the value for a trigger
    Clock::time_point at;
};

struct Press {
    std::string button;
    Clock::time_point down, up;
};

struct LibrarySide {
    std::mutex lock;                           // guards everything below
    uint32_t lastMask = 0;
    uint64_t buttonTransitions = 0;            // per bit
    std::map<uint32_t, std::deque<Stamp>> buttonsToShow;
    std::vector<std::pair<uint32_t, Clock::time_point>> pressLog;   // every press seen
    // When each live report reached the callback: pauses in them are when
    // a short press can vanish.
    std::vector<Clock::time_point> reports;
    int lastTrigger[2] = {-1, -1};
    std::deque<Stamp> triggersToShow[2];
};
LibrarySide library;

// Registered before the window's device object registers its own: the
// library keeps the first functions, so these stamp each sample and hand it
// on through the device object's callback router, as its own functions do.
void stampButtons(uint32_t mask)
{
    {
        std::lock_guard<std::mutex> lk(library.lock);
        const Clock::time_point now = Clock::now();
        library.reports.push_back(now);
        const uint32_t changed = mask ^ library.lastMask;
        if (changed) {
            for (uint32_t bit : liveButtonBits())
                if (changed & bit) {
                    library.buttonsToShow[bit].push_back({(mask & bit) ? 1 : 0, now});
                    ++library.buttonTransitions;
                    if (mask & bit)
                        library.pressLog.emplace_back(bit, now);
                }
            library.lastMask = mask;
        }
    }
    devicecallbacks::library::buttons(mask);
}

void stampTrigger(int code, int value)
{
    {
        const int i = code != 0 ? 1 : 0;
        std::lock_guard<std::mutex> lk(library.lock);
        if (value != library.lastTrigger[i]) {
            library.lastTrigger[i] = value;
            library.triggersToShow[i].push_back({value, Clock::now()});
        }
    }
    devicecallbacks::library::trigger(code, value);
}

void passStick(int which, int x, int y)
{
    devicecallbacks::library::stick(which, x, y);
}
void passUnused()
{
    devicecallbacks::library::unusedFinish();
}

// ---- What the page showed, on the GUI thread --------------------------------

struct PageSide {
    uint64_t buttonTransitions = 0;   // toggles matched to a reported change
    uint64_t unmatchedToggles = 0;    // toggles no reported change explains
    uint64_t triggerChanges = 0;
    uint64_t coalescedTriggers = 0;   // reported values a later one replaced
    std::vector<double> buttonLatencyMs, triggerLatencyMs;
    // When the page's widgets changed: the frames, told apart by the gaps.
    std::vector<Clock::time_point> changes;
};

// Deliveries told apart by the gaps between the page's changes (over 2 ms:
// another frame): the intervals between their starts, and how long each
// took from its first change to its last.
struct Frames {
    std::vector<double> intervals, spans;
};
Frames frames(const std::vector<Clock::time_point>& changes)
{
    Frames out;
    for (size_t i = 0, first = 0; i < changes.size(); ++i) {
        const bool ends = i + 1 == changes.size() || msBetween(changes[i], changes[i + 1]) > 2.0;
        if (!ends)
            continue;
        out.spans.push_back(msBetween(changes[first], changes[i]));
        if (i + 1 < changes.size())
            out.intervals.push_back(msBetween(changes[first], changes[i + 1]));
        first = i + 1;
    }
    return out;
}

void pageToggled(PageSide& page, uint32_t bit, bool checked)
{
    const Clock::time_point now = Clock::now();
    page.changes.push_back(now);
    std::lock_guard<std::mutex> lk(library.lock);
    std::deque<Stamp>& q = library.buttonsToShow[bit];
    // A stamp the page never showed is skipped; it counts as lost.
    while (!q.empty() && q.front().value != int(checked))
        q.pop_front();
    if (q.empty()) {
        ++page.unmatchedToggles;
        return;
    }
    page.buttonLatencyMs.push_back(msBetween(q.front().at, now));
    q.pop_front();
    ++page.buttonTransitions;
}

// Every reported value counts until the bar shows it or a later value that
// replaced it (the feed keeps the latest of a frame).
void barChanged(PageSide& page, int code, int value)
{
    const Clock::time_point now = Clock::now();
    page.changes.push_back(now);
    std::lock_guard<std::mutex> lk(library.lock);
    std::deque<Stamp>& q = library.triggersToShow[code];
    auto shown = std::find_if(q.begin(), q.end(), [&](const Stamp& st) { return st.value == value; });
    if (shown == q.end())
        return;
    for (auto it = q.begin(); it != shown; ++it)
        page.triggerLatencyMs.push_back(msBetween(it->at, now));
    page.coalescedTriggers += uint64_t(shown - q.begin());
    page.triggerLatencyMs.push_back(msBetween(shown->at, now));
    q.erase(q.begin(), shown + 1);
    ++page.triggerChanges;
}

// ---- Worker threads: script, device getter, queue-delay marker -------------

// A stop flag with an interruptible sleep (no polling).
class Stopper {
public:
    // False when stopped before the time.
    bool sleepUntil(Clock::time_point t)
    {
        std::unique_lock<std::mutex> lk(mutex);
        return !cv.wait_until(lk, t, [&] { return stopped; });
    }
    void stop()
    {
        {
            std::lock_guard<std::mutex> lk(mutex);
            stopped = true;
        }
        cv.notify_all();
    }

private:
    std::mutex mutex;                 // guards stopped
    std::condition_variable cv;
    bool stopped = false;
};

struct ScriptOptions {
    bool analog = true;               // sticks and triggers move all the time
    int stickRadius = 100;            // of the sticks' circles around 128
    std::chrono::milliseconds cycle{125};
    // Per cycle: a held press (held this long), then a one-frame press.
    std::chrono::milliseconds hold{40};
    std::chrono::milliseconds quickAt{70};
    std::chrono::milliseconds quickHold{5};
    int maxPresses = -1;              // -1: no limit
    std::vector<std::string> buttons; // pressed in turn
};

struct ScriptResult {
    uint64_t transitions = 0;         // per button bit
    uint64_t quickPresses = 0;
    uint64_t presses = 0;
    uint64_t commands = 0, refused = 0;
    double cpuSeconds = 0;
    std::vector<Press> log;           // every press, with when it was let go
};

void runScript(EmbeddedPad& pad, const ScriptOptions& o, Stopper& stop, ScriptResult& r)
{
    const double cpu0 = threadCpuSeconds();
    if (o.buttons.empty() && !o.analog) {   // at rest: nothing to do but wait for the end
        while (stop.sleepUntil(Clock::now() + 1h)) {
        }
        r.cpuSeconds = threadCpuSeconds() - cpu0;
        return;
    }
    std::set<std::string> held;
    auto send = [&](const std::string& line) {
        ++r.commands;
        if (!pad.command(QString::fromStdString(line)))
            ++r.refused;
    };
    auto press = [&](const std::string& b) {
        if (held.insert(b).second) {
            ++r.transitions;
            ++r.presses;
        }
        send("press " + b);
        r.log.push_back({b, Clock::now(), {}});
    };
    auto release = [&](const std::string& b) {
        if (held.erase(b))
            ++r.transitions;
        send("release " + b);
        for (auto it = r.log.rbegin(); it != r.log.rend(); ++it)
            if (it->button == b && it->up == Clock::time_point{}) {
                it->up = Clock::now();
                break;
            }
    };

    const auto step = 2ms;            // analog update period
    const Clock::time_point begin = Clock::now();
    Clock::time_point nextAnalog = begin;
    long cycle = 0;
    // Button events of the current cycle, in order.
    struct Event {
        Clock::time_point at;
        bool press;
        bool quick;
        std::string button;
    };
    std::deque<Event> events;
    // When each held button went down: a late thread must not squeeze a
    // press and its release into the same instant, which no report would see.
    std::map<std::string, Clock::time_point> pressedAt;
    auto planCycle = [&] {
        const Clock::time_point c0 = begin + o.cycle * cycle;
        const size_t n = o.buttons.size();
        const std::string first = o.buttons[size_t(cycle) % n];
        const std::string second = o.buttons[size_t(cycle * 7 + 3) % n];
        events.push_back({c0, true, false, first});
        events.push_back({c0 + o.hold, false, false, first});
        events.push_back({c0 + o.quickAt, true, true, second});
        events.push_back({c0 + o.quickAt + o.quickHold, false, true, second});
        ++cycle;
    };
    auto runEvent = [&](const Event& e, Clock::time_point now) {
        if (e.press) {
            if (o.maxPresses >= 0 && r.presses >= uint64_t(o.maxPresses))
                return true;
            press(e.button);
            pressedAt[e.button] = now;
            if (e.quick)
                ++r.quickPresses;
            return true;
        }
        const Clock::time_point earliest = pressedAt[e.button] + o.quickHold;
        if (now < earliest) {
            events.insert(std::upper_bound(events.begin(), events.end(), earliest,
                                           [](Clock::time_point t, const Event& x) { return t < x.at; }),
                          Event{earliest, false, e.quick, e.button});
            return false;
        }
        release(e.button);
        return true;
    };
    planCycle();

    for (;;) {
        const Clock::time_point now = Clock::now();
        if (o.analog && now >= nextAnalog) {
            const double t = std::chrono::duration<double>(now - begin).count();
            const double pi = 3.14159265358979;
            auto axis = [&o](double v) { return std::to_string(long(std::lround(128 + o.stickRadius * v))); };
            auto tri = [](double phase) {  // 0..255..0 once a second
                const double f = phase - std::floor(phase);
                return std::to_string(long(std::lround(255 * (f < 0.5 ? 2 * f : 2 - 2 * f))));
            };
            send("stick L " + axis(std::cos(2 * pi * t / 0.8)) + " " + axis(std::sin(2 * pi * t / 0.8)));
            send("stick R " + axis(std::sin(2 * pi * t / 1.3)) + " " + axis(std::cos(2 * pi * t / 1.3)));
            send("trigger L " + tri(t));
            send("trigger R " + tri(t + 0.5));
            nextAnalog += step;
            if (nextAnalog <= now)
                nextAnalog = now + step;
        }
        while (!events.empty() && events.front().at <= now) {
            const Event e = events.front();
            events.pop_front();
            runEvent(e, now);
        }
        if (events.empty())
            planCycle();
        Clock::time_point wake = events.front().at;
        if (o.analog)
            wake = std::min(wake, nextAnalog);
        if (!stop.sleepUntil(wake))
            break;
    }
    for (const std::string& b : std::set<std::string>(held))
        release(b);
    if (o.analog) {
        send("stick L 128 128");
        send("stick R 128 128");
        send("trigger L 0");
        send("trigger R 0");
    }
    r.cpuSeconds = threadCpuSeconds() - cpu0;
}

struct ProbeResult {
    uint64_t answered = 0, failed = 0;
    std::vector<double> callMs;
    double cpuSeconds = 0;
};

void runProbe(Stopper& stop, ProbeResult& r)
{
    const double cpu0 = threadCpuSeconds();
    Clock::time_point next = Clock::now();
    do {
        int profile = 0;
        const Clock::time_point t0 = Clock::now();
        const int rc = GetCurrentActiveProfile(&profile);
        r.callMs.push_back(msBetween(t0, Clock::now()));
        if (rc == 0 && profile >= 1 && profile <= 4)
            ++r.answered;
        else
            ++r.failed;
        next += 50ms;
    } while (stop.sleepUntil(next));
    r.cpuSeconds = threadCpuSeconds() - cpu0;
}

struct Marker {
    double atS;       // since the run began
    double delayMs;   // posted -> ran on the GUI thread
};

struct MarkerResult {
    std::mutex lock;  // guards marks (written on the GUI thread, read at the end)
    std::vector<Marker> marks;
    uint64_t posted = 0;
    double cpuSeconds = 0;
};

void runMarker(QObject* gui, Clock::time_point begin, Stopper& stop, MarkerResult& r)
{
    const double cpu0 = threadCpuSeconds();
    Clock::time_point next = Clock::now() + 100ms;
    while (stop.sleepUntil(next)) {
        const Clock::time_point posted = Clock::now();
        ++r.posted;
        QMetaObject::invokeMethod(gui, [&r, posted, begin] {
            const Clock::time_point now = Clock::now();
            std::lock_guard<std::mutex> lk(r.lock);
            r.marks.push_back({std::chrono::duration<double>(posted - begin).count(), msBetween(posted, now)});
        }, Qt::QueuedConnection);
        next += 100ms;
    }
    r.cpuSeconds = threadCpuSeconds() - cpu0;
}

// Runs the GUI thread's events until done() or the time limit; false on the
// limit. done() is looked at every 20 ms: only for set-up and draining.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check, timeout;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(20);
    timeout.setSingleShot(true);
    timeout.start(int(limit.count()));
    loop.exec();
    return done();
}

void runEvents(std::chrono::milliseconds span)
{
    QEventLoop loop;
    QTimer::singleShot(int(span.count()), &loop, &QEventLoop::quit);
    loop.exec();
}

// ---- One run ----------------------------------------------------------------

struct RunFigures {
    Clock::time_point begin, end;
    double seconds = 0;
    double guiCpu = 0, processCpu = 0, helperCpu = 0;
    double guiWakeups = 0;   // per second
    std::map<std::string, double> groupCpu;
    ScriptResult script;
    ProbeResult probe;
    std::vector<Marker> marks;
    uint64_t markersPosted = 0;
};

// Drives the pad for `seconds` while the GUI thread runs its events, and
// measures. The caller has set up the window.
RunFigures measure(EmbeddedPad& pad, ThreadGroups& groups, const ScriptOptions& script, int seconds)
{
    RunFigures f;
    f.seconds = seconds;
    QObject context;   // the markers' receiver, on the GUI thread
    Stopper stop;
    MarkerResult markers;

    const std::map<std::string, double> groups0 = groups.sample();
    const double gui0 = threadCpuSeconds();
    const long wake0 = wakeups();
    const double proc0 = processCpuSeconds();
    const Clock::time_point begin = Clock::now();

    std::thread scriptThread([&] { runScript(pad, script, stop, f.script); });
    std::thread probeThread([&] { runProbe(stop, f.probe); });
    std::thread markerThread([&] { runMarker(&context, begin, stop, markers); });
    // Give them a moment to exist so they are counted as the benchmark's own.
    groups.claimNew("benchmark (script, getter, marker)");

    runEvents(std::chrono::seconds(seconds));

    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    const double guiCpu = threadCpuSeconds() - gui0;
    const long guiWakeups = wakeups() - wake0;
    const double procCpu = processCpuSeconds() - proc0;
    const std::map<std::string, double> groups1 = groups.sample();
    stop.stop();
    scriptThread.join();
    probeThread.join();
    markerThread.join();

    f.begin = begin;
    f.end = Clock::now();
    f.seconds = wall;
    f.guiCpu = guiCpu / wall * 100;
    f.guiWakeups = double(guiWakeups) / wall;
    f.processCpu = procCpu / wall * 100;
    for (const auto& [name, s] : groups1) {
        auto it = groups0.find(name);
        f.groupCpu[name] = (s - (it != groups0.end() ? it->second : 0)) / wall * 100;
    }
    f.helperCpu = (f.script.cpuSeconds + f.probe.cpuSeconds + markers.cpuSeconds) / wall * 100;
    // Markers still queued run now.
    runEvents(200ms);
    {
        std::lock_guard<std::mutex> lk(markers.lock);
        f.marks = markers.marks;
    }
    f.markersPosted = markers.posted;
    return f;
}

void printCommon(const RunFigures& f)
{
    std::printf("  run: %.1f s\n", f.seconds);
    std::printf("  CPU, %% of one core: GUI thread %.1f %%, whole process %.1f %%; the GUI thread woke %.0f times "
                "a second\n",
                f.guiCpu, f.processCpu, f.guiWakeups);
    for (const auto& [name, pct] : f.groupCpu)
        std::printf("    %-40s %5.1f %%\n", name.c_str(), pct);
    std::printf("    (the benchmark's threads by their own clocks: %.1f %%)\n", f.helperCpu);

    std::vector<double> delays;
    for (const Marker& m : f.marks)
        delays.push_back(m.delayMs);
    const Percentiles q = percentiles(delays);
    std::printf("  GUI queue delay (marker every 100 ms): p50 %.2f ms  p99 %.2f ms  max %.2f ms  "
                "(%zu of %llu ran)\n",
                q.p50, q.p99, q.max, q.n, (unsigned long long)f.markersPosted);
    // Growth: mean delay per second of the run, and the first vs the last quarter.
    std::map<int, std::pair<double, int>> perSecond;
    for (const Marker& m : f.marks) {
        auto& s = perSecond[int(m.atS)];
        s.first += m.delayMs;
        ++s.second;
    }
    std::printf("    mean per second (ms):");
    for (const auto& [sec, s] : perSecond)
        std::printf(" %.2f", s.first / s.second);
    std::printf("\n");
    if (f.marks.size() >= 8) {
        const size_t quarter = f.marks.size() / 4;
        double first = 0, last = 0;
        for (size_t i = 0; i < quarter; ++i) {
            first += f.marks[i].delayMs;
            last += f.marks[f.marks.size() - 1 - i].delayMs;
        }
        std::printf("    first quarter mean %.2f ms, last quarter mean %.2f ms: %s\n", first / quarter,
                    last / quarter, last / quarter > 2 * first / quarter + 1.0 ? "GROWS" : "no growth");
    }

    const Percentiles c = percentiles(f.probe.callMs);
    std::printf("  device getter every 50 ms (GetCurrentActiveProfile): %llu answered, %llu failed; "
                "call p50 %.2f ms  p99 %.2f ms  max %.2f ms\n",
                (unsigned long long)f.probe.answered, (unsigned long long)f.probe.failed, c.p50, c.p99, c.max);
    std::printf("  script: %llu commands (%llu refused), %llu presses of which %llu one-frame, "
                "%llu button transitions\n",
                (unsigned long long)f.script.commands, (unsigned long long)f.script.refused,
                (unsigned long long)f.script.presses, (unsigned long long)f.script.quickPresses,
                (unsigned long long)f.script.transitions);
}

// Presses of the script that never reached the library's callback, each
// with how long the script held it and the pause in live reports around it;
// then the pauses of the run.
void printLostPresses(const RunFigures& f)
{
    std::map<std::string, uint32_t> bitOf;
    for (uint32_t bit : liveButtonBits())
        for (const auto& entry : liveButtonTable().value(bit))
            bitOf[entry.first.toStdString()] = bit;
    std::lock_guard<std::mutex> lk(library.lock);
    for (size_t i = 0; i < f.script.log.size(); ++i) {
        const Press& p = f.script.log[i];
        const uint32_t bit = bitOf[p.button];
        const Clock::time_point up = p.up == Clock::time_point{} ? f.end : p.up;
        // Seen late is seen, up to the next press of the same button.
        Clock::time_point until = up + 100ms;
        for (size_t j = i + 1; j < f.script.log.size(); ++j)
            if (f.script.log[j].button == p.button) {
                until = std::min(until, f.script.log[j].down);
                break;
            }
        const bool seen = std::any_of(library.pressLog.begin(), library.pressLog.end(), [&](const auto& e) {
            return e.first == bit && e.second >= p.down && e.second < until;
        });
        if (seen)
            continue;
        // The longest pause in live reports while the script held it.
        double pause = 0;
        auto from = std::lower_bound(library.reports.begin(), library.reports.end(), p.down);
        if (from != library.reports.begin())
            --from;
        for (auto it = from; it + 1 != library.reports.end() && *it <= up; ++it)
            pause = std::max(pause, msBetween(*it, *(it + 1)));
        std::printf("    lost before the library: %s held %.1f ms at %.2f s; longest pause in live reports "
                    "around it %.1f ms\n",
                    p.button.c_str(), msBetween(p.down, up), std::chrono::duration<double>(p.down - f.begin).count(),
                    pause);
    }
    // A pause the reports make up for at once (a burst of queued reports)
    // was the host's delay: nothing was lost. One without was reports the
    // controller did not send when they were due.
    size_t caughtUp = 0, notSent = 0;
    double longestCaughtUp = 0, longestNotSent = 0;
    const auto& r = library.reports;
    auto first = std::lower_bound(r.begin(), r.end(), f.begin);
    for (auto it = first; it + 1 != r.end() && *(it + 1) <= f.end; ++it) {
        const double gap = msBetween(*it, *(it + 1));
        if (gap <= 3.0)
            continue;
        size_t burst = 0;
        for (auto b = it + 1; b + 1 != r.end() && msBetween(*b, *(b + 1)) < 0.3; ++b)
            ++burst;
        if (double(burst) >= gap / 2 - 1) {
            ++caughtUp;
            longestCaughtUp = std::max(longestCaughtUp, gap);
        } else {
            ++notSent;
            longestNotSent = std::max(longestNotSent, gap);
        }
    }
    std::printf("  live reports at the library: %zu pauses over 3 ms made up by a burst of late reports "
                "(longest %.1f ms), %zu not made up (longest %.1f ms)\n",
                caughtUp, longestCaughtUp, notSent, longestNotSent);
}

std::vector<std::string> allButtons()
{
    std::vector<std::string> names;
    for (uint32_t bit : liveButtonBits())
        for (const auto& entry : liveButtonTable().value(bit))
            names.push_back(entry.first.toStdString());
    return names;
}

// ---- Scenario A: the test page ----------------------------------------------

bool scenarioTestPage(MainWindow& w, EmbeddedPad& pad, ThreadGroups& groups, int seconds)
{
    std::printf("\nA. Test page shown, live mode, 1000 Hz live reports, %d s of scripted input\n", seconds);
    w.setPageState(2);   // tab pages, tab 0: the test page
    auto* test = qobject_cast<TestPage*>(w.page(PageId::Test));
    if (!test || !test->isVisible()) {
        std::printf("  the test page is not shown; skipped\n");
        return false;
    }
    if (!waitFor([&] { return pad.controller()->liveMode(); }, 10s)) {
        std::printf("  the controller did not enter live mode; skipped\n");
        return false;
    }
    // The first live reports carry the triggers at rest, which the bars
    // already show; stamped after the start below, they would wait for a
    // change of the bar that never comes and count as seconds of latency.
    const bool triggersReported = waitFor([] {
        std::lock_guard<std::mutex> lk(library.lock);
        return library.lastTrigger[0] >= 0 && library.lastTrigger[1] >= 0;
    }, 10s);
    if (!triggersReported) {
        std::printf("  no live reports reached the library; skipped\n");
        return false;
    }
    // The first deliveries after the switch draw the sticks and bars for the
    // first time: that is not rest.
    runEvents(200ms);

    PageSide page;
    std::vector<QMetaObject::Connection> connections;
    for (uint32_t bit : liveButtonBits())
        for (const auto& entry : liveButtonTable().value(bit))
            if (QPushButton* b = test->displayButton(entry.second))
                connections.push_back(QObject::connect(b, &QAbstractButton::toggled, b, [&page, bit](bool on) {
                    pageToggled(page, bit, on);
                }));
    connections.push_back(QObject::connect(test->leftTriggerBar, &QProgressBar::valueChanged, test,
                                           [&page](int v) { barChanged(page, 0, v); }));
    connections.push_back(QObject::connect(test->rightTriggerBar, &QProgressBar::valueChanged, test,
                                           [&page](int v) { barChanged(page, 1, v); }));
    uint64_t libraryBefore;
    {
        std::lock_guard<std::mutex> lk(library.lock);
        libraryBefore = library.buttonTransitions;
        // Only what the script causes from here on counts.
        library.buttonsToShow.clear();
        library.triggersToShow[0].clear();
        library.triggersToShow[1].clear();
    }

    // First the controller at rest: what live mode costs without input.
    ScriptOptions rest;
    rest.analog = false;
    const RunFigures idle = measure(pad, groups, rest, std::min(3, seconds));

    ScriptOptions script;
    script.buttons = allButtons();
    RunFigures f = measure(pad, groups, script, seconds);

    // The last frame and the final releases reach the page.
    auto libraryTransitions = [&] {
        std::lock_guard<std::mutex> lk(library.lock);
        return library.buttonTransitions - libraryBefore;
    };
    waitFor([&] { return page.buttonTransitions + page.unmatchedToggles >= libraryTransitions(); }, 3s);
    runEvents(100ms);
    for (auto& c : connections)
        QObject::disconnect(c);

    std::printf("  at rest in live mode (%.1f s, no input): GUI thread %.1f %%, whole process %.1f %% of one core; "
                "the GUI thread woke %.0f times a second\n",
                idle.seconds, idle.guiCpu, idle.processCpu, idle.guiWakeups);
    printCommon(f);
    const Percentiles b = percentiles(page.buttonLatencyMs);
    const Percentiles t = percentiles(page.triggerLatencyMs);
    std::printf("  library callback -> test page, button: p50 %.2f ms  p99 %.2f ms  max %.2f ms  (n=%zu)\n", b.p50,
                b.p99, b.max, b.n);
    std::printf("  library callback -> test page, trigger value (or a later one) on the bar: p50 %.2f ms  "
                "p99 %.2f ms  max %.2f ms  (n=%zu, %llu merged into a later value of their frame)\n",
                t.p50, t.p99, t.max, t.n, (unsigned long long)page.coalescedTriggers);
    std::sort(page.changes.begin(), page.changes.end());
    const Frames fr = frames(page.changes);
    const Percentiles fi = percentiles(fr.intervals);
    const Percentiles fs = percentiles(fr.spans);
    std::printf("  interval between deliveries to the page: p50 %.2f ms  p99 %.2f ms  max %.2f ms  (n=%zu); "
                "a delivery's first to last change: p50 %.2f ms  p99 %.2f ms\n",
                fi.p50, fi.p99, fi.max, fi.n, fs.p50, fs.p99);
    std::printf("  button transitions: script %llu, library reported %llu, test page showed %llu "
                "(%llu toggles unexplained)\n",
                (unsigned long long)f.script.transitions, (unsigned long long)libraryTransitions(),
                (unsigned long long)page.buttonTransitions, (unsigned long long)page.unmatchedToggles);
    printLostPresses(f);
    return true;
}

// ---- Scenario B: the macro editor recording ---------------------------------

bool scenarioMacroEditor(MainWindow& w, EmbeddedPad& pad, ThreadGroups& groups, int seconds)
{
    std::printf("\nB. Macro editor recording, 1000 Hz live reports, %d s of scripted input\n", seconds);
#if defined(KP_BENCH_MACROS)
    auto* macros = qobject_cast<MacroPage*>(w.page(PageId::Macros));
    if (!macros) {
        std::printf("  the macro page is not in the window; skipped\n");
        return false;
    }
    w.setPageState(2);
    w.tabWidget()->setCurrentWidget(macros);   // reads the stored macros
    macros->openEditor(1);                     // M1
    MacroEditor* editor = macros->editor();
    if (!editor || !editor->isVisible()) {
        std::printf("  the macro editor did not open; skipped\n");
        return false;
    }
    editor->toggleRecording();
    if (!editor->isRecording() || !waitFor([&] { return pad.controller()->liveMode(); }, 10s)) {
        std::printf("  the recording did not start; skipped\n");
        return false;
    }

    // A press shows as its key checked in the editor's newest column; the
    // rows shown at the start are the ones pressed.
    std::map<QString, uint32_t> bitOf;
    for (uint32_t bit : liveButtonBits())
        for (const auto& entry : liveButtonTable().value(bit))
            bitOf[entry.first] = bit;
    std::vector<std::string> keys;
    PageSide seen;
    std::vector<QMetaObject::Connection> connections;
    for (int c = 0; c < MacroEditor::kColumns; ++c)
        for (int r = 0; r < MacroEditor::kRows; ++r) {
            QPushButton* b = editor->keyButton(c, r);
            const QString name = b->property("bkey").toString();
            if (!bitOf.count(name) || !MacroRecorder::isValidSubKey(name))
                continue;
            if (c == 0)
                keys.push_back(name.toStdString());
            const uint32_t bit = bitOf[name];
            connections.push_back(QObject::connect(b, &QAbstractButton::toggled, b, [&seen, editor, c, bit](bool on) {
                if (on && c == editor->recordedStateCount() - 1 - editor->firstColumn())
                    pageToggled(seen, bit, true);
            }));
        }
    {
        std::lock_guard<std::mutex> lk(library.lock);
        library.buttonsToShow.clear();
    }

    // The same load; the sticks stay inside the editor's rest zone and at
    // most 16 presses (32 states, 16 with keys) keep below its 32 keyed states.
    ScriptOptions script;
    script.stickRadius = 12;
    script.buttons = keys;
    script.maxPresses = 16;
    script.cycle = std::max(std::chrono::milliseconds(250), std::chrono::milliseconds(seconds * 1000 / 8));
    script.hold = script.cycle * 3 / 10;
    script.quickAt = script.cycle * 6 / 10;
    RunFigures f = measure(pad, groups, script, seconds);

    const uint64_t caused = f.script.transitions;   // one button at a time: each press and release is a state
    waitFor([&] { return uint64_t(editor->recordedStateCount()) >= caused; }, 3s);
    runEvents(100ms);
    const int recorded = editor->recordedStateCount();
    const int keyed = editor->getSubKeyCount();
    for (auto& c : connections)
        QObject::disconnect(c);
    editor->toggleRecording();

    printCommon(f);
    const Percentiles b = percentiles(seen.buttonLatencyMs);
    std::printf("  library callback -> editor, press recorded: p50 %.2f ms  p99 %.2f ms  max %.2f ms  (n=%zu)\n",
                b.p50, b.p99, b.max, b.n);
    std::printf("  state changes: script caused %llu (%llu presses, %llu of them one-frame), editor recorded %d "
                "(%d with keys)\n",
                (unsigned long long)caused, (unsigned long long)f.script.presses,
                (unsigned long long)f.script.quickPresses, recorded, keyed);
    printLostPresses(f);
    return true;
#else
    (void)w;
    (void)pad;
    (void)groups;
    std::printf("  the macro page is not part of this build; skipped\n");
    return false;
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int seconds = 10;
    std::string which = "AB";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "A" || a == "B")
            which = a;
        else if (std::atoi(a.c_str()) > 0)
            seconds = std::atoi(a.c_str());
        else {
            std::fprintf(stderr, "usage: %s [seconds] [A|B]\n", argv[0]);
            return 2;
        }
    }

    ThreadGroups groups;
    groups.claimNew("GUI thread");   // the only thread so far
    QApplication app(argc, argv);
    groups.claimNew("other (Qt, app workers)");

    // The user's settings stay untouched: writable files go to a scratch folder.
    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot create a scratch folder\n");
        return 1;
    }
    paths::overrideRoots(work.filePath(QStringLiteral("w")), QString());
    QDir::setCurrent(paths::resourceDir());

    // Before the library starts: it reads the bus folder at its first Init.
    EmbeddedPad pad;
    pad.liveRateHz = 1000;
    QString why;
    if (!pad.start(QString(), &why)) {
        std::fprintf(stderr, "virtual controller: %s\n", qPrintable(why));
        return 1;
    }
    groups.claimNew("virtual controller");

    if (!dllInit()) {
        std::fprintf(stderr, "the library found no controller on %s\n", qPrintable(pad.busDir()));
        return 1;
    }
    groups.claimNew("device library");
    SendButtonTest(stampButtons, stampTrigger, passUnused, passUnused, passStick);

    auto window = std::make_unique<MainWindow>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setPageState(1);
    window->show();
    runEvents(300ms);
    groups.claimNew("other (Qt, app workers)");

    std::printf("app_live_bench: %d s per scenario, live reports at %d Hz, QT_QPA_PLATFORM=%s\n", seconds,
                pad.liveRateHz, qgetenv("QT_QPA_PLATFORM").constData());
    if (which.find('A') != std::string::npos)
        scenarioTestPage(*window, pad, groups, seconds);
    if (which.find('B') != std::string::npos)
        scenarioMacroEditor(*window, pad, groups, seconds);

    window.reset();
    return 0;
}
