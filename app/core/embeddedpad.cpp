#include "embeddedpad.h"

#include "paths.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef KP_HAVE_VIRTUALPAD
#include <virtual_controller.h>
#endif

struct EmbeddedPad::Impl {
    std::unique_ptr<QTemporaryDir> bus;
#ifdef KP_HAVE_VIRTUALPAD
    std::unique_ptr<kvpad::VirtualController> pad;
#endif
};

EmbeddedPad::EmbeddedPad() : impl(new Impl) {}

EmbeddedPad::~EmbeddedPad()
{
#ifdef KP_HAVE_VIRTUALPAD
    if (impl->pad)
        impl->pad->stop();
    impl->pad.reset();
#endif
}

bool EmbeddedPad::available()
{
#ifdef KP_HAVE_VIRTUALPAD
    return true;
#else
    return false;
#endif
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
#ifdef KP_HAVE_VIRTUALPAD
    if (impl->pad) {
        if (error)
            *error = QStringLiteral("already started");
        return false;
    }
    // The runtime folder is private to the user; fall back to the temp folder.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    impl->bus = std::make_unique<QTemporaryDir>(base + QStringLiteral("/karvonite-XXXXXX"));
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
    auto pad = std::make_unique<kvpad::VirtualController>(options);
    std::string reason;
    if (!pad->start(&reason)) {
        if (error)
            *error = QString::fromStdString(reason);
        return false;
    }
    impl->pad = std::move(pad);
    qputenv("KARVONITE_HID_BUS", QFile::encodeName(impl->bus->path()));
    return true;
#else
    Q_UNUSED(statePath);
    if (error)
        *error = QStringLiteral("this build has no virtual controller");
    return false;
#endif
}

bool EmbeddedPad::command(const QString& line, QString* error)
{
#ifdef KP_HAVE_VIRTUALPAD
    if (!impl->pad)
        return false;
    std::string reason;
    const bool ok = impl->pad->command(line.toStdString(), &reason);
    if (!ok && error)
        *error = QString::fromStdString(reason);
    return ok;
#else
    Q_UNUSED(line);
    Q_UNUSED(error);
    return false;
#endif
}

QString EmbeddedPad::busDir() const
{
    return impl->bus ? impl->bus->path() : QString();
}

kvpad::VirtualController* EmbeddedPad::controller() const
{
#ifdef KP_HAVE_VIRTUALPAD
    return impl->pad.get();
#else
    return nullptr;
#endif
}
