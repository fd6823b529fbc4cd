// The device library's callbacks, routed in one place. The library takes
// plain function pointers without a context; the router (one per process)
// holds the context instead: the device object that presence and recording
// reports go to, the live feed, and the read under way, whose entries the
// library hands over inside its own call.
#pragma once

#include <cstdint>
#include <vector>

class Device;
class LiveFeed;
struct ProfileRead;

namespace devicecallbacks {

// Registers every callback with the library. A registration the library
// refused (it was not started yet) is tried again on the next call.
void registerAll();

// Where reports go from now on; null: nowhere. Once this returns, the
// previous target gets nothing more (a report under way is finished first).
void routeTo(Device* device);
void routeTo(LiveFeed* feed);
// Routes nowhere if target is the current one; for destructors.
void stopRouting(const Device* device);
void stopRouting(const LiveFeed* feed);

// While it lives, the entries the library hands over during a read (turbo
// table and key map of a profile read, the bytes of the stored macros) go
// into that read, whatever thread makes it. One read at a time in the
// process: a second capture waits for the first to end.
class ReadCapture {
public:
    explicit ReadCapture(ProfileRead& read);
    explicit ReadCapture(std::vector<int>& macroBytes);
    ~ReadCapture();
    ReadCapture(const ReadCapture&) = delete;
    ReadCapture& operator=(const ReadCapture&) = delete;
};

// The functions the library is given, as it calls them; tests call them too.
namespace library {
void presence(int present);
void buttons(uint32_t mask);
void trigger(int which, int value);
// which: the library's numbering, 1 the left stick.
void stick(int which, int x, int y);
void calibrationFinished(int which);
void unusedFinish();
void turboClear();
void turboInsert(int code, int first, int second);
void keyMapEntry(int source, int target);
void macroByte(int byte);
void unusedMacro();
void recordedKey(int byte);
void recordedStep(int index, int hold, int gap);
void recordingEnded();
} // namespace library

} // namespace devicecallbacks
