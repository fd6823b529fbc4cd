// What the command handlers act on: the memory, the connection's session
// and the device's run state. Internal to the firmware; Firmware owns one.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "controller_state.h"

namespace kvpad {

using Clock = std::chrono::steady_clock;
using Report = std::vector<uint8_t>;  // one input report: 0x04, then the data bytes

namespace fw {

struct Machine {
    explicit Machine(ControllerState s) : state(std::move(s)) {}

    ControllerState state;
    uint64_t revision = 0;  // changes with every change of the memory

    // Session: forgotten on a new connection.
    std::optional<int> bracket;    // profile index 0-3
    std::optional<int> addressed;  // profile index 0-3
    std::optional<uint16_t> fpsCursorTable;  // table being enumerated by 0x6C/5
    size_t fpsCursor = 0;

    // Device run state: forgotten on a power cycle.
    bool live = false;
    bool stickCalibrating = false, motionCalibrating = false;
    std::optional<Clock::time_point> stickReportAt, motionReportAt;
    bool recording = false;
    // Recording: the keys of the step in progress, when it started, and the
    // start of the release after it (a step is reported once the next keys
    // are pressed or the recording ends, so that its gap is known).
    std::vector<uint8_t> stepKeys;
    Clock::time_point stepStart{}, gapStart{};
    bool inGap = false;
    uint16_t stepHold = 0;
    int stepIndex = 0;

    uint32_t buttons = 0;
    uint8_t sticks[4] = {128, 128, 128, 128};
    uint8_t triggers[2] = {0, 0};

    int targetIndex() const;  // profile index 0-3 for setters
    Profile& target() { return state.profiles[targetIndex()]; }
    void changed() { ++revision; }
    void address(int profileNumber) { addressed = profileNumber - 1; }  // 1-4
    Macro* macroFor(Profile& p, uint8_t key);

    // Stores v in field and notes a change of memory.
    template <class Field, class Value>
    void store(Field& field, Value v) {
        if (field != v) {
            field = v;
            changed();
        }
    }
    void setTable(ByteTable& t, uint16_t key, uint8_t v);

    // Macro recording (firmware/macros.cpp).
    void startRecording(Clock::time_point now);
    void recordChange(uint32_t newMask, Clock::time_point now, std::vector<Report>& out);
    void endRecording(Clock::time_point now, std::vector<Report>& out);
    void emitStep(uint16_t hold, uint16_t gap, std::vector<Report>& out);
};

}  // namespace fw
}  // namespace kvpad
