/*
 * Takes the body of one HTTP request on a loopback port and hands it out through `BodyCaptured`.
 * `Listen` opens the port and draws a token, `Accept` registers each connection in `pending_`, and
 * `Read` gathers bytes until head and body are complete. `Answer` ends a request and takes its
 * socket out of `pending_`, which so holds just the unanswered connections. `captured_` decides
 * between competing connections until another `Listen` resets it.
 */
#include "core/services/post_capture_server.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

namespace zembrix {

namespace {

// Sixteen bytes from the system's random source become 32 hex digits, which need no escaping in a
// URL path.
QByteArray NewToken() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

} // namespace

PostCaptureServer::PostCaptureServer(QObject* parent) : QObject(parent) {}

PostCaptureServer::~PostCaptureServer() { Close(); }

bool PostCaptureServer::Listen() {
    // A server that listens already keeps its port: only the token, and with it what is taken,
    // is new, so that taking a post again cannot fail for want of a free port.
    DropPending();
    if (!server_) {
        server_ = new QTcpServer(this);
        // Port 0 lets the system choose a free port, which `Address` reads back from the server.
        if (!server_->listen(QHostAddress::LocalHost, 0)) {
            delete server_;
            server_ = nullptr;
            return false;
        }
        connect(server_, &QTcpServer::newConnection, this, &PostCaptureServer::Accept);
    }
    token_ = NewToken();
    captured_ = false;
    body_.clear();
    return true;
}

QUrl PostCaptureServer::Address() const {
    if (!server_)
        return {};
    return QUrl(QStringLiteral("http://127.0.0.1:%1/%2")
                    .arg(server_->serverPort())
                    .arg(QString::fromLatin1(token_)));
}

bool PostCaptureServer::IsAddress(const QUrl& url) const {
    return server_ && url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) == Address();
}

void PostCaptureServer::DropPending() {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        // `abort` emits `disconnected` at once; without this disconnect the handler from `Accept`
        // would remove entries from `pending_` while the loop walks it.
        it.key()->disconnect(this);
        it.key()->abort();
        it.key()->deleteLater();
    }
    pending_.clear();
}

void PostCaptureServer::Close() {
    DropPending();
    if (server_) {
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
}

void PostCaptureServer::Accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        pending_.insert(socket, Pending{});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            socket->deleteLater();
        });
        // Bytes that came in before `readyRead` was connected may raise no further signal, so they
        // are read here.
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

// Runs for each batch of bytes, but parses the head a single time, after which `headEnd` is no
// longer negative. `Answer` removes the map entry behind `request`, so nothing may use `request`
// after that call.
void PostCaptureServer::Read(QTcpSocket* socket) {
    auto it = pending_.find(socket);
    if (it == pending_.end())
        return;
    Pending& request = *it;
    request.data += socket->readAll();
    if (request.headEnd < 0) {
        const qsizetype end = request.data.indexOf("\r\n\r\n");
        if (end < 0) {
            if (request.data.size() > MaxHead)
                Answer(socket, 400, "Bad Request");
            return;
        }
        // With the blank line's sequence found at index 100, the body starts at 104.
        request.headEnd = end + 4;
        const QList<QByteArray> lines = request.data.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3) {
            Answer(socket, 400, "Bad Request");
            return;
        }
        // Any request to the token ends the configuration: a page that reaches the hook by a link
        // or a script's GET brings no body, which is an empty result all the same.
        request.accepted = !captured_ && requestLine[1] == "/" + token_;
        bool lengthOk = true;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            if (name == "content-length")
                request.bodyLength = line.mid(colon + 1).trimmed().toLongLong(&lengthOk);
            else if (name == "transfer-encoding")
                lengthOk = false; // the browser's re-post always names its length
        }
        if (!lengthOk || request.bodyLength < 0) {
            Answer(socket, 400, "Bad Request");
            return;
        }
        if (!request.accepted) {
            Answer(socket, 404, "Not Found");
            return;
        }
        if (request.bodyLength > MaxBody) {
            Answer(socket, 413, "Payload Too Large");
            return;
        }
    }
    // Without a Content-Length the length stays 0, so a GET is complete as soon as its head is.
    if (request.data.size() - request.headEnd < request.bodyLength)
        return;
    if (captured_) { // another connection was quicker
        Answer(socket, 404, "Not Found");
        return;
    }
    captured_ = true;
    // Must be copied before `Answer` drops the entry; bytes beyond the announced length are left
    // out.
    body_ = request.data.mid(request.headEnd, request.bodyLength);
    Answer(socket, 204, "No Content");
    Q_EMIT BodyCaptured(body_);
}

void PostCaptureServer::Answer(QTcpSocket* socket, int status, const QByteArray& reason) {
    pending_.remove(socket);
    // Drops the handlers from `Accept`, so later input is ignored; closing and deletion now hang
    // on the socket itself.
    socket->disconnect(this);
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                  "\r\nContent-Length: 0\r\nConnection: close\r\nCache-Control: no-store\r\n\r\n");
    // The write is buffered, so the connection is closed once no byte is left to send.
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
        if (socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace zembrix
