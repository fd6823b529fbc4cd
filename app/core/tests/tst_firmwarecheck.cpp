// The firmware check: request body, version comparison, download addresses,
// and the whole exchange against a local HTTPS server on loopback.
#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "file_modes.h"
#include "firmwarecheck.h"
#include "https_test_server.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

// Registering Result as a meta-type lets QSignalSpy store the argument of FirmwareCheck::finished
// and lets the data tables below carry Result columns. initTestCase also calls qRegisterMetaType
// so the type is known when the tests run.
Q_DECLARE_METATYPE(FirmwareCheck::Result)

namespace {

using Result = FirmwareCheck::Result;

// The virtual controller's identity.
const FirmwareIdentity kPad{0x0A5108, 0x01020007, 0x000100};
// The upgrade program the server hands out is 50 repeats of a 19-byte phrase, 950 bytes in all.
// That is far below the 64 KiB caps used below, so only the tests that make bigger bodies on
// purpose hit a limit.
const QByteArray kProgram = QByteArray("MZ upgrade program ").repeated(50);

// Builds the service's JSON answer by plain concatenation rather than QJsonDocument, so tests can
// put malformed or hostile values in verbatim. Nothing is escaped. extra is spliced in after the
// url member and must bring its own leading comma, as in ",\"sha256\":\"...\"".
QByteArray info(const QByteArray& version, const QByteArray& url = "t8air/upgrade.exe", const QByteArray& extra = "")
{
    return "{\"code\":0,\"data\":{\"project\":\"676104\",\"version\":\"" + version + "\",\"url\":\"" + url + "\"" +
           extra + "}}";
}

// Returns the SHA-256 digest as 64 lowercase hex characters, the text form the tests put into the
// answer's sha256 member.
QByteArray sha256(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

} // namespace

// Drives FirmwareCheck against one HttpsTestServer on loopback, started once in initTestCase.
// init() gives each test function a cleared server and a fresh download folder. The pure helpers
// (request body, version text, comparison and parsing, URL and endpoint building) are called
// directly. Whole exchanges go through run(), one step at a time: checkVersion first, then
// download.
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
    void notConfiguredSendsNothing();
    void secondCheckWhileBusyRefused();
    void everyAnswerIsCapped_data();
    void everyAnswerIsCapped();
    void onlyAWhole200IsADownload_data();
    void onlyAWhole200IsADownload();
    void savedUnderItsOwnName_data();
    void savedUnderItsOwnName();
    void deadlines_data();
    void deadlines();
    void cancelEndsTheDownload();
    void downloadRedirectsStayInTheFolder_data();
    void downloadRedirectsStayInTheFolder();
    void checksumRequired_data();
    void checksumRequired();
    void writeFailuresKeepNothing_data();
    void writeFailuresKeepNothing();

private:
    // Runs one step and returns its outcome (bounded wait).
    Result run(FirmwareCheck& check, const std::function<bool()>& step);
    // The version query goes to the base plus /api, which is why the query route is
    // "/api/user/firmware/last". Download paths resolve under the base plus /files/.
    FirmwareEndpoints serviceEndpoints() const
    {
        return makeFirmwareEndpoints(server.base() + "/api", server.base() + "/files/");
    }
    // Every FirmwareCheck is set up this way before its first step. The trusting SSL configuration
    // is what lets it reach the test server; untrustedCertificateRefused leaves it out on purpose.
    // The checksum requirement is switched off so rows without a sha256 member behave the same on
    // every system.
    void prepare(FirmwareCheck& check) const
    {
        check.setSslConfiguration(server.trustingConfiguration());
        check.setDownloadFolder(downloads->path());
        check.setChecksumRequired(false);   // on every system alike; checksumRequired() tests it
    }
    // Lists only files, hidden ones included, so a leftover hidden temporary file would make a
    // comparison fail. Folders are not listed.
    QStringList downloaded() const { return QDir(downloads->path()).entryList(QDir::Files | QDir::Hidden); }
    // The service offers a newer version at files/<path>.
    void offer(const QByteArray& path, const QByteArray& extra = "")
    {
        // The offered version 01020008 is one above kPad's 01020007, so checkVersion answers
        // UpdateAvailable for every path that passes the path checks.
        server.route("/api/user/firmware/last", [path, extra](const HttpsTestServer::Request&) {
            return HttpsTestServer::Response{200, info("01020008", path, extra)};
        });
    }
    // No checksum is advertised here; the tests that need one add it through offer()'s extra
    // argument.
    void serveProgram(const QByteArray& path)
    {
        server.route(path, [](const HttpsTestServer::Request&) { return HttpsTestServer::Response{200, kProgram}; });
    }
    // A file of the user's in the download folder.
    void plant(const QString& name, const QByteArray& content)
    {
        // A QVERIFY failing inside this void helper records the failure and returns from the
        // helper only. The calling test carries on and fails later at its own checks.
        QFile f(QDir(downloads->path()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), qint64(content.size()));
    }
    QByteArray contentOf(const QString& name) const
    {
        QFile f(QDir(downloads->path()).filePath(name));
        // The "<missing>" marker makes an absent file compare unequal even to an expected empty
        // content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Shared by all tests; clear() in init resets its routes and the counters the tests read
    // (requests, count(), completeAnswers, abandonedAnswers).
    HttpsTestServer server;
    // Replaced in init, which deletes the previous temporary folder together with whatever a test
    // left in it.
    std::unique_ptr<QTemporaryDir> downloads;
};

void FirmwareCheckTest::initTestCase()
{
    qRegisterMetaType<FirmwareCheck::Result>();
    QString why;
    // Without a running server none of the exchange tests can work, so a failure here reports the
    // reason start() gives.
    QVERIFY2(server.start(&why), qPrintable(why));
}

void FirmwareCheckTest::init()
{
    // Clearing before each test means checks such as server.requests.size() == 1 count only the
    // current test's requests.
    server.clear();
    downloads = std::make_unique<QTemporaryDir>();
    QVERIFY(downloads->isValid());
}

// The spy is attached before step() runs, so a finished signal is caught whenever it comes. Both a
// refused step and 30 s without an outcome return NotConfigured; only the logged warning tells
// these apart from a reported NotConfigured.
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
    // Takes the first emission only; argument 0 of finished is the Result.
    return spy.takeFirst().at(0).value<Result>();
}

