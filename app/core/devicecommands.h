// The device object's commands that block until the controller has answered
// (up to about a second each): one line each over the library. They run on
// the device queue's thread (Device hands them there) or in the
// command-line tool, never on the window's thread.
#pragma once

#include "threads.h"

#include <karvonitepad_types.h>

#include <cstdint>
#include <vector>

class SaveContext;

namespace devicecommands {

// Starts the library (its threads, the first search) and registers the
// program's callbacks; true when a controller was found and opened. For the
// virtual controller: after EmbeddedPad::start.
bool openLibrary();

// The open interface's IDs and path; false when none is open.
bool deviceInfo(KpDeviceInfo& out);
// The controller's identity (selector 0); false without an answer.
bool identity(IdentityRecord& out);
// The controller's active profile 1-4; 0 without an answer.
int activeProfile();
// The lighting as the controller holds it; false without an answer.
bool readLight(LightProperties& out);

// 0 no live reports, 2 every input, 3 sticks and triggers.
bool setLiveMode(int mode);

// A save bracket around procedure: StartSaveProfile(profileIndex), the
// procedure, EndSaveProfileCmd(profileIndex) exactly once whatever the
// procedure did (a throw included). True when every call was confirmed; a
// profileIndex below 0 (no profile open) sends nothing and is not confirmed.
bool saveInBracket(int profileNo, int profileIndex, const SaveProcedure& procedure);

// The four profiles back to the factory's.
bool resetToFactory();
// Minutes before the controller switches itself off; 0 never.
bool setSleepTime(int minutes);

// The stored macros of profileNo as the controller streams them; false
// without an answer (bytes then holds what arrived).
bool readMacroStream(int profileNo, std::vector<int>& bytes);
bool startMacroRecording();
bool endMacroRecording();
// One macro into the open save bracket: its steps as the editor's save
// records, then the loop interval in ms.
void sendMacro(SaveContext& context, const std::vector<std::vector<int32_t>>& records, int macroKey,
               uint32_t interval);

// motor 0 left, 1 right; strength 1-255 (a trigger's value).
bool vibrate(int motor, int strength);
// Both motors at a level 0-4 for a moment (the vibration page's test).
void testVibration(int leftLevel, int rightLevel);

} // namespace devicecommands
