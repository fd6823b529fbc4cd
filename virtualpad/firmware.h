// The controller's behaviour, without any I/O: takes output reports, gives
// back the input reports to send. Not thread-safe; the owner locks.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controller_state.h"

namespace kvpad {

using Clock = std::chrono::steady_clock;
using Report = std::vector<uint8_t>;  // one input report: 0x04, then the data bytes

// Live button bits and their names, as in the live-state report.
struct LiveButton {
    const char* name;
    uint32_t bit;
    uint8_t keyCode;  // controller key code recorded in macros; 0: not recordable
};
const std::vector<LiveButton>& liveButtons();
const LiveButton* findLiveButton(const std::string& name);

constexpr uint8_t kInputReportId = 0x04;
constexpr uint8_t kOutputReportId = 0x05;
// Delay between a calibration's end command and the controller's report.
constexpr std::chrono::milliseconds kCalibrationDelay{300};

class Firmware {
public:
    explicit Firmware(ControllerState state = factoryState());

    // One datagram from the host. Appends the answer and any reports that
    // follow it to out. False when the report was ignored (malformed,
    // unknown code or sub-code, too short for its command).
    bool handle(const uint8_t* data, size_t size, Clock::time_point now, std::vector<Report>& out);

    // Live inputs. setButtons() appends macro step reports while recording.
    void setButtons(uint32_t mask, Clock::time_point now, std::vector<Report>& out);
    void setStick(int which, uint8_t x, uint8_t y);  // 0 left, 1 right
    void setTrigger(int which, uint8_t value);       // 0 left, 1 right
    uint32_t buttons() const { return buttons_; }
    Report liveReport() const;

    // Reports that are due after a delay (calibration finished).
    std::optional<Clock::time_point> nextTimer() const;
    void runTimers(Clock::time_point now, std::vector<Report>& out);

    void newConnection();  // a new host: bracket and addressing forgotten
    void powerCycle();     // unplugged: live mode, recording, calibration end too

    bool setActiveProfile(int profile);  // 1-4
    const ControllerState& state() const { return state_; }
    uint64_t revision() const { return revision_; }  // changes with every change of the memory
    bool liveMode() const { return live_; }
    bool recording() const { return recording_; }
    int addressedProfile() const { return targetIndex() + 1; }  // 1-4
    std::optional<int> bracketProfile() const;                  // 1-4 while a bracket is open

private:
    using Payload = std::vector<uint8_t>;
    bool handleFrame(uint8_t code, int sub, const Payload& p, Clock::time_point now, std::vector<Report>& out);
    bool handleSubCoded(uint8_t code, int sub, const Payload& p, std::vector<Report>& out);
    int targetIndex() const;  // profile index 0-3 for setters
    Profile& target() { return state_.profiles[targetIndex()]; }
    void changed() { ++revision_; }
    void address(int profileNumber);  // 1-4
    Macro* macroFor(Profile& p, uint8_t key);

    void readBack(int index, std::vector<Report>& out) const;
    void keyMap(int index, std::vector<Report>& out) const;
    void macros(int index, std::vector<Report>& out) const;
    void light(int index, std::vector<Report>& out) const;

    void recordChange(uint32_t newMask, Clock::time_point now, std::vector<Report>& out);
    void emitStep(uint16_t hold, uint16_t gap, std::vector<Report>& out);

    ControllerState state_;
    uint64_t revision_ = 0;

    // Session: forgotten on a new connection.
    std::optional<int> bracket_;    // profile index 0-3
    std::optional<int> addressed_;  // profile index 0-3
    std::optional<uint16_t> fpsCursorTable_;  // table being enumerated by 0x6C/5
    size_t fpsCursor_ = 0;

    // Device run state: forgotten on a power cycle.
    bool live_ = false;
    bool stickCalibrating_ = false, motionCalibrating_ = false;
    std::optional<Clock::time_point> stickReportAt_, motionReportAt_;
    bool recording_ = false;
    // Recording: the keys of the step in progress, when it started, and the
    // start of the release after it (a step is reported once the next keys
    // are pressed or the recording ends, so that its gap is known).
    std::vector<uint8_t> stepKeys_;
    Clock::time_point stepStart_{}, gapStart_{};
    bool inGap_ = false;
    uint16_t stepHold_ = 0;
    int stepIndex_ = 0;

    uint32_t buttons_ = 0;
    uint8_t sticks_[4] = {128, 128, 128, 128};
    uint8_t triggers_[2] = {0, 0};
};

}  // namespace kvpad
