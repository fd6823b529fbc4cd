// The macro page and editor without a controller: the stored-macro stream,
// the save records, the stick zones and the interval, then recording from
// live samples, undo, clear, paging, duration edits and the cards.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QtTest>

#include <thread>

#include "device.h"
#include "devicecallbacks.h"
#include "keypickers/keypictures.h"
#include "keytable.h"
#include "livefeed.h"
#include "macros/macromodel.h"
#include "macros/macroeditor.h"
#include "macros/macropage.h"

namespace {

// Key codes that recorded, parsed and saved keys are compared against; a live sample with kBitA is
// expected to record kA, and one with kBitB to record kB.
constexpr int kA = 0xA0, kB = 0xA1, kX = 0xA2;
// Button mask bits for live samples; recordsLiveSamples expects the START and HOME bits to add no
// key, so a mask of kBitA | kBitStart records the same {kA} as kBitA alone.
constexpr uint32_t kBitA = 0x1, kBitB = 0x2, kBitStart = 0x800, kBitHome = 0x800000;
// Nanoseconds per millisecond, for steady-clock sample times: a sample 300 ms after t0 is taken at
// t0 + 300 * kMs, and the recorder turns the difference back into whole milliseconds.
constexpr int64_t kMs = 1000000;

using Keys = std::vector<int>;

// A stored-macro stream: five header bytes, then the macros.
std::vector<int> stream(std::initializer_list<std::vector<int>> macros)
{
    // Five leading zero bytes; one step-less header after them makes 5 + 7 = 12 ints, the size
    // parseStream checks first.
    std::vector<int> s{0, 0, 0, 0, 0};
    for (const auto& m : macros)
        s.insert(s.end(), m.begin(), m.end());
    return s;
}

// Macro header: key, loop mode, interval (4 bytes), step count.
std::vector<int> header(int key, int mode, uint32_t interval, int steps)
{
    // The interval goes into four bytes, highest first: header(1, 2, 500, 0) gives 1, 2, 0, 0, 1,
    // 244, 0, since 500 is 1 * 256 + 244.
    return {key, mode, int(interval >> 24), int(interval >> 16 & 0xFF), int(interval >> 8 & 0xFF),
            int(interval & 0xFF), steps};
}

// Step layout: index, hold as two bytes (high first), gap as two bytes, key count, then the keys;
// step(0, 300, 200, {kA}) gives 0, 1, 44, 0, 200, 1, kA.
std::vector<int> step(int index, int hold, int gap, const Keys& keys)
{
    std::vector<int> s{index, hold >> 8, hold & 0xFF, gap >> 8, gap & 0xFF, int(keys.size())};
    s.insert(s.end(), keys.begin(), keys.end());
    return s;
}

// Joins a header and its steps into one macro, so that stream() receives whole macros.
std::vector<int> cat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// An expected table state; one without keys is a release (a gap) or an unused slot.
MacroState state(int duration, const Keys& keys = {})
{
    MacroState s;
    s.duration = duration;
    s.keys = keys;
    return s;
}

// One step for openForMacro or a report; steps() gives the indices, so a spec has none.
struct StepSpec {
    int hold, gap;
    Keys keys;
};

// Numbers the specs 0, 1, 2… in list order, which is what the stored stream and the records carry.
std::vector<MacroStep> steps(std::initializer_list<StepSpec> specs)
{
    std::vector<MacroStep> out;
    for (const StepSpec& spec : specs) {
        MacroStep st;
        st.index = int(out.size());
        st.hold = spec.hold;
        st.gap = spec.gap;
        st.keys = spec.keys;
        out.push_back(st);
    }
    return out;
}

// Copies the editor's table and keeps only its first n states, so comparisons look at the head and
// ignore the unused slots after it.
std::vector<MacroState> firstStates(const MacroEditor& editor, size_t n)
{
    std::vector<MacroState> all = editor.states();
    all.resize(n);
    return all;
}

// Text for failure messages, keys in hex: state(300, {kA}) prints as {300 ms [a0]}.
QString describe(const std::vector<MacroState>& states)
{
    QStringList parts;
    for (const MacroState& s : states) {
        QStringList keys;
        for (int k : s.keys)
            keys << QString::number(k, 16);
        parts << QStringLiteral("{%1 ms [%2]}").arg(s.duration).arg(keys.join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(Keys*)

class MacroEditorTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test; recording looks keys up in keyCodeTable and the cards need
    // the picture tables, so both are built here.
    void initTestCase()
    {
        buildKeyTables();
        buildKeyPictureTables();
    }

    // ---- the data, without widgets ----

    void parseStream()
    {
        // One header, no steps: one macro without steps.
        std::vector<Macro> out;
        // 5 stream bytes plus a 7-byte header with a step count of 0.
        const std::vector<int> twelve = stream({header(1, 2, 500, 0)});
        QCOMPARE(twelve.size(), size_t(12));
        QVERIFY(macro::parseStream(twelve, out));
        QCOMPARE(out.size(), size_t(1));
        QCOMPARE(out[0].macroKey, 1);
        QCOMPARE(out[0].loopMode, 2);
        // The four interval bytes 0, 0, 1, 244 are read back as 500.
        QCOMPARE(out[0].interval, qint64(500));
        QVERIFY(out[0].steps.empty());

        // Two macros with steps; the interval is the whole unsigned 32 bits.
        out.clear();
        // The first macro's interval 0xFFFFFFFF checks that the top byte is read as unsigned; the
        // hold 0x1234 travels as the bytes 0x12, 0x34.
        const std::vector<int> two = stream({cat({header(168, 1, 0xFFFFFFFF, 2), step(0, 300, 200, {kA}),
                                                  step(1, 0x1234, 0, {kA, kB})}),
                                             cat({header(2, 0, 30000, 1), step(0, 65535, 65535, {kX})})});
        QVERIFY(macro::parseStream(two, out));
        QCOMPARE(out.size(), size_t(2));
        // Compared as qint64, so every bit of 0xFFFFFFFF counts and none is taken as a sign.
        QCOMPARE(out[0].interval, qint64(0xFFFFFFFF));
        QCOMPARE(out[0].steps.size(), size_t(2));
        QCOMPARE(out[0].steps[1].hold, 0x1234);
        QCOMPARE(out[0].steps[1].keys, (Keys{kA, kB}));
        QCOMPARE(out[1].steps[0].gap, 65535);

        // Fewer than eight bytes after the header, or nothing at all: no macro.
        for (const std::vector<int>& empty : {std::vector<int>{}, std::vector<int>{1, 2, 3}, stream({})}) {
            // Each of these parses as a success with no macros: nothing, three loose bytes, and
            // the five stream bytes alone.
            out.clear();
            QVERIFY(macro::parseStream(empty, out));
            QVERIFY(out.empty());
        }
    }

    void parseTruncated_data()
    {
        // The second macro is 7 header bytes plus a step of 6 + 2 = 8, so 15 bytes in all; each
        // cut lands in a different part of it.
        QTest::addColumn<int>("cut");   // bytes dropped from the end
        QTest::newRow("inside the last key list") << 1;
        QTest::newRow("inside a step header") << 4;
        // Dropping 8 removes the whole step, so the header ends with a step count of 1 and no step
        // follows; dropping 4 removes both keys, the count and the low gap byte.
        QTest::newRow("right after the step count") << 8;
    }

    void parseTruncated()
    {
        QFETCH(int, cut);
        // 5 stream bytes, a 14-byte first macro and a 15-byte second one.
        std::vector<int> s = stream({cat({header(1, 1, 0, 1), step(0, 100, 0, {kA})}),
                                     cat({header(2, 1, 0, 1), step(0, 100, 0, {kA, kB})})});
        s.resize(s.size() - size_t(cut));
        std::vector<Macro> out;
        // The parse reports failure but keeps the complete first macro it had already read.
        QVERIFY(!macro::parseStream(s, out));
        QCOMPARE(out.size(), size_t(1));   // the complete first macro stays
        QCOMPARE(out[0].macroKey, 1);
    }

    void saveRecords()
    {
        // {A} 300, {} 200, {A,B} 100, {} 50, {} 70 (only the first release counts), {X} 10, {B} 20 (no gap)
        std::vector<MacroState> states = {state(300, {kA}), state(200), state(100, {kA, kB}), state(50),
                                          state(70),        state(10, {kX}), state(20, {kB})};
        // saveRecords is handed a full table, as the recorder holds one, so the seven states are
        // padded with empty ones.
        states.resize(size_t(macro::kStates));
        // Record layout: macro key, loop mode, record index, hold, gap, keys. {A}300 followed by
        // release 200 gives hold 300 gap 200; {A,B}100 then two releases takes only the first, 50;
        // {X}10 followed directly by {B} gives gap 0. The index counts records, not states, so it
        // runs 0 to 3.
        const auto records = macro::saveRecords(states, 1, 2);
        const std::vector<std::vector<int32_t>> expected = {
            {1, 2, 0, 300, 200, kA}, {1, 2, 1, 100, 50, kA, kB}, {1, 2, 2, 10, 0, kX}, {1, 2, 3, 20, 0, kB}};
        QCOMPARE(records, expected);

        // A keyed last state has no gap; durations above 16 bits are cut to 65535.
        std::vector<MacroState> full(size_t(macro::kStates));
        // 70000 ms is expected to be saved as 65535, with gap 0 because nothing follows the last
        // slot; the empty slots between are expected to neither add records nor break the
        // numbering, so this record gets index 1.
        full.back() = state(70000, {kA});
        full[0] = state(10, {kB});
        // A negative release duration after {B} is expected as a gap of 0.
        full[1] = state(-5);
        QCOMPARE(macro::saveRecords(full, 168, 0),
                 (std::vector<std::vector<int32_t>>{{168, 0, 0, 10, 0, kB}, {168, 0, 1, 65535, 0, kA}}));
        // Without a keyed state there are no records at all.
        QVERIFY(macro::saveRecords(macro::emptyStates(), 1, 1).empty());
    }

    void statesFromSteps()
    {
        std::vector<MacroStep> steps(2);
        steps[0].hold = 100;
        steps[0].gap = 50;
        steps[0].keys = {kA};
        steps[1].hold = 80;
        steps[1].keys = {kB};
        // Step 0 gives {A}100 and a release of 50; step 1, without a gap, gives {B}80 alone; slot
        // 3 stays empty.
        const std::vector<MacroState> states = macro::statesFromSteps(steps);
        QCOMPARE(states.size(), size_t(macro::kStates));
        std::vector<MacroState> head(states.begin(), states.begin() + 4);
        QVERIFY2((head == std::vector<MacroState>{state(100, {kA}), state(50), state(80, {kB}), state(0)}), qPrintable(describe(head)));
        // Saved back unchanged, the same two steps.
        QCOMPARE(macro::saveRecords(states, 1, 1),
                 (std::vector<std::vector<int32_t>>{{1, 1, 0, 100, 50, kA}, {1, 1, 1, 80, 0, kB}}));
        // More than 63 states are cut.
        std::vector<MacroStep> many(40, steps[0]);
        // 40 steps with gaps would make 80 states; the result holds 63.
        QCOMPARE(macro::statesFromSteps(many).size(), size_t(macro::kStates));
    }

    // What the controller reports while recording is kept within what the
    // editor holds: 63 states, 32 of them keyed, 54 keys a step.
    void stageStep_data()
    {
        // A count of staged {A} states, interleaved with the releases below while both counts
        // last.
        QTest::addColumn<int>("keyed");        // keyed states staged before, each followed by a release
        QTest::addColumn<int>("released");     // releases of them
        QTest::addColumn<int>("keys");         // keys of the new step
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("size");         // states afterwards
        QTest::addColumn<int>("lastKeys");     // keys of the new step's state, -1: not added
        // Two states: the keyed step and its gap.
        QTest::newRow("first step") << 0 << 0 << 2 << 50 << 2 << 2;
        // 3 keyed + 3 releases = 6 states, plus one for the step without a gap = 7.
        QTest::newRow("without gap") << 3 << 3 << 1 << 0 << 7 << 1;
        // 31 + 31 = 62 states: the step's keyed state becomes the 63rd and its gap would be a
        // 64th, so the gap is dropped.
        QTest::newRow("its gap cut at 63 states") << 31 << 31 << 1 << 50 << 63 << 1;
        // 31 keyed + 32 releases already fill 63 states: the step is not added.
        QTest::newRow("63 states") << 31 << 32 << 1 << 0 << 63 << -1;
        // 32 keyed states, no releases: a 33rd keyed one is refused although only 32 slots are
        // used.
        QTest::newRow("32 keyed") << 32 << 0 << 1 << 0 << 32 << -1;
        // 60 keys are cut to kMaxStepKeys; the key list of the step's state is checked.
        QTest::newRow("keys cut") << 0 << 0 << 60 << 0 << 1 << macro::kMaxStepKeys;
        QTest::newRow("keys at the limit") << 0 << 0 << macro::kMaxStepKeys << 0 << 1 << macro::kMaxStepKeys;
    }

    void stageStep()
    {
        QFETCH(int, keyed);
        QFETCH(int, released);
        QFETCH(int, keys);
        QFETCH(int, gap);
        QFETCH(int, size);
        QFETCH(int, lastKeys);
        std::vector<MacroState> staged;
        // With released one above keyed, the loop's last pass adds only a release, so the staged
        // table ends on two releases.
        for (int i = 0; i < std::max(keyed, released); ++i) {
            if (i < keyed)
                staged.push_back(state(10, {kA}));
            if (i < released)
                staged.push_back(state(10));
        }
        // The step's keyed state, when added, lands right after the staged ones.
        const size_t before = staged.size();
        MacroStep step;
        step.hold = 20;
        step.gap = gap;
        step.keys.assign(size_t(keys), kB);
        macro::stageStep(staged, step);
        QCOMPARE(int(staged.size()), size);
        // Holds for every row, including those where the step is refused.
        QVERIFY(macro::keyedCount(staged) <= macro::kMaxKeyed);
        if (lastKeys < 0)
            return;
        // The new state carries the step's hold of 20 and a key list no longer than the limit.
        QCOMPARE(int(staged[before].keys.size()), lastKeys);
        QCOMPARE(staged[before].duration, 20);
    }

    void stickCode_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("code");
        // 128 is the rest position on both axes, so no direction is recorded.
        QTest::newRow("rest") << 128 << 128 << 0;
        QTest::newRow("left") << 0 << 128 << 225;
        QTest::newRow("right") << 255 << 112 << 226;
        // y = 105 lies in the upper zone; 144 on x still counts as centre.
        QTest::newRow("up") << 144 << 105 << 227;
        QTest::newRow("down") << 112 << 145 << 228;
        QTest::newRow("up-left") << 100 << 100 << 229;
        QTest::newRow("up-right") << 200 << 0 << 230;
        QTest::newRow("down-left") << 105 << 255 << 231;
        QTest::newRow("down-right") << 145 << 145 << 232;
        // x = 105 counts as left (down-left row) and x = 112 as centre (down row), so 108 lies in
        // neither zone and gives no code.
        QTest::newRow("x between zones") << 108 << 128 << 0;
        // y = 105 counts as up and y = 112 as centre, so 111 lies between them.
        QTest::newRow("y between zones") << 0 << 111 << 0;
        // A value outside 0-255 gives no direction.
        QTest::newRow("out of range") << 300 << 128 << 0;
    }

    void stickCode()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, code);
        QCOMPARE(macro::stickCode(x, y, macro::kLeftStickFirst), code);
        // Right-stick codes are expected to run from 241 in the same order as the left stick's
        // from 225: up-left 229 becomes 229 - 225 + 241 = 245, and right 226 becomes 242.
        QCOMPARE(macro::stickCode(x, y, macro::kRightStickFirst), code ? code - 225 + 241 : 0);
    }

