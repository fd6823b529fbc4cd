// For a test's initTestCase(): the program's files in a temporary folder,
// the virtual controller in this process with a chosen memory, and the device
// library started on it (the library looks for the bus at its first Init).
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <karvonitepad.h>

#include <controller_state.h>

#include "embeddedpad.h"
#include "paths.h"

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