// Each identity field is written as zero-padded lowercase hex: six digits for project and
// hardware, eight for version. The keys appear in alphabetical order. For example, 0x000100
// becomes "000100" and 0 becomes "00000000".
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
    // The braces fill the identity in the order project, version, hardware, the same order as
    // kPad.
    QCOMPARE(firmwareRequestBody({project, version, hardware}), body);
}

void FirmwareCheckTest::versionText()
{
    // Unlike the request body, version text is uppercase: 0xABCDEF01 gives "ABCDEF01". It is
    // always eight digits, so 0 gives "00000000".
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
    // The service's 0x80000000 is above 0x7FFFFFFF only when compared unsigned; as signed it would
    // be negative and lose.
    QTest::newRow("service high bit") << 0x80000000u << 0x7FFFFFFFu << true;
}

void FirmwareCheckTest::newer()
{
    QFETCH(quint32, latest);
    QFETCH(quint32, current);
    QFETCH(bool, newer);
    QCOMPARE(firmwareIsNewer(latest, current), newer);
}

// Accepted: an optional 0x prefix and surrounding spaces. Refused: empty text, non-hex characters,
// a sign, and anything over 32 bits. "123456789" has nine digits, which is more than 0xFFFFFFFF
// can hold.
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
    // The parsed value is checked only on success; after a refusal, what was written to parsed is
    // not a promise.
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
    // A refused path yields an empty QUrl, whose toString() is the empty string in the table.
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
    // The answer carries the true digest of kProgram, so this run exercises the verified path as
    // well as the download.
    server.route("/api/user/firmware/last", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020008", "t8air/upgrade.exe", ",\"sha256\":\"" + sha256(kProgram) + "\"")};
    });
    server.route("/files/t8air/upgrade.exe", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, kProgram};
    });
    FirmwareCheck check;
    prepare(check);
    // checkVersion only asks: it records the latest version and the download URL but fetches
    // nothing, as the single request and the empty folder below show.
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpdateAvailable);
    QCOMPARE(check.latestVersion(), 0x01020008u);
    QCOMPARE(check.downloadUrl().toString(), server.base() + "/files/t8air/upgrade.exe");
    QCOMPARE(server.requests.size(), 1);
    const HttpsTestServer::Request asked = server.requests.first();
    // The identity travels as a JSON POST body, byte for byte what firmwareRequestBody builds.
    QCOMPARE(asked.method, QByteArray("POST"));
    QCOMPARE(asked.contentType, QByteArray("application/json"));
    QCOMPARE(asked.body, firmwareRequestBody(kPad));
    QVERIFY(downloaded().isEmpty());

    // A second run on the same object, which must be idle again after the first finished.
    QCOMPARE(run(check, [&] { return check.download(); }), Result::Downloaded);
    // Only the last path segment names the file, so "t8air/upgrade.exe" lands flat in the folder
    // as "upgrade.exe" with no t8air subfolder.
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
    // 01020007 equals kPad's version, and equal counts as up to date.
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpToDate);
    // With nothing newer known, download() refuses at once; the request count staying at one shows
    // nothing was fetched.
    QVERIFY(!check.download());
    QCOMPARE(server.requests.size(), 1);
}

