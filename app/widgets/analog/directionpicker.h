// The stick-direction key picker as the stick and motion pages use it (the
// main window hands it to them): where to open it, and the picture of a
// chosen key.
#pragma once

#include "profilemodel.h"

#include <QString>

class QWidget;
class StickDirectionPicker;

// Points the picker at target for its lifetime, so a page reads or writes its
// own key while the picker serves the other page; the previous target comes
// back after. A null picker does nothing.
class PickerTarget {
public:
    PickerTarget(StickDirectionPicker* picker, int target);
    ~PickerTarget();
    PickerTarget(const PickerTarget&) = delete;
    PickerTarget& operator=(const PickerTarget&) = delete;

    StickDirectionPicker* const picker;

private:
    int saved = 0;
};

// Opens the picker for target (0 stick page, 1 motion page): its right edge at
// frame's right edge, its top 10 px below frame's bottom, kept inside its
// parent.
void openDirectionPicker(StickDirectionPicker* picker, int target, const QWidget* frame);

// Which of several names of one code a page shows.
enum class KeyNameChoice { First, Last };

// Style sheet of a 34 x 34 key indicator showing code: the third picture of
// the key's entry in keyPictureTable(); a button the profile's key map sends
// as another key shows that key, as the key page does. Empty when no name or
// picture has it.
QString keyIndicatorStyle(quint32 code, KeyNameChoice choice, const ProfileModel::KeyMap& keyMap);
