#pragma once
// The fetches of one run made on a worker while the window goes on (an export's lines, the
// quick datasheet of the shown product): a host that once failed to answer is asked no more in
// that run, and a cancel ends the exchange under way instead of waiting for its time-out.
#include "core/services/http_client.h"

#include <QMutex>
#include <QSet>
#include <QString>
#include <atomic>

namespace zembrix {

class TExportFetchGate {
public:
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    // Whether the host of `url` failed to answer earlier in the run.
    bool HostFailed(const QString& url) const;
    void MarkHostFailed(const QString& url);

private:
    mutable QMutex mutex_;
    QSet<QString> failedHosts_;
    std::atomic_bool cancelled_{false};
};

// A transport for the run's worker: a cancelled run or a failed host sends nothing
// (EHttpTransportError), an exchange under way ends soon after a cancel, and an exchange that
// ends without an answer marks its host. An answer of any status leaves the host asked.
class TGatedTransport final : public HttpTransport {
public:
    TGatedTransport(HttpTransport& inner, TExportFetchGate& gate) : inner_(inner), gate_(gate) {}
    HttpResponse Exchange(const HttpRequest& request) override;

private:
    HttpTransport& inner_;
    TExportFetchGate& gate_;
};

} // namespace zembrix