// Every row is served with status 200, so any outcome other than success comes from the body
// alone.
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
    // The version must be a JSON string; a JSON number is refused.
    QTest::newRow("version a number") << QByteArray(R"({"data":{"version":16908296,"url":"u.exe"}})") << Result::BadInfo;
    QTest::newRow("climbing path") << info("01020008", "../upgrade.exe") << Result::BadInfo;
    QTest::newRow("absolute path") << info("01020008", "/upgrade.exe") << Result::BadInfo;
    QTest::newRow("other host") << info("01020008", "https://evil.example/upgrade.exe") << Result::BadInfo;
    QTest::newRow("no path") << info("01020008", "") << Result::BadInfo;
    // A sha256 member that is not a full digest makes the whole answer bad, even though the
    // version is newer.
    QTest::newRow("bad checksum text") << info("01020008", "upgrade.exe", ",\"sha256\":\"abc\"") << Result::BadInfo;
    // 200 KiB of spaces is not JSON and is refused like the over-long answer in
    // everyAnswerIsCapped.
    QTest::newRow("endless answer") << QByteArray(200 * 1024, ' ') << Result::BadInfo;
    // Set against the "no path" row: a missing url is refused only when an update is on offer. An
    // older version without one is simply up to date.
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
    // After any bad answer no download is possible, and the request count shows nothing more was
    // sent.
    QVERIFY(!check.download());
    QCOMPARE(server.requests.size(), 1);
}

void FirmwareCheckTest::httpErrorIsServerError()
{
    server.route("/api/user/firmware/last", [](const HttpsTestServer::Request&) {
        // The body would be a valid newer offer, yet status 500 alone makes this ServerError.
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
    // Port 0 lets the system pick a free port. Closing the probe right away leaves the port with
    // no listener, so the connection is refused.
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    const QString down = QStringLiteral("https://127.0.0.1:%1").arg(port);
    FirmwareCheck check;
    prepare(check);
    // The /f/ download base is never reached; the query fails first.
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, makeFirmwareEndpoints(down, down + "/f/")); }),
             Result::ServerError);
}

void FirmwareCheckTest::untrustedCertificateRefused()
{
    server.route("/api/user/firmware/last", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020008")};
    });
    // Without prepare() there is no trusting SSL configuration; only the download folder is set.
    FirmwareCheck check;   // Qt's default trust only
    check.setDownloadFolder(downloads->path());
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::ServerError);
    // The route count of zero shows the exchange ends at the TLS handshake, before the server
    // reads any request.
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
    // Only rows holding %1 get the port; QString::arg on a string without a placeholder prints a
    // warning.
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
    // The /api2 route is hit once when the redirect is followed and never when it is refused, so a
    // refused redirect is not requested at all.
    QCOMPARE(server.count("/api2/user/firmware/last"), result == Result::UpToDate ? 1 : 0);
}

void FirmwareCheckTest::checksumMismatchKeepsNothing()
{
    server.route("/api/user/firmware/last", [](const HttpsTestServer::Request&) {
        // The advertised digest is that of another content, so the 950 bytes that arrive cannot
        // match it.
        return HttpsTestServer::Response{200, info("01020008", "upgrade.exe", ",\"sha256\":\"" + sha256("other") + "\"")};
    });
    server.route("/files/upgrade.exe", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, kProgram};
    });
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpdateAvailable);
    QCOMPARE(run(check, [&] { return check.download(); }), Result::ChecksumMismatch);
    // The program was fetched exactly once; the mismatch is found after the transfer, not by
    // refusing to start it.
    QCOMPARE(server.count("/files/upgrade.exe"), 1);
    QVERIFY(check.savedFile().isEmpty());
    // Neither the final file nor any temporary file is left behind.
    QCOMPARE(downloaded(), QStringList());   // no file, no temporary file
}

