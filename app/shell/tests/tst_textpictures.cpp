// The window shows the connection guide and the key-combination help in the
// language chosen: its own picture, built, never another language's. Latin
// languages draw their text in a Latin font. Keys with words on them show
// the language's key names, in the key picker and on a button mapped to them.
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QRawFont>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "keycombinationhelp.h"
#include "keys/keypage.h"
#include "keytable.h"
#include "keypickers/keypicker.h"
#include "pageservices.h"
#include "profilemodel.h"
#include "settings/settingspopup.h"
#include "connectionguide.h"
#include "language.h"
#include "mainwindow.h"
#include "paths.h"

class TextPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void picturesFollowTheLanguage_data();
    void picturesFollowTheLanguage();
    void keyCapsFollowTheLanguage_data();
    void keyCapsFollowTheLanguage();
    void latinTextInALatinFont_data();
    void latinTextInALatinFont();
    void fontsStayAfterABackgroundPicture();
    void cleanupTestCase();

private:
    QTemporaryDir writable;
    std::unique_ptr<MainWindow> window;
};

void TextPicturesTest::initTestCase() {
    QVERIFY(writable.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(writable.filePath("xdg-config")));
    qputenv("HOME", QFile::encodeName(writable.filePath("home")));
    paths::overrideRoots(writable.path(), QString());
    QDir::setCurrent(paths::resourceDir());
    window = std::make_unique<MainWindow>();
}

void TextPicturesTest::cleanupTestCase() { window.reset(); }

void TextPicturesTest::picturesFollowTheLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("guide");
    QTest::addColumn<QString>("keyComb");
    QTest::newRow("zh") << 0 << "images/mainfrm/buzhou.png" << "images/other_slices/key-comb.png";
    QTest::newRow("en") << 1 << "images/config_slices/jiaocchen.png" << "images/other_slices/key-comb-en.png";
    QTest::newRow("de") << 2 << "images/config_slices/jiaocchen-de.png" << "images/other_slices/key-comb-de.png";
    QTest::newRow("fr") << 3 << "images/config_slices/jiaocchen-fr.png" << "images/other_slices/key-comb-fr.png";
    QTest::newRow("it") << 4 << "images/config_slices/jiaocchen-it.png" << "images/other_slices/key-comb-it.png";
    QTest::newRow("es") << 5 << "images/config_slices/jiaocchen-es.png" << "images/other_slices/key-comb-es.png";
}

void TextPicturesTest::picturesFollowTheLanguage() {
    QFETCH(int, language);
    QFETCH(QString, guide);
    QFETCH(QString, keyComb);
    QCOMPARE(textPicturePath(TextPicture::Guide, language), guide);
    QCOMPARE(textPicturePath(TextPicture::KeyComb, language), keyComb);

    // From another language, so the change is seen.
    window->switchLanguage(language == 2 ? 3 : 2);
    window->switchLanguage(language);
    const QString guideFile = paths::resourcePath(guide);
    QCOMPARE(window->guideLayer()->picture(), guideFile);
    // The picture is loaded while the guide shows, and let go when it hides.
    window->show();
    window->setPageState(0);
    QVERIFY(window->guideLayer()->pictureShown());
    window->setPageState(1);
    QVERIFY(!window->guideLayer()->pictureShown());
    QCOMPARE(window->keyCombHelp()->imagePath(), paths::resourcePath(keyComb));
    QVERIFY2(QFile::exists(guideFile), qPrintable(guideFile));
    QVERIFY2(QFile::exists(window->keyCombHelp()->imagePath()), qPrintable(window->keyCombHelp()->imagePath()));
}

void TextPicturesTest::keyCapsFollowTheLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");   // where the language's key pictures are
    QTest::newRow("zh") << 0 << "images/";
    QTest::newRow("en") << 1 << "images/";
    QTest::newRow("de") << 2 << "images/de/";
    QTest::newRow("fr") << 3 << "images/fr/";
    QTest::newRow("it") << 4 << "images/it/";
    QTest::newRow("es") << 5 << "images/es/";
}

