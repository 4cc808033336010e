/*
 * Guards a worker's requests with state shared through one gate: a cancel flag and a set of failed
 * hosts. TGatedTransport consults both before it passes a request on, and records a host when the
 * exchange throws.
 */
#include "core/services/fetch_gate.h"

#include <QMutexLocker>
#include <QUrl>

namespace zembrix {

namespace {

// The port is always spelled out, so an https address without a port and one with 443 share a key,
// while http on the same host has its own.
QString HostOf(const QString& url) {
    const QUrl u(url);
    return u.host().toLower() + u':' + QString::number(u.port(u.scheme() == u"https" ? 443 : 80));
}

} // namespace

bool TExportFetchGate::HostFailed(const QString& url) const {
    const QMutexLocker lock(&mutex_);
    return failedHosts_.contains(HostOf(url));
}

void TExportFetchGate::MarkHostFailed(const QString& url) {
    const QMutexLocker lock(&mutex_);
    failedHosts_.insert(HostOf(url));
}

HttpResponse TGatedTransport::Exchange(const HttpRequest& request) {
    if (gate_.Cancelled())
        throw EHttpTransportError(QStringLiteral("The request to %1 was cancelled.").arg(request.url));
    if (gate_.HostFailed(request.url))
        throw EHttpTransportError(
            QStringLiteral("%1 did not answer before; it is not asked again.").arg(QUrl(request.url).host()));
    HttpRequest gated = request;
    TExportFetchGate& gate = gate_;
    // The caller's own abandon test is kept and asked after the gate's, so either can end the
    // exchange.
    gated.abandoned = [&gate, before = request.abandoned] {
        return gate.Cancelled() || (before && before());
    };
    try {
        return inner_.Exchange(gated);
    } catch (const EHttpTransportError&) {
        // A cancel also surfaces as a transport error, but says nothing about the host, so it must
        // not mark it.
        if (!gate_.Cancelled())
            gate_.MarkHostFailed(request.url);
        throw;
    }
}

} // namespace zembrix
