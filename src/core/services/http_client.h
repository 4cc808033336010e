#pragma once
// One synchronous HTTP exchange: method, address, ordered headers and body bytes out; status,
// reason phrase, headers and body back. Every conversation with the maker's services goes through
// an `HttpTransport`; the program uses `HttpClient`, the tests of callers a recording fake.
//
// Any HTTP status is an answer: 4xx and 5xx come back like 200 and the caller decides what they
// mean. Only an exchange that ends without a status (no connection, name not found, TLS failure,
// time-out) raises `EHttpTransportError`. Each call makes exactly one attempt.
#include "core/base/program_error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>

namespace zembrix {

struct HttpHeader {
    QByteArray name;
    QByteArray value;
    bool operator==(const HttpHeader&) const = default;
};

struct HttpRequest {
    QByteArray method = "POST";
    QString url;
    QList<HttpHeader> headers; // sent in this order, names exactly as given
    QByteArray body;           // sent as these bytes, unchanged
};

struct HttpResponse {
    int status = 0;
    QString reasonPhrase;
    QList<HttpHeader> headers;
    QByteArray body;

    // The first header of that name (compared without regard to case); empty when absent.
    QByteArray Header(QByteArrayView name) const;
    // The body as text: by its byte-order mark, else by the charset the "Content-Type" header
    // names, else UTF-8.
    QString Text() const;
};

// The exchange ended without an HTTP status. The message is the network layer's own text, or
// the time-out message naming the address.
class EHttpTransportError : public EProgramError {
public:
    using EProgramError::EProgramError;
};

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Sends the request and returns the answer, whatever its status; raises EHttpTransportError
    // when no answer with a status came back.
    virtual HttpResponse Exchange(const HttpRequest& request) = 0;
};

// How long an exchange may wait. `connect`: from the start until the request has gone out
// (name lookup, connection, TLS hand-shake). `transfer`: the longest pause while the request is
// sent and the answer read; every byte that moves starts it again.
struct HttpTimeouts {
    std::chrono::milliseconds connect;
    std::chrono::milliseconds transfer;
};

// The time-outs of every call to the maker's services. They hold the window (the call waits
// with user input held back), so a dead server must not hold it for long.
inline constexpr HttpTimeouts kServiceTimeouts{std::chrono::seconds(15), std::chrono::seconds(60)};
// The requests of a search (typing searches on every key stroke) give up sooner.
inline constexpr HttpTimeouts kSearchTimeouts{std::chrono::seconds(5), std::chrono::seconds(10)};

// The text of a time-out: one fixed English sentence naming the address.
QString HttpTimeoutMessage(const QString& url);

// The real client over Qt Network. The call waits in a local event loop that keeps windows
// painting, timers running and sockets served, but holds back user input; while it waits,
// `ExchangeGuard::Busy()` is true, and a second call of any client is refused with
// EHttpTransportError. HTTP/1.1 only (so the reason phrase is kept), the system's proxy
// settings (never for the loopback host) and the system's certificate store. Redirects to the
// same or a safer scheme are followed, as a browser's request object does. A new connection for
// every call: nothing is kept between calls (no connection, cookie or cache).
class HttpClient final : public HttpTransport {
public:
    explicit HttpClient(HttpTimeouts timeouts = kServiceTimeouts) : timeouts_(timeouts) {}
    HttpResponse Exchange(const HttpRequest& request) override;

private:
    HttpTimeouts timeouts_;
};

} // namespace zembrix
