/*
 * Checks the tables that buildKeyTables fills: keyCodeTable from key names to 32-bit codes,
 * keyNameTable from codes back to names, and the helpers keyNameOf, keyKindOf, keyTargetByte and
 * defaultKeyMap that read them. initTestCase builds the tables once, before any other slot reads
 * them. The kind of a code and its target byte come from its value range, and the last slot shows
 * that codes above 0x7FFFFFFF keep their meaning after passing through signed storage.
 */
#include "keytable.h"

#include <karvonitepad.h>

#include <QtTest>

class KeyTableTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { buildKeyTables(); }

    // Each code must have exactly one nonzero byte among its four, and that byte's position is
    // what the kind checks rely on.
    void allNamesAndOneByteEach()
    {
        QCOMPARE(keyCodeTable.size(), 152);
        for (auto it = keyCodeTable.cbegin(); it != keyCodeTable.cend(); ++it) {
            const quint32 c = it.value();
            int nonZero = 0;
            // Shifting by 8*b isolates byte b: for 0xE500, only b = 1 gives a nonzero byte (0xE5).
            for (int b = 0; b < 4; ++b)
                nonZero += ((c >> (8 * b)) & 0xFF) ? 1 : 0;
            QVERIFY2(nonZero == 1, qPrintable(it.key()));
        }
        // Two names share 166 and two share 169.
        QCOMPARE(keyNameTable.size(), 150);
    }

    // The rows put the nonzero byte in each of the four positions: low byte (A, M2, the two
    // LSLFT/RSLFT names), second byte (KQ, Shift2, NumDEL), third byte (mouseBck) and top byte
    // (addVoice, pageDown).
    void sampleCodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<quint32>("code");
        QTest::newRow("A") << "A" << 160u;
        QTest::newRow("M2") << "M2" << 2u;
        QTest::newRow("RSLFTDOWN") << "RSLFTDOWN" << 0xF7u;
        QTest::newRow("LSLFTDWN") << "LSLFTDWN" << 0xE6u;
        QTest::newRow("KQ") << "KQ" << 0x1400u;
        QTest::newRow("Shift2") << "Shift2" << 0xE500u;
        QTest::newRow("NumDEL") << "NumDEL" << 0x6300u;
        QTest::newRow("mouseBck") << "mouseBck" << 0x70000u;
        QTest::newRow("addVoice") << "addVoice" << 0xE9000000u;
        QTest::newRow("pageDown") << "pageDown" << 0x4E000000u;
    }
    void sampleCodes()
    {
        QFETCH(QString, name);
        QFETCH(quint32, code);
        QCOMPARE(keyCodeTable.value(name), code);
    }

    void sharedCodesMapToTheLaterName()
    {
        QCOMPARE(keyNameTable.value(166), QStringLiteral("LS"));
        QCOMPARE(keyNameTable.value(169), QStringLiteral("RS"));
        QCOMPARE(keyNameOf(166), QStringLiteral("LS"));
        QCOMPARE(keyNameOf(0), QString());   // an absent code has no name
    }

    // Names must come in strictly ascending, case-sensitive order, so 'X' (0x58) sorts before 'a'
    // (0x61).
    void iterationIsCodeUnitOrder()
    {
        const QStringList names = keyCodeTable.keys();
        for (int i = 1; i < names.size(); ++i)
            QVERIFY(QString::compare(names[i - 1], names[i], Qt::CaseSensitive) < 0);
        // Upper case before lower case.
        QVERIFY(names.indexOf(QStringLiteral("Xie")) < names.indexOf(QStringLiteral("addVoice")));
        // The reverse table's codes must come out in ascending order as well.
        const QList<quint32> codes = keyNameTable.keys();
        QVERIFY(std::is_sorted(codes.cbegin(), codes.cend()));
    }

    // Each of the 19 entries is a two-int vector: first a code (166 for L, 1 for M1), then the
    // mapped code, which starts at 0.
    void keyMapStartsUnmapped()
    {
        const auto keyMapTable = defaultKeyMap();
        QCOMPARE(keyMapTable.size(), 19);
        QCOMPARE(keyMapTable.value(QStringLiteral("L")), (QVector<int>{166, 0}));
        QCOMPARE(keyMapTable.value(QStringLiteral("M1")), (QVector<int>{1, 0}));
        QCOMPARE(keyMapTable.firstKey(), QStringLiteral("A"));
        // A mapped code of 0 counts as a controller input.
        QCOMPARE(keyKindOf(quint32(keyMapTable.value(QStringLiteral("A"))[1])), KeyKind::Controller);
    }

    // The kind comes from the range and not from the highest nonzero byte: up to 0xFF is
    // Controller, up to 0xFF00 is Keyboard, up to 0xFFFFFF is Mouse, and anything above is Media.
    // The byte is the code shifted down for that kind, so 0xFF01 is Mouse with byte (0xFF01 >> 16)
    // = 0.
    void kindBoundaries_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("byte");
        QTest::newRow("0") << 0u << int(KeyKind::Controller) << 0;
        QTest::newRow("0xFF") << 0xFFu << int(KeyKind::Controller) << 0xFF;
        QTest::newRow("0x100") << 0x100u << int(KeyKind::Keyboard) << 0x01;
        QTest::newRow("0xFF00") << 0xFF00u << int(KeyKind::Keyboard) << 0xFF;
        QTest::newRow("0xFF01") << 0xFF01u << int(KeyKind::Mouse) << 0x00;
        QTest::newRow("0x10000") << 0x10000u << int(KeyKind::Mouse) << 0x01;
        QTest::newRow("0xFFFFFF") << 0xFFFFFFu << int(KeyKind::Mouse) << 0xFF;
        QTest::newRow("0x1000000") << 0x1000000u << int(KeyKind::Media) << 0x01;
        QTest::newRow("0x7FFFFFFF") << 0x7FFFFFFFu << int(KeyKind::Media) << 0x7F;
        QTest::newRow("0xE9000000") << 0xE9000000u << int(KeyKind::Media) << 0xE9;
    }
    void kindBoundaries()
    {
        QFETCH(quint32, code);
        QFETCH(int, kind);
        QFETCH(int, byte);
        QCOMPARE(int(keyKindOf(code)), kind);
        QCOMPARE(keyTargetByte(code), byte);
    }

    // 0xE9000000 does not fit in a positive int, so it is stored as a negative number. Converting
    // it back to quint32 wraps modulo 2^32 and restores the exact code, which keeps its kind, byte
    // and name.
    void mediaCodesSurviveSignedStorage()
    {
        const quint32 code = keyCodeTable.value(QStringLiteral("addVoice"));
        QVERIFY(code > 0x7FFFFFFFu);
        // Through the key map's int vector and the library's int32 record.
        QVector<int> entry{160, int(code)};
        ProfileProperties record = {};
        record.values[45] = int32_t(code);
        // Widening to qint64 keeps the sign visible, so the check can prove that the stored value
        // really is negative.
        for (qint64 stored : {qint64(entry[1]), qint64(record.values[45])}) {
            QVERIFY(stored < 0);
            QCOMPARE(quint32(stored), code);
            QCOMPARE(keyKindOf(quint32(stored)), KeyKind::Media);
            QCOMPARE(keyTargetByte(quint32(stored)), 0xE9);
            QCOMPARE(keyNameOf(quint32(stored)), QStringLiteral("addVoice"));
        }
    }
};

QTEST_GUILESS_MAIN(KeyTableTest)
#include "tst_keytable.moc"
