// Local settings files: config/user.ini (language, autostart, close action,
// tray icon), config/config1-4.ini (stick settings and a copy of the key map per
// profile), the application style sheet, and the start-with-the-session entry.
#pragma once

#include <QMap>
#include <QString>
#include <QVector>

// One stick's settings; the stick page gives their meaning.
struct StickSettings {
    int startValue = 0, endValue = 0, reversalX = 0, reversalY = 0;
    int outDeadZone = 0, maxOutput = 0, curve = 0, curveKey = 0, lineFix = 0;
    int xDeadZone = 0, xSensitivity = 0, xX0 = 0, xX1 = 0, xReversal = 0;
    int yDeadZone = 0, ySensitivity = 0, yX0 = 0, yX1 = 0, yReversal = 0;
};
// "leftRockerXConfig/deadZone": the group/key of a stick settings field in
// the profile INI files; empty for a null member.
QString stickIniKey(int stick, int StickSettings::*member);

// Absolute paths of the writable files.
QString userIniPath();
QString profileIniPath(int profileNo);   // 1-4

// false only for an empty key; a missing key gives an empty text (toInt: 0).
bool readUserSetting(const QString& key, QString& value);
// false for an empty key or value; written under [config].
bool writeUserSetting(const QString& key, const QString& value);

// Sets only the stick fields of sticks ([0] left, [1] right) whose group and
// key the profile file has; text that is not a number reads as 0, a value
// outside the field's range (what the stick page can hold) is left out.
// profileNo outside 1-4 changes nothing.
void loadProfileIni(int profileNo, StickSettings sticks[2]);
// Writes all 38 stick fields into the file of profileNo.
void saveProfileIni(int profileNo, const StickSettings sticks[2]);
// Writes [keymap] button = mapped key name (keyMap: button -> [own, mapped])
// into the file of profileNo.
void saveKeyMapIni(int profileNo, const QMap<QString, QVector<int>>& keyMap);

// The style sheet text: config/appstylesheet.qss from the writable folder when
// the user has one there, else the shipped one; empty when neither exists.
QString styleSheetText();

// Start with the session: an XDG autostart entry that runs the program with
// --minimized. Disabling when no entry exists is harmless. false when the
// entry could not be written or removed.
bool setAutoStart(bool enabled);
QString autoStartFilePath();
// A path as one argument of a desktop entry's Exec key (quoted and escaped).
QString desktopExecArgument(const QString& argument);
