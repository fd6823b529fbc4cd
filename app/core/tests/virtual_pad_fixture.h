// For a test's initTestCase(): the program's files in a temporary folder,
// the virtual controller in this process with a chosen memory, and the device
// library started on it (the library looks for the bus at its first Init).
// PadFixture adds what the page tests do around it: the key tables, the
// profile model, its saver and the device queue the pages are handed, opening
// a profile as the profile page does, and a save as the window runs it.
#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <karvonitepad.h>

#include <controller_state.h>
#include <virtual_controller.h>

#include "device.h"
#include "devicequeue.h"
#include "embeddedpad.h"
#include "keytable.h"
#include "paths.h"
#include "pageservices.h"
#include "profilemodel.h"
#include "profilesaver.h"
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
        if (!saver)
            saver = std::make_unique<ProfileSaver>(model, *queue);
        return true;
    }

    // What the pages under test are handed: the fixture's model, saver and queue.
    PageServices services() const
    {
        return {queue.get(), nullptr, nullptr, const_cast<ProfileModel*>(&model), saver.get()};
    }

    // The same with the device object's parts beside them (live leases, the
    // feed, the calibration service); saves still go through the fixture.
    PageServices services(Device& device) const
    {
        PageServices s = servicesOf(device, const_cast<ProfileModel*>(&model));
        s.queue = queue.get();
        s.saver = saver.get();
        return s;
    }

    // What the window does with a page's save button (any page type with
    // saveRequested): the profile's edits are committed.
    template <class Page>
    void connectSave(Page* page)
    {
        QObject::connect(page, &Page::saveRequested, page, [this] { saver->commit(); });
    }

    // Commits the model's edits as the window does and waits for the outcome.
    bool commit(ProfileSaver::Outcome* outcome = nullptr)
    {
        auto result = std::make_shared<std::pair<bool, ProfileSaver::Outcome>>();
        saver->commit([result](const ProfileSaver::Outcome& o) { *result = {true, o}; });
        if (!QTest::qWaitFor([result] { return result->first; }, 30000))
            return false;
        if (outcome)
            *outcome = result->second;
        return result->second.succeeded();
    }

    // A save started (by a page's save button) has been answered.
    bool waitForSave()
    {
        QTest::qWait(0);
        if (!QTest::qWaitFor([this] { return !saver->running() && !queue->busy(); }, 30000))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    bool command(const QString& line, QString* why) { return pad.command(line, why); }
    kvpad::VirtualController* controller() const { return pad.controller(); }
    kvpad::Profile profile(int profileNo) const { return controller()->snapshot().profiles[size_t(profileNo - 1)]; }

    // What opening a profile on the profile page does: the model's profile,
    // the read-back into the model (and so the pages); returns once the read
    // is in, whether it arrived in full.
    bool openProfile(int profileNo)
    {
        if (!model.open(profileNo - 1) || !queue)
            return false;
        auto done = std::make_shared<int>(-1);
        readBackProfile(*queue, model, nullptr, [done](bool complete) { *done = complete ? 1 : 0; });
        return QTest::qWaitFor([done] { return *done >= 0; }, 30000) && *done == 1;
    }

    // Runs work on the fixture's queue and waits for its answer.
    bool runOnQueue(DeviceQueue::Work work)
    {
        auto result = std::make_shared<int>(-1);
        queue->submit(nullptr, std::move(work), [result](bool ok) { *result = ok ? 1 : 0; });
        return QTest::qWaitFor([result] { return *result >= 0; }, 30000) && *result == 1;
    }

    // A save that disables its button while it runs (the macro editor's)
    // is answered when the button is enabled again.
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
    std::unique_ptr<ProfileSaver> saver;  // with the queue

public:
    DeviceQueue& deviceQueue() { return *queue; }
    ProfileSaver& profileSaver() { return *saver; }
};
