/*
 * Checks the attached controller's firmware against a configured HTTPS service and fetches the
 * upgrade program. The free functions read the identity, build the request body, and check version
 * text and download paths. FirmwareCheck runs one request at a time through send(), which resets
 * the shared per-request state (stopped, answerLimit, answerBytes, received) and arms the
 * deadline. The check is two steps: checkVersion() posts JSON to the service path;
 * infoData/infoFinished gather and judge the answer; then download() streams the program into a
 * QSaveFile through downloadData/downloadDone, hashing it as it goes. Every outcome leaves through
 * finish(), which queues the signal.
 */
#include "firmwarecheck.h"

#include "settings.h"

#include <karvonitepad.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <cstring>

const char* const kFirmwareServiceSetting = "FirmwareServiceUrl";
const char* const kFirmwareDownloadSetting = "FirmwareDownloadUrl";

namespace {

// Cap on the service's answer, passed to send() as the limit in checkVersion().
constexpr qint64 kMaxInfoBytes = 64 * 1024;
// Without a limit Qt reads as fast as the server sends, whatever we take.
constexpr qint64 kReadBufferBytes = 256 * 1024;
// The vendor's program is a Windows executable wherever it is saved, so it
// keeps its ".exe" on every system.
const char* const kProgramName = "upgrade";
const char* const kProgramSuffix = ".exe";
// The first name is "upgrade.exe"; tries 2 to 100 are "upgrade (2).exe" through "upgrade
// (100).exe". After that the reservation gives up.
constexpr int kNameTries = 100;

// Zero-padded lower-case hex, e.g. hex(0x10207, 6) gives "010207". A wider value is not truncated.
QString hex(quint32 value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0'));
}

// Absolute HTTPS with a host and nothing a plain address does not need.
QUrl httpsAddress(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return QUrl();
    return url;
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(443) == b.port(443);
}

// An empty file under the program's name, or "upgrade (2).exe" and so on
// when that is taken: created exclusively, so no file of the user's (nor a
// link to one) is ever opened. Empty, with *why set, when the folder cannot
// be written.
QString reserveProgramFile(const QString& folder, QString* why)
{
    const QDir dir(folder);
    // Creates the folder and its parents when they are missing.
    if (!dir.mkpath(QStringLiteral("."))) {
        *why = QStringLiteral("cannot make the folder %1").arg(folder);
        return QString();
    }
    for (int n = 1; n <= kNameTries; ++n) {
        const QString name = n == 1 ? QLatin1String(kProgramName) + QLatin1String(kProgramSuffix)
                                    : QStringLiteral("%1 (%2)%3").arg(QLatin1String(kProgramName)).arg(n).arg(
                                          QLatin1String(kProgramSuffix));
        const QString path = dir.filePath(name);
        QFile f(path);
        // NewOnly fails on any existing entry, including a dangling link, so a file is never
        // opened that was not just created. The empty file stays behind when f closes and holds
        // the name.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        const QFileInfo taken(path);
        // Nothing there, not even a dangling link (exists() is false for one, so isSymLink()
        // catches it): the open failed for another reason, and trying more names would not help.
        if (!taken.exists() && !taken.isSymLink()) {
            *why = QStringLiteral("cannot write %1: %2").arg(path, f.errorString());
            return QString();
        }
    }
    *why = QStringLiteral("no free name for the upgrade program in %1").arg(folder);
    return QString();
}

} // namespace

FirmwareIdentity readFirmwareIdentity(int selector)
{
    IdentityRecord record{};
    getUSBVerify(selector, &record);
    // The record is reset before the old query so no field of the first answer mixes into its
    // result.
    if (selector == 1 && record.version == 0) {
        record = IdentityRecord{};
        getUSBVerifyOld(&record);
    }
    FirmwareIdentity id;
    id.project = record.project;
    id.version = record.version;
    id.hardwareVersion = record.hardwareVersion;
    return id;
}

QString firmwareVersionText(quint32 version)
{
    // Example: 0x01020007 gives "01020007".
    return hex(version, 8).toUpper();
}

