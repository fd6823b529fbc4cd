// The virtual controller in this process for the analog pages' tests: started
// before the library (which reads the bus folder at its first Init), a
// profile opened as the profile page does, a wait for a page save, and a
// stand-in for the main window's save signals.
#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <karvonitepad.h>

#include <controller_state.h>
#include <virtual_controller.h>

#include "analog/curvemath.h"
#include "configstore.h"
#include "embeddedpad.h"
#include "gloal.h"
#include "keytable.h"
#include "paths.h"
#include "profilestore.h"

Q_DECLARE_METATYPE(Curve)

// Curves in failure messages: "A 33/34 B 66/67".
inline char* toString(const Curve& c)
{
    return qstrdup(qPrintable(QStringLiteral("A %1/%2 B %3/%4").arg(c.ax).arg(c.ay).arg(c.bx).arg(c.by)));
}

// Counts what the save and read-back machinery tell the main window.
class SaveWatcher : public QObject {
    Q_OBJECT
public:
    int begun = 0, ended = 0, notConfirmed = 0, reads = 0;
public slots:
    void sigReadBegin() { ++reads; }
    void sigReadEnd() {}
    void sigSaveBegin() { ++begun; }
    void sigSaveEnd() { ++ended; }
    void saveNotConfirmed() { ++notConfirmed; }
};

class AnalogPad {
public:
    // state: the controller's memory at start. False with a reason in why.
    bool start(const kvpad::ControllerState& state, QString* why)
    {
        if (!dir.isValid()) {
            *why = QStringLiteral("no temporary folder");
            return false;
        }
        paths::overrideRoots(dir.filePath(QStringLiteral("w")), QString());
        QDir::setCurrent(paths::resourceDir());
        const std::string statePath = dir.filePath(QStringLiteral("pad.json")).toStdString();
        std::string error;
        if (!kvpad::saveStateFile(statePath, state, &error)) {
            *why = QString::fromStdString(error);
            return false;
        }
        if (!pad.start(QString::fromStdString(statePath), why))
            return false;
        if (!dllInit()) {
            *why = QStringLiteral("the library found no controller on the virtual bus");
            return false;
        }
        buildKeyTables();
        registerReadBackCallbacks();
        // Save threads report to the watcher instead of a main window.
        gloal::getInstance()->saveSignalTarget = &watcher;
        return true;
    }

    bool command(const QString& line, QString* why) { return pad.command(line, why); }
    kvpad::VirtualController* controller() const { return pad.controller(); }
    kvpad::Profile profile(int profileNo) const { return controller()->snapshot().profiles[size_t(profileNo - 1)]; }

    // What opening a profile on the profile page does: number, stored index,
    // read-back into the records and the pages.
    static void openProfile(int profileNo)
    {
        currentProfileNo = profileNo;
        ConfigStore::instance().setValue(QStringLiteral("config"), QStringLiteral("currentConfigPageId"),
                                         profileNo - 1, ConfigScope{1, -1});
        readBackProfile();
    }

    // A page save runs on the save thread and enables the button again on
    // the GUI thread when it is done.
    static bool waitForSave(QAbstractButton* saveButton)
    {
        QTest::qWait(0);
        if (!QTest::qWaitFor([saveButton] { return saveButton->isEnabled(); }, 30000))
            return false;
        gloal::getInstance()->joinSaveThread();
        QCoreApplication::processEvents();
        return true;
    }

    SaveWatcher watcher;

private:
    QTemporaryDir dir;
    EmbeddedPad pad;
};
