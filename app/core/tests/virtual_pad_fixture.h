// For a test's initTestCase(): the program's files in a temporary folder,
// the virtual controller in this process with a chosen memory, and the device
// library started on it (the library looks for the bus at its first Init).
// PadFixture adds what the page tests do around it: the key tables, the
// profile model and device queue the pages are handed, opening a profile as
// the profile page does, and waiting for a page save.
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
#include "device.h"
#include "devicequeue.h"
#include "embeddedpad.h"
#include "keytable.h"
#include "paths.h"
#include "pageservices.h"
#include "profilemodel.h"
#include "profilestore.h"

#include <memory>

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
    if (!Device::openLibrary()) {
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
        if (!queue)
            queue = std::make_unique<DeviceQueue>();
        return true;
    }

    // What the pages under test are handed: the fixture's model and queue.
    PageServices services() const { return {queue.get(), nullptr, nullptr, const_cast<ProfileModel*>(&model)}; }

    bool command(const QString& line, QString* why) { return pad.command(line, why); }
    kvpad::VirtualController* controller() const { return pad.controller(); }
    kvpad::Profile profile(int profileNo) const { return controller()->snapshot().profiles[size_t(profileNo - 1)]; }

    // What opening a profile on the profile page does: the model's profile,
    // the stored index, the read-back into the model (and so the pages);
    // returns once the read is in.
    bool openProfile(int profileNo)
    {
        ConfigStore::instance().setValue(QStringLiteral("config"), QStringLiteral("currentConfigPageId"),
                                         profileNo - 1, ConfigScope{1, -1});
        if (!model.open(profileNo - 1) || !queue)
            return false;
        auto done = std::make_shared<bool>(false);
        readBackProfile(*queue, model, nullptr, [done](bool) { *done = true; });
        return QTest::qWaitFor([done] { return *done; }, 30000);
    }

    // Runs work on the fixture's queue and waits for its answer.
    bool runOnQueue(DeviceQueue::Work work)
    {
        auto result = std::make_shared<int>(-1);
        queue->submit(nullptr, std::move(work), [result](bool ok) { *result = ok ? 1 : 0; });
        return QTest::qWaitFor([result] { return *result >= 0; }, 30000) && *result == 1;
    }

    // A page save runs on the device queue and enables the button again on
    // the GUI thread when it is done.
    static bool waitForSave(QAbstractButton* saveButton)
    {
        QTest::qWait(0);
        if (!QTest::qWaitFor([saveButton] { return saveButton->isEnabled(); }, 30000))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    ProfileModel model;

private:
    QTemporaryDir dir;
    EmbeddedPad pad;
    std::unique_ptr<DeviceQueue> queue;   // made once the application exists

public:
    DeviceQueue& deviceQueue() { return *queue; }
};