QByteArray firmwareRequestBody(const FirmwareIdentity& id)
{
    QJsonObject body;
    body.insert(QStringLiteral("project"), hex(id.project, 6));
    body.insert(QStringLiteral("hardwareVersion"), hex(id.hardwareVersion, 6));
    body.insert(QStringLiteral("version"), hex(id.version, 8));
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

bool parseFirmwareVersion(const QString& text, quint32* version)
{
    // Example: "0x1F" captures "1F", giving 31. Nine digits or an empty text do not match, and
    // eight digits always fit a quint32.
    static const QRegularExpression digits(QStringLiteral("^(0[xX])?([0-9A-Fa-f]{1,8})$"));
    const QRegularExpressionMatch m = digits.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const uint value = m.captured(2).toUInt(&ok, 16);
    if (ok && version)
        *version = value;
    return ok;
}

QUrl firmwareDownloadUrl(const QUrl& base, const QString& relativePath)
{
    if (!base.isValid() || relativePath.isEmpty() || relativePath.startsWith(QLatin1Char('/')))
        return QUrl();
    // Judged on the raw text. Encoded forms of these characters pass here and stay encoded in the
    // path.
    for (const QChar c : relativePath) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('\\') || c == QLatin1Char('?') ||
            c == QLatin1Char('#'))
            return QUrl();
    }
    // Segments are judged after decoding, so "%2e%2e" climbs as well.
    const QString decoded = QUrl::fromPercentEncoding(relativePath.toUtf8());
    // An empty segment refuses "a//b" and a trailing "a/".
    for (const QString& segment : decoded.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..") ||
            segment.contains(QLatin1Char('\\')))
            return QUrl();
    }
    const QUrl relative(relativePath, QUrl::TolerantMode);
    // A scheme makes the URL non-relative, e.g. "http:x", and is refused.
    if (!relative.isValid() || !relative.isRelative() || !relative.authority().isEmpty())
        return QUrl();

    QUrl folder = base;
    if (!folder.path().endsWith(QLatin1Char('/')))
        folder.setPath(folder.path() + QLatin1Char('/'));
    const QUrl url = folder.resolved(relative);
    if (!sameOrigin(url, folder) || !url.path().startsWith(folder.path()) || url.hasQuery() || url.hasFragment())
        return QUrl();
    return url;
}

namespace {

// url could have come from firmwareDownloadUrl(folder, ...): where a
// redirect of the download may go.
bool insideFolder(const QUrl& folder, const QUrl& url)
{
    // Both paths are taken fully encoded, so the prefix test compares the same spelling. The
    // remainder is run back through firmwareDownloadUrl(). Example: folder /fw/ and a redirect to
    // /fw/v2/a.bin leaves "v2/a.bin", which passes; /other/a.bin fails the prefix test.
    const QString folderPath = folder.path(QUrl::FullyEncoded);
    const QString path = url.path(QUrl::FullyEncoded);
    return sameOrigin(url, folder) && url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment() &&
           path.startsWith(folderPath) && firmwareDownloadUrl(folder, path.mid(folderPath.size())).isValid();
}

int statusOf(const QNetworkReply* r)
{
    // 0 when no HTTP status arrived (e.g. a network error), which every caller treats as not 200.
    return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

FirmwareEndpoints makeFirmwareEndpoints(const QString& service, const QString& downloadBase)
{
    FirmwareEndpoints e;
    e.service = httpsAddress(service);
    e.downloadBase = httpsAddress(downloadBase);
    // The same trailing slash firmwareDownloadUrl() adds, so downloadBase.path() is the folder
    // prefix that insideFolder() compares against.
    if (e.downloadBase.isValid() && !e.downloadBase.path().endsWith(QLatin1Char('/')))
        e.downloadBase.setPath(e.downloadBase.path() + QLatin1Char('/'));
    return e;
}

FirmwareEndpoints storedFirmwareEndpoints()
{
    QString service, downloadBase;
    readUserSetting(QLatin1String(kFirmwareServiceSetting), service);
    readUserSetting(QLatin1String(kFirmwareDownloadSetting), downloadBase);
    const FirmwareEndpoints e = makeFirmwareEndpoints(service, downloadBase);
    // Both addresses empty is silent: the check simply reports NotConfigured. The warning is given
    // only when something was set but not both are valid.
    if (!e.configured() && !(service.isEmpty() && downloadBase.isEmpty()))
        qWarning("firmware check: %s and %s in user.ini must both be https addresses", kFirmwareServiceSetting,
                 kFirmwareDownloadSetting);
    return e;
}

FirmwareCheck::FirmwareCheck(QObject* parent)
    : QObject(parent),
      downloadDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)),
      deadline(new QTimer(this))
{
    if (downloadDir.isEmpty())
        downloadDir = QDir::homePath();
    deadline->setSingleShot(true);
    // This deadline bounds the whole request. The transfer timeout set in send() only bounds a
    // silence.
    connect(deadline, &QTimer::timeout, this, [this] { stopRequest(Stop::TimedOut); });
}

