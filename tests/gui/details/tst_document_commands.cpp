// The document commands alone on the fixture catalogue: archives made by `zip -P` and read back
// by `unzip -P`, downloads from a real HTTP server on 127.0.0.1, a recording launcher.
#include "core/details/rel_datasheet.h"
#include "core/services/http_client.h"
#include "core/settings/value_table.h"
#include "gui/controls/error_report.h"
#include "gui/details/document_commands.h"
#include "gui/details/link_hand_over.h"
#include "gui/details/op_instr_form.h"
#include "support/menu_clicks.h"
#include "support/panel_state.h"
#include "support/recording_launcher.h"
#include "support/test_http_server.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

const QByteArray kPdf = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";

struct Fixture {
    PanelState ps;
    TestHttpServer server;
    QTemporaryDir dir;
    QWidget window;
    RecordingLauncher* launcher = nullptr;
    LinkHandOver* links = nullptr;
    // The commands alone have no buttons (the window's detail panel holds them): called directly.
    DocumentCommands* commands = nullptr;
    QStringList errors;
    QString saveAs; // what the save dialog answers

    Fixture() {
        SetErrorSink([this](QWidget*, const QString& message) { errors << message; });
        auto recording = std::make_unique<RecordingLauncher>();
        launcher = recording.get();
        ps.state.Launch = std::move(recording);
        ps.state.Folders.TempFolder = dir.filePath(QStringLiteral("tmp/"));
        QDir().mkpath(ps.state.Folders.TempFolder);
        ps.system.downloadsFolder = dir.filePath(QStringLiteral("Downloads/"));
        links = new LinkHandOver(ps.state, &window);
        commands = new DocumentCommands(ps.state, ps.shown, *links, &window);
        commands->SetTransport(std::make_unique<HttpClient>(HttpTimeouts{1000ms, 2000ms}));
        commands->SetSaveDialog([this](QWidget*, const QString&, const QString&, const QString&) { return saveAs; });
        ps.state.Installation.Services.FileServer = server.Url(QStringLiteral("/"));
        ps.state.Language.Fields.WebBase = QStringLiteral("https://site.example/de/");
    }
    ~Fixture() { SetErrorSink({}); }

    TProductNodeData& Focus(int index) {
        TProductListModel& model = ps.state.ListModel;
        TProductNode* node = model.Node(model.index(index, 0));
        ps.shown.Select(node, false);
        ps.state.Details.LabelPartNo = node->Data.PartNo;
        return node->Data;
    }
    bool Open(LocalArchive& archive, const QString& name, const QHash<QString, QByteArray>& members) {
        const QString path = dir.filePath(name);
        return MakeZip(path, QLatin1String(LocalArchivePassword), members) &&
               archive.Open(path, LocalArchivePassword);
    }
    // What `unzip -P` reads of a member.
    QByteArray Unzipped(const QString& name, const QString& member) {
        return RunTool(QStringLiteral("unzip"), {"-p", "-P", LocalArchivePassword, dir.filePath(name), member}).out;
    }
    // The launcher's calls that name `text`.
    int Opened(const QString& text) const {
        int n = 0;
        for (const QString& call : launcher->calls)
            n += call.contains(text) ? 1 : 0;
        return n;
    }
};

} // namespace

class TestDocumentCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (!HaveTool(QStringLiteral("zip")) || !HaveTool(QStringLiteral("unzip")))
            QSKIP("zip and unzip are needed");
    }

    // The datasheet from the archive equals `unzip -P`'s member, in the user's own folder; a
    // part number the archive lacks goes to the online datasheet and leaves no file.
    void datasheetFromArchive() {
        Fixture f;
        const TProductNodeData& row = f.Focus(0);
        QVERIFY(f.Open(f.ps.state.Archives.Dat, "202502.DAT", {{row.PartNo + ".pdf", kPdf}}));
        f.ps.state.Archives.HasDatArchive = true;
        f.commands->BtnDataSheetClick();
        const QString path = f.commands->LastOpened();
        QCOMPARE(QFileInfo(path).fileName(), row.PartNo + ".pdf");
        QVERIFY(path.startsWith(f.commands->DocumentsFolder()));
        QCOMPARE(ReadFile(path), f.Unzipped("202502.DAT", row.PartNo + ".pdf"));
        QCOMPARE(f.launcher->calls, QStringList{"file:" + path});

        const TProductNodeData& other = f.Focus(1);
        f.commands->BtnDataSheetClick();
        QVERIFY(!QFileInfo::exists(f.commands->DocumentsFolder() + other.PartNo + ".pdf"));
        QVERIFY2(f.commands->LastOpened().startsWith(QStringLiteral("http")), qPrintable(f.commands->LastOpened()));
        QCOMPARE(f.ps.state.Details.Links.LnkLabelDatasheet.Link, f.commands->LastOpened());
        QVERIFY(f.errors.isEmpty());
    }

    // "X; Y Z" opens X.pdf and YZ.pdf; a member named with a path stays in the user's folder.
    void catalogueMembers() {
        Fixture f;
        TProductNodeData& row = f.Focus(0);
        row.Kind.clear();
        QVERIFY(f.Open(f.ps.state.Archives.Cat, "202502.CAT",
                       {{"X.pdf", kPdf + "x"}, {"YZ.pdf", kPdf + "yz"}, {"../up.pdf", kPdf + "up"}}));
        f.ps.state.Archives.HasCatArchive = true;
        f.ps.state.Details.Links.LnkLabelDocumentation.Link = QStringLiteral("https://docs.example/page");
        row.CatalogPdf = QStringLiteral("X; Y Z");
        f.commands->BtnDocumentationClick();
        const QString folder = f.commands->DocumentsFolder();
        QCOMPARE(f.launcher->calls, (QStringList{"file:" + folder + "X.pdf", "file:" + folder + "YZ.pdf"}));
        QCOMPARE(ReadFile(folder + "YZ.pdf"), f.Unzipped("202502.CAT", "YZ.pdf"));
        // A planted link in the folder is replaced, not followed.
        const QString outside = f.dir.filePath(QStringLiteral("outside.pdf"));
        QVERIFY(WriteFile(outside, "keep"));
        QFile::remove(folder + "up.pdf");
        QVERIFY(QFile::link(outside, folder + "up.pdf"));
        row.CatalogPdf = QStringLiteral("../up");
        f.launcher->calls.clear();
        f.commands->BtnDocumentationClick();
        QCOMPARE(f.launcher->calls, QStringList{"file:" + folder + "up.pdf"});
        QCOMPARE(ReadFile(outside), QByteArray("keep"));
        QVERIFY(!QFileInfo(folder + "up.pdf").isSymLink());
        // Missing in the archive, and no part number the service takes: the documentation page.
        row.CatalogPdf = QStringLiteral("Nowhere");
        row.PartNo = QStringLiteral("AB-12");
        f.launcher->calls.clear();
        f.commands->BtnDocumentationClick();
        QCOMPARE(f.Opened(QStringLiteral("https://docs.example/page")), 1);
        QCOMPARE(f.server.RequestCount(), 0);
    }

    // The save-as datasheet: the exact bytes of a 200, nothing on a 404, the reason said.
    void saveDatasheet() {
        Fixture f;
        const TProductNodeData& row = f.Focus(0);
        Q_UNUSED(row);
        f.ps.state.Language.Fields.WebBase = f.server.Url(QStringLiteral("/de/"));
        const QString target = f.dir.filePath(QStringLiteral("saved/ds.pdf"));
        QDir().mkpath(QFileInfo(target).path());
        f.saveAs = target;
        f.server.SetResponse(CannedResponse::Status(404, "Not Found", "<html>gone</html>"));
        f.commands->DownloadDatasheetClick();
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors[0].contains(QStringLiteral("Nothing was saved")));
        f.server.SetResponse(CannedResponse::Ok(kPdf, "application/pdf"));
        f.commands->DownloadDatasheetClick();
        QCOMPARE(ReadFile(target), kPdf);
        QCOMPARE(f.ps.state.Folders.ExportPath, QFileInfo(target).absolutePath() + u'/');
        // Cancelled: nothing asked.
        f.server.ClearRequests();
        f.saveAs.clear();
        f.commands->DownloadDatasheetClick();
        QCOMPARE(f.server.RequestCount(), 0);
    }

    // An additional product's datasheet is saved from its own link, not the maker's datasheet of
    // its part number (neither online nor from the archive, which holds the maker's).
    void saveAdditionalProductsDatasheet() {
        Fixture f;
        TProductNodeData& row = f.Focus(0);
        row.Kind = QStringLiteral("A");
        row.DatasheetLink = f.server.Url(QStringLiteral("/ours/sheet-7.pdf"));
        QVERIFY(f.Open(f.ps.state.Archives.Dat, QStringLiteral("202502.DAT"),
                       {{row.PartNo + QStringLiteral(".pdf"), QByteArray("%PDF-1.4 the maker's")}}));
        f.ps.state.Archives.HasDatArchive = true;
        f.ps.state.Language.Fields.WebBase = f.server.Url(QStringLiteral("/de/"));
        f.server.SetResponse(CannedResponse::Ok("%PDF-1.4 the maker's", "application/pdf"));
        f.server.SetResponseForPath("/ours/sheet-7.pdf", CannedResponse::Ok(kPdf, "application/pdf"));
        const QString target = f.dir.filePath(QStringLiteral("ds.pdf"));
        f.saveAs = target;
        f.commands->DownloadDatasheetClick();
        QCOMPARE(ReadFile(target), kPdf);
        QCOMPARE(f.server.RequestCount(), 1);
        QVERIFY(f.errors.isEmpty());
    }

    // The product family's reliability datasheet is that of the reference type its configured
    // type reduces to ("GAMM-8-6-D" to 2000005's "GAMM-8-6"): the download saves that one, as
    // the button opens it.
    void saveFamilyReliabilityDatasheet() {
        Fixture f;
        TProductNodeData& row = f.Focus(0);
        row.PartNo = QLatin1String(RelDatasheetFamilyPartNo);
        f.ps.state.Details.LabelPartNo = row.PartNo;
        f.ps.shown.SetEditID1(QStringLiteral("GAMM-8-6-D"));
        f.ps.state.Language.Fields.WebBase = f.server.Url(QStringLiteral("/de/"));
        f.server.SetResponse(CannedResponse::Status(404, "Not Found"));
        f.server.SetResponseForPath(
            ("/de/" + f.ps.state.Language.Fields.LangPath + "/x/pdf-reliability-datasheet/2000005").toUtf8(),
            CannedResponse::Ok(kPdf, "application/pdf"));
        f.saveAs = f.dir.filePath(QStringLiteral("rel.pdf"));
        f.commands->DownloadRelDatasheetClick();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
        QCOMPARE(ReadFile(f.saveAs), kPdf);
    }

    // Documentation from the service: each asset saved in Downloads under a safe name that
    // overwrites nothing, last to first; an address that is not the web's is neither fetched nor
    // opened; a Downloads that is a plain file is said.
    void documentationAssets() {
        Fixture f;
        TProductNodeData& row = f.Focus(0);
        row.Kind.clear();
        row.PartNo = QStringLiteral("8040");
        f.ps.state.Details.Links.LnkLabelDocumentation.Link = QStringLiteral("https://docs.example/page");
        f.ps.state.Installation.Services.ApiGateway = f.server.Url(QStringLiteral("/"));
        f.ps.state.Language.Fields.ServiceLanguage = QStringLiteral("EN");
        WriteSetting(*f.ps.state.Settings, Setting::ShowPDFInBrowser, false);
        QVERIFY(WriteFile(f.ps.system.downloadsFolder + "taken.pdf", "mine"));
        const QStringList names{"../../a.exe", "a/b.pdf", "", "taken.pdf", "local.pdf"};
        QString nodes;
        for (int i = 0; i < names.size(); ++i) {
            const QString url = i == 4 ? QStringLiteral("file:///etc/passwd") : f.server.Url(QStringLiteral("/f%1").arg(i));
            nodes += QStringLiteral(R"(%1{"type":"COMPLETE_DOCUMENTATION_T%2","mediaAssetId":1,"language":"EN",)"
                                    R"("mediaAsset":{"description":"d","fileName":"%3","urlGenerator":{"url":"%4"}}})")
                         .arg(i ? "," : "")
                         .arg(i)
                         .arg(names[i], url);
        }
        const QByteArray page = QStringLiteral(R"({"data":{"articleMediaAssetLanguageSpecifics":{"nodes":[%1],)"
                                               R"("pageInfo":{"endCursor":"","hasNextPage":false}}}})")
                                    .arg(nodes)
                                    .toUtf8();
        f.server.QueueResponse(CannedResponse::Ok(page));
        for (int i = 3; i >= 0; --i)
            f.server.QueueResponse(CannedResponse::Ok(kPdf + QByteArray::number(i), "application/pdf"));
        f.commands->BtnDocumentationClick();
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'|')));
        QCOMPARE(f.server.RequestCount(), 5);
        const QString downloads = f.ps.system.downloadsFolder;
        QCOMPARE(ReadFile(downloads + "a.exe.pdf"), kPdf + "0");
        QCOMPARE(ReadFile(downloads + "b.pdf"), kPdf + "1");
        QCOMPARE(ReadFile(downloads + "8040.pdf"), kPdf + "2");
        QCOMPARE(ReadFile(downloads + "taken (1).pdf"), kPdf + "3");
        QCOMPARE(ReadFile(downloads + "taken.pdf"), QByteArray("mine"));
        QCOMPARE(QDir(downloads).entryList(QDir::Files).size(), 5);
        QCOMPARE(f.launcher->calls.size(), 4);
        QCOMPARE(f.Opened(QStringLiteral("passwd")), 0);

        // Downloads a plain file: the reason named, nothing fetched.
        f.ps.system.downloadsFolder = f.dir.filePath(QStringLiteral("plain"));
        QVERIFY(WriteFile(f.ps.system.downloadsFolder, "x"));
        f.server.ClearRequests();
        f.server.QueueResponse(CannedResponse::Ok(page));
        f.commands->BtnDocumentationClick();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors[0].contains(f.ps.system.downloadsFolder));
        QCOMPARE(f.server.RequestCount(), 1);
    }

    // The instructions dialog: a product without documents opens the manual page; with them the
    // UI language's entry is chosen and a pick lists its documents once.
    void operatingInstructions() {
        Fixture f;
        const TProductNodeData& row = f.Focus(0);
        f.ps.state.Details.Links.LnkLabelManual.Link = QStringLiteral("https://support.example/manual");
        QVERIFY(f.Open(f.ps.state.Archives.OpInstr, "OperatingInstructions.CAT", {{"de.pdf", kPdf + "de"}}));
        f.ps.state.Archives.HasOpInstrArchive = true;
        f.ps.state.Archives.OpInstrDocIds = TCatalogueColumn(QStringList{row.PartNo + ";"});
        f.ps.state.Archives.OpInstrFiles = TCatalogueColumn(QStringList{"ID;FILE;LANG;T1;T2;KIND", "", "5;de.pdf;de;Ventil;A;88",
                                                                        "5;en.pdf;en;Valve;B;88", "5;pl.pdf;pl;Zawor;C;91"});
        f.commands->BtnUserClick();
        QCOMPARE(f.Opened(QStringLiteral("https://support.example/manual")), 1);

        f.ps.state.Archives.OpInstrDocIds = TCatalogueColumn(QStringList{row.PartNo + "X;7", row.PartNo + "; 5,"});
        f.ps.state.Language.Fields.LangPath = QStringLiteral("de/de");
        TFormOpInstr& form = f.commands->FormOpInstr();
        auto* combo = form.findChild<QComboBox*>(QStringLiteral("ComboBoxLanguage"));
        auto* list = form.findChild<QListWidget*>(QStringLiteral("ListBoxDescriptions"));
        QSignalSpy refills(list->model(), &QAbstractItemModel::modelReset);
        QStringList seen;
        QTimer::singleShot(0, &form, [&] {
            seen << combo->currentText() << QString::number(list->count()) << QString::number(refills.count());
            // The user picks "pl [1]": its own document, listed once.
            refills.clear();
            const int pl = combo->findText(QStringLiteral("pl [1]"));
            QVERIFY(ChooseInComboList(combo, pl));
            seen << list->item(0)->text() << QString::number(refills.count());
            // Typing a language's name lists its documents as well.
            combo->lineEdit()->clear();
            QTest::keyClicks(combo->lineEdit(), QStringLiteral("English [1]"));
            seen << QString::number(list->count()) << form.ListedFiles().value(0);
            list->setCurrentRow(0);
            combo->lineEdit()->clear();
            QTest::keyClicks(combo->lineEdit(), QStringLiteral("Deutsch [1]"));
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ButtonShowPDF")), Qt::LeftButton);
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ButtonClose")), Qt::LeftButton);
        });
        f.commands->BtnUserClick();
        QCOMPARE(seen, (QStringList{"Deutsch [1]", "1", "1", "Zawor\tC\tInstrukcja montazu", "1", "1", "en.pdf"}));
        const QString opened = f.commands->DocumentsFolder() + "de.pdf";
        QCOMPARE(f.launcher->calls.last(), "file:" + opened);
        QCOMPARE(ReadFile(opened), kPdf + "de");
    }

    // A product shown by its customer key (fast-type mode: the part-number label shows the key)
    // has the operating instructions of its row's part number, listed from the archive rather
    // than the manual page.
    void operatingInstructionsOfACustomerKeyedProduct() {
        Fixture f;
        const TProductNodeData& row = f.Focus(0);
        f.ps.state.Details.LabelPartNo = QStringLiteral("MY-KEY");
        f.ps.state.Details.Links.LnkLabelManual.Link = QStringLiteral("https://support.example/manual");
        QVERIFY(f.Open(f.ps.state.Archives.OpInstr, "OperatingInstructions.CAT", {{"de.pdf", kPdf + "de"}}));
        f.ps.state.Archives.HasOpInstrArchive = true;
        f.ps.state.Archives.OpInstrDocIds = TCatalogueColumn(QStringList{row.PartNo + "; 5,"});
        f.ps.state.Archives.OpInstrFiles =
            TCatalogueColumn(QStringList{"ID;FILE;LANG;T1;T2;KIND", "", "5;de.pdf;de;Ventil;A;88"});
        TFormOpInstr& form = f.commands->FormOpInstr();
        QStringList listed;
        QTimer::singleShot(0, &form, [&] {
            listed = form.ListedFiles();
            QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("ButtonClose")), Qt::LeftButton);
        });
        f.commands->BtnUserClick();
        QCOMPARE(listed, QStringList{"de.pdf"});
        QCOMPARE(f.Opened(QStringLiteral("https://support.example/manual")), 0);
    }
};

QTEST_MAIN(TestDocumentCommands)
#include "tst_document_commands.moc"
