// The tool's names for keys and buttons, and how it shows names it was given.
#include <QtTest>

#include "escape.h"
#include "keytable.h"
#include "keywords.h"

class KeyWordsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<KeyWords> words;

private slots:
    // The key tables are built once for all tests, before the one shared KeyWords object is made
    // from the English texts.
    void initTestCase()
    {
        buildKeyTables();
        words = std::make_unique<KeyWords>(englishTexts());
    }

    // Each row pairs a typed name with the single code it must resolve to. Most lookups ignore
    // case. "Q" and "q" reach "KQ", while "A" stays the controller's A. Exact case picks between
    // "HOME" (HM) and "Home" (Home), and between "Page Up" (pgUp) and "Page up" (pageUp).
    void keys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        const char* const rows[][2] = {
            {"KQ", "KQ"},          {"kq", "KQ"},          {"Q", "KQ"},            {"q", "KQ"},
            // A code wins over a word: the controller's A, the keyboard's is KA.
            {"A", "A"},            {"a", "A"},            {"KA", "KA"},
            {"Left Shift", "Shift"}, {"left shift", "Shift"}, {"Right Ctrl", "Ctr2"},
            {"Volume up", "addVoice"}, {"VOLUME UP", "addVoice"}, {"Left click", "mouseLft"},
            {"SELECT", "BACK"},    {"Select", "BACK"},    {"Start", "STR"},       {"Start button", "STR"},
            {"HOME", "HM"},        {"Home", "Home"},      {"home", "Home"},       {"HOME button", "HM"},
            {"LS", "LS"},          {"L", "LS"},           {"Left stick button", "LS"},
            {"Left stick: left", "LSLFT"}, {"right stick: down right", "RSRGTDOWN"},
            {"D-pad up", "UP"},    {"Up arrow", "KUp"},   {"Keypad 1", "Num1"},   {"Keypad Enter", "NumEnter"},
            {"Esc", "ESC"},        {"`", "Piont"},        {"Space", "Space"},     {"Enter", "Enter"},
            // Exact letter case tells these two apart.
            {"Page Up", "pgUp"},   {"Page up", "pageUp"},
        };
        // The typed text doubles as the row's name in the test output.
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
    }
    void keys()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        const KeyLookup found = words->key(text);
        // A name that resolves must also leave ambiguous empty.
        QCOMPARE(found.code, code);
        QVERIFY(found.ambiguous.isEmpty());
    }

    // "page up" in lower case matches neither exact spelling, so both case-insensitive matches
    // come back. Each is shown as "code (kind: name)".
    void ambiguousKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("meanings");
        QTest::newRow("controller back or mouse back") << "Back button"
                                                       << QStringList{"BACK (controller input: Back button)",
                                                                      "mouseBck (mouse button: Back button)"};
        QTest::newRow("page up in any case") << "page up"
                                             << QStringList{"pgUp (keyboard key: Page Up)",
                                                            "pageUp (media key: Page up)"};
    }
    // An ambiguous name yields an empty code and the meanings in the listed order. The user's
    // message must then say that the name fits more than one key.
    void ambiguousKeys()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, meanings);
        const KeyLookup found = words->key(text);
        QCOMPARE(found.code, QString());
        QCOMPARE(found.ambiguous, meanings);
        const QString message = unknownNameMessage(QStringLiteral("key"), text, found);
        QVERIFY2(message.contains(QStringLiteral("names more than one key")), qPrintable(message));
    }

    void misspeltNames_data()
    {
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suggested");   // among the nearest
        QTest::newRow("a letter short") << false << "Lft Shift" << "Left Shift";
        QTest::newRow("a code spelt out") << false << "mouseLeft" << "mouseLft";
        QTest::newRow("the start of a name") << false << "Volume" << "Volume down";
        QTest::newRow("a letter too many") << false << "KQQ" << "KQ";
        QTest::newRow("a button") << true << "Selct" << "SELECT";
        QTest::newRow("a stick") << true << "LSS" << "LS";
    }
    // A misspelt name resolves to nothing and offers at most three nearest names. The message must
    // contain "did you mean" and quote the expected suggestion. For example, "Lft Shift" is one
    // letter short of "Left Shift", and "Volume" is the start of "Volume down".
    void misspeltNames()
    {
        QFETCH(bool, button);
        QFETCH(QString, text);
        QFETCH(QString, suggested);
        const KeyLookup found = button ? words->button(text) : words->key(text);
        QCOMPARE(found.code, QString());
        QVERIFY2(found.nearest.contains(suggested), qPrintable(found.nearest.join(", ")));
        QVERIFY(found.nearest.size() <= 3);
        const QString message = unknownNameMessage(button ? QStringLiteral("button") : QStringLiteral("key"), text, found);
        QVERIFY2(message.contains(QStringLiteral("did you mean")), qPrintable(message));
        QVERIFY2(message.contains(QLatin1Char('"') + suggested + QLatin1Char('"')), qPrintable(message));
    }

    // A name far from every known one gets no suggestions. The message then points to the keys
    // listing instead, and its whole text is compared exactly.
    void nothingNear()
    {
        const KeyLookup found = words->key(QStringLiteral("nosuchkey"));
        QCOMPARE(found.code, QString());
        QVERIFY2(found.nearest.isEmpty(), qPrintable(found.nearest.join(", ")));
        QCOMPARE(unknownNameMessage(QStringLiteral("key"), QStringLiteral("nosuchkey"), found),
                 QStringLiteral("unknown key \"nosuchkey\" (karvonitectl keys lists them)"));
    }

    // button() gives other codes than key() for the same text: "LS" is the key LS but the button
    // L, and "home" is the key Home but the button HM. Keyboard-only names such as "Q" and "KA"
    // give an empty code.
    void buttons_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");   // empty: not a button
        const char* const rows[][2] = {
            {"A", "A"},         {"LS", "L"},        {"ls", "L"},          {"L", "L"},
            {"Left stick button", "L"}, {"RS", "R"}, {"Select", "BACK"},  {"SELECT", "BACK"},
            {"Back button", "BACK"}, {"Start", "STR"}, {"HOME", "HM"},     {"home", "HM"},
            {"D-pad left", "LFT"}, {"M1", "M1"},    {"lt", "LT"},
            // Keys that are no buttons.
            {"Q", ""},          {"KA", ""},         {"Left stick: left", ""},
        };
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString::fromUtf8(r[0]) << QString::fromUtf8(r[1]);
    }
    // Every button code found must also be a key in defaultKeyMap.
    void buttons()
    {
        QFETCH(QString, text);
        QFETCH(QString, button);
        QCOMPARE(words->button(text).code, button);
        if (!button.isEmpty())
            QVERIFY(defaultKeyMap().contains(button));
    }

    // Every name the window has is English here (the translation compiled
    // into the tool was read), and each leads back to its key, or is named
    // as shared with another one.
    void everyNameLeadsSomewhere()
    {
        QCOMPARE(words->keys().size(), keyCodeTable.size());
        for (const KeyWord& w : words->keys()) {
            for (const QChar c : w.spoken)
                QVERIFY2(c.unicode() < 0x2E80, qPrintable(w.code + ": " + w.spoken));
            // The lookup must go both ways: the code found for w.code must map in keyCodeTable to
            // the value w carries.
            QCOMPARE(keyCodeTable.value(words->key(w.code).code), w.value);
            const KeyLookup bySpoken = words->key(w.spoken);
            QVERIFY2(!bySpoken.code.isEmpty() || !bySpoken.ambiguous.isEmpty(), qPrintable(w.spoken));
        }
        // There is one button word per defaultKeyMap entry. Keyboard names appear among the key
        // names, and keyboard-only codes such as KQ stay out of the button names.
        QCOMPARE(words->buttons().size(), defaultKeyMap().size());
        QVERIFY(words->keyNames().contains(QStringLiteral("Left Shift")));
        QVERIFY(words->buttonNames().contains(QStringLiteral("SELECT")));
        QVERIFY(!words->buttonNames().contains(QStringLiteral("KQ")));
    }

    void escaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Left Shift" << "Left Shift";
        // The explicit length of 3 keeps the NUL, which would otherwise end the string at "K".
        QTest::newRow("NUL") << QString::fromUtf8("K\0Q", 3) << "K\\x00Q";
        QTest::newRow("line end, tab, return") << "a\nb\tc\rd" << "a\\nb\\tc\\rd";
        QTest::newRow("escape sequence") << "\x1b[2J" << "\\x1b[2J";
        QTest::newRow("DEL") << "x\x7f" << "x\\x7f";
        QTest::newRow("backslash") << "a\\b" << "a\\\\b";
        QTest::newRow("C1 control") << QString(QChar(0x9B)) + "31m" << "\\u009b31m";
        QTest::newRow("direction override") << QString(QChar(0x202E)) + "txt.exe" << "\\u202etxt.exe";
        QTest::newRow("line separator") << QString(QChar(0x2028)) << "\\u2028";
        QTest::newRow("other text stays") << QString::fromUtf8("左摇杆 é") << QString::fromUtf8("左摇杆 é");
    }
    void escaping()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(escapeControls(text), shown);
    }
};

// Runs the tests without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(KeyWordsTest)
#include "tst_keywords.moc"
