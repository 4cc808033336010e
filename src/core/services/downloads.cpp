/*
 * Fetches web addresses by GET, either into memory or into a device, and reports failures as
 * outcomes with a problem text. The public functions share Download, which checks the address,
 * runs the exchange, then tests the status and the length before it sets Ok. A null sink means the
 * body stays in the outcome. DownloadUrlToFile adds the file write on top of the in-memory
 * variant.
 */
#include "core/services/downloads.h"

#include "core/platform/file_writing.h"

#include <QIODevice>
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
    request.maxBodyBytes = kDownloadAnswerLimit;
    return request;
}

bool IsWebAddress(const QString& url) {
    const QUrl parsed(url.trimmed());
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

namespace {

// The download, its 200 body in memory or, with a sink, written there.
DownloadOutcome Download(HttpTransport& transport, const QString& url, const QString& userAgent,
                         QIODevice* sink, const DownloadProgress& progress,
                         const std::function<bool()>& abandoned = {}) {
    DownloadOutcome outcome;
    if (!IsWebAddress(url)) {
        outcome.Problem = QStringLiteral("\"%1\" is not a web address.").arg(url);
        return outcome;
    }
    HttpRequest request = DownloadRequest(url.trimmed(), userAgent);
    request.bodySink = sink;
    // With a sink the body need not fit in memory, so the limit for streamed downloads replaces
    // the one set by DownloadRequest.
    if (sink)
        request.maxBodyBytes = kStreamedDownloadLimit;
    request.progress = progress;
    request.abandoned = abandoned;
    HttpResponse response;
    try {
        response = transport.Exchange(request);
    } catch (const EHttpTransportError& e) {
        outcome.Problem = QStringLiteral("The download of %1 failed: %2").arg(url, e.Message());
        // A cancel by the user arrives through the same catch as a network failure, and only the
        // exception's dynamic type tells them apart.
        outcome.Cancelled = dynamic_cast<const EHttpCancelled*>(&e) != nullptr;
        return outcome;
    }
    // Other success codes fail too: a 206, for example, brings only part of the content.
    if (response.status != 200) {
        // One substitution for all: the address's own escapes ("%2F", "%3F") are no placeholders.
        outcome.Problem = QStringLiteral("The download of %1 failed: the server answered %2 %3.")
                              .arg(url, QString::number(response.status), response.reasonPhrase);
        return outcome;
    }
    // A transport that does not stream answers with the body: it goes to the sink here.
    qint64 received = response.sunkBytes;
    // A negative count means the transport did not stream. Zero is a real count, that of an empty
    // streamed body, and must not lead to a write here.
    if (received < 0 && sink) {
        if (sink->write(response.body) != response.body.size()) {
            outcome.Problem = QStringLiteral("The download of %1 could not be written: %2").arg(url, sink->errorString());
            return outcome;
        }
        received = response.body.size();
        // Emptied after the count is taken, so that an outcome written to a sink carries no body.
        response.body.clear();
    } else if (received < 0) {
        received = response.body.size();
    }
    // A body that the network layer unpacked has another length than the one announced.
    const QByteArray encoding = response.Header("Content-Encoding").trimmed().toLower();
    const QByteArray length = response.Header("Content-Length").trimmed();
    // Catches a connection that closed early: with 5000 announced and 4096 received the download
    // fails. A length that is not a number fails as well, while a missing one leaves nothing to
    // compare.
    if (!length.isEmpty() && (encoding.isEmpty() || encoding == "identity")) {
        bool ok = false;
        const qint64 expected = length.toLongLong(&ok);
        if (!ok || expected != received) {
            outcome.Problem = QStringLiteral("The download of %1 failed: %2 of %3 bytes arrived.")
                                  .arg(url, QString::number(received), QString::fromLatin1(length));
            return outcome;
        }
    }
    outcome.Ok = true;
    outcome.Body = std::move(response.body);
    return outcome;
}

} // namespace

DownloadOutcome DownloadToStream(HttpTransport& transport, const QString& url, const QString& userAgent,
                                 const std::function<bool()>& abandoned) {
    // No progress is passed on, so a caller can end this variant only through the abandoned
    // callback.
    return Download(transport, url, userAgent, nullptr, {}, abandoned);
}

DownloadOutcome DownloadToDevice(HttpTransport& transport, const QString& url, const QString& userAgent,
                                 QIODevice& sink, const DownloadProgress& progress,
                                 const std::function<bool()>& abandoned) {
    return Download(transport, url, userAgent, &sink, progress, abandoned);
}

DownloadOutcome DownloadUrlToFile(HttpTransport& transport, const QString& url, const QString& path,
                                  const QString& userAgent) {
    DownloadOutcome outcome = DownloadToStream(transport, url, userAgent);
    // The test of Ok comes first, so a failed download never touches the target and keeps its own
    // problem text. If the write fails, its reason goes into Problem and Ok is withdrawn.
    if (outcome.Ok && !WriteFileReplacing(path, outcome.Body, &outcome.Problem))
        outcome.Ok = false;
    outcome.Body.clear();
    return outcome;
}

} // namespace zembrix
