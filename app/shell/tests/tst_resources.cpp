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
#include <QTranslator>
#include <QtTest>

#include "language.h"

namespace {

// Every runtime lookup in these tests (style sheet, images, translations) is resolved against the
// folder holding the test executable, so the built resources must sit beside it.
QString runtimeDir() { return QCoreApplication::applicationDirPath(); }

// A picture with text: its template and each language's picture name.
struct TextPictureLine {
    // First field of a text-picture line; everySourceIsListed adds it to the listed names so the
    // template drawing itself is not reported as unlisted.
    QString source;
    // Second field of the line; textPictureLine finds a line by it, e.g. "PictureGuide".
    QString context;
    QHash<QString, QString> byLanguage;  // "de" -> "config_slices/jiaocchen-de"
};

// Everything from the first '#' on a line is dropped and the rest trimmed, so comment and blank
// lines vanish; if pictures.txt cannot be opened the list is simply empty.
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
        // Fields split on any run of whitespace; a one-field line is a plain picture name handled
        // by listedPictures, not a text picture.
        const QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (fields.size() < 2)
            continue;
        TextPictureLine picture{fields[0], fields[1], {}};
        // Each further field is "code:name": section(':', 0, 0) gives the code and section(':', 1)
        // everything after the first colon, e.g. "de:config_slices/jiaocchen-de" maps "de" to
        // "config_slices/jiaocchen-de"; a repeated code replaces the earlier entry.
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
        // Only whitespace-free lines are plain names; lines with fields contribute their
        // per-language names below instead of their template.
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
    void keyCapsDifferBetweenLanguages_data();
    void keyCapsDifferBetweenLanguages();
    void everyWordKeyIsDrawnPerLanguage();
};

void ResourcesTest::styleSheetPicturesExist() {
    QFile qss(runtimeDir() + "/config/appstylesheet.qss");
    QVERIFY(qss.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(qss.readAll());
    // Captures the path inside url(...), allowing optional single or double quotes and spaces,
    // e.g. url("images/a.png") captures images/a.png.
    QRegularExpression url(R"(url\(\s*["']?([^"')]+)["']?\s*\))");
    int count = 0;
    QStringList missing;
    // count rises once per match through the loop's increment, so the count > 0 check below keeps
    // a sheet or pattern that matches nothing from passing vacuously.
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
    // A set, so each source file costs one lookup instead of a scan of the list.
    const QSet<QString> listed(names.begin(), names.end());
    const QString root = KP_RESOURCES_SOURCE_DIR "/images-src/";
    QStringList unlisted;
    QDirIterator it(root, {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Path relative to images-src, e.g. ".../images-src/mainfrm/buzhou.svg" becomes
        // "mainfrm/buzhou.svg", matching how .svg pictures and templates are listed.
        QString rel = it.next().mid(root.size());
        if (listed.contains(rel))
            continue;
        // Drops ".svg" (four characters) to compare with raster entries, which are listed without
        // an extension.
        rel.chop(4);
        if (!listed.contains(rel))
            unlisted << rel;
    }
    QVERIFY2(unlisted.isEmpty(), qPrintable("not in pictures.txt: " + unlisted.join(", ")));
}

void ResourcesTest::picturesNamedByTheCodeExist_data() {
    QTest::addColumn<QString>("path");
    // Paths the program's code opens directly, checked beside the executable; rows are named by
    // the path itself.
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

// The list is parsed once, on the first call, into a function-local static, so the returned
// pointer stays valid for the whole run; the first line with a matching context wins, and nullptr
// means no line has it.
const TextPictureLine* textPictureLine(const QString& context) {
    static const QList<TextPictureLine> pictures = textPictures();
    for (const TextPictureLine& picture : pictures) {
        if (picture.context == context)
            return &picture;
    }
    return nullptr;
}

// Columns shared by the text-picture data functions; textPicturesPerLanguage_data adds a language
// column after these.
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
    // One row per picture per language, taken from kLanguageCodes, so each language added there
    // adds two rows here.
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
    // textPicturePath is the program's own lookup; it must yield "images/" + the listed name +
    // ".png", which ties the code to pictures.txt.
    const QString path = textPicturePath(TextPicture(picture), language);
    QCOMPARE(path, "images/" + line->byLanguage.value(code) + ".png");
    // No other language may list the same file name as this one.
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
    // Pairwise over all languages: with n languages this makes n(n-1)/2 comparisons of image
    // content.
    for (int a = 0; a < kLanguageCount; ++a) {
        for (int b = a + 1; b < kLanguageCount; ++b)
            QVERIFY2(images[a] != images[b],
                     qPrintable(QStringLiteral("%1 and %2 look the same").arg(kLanguageCodes[a], kLanguageCodes[b])));
    }
}

