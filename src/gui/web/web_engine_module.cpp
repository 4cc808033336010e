// The web module (zembrix_web): the pages of the configurator window and the 3D preview on the
// web engine, behind the interfaces of gui/services/web_engine.h. The program loads it at their
// first use; nothing here calls back into the program other than through the page's calls.
#include "gui/services/web_engine.h"
#include "gui/web/web_profile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHttpRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace zembrix {
namespace {

class TWebView;

// Why a download did not complete, for the user: empty when the server answered with an error
// status (it has no such document) or the download was cancelled.
QString DownloadFailure(const QWebEngineDownloadRequest& download) {
    switch (download.interruptReason()) {
    case QWebEngineDownloadRequest::ServerFailed:
    case QWebEngineDownloadRequest::ServerBadContent:
    case QWebEngineDownloadRequest::ServerUnauthorized:
    case QWebEngineDownloadRequest::ServerForbidden:
    case QWebEngineDownloadRequest::UserCanceled:
        return {};
    case QWebEngineDownloadRequest::NoReason:
        // Finished otherwise than completed without a reason: cancelled, or saved elsewhere.
        return download.state() == QWebEngineDownloadRequest::DownloadCancelled
                   ? QString()
                   : QStringLiteral("the document was not saved under the name asked for");
    default:
        return download.interruptReasonString();
    }
}

// Asks the view's owner about every request of the page.
class Interceptor final : public QWebEngineUrlRequestInterceptor {
public:
    Interceptor(QObject* parent, const TWebPageCalls& calls) : QWebEngineUrlRequestInterceptor(parent), calls_(calls) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!calls_.Request)
            return;
        const TWebRequestAnswer answer = calls_.Request(info.requestUrl());
        if (answer.What == TWebRequestAnswer::Block)
            info.block(true);
        else if (answer.What == TWebRequestAnswer::Redirect)
            info.redirect(answer.RedirectTo);
    }

private:
    const TWebPageCalls& calls_;
};

class TWebView final : public QWebEngineView, public IWebPage {
public:
    TWebView(QWidget* parent, TWebPageCalls calls) : QWebEngineView(parent), calls_(std::move(calls)) {
        page_ = new QWebEnginePage(InitVKOrgBrowserEdge(), this);
        interceptor_ = new Interceptor(this, calls_);
        page_->setUrlRequestInterceptor(interceptor_);
        setPage(page_);
        connect(page_, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            if (calls_.NewWindow)
                calls_.NewWindow(request.requestedUrl());
        });
        connect(page_, &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                    if (status != QWebEnginePage::NormalTerminationStatus && calls_.ProcessEnded)
                        calls_.ProcessEnded(exitCode);
                });
        connect(page_->profile(), &QWebEngineProfile::downloadRequested, this, &TWebView::DownloadRequested);
    }

    ~TWebView() override {
        // Downloads still running end with the window: the engine's profile would go on with
        // them, into files nobody opens.
        const QList<Active> running = active_.values();
        active_.clear();
        for (const Active& active : running)
            if (QWebEngineDownloadRequest* download = active.download) {
                disconnect(download, nullptr, this, nullptr);
                if (!download->isFinished())
                    download->cancel();
                RemovePartialFiles(download->downloadDirectory() + u'/' + download->downloadFileName());
            }
        // The page goes before its view and the interceptor it uses.
        page_->setUrlRequestInterceptor(nullptr);
        setPage(nullptr);
        delete page_;
    }

    QWidget* View() override { return this; }
    void Load(const QUrl& url) override { page_->load(url); }
    void Post(const QUrl& url, const QByteArray& contentType, const QByteArray& body) override {
        QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
        request.setHeader(QByteArrayLiteral("Content-Type"), contentType);
        request.setPostData(body);
        page_->load(request);
    }
    void Stop() override { page_->triggerAction(QWebEnginePage::Stop); }
    void Download(const QUrl& url, const QString& path,
                  std::function<void(bool ok, const QString& failure)> ended,
                  std::function<void(qint64 received, qint64 total)> progress) override {
        // A server that sends nothing for a while ends the download as a failure: the engine
        // would wait for it (and resume a cut answer) without end.
        auto* stall = new QTimer(this);
        stall->setSingleShot(true);
        stall->setInterval(stallLimitMs_);
        connect(stall, &QTimer::timeout, this, [this, stall] { AbandonPending(stall, StallText()); });
        pending_.append({path, std::move(ended), std::move(progress), stall, false});
        stall->start();
        page_->download(url, path);
    }
    void CancelDownload(const QString& path) override {
        for (const Pending& p : std::as_const(pending_))
            if (p.path == path && !p.abandoned) {
                AbandonPending(p.stall, {});
                return;
            }
        if (const auto cancel = active_.value(path).cancel)
            cancel();
    }
    void SetDownloadStallLimit(int ms) override { stallLimitMs_ = ms; }