void FirmwareCheckTest::notConfiguredSendsNothing()
{
    FirmwareCheck check;
    prepare(check);
    // Neither call reaches a server: empty strings and plain http both stop before any request is
    // made.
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
    // The first call starts the query and returns true while the exchange is still running.
    QVERIFY(check.checkVersion(kPad, serviceEndpoints()));
    QVERIFY(check.busy());
    // A second call while busy returns false. It sends no request and emits no finished of its
    // own.
    QVERIFY(!check.checkVersion(kPad, serviceEndpoints()));
    QVERIFY(spy.wait(30000));
    QVERIFY(!check.busy());
    // Waits briefly after the first outcome to give a stray second emission time to arrive before
    // the count is checked.
    QTest::qWait(50);   // nothing else arrives
    QCOMPARE(spy.size(), 1);
    QCOMPARE(server.requests.size(), 1);
}

// Rows with query set cap the version answer; the others cap the download. "announced" chooses
// between sending the true Content-Length and sending none.
void FirmwareCheckTest::everyAnswerIsCapped_data()
{
    QTest::addColumn<bool>("query");       // else the download
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("announced");   // the true length in Content-Length
    QTest::addColumn<Result>("result");
    QTest::newRow("query 200") << true << 200 << false << Result::BadInfo;
    QTest::newRow("query 404") << true << 404 << false << Result::ServerError;
    QTest::newRow("query 404 announced") << true << 404 << true << Result::ServerError;
    QTest::newRow("query 206") << true << 206 << false << Result::ServerError;
    QTest::newRow("download 200") << false << 200 << false << Result::TooLarge;
    QTest::newRow("download 200 announced") << false << 200 << true << Result::TooLarge;
    QTest::newRow("download 404") << false << 404 << false << Result::ServerError;
    QTest::newRow("download 404 announced") << false << 404 << true << Result::ServerError;
    QTest::newRow("download 206") << false << 206 << false << Result::ServerError;
    QTest::newRow("download 500") << false << 500 << false << Result::ServerError;
}

void FirmwareCheckTest::everyAnswerIsCapped()
{
    QFETCH(bool, query);
    QFETCH(int, status);
    QFETCH(bool, announced);
    QFETCH(Result, result);
    // Far more than the caps and than loopback's socket buffers can hold,
    // so the answer is written to its end only if the client takes it all.
    auto endless = [status, announced](const HttpsTestServer::Request&) {
        HttpsTestServer::Response r{status, {}};
        // 64 MiB of filler is far past both the 64 KiB download cap and the loopback buffers, so
        // the server reaches the end only if the client reads it all.
        r.filler = 64 * 1024 * 1024;
        r.omitLength = !announced;
        return r;
    };
    if (query) {
        server.route("/api/user/firmware/last", endless);
    } else {
        // In download rows the query answer is an ordinary offer, so the query itself succeeds.
        offer("upgrade.exe");
        server.route("/files/upgrade.exe", endless);
    }
    FirmwareCheck check;
    prepare(check);
    // Cap of 64 KiB: a 200 answer over it, with or without a length, ends as TooLarge. Any other
    // status ends as ServerError.
    check.setMaxDownloadSize(64 * 1024);
    const Result asked = run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); });
    QCOMPARE(asked, query ? result : Result::UpdateAvailable);
    if (!query)
        QCOMPARE(run(check, [&] { return check.download(); }), result);
    // completeAnswers counts answers the server wrote to their end. In query rows it is zero, and
    // in download rows it is one, the small offer, so the oversized body was never read whole.
    // This holds for error bodies too.
    QCOMPARE(server.completeAnswers, query ? 0 : 1);   // only the version answer was taken whole
    QVERIFY(check.savedFile().isEmpty());
    QCOMPARE(downloaded(), QStringList());
}