    // The controller keeps 32-bit milliseconds: in every unit the most that
    // fits is accepted and one more refused.
    void interval_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("unit");
        QTest::addColumn<qint64>("ms");
        // Unit values as intervalMs and maxInterval take them.
        const int ms = macro::Milliseconds, s = macro::Seconds, min = macro::Minutes;
        // A digits column of −1 in ms means the text is refused.
        const struct {
            const char* name;
            const char* digits;
            int unit;
            qint64 ms;
        } rows[] = {
            {"30 ms", "30", ms, 30},
            {"30 s", "30", s, 30000},
            {"30 min", "30", min, 1800000},
            {"61 min", "61", min, 3660000},
            {"leading zeros", "007", s, 7000},
            {"zero", "0", min, 0},
            {"empty", "", s, 0},
            {"most ms", "4294967295", ms, 4294967295LL},
            {"one ms more", "4294967296", ms, -1},
            {"most s", "4294967", s, 4294967000LL},
            {"one s more", "4294968", s, -1},
            {"most min", "71582", min, 4294920000LL},
            {"one min more", "71583", min, -1},
            {"min that overflow 64 bits when multiplied", "18446744073709551615", min, -1},
            {"more digits than 64 bits", "9999999999999999999999999999999999999999", s, -1},
            {"not digits", "1e3", ms, -1},
        };
        // Row names double as QTest row tags.
        for (const auto& r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.digits) << r.unit << r.ms;
    }

    void interval()
    {
        QFETCH(QString, digits);
        QFETCH(int, unit);
        QFETCH(qint64, ms);
        QCOMPARE(macro::intervalMs(digits, macro::Unit(unit)), ms);
        // Every accepted value also fits the controller's 32-bit millisecond field.
        if (ms >= 0)
            QVERIFY(ms <= macro::kMaxIntervalMs);
    }

    void intervalLimits()
    {
        // 2^32 − 1 ms; seconds and minutes are that divided by 1000 and by 60000, rounded down:
        // 71582 * 60000 = 4294920000 fits, 71583 * 60000 = 4294980000 does not.
        QCOMPARE(macro::maxInterval(macro::Milliseconds), qint64(4294967295LL));
        QCOMPARE(macro::maxInterval(macro::Seconds), qint64(4294967));
        QCOMPARE(macro::maxInterval(macro::Minutes), qint64(71582));
    }

    // ---- the editor ----

    void recordsLiveSamples()
    {
        // Shown, so live input reaches the recorder; a hidden editor records nothing (see
        // sticksAndHiddenEditor).
        MacroEditor editor;
        editor.show();
        editor.toggleRecording();
        QVERIFY(editor.isRecording());
        QCOMPARE(editor.recordLabel()->text(), QStringLiteral("录制中"));
        // Paging is off while recording, since the grid follows the state being recorded.
        QVERIFY(!editor.previousButton()->isEnabled());
        // Sample times start 2 s in the past so that the release at t0 + 600 ms has run at least
        // 1.4 s by the time recording stops.
        const int64_t t0 = MacroEditor::clockNs() - 2000 * kMs;
        // Nothing held equals the empty last keys, so no state starts.
        editor.recordAt(128, 128, 128, 128, 0, t0);                        // nothing held: no state
        editor.recordAt(128, 128, 128, 128, kBitA, t0);                    // A
        // START is dropped from the keys, which stay {A}: no change, no new state.
        editor.recordAt(128, 128, 128, 128, kBitA | kBitStart, t0 + 100 * kMs);   // START is never recorded
        // {A} ends at 300 ms and a release state starts.
        editor.recordAt(128, 128, 128, 128, 0, t0 + 300 * kMs);            // release
        // HOME is dropped too, so the keys stay empty and the release goes on.
        editor.recordAt(128, 128, 128, 128, kBitHome, t0 + 400 * kMs);     // nor HOME
        // The release ends after 200 ms; {A,B} starts.
        editor.recordAt(128, 128, 128, 128, kBitA | kBitB, t0 + 500 * kMs);
        editor.recordAt(128, 128, 128, 128, 0, t0 + 600 * kMs);
        // Four states: {A}, release, {A,B}, release.
        QCOMPARE(editor.recordedStateCount(), 4);
        // Stopping gives the running release its length up to now.
        editor.toggleRecording();
        QVERIFY(!editor.isRecording());
        QCOMPARE(editor.recordLabel()->text(), QStringLiteral("点击录制"));
        QVERIFY(editor.previousButton()->isEnabled());
        const std::vector<MacroState> s = firstStates(editor, 5);
        QVERIFY2(s[0] == state(300, {kA}) && s[1] == state(200) && s[2] == state(100, {kA, kB}), qPrintable(describe(s)));
        // The last release ran until the stop: at least the 1.4 s since.
        QVERIFY2(s[3].duration >= 1400 && s[3].keys.empty(), qPrintable(describe(s)));
        QCOMPARE(s[4], state(0));
        // The first record pairs {A}300 with the release of 200 after it.
        QCOMPARE(macro::saveRecords(editor.states(), 1, 1)[0], (std::vector<int32_t>{1, 1, 0, 300, 200, kA}));
        // The grid: column 2 shows A and B checked, the time row the durations.
        QCOMPARE(editor.timeEdit(0)->text(), QStringLiteral("300"));
        // Sort buttons number states from 1, so column 2 shows state 3.
        QCOMPARE(editor.sortButton(2)->text(), QStringLiteral("3"));
        int checked = 0;
        // Only A and B may be checked in the column holding {A,B}.
        for (int r = 0; r < MacroEditor::kRows; ++r) {
            QPushButton* b = editor.keyButton(2, r);
            if (b->isChecked()) {
                ++checked;
                QVERIFY(b->property("bkey") == "A" || b->property("bkey") == "B");
            }
        }
        QCOMPARE(checked, 2);
    }

    void sticksAndHiddenEditor()
    {
        MacroEditor editor;
        // Never shown, so no sample reaches the recording.
        editor.toggleRecording();
        const int64_t t0 = MacroEditor::clockNs();
        editor.recordAt(100, 100, 128, 128, 0, t0);   // hidden: nothing is recorded
        QCOMPARE(editor.recordedStateCount(), 0);
        editor.show();
        // Left stick at 100, 100 is up-left, code 229.
        editor.recordAt(100, 100, 128, 128, 0, t0);   // up-left
        // The left stick between zones adds nothing; the right stick at 255 is right, 226 - 225 +
        // 241 = 242.
        editor.recordAt(108, 128, 255, 128, 0, t0 + kMs);   // left stick between zones, right stick right
        // Stick codes come before button keys in a state's key list.
        editor.recordAt(108, 128, 255, 128, kBitA, t0 + 2 * kMs);
        editor.toggleRecording();
        const std::vector<MacroState> s = firstStates(editor, 3);
        QCOMPARE(s[0].keys, Keys{229});
        QCOMPARE(s[1].keys, Keys{242});
        QCOMPARE(s[2].keys, (Keys{242, kA}));
        // The stick rows show the direction.
        editor.UpdateUi(0, 0);
        QVERIFY(editor.keyButton(0, 0)->isChecked());
        // The stick's row shows the direction as an arrow, not as text.
        QCOMPARE(editor.keyButton(0, 0)->text(), QStringLiteral("↖"));
        // Column 1 holds {242}; its check appears in row 1, not in row 0.
        QVERIFY(editor.keyButton(1, 1)->isChecked());
    }

    void thirtyTwoKeyedStates()
    {
        MacroEditor editor;
        editor.show();
        editor.toggleRecording();
        // Starts 10 s back: 40 presses and 39 releases 10 ms apart take 790 ms, all still in the
        // past.
        int64_t t = MacroEditor::clockNs() - 10000 * kMs;
        for (int i = 0; i < 40; ++i) {
            // Press i becomes state 2i + 1, so press 31, a {B}, fills state 63; its release finds
            // 32 keyed states and no free slot and only ends that state's time.
            editor.recordAt(128, 128, 128, 128, i % 2 ? kBitB : kBitA, t);
            t += 10 * kMs;
            if (i < 39) {
                editor.recordAt(128, 128, 128, 128, 0, t);
                t += 10 * kMs;
            }
        }
        // Presses 32 to 39 were refused.
        QCOMPARE(editor.getSubKeyCount(), macro::kMaxKeyed);
        QCOMPARE(editor.recordedStateCount(), macro::kStates);
        // The grid follows the last state: 63 − 5 columns = 58.
        QCOMPARE(editor.firstColumn(), macro::kStates - MacroEditor::kColumns);
        // Past the limit presses change nothing; releasing freezes the last time.
        editor.recordAt(128, 128, 128, 128, 0, t);
        // A further release after the freeze leaves the frozen time as it is.
        const int frozen = editor.states().back().duration;
        // A press 500 ms later adds no state and does not reopen the time.
        editor.recordAt(128, 128, 128, 128, kBitA, t + 500 * kMs);
        editor.toggleRecording();
        QCOMPARE(editor.states().back().duration, frozen);
        QCOMPARE(editor.states().back().keys, Keys{kB});
        // One record for each of the 32 keyed states.
        QCOMPARE(int(macro::saveRecords(editor.states(), 1, 1).size()), macro::kMaxKeyed);
    }

    void pressAndReleaseInOneFrame()
    {
        // From the library's thread, faster than a frame: every change
        // arrives, a stick's change of direction in its place among them.
        LiveFeed feed;
        // Only a live feed, no device: the feed's signals are the sole input.
        MacroEditor editor(nullptr, PageServices{nullptr, &feed, nullptr});
        editor.show();
        editor.toggleRecording();
        // Called from another thread; the feed's changes reach the editor only once the GUI thread
        // runs its events, which QTRY_COMPARE below allows.
        std::thread dispatcher([&feed] {
            feed.onStick(0, 128, 128);
            feed.onButtons(kBitA);
            // The left stick enters up-left, adding 229 to the held A.
            feed.onStick(0, 100, 100);   // left stick up-left
            // Still up-left: no new state.
            feed.onStick(0, 101, 100);
            feed.onButtons(0);
            feed.onStick(0, 128, 128);
            // B twice is one change; the second B matches the last keys.
            for (uint32_t mask : {kBitB, kBitB, 0u})
                feed.onButtons(mask);
        });
        dispatcher.join();
        // Six states: {A}, {229,A}, {229}, {}, {B}, {}.
        QTRY_COMPARE_WITH_TIMEOUT(editor.recordedStateCount(), 6, 5000);
        editor.toggleRecording();
        const std::vector<MacroState> s = firstStates(editor, 6);
        const std::vector<Keys> expected = {{kA}, {229, kA}, {229}, {}, {kB}, {}};
        for (size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(s[i].keys == expected[i], qPrintable(describe(s)));
    }

    // Keys held while the recording had to start over (the editor hidden
    // and shown again, as a minimised window is) are its current state:
    // their release is a change like any other.
    void heldKeysAfterReshow()
    {
        LiveFeed feed;
        MacroEditor editor(nullptr, PageServices{nullptr, &feed, nullptr});
        editor.show();
        editor.toggleRecording();
        // Hidden while recording: input stops reaching the recorder.
        editor.hide();
        // flush hands the press to the recorder now; it is hidden, so the count stays 0.
        feed.onButtons(kBitA);   // pressed while hidden: not recorded then
        feed.flush();
        QCOMPARE(editor.recordedStateCount(), 0);
        editor.show();   // before the hidden editor ends its recording
        // The release must be recorded as a change from the {A} that was held when shown again.
        feed.onButtons(0);
        feed.flush();
        // Delivers queued work before the checks.
        QCoreApplication::processEvents();
        QVERIFY(editor.isRecording());
        // {A}, held when shown again, and its release.
        QCOMPARE(editor.recordedStateCount(), 2);
        editor.toggleRecording();
        const std::vector<MacroState> s = firstStates(editor, 2);
        QVERIFY2(s[0].keys == Keys{kA} && s[1].keys.empty(), qPrintable(describe(s)));
    }

    void controllerRecordingReport()
    {
        // Each step report hands over all its bytes: the keys, then zeros.
        // They reach the editor through the device object.
        Device device;
        MacroEditor editor(nullptr, servicesOf(device, nullptr));
        // Moves to column 1 first; the report taken below shows from column 0, so waiting for
        // firstColumn 0 waits for the report.
        editor.NextClick();
        auto report = [](int index, int hold, int gap, const Keys& keys) {
            // Every report sends 56 keys, padded with zeros; only the real keys are expected in
            // the state.
            for (size_t i = 0; i < 56; ++i)
                devicecallbacks::library::recordedKey(i < keys.size() ? keys[i] : 0);
            devicecallbacks::library::recordedStep(index, hold, gap);
        };
        report(0, 300, 200, {kA});
        report(1, 100, 0, {kA, kB});
        // A hold of 70000 is expected as 65535; the gap of 40 becomes the state after it.
        report(2, 70000, 40, {kX});
        devicecallbacks::library::recordingEnded();
        QTRY_COMPARE_WITH_TIMEOUT(editor.firstColumn(), 0, 5000);
        const std::vector<MacroState> s = firstStates(editor, 6);
        // Step 1 has no gap, so {A,B} is followed directly by {X}.
        QVERIFY2((s == std::vector<MacroState>{state(300, {kA}), state(200), state(100, {kA, kB}), state(65535, {kX}), state(40),
                                state(0)}),
                 qPrintable(describe(s)));
        QCOMPARE(editor.timeEdit(3)->text(), QStringLiteral("65535"));
        // The next report starts from nothing.
        devicecallbacks::library::recordingEnded();
        QTRY_COMPARE_WITH_TIMEOUT(editor.states(), macro::emptyStates(), 5000);
    }

    void endlessControllerReport()
    {
        // A controller that goes on reporting: the staging stays within the
        // editor's limits however long the report.
        Device device;
        // Never started a recording: a report is still taken, since nothing was opened since.
        MacroEditor editor(nullptr, servicesOf(device, nullptr));
        for (int i = 0; i < 1000; ++i) {
            // 200 keys per step, cycling kA, kB, kX, far above kMaxStepKeys.
            for (int k = 0; k < 200; ++k)
                devicecallbacks::library::recordedKey(kA + k % 3);
            devicecallbacks::library::recordedStep(i, 10, 0);
        }
        devicecallbacks::library::recordingEnded();
        // Of 1000 steps, 32 keyed states are kept.
        QTRY_COMPARE_WITH_TIMEOUT(editor.getSubKeyCount(), macro::kMaxKeyed, 5000);
        const std::vector<MacroState> s = editor.states();
        QCOMPARE(s.size(), size_t(macro::kStates));
        for (const MacroState& st : s)
            QVERIFY(int(st.keys.size()) <= macro::kMaxStepKeys);
        // The first step's 200 keys are cut to exactly the limit.
        QCOMPARE(int(s[0].keys.size()), macro::kMaxStepKeys);
    }

    void undoAndClear()
    {
        MacroEditor editor;
        editor.show();
        editor.toggleRecording();
        const int64_t t0 = MacroEditor::clockNs();
        // {A}, release, {B}, release: four states, two keyed.
        editor.recordAt(128, 128, 128, 128, kBitA, t0);
        editor.recordAt(128, 128, 128, 128, 0, t0 + 10 * kMs);
        editor.recordAt(128, 128, 128, 128, kBitB, t0 + 20 * kMs);
        editor.recordAt(128, 128, 128, 128, 0, t0 + 30 * kMs);
        // The last keyed state is at index 2, so indices 2 to 62 are emptied and recording goes on
        // from state count 2.
        editor.undoLastState();   // removes {B} and the release after it
        QCOMPARE(editor.getSubKeyCount(), 1);
        QCOMPARE(editor.recordedStateCount(), 2);
        // Undo empties the last keys, so this sample is a change and starts state 3, at index 2.
        editor.recordAt(128, 128, 128, 128, kBitA | kBitB, t0 + 40 * kMs);
        QCOMPARE(editor.states()[2].keys, (Keys{kA, kB}));
        editor.toggleRecording();

        // Undo with nothing keyed does nothing; clear empties everything.
        editor.clearStates();
        QCOMPARE(editor.getSubKeyCount(), 0);
        QCOMPARE(editor.loopInterval(), qint64(0));
        QCOMPARE(editor.rowSlider()->value(), 3);
        // With no keyed state, undo returns −1 and the table stays empty.
        editor.undoLastState();
        QCOMPARE(editor.states(), macro::emptyStates());
    }

    void pagingAndRows()
    {
        MacroEditor editor;
        // Paging stops at 63 − 5 = 58, so the last column shows state 63.
        for (int i = 0; i < 70; ++i)
            editor.NextClick();
        QCOMPARE(editor.firstColumn(), 58);
        QCOMPARE(editor.sortButton(4)->text(), QStringLiteral("63"));
        // Back to column 0, however many clicks.
        for (int i = 0; i < 70; ++i)
            editor.PreClick();
        QCOMPARE(editor.firstColumn(), 0);
        QCOMPARE(editor.sortButton(0)->text(), QStringLiteral("1"));

        // The slider's top shows the first rows; its bottom the last 13.
        QCOMPARE(editor.rowIcon(0)->property("bkey").toString(), QStringLiteral("leftRock"));
        // Slider value 0 is its bottom: row offset 3, so the 13 rows shown are the last ones.
        editor.rowSlider()->setValue(0);
        QCOMPARE(editor.rowOffset(), 3);
        QCOMPARE(editor.rowIcon(0)->property("bkey").toString(), QStringLiteral("DOWN"));
        QCOMPARE(editor.keyButton(4, 12)->property("bkey").toString(), QStringLiteral("RS"));
        QVERIFY(editor.rowIcon(12)->styleSheet().contains(QStringLiteral("keyPad_slices")));
    }

    void durationEdits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");
        const struct {
            const char* text;
            bool ok;
        } rows[] = {{"0", true},      {"9", true},      {"9999", true},  {"10000", true}, {"12999", true},
                    {"60006", true},  {"65535", true},  {"65536", false}, {"70000", false}, {"099", false},
                    {"100000", false}, {"-1", false},   {"1a", false}};
        for (const auto& r : rows)
            QTest::newRow(r.text) << QString::fromLatin1(r.text) << r.ok;
    }

    void durationEdits()
    {
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        MacroEditor editor;
        QLineEdit* edit = editor.timeEdit(2);
        int pos = 0;
        QString t = text;
        // The validator alone decides; refused text never reaches the table.
        QCOMPARE(edit->validator()->validate(t, pos) == QValidator::Acceptable, acceptable);
        if (!acceptable)
            return;
        // The value goes to the state shown in that column.
        for (int i = 0; i < 7; ++i)
            editor.NextClick();
        edit->setText(text);
        // setText does not emit textEdited, so it is emitted by hand, as typing would.
        emit edit->textEdited(text);
        QCOMPARE(editor.states()[9].duration, text.toInt());
        // The state shown there before paging keeps its duration.
        QCOMPARE(editor.states()[2].duration, 0);
    }

    // The duration field being typed in keeps the focus (no editor button
    // takes it); after an action it still shows the stored number.
    void durationFieldAfterActions_data()
    {
        QTest::addColumn<QString>("action");
        for (const char* a : {"clear", "undo", "next", "previous", "open another"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }

    void durationFieldAfterActions()
    {
        QFETCH(QString, action);
        MacroEditor editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // States {A}100, {}50, {B}80: three columns in use.
        editor.openForMacro(1, 1, 0, steps({{100, 50, {kA}}, {80, 0, {kB}}}));
        // Moves one column on first, so that "previous" has somewhere to go.
        if (action == QLatin1String("previous"))
            editor.nextButton()->click();
        // Undo removes the last keyed state, {B} in column 2.
        const int column = action == QLatin1String("undo") ? 2 : 0;
        QLineEdit* edit = editor.timeEdit(column);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("500"));
        // The typed 500 is stored in the state of that column at once.
        QCOMPARE(editor.states()[size_t(editor.firstColumn() + column)].duration, 500);

        if (action == QLatin1String("clear"))
            editor.clearButton()->click();
        else if (action == QLatin1String("undo"))
            editor.undoButton()->click();
        else if (action == QLatin1String("next"))
            editor.nextButton()->click();
        else if (action == QLatin1String("previous"))
            editor.previousButton()->click();
        else
            editor.openForMacro(2, 1, 0, steps({{70, 0, {kX}}}));
        // No button took the focus from the field.
        QVERIFY(edit->hasFocus());
        const std::vector<MacroState> shown = editor.states();
        // Every field, including the focused one, now shows the stored duration.
        for (int j = 0; j < MacroEditor::kColumns; ++j)
            QCOMPARE(editor.timeEdit(j)->text(),
                     QString::number(shown[size_t(editor.firstColumn() + j)].duration));
    }

    // While recording, the running state's time is redrawn many times a
    // second; a field the user is typing in is left as typed.
    void durationFieldWhileTyping()
    {
        MacroEditor editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        editor.toggleRecording();
        const int64_t t0 = MacroEditor::clockNs();
        // {A}10, release 10, then {B} running in column 2.
        editor.recordAt(128, 128, 128, 128, kBitA, t0);
        editor.recordAt(128, 128, 128, 128, 0, t0 + 10 * kMs);
        editor.recordAt(128, 128, 128, 128, kBitB, t0 + 20 * kMs);
        QLineEdit* edit = editor.timeEdit(0);
        edit->setFocus();
        edit->selectAll();
        // The emptied field must not be refilled by the redraws below.
        QTest::keyClick(edit, Qt::Key_Backspace);   // about to type a new time
        QCOMPARE(edit->text(), QString());
        // {B} ends at 10 ms; column 2 shows its time, column 0 stays as typed.
        editor.recordAt(128, 128, 128, 128, 0, t0 + 30 * kMs);
        QCOMPARE(edit->text(), QString());
        QCOMPARE(editor.timeEdit(2)->text(), QStringLiteral("10"));
        // Typing 42 stores it for state 0.
        QTest::keyClicks(edit, QStringLiteral("42"));
        editor.recordAt(128, 128, 128, 128, kBitA, t0 + 40 * kMs);
        // The new state leaves the typed field and its stored value as they are.
        QCOMPARE(edit->text(), QStringLiteral("42"));
        QCOMPARE(editor.states()[0].duration, 42);
        editor.toggleRecording();
    }

    void intervalOnSave()
    {
        MacroEditor editor;
        editor.show();
        editor.intervalEdit()->setText(QStringLiteral("30"));
        // Seconds: 30 becomes 30 * 1000 = 30000 ms.
        editor.unitButton(1)->click();   // seconds
        editor.loopButton(1)->click();   // while held
        QVERIFY(editor.intervalWarning()->isHidden());
        editor.saveMacroPage();
        QCOMPARE(editor.loopInterval(), qint64(30000));
        QCOMPARE(editor.loopMode(), int(macro::LoopHeld));
        // The save button is expected to be enabled again once saving is done.
        QVERIFY(QTest::qWaitFor([&] { return editor.saveButton()->isEnabled(); }, 30000));

        // Too long: the page says so and nothing is saved.
        editor.intervalEdit()->setText(QStringLiteral("71583"));
        editor.unitButton(2)->click();   // minutes
        QVERIFY(editor.intervalWarning()->isVisible());
        QCOMPARE(editor.intervalWarning()->text(), QStringLiteral("循环间隔最长 71582 分钟"));
        // Refused: the interval kept is the 30000 from before, and the save button stays enabled.
        editor.saveMacroPage();
        QCOMPARE(editor.loopInterval(), qint64(30000));
        QVERIFY(editor.saveButton()->isEnabled());
        editor.intervalEdit()->setText(QStringLiteral("71582"));
        // Emitted by hand, since setText alone does not run the check that hides the warning.
        emit editor.intervalEdit()->textEdited(QStringLiteral("71582"));
        QVERIFY(editor.intervalWarning()->isHidden());
        editor.saveMacroPage();
        // 71582 * 60000 = 4294920000 ms, the most that fits.
        QCOMPARE(editor.loopInterval(), qint64(4294920000LL));
        QVERIFY(QTest::qWaitFor([&] { return editor.saveButton()->isEnabled(); }, 30000));
    }

    // Leaving the editor ends a recording; a macro opened afterwards starts
    // clean: live input and a late report of the old recording leave it alone.
    void leavingEndsTheRecording_data()
    {
        QTest::addColumn<bool>("backButton");   // else the page around it is hidden
        QTest::newRow("back button") << true;
        QTest::newRow("page hidden") << false;
    }

    void leavingEndsTheRecording()
    {
        QFETCH(bool, backButton);
        // Declared before the page, so it is destroyed after the editor the page owns.
        Device device;   // outlives the editor
        QWidget page;
        auto* editor = new MacroEditor(&page, servicesOf(device, nullptr));
        page.show();
        // An empty macro to record into.
        editor->openForMacro(2, 1, 0, {});
        editor->toggleRecording();
        const int64_t t0 = MacroEditor::clockNs();
        editor->recordAt(128, 128, 128, 128, kBitA, t0);
        editor->recordAt(128, 128, 128, 128, 0, t0 + 10 * kMs);
        editor->recordAt(128, 128, 128, 128, kBitB, t0 + 20 * kMs);
        if (backButton) {
            editor->backButton()->click();
            QVERIFY(!editor->isRecording());
        } else {
            page.hide();
            // Hiding the page ends the recording; QTRY waits for it.
            QTRY_VERIFY_WITH_TIMEOUT(!editor->isRecording(), 5000);
            page.show();
        }
        QVERIFY(!editor->recordButton()->isChecked());
        QCOMPARE(editor->recordLabel()->text(), QStringLiteral("点击录制"));

        // Opening another macro loads its states; nothing of the recording carries over.
        editor->openForMacro(1, 1, 0, steps({{100, 50, {kA}}, {80, 0, {kB}}}));
        const std::vector<MacroState> opened = editor->states();
        QCOMPARE(editor->recordedStateCount(), 0);
        // Not recording, so this sample changes nothing.
        editor->recordAt(128, 128, 128, 128, kBitA | kBitB, t0 + 30 * kMs);
        QCOMPARE(editor->states(), opened);
        // The controller's report of the recording, arriving late.
        devicecallbacks::library::recordedKey(kX);
        devicecallbacks::library::recordedStep(0, 300, 0);
        devicecallbacks::library::recordingEnded();
        QCoreApplication::processEvents();   // delivers the report
        QCOMPARE(editor->states(), opened);
        // A new recording starts from nothing and takes its report.
        editor->toggleRecording();
        QCOMPARE(editor->states(), macro::emptyStates());
        editor->toggleRecording();
        devicecallbacks::library::recordedKey(kX);
        devicecallbacks::library::recordedStep(0, 300, 0);
        devicecallbacks::library::recordingEnded();
        // Stopping sends the end; the report that follows is now taken.
        QTRY_COMPARE_WITH_TIMEOUT(editor->states()[0], state(300, {kX}), 5000);
    }

    void openStoredMacro()
    {
        MacroPage page{PageServices{}};
        // Key 1, loop mode 2, 250 ms: one macro with two steps.
        page.takeMacroStream(stream({cat({header(1, 2, 250, 2), step(0, 100, 50, {kA}), step(1, 80, 0, {kB})})}));
        page.openEditor(1);
        MacroEditor* editor = page.editor();
        QVERIFY(editor->isVisible() || !page.isVisible());
        QVERIFY(page.overview()->isHidden());
        QCOMPARE(editor->macroKey(), 1);
        QCOMPARE(editor->loopMode(), 2);
        // Loop mode 2 shows as the second loop button, mode 0 as the third.
        QVERIFY(editor->loopButton(1)->isChecked());
        // 250 stays in milliseconds, the first unit.
        QVERIFY(editor->unitButton(0)->isChecked());
        QCOMPARE(editor->intervalEdit()->text(), QStringLiteral("250"));
        const std::vector<MacroState> s = firstStates(*editor, 4);
        QVERIFY2((s == std::vector<MacroState>{state(100, {kA}), state(50), state(80, {kB}), state(0)}), qPrintable(describe(s)));
        // Saved back, the same two steps.
        QCOMPARE(macro::saveRecords(editor->states(), editor->macroKey(), editor->loopMode()),
                 (std::vector<std::vector<int32_t>>{{1, 2, 0, 100, 50, kA}, {1, 2, 1, 80, 0, kB}}));

        // A button without a stored macro opens empty, loop mode "click", interval 0.
        editor->returnToOverview();
        QVERIFY(page.overview()->isVisibleTo(&page));
        // 168 has no stored macro in this stream.
        page.openEditor(168);
        QCOMPARE(editor->loopMode(), 0);
        QVERIFY(editor->loopButton(2)->isChecked());
        QCOMPARE(editor->intervalEdit()->text(), QStringLiteral("0"));
        QCOMPARE(editor->states(), macro::emptyStates());
    }

    // ---- the cards ----

    // Each trigger's card sits beside its trigger, at the end of the line
    // drawn to it: LT on the left, RT on the right.
    void cardsBesideTheirTriggers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("left");
        QTest::newRow("LT") << "LT" << "line1Wid" << true;
        QTest::newRow("RT") << "RT" << "line2Wid" << false;
    }

    void cardsBesideTheirTriggers()
    {
        QFETCH(QString, key);
        QFETCH(QString, line);
        QFETCH(bool, left);
        MacroPage page{PageServices{}};
        int index = -1;
        // Finds the card whose trigger key is the row's key.
        for (int i = 0; i < MacroPage::kCards; ++i) {
            if (MacroPage::cardKey(i) == key)
                index = i;
        }
        QVERIFY(index >= 0);
        QPushButton* edit = page.editButton(index);
        QCOMPARE(edit->property("bkey").toString(), key);
        // The edit button's grandparent is the card itself.
        QWidget* card = edit->parentWidget()->parentWidget();
        QCOMPARE(card->objectName(), QStringLiteral("sumWid"));
        QWidget* lineWidget = card->parentWidget()->findChild<QWidget*>(line);
        QVERIFY(lineWidget);
        const QRect c = card->geometry(), l = lineWidget->geometry();
        // The line starts at the card's inner edge (within a pixel or two).
        const int gap = left ? l.left() - (c.right() + 1) : c.left() - (l.right() + 1);
        QVERIFY2(qAbs(gap) <= 2, qPrintable(QStringLiteral("%1 pixels between card and line").arg(gap)));
        // A card whose centre lies in the left half belongs to LT.
        QCOMPARE(c.center().x() < card->parentWidget()->width() / 2, left);
    }

    void cards()
    {
        MacroPage page{PageServices{}};
        // Nine keys, one more than a card has places for; the ninth repeats kA.
        const Keys nine = {kA, kB, kX, 0xA3, 0xA4, 0xA5, 0xA7, 0xA8, kA};
        page.takeMacroStream(stream({cat({header(1, 1, 0, 2), step(0, 10, 0, {kA}), step(1, 10, 0, {kB, kX})}),
                                     cat({header(2, 1, 0, 1), step(0, 10, 0, nine)}),
                                     cat({header(168, 1, 0, 1), step(0, 10, 0, {229, kA})}),
                                     header(165, 1, 0, 0)}));
        // Only the file name is compared, not the path.
        auto picture = [&](int card, int key) { return QFileInfo(page.cardPicture(card, key)).fileName(); };
        // Card 2 is M1.
        QCOMPARE(picture(2, 0), QStringLiteral("a(1).png"));
        QCOMPARE(picture(2, 1), QStringLiteral("b(1).png"));
        QCOMPARE(picture(2, 2), QStringLiteral("x(1).png"));
        // M1's two steps hold three keys in all, so a fourth place is empty.
        QVERIFY(page.cardPicture(2, 3).isEmpty());
        QVERIFY(page.cardButton(2, 0)->styleSheet().contains(QStringLiteral("a(1).png")));
        QVERIFY(QFileInfo::exists(page.cardPicture(2, 0)));
        // M2: only the first eight keys.
        QCOMPARE(picture(3, 7), QStringLiteral("R2(1).png"));
        // RT: a stick direction takes a place without a picture.
        QVERIFY(page.cardPicture(0, 0).isEmpty());
        QCOMPARE(picture(0, 1), QStringLiteral("a(1).png"));
        // LT: a macro without steps leaves its card empty.
        for (int k = 0; k < MacroPage::kCardKeys; ++k)
            QVERIFY(page.cardPicture(1, k).isEmpty());

        // A stream cut inside a key list keeps the earlier macros, not the cards.
        std::vector<int> cut = stream({cat({header(2, 1, 0, 1), step(0, 10, 0, {kB})}),
                                       cat({header(1, 1, 0, 1), step(0, 10, 0, {kA, kB})})});
        // Drops the last key of the second macro, so the parse fails with one macro kept.
        cut.pop_back();
        page.takeMacroStream(cut);
        QCOMPARE(page.macros().size(), size_t(1));
        // The cards keep what the earlier complete stream drew.
        QCOMPARE(picture(2, 0), QStringLiteral("a(1).png"));
        QCOMPARE(picture(3, 7), QStringLiteral("R2(1).png"));
        // No answer at all clears every card.
        page.takeMacroStream({});
        for (int c = 0; c < MacroPage::kCards; ++c)
            QVERIFY(page.cardPicture(c, 0).isEmpty());
    }
};

// Creates the application the widgets need and runs the private slots in order.
QTEST_MAIN(MacroEditorTest)
#include "tst_macroeditor.moc"
