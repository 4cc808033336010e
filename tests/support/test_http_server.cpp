/*
 * Runs a small HTTP server on the loopback address in a thread of its own, so that a test can
 * block or spin its own event loop while requests are served. Calls from the test either change
 * the shared state under its mutex or are run in the server thread by a blocking invocation.
 * There, bytes are gathered per connection until a request parses, the request is recorded and its
 * answer picked, and the answer is sent at once, late, slowly, in a stream or not at all. Each
 * connection serves one request.
 */
#include "support/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

namespace zembrix::test {

// The first header of that name wins when it was sent more than once. An absent header and one
// with an empty value both give an empty result; HasHeader tells them apart.
QByteArray RecordedRequest::Header(QByteArrayView name) const {
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

bool RecordedRequest::HasHeader(QByteArrayView name) const {
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The names keep the sender's spelling and order, and repeated headers appear repeatedly.
QList<QByteArray> RecordedRequest::HeaderNames() const {
    QList<QByteArray> names;
    for (const auto& header : headers)
        names.append(header.first);
    return names;
}

CannedResponse CannedResponse::Ok(const QByteArray& body, const QByteArray& contentType) {
    CannedResponse response;
    response.headers.append({"Content-Type", contentType});
    response.body = body;
    return response;
}

CannedResponse CannedResponse::Status(int status, const QByteArray& reason, const QByteArray& body) {
    CannedResponse response;
    response.status = status;
    response.reason = reason;
    response.body = body;
    return response;
}

CannedResponse CannedResponse::Never() {
    CannedResponse response;
    response.never = true;
    return response;
}

// Read takes the streaming way for any size from 0 up, so 0 still sends a head and then closes
// with an empty body.
CannedResponse CannedResponse::Streamed(qint64 bytes, bool chunked) {
    CannedResponse response;
    response.headers.append({QByteArray("Content-Type"), QByteArray("text/plain")});
    response.streamedBytes = bytes;
    response.chunked = chunked;
    return response;
}

CannedResponse CannedResponse::CloseAfterRequest() {
    CannedResponse response;
    response.closeAtRequest = true;
    return response;
}

// Read recognises this kind by `bytes` not being empty. With `beforeBody` the answer goes out as
// soon as the request's head is there, while the client may still be sending.
CannedResponse CannedResponse::CutOff(const QByteArray& bytes, bool beforeBody) {
    CannedResponse response;
    response.cutOff = bytes;
    response.beforeBody = beforeBody;
    return response;
}

CannedResponse CannedResponse::Redirect(int status, const QByteArray& reason, const QString& location) {
    CannedResponse response = Status(status, reason, "moved");
    response.headers.append({"Location", location.toUtf8()});
    return response;
}

// Works on a copy, as the modifiers below do, so they can be chained and the original stays as it
// was. An `ms` of 0 means no trickling.
CannedResponse CannedResponse::Trickled(int ms) const {
    CannedResponse slow = *this;
    slow.trickleMs = ms;
    return slow;
}

CannedResponse CannedResponse::TrickledBody(int ms) const {
    CannedResponse slow = Trickled(ms);
    slow.trickleBodyOnly = true;
    return slow;
}

CannedResponse CannedResponse::Held() const {
    CannedResponse held = *this;
    held.held = true;
    return held;
}

// A held answer ignores the delay: Read tests for holding first, and ReleaseHeld sends what waits
// at once.
CannedResponse CannedResponse::After(int ms) const {
    CannedResponse later = *this;
    later.delayMs = ms;
    return later;
}

namespace {

bool HasRawHeader(const RawHeaders& headers, QByteArrayView name) {
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Parses one complete request from the front of `buffer`. Returns false while it is incomplete.
bool ParseRequest(const QByteArray& buffer, RecordedRequest& request, bool& malformed) {
    // False with this set means that more bytes cannot help and the connection should go; false
    // without it means wait for more.
    malformed = false;
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() < 3) {
        malformed = true;
        return false;
    }
    // The request is filled in as parsing goes on, so path and headers are already valid when
    // false is returned for a missing body. Read relies on that to look up the answer early.
    request.method = requestLine[0];
    const QByteArray target = requestLine[1];
    // "GET /a?x=1 HTTP/1.1" gives path "/a" and query "x=1". Percent escapes stay undecoded.
    const qsizetype question = target.indexOf('?');
    request.path = question < 0 ? target : target.left(question);
    request.query = question < 0 ? QByteArray() : target.mid(question + 1);
    request.headers.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    const QByteArray rest = buffer.mid(headEnd + 4);
    if (request.Header("Transfer-Encoding").toLower().contains("chunked")) {
        // No progress is kept between calls: each time more data arrives the chunks are walked
        // again from the start of the body.
        QByteArray body;
        qsizetype at = 0;
        for (;;) {
            const qsizetype lineEnd = rest.indexOf("\r\n", at);
            if (lineEnd < 0)
                return false;
            bool ok = false;
            // The size is hexadecimal and anything after ";" is an extension to ignore: "1a;x"
            // means 26 bytes.
            const qsizetype size =
                rest.mid(at, lineEnd - at).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok) {
                malformed = true;
                return false;
            }
            at = lineEnd + 2;
            if (size == 0)
                break;
            // The 2 stands for the line break after the chunk's data. For "5\r\nhello\r\n" `at` is
            // 3 here, so 3 + 5 + 2 = 10 bytes must be present.
            if (rest.size() < at + size + 2)
                return false;
            body += rest.mid(at, size);
            at += size + 2;
        }
        request.body = body;
        return true;
    }
    // Without a Content-Length the conversion gives 0, so the request is complete as soon as its
    // head is, with an empty body.
    const qsizetype length = request.Header("Content-Length").toLongLong();
    if (rest.size() < length)
        return false;
    request.body = rest.left(length);
    return true;
}

QByteArray Serialize(const CannedResponse& response) {
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
    for (const auto& header : response.headers)
        bytes += header.first + ": " + header.second + "\r\n";
    // HTTP allows no body for these statuses, so neither body nor computed length is written; a
    // client would otherwise take the bytes for the next answer.
    const bool bodiless = response.status == 204 || response.status == 304 || response.status < 200;
    // A length the test has set itself is left alone, even if it differs from the body's size.
    if (!bodiless && !HasRawHeader(response.headers, "Content-Length"))
        bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (!HasRawHeader(response.headers, "Connection"))
        bytes += "Connection: close\r\n";
    bytes += "\r\n";
    if (!bodiless)
        bytes += response.body;
    return bytes;
}

} // namespace

// Lives in the server thread; owns the listening socket and the connections.
class TestHttpServer::Worker : public QObject {
public:
    explicit Worker(std::shared_ptr<State> state) : state_(std::move(state)) {}

    // Port 0 lets the system choose a free one. The result is the chosen port, or 0 for a failure,
    // which the constructor treats as fatal.
    quint16 Listen() {
        server_ = new QTcpServer(this);
        QObject::connect(server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_->nextPendingConnection()) {
                {
                    QMutexLocker lock(&state_->mutex);
                    ++state_->connections;
                }
                // Pending sockets belong to the QTcpServer at first; as children of the worker
                // they are covered by Stop.
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // The pointer serves as a key only, as the socket is already going. Without the
                // removal a later socket at the same address would be taken for one already
                // answered.
                QObject::connect(socket, &QObject::destroyed, this, [this, socket] {
                    buffers_.remove(socket);
                    answered_.remove(socket);
                });
            }
        });
        if (!server_->listen(QHostAddress::LocalHost, 0))
            return 0;
        return server_->serverPort();
    }

