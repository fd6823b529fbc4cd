#include "profilejson.h"

#include "gloal.h"
#include "keytable.h"
#include "pagehooks.h"
#include "profilefields.h"
#include "profilestore.h"

#include <karvonitepad.h>

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>

namespace {

// What the last successful import read, for applyProfileJson.
struct PendingImport {
    QMap<QString, QString> keys;   // button name -> target name
    LightProperties light = {};
    bool valid = false;
};
PendingImport pending;   // GUI thread

// Sets value at path (creating the objects on the way) in root.
void putAt(QJsonObject& root, const QStringList& path, const QString& key, int value)
{
    if (path.isEmpty()) {
        root.insert(key, value);
        return;
    }
    QJsonObject child = root.value(path.first()).toObject();
    putAt(child, path.mid(1), key, value);
    root.insert(path.first(), child);
}

// The object at path, or false when a step is missing or not an object.
bool objectAt(const QJsonObject& root, const QStringList& path, QJsonObject& out)
{
    QJsonObject current = root;
    for (const QString& step : path) {
        const QJsonValue next = current.value(step);
        if (!next.isObject())
            return false;
        current = next.toObject();
    }
    out = current;
    return true;
}

// A present member that is an integral number within 32-bit signed range.
// JSON numbers arrive as doubles; integers up to 2^53 are exact there.
bool readInt(const QJsonObject& object, const char* key, int32_t& out)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < double(std::numeric_limits<int32_t>::min()) ||
        d > double(std::numeric_limits<int32_t>::max()))
        return false;
    out = int32_t(d);
    return true;
}

// readInt plus the field's range.
bool readField(const QJsonObject& object, const QString& key, int32_t min, int32_t max, int32_t& out)
{
    int32_t value = 0;
    if (!readInt(object, qPrintable(key), value) || value < min || value > max)
        return false;
    out = value;
    return true;
}

} // namespace

bool exportProfileJson(QJsonObject& root)
{
    // A read the controller did not answer would leave zeros or stale values
    // that pass an import's checks later: no file rather than a wrong one.
    LightProperties light = {};
    if (!readProfileProperties(currentProfileNo, &light))
        return false;

    QJsonObject keys;
    for (auto it = keyMapTable.cbegin(); it != keyMapTable.cend(); ++it) {
        const int own = it.value().value(0);
        const int mapped = it.value().value(1);
        keys.insert(it.key(), keyNameOf(quint32(mapped != 0 ? mapped : own)));
    }
    root.insert(QStringLiteral("key"), keys);

    for (const ProfileField& f : profileFields())
        putAt(root, f.path.mid(0, f.path.size() - 1), f.path.last(), profileProps.values[f.index]);

    for (const LightField& f : lightFields())
        putAt(root, {QStringLiteral("light")}, f.key, light.*f.member);
    return true;
}

bool importProfileJson(const QJsonObject& root)
{
    const QJsonValue keyValue = root.value(QStringLiteral("key"));
    if (!keyValue.isObject())
        return false;
    QMap<QString, QString> keys;
    const QJsonObject keyObject = keyValue.toObject();
    for (auto it = keyObject.constBegin(); it != keyObject.constEnd(); ++it) {
        if (!it.value().isString())
            return false;
        keys.insert(it.key(), it.value().toString());
    }

    // A value the controller cannot hold would be cut to its byte on the wire:
    // refuse the file rather than store something else than it says.
    ProfileProperties props = profileProps;
    for (const ProfileField& f : profileFields()) {
        QJsonObject object;
        if (!objectAt(root, f.path.mid(0, f.path.size() - 1), object) ||
            !readField(object, f.path.last(), f.min, f.max, props.values[f.index]))
            return false;
    }

    LightProperties light = {};
    QJsonObject lightObject;
    if (!objectAt(root, {QStringLiteral("light")}, lightObject))
        return false;
    for (const LightField& f : lightFields()) {
        if (!readField(lightObject, f.key, f.min, f.max, light.*f.member))
            return false;
    }

    profileProps = props;
    pending.keys = keys;
    pending.light = light;
    pending.valid = true;
    return true;
}

LightProperties importedLight()
{
    return pending.light;
}

QMap<QString, QString> importedKeyMap()
{
    return pending.keys;
}

void applyProfileJson()
{
    if (!pending.valid)
        return;
    for (auto it = pending.keys.cbegin(); it != pending.keys.cend(); ++it) {
        auto entry = keyMapTable.find(it.key());
        auto target = keyCodeTable.constFind(it.value());
        if (entry != keyMapTable.end() && target != keyCodeTable.cend() && entry->size() >= 2)
            (*entry)[1] = int(target.value());
    }

    PageHooks& hooks = pageHooks();
    hooks.keyMapIcons();
    hooks.stick();
    hooks.trigger();
    hooks.motion();
    // "speed" is carried in the file but the lighting page does not take it.
    hooks.lightValues(pending.light.enabled != 0, pending.light.mode, pending.light.brightness,
                      colorToHex(pending.light.color));
    hooks.vibration(profileProps.values[fields::vibration.left], profileProps.values[fields::vibration.right]);
}

ExportResult exportProfileFile(const QString& dir, QString* path)
{
    if (dir.isEmpty())
        return ExportResult::NotWritten;
    const QString target =
        dir + QStringLiteral("/export_") + QDateTime::currentDateTime().toString(QStringLiteral("yyMMdd_hhmmss")) +
        QStringLiteral(".json");
    QJsonObject root;
    if (!exportProfileJson(root)) {
        qWarning("export profile failed: the controller did not answer");
        return ExportResult::NotRead;
    }
    const QByteArray data = QJsonDocument(root).toJson();
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(data) != data.size() || !file.commit()) {
        qWarning("export profile failed: %s: %s", qPrintable(target), qPrintable(file.errorString()));
        return ExportResult::NotWritten;
    }
    if (path)
        *path = target;
    return ExportResult::Written;
}

namespace {

// Opens filePath for reading only when it is a regular file. Opened without
// blocking first: a FIFO or a device would stall the window or never end.
bool openRegularFile(const QString& filePath, QFile& file)
{
    const int fd = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

} // namespace

bool importProfileFile(const QString& filePath)
{
    bool ok = false;
    QFile file;
    // The size is checked before reading, and the read is capped in case the
    // file grows meanwhile.
    if (openRegularFile(filePath, file) && file.size() <= maxProfileJsonBytes) {
        const QByteArray data = file.read(maxProfileJsonBytes + 1);
        if (data.size() <= maxProfileJsonBytes) {
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(data, &error);
            ok = error.error == QJsonParseError::NoError && document.isObject() &&
                 importProfileJson(document.object());
        }
    }
    if (ok) {
        applyProfileJson();
        qDebug("import profile success");
    } else {
        qDebug("import profile failed");
    }
    return ok;
}
