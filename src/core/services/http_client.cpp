#include "core/services/http_client.h"

#include "core/services/exchange_guard.h"
#include "core/services/exchange_wait_notice.h"
#include "core/text/text_lines.h"
#include "core/text/windows1252.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace zembrix {

namespace {

// The system's proxy settings, except for the loopback host, which is never reached through a
// proxy.
class SystemProxyFactory final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const QString host = query.peerHostName();
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
            QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

QByteArray CharsetOf(const QByteArray& contentType) {
    for (QByteArray part : contentType.split(';')) {
        part = part.trimmed();
        if (part.toLower().startsWith("charset=")) {
            QByteArray name = part.mid(8).trimmed();
            if (name.size() >= 2 && (name.front() == '"' || name.front() == '\''))
                name = name.mid(1, name.size() - 2);
            return name.toLower();
        }
    }
    return {};
}

} // namespace

QByteArray HttpResponse::Header(QByteArrayView name) const {
    for (const HttpHeader& header : headers) {
        if (header.name.compare(name, Qt::CaseInsensitive) == 0)
            return header.value;
    }
    return {};
}

QString HttpResponse::Text() const {
    // A byte-order mark decides first.
    if (body.startsWith("\xEF\xBB\xBF") || body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF"))
        return DecodeText(body);
    const QByteArray charset = CharsetOf(Header("Content-Type"));
    if (charset.isEmpty() || charset == "utf-8" || charset == "utf8")
        return QString::fromUtf8(body);
    // Like a browser: the Latin-1 names stand for Windows-1252.
    if (charset == "windows-1252" || charset == "cp1252" || charset == "iso-8859-1" || charset == "latin1" ||
        charset == "us-ascii")
        return FromWindows1252(body);
    QStringDecoder decoder(charset.constData());
    return decoder.isValid() ? QString(decoder.decode(body)) : QString::fromUtf8(body);
}

QString HttpTimeoutMessage(const QString& url) {
    return QStringLiteral("The server did not answer in time: %1").arg(url);
}

QString HttpTooLargeMessage(const QString& url, qint64 limit) {
    const QString size = limit >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(limit / (1024 * 1024))
                                               : QStringLiteral("%1 KB").arg(limit / 1024);
    return QStringLiteral("The answer of %1 is larger than %2 and was not read.").arg(url, size);
}

QString HttpClosedMessage(const QString& url) {
    return QStringLiteral("The server closed the connection without answering: %1").arg(url);
}

QString HttpCutShortMessage(const QString& url, qint64 received, qint64 announced) {
    // One substitution for all: an address's own escapes ("%2F", "%3F") are no placeholders.
    if (announced < 0)
        return QStringLiteral(
                   "The connection to %1 closed after %2 bytes arrived, before the end of the answer.")
            .arg(url, QString::number(received));
    return QStringLiteral("The connection to %1 closed after %2 of %3 bytes arrived.")
        .arg(url, QString::number(received), QString::number(announced));
}

QString HttpUnpackMessage(const QString& url) {
    return QStringLiteral(
               "The packed answer of %1 is damaged or unpacks to far more than it may, and was not read.")
        .arg(url);
}

namespace {

// The request body as a stream that can be read once and never rewound: when the connection
// closes after the request went out, the network layer cannot send it again and reports the
// exchange as failed instead.
class OneTimeBody final : public QIODevice {
public:
    explicit OneTimeBody(QByteArray bytes) : bytes_(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return bytes_.size() - at_ + QIODevice::bytesAvailable(); }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = qMin(maxSize, qint64(bytes_.size() - at_));
        if (n <= 0)
            return -1; // the end
        std::memcpy(data, bytes_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 at_ = 0;
};

// The network layer's own texts for a packed answer it could not unpack (damaged, or its safety
// check took it for a decompression bomb), in whatever language the layer speaks.
bool IsUnpackFailure(const QString& text) {
    for (const char* source : {"Decompression failed: %1", "Failed to initialize decompression: %1"}) {
        const QString prefix =
            QCoreApplication::translate("QHttp", source).section(QLatin1String("%1"), 0, 0);
        if (!prefix.isEmpty() && text.startsWith(prefix))
            return true;
    }
    return false;
}

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The address a download may follow a redirect to; empty when it may not (no location, not
// http or https, or from https to http).
QUrl RedirectTarget(const QUrl& from, const HttpResponse& response) {
    const QByteArray location = response.Header("Location").trimmed();
    if (location.isEmpty())
        return {};
    const QUrl target = from.resolved(QUrl::fromEncoded(location));
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
        scheme != QLatin1String("https"))
        return {};
    return target;
}

// The exchanges the GUI thread makes one after another without serving the user between them
// (the pages of one query, the several queries of one command) are one wait to the user: the
// wait notice shows once the run has lasted `kExchangeWaitNoticeDelay` in all, however short
// each exchange, and stays up until the thread serves its events outside an exchange again;
// its Cancel ends the exchange that waits and refuses the rest of the run.
struct ExchangeRun {
    bool active = false;
    QElapsedTimer since;
    std::unique_ptr<ExchangeWaitNotice> notice;
    bool cancelled = false;
    std::function<void()> cancelWaiting; // ends the exchange that waits; empty between exchanges
};

ExchangeRun& GuiRun() {
    static ExchangeRun run;
    return run;
}

// Whether the request takes part in the run: an exchange of the GUI thread that may show the
// notice (one with progress or cancel handling of its own shows none).
bool InRun(const HttpRequest& request) {
    return !request.progress && !request.abandoned && MayShowExchangeWaitNotice();
}

void CancelRun() {
    ExchangeRun& run = GuiRun();
    run.cancelled = true;
    if (run.cancelWaiting)
        run.cancelWaiting();
}

// The `ExchangeRunScope`s alive on the GUI thread.
int runScopes = 0;

bool OnGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void EndRun() {
    ExchangeRun& run = GuiRun();
    run.active = false;
    run.cancelled = false;
    run.notice.reset();
}

// Posted at the end of each exchange of a run: it runs in the next event loop the GUI thread
// enters. Inside the run's next exchange it finds that exchange waiting and leaves the run on;
// anywhere else the thread serves its events again, and the run is over, unless a scope keeps
// it on (its wait so far, its notice, a Cancel pressed in it) for the scope's next call.
void EndRunWhenServed() {
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (ExchangeGuard::Busy() || runScopes > 0)
            return;
        EndRun();
    });
}

QString CancelledMessage(const QString& url) {
    return QStringLiteral("The request to %1 was cancelled.").arg(url);
}

} // namespace

