/*
 * Wraps the library's blocking calls, one function each, and passes the answer straight back. A
 * few shape the call on the way: openLibrary registers the callbacks after starting the library,
 * activeProfile narrows its answer to 1-4, and readMacroStream holds a ReadCapture while the
 * library streams bytes. saveInBracket and sendMacro send their calls through a SaveContext
 * instead of testing each answer. The bracket returns that context's confirmed().
 */
#include "devicecommands.h"

#include "devicecallbacks.h"
#include "threads.h"

#include <karvonitepad.h>

#include <QtGlobal>

#include <exception>

namespace devicecommands {

bool openLibrary()
{
    const bool found = dllInit();
    // registerAll retries any registration the library refused before it was started, so it must
    // follow dllInit. It runs even when no controller was found.
    devicecallbacks::registerAll();
    return found;
}

bool saveInBracket(int profileNo, int profileIndex, const SaveProcedure& procedure)
{
    if (profileIndex < 0)
        return false;
    SaveContext context(profileNo, profileIndex);
    // The start's answer goes to check rather than being tested here, so the procedure and the
    // closing call follow whatever it answered.
    context.check(StartSaveProfile(profileIndex));
    try {
        procedure(context);
    } catch (const std::exception& e) {
        // A throw is recorded as an unconfirmed call. Catching it here lets the closing
        // EndSaveProfileCmd still run.
        context.check(false);
        qWarning("save failed: %s", e.what());
    } catch (...) {
        context.check(false);
        qWarning("save failed: unknown exception");
    }
    context.check(EndSaveProfileCmd(profileIndex));
    return context.confirmed();
}

bool deviceInfo(KpDeviceInfo& out)
{
    return KpGetDeviceInfo(&out);
}

bool identity(IdentityRecord& out)
{
    return getUSBVerify(0, &out);
}

int activeProfile()
{
    int profile = 0;
    // A non-zero return is taken as no answer. A profile outside 1-4, such as 5, also becomes 0,
    // so callers see one value for unknown.
    if (GetCurrentActiveProfile(&profile) != 0)
        return 0;
    return profile >= 1 && profile <= 4 ? profile : 0;
}

bool readLight(LightProperties& out)
{
    return GetLightProperty(&out);
}

bool setLiveMode(int mode)
{
    return setMode(mode);
}

bool resetToFactory()
{
    return SetDeviceDefault();
}

bool setSleepTime(int minutes)
{
    return SetAutoSleepTime(minutes);
}

bool readMacroStream(int profileNo, std::vector<int>& bytes)
{
    // The capture must outlive GetMacroCmd, because the library hands the bytes over inside that
    // call. Its constructor waits while another read's capture lives.
    const devicecallbacks::ReadCapture capture(bytes);
    return GetMacroCmd(profileNo);
}

bool startMacroRecording()
{
    return StartMacroSetCmd();
}

bool endMacroRecording()
{
    return EndMacroSetCmd(0);
}

void sendMacro(SaveContext& context, const std::vector<std::vector<int32_t>>& records, int macroKey,
               uint32_t interval)
{
    // Every step record goes out, as pointer and count, before the loop-interval call.
    for (const std::vector<int32_t>& record : records)
        context.send(SaveMacroRecordCmd, record.data(), int(record.size()));
    // The library sends the int's 32 bits as they are.
    context.send(SetMacroCircle, context.profileNo(), macroKey, int(interval));
}

bool vibrate(int motor, int strength)
{
    return sendVibrate(motor, strength);
}

void testVibration(int leftLevel, int rightLevel)
{
    MotorShackStartTest(leftLevel, rightLevel);
}

} // namespace devicecommands
