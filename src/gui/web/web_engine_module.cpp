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
    void Download(const QUrl& url, const QString& path, std::function<void(bool ok)> ended) override {
        pending_.append({path, std::move(ended)});
        page_->download(url, path);
    }

private:
    struct Pending {
        QString path;
        std::function<void(bool ok)> ended;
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
        connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [download, asked] {
            if (!download->isFinished())
                return;
            const bool ok = download->state() == QWebEngineDownloadRequest::DownloadCompleted &&
                            QFileInfo(download->downloadDirectory() + u'/' + download->downloadFileName()) ==
                                QFileInfo(asked.path);
            if (!ok) {
                QFile::remove(asked.path);
                QFile::remove(asked.path + QStringLiteral(".crdownload"));
            }
            if (asked.ended)
                asked.ended(ok);
        });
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
