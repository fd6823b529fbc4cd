// The controller's behaviour, without any I/O: takes output reports, gives
// back the input reports to send. Not thread-safe; the owner locks.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controller_state.h"
#include "exchange/protocol.h"
#include "firmware/machine.h"

namespace kvpad {

// The wire format, shared with the device library.
using kpad::kInputReportId;
using kpad::kOutputReportId;
using kpad::kReportSize;

// Live button bits and their names, as in the live-state report.
struct LiveButton {
    const char* name;
    uint32_t bit;
    uint8_t keyCode;  // controller key code recorded in macros; 0: not recordable
};
const std::vector<LiveButton>& liveButtons();
const LiveButton* findLiveButton(const std::string& name);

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
    // 0 left, 1 right. While recording a macro, a stick entering another
    // direction is a change of the step's keys like a button.
    void setStick(int which, uint8_t x, uint8_t y, Clock::time_point now, std::vector<Report>& out);
    void setTrigger(int which, uint8_t value);       // 0 left, 1 right
    uint32_t buttons() const { return m_.buttons; }
    Report liveReport() const;

    // Reports that are due after a delay (calibration finished).
    std::optional<Clock::time_point> nextTimer() const;
    void runTimers(Clock::time_point now, std::vector<Report>& out);

    void newConnection();  // a new host: bracket and addressing forgotten
    void powerCycle();     // unplugged: live mode, recording, calibration end too

    bool setActiveProfile(int profile);  // 1-4
    const ControllerState& state() const { return m_.state; }
    uint64_t revision() const { return m_.revision; }  // changes with every change of the memory
    // A recording streams the live state too: the host's macro editor
    // records from it.
    bool liveMode() const { return m_.live || m_.recording; }
    bool recording() const { return m_.recording; }
    int addressedProfile() const { return m_.targetIndex() + 1; }  // 1-4
    std::optional<int> bracketProfile() const;                  // 1-4 while a bracket is open

private:
    fw::Machine m_;
};

}  // namespace kvpad
