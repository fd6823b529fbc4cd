// The macro page and editor against the virtual controller: stored macros
// read, opened and saved back unchanged; a macro recorded from the
// controller's own input through the editor and kept by the controller.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "device.h"
#include "devicequeue.h"
#include "queue_gate.h"
#include "keypickers/keypictures.h"
#include "livefeed.h"
#include "macros/macroeditor.h"
#include "macros/macropage.h"
#include "macros/macrorecorder.h"
#include "virtual_pad_fixture.h"

namespace {

constexpr int kProfile = 2;
constexpr uint8_t kA = 0xA0, kB = 0xA1;

kvpad::ControllerState storedState()
{
    kvpad::ControllerState s = kvpad::factoryState();
    kvpad::Macro& m1 = s.profiles[kProfile - 1].macros[2];   // RT, LT, M1, M2
    m1.loopMode = 2;
    m1.interval = 250;
    m1.steps = {{0, 100, 50, {kA}}, {1, 80, 0, {kB}}};
    return s;
}

kvpad::Macro storedMacro(const kvpad::Profile& p, uint8_t key)
{
    for (const kvpad::Macro& m : p.macros) {
        if (m.key == key)
            return m;
    }
    return {};
}

QString steps(const kvpad::Macro& m)
{
    QStringList out;
    for (const kvpad::MacroStep& s : m.steps) {
        QStringList keys;
        for (uint8_t k : s.keys)
            keys << QString::number(k, 16);
        out << QStringLiteral("(%1 %2 %3 [%4])").arg(s.index).arg(s.hold).arg(s.gap).arg(keys.join(QLatin1Char(',')));
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

class MacroDeviceTest : public QObject {
    Q_OBJECT
    PadFixture fixture;
    Device device;
    DeviceQueue& queue = device.queue();

    // Shows the page and waits for its read of the stored macros.
    void showRead(MacroPage& page)
    {
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.editButton(0)->isEnabled(), 10000);
    }

    void pad(const char* line)
    {
        QString why;
        QVERIFY2(fixture.command(QLatin1String(line), &why), qPrintable(why));
    }

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(fixture.start(storedState(), &why), qPrintable(why));
        buildKeyPictureTables();
        QVERIFY(fixture.openProfile(kProfile));
    }

    void storedMacroOpensAndSavesBackUnchanged()
    {
        MacroPage page{servicesOf(device, &fixture.model)};
        showRead(page);
        QCOMPARE(page.macros().size(), size_t(4));
        QCOMPARE(QFileInfo(page.cardPicture(2, 0)).fileName(), QStringLiteral("a(1).png"));
        QCOMPARE(QFileInfo(page.cardPicture(2, 1)).fileName(), QStringLiteral("b(1).png"));

        page.editButton(2)->click();   // M1
        MacroEditor* editor = page.editor();
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->macroKey(), 1);
        QCOMPARE(editor->intervalEdit()->text(), QStringLiteral("250"));
        editor->saveButton()->click();
        QVERIFY(PadFixture::waitForSave(editor->saveButton()));
        const kvpad::Macro m1 = storedMacro(fixture.profile(kProfile), 1);
        QCOMPARE(steps(m1), QStringLiteral("(0 100 50 [a0]) (1 80 0 [a1])"));
        QCOMPARE(int(m1.loopMode), 2);
        QCOMPARE(m1.interval, 250u);

        // Back to the overview: the cards are read again.
        editor->backButton()->click();
        QVERIFY(page.overview()->isVisible());
        QVERIFY(!editor->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(page.editButton(0)->isEnabled(), 10000);
        QCOMPARE(page.macros().size(), size_t(4));
    }

    // The read goes to the device queue: showing the page returns at once
    // (no nested event loop), the edit buttons wait for the answer.
    void frozenControllerKeepsTheWindowAlive()
    {
        MacroPage page{servicesOf(device, &fixture.model)};
        pad("freeze");
        page.show();
        QVERIFY(!page.editButton(0)->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(page.editButton(0)->isEnabled(), 10000);
        pad("thaw");
        QVERIFY(page.macros().empty());
        QTRY_VERIFY_WITH_TIMEOUT(fixture.controller()->clientConnected(), 20000);
        page.hide();
        showRead(page);
        QCOMPARE(page.macros().size(), size_t(4));
    }

    void recordFromTheController()
    {
        MacroPage page{servicesOf(device, &fixture.model)};
        showRead(page);
        page.editButton(3)->click();   // M2
        MacroEditor* editor = page.editor();
        QCOMPARE(editor->macroKey(), 2);
        editor->loopButton(0)->click();   // loop off
        editor->intervalEdit()->setText(QStringLiteral("30"));
        editor->unitButton(1)->click();   // seconds
        editor->recordButton()->click();
        QVERIFY(editor->isRecording());
        // The controller streams its state while it records.
        QTRY_VERIFY_WITH_TIMEOUT(fixture.controller()->liveMode(), 5000);

        pad("press A");
        QTest::qWait(300);
        pad("release");
        QTest::qWait(200);
        pad("press A B");
        QTest::qWait(100);
        pad("release");
        QTRY_COMPARE_WITH_TIMEOUT(editor->recordedStateCount(), 4, 5000);
        QTest::qWait(100);
        const uint64_t answered = fixture.controller()->answeredReports();
        editor->saveButton()->click();   // stops the recording first
        QVERIFY(!editor->isRecording());
        QCOMPARE(editor->recordLabel()->text(), QStringLiteral("点击录制"));
        QVERIFY(PadFixture::waitForSave(editor->saveButton()));
        // The live input the recorder gave back goes last.
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.controller()->liveMode(), 5000);
        // The recording's end, the bracket, two records, the interval and
        // the live mode given back.
        QCOMPARE(fixture.controller()->answeredReports() - answered, uint64_t(7));

        // The controller keeps two steps: A, then A and B, each with its release.
        const kvpad::Macro m2 = storedMacro(fixture.profile(kProfile), 2);
        const QString got = steps(m2);
        QVERIFY2(m2.steps.size() == 2, qPrintable(got));
        QCOMPARE(m2.steps[0].keys, (std::vector<uint8_t>{kA}));
        QCOMPARE(m2.steps[1].keys, (std::vector<uint8_t>{kA, kB}));
        QCOMPARE(int(m2.loopMode), 1);
        QCOMPARE(m2.interval, 30000u);

        // Every step and release lasted (how long is the machine's clock's
        // business, not the test's).
        for (const kvpad::MacroStep& step : m2.steps)
            QVERIFY2(step.hold > 0 && step.gap > 0, qPrintable(got));

        // The editor shows the same four states, and the card the keys.
        const std::vector<MacroState> s = editor->states();
        QCOMPARE(editor->recordedStateCount(), 4);
        QCOMPARE(s[0].keys, (std::vector<int>{kA}));
        QVERIFY(s[1].keys.empty());
        QCOMPARE(s[2].keys, (std::vector<int>{kA, kB}));
        QVERIFY(s[3].keys.empty());
        for (size_t i = 0; i < 4; ++i)
            QVERIFY2(s[i].duration > 0, qPrintable(got));
        editor->backButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(page.editButton(0)->isEnabled(), 10000);
        QCOMPARE(QFileInfo(page.cardPicture(3, 0)).fileName(), QStringLiteral("a(1).png"));
        QCOMPARE(QFileInfo(page.cardPicture(3, 2)).fileName(), QStringLiteral("b(1).png"));
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.controller()->liveMode(), 5000);
    }

