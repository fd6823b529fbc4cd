// Read-back, the key-map setters and the JSON round trip against the virtual
// controller running in this process.
#include "device.h"
#include "devicecallbacks.h"
#include "devicequeue.h"
#include "devicewrite.h"
#include "embeddedpad.h"
#include "keytable.h"
#include "model_change_recorder.h"
#include "paths.h"
#include "profilejson.h"
#include "profilestore.h"
#include "settings.h"
#include "threads.h"

#include <karvonitepad.h>

#include <QDir>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>

#include <controller_state.h>
#include <virtual_controller.h>

class DeviceTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    EmbeddedPad pad;
    QStringList calls;
    QString lightSeen;
    std::unique_ptr<DeviceQueue> queue;
    std::unique_ptr<ProfileModel> model;

    // The read-back as the profile page starts it, waited for.
    bool readBack()
    {
        auto done = std::make_shared<bool>(false);
        readBackProfile(*queue, *model, nullptr, [done](bool) { *done = true; });
        return QTest::qWaitFor([done] { return *done; }, 30000);
    }

    // Every button's setter inside one bracket, as the command-line tool
    // writes a whole key map.
    static void saveKeys(SaveContext& context, const ProfileModel::KeyMap& keys)
    {
        context.check(StartSaveProfile(context.profileIndex()));
        sendKeyMapSetters(context, keys);
        saveKeyMapIni(context.profileNo(), keys);
        context.check(EndSaveProfileCmd(context.profileIndex()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        paths::overrideRoots(dir.filePath(QStringLiteral("w")), dir.filePath(QStringLiteral("r")));

        // Profile 2 holds a sparse key map (only A, LB and M1 reported), two
        // turbo entries and recognisable analog values.
        kvpad::ControllerState state = kvpad::factoryState();
        kvpad::Profile& p = state.profiles[1];
        p.keyMap.clear();
        p.keyMap[160] = 0x1400;        // A -> KQ
        p.keyMap[164] = 0xE9000000u;   // LB -> addVoice
        p.keyMap[1] = 0x10000;         // M1 -> mouseLft
        p.turbo.clear();
        p.turbo[160] = kvpad::Turbo{1, 5};
        p.turbo[167] = kvpad::Turbo{2, 9};
        p.triggers[0].startValue = 11;
        p.triggers[1].macroThreshold = 99;
        p.sticks[1].x.deadZone = 17;
        p.sticks[0].other.lineFix = 1;
        p.vibration = {30, 70};
        p.motion.sensitivity = 1234;
        p.motion.triggerKey = 7;
        p.light = kvpad::Light{1, 60, 4, 3, 0xA1B2C3};
        const std::string statePath = dir.filePath(QStringLiteral("pad.json")).toStdString();
        std::string error;
        QVERIFY2(kvpad::saveStateFile(statePath, state, &error), error.c_str());

        QString why;
        QVERIFY2(pad.start(QString::fromStdString(statePath), &why), qPrintable(why));
        QVERIFY(Device::openLibrary());
        queue = std::make_unique<DeviceQueue>();
    }

    void init()
    {
        buildKeyTables();
        model = std::make_unique<ProfileModel>();
        model->open(1);
        calls.clear();
        lightSeen.clear();
        recordModelChanges(*model, model.get(), calls, lightSeen);
    }

    void readBackFillsRecordsAndPages()
    {
        model->setTurboTable({{99, qMakePair(1, 1)}});   // stale: the read-back clears it
        calls.clear();
        QVERIFY(readBack());
        const auto& keyMapTable = model->keyMapTable();
        const auto& turboTable = model->turboTable();
        const auto& profileProps = model->profileProps();

        QCOMPARE(keyMapTable.value(QStringLiteral("A")), (QVector<int>{160, 0x1400}));
        QCOMPARE(quint32(keyMapTable.value(QStringLiteral("LB"))[1]), 0xE9000000u);
        QCOMPARE(keyMapTable.value(QStringLiteral("M1")), (QVector<int>{1, 0x10000}));
        // Not reported: mapped to itself.
        QCOMPARE(keyMapTable.value(QStringLiteral("B")), (QVector<int>{161, 161}));
        QCOMPARE(keyMapTable.value(QStringLiteral("L")), (QVector<int>{166, 166}));

        QCOMPARE(turboTable.size(), 2);
        QCOMPARE(turboTable.value(160), qMakePair(1, 5));
        QCOMPARE(turboTable.value(167), qMakePair(2, 9));

        QCOMPARE(profileProps.values[0], 11);
        QCOMPARE(profileProps.values[15], 99);
        QCOMPARE(profileProps.values[26], 17);
        QCOMPARE(profileProps.values[50], 1);
        QCOMPARE(profileProps.values[36], 30);
        QCOMPARE(profileProps.values[37], 70);
        QCOMPARE(profileProps.values[38], 1234);
        QCOMPARE(profileProps.values[45], 7);

        QCOMPARE(calls, (QStringList{"keys", "turbo", "triggers", "sticks", "motion", "vibration 30 70", "light"}));
        QCOMPARE(lightSeen, QStringLiteral("1 3 60 #A1B2C3"));
        QVERIFY(!model->anyEdited());   // what was read is what the controller holds
    }

    // The library's reports land in the read that runs on their thread;
    // outside a read they go nowhere.
    void callbacksFillOnlyTheRunningRead()
    {
        devicecallbacks::library::keyMapEntry(160, 0x1A00);
        devicecallbacks::library::turboInsert(160, 2, 2);
        ProfileRead read;
        std::thread([&read] { read = readProfile(2, true, false); }).join();
        QVERIFY(read.complete);
        QCOMPARE(read.keyMap.value(160), 0x1400u);
        QCOMPARE(read.keyMap.size(), 3);
        QCOMPARE(read.turbo.value(160), qMakePair(1, 5));
    }

    void saveKeyMapSendsEveryButton()
    {
        // Profile index 2 (file config3.ini); targets of every kind, including
        // the edges of each range.
        const QMap<QString, quint32> targets = {
            {"A", 0xA1},        {"B", 0xFF},          {"X", 0x100},        {"Y", 0xFF00},
            {"LB", 0x10000},    {"RB", 0xFF0000},     {"LT", 0x1000000},   {"RT", 0xE9000000u},
            {"L", 0xA6},        {"R", 0x4E000000u},   {"UP", 0x1400},      {"DOWN", 0xE500},
            {"LFT", 0x70000},   {"RGT", 0xF7},        {"BACK", 0x2C00},    {"STR", 0xAB},
            {"HM", 0x30000},    {"M1", 0xD3000000u},  {"M2", 0},
        };
        QCOMPARE(targets.size(), 19);
        for (auto it = targets.cbegin(); it != targets.cend(); ++it)
            model->setMappedKey(it.key(), int(it.value()));

        // The save keeps the profile it started with, whatever is opened
        // meanwhile.
        SaveContext context(3, 2);
        const ProfileModel::KeyMap keys = model->keyMapTable();
        model->open(0);
        saveKeys(context, keys);
        QVERIFY(context.confirmed());
        QVERIFY(!QFileInfo::exists(profileIniPath(1)));

        const kvpad::ControllerState state = pad.controller()->snapshot();
        const auto& stored = state.profiles[2].keyMap;
        QStringList mismatches;
        for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
            const uint8_t own = uint8_t(keyCodeTable.value(it.key()));
            if (!stored.count(own) || stored.at(own) != it.value())
                mismatches << QStringLiteral("%1 want %2 got %3").arg(it.key()).arg(it.value(), 0, 16)
                                  .arg(stored.count(own) ? stored.at(own) : 0xDEAD, 0, 16);
        }
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral(", "))));
        for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
            const uint8_t own = uint8_t(keyCodeTable.value(it.key()));
            QVERIFY2(stored.count(own), qPrintable(it.key()));
            QVERIFY2(stored.at(own) == it.value(),
                     qPrintable(QStringLiteral("%1: stored %2").arg(it.key()).arg(stored.at(own), 0, 16)));
        }
        // The other profiles are untouched.
        QCOMPARE(state.profiles[1].keyMap.size(), size_t(3));

        QSettings ini(profileIniPath(3), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("keymap"));
        QCOMPARE(ini.childKeys().size(), 19);
        QCOMPARE(ini.value(QStringLiteral("L")).toString(), QStringLiteral("LS"));
        QCOMPARE(ini.value(QStringLiteral("Y")).toString(), QString());   // 0xFF00 has no name
        QCOMPARE(ini.value(QStringLiteral("RT")).toString(), QStringLiteral("addVoice"));
        QCOMPARE(ini.value(QStringLiteral("M2")).toString(), QString());
    }

    void saveKeyMapWithoutControllerIsNotConfirmed()
    {
        QVERIFY(pad.command(QStringLiteral("unplug")));
        SaveContext context(4, 3);
        saveKeys(context, model->keyMapTable());
        QVERIFY(!context.confirmed());
        QVERIFY(pad.command(QStringLiteral("plug")));
        const auto saveOnce = [this] {
            SaveContext again(4, 3);
            saveKeys(again, model->keyMapTable());
            return again.confirmed();
        };
        QTRY_VERIFY_WITH_TIMEOUT(saveOnce(), 20000);
    }

    // A frozen controller: the save gives up after the bracket's start and
    // closes the bracket, where it waited out a time-out for each of the 19
    // buttons. What reached the controller says so: the start and the end.
    void saveKeyMapStopsWhenTheControllerFreezes()
    {
        QVERIFY(pad.command(QStringLiteral("freeze")));
        const uint64_t before = pad.controller()->receivedReports();
        SaveContext context(2, 1);
        saveKeys(context, model->keyMapTable());
        const auto received = pad.controller()->receivedSince(before);
        QVERIFY(pad.command(QStringLiteral("thaw")));
        QVERIFY(!context.confirmed());
        QStringList codes;
        for (const auto& r : received)
            codes << QString::number(r.code, 16);
        QCOMPARE(codes, (QStringList{"5d", "34"}));
    }

    // The file is one profile as the controller holds it: an edit not yet
    // saved is not in it.
    void exportImportReproducesEveryValue()
    {
        QVERIFY(readBack());
        const ProfileProperties readBack = model->profileProps();
        const auto keys = model->keyMapTable();
        model->setMappedKey(QStringLiteral("X"), int(keyCodeTable.value(QStringLiteral("pageDown"))));   // unsaved edit

        QString file;
        QCOMPARE(exportProfileFile(dir.path(), 2, &file), ExportResult::Written);
        QVERIFY(QFileInfo(file).fileName().contains(
            QRegularExpression(QStringLiteral("^profile-2-\\d{8}-\\d{6}\\.json$"))));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        QCOMPARE(root.value(QStringLiteral("key")).toObject().size(), 19);
        QCOMPARE(root.value(QStringLiteral("key")).toObject().value(QStringLiteral("L")).toString(), QStringLiteral("LS"));
        QCOMPARE(root.value(QStringLiteral("key")).toObject().value(QStringLiteral("X")).toString(), QStringLiteral("X"));
        QCOMPARE(root.value(QStringLiteral("key")).toObject().value(QStringLiteral("A")).toString(), QStringLiteral("KQ"));
        const QJsonObject light = root.value(QStringLiteral("light")).toObject();
        QCOMPARE(light.value(QStringLiteral("color")).toInt(), 0xA1B2C3);
        QCOMPARE(light.value(QStringLiteral("speed")).toInt(), 4);
        QCOMPARE(root.value(QStringLiteral("motionSensing")).toObject().value(QStringLiteral("sensitivity")).toInt(), 1234);

        // A fresh model, then import: same values, no controller traffic,
        // every section the file changed marked as not yet saved.
        model = std::make_unique<ProfileModel>();
        calls.clear();
        recordModelChanges(*model, model.get(), calls, lightSeen);
        const uint64_t before = pad.controller()->answeredReports();
        QVERIFY(importProfileFile(file, *model));
        QCOMPARE(pad.controller()->answeredReports(), before);
        QVERIFY(memcmp(&readBack, &model->profileProps(), sizeof readBack) == 0);
        QCOMPARE(model->keyMapTable(), keys);
        QCOMPARE(lightSeen, QStringLiteral("1 3 60 #A1B2C3"));
        QCOMPARE(calls, (QStringList{"triggers", "sticks", "motion", "vibration 30 70", "keys", "light"}));
        using Section = ProfileModel::Section;
        for (Section s : {Section::Keys, Section::Triggers, Section::Sticks, Section::Motion, Section::Vibration,
                          Section::Light})
            QVERIFY2(model->edited(s), qPrintable(ProfileModel::sectionName(s)));
        QVERIFY(!model->edited(Section::Turbo));   // the file has no turbo table
    }

    // A controller that is gone, or stays connected but answers nothing,
    // while the profile is read: no file, and the records keep what they
    // held (no zeros that a later import would accept).
    void exportWithoutAnswerWritesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("repair");
        QTest::newRow("unplugged") << "unplug" << "plug";
        QTest::newRow("frozen") << "freeze" << "thaw";
    }
    void exportWithoutAnswerWritesNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, repair);
        QTemporaryDir out;
        QVERIFY(pad.command(fault));
        QString written;
        const ExportResult result = exportProfileFile(out.path(), 2, &written);
        QVERIFY(pad.command(repair));
        QCOMPARE(result, ExportResult::NotRead);
        QVERIFY(written.isEmpty());
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(pad.controller()->clientConnected(), 20000);
    }

    void exportToAFolderThatCannotBeWrittenIsNotWritten()
    {
        QCOMPARE(exportProfileFile(dir.filePath(QStringLiteral("no/such/folder")), 2), ExportResult::NotWritten);
    }
};

QTEST_MAIN(DeviceTest)
#include "tst_device.moc"
