// The key picture tables and every picture the key pages name: each one was
// generated (1x and 2x), the keyboard caps fit their keys, and the pickers
// offer every key of the key table.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

#include "streamer/streamerwindow.h"
#include "turbo/turbopage.h"
#include "keys/keypage.h"
#include "keypickers/keypictures.h"
#include "keypickers/keypicker.h"
#include "keytable.h"
#include "paths.h"
#include "keypickers/stickdirectionpicker.h"

namespace {

// Paths inside url(...) of a style sheet.
QStringList urls(const QString& sheet)
{
    // Matches url(...) with optional single or double quotes and spaces. Group 1 is the bare path,
    // so "url( 'a/b.png' )" gives "a/b.png". Being static, the pattern is compiled once for all
    // calls.
    static const QRegularExpression url(QStringLiteral(R"(url\(\s*['"]?([^'")]+)['"]?\s*\))"));
    QStringList out;
    // globalMatch returns each non-overlapping match in order: a sheet with three url() entries
    // gives three paths, and a sheet with none gives an empty list.
    for (auto it = url.globalMatch(sheet); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// Both the picture and its @2x copy exist and load.
QString missingPicture(const QString& path)
{
    QString twice = path;
    twice.insert(twice.lastIndexOf('.'), QLatin1String("@2x"));
    for (const QString& p : {path, twice}) {
        // The 1x file is tried first, so when both are absent only the 1x path is reported. A null
        // QImage covers both a missing file and one that fails to decode.
        if (QImage(p).isNull())
            return p;
    }
    // An empty result means both images loaded, and callers test isEmpty.
    return QString();
}

QStringList missingInWidgets(const QWidget* root)
{
    QStringList missing;
    // findChildren returns descendants at every depth but not the root itself, so the root is
    // added first to have its own sheet checked.
    QList<const QWidget*> all{root};
    for (const QWidget* w : root->findChildren<QWidget*>())
        all << w;
    for (const QWidget* w : all) {
        for (const QString& u : urls(w->styleSheet())) {
            // Relative paths go through paths::resourcePath and absolute ones are used as written.
            // Each entry carries the widget's objectName so a failure points at the widget.
            const QString m = missingPicture(QDir::isAbsolutePath(u) ? u : paths::resourcePath(u));
            if (!m.isEmpty())
                missing << m + " (" + w->objectName() + ")";
        }
    }
    return missing;
}

// Names a button can be mapped to: keyboard, mouse and media keys and the
// controller keys of the picker.
QStringList keyboardMouseMediaNames()
{
    QStringList out;
    for (auto it = keyCodeTable.cbegin(); it != keyCodeTable.cend(); ++it) {
        // Only codes above one byte are kept: KA at 0x400 and a media code such as 0x4E000000
        // pass, while controller codes such as 160 for A or 0xF1 for RSLFT do not.
        if (it.value() > 0xFF)
            out << it.key();
    }
    return out;
}

} // namespace

class KeyPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Both tables are filled once for the whole run; each test then reads them as globals.
        buildKeyTables();
        buildKeyPictureTables();
    }

    void iconTableHasItsKeys()
    {
        // An exact count, so a key added to or dropped from the table fails here even when the
        // other checks still pass.
        QCOMPARE(keyIconTable.size(), 162);
        for (const QString& name : keyboardMouseMediaNames())
            QVERIFY2(keyIconTable.contains(name), qPrintable(name));
        for (const QString& name : defaultKeyMap().keys())
            QVERIFY2(keyIconTable.contains(name), qPrintable(name));
        for (const char* name : {"LS", "RS", "LSUP", "LSDWN", "LSLFT", "LSRGT", "RSUP", "RSDWN", "RSLFT", "RSRGT",
                                 "leftRock", "rightRock", "E1", "E8", "1F1", "1F8"})
            QVERIFY2(keyIconTable.contains(QLatin1String(name)), name);
        // One distinct trio per key, except the two extra buttons and the
        // stick press that share a picture with their second name.
        QSet<QString> trios;
        // Each trio is joined with '|' into one string, so identical trios collapse in the set. M1
        // and M2 hold the same trio (see the rows below), which leaves one fewer distinct string
        // than keys.
        for (auto it = keyIconTable.cbegin(); it != keyIconTable.cend(); ++it)
            trios.insert(it.value().join('|'));
        QCOMPARE(trios.size(), keyIconTable.size() - 1);   // M1 and M2
    }

    void iconTableRows_data()
    {
        QTest::addColumn<QString>("key");
        // The three picture names are listed in the order the table stores them.
        QTest::addColumn<QStringList>("trio");
        QTest::newRow("LSUP") << "LSUP" << QStringList{"l-up-sel", "l-up-sel", "l-up-def"};
        QTest::newRow("LB") << "LB" << QStringList{"lb-def", "lb-2-sel", "lb-2-pres"};
        QTest::newRow("A") << "A" << QStringList{"a-def", "A-2", "A-pres"};
        QTest::newRow("HM") << "HM" << QStringList{"mianLogo", "zhuye-sel", "zhuye-pres"};
        QTest::newRow("M1") << "M1" << QStringList{"n-def", "n-sel", "n-pres"};
        QTest::newRow("M2") << "M2" << QStringList{"n-def", "n-sel", "n-pres"};
        QTest::newRow("leftRock") << "leftRock" << QStringList{"red", "red", "red"};
        QTest::newRow("E5") << "E5" << QStringList{"red-l-u 拷贝", "red-l-u 拷贝", "red-l-u 拷贝"};
        QTest::newRow("ESC") << "ESC" << QStringList{"esc-sel", "esc-pres", "esc-pres"};
        QTest::newRow("mouseLft") << "mouseLft" << QStringList{"sbzj-sel", "sbzj-pres", "sbzj-pres"};
    }

    void iconTableRows()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, trio);
        // QStringList equality also checks order, so two swapped names fail.
        QCOMPARE(keyIconTable.value(key), trio);
    }

    void pictureTable()
    {
        // keyPictureTable has 35 entries. Buttons from defaultKeyMap must have the same trio as in
        // keyIconTable, while the rows below hold one name three times.
        QCOMPARE(keyPictureTable().size(), 35);
        for (const QString& button : defaultKeyMap().keys())
            QCOMPARE(keyPictureTable().value(button), keyIconTable.value(button));
        const auto three = [](const QString& name) { return QStringList{name, name, name}; };
        QCOMPARE(keyPictureTable().value("F7"), three("blue-r 拷贝 2"));
        QCOMPARE(keyPictureTable().value("E8"), three("red-r-d 拷贝"));
        QCOMPARE(keyPictureTable().value("F1"), three("blue-l"));
    }

    void firstNameOfACode_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("left stick press") << quint32(166) << "L";
        QTest::newRow("right stick press") << quint32(169) << "R";
        QTest::newRow("keyboard A") << quint32(0x400) << "KA";
        QTest::newRow("media") << quint32(0xE9000000u) << "addVoice";
        // Both a zero code and a code absent from the key table give an empty name rather than a
        // guess.
        QTest::newRow("no mapping") << quint32(0) << "";
        QTest::newRow("unknown") << quint32(0x7700) << "";
    }

    void firstNameOfACode()
    {
        QFETCH(quint32, code);
        QFETCH(QString, name);
        QCOMPARE(firstKeyNameOf(code), name);
    }

    void tablePicturesWereGenerated()
    {
        QStringList missing;
        // Both tables are scanned because each can name pictures the other lacks. Names present in
        // both repeat their failures, hence the removeDuplicates below.
        for (const QStringList& trio : keyIconTable) {
            for (const QString& name : trio) {
                const QString m = missingPicture(keyPicturePath(name));
                if (!m.isEmpty())
                    missing << m;
            }
        }
        for (const QStringList& trio : keyPictureTable()) {
            for (const QString& name : trio) {
                const QString m = missingPicture(keyPicturePath(name));
                if (!m.isEmpty())
                    missing << m;
            }
        }
        missing.removeDuplicates();
        QVERIFY2(missing.isEmpty(), qPrintable("not generated: " + missing.join(", ")));
    }

    void pagePicturesWereGenerated()
    {
        // Pages built with an empty PageServices: only their style sheets and picture lists are
        // read here.
        KeyPage keyPage{PageServices{}};
        StickDirectionPicker stickPicker;
        TurboPage turbo{PageServices{}};
        StreamerWindow streamer{PageServices{}};
        QStringList missing = missingInWidgets(&keyPage) + missingInWidgets(&stickPicker) +
                              missingInWidgets(&turbo) + missingInWidgets(&streamer);
        // Pictures painted in code, not set through style sheets, are listed by the classes and
        // checked the same way after resolving them.
        for (const QString& p : KeyPicker::paintedPictures() + StreamerWindow::pictures()) {
            const QString m = missingPicture(paths::resourcePath(p));
            if (!m.isEmpty())
                missing << m;
        }
        QVERIFY2(missing.isEmpty(), qPrintable("not generated: " + missing.join(", ")));
        // The mapping buttons and the turbo rows did get pictures.
        for (QPushButton* b : keyPage.mappingButtons())
            QVERIFY2(!urls(b->styleSheet()).isEmpty(), qPrintable(b->objectName()));
        // An empty style sheet would pass the missing-picture check with nothing to check, so each
        // mapping button and each turbo row must name at least one picture.
        for (const auto& row : turbo.rows())
            QVERIFY2(!urls(row.keyBtn2->styleSheet()).isEmpty(), qPrintable(row.bkey));
    }

    // Each key's pictures are drawn at the key's size, so no cap is squeezed.
    void pickerPicturesFitTheirButtons()
    {
        KeyPicker picker;
        StickDirectionPicker stickPicker;
        QList<QPushButton*> buttons = picker.keyButtons();
        for (QPushButton* b : stickPicker.keyButtons())
            buttons << b;
        // Guards against an empty list letting the loop below pass without checking anything.
        QVERIFY(buttons.size() > 100);
        for (QPushButton* b : buttons) {
            const QStringList pictures = urls(b->styleSheet());
            if (pictures.isEmpty())
                continue;   // the mouse and media buttons: icons inside
            // Each sheet must name exactly three pictures, loaded as written in the sheet.
            QCOMPARE(pictures.size(), 3);
            for (const QString& p : pictures) {
                QImage one(p);
                QString twice = p;
                twice.insert(twice.lastIndexOf('.'), QLatin1String("@2x"));
                // The 1x image must match the button exactly and the @2x image must be twice as
                // large each way, so a 40x30 button needs 80x60.
                QVERIFY2(one.size() == b->size(), qPrintable(b->objectName() + ": " + p));
                QVERIFY2(QImage(twice).size() == b->size() * 2, qPrintable(twice));
            }
        }
    }

    void pickerOffersEveryKey()
    {
        KeyPicker picker;
        QSet<QString> offered;
        for (QPushButton* b : picker.keyButtons()) {
            const QString key = b->property("bkey").toString();
            // The set catches a key offered on two buttons.
            QVERIFY2(!offered.contains(key), qPrintable("twice: " + key));
            offered.insert(key);
            QVERIFY2(keyCodeTable.contains(key), qPrintable(key));
            QVERIFY2(keyIconTable.contains(key), qPrintable(key));
            QVERIFY(b->isCheckable());
        }
        for (const QString& name : keyboardMouseMediaNames())
            QVERIFY2(offered.contains(name), qPrintable("missing " + name));
        QCOMPARE(picker.tabs()->count(), 4);
        // 24 + 99 + 7 + 9 = 139 buttons; the keyboard tab's 99 matches the count in
        // keyboardLayout.
        const int perTab[] = {24, 99, 7, 9};
        for (int t = 0; t < 4; ++t) {
            int n = 0;
            for (QPushButton* b : picker.keyButtons())
                n += picker.tabOf(b) == t;
            QCOMPARE(n, perTab[t]);
        }
    }

    // The keyboard reads like one: keys apart, inside the panel, rows in
    // order, the space bar the widest key.
    void keyboardLayout()
    {
        KeyboardKeysTab panel;
        QList<QPushButton*> keys = panel.keyArea()->findChildren<QPushButton*>();
        QCOMPARE(keys.size(), 99);
        // The area is taken in keyArea's own coordinates, the frame that the key geometries are
        // compared against.
        const QRect area = panel.keyArea()->rect();
        QVERIFY(panel.rect().contains(panel.keyArea()->geometry()));
        QPushButton* widest = nullptr;
        // Every pair is compared once: 99 keys give 4851 overlap checks.
        for (int i = 0; i < keys.size(); ++i) {
            QVERIFY2(area.contains(keys[i]->geometry()), qPrintable(keys[i]->objectName()));
            QVERIFY(keys[i]->width() >= 30 && keys[i]->height() >= 30);
            // A strict comparison, so the first of several equally wide keys stays the widest.
            if (!widest || keys[i]->width() > widest->width())
                widest = keys[i];
            for (int j = i + 1; j < keys.size(); ++j)
                QVERIFY2(!keys[i]->geometry().intersects(keys[j]->geometry()),
                         qPrintable(keys[i]->objectName() + " overlaps " + keys[j]->objectName()));
        }
        QCOMPARE(widest->property("bkey").toString(), QString("Space"));
        const auto at = [&](const char* name) { return panel.keyArea()->findChild<QPushButton*>(name)->geometry(); };
        QVERIFY(at("btnESC").top() < at("btn1").top());
        QVERIFY(at("btn1").top() < at("btnQ").top());
        QVERIFY(at("btnQ").top() < at("btnA").top());
        QVERIFY(at("btnA").top() < at("btnZ").top());
        QVERIFY(at("btnZ").top() < at("btnSpace").top());
        QVERIFY(at("btnQ").left() < at("btnW").left());
        QVERIFY(at("btnBck").right() < at("btnIns").left());   // navigation block right of the main block
        QVERIFY(at("btnPgUp").right() < at("btnNum").left());  // numeric pad at the right edge
        // The numeric plus key spans two rows: two key heights plus the 2 px gap, so 30 px keys
        // give 62.
        QCOMPARE(at("btnNumPlus").height(), 2 * at("btnNum9").height() + 2);
    }
};

QTEST_MAIN(KeyPicturesTest)
#include "tst_keypictures.moc"
