// A small HTTPS server on 127.0.0.1 for tests: its own self-signed
// certificate made with the openssl program, one handler per path, one
// request per connection. Clients trust it only through
// trustingConfiguration(). An answer may lie about its length, go on
// streaming filler after its body, or drip its body byte by byte.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

class HttpsTestServer : public QTcpServer {
public:
    struct Request {
        QByteArray method, path, contentType, body;
    };
    struct Response {
        Response(int status = 200, QByteArray body = {}) : status(status), body(std::move(body)) {}
        int status;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool omitLength = false;   // body ends with the connection
        qint64 claimedLength = -1;  // sent as Content-Length instead of the true one
        qint64 filler = 0;          // this many more bytes after the body, as fast as the client takes them
        int dripMs = 0;             // one byte of the body every dripMs
    };
    using Handler = std::function<Response(const Request&)>;

    // Makes the certificate and listens on a free loopback port. false with
    // a reason when openssl is missing or fails.
    bool start(QString* error)
    {
        if (!dir.isValid())
            return fail(error, QStringLiteral("no temporary folder"));
        const QString key = dir.filePath(QStringLiteral("key.pem")), cert = dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1,DNS:127.0.0.1"});
        if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
            return fail(error, QStringLiteral("openssl: ") + QString::fromLocal8Bit(openssl.readAllStandardError()) +
                                   openssl.errorString());
        QFile k(key), c(cert);
        if (!k.open(QIODevice::ReadOnly) || !c.open(QIODevice::ReadOnly))
            return fail(error, QStringLiteral("cannot read the certificate"));
        privateKey = QSslKey(k.readAll(), QSsl::Ec);
        certificate = QSslCertificate(c.readAll());
        if (privateKey.isNull() || certificate.isNull())
            return fail(error, QStringLiteral("Qt cannot read the certificate"));
        if (!listen(QHostAddress::LocalHost, 0))
            return fail(error, errorString());
        return true;
    }

    // Qt's defaults plus this server's certificate.
    QSslConfiguration trustingConfiguration() const
    {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        QList<QSslCertificate> cas = c.caCertificates();
        cas << certificate;
        c.setCaCertificates(cas);
        return c;
    }

    QString base(const QString& host = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("https://%1:%2").arg(host).arg(serverPort());
    }

    void route(const QByteArray& path, Handler handler) { routes.insert(path, std::move(handler)); }
    void clear()
    {
        routes.clear();
        requests.clear();
        completeAnswers = 0;
        abandonedAnswers = 0;
        ++generation;   // answers still under way are not counted any more
    }
    int count(const QByteArray& path) const
    {
        int n = 0;
        for (const Request& r : requests)
            n += r.path == path;
        return n;
    }

    QList<Request> requests;
    int completeAnswers = 0;    // written to the end
    int abandonedAnswers = 0;   // the client went away first

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(privateKey);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            buffers.remove(socket);
            socket->deleteLater();
        });
        // A client that refuses the certificate just goes away.
        connect(socket, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), socket,
                [socket] { socket->abort(); });
        socket->startServerEncryption();
    }

private:
    static bool fail(QString* error, const QString& why)
    {
        if (error)
            *error = why;
        return false;
    }

    void onData(QSslSocket* socket)
    {
        QByteArray& buffer = buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        int length = 0;   // of the request body
        for (const QByteArray& line : lines.mid(1)) {
            const int colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower(), value = line.mid(colon + 1).trimmed();
            if (name == "content-length")
                length = value.toInt();
            else if (name == "content-type")
                request.contentType = value;
        }
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        buffers.remove(socket);
        requests << request;

        Response response;
        const auto handler = routes.constFind(request.path);
        if (handler != routes.cend())
            response = (*handler)(request);
        else
            response.status = 404;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\nConnection: close\r\n";
        for (const auto& h : response.headers)
            out += h.first + ": " + h.second + "\r\n";
        if (response.claimedLength >= 0)
            out += "Content-Length: " + QByteArray::number(response.claimedLength) + "\r\n";
        else if (!response.omitLength)
            out += "Content-Length: " + QByteArray::number(response.body.size() + response.filler) + "\r\n";
        out += "\r\n";
        socket->write(out);
        answer(socket, response);
    }

    // Writes the body (and filler) in pieces the client has to take, and
    // closes the connection after the last one.
    void answer(QSslSocket* socket, const Response& response)
    {
        struct Sending {
            QByteArray body;
            qint64 sent = 0, length = 0;
            bool done = false;
        };
        auto state = std::make_shared<Sending>();
        state->body = response.body;
        state->length = response.body.size() + response.filler;
        const int dripMs = response.dripMs;
        const int counted = generation;
        auto next = [this, socket, state, dripMs, counted] {
            if (state->done)
                return;
            constexpr qint64 kPiece = 64 * 1024, kQueued = 256 * 1024;
            // Encrypted data waits in a second buffer that bytesToWrite() leaves out.
            while (state->sent < state->length && socket->bytesToWrite() + socket->encryptedBytesToWrite() < kQueued) {
                const qint64 n = dripMs > 0 ? 1 : qMin(kPiece, state->length - state->sent);
                QByteArray piece = state->body.mid(int(qMin<qint64>(state->sent, state->body.size())), int(n));
                piece.append(QByteArray(int(n - piece.size()), 'z'));
                socket->write(piece);
                state->sent += n;
                if (dripMs > 0)
                    break;
            }
            if (state->sent == state->length) {
                state->done = true;
                completeAnswers += counted == generation;
                socket->disconnectFromHost();   // after the data is written
            }
        };
        connect(socket, &QSslSocket::disconnected, this, [this, state, counted] {
            if (!state->done) {
                state->done = true;
                abandonedAnswers += counted == generation;
            }
        });
        if (dripMs > 0) {
            auto* timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, next);
            timer->start(dripMs);
        } else {
            connect(socket, &QSslSocket::encryptedBytesWritten, socket, next);
        }
        next();
    }

    QTemporaryDir dir;
    QSslKey privateKey;
    QSslCertificate certificate;
    QHash<QByteArray, Handler> routes;
    QHash<QSslSocket*, QByteArray> buffers;
    int generation = 0;   // of clear()
};
