#include "gloal.h"
#include "keytable.h"
#include "paths.h"
#include "settings.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class SettingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString writable() const { return dir.filePath(QStringLiteral("w")); }
    QString shipped() const { return dir.filePath(QStringLiteral("r")); }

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
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("xdg"))));
        paths::overrideRoots(writable(), shipped());
        QCoreApplication::setApplicationName(QStringLiteral("KARVONITE-GamePad"));
    }

    void init()
    {
        QDir(writable()).removeRecursively();
        for (StickSettings& s : stickSettings)
            s = StickSettings();
    }

    void userSettings()
    {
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
        stickSettings[0].xSensitivity = 77;
        stickSettings[1].xDeadZone = 9;
        writeFile(profileIniPath(2), "[leftRockerXConfig]\ndeadZone=5\n");
        loadProfileIni(2);
        QCOMPARE(stickSettings[0].xDeadZone, 5);
        QCOMPARE(stickSettings[0].xSensitivity, 77);
        QCOMPARE(stickSettings[1].xDeadZone, 9);
    }

    void loadReadsGarbageAsZeroAndIgnoresUnknowns()
    {
        stickSettings[1].curve = 4;
        stickSettings[1].maxOutput = 8;
        stickSettings[0].yX1 = 6;
        writeFile(profileIniPath(1), "[rightRockerOther]\nCurve=abc\nmaxOutput=12\nbogus=3\n"
                                     "[leftRockerYConfig]\nx1=  40 \n[unknownGroup]\ndeadZone=1\n");
        loadProfileIni(1);
        QCOMPARE(stickSettings[1].curve, 0);
        QCOMPARE(stickSettings[1].maxOutput, 12);
        QCOMPARE(stickSettings[0].yX1, 40);
        QCOMPARE(stickSettings[0].xDeadZone, 0);
    }

    void loadOutsideRangeOrMissingChangesNothing()
    {
        stickSettings[0].xDeadZone = 3;
        writeFile(profileIniPath(0), "[leftRockerXConfig]\ndeadZone=5\n");
        writeFile(profileIniPath(5), "[leftRockerXConfig]\ndeadZone=5\n");
        loadProfileIni(0);
        loadProfileIni(5);
        loadProfileIni(3);   // no such file
        QCOMPARE(stickSettings[0].xDeadZone, 3);
    }

    void saveThenLoadRoundTrips()
    {
        currentProfileNo = 4;
        int n = 1;
        for (StickSettings& s : stickSettings) {
            for (int* f : {&s.startValue, &s.endValue, &s.reversalX, &s.reversalY, &s.outDeadZone, &s.maxOutput,
                           &s.curve, &s.curveKey, &s.lineFix, &s.xDeadZone, &s.xSensitivity, &s.xX0, &s.xX1,
                           &s.xReversal, &s.yDeadZone, &s.ySensitivity, &s.yX0, &s.yX1, &s.yReversal})
                *f = n++;
        }
        saveProfileIni();
        const StickSettings saved[2] = {stickSettings[0], stickSettings[1]};
        for (StickSettings& s : stickSettings)
            s = StickSettings();
        loadProfileIni(4);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(stickSettings), sizeof stickSettings),
                 QByteArray(reinterpret_cast<const char*>(saved), sizeof saved));
        QSettings ini(profileIniPath(4), QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("rightRockerYConfig/x1")).toInt(), 37);
        QCOMPARE(ini.value(QStringLiteral("leftRockerOther/Curve")).toInt(), 7);
        currentProfileNo = 1;
    }

    void keyMapIniWritesNames()
    {
        buildKeyTables();
        currentProfileNo = 3;
        keyMapTable[QStringLiteral("A")][1] = int(keyCodeTable.value(QStringLiteral("KQ")));
        keyMapTable[QStringLiteral("L")][1] = 166;
        keyMapTable[QStringLiteral("M1")][1] = int(keyCodeTable.value(QStringLiteral("addVoice")));
        saveKeyMapIni();
        QSettings ini(profileIniPath(3), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("keymap"));
        QCOMPARE(ini.childKeys().size(), 19);
        QCOMPARE(ini.value(QStringLiteral("A")).toString(), QStringLiteral("KQ"));
        QCOMPARE(ini.value(QStringLiteral("L")).toString(), QStringLiteral("LS"));
        QCOMPARE(ini.value(QStringLiteral("M1")).toString(), QStringLiteral("addVoice"));
        QCOMPARE(ini.value(QStringLiteral("B")).toString(), QString());   // mapped code still 0
        currentProfileNo = 1;
    }

    void styleSheetUserCopyWins()
    {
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
