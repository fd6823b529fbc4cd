#include "profilejson.h"

#include "gloal.h"
#include "keytable.h"
#include "pagehooks.h"
#include "profilestore.h"

#include <karvonitepad.h>

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QMap>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace {

const char* const triggerKeys[] = {"startValue", "stopValue", "x0", "x1", "y0", "y1", "enableMacro", "macroThreshold"};
const char* const stickXKeys[] = {"deadZone", "sensitivity", "x0", "x1", "reverseX"};
const char* const stickYKeys[] = {"deadZone", "sensitivity", "y0", "y1", "reverseY"};
const char* const stickOtherKeys[] = {"shapeDeadZone", "outputMaxValue", "curveApplication", "curveApplicationKey",
                                      "lineCorrection"};
const char* const motionKeys[] = {"sensitivity", "reverseY", "enabled", "enableMapping",
                                  "triggerMode", "deadZone", "mappingMode", "triggerKey"};
const char* const vibrationKeys[] = {"left", "right"};
const char* const lightKeys[] = {"enabled", "brightness", "speed", "mode", "color"};

// One block of consecutive profileProps fields under one JSON path.
struct Block {
    QStringList path;
    const char* const* keys;
    int count;
    int first;   // index of the first field in profileProps
};

// In the order the import reads them.
const QVector<Block>& blocks()
{
    static const QVector<Block> list = {
        {{"trigger", "left"}, triggerKeys, 8, 0},
        {{"trigger", "right"}, triggerKeys, 8, 8},
        {{"stick", "left", "other"}, stickOtherKeys, 5, 46},
        {{"stick", "right", "other"}, stickOtherKeys, 5, 51},
        {{"stick", "left", "stickX"}, stickXKeys, 5, 16},
        {{"stick", "right", "stickX"}, stickXKeys, 5, 26},
        {{"stick", "left", "stickY"}, stickYKeys, 5, 21},
        {{"stick", "right", "stickY"}, stickYKeys, 5, 31},
        {{"motionSensing"}, motionKeys, 8, 38},
        {{"vibration"}, vibrationKeys, 2, 36},
    };
    return list;
}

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

} // namespace

void exportProfileJson(QJsonObject& root)
{
    GetPropertiesByProfileIndex(currentProfileNo, &profileProps);

    QJsonObject keys;
    for (auto it = keyMapTable.cbegin(); it != keyMapTable.cend(); ++it) {
        const int own = it.value().value(0);
        const int mapped = it.value().value(1);
        keys.insert(it.key(), keyNameOf(quint32(mapped != 0 ? mapped : own)));
    }
    root.insert(QStringLiteral("key"), keys);

    for (const Block& block : blocks()) {
        for (int i = 0; i < block.count; ++i)
            putAt(root, block.path, QLatin1String(block.keys[i]), profileProps.values[block.first + i]);
    }

    // Without a controller the record stays zero and the file is still written.
    LightProperties light = {};
    GetLightProperty(&light);
    const int32_t lightValues[] = {light.enabled, light.brightness, light.speed, light.mode, light.color};
    for (int i = 0; i < 5; ++i)
        putAt(root, {QStringLiteral("light")}, QLatin1String(lightKeys[i]), lightValues[i]);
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

    ProfileProperties props = profileProps;
    for (const Block& block : blocks()) {
        QJsonObject object;
        if (!objectAt(root, block.path, object))
            return false;
        for (int i = 0; i < block.count; ++i) {
            if (!readInt(object, block.keys[i], props.values[block.first + i]))
                return false;
        }
    }

    LightProperties light = {};
    QJsonObject lightObject;
    if (!objectAt(root, {QStringLiteral("light")}, lightObject))
        return false;
    int32_t* const lightFields[] = {&light.enabled, &light.brightness, &light.speed, &light.mode, &light.color};
    for (int i = 0; i < 5; ++i) {
        if (!readInt(lightObject, lightKeys[i], *lightFields[i]))
            return false;
    }

    profileProps = props;
    pending.keys = keys;
    pending.light = light;
    pending.valid = true;
    return true;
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
    hooks.vibration(profileProps.values[36], profileProps.values[37]);
}

QString exportProfileFile(const QString& dir)
{
    if (dir.isEmpty())
        return QString();
    const QString path =
        dir + QStringLiteral("/export_") + QDateTime::currentDateTime().toString(QStringLiteral("yyMMdd_hhmmss")) +
        QStringLiteral(".json");
    QJsonObject root;
    exportProfileJson(root);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return QString();
    file.write(QJsonDocument(root).toJson());
    if (!file.commit()) {
        qWarning() << "export profile failed:" << path;
        return QString();
    }
    return path;
}

bool importProfileFile(const QString& filePath)
{
    bool ok = false;
    QFile file(filePath);
    // The size is checked before reading, and the read is capped in case the
    // file grows meanwhile.
    if (file.open(QIODevice::ReadOnly) && file.size() <= maxProfileJsonBytes) {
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