void ResourcesTest::keyCapsDifferBetweenLanguages_data() {
    QTest::addColumn<QString>("picture");
    // Keys whose name differs in every language (Del: Entf, Suppr, Canc,
    // Supr); in the key picker and on a button mapped to them.
    for (const char* p : {"keyboardSet_slices/del-def", "keyboardSet_slices/del-pres", "keyboardSet_slices/enter-def",
                          "keyboardSet_slices/caps-sel", "keyboardSet_slices/space-def",
                          "keyPad_slices/del-sel", "keyPad_slices/enter-sel", "keyPad_slices/caps-pres",
                          "keyPad_slices/ctr2-sel"})
        QTest::newRow(p) << QString(p);
}

// Each of German, French, Italian and Spanish has its own copy, at both
// scales, unlike the plain (English) one and unlike each other's.
void ResourcesTest::keyCapsDifferBetweenLanguages() {
    QFETCH(QString, picture);
    // The plain (English) picture comes first, labelled "plain"; each language's copy is looked up
    // under images/<code>/ with the same relative name.
    QList<QImage> images{QImage(runtimeDir() + "/images/" + picture + ".png")};
    QStringList names{"plain"};
    QVERIFY2(!images.first().isNull(), qPrintable(picture));
    for (const char* code : {"de", "fr", "it", "es"}) {
        const QString base = runtimeDir() + "/images/" + code + '/' + picture;
        images << QImage(base + ".png");
        names << code;
        QVERIFY2(!images.last().isNull(), qPrintable(base + ".png"));
        QVERIFY2(!QImage(base + "@2x.png").isNull(), qPrintable(base + "@2x.png"));
        // Each language copy must have exactly the plain picture's pixel size.
        QCOMPARE(images.last().size(), images.first().size());
    }
    // All five pictures are compared pairwise, ten comparisons, so no two languages share a
    // drawing.
    for (int a = 0; a < images.size(); ++a) {
        for (int b = a + 1; b < images.size(); ++b)
            QVERIFY2(images[a] != images[b], qPrintable(names[a] + " and " + names[b] + " look the same"));
    }
}

// Every key the table marks as a word has, in each language that names it
// otherwise than English, its own picture at both scales: the language
// never falls back to English words.
void ResourcesTest::everyWordKeyIsDrawnPerLanguage() {
    QFile f(KP_RESOURCES_SOURCE_DIR "/images-src/keycaps.txt");
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    QStringList missing;
    for (const char* code : {"de", "fr", "it", "es"}) {
        QTranslator translator;
        QVERIFY(translator.load(runtimeDir() + QStringLiteral("/language/Translation_%1.qm").arg(code)));
        // The file is read anew for each language; seek(0) rewinds it, because the previous
        // readAll left the position at the end.
        f.seek(0);
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
            if (line.trimmed().startsWith('#'))
                continue;
            // Columns are separated by " | "; only rows with exactly six columns whose sixth
            // starts with "tr=" are word keys, and every other row is skipped.
            const QStringList cols = line.split(QStringLiteral(" | "));
            if (cols.size() != 6 || !cols[5].startsWith(QLatin1String("tr=")))
                continue;
            ++rows;
            // The text after "tr=" is translated in the "KeyCaps" context; an empty result means
            // the translation file lacks that key.
            QString legend = translator.translate("KeyCaps", cols[5].mid(3).trimmed().toUtf8().constData());
            // A missing translation fails the test at once rather than being recorded as a missing
            // picture.
            QVERIFY2(!legend.isEmpty(), qPrintable(QStringLiteral("%1: no KeyCaps text for %2").arg(code, cols[5])));
            // Soft hyphens (U+00AD) are removed before comparing, so a hyphenation hint alone does
            // not count as a different word.
            legend.remove(QChar(0x00AD));
            // The English legend in the second column writes line breaks as a literal backslash-n;
            // they become spaces, so "Page\nUp" compares as "Page Up".
            if (legend == QString(cols[1]).replace(QLatin1String("\\n"), QLatin1String(" ")))
                continue;   // the English legend is the language's own
            // The fifth column is a comma list of "key=file" entries; the part after '=' names the
            // picture under images/<code>/<first column>/.
            for (const QString& out : cols[4].split(',')) {
                const QString file = QStringLiteral("%1/images/%2/%3/%4").arg(runtimeDir(), code, cols[0].trimmed(),
                                                                             out.section('=', 1).trimmed());
                for (const char* suffix : {".png", "@2x.png"}) {
                    if (QImage(file + suffix).isNull())
                        missing << file + suffix;
                }
            }
        }
    }
    // rows counts across all four languages, so a table that no longer parses fails here instead
    // of passing with nothing checked.
    QVERIFY(rows > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
}

QTEST_GUILESS_MAIN(ResourcesTest)
#include "tst_resources.moc"
