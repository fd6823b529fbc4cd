// Reading a profile from the controller into the profile model.
#pragma once

#include "profilemodel.h"

#include <karvonitepad_types.h>

#include <QString>

#include <functional>

class DeviceQueue;
class SaveContext;

// Reads profileNo's properties (and so the turbo table), with the key map and
// the lighting where asked, on the calling thread: the queue's worker or the
// command-line tool. The record starts as start: a block the controller did
// not send keeps those values, as the library does. complete tells whether
// every field (and the lighting, when asked) arrived.
ProfileRead readProfile(int profileNo, bool withKeyMap, bool withLight, const ProfileProperties& start = {});

// Reads properties, key map and lighting of the model's profile on the queue
// (a read-back: the window is covered meanwhile) and hands them to the model
// on the GUI thread. done gets whether the whole record arrived; it runs
// only while receiver lives. A missing controller leaves the record as the
// library left it and maps every button to itself.
void readBackProfile(DeviceQueue& queue, ProfileModel& model, QObject* receiver = nullptr,
                     std::function<void(bool)> done = {});

// "#RRGGBB" of 0xRRGGBB.
QString colorToHex(int color);

// Save procedure of the key map: bracket with the context's profile index,
// one setter per button chosen by the mapped code's kind, then the [keymap]
// INI group of that profile. Does nothing when no profile has been opened.
// Runs on the queue's thread with a copy of the key map.
void saveKeyMap(SaveContext& context, const ProfileModel::KeyMap& keyMap);
