// Firmware check: asks the firmware information service whether newer
// firmware exists for the attached controller, and fetches the vendor's
// upgrade program into the user's download folder.
//
// Safety rules: both addresses come from user.ini and must be HTTPS (unset,
// nothing is requested); certificates are verified by Qt and SSL errors are
// never ignored; redirects are followed only to the same scheme, host and
// port, and during the download only inside the storage folder; the
// download address is the configured base plus a relative path that may not
// leave it; every answer is bounded in size and time, whatever its status;
// only a whole 200 answer is a download; the file gets the program's own
// name, never replaces a file (a taken name becomes "upgrade (2).exe"), is
// written through QSaveFile, and is discarded when the service named a
// SHA-256 it does not match. Starting the program is left to the caller.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QTimer;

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
// Blocks for the library's exchange: call it on the device queue's thread.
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
        ServerError,       // network, TLS, any status but 200, a cut answer or a refused redirect
        BadInfo,           // not JSON, too long, no "data", bad version, checksum or download path
        NoChecksum,        // a newer version, but no SHA-256 where one is required: nothing fetched
        UpToDate,
        UpdateAvailable,   // latestVersion(), downloadUrl() are set
        Downloaded,        // savedFile() is set
        TooLarge,          // the download passed maxDownloadSize; nothing kept
        ChecksumMismatch,  // nothing kept
        WriteFailed,       // the download folder could not be written; writeError() says why
        TimedOut,          // the request ran past its deadline; nothing kept
        Cancelled,         // cancel() ended it; nothing kept
    };
    Q_ENUM(Result)

    explicit FirmwareCheck(QObject* parent = nullptr);
    ~FirmwareCheck() override;

    // Tests trust their own certificate here; nothing else changes it.
    void setSslConfiguration(const QSslConfiguration& configuration) { ssl = configuration; }
    // Default: the user's download folder.
    void setDownloadFolder(const QString& folder) { downloadDir = folder; }
    QString downloadFolder() const { return downloadDir; }
    // Counts every answer of the download, whatever its status.
    void setMaxDownloadSize(qint64 bytes) { maxBytes = bytes; }
    // No data for this long ends a request as a server error.
    void setTransferTimeout(int milliseconds) { timeoutMs = milliseconds; }
    // However the data trickles in, a request ends as TimedOut after this long.
    void setQueryDeadline(int milliseconds) { queryDeadlineMs = milliseconds; }
    void setDownloadDeadline(int milliseconds) { downloadDeadlineMs = milliseconds; }
    // With it, an answer naming no SHA-256 is NoChecksum and nothing is fetched.
    // On by default where the caller starts the program (Windows).
    void setChecksumRequired(bool required) { requireChecksum = required; }
    bool checksumRequired() const { return requireChecksum; }

    // A request is under way.
    bool busy() const { return reply != nullptr; }
    // Ends the request under way as Cancelled (reported later, like every
    // outcome); false when there is none.
    bool cancel();

    // Asks the service; false (and nothing happens) while busy.
    bool checkVersion(const FirmwareIdentity& id, const FirmwareEndpoints& endpoints);
    // Fetches the program named by the last UpdateAvailable; false while busy
    // or when there is nothing to fetch.
    bool download();

    quint32 latestVersion() const { return latest; }
    QUrl downloadUrl() const { return fileUrl; }
    QString expectedSha256() const { return sha256; }   // lower-case hex, or empty
    QString savedFile() const { return saved; }
    // After WriteFailed: the file or folder that could not be written and
    // the system's reason ("cannot write /home/me/Downloads/upgrade.exe:
    // No space left on device"); empty otherwise.
    QString writeError() const { return writeProblem; }
    // The saved file matched the SHA-256 the service named.
    bool verified() const { return !saved.isEmpty() && !sha256.isEmpty(); }

signals:
    void finished(FirmwareCheck::Result result);

private:
    // Why a request was ended from this side.
    enum class Stop { None, RedirectRefused, TooLarge, WriteFailed, TimedOut, Cancelled };

    QNetworkReply* send(const QUrl& url, const QByteArray* body, qint64 limit, int deadlineMs);
    void stopRequest(Stop why);
    void allowRedirect(const QUrl& target);
    void checkLength();
    // The next piece of the answer, counted against the limit; empty unless
    // the answer is a 200 (other bodies are read only to be dropped).
    QByteArray take(QNetworkReply* r);
    // The outcome of a finished request that is not a whole 200 answer.
    std::optional<Result> failure(QNetworkReply* r, Result tooLarge) const;
    void infoData();
    void infoFinished();
    void store(const QByteArray& chunk);
    void downloadData();
    void downloadDone();
    void discardFile();
    void finish(Result result);

    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    QString downloadDir;
    qint64 maxBytes = 64 * 1024 * 1024;
    int timeoutMs = 20000;
    int queryDeadlineMs = 30000;
    int downloadDeadlineMs = 10 * 60 * 1000;
#ifdef Q_OS_WIN
    bool requireChecksum = true;
#else
    bool requireChecksum = false;
#endif

    std::unique_ptr<QNetworkAccessManager> manager;   // one per check
    QNetworkReply* reply = nullptr;                    // the request under way
    QTimer* deadline;                                  // of the request under way
    QUrl origin;                                       // where redirects of the query may go
    bool downloading = false;                          // its redirects stay inside endpoints.downloadBase
    Stop stopped = Stop::None;
    qint64 answerLimit = 0;                            // bytes, whatever the status
    qint64 answerBytes = 0;                            // of every answer of the request so far
    qint64 received = 0;                               // of its 200 body
    QByteArray infoText;
    FirmwareEndpoints endpoints;
    quint32 currentVersion = 0;                        // the controller's, as sent

    quint32 latest = 0;
    QUrl fileUrl;
    QString sha256;
    QString saved;
    QString writeProblem;
    QString reserved;                                  // the empty file holding the name until commit
    std::unique_ptr<QSaveFile> file;
    std::unique_ptr<QCryptographicHash> hash;
};
