// The configurator window against a page on the test server, in a real web engine.
#include "core/services/url_coding.h"
#include "gui/controls/error_report.h"
#include "gui/services/vkorg_browser.h"
#include "gui/services/web_engine_loader.h"
#include "support/recording_launcher.h"
#include "support/stray_boxes.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <QFileInfo>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

Q_DECLARE_METATYPE(zembrix::test::CannedResponse)

using namespace zembrix;
using namespace zembrix::test;

namespace {

const QString kXml = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Parameters>\r\n  <Price>\r\n"
    "    <Property Name=\"VKORG\" Value=\"5500\"/>\r\n  </Price>\r\n  <Product>\r\n"
    "    <IDCODE1>A&amp;B &lt; \"ä\"</IDCODE1>\r\n  </Product>\r\n</Parameters>\r\n");

// A page whose script runs at once.
CannedResponse Page(const QByteArray& script, const QByteArray& body = {}) {
    return CannedResponse::Ok("<html><body>" + body + "<script>" + script + "</script></body></html>",
                              "text/html; charset=utf-8");
}

// The page posts `value` in the form field xmlParam to `action`.
CannedResponse PostingPage(const QByteArray& action, const QByteArray& value) {
    return Page("document.forms[0].submit();", "<form method='post' action='" + action +
                                                   "'><input type='hidden' name='xmlParam' value='" +
                                                   value + "'></form>");
}

// The user's cache folder of this run, where another program has put a link named like the web
// profile's folder, pointing at a folder of the user's (`Victim`).
QByteArray& PlantedCache() {
    static QByteArray folder;
    return folder;
}
QByteArray VictimFolder() { return PlantedCache() + "/victim"; }
QByteArray PlantedLink() { return PlantedCache() + "/tst_vkorg_browser/ZB+"; }

void PlantProfileLink() {
    QByteArray base = QDir::tempPath().toLocal8Bit() + "/zbcache-XXXXXX";
    if (!::mkdtemp(base.data()))
        qFatal("cannot make a cache folder");
    PlantedCache() = base;
    qputenv("XDG_CACHE_HOME", base);
    ::mkdir(VictimFolder().constData(), 0755);
    ::mkdir((base + "/tst_vkorg_browser").constData(), 0755);
    if (::symlink(VictimFolder().constData(), PlantedLink().constData()) != 0)
        qFatal("cannot plant the link");
}

} // namespace

class TestVKOrgBrowser : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    struct Run {
        RecordingLauncher launcher;
        std::unique_ptr<TVKOrgBrowser_MainFForm> form;
        std::unique_ptr<QSignalSpy> finished;
    };
    // The window on the test server's page, shown; its PDF documents go to `folder` (default:
    // the suite's), and its downloads fail after `stallMs` without a byte when that is given.
    std::unique_ptr<Run> Open(TestHttpServer& server, bool debug, const QString& folder = {},
                              int stallMs = 0) {
        auto run = std::make_unique<Run>();
        run->form = std::make_unique<TVKOrgBrowser_MainFForm>(run->launcher, nullptr);
        run->form->SetDownloadFolder(folder.isEmpty() ? dir.path() : folder);
        if (stallMs > 0)
            run->form->SetDownloadStallLimit(stallMs);
        run->finished = std::make_unique<QSignalSpy>(run->form.get(), &QDialog::finished);
        run->form->StartCall(debug, server.Url(QStringLiteral("/cfp/KavloCSL/KavloCSL")), kXml);
        run->form->open();
        return run;
    }

public:
    // The window loads the module of this build.
    static void initMain() {
        PlantProfileLink();
        // This suite links the engine itself (it reads the page's process), so the engine starts
        // with the application and asks for shared contexts before it is made.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        SetWebModuleFile(QStringLiteral(ZEMBRIX_WEB_MODULE));
    }