FirmwareCheck::~FirmwareCheck()
{
    if (reply) {
        // Disconnected first because abort() runs the finished handler at once, and that must not
        // reach a half-destroyed object. The partial download is then removed.
        reply->disconnect(this);
        reply->abort();
    }
    discardFile();
}

QNetworkReply* FirmwareCheck::send(const QUrl& url, const QByteArray* body, qint64 limit, int deadlineMs)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(ssl);
    // With this policy each hop waits for redirectAllowed, which allowRedirect() emits only for an
    // allowed target, for at most 5 hops.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(timeoutMs);
    // The state of the previous request must not carry over: byte counts, stop reason and redirect
    // rules all start afresh here.
    origin = url;
    downloading = body == nullptr;
    stopped = Stop::None;
    answerLimit = limit;
    answerBytes = 0;
    received = 0;
    QNetworkReply* r = nullptr;
    if (body) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        r = manager->post(request, *body);
    } else {
        r = manager->get(request);
    }
    // Bounds what Qt buffers while a large body streams in.
    r->setReadBufferSize(kReadBufferBytes);
    connect(r, &QNetworkReply::redirected, this, &FirmwareCheck::allowRedirect);
    connect(r, &QNetworkReply::metaDataChanged, this, &FirmwareCheck::checkLength);
    deadline->start(deadlineMs);
    return r;
}

void FirmwareCheck::stopRequest(Stop why)
{
    // The first reason wins: after store() stops on WriteFailed, a later cancel or timeout does
    // not change the outcome.
    if (stopped == Stop::None)
        stopped = why;
    if (reply)
        reply->abort();   // its finished handler runs from inside
}

bool FirmwareCheck::cancel()
{
    if (!reply)
        return false;
    stopRequest(Stop::Cancelled);
    return true;
}

void FirmwareCheck::allowRedirect(const QUrl& target)
{
    if (!reply)
        return;
    // The target may be relative, so it is resolved against the reply's current address.
    const QUrl next = reply->url().resolved(target);
    // Each hop of the download is judged again, not only the first.
    if (downloading ? insideFolder(endpoints.downloadBase, next) : sameOrigin(next, origin)) {
        emit reply->redirectAllowed();
        return;
    }
    qWarning("firmware check: redirect to %s refused", qPrintable(next.toDisplayString()));
    stopRequest(Stop::RedirectRefused);
}

void FirmwareCheck::checkLength()
{
    bool known = false;
    const qint64 length = reply ? reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known) : 0;
    // A declared length over the limit stops the request before any body. Without the header,
    // take() counts the bytes instead.
    if (known && length > answerLimit)
        stopRequest(Stop::TooLarge);
}

QByteArray FirmwareCheck::take(QNetworkReply* r)
{
    // Every answer is drained and counted, even an error page, so a huge non-200 body still hits
    // the limit.
    const QByteArray chunk = r->readAll();
    answerBytes += chunk.size();
    if (answerBytes > answerLimit) {
        stopRequest(Stop::TooLarge);
        return QByteArray();
    }
    if (statusOf(r) != 200)
        return QByteArray();
    received += chunk.size();
    return chunk;
}

