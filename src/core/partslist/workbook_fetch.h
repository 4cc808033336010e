#pragma once
// The fetches of one workbook export, made on a worker while the window shows the run's
// progress: a host that once failed to answer is asked no more in that run, and a cancel ends
// the exchange under way instead of waiting for its time-out.
#include "core/details/product_pictures.h"
#include "core/details/quick_datasheet.h"
#include "core/services/http_client.h"

#include <QMutex>
#include <QSet>
#include <QString>
#include <atomic>
#include <functional>

namespace zembrix {

struct TProductNodeData;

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

// A transport for the export's worker: a cancelled run or a failed host sends nothing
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

// Where an export line's pictures are, and the read of a local one (a file or the picture
// archive). The GUI thread answers both; web addresses are fetched by the export's worker.
struct TExportPictureSources {
    std::function<PictureChoice(ProductPicture picture, const TProductNodeData& row, const QString& custPartNo)>
        Choose;
    std::function<PictureBytes(const PictureChoice& choice)> ReadLocal;
};

// The datasheet values of an export's lines: how the worker asks the service (the GUI thread
// answers), and the rows of the last line asked, left shown in the main window at the end.
struct TExportDatasheetSource {
    std::function<TQuickDatasheetAsk()> Ask;
    std::function<void(const QList<TQuickDatasheetRow>& rows)> Show;
};

} // namespace zembrix
