// Commands of the main window as a user reaches them, one row each: the delivery-date caption
// in the action menus; the support-portal search label, filter 9's label and the phased-out
// notice opening in the browser chosen in the settings; the PDF viewer chosen in the
// documentation button's menu applying at once; the documentation's downloads ended by the wait
// box's Cancel.
#include "core/settings/value_table.h"
#include "gui/details/document_commands.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/recording_launcher.h"
#include "support/slow_disk.h"
#include "support/test_http_server.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// The demo's stock filter (product filter 9), on a product of the fixture catalogue.
const char* const StockFilter =
    "[Settings]\r\nFilterDescriptionShort=Stock\r\nFilterDescriptionLong=On stock at "
    "ACME\r\nFilterHint=Kept on stock\r\nFilterLink=https://example.com/stock\r\n"
    "FilterShowDescriptionOnImage=1\r\n[PartNumbers]\r\n100001\r\n";

// A phased-out product of the fixture catalogue, and one whose documentation is online.
const char* const PhasedOutPartNo = "900001";
const char* const OnlineDocumentationPartNo = "100001";

const QByteArray Pdf = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";

// The media-asset service's answer: one document of its own type at each address, the first
// named "manual.pdf".
QByteArray MediaAssetsPage(const QStringList& urls) {
    QString nodes;
    for (qsizetype i = 0; i < urls.size(); ++i)
        nodes +=
            QStringLiteral(R"(%1{"type":"COMPLETE_DOCUMENTATION_T%2","mediaAssetId":1,"language":"EN",)"
                           R"("mediaAsset":{"description":"d","fileName":"%3","urlGenerator":{"url":"%4"}}})")
                .arg(i ? "," : "")
                .arg(i)
                .arg(i ? QStringLiteral("manual%1.pdf").arg(i) : QStringLiteral("manual.pdf"), urls[i]);
    return QStringLiteral(R"({"data":{"articleMediaAssetLanguageSpecifics":{"nodes":[%1],)"
                          R"("pageInfo":{"endCursor":"","hasNextPage":false}}}})")
        .arg(nodes)
        .toUtf8();
}
QByteArray MediaAssetsPage(const QString& url) {
    return MediaAssetsPage(QStringList{url});
}

// The window with a recording launcher, its gateway on a test server and the product whose
// documentation is online shown, the PDF viewer chosen in the documentation button's menu.
struct DocumentationWindow {
    RecordingLauncher* launcher = nullptr;
    StartedMainForm run;
    QToolButton* documentation = nullptr;

    explicit DocumentationWindow(const std::function<void(SettingsStore&)>& settings = {})
        : run(settings, [this](TMainForm& form) {
              auto own = std::make_unique<RecordingLauncher>();
              launcher = own.get();
              form.State().Launch = std::move(own);
          }) {}

    bool Start(const TestHttpServer& server, const QString& viewer) {
        if (!run.Start())
            return false;
        run.form->State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/"));
        documentation = run.Find<QToolButton>(QStringLiteral("BtnDocumentation"));
        return run.form->SearchProduct(QLatin1String(OnlineDocumentationPartNo), true, false) &&
               documentation && ChooseFromDropDown(documentation, {QStringLiteral("ShowPDFIn"), viewer});
    }
    // A click on the button's own part, beside its drop-down arrow.
    void Click() {
        QTest::mouseClick(documentation, Qt::LeftButton, {}, QPoint(4, documentation->height() / 2));
    }
};

} // namespace

class TestWindowCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commands_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("delivery-date caption in the action menus") << "deliveryCaption";
        QTest::newRow("support-portal label opens in the chosen browser") << "searchLabelBrowser";
        QTest::newRow("filter 9's label shown for its product, opening its link") << "filter9Label";
        QTest::newRow("phased-out notice opens the support-portal search") << "outdatedNotice";
        QTest::newRow("PDF viewer chosen in the menu applies at once") << "pdfChoice";
    }
    void commands() {
        QFETCH(QString, command);
        QTemporaryDir bin;
        RecordingLauncher* launcher = nullptr;
        StartedMainForm run(
            [](SettingsStore& store) {
                WriteSetting(store, Setting::Browser, 1); // Firefox
                WriteSetting(store, Setting::OutDatedProducts, true);
            },
            [&launcher](TMainForm& form) {
                auto own = std::make_unique<RecordingLauncher>();
                launcher = own.get();
                form.State().Launch = std::move(own);
            });
        // A Firefox on the path, as the browser locator finds it.
        const QString firefox = bin.filePath(QStringLiteral("firefox"));
        QVERIFY(WriteFile(firefox, "#!/bin/sh\n"));
        QFile::setPermissions(firefox, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        run.system.environment.insert(QStringLiteral("PATH"), bin.path());
        QVERIFY(
            WriteFile(run.system.programFolder + QStringLiteral("/ProductFilter9_Stock.txt"), StockFilter));
        QVERIFY(run.Restart());
        const QString inFirefox = QStringLiteral("program:") + firefox + u' ';

        if (command == u"deliveryCaption") {
            QVERIFY(run.form->SearchProduct(QStringLiteral("100001"), true, false));
            const QString caption = run.Find<QPushButton>(QStringLiteral("BtnDeliveryDate"))->text();
            QVERIFY(caption.contains(u'['));
            // As the button drop-downs show the items (the clipboard's in its "add to" sub-menu).
            const QMap<QString, QString> clipboard = ShownItemsOfOpenedMenu(
                ArrowClick(run.Find<QToolButton>(QStringLiteral("BtnClipBrdMonitoring"))),
                {QStringLiteral("AT_Addto")});
            QCOMPARE(clipboard.value(QStringLiteral("AT_ShippingDate")), caption);
            const QMap<QString, QString> onReturn = ShownItemsOfOpenedMenu(
                ArrowClick(run.Find<QToolButton>(QStringLiteral("ButtonActionOnReturn"))));
            QCOMPARE(onReturn.value(QStringLiteral("RET_ShippingDate")), caption);
        } else if (command == u"searchLabelBrowser") {
            // No product: the label offers the support portal's search for the typed text.
            run.form->Shown().ClearSelection();
            run.form->ShowProductDetails(false);
            auto* label = run.Find<QWidget>(QStringLiteral("LabelSearchSP"));
            QVERIFY(label && label->isVisible());
            launcher->calls.clear();
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, label->height() / 2));
            QCOMPARE(launcher->calls.size(), 1);
            QVERIFY2(launcher->calls.first().startsWith(QStringLiteral("program:") + firefox + u' '),
                     qPrintable(launcher->calls.first()));
            QVERIFY(launcher->calls.first().contains(QStringLiteral("/search/?text=")));
        } else if (command == u"filter9Label") {
            QVERIFY(run.form->SearchProduct(QStringLiteral("100001"), true, false));
            auto* label = run.Find<QLabel>(QStringLiteral("LnkLabelFilter9"));
            QVERIFY(label && label->isVisible());
            QCOMPARE(label->text(), QStringLiteral("Stock On stock at ACME "));
            QCOMPARE(label->toolTip(), QStringLiteral("Kept on stock"));
            // Drawn as the filter's button: the file's default light yellow on its default black.
            const QImage drawn = label->grab().toImage();
            QCOMPARE(drawn.pixelColor(1, 1), QColor(Qt::black));
            bool yellow = false;
            for (int y = 0; y < drawn.height() && !yellow; ++y)
                for (int x = 0; x < drawn.width() && !yellow; ++x) {
                    const QColor c = drawn.pixelColor(x, y);
                    yellow = c.red() > 200 && c.green() > 200 && c.blue() < 160;
                }
            QVERIFY(yellow);
            launcher->calls.clear();
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, label->height() / 2));
            QCOMPARE(launcher->calls, QStringList{inFirefox + QStringLiteral("https://example.com/stock")});
            // A product outside the filter hides it.
            QVERIFY(run.form->SearchProduct(QStringLiteral("500008"), true, false));
            QVERIFY(!label->isVisible());
        } else if (command == u"outdatedNotice") {
            QVERIFY(run.form->SearchProduct(QLatin1String(PhasedOutPartNo), true, false));
            auto* notice = run.Find<QLabel>(QStringLiteral("PanelOutdatedProducts"));
            QVERIFY(notice && notice->isVisible());
            launcher->calls.clear();
            QTest::mouseClick(notice, Qt::LeftButton, {}, QPoint(4, notice->height() / 2));
            QCOMPARE(launcher->calls.size(), 1);
            QVERIFY2(launcher->calls.first().startsWith(inFirefox), qPrintable(launcher->calls.first()));
            QVERIFY2(launcher->calls.first().contains(QStringLiteral("/a/") + QLatin1String(PhasedOutPartNo)),
                     qPrintable(launcher->calls.first()));
            // A right click opens nothing.
            QTest::mouseClick(notice, Qt::RightButton, {}, QPoint(4, notice->height() / 2));
            QCOMPARE(launcher->calls.size(), 1);
        } else if (command == u"pdfChoice") {
            // The documentation of a product comes from the media-asset service; the PDF viewer
            // is switched in the documentation button's menu between two clicks, no restart.
            TestHttpServer server;
            run.form->State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/"));
            QVERIFY(run.form->SearchProduct(QLatin1String(OnlineDocumentationPartNo), true, false));
            auto* documentation = run.Find<QToolButton>(QStringLiteral("BtnDocumentation"));
            QVERIFY(documentation && documentation->isEnabled());
            const QString asset = server.Url(QStringLiteral("/manual"));
            const auto clickDocumentation = [&] {
                QTest::mouseClick(documentation, Qt::LeftButton, {}, QPoint(4, documentation->height() / 2));
            };

            QVERIFY(ChooseFromDropDown(
                documentation, {QStringLiteral("ShowPDFIn"), QStringLiteral("MNUShowPDFInDownloadsFolder")}));
            server.QueueResponse(CannedResponse::Ok(MediaAssetsPage(asset)));
            server.QueueResponse(CannedResponse::Ok(Pdf, "application/pdf"));
            launcher->calls.clear();
            clickDocumentation();
            QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(u'|')));
            const QString saved = QDir(run.system.downloadsFolder).filePath(QStringLiteral("manual.pdf"));
            QCOMPARE(ReadFile(saved), Pdf);
            QCOMPARE(launcher->calls.size(), 1);
            QVERIFY2(launcher->calls.first().contains(saved), qPrintable(launcher->calls.first()));

            QVERIFY(ChooseFromDropDown(documentation,
                                       {QStringLiteral("ShowPDFIn"), QStringLiteral("MNUShowPDFInBrowser")}));
            server.QueueResponse(CannedResponse::Ok(MediaAssetsPage(asset)));
            launcher->calls.clear();
            clickDocumentation();
            QCOMPARE(launcher->calls, QStringList{inFirefox + asset});
        }
    }

    // The documents of a product downloaded from a file server that does not answer: after a
    // moment the wait box names the server, and its Cancel ends the documentation command, not
    // only its first document. One box, one document asked, no error box, nothing saved or opened.
    void documentationCancelledInTheWaitBox() {
        TestHttpServer server;
        DocumentationWindow window;
        QVERIFY(window.Start(server, QStringLiteral("MNUShowPDFInDownloadsFolder")));
        server.QueueResponse(CannedResponse::Ok(
            MediaAssetsPage({server.Url(QStringLiteral("/a")), server.Url(QStringLiteral("/b")),
                             server.Url(QStringLiteral("/c"))})));
        server.SetResponse(CannedResponse::Never());
        window.launcher->calls.clear();

        CancelledWaitBoxes cancelled;
        cancelled.poll.start();
        window.Click();
        QTest::qWait(200);
        QCOMPARE(cancelled.boxes, 1);
        QCOMPARE(window.run.errors, QStringList());
        QCOMPARE(server.RequestCount(), 2); // the list and the first document
        QCOMPARE(QDir(window.run.system.downloadsFolder).entryList(QDir::Files), QStringList());
        QCOMPARE(window.launcher->calls, QStringList());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // F5 (the documentation) pressed while the error box of a document that failed stands: the
    // documentation runs again under the box, with a document list of its own, and once the box
    // is closed the first run goes on with the rest of its own list. The first run's list was
    // the window's, which the second run replaced: the first run read freed memory.
    void documentationAgainFromItsErrorBox() {
        TestHttpServer server;
        DocumentationWindow window(
            [](SettingsStore& store) { WriteSetting(store, Setting::FKeyAction, 5, 52); });
        QVERIFY(window.Start(server, QStringLiteral("MNUShowPDFInDownloadsFolder")));
        // The documents go last to first: "/gone" fails first and its box stands.
        server.QueueResponse(CannedResponse::Ok(
            MediaAssetsPage({server.Url(QStringLiteral("/first")), server.Url(QStringLiteral("/gone"))})));
        server.QueueResponse(CannedResponse::Ok(MediaAssetsPage(server.Url(QStringLiteral("/again")))));
        server.SetResponseForPath("/gone", CannedResponse::Status(404, "Not Found"));
        server.SetResponseForPath("/first", CannedResponse::Ok(Pdf + "first", "application/pdf"));
        server.SetResponseForPath("/again", CannedResponse::Ok(Pdf + "again", "application/pdf"));
        SetErrorSink({}); // the program's own boxes

        QStringList boxes;
        QTimer watch;
        bool pressed = false;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle())
                return;
            if (!pressed) {
                pressed = true;
                boxes << box->text();
                QTest::simulateEvent(box->windowHandle(), true, Qt::Key_F5, {}, QString(), false);
                QTest::simulateEvent(box->windowHandle(), false, Qt::Key_F5, {}, QString(), false);
            } else if (window.launcher->calls.size() == 1) {
                box->done(QMessageBox::Ok); // the second run has opened its document
            }
        });
        watch.start(20);
        window.launcher->calls.clear();
        window.Click();
        for (int waited = 0; window.launcher->calls.size() < 2 && waited < 10000; waited += 20)
            QTest::qWait(20);
        watch.stop();

        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains(QStringLiteral("/gone")), qPrintable(boxes[0]));
        QStringList asked;
        for (const RecordedRequest& request : server.Requests())
            asked << QString::fromLatin1(request.path);
        const QString graphql = QStringLiteral("/apps/pim-data-hub/graphql");
        QCOMPARE(asked, (QStringList{graphql, QStringLiteral("/gone"), graphql, QStringLiteral("/again"),
                                     QStringLiteral("/first")}));
        QStringList saved;
        const QDir downloads(window.run.system.downloadsFolder);
        for (const QString& name : downloads.entryList(QDir::Files, QDir::Name))
            saved << QString::fromLatin1(ReadFile(downloads.filePath(name)).mid(Pdf.size()));
        QCOMPARE(saved.size(), 2);
        QVERIFY(saved.contains(QStringLiteral("again")) && saved.contains(QStringLiteral("first")));
        QCOMPARE(window.launcher->calls.size(), 2);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A list of documents far longer than a product has (a service gone wrong): the user is asked
    // before as many browser pages open, and No opens none; a list of a product's usual length
    // opens at once.
    void manyDocumentsAskedFirst() {
        TestHttpServer server;
        DocumentationWindow window;
        QVERIFY(window.Start(server, QStringLiteral("MNUShowPDFInBrowser")));
        const auto documents = [&](int count) {
            QStringList urls;
            for (int i = 0; i < count; ++i)
                urls << server.Url(QStringLiteral("/doc%1.pdf").arg(i));
            return MediaAssetsPage(urls);
        };
        const auto clickDocumentation = [&] {
            window.launcher->calls.clear();
            window.run.errors.clear();
            window.Click();
        };

        server.QueueResponse(CannedResponse::Ok(documents(DocumentCommands::ManyDocuments + 1)));
        clickDocumentation(); // the question is answered No
        QCOMPARE(window.run.errors,
                 QStringList{
                     QStringLiteral("The product-data service lists 11 documents for %1. Open all of them?")
                         .arg(QLatin1String(OnlineDocumentationPartNo))});
        QCOMPARE(window.launcher->calls, QStringList());

        server.QueueResponse(CannedResponse::Ok(documents(DocumentCommands::ManyDocuments)));
        clickDocumentation();
        QCOMPARE(window.run.errors, QStringList());
        QCOMPARE(window.launcher->calls.size(), DocumentCommands::ManyDocuments);
    }

    // The datasheet saved as a file the user names, from a server that does not answer: Cancel
    // in the wait box ends the download as the user asked, with no error box, and no file.
    void datasheetSaveCancelledInTheWaitBox() {
        TestHttpServer server;
        StartedMainForm run;
        QVERIFY(run.Start());
        run.form->State().Language.Fields.WebBase = server.Url(QStringLiteral("/de/"));
        QVERIFY(run.form->SearchProduct(QLatin1String(OnlineDocumentationPartNo), true, false));
        server.SetResponse(CannedResponse::Never());
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("datasheet.pdf"));

        CancelledWaitBoxes cancelled;
        // The save dialog answers with the file's name.
        run.form->Documents().SetSaveDialog(
            [&target](QWidget*, const QString&, const QString&, const QString&) { return target; });
        cancelled.poll.start();
        QVERIFY(ChooseFromDropDown(run.Find<QToolButton>(QStringLiteral("BtnDataSheet")),
                                   {QStringLiteral("DownloadDatasheet")}));
        QTest::qWait(200);
        QCOMPARE(cancelled.boxes, 1);
        QCOMPARE(server.RequestCount(), 1);
        QCOMPARE(run.errors, QStringList());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The datasheet of the archive saved as a file the user names, on a disk whose syncs take
    // their time: the window goes on serving while the document is written, and the file holds
    // the archive's member.
    void archiveDatasheetSavedWhileTheWindowServes() {
        if (!HaveTool(QStringLiteral("zip")))
            QSKIP("zip is not installed");
        const QString partNo = QLatin1String(OnlineDocumentationPartNo);
        StartedMainForm run({}, [&partNo](TMainForm& form) {
            const QString folder = form.State().System.ProgramFolder();
            QVERIFY(WriteFile(folder + partNo + QStringLiteral(".pdf"), Pdf));
            QVERIFY(RunTool(QStringLiteral("zip"), {"-q", "-P", "tarnok", "202502.DAT", partNo + ".pdf"}, {},
                            folder)
                        .ok);
        });
        QVERIFY(run.Start());
        QVERIFY(run.form->State().Archives.HasDatArchive);
        QVERIFY(run.form->SearchProduct(partNo, true, false));
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("datasheet.pdf"));
        run.form->Documents().SetSaveDialog(
            [&target](QWidget*, const QString&, const QString&, const QString&) { return target; });

        SlowSyncs slow(std::chrono::milliseconds(1500));
        const QStringList stalls = StallsDuring([&] {
            QVERIFY(ChooseFromDropDown(run.Find<QToolButton>(QStringLiteral("BtnDataSheet")),
                                       {QStringLiteral("DownloadDatasheet")}));
        });
        QVERIFY2(stalls.isEmpty(), qPrintable(stalls.join(QLatin1Char('\n'))));
        QCOMPARE(ReadFile(target), Pdf);
        QCOMPARE(run.errors, QStringList());
    }

    // The manual button of a product with 60,000 operating instructions in ten languages: the
    // dialog opens on the English documents, every one listed, while the window goes on serving.
    void manyOperatingInstructionsListedWhileTheWindowServes() {
        StartedMainForm run;
        QVERIFY(run.Start());
        QVERIFY(run.form->SearchProduct(QLatin1String(OnlineDocumentationPartNo), true, false));
        const QStringList languages{"de", "en", "es", "fr", "it", "ko", "ru", "zh-CN", "pt", "tr"};
        QStringList ids;
        QStringList files{QStringLiteral("ID;FILE;LANG;T1;T2;KIND")};
        for (int id = 1; id <= 6000; ++id) {
            ids << QString::number(id);
            for (const QString& language : languages)
                files << QStringLiteral("%1;doc%1-%2.pdf;%2;Instructions %1;\"Edition %1; %2\";88")
                             .arg(id)
                             .arg(language);
        }
        LocalArchives& archives = run.State().Archives;
        archives.HasOpInstrArchive = true;
        archives.OpInstrDocIds = TCatalogueColumn(
            QStringList{QLatin1String(OnlineDocumentationPartNo) + QStringLiteral(";") + ids.join(u',')});
        archives.OpInstrFiles = TCatalogueColumn(files);
        run.State().Language.Fields.LangPath = QStringLiteral("gb/en");

        // What the dialog shows once it is up (its language, its rows and the first of them); then
        // it is closed.
        QStringList shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* dialog = run.form->findChild<QDialog*>(QStringLiteral("FormOpInstr"));
            if (dialog && dialog->isVisible() && dialog == QApplication::activeModalWidget()) {
                closer.stop();
                auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListBoxDescriptions"));
                shown << dialog->findChild<QComboBox*>(QStringLiteral("ComboBoxLanguage"))->currentText()
                      << QString::number(list->count()) << list->item(0)->text();
                dialog->reject();
            }
        });
        closer.start(20);
        const QStringList stalls = StallsDuring(
            [&] { QVERIFY(ClickToolButton(run.Find<QToolButton>(QStringLiteral("BtnUserManual")))); });
        QVERIFY2(stalls.isEmpty(), qPrintable(stalls.join(QLatin1Char('\n'))));
        QCOMPARE(shown,
                 (QStringList{QStringLiteral("English [6000]"), QStringLiteral("6000"),
                              QStringLiteral("Instructions 1\tEdition 1; en\tOperating instructions")}));
    }
};

QTEST_MAIN(TestWindowCommands)
#include "tst_window_commands.moc"
