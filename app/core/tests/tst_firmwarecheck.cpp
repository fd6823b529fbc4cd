// The firmware check: request body, version comparison, download addresses,
// and the whole exchange against a local HTTPS server on loopback.
#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "firmwarecheck.h"
#include "https_test_server.h"

Q_DECLARE_METATYPE(FirmwareCheck::Result)

namespace {

using Result = FirmwareCheck::Result;

// The virtual controller's identity.
const FirmwareIdentity kPad{0x0A5108, 0x01020007, 0x000100};
const QByteArray kProgram = QByteArray("MZ upgrade program ").repeated(50);

QByteArray info(const QByteArray& version, const QByteArray& url = "t8air/upgrade.exe", const QByteArray& extra = "")
{
    return "{\"code\":0,\"data\":{\"project\":\"676104\",\"version\":\"" + version + "\",\"url\":\"" + url + "\"" +
           extra + "}}";
}

QByteArray sha256(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

} // namespace

class FirmwareCheckTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void requestBody_data();
    void requestBody();
    void versionText();
    void newer_data();
    void newer();
    void parseVersion_data();
    void parseVersion();
    void downloadUrl_data();
    void downloadUrl();
    void endpoints_data();
    void endpoints();

    void olderDownloadsAndVerifies();
    void equalIsUpToDate();
    void badAnswers_data();
    void badAnswers();
    void httpErrorIsServerError();
    void serverDown();
    void untrustedCertificateRefused();
    void redirects_data();
    void redirects();
    void checksumMismatchKeepsNothing();
    void tooLarge_data();
    void tooLarge();
    void notConfiguredSendsNothing();
    void secondCheckWhileBusyRefused();
    void fileNameFromTheAddress_data();
    void fileNameFromTheAddress();

private:
    // Runs one step and returns its outcome (bounded wait).
    Result run(FirmwareCheck& check, const std::function<bool()>& step);
    FirmwareEndpoints serviceEndpoints() const
    {
        return makeFirmwareEndpoints(server.base() + "/api", server.base() + "/files/");
    }
    void prepare(FirmwareCheck& check) const
    {
        check.setSslConfiguration(server.trustingConfiguration());
        check.setDownloadFolder(downloads->path());
    }
    QStringList downloaded() const { return QDir(downloads->path()).entryList(QDir::Files | QDir::Hidden); }

    HttpsTestServer server;
    std::unique_ptr<QTemporaryDir> downloads;
};

void FirmwareCheckTest::initTestCase()
{
    qRegisterMetaType<FirmwareCheck::Result>();
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
}

void FirmwareCheckTest::init()
{
    server.clear();
    downloads = std::make_unique<QTemporaryDir>();
    QVERIFY(downloads->isValid());
}

FirmwareCheck::Result FirmwareCheckTest::run(FirmwareCheck& check, const std::function<bool()>& step)
{
    QSignalSpy spy(&check, &FirmwareCheck::finished);
    if (!step()) {
        qWarning("step refused");
        return Result::NotConfigured;
    }
    if (!spy.wait(30000)) {
        qWarning("no outcome within 30 s");
        return Result::NotConfigured;
    }
    return spy.takeFirst().at(0).value<Result>();
}

void FirmwareCheckTest::requestBody_data()
{
    QTest::addColumn<quint32>("project");
    QTest::addColumn<quint32>("version");
    QTest::addColumn<quint32>("hardware");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("virtual pad") << 0x0A5108u << 0x01020007u << 0x000100u
                                 << QByteArray(R"({"hardwareVersion":"000100","project":"0a5108","version":"01020007"})");
    QTest::newRow("no controller") << 0u << 0u << 0u
                                   << QByteArray(R"({"hardwareVersion":"000000","project":"000000","version":"00000000"})");
    QTest::newRow("high bit") << 0xFFFFFFu << 0xFFFFFFFFu << 0xABCDEFu
                              << QByteArray(R"({"hardwareVersion":"abcdef","project":"ffffff","version":"ffffffff"})");
}

void FirmwareCheckTest::requestBody()
{
    QFETCH(quint32, project);
    QFETCH(quint32, version);
    QFETCH(quint32, hardware);
    QFETCH(QByteArray, body);
    QCOMPARE(firmwareRequestBody({project, version, hardware}), body);
}

void FirmwareCheckTest::versionText()
{
    QCOMPARE(firmwareVersionText(0x01020007), QStringLiteral("01020007"));
    QCOMPARE(firmwareVersionText(0xABCDEF01), QStringLiteral("ABCDEF01"));
    QCOMPARE(firmwareVersionText(0), QStringLiteral("00000000"));
}