ExchangeRunScope::ExchangeRunScope() : counted_(OnGuiThread()) {
    if (counted_)
        ++runScopes;
}

ExchangeRunScope::~ExchangeRunScope() {
    if (!counted_ || --runScopes > 0)
        return;
    // The scope's run is over; a call that still waits (it cannot be the scope's) ends it itself.
    if (ExchangeGuard::Busy())
        EndRunWhenServed();
    else if (GuiRun().active)
        EndRun();
}

void DismissExchangeWaitNotice() {
    if (OnGuiThread() && !ExchangeGuard::Busy())
        GuiRun().notice.reset();
}

HttpResponse HttpClient::Exchange(const HttpRequest& request) {
    if (ExchangeGuard::Busy())
        throw EHttpTransportError(
            QStringLiteral("A request to %1 was refused: another request is still waiting for its answer.")
                .arg(request.url));
    const bool inRun = InRun(request);
    if (inRun) {
        ExchangeRun& run = GuiRun();
        if (run.active && run.cancelled)
            throw EHttpCancelled(CancelledMessage(request.url));
        if (!run.active) {
            run.active = true;
            run.since.start();
        }
    }
    const ExchangeGuard::Scope waiting;
    // Before the guard's own end, which may post held handlers: the run ends first.
    const auto endRun = qScopeGuard([inRun] {
        if (inRun)
            EndRunWhenServed();
    });

    // One deadline for the whole exchange, every redirect of a download included.
    QElapsedTimer clock;
    clock.start();
    HttpRequest hop = request;
    for (int redirects = 0;; ++redirects) {
        HttpResponse response = ExchangeOnce(hop, request.url, clock);
        if (!IsRedirect(response.status) || redirects >= request.maxRedirects)
            return response;
        const QUrl from(hop.url);
        const QUrl target = RedirectTarget(from, response);
        if (target.isEmpty() || (request.mayFollow && !request.mayFollow(target.toString(QUrl::FullyEncoded))))
            return response;
        if (response.status != 307 && response.status != 308) {
            // As browsers do: the next request is a GET without body.
            hop.method = "GET";
            hop.body.clear();
        }
        if (target.host().compare(from.host(), Qt::CaseInsensitive) != 0 || target.port() != from.port()) {
            // Nothing that proves who we are goes to another host.
            hop.headers.removeIf([](const HttpHeader& header) {
                return header.name.compare("Authorization", Qt::CaseInsensitive) == 0 ||
                       header.name.compare("Cookie", Qt::CaseInsensitive) == 0;
            });
        }
        hop.url = target.toString(QUrl::FullyEncoded);
    }
}

