// The windows pages reach each other through: the main window, the
// calibration hint window and the stick-direction picker, set by the main
// window when it is built. GUI thread only.
#pragma once

#include <memory>

class ShellAccess;
class HintWindow;
class StickDirectionPicker;

class gloal {
public:
    // Creates the object on the first call (during start-up, before any other
    // thread exists); every call hands out a new shared reference.
    static std::shared_ptr<gloal> getInstance();

    ShellAccess* shell = nullptr;   // the main window
    HintWindow* hintWindow = nullptr;
    StickDirectionPicker* stickKeyPicker = nullptr;

private:
    gloal() = default;
};
