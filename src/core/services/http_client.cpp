#include "core/services/http_client.h"

#include "core/services/exchange_guard.h"
#include "core/text/text_lines.h"
#include "core/text/windows1252.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace zembrix {

namespace {

// The system's proxy settings, except for the loopback host, which is never reached through a
// proxy.
class SystemProxyFactory final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const QString host = query.peerHostName();
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback())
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

HttpResponse HttpClient::Exchange(const HttpRequest& request) {
    if (ExchangeGuard::Busy())
        throw EHttpTransportError(
            QStringLiteral("A request to %1 was refused: another request is still waiting for its answer.")
                .arg(request.url));
    const ExchangeGuard::Scope waiting;

    QNetworkRequest networkRequest{QUrl(request.url)};
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const HttpHeader& header : request.headers)
        networkRequest.setRawHeader(header.name, header.value);

    // A manager of its own: nothing (connection, cookie, cache) outlives the call.
    QNetworkAccessManager manager;
    manager.setProxyFactory(new SystemProxyFactory);

    std::unique_ptr<QNetworkReply> reply;
    if (request.method == "GET" && request.body.isEmpty())
        reply.reset(manager.get(networkRequest));
    else
        reply.reset(manager.sendCustomRequest(networkRequest, request.method, request.body));

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, reply.get(), [&] {
        timedOut = true;
        reply->abort();
    });
    const auto moving = [&] { timer.start(timeouts_.transfer); };
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &timer, moving);
    QObject::connect(reply.get(), &QNetworkReply::uploadProgress, &timer, moving);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &timer, moving);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &timer, moving);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeouts_.connect);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    if (timedOut)
        throw EHttpTransportError(HttpTimeoutMessage(request.url));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw EHttpTransportError(reply->errorString());

    HttpResponse response;
    response.status = status.toInt();
    response.reasonPhrase = QString::fromLatin1(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    for (const QNetworkReply::RawHeaderPair& pair : reply->rawHeaderPairs())
        response.headers.append(HttpHeader{pair.first, pair.second});
    response.body = reply->readAll();
    return response;
}

} // namespace zembrix