    void ReleaseHeld() {
        {
            QMutexLocker lock(&state_->mutex);
            // Nothing resets this, so requests for held answers that come after the release are
            // not held any more.
            state_->heldReleased = true;
        }
        // The list is emptied before the answers run, and the lock is already released by then.
        const auto answers = std::exchange(held_, {});
        for (const auto& answer : answers)
            answer();
    }

    void Stop() {
        // Everything this thread owns goes now, so no timer or socket outlives the thread.
        qDeleteAll(children());
        server_ = nullptr;
    }

private:
    void Read(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        // One request per connection: whatever comes after it is read and thrown away.
        if (answered_.contains(socket)) {
            socket->readAll();
            return;
        }
        buffer += socket->readAll();
        RecordedRequest request;
        bool malformed = false;
        if (!ParseRequest(buffer, request, malformed)) {
            if (malformed) {
                socket->abort();
                return;
            }
            // A head that has come whole, of a request whose answer does not wait for its body.
            const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
            // The answer is only peeked at, because this point may be reached several times for
            // one request before its answer is due.
            if (headEnd < 0 || !NextResponse(request.path).beforeBody)
                return;
            // The body is what has arrived so far, with any chunk framing still in it. It is
            // copied before the buffer is removed below, which ends the life of the `buffer`
            // reference.
            request.body = buffer.mid(headEnd + 4);
        }
        buffers_.remove(socket);
        answered_.insert(socket, true);

        CannedResponse response;
        {
            // Recording and choosing share one lock, so once a test sees the request its answer is
            // fixed. An answer set for the path wins and stays, then the queue is used up in
            // order, then the standing answer repeats.
            QMutexLocker lock(&state_->mutex);
            request.receivedAtMs = state_->clock.elapsed();
            state_->requests.append(request);
            if (const auto path = state_->byPath.constFind(request.path); path != state_->byPath.cend())
                response = *path;
            else
                response = state_->queue.isEmpty() ? state_->standing : state_->queue.takeFirst();
        }
        if (response.never)
            return;
        if (response.closeAtRequest) {
            socket->disconnectFromHost();
            return;
        }
        if (!response.cutOff.isEmpty()) {
            socket->write(response.cutOff);
            socket->flush();
            // Closed at once, with what the client still sends unread, as a server that has
            // given up on the request closes it.
            socket->abort();
            return;
        }
        // Streaming starts at once; holding, delay and trickling are not looked at for such an
        // answer.
        if (response.streamedBytes >= 0) {
            Stream(socket, response);
            return;
        }
        const QByteArray bytes = Serialize(response);
        // The client may have gone by the time a held or delayed answer runs, so the socket is
        // reached through a pointer that turns null with it.
        QPointer<QTcpSocket> target(socket);
        const int trickleMs = response.trickleMs;
        const bool headFirst = response.trickleBodyOnly;
        const auto answer = [this, target, bytes, trickleMs, headFirst] {
            if (!target)
                return;
            if (trickleMs > 0) {
                // The 4 covers the blank line that ends the head, so the whole head goes out in
                // one write. When everything trickles, `head` is 0 and that write is empty.
                const qsizetype head = headFirst ? bytes.indexOf("\r\n\r\n") + 4 : 0;
                target->write(bytes.left(head));
                Trickle(target, bytes.mid(head), trickleMs);
                return;
            }
            target->write(bytes);
            target->disconnectFromHost();
        };
        bool hold = false;
        if (response.held) {
            QMutexLocker lock(&state_->mutex);
            // ReleaseHeld runs in this same thread, so it cannot slip in between this test and the
            // append below and leave an answer stranded.
            hold = !state_->heldReleased;
        }
        if (hold)
            held_.append(answer);
        else if (response.delayMs > 0)
            QTimer::singleShot(response.delayMs, socket, answer);
        else
            answer();
    }

