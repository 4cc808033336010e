/*
 * Shows a web page in a modal dialogue, posts parameter XML to it and catches the result that the
 * page sends to a localhost address. StartCall stores the call, and the first show creates the
 * page and posts. Intercept redirects the page's result request to the local capture server, whose
 * BodyCaptured stores the text. resultState_ steers all of this: 0 while running, 1 with a result,
 * 2 when the page asked to close. Finish sets it and starts the timer that ends the dialogue,
 * except in debug mode, where the window stays open for another run. PDF links opened in a new
 * window are downloaded and then opened; other links go to the launcher.
 */
#include "gui/services/vkorg_browser.h"

#include "core/platform/documents_folder.h"
#include "core/platform/launcher.h"
#include "core/services/configurator_utils.h"
#include "core/services/url_coding.h"
#include "core/services/xml_text.h"
#include "gui/controls/error_report.h"
#include "gui/controls/screen_fitting.h"
#include "gui/services/web_engine_loader.h"
#include "gui/services/window_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace zembrix {

// port() is -1 when the address names no port, so "localhost" alone matches, but "localhost:5000"
// does not.
bool IsConfiguratorHookAddress(const QUrl& url) {
    return url.scheme() == u"http" && url.host() == u"localhost" && url.port() == -1 && url.userInfo().isEmpty();
}

// Compares the last path segment alone, so host, folders and query do not matter.
bool IsConfiguratorCloseAddress(const QUrl& url) {
    return url.fileName() == u"onloadclose.html";
}

// Makes a plain file name from the address: "Plan 1.PDF" becomes "Plan_1.pdf", or "Plan_1-1.pdf"
// if that is in use. `taken` holds full paths, as returned here, not bare names.
QString UniquePdfFileName(const QString& folder, const QUrl& url, const QSet<QString>& taken) {
    QString base = url.fileName();
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    base.replace(unsafe, QStringLiteral("_"));
    if (base.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        base.chop(4);
    // Leading dots go after the extension is cut, so "...pdf" shrinks to nothing and becomes
    // "document".
    while (base.startsWith(u'.'))
        base.remove(0, 1);
    if (base.isEmpty())
        base = QStringLiteral("document");
    base = base.left(100);
    const QDir dir(folder);
    QString name = base + QStringLiteral(".pdf");
    // A name counts as used if a running download has claimed it, a file has it, or the engine's
    // partial file for it exists.
    const auto used = [&](const QString& candidate) {
        const QString path = dir.filePath(candidate);
        return taken.contains(path) || QFileInfo::exists(path) ||
               QFileInfo::exists(path + QStringLiteral(".crdownload"));
    };
    for (int n = 1; used(name); ++n)
        name = base + u'-' + QString::number(n) + QStringLiteral(".pdf");
    return dir.filePath(name);
}

// A negative total means that the size is unknown and leaves out the "of" part. 512 received of
// 2048 gives "512 bytes of 2.0 KB" after the name.
QString DownloadProgressText(const QString& fileName, qint64 received, qint64 total) {
    const auto size = [](qint64 bytes) {
        if (bytes < 1024)
            return QStringLiteral("%1 bytes").arg(bytes);
        if (bytes < 1024 * 1024)
            return QStringLiteral("%1 KB").arg(bytes / 1024.0, 0, 'f', 1);
        return QStringLiteral("%1 MB").arg(bytes / (1024.0 * 1024.0), 0, 'f', 1);
    };
    QString text = QStringLiteral("Downloading %1: %2").arg(fileName, size(received));
    if (total >= 0)
        text += QStringLiteral(" of ") + size(total);
    return text;
}

namespace {

QPlainTextEdit* NewMemo(QWidget* parent, const QString& name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

// The layout takes `content` over as a child of the panel, which is why the memos can be made
// without a parent. The browser's panel starts empty, and CreateBrowser adds the view to its
// layout.
QWidget* NewPanel(QWidget* parent, const QString& name, QWidget* content) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content);
    return panel;
}

} // namespace

