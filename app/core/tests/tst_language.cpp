// The language of a start: the stored choice, else the first of the desktop's
// languages that is one of ours, else Chinese. The choice is a table; the
// environment cases run a probe process each, since a process reads the
// desktop's languages only once.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "language.h"
#include "paths.h"
#include "settings.h"

namespace {

// No valid language index is -100, and the -1 and 7 rows stay distinct from it, so it can mark a
// row with no stored choice.
const int kNone = -100;   // no stored choice in a data row

// Turns the sentinel into nullopt so an int column can carry an absent choice to startLanguage and
// storedLanguage.
std::optional<int> storedOrNone(int v)
{
    return v == kNone ? std::nullopt : std::optional<int>(v);
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT
private slots:
    // Points the path roots at the temporary directory, so userIniPath and writeUserSetting touch
    // only files that are deleted when the test object goes away.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        paths::overrideRoots(dir.path(), QString());
    }
    // Runs before every row, so no stored language leaks from one row into the next. The "missing"
    // rows depend on this.
    void init() { QFile::remove(userIniPath()); }

    // ui is the desktop's language list in order, and expected is an index: 0 Chinese, 1 English,
    // 2 German, 3 French, 4 Italian, 5 Spanish. Only the whole language part counts,
    // case-insensitively: "it_IT.UTF-8" gives 4 and "ES-MX" gives 5, but "eng" and "frr" match
    // nothing. A stored choice outside 0..5 (7 or -1) gives 0.
    void choice_data()
    {
        QTest::addColumn<QStringList>("ui");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("expected");
        const QStringList none;
        QTest::newRow("nothing at all") << none << kNone << 0;
        QTest::newRow("C locale") << QStringList{"C"} << kNone << 0;
        QTest::newRow("empty name") << QStringList{""} << kNone << 0;
        QTest::newRow("Chinese, script and region") << QStringList{"zh-Hans-CN", "en"} << kNone << 0;
        QTest::newRow("traditional Chinese is Chinese") << QStringList{"zh-Hant-TW", "en"} << kNone << 0;
        QTest::newRow("English") << QStringList{"en-US", "en"} << kNone << 1;
        QTest::newRow("German") << QStringList{"de-DE"} << kNone << 2;
        QTest::newRow("French") << QStringList{"fr"} << kNone << 3;
        QTest::newRow("Italian, POSIX form") << QStringList{"it_IT.UTF-8"} << kNone << 4;
        QTest::newRow("Spanish, upper case") << QStringList{"ES-MX"} << kNone << 5;
        QTest::newRow("first of ours wins") << QStringList{"ja-JP", "fr-CA", "de"} << kNone << 3;
        QTest::newRow("order is the desktop's") << QStringList{"es", "en"} << kNone << 5;
        QTest::newRow("none of ours") << QStringList{"ja-JP", "pt-BR", "ru"} << kNone << 0;
        QTest::newRow("a prefix is no match") << QStringList{"eng", "frr", "it"} << kNone << 4;
        QTest::newRow("stored wins") << QStringList{"fr"} << 2 << 2;
        QTest::newRow("stored Chinese wins") << QStringList{"en-GB"} << 0 << 0;
        QTest::newRow("stored without desktop") << none << 5 << 5;
        QTest::newRow("stored 7 is Chinese") << QStringList{"en"} << 7 << 0;
        QTest::newRow("stored -1 is Chinese") << QStringList{"de"} << -1 << 0;
    }
    void choice()
    {
        QFETCH(QStringList, ui);
        QFETCH(int, stored);
        QTEST(startLanguage(ui, storedOrNone(stored)), "expected");
    }

    // A numeric setting is read back as it stands, even out of range (9). Text that is not a
    // number counts as no choice.
    void storedValue_data()
    {
        QTest::addColumn<QString>("text");   // empty: no key written
        QTest::addColumn<int>("expected");
        QTest::newRow("missing") << QString() << kNone;
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("out of range stays a choice") << "9" << 9;
        QTest::newRow("not a number") << "French" << kNone;
    }
    void storedValue()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        // An empty text writes nothing, which gives the "missing" row an absent key.
        if (!text.isEmpty())
            QVERIFY(writeUserSetting(QStringLiteral("language"), text));
        QCOMPARE(storedLanguage(), storedOrNone(expected));
    }

    // Each row runs in its own process. LANGUAGE, a colon-separated list, goes before LANG: for
    // "pt_BR:it:en" with LANG de, pt is skipped and it gives 4.
    void environment_data()
    {
        QTest::addColumn<QString>("languageVar");   // LANGUAGE; empty: unset
        QTest::addColumn<QString>("langVar");       // LANG
        QTest::addColumn<QString>("stored");        // empty: none
        QTest::addColumn<int>("expected");
        QTest::newRow("zh") << QString() << "zh_CN.UTF-8" << QString() << 0;
        QTest::newRow("en") << QString() << "en_US.UTF-8" << QString() << 1;
        QTest::newRow("de") << QString() << "de_DE.UTF-8" << QString() << 2;
        QTest::newRow("fr") << QString() << "fr_FR.UTF-8" << QString() << 3;
        QTest::newRow("it") << QString() << "it_IT.UTF-8" << QString() << 4;
        QTest::newRow("es") << QString() << "es_ES.UTF-8" << QString() << 5;
        QTest::newRow("one we do not have") << QString() << "ja_JP.UTF-8" << QString() << 0;
        QTest::newRow("C") << QString() << "C.UTF-8" << QString() << 0;
        QTest::newRow("LANGUAGE list before LANG") << "pt_BR:it:en" << "de_DE.UTF-8" << QString() << 4;
        QTest::newRow("LANGUAGE none of ours") << "ja:pt" << "ja_JP.UTF-8" << QString() << 0;
        QTest::newRow("stored choice wins") << "de" << "de_DE.UTF-8" << "5" << 5;
        QTest::newRow("stored Chinese wins") << QString() << "fr_FR.UTF-8" << "0" << 0;
    }
    void environment()
    {
        QFETCH(QString, languageVar);
        QFETCH(QString, langVar);
        QFETCH(QString, stored);
        // Written before the probe starts, so the probe finds the setting under the directory it
        // is given.
        if (!stored.isEmpty())
            QVERIFY(writeUserSetting(QStringLiteral("language"), stored));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All four variables are cleared so the host's locale cannot decide the result. Only the
        // row's LANGUAGE and LANG are then set.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(QLatin1String(name));
        if (!languageVar.isEmpty())
            env.insert(QStringLiteral("LANGUAGE"), languageVar);
        env.insert(QStringLiteral("LANG"), langVar);
        QProcess probe;
        probe.setProcessEnvironment(env);
        // The probe gets the temporary directory as its root and prints the chosen index on
        // standard output.
        probe.start(QStringLiteral(KP_LANGUAGE_PROBE), {dir.path()});
        QVERIFY2(probe.waitForFinished(30000), "the probe did not end within 30 s");
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        // The output is trimmed of its trailing newline before it is read as an int and compared
        // with the expected column.
        QTEST(probe.readAllStandardOutput().trimmed().toInt(), "expected");
    }

private:
    // Shared by every slot and created along with the test object, so initTestCase only has to
    // check that it is valid.
    QTemporaryDir dir;
};

QTEST_GUILESS_MAIN(LanguageTest)
#include "tst_language.moc"