void FirmwareCheckTest::onlyAWhole200IsADownload_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<qint64>("claimed");   // Content-Length sent, -1: the true one
    QTest::addColumn<QByteArray>("location");
    QTest::newRow("204 no content") << 204 << QByteArray() << qint64(-1) << QByteArray();
    // A partial content answer is not a download, even though its bytes are a true prefix of
    // kProgram.
    QTest::newRow("206 part") << 206 << kProgram.left(100) << qint64(-1) << QByteArray();
    QTest::newRow("304 not modified") << 304 << QByteArray() << qint64(-1) << QByteArray();
    QTest::newRow("203 from a proxy") << 203 << kProgram << qint64(-1) << QByteArray();
    QTest::newRow("404 with a body") << 404 << kProgram << qint64(-1) << QByteArray();
    QTest::newRow("500") << 500 << QByteArray("oops") << qint64(-1) << QByteArray();
    QTest::newRow("302 nowhere") << 302 << QByteArray() << qint64(-1) << QByteArray();
    // Content-Length claims all 950 bytes, but only the first 100 are sent.
    QTest::newRow("200 cut short") << 200 << kProgram.left(100) << qint64(kProgram.size()) << QByteArray();
    // The redirect points back at the same path, so following it never ends in a body.
    QTest::newRow("redirect loop") << 302 << QByteArray() << qint64(-1) << QByteArray("/files/upgrade.exe");
}

void FirmwareCheckTest::onlyAWhole200IsADownload()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(qint64, claimed);
    QFETCH(QByteArray, location);
    offer("upgrade.exe");
    server.route("/files/upgrade.exe", [=](const HttpsTestServer::Request&) {
        HttpsTestServer::Response r{status, body};
        r.claimedLength = claimed;
        if (!location.isEmpty())
            r.headers << qMakePair(QByteArray("Location"), location);
        return r;
    });
    const QByteArray mine = "the user's own file";
    // The user's file already has the name the download would take. After the failed download it
    // must still be there with its own content, and no other file may appear.
    plant("upgrade.exe", mine);
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpdateAvailable);
    QCOMPARE(run(check, [&] { return check.download(); }), Result::ServerError);
    QVERIFY(check.savedFile().isEmpty());
    QCOMPARE(downloaded(), QStringList{"upgrade.exe"});
    QCOMPARE(contentOf("upgrade.exe"), mine);
}

// In every row the saved name is "upgrade.exe", whatever the server calls its file. When that name
// is taken, " (n)" goes before the extension, starting at 2: with "upgrade.exe" and "upgrade
// (2).exe" present, the result is "upgrade (3).exe". A folder or a dangling link counts as taken
// just like a file.
void FirmwareCheckTest::savedUnderItsOwnName_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QStringList>("present");   // files of the user's; "name/" a folder, "name>" a dangling link
    QTest::addColumn<QString>("file");
    QTest::newRow("named by the server") << QByteArray("t8/T8Air_upgrade_1.2.8.exe") << QStringList() << "upgrade.exe";
    QTest::newRow("the user's notes") << QByteArray("t8/notes.txt") << QStringList{"notes.txt"} << "upgrade.exe";
    QTest::newRow("hidden name") << QByteArray("t8/.profile") << QStringList{".profile"} << "upgrade.exe";
    QTest::newRow("taken") << QByteArray("upgrade.exe") << QStringList{"upgrade.exe"} << "upgrade (2).exe";
    QTest::newRow("taken twice") << QByteArray("upgrade.exe") << QStringList{"upgrade.exe", "upgrade (2).exe"}
                                 << "upgrade (3).exe";
    QTest::newRow("a folder") << QByteArray("upgrade.exe") << QStringList{"upgrade.exe/"} << "upgrade (2).exe";
    QTest::newRow("a dangling link") << QByteArray("upgrade.exe") << QStringList{"upgrade.exe>"} << "upgrade (2).exe";
}

void FirmwareCheckTest::savedUnderItsOwnName()
{
    QFETCH(QByteArray, path);
    QFETCH(QStringList, present);
    QFETCH(QString, file);
    offer(path);
    serveProgram("/files/" + path);
    QDir folder(downloads->path());
    QTemporaryDir elsewhere;
    QStringList files;
    for (const QString& entry : present) {
        if (entry.endsWith('/')) {
            QVERIFY(folder.mkdir(entry.chopped(1)));
        } else if (entry.endsWith('>')) {
            QVERIFY(QFile::link(QDir(elsewhere.path()).filePath("target"), folder.filePath(entry.chopped(1))));
        } else {
            plant(entry, entry.toUtf8());
            files << entry;
        }
    }
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpdateAvailable);
    QCOMPARE(run(check, [&] { return check.download(); }), Result::Downloaded);
    QCOMPARE(check.savedFile(), folder.filePath(file));
    QCOMPARE(contentOf(file), kProgram);
    // Every planted file still holds its own name as content, so none was overwritten.
    for (const QString& mine : files)
        QCOMPARE(contentOf(mine), mine.toUtf8());
    // Exactly one new entry, the saved program; a leftover temporary file would make the count one
    // higher.
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
             present.size() + 1);
    QVERIFY(!QFileInfo::exists(QDir(elsewhere.path()).filePath("target")));
}

