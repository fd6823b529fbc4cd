// Pictures of keys, shared by every page that draws a key: the key mapping,
// turbo, stick and motion pages. Free functions over two process-wide tables,
// so a page reaches them without the key page's widget header. GUI thread
// only (the tables have no lock; save threads must not touch them).
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Key name -> [normal, selected, pressed] picture names: every key a button
// can show plus the stick pseudo-keys ("leftRock", "E1".."E8", "1F1".."1F8").
extern QMap<QString, QStringList> keyIconTable;
// The 19 remappable buttons, "E1".."E8" and "F1".."F8" -> their own
// [normal, selected, pressed] pictures. What a button is mapped to belongs to
// the profile; the key page draws that from the model.
const QMap<QString, QStringList>& keyPictureTable();

// Fills both tables.
void buildKeyPictureTables();
// Fills them only when they are empty: for a page that needs the pictures
// whether or not the key page was built before it.
void ensureKeyPictureTables();

// The file of a picture name: images/keyPad_slices/<name>.png in the
// resource folder, the shown language's copy where it has one.
QString keyPicturePath(const QString& name);

// Style sheet showing a key picture on a push button: the normal picture, and
// the pressed one while pressed or checked. Empty when either path is empty.
QString keyButtonStyle(const QString& normalPath, const QString& pressedPath);

// The first key name, in keyCodeTable order, whose code is code; empty when
// none (code 0 included). Differs from keyNameTable where two names share a
// code: 166 gives "L" here, "LS" there.
QString firstKeyNameOf(quint32 code);
