#include "ctl.h"

#include "device.h"
#include "devicecommands.h"
#include "devicediagnosis.h"
#include "devicequeue.h"
#include "devicewrite.h"
#include "doctor.h"
#include "escape.h"
#include "firmwarecheck.h"
#include "keywords.h"
#include "keytable.h"
#include "livefeed.h"
#include "profilefields.h"
#include "profilejson.h"
#include "profilestore.h"
#include "startup.h"
#include "threads.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSocketNotifier>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <deque>

namespace {

// Messages carry names from arguments and files: shown escaped, whole.
void fail(const QString& message)
{
    std::fprintf(stderr, "karvonitectl: %s\n", qPrintable(escapeControls(message)));
}

// A profile number 1-4 from text, or 0.
int profileArg(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 1 && n <= 4 ? n : 0;
}

// Profile number 1-4 of a command's first argument; 0 after saying why.
int needProfile(const QString& text)
{
    const int n = profileArg(text);
    if (!n)
        fail(QStringLiteral("profile must be 1-4, not %1").arg(text));
    return n;
}

bool answers(IdentityRecord* identity = nullptr);

// The controller answers at all; false after saying it did not.
bool needAnswer()
{
    if (answers())
        return true;
    fail(QStringLiteral("the controller did not answer"));
    return false;
}

// Whether the controller answers at all (its identity).
bool answers(IdentityRecord* identity)
{
    IdentityRecord record{};
    const bool ok = devicecommands::identity(record);
    if (identity)
        *identity = record;
    return ok;
}

// The profile the tool works on.
ProfileModel& profile()
{
    static ProfileModel model;
    return model;
}

// Reads profile n (properties, turbo table, key map) into the model; false
// when any part of it did not arrive whole (the model then keeps all it
// held).
bool loadProfile(int n)
{
    return profile().applyRead(readProfile(n, true, false, profile().profileProps()));
}

void notReadInFull(int n, const QString& consequence)
{
    fail(QStringLiteral("profile %1 could not be read in full: the controller's answer was missing or incomplete; %2")
             .arg(n)
             .arg(consequence));
}

QJsonObject turboJson()
{
    QJsonObject turbo;
    const ProfileModel::TurboTable& turboTable = profile().turboTable();
    for (auto it = turboTable.cbegin(); it != turboTable.cend(); ++it) {
        const QString name = keyNameOf(it.key());
        if (!name.isEmpty())
            turbo.insert(name, QJsonObject{{"mode", it.value().first}, {"speed", it.value().second}});
    }
    return turbo;
}

// Reads a whole file, or standard input for "-". Only regular files (and
// whatever stdin is): a FIFO named as FILE would block for ever.
bool readInput(const QString& path, QByteArray& data, QString* why)
{
    QFile file;
    if (path == QLatin1String("-")) {
        if (!file.open(stdin, QIODevice::ReadOnly)) {
            *why = QStringLiteral("cannot read standard input");
            return false;
        }
    } else {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            *why = fd < 0 ? QStringLiteral("cannot open %1").arg(path)
                          : QStringLiteral("%1 is not a regular file").arg(path);
            return false;
        }
        file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    }
    data = file.read(maxProfileJsonBytes + 1);
    if (data.size() > maxProfileJsonBytes) {
        *why = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxProfileJsonBytes);
        return false;
    }
    return true;
}

// An export's target before anything is read: standard output ("-"), a
// regular file or a new one in an existing folder. Anything else is refused:
// the rename that replaces the file would put a regular file in place of a
// device or a FIFO, and writing into a FIFO waits for a reader.
bool checkOutput(const QString& path, QString* why)
{
    if (path == QLatin1String("-"))
        return true;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            *why = QStringLiteral("%1 is not a regular file").arg(path);
            return false;
        }
        return true;
    }
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir()) {
        *why = QStringLiteral("cannot write %1: no folder %2").arg(path, folder.filePath());
        return false;
    }
    return true;
}

