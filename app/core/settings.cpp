/*
 * Reads and writes the program's local files: values under [config] in user.ini, each profile's
 * INI with both sticks' fields and a [keymap] group, the style sheet text, and the XDG autostart
 * entry. The stickFields table binds each StickSettings member to its INI group, key and range
 * check. loadProfileIni, saveProfileIni and stickIniKey all walk that table, so they always agree
 * on names. Writable paths come from paths::writablePath.
 */
#include "settings.h"

#include "keytable.h"
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

// QSettings writes INI files through QSaveFile (temporary file and rename), so
// an interrupted write never leaves half a file.


namespace {

// What the stick page can hold in each field.
bool percent(int v) { return v >= 0 && v <= 100; }
bool onOff(int v) { return v == 0 || v == 1; }
bool shapeOrMode(int v) { return v >= 0 && v <= 2; }   // shape 0-2, curve mode 0-2
// 0 or a key code: one non-zero byte (media codes read as negative ints).
bool keyCodeOrNone(int v)
{
    // Counts the non-zero bytes of the 32-bit pattern. 0x41 and 0x4100 pass, 0x00010041 fails, and
    // -1 (0xFFFFFFFF) fails. A negative value such as 0x80000000 has one non-zero byte and passes.
    const quint32 code = quint32(v);
    int bytes = 0;
    for (int i = 0; i < 4; ++i)
        bytes += ((code >> (8 * i)) & 0xFF) != 0;
    return bytes <= 1;
}

// field is a pointer to member, so one table entry both reads and writes its StickSettings value.
struct FieldKey {
    const char* group;   // with "left" or "right" in front
    const char* key;
    int StickSettings::*field;
    bool (*valid)(int);
};

// Table order is the order saveProfileIni writes keys in. Each group gets the stick prefix in
// front.
const FieldKey stickFields[] = {
    {"RockerConfig", "startValue", &StickSettings::startValue, percent},
    {"RockerConfig", "endValue", &StickSettings::endValue, percent},
    {"RockerConfig", "reversalX", &StickSettings::reversalX, onOff},
    {"RockerConfig", "reversalY", &StickSettings::reversalY, onOff},
    {"RockerOther", "outDeadZone", &StickSettings::outDeadZone, shapeOrMode},
    {"RockerOther", "maxOutput", &StickSettings::maxOutput, percent},
    {"RockerOther", "Curve", &StickSettings::curve, shapeOrMode},
    {"RockerOther", "curveKey", &StickSettings::curveKey, keyCodeOrNone},
    {"RockerOther", "lineFix", &StickSettings::lineFix, onOff},
    {"RockerXConfig", "deadZone", &StickSettings::xDeadZone, percent},
    {"RockerXConfig", "sensitivity", &StickSettings::xSensitivity, percent},
    {"RockerXConfig", "x0", &StickSettings::xX0, percent},
    {"RockerXConfig", "x1", &StickSettings::xX1, percent},
    {"RockerXConfig", "reversal", &StickSettings::xReversal, onOff},
    // The Y groups use the key names x0 and x1 as well.
    {"RockerYConfig", "deadZone", &StickSettings::yDeadZone, percent},
    {"RockerYConfig", "sensitivity", &StickSettings::ySensitivity, percent},
    {"RockerYConfig", "x0", &StickSettings::yX0, percent},
    {"RockerYConfig", "x1", &StickSettings::yX1, percent},
    {"RockerYConfig", "reversal", &StickSettings::yReversal, onOff},
};

const char* const stickPrefix[2] = {"left", "right"};

// Example: stick 1 with the deadZone entry gives "rightRockerXConfig/deadZone", and QSettings
// reads the slash as a group separator.
QString groupKey(int stick, const FieldKey& f)
{
    return QLatin1String(stickPrefix[stick]) + QLatin1String(f.group) + QLatin1Char('/') + QLatin1String(f.key);
}

} // namespace

// Any stick other than 0 maps to the right prefix. A member not in the table, or a null one, gives
// an empty string.
QString stickIniKey(int stick, int StickSettings::*member)
{
    for (const FieldKey& f : stickFields) {
        if (f.field == member && member)
            return groupKey(stick == 0 ? 0 : 1, f);
    }
    return QString();
}

QString userIniPath()
{
    return paths::writablePath(QStringLiteral("config/user.ini"));
}

QString profileIniPath(int profileNo)
{
    return paths::writablePath(QStringLiteral("config/config%1.ini").arg(profileNo));
}

// The result is true even when the key is absent. value is then set to an empty string.
bool readUserSetting(const QString& key, QString& value)
{
    if (key.isEmpty())
        return false;
    QSettings ini(userIniPath(), QSettings::IniFormat);
    value = ini.value(QStringLiteral("config/") + key).toString();
    return true;
}

