// Sticks, triggers, motion sensor, calibration and gyro.
#include "firmware.h"
#include "firmware/commands.h"

namespace kvpad::fw {
namespace {

// Byte 0 picks the stick. Then come five bytes per axis (dead zone, sensitivity, two curve points,
// reverse): X at p[1..5] and Y at p[6..10], hence the row's minimum of 11. A stick number above 1
// writes nothing but is still answered, with status 0.
bool stickCurve(Call& c) {  // stick 0/1, then its X group and Y group
    bool ok = c.p[0] <= 1;
    if (ok) {
        Stick& s = c.m.target().sticks[c.p[0]];
        StickAxis* axes[2] = {&s.x, &s.y};
        for (int a = 0; a < 2; ++a) {
            const uint8_t* g = &c.p[1 + 5 * a];
            c.m.store(axes[a]->deadZone, g[0]);
            c.m.store(axes[a]->sensitivity, g[1]);
            c.m.store(axes[a]->c0, g[2]);
            c.m.store(axes[a]->c1, g[3]);
            c.m.store(axes[a]->reverse, g[4]);
        }
    }
    return c.ack(ok);
}

// Ten bytes, five per stick, in StickOther field order. No value is range-checked.
bool stickOther(Call& c) {  // left then right
    for (int i = 0; i < 2; ++i) {
        auto& o = c.m.target().sticks[i].other;
        const uint8_t* g = &c.p[5 * i];
        c.m.store(o.outDeadZone, g[0]);
        c.m.store(o.maxOutput, g[1]);
        c.m.store(o.curve, g[2]);
        c.m.store(o.curveKey, g[3]);
        c.m.store(o.lineFix, g[4]);
    }
    return c.ack(true);
}

// Four bytes per stick: start, end, X reversal, Y reversal. Only the linear copy is written; the
// per-axis dead zone, sensitivity and reverse are left as they are.
bool stickLinear(Call& c) {  // left then right
    for (int i = 0; i < 2; ++i) {
        auto& l = c.m.target().sticks[i].linear;
        c.m.store(l.startValue, c.p[4 * i]);
        c.m.store(l.endValue, c.p[4 * i + 1]);
        c.m.store(l.reversalX, c.p[4 * i + 2]);
        c.m.store(l.reversalY, c.p[4 * i + 3]);
    }
    return c.ack(true);
}

// Two (enable, threshold) pairs, left trigger then right.
bool triggerMacro(Call& c) {
    auto& t = c.m.target().triggers;
    c.m.store(t[0].enableMacro, c.p[0]);
    c.m.store(t[0].macroThreshold, c.p[1]);
    c.m.store(t[1].enableMacro, c.p[2]);
    c.m.store(t[1].macroThreshold, c.p[3]);
    return c.ack(true);
}

// Two (start, stop) pairs, left trigger then right. Nothing checks that start lies below stop.
bool triggerDeadZone(Call& c) {
    auto& t = c.m.target().triggers;
    c.m.store(t[0].startValue, c.p[0]);
    c.m.store(t[0].stopValue, c.p[1]);
    c.m.store(t[1].startValue, c.p[2]);
    c.m.store(t[1].stopValue, c.p[3]);
    return c.ack(true);
}

bool triggerCurve(Call& c) {  // x0, y0, x1, y1, left then right
    for (int i = 0; i < 2; ++i) {
        Trigger& t = c.m.target().triggers[i];
        c.m.store(t.x0, c.p[4 * i]);
        c.m.store(t.y0, c.p[4 * i + 1]);
        c.m.store(t.x1, c.p[4 * i + 2]);
        c.m.store(t.y1, c.p[4 * i + 3]);
    }
    return c.ack(true);
}

// enabled, enableMapping, triggerMode, triggerKey, deadZone, sensitivity (16), mappingMode
bool motion(Call& c) {
    Motion& m = c.m.target().motion;
    c.m.store(m.enabled, c.p[0]);
    c.m.store(m.enableMapping, c.p[1]);
    c.m.store(m.triggerMode, c.p[2]);
    c.m.store(m.triggerKey, c.p[3]);
    c.m.store(m.deadZone, c.p[4]);
    // Sensitivity is big-endian in p[5..6], so the bytes 01 F4 give 500.
    c.m.store(m.sensitivity, be16(&c.p[5]));
    c.m.store(m.mappingMode, c.p[7]);
    return c.ack(true);
}

// Calibration of the sticks (0x55-0x57) or of the motion sensor (0x41-0x43):
// start, end (the controller reports completion a little later), and
// completion forced by the host, whose answer stands for the report.
struct Calibration {
    bool& running;
    std::optional<Clock::time_point>& reportAt;
};
// Codes 0x55-0x57 belong to the sticks and 0x41-0x43 to the motion sensor. Splitting at 0x55 works
// because no motion code reaches it.
Calibration calibrationOf(Call& c) {
    if (c.code >= 0x55) return {c.m.stickCalibrating, c.m.stickReportAt};
    return {c.m.motionCalibrating, c.m.motionReportAt};
}

// A new start also cancels a report still pending from an earlier end.
bool calibrationStart(Call& c) {
    Calibration k = calibrationOf(c);
    k.running = true;
    k.reportAt.reset();
    return c.ack(true);
}

// A report is scheduled only when a calibration was running, kCalibrationDelay (300 ms) after this
// command. An end without a start is acknowledged but schedules nothing.
bool calibrationEnd(Call& c) {
    Calibration k = calibrationOf(c);
    if (k.running) k.reportAt = c.now + kCalibrationDelay;
    k.running = false;
    return c.ack(true);
}

// Drops any pending report, so a completion the host forced is not followed by a late report.
bool calibrationFinish(Call& c) {
    Calibration k = calibrationOf(c);
    k.running = false;
    k.reportAt.reset();
    return c.ack(true);
}

// clang-format off
const Entry kRows[] = {
    {0x3F, kNoSub, 11, stickCurve},
    {0x59, kNoSub, 10, stickOther},
    {0x3E, kNoSub, 8,  stickLinear},
    {0x54, kNoSub, 4,  triggerMacro},
    {0x39, kNoSub, 4,  triggerDeadZone},
    {0x5A, kNoSub, 8,  triggerCurve},
    {0x5B, kNoSub, 8,  motion},
    {0x55, kNoSub, 0,  calibrationStart},
    {0x56, kNoSub, 0,  calibrationEnd},
    {0x57, kNoSub, 0,  calibrationFinish},
    {0x41, kNoSub, 0,  calibrationStart},
    {0x42, kNoSub, 0,  calibrationEnd},
    {0x43, kNoSub, 0,  calibrationFinish},
    // Gyro: status per selector, mode, and a value per (a, b) pair.
    {0x6A, 1,      1,  [](Call& c) { return c.value({tableValue(c.m.state.device.gyroStatus, c.p[0])}); }},
    {0x6A, 2,      2,  [](Call& c) { return c.m.setTable(c.m.state.device.gyroStatus, c.p[0], c.p[1]), c.set(true); }},
    {0x6A, 4,      0,  [](Call& c) { return c.value({c.m.state.device.gyroMode}); }},
    {0x6A, 5,      3,  [](Call& c) { return c.value({tableValue(c.m.state.device.gyroModeStatus, be16(&c.p[1]))}); }},
    {0x6A, 6,      4,  [](Call& c) { return c.m.setTable(c.m.state.device.gyroModeStatus, be16(&c.p[1]), c.p[3]), c.set(true); }},
};
// clang-format on

}  // namespace

// The row count comes from the array's size through the family() template.
Family analogCommands() { return family("analog", kRows); }

}  // namespace kvpad::fw