HttpResponse HttpClient::ExchangeOnce(const HttpRequest& request, const QString& shownUrl,
                                      const QElapsedTimer& clock) const {
    const qint64 left = qint64(timeouts_.deadline.count()) - clock.elapsed();
    if (left <= 0)
        throw EHttpTransportError(HttpTimeoutMessage(shownUrl));

    QNetworkRequest networkRequest{QUrl(request.url)};
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A 3xx is an answer; the downloads' redirects are followed above, one checked hop at a time.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    for (const HttpHeader& header : request.headers)
        networkRequest.setRawHeader(header.name, header.value);

    // A manager of its own: nothing (connection, cookie, cache) outlives the call.
    QNetworkAccessManager manager;
    manager.setProxyFactory(new SystemProxyFactory);

    // Every request, a bodiless GET included, goes out with a body the layer cannot rewind, so
    // the layer never sends it again on a new connection.
    networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    OneTimeBody body(request.body);
    networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
    const std::unique_ptr<QNetworkReply> reply(
        manager.sendCustomRequest(networkRequest, request.method, &body));

    // The layer's thread holds no more than this before the body is read on, so a fast server
    // waits for us. The size only reaches that thread once the reply has handed the request to
    // it (a size set before is kept by the reply but never passed on, and the thread then reads
    // as fast as the server sends): set it again from the event loop, where it follows the
    // reply's own queued start, and so reaches the thread before the first byte of the answer.
    const qint64 readBuffer = qMin<qint64>(1024 * 1024, qMax<qint64>(request.maxBodyBytes + 1, 64 * 1024));
    reply->setReadBufferSize(readBuffer);
    QMetaObject::invokeMethod(
        reply.get(), [target = reply.get(), readBuffer] { target->setReadBufferSize(readBuffer); },
        Qt::QueuedConnection);

    QEventLoop loop;
    bool timedOut = false;
    const auto giveUp = [&] {
        timedOut = true;
        reply->abort();
    };
    // The body is read as it arrives, so no more than the limit is ever held: a long download
    // streams its 200 body to the sink, every other answer collects it here.
    bool cancelled = false;
    bool tooLarge = false;
    QString sinkError;
    qint64 sunk = 0;
    qint64 received = 0;
    QByteArray collected;
    const auto isOk = [&reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200; };
    const auto drain = [&] {
        if (tooLarge || !sinkError.isEmpty())
            return;
        // Never more than one byte past the limit: a packed answer is unpacked as it is read,
        // and a small piece of it may unpack to gigabytes. Read in pieces, as a read of the
        // whole room would make room for all of it at once.
        QByteArray piece;
        const qint64 room = request.maxBodyBytes >= 0 ? request.maxBodyBytes - received + 1
                                                      : std::numeric_limits<qint64>::max();
        while (piece.size() < room) {
            const QByteArray more = reply->read(qMin<qint64>(room - piece.size(), 1024 * 1024));
            if (more.isEmpty())
                break;
            piece += more;
        }
        received += piece.size();
        if (request.maxBodyBytes >= 0 && received > request.maxBodyBytes) {
            tooLarge = true;
            collected.clear();
            reply->abort();
            return;
        }
        if (!request.bodySink || !isOk()) {
            collected += piece;
            return;
        }
        if (request.bodySink->write(piece) != piece.size()) {
            sinkError = request.bodySink->errorString();
            reply->abort();
            return;
        }
        sunk += piece.size();
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), drain);
    // An answer that announces more than the limit ends at its head, before its body is read on.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
        const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
        bool known = false;
        const qint64 announced = reply->rawHeader("Content-Length").trimmed().toLongLong(&known);
        if (!tooLarge && request.maxBodyBytes >= 0 && known && announced > request.maxBodyBytes &&
            (encoding.isEmpty() || encoding == "identity")) {
            tooLarge = true;
            reply->abort();
        }
    });
    // A failure the layer reports while the body of an answer arrives (a packed answer it could
    // not unpack, a successful answer cut short by a closed connection) ends the exchange at
    // once. What it reports besides of another status (the errors it derives from a status of
    // 400 or more, its regret at not being able to send a body again after a 307) is no failure
    // here: that answer is returned like any other.
    QString bodyFailure;
    QObject::connect(
        reply.get(), &QNetworkReply::errorOccurred, reply.get(), [&](QNetworkReply::NetworkError code) {
            if (code == QNetworkReply::OperationCanceledError || tooLarge || !bodyFailure.isEmpty())
                return;
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (IsUnpackFailure(reply->errorString())) {
                bodyFailure = HttpUnpackMessage(shownUrl);
            } else if (status.isValid() && status.toInt() >= 200 && status.toInt() < 300) {
                // The layer derives no error from a successful status: whatever it reports (the
                // connection closed or reset, or closed by a server that answered before it had
                // read the whole request, which the layer calls an "Unknown error") ended the
                // body before its end.
                drain(); // what came before the connection broke off
                bool known = false;
                const qint64 announced = reply->rawHeader("Content-Length").trimmed().toLongLong(&known);
                bodyFailure = HttpCutShortMessage(shownUrl, received, known ? announced : -1);
            } else {
                return;
            }
            // The reply already holds its error; aborting it would report a second one. Leaving the
            // wait is enough: the reply goes with the call, which stops the layer's thread.
            loop.quit();
        });
    if (request.progress)
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                         [&](qint64 got, qint64 total) {
                             if (!cancelled && !request.progress(got, total)) {
                                 cancelled = true;
                                 reply->abort();
                             }
                         });
    bool abandoned = false;
    QTimer abandonPoll;
    if (request.abandoned) {
        if (request.abandoned())
            throw EHttpTransportError(CancelledMessage(shownUrl));
        QObject::connect(&abandonPoll, &QTimer::timeout, reply.get(), [&] {
            if (!abandoned && request.abandoned()) {
                abandoned = true;
                reply->abort();
            }
        });
        abandonPoll.start(50);
    }
    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QObject::connect(&connectTimer, &QTimer::timeout, reply.get(), giveUp);
    // The request has gone out when the layer says so. Of a request without a body (a GET) the
    // layer says nothing, so for it the connect time ends when the answer's head has come: a
    // download whose body arrives over minutes is bound by the deadline alone.
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &connectTimer, &QTimer::stop);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &connectTimer, &QTimer::stop);
    QTimer deadlineTimer;
    deadlineTimer.setSingleShot(true);
    QObject::connect(&deadlineTimer, &QTimer::timeout, reply.get(), giveUp);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connectTimer.start(timeouts_.connect);
    deadlineTimer.start(std::chrono::milliseconds(left));
    // A long wait of the GUI thread shows the wait notice, unless the caller shows its own
    // progress or cancels on its own; the wait counts from the start of the run of exchanges.
    ExchangeRun* const run = InRun(request) ? &GuiRun() : nullptr;
    bool cancelledByUser = false;
    if (run)
        run->cancelWaiting = [&] {
            if (!cancelledByUser && !reply->isFinished()) {
                cancelledByUser = true;
                reply->abort();
            }
        };
    const auto leaveRun = qScopeGuard([run] {
        if (run)
            run->cancelWaiting = nullptr;
    });
    if (!reply->isFinished()) {
        if (run && run->notice) {
            // The run's notice is up: it takes the user's input while the window stays held.
            loop.exec();
        } else {
            std::optional<std::chrono::milliseconds> noticeAfter;
            if (run)
                noticeAfter = kExchangeWaitNoticeDelay - std::chrono::milliseconds(run->since.elapsed());
            std::unique_ptr<ExchangeWaitNotice> notice = WaitWithNotice(
                loop, noticeAfter, shownUrl, [&] { return !reply->isFinished() && bodyFailure.isEmpty(); },
                CancelRun);
            if (notice)
                run->notice = std::move(notice);
        }
    }
    connectTimer.stop();
    deadlineTimer.stop();
    abandonPoll.stop();
    // The wait ends before the answer only when the application quits (every event loop ends
    // then): what came so far is not the answer, nor the file a download was to bring.
    if (!reply->isFinished() && bodyFailure.isEmpty() && !abandoned && !cancelledByUser) {
        cancelled = true;
        reply->abort();
        throw EHttpCancelled(CancelledMessage(shownUrl));
    }
    if (abandoned)
        throw EHttpTransportError(CancelledMessage(shownUrl));
    if (cancelledByUser) {
        run->notice.reset(); // gone at once; the run's later calls are refused
        throw EHttpCancelled(CancelledMessage(shownUrl));
    }

    if (!tooLarge && !timedOut && !cancelled && bodyFailure.isEmpty())
        drain();
    if (tooLarge)
        throw EHttpAnswerTooLarge(HttpTooLargeMessage(shownUrl, request.maxBodyBytes));
    if (timedOut)
        throw EHttpTransportError(HttpTimeoutMessage(shownUrl));
    if (cancelled)
        throw EHttpTransportError(QStringLiteral("The download of %1 was cancelled.").arg(shownUrl));
    if (!sinkError.isEmpty())
        throw EHttpTransportError(QStringLiteral("The download of %1 could not be written: %2").arg(shownUrl, sinkError));
    if (!bodyFailure.isEmpty())
        throw EHttpTransportError(bodyFailure);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        // A connection that broke off after it was made: the layer's own texts for that
        // ("Connection closed", and "Unknown error" where it would have sent the request again
        // on a new connection and could not, or where the server closed while the request was
        // still going out) say nothing of what happened to the request.
        switch (reply->error()) {
        case QNetworkReply::ContentReSendError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::UnknownNetworkError:
            throw EHttpTransportError(HttpClosedMessage(shownUrl));
        default:
            throw EHttpTransportError(reply->errorString());
        }
    }

    HttpResponse response;
    response.status = status.toInt();
    response.reasonPhrase =
        QString::fromLatin1(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    for (const QNetworkReply::RawHeaderPair& pair : reply->rawHeaderPairs())
        response.headers.append(HttpHeader{pair.first, pair.second});
    if (request.bodySink && response.status == 200) {
        response.sunkBytes = sunk;
        return response;
    }
    response.body = std::move(collected);
    return response;
}

} // namespace zembrix
