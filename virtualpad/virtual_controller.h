// A software stand-in for the KARVONITE T8 Air controller: it serves the
// controller's HID interfaces on the virtual HID bus (a directory of
// SOCK_SEQPACKET sockets named by KARVONITE_HID_BUS), keeps a flash-like
// memory of four profiles, answers every command the device library sends
// and produces the live, calibration and macro-recording reports.
//
// Embedding:
//     kvpad::VirtualController::Options o;
//     o.busDir = dir;                       // created when missing
//     kvpad::VirtualController pad(o);
//     std::string err;
//     if (!pad.start(&err)) ...;            // socket is ready when this returns
//     pad.command("press A");               // the control language, one line
//     pad.stop();                           // also done by the destructor
//
// Profile addressing: setters inside a save bracket (0x5D ... 0x34) go into
// the bracket's profile. Setters outside a bracket, GetLightProperty and a
// read-back without a valid profile number use the profile last addressed by
// a bracket or an explicit read-back (0x77, 0x50, 0x79) on the current
// connection; before any such address, the active profile.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controller_state.h"
#include "exchange/protocol.h"

namespace kvpad {

class VirtualController {
public:
    struct Options {
        std::string busDir;                 // bus directory; required
        std::string statePath;              // JSON memory file; empty: memory only
        std::string name = "karvonite-t8air";  // socket file name in busDir
        uint16_t productId = kpad::kT8AirProductId;
        int active = 0;                     // active profile 1-4 at start; 0 keeps the stored one
        int liveRateHz = 125;               // live-state reports per second in live mode
        bool keyboardInterface = false;     // also serve a silent keyboard interface (sorts first)
        bool demo = false;                  // move sticks and cycle buttons by itself
    };

    explicit VirtualController(Options options);
    ~VirtualController();
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    // Loads the memory, creates the socket(s) and starts serving. False with
    // a readable reason in *error when it cannot (bad options, bus directory
    // not usable, state file not a regular file or held by another
    // controller). The state file stays held until stop(). Calling start()
    // twice is refused.
    bool start(std::string* error = nullptr);
    // Closes connections, removes the socket files, writes the memory. Idempotent.
    void stop();

    // One line of the control language:
    //   press NAME...   release NAME...   release (all)
    //   stick L|R X Y   trigger L|R VALUE   profile N (1-4)
    //   unplug   plug   quit
    // Button names: A B X Y LFT RGT UP DOWN START LB LT LS RB RT RS BACK HOME FN.
    // False (with a reason in *error) for an unknown or malformed line.
    bool command(const std::string& line, std::string* error = nullptr);
    // True once "quit" was given.
    bool quitRequested() const;

    // For tests and the host program.
    std::string socketPath() const;          // busDir/name
    bool plugged() const;
    bool clientConnected() const;            // a library connection is being served
    bool liveMode() const;
    ControllerState snapshot() const;        // copy of the memory
    int addressedProfile() const;            // 1-4: where an unbracketed setter would go
    uint64_t answeredReports() const;        // output reports answered so far

    // An output report as the controller read it: its command code and the
    // bytes after the code up to the frame's end (the terminator left out).
    struct ReceivedCommand {
        uint8_t code = 0;
        std::vector<uint8_t> payload;
        bool answered = false;   // false while frozen, or for a report it ignored
    };
    static constexpr size_t kReceivedKept = 4096;   // the newest ones
    uint64_t receivedReports() const;        // output reports read so far, answered or not
    // The reports read after the first `from` (receivedReports() numbering),
    // oldest first; those older than the newest kReceivedKept are gone.
    std::vector<ReceivedCommand> receivedSince(uint64_t from) const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kvpad