bool writeUserSetting(const QString& key, const QString& value)
{
    if (key.isEmpty() || value.isEmpty())
        return false;
    const QString path = userIniPath();
    paths::ensureParentDir(path);
    // QSettings writes the file when it is synced or destroyed.
    QSettings ini(path, QSettings::IniFormat);
    const QString name = QStringLiteral("config/") + key;
    // Every start stores its language: a file already saying so is not rewritten.
    if (ini.status() == QSettings::NoError && ini.value(name).toString() == value)
        return true;
    ini.setValue(name, value);
    // status() after sync() reports whether the write itself failed.
    ini.sync();
    return ini.status() == QSettings::NoError;
}

// A missing file leaves sticks untouched, and a field whose key is missing keeps the caller's
// value.
void loadProfileIni(int profileNo, StickSettings sticks[2])
{
    if (profileNo < 1 || profileNo > 4)
        return;
    const QString path = profileIniPath(profileNo);
    if (!QFileInfo::exists(path))
        return;
    QSettings ini(path, QSettings::IniFormat);
    for (int stick = 0; stick < 2; ++stick) {
        for (const FieldKey& f : stickFields) {
            const QString name = groupKey(stick, f);
            if (!ini.contains(name))
                continue;
            // Text that is not a number gives 0 from toInt. Every range check accepts 0, so such
            // text stores 0 rather than being skipped.
            const int value = ini.value(name).toString().trimmed().toInt();
            // A value the stick page could not have written is left out, as
            // if the key were missing: the page and the controller only take
            // values of its range.
            if (!f.valid(value)) {
                qWarning("%s: %s=%d is out of range, ignored", qPrintable(QFileInfo(path).fileName()),
                         qPrintable(name), value);
                continue;
            }
            sticks[stick].*(f.field) = value;
        }
    }
}

// Sets 19 keys for each of the two sticks. Other keys already in the file, such as [keymap], are
// kept.
void saveProfileIni(int profileNo, const StickSettings sticks[2])
{
    const QString path = profileIniPath(profileNo);
    paths::ensureParentDir(path);
    QSettings ini(path, QSettings::IniFormat);
    for (int stick = 0; stick < 2; ++stick) {
        for (const FieldKey& f : stickFields)
            ini.setValue(groupKey(stick, f), sticks[stick].*(f.field));
    }
}

// Each button stores the key name of its mapped code (value(1), 0 when missing). Buttons in the
// file but not in keyMap keep their old entries.
void saveKeyMapIni(int profileNo, const QMap<QString, QVector<int>>& keyMap)
{
    const QString path = profileIniPath(profileNo);
    paths::ensureParentDir(path);
    QSettings ini(path, QSettings::IniFormat);
    for (auto it = keyMap.cbegin(); it != keyMap.cend(); ++it)
        ini.setValue(QStringLiteral("keymap/") + it.key(), keyNameOf(quint32(it.value().value(1))));
}

QString styleSheetText()
{
    const QString relative = QStringLiteral("config/appstylesheet.qss");
    // A style sheet in the writable folder takes precedence over the shipped resource.
    QString path = paths::writablePath(relative);
    if (!QFileInfo::exists(path))
        path = paths::resourcePath(relative);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString autoStartFilePath()
{
    // The entry is <GenericConfigLocation>/autostart/<applicationName>.desktop.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + QCoreApplication::applicationName() + QStringLiteral(".desktop");
}

// Escaping happens in two layers: first shell-style quoting, then string escaping over the result.
// Example: "/opt/my app/run" has a space and becomes "\"/opt/my app/run\"", and a\b becomes "a\\b"
// inside quotes, then a\\\\b after doubling. "/x/50%" needs no quotes and becomes /x/50%%.
QString desktopExecArgument(const QString& argument)
{
    // Inside double quotes ", `, $ and \ take a backslash; then the whole value,
    // being a string, escapes each backslash again. % is doubled as a field code.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is written as "" so the Exec line still has an argument there.
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString arg;
    for (QChar c : argument) {
        if (needsQuotes && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                            c == QLatin1Char('\\')))
            arg += QLatin1Char('\\');
        arg += c;
    }
    if (needsQuotes)
        arg = QLatin1Char('"') + arg + QLatin1Char('"');
    // Doubling runs after quoting, so the backslashes added for quoting are doubled too.
    arg.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    arg.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return arg;
}

bool setAutoStart(bool enabled)
{
    const QString path = autoStartFilePath();
    // Disabling succeeds when no entry exists, and otherwise only if removal works.
    if (!enabled)
        return !QFileInfo::exists(path) || QFile::remove(path);

    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QString name = QCoreApplication::applicationName();
    // A newline in the name would start a new key line in the entry, so it becomes a space.
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Exec=%2 --minimized\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(name, desktopExecArgument(QCoreApplication::applicationFilePath()));
    // QSaveFile writes to a temporary file and replaces the entry only on commit(), whose result
    // is returned.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(entry.toUtf8());
    return file.commit();
}
