// The library's state: one per process, created by Init()/dllInit(), torn
// down when the library is unloaded.
#pragma once

#include <memory>
#include <mutex>
#include <thread>

#include "events/dispatcher.h"
#include "exchange/exchange.h"
#include "transport/device.h"

namespace kpad {

class gloal {
public:
    explicit gloal(std::unique_ptr<Backend> backend);
    ~gloal();
    gloal(const gloal&) = delete;
    gloal& operator=(const gloal&) = delete;

    // Stops and joins the library's threads and closes the device. Runs once;
    // the unloading thread calls it, so no library thread is ever left
    // holding the last reference (it would have to join itself).
    void shutdown();

    // The controller's interfaces and what opening each gives. When one can
    // be opened but none is held, the device-watch thread searches again,
    // as on an arrival.
    BusDiagnosis diagnose();

    Device device;
    CmdChannel channel{device};
    Dispatcher dispatcher;

private:
    void readLoop();   // U2XThread
    void watchLoop();  // device-watch thread

    std::unique_ptr<Watcher> watcher_;
    std::thread reader_;
    std::thread watch_;
    std::once_flag shutdownOnce_;
};

// The process's library state, or null before Init().
std::shared_ptr<gloal> library();

// Init()/dllInit(): creates the state once, then searches for the controller.
bool initLibrary();

}  // namespace kpad
