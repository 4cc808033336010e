#include "core/partslist/workbook_fetch.h"

#include "core/services/graphql_request.h"

#include <QMutexLocker>
#include <QUrl>

namespace zembrix {

namespace {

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
        throw EHttpTransportError(QStringLiteral("The export was cancelled."));
    if (gate_.HostFailed(request.url))
        throw EHttpTransportError(QStringLiteral("%1 did not answer before; it is not asked again.")
                                      .arg(QUrl(request.url).host()));
    HttpRequest gated = request;
    TExportFetchGate& gate = gate_;
    gated.abandoned = [&gate, before = request.abandoned] { return gate.Cancelled() || (before && before()); };
    try {
        return inner_.Exchange(gated);
    } catch (const EHttpTransportError&) {
        if (!gate_.Cancelled())
            gate_.MarkHostFailed(request.url);
        throw;
    }
}

TExportDatasheets::TExportDatasheets(const TExportDatasheetSource& source, TExportFetchGate& gate, bool wanted)
    : source_(source), gate_(gate) {
    if (wanted && source_.Ask)
        ask_ = source_.Ask();
}

QList<TQuickDatasheetRow> TExportDatasheets::RowsOf(const QString& partNo) {
    ++asked_;
    if (gate_.Cancelled() || !ask_ || !ArticleIdNumber(partNo))
        return {};
    last_.emplace(); // a failing line leaves none shown, as the main window's fetch does
    last_ = AskQuickDatasheetRows(*ask_, web_, partNo);
    return *last_;
}

void TExportDatasheets::ShowLast() const {
    if (last_ && source_.Show)
        source_.Show(*last_);
}

} // namespace zembrix
