#pragma once
// A one-shot HTTP receiver on 127.0.0.1 for the body of one form post. The web engine shows a
// request interceptor no body, so the configurator window sends the page's post to the hook
// address on here instead and reads the body from this server. The address carries a random
// token; only one request to exactly that path, with a body of at most `MaxBody` bytes, is taken,
// whatever its method (a GET, which a link or a script's navigation sends, has an empty body).
// Every answer closes its connection: 204 for the request taken, 404 for another path or a
// request after it, 413 for a body too large, 400 for a request that cannot be read.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace zembrix {

class PostCaptureServer final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxBody = 16 * 1024 * 1024;
    // Largest request line and header block read before a request is refused.
    static constexpr qint64 MaxHead = 64 * 1024;

    explicit PostCaptureServer(QObject* parent = nullptr);
    ~PostCaptureServer() override;

    // Listens on 127.0.0.1 at a free port with a new token, or, when it listens already, keeps its
    // port and takes a new token (requests not yet taken are dropped); false when no port could
    // be had.
    bool Listen();
    // "http://127.0.0.1:<port>/<token>"; empty before `Listen`.
    QUrl Address() const;
    bool IsAddress(const QUrl& url) const;
    // The body was taken (the server takes no other).
    bool Captured() const { return captured_; }
    QByteArray Body() const { return body_; }
    // Stops listening and drops open connections.
    void Close();

Q_SIGNALS:
    // The one body was taken (it may be empty).
    void BodyCaptured(const QByteArray& body);

private:
    struct Pending {
        QByteArray data;
        qint64 headEnd = -1;     // index after the blank line ending the headers
        qint64 bodyLength = 0;   // from Content-Length
        bool accepted = false;   // the request line names our token and POST
    };
    void DropPending();
    void Accept();
    void Read(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, int status, const QByteArray& reason);

    QTcpServer* server_ = nullptr;
    QByteArray token_;
    QHash<QTcpSocket*, Pending> pending_;
    bool captured_ = false;
    QByteArray body_;
};

} // namespace zembrix