TVKOrgBrowser_MainFForm::TVKOrgBrowser_MainFForm(Launcher& launcher, SettingsStore* placementStore,
                                                 QWidget* parent)
    : QDialog(parent), launcher_(launcher), placementStore_(placementStore) {
    setObjectName(QStringLiteral("VKOrgBrowser_MainFForm"));
    setWindowTitle(QStringLiteral("VKOrgBrowser"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    resize(1153, 686);
    // Never the shared temp folder itself, where another user could put a link of the name first.
    downloadFolder_ = PrepareDocumentsFolder(QDir::tempPath(), &downloadProblem_);
    // An empty folder means that it could not be prepared. The dialogue still works then, and
    // downloadProblem_ is reported when a PDF is asked for.
    if (downloadFolder_.endsWith(u'/'))
        downloadFolder_.chop(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    panelClose_ = new QWidget(this);
    panelClose_->setObjectName(QStringLiteral("PanelClose"));
    panelClose_->setFixedHeight(41);
    auto* closeRow = new QHBoxLayout(panelClose_);
    buttonExecuteAgain_ = new QPushButton(QStringLiteral("Execute again"), panelClose_);
    buttonExecuteAgain_->setObjectName(QStringLiteral("ButtonExecuteAgain"));
    buttonCloseWindow_ = new QPushButton(QStringLiteral("Close Window"), panelClose_);
    buttonCloseWindow_->setObjectName(QStringLiteral("ButtonCloseWindow"));
    buttonCloseWindow_->setDefault(true);
    closeRow->addWidget(buttonExecuteAgain_);
    closeRow->addStretch();
    closeRow->addWidget(buttonCloseWindow_);
    panelClose_->hide();
    layout->addWidget(panelClose_);

    panel1_ = new QSplitter(Qt::Horizontal, this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    memoInput_ = NewMemo(nullptr, QStringLiteral("MemoInput"));
    memoOutput_ = NewMemo(nullptr, QStringLiteral("MemoOutput"));
    panelInput_ = NewPanel(panel1_, QStringLiteral("PanelInput"), memoInput_);
    panelBrowser_ = NewPanel(panel1_, QStringLiteral("PanelBrowser"), nullptr);
    panelOutput_ = NewPanel(panel1_, QStringLiteral("PanelOutput"), memoOutput_);
    panel1_->addWidget(panelInput_);
    panel1_->addWidget(panelBrowser_);
    panel1_->addWidget(panelOutput_);
    // Index 1 is the browser panel: it takes the extra width. The three sizes below add up to the
    // window's design width, 350 + 463 + 340 = 1153.
    panel1_->setStretchFactor(1, 1);
    panel1_->setSizes({350, 463, 340});
    panelInput_->hide();
    panelOutput_->hide();
    layout->addWidget(panel1_, 1);

    panelDownloads_ = new QWidget(this);
    panelDownloads_->setObjectName(QStringLiteral("PanelDownloads"));
    auto* downloadRows = new QVBoxLayout(panelDownloads_);
    downloadRows->setContentsMargins(0, 0, 0, 0);
    downloadRows->setSpacing(0);
    panelDownloads_->hide();
    layout->addWidget(panelDownloads_);

    timerClose_ = new QTimer(this);
    timerClose_->setObjectName(QStringLiteral("TimerClose"));
    // Only set up here; Finish starts it.
    timerClose_->setInterval(100);
    connect(timerClose_, &QTimer::timeout, this, &TVKOrgBrowser_MainFForm::TimerCloseTimer);
    connect(buttonCloseWindow_, &QPushButton::clicked, this, &TVKOrgBrowser_MainFForm::ButtonCloseWindowClick);
    connect(buttonExecuteAgain_, &QPushButton::clicked, this, &TVKOrgBrowser_MainFForm::ButtonExecuteAgainClick);
    connect(&capture_, &PostCaptureServer::BodyCaptured, this, &TVKOrgBrowser_MainFForm::BodyCaptured);
}

TVKOrgBrowser_MainFForm::~TVKOrgBrowser_MainFForm() {
    // The page goes before the members its calls use.
    delete browser_;
}

// Before the first show there is no page yet, so the call is just stored and CreateBrowser posts
// it. With a page present it is posted at once.
void TVKOrgBrowser_MainFForm::StartCall(bool debug, const QString& address, const QString& parameterXml) {
    debugMode_ = debug;
    paramXml_ = parameterXml;
    targetUrl_ = QUrl(address);
    if (debug) {
        panelClose_->show();
        panelInput_->show();
        panelOutput_->show();
    }
    memoInput_->setPlainText(parameterXml);
    setWindowTitle(SelectNodeText(QStringLiteral("/Parameters/Price/Property[@Name=\"VKORG\"]/@Value"), parameterXml));
    resultState_ = 0;
    if (page_)
        PostParameters();
}

void TVKOrgBrowser_MainFForm::CreateBrowser() {
    if (browser_)
        return;
    IWebEngine* engine = WebEngineOrReport(this);
    if (!engine) {
        // Deferred because this runs inside showEvent, before exec() has entered its event loop;
        // done() called directly would have no loop to end.
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
        return;
    }
    TWebPageCalls calls;
    calls.Request = [this](const QUrl& url) { return Intercept(url); };
    calls.NewWindow = [this](const QUrl& url) { NewWindowRequested(url); };
    calls.ProcessEnded = [this](int exitCode) {
        ReportError(this, QStringLiteral("Error"),
                    QStringLiteral("The page's process ended unexpectedly (exit code %1).").arg(exitCode));
    };
    page_ = engine->NewPage(panelBrowser_, std::move(calls));
    page_->SetDownloadStallLimit(downloadStallMs_);
    browser_ = page_->View();
    browser_->setObjectName(QStringLiteral("WebBrowser"));
    panelBrowser_->layout()->addWidget(browser_);
    PostParameters();
}

// Starts a run, for the first post and for "Execute again" alike. If the receiver cannot listen,
// nothing is posted and the window stays open.
void TVKOrgBrowser_MainFForm::PostParameters() {
    if (!page_)
        return;
    // The receiver of the page's result: a new token on the port it holds (a first run takes a
    // free one).
    if (!capture_.Listen()) {
        ReportError(this, QStringLiteral("Error"),
                    QStringLiteral("The configurator's result cannot be received: no local port is free."));
        return;
    }
    // Forgets the hook of the previous run, so that Intercept does not take a request for a
    // re-post before this run's page has used its hook.
    hookAddress_.clear();
    // The XML is URL-encoded because a bare "&", "=" or "+" in it would be read as part of the
    // form syntax.
    page_->Post(targetUrl_, QByteArrayLiteral("application/x-www-form-urlencoded"),
                QStringLiteral("xmlParam=").toUtf8() + UrlEncodeParam(paramXml_).toUtf8());
}

// Decides on each request of the page, and the order of the tests matters. The redirected request
// to the receiver must pass first. After a result or close, other requests are blocked and the
// page is stopped.
TWebRequestAnswer TVKOrgBrowser_MainFForm::Intercept(const QUrl& url) {
    const TWebRequestAnswer pass;
    const TWebRequestAnswer block{TWebRequestAnswer::Block, {}};
    if (!hookAddress_.isEmpty() && capture_.IsAddress(url) && resultState_ == 0)
        return pass; // the engine's re-post of the hook request to the receiver
    if (resultState_ != 0) {
        StopPage();
        return block;
    }
    // Tested before the hook address: a close page on localhost without a port fits both tests and
    // must end the run without a result.
    if (IsConfiguratorCloseAddress(url)) {
        if (debugMode_)
            Log(url, {});
        Finish(2);
        return block;
    }
    if (IsConfiguratorHookAddress(url)) {
        // Without a receiver address there is nowhere to redirect to, so the request is blocked
        // rather than sent to localhost itself.
        if (!capture_.Address().isValid())
            return block;
        hookAddress_ = url;
        return {TWebRequestAnswer::Redirect, capture_.Address()};
    }
    return pass;
}

void TVKOrgBrowser_MainFForm::BodyCaptured(const QByteArray& body) {
    // The first outcome counts: a body that arrives after a result or a close is dropped.
    if (resultState_ != 0)
        return;
    const QString text = QString::fromUtf8(body);
    // Logged before Finish, which clears hookAddress_.
    if (debugMode_)
        Log(hookAddress_, text);
    resultText_ = DecodePostedParameter(text);
    Finish(1);
}

// State 1 means a result was received, 2 that the page closed without one. The dialogue is not
// ended here but from the next timer tick, about 100 ms later, outside the interceptor or the
// capture signal.
void TVKOrgBrowser_MainFForm::Finish(int state) {
    resultState_ = state;
    hookAddress_.clear();
    StopPage();
    timerClose_->start();
}

void TVKOrgBrowser_MainFForm::StopPage() {
    // Later, outside the interceptor; not once "Execute again" has posted anew meanwhile.
    if (page_)
        QTimer::singleShot(0, browser_, [this] {
            if (resultState_ != 0)
                page_->Stop();
        });
}

// Writes the address, then the posted text if there is one, laid out when it is XML. A close
// request has no body and leaves the address and a blank line.
void TVKOrgBrowser_MainFForm::Log(const QUrl& address, const QString& body) {
    AppendMemoLine(memoOutput_, QStringLiteral("BeforeNavigate ") + address.toString());
    QString posted = DecodePostedParameter(body);
    if (!posted.isEmpty()) {
        posted = StripParamPrefix(posted);
        if (IsXmlText(posted))
            posted = FormatXmlUtf8(this, posted);
        AppendMemoLine(memoOutput_, QStringLiteral("   ") + posted);
        AppendMemoLine(memoOutput_, QString());
    }
    AppendMemoLine(memoOutput_, QString());
}

// In debug mode the ticks do nothing, so the user can read the log; "Execute again" or done()
// stops them.
void TVKOrgBrowser_MainFForm::TimerCloseTimer() {
    if (!debugMode_ && resultState_ != 0)
        done(resultState_ == 1 ? QDialog::Accepted : QDialog::Rejected);
}

// Closing by hand before a result has come gives Rejected; in debug mode this is how a received
// result gets accepted.
void TVKOrgBrowser_MainFForm::ButtonCloseWindowClick() {
    done(resultState_ == 1 ? QDialog::Accepted : QDialog::Rejected);
}

// Posts the XML as edited in the input memo. The state must be 0 before the post, or Intercept
// would block the new request; it also makes a page stop still queued from the last run do
// nothing.
void TVKOrgBrowser_MainFForm::ButtonExecuteAgainClick() {
    timerClose_->stop();
    paramXml_ = memoInput_->toPlainText();
    resultState_ = 0;
    resultText_.clear();
    PostParameters();
}

void TVKOrgBrowser_MainFForm::NewWindowRequested(const QUrl& url) {
    // Looks at the path without its query and does not ask for a dot: "plan.PDF" and "getpdf" are
    // downloaded, while "view?file=plan.pdf" goes to the launcher.
    if (!url.path().endsWith(QLatin1String("pdf"), Qt::CaseInsensitive)) {
        launcher_.OpenUrl(url.toString());
        return;
    }
    if (downloadFolder_.isEmpty()) {
        ReportError(this, QStringLiteral("Error"), downloadProblem_);
        return;
    }
    // A name of its own also while an earlier download of the same document has no file yet.
    const QString path = UniquePdfFileName(downloadFolder_, url, downloading_);
    // Claimed before the download starts and released when it ends, so a second click on the same
    // document gets another name.
    downloading_.insert(path);
    // The download shows at the foot of the window while it runs, with its own Cancel.
    auto* row = new QWidget(panelDownloads_);
    row->setObjectName(QStringLiteral("PanelDownload"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 2, 8, 2);
    auto* label = new QLabel(DownloadProgressText(QFileInfo(path).fileName(), 0, -1), row);
    label->setObjectName(QStringLiteral("LabelDownload"));
    auto* bar = new QProgressBar(row);
    bar->setObjectName(QStringLiteral("ProgressDownload"));
    bar->setTextVisible(false);
    // An equal minimum and maximum make Qt show a busy bar, used until the total size is known.
    bar->setRange(0, 0);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), row);
    cancel->setObjectName(QStringLiteral("ButtonCancelDownload"));
    line->addWidget(label, 1);
    line->addWidget(bar);
    line->addWidget(cancel);
    panelDownloads_->layout()->addWidget(row);
    panelDownloads_->show();
    connect(cancel, &QPushButton::clicked, this, [this, path] { page_->CancelDownload(path); });
    // The callbacks can outlive the row. The label and bar are its children, so this one guard
    // covers them too.
    const QPointer<QWidget> shown(row);
    const auto progress = [shown, label, bar, name = QFileInfo(path).fileName()](qint64 received,
                                                                                 qint64 total) {
        if (!shown)
            return;
        label->setText(DownloadProgressText(name, received, total));
        // Per mille keeps the bar's range inside an int for any size.
        if (total > 0) {
            bar->setRange(0, 1000);
            // 1536 of 4096 bytes gives 1536 * 1000 / 4096 = 375. The clamp holds the value in
            // range if more arrives than was announced.
            bar->setValue(int(std::clamp<qint64>(received * 1000 / total, 0, 1000)));
        } else {
            bar->setRange(0, 0);
        }
    };
    // Runs when the download ends, in success or failure. It frees the name, removes the row, then
    // opens the document or reports the failure; an empty failure text ends without a message.
    const auto ended = [this, path, url, shown](bool ok, const QString& failure) {
        downloading_.remove(path);
        // Later: the end may come from the row's own Cancel.
        if (shown) {
            // Hidden at once because deleteLater leaves the row among the panel's children, where
            // the search below still finds it.
            shown->hide();
            shown->deleteLater();
        }
        const QList<QWidget*> rows = panelDownloads_->findChildren<QWidget*>(QStringLiteral("PanelDownload"),
                                                                             Qt::FindDirectChildrenOnly);
        // isHidden() reads the row's own flag, whereas isVisible() would also be false for a
        // running row whose window is not on screen.
        if (std::none_of(rows.begin(), rows.end(), [](const QWidget* r) { return !r->isHidden(); }))
            panelDownloads_->hide();
        if (ok)
            ShellOpenFile(this, launcher_, path);
        else if (!failure.isEmpty())
            ReportError(this, QStringLiteral("Error"),
                        QStringLiteral("The document %1 could not be saved to \"%2\": %3")
                            .arg(url.toDisplayString(), QDir::toNativeSeparators(path), failure));
        Q_EMIT PdfDownloadEnded(path, ok);
    };
    page_->Download(url, path, ended, progress);
}

void TVKOrgBrowser_MainFForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A later show finds the view present and skips the set-up. The stored placement is restored
    // first, so that the fitting below works on the final size.
    if (!browser_) {
        if (placementStore_) {
            WidgetPlacedWindow placed(this);
            RestoreWindowPlacement(*placementStore_, PlacementPrefix(), &placed, true, false);
        }
        CreateBrowser();
        // The window's size (its design size, or the one stored on a larger screen) is cut to
        // the work area of its screen, so that its edges and its buttons stay within reach on
        // a small screen; again once the window manager has put its frame around it.
        FitInsideWorkArea(this);
        RefitOnceFramed(this);
    }
}

void TVKOrgBrowser_MainFForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!positioned_) {
        // Set before the call, so that a repaint caused by moving the window does not place it
        // again.
        positioned_ = true;
        KeepInsideWorkArea(this);
    }
}

// The timer and both ways of closing by button end here. The placement is saved before
// QDialog::done hides the window, and once per dialogue even if done() is called again.
void TVKOrgBrowser_MainFForm::done(int result) {
    timerClose_->stop();
    if (placementStore_ && !placementSaved_) {
        placementSaved_ = true;
        WidgetPlacedWindow placed(this);
        SaveWindowPlacement(*placementStore_, PlacementPrefix(), &placed);
    }
    QDialog::done(result);
}

} // namespace zembrix