private:
    struct Pending {
        QString path;
        std::function<void(bool ok, const QString& failure)> ended;
        std::function<void(qint64 received, qint64 total)> progress;
        QTimer* stall = nullptr;
        bool abandoned = false;
    };

    // A download under way: its request and what ends it as cancelled.
    struct Active {
        QPointer<QWebEngineDownloadRequest> download;
        std::function<void()> cancel;
    };

    static void RemovePartialFiles(const QString& path) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral(".crdownload"));
    }

    // A download whose request has not been answered yet ends here as a failure (`failure`
    // empty: cancelled); the request is cancelled when its answer comes.
    void AbandonPending(QTimer* stall, const QString& failure) {
        for (Pending& p : pending_)
            if (p.stall == stall && !p.abandoned) {
                p.abandoned = true;
                stall->stop();
                if (p.ended)
                    p.ended(false, failure);
                return;
            }
    }

    QString StallText() const {
        return QStringLiteral("the server sent nothing for %1 seconds").arg(stallLimitMs_ / 1000.0);
    }

    // The profile announces the downloads of every page, also of pages already closed (whose
    // request must not be asked for its page: the engine then reads a page that is gone). This
    // page's are known by the file they were asked for, which the request suggests.
    void DownloadRequested(QWebEngineDownloadRequest* download) {
        const QString suggested = download->suggestedFileName();
        qsizetype i = 0;
        while (i < pending_.size() && pending_.at(i).path != suggested)
            ++i;
        if (i == pending_.size())
            return;
        const Pending asked = pending_.takeAt(i);
        asked.stall->disconnect(this);
        if (asked.abandoned) {
            asked.stall->deleteLater();
            download->cancel();
            return;
        }
        const QFileInfo target(asked.path);
        download->setDownloadDirectory(target.absolutePath());
        download->setDownloadFileName(target.fileName());
        // Heard once: the download's signals and its stall timer end here.
        const auto finish = [this, download, asked](bool ok, const QString& failure) {
            disconnect(download, nullptr, this, nullptr);
            active_.remove(asked.path);
            asked.stall->stop();
            asked.stall->disconnect();
            asked.stall->deleteLater();
            if (!ok) {
                if (!download->isFinished())
                    download->cancel();
                RemovePartialFiles(asked.path);
            }
            if (asked.ended)
                asked.ended(ok, failure);
        };
        // An interruption the engine could resume (a lost connection, a failing server) leaves the
        // download unfinished for good: it ends there, as a failure, with the reason it had; every
        // other end is heard when the download is finished.
        const auto end = [download, asked, finish] {
            const bool interrupted = download->state() == QWebEngineDownloadRequest::DownloadInterrupted;
            if (!download->isFinished() && !interrupted)
                return;
            const bool ok = download->state() == QWebEngineDownloadRequest::DownloadCompleted &&
                            QFileInfo(download->downloadDirectory() + u'/' + download->downloadFileName()) ==
                                QFileInfo(asked.path);
            finish(ok, ok ? QString() : DownloadFailure(*download));
        };
        connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, asked.stall,
                static_cast<void (QTimer::*)()>(&QTimer::start));
        if (asked.progress) {
            const auto tell = [download, progress = asked.progress] {
                progress(download->receivedBytes(), download->totalBytes());
            };
            connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, tell);
            connect(download, &QWebEngineDownloadRequest::totalBytesChanged, this, tell);
        }
        // The engine may not end a download it is resuming when asked to: it ends here.
        connect(asked.stall, &QTimer::timeout, this, [this, finish] { finish(false, StallText()); });
        connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, end);
        connect(download, &QWebEngineDownloadRequest::stateChanged, this, end);
        active_.insert(asked.path, {download, [finish] { finish(false, {}); }});
        download->accept();
    }

    TWebPageCalls calls_;
    QWebEnginePage* page_ = nullptr;
    Interceptor* interceptor_ = nullptr;
    QList<Pending> pending_;
    QHash<QString, Active> active_; // by the file asked for
    int stallLimitMs_ = DefaultDownloadStallMs;
};

class TWebEngine final : public IWebEngine {
public:
    IWebPage* NewPage(QWidget* parent, TWebPageCalls calls) override { return new TWebView(parent, std::move(calls)); }
};

} // namespace
} // namespace zembrix

extern "C" Q_DECL_EXPORT zembrix::IWebEngine* ZembrixWebEngine(int interfaceVersion) {
    static zembrix::TWebEngine engine;
    return interfaceVersion == zembrix::WebEngineInterfaceVersion ? &engine : nullptr;
}
