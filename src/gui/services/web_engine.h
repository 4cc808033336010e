#pragma once
// The contract between the program and its web module (zembrix_web). The web engine serves only
// the configurator window and the 3D preview, yet merely linking it doubles a window's resident
// set at start; so it lives in a module of its own beside the program, loaded at their first use
// (gui/services/web_engine_loader.h). This header is all the two sides share: interfaces with
// inline bodies only, Qt types and plain structs, so the module needs none of the program's own
// symbols, whether the program's libraries are static or shared.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace zembrix {

// What becomes of one request of a page before it goes out.
struct TWebRequestAnswer {
    enum Kind { Pass, Block, Redirect };
    Kind What = Pass;
    QUrl RedirectTo; // Redirect: the address the request goes to instead
};

// What a page tells its owner; each call may be empty.
struct TWebPageCalls {
    // Every request of the page (its frames and their resources), before it goes out.
    std::function<TWebRequestAnswer(const QUrl& url)> Request;
    // The page asked for a new window on this address.
    std::function<void(const QUrl& url)> NewWindow;
    // The page's process ended otherwise than normally (crashed or killed), with this exit code.
    std::function<void(int exitCode)> ProcessEnded;
};

// A web page in its view. The view is made as a child of the given widget and goes with it; an
// owner whose calls refer to its own members deletes the view first, in its destructor.
class IWebPage {
public:
    virtual QWidget* View() = 0;
    virtual void Load(const QUrl& url) = 0;
    // Posts `body` to `url` with this content type, as a form of the page would.
    virtual void Post(const QUrl& url, const QByteArray& contentType, const QByteArray& body) = 0;
    // Stops the page's loading.
    virtual void Stop() = 0;
    // Saves what `url` answers to the file `path` (its folder exists); `ended` hears once whether
    // the whole answer is in that file and, when it is not, why: empty when the server answered
    // with an error status, else the failure (no connection, no answer, the file not written).
    // A failed download leaves no file behind. `progress` (may be empty) hears the bytes received
    // so far and the size of the whole answer (-1 while the server has not said) as they come.
    virtual void Download(const QUrl& url, const QString& path,
                          std::function<void(bool ok, const QString& failure)> ended,
                          std::function<void(qint64 received, qint64 total)> progress) = 0;
    // Ends the download to `path` that has not ended yet: its file goes, and its `ended` hears a
    // failure without a reason, as for an error status.
    virtual void CancelDownload(const QString& path) = 0;
    // How long a download may go without a byte before it ends as a failure (by default
    // `DefaultDownloadStallMs`).
    virtual void SetDownloadStallLimit(int ms) = 0;

protected:
    ~IWebPage() = default;
};

class IWebEngine {
public:
    // A new page and its view in `parent`, on the one profile of the run: its cache, cookies
    // and storage in the user's private cache folder + "ZB+", made at first use and kept to the end.
    virtual IWebPage* NewPage(QWidget* parent, TWebPageCalls calls) = 0;

protected:
    ~IWebEngine() = default;
};

// The module's one exported function, `extern "C"`: the engine for this interface version, or
// nullptr when the module was built for another one.
inline constexpr int WebEngineInterfaceVersion = 3;
// A page's downloads end as failures after this long without a byte, unless set otherwise.
inline constexpr int DefaultDownloadStallMs = 30000;
inline constexpr char WebEngineEntryName[] = "ZembrixWebEngine";
using WebEngineEntry = IWebEngine* (*)(int interfaceVersion);

} // namespace zembrix
