// The device calls that write one section of a profile, shared by the pages'
// saves and the command-line tool. None opens or closes the save bracket:
// the caller does, so several sections can go into one bracket. Every call
// goes through context.send: once a call was not confirmed, the rest are
// skipped.
#pragma once

#include "settings.h"

#include <karvonitepad.h>

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

class SaveContext;

// One setter per key map entry (button name -> [own, mapped]), in name
// order, chosen by the mapped code's kind (SetYButton2-5).
void sendKeyMapSetters(SaveContext& context, const QMap<QString, QVector<int>>& keyMap);

// RockerCurveSet for each stick, then RockerOtherSet and RockerLinearSet.
void sendStickSettings(SaveContext& context, const StickSettings sticks[2]);

// SetTrigger, SetTriggerDeadZone, SetTriggerCurve from the trigger fields.
void sendTriggerSettings(SaveContext& context, const ProfileProperties& record);

// SetBodyFeelCmd from the motion fields (the controller keeps its own
// reverseY: the command does not carry it).
void sendMotionSettings(SaveContext& context, const ProfileProperties& record);

// One SetDoubleHintSpeed per entry: button code -> (mode, speed).
void sendTurboSettings(SaveContext& context, const QMap<quint32, QPair<int, int>>& turbo);

// Vibration levels 0-4 of strengths 0-100 (the controller stores level x 25).
int vibrationLevel(int strength);