void FirmwareCheckTest::deadlines_data()
{
    QTest::addColumn<bool>("query");
    QTest::newRow("version query") << true;
    QTest::newRow("download") << false;
}

void FirmwareCheckTest::deadlines()
{
    QFETCH(bool, query);
    // One byte every 20 ms keeps the inactivity time-out quiet for ever.
    auto drip = [](const HttpsTestServer::Request&) {
        // At 20 ms per byte, the 10000 spaces alone take over 200 s, while bytes arrive often
        // enough to keep an inactivity timer quiet. Only a whole-exchange deadline can end it.
        HttpsTestServer::Response r{200, info("01020008", "upgrade.exe") + QByteArray(10000, ' ')};
        r.dripMs = 20;
        return r;
    };
    if (query) {
        server.route("/api/user/firmware/last", drip);
    } else {
        offer("upgrade.exe");
        server.route("/files/upgrade.exe", drip);
    }
    FirmwareCheck check;
    prepare(check);
    // In download rows the query is an ordinary offer; the long query deadline keeps it out of the
    // way while the 300 ms download deadline is tested.
    check.setQueryDeadline(query ? 300 : 60000);
    check.setDownloadDeadline(300);
    const Result asked = run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); });
    QCOMPARE(asked, query ? Result::TimedOut : Result::UpdateAvailable);
    if (!query)
        QCOMPARE(run(check, [&] { return check.download(); }), Result::TimedOut);
    // After TimedOut the object is idle again.
    QVERIFY(!check.busy());
    // The server sees the client leave mid-answer: the connection is closed, not left dripping.
    QTRY_COMPARE_WITH_TIMEOUT(server.abandonedAnswers, 1, 10000);
    QCOMPARE(downloaded(), QStringList());
}

void FirmwareCheckTest::cancelEndsTheDownload()
{
    offer("upgrade.exe");
    server.route("/files/upgrade.exe", [](const HttpsTestServer::Request&) {
        HttpsTestServer::Response r{200, kProgram};
        r.dripMs = 20;
        return r;
    });
    FirmwareCheck check;
    prepare(check);
    // cancel() returns false when no exchange is running.
    QVERIFY(!check.cancel());   // nothing to cancel
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpdateAvailable);
    QSignalSpy spy(&check, &FirmwareCheck::finished);
    QVERIFY(check.download());
    // Waits until the server has the request, so cancel() hits a running transfer.
    QTRY_COMPARE_WITH_TIMEOUT(server.count("/files/upgrade.exe"), 1, 10000);
    QVERIFY(check.cancel());
    // cancel() does not emit finished from inside the call; Cancelled arrives later through the
    // event loop.
    QCOMPARE(spy.size(), 0);   // the outcome comes later, as every outcome does
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.takeFirst().at(0).value<Result>(), Result::Cancelled);
    QVERIFY(!check.busy());
    QVERIFY(check.savedFile().isEmpty());
    QCOMPARE(downloaded(), QStringList());
    // The dripping answer is abandoned, so the transfer really stopped.
    QTRY_COMPARE_WITH_TIMEOUT(server.abandonedAnswers, 1, 10000);
}

// A download redirect is followed only to a path under /files/ on the same origin and without a
// query, and each hop is checked. In "second hop leaves", the first hop stays inside but the
// second points to /elsewhere and is refused.
void FirmwareCheckTest::downloadRedirectsStayInTheFolder_data()
{
    QTest::addColumn<QByteArray>("location");   // %1: the server's port
    QTest::addColumn<Result>("result");
    QTest::newRow("inside") << QByteArray("/files/v2/upgrade.exe") << Result::Downloaded;
    QTest::newRow("inside, absolute") << QByteArray("https://127.0.0.1:%1/files/v2/upgrade.exe") << Result::Downloaded;
    QTest::newRow("same host, outside") << QByteArray("/elsewhere/upgrade.exe") << Result::ServerError;
    QTest::newRow("climbs") << QByteArray("/files/../elsewhere/upgrade.exe") << Result::ServerError;
    QTest::newRow("climbs encoded") << QByteArray("/files/%2e%2e/elsewhere/upgrade.exe") << Result::ServerError;
    QTest::newRow("sibling folder") << QByteArray("/files2/upgrade.exe") << Result::ServerError;
    QTest::newRow("relative, climbs") << QByteArray("../elsewhere/upgrade.exe") << Result::ServerError;
    QTest::newRow("with a query") << QByteArray("/files/v2/upgrade.exe?x=1") << Result::ServerError;
    QTest::newRow("other host") << QByteArray("https://localhost:%1/files/v2/upgrade.exe") << Result::ServerError;
    QTest::newRow("second hop leaves") << QByteArray("/files/hop/upgrade.exe") << Result::ServerError;
}

