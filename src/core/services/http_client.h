#pragma once
// One synchronous HTTP exchange: method, address, ordered headers and body bytes out; status,
// reason phrase, headers and body back. Every conversation with the maker's services goes through
// an `HttpTransport`; the program uses `HttpClient`, the tests of callers a recording fake.
//
// Any HTTP status is an answer: 4xx and 5xx come back like 200 and the caller decides what they
// mean, a 3xx included. Only an exchange that ends without a status (no connection, name not
// found, TLS failure, time-out, a connection closed before the answer), or whose body could not
// be read whole (beyond the request's limit, a packed body that does not unpack, a body of a
// 2xx answer cut short by a closed connection) raises `EHttpTransportError`. Each call sends
// its request exactly once: it is never sent again, whatever the server does.
#include "core/base/program_error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>

class QElapsedTimer;
class QIODevice;

namespace zembrix {

struct HttpHeader {
    QByteArray name;
    QByteArray value;
    bool operator==(const HttpHeader&) const = default;
};

// The body limits of the kinds of request. The maker's service answers (JSON and XML of one
// product or one order) stay far below theirs; a lookup while typing, the CAD-parameter query
// and the version query answer with a few lines; a download kept in memory (a picture, a
// document) and one streamed to a file (the picture archive, a new program) have their own.
inline constexpr qint64 kServiceAnswerLimit = 4 * 1024 * 1024;
inline constexpr qint64 kLookupAnswerLimit = 1024 * 1024;
inline constexpr qint64 kDownloadAnswerLimit = 64 * 1024 * 1024;
inline constexpr qint64 kStreamedDownloadLimit = qint64(4) * 1024 * 1024 * 1024;

struct HttpRequest {
    QByteArray method = "POST";
    QString url;
    QList<HttpHeader> headers; // sent in this order, names exactly as given
    QByteArray body;           // sent as these bytes, unchanged
    // How many redirects the exchange may follow. 0 (every request of the maker's services):
    // a 3xx is the answer. Only a plain download that carries no key or token sets it
    // (`kDownloadRedirects`); such a request follows http and https addresses only, never from
    // https to http, and a redirect it may not follow is its answer.
    int maxRedirects = 0;
    // When set, each redirect target must please it too; a redirect it refuses is the answer.
    std::function<bool(const QString& url)> mayFollow;
    // A long download: the body of a 200 answer goes to `bodySink` as it arrives (the answer's
    // `body` stays empty) and `progress` hears of every piece (received bytes, the whole length
    // or -1); when it returns false the exchange is cancelled (EHttpTransportError). Clients
    // that cannot stream leave both alone and answer with the body as usual.
    QIODevice* bodySink = nullptr;
    std::function<bool(qint64 received, qint64 total)> progress;
    // The most body bytes the answer may bring, counted as they arrive after the network layer
    // unpacked them (never trusting "Content-Length", which a chunked answer does not have).
    // Past it the exchange ends with EHttpAnswerTooLarge and nothing more is read.
    qint64 maxBodyBytes = kServiceAnswerLimit;
    // Asked about every 50 ms while the exchange waits (a worker's exchange whose run was
    // cancelled): true ends it at once with EHttpTransportError. Clients that cannot wait that
    // way ask it before they start.
    std::function<bool()> abandoned;
};

// The redirects a plain download may follow.
inline constexpr int kDownloadRedirects = 5;

struct HttpResponse {
    int status = 0;
    QString reasonPhrase;
    QList<HttpHeader> headers;
    QByteArray body;
    qint64 sunkBytes = -1; // the bytes of the body written to the request's sink; -1: none were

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

// The user cancelled the exchange while it waited (the wait notice's Cancel): nothing failed
// that needs reporting.
class EHttpCancelled : public EHttpTransportError {
public:
    using EHttpTransportError::EHttpTransportError;
};

// The answer brought more body bytes than its request allows; the exchange was ended there.
class EHttpAnswerTooLarge : public EHttpTransportError {
public:
    using EHttpTransportError::EHttpTransportError;
};

// The text of an answer cut at its limit: one fixed English sentence naming the address.
QString HttpTooLargeMessage(const QString& url, qint64 limit);
// The text of a packed answer the network layer could not unpack (damaged, or so far beyond its
// packed size that the layer's safety check refused it): one fixed English sentence naming the
// address.
QString HttpUnpackMessage(const QString& url);
// The text of a successful answer whose connection closed before its end (`announced` -1: the
// answer named no length): one fixed English sentence naming the address.
QString HttpCutShortMessage(const QString& url, qint64 received, qint64 announced);

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Sends the request and returns the answer, whatever its status; raises EHttpTransportError
    // when no answer with a status came back.
    virtual HttpResponse Exchange(const HttpRequest& request) = 0;
};

// How long an exchange may wait. `connect`: from the start until the request has gone out
// (name lookup, connection, TLS hand-shake); for a request without a body, whose going out the
// network layer does not tell, until the answer's head has come. `deadline`: the whole exchange,
// from its start to the last byte of the answer (the redirects of a download included); a server
// that keeps sending slowly cannot hold the call beyond it.
struct HttpTimeouts {
    std::chrono::milliseconds connect;
    std::chrono::milliseconds deadline;
};

// The time-outs of every call to the maker's services. They hold the window (the call waits
// with user input held back), so a dead server must not hold it for long.
inline constexpr HttpTimeouts kServiceTimeouts{std::chrono::seconds(15), std::chrono::seconds(60)};
// The requests of a search (typing searches on every key stroke) give up sooner.
inline constexpr HttpTimeouts kSearchTimeouts{std::chrono::seconds(5), std::chrono::seconds(10)};

// The text of a time-out: one fixed English sentence naming the address.
QString HttpTimeoutMessage(const QString& url);
// The text of a connection that closed before an answer came, or while its head came, or while
// the request still went out (the request is not sent again): one fixed English sentence naming
// the address.
QString HttpClosedMessage(const QString& url);

// A run of service calls of the GUI thread that serves its events between its calls (a run over
// the lines of a list, which lets the window paint between two lines). Without it each call of
// such a run waits on its own: each holds the user's input for up to a second and a slow one
// then shows the wait notice, which goes when the line is done, so every line held the window
// again and every slow one put up a new notice, taking the keyboard anew. While a scope lives,
// its calls wait as one run: the notice shows once they have waited `kExchangeWaitNoticeDelay`
// in all (counted from the first) and stays up between them until the scope ends, the later
// calls waiting with it at once; once its Cancel was pressed the scope's later calls are
// refused with `EHttpCancelled`. Scopes nest; off the GUI thread a scope does nothing.
class ExchangeRunScope {
public:
    ExchangeRunScope();
    ~ExchangeRunScope();
    ExchangeRunScope(const ExchangeRunScope&) = delete;
    ExchangeRunScope& operator=(const ExchangeRunScope&) = delete;

private:
    bool counted_;
};

// Takes down the wait notice a scope keeps up between its calls, for a message of the run that
// takes its place; the run's next call waits as a new one. Nothing while a call waits.
void DismissExchangeWaitNotice();

// The real client over Qt Network. The call waits in a local event loop that keeps windows
// painting, timers running and sockets served, but holds back user input. The calls of the GUI
// thread that have no progress or cancel handling of their own and follow one another without
// the thread serving its events between them (the pages of a query, the queries of a command)
// wait as one: after `kExchangeWaitNoticeDelay` of such a run without its end, the installed
// wait notice shows and stays until the thread serves its events again (inside an
// `ExchangeRunScope`, until the scope ends); its Cancel ends the
// call that waits with `EHttpCancelled` and refuses the run's later calls the same way, and the
// run's calls wait on taking input into the notice alone. While it waits,
// `ExchangeGuard::Busy()` is true, and a second call of any client is refused with
// EHttpTransportError. HTTP/1.1 only (so the reason phrase is kept), the system's proxy
// settings (never for the loopback host) and the system's certificate store. Redirects only as
// the request allows (`HttpRequest::maxRedirects`). The body is handed to the network layer as a
// stream it cannot rewind, so the layer can never send the request a second time on a new
// connection; where it would have, the call fails with the layer's text. A new connection for
// every call: nothing is kept between calls (no connection, cookie or cache).
class HttpClient final : public HttpTransport {
public:
    explicit HttpClient(HttpTimeouts timeouts = kServiceTimeouts) : timeouts_(timeouts) {}
    HttpResponse Exchange(const HttpRequest& request) override;

private:
    // One request on the wire; `shownUrl` is the address the time-out message names.
    HttpResponse ExchangeOnce(const HttpRequest& request, const QString& shownUrl,
                              const QElapsedTimer& clock) const;

    HttpTimeouts timeouts_;
};

} // namespace zembrix
