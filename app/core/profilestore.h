// The working copy of the profile being edited: its property record, turbo
// table and the controller's key map, read back from the controller; the
// key-map sender; the callbacks the library calls during a read-back.
#pragma once

#include "configstore.h"

class SaveContext;

#include <karvonitepad.h>

#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

// 56 values of the open profile (GUI thread; filled by read-back and import).
extern ProfileProperties profileProps;
// Button code -> (turbo mode, turbo speed), filled during a properties read.
extern QMap<quint32, QPair<int, int>> turboTable;
// Button code -> mapped code as the controller reported it; first report wins.
extern QMap<quint32, quint32> deviceKeyMap;

// Library callbacks: the profile page registers the first two with
// ClearKeyMapFunc/InsertMapFunc, the key mapping page the third with addKeyMap.
// They run inside the library call on the caller's (GUI) thread.
void turboTableClear();
void turboTableInsert(int code, int first, int second);
void deviceKeyMapInsert(int source, int target);
// Registers all three (what the two pages do between them).
void registerReadBackCallbacks();

// Empties deviceKeyMap, asks the controller for the key map of
// currentProfileNo and sets every keyMapTable entry to the reported mapping,
// or to the button itself when none was reported. Blocks the calling thread.
void readDeviceKeyMap();

// Reads the properties (and so the turbo table) of profileNo, and the
// lighting into light when given, off the GUI thread in one go while the
// window keeps handling events. false, with the records left as they were,
// when the controller did not send the whole record or the lighting.
bool readProfileProperties(int profileNo, LightProperties* light = nullptr);

// Reads properties and key map of currentProfileNo and refreshes the pages
// (pageHooks) in the fixed order. The exchanges run off the GUI thread (the
// window keeps painting; its sigReadBegin/sigReadEnd cover it meanwhile); the
// records are replaced on the GUI thread afterwards. A missing controller
// leaves the record as the library left it and maps every button to itself.
void readBackProfile();

// "#RRGGBB" of 0xRRGGBB.
QString colorToHex(int color);

// Writes keyMapTable into the controller and the profile's INI file.
class sendMessage : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Save thread: bracket with the profile index the save started with, one
    // setter per button chosen by the mapped code's kind, then the [keymap]
    // INI group of that profile. Does nothing when no profile has been opened.
    void saveKeyMap(SaveContext& context);
};