void FirmwareCheckTest::downloadRedirectsStayInTheFolder()
{
    QFETCH(QByteArray, location);
    QFETCH(Result, result);
    // Only the absolute rows contain %1; in the others replace() changes nothing.
    location.replace("%1", QByteArray::number(server.serverPort()));
    auto redirect = [](const QByteArray& to) {
        return [to](const HttpsTestServer::Request&) {
            HttpsTestServer::Response r{302, {}};
            r.headers << qMakePair(QByteArray("Location"), to);
            return r;
        };
    };
    offer("upgrade.exe");
    server.route("/files/upgrade.exe", redirect(location));
    server.route("/files/hop/upgrade.exe", redirect("/elsewhere/upgrade.exe"));
    // The program is also served at the outside paths, so a followed redirect there would succeed.
    // The zero count at 721 proves they were never requested.
    for (const char* path : {"/files/v2/upgrade.exe", "/elsewhere/upgrade.exe", "/files2/upgrade.exe"})
        serveProgram(path);
    FirmwareCheck check;
    prepare(check);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpdateAvailable);
    QCOMPARE(run(check, [&] { return check.download(); }), result);
    QCOMPARE(server.count("/elsewhere/upgrade.exe") + server.count("/files2/upgrade.exe"), 0);
    QCOMPARE(downloaded(), result == Result::Downloaded ? QStringList{"upgrade.exe"} : QStringList());
}

// With the requirement on and no sum advertised, checkVersion itself answers NoChecksum and
// download() is then refused. verified() is true only when a sum was given and the program matched
// it.
void FirmwareCheckTest::checksumRequired_data()
{
    QTest::addColumn<bool>("required");
    QTest::addColumn<QByteArray>("sum");   // empty: the service names none
    QTest::addColumn<Result>("asked");
    QTest::addColumn<Result>("fetched");
    QTest::addColumn<bool>("verified");
    // The fetched column is not used in this row, because download() is refused rather than run.
    QTest::newRow("required, none") << true << QByteArray() << Result::NoChecksum << Result::NotConfigured << false;
    QTest::newRow("required, matching") << true << sha256(kProgram) << Result::UpdateAvailable << Result::Downloaded
                                        << true;
    QTest::newRow("required, other") << true << sha256("else") << Result::UpdateAvailable
                                     << Result::ChecksumMismatch << false;
    QTest::newRow("not required, none") << false << QByteArray() << Result::UpdateAvailable << Result::Downloaded
                                        << false;
    QTest::newRow("not required, matching") << false << sha256(kProgram) << Result::UpdateAvailable
                                            << Result::Downloaded << true;
}

void FirmwareCheckTest::checksumRequired()
{
    QFETCH(bool, required);
    QFETCH(QByteArray, sum);
    QFETCH(Result, asked);
    QFETCH(Result, fetched);
    QFETCH(bool, verified);
    offer("upgrade.exe", sum.isEmpty() ? QByteArray() : ",\"sha256\":\"" + sum + "\"");
    serveProgram("/files/upgrade.exe");
    FirmwareCheck check;
#ifdef Q_OS_WIN
    // Here the requirement is on by default, before prepare() turns it off.
    QVERIFY(check.checksumRequired());   // there the program is started
#endif
    prepare(check);
    // Set after prepare(), which switched it off, so each row decides it.
    check.setChecksumRequired(required);
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), asked);
    // Only an UpdateAvailable answer permits a download; otherwise download() must refuse at once.
    if (asked == Result::UpdateAvailable)
        QCOMPARE(run(check, [&] { return check.download(); }), fetched);
    else
        QVERIFY(!check.download());
    QCOMPARE(check.verified(), verified);
    QCOMPARE(server.count("/files/upgrade.exe"), asked == Result::UpdateAvailable ? 1 : 0);
}

