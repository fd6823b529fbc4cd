// The virtual controller run inside this process (--virtual, and the core's
// tests): a private bus folder, the controller serving on it, and
// KARVONITE_HID_BUS pointing the library there. Must be started before the
// library's first Init/dllInit, which reads the variable once.
#pragma once

#include <QString>

#include <memory>

namespace kvpad {
class VirtualController;
}

class EmbeddedPad {
public:
    EmbeddedPad();
    ~EmbeddedPad();   // stops the controller and removes the bus folder

    // Active profile 1-4 the controller starts with; 0 keeps the stored one.
    int startProfile = 0;
    // Live-state reports per second in live mode (1-1000); read by start().
    int liveRateHz = 125;

    // statePath: the controller's memory file; empty keeps it in memory only.
    // false with a reason in error when the controller cannot start.
    bool start(const QString& statePath, QString* error = nullptr);
    // One line of the controller's control language ("press A", "unplug"...).
    bool command(const QString& line, QString* error = nullptr);
    QString busDir() const;

    // Default memory file: the user's data folder.
    static QString defaultStatePath();

    // The controller itself, for tests that inspect its memory; null when not
    // started.
    kvpad::VirtualController* controller() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