private Q_SLOTS:
    void cleanupTestCase() {
        QDir(QString::fromLocal8Bit(PlantedCache())).removeRecursively();
        KeepGraphicsDriversLoaded();
    }

    // The engine's profile lives in a private folder of the user's own cache: a link planted at
    // its name is neither followed nor used, and the page's cookies land in the private folder.
    void profileIsPrivate() {
        TestHttpServer server;
        server.QueueResponse(CannedResponse::Ok("<html><script>document.cookie='k=v; max-age=99999';"
                                                "document.title='ready';</script></html>",
                                                "text/html"));
        auto run = Open(server, false);
        QWebEnginePage* page = run->form->findChild<QWebEngineView*>(QStringLiteral("WebBrowser"))->page();
        QTRY_COMPARE_WITH_TIMEOUT(page->title(), QStringLiteral("ready"), 20000);
        const QString folder = page->profile()->persistentStoragePath();
        QVERIFY2(folder.startsWith(QString::fromLocal8Bit(PlantedLink()) + u'-'), qPrintable(folder));
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::geteuid());
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
        QVERIFY(page->profile()->cachePath().startsWith(folder));
        run->form->close();
        QCOMPARE(QDir(QString::fromLocal8Bit(VictimFolder())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // The PDF documents of the page go to a private folder of the user's inside the temp folder.
    void pdfFolderIsPrivate() {
        RecordingLauncher launcher;
        TVKOrgBrowser_MainFForm form(launcher, nullptr);
        const QString folder = form.DownloadFolder();
        QVERIFY2(QFileInfo(folder).fileName().startsWith(QStringLiteral("Zembrix-")), qPrintable(folder));
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        QCOMPARE(info.st_uid, ::geteuid());
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
    }

    void resultPostClosesWithOk() {
        TestHttpServer server;
        server.QueueResponse(PostingPage("http://localhost", "<Parameters><Product><IDCODE1>C&amp;D ä</IDCODE1></Product></Parameters>"));
        auto run = Open(server, false);
        QCOMPARE(run->form->windowTitle(), QStringLiteral("5500"));
        QVERIFY(run->finished->wait(20000));
        QCOMPARE(run->finished->at(0).at(0).toInt(), int(QDialog::Accepted));
        QCOMPARE(run->form->ResultState(), 1);
        QCOMPARE(run->form->ResultText(),
                 QStringLiteral("xmlParam=<Parameters><Product><IDCODE1>C&D ä</IDCODE1></Product></Parameters>"));
        // The page got exactly the encoded parameters, as a form post.
        const RecordedRequest post = server.Requests().at(0);
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.path, QByteArray("/cfp/KavloCSL/KavloCSL"));
        QCOMPARE(post.Header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(post.body, "xmlParam=" + UrlEncodeParam(kXml).toLatin1());
        QCOMPARE(run->form->findChild<QPlainTextEdit*>(QStringLiteral("MemoInput"))->toPlainText(), QString(kXml).remove(u'\r'));
        QCOMPARE(server.RequestCount(), 1);
    }

    // A page that reaches the hook by a plain navigation (a GET with a query, no body) ends the
    // configuration with an empty result, state 1, and shows no error page.
    void hookByGetEndsWithEmptyResult() {
        TestHttpServer server;
        server.QueueResponse(Page("location.href = 'http://localhost/?x=1';"));
        auto run = Open(server, false);
        QVERIFY(run->finished->wait(20000));
        QCOMPARE(run->finished->at(0).at(0).toInt(), int(QDialog::Accepted));
        QCOMPARE(run->form->ResultState(), 1);
        QVERIFY(run->form->ResultText().isEmpty());
        QCOMPARE(server.RequestCount(), 1);
    }

    void closePageCancels() {
        TestHttpServer server;
        server.QueueResponse(Page("location.href = '/x/onloadclose.html?a=1';"));
        auto run = Open(server, false);
        QVERIFY(run->finished->wait(20000));
        QCOMPARE(run->finished->at(0).at(0).toInt(), int(QDialog::Rejected));
        QCOMPARE(run->form->ResultState(), 2);
        QVERIFY(run->form->ResultText().isEmpty());
        QCOMPARE(server.RequestCount(), 1);
    }

    // Addresses that only look like the hook or the close page go to the server as they are.
    void lookalikesPass() {
        TestHttpServer server;
        server.QueueResponse(PostingPage("/next?u=http://localhost/&v=onloadclose.html", "x"));
        server.QueueResponse(Page("location.href = '/onloadclose.html.bak';"));
        server.SetResponse(Page(""));
        auto run = Open(server, false);
        QVERIFY(server.WaitForRequests(3, 20000));
        QCOMPARE(server.Requests().at(1).query, QByteArray("u=http://localhost/&v=onloadclose.html"));
        QCOMPARE(server.Requests().at(2).path, QByteArray("/onloadclose.html.bak"));
        QTest::qWait(300);
        QCOMPARE(run->finished->count(), 0);
        QCOMPARE(run->form->ResultState(), 0);
        run->form->findChild<QWidget*>(QStringLiteral("ButtonCloseWindow")); // hidden outside debug
        run->form->close();
        QCOMPARE(run->finished->count(), 1);
        QCOMPARE(run->finished->at(0).at(0).toInt(), int(QDialog::Rejected));
    }

    void hookAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("hook");
        QTest::addColumn<bool>("close");
        QTest::newRow("hook") << "http://localhost" << true << false;
        QTest::newRow("hook path") << "http://localhost/result?x=1" << true << false;
        QTest::newRow("other port") << "http://localhost:8080/" << false << false;
        QTest::newRow("https") << "https://localhost/" << false << false;
        QTest::newRow("longer host") << "http://localhost.evil/" << false << false;
        QTest::newRow("in a query") << "https://site.example/a?u=http://localhost" << false << false;
        QTest::newRow("user") << "http://me@localhost/" << false << false;
        QTest::newRow("close") << "https://site.example/cfp/onloadclose.html" << false << true;
        QTest::newRow("close query") << "https://site.example/onloadclose.html?x=1" << false << true;
        QTest::newRow("close in query") << "https://site.example/a?p=onloadclose.html" << false << false;
        QTest::newRow("close prefix") << "https://site.example/onloadclose.html.bak" << false << false;
        QTest::newRow("close folder") << "https://site.example/onloadclose.html/x" << false << false;
    }
    void hookAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, hook);
        QFETCH(bool, close);
        QCOMPARE(IsConfiguratorHookAddress(QUrl(address)), hook);
        QCOMPARE(IsConfiguratorCloseAddress(QUrl(address)), close);
    }

    // In debug mode the window stays open, logs, posts the memo again and, after a result,
    // lets nothing more reach the server.
    void debugStaysOpen() {
        TestHttpServer server;
        // The result goes out by script; afterwards the page keeps asking the server.
        server.QueueResponse(Page(
            "fetch('http://localhost/', {method: 'POST', mode: 'no-cors', body: 'xmlParam=%3CA%3E1%3C%2FA%3E',"
            " headers: {'Content-Type': 'application/x-www-form-urlencoded'}})"
            ".finally(() => setInterval(() => { new Image().src = '/after?' + Date.now(); }, 50));"));
        server.QueueResponse(Page(""));
        auto run = Open(server, true);
        auto* memoOutput = run->form->findChild<QPlainTextEdit*>(QStringLiteral("MemoOutput"));
        QTRY_COMPARE_WITH_TIMEOUT(run->form->ResultState(), 1, 20000);
        QCOMPARE(run->form->ResultText(), QStringLiteral("xmlParam=<A>1</A>"));
        QTest::qWait(600);
        QCOMPARE(run->finished->count(), 0);
        QCOMPARE(server.RequestCount(), 1);
        QVERIFY(memoOutput->toPlainText().startsWith(QStringLiteral("BeforeNavigate http://localhost/\n   <A>1</A>")));

        // "Execute again" posts what the memo holds now.
        run->form->findChild<QPlainTextEdit*>(QStringLiteral("MemoInput"))->setPlainText(QStringLiteral("<B/>"));
        QTest::mouseClick(run->form->findChild<QPushButton*>(QStringLiteral("ButtonExecuteAgain")), Qt::LeftButton);
        QCOMPARE(run->form->ResultState(), 0);
        // (The old page's timer may reach the server before the new post replaces the page.)
        const auto posts = [&server] {
            QList<QByteArray> bodies;
            for (const RecordedRequest& request : server.Requests())
                if (request.method == "POST")
                    bodies << request.body;
            return bodies;
        };
        QTRY_COMPARE_WITH_TIMEOUT(posts().size(), 2, 20000);
        QCOMPARE(posts().at(1), QByteArray("xmlParam=%3cB%2f%3e"));
        QTest::mouseClick(run->form->findChild<QPushButton*>(QStringLiteral("ButtonCloseWindow")), Qt::LeftButton);
        QCOMPARE(run->finished->count(), 1);
        QCOMPARE(run->finished->at(0).at(0).toInt(), int(QDialog::Rejected));
    }

    // The window (1153 x 686) on a screen that has room keeps its size; on a smaller one (800 x
    // 600, or 1024 x 768 at a scale factor of 2) it lies inside the work area, framed as the
    // window manager frames it, and its close button at the right edge is in reach and closes it.
    void fitsTheScreen() {
        TestHttpServer server;
        server.QueueResponse(Page(""));
        auto run = Open(server, true);
        TVKOrgBrowser_MainFForm* form = run->form.get();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QRect area = form->screen()->availableGeometry();
        const auto placed = [form, area] {
            QString text;
            QDebug(&text) << "window" << form->frameGeometry() << "work area" << area;
            return text;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(area.contains(form->frameGeometry()), qPrintable(placed()), 5000);
        const QSize frame = form->frameGeometry().size() - form->size();
        if (area.width() - frame.width() >= 1153 && area.height() - frame.height() >= 686)
            QCOMPARE(form->size(), QSize(1153, 686));
        auto* close = form->findChild<QPushButton*>(QStringLiteral("ButtonCloseWindow"));
        QVERIFY(close->isVisible());
        const QRect button(close->mapToGlobal(QPoint(0, 0)), close->size());
        QVERIFY2(area.contains(button), qPrintable(placed()));
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(run->finished->count(), 1);
    }

    void pdfWindowIsSavedAndOpened() {
        TestHttpServer server;
        server.QueueResponse(Page("window.open('/docs/Manual%20A.PDF');"));
        server.QueueResponse(CannedResponse::Ok("%PDF-1.4 test", "application/pdf"));
        server.QueueResponse(Page("window.open('/docs/missing.pdf');"));
        server.SetResponse(CannedResponse::Status(404, "Not Found", "gone"));
        auto run = Open(server, false);
        QSignalSpy ended(run->form.get(), &TVKOrgBrowser_MainFForm::PdfDownloadEnded);
        QVERIFY(ended.wait(20000));
        const QString path = ended.at(0).at(0).toString();
        QVERIFY(ended.at(0).at(1).toBool());
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Manual_A.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 test"));
        QCOMPARE(run->launcher.calls, QStringList{QStringLiteral("file:") + path});

        // A second address of that name gets a new file; a 404 leaves none.
        QCOMPARE(QFileInfo(UniquePdfFileName(dir.path(), QUrl(QStringLiteral("http://h/docs/Manual%20A.pdf")))).fileName(),
                 QStringLiteral("Manual_A-1.pdf"));
        run->form->StartCall(false, server.Url(QStringLiteral("/second")), kXml);
        QVERIFY(ended.wait(20000));
        QVERIFY(!ended.at(1).at(1).toBool());
        QVERIFY(!QFileInfo::exists(ended.at(1).at(0).toString()));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Manual_A.pdf")});
        QCOMPARE(run->launcher.calls.size(), 1);
    }

    // A PDF window whose download fails ends it: a lost connection is said in the program's error
    // box, naming the document and why; a server that answers with an error status is passed
    // over in silence, as the 404 above. No file is left either way and nothing is opened.
    // (The engine keeps such downloads open to resume them, so neither was ever heard of, and
    // the window's folder kept the half file.)
    void pdfDownloadFailureIsReported_data() {
        QTest::addColumn<CannedResponse>("answer");
        QTest::addColumn<bool>("reported");
        QTest::newRow("answer cut off")
            << CannedResponse::CutOff("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: "
                                      "5000\r\n\r\n%PDF-1.4 half")
            << true;
        QTest::newRow("no answer") << CannedResponse::Never() << true;
        QTest::newRow("connection closed") << CannedResponse::CloseAfterRequest() << true;
        QTest::newRow("server error status")
            << CannedResponse::Status(500, "Internal Server Error", "oops") << false;
    }
    void pdfDownloadFailureIsReported() {
        QFETCH(CannedResponse, answer);
        QFETCH(bool, reported);
        QTemporaryDir folder;
        QStringList messages;
        const ErrorSink previous =
            SetErrorSink([&](QWidget*, const QString& message) { messages << message; });
        TestHttpServer server;
        server.QueueResponse(Page("window.open('/docs/sheet.pdf');"));
        server.SetResponseForPath("/docs/sheet.pdf", answer);
        auto run = Open(server, false, folder.path(), 3000);
        QSignalSpy ended(run->form.get(), &TVKOrgBrowser_MainFForm::PdfDownloadEnded);
        const bool heard = ended.wait(30000);
        SetErrorSink(previous);
        QVERIFY(heard);
        QVERIFY(!ended.at(0).at(1).toBool());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(run->launcher.calls.isEmpty());
        if (!reported) {
            QCOMPARE(messages, QStringList());
        } else {
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages.first().contains(server.Url(QStringLiteral("/docs/sheet.pdf"))) &&
                         messages.first().contains(QStringLiteral("could not be saved")) &&
                         (QTest::currentDataTag() == QByteArray("connection closed") ||
                          messages.first().contains(QStringLiteral("sent nothing for 3 seconds"))),
                     qPrintable(messages.first()));
        }
        run->form->close();
    }

    // A PDF that comes slowly shows at the foot of the window what has come of how much, with a
    // Cancel that ends it without a message and leaves no file; the window stays open. Closing
    // the window ends it too, file and all. (The download showed nothing, and went on into its
    // file after the window had closed.)
    void slowPdfShowsProgressAndCancels_data() {
        QTest::addColumn<bool>("answerHeld");
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("cancel while it comes") << false << false;
        QTest::newRow("cancel before the answer") << true << false;
        QTest::newRow("window closed while it comes") << false << true;
    }
    void slowPdfShowsProgressAndCancels() {
        QFETCH(bool, answerHeld);
        QFETCH(bool, closeWindow);
        QTemporaryDir folder;
        QStringList messages;
        const ErrorSink previous =
            SetErrorSink([&](QWidget*, const QString& message) { messages << message; });
        TestHttpServer server;
        server.QueueResponse(Page("window.open('/docs/big.pdf');"));
        // 1.5 KB, a byte every 4 ms once the head has gone.
        const CannedResponse pdf =
            CannedResponse::Ok("%PDF-1.4 " + QByteArray(1536 - 9, 'x'), "application/pdf").TrickledBody(4);
        server.SetResponseForPath("/docs/big.pdf", answerHeld ? pdf.Held() : pdf);
        auto run = Open(server, false, folder.path());
        QSignalSpy ended(run->form.get(), &TVKOrgBrowser_MainFForm::PdfDownloadEnded);
        QVERIFY(QTest::qWaitForWindowExposed(run->form.get()));

        QLabel* label = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(label = run->form->findChild<QLabel*>(QStringLiteral("LabelDownload")),
                                 20000);
        auto* bar = run->form->findChild<QProgressBar*>(QStringLiteral("ProgressDownload"));
        auto* cancel = run->form->findChild<QPushButton*>(QStringLiteral("ButtonCancelDownload"));
        const QRect window = run->form->rect();
        for (QWidget* shown :
             {static_cast<QWidget*>(label), static_cast<QWidget*>(bar), static_cast<QWidget*>(cancel)}) {
            QTRY_VERIFY(shown->isVisible());
            QVERIFY(window.contains(QRect(shown->mapTo(run->form.get(), QPoint(0, 0)), shown->size())));
        }
        if (answerHeld) {
            QCOMPARE(label->text(), QStringLiteral("Downloading big.pdf: 0 bytes"));
        } else {
            // Part of it has come, of the size the server gave; the bar shows as much.
            const QRegularExpression partly(
                QStringLiteral("^Downloading big\\.pdf: ([1-9][0-9]* bytes|1\\.[0-4] KB) of 1\\.5 KB$"));
            QTRY_VERIFY2_WITH_TIMEOUT(partly.match(label->text()).hasMatch() && bar->value() > 0,
                                      qPrintable(label->text()), 20000);
            QCOMPARE(bar->maximum(), 1000);
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        }
        if (closeWindow) {
            run->form->close();
            run->form.reset();
            // The whole answer would have come by now.
            QTest::qWait(8000);
        } else {
            QTest::mouseClick(cancel, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 20000);
            QVERIFY(!ended.at(0).at(1).toBool());
            QTRY_VERIFY(!run->form->findChild<QWidget*>(QStringLiteral("PanelDownloads"))->isVisible());
            QTRY_COMPARE(run->form->findChild<QLabel*>(QStringLiteral("LabelDownload")), nullptr);
            server.ReleaseHeld();
            QTest::qWait(1000);
            QCOMPARE(ended.size(), 1);
            QCOMPARE(run->finished->count(), 0);
        }
        SetErrorSink(previous);
        QCOMPARE(messages, QStringList());
        QTRY_COMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(run->launcher.calls.isEmpty());
        if (run->form)
            run->form->close();
    }

    // The page opens the same PDF twice before the first has come (a user clicking its link
    // again while the server is slow): each is saved to a file of its own and opened, one
    // progress line each meanwhile.
    void samePdfTwiceWhileTheFirstComes() {
        QTemporaryDir folder;
        QStringList messages;
        const ErrorSink previous =
            SetErrorSink([&](QWidget*, const QString& message) { messages << message; });
        TestHttpServer server;
        server.QueueResponse(
            Page("window.open('/docs/same.pdf'); setTimeout(() => window.open('/docs/same.pdf'), 300);"));
        server.SetResponseForPath("/docs/same.pdf",
                                  CannedResponse::Ok("%PDF-1.4 same", "application/pdf").Held());
        auto run = Open(server, false, folder.path());
        QSignalSpy ended(run->form.get(), &TVKOrgBrowser_MainFForm::PdfDownloadEnded);
        QTRY_COMPARE_WITH_TIMEOUT(run->form->findChildren<QLabel*>(QStringLiteral("LabelDownload")).size(), 2,
                                  20000);
        server.ReleaseHeld();
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, 20000);
        SetErrorSink(previous);
        QCOMPARE(messages, QStringList());
        QVERIFY(ended.at(0).at(1).toBool() && ended.at(1).at(1).toBool());
        QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        QCOMPARE(files, (QStringList{QStringLiteral("same-1.pdf"), QStringLiteral("same.pdf")}));
        for (const QString& name : files) {
            QFile file(QDir(folder.path()).filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 same"));
        }
        QCOMPARE(run->launcher.calls.size(), 2);
        run->form->close();
    }

    // The progress line: the bytes so far, and the whole size when the server said it.
    void downloadProgressText_data() {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing yet") << qint64(0) << qint64(-1) << "Downloading a.pdf: 0 bytes";
        QTest::newRow("size unknown") << qint64(2500) << qint64(-1) << "Downloading a.pdf: 2.4 KB";
        QTest::newRow("size known") << qint64(1536) << qint64(3 * 1024 * 1024)
                                    << "Downloading a.pdf: 1.5 KB of 3.0 MB";
        QTest::newRow("empty answer") << qint64(0) << qint64(0) << "Downloading a.pdf: 0 bytes of 0 bytes";
    }
    void downloadProgressText() {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QCOMPARE(DownloadProgressText(QStringLiteral("a.pdf"), received, total), text);
    }

    // A PDF whose answer comes only after its window has closed, while the next configurator
    // window is open: that window goes on (it took the closed page's download for its own and
    // asked it for its page, which is gone: the program crashed), and its own PDF is saved.
    void pdfOfAClosedWindowLeavesTheNextAlone() {
        TestHttpServer server;
        server.QueueResponse(Page("window.open('/docs/late.pdf');"));
        server.SetResponseForPath("/docs/late.pdf",
                                  CannedResponse::Ok("%PDF-1.4 late", "application/pdf").Held());
        auto first = Open(server, false);
        QVERIFY(server.WaitForRequests(2, 20000));
        first->form->close();
        first.reset();
        server.QueueResponse(Page("window.open('/docs/next.pdf');"));
        server.SetResponseForPath("/docs/next.pdf", CannedResponse::Ok("%PDF-1.4 next", "application/pdf"));
        auto second = Open(server, false);
        QSignalSpy ended(second->form.get(), &TVKOrgBrowser_MainFForm::PdfDownloadEnded);
        QTRY_VERIFY_WITH_TIMEOUT(server.RequestCount() >= 4, 20000);
        server.ReleaseHeld();
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 20000);
        QVERIFY(ended.at(0).at(1).toBool());
        QCOMPARE(QFileInfo(ended.at(0).at(0).toString()).fileName(), QStringLiteral("next.pdf"));
        QTest::qWait(500);
        QCOMPARE(ended.size(), 1);
        second->form->close();
    }

    // No folder for the page's PDF documents (the temp folder, named like markup, is a plain
    // file): a PDF window says so in the program's own error box, which quotes the folder as
    // it is named and goes to the report.
    void pdfWithoutFolderIsReported() {
        QTemporaryDir base;
        const QString temp = base.filePath(QStringLiteral("<b>Temp<br>"));
        QVERIFY(WriteFile(temp, {}));
        const std::optional<QByteArray> oldTemp =
            qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qgetenv("TMPDIR")) : std::nullopt;
        qputenv("TMPDIR", QFile::encodeName(temp));
        QStringList reported;
        const ErrorSink previous =
            SetErrorSink([&](QWidget*, const QString& message) { reported << message; });
        StrayBoxes boxes;
        TestHttpServer server;
        server.QueueResponse(Page("window.open('/docs/manual.pdf');"));
        RecordingLauncher launcher;
        TVKOrgBrowser_MainFForm form(launcher, nullptr);
        if (oldTemp)
            qputenv("TMPDIR", *oldTemp);
        else
            qunsetenv("TMPDIR");
        QVERIFY(form.DownloadFolder().isEmpty());
        form.StartCall(false, server.Url(QStringLiteral("/cfp/KavloCSL/KavloCSL")), kXml);
        form.open();
        QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty() || !boxes.texts.isEmpty(), 20000);
        SetErrorSink(previous);
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().contains(u'"' + temp + u'"'), qPrintable(reported.first()));
        QVERIFY(launcher.calls.isEmpty());
        form.close();
    }

    void otherWindowsGoToTheLauncher() {
        TestHttpServer server;
        server.QueueResponse(Page("window.open('https://example.invalid/page?a=1');"));
        auto run = Open(server, false);
        QTRY_COMPARE_WITH_TIMEOUT(run->launcher.calls.size(), 1, 20000);
        QCOMPARE(run->launcher.calls.at(0), QStringLiteral("url:https://example.invalid/page?a=1"));
        run->form->close();
    }

    // The page's process dies (killed here, as a crash would end it): the "Error" box says so.
    void renderProcessEndGivesTheErrorBox() {
        TestHttpServer server;
        server.QueueResponse(Page("document.title = 'ready';"));
        auto run = Open(server, false);
        QWebEnginePage* page = run->form->findChild<QWebEngineView*>(QStringLiteral("WebBrowser"))->page();
        QTRY_COMPARE_WITH_TIMEOUT(page->title(), QStringLiteral("ready"), 20000);
        const qint64 pid = page->renderProcessPid();
        QVERIFY(pid > 0);
        QString title;
        QString text;
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                box->done(QMessageBox::Ok);
            }
        });
        watch.start();
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!title.isEmpty(), 20000);
        QCOMPARE(title, QStringLiteral("Error"));
        QVERIFY2(text.startsWith(QLatin1String("The page's process ended unexpectedly")), qPrintable(text));
        run->form->close();
    }
};

QTEST_MAIN(TestVKOrgBrowser)
#include "tst_vkorg_browser.moc"
