// The udev side of the hidapi backend: where plug and unplug notices come
// from and what the watcher makes of each. Apart so that tests can feed the
// watcher recorded events instead of a live monitor.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "transport/backend.h"

namespace kpad {

// One udev event as the watcher needs it.
struct UdevEvent {
    std::string action;     // "add", "remove", "change", "bind", ...
    std::string subsystem;  // "hidraw" for the nodes hidapi opens
    std::string devnode;    // "/dev/hidraw3"; empty when udev named none
    // HID_ID of the parent hid device ("0003:00002345:0000E02D"); empty when
    // there is none, as on removal, when sysfs is already gone.
    std::string hidId;
};

// A live udev monitor, or a recording.
class UdevEventSource {
public:
    virtual ~UdevEventSource() = default;
    // Readable while an event waits; -1 when none will ever come.
    virtual int fd() const = 0;
    // The next event; nothing when none is ready.
    virtual std::optional<UdevEvent> receive() = 0;
};

// Arrival for an added hidraw node with accepted IDs, Removal for any removed
// hidraw node (the library compares it with the interface it holds), nothing
// otherwise. The event's devnode is the notice's path.
std::optional<WatchEvent> classifyUdevEvent(const UdevEvent& event);

// The hidraw events of the system's udev.
std::unique_ptr<UdevEventSource> makeUdevMonitor();

using UdevSourceFactory = std::function<std::unique_ptr<UdevEventSource>()>;

// hidapi for I/O; every watcher it makes takes its events from `events`.
// udevRunning says whether udev runs at the moment a connection fails:
// without it a failed connection counts as the controller's removal. The
// one-argument form stands for a running udev (its events are recorded ones).
std::unique_ptr<Backend> makeHidapiBackend(UdevSourceFactory events, std::function<bool()> udevRunning);
std::unique_ptr<Backend> makeHidapiBackend(UdevSourceFactory events);

// Whether the system's udev daemon runs.
bool udevRunning();

}  // namespace kpad
