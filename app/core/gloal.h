// The program's global state: the windows pages reach each other through and
// the running page-save thread.
#pragma once

#include "threads.h"

#include <QPointer>

#include <atomic>
#include <memory>
#include <thread>

class ShellAccess;
class hintWid;
class rockerKeyPadUi;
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

