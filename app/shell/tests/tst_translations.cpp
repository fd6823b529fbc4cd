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

// Holds what readTs gathers from one .ts file. A key is the context name, a newline and the source
// text, so the same source in two contexts gives two keys. The same source twice in one context
// gives one key, and the later translation replaces the earlier one in texts.
struct TsFile {
    QSet<QString> keys;        // context + '\n' + source
    QHash<QString, QString> texts;   // key -> translation
    QStringList problems;      // unfinished, empty or vanished entries
};

// Walks the XML in document order and keeps the last context name and source seen. Each
// translation element is therefore paired with the name and source read before it. It never throws
// or aborts: an unreadable file gives empty sets and one problem line.
TsFile readTs(const QString& path) {
    TsFile ts;
    QFile f(path);
    // On an open failure the TsFile goes back with no keys, so callers that need keys or texts
    // fail as well.
    if (!f.open(QIODevice::ReadOnly)) {
        ts.problems << "cannot open " + path;
        return ts;
    }
    QXmlStreamReader xml(&f);
    QString context, source;
    while (!xml.atEnd()) {
        xml.readNext();
        // Only start elements matter; readElementText moves the reader to the matching end
        // element, so the loop resumes after it.
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Any non-empty type attribute counts as a problem, whatever its value; the value is
            // echoed in the message, for example "(unfinished)".
            const QString type = xml.attributes().value("type").toString();
            // IncludeChildElements joins the text of child elements, so a translation split into
            // numerus forms is read as one string instead of raising an error.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // For example, context "TurboPage" and source "关闭" give the key "TurboPage\n关闭".
            const QString key = context + '\n' + source;
            ts.keys.insert(key);
            ts.texts.insert(key, text);
            // The type check comes first, so an empty unfinished entry is reported once, by its
            // type, not also as empty.
            if (!type.isEmpty())
                ts.problems << QString("%1: %2 (%3)").arg(context, source, type);
            else if (text.trimmed().isEmpty())
                ts.problems << QString("%1: %2 (empty)").arg(context, source);
        }
    }
    // A parse error adds a problem but keeps the entries read before it.
    if (xml.hasError())
        ts.problems << QString("%1: %2").arg(path, xml.errorString());
    return ts;
}

}  // namespace

// Every slot reads its .ts files again from KP_LANGUAGE_SOURCE_DIR; no state is kept between
// slots, so they can run in any order.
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
    void offAgreesWithItsNoun_data();
    void offAgreesWithItsNoun();
    void glossaryWords_data();
    void glossaryWords();
    void typography_data();
    void typography();
    void oneNamePerAction();
    void compiledFilesExist();
};

// One row per code in kLanguageCodes, named by the code.
void TranslationsTest::everyFileIsComplete_data() {
    QTest::addColumn<QString>("lang");
    for (const char* l : kLanguageCodes)
        QTest::newRow(l) << QString(l);
}

// The keys check catches a file that opens and parses but holds no translation element at all,
// which gives no problem lines.
void TranslationsTest::everyFileIsComplete() {
    QFETCH(QString, lang);
    const TsFile ts = readTs(QString(KP_LANGUAGE_SOURCE_DIR "/Translation_%1.ts").arg(lang));
    QVERIFY2(ts.problems.isEmpty(), qPrintable(ts.problems.join('\n')));
    QVERIFY(!ts.keys.isEmpty());
}

// The zh file is the reference, and the difference is taken both ways. For zh itself the
// difference is always empty. If zh cannot be read, every key of the other files shows up as a
// difference.
void TranslationsTest::filesAgree() {
    const QSet<QString> reference = readTs(KP_LANGUAGE_SOURCE_DIR "/Translation_zh.ts").keys;
    for (const char* l : kLanguageCodes) {
        const QSet<QString> keys = readTs(QString(KP_LANGUAGE_SOURCE_DIR "/Translation_%1.ts").arg(l)).keys;
        QStringList diff = (reference - keys).values() + (keys - reference).values();
        QVERIFY2(diff.isEmpty(), qPrintable(QString("%1 differs from zh: %2").arg(l, diff.join(", "))));
    }
}

