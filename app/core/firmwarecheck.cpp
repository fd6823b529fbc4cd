#include "firmwarecheck.h"

#include "settings.h"

#include <karvonitepad.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

const char* const kFirmwareServiceSetting = "FirmwareServiceUrl";
const char* const kFirmwareDownloadSetting = "FirmwareDownloadUrl";

namespace {

constexpr qint64 kMaxInfoBytes = 64 * 1024;
const char* const kDefaultFileName = "upgrade.exe";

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

// The last path segment when it is a plain file name, else the default.
QString fileNameOf(const QUrl& url)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]{0,99}$"));
    const QString name = url.fileName();
    return plain.match(name).hasMatch() ? name : QLatin1String(kDefaultFileName);
}

} // namespace

FirmwareIdentity readFirmwareIdentity(int selector)
{
    IdentityRecord record{};
    getUSBVerify(selector, &record);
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
    for (const QChar c : relativePath) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('\\') || c == QLatin1Char('?') ||
            c == QLatin1Char('#'))
            return QUrl();
    }
    // Segments are judged after decoding, so "%2e%2e" climbs as well.
    const QString decoded = QUrl::fromPercentEncoding(relativePath.toUtf8());
    for (const QString& segment : decoded.split(QLatin1Char('/'))) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..") ||
            segment.contains(QLatin1Char('\\')))
            return QUrl();
    }
    const QUrl relative(relativePath, QUrl::TolerantMode);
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

FirmwareEndpoints makeFirmwareEndpoints(const QString& service, const QString& downloadBase)
{
    FirmwareEndpoints e;
    e.service = httpsAddress(service);
    e.downloadBase = httpsAddress(downloadBase);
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
    if (!e.configured() && !(service.isEmpty() && downloadBase.isEmpty()))
        qWarning("firmware check: %s and %s in user.ini must both be https addresses", kFirmwareServiceSetting,
                 kFirmwareDownloadSetting);
    return e;
}

FirmwareCheck::FirmwareCheck(QObject* parent)
    : QObject(parent), downloadDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))
{
    if (downloadDir.isEmpty())
        downloadDir = QDir::homePath();
}

FirmwareCheck::~FirmwareCheck()
{
    if (reply) {
        reply->disconnect(this);
        reply->abort();
    }
    if (file)
        file->cancelWriting();
}

QNetworkReply* FirmwareCheck::send(const QUrl& url, const QByteArray* body)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(ssl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(timeoutMs);
    origin = url;
    redirectRefused = false;
    QNetworkReply* r = nullptr;
    if (body) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        r = manager->post(request, *body);
    } else {
        r = manager->get(request);
    }
    connect(r, &QNetworkReply::redirected, this, &FirmwareCheck::allowRedirect);
    return r;
}

void FirmwareCheck::allowRedirect(const QUrl& target)
{
    if (!reply)
        return;
    const QUrl next = reply->url().resolved(target);
    if (sameOrigin(next, origin)) {
        emit reply->redirectAllowed();
        return;
    }
    qWarning("firmware check: redirect to %s refused", qPrintable(next.toDisplayString()));
    redirectRefused = true;
    reply->abort();
}

bool FirmwareCheck::checkVersion(const FirmwareIdentity& id, const FirmwareEndpoints& e)
{
    if (busy())
        return false;
    latest = 0;
    fileUrl.clear();
    sha256.clear();
    saved.clear();
    endpoints = e;
    currentVersion = id.version;
    if (!endpoints.configured()) {
        finish(Result::NotConfigured);
        return true;
    }
    const QByteArray body = firmwareRequestBody(id);
    qDebug("firmware check: %s", body.constData());

    manager = std::make_unique<QNetworkAccessManager>();
    QUrl url = endpoints.service;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/user/firmware/last"));
    reply = send(url, &body);
    infoTooLarge = false;
    // The answer is a few lines; a longer one is not read to its end.
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kMaxInfoBytes && reply) {
            infoTooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, &FirmwareCheck::infoFinished);
    return true;
}