std::optional<FirmwareCheck::Result> FirmwareCheck::failure(QNetworkReply* r, Result tooLarge) const
{
    const int status = statusOf(r);
    switch (stopped) {
    case Stop::Cancelled:
        qDebug("firmware check: cancelled");
        return Result::Cancelled;
    case Stop::TimedOut:
        qWarning("firmware check: no whole answer before the deadline");
        return Result::TimedOut;
    case Stop::WriteFailed:
        return Result::WriteFailed;
    case Stop::RedirectRefused:
        return Result::ServerError;
    case Stop::TooLarge:
        // A 404 with an oversized page is a ServerError. Only an oversized 200 answer gets the
        // caller's result: BadInfo for the query, TooLarge for the download.
        return status == 200 ? tooLarge : Result::ServerError;
    case Stop::None:
        break;
    }
    // 203, 204, 206, 304, a 3xx nobody followed: none of them is the answer asked for.
    if (r->error() != QNetworkReply::NoError || status != 200) {
        qWarning("firmware check: status %d, %s", status, qPrintable(r->errorString()));
        return Result::ServerError;
    }
    bool known = false;
    const qint64 length = r->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // Catches a cut answer: a header of 1000 with 600 received is a ServerError.
    if (known && length != received) {
        qWarning("firmware check: %lld of %lld bytes", received, length);
        return Result::ServerError;
    }
    return std::nullopt;
}

bool FirmwareCheck::checkVersion(const FirmwareIdentity& id, const FirmwareEndpoints& e)
{
    if (busy())
        return false;
    // Results of an earlier check are cleared, so nothing stale is reported after a new outcome.
    latest = 0;
    fileUrl.clear();
    sha256.clear();
    saved.clear();
    endpoints = e;
    currentVersion = id.version;
    if (!endpoints.configured()) {
        // Queued like every outcome, so it arrives after checkVersion() returns true.
        finish(Result::NotConfigured);
        return true;
    }
    const QByteArray body = firmwareRequestBody(id);
    qDebug("firmware check: %s", body.constData());

    // A fresh manager for each check, which download() reuses.
    manager = std::make_unique<QNetworkAccessManager>();
    QUrl url = endpoints.service;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/user/firmware/last"));
    infoText.clear();
    // The answer is a few lines; a longer one is not read to its end.
    reply = send(url, &body, kMaxInfoBytes, queryDeadlineMs);
    connect(reply, &QNetworkReply::readyRead, this, &FirmwareCheck::infoData);
    connect(reply, &QNetworkReply::finished, this, &FirmwareCheck::infoFinished);
    return true;
}

void FirmwareCheck::infoData()
{
    if (reply)
        infoText += take(reply);
}