// Writes data to standard output or, through a temporary file and a rename,
// to path: the old file stays whole until the new one is complete.
bool writeOutput(const QString& path, const QByteArray& data, QString* why)
{
    if (path == QLatin1String("-")) {
        std::fflush(stdout);
        for (qint64 done = 0; done < data.size();) {
            const ssize_t n = ::write(STDOUT_FILENO, data.constData() + done, size_t(data.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                *why = QStringLiteral("cannot write standard output: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
                return false;
            }
            done += n;
        }
        return true;
    }
    // Again: the target may have changed while the controller was read.
    if (!checkOutput(path, why))
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
        *why = QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}

// ---- commands ----

int cmdList()
{
    IdentityRecord identity{};
    const bool answered = answers(&identity);
    KpDeviceInfo info{};
    devicecommands::deviceInfo(info);
    std::printf("%04x:%04x %s firmware %s\n", info.vendorId, info.productId,
                qPrintable(escapeControls(QFile::decodeName(info.path))),
                answered ? qPrintable(firmwareVersionText(identity.version)) : "unknown (no answer)");
    return answered ? kExitDone : kExitNoAnswer;
}

int cmdInfo()
{
    IdentityRecord identity{};
    if (!answers(&identity)) {
        fail(QStringLiteral("the controller did not answer"));
        return kExitNoAnswer;
    }
    const int active = devicecommands::activeProfile();
    LightProperties light{};
    const bool lit = devicecommands::readLight(light);
    std::printf("project %06x\nfirmware %s\nhardware %06x\n", identity.project,
                qPrintable(firmwareVersionText(identity.version)), identity.hardwareVersion);
    if (active > 0)
        std::printf("active profile %d\n", active);
    if (lit)
        std::printf("light %s, mode %d, brightness %d, colour %s\n", light.enabled ? "on" : "off", light.mode,
                    light.brightness, qPrintable(colorToHex(light.color)));
    // The controller has no query for its sleep time; the program sets it.
    std::printf("sleep time: set with the program's settings (the controller does not report it)\n");
    return active > 0 && lit ? kExitDone : kExitNoAnswer;
}

int cmdProfileActive()
{
    const int active = devicecommands::activeProfile();
    if (active == 0) {
        fail(QStringLiteral("the controller did not answer"));
        return kExitNoAnswer;
    }
    std::printf("%d\n", active);
    return kExitDone;
}

int cmdProfileExport(int n, const QString& path)
{
    if (!needAnswer())
        return kExitNoAnswer;
    QJsonObject root;
    if (!loadProfile(n) || !exportProfileJson(root, n)) {
        notReadInFull(n, QStringLiteral("nothing was written"));
        return kExitNoAnswer;
    }
    root.insert(QStringLiteral("turbo"), turboJson());
    QString why;
    if (!writeOutput(path, QJsonDocument(root).toJson(), &why)) {
        fail(why);
        return kExitBadFile;
    }
    return kExitDone;
}

// The strict reading of a file for import: everything the program's import
// checks, plus known names only (the program skips unknown ones; a script
// should hear of them).
bool checkImport(const QJsonObject& root, QMap<quint32, QPair<int, int>>& turbo, QString* why)
{
    ImportedProfile imported;
    if (!importProfileJson(root, imported)) {
        *why = QStringLiteral("a member is missing, not an integer, or out of range");
        return false;
    }
    const QMap<QString, QString> keys = imported.keys;
    const ProfileModel::KeyMap buttons = defaultKeyMap();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (!buttons.contains(it.key())) {
            *why = QStringLiteral("unknown button \"%1\"").arg(it.key());
            return false;
        }
        if (!keyCodeTable.contains(it.value())) {
            *why = QStringLiteral("unknown key \"%1\" for button %2").arg(it.value(), it.key());
            return false;
        }
    }
    const QJsonValue turboValue = root.value(QStringLiteral("turbo"));
    if (turboValue.isUndefined())
        return true;
    if (!turboValue.isObject()) {
        *why = QStringLiteral("\"turbo\" is not an object");
        return false;
    }
    const QJsonObject t = turboValue.toObject();
    for (auto it = t.constBegin(); it != t.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const int mode = entry.value(QStringLiteral("mode")).toInt(-1);
        const int speed = entry.value(QStringLiteral("speed")).toInt(-1);
        if (!keyCodeTable.contains(it.key()) || keyCodeTable.value(it.key()) > 0xFF || mode < 0 || mode > 2 ||
            speed < 0 || speed > 255) {
            *why = QStringLiteral("bad turbo entry \"%1\"").arg(it.key());
            return false;
        }
        turbo.insert(keyCodeTable.value(it.key()), qMakePair(mode, speed));
    }
    return true;
}

// Lines naming what the controller holds differently from what was written.
QStringList differences(const ProfileProperties& wanted, const QMap<QString, QVector<int>>& keys,
                        const LightProperties& light, const QMap<quint32, QPair<int, int>>& turbo)
{
    QStringList out;
    const ProfileProperties& profileProps = profile().profileProps();
    const ProfileModel::KeyMap& keyMapTable = profile().keyMapTable();
    const ProfileModel::TurboTable& turboTable = profile().turboTable();
    for (const ProfileField& f : profileFields()) {
        if (f.index == fields::motion.reverseY)
            continue;   // not written
        int want = wanted.values[f.index];
        if (f.index == fields::vibration.left || f.index == fields::vibration.right)
            want = vibrationLevel(want) * 25;
        if (profileProps.values[f.index] != want)
            out << QStringLiteral("%1: wrote %2, reads %3").arg(f.pathText()).arg(want).arg(profileProps.values[f.index]);
    }
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (keyMapTable.value(it.key()).value(1) != it.value().value(1))
            out << QStringLiteral("key.%1: wrote %2, reads %3")
                       .arg(it.key(), keyNameOf(quint32(it.value().value(1))),
                            keyNameOf(quint32(keyMapTable.value(it.key()).value(1))));
    }
    LightProperties now{};
    // No window to keep answering: the read runs on this thread.
    if (!devicecommands::readLight(now))
        out << QStringLiteral("light: could not be read back");
    for (const LightField& f : lightFields()) {
        if (light.*f.member != now.*f.member)
            out << QStringLiteral("light.%1: wrote %2, reads %3").arg(f.key).arg(light.*f.member).arg(now.*f.member);
    }
    for (auto it = turbo.cbegin(); it != turbo.cend(); ++it) {
        if (turboTable.value(it.key()) != it.value())
            out << QStringLiteral("turbo.%1: wrote %2/%3, reads %4/%5")
                       .arg(keyNameOf(it.key()))
                       .arg(it.value().first)
                       .arg(it.value().second)
                       .arg(turboTable.value(it.key()).first)
                       .arg(turboTable.value(it.key()).second);
    }
    return out;
}

