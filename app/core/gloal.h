// The program's global state: the windows pages reach each other through, the
// key-map sender, whether the library found a controller at start-up and the
// running page-save thread. Also the number of the profile being edited.
#pragma once

#include "threads.h"

#include <QPointer>

#include <atomic>
#include <memory>
#include <thread>

class ShellAccess;
class hintWid;
class rockerKeyPadUi;
class sendMessage;
class QObject;

class gloal {
public:
    // Creates the object on the first call (during start-up, before any other
    // thread exists); every call hands out a new shared reference.
    static std::shared_ptr<gloal> getInstance();

    // Joins a save thread still held in saveThread.
    ~gloal();

    // Joins the save thread, if any, and clears the slot. GUI thread.
    void joinSaveThread();

    // Written and read on the GUI thread only. shell is the main window.
    ShellAccess* shell = nullptr;
    hintWid* hintWindow = nullptr;
    rockerKeyPadUi* stickKeyPicker = nullptr;
    std::shared_ptr<sendMessage> sender;
    int deviceReady = 0;
    std::shared_ptr<std::thread> saveThread;

    // What page saves on the save thread tell the main window; set together
    // with shell.
    SaveReports saveReports;
    // The main window seen as a plain QObject: the profile read-back invokes
    // its sigReadBegin/sigReadEnd. Set together with shell.
    QPointer<QObject> saveSignalTarget;

private:
    gloal() = default;
};

// Profile being edited, 1 to 4. Set by the profile page on the GUI thread and
// read by save threads too, hence atomic.
extern std::atomic<int> currentProfileNo;
