// The macro editor's recording, without widgets: the table of 63 time
// slices ("states", at most 32 of them holding keys), filled from the
// controller's live input while a recording runs; the controller's own report
// of what it recorded; undo, clear and typed durations. The editor shows the
// table and scrolls it; this object keeps it. GUI thread only.
#pragma once

#include "livemodes.h"
#include "macromodel.h"

#include <QObject>

#include <cstdint>
#include <vector>

class Device;
class LiveFeed;

class MacroRecorder : public QObject {
    Q_OBJECT
public:
    // device: where a recording starts and ends and the live input is held;
    // feed: the live input. Either may be null (then nothing is recorded).
    MacroRecorder(Device* device, LiveFeed* feed, QObject* parent = nullptr);
    ~MacroRecorder() override;

    const std::vector<MacroState>& states() const { return table; }
    bool isRecording() const { return recording; }
    // States recorded since the recording started, the current one included.
    int recordedStateCount() const { return stateCount; }
    int keyedCount() const { return macro::keyedCount(table); }

    // An empty table, every input held live, the controller told to record.
    void start();
    // Ends a running recording, here and on the controller; the recorded
    // states stay. Nothing when none runs.
    void stop();
    // The table of an opened macro. Nothing of an earlier recording carries
    // over, and the controller's late report of one no longer replaces it.
    void load(std::vector<MacroState> states);
    // Removes the last state that holds keys and every state after it, and
    // returns its index; -1 when none holds keys. A running recording goes
    // on from there.
    int undo();
    void clear();
    // A duration typed for a state, kept within 0-65535 ms.
    void setDuration(int state, int ms);
    // While false (the editor is hidden), live input is not recorded.
    void setTakingInput(bool taking);

    // A live sample taken at ns on the steady clock (clockNs()).
    void recordAt(int leftX, int leftY, int rightX, int rightY, uint32_t mask, int64_t ns);
    // What is held now, as a change at this moment: the start of a recording
    // (again), after an undo or a clear.
    void recordHeld();
    // The current state's duration up to ns; false when there is none or it
    // is frozen (32 keyed states and every key released).
    bool growCurrentState(int64_t ns);

    static int64_t clockNs();
    // False for the keys a macro cannot hold: "START", "BACK", "HOME", "FN".
    static bool isValidSubKey(const QString& key);
    // The recorded keys of a live sample.
    static std::vector<int> keysOf(int leftX, int leftY, int rightX, int rightY, uint32_t mask);

signals:
    // Live input added a state: it is the count-th one.
    void stateAdded(int count);
    // Every key released after 32 keyed states: the current state's
    // duration is final.
    void durationFrozen();
    // The controller's report of its recording replaced the table.
    void reportTaken();

private:
    void recordSample(const std::vector<int>& keys, int64_t ns);
    void takeReport(const std::vector<MacroStep>& steps);
    // The live feed's state as a sample taken at ns.
    void recordFeed(int64_t ns);

    Device* device;
    LiveFeed* feed;
    LiveLease live;                // while recording
    std::vector<MacroState> table = macro::emptyStates();
    bool recording = false;
    bool accepting = true;         // the current state's duration still grows
    bool taking = false;           // live input reaches the recording (the editor shows)
    bool reportWanted = true;      // false once another macro was opened after the last recording
    int stateCount = 0;
    int64_t stateStart = 0;
    std::vector<int> lastKeys;
};