// Runs lupdate over the application sources into a scratch .ts in a temporary directory, which is
// removed when the test returns. The wait is 120000 ms, two minutes.
void TranslationsTest::sourcesAreCovered() {
    QTemporaryDir tmp;
    const QString scanned = tmp.filePath("scan.ts");
    QProcess lupdate;
    lupdate.start(KP_LUPDATE, {"-silent", "-locations", "none", KP_APP_SOURCE_DIR, "-ts", scanned});
    QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not finish");
    QCOMPARE(lupdate.exitCode(), 0);
    const TsFile scan = readTs(scanned);
    const QSet<QString> ours = readTs(KP_LANGUAGE_SOURCE_DIR "/Translation_zh.ts").keys;
    // Only one direction is checked here: texts in the sources that the zh file lacks. Entries in
    // the zh file that the sources no longer hold are not reported by this test.
    QStringList missing = (scan.keys - ours).values();
    missing.sort();
    // The newline in each key becomes ": " so the failure message reads "Context: source".
    for (QString& m : missing)
        m.replace('\n', ": ");
    QVERIFY2(missing.isEmpty(), qPrintable("texts without translation:\n" + missing.join('\n')));
}

void TranslationsTest::compiledFilesExist() {
    for (const char* l : kLanguageCodes) {
        // The .qm files are looked for in a "language" folder beside the test executable, not in
        // the source tree.
        const QString qm = QCoreApplication::applicationDirPath() + QString("/language/Translation_%1.qm").arg(l);
        QVERIFY2(QFile::exists(qm), qPrintable(qm));
    }
}

// The glossary's words to avoid: each pattern must match no translation.
void TranslationsTest::avoidsWords_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("pattern");
    // Each row is one regular expression. (?i) makes a row case-insensitive. A pattern anchored
    // with ^ and $, such as "^Klick$", matches only a translation that is that word alone, so
    // "Klick zum Aufnehmen" passes.
    const struct { const char* lang; const char* pattern; } rows[] = {
        {"de", R"(\bReset\b)"},
        {"de", R"(^Klick$)"},
        {"de", R"(\b\w+en Sie\b|\b(Ihr|Ihre|Ihren|Ihrem|Ihrer|Ihnen)\b)"},
        {"de", R"(\bBewegung|\bKennlinie\b|\bTotzonenform\b)"},
        {"en", R"((?i)\bupgrad)"},
        {"fr", R"((?i)\bjoysticks?\b)"},
        {"fr", R"((?i)\bparamètres\b)"},
        {"fr", R"((?i)\b(vous|votre|vos|veuillez)\b)"},
        {"fr", R"(^Clic$)"},
        {"fr", R"((?i)\bcapturer\b|\bcapture en cours\b|\bDéfaire\b)"},
        {"it", R"(\bSticks?\b)"},
        {"it", R"((?i)\bpulsant[ei]\b)"},
        {"it", R"(^Spento$)"},
        {"it", R"((?i)\btieni premuto\b)"},
        {"it", R"((?i)\b(fare clic|attendere)\b)"},
        {"it", R"((?i)\bsensore di movimento\b|\bpasso indietro\b)"},
        {"es", R"((?i)\b(joysticks?|palancas?)\b)"},
        {"es", R"((?i)\bon/off\b)"},
        {"es", R"(^Apagado$)"},
        {"es", R"((?i)\b(haga|elija|espere|usted)\b)"},
        {"es", R"((?i)\bsensor de movimiento\b)"},
    };
    // The row name joins the language and the pattern, so a failing row says which rule broke.
    for (const auto& r : rows)
        QTest::newRow(qPrintable(QString("%1 %2").arg(r.lang, r.pattern))) << QString(r.lang) << QString::fromUtf8(r.pattern);
}

