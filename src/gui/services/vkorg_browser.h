#pragma once
// The configurator window: a modal browser window in which the user configures a product on the
// maker's configurator page. The parameter XML is posted to the page as a form
// ("xmlParam=" + the encoded XML); the page answers by posting its result to the hook address
// "http://localhost", or by going to "onloadclose.html" without one. The window intercepts both,
// keeps the decoded result and closes with OK after a result, with Cancel otherwise. In debug
// mode it shows the parameter XML and a log of the intercepted requests beside the page and
// stays open until the user closes it. A PDF the page opens in a new window is downloaded and
// opened; while it downloads, a row at the foot of the window shows its progress and a Cancel.
//
// The page is on the web module (gui/services/web_engine.h), loaded when the window is first
// shown. The web engine shows a request interceptor no body, so the hook request is sent on to a
// one-shot receiver on 127.0.0.1 (`PostCaptureServer`), which the engine re-posts to with the
// page's body; the body it takes is the result.
#include "core/services/post_capture_server.h"
#include "gui/services/web_engine.h"

#include <QDialog>
#include <QSet>
#include <QString>
#include <QUrl>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTimer;

namespace zembrix {

class IWebPage;
class Launcher;
class SettingsStore;

// The hook address the page posts its result to: http, host "localhost", no port.
bool IsConfiguratorHookAddress(const QUrl& url);
// The page's close address: a last path segment "onloadclose.html".
bool IsConfiguratorCloseAddress(const QUrl& url);
// The temp-folder name a PDF from `url` is saved under: the address's file name made safe,
// ending ".pdf", with a suffix making it new in `folder` and none of the paths `taken`.
QString UniquePdfFileName(const QString& folder, const QUrl& url, const QSet<QString>& taken = {});
// The line a running PDF download shows: the file's name, the bytes received and, when the
// server said, the whole size ("Downloading a.pdf: 1.5 KB of 2 MB").
QString DownloadProgressText(const QString& fileName, qint64 received, qint64 total);

class TVKOrgBrowser_MainFForm : public QDialog {
    Q_OBJECT
public:
    // The window's placement is kept in `placementStore` (none: not kept); new windows of the
    // page go to `launcher`.
    TVKOrgBrowser_MainFForm(Launcher& launcher, SettingsStore* placementStore, QWidget* parent = nullptr);
    ~TVKOrgBrowser_MainFForm() override;

    static QString PlacementPrefix() { return QStringLiteral("VKOrgBrowser_MainFForm"); }

    // Stores the call, prepares the window; the post follows when the window is shown.
    void StartCall(bool debug, const QString& address, const QString& parameterXml);
    // 0 waiting, 1 the result was posted to the hook address, 2 the page closed without one.
    int ResultState() const { return resultState_; }
    // The decoded body of the result post (state 1).
    QString ResultText() const { return resultText_; }
    bool DebugMode() const { return debugMode_; }

    void ButtonCloseWindowClick();
    void ButtonExecuteAgainClick();
    void TimerCloseTimer();

    // The page's web view (made when the window is first shown; none when the web module cannot
    // be loaded: the window then says so and closes with Cancel).
    QWidget* Browser() const { return browser_; }
    // Where PDFs of new windows are saved (default: the user's private folder in the temp folder).
    void SetDownloadFolder(const QString& folder) { downloadFolder_ = folder; }
    // Where the page's PDF documents go: the user's private folder in the temp folder.
    QString DownloadFolder() const { return downloadFolder_; }
    // How long a PDF download may go without a byte before it fails (by default
    // `DefaultDownloadStallMs`, 30 s); set before the window is first shown.
    void SetDownloadStallLimit(int ms) { downloadStallMs_ = ms; }

Q_SIGNALS:
    // A PDF of a new window was saved and handed to the launcher, or its download failed.
    void PdfDownloadEnded(const QString& path, bool ok);

public:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateBrowser();
    void PostParameters();
    TWebRequestAnswer Intercept(const QUrl& url);
    void BodyCaptured(const QByteArray& body);
    void Finish(int state);
    void StopPage();
    void Log(const QUrl& address, const QString& body);
    void NewWindowRequested(const QUrl& url);

    Launcher& launcher_;
    SettingsStore* placementStore_;
    QWidget* panelClose_ = nullptr;
    QPushButton* buttonExecuteAgain_ = nullptr;
    QPushButton* buttonCloseWindow_ = nullptr;
    QSplitter* panel1_ = nullptr;
    QWidget* panelInput_ = nullptr;
    QWidget* panelBrowser_ = nullptr;
    QWidget* panelOutput_ = nullptr;
    QPlainTextEdit* memoInput_ = nullptr;
    QPlainTextEdit* memoOutput_ = nullptr;
    QWidget* panelDownloads_ = nullptr; // a row for each PDF download under way
    QSet<QString> downloading_;         // their files
    QTimer* timerClose_ = nullptr;
    QWidget* browser_ = nullptr;
    IWebPage* page_ = nullptr;
    PostCaptureServer capture_;

    bool debugMode_ = false;
    QUrl targetUrl_;
    QString paramXml_;
    int resultState_ = 0;
    QString resultText_;
    QUrl hookAddress_; // the hook request sent on to the receiver, while its body is awaited
    bool positioned_ = false;
    bool placementSaved_ = false;
    QString downloadFolder_;
    int downloadStallMs_ = DefaultDownloadStallMs;
    QString downloadProblem_;
};

} // namespace zembrix