void FirmwareCheckTest::newer_data()
{
    QTest::addColumn<quint32>("latest");
    QTest::addColumn<quint32>("current");
    QTest::addColumn<bool>("newer");
    QTest::newRow("one above") << 0x01020008u << 0x01020007u << true;
    QTest::newRow("equal") << 0x01020007u << 0x01020007u << false;
    QTest::newRow("older service") << 0x01020006u << 0x01020007u << false;
    // Compared as signed numbers, every controller with the high bit set
    // would be offered a "newer" firmware.
    QTest::newRow("controller high bit") << 0x01000000u << 0x80000001u << false;
    QTest::newRow("service high bit") << 0x80000000u << 0x7FFFFFFFu << true;
}

void FirmwareCheckTest::newer()
{
    QFETCH(quint32, latest);
    QFETCH(quint32, current);
    QFETCH(bool, newer);
    QCOMPARE(firmwareIsNewer(latest, current), newer);
}

void FirmwareCheckTest::parseVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("value");
    QTest::newRow("eight digits") << "01020008" << true << 0x01020008u;
    QTest::newRow("upper case") << "FFFFFFFF" << true << 0xFFFFFFFFu;
    QTest::newRow("prefix") << "0x1a" << true << 0x1Au;
    QTest::newRow("spaces") << " 1f " << true << 0x1Fu;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("not hex") << "v1.2" << false << 0u;
    QTest::newRow("nine digits") << "123456789" << false << 0u;
    QTest::newRow("negative") << "-1" << false << 0u;
}

void FirmwareCheckTest::parseVersion()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(quint32, value);
    quint32 parsed = 0;
    QCOMPARE(parseFirmwareVersion(text, &parsed), ok);
    if (ok)
        QCOMPARE(parsed, value);
}

void FirmwareCheckTest::downloadUrl_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");   // empty: refused
    QTest::newRow("plain") << "t8air/upgrade.exe" << "https://dl.example/fw/t8air/upgrade.exe";
    QTest::newRow("file only") << "upgrade.exe" << "https://dl.example/fw/upgrade.exe";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("climbs") << "../upgrade.exe" << "";
    QTest::newRow("climbs inside") << "t8air/../../upgrade.exe" << "";
    QTest::newRow("climbs encoded") << "%2e%2e/upgrade.exe" << "";
    QTest::newRow("dot segment") << "./upgrade.exe" << "";
    QTest::newRow("absolute") << "/fw/upgrade.exe" << "";
    QTest::newRow("scheme") << "https://evil.example/upgrade.exe" << "";
    QTest::newRow("other scheme") << "ftp:upgrade.exe" << "";
    QTest::newRow("drive letter") << "C:/upgrade.exe" << "";
    QTest::newRow("host") << "//evil.example/upgrade.exe" << "";
    QTest::newRow("backslash") << "t8air\\upgrade.exe" << "";
    QTest::newRow("encoded backslash") << "t8air%5c..%5cupgrade.exe" << "";
    QTest::newRow("query") << "upgrade.exe?x=1" << "";
    QTest::newRow("fragment") << "upgrade.exe#x" << "";
    QTest::newRow("double slash") << "t8air//upgrade.exe" << "";
    QTest::newRow("control character") << "upgrade\n.exe" << "";
}

void FirmwareCheckTest::downloadUrl()
{
    QFETCH(QString, path);
    QFETCH(QString, url);
    const QUrl result = firmwareDownloadUrl(QUrl("https://dl.example/fw/"), path);
    QCOMPARE(result.toString(), url);
}

void FirmwareCheckTest::endpoints_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("download");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("base");
    QTest::newRow("both https") << "https://fw.example" << "https://dl.example/fw" << true << "https://dl.example/fw/";
    QTest::newRow("with port") << " https://fw.example:8443/ " << "https://dl.example/fw/" << true
                               << "https://dl.example/fw/";
    QTest::newRow("unset") << "" << "" << false << "";
    QTest::newRow("one unset") << "https://fw.example" << "" << false << "";
    QTest::newRow("plain http") << "http://fw.example" << "https://dl.example/" << false << "https://dl.example/";
    QTest::newRow("user info") << "https://u:p@fw.example" << "https://dl.example/" << false << "https://dl.example/";
    QTest::newRow("query") << "https://fw.example/?k=1" << "https://dl.example/" << false << "https://dl.example/";
    QTest::newRow("relative") << "fw.example" << "https://dl.example/" << false << "https://dl.example/";
}