    // The recorder alone, through the device object: a recording holds every
    // input live and records the controller's changes; its end gives the
    // live input back, and the controller's own report of the recording
    // takes the recorded states' place, its steps holding the same keys.
    void recorderThroughTheDevice()
    {
        MacroRecorder recorder(&device, &device.feed());
        recorder.setTakingInput(true);
        QSignalSpy reported(&recorder, &MacroRecorder::reportTaken);
        recorder.start();
        QVERIFY(recorder.isRecording());
        QTRY_VERIFY_WITH_TIMEOUT(fixture.controller()->liveMode(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(int(fixture.controller()->snapshot().device.mode), 2, 5000);

        pad("press A");
        QTRY_COMPARE_WITH_TIMEOUT(recorder.recordedStateCount(), 1, 5000);
        pad("press A B");
        QTRY_COMPARE_WITH_TIMEOUT(recorder.recordedStateCount(), 2, 5000);
        pad("release");
        QTRY_COMPARE_WITH_TIMEOUT(recorder.recordedStateCount(), 3, 5000);
        const std::vector<MacroState> live = recorder.states();
        QCOMPARE(live[0].keys, (std::vector<int>{kA}));
        QCOMPARE(live[1].keys, (std::vector<int>{kA, kB}));
        QVERIFY(live[2].keys.empty());
        QCOMPARE(recorder.keyedCount(), 2);

        recorder.stop();
        QVERIFY(!recorder.isRecording());
        QTRY_COMPARE_WITH_TIMEOUT(reported.count(), 1, 5000);
        const std::vector<MacroState> reportedStates = recorder.states();
        QCOMPARE(reportedStates[0].keys, (std::vector<int>{kA}));
        QCOMPARE(reportedStates[1].keys, (std::vector<int>{kA, kB}));
        QCOMPARE(recorder.keyedCount(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.controller()->liveMode(), 5000);
        QCOMPARE(int(fixture.controller()->snapshot().device.mode), 0);
        // Input after the end is not recorded.
        device.feed().onButtons(0x2);
        device.feed().flush();
        device.feed().onButtons(0);
        device.feed().flush();
        QCOMPARE(recorder.recordedStateCount(), 3);
    }

    // A key held when the recording starts over (started again, undone,
    // cleared) is the current state: its release is recorded.
    void heldKeyIsRecorded_data()
    {
        QTest::addColumn<QString>("action");
        for (const char* a : {"start", "undo", "clear"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }

    void heldKeyIsRecorded()
    {
        QFETCH(QString, action);
        MacroPage page{servicesOf(device, &fixture.model)};
        showRead(page);
        page.editButton(3)->click();   // M2
        MacroEditor* editor = page.editor();
        editor->recordButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(fixture.controller()->liveMode(), 5000);
        pad("press A");
        QTRY_COMPARE_WITH_TIMEOUT(editor->recordedStateCount(), 1, 5000);
        if (action == QLatin1String("start")) {
            // The controller goes quiet between the two recordings.
            editor->recordButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!fixture.controller()->liveMode(), 5000);
            editor->recordButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(fixture.controller()->liveMode(), 5000);
        } else if (action == QLatin1String("undo")) {
            editor->undoButton()->click();
        } else {
            editor->clearButton()->click();
        }
        // Undo and clear take what is held from the feed at once; a new
        // recording from the controller's first report.
        if (action != QLatin1String("start"))
            QCOMPARE(editor->recordedStateCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(editor->recordedStateCount(), 1, 5000);
        QTest::qWait(100);
        pad("release");
        QTRY_COMPARE_WITH_TIMEOUT(editor->recordedStateCount(), 2, 5000);
        editor->recordButton()->click();
        const std::vector<MacroState> s = editor->states();
        // The held key's state, then its release: two states recorded.
        QCOMPARE(editor->recordedStateCount(), 2);
        QCOMPARE(s[0].keys, (std::vector<int>{kA}));
        QVERIFY(s[1].keys.empty());
        QVERIFY2(s[0].duration > 0, qPrintable(QString::number(s[0].duration)));
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.controller()->liveMode(), 5000);
    }

    // Leaving the editor while it records ends the controller's recording;
    // the macro opened next is the stored one and stays so.
    void leavingTheEditorEndsTheRecording()
    {
        MacroPage page{servicesOf(device, &fixture.model)};
        showRead(page);
        page.editButton(3)->click();   // M2
        MacroEditor* editor = page.editor();
        editor->recordButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(fixture.controller()->liveMode(), 5000);
        pad("press A");
        QTRY_COMPARE_WITH_TIMEOUT(editor->recordedStateCount(), 1, 5000);
        pad("release");
        QTRY_COMPARE_WITH_TIMEOUT(editor->recordedStateCount(), 2, 5000);
        editor->backButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(page.editButton(0)->isEnabled(), 10000);
        QVERIFY(!editor->isRecording());
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.controller()->liveMode(), 5000);

        page.editButton(2)->click();   // M1: {A} 100, {} 50, {B} 80
        QCOMPARE(editor->recordedStateCount(), 0);
        const std::vector<MacroState> opened = editor->states();
        QCOMPARE(opened[2].keys, (std::vector<int>{kB}));
        pad("press B");
        QTest::qWait(50);
        pad("release");
        editor->recordAt(128, 128, 128, 128, 0x1, MacroEditor::clockNs());
        QCOMPARE(editor->states(), opened);

        // Another tab: the recording ends too.
        editor->recordButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(fixture.controller()->liveMode(), 5000);
        page.hide();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isRecording(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!fixture.controller()->liveMode(), 5000);
    }

    // A save goes through the device queue: the click returns at once, the
    // save button waits for the answer, and a save the controller did not
    // confirm is told through the queue.
    void unconfirmedSaveIsTold()
    {
        MacroPage page{servicesOf(device, &fixture.model)};
        showRead(page);
        page.editButton(2)->click();   // M1
        MacroEditor* editor = page.editor();
        QSignalSpy told(&queue, &DeviceQueue::saveNotConfirmed);
        pad("freeze");
        editor->saveButton()->click();
        QVERIFY(!editor->saveButton()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(editor->saveButton()->isEnabled(), 20000);
        pad("thaw");
        QCOMPARE(told.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(fixture.controller()->clientConnected(), 20000);
        QCOMPARE(steps(storedMacro(fixture.profile(kProfile), 1)), QStringLiteral("(0 100 50 [a0]) (1 80 0 [a1])"));
    }

    // Before a profile is opened a save sends nothing to the controller's
    // memory; a running recording is still ended.
    void noProfileNoSave_data()
    {
        QTest::addColumn<bool>("recording");
        QTest::addColumn<int>("commands");
        QTest::newRow("idle") << false << 0;
        QTest::newRow("recording: its end and the live mode given back") << true << 2;
    }

    void noProfileNoSave()
    {
        QFETCH(bool, recording);
        QFETCH(int, commands);
        ProfileModel none;   // no profile opened yet
        MacroPage page{servicesOf(device, &none)};
        showRead(page);
        page.editButton(2)->click();   // M1, loop while held
        MacroEditor* editor = page.editor();
        editor->loopButton(0)->click();   // loop off
        editor->intervalEdit()->setText(QStringLiteral("9"));
        if (recording) {
            editor->recordButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(fixture.controller()->liveMode(), 5000);
            // The recording's start and its live mode both answered before
            // counting: the controller is live once the first is.
            QVERIFY(drainQueue(device.queue()));
        }
        const kvpad::ControllerState before = fixture.controller()->snapshot();
        const uint64_t answered = fixture.controller()->answeredReports();
        editor->saveButton()->click();
        const bool saved = PadFixture::waitForSave(editor->saveButton());
        const bool live = !QTest::qWaitFor([this] { return !fixture.controller()->liveMode(); }, 5000);
        QVERIFY(drainQueue(device.queue()));   // the live mode given back has been answered too
        const uint64_t sent = fixture.controller()->answeredReports() - answered;
        const kvpad::ControllerState after = fixture.controller()->snapshot();
        QVERIFY(fixture.openProfile(kProfile));   // for the tests after this one
        QVERIFY(saved);
        QCOMPARE(sent, uint64_t(commands));
        QVERIFY(!live);
        for (int p = 0; p < 4; ++p) {
            const kvpad::Macro m = storedMacro(after.profiles[size_t(p)], 1);
            const kvpad::Macro old = storedMacro(before.profiles[size_t(p)], 1);
            QCOMPARE(steps(m), steps(old));
            QCOMPARE(m.loopMode, old.loopMode);
            QCOMPARE(m.interval, old.interval);
        }
    }

    // The interval goes to the controller as 32-bit milliseconds and opens
    // again as it was stored.
    void longIntervalsReachTheController_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("unit");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("100 min") << "100" << 2 << qint64(6000000);
        QTest::newRow("most min") << "71582" << 2 << qint64(4294920000LL);
        QTest::newRow("most ms") << "4294967295" << 0 << qint64(4294967295LL);
    }

    void longIntervalsReachTheController()
    {
        QFETCH(QString, digits);
        QFETCH(int, unit);
        QFETCH(qint64, stored);
        MacroPage page{servicesOf(device, &fixture.model)};
        showRead(page);
        page.editButton(2)->click();   // M1
        MacroEditor* editor = page.editor();
        editor->intervalEdit()->setText(digits);
        editor->unitButton(unit)->click();
        editor->saveButton()->click();
        QVERIFY(PadFixture::waitForSave(editor->saveButton()));
        QCOMPARE(qint64(storedMacro(fixture.profile(kProfile), 1).interval), stored);

        editor->backButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(page.editButton(0)->isEnabled(), 10000);
        page.editButton(2)->click();
        QCOMPARE(editor->intervalEdit()->text(), QString::number(stored));
        QVERIFY(editor->unitButton(0)->isChecked());
        editor->saveButton()->click();
        QVERIFY(PadFixture::waitForSave(editor->saveButton()));
        QCOMPARE(qint64(storedMacro(fixture.profile(kProfile), 1).interval), stored);
        QCOMPARE(steps(storedMacro(fixture.profile(kProfile), 1)), QStringLiteral("(0 100 50 [a0]) (1 80 0 [a1])"));
    }
};

QTEST_MAIN(MacroDeviceTest)
#include "tst_macros_device.moc"
