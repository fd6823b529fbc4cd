// The profile model on its own: what a read-back gives it, which field
// belongs to which page, the edits as the difference from what the
// controller holds, a discard and a confirmed save.
#include "keytable.h"
#include "model_change_recorder.h"
#include "profilefields.h"
#include "profilemodel.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Section = ProfileModel::Section;

// A complete read of every field at value, with the key map and the light.
ProfileRead fullRead(int value)
{
    ProfileRead read;
    for (int32_t& v : read.props.values)
        v = value;
    read.turboRead = true;
    read.turbo = {{160, qMakePair(1, 20)}, {161, qMakePair(0, 20)}};
    read.withKeyMap = true;
    read.keyMap = {{160, 0x1400}};   // A -> KQ, the rest not reported
    read.lightRead = true;
    read.light = {1, 60, 4, 1, 0x112233};
    read.complete = true;
    return read;
}

} // namespace

class ProfileModelTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ProfileModel> model;
    QStringList calls;
    QString lightSeen;

private slots:
    void init()
    {
        buildKeyTables();
        model = std::make_unique<ProfileModel>();
        calls.clear();
        lightSeen.clear();
        recordModelChanges(*model, model.get(), calls, lightSeen);
    }

    // Spelled out by range, independently of the field table: the page that
    // shows and saves each of the 56 fields.
    void fieldsBelongToTheirPages_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("section");
        QTest::newRow("triggers") << 0 << 15 << int(Section::Triggers);
        QTest::newRow("stick axes") << 16 << 35 << int(Section::Sticks);
        QTest::newRow("vibration") << 36 << 37 << int(Section::Vibration);
        QTest::newRow("motion") << 38 << 45 << int(Section::Motion);
        QTest::newRow("stick other") << 46 << 55 << int(Section::Sticks);
    }
    void fieldsBelongToTheirPages()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, section);
        for (int i = first; i <= last; ++i) {
            QCOMPARE(int(ProfileModel::sectionOfField(i)), section);
            // An edit of the field marks its section and no other.
            init();
            model->setField(i, 7);
            for (int s = 0; s < ProfileModel::kSectionCount; ++s)
                QCOMPARE(model->edited(Section(s)), s == section);
        }
    }

    void indexOutsideZeroToThree_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        QTest::newRow("4") << 4;
        QTest::newRow("minimum int") << std::numeric_limits<int>::min();
    }
    void indexOutsideZeroToThree()
    {
        QFETCH(int, index);
        QCOMPARE(model->profileIndex(), -1);
        QVERIFY(!model->open(index));
        QCOMPARE(model->profileIndex(), -1);
        QVERIFY(model->open(2));
        const quint64 generation = model->generation();
        QVERIFY(!model->open(index));
        QCOMPARE(model->profileIndex(), 2);
        QCOMPARE(model->profileNo(), 3);
        QCOMPARE(model->generation(), generation);
    }

    // A field the controller sends beyond what it can hold, or a lighting
    // value beyond the page's, is held clamped: what is shown is what a save
    // writes back.
    void clampingOnRead_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("held");
        QTest::newRow("trigger below 0") << int(fields::trigger[0].startValue) << -5 << 0;
        QTest::newRow("vibration above a byte") << int(fields::vibration.right) << 300 << 255;
        QTest::newRow("motion sensitivity above 16 bits") << int(fields::motion.sensitivity) << 70000 << 65535;
        QTest::newRow("stick in range") << int(fields::stick[1].other.lineCorrection) << 1 << 1;
    }
    void clampingOnRead()
    {
        QFETCH(int, field);
        QFETCH(int, raw);
        QFETCH(int, held);
        ProfileRead read = fullRead(3);
        read.props.values[field] = raw;
        read.light.brightness = 150;
        read.light.color = 0x1FFFFFF;
        QVERIFY(model->applyRead(read));
        QCOMPARE(model->field(field), held);
        QCOMPARE(model->held().props.values[field], held);
        QCOMPARE(model->light().brightness, 100);
        QCOMPARE(model->light().color, 0xFFFFFF);
        QVERIFY(!model->anyEdited());
    }

    // The library reported no turbo table (nor key map, nor light): those
    // parts keep what they were, as edited values and as held ones.
    void readWithoutTurboData()
    {
        QVERIFY(model->applyRead(fullRead(1)));
        ProfileRead read = fullRead(2);
        read.turboRead = false;
        read.turbo.clear();
        read.withKeyMap = false;
        read.lightRead = false;
        calls.clear();
        QVERIFY(model->applyRead(read));
        QCOMPARE(model->turboTable().value(160), qMakePair(1, 20));
        QCOMPARE(model->held().turbo, model->turboTable());
        QCOMPARE(model->mappedKey(QStringLiteral("A")), 0x1400);
        QCOMPARE(model->light().brightness, 60);
        QCOMPARE(model->field(0), 2);
        QVERIFY(!model->anyEdited());
        // The lighting was not read: its page has nothing new to show.
        QVERIFY(!calls.contains(QStringLiteral("light")));
    }

    // Half a profile applies nothing: no value, no page refresh, and the
    // model still knows nothing of the controller.
    void incompleteReadChangesNothing()
    {
        QVERIFY(model->open(1));
        ProfileRead read = fullRead(9);
        read.complete = false;
        const ProfileModel::Values before = model->values();
        calls.clear();
        QVERIFY(!model->applyRead(read));
        QVERIFY(sameFields(model->profileProps(), before.props));
        QCOMPARE(model->keyMapTable(), before.keys);
        QVERIFY(calls.isEmpty());
        QVERIFY(!model->heldRead());
    }

    // Edited means different from what the controller holds: an edit taken
    // back is no edit.
    void editedIsTheDifferenceFromWhatIsHeld()
    {
        QVERIFY(model->applyRead(fullRead(5)));
        QSignalSpy marks(model.get(), &ProfileModel::editedChanged);
        model->setField(fields::trigger[0].x0, 6);
        QVERIFY(model->edited(Section::Triggers));
        model->setField(fields::trigger[0].x0, 5);
        QVERIFY(!model->edited(Section::Triggers));
        QCOMPARE(marks.size(), 2);

        // A turbo entry the controller has and the edit lacks is not written,
        // so it is no edit; a changed one is.
        ProfileModel::TurboTable fewer = model->turboTable();
        fewer.remove(161);
        model->setTurboTable(fewer);
        QVERIFY(!model->edited(Section::Turbo));
        fewer[160] = qMakePair(2, 20);
        model->setTurboTable(fewer);
        QVERIFY(model->edited(Section::Turbo));
    }

    // Discard: every section shows the controller's values again, and every
    // page hears of it.
    void discardPutsTheControllersValuesBack()
    {
        QVERIFY(model->applyRead(fullRead(5)));
        model->setField(fields::stick[0].x.p0, 40);
        model->setMappedKey(QStringLiteral("B"), 0x1500);
        model->setLight({0, 10, 4, 0, 0xFF0000});
        model->setVibration(100, 0);
        QVERIFY(model->anyEdited());
        calls.clear();
        model->discard();
        QVERIFY(!model->anyEdited());
        QVERIFY(sameFields(model->profileProps(), model->held().props));
        QCOMPARE(model->keyMapTable(), model->held().keys);
        QCOMPARE(model->light().color, 0x112233);
        QCOMPARE(calls, (QStringList{"keys", "turbo", "triggers", "sticks", "motion", "vibration 5 5", "light"}));
    }

    // A confirmed save: the controller holds what was sent. An edit made
    // while the save ran stays an edit.
    void confirmedSaveBecomesWhatIsHeld()
    {
        QVERIFY(model->applyRead(fullRead(5)));
        model->setField(fields::motion.deadZone, 9);
        model->setField(fields::trigger[1].y1, 8);
        const ProfileModel::Values sent = model->values();
        model->setField(fields::trigger[1].y1, 10);   // while the save runs
        QSignalSpy held(model.get(), &ProfileModel::heldChanged);
        model->confirmSaved(Section::Motion, sent);
        model->confirmSaved(Section::Triggers, sent);
        QCOMPARE(held.size(), 2);
        QVERIFY(!model->edited(Section::Motion));
        QCOMPARE(model->held().props.values[fields::motion.deadZone], 9);
        QVERIFY(model->edited(Section::Triggers));
        QCOMPARE(model->held().props.values[fields::trigger[1].y1], 8);
        // Fields of other sections in sent are not taken.
        QCOMPARE(model->held().props.values[fields::stick[0].x.p0], 5);
    }

    void readBackSetsTheKeyMapOfEveryButton()
    {
        QVERIFY(model->applyRead(fullRead(5)));
        QCOMPARE(model->keyMapTable().size(), 19);
        QCOMPARE(model->mappedKey(QStringLiteral("A")), 0x1400);
        QCOMPARE(model->mappedKey(QStringLiteral("B")), 161);   // not reported: itself
        QVERIFY(model->heldRead());
    }
};

QTEST_GUILESS_MAIN(ProfileModelTest)
#include "tst_profilemodel.moc"
