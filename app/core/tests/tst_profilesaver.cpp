// Saving the profile model against the virtual controller: one edit per
// section reaches the controller as that entry's commands alone, in one
// bracket; several sections share the bracket; a save that is refused or not
// confirmed leaves the edits; a discard brings back what the controller holds.
#include "devicewrite.h"
#include "profilefields.h"
#include "profilejson.h"
#include "profilesaver.h"
#include "virtual_pad_fixture.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <functional>

namespace {

using Section = ProfileModel::Section;
using Received = kvpad::VirtualController::ReceivedCommand;

// Profile 2 of the controller's memory.
constexpr int kProfile = 2;

// One row of the table-driven save test. It holds the edit to apply, the one section that edit
// must mark, the call names savePlan must return for it, the command codes expected between the
// bracket's first and last report, and a check run on the controller's stored profile that the
// edit arrived.
struct SectionEdit {
    const char* name;
    Section section;
    std::function<void(ProfileModel&)> edit;
    QStringList plan;          // the save's calls
    QVector<int> codes;        // the commands between the bracket's start and end
    std::function<bool(const kvpad::Profile&)> stored;   // the controller holds the edit
};

// The function-local static is built on first use, so the _data function and the test body index
// the same vector by row number. The three Triggers rows each expect a different single command,
// so a changed field sends only the command that carries it, not the whole section.
const std::vector<SectionEdit>& sectionEdits()
{
    static const std::vector<SectionEdit> edits = {
        {"key A to KQ", Section::Keys, [](ProfileModel& m) { m.setMappedKey(QStringLiteral("A"), 0x1400); },
         {"SetYButton3 A"}, {0x5F}, [](const kvpad::Profile& p) { return p.keyMap.at(160) == 0x1400; }},
        {"turbo of A", Section::Turbo,
         [](ProfileModel& m) {
             // setTurboTable takes a whole table, so the current one is copied and only entry 160
             // is inserted or replaced. The stored check then looks for speed 20 under that key.
             ProfileModel::TurboTable t = m.turboTable();
             t.insert(160, qMakePair(0, 20));
             m.setTurboTable(t);
         },
         {"SetDoubleHintSpeed A"}, {0x37},
         [](const kvpad::Profile& p) { return p.turbo.count(160) && p.turbo.at(160).speed == 20; }},
        {"left trigger start", Section::Triggers, [](ProfileModel& m) { m.setField(fields::trigger[0].startValue, 12); },
         {"SetTriggerDeadZone"}, {0x39}, [](const kvpad::Profile& p) { return p.triggers[0].startValue == 12; }},
        {"right trigger curve", Section::Triggers, [](ProfileModel& m) { m.setField(fields::trigger[1].x0, 70); },
         {"SetTriggerCurve"}, {0x5A}, [](const kvpad::Profile& p) { return p.triggers[1].x0 == 70; }},
        {"left trigger macro threshold", Section::Triggers,
         [](ProfileModel& m) { m.setField(fields::trigger[0].macroThreshold, 200); }, {"SetTrigger"}, {0x54},
         [](const kvpad::Profile& p) { return p.triggers[0].macroThreshold == 200; }},
        {"left stick curve point", Section::Sticks, [](ProfileModel& m) { m.setField(fields::stick[0].x.p0, 40); },
         {"RockerCurveSet left"}, {0x3F}, [](const kvpad::Profile& p) { return p.sticks[0].x.c0 == 40; }},
        // The X dead zone travels with the curve and with the linear correction.
        {"right stick dead zone", Section::Sticks, [](ProfileModel& m) { m.setField(fields::stick[1].x.deadZone, 9); },
         {"RockerCurveSet right", "RockerLinearSet"}, {0x3F, 0x3E},
         [](const kvpad::Profile& p) { return p.sticks[1].x.deadZone == 9 && p.sticks[1].linear.startValue == 9; }},
        {"left stick line correction", Section::Sticks,
         [](ProfileModel& m) { m.setField(fields::stick[0].other.lineCorrection, 1); }, {"RockerOtherSet"}, {0x59},
         [](const kvpad::Profile& p) { return p.sticks[0].other.lineFix == 1; }},
        {"motion dead zone", Section::Motion, [](ProfileModel& m) { m.setField(fields::motion.deadZone, 30); },
         {"SetBodyFeelCmd"}, {0x5B}, [](const kvpad::Profile& p) { return p.motion.deadZone == 30; }},
        {"vibration", Section::Vibration, [](ProfileModel& m) { m.setVibration(100, 25); }, {"SetMotorShakePower"},
         {0x35}, [](const kvpad::Profile& p) { return p.vibration[0] == 100 && p.vibration[1] == 25; }},
        {"light brightness", Section::Light,
         [](ProfileModel& m) {
             // setLight also takes the whole struct. Copying light() first keeps mode and colour
             // as they are, so only the brightness differs from what is held. That one field still
             // costs two commands, 0x4B and 0x4C.
             LightProperties l = m.light();
             l.brightness = 30;
             m.setLight(l);
         },
         {"SetLightProperty"}, {0x4B, 0x4C}, [](const kvpad::Profile& p) { return p.light.brightness == 30; }},
    };
    return edits;
}

// Reduces a save plan to its call names, in plan order, so it can be compared with a row's plan
// list.
QStringList namesOf(const std::vector<SaveCall>& plan)
{
    QStringList names;
    for (const SaveCall& call : plan)
        names << call.name;
    return names;
}

// Keeps only the command code of each received report, in arrival order, so whole sequences can be
// compared in one QCOMPARE, bracket included.
QVector<int> codesOf(const std::vector<Received>& received)
{
    QVector<int> codes;
    for (const Received& r : received)
        codes << r.code;
    return codes;
}

} // namespace

