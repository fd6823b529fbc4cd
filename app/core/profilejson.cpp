/*
 * Moves one profile between the controller, a JSON object and a file on disk. Export reads the
 * profile fresh, builds the object by walking the profile and light field tables with putAt, and
 * writes it through QSaveFile under a timestamped name. Import runs the other way: readProfileFile
 * opens only a regular file, caps its size and parses it, then importProfileJson checks every
 * member against the same tables before assigning anything, so a refused file leaves the
 * ImportedProfile as it was. Each refusal is described in an ImportProblem: the kind, the dotted
 * member path, the value as the file writes it and, for ranges, min and max.
 */
#include "profilejson.h"

#include "keytable.h"
#include "profilefields.h"
#include "profilestore.h"

#include <karvonitepad.h>

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QLocale>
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
    // No path steps left: the value goes straight into the object reached.
    if (path.isEmpty()) {
        root.insert(key, value);
        return;
    }
    // The child is a copy, so it is filled and then inserted back; without that insert the nested
    // change would be lost. A missing step yields an empty object, which creates it: path
    // {"stick","left","stickX"} with key "deadZone" builds three nested objects.
    QJsonObject child = root.value(path.first()).toObject();
    putAt(child, path.mid(1), key, value);
    root.insert(path.first(), child);
}

// A value as the file writes it, for a message.
QString jsonText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String: return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    // Shortest form, so 3 prints as "3" and 2.5 as "2.5", as a reader of the file would see them.
    case QJsonValue::Double: return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Array: return QStringLiteral("[...]");
    case QJsonValue::Object: return QStringLiteral("{...}");
    default: return QString();
    }
}

// Fills *problem only when it is given and always returns false, so callers can write return
// refuse(...). min and max only matter for OutOfRange.
bool refuse(ImportProblem* problem, ImportProblem::Kind kind, const QStringList& member,
            const QJsonValue& value = QJsonValue::Undefined, qint64 min = 0, qint64 max = 0)
{
    if (problem) {
        problem->kind = kind;
        problem->member = member.join(QLatin1Char('.'));
        problem->value = jsonText(value);
        problem->min = min;
        problem->max = max;
    }
    return false;
}

// The object at path, or false (and why) when a step is missing or not an object.
bool objectAt(const QJsonObject& root, const QStringList& path, QJsonObject& out, ImportProblem* problem)
{
    QJsonObject current = root;
    // The reported member is the prefix up to the failing step: a file without "trigger" reports
    // "trigger", and "trigger": 5 reports NotObject at "trigger" with value 5.
    for (int i = 0; i < path.size(); ++i) {
        const QJsonValue next = current.value(path[i]);
        if (next.isUndefined())
            return refuse(problem, ImportProblem::Missing, path.mid(0, i + 1));
        if (!next.isObject())
            return refuse(problem, ImportProblem::NotObject, path.mid(0, i + 1), next);
        current = next.toObject();
    }
    out = current;
    return true;
}

// A present member that is an integral number within 32-bit signed range
// and the field's range. JSON numbers arrive as doubles; integers up to 2^53
// are exact there.
bool readField(const QJsonObject& object, const QStringList& path, int32_t min, int32_t max, int32_t& out,
               ImportProblem* problem)
{
    // Only the last path element is looked up here; object is what objectAt reached for the rest
    // of the path.
    const QJsonValue value = object.value(path.last());
    if (value.isUndefined())
        return refuse(problem, ImportProblem::Missing, path);
    const double d = value.toDouble();
    // A non-number converts to 0, but isDouble rejects it first. The order decides the kind: 1.5,
    // infinity and 3e10 are NotInteger, while a whole 32-bit number outside min-max is OutOfRange.
    if (!value.isDouble() || !std::isfinite(d) || d != std::floor(d) ||
        d < double(std::numeric_limits<int32_t>::min()) || d > double(std::numeric_limits<int32_t>::max()))
        return refuse(problem, ImportProblem::NotInteger, path, value);
    if (d < min || d > max)
        return refuse(problem, ImportProblem::OutOfRange, path, value, min, max);
    // Exact: d is whole and within int32_t range.
    out = int32_t(d);
    return true;
}

} // namespace

QJsonObject profileJson(const ProfileProperties& props, const ProfileModel::KeyMap& keyMap,
                        const LightProperties& light)
{
    QJsonObject root;
    QJsonObject keys;
    for (auto it = keyMap.cbegin(); it != keyMap.cend(); ++it) {
        // value(0) and value(1) give 0 for a short entry; a mapped code of 0 falls back to the
        // button's own code.
        const int own = it.value().value(0);
        const int mapped = it.value().value(1);
        keys.insert(it.key(), keyNameOf(quint32(mapped != 0 ? mapped : own)));
    }
    root.insert(QStringLiteral("key"), keys);

    // All but the last path element name the object chain; the last is the member key.
    for (const ProfileField& f : profileFields())
        putAt(root, f.path.mid(0, f.path.size() - 1), f.path.last(), props.values[f.index]);

    // All light members go into the one "light" object.
    for (const LightField& f : lightFields())
        putAt(root, {QStringLiteral("light")}, f.key, light.*f.member);
    return root;
}

bool exportProfileJson(QJsonObject& root, int profileNo)
{
    // A read the controller did not answer would leave zeros or stale values
    // that pass an import's checks later: no file rather than a wrong one.
    const ProfileRead read = readProfile(profileNo, true, true);
    if (!read.complete)
        return false;
    // keyMapOfRead turns the controller's code-to-code report into the per-button table
    // profileJson expects.
    root = profileJson(read.props, keyMapOfRead(read.keyMap), read.light);
    return true;
}

