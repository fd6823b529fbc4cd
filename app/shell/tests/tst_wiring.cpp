// The program connects through typed signals and members: a call or
// connection by name keeps compiling after a rename and silently cuts the
// wire, so none may come back. Tests may still reach a private slot by name.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class WiringTest : public QObject {
    Q_OBJECT
private slots:
    void noCallsByName()
    {
        const QRegularExpression byName(QStringLiteral(
            "\\bSIGNAL\\s*\\(|\\bSLOT\\s*\\(|invokeMethod\\s*\\([^;]*?,\\s*\"|connectSlotsByName"));
        QStringList found;
        QStringList scanned;
        QDirIterator it(QStringLiteral(KP_APP_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(QLatin1String("/tests/")))
                continue;
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            scanned << path;
            const QString text = QString::fromUtf8(f.readAll());
            auto m = byName.globalMatch(text);
            while (m.hasNext()) {
                const auto hit = m.next();
                const int line = text.left(hit.capturedStart()).count(QLatin1Char('\n')) + 1;
                found << QStringLiteral("%1:%2").arg(path).arg(line);
            }
        }
        // Every part of the program is read, the core and the tool too.
        for (const char* file : {"/core/threads.cpp", "/cli/ctl.cpp", "/shell/mainwindow.cpp", "/widgets/curvepoint.cpp"})
            QVERIFY2(!scanned.filter(QLatin1String(file)).isEmpty(), file);
        const int files = scanned.size();
        QVERIFY(files > 20);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(WiringTest)
#include "tst_wiring.moc"