// All tests share one PadFixture whose controller is started once. Each test works on profile 2 of
// it, and takes a mark before a commit to see exactly what that commit sent.
class ProfileSaverTest : public QObject {
    Q_OBJECT
    PadFixture pad;

    ProfileModel& model() { return pad.model; }
    // Counts the reports the controller has received so far; since(mark) returns the ones after
    // it. An unchanged mark after a commit means nothing at all was sent.
    uint64_t mark() const { return pad.controller()->receivedReports(); }
    std::vector<Received> since(uint64_t from) const { return pad.controller()->receivedSince(from); }

private slots:
    void initTestCase()
    {
        QString why;
        // A failed start fails every test; why carries the reason into the failure message.
        QVERIFY2(pad.start(kvpad::factoryState(), &why), qPrintable(why));
    }

    void init()
    {
        // Runs before each test and fails it if the model still shows an edit after profile 2 is
        // opened.
        QVERIFY(pad.openProfile(kProfile));
        QVERIFY(!model().anyEdited());
    }

    // Every field of a section is carried by a command of that section, so
    // every edit has a way to the controller.
    void everyFieldHasItsCommand()
    {
        // Two checks in one pass. The inner loop requires every command's fields to lie in the
        // section of its first field. The carried flag requires each field to be listed by at
        // least one command of its own section. pathText names the field that has no command in
        // the failure message.
        for (const ProfileField& f : profileFields()) {
            bool carried = false;
            for (const FieldCommand& c : fieldCommands()) {
                const bool sameSection = ProfileModel::sectionOfField(c.fields.first()) ==
                                         ProfileModel::sectionOfField(f.index);
                for (int other : c.fields)
                    QCOMPARE(ProfileModel::sectionOfField(other), ProfileModel::sectionOfField(c.fields.first()));
                carried = carried || (sameSection && c.fields.contains(f.index));
            }
            QVERIFY2(carried, qPrintable(f.pathText()));
        }
    }

    void oneEntryReachesTheController_data()
    {
        QTest::addColumn<int>("row");
        // One row per SectionEdit, named after it. Only the index travels, and the body looks the
        // entry up again.
        for (size_t i = 0; i < sectionEdits().size(); ++i)
            QTest::newRow(sectionEdits()[i].name) << int(i);
    }
    // The edit's own commands, nothing else, inside one bracket for profile 2.
    void oneEntryReachesTheController()
    {
        QFETCH(int, row);
        const SectionEdit& e = sectionEdits()[size_t(row)];
        e.edit(model());
        // Before anything is sent: only the row's section counts as edited, and savePlan,
        // comparing current values with held ones over all sections, yields exactly the row's
        // calls.
        for (int s = 0; s < ProfileModel::kSectionCount; ++s)
            QCOMPARE(model().edited(Section(s)), Section(s) == e.section);
        QCOMPARE(namesOf(savePlan(model().values(), model().held(), ProfileSaver::allSections())), e.plan);

        const uint64_t before = mark();
        ProfileSaver::Outcome outcome;
        QVERIFY(pad.commit(&outcome));
        const std::vector<Received> received = since(before);
        // Expected sequence: bracket start, the row's codes, bracket end. For the vibration row
        // this is {0x5D, 0x35, 0x34}. The start report's payload is the single byte 2, the profile
        // number.
        QVector<int> expected = {0x5D};
        expected << e.codes << 0x34;
        QCOMPARE(codesOf(received), expected);
        QCOMPARE(received.front().payload, std::vector<uint8_t>{uint8_t(kProfile)});
        for (const Received& r : received)
            QVERIFY(r.answered);
        // Only the row's section is confirmed. Once the controller holds the value and the
        // confirmed save has moved it into what the model holds, nothing shows as edited.
        QCOMPARE(outcome.confirmed, QVector<Section>{e.section});
        QVERIFY(outcome.unconfirmed.isEmpty());
        QVERIFY(e.stored(pad.profile(kProfile)));
        QVERIFY(!model().anyEdited());
    }

