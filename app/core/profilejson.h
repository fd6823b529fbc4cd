// Profile JSON files: key map, triggers, sticks, vibration, motion sensing and
// light of a profile. Export writes one profile as the controller holds it,
// read fresh; import fills the profile model, and saving writes the values
// into the controller.
#pragma once

#include "profilemodel.h"

#include <karvonitepad_types.h>

#include <QJsonObject>
#include <QMap>
#include <QString>

// Largest profile file an import reads.
constexpr qint64 maxProfileJsonBytes = 1024 * 1024;

// The file's object for these values; the key map writes each button's
// mapped key name (its own name when nothing is mapped).
QJsonObject profileJson(const ProfileProperties& props, const ProfileModel::KeyMap& keyMap,
                        const LightProperties& light);

// Reads properties, key map and light of profileNo from the controller on
// the calling thread and fills root: one profile, all of it as the
// controller holds it. false, root untouched, when the controller did not
// answer in full.
bool exportProfileJson(QJsonObject& root, int profileNo);

// Why a file was refused: what is wrong, at which member, with which value.
struct ImportProblem {
    enum Kind {
        None,
        Unreadable,   // not a regular file that can be read
        TooLarge,     // more than maxProfileJsonBytes
        NotJson,      // not JSON text; offset: where the parser stopped
        NotObject,    // the root, or member, is not an object
        Missing,      // member is absent
        NotText,      // member of "key" is not a string; value as found
        NotInteger,   // member is not a whole number within 32 bits; value as found
        OutOfRange,   // member's value is outside min-max
    };
    Kind kind = None;
    QString member;   // dotted path: "trigger.left.x0", "key.A"
    QString value;    // as the file writes it
    qint64 min = 0, max = 0;
    int offset = 0;
};

// Checks root completely and on success fills out. Fails, leaving out as it
// was and saying why in *problem, when a member is missing, has the wrong
// type, or a number is not a 32-bit integer or outside what the controller
// can hold.
bool importProfileJson(const QJsonObject& root, ImportedProfile& out, ImportProblem* problem = nullptr);

enum class ExportResult { Written, NotRead, NotWritten };
// dir + "/profile-<n>-yyyyMMdd-hhmmss.json", profileNo 1-4 in the name.
QString exportFileName(const QString& dir, int profileNo);
// Writes root to exportFileName(dir, profileNo) through a temporary file and
// a rename, and sets *path to it.
ExportResult writeProfileJson(const QString& dir, int profileNo, const QJsonObject& root, QString* path = nullptr);
// Reads profileNo from the controller (calling thread) and writes it.
// NotRead: the controller did not answer, nothing was written; NotWritten:
// the file could not be written.
ExportResult exportProfileFile(const QString& dir, int profileNo, QString* path = nullptr);

// Reads and checks a profile file (a regular file no larger than
// maxProfileJsonBytes); *problem says why it was refused.
bool readProfileFile(const QString& filePath, ImportedProfile& out, ImportProblem* problem = nullptr);
// readProfileFile, then the model takes the values and marks what changed as
// edited; logs "import profile success" or "import profile failed". The
// caller opens the checked profile beforehand.
bool importProfileFile(const QString& filePath, ProfileModel& model, ImportProblem* problem = nullptr);
