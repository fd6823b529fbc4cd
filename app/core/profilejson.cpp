#include "profilejson.h"

#include "keytable.h"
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

QJsonObject profileJson(const ProfileProperties& props, const ProfileModel::KeyMap& keyMap,
                        const LightProperties& light)
{
    QJsonObject root;
    QJsonObject keys;
    for (auto it = keyMap.cbegin(); it != keyMap.cend(); ++it) {
        const int own = it.value().value(0);
        const int mapped = it.value().value(1);
        keys.insert(it.key(), keyNameOf(quint32(mapped != 0 ? mapped : own)));
    }
    root.insert(QStringLiteral("key"), keys);

    for (const ProfileField& f : profileFields())
        putAt(root, f.path.mid(0, f.path.size() - 1), f.path.last(), props.values[f.index]);

    for (const LightField& f : lightFields())
        putAt(root, {QStringLiteral("light")}, f.key, light.*f.member);
    return root;
}

bool exportProfileJson(QJsonObject& root, int profileNo, const ProfileModel::KeyMap& keyMap)
{
    // A read the controller did not answer would leave zeros or stale values
    // that pass an import's checks later: no file rather than a wrong one.
    const ProfileRead read = readProfile(profileNo, false, true);
    if (!read.complete)
        return false;
    root = profileJson(read.props, keyMap, read.light);
    return true;
}

bool importProfileJson(const QJsonObject& root, ImportedProfile& out)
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
    ProfileProperties props{};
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

    out.props = props;
    out.keys = keys;
    out.light = light;
    return true;
}

QString exportFileName(const QString& dir)
{
    return dir + QStringLiteral("/export_") + QDateTime::currentDateTime().toString(QStringLiteral("yyMMdd_hhmmss")) +
           QStringLiteral(".json");
}

ExportResult writeProfileJson(const QString& dir, const QJsonObject& root, QString* path)
{
    if (dir.isEmpty())
        return ExportResult::NotWritten;
    const QString target = exportFileName(dir);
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

ExportResult exportProfileFile(const QString& dir, int profileNo, const ProfileModel::KeyMap& keyMap, QString* path)
{
    if (dir.isEmpty())
        return ExportResult::NotWritten;
    QJsonObject root;
    if (!exportProfileJson(root, profileNo, keyMap)) {
        qWarning("export profile failed: the controller did not answer");
        return ExportResult::NotRead;
    }
    return writeProfileJson(dir, root, path);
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

bool readProfileFile(const QString& filePath, ImportedProfile& out)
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
                 importProfileJson(document.object(), out);
        }
    }
    return ok;
}

bool importProfileFile(const QString& filePath, ProfileModel& model)
{
    ImportedProfile imported;
    if (!readProfileFile(filePath, imported)) {
        qDebug("import profile failed");
        return false;
    }
    model.applyImport(imported);
    qDebug("import profile success");
    return true;
}