// No translation of lang matches pattern; those that do are listed.
static void expectNoTranslationMatches(const QString& lang, const QString& pattern) {
    // UseUnicodePropertiesOption makes \w and \b treat letters such as "è" as word characters, so
    // \bparamètres\b does not stop at the accent.
    const QRegularExpression re(pattern, QRegularExpression::UseUnicodePropertiesOption);
    // An invalid pattern fails here; otherwise it would match nothing and pass silently.
    QVERIFY2(re.isValid(), qPrintable(re.errorString()));
    const TsFile ts = readTs(QString(KP_LANGUAGE_SOURCE_DIR "/Translation_%1.ts").arg(lang));
    // Without this check, an unreadable file would give no texts and pass every pattern.
    QVERIFY(!ts.texts.isEmpty());
    QStringList found;
    for (auto it = ts.texts.cbegin(); it != ts.texts.cend(); ++it)
        if (re.match(it.value()).hasMatch())
            found << QString(it.key()).replace('\n', ": ") + " -> " + it.value();
    // The matches are sorted because QHash order is unspecified; this keeps the failure output
    // stable from run to run.
    found.sort();
    QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
}

void TranslationsTest::avoidsWords() {
    QFETCH(QString, lang);
    QFETCH(QString, pattern);
    expectNoTranslationMatches(lang, pattern);
}

// A choice offered on several pages has one name per language; undo is not
// cancel, and recording does not say "save".
void TranslationsTest::oneWordPerChoice() {
    // Each of these sources must have exactly one distinct translation across all contexts. A
    // source missing from the file gives an empty set and fails too.
    const QStringList uniform = {"单击", "按住", "保存", "取消", "体感校准", "摇杆扳机校准", "左摇杆", "右摇杆"};
    for (const char* l : kLanguageCodes) {
        const TsFile ts = readTs(QString(KP_LANGUAGE_SOURCE_DIR "/Translation_%1.ts").arg(l));
        QHash<QString, QSet<QString>> bySource;
        for (auto it = ts.texts.cbegin(); it != ts.texts.cend(); ++it)
            bySource[it.key().section('\n', 1)].insert(it.value());
        for (const QString& source : uniform) {
            const QSet<QString> words = bySource.value(source);
            QVERIFY2(words.size() == 1, qPrintable(QString("%1: %2 is %3").arg(l, source, words.values().join(" / "))));
        }
        // Gives an arbitrary member when a source has several translations. For 取消 and 保存 the loop
        // above has already required exactly one; 撤销 and the recording texts are not in that list.
        const auto one = [&bySource](const QString& source) {
            const QSet<QString> words = bySource.value(source);
            return words.isEmpty() ? QString() : *words.begin();
        };
        const QString cancel = one("取消");
        const QString undo = one("撤销");
        QVERIFY2(!undo.isEmpty() && !cancel.isEmpty(), l);
        QVERIFY2(undo != cancel, qPrintable(QString("%1: undo and cancel are both %2").arg(l, undo)));
        const QString save = one("保存");
        // A case-insensitive substring check. If "Save" is the word for 保存, a recording text
        // "Saving…" fails.
        for (const QString& record : {QString("点击录制"), QString("录制中")}) {
            const QString text = one(record);
            QVERIFY2(!text.contains(save, Qt::CaseInsensitive),
                     qPrintable(QString("%1: recording says save: %2").arg(l, text)));
        }
    }
}

// "Off" is an adjective in fr, it and es: it agrees with the noun it is
// chosen for (the loop, the trigger macro: feminine; a turbo row: masculine).
void TranslationsTest::offAgreesWithItsNoun_data() {
    // Rows pair a language and a context with the exact word expected for 关闭 in that context.
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("off");
    const struct { const char* lang; const char* context; const char* off; } rows[] = {
        {"fr", "MacroEditor", "Désactivée"}, {"fr", "TriggerPage", "Désactivée"}, {"fr", "TurboPage", "Désactivé"},
        {"it", "MacroEditor", "Disattivata"}, {"it", "TriggerPage", "Disattivata"}, {"it", "TurboPage", "Disattivo"},
        {"es", "MacroEditor", "Desactivado"}, {"es", "TriggerPage", "Desactivada"}, {"es", "TurboPage", "Desactivado"},
        {"de", "MacroEditor", "Aus"},         {"de", "TriggerPage", "Aus"},         {"de", "TurboPage", "Aus"},
        {"en", "MacroEditor", "Off"},         {"en", "TriggerPage", "Off"},         {"en", "TurboPage", "Off"},
    };
    for (const auto& r : rows)
        QTest::newRow(qPrintable(QString("%1 %2").arg(r.lang, r.context)))
            << QString(r.lang) << QString(r.context) << QString::fromUtf8(r.off);
}