// "Del" is "Entf", "Suppr", "Canc", "Supr": the picker's key and a button
// mapped to it show the language's picture; a key without words ("Q") the
// plain one.
void TextPicturesTest::keyCapsFollowTheLanguage() {
    QFETCH(int, language);
    QFETCH(QString, folder);
    window->switchLanguage(language == 2 ? 3 : 2);
    window->switchLanguage(language);
    QCOMPARE(pictureLanguage(), language);
    QCOMPARE(languagePicture("images/keyPad_slices/del-sel.png"), folder + "keyPad_slices/del-sel.png");
    QCOMPARE(languagePicture("images/keyPad_slices/kq-sel.png"), QStringLiteral("images/keyPad_slices/kq-sel.png"));
    QCOMPARE(languagePicture("images/keyboardSet_slices/del-def.png"), folder + "keyboardSet_slices/del-def.png");
    QVERIFY(QFile::exists(paths::resourcePath(folder + "keyboardSet_slices/del-def.png")));

    auto* keys = qobject_cast<KeyPage*>(window->page(PageId::Keys));
    QVERIFY(keys);
    QPushButton* del = nullptr;
    for (QPushButton* b : keys->picker()->findChildren<QPushButton*>()) {
        if (b->property("bkey").toString() == QLatin1String("Del") && b->styleSheet().contains("keyboardSet_slices"))
            del = b;
    }
    QVERIFY(del);
    const QString expected = paths::resourcePath(folder + "keyboardSet_slices/del-def.png");
    QVERIFY2(del->styleSheet().contains(expected), qPrintable(del->styleSheet()));

    // The A button mapped to Delete: its picture in the language, again after
    // the next switch.
    window->services().model->setMappedKey(QStringLiteral("A"), int(keyCodeTable.value(QStringLiteral("Del"))));
    keys->applyKeyMapIcons();
    window->switchLanguage(language == 2 ? 3 : 2);
    window->switchLanguage(language);
    QPushButton* a = keys->mappingButton(QStringLiteral("A"));
    QVERIFY(a);
    const QString mapped = paths::resourcePath(folder + "keyPad_slices/del-sel.png");
    QVERIFY2(a->styleSheet().contains(mapped), qPrintable(a->styleSheet()));
    window->services().model->setMappedKey(QStringLiteral("A"), int(keyCodeTable.value(QStringLiteral("A"))));
    keys->applyKeyMapIcons();
}

void TextPicturesTest::latinTextInALatinFont_data() {
    QTest::addColumn<int>("language");
    for (int language = 1; language < kLanguageCount; ++language)
        QTest::newRow(kLanguageCodes[language]) << language;
}

// The CJK font draws "…" as centred dots and its own « » and quotes; the
// Latin font must hold every character of these texts itself, so none falls
// back to it.
void TextPicturesTest::latinTextInALatinFont() {
    QFETCH(int, language);
    window->switchLanguage(language);
    const QFont font = window->getWindowFont();
    const QString family = QFontInfo(font).family();
    QVERIFY2(!family.contains(QLatin1String("WenQuanYi")) && !family.contains(QLatin1String("CJK")) &&
                 !family.contains(QLatin1String("Droid Sans Fallback")),
             qPrintable(family));
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Latin);
    QVERIFY(raw.isValid());
    const QString texts = QStringLiteral("bitte warten… „Zitat“ « guillemets » ¿Qué? ¡Sí! ÀÉÈÊÎÔÙÛÇÄÖÜÑÁÍÓÚ ßàéèçñ’–");
    for (const QChar c : texts) {
        if (!c.isSpace())
            QVERIFY2(raw.supportsCharacter(c), qPrintable(QStringLiteral("%1 lacks %2").arg(raw.familyName(), c)));
    }
    // The labels show it.
    auto* label = window->findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(QFontInfo(label->font()).family(), family);
}

// A background picture gives the window a style sheet of its own; Qt then
// polishes every control again and gives a control with a bold or sized rule
// back the font it had at its first polish: the start language's (16 px
// Chinese on a German window, "wegungssensor kalibrier" cut on both sides).
void TextPicturesTest::fontsStayAfterABackgroundPicture() {
    window->switchLanguage(0);   // the language the controls were first polished in
    // Hidden controls too: one first polished by the picture would only
    // show its style sheet's own font.
    for (QWidget* w : window->findChildren<QWidget*>())
        w->ensurePolished();
    window->switchLanguage(2);
    auto* popup = qobject_cast<SettingsPopup*>(window->settingsPopup());
    QVERIFY(popup);
    auto fonts = [this] {
        QHash<QWidget*, QString> out;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QFontInfo info(w->font());
            out.insert(w, QStringLiteral("%1 %2px").arg(info.family()).arg(info.pixelSize()));
        }
        return out;
    };
    const QHash<QWidget*, QString> before = fonts();
    const QString picture = writable.filePath(QStringLiteral("dusk.png"));
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(QColor("#3B1F5C"));
    QVERIFY(image.save(picture));
    popup->choosePicture = [picture](QWidget*) { return picture; };
    popup->customBackgroundButton()->click();
    QCoreApplication::processEvents();
    const QHash<QWidget*, QString> after = fonts();
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key()) != it.value())
            changed << QStringLiteral("%1 \"%2\": %3 -> %4")
                           .arg(it.key()->metaObject()->className(), it.key()->objectName(), it.value(),
                                after.value(it.key()));
    }
    popup->defaultBackgroundButton()->click();
    popup->hide();
    QVERIFY2(changed.isEmpty(), qPrintable(changed.mid(0, 8).join('\n')));
}

QTEST_MAIN(TextPicturesTest)
#include "tst_textpictures.moc"
