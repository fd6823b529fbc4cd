// Reading a profile from the controller into the profile model.
#pragma once

#include "profilemodel.h"

#include <karvonitepad_types.h>

#include <QString>

#include <functional>

class DeviceQueue;

// Reads profileNo's properties (and so the turbo table), with the key map and
// the lighting where asked, on the calling thread: the queue's worker or the
// command-line tool. The record starts as start: fields the controller did
// not send whole keep those values. complete tells whether the properties,
// and the key map and lighting when asked, all arrived whole; a part that
// did not is flagged as not read (turboRead, withKeyMap, lightRead false).
ProfileRead readProfile(int profileNo, bool withKeyMap, bool withLight, const ProfileProperties& start = {});

// Reads properties, key map and lighting of the model's profile on the queue
// (a read-back: the window is covered meanwhile) and hands them to the model
// on the GUI thread. done gets whether the whole profile arrived; it runs
// only while receiver lives. A read that did not complete (no controller,
// part of an answer lost) changes nothing in the model.
void readBackProfile(DeviceQueue& queue, ProfileModel& model, QObject* receiver = nullptr,
                     std::function<void(bool)> done = {});

// "#RRGGBB" of 0xRRGGBB.
QString colorToHex(int color);
