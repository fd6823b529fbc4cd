/*
 * Exercises the settings and path functions inside one temporary directory. initTestCase points
 * XDG_CONFIG_HOME and the writable ("w") and shipped ("r") roots into it. init empties the
 * writable root and resets both global stickSettings before each test. The profile-ini cases check
 * that loading changes only the keys present and in range, and that a save loads back identically.
 * Other cases cover the user ini, key names in the key map ini, which style sheet wins and the
 * autostart desktop file with its Exec quoting.
 */
#include "keytable.h"
#include "paths.h"
#include "settings.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The stick settings the file functions read into and write from.
StickSettings stickSettings[2];

class SettingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString writable() const { return dir.filePath(QStringLiteral("w")); }
    QString shipped() const { return dir.filePath(QStringLiteral("r")); }

    // Creates missing parent directories and truncates any old content. A QVERIFY failure here
    // returns from this helper only, so the calling test goes on after the failure is recorded.
    static void writeFile(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // Set before any path is asked for, so autoStartFilePath lands under dir/xdg/autostart, as
        // autostartAppearsAndDisappears checks.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("xdg"))));
        paths::overrideRoots(writable(), shipped());
        QCoreApplication::setApplicationName(QStringLiteral("KARVONITE-GamePad"));
    }

    void init()
    {
        // Only the writable root is wiped. The shipped root persists, so styleSheetUserCopyWins
        // removes its shipped file itself.
        QDir(writable()).removeRecursively();
        for (StickSettings& s : stickSettings)
            s = StickSettings();
    }

    void userSettings()
    {
        // value starts as "x" to show that a read of a missing key with no file still succeeds and
        // leaves value empty. An empty key is refused for reading and writing, and an empty value
        // for writing. The stored key sits in the config group of a file under writable/config/.
        QString value = QStringLiteral("x");
        QVERIFY(!readUserSetting(QString(), value));
        QVERIFY(readUserSetting(QStringLiteral("language"), value));   // no file yet
        QVERIFY(value.isEmpty());
        QCOMPARE(value.toInt(), 0);
        QVERIFY(!writeUserSetting(QString(), QStringLiteral("1")));
        QVERIFY(!writeUserSetting(QStringLiteral("AutoStart"), QString()));
        QVERIFY(writeUserSetting(QStringLiteral("language"), QStringLiteral("3")));
        QVERIFY(readUserSetting(QStringLiteral("language"), value));
        QCOMPARE(value, QStringLiteral("3"));
        QSettings ini(userIniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("config/language")).toString(), QStringLiteral("3"));
        QVERIFY(userIniPath().startsWith(writable() + QStringLiteral("/config/")));
    }

    void loadChangesOnlyPresentKeys()
    {
        // Preset values show that only the file's one key changes stick 0, and that stick 1 is
        // untouched.
        stickSettings[0].xSensitivity = 77;
        stickSettings[1].xDeadZone = 9;
        writeFile(profileIniPath(2), "[leftRockerXConfig]\ndeadZone=5\n");
        loadProfileIni(2, stickSettings);
        QCOMPARE(stickSettings[0].xDeadZone, 5);
        QCOMPARE(stickSettings[0].xSensitivity, 77);
        QCOMPARE(stickSettings[1].xDeadZone, 9);
    }

    void loadReadsGarbageAsZeroAndIgnoresUnknowns()
    {
        // "abc" reads as 0 and "  40 " as 40; the bogus key is ignored. The unknown group's
        // deadZone does not reach stick 0, whose xDeadZone keeps the 0 it was reset to in init.
        stickSettings[1].curve = 4;
        stickSettings[1].maxOutput = 8;
        stickSettings[0].yX1 = 6;
        writeFile(profileIniPath(1), "[rightRockerOther]\nCurve=abc\nmaxOutput=12\nbogus=3\n"
                                     "[leftRockerYConfig]\nx1=  40 \n[unknownGroup]\ndeadZone=1\n");
        loadProfileIni(1, stickSettings);
        QCOMPARE(stickSettings[1].curve, 0);
        QCOMPARE(stickSettings[1].maxOutput, 12);
        QCOMPARE(stickSettings[0].yX1, 40);
        QCOMPARE(stickSettings[0].xDeadZone, 0);
    }

    void loadOutsideRangeOrMissingChangesNothing()
    {
        // Profiles 0 and 5 are ignored even though their files exist, and profile 3 has no file.
        // xDeadZone keeps its 3 throughout.
        stickSettings[0].xDeadZone = 3;
        writeFile(profileIniPath(0), "[leftRockerXConfig]\ndeadZone=5\n");
        writeFile(profileIniPath(5), "[leftRockerXConfig]\ndeadZone=5\n");
        loadProfileIni(0, stickSettings);
        loadProfileIni(5, stickSettings);
        loadProfileIni(3, stickSettings);   // no such file
        QCOMPARE(stickSettings[0].xDeadZone, 3);
    }

    // A broken or hand-edited file: values outside what the stick page can
    // hold are left out, as if missing; the field keeps what it had (1 here).
    void loadRefusesValuesOutOfRange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("percent at 100") << "leftRockerConfig/endValue" << "100" << true;
        QTest::newRow("percent over 100") << "leftRockerConfig/startValue" << "101" << false;
        QTest::newRow("negative percent") << "rightRockerXConfig/deadZone" << "-1" << false;
        QTest::newRow("huge sensitivity") << "leftRockerYConfig/sensitivity" << "2147483647" << false;
        QTest::newRow("curve point over 100") << "rightRockerYConfig/x1" << "300" << false;
        QTest::newRow("maximum output over 100") << "rightRockerOther/maxOutput" << "255" << false;
        QTest::newRow("switch at 2") << "leftRockerConfig/reversalX" << "2" << false;
        QTest::newRow("axis reversal negative") << "rightRockerXConfig/reversal" << "-1" << false;
        QTest::newRow("line fix on") << "leftRockerOther/lineFix" << "1" << true;
        QTest::newRow("shape 3") << "leftRockerOther/outDeadZone" << "3" << false;
        QTest::newRow("shape 2") << "leftRockerOther/outDeadZone" << "2" << true;
        QTest::newRow("curve mode 9") << "rightRockerOther/Curve" << "9" << false;
        QTest::newRow("curve key of two bytes") << "leftRockerOther/curveKey" << "257" << false;
        QTest::newRow("curve key, keyboard") << "leftRockerOther/curveKey" << "1024" << true;
        QTest::newRow("curve key, media (negative int)") << "rightRockerOther/curveKey" << "-16777216" << true;
    }
    void loadRefusesValuesOutOfRange()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, taken);
        const QString group = key.section(QLatin1Char('/'), 0, 0);
        const QString name = key.section(QLatin1Char('/'), 1);
        // The row's key is split at the first slash into group and name and written as a one-entry
        // ini for profile 3.
        writeFile(profileIniPath(3), QStringLiteral("[%1]\n%2=%3\n").arg(group, name, text).toUtf8());
        // QSettings keeps a parsed file while its size and time stay the same:
        // give every row's file a time of its own.
        static int row = 0;
        QFile file(profileIniPath(3));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(++row), QFileDevice::FileModificationTime));
        // The 19 int members of StickSettings, set to 1 in both sticks so that a refused value
        // shows as the untouched 1.
        int StickSettings::*const members[] = {
            &StickSettings::startValue, &StickSettings::endValue, &StickSettings::reversalX,
            &StickSettings::reversalY, &StickSettings::outDeadZone, &StickSettings::maxOutput,
            &StickSettings::curve, &StickSettings::curveKey, &StickSettings::lineFix,
            &StickSettings::xDeadZone, &StickSettings::xSensitivity, &StickSettings::xX0,
            &StickSettings::xX1, &StickSettings::xReversal, &StickSettings::yDeadZone,
            &StickSettings::ySensitivity, &StickSettings::yX0, &StickSettings::yX1, &StickSettings::yReversal};
        for (StickSettings& s : stickSettings) {
            for (auto m : members)
                s.*m = 1;
        }
        loadProfileIni(3, stickSettings);
        int matched = 0;
        // Exactly one (stick, member) pair may map through stickIniKey to the row's key. That pair
        // must hold text.toInt() when taken, for example 1024 for the keyboard curve key, and 1
        // when refused, for example 257. Every other pair stays 1.
        for (int stick = 0; stick < 2; ++stick) {
            for (auto m : members) {
                const bool target = stickIniKey(stick, m) == key;
                matched += target;
                QCOMPARE(stickSettings[stick].*m, target && taken ? text.toInt() : 1);
            }
        }
        QCOMPARE(matched, 1);
    }

    void saveThenLoadRoundTrips()
    {
        // Distinct values within each field's range.
        int n = 1;
        // Counts upward across both sticks so every field differs. Stick 0 gets 1 to 11 in the
        // range fields, parities of 12 to 16 in the switches, 17 % 3 = 2 as shape, 18 % 3 = 0 as
        // curve and 19 << 8 = 4864 as curve key. Stick 1 continues from 20, so every value stays
        // within its field's range.
        for (StickSettings& s : stickSettings) {
            for (int* f : {&s.startValue, &s.endValue, &s.maxOutput, &s.xDeadZone, &s.xSensitivity, &s.xX0,
                           &s.xX1, &s.yDeadZone, &s.ySensitivity, &s.yX0, &s.yX1})
                *f = n++;
            for (int* f : {&s.reversalX, &s.reversalY, &s.lineFix, &s.xReversal, &s.yReversal})
                *f = n++ % 2;
            s.outDeadZone = n++ % 3;
            s.curve = n++ % 3;
            s.curveKey = n++ << 8;
        }
        saveProfileIni(4, stickSettings);
        const StickSettings saved[2] = {stickSettings[0], stickSettings[1]};
        for (StickSettings& s : stickSettings)
            s = StickSettings();
        loadProfileIni(4, stickSettings);
        // A byte-wise comparison of both arrays. The two direct ini reads then confirm the group
        // and key names the file actually uses.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(stickSettings), sizeof stickSettings),
                 QByteArray(reinterpret_cast<const char*>(saved), sizeof saved));
        QSettings ini(profileIniPath(4), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("rightRockerYConfig/x1")).toInt(), stickSettings[1].yX1);
        QCOMPARE(ini.value(QStringLiteral("leftRockerOther/Curve")).toInt(), stickSettings[0].curve);
    }

    void keyMapIniWritesNames()
    {
        // keyCodeTable and defaultKeyMap are usable only after buildKeyTables. Index 1 of each
        // entry is the mapped code, written to the ini by name: code 166 appears as "LS", and B's
        // unchanged 0 as an empty string. All 19 buttons get a key.
        buildKeyTables();
        auto keyMapTable = defaultKeyMap();
        keyMapTable[QStringLiteral("A")][1] = int(keyCodeTable.value(QStringLiteral("KQ")));
        keyMapTable[QStringLiteral("L")][1] = 166;
        keyMapTable[QStringLiteral("M1")][1] = int(keyCodeTable.value(QStringLiteral("addVoice")));
        saveKeyMapIni(3, keyMapTable);
        QSettings ini(profileIniPath(3), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("keymap"));
        QCOMPARE(ini.childKeys().size(), 19);
        QCOMPARE(ini.value(QStringLiteral("A")).toString(), QStringLiteral("KQ"));
        QCOMPARE(ini.value(QStringLiteral("L")).toString(), QStringLiteral("LS"));
        QCOMPARE(ini.value(QStringLiteral("M1")).toString(), QStringLiteral("addVoice"));
        QCOMPARE(ini.value(QStringLiteral("B")).toString(), QString());   // mapped code still 0
    }

    void styleSheetUserCopyWins()
    {
        // No file anywhere gives empty text. A shipped copy alone is used, and a writable copy
        // takes precedence over it. The shipped copy is removed at the end because init does not
        // clear that root.
        QCOMPARE(styleSheetText(), QString());
        writeFile(shipped() + QStringLiteral("/config/appstylesheet.qss"), "QWidget { color: red; }");
        QCOMPARE(styleSheetText(), QStringLiteral("QWidget { color: red; }"));
        writeFile(writable() + QStringLiteral("/config/appstylesheet.qss"), "QWidget { color: blue; }");
        QCOMPARE(styleSheetText(), QStringLiteral("QWidget { color: blue; }"));
        QFile::remove(shipped() + QStringLiteral("/config/appstylesheet.qss"));
    }

    void autostartAppearsAndDisappears()
    {
        const QString path = autoStartFilePath();
        QVERIFY(path.startsWith(dir.filePath(QStringLiteral("xdg/autostart/"))));
        // Disabling with no file present and enabling twice both report success. The file holds a
        // desktop entry whose Exec line is the quoted executable plus --minimized. Disabling
        // removes it, and disabling again still succeeds.
        QVERIFY(setAutoStart(false));   // nothing there: harmless
        QVERIFY(setAutoStart(true));
        QVERIFY(QFileInfo::exists(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
        QVERIFY(text.contains(QStringLiteral("Type=Application\n")));
        QVERIFY(text.contains(QStringLiteral("Exec=") + desktopExecArgument(QCoreApplication::applicationFilePath()) +
                              QStringLiteral(" --minimized\n")));
        QVERIFY(setAutoStart(true));   // again: replaced, still one file
        QVERIFY(setAutoStart(false));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(setAutoStart(false));
    }

    void execQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        // A plain path stays bare. A space forces double quotes. Inside quotes, a quote, dollar or
        // backslash gets a backslash, and every backslash is then doubled again: "/a\b" becomes
        // "/a\\\\b" with four backslashes. A percent sign is doubled without quoting.
        QTest::newRow("plain") << "/usr/bin/KARVONITE-GamePad" << "/usr/bin/KARVONITE-GamePad";
        QTest::newRow("space") << "/opt/My Pad/run" << "\"/opt/My Pad/run\"";
        QTest::newRow("quote and dollar") << "/a\"b$c" << "\"/a\\\\\"b\\\\$c\"";
        QTest::newRow("backslash") << "/a\\b" << "\"/a\\\\\\\\b\"";
        QTest::newRow("percent") << "/50%/run" << "/50%%/run";
    }
    void execQuoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(desktopExecArgument(path), exec);
    }
};

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
