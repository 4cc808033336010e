#include "core/services/downloads.h"

#include "core/platform/file_writing.h"

#include <QUrl>

namespace zembrix {

HttpRequest DownloadRequest(const QString& url, const QString& userAgent) {
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    const QString agent = userAgent.trimmed();
    if (!agent.isEmpty())
        request.headers.append(HttpHeader{"User-Agent", agent.toUtf8()});
    request.maxRedirects = kDownloadRedirects;
    return request;
}

bool IsWebAddress(const QString& url) {
    const QUrl parsed(url.trimmed());
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

DownloadOutcome DownloadToStream(HttpTransport& transport, const QString& url, const QString& userAgent) {
    DownloadOutcome outcome;
    if (!IsWebAddress(url)) {
        outcome.Problem = QStringLiteral("\"%1\" is not a web address.").arg(url);
        return outcome;
    }
    HttpResponse response;
    try {
        response = transport.Exchange(DownloadRequest(url.trimmed(), userAgent));
    } catch (const EHttpTransportError& e) {
        outcome.Problem = QStringLiteral("The download of %1 failed: %2").arg(url, e.Message());
        return outcome;
    }
    if (response.status != 200) {
        outcome.Problem = QStringLiteral("The download of %1 failed: the server answered %2 %3.")
                              .arg(url)
                              .arg(response.status)
                              .arg(response.reasonPhrase);
        return outcome;
    }
    // A body that the network layer unpacked has another length than the one announced.
    const QByteArray encoding = response.Header("Content-Encoding").trimmed().toLower();
    const QByteArray length = response.Header("Content-Length").trimmed();
    if (!length.isEmpty() && (encoding.isEmpty() || encoding == "identity")) {
        bool ok = false;
        const qint64 expected = length.toLongLong(&ok);
        if (!ok || expected != response.body.size()) {
            outcome.Problem = QStringLiteral("The download of %1 failed: %2 of %3 bytes arrived.")
                                  .arg(url)
                                  .arg(response.body.size())
                                  .arg(QString::fromLatin1(length));
            return outcome;
        }
    }
    outcome.Ok = true;
    outcome.Body = std::move(response.body);
    return outcome;
}

DownloadOutcome DownloadUrlToFile(HttpTransport& transport, const QString& url, const QString& path,
                                  const QString& userAgent) {
    DownloadOutcome outcome = DownloadToStream(transport, url, userAgent);
    if (outcome.Ok && !WriteFileReplacing(path, outcome.Body, &outcome.Problem))
        outcome.Ok = false;
    outcome.Body.clear();
    return outcome;
}

} // namespace zembrix