    // A key mapping reaches the controller as its button and key byte.
    void keyEntryCarriesItsButton()
    {
        // Three reports: bracket start, one key command, bracket end. The key command's payload is
        // the button's byte from keyCodeTable followed by 0x15, the high byte of 0x1500.
        model().setMappedKey(QStringLiteral("X"), 0x1500);   // X -> KR
        const uint64_t before = mark();
        QVERIFY(pad.commit());
        const std::vector<Received> received = since(before);
        QCOMPARE(received.size(), size_t(3));
        QCOMPARE(received[1].payload, (std::vector<uint8_t>{uint8_t(keyCodeTable.value(QStringLiteral("X"))), 0x15}));
    }

    // Edits on four pages: one bracket, each edit's commands once.
    void fourSectionsShareOneBracket()
    {
        model().setMappedKey(QStringLiteral("B"), 0x1600);
        model().setField(fields::trigger[1].stopValue, 200);
        model().setField(fields::stick[0].y.p1, 80);
        LightProperties l = model().light();
        // Toggling between 0 and 1 makes the light differ from what is held, whatever mode the
        // factory state has.
        l.mode = l.mode == 0 ? 1 : 0;
        model().setLight(l);
        const uint64_t before = mark();
        ProfileSaver::Outcome outcome;
        QVERIFY(pad.commit(&outcome));
        // One bracket, with the sections in the order Keys, Triggers, Sticks, Light, the same
        // order outcome.confirmed lists them. The trigger stop value shares code 0x39 with the
        // start value, and the stick's y point shares 0x3F with the x curve.
        QCOMPARE(codesOf(since(before)), (QVector<int>{0x5D, 0x5F, 0x39, 0x3F, 0x4B, 0x4C, 0x34}));
        QCOMPARE(outcome.confirmed,
                 (QVector<Section>{Section::Keys, Section::Triggers, Section::Sticks, Section::Light}));
        const kvpad::Profile p = pad.profile(kProfile);
        QCOMPARE(p.keyMap.at(161), 0x1600u);
        QCOMPARE(int(p.triggers[1].stopValue), 200);
        QCOMPARE(int(p.sticks[0].y.c1), 80);
        QVERIFY(!model().anyEdited());
    }

    void nothingEditedSendsNothing()
    {
        const uint64_t before = mark();
        ProfileSaver::Outcome outcome;
        QVERIFY(pad.commit(&outcome));
        QVERIFY(outcome.confirmed.isEmpty());
        // With no edits, commit still succeeds with nothing confirmed, and not even a bracket
        // reaches the controller.
        QCOMPARE(mark(), before);
    }

    // No profile open: refused and said why, never counted as saved.
    void noProfileIsRefused()
    {
        // A model that was never opened, with its own saver on the fixture's queue. The callback
        // has run before commit returns, and the refusal is signalled once. qWait(0) lets queued
        // events run, so a late send would still move the mark.
        ProfileModel fresh;
        ProfileSaver saver(fresh, pad.deviceQueue());
        QSignalSpy refused(&saver, &ProfileSaver::refused);
        fresh.setField(fields::motion.deadZone, 3);
        const uint64_t before = mark();
        bool answered = false;
        saver.commit([&answered](const ProfileSaver::Outcome& o) {
            answered = true;
            QVERIFY(o.refused);
            QVERIFY(!o.succeeded());
            QCOMPARE(int(o.refusal), int(ProfileSaver::Refusal::NoProfile));
        });
        QVERIFY(answered);
        QCOMPARE(refused.size(), 1);
        QVERIFY(fresh.edited(Section::Motion));
        QTest::qWait(0);
        QCOMPARE(mark(), before);
    }

    // Opened but not read in full: its values are no one's, so not saved.
    void profileNotReadIsRefused()
    {
        // Opened without a read-back, so there is nothing to compare against. commit returns false
        // with refusal NotRead, sends nothing and keeps the edit.
        QVERIFY(model().open(2));   // no read-back
        model().setField(fields::motion.deadZone, 3);
        const uint64_t before = mark();
        ProfileSaver::Outcome outcome;
        QVERIFY(!pad.commit(&outcome));
        QVERIFY(outcome.refused);
        QCOMPARE(int(outcome.refusal), int(ProfileSaver::Refusal::NotRead));
        QCOMPARE(mark(), before);
        QVERIFY(model().edited(Section::Motion));
    }

