// Profile JSON files: key map, triggers, sticks, vibration, motion sensing and
// light of the open profile. Import fills the records and the pages; the user
// then saves the pages to write the values into the controller.
#pragma once

#include <karvonitepad.h>

#include <QJsonObject>
#include <QMap>
#include <QString>

// Largest profile file an import reads.
constexpr qint64 maxProfileJsonBytes = 1024 * 1024;

// Reads properties and light from the controller (currentProfileNo) and fills
// root; the key map comes from keyMapTable. false, root untouched, when the
// controller did not answer both reads in full.
bool exportProfileJson(QJsonObject& root);

// Checks root completely and on success replaces profileProps and keeps the
// file's key map and light for applyProfileJson. Fails, changing nothing, when
// a member is missing, has the wrong type, or a number is not a 32-bit integer.
bool importProfileJson(const QJsonObject& root);

// What the last successful importProfileJson read: the light record, and the
// key map as button name -> target name (unknown names included).
LightProperties importedLight();
QMap<QString, QString> importedKeyMap();

// After a successful import: sets keyMapTable from the file's key map (known
// buttons and targets only) and refreshes the pages.
void applyProfileJson();

enum class ExportResult { Written, NotRead, NotWritten };
// Writes dir + "/export_yyMMdd_hhmmss.json" through a temporary file and a
// rename, and sets *path to it. NotRead: the controller did not answer,
// nothing was written; NotWritten: the file could not be written.
ExportResult exportProfileFile(const QString& dir, QString* path = nullptr);
// Reads, checks and applies a profile file; logs "import profile success" or
// "import profile failed". The caller opens the checked profile beforehand.
bool importProfileFile(const QString& filePath);
