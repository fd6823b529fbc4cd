// The shell and the pages connect through typed signals and members: a call
// or connection by name keeps compiling after a rename and silently cuts the
// wire, so none may come back.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class WiringTest : public QObject {
    Q_OBJECT
private slots:
    void noCallsByName()
    {
        const QRegularExpression byName(
            QStringLiteral("\\bSIGNAL\\s*\\(|\\bSLOT\\s*\\(|invokeMethod\\s*\\([^;]*?,\\s*\""));
        QStringList found;
        int files = 0;
        for (const char* folder : {"shell", "pages"}) {
            QDirIterator it(QStringLiteral(KP_APP_SOURCE_DIR "/") + QLatin1String(folder),
                            {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (path.contains(QLatin1String("/tests/")))
                    continue;
                QFile f(path);
                QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
                ++files;
                const QString text = QString::fromUtf8(f.readAll());
                auto m = byName.globalMatch(text);
                while (m.hasNext()) {
                    const auto hit = m.next();
                    const int line = text.left(hit.capturedStart()).count(QLatin1Char('\n')) + 1;
                    found << QStringLiteral("%1:%2").arg(path).arg(line);
                }
            }
        }
        QVERIFY(files > 20);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(WiringTest)
#include "tst_wiring.moc"