    // The answer the next request for `path` will get, left in its place.
    CannedResponse NextResponse(const QByteArray& path) const {
        QMutexLocker lock(&state_->mutex);
        if (const auto byPath = state_->byPath.constFind(path); byPath != state_->byPath.cend())
            return *byPath;
        return state_->queue.isEmpty() ? state_->standing : state_->queue.first();
    }

    // Writes the head, then the generated body a piece at a time whenever the connection has
    // taken the previous ones, counting the body bytes handed over.
    void Stream(QTcpSocket* socket, const CannedResponse& response) {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
        for (const auto& header : response.headers)
            head += header.first + ": " + header.second + "\r\n";
        head += response.chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                                 : "Content-Length: " + QByteArray::number(response.streamedBytes) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        static constexpr qint64 Piece = 64 * 1024;
        // The phrase has 27 characters: 65536 / 27 + 1 = 2428 repeats make 65556 bytes, cut to
        // exactly one piece.
        const QByteArray filler = QByteArray("this is not JSON, nor XML; ").repeated(Piece / 27 + 1).left(Piece);
        // Shared, because the lambda is copied into the connection below and all copies must count
        // down the same number.
        auto left = std::make_shared<qint64>(response.streamedBytes);
        const bool chunked = response.chunked;
        QPointer<QTcpSocket> target(socket);
        const auto more = [target, left, filler, chunked] {
            if (!target || target->state() != QAbstractSocket::ConnectedState)
                return;
            // Stops once four pieces wait in the socket, so a huge body never piles up in memory
            // when the client reads slowly. 150000 bytes go out as 65536, 65536 and 18928.
            while (*left > 0 && target->bytesToWrite() < 4 * Piece) {
                const qint64 n = qMin<qint64>(*left, Piece);
                const QByteArray piece = filler.left(n);
                target->write(chunked ? QByteArray::number(n, 16) + "\r\n" + piece + "\r\n" : piece);
                *left -= n;
            }
            // The -1 marks the end as sent: bytesWritten still fires for the last pieces, and the
            // closing must not be repeated.
            if (*left == 0) {
                *left = -1;
                if (chunked)
                    target->write("0\r\n\r\n");
                target->disconnectFromHost();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, more](qint64 written) {
            {
                QMutexLocker lock(&state_->mutex);
                // `written` covers all the socket passes on, so the head and chunk framing count
                // as well as the body.
                state_->streamedSent += written;
            }
            more();
        });
        more();
    }