// Writes the model (fields, key map, vibration) and light/turbo into profile
// n in one bracket; false when a call was not confirmed (the calls after it
// were not made, but the bracket was closed).
bool writeProfile(int n, const LightProperties& light, const QMap<quint32, QPair<int, int>>& turbo)
{
    const StickSettings sticks[2] = {profile().stickSettings(0), profile().stickSettings(1)};
    const ProfileProperties record = profile().profileProps();
    const ProfileModel::KeyMap keys = profile().keyMapTable();
    // No window to keep answering: the save runs on this thread.
    return devicecommands::saveInBracket(n, n - 1, [&](SaveContext& context) {
        sendKeyMapSetters(context, keys);
        sendStickSettings(context, sticks);
        sendTriggerSettings(context, record);
        sendMotionSettings(context, record);
        sendLight(context, light);
        sendTurboSettings(context, turbo);
        sendVibrationSettings(context, record);
    });
}

// Reads profile n back and compares; prints the differences.
int confirm(int n, const ProfileProperties& wanted, const QMap<QString, QVector<int>>& keys,
            const LightProperties& light, const QMap<quint32, QPair<int, int>>& turbo)
{
    if (!loadProfile(n)) {
        notReadInFull(n, QStringLiteral("what was written is not confirmed"));
        return kExitNoAnswer;
    }
    const QStringList diff = differences(wanted, keys, light, turbo);
    for (const QString& d : diff)
        fail(QStringLiteral("profile %1 differs after writing: %2").arg(n).arg(d));
    return diff.isEmpty() ? kExitDone : kExitNoAnswer;
}

