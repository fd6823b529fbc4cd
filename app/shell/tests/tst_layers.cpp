// The device library belongs to the core's device object (and the
// command-line tool): no page, window or widget includes the library's
// header (its types header is theirs to use), and the service locator the
// pages once reached each other through stays gone.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

namespace {

// The files of the program under folder (relative to app/), tests aside.
QStringList sources(const QString& folder)
{
    QStringList out;
    QDirIterator it(QStringLiteral(KP_APP_SOURCE_DIR "/") + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.contains(QLatin1String("/tests/")))
            out << path;
    }
    out.sort();
    return out;
}

// "file:line" of every match of pattern in files.
QStringList matches(const QStringList& files, const QRegularExpression& pattern)
{
    QStringList found;
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            found << path + QStringLiteral(": cannot be read");
            continue;
        }
        const QString text = QString::fromUtf8(f.readAll());
        auto m = pattern.globalMatch(text);
        while (m.hasNext()) {
            const auto hit = m.next();
            const int line = text.left(hit.capturedStart()).count(QLatin1Char('\n')) + 1;
            found << QStringLiteral("%1:%2").arg(path).arg(line);
        }
    }
    return found;
}

const char kLibraryHeader[] = R"(#\s*include\s*[<"]karvonitepad\.h[>"])";
const char kLocator[] = R"(\bgloal\b|\bShellAccess\b)";

} // namespace

class LayersTest : public QObject {
    Q_OBJECT
private slots:
    void nothingAboveTheCoreReachesTheLibrary_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("pattern");
        for (const char* folder : {"pages", "shell", "widgets"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1: library header").arg(QLatin1String(folder))))
                << QString::fromLatin1(folder) << QString::fromLatin1(kLibraryHeader);
        }
        for (const char* folder : {"pages", "shell", "widgets", "core", "cli"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1: service locator").arg(QLatin1String(folder))))
                << QString::fromLatin1(folder) << QString::fromLatin1(kLocator);
        }
    }

    void nothingAboveTheCoreReachesTheLibrary()
    {
        QFETCH(QString, folder);
        QFETCH(QString, pattern);
        const QStringList files = sources(folder);
        QVERIFY2(files.size() > 5, qPrintable(folder));
        const QStringList found = matches(files, QRegularExpression(pattern));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The patterns find what they look for: the device object includes the
    // header, and a line naming the old locator is caught.
    void thePatternsFindTheirMark()
    {
        QVERIFY(!matches(sources(QStringLiteral("core")), QRegularExpression(QLatin1String(kLibraryHeader))).isEmpty());
        const QRegularExpression header{QLatin1String(kLibraryHeader)};
        QVERIFY(header.match(QStringLiteral("#include \"karvonitepad.h\"")).hasMatch());
        QVERIFY(header.match(QStringLiteral("#  include <karvonitepad.h>")).hasMatch());
        QVERIFY(!header.match(QStringLiteral("#include <karvonitepad_types.h>")).hasMatch());
        const QRegularExpression locator{QLatin1String(kLocator)};
        QVERIFY(locator.match(QStringLiteral("gloal::getInstance()->shell")).hasMatch());
        QVERIFY(!locator.match(QStringLiteral("global")).hasMatch());
    }
};

QTEST_GUILESS_MAIN(LayersTest)
#include "tst_layers.moc"
