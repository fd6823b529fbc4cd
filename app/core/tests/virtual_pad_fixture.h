// For a test's initTestCase(): the program's files in a temporary folder,
// the virtual controller in this process with a chosen memory, and the device
// library started on it (the library looks for the bus at its first Init).
// PadFixture adds what the page tests do around it: the key tables, opening
// a profile as the profile page does, and waiting for a page save.
#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <karvonitepad.h>

#include <controller_state.h>
#include <virtual_controller.h>

#include "configstore.h"
#include "embeddedpad.h"
#include "gloal.h"
#include "keytable.h"
#include "paths.h"
#include "profilestore.h"

// state: the controller's memory at start. false with a reason on failure.
inline bool startVirtualPad(EmbeddedPad& pad, const QTemporaryDir& work, const kvpad::ControllerState& state,
                            int activeProfile, QString* why)
{
    if (!work.isValid()) {
        *why = QStringLiteral("no temporary folder");
        return false;
    }
    paths::overrideRoots(work.filePath(QStringLiteral("w")), QString());
    QDir::setCurrent(paths::resourceDir());
    const std::string statePath = work.filePath(QStringLiteral("pad.json")).toStdString();
    std::string error;
    if (!kvpad::saveStateFile(statePath, state, &error)) {
        *why = QString::fromStdString(error);
        return false;
    }
    pad.startProfile = activeProfile;
    if (!pad.start(QString::fromStdString(statePath), why))
        return false;
    if (!dllInit()) {
        *why = QStringLiteral("no controller on the virtual bus");
        return false;
    }
    return true;
}

class PadFixture {
public:
    // state: the controller's memory at start (its active profile kept).
    // False with a reason in why.
    bool start(const kvpad::ControllerState& state, QString* why)
    {
        if (!startVirtualPad(pad, dir, state, 0, why))
            return false;
        buildKeyTables();
        registerReadBackCallbacks();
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

private:
    QTemporaryDir dir;
    EmbeddedPad pad;
};