// root was checked whole (checkImport) before the controller was looked for.
int cmdProfileImport(int n, const QJsonObject& root, const QMap<quint32, QPair<int, int>>& turbo)
{
    // Buttons the file does not name keep the controller's mapping: read
    // the profile first, then lay the file over it.
    if (!needAnswer())
        return kExitNoAnswer;
    if (!loadProfile(n)) {
        notReadInFull(n, QStringLiteral("nothing was written"));
        return kExitNoAnswer;
    }
    ImportedProfile imported;
    importProfileJson(root, imported);
    profile().applyImport(imported);
    const ProfileProperties wanted = profile().profileProps();
    const auto keys = profile().keyMapTable();
    const LightProperties light = imported.light;
    if (!writeProfile(n, light, turbo)) {
        fail(QStringLiteral("the controller did not confirm every setting of profile %1").arg(n));
        return kExitNoAnswer;
    }
    return confirm(n, wanted, keys, light, turbo);
}

int cmdMap(int n, const QString& button, const QString& key)
{
    if (!needAnswer())
        return kExitNoAnswer;
    // The whole key map is written back: only one that was read in full.
    if (!loadProfile(n)) {
        notReadInFull(n, QStringLiteral("nothing was written"));
        return kExitNoAnswer;
    }
    profile().setMappedKey(button, int(keyCodeTable.value(key)));
    const auto keys = profile().keyMapTable();
    const bool confirmed = devicecommands::saveInBracket(
        n, n - 1, [&keys](SaveContext& context) { sendKeyMapSetters(context, keys); });
    if (!confirmed) {
        fail(QStringLiteral("the controller did not confirm the mapping"));
        return kExitNoAnswer;
    }
    if (!loadProfile(n)) {
        notReadInFull(n, QStringLiteral("the mapping is not confirmed"));
        return kExitNoAnswer;
    }
    if (profile().keyMapTable().value(button) != keys.value(button)) {
        fail(QStringLiteral("profile %1 maps %2 to %3 after writing, not %4")
                 .arg(n)
                 .arg(button, keyNameOf(quint32(profile().mappedKey(button))), key));
        return kExitNoAnswer;
    }
    return kExitDone;
}

// ---- watch ----

// Live bits of the displayed buttons and their names.
const struct {
    quint32 bit;
    const char* name;
} kLiveButtons[] = {{0x1, "A"},       {0x2, "B"},       {0x4, "X"},      {0x8, "Y"},          {0x40, "LFT"},
                    {0x80, "RGT"},    {0x100, "UP"},    {0x200, "DOWN"}, {0x800, "START"},    {0x1000, "LB"},
                    {0x2000, "LT"},   {0x4000, "L3"},   {0x8000, "RB"},  {0x10000, "RT"},     {0x20000, "R3"},
                    {0x100000, "BACK"}, {0x800000, "HOME"}, {0x10000000, "FN"}};

// The lines of live input, waiting for standard output. The live feed hands
// the values over on the main thread, which alone writes the lines, and only
// when standard output can take a write: when nobody reads it, the queue
// fills and its oldest lines are dropped and counted (the newest say where
// the controller is now), so a termination signal still ends the tool.
// Main thread only.
class LiveLines {
public:
    // A few seconds of live input at the controller's usual rate.
    static constexpr size_t kLimit = 512;

