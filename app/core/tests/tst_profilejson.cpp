// Profile JSON import without a controller: every way a file can be bad, and
// what a good one changes. The export/import round trip against the virtual
// controller is in tst_device.
#include "keytable.h"
#include "log.h"
#include "model_change_recorder.h"
#include "profilejson.h"
#include "profilestore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

// The file layout spelled out independently of the implementation: path,
// member names and the profileProps index of the first member.
struct Section {
    // Names of the nested JSON objects, from the root down to the section.
    QStringList path;
    QStringList keys;
    // Member k of the section has index first + k. For example, stick.left.stickY.y0 is 21 + 2 =
    // 23.
    int first;
};
// The ten sections cover indexes 0 to 55 with no gaps, which matches the 56 values of a profile
// record.
const QVector<Section> sections = {
    {{"trigger", "left"}, {"startValue", "stopValue", "x0", "x1", "y0", "y1", "enableMacro", "macroThreshold"}, 0},
    {{"trigger", "right"}, {"startValue", "stopValue", "x0", "x1", "y0", "y1", "enableMacro", "macroThreshold"}, 8},
    {{"stick", "left", "stickX"}, {"deadZone", "sensitivity", "x0", "x1", "reverseX"}, 16},
    {{"stick", "left", "stickY"}, {"deadZone", "sensitivity", "y0", "y1", "reverseY"}, 21},
    {{"stick", "right", "stickX"}, {"deadZone", "sensitivity", "x0", "x1", "reverseX"}, 26},
    {{"stick", "right", "stickY"}, {"deadZone", "sensitivity", "y0", "y1", "reverseY"}, 31},
    {{"vibration"}, {"left", "right"}, 36},
    {{"motionSensing"},
     {"sensitivity", "reverseY", "enabled", "enableMapping", "triggerMode", "deadZone", "mappingMode", "triggerKey"},
     38},
    {{"stick", "left", "other"},
     {"shapeDeadZone", "outputMaxValue", "curveApplication", "curveApplicationKey", "lineCorrection"}, 46},
    {{"stick", "right", "other"},
     {"shapeDeadZone", "outputMaxValue", "curveApplication", "curveApplicationKey", "lineCorrection"}, 51},
};

// The path is taken by value, so takeFirst does not change the caller's list. An undefined value
// removes the key, which is how rows build files with a member missing.
void setAt(QJsonObject& root, QStringList path, const QString& key, const QJsonValue& value)
{
    if (path.isEmpty()) {
        if (value.isUndefined())
            root.remove(key);
        else
            root.insert(key, value);
        return;
    }
    const QString first = path.takeFirst();
    // value() returns a copy, and a missing or non-object member becomes an empty object. The
    // changed child must be inserted back, or the edit is lost.
    QJsonObject child = root.value(first).toObject();
    setAt(child, path, key, value);
    root.insert(first, child);
}

// Field i holds 100 + i; light 1, 70, 3, 2, 0x12ABEF; A -> KQ, LB -> LS.
QJsonObject validRoot()
{
    // Each member gets 100 plus its record index, so after an import, field(i) == 100 + i.
    QJsonObject root;
    for (const Section& s : sections) {
        for (int i = 0; i < s.keys.size(); ++i)
            setAt(root, s.path, s.keys[i], 100 + s.first + i);
    }
    const QJsonObject light{{"enabled", 1}, {"brightness", 70}, {"speed", 3}, {"mode", 2}, {"color", 0x12ABEF}};
    root.insert(QStringLiteral("light"), light);
    root.insert(QStringLiteral("key"), QJsonObject{{"A", "KQ"}, {"LB", "LS"}});
    return root;
}

} // namespace

class ProfileJsonTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Filled by recordModelChanges as the model announces changes.
    QStringList calls;   // model changes in the order they came
    QString lightSeen;
    std::unique_ptr<ProfileModel> model;

    // An import as the command-line tool checks it, then taken by the model.
    bool importAndApply(const QJsonObject& root)
    {
        // importProfileJson only checks and converts the file. The model changes only after it
        // succeeds.
        ImportedProfile imported;
        if (!importProfileJson(root, imported))
            return false;
        model->applyImport(imported);
        return true;
    }

    QString writeJson(const QByteArray& bytes)
    {
        // The static counter gives every written file a new name across all tests (in1.json,
        // in2.json and so on).
        static int n = 0;
        const QString path = dir.filePath(QStringLiteral("in%1.json").arg(++n));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }
    QStringList logLines()
    {
        QFile f(logfile::path());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops the empty piece after the final CRLF.
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return lines;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        logfile::setPath(dir.filePath(QStringLiteral("log.txt")));
        // The handler stays installed for the whole run, so the import's own success or failure
        // lines reach log.txt for logLines.
        qInstallMessageHandler(logMessageHandler);
    }

    void init()
    {
        // The key tables are built before the model that uses them is made.
        buildKeyTables();
        model = std::make_unique<ProfileModel>();
        ProfileRead read;
        // Starting from field i = i means every imported value of 100 + i is a change. It also
        // gives the failure tests a known record to compare against.
        for (int i = 0; i < 56; ++i)
            read.props.values[i] = i;
        read.complete = true;
        QVERIFY(model->applyRead(read));
        // The lists are cleared of the previous test's entries, and the recorder is attached only
        // after the starting read, so that read adds nothing.
        calls.clear();
        lightSeen.clear();
        recordModelChanges(*model, model.get(), calls, lightSeen);
    }

    void goodFileFillsRecordsAndPages()
    {
        QVERIFY(importProfileFile(writeJson(QJsonDocument(validRoot()).toJson()), *model));
        for (int i = 0; i < 56; ++i)
            QCOMPARE(model->field(i), 100 + i);
        const auto& keyMapTable = model->keyMapTable();
        // Each entry is the button's code followed by its target code. The LS target, 166, is the
        // same code that the unknown-button test expects for A.
        QCOMPARE(keyMapTable.value(QStringLiteral("A")), (QVector<int>{160, 0x1400}));
        QCOMPARE(keyMapTable.value(QStringLiteral("LB")), (QVector<int>{164, 166}));
        // B is not in the file, so it keeps target 0.
        QCOMPARE(keyMapTable.value(QStringLiteral("B")), (QVector<int>{161, 0}));   // not in the file
        // One notice arrives per page in this order. The vibration notice carries fields 36 and
        // 37, that is 136 and 137.
        QCOMPARE(calls, (QStringList{"triggers", "sticks", "motion", "vibration 136 137", "keys", "light"}));
        // The numbers are validRoot's enabled (1), mode (2), brightness (70) and colour as hex.
        // The speed does not appear.
        QCOMPARE(lightSeen, QStringLiteral("1 2 70 #12ABEF"));
        QVERIFY(logLines().last().endsWith(QStringLiteral(" Debug: import profile success")));
    }

    void unknownButtonsAndTargetsAreIgnored()
    {
        QJsonObject root = validRoot();
        // An unknown button and an unknown target are skipped without refusing the file. B, whose
        // target is unknown, keeps 0.
        root.insert(QStringLiteral("key"), QJsonObject{{"A", "LS"}, {"NOPE", "KQ"}, {"B", "NoSuchKey"}});
        QVERIFY(importAndApply(root));
        QCOMPARE(model->mappedKey(QStringLiteral("A")), 166);
        QCOMPARE(model->mappedKey(QStringLiteral("B")), 0);
        QVERIFY(!model->keyMapTable().contains(QStringLiteral("NOPE")));
    }

    // Each refused file says why: what is wrong, at which member, with which
    // value; and nothing changes.
    void badFilesChangeNothing_data()
    {
        using P = ImportProblem;
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("value");
        auto doc = [](const QJsonObject& o) { return QJsonDocument(o).toJson(); };
        // without removes one member and with replaces one, both starting from validRoot, so each
        // row has exactly one fault.
        auto without = [&](const QStringList& path, const QString& key) {
            QJsonObject r = validRoot();
            setAt(r, path, key, QJsonValue(QJsonValue::Undefined));
            return doc(r);
        };
        auto with = [&](const QStringList& path, const QString& key, const QJsonValue& v) {
            QJsonObject r = validRoot();
            setAt(r, path, key, v);
            return doc(r);
        };
        QTest::newRow("not json") << QByteArray("this is not json") << int(P::NotJson) << "" << "";
        // The first 200 bytes of a valid document are cut JSON, which is reported as NotJson.
        QTest::newRow("truncated") << doc(validRoot()).left(200) << int(P::NotJson) << "" << "";
        QTest::newRow("empty file") << QByteArray() << int(P::NotJson) << "" << "";
        QTest::newRow("array root") << QJsonDocument(QJsonArray{1, 2}).toJson() << int(P::NotObject) << "" << "";
        QTest::newRow("no key") << without({}, "key") << int(P::Missing) << "key" << "";
        QTest::newRow("key not object") << with({}, "key", QStringLiteral("A")) << int(P::NotObject) << "key"
                                        << "\"A\"";
        QTest::newRow("key value not text") << with({"key"}, "A", 160) << int(P::NotText) << "key.A" << "160";
        QTest::newRow("no vibration") << without({}, "vibration") << int(P::Missing) << "vibration" << "";
        QTest::newRow("no light") << without({}, "light") << int(P::Missing) << "light" << "";
        QTest::newRow("no light.color") << without({"light"}, "color") << int(P::Missing) << "light.color" << "";
        // A whole missing section object is reported at the section's own path.
        QTest::newRow("no stick.right.other") << without({"stick", "right"}, "other") << int(P::Missing)
                                              << "stick.right.other" << "";
        QTest::newRow("no trigger.left.y1") << without({"trigger", "left"}, "y1") << int(P::Missing)
                                            << "trigger.left.y1" << "";
        QTest::newRow("no motion triggerKey") << without({"motionSensing"}, "triggerKey") << int(P::Missing)
                                              << "motionSensing.triggerKey" << "";
        QTest::newRow("trigger is a number") << with({}, "trigger", 5) << int(P::NotObject) << "trigger" << "5";
        QTest::newRow("text number") << with({"vibration"}, "left", QStringLiteral("50")) << int(P::NotInteger)
                                     << "vibration.left" << "\"50\"";
        QTest::newRow("bool") << with({"light"}, "enabled", true) << int(P::NotInteger) << "light.enabled" << "true";
        // null counts as a member that is present but not an integer, not as a missing member.
        QTest::newRow("null") << with({"stick", "left", "stickX"}, "x0", QJsonValue()) << int(P::NotInteger)
                              << "stick.left.stickX.x0" << "null";
        QTest::newRow("fraction") << with({"motionSensing"}, "deadZone", 1.5) << int(P::NotInteger)
                                  << "motionSensing.deadZone" << "1.5";
        // 2^31 is one above the int32 maximum. Values outside int32 are reported as NotInteger,
        // not OutOfRange.
        QTest::newRow("above int32") << with({"light"}, "color", 2147483648.0) << int(P::NotInteger) << "light.color"
                                     << "2147483648";
        QTest::newRow("below int32") << with({"trigger", "right"}, "x1", -2147483649.0) << int(P::NotInteger)
                                     << "trigger.right.x1" << "-2147483649";
        QTest::newRow("huge") << with({"vibration"}, "right", 1e300) << int(P::NotInteger) << "vibration.right"
                              << "1e+300";
        QByteArray big = doc(validRoot());
        // The padding member goes right after the opening brace, so the document stays valid JSON.
        // The padding alone is maxProfileJsonBytes long, so the file is over the limit and no
        // member is named.
        big.insert(1, "\"padding\":\"" + QByteArray(maxProfileJsonBytes, 'x') + "\",");
        QTest::newRow("larger than 1 MiB") << big << int(P::TooLarge) << "" << "";
    }
    void badFilesChangeNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, kind);
        QFETCH(QString, member);
        QFETCH(QString, value);
        // Snapshots taken before the import show that a refused file changes nothing.
        const ProfileProperties before = model->profileProps();
        const auto keysBefore = model->keyMapTable();
        ImportProblem problem;
        QVERIFY(!importProfileFile(writeJson(content), *model, &problem));
        QCOMPARE(int(problem.kind), kind);
        QCOMPARE(problem.member, member);
        QCOMPARE(problem.value, value);
        // memcmp compares the raw bytes of the record, covering all 56 values at once.
        QVERIFY(memcmp(&before, &model->profileProps(), sizeof before) == 0);
        QCOMPARE(model->keyMapTable(), keysBefore);
        // No edit flag and no change notice means no part of a refused file was applied.
        QVERIFY(!model->anyEdited());
        QVERIFY(calls.isEmpty());
        QVERIFY(logLines().last().endsWith(QStringLiteral(" Debug: import profile failed")));
    }

    // What the controller can hold: one byte per field, two for the motion
    // sensitivity, 24 bits of colour. The edges pass, one step beyond fails
    // with nothing changed.
    void rangesOfTheFields_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("key");
        // A double column can hold values outside int32 for the edge rows.
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("byte 0") << QStringList{"trigger", "left"} << "startValue" << 0.0 << true;
        QTest::newRow("byte 255") << QStringList{"stick", "right", "other"} << "lineCorrection" << 255.0 << true;
        QTest::newRow("byte 256") << QStringList{"stick", "left", "stickY"} << "y1" << 256.0 << false;
        QTest::newRow("byte -1") << QStringList{"vibration"} << "left" << -1.0 << false;
        // int32 minimum is a valid integer, so it fails the 0 to 255 range with OutOfRange, unlike
        // -2147483649.
        QTest::newRow("int32 min") << QStringList{"vibration"} << "left" << -2147483648.0 << false;
        QTest::newRow("sensitivity 65535") << QStringList{"motionSensing"} << "sensitivity" << 65535.0 << true;
        QTest::newRow("sensitivity 65536") << QStringList{"motionSensing"} << "sensitivity" << 65536.0 << false;
        QTest::newRow("colour 0xFFFFFF") << QStringList{"light"} << "color" << double(0xFFFFFF) << true;
        QTest::newRow("colour 0x1000000") << QStringList{"light"} << "color" << double(0x1000000) << false;
        // Brightness is limited to one byte, so the int32 maximum is out of range.
        QTest::newRow("brightness int32 max") << QStringList{"light"} << "brightness" << 2147483647.0 << false;
        QTest::newRow("light mode -2147483648") << QStringList{"light"} << "mode" << -2147483648.0 << false;
    }
    void rangesOfTheFields()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, key);
        QFETCH(double, value);
        QFETCH(bool, accepted);
        QJsonObject root = validRoot();
        setAt(root, path, key, value);
        const ProfileProperties before = model->profileProps();
        ImportedProfile imported;
        ImportProblem problem;
        // The check goes to importProfileJson directly. The model is never given the result,
        // whether it is accepted or refused.
        QCOMPARE(importProfileJson(root, imported, &problem), accepted);
        if (accepted) {
            QCOMPARE(int(problem.kind), int(ImportProblem::None));
            return;
        }
        // The member, the value as written and the range it must lie in.
        QCOMPARE(int(problem.kind), int(ImportProblem::OutOfRange));
        QCOMPARE(problem.member, (path + QStringList{key}).join(QLatin1Char('.')));
        // The value is given in its shortest form, so 256.0 reads "256".
        QCOMPARE(problem.value, QString::number(value, 'g', QLocale::FloatingPointShortest));
        QCOMPARE(problem.min, qint64(0));
        // The reported maximum is one of the three widths: one byte, two bytes or 24-bit colour.
        // The next check requires the value to lie outside min..max.
        QVERIFY(problem.max == 255 || problem.max == 65535 || problem.max == 0xFFFFFF);
        QVERIFY(value < problem.min || value > problem.max);
        QVERIFY(memcmp(&before, &model->profileProps(), sizeof before) == 0);
    }

    // A FIFO would block the window for as long as nobody writes to it; a
    // folder or a device is no profile either.
    void nonRegularFilesAreRefused()
    {
        const QString fifo = dir.filePath(QStringLiteral("pipe.json"));
        // Opening a named pipe for reading blocks until a writer appears.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        // A directory and /dev/zero, a character device that never ends, must both be refused as
        // Unreadable before anything is read.
        for (const QString& path : {fifo, dir.path(), QStringLiteral("/dev/zero")}) {
            const ProfileProperties before = model->profileProps();
            ImportProblem problem;
            QVERIFY2(!importProfileFile(path, *model, &problem), qPrintable(path));
            QCOMPARE(int(problem.kind), int(ImportProblem::Unreadable));
            QVERIFY(memcmp(&before, &model->profileProps(), sizeof before) == 0);
        }
        QVERIFY(calls.isEmpty());
    }

    void missingFileFails()
    {
        ImportProblem problem;
        QVERIFY(!importProfileFile(dir.filePath(QStringLiteral("absent.json")), *model, &problem));
        // A file that does not exist is also Unreadable and sends no notices.
        QCOMPARE(int(problem.kind), int(ImportProblem::Unreadable));
        QVERIFY(calls.isEmpty());
    }

    void colorToHexText()
    {
        // The colour is written as "#" plus six zero-padded uppercase hex digits, so 0 gives
        // "#000000".
        QCOMPARE(colorToHex(0x00FFFC), QStringLiteral("#00FFFC"));
        QCOMPARE(colorToHex(0x0a0b0c), QStringLiteral("#0A0B0C"));
        QCOMPARE(colorToHex(0), QStringLiteral("#000000"));
    }
};

QTEST_GUILESS_MAIN(ProfileJsonTest)
#include "tst_profilejson.moc"
