// The profile field table against the record layout the controller and the
// JSON file use: every index once, named indexes agree with their paths, and
// the stick settings are filled from the right fields.
#include "profilefields.h"

#include <QSet>
#include <QtTest>

// Checks the profile field table and the fields:: index constants against layouts, paths and
// ranges spelled out by hand here.
class ProfileFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void everyIndexOnceWithAUniquePath()
    {
        // The table holds exactly kProfileFieldCount entries, and each entry's index equals its
        // position, which lets profileField(i) be used as a direct lookup.
        QCOMPARE(int(profileFields().size()), kProfileFieldCount);
        QSet<QString> paths;
        for (int i = 0; i < kProfileFieldCount; ++i) {
            const ProfileField& f = profileField(i);
            QCOMPARE(f.index, i);
            // A duplicate path would make profileFieldByPath ambiguous. The next check also
            // requires the lookup to return this same entry by address.
            QVERIFY2(!paths.contains(f.pathText()), qPrintable(f.pathText()));
            paths.insert(f.pathText());
            QCOMPARE(profileFieldByPath(f.pathText()), &f);
        }
        // A section path such as stick.left.stickX names no single field, so the lookup returns
        // null, as it does for an empty path.
        QVERIFY(!profileFieldByPath(QStringLiteral("stick.left.stickX")));
        QVERIFY(!profileFieldByPath(QString()));
    }

    // Spelled independently of the table: a named index, the path it must
    // have, and the range.
    void namedIndexesMatchPaths_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("max");
        using namespace fields;
        QTest::newRow("0") << trigger[kLeft].startValue << "trigger.left.startValue" << 255;
        QTest::newRow("15") << trigger[kRight].macroThreshold << "trigger.right.macroThreshold" << 255;
        QTest::newRow("16") << stick[kLeft].x.deadZone << "stick.left.stickX.deadZone" << 255;
        // The code and file names differ here: the constant is p1, the file member is y1, and
        // reverse becomes reverseX or reverseY further down.
        QTest::newRow("24") << stick[kLeft].y.p1 << "stick.left.stickY.y1" << 255;
        QTest::newRow("30") << stick[kRight].x.reverse << "stick.right.stickX.reverseX" << 255;
        QTest::newRow("35") << stick[kRight].y.reverse << "stick.right.stickY.reverseY" << 255;
        QTest::newRow("36") << vibration.left << "vibration.left" << 255;
        // Motion sensitivity is the one field in these rows with a range wider than one byte.
        QTest::newRow("38") << motion.sensitivity << "motionSensing.sensitivity" << 65535;
        QTest::newRow("43") << motion.deadZone << "motionSensing.deadZone" << 255;
        QTest::newRow("45") << motion.triggerKey << "motionSensing.triggerKey" << 255;
        QTest::newRow("46") << stick[kLeft].other.shapeDeadZone << "stick.left.other.shapeDeadZone" << 255;
        QTest::newRow("55") << stick[kRight].other.lineCorrection << "stick.right.other.lineCorrection" << 255;
    }
    void namedIndexesMatchPaths()
    {
        QFETCH(int, index);
        QFETCH(QString, path);
        QFETCH(int, max);
        QCOMPARE(profileField(index).pathText(), path);
        // Every row expects 0 as the lower bound.
        QCOMPARE(profileField(index).min, 0);
        QCOMPARE(profileField(index).max, max);
    }

    void clampKeepsValuesInTheirRange()
    {
        const ProfileField& f = profileField(fields::trigger[0].x0);
        // clamp pins a value to min..max, so -5 gives 0 and 300 gives 255. contains is inclusive
        // at both ends.
        QCOMPARE(f.clamp(-5), 0);
        QCOMPARE(f.clamp(300), 255);
        QCOMPARE(f.clamp(42), 42);
        QVERIFY(f.contains(255) && !f.contains(256) && !f.contains(-1));
    }

    void stickSettingsComeFromTheirFields()
    {
        ProfileProperties record{};
        for (int i = 0; i < kProfileFieldCount; ++i)
            record.values[i] = 100 + i;
        StickSettings s[2];
        stickSettingsFromProfile(record, s);
        // Left: stickX 16-20, stickY 21-25, other 46-50; right 26-35, 51-55.
        QCOMPARE(s[0].startValue, 116);
        // Some StickSettings members share a field: startValue and xDeadZone both read 16,
        // endValue and xSensitivity both read 17, and the reversal pairs read 20 and 25.
        QCOMPARE(s[0].xDeadZone, 116);
        QCOMPARE(s[0].endValue, 117);
        QCOMPARE(s[0].xSensitivity, 117);
        QCOMPARE(s[0].xX0, 118);
        QCOMPARE(s[0].xX1, 119);
        QCOMPARE(s[0].reversalX, 120);
        QCOMPARE(s[0].xReversal, 120);
        QCOMPARE(s[0].yDeadZone, 121);
        QCOMPARE(s[0].ySensitivity, 122);
        QCOMPARE(s[0].yX0, 123);
        QCOMPARE(s[0].yX1, 124);
        QCOMPARE(s[0].reversalY, 125);
        QCOMPARE(s[0].yReversal, 125);
        // The "other" group of the left stick comes from 46 to 50, well after the motion fields.
        QCOMPARE(s[0].outDeadZone, 146);
        QCOMPARE(s[0].maxOutput, 147);
        QCOMPARE(s[0].curve, 148);
        QCOMPARE(s[0].curveKey, 149);
        QCOMPARE(s[0].lineFix, 150);
        // The right stick repeats the layout ten fields on: its Y reversal is field 35 and its
        // line fix is field 55.
        QCOMPARE(s[1].startValue, 126);
        QCOMPARE(s[1].yReversal, 135);
        QCOMPARE(s[1].lineFix, 155);
    }

    void iniKeysOfTheStickFields()
    {
        using namespace fields;
        // A field can map to more than one INI key. The left X dead zone also serves as the left
        // stick's startValue.
        QCOMPARE(profileField(stick[kLeft].x.deadZone).iniKeys(),
                 (QStringList{"leftRockerConfig/startValue", "leftRockerXConfig/deadZone"}));
        QCOMPARE(profileField(stick[kRight].y.p0).iniKeys(), QStringList{"rightRockerYConfig/x0"});
        QCOMPARE(profileField(stick[kRight].other.curveApplication).iniKeys(), QStringList{"rightRockerOther/Curve"});
        // Trigger fields have no INI key at all.
        QVERIFY(profileField(trigger[kLeft].x0).iniKeys().isEmpty());
    }

    void lightFieldsInRecordOrder()
    {
        LightProperties light{};
        int32_t v = 1;
        // Each LightField holds a pointer to a member. Writing 1, 2, 3 and so on in list order
        // shows the order: enabled comes first, and color gets 5 as the last of five entries.
        for (const LightField& f : lightFields())
            light.*f.member = v++;
        QCOMPARE(light.enabled, 1);
        QCOMPARE(light.color, 5);
        QCOMPARE(lightFields().back().key, QStringLiteral("color"));
        // The colour's maximum, 0xFFFFFF, is 24 bits.
        QCOMPARE(lightFields().back().max, 0xFFFFFF);
    }

    // The settings popup's air mouse as the motion fields hold it: on maps
    // the mouse with mapping on; off turns only a mouse mapping into the
    // D-pad. mapping: enableMapping, mappingMode before and after.
    void airMouseInTheMotionFields_data()
    {
        QTest::addColumn<bool>("on");
        // Each QPoint carries the pair (enableMapping, mappingMode).
        QTest::addColumn<QPoint>("before");
        QTest::addColumn<QPoint>("after");
        QTest::addColumn<bool>("shownOn");
        QTest::newRow("on from the D-pad, mapping off") << true << QPoint(0, 0) << QPoint(1, 3) << true;
        QTest::newRow("on from the left stick") << true << QPoint(1, 1) << QPoint(1, 3) << true;
        QTest::newRow("on when on") << true << QPoint(1, 3) << QPoint(1, 3) << true;
        // Going by the row names, mode 3 is the mouse and 0 is the D-pad. Turning the air mouse
        // off changes only mode 3 and leaves enableMapping as it was.
        QTest::newRow("off: the mouse becomes the D-pad") << false << QPoint(1, 3) << QPoint(1, 0) << false;
        QTest::newRow("off: the left stick stays") << false << QPoint(1, 1) << QPoint(1, 1) << false;
        QTest::newRow("off: the right stick stays") << false << QPoint(1, 2) << QPoint(1, 2) << false;
        // Even with mapping disabled, a mouse mode is reset to the D-pad.
        QTest::newRow("off with mapping off") << false << QPoint(0, 3) << QPoint(0, 0) << false;
    }

    void airMouseInTheMotionFields()
    {
        QFETCH(bool, on);
        QFETCH(QPoint, before);
        QFETCH(QPoint, after);
        QFETCH(bool, shownOn);
        ProfileProperties record{};
        record.values[fields::motion.enableMapping] = before.x();
        record.values[fields::motion.mappingMode] = before.y();
        // The sensitivity is set to a marker value to show that setAirMouse changes only the two
        // mapping fields.
        record.values[fields::motion.sensitivity] = 777;
        setAirMouse(record, on);
        QCOMPARE(record.values[fields::motion.enableMapping], after.x());
        QCOMPARE(record.values[fields::motion.mappingMode], after.y());
        QCOMPARE(record.values[fields::motion.sensitivity], 777);
        // airMouseOn reads the record after the change, and in every row it matches the requested
        // state.
        QCOMPARE(airMouseOn(record), shownOn);
    }
};

QTEST_GUILESS_MAIN(ProfileFieldsTest)
#include "tst_profilefields.moc"