void FirmwareCheck::infoFinished()
{
    QNetworkReply* r = reply;
    // Cleared first so busy() is false when the queued result arrives; deleteLater() because this
    // runs inside the reply's own signal.
    reply = nullptr;
    deadline->stop();
    r->deleteLater();
    // Whatever readyRead did not deliver is collected, unless the request was stopped or failed.
    if (stopped == Stop::None && r->error() == QNetworkReply::NoError)
        infoText += take(r);
    if (const std::optional<Result> failed = failure(r, Result::BadInfo)) {
        finish(*failed);
        return;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(infoText);
    const QJsonValue data = doc.object().value(QStringLiteral("data"));
    // object() of a non-object document is empty, so data is undefined then and the test refuses
    // it.
    if (!doc.isObject() || !data.isObject()) {
        finish(Result::BadInfo);
        return;
    }
    const QJsonObject info = data.toObject();
    quint32 version = 0;
    if (!parseFirmwareVersion(info.value(QStringLiteral("version")).toString(), &version)) {
        finish(Result::BadInfo);
        return;
    }
    latest = version;
    // An equal version is also UpToDate.
    if (!firmwareIsNewer(latest, currentVersion)) {
        finish(Result::UpToDate);
        return;
    }
    fileUrl = firmwareDownloadUrl(endpoints.downloadBase, info.value(QStringLiteral("url")).toString());
    if (!fileUrl.isValid()) {
        qWarning("firmware check: download path refused");
        finish(Result::BadInfo);
        return;
    }
    const QJsonValue sum = info.value(QStringLiteral("sha256"));
    // The checksum may be absent or null. When present it must be 64 hex digits, lower-cased to
    // match the output of toHex().
    if (!sum.isUndefined() && !sum.isNull()) {
        static const QRegularExpression hex64(QStringLiteral("^[0-9A-Fa-f]{64}$"));
        if (!sum.isString() || !hex64.match(sum.toString()).hasMatch()) {
            fileUrl.clear();
            finish(Result::BadInfo);
            return;
        }
        sha256 = sum.toString().toLower();
    }
    if (requireChecksum && sha256.isEmpty()) {
        qWarning("firmware check: the service names no SHA-256 for the upgrade program; it is not fetched");
        fileUrl.clear();
        finish(Result::NoChecksum);
        return;
    }
    finish(Result::UpdateAvailable);
}

bool FirmwareCheck::download()
{
    // fileUrl is set only by an UpdateAvailable answer and cleared by each new check, so
    // download() cannot run on an old answer.
    if (busy() || !fileUrl.isValid())
        return false;
    saved.clear();
    writeProblem.clear();
    hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    reserved = reserveProgramFile(downloadDir, &writeProblem);
    if (!reserved.isEmpty()) {
        // The body goes to a temporary file that replaces the empty one on commit.
        file = std::make_unique<QSaveFile>(reserved);
        if (!file->open(QIODevice::WriteOnly))
            writeProblem = QStringLiteral("cannot write %1: %2").arg(reserved, file->errorString());
    }
    // Either the reservation failed (no file) or the QSaveFile would not open.
    if (!file || !file->isOpen()) {
        qWarning("firmware download: %s", qPrintable(writeProblem));
        discardFile();
        finish(Result::WriteFailed);
        return true;
    }
    if (!manager)
        manager = std::make_unique<QNetworkAccessManager>();
    reply = send(fileUrl, nullptr, maxBytes, downloadDeadlineMs);
    connect(reply, &QNetworkReply::readyRead, this, &FirmwareCheck::downloadData);
    connect(reply, &QNetworkReply::finished, this, &FirmwareCheck::downloadDone);
    return true;
}

void FirmwareCheck::store(const QByteArray& chunk)
{
    // Once stopped, e.g. after a failed write, later chunks are neither hashed nor written.
    if (chunk.isEmpty() || stopped != Stop::None)
        return;
    hash->addData(chunk);
    // Cleared so a stale errno is not reported as the reason.
    errno = 0;
    if (file->write(chunk) != chunk.size()) {
        // Qt has no text for some of the system's reasons (EFBIG, ENOSPC).
        const QString why = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : file->errorString();
        writeProblem = QStringLiteral("cannot write %1: %2").arg(file->fileName(), why);
        qWarning("firmware download: %s", qPrintable(writeProblem));
        stopRequest(Stop::WriteFailed);
    }
}

void FirmwareCheck::downloadData()
{
    if (reply)
        store(take(reply));
}

void FirmwareCheck::downloadDone()
{
    QNetworkReply* r = reply;
    reply = nullptr;
    deadline->stop();
    r->deleteLater();
    if (stopped == Stop::None && r->error() == QNetworkReply::NoError)
        store(take(r));

    Result result = Result::Downloaded;
    // A transport failure outranks the checksum test, which runs only on a whole 200 body.
    if (const std::optional<Result> failed = failure(r, Result::TooLarge))
        result = *failed;
    else if (!sha256.isEmpty() && QString::fromLatin1(hash->result().toHex()) != sha256)
        result = Result::ChecksumMismatch;

    // The last of the data reaches the disk here: a full disk shows now.
    errno = 0;
    if (result == Result::Downloaded && !file->commit()) {
        const QString why = file->error() == QFileDevice::WriteError && errno != 0
                                ? QString::fromLocal8Bit(std::strerror(errno))
                                : file->errorString();
        writeProblem = QStringLiteral("cannot write %1: %2").arg(file->fileName(), why);
        qWarning("firmware download: %s", qPrintable(writeProblem));
        result = Result::WriteFailed;
    }
    // On success the reservation is forgotten so that discardFile() cannot delete the saved
    // program.
    if (result == Result::Downloaded) {
        saved = file->fileName();
        file.reset();
        reserved.clear();
    } else {
        discardFile();
    }
    hash.reset();
    finish(result);
}

void FirmwareCheck::discardFile()
{
    if (file) {
        file->cancelWriting();
        file.reset();   // takes its temporary file along
    }
    // Removes the empty name holder, so a failed download leaves no file behind.
    if (!reserved.isEmpty())
        QFile::remove(reserved);
    reserved.clear();
}

void FirmwareCheck::finish(Result result)
{
    // Queued so the signal never fires from inside checkVersion() or download(), e.g. for
    // NotConfigured or WriteFailed.
    QMetaObject::invokeMethod(
        this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
}