void FirmwareCheck::infoFinished()
{
    QNetworkReply* r = reply;
    reply = nullptr;
    r->deleteLater();
    if (infoTooLarge) {
        finish(Result::BadInfo);
        return;
    }
    if (redirectRefused || r->error() != QNetworkReply::NoError) {
        qWarning("firmware check: %s", qPrintable(r->errorString()));
        finish(Result::ServerError);
        return;
    }
    const QByteArray text = r->read(kMaxInfoBytes + 1);
    if (text.size() > kMaxInfoBytes) {
        finish(Result::BadInfo);
        return;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    const QJsonValue data = doc.object().value(QStringLiteral("data"));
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
    if (!sum.isUndefined() && !sum.isNull()) {
        static const QRegularExpression hex64(QStringLiteral("^[0-9A-Fa-f]{64}$"));
        if (!sum.isString() || !hex64.match(sum.toString()).hasMatch()) {
            fileUrl.clear();
            finish(Result::BadInfo);
            return;
        }
        sha256 = sum.toString().toLower();
    }
    finish(Result::UpdateAvailable);
}

bool FirmwareCheck::download()
{
    if (busy() || !fileUrl.isValid())
        return false;
    saved.clear();
    received = 0;
    tooLarge = false;
    writeFailed = false;
    hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    const QString path = QDir(downloadDir).filePath(fileNameOf(fileUrl));
    file = std::make_unique<QSaveFile>(path);
    if (!QDir().mkpath(downloadDir) || !file->open(QIODevice::WriteOnly)) {
        qWarning("firmware check: cannot write %s", qPrintable(path));
        file.reset();
        finish(Result::WriteFailed);
        return true;
    }
    if (!manager)
        manager = std::make_unique<QNetworkAccessManager>();
    reply = send(fileUrl, nullptr);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (known && status == 200 && length > maxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, &FirmwareCheck::downloadData);
    connect(reply, &QNetworkReply::finished, this, &FirmwareCheck::downloadDone);
    return true;
}

void FirmwareCheck::downloadData()
{
    if (!reply || tooLarge || writeFailed)
        return;
    // The body of a redirect answer is not the program.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        reply->readAll();
        return;
    }
    const QByteArray chunk = reply->readAll();
    received += chunk.size();
    if (received > maxBytes) {
        tooLarge = true;
        reply->abort();   // downloadDone runs from inside this call
        return;
    }
    hash->addData(chunk);
    if (file->write(chunk) != chunk.size()) {
        writeFailed = true;
        reply->abort();
    }
}

void FirmwareCheck::downloadDone()
{
    if (reply && reply->error() == QNetworkReply::NoError && !redirectRefused)
        downloadData();
    QNetworkReply* r = reply;
    reply = nullptr;
    r->deleteLater();

    Result result = Result::Downloaded;
    if (tooLarge)
        result = Result::TooLarge;
    else if (writeFailed)
        result = Result::WriteFailed;
    else if (redirectRefused || r->error() != QNetworkReply::NoError)
        result = Result::ServerError;
    else if (!sha256.isEmpty() && QString::fromLatin1(hash->result().toHex()) != sha256)
        result = Result::ChecksumMismatch;

    if (result != Result::Downloaded) {
        if (result == Result::ServerError)
            qWarning("firmware download: %s", qPrintable(r->errorString()));
        file->cancelWriting();   // the temporary file goes with the object
    } else if (!file->commit()) {
        qWarning("firmware download: cannot write %s: %s", qPrintable(file->fileName()),
                 qPrintable(file->errorString()));
        result = Result::WriteFailed;
    } else {
        saved = file->fileName();
    }
    file.reset();
    hash.reset();
    finish(result);
}

void FirmwareCheck::finish(Result result)
{
    QMetaObject::invokeMethod(
        this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
}