    // The controller stops answering: nothing counts as held, the edit stays
    // and the user is told once. What reached it: the bracket's start and end.
    void unconfirmedSaveKeepsTheEdit()
    {
        model().setField(fields::trigger[0].y0, 90);
        // Taken before the save so the test can show that the unconfirmed save did not move the
        // held value.
        const int heldBefore = model().held().props.values[fields::trigger[0].y0];
        QSignalSpy told(&pad.deviceQueue(), &DeviceQueue::saveNotConfirmed);
        QString why;
        QVERIFY(pad.command(QStringLiteral("freeze"), &why));
        const uint64_t before = mark();
        ProfileSaver::Outcome outcome;
        QVERIFY(!pad.commit(&outcome));
        QVERIFY(pad.command(QStringLiteral("thaw"), &why));
        // The trigger command is missing between the bracket codes. outcome lists Triggers as
        // unconfirmed rather than confirmed.
        QCOMPARE(codesOf(since(before)), (QVector<int>{0x5D, 0x34}));
        QCOMPARE(outcome.unconfirmed, QVector<Section>{Section::Triggers});
        QVERIFY(model().edited(Section::Triggers));
        QCOMPARE(model().held().props.values[fields::trigger[0].y0], heldBefore);
        QCOMPARE(told.size(), 1);
        // After thaw, the test waits up to 20 s for the client to reconnect, so the next test's
        // init finds a working controller.
        QTRY_VERIFY_WITH_TIMEOUT(pad.controller()->clientConnected(), 20000);
    }

    // A second save asked for while the first runs writes only what is
    // still different once the first is in.
    void aSaveAskedForMeanwhileWritesWhatIsLeft()
    {
        // The first commit starts with only the trigger edit. The stick edit and a second commit
        // come while it runs. The result is two brackets, the first carrying only 0x5A and the
        // second only 0x3F, so the trigger value is not sent twice.
        model().setField(fields::trigger[0].x1, 150);
        const uint64_t before = mark();
        int answers = 0;
        pad.profileSaver().commit([&answers](const ProfileSaver::Outcome&) { ++answers; });
        model().setField(fields::stick[1].y.p0, 20);
        pad.profileSaver().commit([&answers](const ProfileSaver::Outcome&) { ++answers; });
        QVERIFY(QTest::qWaitFor([&answers] { return answers == 2; }, 30000));
        QCOMPARE(codesOf(since(before)), (QVector<int>{0x5D, 0x5A, 0x34, 0x5D, 0x3F, 0x34}));
        QVERIFY(!model().anyEdited());
    }

    // An import laid over the profile, then discarded: the model, an export
    // and the controller's memory all hold the controller's values.
    void discardAfterAnImport()
    {
        QTemporaryDir out;
        QString before;
        // Export and snapshot taken before the import, as the reference for the model, the file
        // and the controller's memory.
        QCOMPARE(exportProfileFile(out.path(), kProfile, &before), ExportResult::Written);
        QFile file(before);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject original = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        const kvpad::ControllerState memory = pad.controller()->snapshot();
        const ProfileModel::Values read = model().values();

        QJsonObject changed = original;
        QJsonObject keys = changed.value(QStringLiteral("key")).toObject();
        keys.insert(QStringLiteral("A"), QStringLiteral("KZ"));
        changed.insert(QStringLiteral("key"), keys);
        QJsonObject vibration{{"left", 0}, {"right", 100}};
        changed.insert(QStringLiteral("vibration"), vibration);
        ImportedProfile imported;
        QVERIFY(importProfileJson(changed, imported));
        // applyImport only changes the model: Keys and Vibration become edited and nothing is
        // sent.
        model().applyImport(imported);
        QVERIFY(model().edited(Section::Keys));
        QVERIFY(model().edited(Section::Vibration));

        model().discard();
        QVERIFY(!model().anyEdited());
        QVERIFY(sameFields(model().profileProps(), read.props));
        QCOMPARE(model().keyMapTable(), read.keys);

        QTemporaryDir out2;
        QString after;
        // After discard, a fresh export equals the first one and the controller's snapshot is
        // unchanged, so the import never reached the controller.
        QCOMPARE(exportProfileFile(out2.path(), kProfile, &after), ExportResult::Written);
        QFile again(after);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(again.readAll()).object(), original);
        QVERIFY(pad.controller()->snapshot() == memory);
        // And a save now has nothing to write.
        const uint64_t sent = mark();
        QVERIFY(pad.commit());
        QCOMPARE(mark(), sent);
    }
};

QTEST_GUILESS_MAIN(ProfileSaverTest)
#include "tst_profilesaver.moc"
