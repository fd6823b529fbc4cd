// The window shows the connection guide and the key-combination help in the
// language chosen: its own picture, built, never another language's.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "keycombinationhelp.h"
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
    const QString style = window->guideLayer()->styleSheet();
    QVERIFY2(style.contains("url(\"" + guideFile + "\")"), qPrintable(style));
    window->setPageState(1);
    QCOMPARE(window->guideLayer()->styleSheet(), QString());
    QCOMPARE(window->keyCombHelp()->imagePath(), paths::resourcePath(keyComb));
    QVERIFY2(QFile::exists(guideFile), qPrintable(guideFile));
    QVERIFY2(QFile::exists(window->keyCombHelp()->imagePath()), qPrintable(window->keyCombHelp()->imagePath()));
}

QTEST_MAIN(TextPicturesTest)
#include "tst_textpictures.moc"
