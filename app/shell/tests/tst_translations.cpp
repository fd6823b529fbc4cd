// Every text of the program is translated into all six languages: no
// unfinished or empty entry, the same texts in every file, and nothing in the
// sources that the files lack.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const char* const kLanguages[] = {"zh", "en", "de", "fr", "it", "es"};

struct TsFile {
    QSet<QString> keys;        // context + '\n' + source
    QStringList problems;      // unfinished, empty or vanished entries
};

TsFile readTs(const QString& path) {
    TsFile ts;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        ts.problems << "cannot open " + path;
        return ts;
    }
    QXmlStreamReader xml(&f);
    QString context, source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value("type").toString();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            const QString key = context + '\n' + source;
            ts.keys.insert(key);
            if (!type.isEmpty())
                ts.problems << QString("%1: %2 (%3)").arg(context, source, type);
            else if (text.trimmed().isEmpty())
                ts.problems << QString("%1: %2 (empty)").arg(context, source);
        }
    }
    if (xml.hasError())
        ts.problems << QString("%1: %2").arg(path, xml.errorString());
    return ts;
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void everyFileIsComplete_data();
    void everyFileIsComplete();
    void filesAgree();
    void sourcesAreCovered();
    void compiledFilesExist();
};

void TranslationsTest::everyFileIsComplete_data() {
    QTest::addColumn<QString>("lang");
    for (const char* l : kLanguages)
        QTest::newRow(l) << QString(l);
}

void TranslationsTest::everyFileIsComplete() {
    QFETCH(QString, lang);
    const TsFile ts = readTs(QString(KP_LANGUAGE_SOURCE_DIR "/Translation_%1.ts").arg(lang));
    QVERIFY2(ts.problems.isEmpty(), qPrintable(ts.problems.join('\n')));
    QVERIFY(!ts.keys.isEmpty());
}

void TranslationsTest::filesAgree() {
    const QSet<QString> reference = readTs(KP_LANGUAGE_SOURCE_DIR "/Translation_zh.ts").keys;
    for (const char* l : kLanguages) {
        const QSet<QString> keys = readTs(QString(KP_LANGUAGE_SOURCE_DIR "/Translation_%1.ts").arg(l)).keys;
        QStringList diff = (reference - keys).values() + (keys - reference).values();
        QVERIFY2(diff.isEmpty(), qPrintable(QString("%1 differs from zh: %2").arg(l, diff.join(", "))));
    }
}

void TranslationsTest::sourcesAreCovered() {
    QTemporaryDir tmp;
    const QString scanned = tmp.filePath("scan.ts");
    QProcess lupdate;
    lupdate.start(KP_LUPDATE, {"-silent", "-locations", "none", KP_APP_SOURCE_DIR, "-ts", scanned});
    QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not finish");
    QCOMPARE(lupdate.exitCode(), 0);
    const TsFile scan = readTs(scanned);
    const QSet<QString> ours = readTs(KP_LANGUAGE_SOURCE_DIR "/Translation_zh.ts").keys;
    QStringList missing = (scan.keys - ours).values();
    missing.sort();
    for (QString& m : missing)
        m.replace('\n', ": ");
    QVERIFY2(missing.isEmpty(), qPrintable("texts without translation:\n" + missing.join('\n')));
}

void TranslationsTest::compiledFilesExist() {
    for (const char* l : kLanguages) {
        const QString qm = QCoreApplication::applicationDirPath() + QString("/language/Translation_%1.qm").arg(l);
        QVERIFY2(QFile::exists(qm), qPrintable(qm));
    }
}

QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
