// Every picture the style sheet or the picture list names is built beside the
// program, and every picture source is listed.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "language.h"

namespace {

QString runtimeDir() { return QCoreApplication::applicationDirPath(); }

// A picture with text: its template and each language's picture name.
struct TextPictureLine {
    QString source;
    QString context;
    QHash<QString, QString> byLanguage;  // "de" -> "config_slices/jiaocchen-de"
};

QStringList pictureLines() {
    QFile f(KP_RESOURCES_SOURCE_DIR "/images-src/pictures.txt");
    QStringList lines;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    for (QString line : QString::fromUtf8(f.readAll()).split('\n')) {
        line = line.section('#', 0, 0).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QList<TextPictureLine> textPictures() {
    QList<TextPictureLine> pictures;
    for (const QString& line : pictureLines()) {
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (fields.size() < 2)
            continue;
        TextPictureLine picture{fields[0], fields[1], {}};
        for (const QString& field : fields.mid(2))
            picture.byLanguage.insert(field.section(':', 0, 0), field.section(':', 1));
        pictures << picture;
    }
    return pictures;
}

// Every picture built from the list: "folder/name" (built as .png and
// @2x.png) or "folder/name.svg".
QStringList listedPictures() {
    QStringList names;
    for (const QString& line : pictureLines()) {
        if (!line.contains(QRegularExpression(QStringLiteral("\\s"))))
            names << line;
    }
    for (const TextPictureLine& picture : textPictures())
        names << picture.byLanguage.values();
    return names;
}

}  // namespace

class ResourcesTest : public QObject {
    Q_OBJECT
private slots:
    void styleSheetPicturesExist();
    void listedPicturesAreBuilt();
    void everySourceIsListed();
    void picturesNamedByTheCodeExist_data();
    void picturesNamedByTheCodeExist();
    void textPicturesPerLanguage_data();
    void textPicturesPerLanguage();
    void textPicturesDifferBetweenLanguages_data();
    void textPicturesDifferBetweenLanguages();
};

void ResourcesTest::styleSheetPicturesExist() {
    QFile qss(runtimeDir() + "/config/appstylesheet.qss");
    QVERIFY(qss.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(qss.readAll());
    QRegularExpression url(R"(url\(\s*["']?([^"')]+)["']?\s*\))");
    int count = 0;
    QStringList missing;
    for (auto it = url.globalMatch(text); it.hasNext(); ++count) {
        const QString path = it.next().captured(1);
        if (!QFile::exists(runtimeDir() + '/' + path))
            missing << path;
    }
    QVERIFY(count > 0);
    QVERIFY2(missing.isEmpty(), qPrintable("missing: " + missing.join(", ")));
}

void ResourcesTest::listedPicturesAreBuilt() {
    const QStringList names = listedPictures();
    QVERIFY(!names.isEmpty());
    for (const QString& name : names) {
        if (name.endsWith(QLatin1String(".svg"))) {
            // Shipped as the drawing itself.
            QFile svg(runtimeDir() + "/images/" + name);
            QVERIFY2(svg.open(QIODevice::ReadOnly), qPrintable(svg.fileName()));
            QVERIFY2(svg.readAll().contains("<svg"), qPrintable(svg.fileName()));
            continue;
        }
        for (const QString& suffix : {QString(".png"), QString("@2x.png")}) {
            const QString path = runtimeDir() + "/images/" + name + suffix;
            QImage img(path);
            QVERIFY2(!img.isNull(), qPrintable(path));
        }
    }
}

void ResourcesTest::everySourceIsListed() {
    QStringList names = listedPictures();
    for (const TextPictureLine& picture : textPictures())
        names << picture.source;
    const QSet<QString> listed(names.begin(), names.end());
    const QString root = KP_RESOURCES_SOURCE_DIR "/images-src/";
    QStringList unlisted;
    QDirIterator it(root, {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString rel = it.next().mid(root.size());
        if (listed.contains(rel))
            continue;
        rel.chop(4);
        if (!listed.contains(rel))
            unlisted << rel;
    }
    QVERIFY2(unlisted.isEmpty(), qPrintable("not in pictures.txt: " + unlisted.join(", ")));
}

void ResourcesTest::picturesNamedByTheCodeExist_data() {
    QTest::addColumn<QString>("path");
    for (const char* p : {"images/mainfrm/buzhou.png", "images/config_slices/jiaocchen.png",
                          "images/config_slices/jiaocchen-de.png", "images/config_slices/jiaocchen-fr.png",
                          "images/config_slices/jiaocchen-it.png", "images/config_slices/jiaocchen-es.png",
                          "images/other_slices/key-comb.png", "images/other_slices/key-comb-en.png",
                          "images/other_slices/key-comb-de.png", "images/other_slices/key-comb-fr.png",
                          "images/other_slices/key-comb-it.png", "images/other_slices/key-comb-es.png",
                          "images/trigger_slices/2.png", "images/lightSet_slices/light.svg"})
        QTest::newRow(p) << QString(p);
}

void ResourcesTest::picturesNamedByTheCodeExist() {
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(runtimeDir() + '/' + path), qPrintable(path));
}

namespace {

const TextPictureLine* textPictureLine(const QString& context) {
    static const QList<TextPictureLine> pictures = textPictures();
    for (const TextPictureLine& picture : pictures) {
        if (picture.context == context)
            return &picture;
    }
    return nullptr;
}

void addTextPictureColumns() {
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("context");
}

void addTextPictureRows() {
    QTest::newRow("guide") << int(TextPicture::Guide) << "PictureGuide";
    QTest::newRow("key combinations") << int(TextPicture::KeyComb) << "PictureKeyComb";
}

}  // namespace

void ResourcesTest::textPicturesPerLanguage_data() {
    addTextPictureColumns();
    QTest::addColumn<int>("language");
    for (int language = 0; language < kLanguageCount; ++language) {
        const QString code = kLanguageCodes[language];
        QTest::newRow(qPrintable("guide " + code)) << int(TextPicture::Guide) << "PictureGuide" << language;
        QTest::newRow(qPrintable("key combinations " + code)) << int(TextPicture::KeyComb) << "PictureKeyComb"
                                                              << language;
    }
}

// The code shows each language the picture built for that language, and it
// is there, at both scales.
void ResourcesTest::textPicturesPerLanguage() {
    QFETCH(int, picture);
    QFETCH(QString, context);
    QFETCH(int, language);
    const TextPictureLine* line = textPictureLine(context);
    QVERIFY2(line, qPrintable("pictures.txt has no line for " + context));
    const QString code = kLanguageCodes[language];
    QVERIFY2(line->byLanguage.contains(code), qPrintable(context + " has no picture for " + code));
    const QString path = textPicturePath(TextPicture(picture), language);
    QCOMPARE(path, "images/" + line->byLanguage.value(code) + ".png");
    for (const QString& other : line->byLanguage.keys()) {
        if (other != code)
            QVERIFY2(line->byLanguage.value(other) != line->byLanguage.value(code),
                     qPrintable(code + " and " + other + " share a picture"));
    }
    QVERIFY2(!QImage(runtimeDir() + '/' + path).isNull(), qPrintable(path));
    QString twice = path;
    twice.replace(QLatin1String(".png"), QLatin1String("@2x.png"));
    QVERIFY2(!QImage(runtimeDir() + '/' + twice).isNull(), qPrintable(twice));
}

void ResourcesTest::textPicturesDifferBetweenLanguages_data() {
    addTextPictureColumns();
    addTextPictureRows();
}

// No language's picture is a copy of another's.
void ResourcesTest::textPicturesDifferBetweenLanguages() {
    QFETCH(int, picture);
    QList<QImage> images;
    for (int language = 0; language < kLanguageCount; ++language) {
        images << QImage(runtimeDir() + '/' + textPicturePath(TextPicture(picture), language));
        QVERIFY(!images.last().isNull());
    }
    for (int a = 0; a < kLanguageCount; ++a) {
        for (int b = a + 1; b < kLanguageCount; ++b)
            QVERIFY2(images[a] != images[b],
                     qPrintable(QStringLiteral("%1 and %2 look the same").arg(kLanguageCodes[a], kLanguageCodes[b])));
    }
}

QTEST_GUILESS_MAIN(ResourcesTest)
#include "tst_resources.moc"
