// Firmware check: asks the firmware information service whether newer
// firmware exists for the attached controller, and fetches the vendor's
// upgrade program into the user's download folder.
//
// Safety rules: both addresses come from user.ini and must be HTTPS (unset,
// nothing is requested); certificates are verified by Qt and SSL errors are
// never ignored; redirects are followed only to the same scheme, host and
// port; the download address is the configured base plus a relative path
// that may not leave it; the file is written through QSaveFile, bounded in
// size, and discarded when the service named a SHA-256 it does not match.
// Starting the program is left to the caller.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

// user.ini keys of the two addresses: the information service (its request
// path "user/firmware/last" is appended) and the download storage base.
extern const char* const kFirmwareServiceSetting;
extern const char* const kFirmwareDownloadSetting;

struct FirmwareIdentity {
    quint32 project = 0;          // 24 bit
    quint32 version = 0;          // 32 bit
    quint32 hardwareVersion = 0;  // 24 bit
};

// The controller's identity through getUSBVerify(selector); for selector 1 the
// old query stands in when the version is 0. All zeros without a controller.
// Blocks for the library's exchange: call it through runBlockingTask.
FirmwareIdentity readFirmwareIdentity(int selector = 1);

// "01020007": eight upper-case hexadecimal digits, as the settings popup shows.
QString firmwareVersionText(quint32 version);

// Compact JSON {"project","hardwareVersion","version"} in lower-case hex (6, 6, 8 digits).
QByteArray firmwareRequestBody(const FirmwareIdentity& id);

// Unsigned comparison: a version with its high bit set is a large number.
constexpr bool firmwareIsNewer(quint32 latest, quint32 current) { return latest > current; }

// The service's "version" text as a number; false for anything but 1-8
// hexadecimal digits (an optional "0x" allowed).
bool parseFirmwareVersion(const QString& text, quint32* version);

// base + relativePath, or an invalid URL when the path is empty, absolute,
// names a scheme or host, climbs with "..", carries a backslash, a control
// character, a query or a fragment, or the result leaves the base.
QUrl firmwareDownloadUrl(const QUrl& base, const QString& relativePath);

struct FirmwareEndpoints {
    QUrl service;       // https://host[:port][/prefix]
    QUrl downloadBase;  // https://host[:port]/folder/ (ends in "/")
    bool configured() const { return service.isValid() && downloadBase.isValid(); }
};
// Both addresses from user.ini; an address that is empty, not absolute HTTPS
// or carries user information, a query or a fragment stays invalid.
FirmwareEndpoints storedFirmwareEndpoints();
FirmwareEndpoints makeFirmwareEndpoints(const QString& service, const QString& downloadBase);

// One check at a time: checkVersion(), and after UpdateAvailable, download().
// Every outcome arrives through finished(), never from inside the call that
// started the step. GUI thread.
class FirmwareCheck : public QObject {
    Q_OBJECT
public:
    enum class Result {
        NotConfigured,     // no request was made
        ServerError,       // network, TLS, HTTP status or a refused redirect
        BadInfo,           // not JSON, too long, no "data", bad version, checksum or download path
        UpToDate,
        UpdateAvailable,   // latestVersion(), downloadUrl() are set
        Downloaded,        // savedFile() is set
        TooLarge,          // the download passed maxDownloadSize; nothing kept
        ChecksumMismatch,  // nothing kept
        WriteFailed,       // the download folder could not be written
    };
    Q_ENUM(Result)

    explicit FirmwareCheck(QObject* parent = nullptr);
    ~FirmwareCheck() override;

    // Tests trust their own certificate here; nothing else changes it.
    void setSslConfiguration(const QSslConfiguration& configuration) { ssl = configuration; }
    // Default: the user's download folder.
    void setDownloadFolder(const QString& folder) { downloadDir = folder; }
    QString downloadFolder() const { return downloadDir; }
    void setMaxDownloadSize(qint64 bytes) { maxBytes = bytes; }
    // No data for this long ends a request as a server error.
    void setTransferTimeout(int milliseconds) { timeoutMs = milliseconds; }

    // A request is under way.
    bool busy() const { return reply != nullptr; }

    // Asks the service; false (and nothing happens) while busy.
    bool checkVersion(const FirmwareIdentity& id, const FirmwareEndpoints& endpoints);
    // Fetches the program named by the last UpdateAvailable; false while busy
    // or when there is nothing to fetch.
    bool download();

    quint32 latestVersion() const { return latest; }
    QUrl downloadUrl() const { return fileUrl; }
    QString expectedSha256() const { return sha256; }   // lower-case hex, or empty
    QString savedFile() const { return saved; }

signals:
    void finished(FirmwareCheck::Result result);

private:
    QNetworkReply* send(const QUrl& url, const QByteArray* body);
    void allowRedirect(const QUrl& target);
    void infoFinished();
    void downloadData();
    void downloadDone();
    void finish(Result result);

    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    QString downloadDir;
    qint64 maxBytes = 64 * 1024 * 1024;
    int timeoutMs = 20000;

    std::unique_ptr<QNetworkAccessManager> manager;   // one per check
    QNetworkReply* reply = nullptr;                    // the request under way
    QUrl origin;                                       // where redirects may go
    bool redirectRefused = false;
    bool infoTooLarge = false;
    FirmwareEndpoints endpoints;
    quint32 currentVersion = 0;                        // the controller's, as sent

    quint32 latest = 0;
    QUrl fileUrl;
    QString sha256;
    QString saved;
    std::unique_ptr<QSaveFile> file;
    std::unique_ptr<QCryptographicHash> hash;
    qint64 received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
};
