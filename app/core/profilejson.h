// Profile JSON files: key map, triggers, sticks, vibration, motion sensing and
// light of a profile. Import fills the profile model; the user then saves the
// pages to write the values into the controller.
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

// Reads properties and light of profileNo from the controller on the calling
// thread and fills root; the key map is the one given. false, root
// untouched, when the controller did not answer both reads in full.
bool exportProfileJson(QJsonObject& root, int profileNo, const ProfileModel::KeyMap& keyMap);

// Checks root completely and on success fills out. Fails, leaving out as it
// was, when a member is missing, has the wrong type, or a number is not a
// 32-bit integer or outside what the controller can hold.
bool importProfileJson(const QJsonObject& root, ImportedProfile& out);

enum class ExportResult { Written, NotRead, NotWritten };
// dir + "/export_yyMMdd_hhmmss.json".
QString exportFileName(const QString& dir);
// Writes root to exportFileName(dir) through a temporary file and a rename,
// and sets *path to it.
ExportResult writeProfileJson(const QString& dir, const QJsonObject& root, QString* path = nullptr);
// Reads profileNo from the controller (calling thread) and writes it.
// NotRead: the controller did not answer, nothing was written; NotWritten:
// the file could not be written.
ExportResult exportProfileFile(const QString& dir, int profileNo, const ProfileModel::KeyMap& keyMap,
                               QString* path = nullptr);

// Reads and checks a profile file (a regular file no larger than
// maxProfileJsonBytes).
bool readProfileFile(const QString& filePath, ImportedProfile& out);
// readProfileFile, then the model takes the values and marks what changed as
// edited; logs "import profile success" or "import profile failed". The
// caller opens the checked profile beforehand.
bool importProfileFile(const QString& filePath, ProfileModel& model);