// The key is built the same way readTs builds it. It must exist in that exact context, and
// QCOMPARE requires the exact string, case and accents included.
void TranslationsTest::offAgreesWithItsNoun() {
    QFETCH(QString, lang);
    QFETCH(QString, context);
    QFETCH(QString, off);
    const TsFile ts = readTs(QString(KP_LANGUAGE_SOURCE_DIR "/Translation_%1.ts").arg(lang));
    const QString key = context + '\n' + QStringLiteral("关闭");
    QVERIFY2(ts.texts.contains(key), qPrintable(key));
    QCOMPARE(ts.texts.value(key), off);
}

// The glossary's terms where they changed: every context that holds the
// source says it the glossary's way.
void TranslationsTest::glossaryWords_data() {
    // Each row gives the only translation allowed for a source, in every context of that language.
    // "体 感", with a space, is a different source from "体感".
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    const struct { const char* lang; const char* source; const char* text; } rows[] = {
        {"de", "体 感", "Gyro"},
        {"de", "体感死区", "Gyro-Totzone"},
        {"de", "体感灵敏度", "Gyro-Empfindlichkeit"},
        {"de", "体感映射", "Gyro-Belegung"},
        {"de", "体感校准", "Gyro kalibrieren"},
        {"de", "响应曲线", "Reaktionskurve"},
        {"de", "外形死区", "Form der Totzone"},
        {"de", "重启软件后生效", "Wird nach einem Neustart wirksam"},
        {"fr", "保存", "Sauvegarder"},
        {"fr", "录制", "Enregistrer"},
        {"fr", "点击录制", "Cliquer pour enregistrer"},
        {"fr", "撤销", "Annuler l’étape"},
        {"fr", "摇杆扳机校准", "Calibrer les sticks et gâchettes"},
        {"it", "体 感", "Giroscopio"},
        {"it", "体感死区", "Zona morta del giroscopio"},
        {"it", "体感校准", "Calibra il giroscopio"},
        {"it", "撤销", "Annulla passo"},
        {"it", "循环", "Ripetizione"},
        {"it", "Switch布局", "Layout Nintendo Switch"},
        {"es", "体 感", "Giroscopio"},
        {"es", "体感校准", "Calibrar el giroscopio"},
        {"es", "开机启动", "Abrir al iniciar sesión"},
        {"en", "固件升级", "Update firmware"},
        {"en", "驱动更新", "Firmware updates"},
    };
    for (const auto& r : rows)
        QTest::newRow(qPrintable(QString("%1 %2").arg(r.lang, QString::fromUtf8(r.source))))
            << QString(r.lang) << QString::fromUtf8(r.source) << QString::fromUtf8(r.text);
}

// Every context holding the source must give the glossary text. The seen count makes a source that
// has disappeared from the file fail instead of passing with no contexts checked.
void TranslationsTest::glossaryWords() {
    QFETCH(QString, lang);
    QFETCH(QString, source);
    QFETCH(QString, text);
    const TsFile ts = readTs(QString(KP_LANGUAGE_SOURCE_DIR "/Translation_%1.ts").arg(lang));
    int seen = 0;
    for (auto it = ts.texts.cbegin(); it != ts.texts.cend(); ++it) {
        if (it.key().section('\n', 1) != source)
            continue;
        ++seen;
        QVERIFY2(it.value() == text, qPrintable(QString(it.key()).replace('\n', ": ") + " -> " + it.value()));
    }
    QVERIFY2(seen > 0, qPrintable(source));
}

