/*
 * Runs a virtual controller in this process over a private bus folder. start() creates a uniquely
 * named folder under the runtime or temp location, starts the controller on it with the public
 * fields as options, and only then sets KARVONITE_HID_BUS. Each later call goes through the
 * controller that start() kept.
 */
#include "embeddedpad.h"

#include "paths.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <virtual_controller.h>

struct EmbeddedPad::Impl {
    std::unique_ptr<QTemporaryDir> bus;
    std::unique_ptr<kvpad::VirtualController> pad;
};

EmbeddedPad::EmbeddedPad() : impl(new Impl) {}

EmbeddedPad::~EmbeddedPad()
{
    // The controller is stopped and dropped before impl goes. The bus folder is removed along with
    // impl, since QTemporaryDir deletes its folder when destroyed.
    if (impl->pad)
        impl->pad->stop();
    impl->pad.reset();
}

QString EmbeddedPad::defaultStatePath()
{
    // Kept with the user's data even in a portable copy: it stands for a
    // device, not for the program's settings.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/karvonite/virtual-controller.json");
}

bool EmbeddedPad::start(const QString& statePath, QString* error)
{
    if (impl->pad) {
        if (error)
            *error = QStringLiteral("already started");
        return false;
    }
    // The runtime folder is private to the user; fall back to the temp folder.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    // The X's become a unique suffix, so two processes never share a bus.
    impl->bus = std::make_unique<QTemporaryDir>(base + QStringLiteral("/karvonite-XXXXXX"));
    // A failed folder stays in impl->bus, so busDir() still returns its path, but the controller
    // is not started.
    if (!impl->bus->isValid()) {
        if (error)
            *error = QStringLiteral("cannot create the bus folder: ") + impl->bus->errorString();
        return false;
    }
    if (!statePath.isEmpty())
        paths::ensureParentDir(statePath);
    kvpad::VirtualController::Options options;
    options.busDir = QFile::encodeName(impl->bus->path()).toStdString();
    options.statePath = QFile::encodeName(statePath).toStdString();
    // startProfile and liveRateHz are read only here, so changing them after start() has no
    // effect.
    options.active = startProfile;
    options.liveRateHz = liveRateHz;
    auto pad = std::make_unique<kvpad::VirtualController>(options);
    std::string reason;
    if (!pad->start(&reason)) {
        if (error)
            *error = QString::fromStdString(reason);
        return false;
    }
    impl->pad = std::move(pad);
    // Set only after the controller is serving, so the library never finds a variable that points
    // at a dead bus.
    qputenv("KARVONITE_HID_BUS", QFile::encodeName(impl->bus->path()));
    return true;
}

bool EmbeddedPad::command(const QString& line, QString* error)
{
    // Not started: false, with error left untouched.
    if (!impl->pad)
        return false;
    std::string reason;
    const bool ok = impl->pad->command(line.toStdString(), &reason);
    if (!ok && error)
        *error = QString::fromStdString(reason);
    return ok;
}

QString EmbeddedPad::busDir() const
{
    return impl->bus ? impl->bus->path() : QString();
}

kvpad::VirtualController* EmbeddedPad::controller() const
{
    return impl->pad.get();
}