void FirmwareCheckTest::endpoints()
{
    QFETCH(QString, service);
    QFETCH(QString, download);
    QFETCH(bool, configured);
    QFETCH(QString, base);
    const FirmwareEndpoints e = makeFirmwareEndpoints(service, download);
    QCOMPARE(e.configured(), configured);
    QCOMPARE(e.downloadBase.toString(), base);
}

void FirmwareCheckTest::olderDownloadsAndVerifies()
{
    server.route("/api/user/firmware/last", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020008", "t8air/upgrade.exe", ",\"sha256\":\"" + sha256(kProgram) + "\"")};
    });
    server.route("/files/t8air/upgrade.exe", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, kProgram};
    });
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpdateAvailable);
    QCOMPARE(check.latestVersion(), 0x01020008u);
    QCOMPARE(check.downloadUrl().toString(), server.base() + "/files/t8air/upgrade.exe");
    QCOMPARE(server.requests.size(), 1);
    const HttpsTestServer::Request asked = server.requests.first();
    QCOMPARE(asked.method, QByteArray("POST"));
    QCOMPARE(asked.contentType, QByteArray("application/json"));
    QCOMPARE(asked.body, firmwareRequestBody(kPad));
    QVERIFY(downloaded().isEmpty());

    QCOMPARE(run(check, [&] { return check.download(); }), Result::Downloaded);
    QCOMPARE(check.savedFile(), QDir(downloads->path()).filePath("upgrade.exe"));
    QFile file(check.savedFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kProgram);
    QCOMPARE(downloaded(), QStringList{"upgrade.exe"});
}

void FirmwareCheckTest::equalIsUpToDate()
{
    server.route("/api/user/firmware/last", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020007")};
    });
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpToDate);
    QVERIFY(!check.download());
    QCOMPARE(server.requests.size(), 1);
}

void FirmwareCheckTest::badAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Result>("result");
    QTest::newRow("not json") << QByteArray("<html>maintenance</html>") << Result::BadInfo;
    QTest::newRow("empty") << QByteArray() << Result::BadInfo;
    QTest::newRow("no data") << QByteArray(R"({"code":404,"msg":"unknown project"})") << Result::BadInfo;
    QTest::newRow("data null") << QByteArray(R"({"data":null})") << Result::BadInfo;
    QTest::newRow("data array") << QByteArray(R"({"data":[]})") << Result::BadInfo;
    QTest::newRow("no version") << QByteArray(R"({"data":{"url":"upgrade.exe"}})") << Result::BadInfo;
    QTest::newRow("version not hex") << info("v1.2.8") << Result::BadInfo;
    QTest::newRow("version a number") << QByteArray(R"({"data":{"version":16908296,"url":"u.exe"}})") << Result::BadInfo;
    QTest::newRow("climbing path") << info("01020008", "../upgrade.exe") << Result::BadInfo;
    QTest::newRow("absolute path") << info("01020008", "/upgrade.exe") << Result::BadInfo;
    QTest::newRow("other host") << info("01020008", "https://evil.example/upgrade.exe") << Result::BadInfo;
    QTest::newRow("no path") << info("01020008", "") << Result::BadInfo;
    QTest::newRow("bad checksum text") << info("01020008", "upgrade.exe", ",\"sha256\":\"abc\"") << Result::BadInfo;
    QTest::newRow("endless answer") << QByteArray(200 * 1024, ' ') << Result::BadInfo;
    QTest::newRow("older service, no path") << QByteArray(R"({"data":{"version":"01020006"}})") << Result::UpToDate;
}

void FirmwareCheckTest::badAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(Result, result);
    server.route("/api/user/firmware/last", [body](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, body};
    });
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), result);
    QVERIFY(!check.download());
    QCOMPARE(server.requests.size(), 1);
}

void FirmwareCheckTest::httpErrorIsServerError()
{
    server.route("/api/user/firmware/last", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{500, info("01020008")};
    });
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::ServerError);
}

void FirmwareCheckTest::serverDown()
{
    // A port that was free a moment ago and has nobody listening.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    const QString down = QStringLiteral("https://127.0.0.1:%1").arg(port);
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, makeFirmwareEndpoints(down, down + "/f/")); }),
             Result::ServerError);
}

void FirmwareCheckTest::untrustedCertificateRefused()
{
    server.route("/api/user/firmware/last", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020008")};
    });
    FirmwareCheck check;   // Qt's default trust only
    check.setDownloadFolder(downloads->path());
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::ServerError);
    QVERIFY(server.count("/api/user/firmware/last") == 0);
}