// Each language's typography: a pattern that matches no translation.
void TranslationsTest::typography_data() {
    // The rows are gathered in a list first, because some rules apply to several languages, and
    // they are added as test rows at the end.
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("pattern");
    const char* const latin[] = {"en", "de", "fr", "it", "es"};
    const char* const notEnglish[] = {"de", "fr", "it", "es"};
    QList<QPair<QString, QString>> rows;
    for (const char* l : kLanguageCodes) {
        // "50 Hz": the unit after a narrow no-break space, spelt Hz.
        rows << qMakePair(QString(l), QStringLiteral(R"((?<!\x{202F})\bHz\b|\b\d*(?:hz|HZ|hZ)\b)"));
    }
    // For Latin languages, "3 s" with a plain or a no-break space fails; only the narrow no-break
    // space U+202F, which is not in the class, passes.
    for (const char* l : latin) {
        // "3 s": a unit after a number keeps to it, narrowly.
        rows << qMakePair(QString(l), QStringLiteral(R"(\d[ \x{00A0}](?:s|ms|min|Hz)\b)"));
        // Ranges close up: "1–4", not "1 – 4".
        rows << qMakePair(QString(l), QStringLiteral(R"(\d\s+–\s*\d|\d\s*–\s+\d)"));
    }
    // Any spacing around the slash is caught: "on/off" and "On / Off" both fail.
    for (const char* l : notEnglish)
        rows << qMakePair(QString(l), QStringLiteral(R"((?i)\bon\s*/\s*off\b)"));
    rows << qMakePair(QStringLiteral("de"), QStringLiteral(R"(\ban / aus\b)"));
    // The pattern is a single straight apostrophe, so any "'" in a French or Italian translation
    // fails.
    for (const char* l : {"fr", "it"})
        rows << qMakePair(QString(l), QStringLiteral("'"));   // one apostrophe: ’
    // French: a narrow no-break space before ; ! ? » and a colon that ends a
    // phrase, after «; never an ordinary or a wide no-break space there.
    rows << qMakePair(QStringLiteral("fr"), QStringLiteral(R"([ \x{00A0}][:;!?»]|«[ \x{00A0}])"))
         << qMakePair(QStringLiteral("fr"), QStringLiteral(R"((?<!\x{202F})[;!?»]|(?<!\x{202F}):(?=\s|$)|«(?!\x{202F}))"));
    for (const auto& r : rows)
        QTest::newRow(qPrintable(QString("%1 %2").arg(r.first, r.second))) << r.first << r.second;
}

// Uses the same helper as avoidsWords; a row fails listing every translation it matches.
void TranslationsTest::typography() {
    QFETCH(QString, lang);
    QFETCH(QString, pattern);
    expectNoTranslationMatches(lang, pattern);
}

// One action, one name: the stick and trigger calibration is named one way
// in the sources and one way in each language, wherever its button is.
void TranslationsTest::oneNamePerAction() {
    // These sources must not appear in any file at all, in any context.
    const QStringList others = {"扳机摇杆校准"};   // the same action, words swapped
    for (const char* l : kLanguageCodes) {
        const TsFile ts = readTs(QString(KP_LANGUAGE_SOURCE_DIR "/Translation_%1.ts").arg(l));
        QSet<QString> calibrate;
        for (auto it = ts.texts.cbegin(); it != ts.texts.cend(); ++it) {
            const QString source = it.key().section('\n', 1);
            QVERIFY2(!others.contains(source), qPrintable(QString(it.key()).replace('\n', ": ")));
            if (source == QStringLiteral("摇杆扳机校准"))
                calibrate.insert(it.value());
        }
        // Exactly one translation for 摇杆扳机校准 per language; none, meaning the source is absent,
        // fails as well.
        QVERIFY2(calibrate.size() == 1, qPrintable(QString("%1: %2").arg(l, calibrate.values().join(" / "))));
    }
}

// A QCoreApplication is enough: no widget is made. The application object still sets
// applicationDirPath for compiledFilesExist.
QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