    // Sends `bytes` one at a time, `ms` apart, then closes.
    void Trickle(QPointer<QTcpSocket> target, QByteArray bytes, int ms) {
        if (!target)
            return;
        if (bytes.isEmpty()) {
            target->disconnectFromHost();
            return;
        }
        target->write(bytes.left(1));
        target->flush();
        // A timer instead of a sleep keeps the thread free for other connections; 100 bytes at 20
        // ms take about two seconds. With the socket as its context the timer lapses when the
        // socket goes.
        QTimer::singleShot(ms, target,
                           [this, target, rest = bytes.mid(1), ms] { Trickle(target, rest, ms); });
    }

    // Shared with the test's thread and used under its mutex; the members below belong to the
    // server thread alone while it runs and need no lock.
    std::shared_ptr<State> state_;
    QTcpServer* server_ = nullptr;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QHash<QTcpSocket*, bool> answered_;
    QList<std::function<void()>> held_; // answers waiting for ReleaseHeld
};

TestHttpServer::TestHttpServer() : state_(std::make_shared<State>()), thread_(std::make_unique<QThread>()) {
    state_->clock.start();
    thread_->setObjectName(QStringLiteral("TestHttpServer"));
    // Created without a parent, since an object that has one cannot be moved to another thread.
    worker_ = new Worker(state_);
    worker_->moveToThread(thread_.get());
    thread_->start();
    // Blocks until the worker has listened, so the port is known when the constructor ends, and
    // the QTcpServer is created in the thread that will use it.
    QMetaObject::invokeMethod(
        worker_, [this] { return worker_->Listen(); }, Qt::BlockingQueuedConnection, &port_);
    if (port_ == 0)
        qFatal("TestHttpServer: cannot listen on 127.0.0.1");
}

TestHttpServer::~TestHttpServer() {
    // The order matters: sockets and timers must be deleted in their own thread while it still
    // runs, and the worker itself only after the thread has ended.
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->Stop(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete worker_;
}

QString TestHttpServer::Url(const QString& pathAndQuery) const {
    // The path is inserted last, so an escape such as "%20" in it is not mistaken for a
    // placeholder.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(pathAndQuery);
}

void TestHttpServer::SetResponse(const CannedResponse& response) {
    QMutexLocker lock(&state_->mutex);
    state_->standing = response;
}

void TestHttpServer::QueueResponse(const CannedResponse& response) {
    QMutexLocker lock(&state_->mutex);
    state_->queue.append(response);
}

void TestHttpServer::SetResponseForPath(const QByteArray& path, const CannedResponse& response) {
    QMutexLocker lock(&state_->mutex);
    // The key is compared exactly with the parsed path, so it must be given without a query
    // string.
    state_->byPath.insert(path, response);
}

QList<RecordedRequest> TestHttpServer::Requests() const {
    QMutexLocker lock(&state_->mutex);
    return state_->requests;
}

int TestHttpServer::RequestCount() const {
    QMutexLocker lock(&state_->mutex);
    return int(state_->requests.size());
}

RecordedRequest TestHttpServer::LastRequest() const {
    QMutexLocker lock(&state_->mutex);
    return state_->requests.isEmpty() ? RecordedRequest() : state_->requests.last();
}

bool TestHttpServer::WaitForRequests(int count, int timeoutMs) const {
    // qWaitFor keeps the caller's event loop turning, so a client living in the test's thread can
    // go on sending. It counts requests recorded since the last ClearRequests, answered or not.
    return QTest::qWaitFor([&] { return RequestCount() >= count; }, timeoutMs);
}

void TestHttpServer::ReleaseHeld() {
    // On return the held answers have been handed to their sockets, or begun when they trickle.
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->ReleaseHeld(); }, Qt::BlockingQueuedConnection);
}

void TestHttpServer::ClearRequests() {
    QMutexLocker lock(&state_->mutex);
    state_->requests.clear();
}

int TestHttpServer::ConnectionCount() const {
    QMutexLocker lock(&state_->mutex);
    // Counts accepted connections, including those that never sent a whole request; ClearRequests
    // leaves it as it is.
    return state_->connections;
}

qint64 TestHttpServer::StreamedBytesSent() const {
    QMutexLocker lock(&state_->mutex);
    return state_->streamedSent;
}

quint16 UnusedLocalPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    // Nothing keeps the port after this, so it is only known to have been free a moment ago.
    probe.close();
    return port;
}

quint16 RefusingLocalPort() {
    // Bound but never listening: connections to the port are refused, and the binding keeps it
    // from being handed out to others.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return 0;
    }
    // The socket stays open until the test process ends.
    return ntohs(address.sin_port);
}

} // namespace zembrix::test
