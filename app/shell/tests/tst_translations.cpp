// Every text of the program is translated into all six languages: no
// unfinished or empty entry, the same texts in every file, and nothing in the
// sources that the files lack. The translations keep to the glossary
// (resources/language/glossary.md).
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "language.h"

namespace {

struct TsFile {
    QSet<QString> keys;        // context + '\n' + source
    QHash<QString, QString> texts;   // key -> translation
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
            ts.texts.insert(key, text);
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
    void avoidsWords_data();
    void avoidsWords();
    void oneWordPerChoice();
    void compiledFilesExist();
};

void TranslationsTest::everyFileIsComplete_data() {
    QTest::addColumn<QString>("lang");
    for (const char* l : kLanguageCodes)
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
    for (const char* l : kLanguageCodes) {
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
    for (const char* l : kLanguageCodes) {
        const QString qm = QCoreApplication::applicationDirPath() + QString("/language/Translation_%1.qm").arg(l);
        QVERIFY2(QFile::exists(qm), qPrintable(qm));
    }
}

// The glossary's words to avoid: each pattern must match no translation.
void TranslationsTest::avoidsWords_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("pattern");
    const struct { const char* lang; const char* pattern; } rows[] = {
        {"de", R"(\bReset\b)"},
        {"de", R"(^Klick$)"},
        {"de", R"(\b\w+en Sie\b|\b(Ihr|Ihre|Ihren|Ihrem|Ihrer|Ihnen)\b)"},
        {"fr", R"((?i)\bjoysticks?\b)"},
        {"fr", R"((?i)\bparamètres\b)"},
        {"fr", R"((?i)\b(vous|votre|vos|veuillez)\b)"},
        {"fr", R"(^Clic$)"},
        {"it", R"(\bSticks?\b)"},
        {"it", R"((?i)\bpulsant[ei]\b)"},
        {"it", R"(^Spento$)"},
        {"it", R"((?i)\btieni premuto\b)"},
        {"it", R"((?i)\b(fare clic|attendere)\b)"},
        {"es", R"((?i)\b(joysticks?|palancas?)\b)"},
        {"es", R"((?i)\bon/off\b)"},
        {"es", R"(^Apagado$)"},
        {"es", R"((?i)\b(haga|elija|espere|usted)\b)"},
    };
    for (const auto& r : rows)
        QTest::newRow(qPrintable(QString("%1 %2").arg(r.lang, r.pattern))) << QString(r.lang) << QString::fromUtf8(r.pattern);
}

void TranslationsTest::avoidsWords() {
    QFETCH(QString, lang);
    QFETCH(QString, pattern);
    const QRegularExpression re(pattern, QRegularExpression::UseUnicodePropertiesOption);
    QVERIFY2(re.isValid(), qPrintable(re.errorString()));
    const TsFile ts = readTs(QString(KP_LANGUAGE_SOURCE_DIR "/Translation_%1.ts").arg(lang));
    QVERIFY(!ts.texts.isEmpty());
    QStringList found;
    for (auto it = ts.texts.cbegin(); it != ts.texts.cend(); ++it)
        if (re.match(it.value()).hasMatch())
            found << QString(it.key()).replace('\n', ": ") + " -> " + it.value();
    found.sort();
    QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
}

// A choice offered on several pages has one name per language; undo is not
// cancel, and recording does not say "save".
void TranslationsTest::oneWordPerChoice() {
    const QStringList uniform = {"单击", "按住", "关闭", "保存", "取消", "体感校准", "摇杆扳机校准", "左摇杆", "右摇杆"};
    for (const char* l : kLanguageCodes) {
        const TsFile ts = readTs(QString(KP_LANGUAGE_SOURCE_DIR "/Translation_%1.ts").arg(l));
        QHash<QString, QSet<QString>> bySource;
        for (auto it = ts.texts.cbegin(); it != ts.texts.cend(); ++it)
            bySource[it.key().section('\n', 1)].insert(it.value());
        for (const QString& source : uniform) {
            const QSet<QString> words = bySource.value(source);
            QVERIFY2(words.size() == 1, qPrintable(QString("%1: %2 is %3").arg(l, source, words.values().join(" / "))));
        }
        const auto one = [&bySource](const QString& source) {
            const QSet<QString> words = bySource.value(source);
            return words.isEmpty() ? QString() : *words.begin();
        };
        const QString cancel = one("取消");
        const QString undo = one("撤销");
        QVERIFY2(!undo.isEmpty() && !cancel.isEmpty(), l);
        QVERIFY2(undo != cancel, qPrintable(QString("%1: undo and cancel are both %2").arg(l, undo)));
        const QString save = one("保存");
        for (const QString& record : {QString("点击录制"), QString("录制中")}) {
            const QString text = one(record);
            QVERIFY2(!text.contains(save, Qt::CaseInsensitive),
                     qPrintable(QString("%1: recording says save: %2").arg(l, text)));
        }
    }
}

QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