bool importProfileJson(const QJsonObject& root, ImportedProfile& out, ImportProblem* problem)
{
    const QString keyName = QStringLiteral("key");
    // Key members only have to be strings here; whether the names are known buttons and targets is
    // decided when the model applies the import.
    const QJsonValue keyValue = root.value(keyName);
    if (keyValue.isUndefined())
        return refuse(problem, ImportProblem::Missing, {keyName});
    if (!keyValue.isObject())
        return refuse(problem, ImportProblem::NotObject, {keyName}, keyValue);
    QMap<QString, QString> keys;
    const QJsonObject keyObject = keyValue.toObject();
    for (auto it = keyObject.constBegin(); it != keyObject.constEnd(); ++it) {
        if (!it.value().isString())
            return refuse(problem, ImportProblem::NotText, {keyName, it.key()}, it.value());
        keys.insert(it.key(), it.value().toString());
    }

    // A value the controller cannot hold would be cut to its byte on the wire:
    // refuse the file rather than store something else than it says.
    ProfileProperties props{};
    // Fields are checked in index order and the first failure wins. Values go into the local
    // props, so out is untouched on failure.
    for (const ProfileField& f : profileFields()) {
        QJsonObject object;
        if (!objectAt(root, f.path.mid(0, f.path.size() - 1), object, problem) ||
            !readField(object, f.path, f.min, f.max, props.values[f.index], problem))
            return false;
    }

    LightProperties light = {};
    QJsonObject lightObject;
    const QString lightName = QStringLiteral("light");
    if (!objectAt(root, {lightName}, lightObject, problem))
        return false;
    for (const LightField& f : lightFields()) {
        if (!readField(lightObject, {lightName, f.key}, f.min, f.max, light.*f.member, problem))
            return false;
    }

    // out is assigned only after every check passed, and a success resets *problem to None.
    out.props = props;
    out.keys = keys;
    out.light = light;
    if (problem)
        *problem = ImportProblem{};
    return true;
}

QString exportFileName(const QString& dir, int profileNo)
{
    // Local time to the second: two exports of one profile in the same second get the same name,
    // and the second replaces the first.
    return dir + QStringLiteral("/profile-%1-").arg(profileNo) +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")) + QStringLiteral(".json");
}

ExportResult writeProfileJson(const QString& dir, int profileNo, const QJsonObject& root, QString* path)
{
    // Without this check the name would start at "/".
    if (dir.isEmpty())
        return ExportResult::NotWritten;
    const QString target = exportFileName(dir, profileNo);
    const QByteArray data = QJsonDocument(root).toJson();
    QSaveFile file(target);
    // QSaveFile writes to a temporary file and only commit renames it over target, so a failed
    // open, a short write or a failed commit leaves no partial file there.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(data) != data.size() || !file.commit()) {
        qWarning("export profile failed: %s: %s", qPrintable(target), qPrintable(file.errorString()));
        return ExportResult::NotWritten;
    }
    if (path)
        *path = target;
    return ExportResult::Written;
}

ExportResult exportProfileFile(const QString& dir, int profileNo, QString* path)
{
    // Checked before the controller read, so an unset directory costs no device traffic.
    if (dir.isEmpty())
        return ExportResult::NotWritten;
    QJsonObject root;
    if (!exportProfileJson(root, profileNo)) {
        qWarning("export profile failed: the controller did not answer");
        return ExportResult::NotRead;
    }
    return writeProfileJson(dir, profileNo, root, path);
}

namespace {

// Opens filePath for reading only when it is a regular file. Opened without
// blocking first: a FIFO or a device would stall the window or never end.
bool openRegularFile(const QString& filePath, QFile& file)
{
    // O_NONBLOCK keeps open from waiting on a FIFO with no writer; fstat on the same descriptor
    // checks the file that was actually opened, not one found by a second lookup of the path.
    const int fd = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // AutoCloseHandle makes QFile close fd when it closes.
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

} // namespace

bool readProfileFile(const QString& filePath, ImportedProfile& out, ImportProblem* problem)
{
    ImportProblem ignored;
    // why always refers to a real object, so later steps assign without null checks; it is reset
    // first so no field of an earlier problem remains.
    ImportProblem& why = problem ? *problem : ignored;
    why = ImportProblem{};
    QFile file;
    if (!openRegularFile(filePath, file)) {
        why.kind = ImportProblem::Unreadable;
        return false;
    }
    // The size is checked before reading, and the read is capped in case the
    // file grows meanwhile.
    const QByteArray data = file.size() <= maxProfileJsonBytes ? file.read(maxProfileJsonBytes + 1) : QByteArray();
    if (file.size() > maxProfileJsonBytes || data.size() > maxProfileJsonBytes) {
        why.kind = ImportProblem::TooLarge;
        why.max = maxProfileJsonBytes;
        return false;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        why.kind = ImportProblem::NotJson;
        // offset is where the parser stopped in data.
        why.offset = error.offset;
        return false;
    }
    if (!document.isObject()) {
        why.kind = ImportProblem::NotObject;
        return false;
    }
    // &why carries the member-level reason to the caller's problem, or to the discarded local one.
    return importProfileJson(document.object(), out, &why);
}

bool importProfileFile(const QString& filePath, ProfileModel& model, ImportProblem* problem)
{
    ImportedProfile imported;
    if (!readProfileFile(filePath, imported, problem)) {
        qDebug("import profile failed");
        return false;
    }
    // The model only takes the values and marks sections edited; nothing is sent to the controller
    // here.
    model.applyImport(imported);
    qDebug("import profile success");
    return true;
}
