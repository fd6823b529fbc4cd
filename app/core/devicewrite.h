// The device calls that write one section of a profile, shared by the pages'
// saves and the command-line tool. None opens or closes the save bracket:
// the caller does, so several sections can go into one bracket. Every call
// goes through context.send: once a call was not confirmed, the rest are
// skipped.
#pragma once

#include "settings.h"

#include <karvonitepad_types.h>

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include <vector>

class SaveContext;

// One setter per key map entry (button name -> [own, mapped]), in name
// order, chosen by the mapped code's kind (SetYButton2-5).
void sendKeyMapSetters(SaveContext& context, const QMap<QString, QVector<int>>& keyMap);
// One button's mapping with the setter of the mapped code's kind, and that
// setter's name.
void sendKeyMapping(SaveContext& context, int own, quint32 mapped);
const char* keyMappingSetter(quint32 mapped);

// RockerCurveSet for each stick, then RockerOtherSet and RockerLinearSet.
void sendStickSettings(SaveContext& context, const StickSettings sticks[2]);

// SetTrigger, SetTriggerDeadZone, SetTriggerCurve from the trigger fields.
void sendTriggerSettings(SaveContext& context, const ProfileProperties& record);

// SetBodyFeelCmd from the motion fields (the controller keeps its own
// reverseY: the command does not carry it).
void sendMotionSettings(SaveContext& context, const ProfileProperties& record);

// SetLightProperty: the whole lighting.
void sendLight(SaveContext& context, const LightProperties& light);

// SetMotorShakePower from the vibration fields.
void sendVibrationSettings(SaveContext& context, const ProfileProperties& record);

// One SetDoubleHintSpeed per entry: button code -> (mode, speed).
void sendTurboSettings(SaveContext& context, const QMap<quint32, QPair<int, int>>& turbo);

// Vibration levels 0-4 of strengths 0-100 (the controller stores level x 25).
int vibrationLevel(int strength);

// One device command that writes profile fields, and the fields it carries:
// a save sends it when one of them changed. Every field of the triggers,
// sticks, motion and vibration is carried by at least one command.
struct FieldCommand {
    const char* name;       // the library call, for logs and tests
    QVector<int> fields;    // profile field indexes
    void (*send)(SaveContext& context, const ProfileProperties& record);
};
// In the order a save sends them: triggers, sticks, motion, vibration.
const std::vector<FieldCommand>& fieldCommands();