    // Takes no more lines. Returns the lines not printed: those dropped and
    // those still waiting.
    quint64 close()
    {
        accepting = false;
        const quint64 lost = dropped + lines.size();
        lines.clear();
        return lost;
    }

    // Whole lines, oldest first, at most maxBytes unless the first line
    // alone is longer; empty when none waits.
    QByteArray take(int maxBytes)
    {
        QByteArray out;
        while (!lines.empty() && (out.isEmpty() || out.size() + lines.front().size() <= maxBytes)) {
            out += lines.front();
            lines.pop_front();
        }
        return out;
    }
    quint64 droppedLines() const { return dropped; }
    bool waiting() const { return !lines.empty(); }

    // One line for each value that changed; true when a line was added.
    bool buttons(uint32_t mask)
    {
        if (mask == lastButtons)
            return false;
        lastButtons = mask;
        QByteArray names;
        for (const auto& b : kLiveButtons) {
            if (mask & b.bit)
                names += QByteArray(" ") + b.name;
        }
        return push(QByteArray("buttons 0x") + QByteArray::number(mask, 16).rightJustified(8, '0') + names + '\n');
    }
    // which: 0 left, 1 right.
    bool trigger(int which, int value)
    {
        const int i = which ? 1 : 0;
        if (lastTrigger[i] == value)
            return false;
        lastTrigger[i] = value;
        return push(QByteArray("trigger ") + (i ? 'R' : 'L') + ' ' + QByteArray::number(value) + '\n');
    }
    bool stick(int which, int x, int y)
    {
        const int i = which ? 1 : 0;
        if (lastStick[i][0] == x && lastStick[i][1] == y)
            return false;
        lastStick[i][0] = x;
        lastStick[i][1] = y;
        return push(QByteArray("stick ") + (i ? 'R' : 'L') + ' ' + QByteArray::number(x) + ' ' +
                    QByteArray::number(y) + '\n');
    }

private:
    bool push(QByteArray line)
    {
        if (!accepting)
            return false;
        if (lines.size() >= kLimit) {
            lines.pop_front();
            ++dropped;
        }
        lines.push_back(std::move(line));
        return true;
    }

    std::deque<QByteArray> lines;
    quint64 dropped = 0;
    bool accepting = true;
    quint32 lastButtons = 0xFFFFFFFF;
    int lastStick[2][2] = {{-1, -1}, {-1, -1}};
    int lastTrigger[2] = {-1, -1};
};

