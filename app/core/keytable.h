// Key names and 32-bit key codes of every controller input and every mapping
// target, and the two constant tables built from them.
//
// A key code has exactly one non-zero byte: byte 0 a controller input, byte 1
// a keyboard HID usage, byte 2 a mouse button, byte 3 a media key. Media codes
// exceed 0x7FFFFFFF; wherever a code sits in an int, convert it to quint32
// before comparing.
#pragma once

#include <QMap>
#include <QString>
#include <QVector>

// Name -> code, all 152 names. Iterates in Qt string order.
extern QMap<QString, quint32> keyCodeTable;
// Code -> name; where two names share a code the later name wins (166 "LS", 169 "RS").
extern QMap<quint32, QString> keyNameTable;

// Fills the two tables (once, at start, before other threads exist).
void buildKeyTables();

// The 19 remappable buttons -> [own code, 0]: a key map before anything is
// mapped (the profile model keeps the mapped codes).
QMap<QString, QVector<int>> defaultKeyMap();

// The name of a code as the files write it (the last name in name order with
// that code), or an empty text when no name has it.
QString keyNameOf(quint32 code);

enum class KeyKind { Controller, Keyboard, Mouse, Media };

// Kind by range, as used when sending a mapping: <= 0xFF controller,
// 0x100..0xFF00 keyboard, 0xFF01..0xFFFFFF mouse, above that media.
KeyKind keyKindOf(quint32 code);

// The one byte of the code's own page, the byte the setter of its kind sends.
int keyTargetByte(quint32 code);
