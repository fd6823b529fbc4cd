// Every picture the style sheet or the picture list names is built beside the
// program, and every picture source is listed.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

QString runtimeDir() { return QCoreApplication::applicationDirPath(); }

QStringList listedPictures() {
    QFile f(KP_RESOURCES_SOURCE_DIR "/images-src/pictures.txt");
    QStringList names;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    for (QString line : QString::fromUtf8(f.readAll()).split('\n')) {
        line = line.section('#', 0, 0).trimmed();
        if (!line.isEmpty())
            names << line;
    }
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
    const QStringList names = listedPictures();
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
                          "images/other_slices/key-comb.png", "images/other_slices/key-comb-en.png",
                          "images/trigger_slices/2.png", "images/lightSet_slices/light.svg"})
        QTest::newRow(p) << QString(p);
}

void ResourcesTest::picturesNamedByTheCodeExist() {
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(runtimeDir() + '/' + path), qPrintable(path));
}

QTEST_GUILESS_MAIN(ResourcesTest)
#include "tst_resources.moc"