void FirmwareCheckTest::redirects_data()
{
    QTest::addColumn<QString>("location");   // %1: the server's port
    QTest::addColumn<Result>("result");
    QTest::newRow("same host") << "https://127.0.0.1:%1/api2/user/firmware/last" << Result::UpToDate;
    QTest::newRow("relative") << "/api2/user/firmware/last" << Result::UpToDate;
    QTest::newRow("plain http") << "http://127.0.0.1:%1/api2/user/firmware/last" << Result::ServerError;
    QTest::newRow("other host") << "https://localhost:%1/api2/user/firmware/last" << Result::ServerError;
    QTest::newRow("other port") << "https://127.0.0.1:1/api2/user/firmware/last" << Result::ServerError;
}

void FirmwareCheckTest::redirects()
{
    QFETCH(QString, location);
    QFETCH(Result, result);
    const QByteArray target =
        (location.contains(QLatin1String("%1")) ? location.arg(server.serverPort()) : location).toUtf8();
    server.route("/api/user/firmware/last", [target](const HttpsTestServer::Request&) {
        HttpsTestServer::Response r{302, {}};
        r.headers << qMakePair(QByteArray("Location"), target);
        return r;
    });
    server.route("/api2/user/firmware/last", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020007")};
    });
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), result);
    QCOMPARE(server.count("/api2/user/firmware/last"), result == Result::UpToDate ? 1 : 0);
}

void FirmwareCheckTest::checksumMismatchKeepsNothing()
{
    server.route("/api/user/firmware/last", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020008", "upgrade.exe", ",\"sha256\":\"" + sha256("other") + "\"")};
    });
    server.route("/files/upgrade.exe", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, kProgram};
    });
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpdateAvailable);
    QCOMPARE(run(check, [&] { return check.download(); }), Result::ChecksumMismatch);
    QCOMPARE(server.count("/files/upgrade.exe"), 1);
    QVERIFY(check.savedFile().isEmpty());
    QCOMPARE(downloaded(), QStringList());   // no file, no temporary file
}

void FirmwareCheckTest::tooLarge_data()
{
    QTest::addColumn<bool>("announced");
    QTest::newRow("length announced") << true;
    QTest::newRow("length not announced") << false;
}

void FirmwareCheckTest::tooLarge()
{
    QFETCH(bool, announced);
    server.route("/api/user/firmware/last", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020008", "upgrade.exe")};
    });
    server.route("/files/upgrade.exe", [announced](const HttpsTestServer::Request&) {
        HttpsTestServer::Response r{200, kProgram.repeated(20)};
        r.omitLength = !announced;
        return r;
    });
    FirmwareCheck check;
    prepare(check);
    check.setMaxDownloadSize(kProgram.size());
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpdateAvailable);
    QCOMPARE(run(check, [&] { return check.download(); }), Result::TooLarge);
    QCOMPARE(downloaded(), QStringList());
}

void FirmwareCheckTest::notConfiguredSendsNothing()
{
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, makeFirmwareEndpoints(QString(), QString())); }),
             Result::NotConfigured);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, makeFirmwareEndpoints("http://127.0.0.1", "http://127.0.0.1/")); }),
             Result::NotConfigured);
    QCOMPARE(server.requests.size(), 0);
}

void FirmwareCheckTest::secondCheckWhileBusyRefused()
{
    server.route("/api/user/firmware/last", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020007")};
    });
    FirmwareCheck check;
    prepare(check);
    QSignalSpy spy(&check, &FirmwareCheck::finished);
    QVERIFY(check.checkVersion(kPad, serviceEndpoints()));
    QVERIFY(check.busy());
    QVERIFY(!check.checkVersion(kPad, serviceEndpoints()));
    QVERIFY(spy.wait(30000));
    QVERIFY(!check.busy());
    QTest::qWait(50);   // nothing else arrives
    QCOMPARE(spy.size(), 1);
    QCOMPARE(server.requests.size(), 1);
}

void FirmwareCheckTest::fileNameFromTheAddress_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("file");
    QTest::newRow("named") << QByteArray("t8/T8Air_upgrade_1.2.8.exe") << "T8Air_upgrade_1.2.8.exe";
    QTest::newRow("hidden name") << QByteArray("t8/.profile") << "upgrade.exe";
    QTest::newRow("odd characters") << QByteArray("t8/up%20grade.exe") << "upgrade.exe";
}

void FirmwareCheckTest::fileNameFromTheAddress()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, file);
    server.route("/api/user/firmware/last", [path](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020008", path)};
    });
    server.route("/files/" + path, [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, kProgram};
    });
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpdateAvailable);
    QCOMPARE(run(check, [&] { return check.download(); }), Result::Downloaded);
    QCOMPARE(downloaded(), QStringList{file});
}

QTEST_GUILESS_MAIN(FirmwareCheckTest)
#include "tst_firmwarecheck.moc"