int cmdWatch()
{
    // Standard output is written only when it can take a write: a write of
    // at most PIPE_BUF bytes into a pipe that is not full never waits, so
    // the main thread stays free for the termination signal even when
    // nobody reads.
    LiveLines lines;
    QSocketNotifier writable(STDOUT_FILENO, QSocketNotifier::Write);
    writable.setEnabled(false);
    bool started = false;   // the first line, "watching", is out
    QByteArray pending;     // taken from the queue, not yet written
    QString writeError;
    bool dropsTold = false;
    auto added = [&](bool line) {
        if (!line || !started)
            return;
        if (writeError.isEmpty())
            writable.setEnabled(true);
        if (!dropsTold && lines.droppedLines() > 0) {
            dropsTold = true;
            fail(QStringLiteral("the output is not being read: dropping live input lines"));
        }
    };
    // The device object the window's pages use: the same live feed (its
    // transitions and coalescing) and the same device queue. Connected
    // before live mode starts, so the first report is printed too.
    Device device;
    LiveFeed& feed = device.feed();
    QObject::connect(&feed, &LiveFeed::buttonsChanged, &writable,
                     [&](quint32 mask) { added(lines.buttons(mask)); });
    QObject::connect(&feed, &LiveFeed::triggerMoved, &writable,
                     [&](int code, int value) { added(lines.trigger(code, value)); });
    QObject::connect(&feed, &LiveFeed::stickMoved, &writable,
                     [&](int stick, int x, int y) { added(lines.stick(stick, x, y)); });
    QObject::connect(&writable, &QSocketNotifier::activated, &writable, [&] {
        if (pending.isEmpty())
            pending = lines.take(PIPE_BUF);
        if (pending.isEmpty()) {
            writable.setEnabled(false);
            return;
        }
        const ssize_t n = ::write(STDOUT_FILENO, pending.constData(), size_t(pending.size()));
        if (n > 0) {
            pending.remove(0, int(n));
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            writeError = QString::fromLocal8Bit(std::strerror(errno));
            writable.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    // The controller is talked to through the device queue; its answers come
    // back to this thread while the event loop runs.
    DeviceQueue& queue = device.queue();
    bool refused = false;
    bool ending = false;   // a signal came before live mode had started
    // Live reports flow only in mode 2.
    queue.submit(nullptr, [] { return devicecommands::setLiveMode(2); }, [&](bool live) {
        if (ending)
            return;
        if (!live) {
            refused = true;
            QCoreApplication::quit();
            return;
        }
        std::printf("watching; interrupt to stop\n");
        std::fflush(stdout);
        started = true;
        added(lines.waiting());   // what came while live mode started
    });
    quitOnTerminationSignals();
    execUnlessTerminated();
    writable.setEnabled(false);
    feed.disconnect(&writable);
    if (refused) {
        fail(QStringLiteral("the controller did not start sending live input"));
        return kExitNoAnswer;
    }
    const quint64 lost = lines.close() + quint64(pending.count('\n'));
    // Back to the quiet mode: the loop runs once more until the queue has
    // handed back the answer (or a second signal ends it).
    ending = true;
    queue.submit(nullptr, [] { return devicecommands::setLiveMode(0); }, [](bool) { QCoreApplication::quit(); });
    QCoreApplication::exec();
    if (!writeError.isEmpty()) {
        fail(QStringLiteral("cannot write standard output: %1").arg(writeError));
        return kExitBadFile;
    }
    if (lost > 0)
        fail(QStringLiteral("%1 lines of live input were not printed: the output was not read in time").arg(lost));
    return kExitDone;
}

// The tool's names for keys and buttons, in English.
const KeyWords& keyWords()
{
    static const KeyWords words(englishTexts());
    return words;
}

// Rows of columns, each column as wide as its widest cell plus two spaces.
void printTable(const QVector<QStringList>& rows)
{
    QVector<int> width;
    for (const QStringList& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (width.size() <= i)
                width << 0;
            width[i] = std::max(width[i], int(row[i].size()));
        }
    }
    for (const QStringList& row : rows) {
        QString line;
        for (int i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i].leftJustified(width[i] + 2) : row[i];
        std::printf("%s\n", qPrintable(line.trimmed()));
    }
}

// "karvonitectl keys": one line per key (its names, code, what it is), or
// with --names every name the tool takes, one a line.
int cmdKeys(bool namesOnly)
{
    const KeyWords& words = keyWords();
    if (namesOnly) {
        for (const QString& name : words.keyNames())
            std::printf("%s\n", qPrintable(name));
        return kExitDone;
    }
    QVector<QStringList> rows{{QStringLiteral("NAME"), QStringLiteral("CODE"), QStringLiteral("WHAT")}};
    QMap<quint32, int> rowOf;   // key code -> its row: names that share a code share a line
    for (const KeyWord& w : words.keys()) {
        if (rowOf.contains(w.value)) {
            rows[rowOf.value(w.value)][1] += QStringLiteral(", ") + w.code;
            continue;
        }
        QString what = KeyWords::kindText(w.value);
        if (!w.legend.isEmpty())
            what += QStringLiteral("; shown as %1").arg(w.legend);
        // A spoken name that is another key's code means that key.
        const QString means = words.key(w.spoken).code;
        if (!means.isEmpty() && keyCodeTable.value(means) != w.value)
            what += QStringLiteral("; \"%1\" alone is %2, use %3").arg(w.spoken, means, w.code);
        else if (means.isEmpty())
            what += QStringLiteral("; \"%1\" is also another key's name, use %2").arg(w.spoken, w.code);
        rowOf.insert(w.value, rows.size());
        rows << QStringList{w.spoken, w.code, what};
    }
    printTable(rows);
    return kExitDone;
}

// What each remappable button is.
const struct {
    const char* name;
    const char* what;
} kButtonParts[] = {
    {"A", "face button A"}, {"B", "face button B"}, {"X", "face button X"}, {"Y", "face button Y"},
    {"LB", "left bumper"}, {"RB", "right bumper"}, {"LT", "left trigger"}, {"RT", "right trigger"},
    {"L", "left stick press"}, {"R", "right stick press"}, {"UP", "D-pad up"}, {"DOWN", "D-pad down"},
    {"LFT", "D-pad left"}, {"RGT", "D-pad right"}, {"BACK", "back button (select)"}, {"STR", "start button"},
    {"HM", "home button"}, {"M1", "extra back button 1"}, {"M2", "extra back button 2"},
};

// "karvonitectl buttons": the 19 buttons "map" takes.
int cmdButtons(bool namesOnly)
{
    const KeyWords& words = keyWords();
    if (namesOnly) {
        for (const QString& name : words.buttonNames())
            std::printf("%s\n", qPrintable(name));
        return kExitDone;
    }
    QVector<QStringList> rows{{QStringLiteral("NAME"), QStringLiteral("CODE"), QStringLiteral("WHAT")}};
    for (const KeyWord& w : words.buttons()) {
        QString what;
        for (const auto& part : kButtonParts) {
            if (w.code == QLatin1String(part.name))
                what = QLatin1String(part.what);
        }
        QStringList codes{w.code};
        for (const KeyWord& other : words.keys()) {
            if (other.value == w.value && other.code != w.code)
                codes << other.code;
        }
        if (!w.legend.isEmpty())
            what += QStringLiteral("; shown as %1").arg(w.legend);
        rows << QStringList{w.spoken, codes.join(QStringLiteral(", ")), what};
    }
    printTable(rows);
    return kExitDone;
}

int cmdDoctor()
{
    const DeviceDiagnosis diagnosis = diagnoseDevice();
    // Node paths are file names on the bus: anything may be in them.
    for (const QString& line : doctorLines(diagnosis, shippedUdevRule()))
        std::printf("%s\n", qPrintable(escapeControls(line)));
    return controllerUsable(diagnosis) ? kExitDone : kExitNoController;
}

} // namespace

struct Command::Request {
    enum class Verb {
        None, List, Info, Watch, Map, ProfileActive, ProfileExport, ProfileImport, Doctor, Keys, Buttons
    } verb = Verb::None;
    bool namesOnly = false;   // keys, buttons
    int profile = 0;
    QString button, key;   // map
    QString path;          // export's target
    QJsonObject document;  // import, checked whole
    QMap<quint32, QPair<int, int>> turbo;
};

Command::Command() : request(std::make_unique<Request>()) {}
Command::~Command() = default;

int Command::prepare(const QStringList& args)
{
    using Verb = Request::Verb;
    Request& r = *request;
    const QString verb = args.value(0);
    const QString what = verb == QLatin1String("profile") ? args.value(1) : QString();
    const QStringList rest = args.mid(what.isEmpty() ? 1 : 2);
    if (verb == QLatin1String("list") && rest.isEmpty()) {
        r.verb = Verb::List;
    } else if (verb == QLatin1String("info") && rest.isEmpty()) {
        r.verb = Verb::Info;
    } else if (verb == QLatin1String("watch") && rest.isEmpty()) {
        r.verb = Verb::Watch;
    } else if (verb == QLatin1String("doctor") && rest.isEmpty()) {
        r.verb = Verb::Doctor;
    } else if ((verb == QLatin1String("keys") || verb == QLatin1String("buttons")) &&
               (rest.isEmpty() || (rest.size() == 1 && rest[0] == QLatin1String("--names")))) {
        r.verb = verb == QLatin1String("keys") ? Verb::Keys : Verb::Buttons;
        r.namesOnly = !rest.isEmpty();
    } else if (verb == QLatin1String("map") && rest.size() == 3) {
        r.profile = needProfile(rest[0]);
        if (!r.profile)
            return kExitUsage;
        const KeyLookup button = keyWords().button(rest[1]);
        if (button.code.isEmpty()) {
            fail(unknownNameMessage(QStringLiteral("button"), rest[1], button));
            return kExitUsage;
        }
        const KeyLookup key = keyWords().key(rest[2]);
        if (key.code.isEmpty()) {
            fail(unknownNameMessage(QStringLiteral("key"), rest[2], key));
            return kExitUsage;
        }
        r.verb = Verb::Map;
        r.button = button.code;
        r.key = key.code;
    } else if (what == QLatin1String("active") && rest.size() <= 1) {
        if (!rest.isEmpty()) {
            // The protocol has no command that changes the active profile:
            // the controller's own profile button does that.
            fail(QStringLiteral("the controller changes its active profile only with its profile button; "
                                "no command can set it"));
            return kExitUsage;
        }
        r.verb = Verb::ProfileActive;
    } else if (what == QLatin1String("export") && rest.size() == 2) {
        r.profile = needProfile(rest[0]);
        if (!r.profile)
            return kExitUsage;
        QString why;
        if (!checkOutput(rest[1], &why)) {
            fail(why);
            return kExitBadFile;
        }
        r.verb = Verb::ProfileExport;
        r.path = rest[1];
    } else if (what == QLatin1String("import") && rest.size() == 2) {
        r.profile = needProfile(rest[0]);
        if (!r.profile)
            return kExitUsage;
        QByteArray data;
        QString why;
        if (!readInput(rest[1], data, &why)) {
            fail(why);
            return kExitBadFile;
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(data, &error);
        if (error.error != QJsonParseError::NoError) {
            fail(QStringLiteral("%1: not a JSON profile (%2 at byte %3)")
                     .arg(rest[1], error.errorString())
                     .arg(error.offset));
            return kExitBadFile;
        }
        if (!document.isObject()) {
            // Qt's reader takes only an object or an array as the top level.
            fail(QStringLiteral("%1: not a JSON profile (its top level is an array, not an object)").arg(rest[1]));
            return kExitBadFile;
        }
        if (!checkImport(document.object(), r.turbo, &why)) {
            fail(QStringLiteral("%1: %2; nothing was written").arg(rest[1], why));
            return kExitBadFile;
        }
        r.verb = Verb::ProfileImport;
        r.document = document.object();
    } else {
        return kExitUsage;
    }
    return kExitDone;
}

int Command::run()
{
    using Verb = Request::Verb;
    const Request& r = *request;
    switch (r.verb) {
    case Verb::List: return cmdList();
    case Verb::Info: return cmdInfo();
    case Verb::Watch: return cmdWatch();
    case Verb::Map: return cmdMap(r.profile, r.button, r.key);
    case Verb::ProfileActive: return cmdProfileActive();
    case Verb::ProfileExport: return cmdProfileExport(r.profile, r.path);
    case Verb::ProfileImport: return cmdProfileImport(r.profile, r.document, r.turbo);
    case Verb::Doctor: return cmdDoctor();
    case Verb::Keys: return cmdKeys(r.namesOnly);
    case Verb::Buttons: return cmdButtons(r.namesOnly);
    case Verb::None: break;
    }
    return kExitUsage;
}

bool Command::runsWithoutController() const { return request->verb == Request::Verb::Doctor; }

bool Command::needsController() const
{
    return request->verb != Request::Verb::Keys && request->verb != Request::Verb::Buttons;
}
