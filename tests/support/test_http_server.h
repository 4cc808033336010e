#pragma once
// A real HTTP/1.1 server on 127.0.0.1 and a free port, for the tests of everything that talks
// to a server. It runs in a thread of its own, so it answers whatever the test thread does
// (a waiting call, a blocking read). It records every request (method, path, query, headers in
// the order and spelling they arrived, body) and answers with a chosen status, reason phrase,
// headers and body, after a pause, one byte at a time, or not at all; or it closes the
// connection as soon as the request is read. Each answer closes its connection.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <memory>

class QThread;

namespace zembrix::test {

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

struct RecordedRequest {
    QByteArray method;
    QByteArray path;  // without the query
    QByteArray query; // after "?", without it; empty without a query
    RawHeaders headers;
    QByteArray body;
    qint64 receivedAtMs = 0; // since the server started

    // The value of the first header of that name (compared without regard to case).
    QByteArray Header(QByteArrayView name) const;
    bool HasHeader(QByteArrayView name) const;
    // The names of all headers as they were spelt, in order.
    QList<QByteArray> HeaderNames() const;
};

struct CannedResponse {
    int status = 200;
    QByteArray reason = "OK";
    RawHeaders headers; // "Content-Length" and "Connection: close" are added unless given
    QByteArray body;
    int delayMs = 0;             // answer after this pause
    bool never = false;          // keep the connection open and never answer
    bool closeAtRequest = false; // read the whole request, then close without a byte of answer
    int trickleMs = 0;           // when > 0: send the answer one byte every `trickleMs` milliseconds

    static CannedResponse Ok(const QByteArray& body, const QByteArray& contentType = "application/json");
    static CannedResponse Status(int status, const QByteArray& reason, const QByteArray& body = {});
    static CannedResponse Never();
    static CannedResponse CloseAfterRequest();
    // A 3xx answer sending the client to `location`.
    static CannedResponse Redirect(int status, const QByteArray& reason, const QString& location);
    // The same answer, given after a pause of `ms` milliseconds.
    CannedResponse After(int ms) const;
    // The same answer, one byte every `ms` milliseconds.
    CannedResponse Trickled(int ms) const;
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    quint16 Port() const { return port_; }
    // "http://127.0.0.1:<port>" + pathAndQuery.
    QString Url(const QString& pathAndQuery = QStringLiteral("/")) const;

    // The answer to every request that the queue does not serve (at first 200 OK, no body).
    void SetResponse(const CannedResponse& response);
    // Answers for the next requests, in order, before the standing answer.
    void QueueResponse(const CannedResponse& response);

    QList<RecordedRequest> Requests() const;
    int RequestCount() const;
    // The last request; an empty record when none came.
    RecordedRequest LastRequest() const;
    // Waits (processing the test thread's events) until `count` requests came.
    bool WaitForRequests(int count, int timeoutMs = 5000) const;
    // Forgets the recorded requests.
    void ClearRequests();
    // Connections accepted so far (a client that sends a request again opens a new one).
    int ConnectionCount() const;

    // Shared with the server thread.
    struct State {
        mutable QMutex mutex;
        QList<RecordedRequest> requests;
        QList<CannedResponse> queue;
        CannedResponse standing;
        QElapsedTimer clock;
        int connections = 0;
    };

private:
    std::shared_ptr<State> state_;
    std::unique_ptr<QThread> thread_;
    class Worker;
    Worker* worker_ = nullptr;
    quint16 port_ = 0;
};

// A port on 127.0.0.1 where nothing listens (taken and freed again), for refused connections.
quint16 UnusedLocalPort();

} // namespace zembrix::test