// The download cannot be written: the outcome is WriteFailed, writeError()
// names the file or folder and the reason, and nothing of the download is
// left behind.
void FirmwareCheckTest::writeFailuresKeepNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");   // in writeError()
    // reason is matched as a substring of writeError(). Each row's text names either the folder
    // problem or the file "upgrade.exe" followed by its reason.
    QTest::newRow("no folder can be made there") << "folder under a file" << "cannot make the folder";
    QTest::newRow("a folder the user cannot write") << "read-only folder" << "upgrade.exe: ";
    QTest::newRow("a short write") << "file size limit" << "upgrade.exe: ";
    QTest::newRow("the final commit fails") << "name taken while downloading" << "upgrade.exe: ";
}

void FirmwareCheckTest::writeFailuresKeepNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    // Larger than the file size limit below, written in pieces; dripped
    // (a small one) where the name is taken away while it comes.
    const bool drip = fault == QLatin1String("name taken while downloading");
    // The large program is 40000 repeats of 25 bytes, 1,000,000 bytes, well past the 64 KiB file
    // size limit below. The dripped row uses the 950-byte kProgram so the drip ends in seconds.
    const QByteArray program = drip ? kProgram : QByteArray("MZ large upgrade program ").repeated(40000);
    offer("upgrade.exe", ",\"sha256\":\"" + sha256(program) + "\"");
    server.route("/files/upgrade.exe", [&](const HttpsTestServer::Request&) {
        HttpsTestServer::Response r{200, program};
        if (drip)
            r.dripMs = 2;   // time to take the name away before the end
        return r;
    });
    QDir folder(downloads->path());
    FirmwareCheck check;
    prepare(check);
    if (fault == QLatin1String("folder under a file")) {
        plant(QStringLiteral("a file"), "x");
        // The folder must go under a regular file, so it cannot be created; this row expects
        // "cannot make the folder".
        check.setDownloadFolder(folder.filePath(QStringLiteral("a file/upgrades")));
    }
    QCOMPARE(run(check, [&] { return check.checkVersion(kPad, serviceEndpoints()); }), Result::UpdateAvailable);

    Result result = Result::NotConfigured;
    if (fault == QLatin1String("read-only folder")) {
        // Mode 0500 leaves the owner read and search rights but no write.
        QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0500) == 0);
        // Refused what the mode refuses, also as root.
        kpad::test::FileModesApply modes;
        result = run(check, [&] { return check.download(); });
        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    } else if (fault == QLatin1String("file size limit")) {
        rlimit saved{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &saved) == 0);
        rlimit small = saved;
        // Only the soft limit is lowered, to 64 KiB, and the saved limits are put back afterwards.
        small.rlim_cur = 64 * 1024;
        // Past the limit a write fails with EFBIG instead of ending the process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        result = run(check, [&] { return check.download(); });
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    } else if (fault == QLatin1String("name taken while downloading")) {
        QSignalSpy spy(&check, &FirmwareCheck::finished);
        QVERIFY(check.download());
        QTRY_COMPARE_WITH_TIMEOUT(server.count("/files/upgrade.exe"), 1, 10000);
        // The empty file that holds the name becomes a folder with something in it.
        QVERIFY(folder.remove(QStringLiteral("upgrade.exe")));
        QVERIFY(folder.mkpath(QStringLiteral("upgrade.exe/inside")));
        // At 2 ms per byte, 950 bytes take about 2 s; 60 s leaves ample room.
        QVERIFY(spy.wait(60000));
        result = spy.takeFirst().at(0).value<Result>();
    } else {
        result = run(check, [&] { return check.download(); });
    }
    QCOMPARE(result, Result::WriteFailed);
    QVERIFY2(check.writeError().contains(reason), qPrintable(check.writeError()));
    QVERIFY(check.savedFile().isEmpty());
    QStringList left = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // "a file" exists only in the folder-under-a-file row, where it is the user's and not part of
    // the download.
    left.removeAll(QStringLiteral("a file"));              // the user's
    if (fault == QLatin1String("name taken while downloading"))
        QCOMPARE(left, QStringList{"upgrade.exe"});         // the user's folder, untouched
    else
        QCOMPARE(left, QStringList());
    // The folder that took the name still holds exactly "inside", so the failed commit did not
    // write into it or replace it.
    if (fault == QLatin1String("name taken while downloading"))
        QCOMPARE(QDir(folder.filePath(QStringLiteral("upgrade.exe"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{"inside"});
}

// A QCoreApplication is enough: the tests need an event loop for the network, but no GUI.
QTEST_GUILESS_MAIN(FirmwareCheckTest)
#include "tst_firmwarecheck.moc"
