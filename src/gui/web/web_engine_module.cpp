// The web module (zembrix_web): the pages of the configurator window and the 3D preview on the
// web engine, behind the interfaces of gui/services/web_engine.h. The program loads it at their
// first use; nothing here calls back into the program other than through the page's calls.
#include "gui/services/web_engine.h"
#include "gui/web/web_profile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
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
                  std::function<void(bool ok, const QString& failure)> ended) override {
        pending_.append({path, std::move(ended)});
        page_->download(url, path);
    }

private:
    struct Pending {
        QString path;
        std::function<void(bool ok, const QString& failure)> ended;
    };

    // The profile announces the downloads of every page: this page's are taken in the order
    // they were asked for.
    void DownloadRequested(QWebEngineDownloadRequest* download) {
        if (download->page() != page_ || pending_.isEmpty())
            return;
        const Pending asked = pending_.takeFirst();
        const QFileInfo target(asked.path);
        download->setDownloadDirectory(target.absolutePath());
        download->setDownloadFileName(target.fileName());
        // An interruption the engine could resume (a lost connection, a failing server) leaves the
        // download unfinished for good: it ends there, as a failure, with the reason it had; every
        // other end is heard when the download is finished.
        const auto end = [this, download, asked] {
            const bool interrupted = download->state() == QWebEngineDownloadRequest::DownloadInterrupted;
            if (!download->isFinished() && !interrupted)
                return;
            disconnect(download, nullptr, this, nullptr); // heard once
            const bool ok = download->state() == QWebEngineDownloadRequest::DownloadCompleted &&
                            QFileInfo(download->downloadDirectory() + u'/' + download->downloadFileName()) ==
                                QFileInfo(asked.path);
            QString failure;
            if (!ok) {
                failure = DownloadFailure(*download);
                if (!download->isFinished())
                    download->cancel();
                QFile::remove(asked.path);
                QFile::remove(asked.path + QStringLiteral(".crdownload"));
            }
            if (asked.ended)
                asked.ended(ok, failure);
        };
        connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, end);
        connect(download, &QWebEngineDownloadRequest::stateChanged, this, end);
        download->accept();
    }

    TWebPageCalls calls_;
    QWebEnginePage* page_ = nullptr;
    Interceptor* interceptor_ = nullptr;
    QList<Pending> pending_;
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
