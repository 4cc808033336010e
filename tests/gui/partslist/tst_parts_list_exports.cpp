// The parts-list window's exports through its own widgets: Ctrl+C opens the options dialog and
// the mail draft gets the selection; the quick datasheet asked of a real server that fails at
// the third line; a temp folder that is a plain file.
#include "core/partslist/parts_list_workbook.h"
#include "core/platform/stall_watch.h"
#include "gui/controls/error_report.h"
#include "gui/details/link_hand_over.h"
#include "gui/details/online_panel.h"
#include "gui/partslist/export_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "support/panel_state.h"
#include "support/recording_launcher.h"
#include "support/test_http_server.h"

#include "../../core/partslist/export_fixture.h"

#include <cerrno>
#include <cstring>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;
using Json = nlohmann::json;

namespace {

// One feature "Voltage" of one value, as the datasheet service answers (two requests).
void QueueDatasheet(TestHttpServer& server) {
    const Json top = {{"data", {{"article", {{"products", {{"nodes", Json::array({{{"product",
        {{"topAttributes", {{"nodes", Json::array({{{"sorting", 0}, {"uniqueName", "V"}}})}}}}}}})}}}}}}}};
    const Json characteristic = {{"name", "V"}, {"order", 0}, {"dataType", "STRING"}, {"multiValued", false},
                                 {"baseUnitId", nullptr},
                                 {"languageSpecific", {{"nodes", Json::array({{{"language", "EN"}, {"longText", "Voltage"}}})}}}};
    const Json value = {{"attributeValueMax", nullptr}, {"attributeValue", nullptr}, {"attributeValueSequence", 0},
                        {"classificationCharacteristic", characteristic},
                        {"classificationValue", {{"id", 0}, {"uniqueName", "v"},
                          {"languageSpecific", {{"nodes", Json::array({{{"language", "EN"}, {"value", "24 V"}}})}}}}},
                        {"deviantUnit", nullptr}, {"deviantUnitMax", nullptr}};
    const Json attributes = {{"data", {{"article", {{"attributes", {{"nodes", Json::array({value})},
                              {"pageInfo", {{"hasNextPage", false}, {"endCursor", ""}}}}}}}}}};
    server.QueueResponse(CannedResponse::Ok(QByteArray::fromStdString(top.dump())));
    server.QueueResponse(CannedResponse::Ok(QByteArray::fromStdString(attributes.dump())));
}

struct Fixture {
    PanelState fixture;
    TestHttpServer server;
    RecordingLauncher* launcher = nullptr;
    QWidget window;
    std::unique_ptr<LinkHandOver> links;
    std::unique_ptr<OnlinePanel> panel;
    std::unique_ptr<TPartListForm> form;
    QStringList errors;
    int busyWhenReported = 0; // boxes shown under the hourglass

    Fixture() {
        ProgramState& state = fixture.state;
        auto recorder = std::make_unique<RecordingLauncher>();
        launcher = recorder.get();
        state.Launch = std::move(recorder);
        state.Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
        state.Installation.Services.ApiKey = QStringLiteral("KEY");
        state.Language.Fields.ServiceLanguage = QStringLiteral("EN");
        links = std::make_unique<LinkHandOver>(state, &window);
        panel = std::make_unique<OnlinePanel>(state, fixture.shown, *links);
        panel->SetTransport(std::make_unique<HttpClient>(HttpTimeouts{2000ms, 2000ms}));
        state.Hooks.PartsList.ExportDatasheetSource.Ask = [this] { return panel->QuickDatasheetAsk(); };
        state.Hooks.PartsList.ExportDatasheetSource.Show = [this](const QList<TQuickDatasheetRow>& rows) {
            panel->ShowQuickDatasheetRows(rows);
        };
        form = std::make_unique<TPartListForm>(state);
        form->AddLines(1, ExportFixtureList().lines, TAddPlacement{});
        PartsListContent second = ExportFixtureList();
        second.lines.resize(2);
        form->AddLines(2, second.lines, TAddPlacement{});
        form->show();
        SetErrorSink([this](QWidget*, const QString& message) {
            errors << message;
            busyWhenReported += QGuiApplication::overrideCursor() ? 1 : 0;
        });
    }
    ~Fixture() { SetErrorSink({}); }

    // Answers the export dialog when it opens: `setUp` on it, then the button; a workbook is
    // then saved as `workbook` in the save dialog that follows.
    void AnswerDialog(const std::function<void(TExportForm&)>& setUp, const char* button) {
        QTimer::singleShot(0, [this, setUp, button] {
            auto* dialog = qobject_cast<TExportForm*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            setUp(*dialog);
            dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
            AnswerSaveDialog(50);
        });
    }
    void AnswerSaveDialog(int triesLeft) {
        QTimer::singleShot(20, [this, triesLeft] {
            auto* save = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!save || save->objectName() != u"SaveWorkbookDialog") {
                if (triesLeft > 0)
                    AnswerSaveDialog(triesLeft - 1);
                return;
            }
            saveFolder = save->directory().absolutePath();
            saveName = save->selectedFiles().value(0);
            save->selectFile(workbook);
            QMetaObject::invokeMethod(save, "accept");
        });
    }
    QTemporaryDir out;
    QString workbook = out.filePath(QStringLiteral("Book.xlsx"));
    QString saveFolder, saveName; // what the save dialog offered
    QStringList Opened(const QString& suffix) const {
        QStringList files;
        for (const QString& call : launcher->calls)
            if (call.startsWith(u"file:") && call.endsWith(suffix))
                files << call.mid(5);
        return files;
    }
};

void Check(TExportForm& dialog, const char* name, bool on) {
    QCheckBox* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
    if (box->isChecked() != on)
        box->click();
}

// Only the drawing column, as pictures.
void PicturesOnly(TExportForm& d) {
    Check(d, "CB_Photo_BIG", false);
    Check(d, "CB_Photo_SMALL", true);
    Check(d, "CB_Symbol", false);
    Check(d, "CB_AsLinks", false);
    Check(d, "CB_QuickData", false);
    Check(d, "CB_QuickData_SingleCell", false);
}

// List 3, current, holds three catalogue products; every line's drawing is a picture of the test
// server (what the photo panel chooses for a product without a local archive).
void WebPictures(Fixture& f) {
    QList<PartsListLine> lines;
    for (const char* partNo : {"100001", "300006", "500008"})
        lines << ExportLine(QStringLiteral("1"), QString::fromLatin1(partNo), QStringLiteral("D"));
    f.form->AddLines(3, lines, TAddPlacement{});
    f.form->SelectList(3);
    f.fixture.state.Hooks.PartsList.ExportPictureSources.Choose =
        [&f](ProductPicture, const TProductNodeData& row, const QString&) {
            return PictureChoice{PictureOrigin::Web, f.server.Url(QStringLiteral("/media/") + row.PartNo + ".jpg"),
                                 std::nullopt};
        };
    f.fixture.state.Hooks.PartsList.ExportPictureSources.ReadLocal = [](const PictureChoice&) {
        return PictureBytes{};
    };
}

// Clicks the progress panel's Cancel once the test server has been asked and the button shows;
// `sinceCancel` starts at the click.
void CancelWhenAsked(Fixture& f, QElapsedTimer& sinceCancel) {
    QTimer::singleShot(20, [&f, &sinceCancel] {
        auto* panel = f.form->findChild<QWidget*>(QStringLiteral("PanelQuickAddInProgress"));
        auto* cancel = panel->findChild<QPushButton*>(QStringLiteral("ButtonCancel"));
        if (f.server.RequestCount() < 1 || !cancel || !cancel->isVisible()) {
            CancelWhenAsked(f, sinceCancel);
            return;
        }
        sinceCancel.start();
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
}

// Reads a mail draft with Python's email package: its subject and the cells of each table row
// of its HTML body, as JSON.
constexpr char kReadDraft[] = R"(import email, email.policy, html.parser, json, sys
m = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.default)
class Rows(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows, self.cell = [], None
    def handle_starttag(self, tag, attrs):
        if tag == 'tr':
            self.rows.append([])
        elif tag in ('td', 'th'):
            self.cell = ''
    def handle_endtag(self, tag):
        if tag in ('td', 'th') and self.cell is not None:
            self.rows[-1].append(self.cell.strip())
            self.cell = None
    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
p = Rows()
p.feed(m.get_body(('html',)).get_content())
print(json.dumps({'subject': str(m['Subject']), 'rows': p.rows}))
)";

// The pictures anchored in a workbook's drawings, as Python's zipfile reads its parts.
int PicturesIn(const QString& workbook) {
    const ToolResult r =
        RunTool(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sys, zipfile\n"
                                "z = zipfile.ZipFile(sys.argv[1])\n"
                                "print(sum(z.read(n).count(b'<xdr:pic>') for n in z.namelist()"
                                " if n.startswith('xl/drawings/drawing')))"),
                 workbook});
    return r.ok ? r.out.trimmed().toInt() : -1;
}

} // namespace

class TestPartsListExports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ::umask(022); }

    // Ctrl+C in the list is "Copy all items": the selection's rows go to the clipboard and to
    // a mail draft whose subject is the number of lines.
    void copyAllToMail() {
        Fixture f;
        TListView* view = f.form->ListView(1);
        QList<bool> selected(6, false);
        selected[1] = selected[4] = true;
        view->SetSelectedFlags(selected);
        view->setFocus();
        f.AnswerDialog([](TExportForm& d) { Check(d, "CBSelItemsOnly", true); }, "ButtonOutlook");
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
        const QString text = f.fixture.state.Clipboard.LastText();
        QCOMPARE(text.count(QStringLiteral("\r\n")), 3); // header, lines 2 and 5; then the basket
        QVERIFY(text.contains(u"1002") && text.contains(u"1005") && !text.contains(u"1001\t"));
        const QStringList drafts = f.Opened(QStringLiteral(".eml"));
        QCOMPARE(drafts.size(), 1);
        // The draft as Python's email package reads it: the subject and the HTML body's rows.
        const ToolResult r = RunTool(QStringLiteral("/usr/bin/python3"),
                                     {QStringLiteral("-c"), QString::fromLatin1(kReadDraft), drafts.first()});
        QVERIFY2(r.ok, r.err.constData());
        const QJsonObject draft = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(draft[u"subject"].toString(), QStringLiteral("2"));
        const QJsonArray rows = draft[u"rows"].toArray();
        QCOMPARE(rows.size(), 3); // header, lines 2 and 5
        const QString body = QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
        QVERIFY(rows[1].toArray().contains(QStringLiteral("1002")));
        QVERIFY(rows[2].toArray().contains(QStringLiteral("1005")));
        QVERIFY2(!body.contains(u"1001"), qPrintable(body));
        // The list, built as a whole document, is the draft's one HTML document.
        const QString problems = MailDraftProblems(drafts.first());
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // The datasheet service fails at the third line: the copy leaves the clipboard as it was
    // and names the failure; the workbook keeps the list written before and is opened.
    void datasheetFailsAtLineThree() {
        Fixture f;
        f.fixture.state.Clipboard.PutOnClipboard(QStringLiteral("before"), "before");
        QueueDatasheet(f.server);
        QueueDatasheet(f.server);
        f.server.SetResponse(CannedResponse::Status(500, "Internal Server Error", "broken"));
        f.AnswerDialog([](TExportForm& d) { Check(d, "CB_QuickData", true); }, "ButtonExportOK");
        f.form->PartsListCopyAllClick();
        QCOMPARE(f.fixture.state.Clipboard.LastText(), QStringLiteral("before"));
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors.first().contains(u"500"), qPrintable(f.errors.first()));
        QCOMPARE(f.busyWhenReported, 0);

        f.errors.clear();
        f.server.ClearRequests();
        QueueDatasheet(f.server);
        QueueDatasheet(f.server);
        f.form->SelectList(2);
        f.AnswerDialog(
            [](TExportForm& d) {
                Check(d, "CBPartslist1", true);
                Check(d, "CB_QuickData", true);
                Check(d, "CB_Photo_SMALL", false);
                Check(d, "CB_Symbol", false);
            },
            "ButtonExportOK");
        f.form->ExcelRunClick();
        // List 1 comes first and fails at its third line: no list is written, no file.
        const QStringList books = f.Opened(QStringLiteral(".xlsx"));
        QCOMPARE(books.size(), 0);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors.first().contains(u"500"));
    }

    // The lists before a failure are saved and opened.
    void workbookKeepsEarlierLists() {
        Fixture f;
        QueueDatasheet(f.server);
        QueueDatasheet(f.server);
        f.server.SetResponse(CannedResponse::Status(500, "Internal Server Error", "broken"));
        // List 2 (two lines) is written; list 3 fails at its first line.
        f.form->SelectList(2);
        f.AnswerDialog(
            [](TExportForm& d) {
                Check(d, "CBPartslist1", false);
                Check(d, "CBPartslist3", true);
                Check(d, "CB_QuickData", true);
                Check(d, "CB_Photo_SMALL", false);
                Check(d, "CB_Symbol", false);
            },
            "ButtonExportOK");
        f.form->AddLines(3, ExportFixtureList().lines, TAddPlacement{});
        f.form->ExcelRunClick();
        const QStringList books = f.Opened(QStringLiteral(".xlsx"));
        QCOMPARE(books.size(), 1);
        QVERIFY(QFileInfo(books.first()).isFile());
        // Readable by others as every saved file is (the umask here is 022), not only its owner's.
        QVERIFY(QFileInfo(books.first()).permissions().testFlag(QFileDevice::ReadOther));
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.errors.first().contains(u"500"));
    }

    // A workbook nothing can open is saved where the user said and the user is told where; the
    // save dialog offered the export folder and the tab's name.
    void excelCannotStart() {
        Fixture f;
        f.fixture.state.Folders.ExportPath = f.out.path();
        f.launcher->answer = false;
        f.AnswerDialog([](TExportForm& d) { Check(d, "CB_Symbol", false); }, "ButtonExportOK");
        f.form->ExcelRunClick();
        QCOMPARE(QDir(f.saveFolder), QDir(f.out.path()));
        QCOMPARE(QFileInfo(f.saveName).fileName(), f.form->TabName(1) + QStringLiteral(".xlsx"));
        QCOMPARE(f.Opened(QStringLiteral(".xlsx")), QStringList{f.workbook});
        QVERIFY(QFileInfo(f.workbook).isFile());
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors.first().contains(QDir::toNativeSeparators(f.workbook)), qPrintable(f.errors.first()));
        QCOMPARE(f.busyWhenReported, 0);
        // Nothing else is left beside it.
        QCOMPARE(QDir(f.out.path()).entryList(QDir::Files), QStringList{QStringLiteral("Book.xlsx")});
    }

    // A target folder that is a plain file: the reason is named, nothing opens.
    void targetFolderIsAFile() {
        Fixture f;
        const QString plain = f.out.filePath(QStringLiteral("plain"));
        WriteFile(plain, "x");
        f.workbook = plain + QStringLiteral("/Book.xlsx");
        f.AnswerDialog([](TExportForm& d) { Check(d, "CB_Symbol", false); }, "ButtonExportOK");
        f.form->ExcelRunClick();
        QCOMPARE(f.Opened(QStringLiteral(".xlsx")).size(), 0);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors.first().contains(plain), qPrintable(f.errors.first()));
    }

    // A disk that fills while the workbook is written: the message names the file the user
    // chose, which keeps its old content; nothing opens and nothing is left beside it.
    void fullDiskNamesTheChosenFile() {
        Fixture f;
        WriteFile(f.workbook, "an old workbook");
        f.AnswerDialog([](TExportForm& d) { Check(d, "CB_Symbol", false); }, "ButtonExportOK");
        QTimer replace; // the save dialog's question: the old file is to be replaced
        connect(&replace, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        replace.start(20);
        {
            test::FileSizeLimit full(512);
            f.form->ExcelRunClick();
        }
        QCOMPARE(f.Opened(QStringLiteral(".xlsx")).size(), 0);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY2(f.errors.first().contains(QDir::toNativeSeparators(f.workbook)),
                 qPrintable(f.errors.first()));
        // The file system's reason (the size limit stands for a full disk).
        QVERIFY2(f.errors.first().contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(f.errors.first()));
        QCOMPARE(ReadFile(f.workbook), QByteArray("an old workbook"));
        QCOMPARE(QDir(f.out.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Book.xlsx")});
    }

    // The pictures or the datasheet values come from a host that never answers: the progress
    // panel shows, Cancel ends the export within a second, the host was asked once and no
    // workbook is written.
    void workbookCancelledWhileHostSilent_data() {
        QTest::addColumn<bool>("datasheets");
        QTest::newRow("pictures") << false;
        QTest::newRow("datasheet values") << true;
    }
    void workbookCancelledWhileHostSilent() {
        QFETCH(bool, datasheets);
        Fixture f;
        f.server.SetResponse(CannedResponse::Never());
        WebPictures(f);
        f.AnswerDialog(
            [datasheets](TExportForm& d) {
                PicturesOnly(d);
                if (datasheets) {
                    Check(d, "CB_Photo_SMALL", false);
                    Check(d, "CB_QuickData", true);
                }
            },
            "ButtonExportOK");
        QElapsedTimer sinceCancel;
        CancelWhenAsked(f, sinceCancel);
        f.form->ExcelRunClick();
        QVERIFY(sinceCancel.isValid());
        QVERIFY2(sinceCancel.elapsed() < 1000, qPrintable(QString::number(sinceCancel.elapsed())));
        QCOMPARE(f.server.RequestCount(), 1);
        QVERIFY(!QFileInfo::exists(f.workbook));
        QCOMPARE(QDir(f.out.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(f.Opened(QStringLiteral(".xlsx")).size(), 0);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
        QVERIFY(!f.form->ListsLocked());
    }

    // "Copy all items" with the datasheet values of a service that never answers: the values
    // are asked behind the progress panel, Cancel ends the copy within a second, the service was
    // asked once and the clipboard keeps what it held.
    void copyAllCancelledWhileHostSilent() {
        Fixture f;
        f.fixture.state.Clipboard.PutOnClipboard(QStringLiteral("before"), "before");
        f.server.SetResponse(CannedResponse::Never());
        TListView* view = f.form->ListView(1);
        view->setFocus();
        f.AnswerDialog([](TExportForm& d) { Check(d, "CB_QuickData", true); }, "ButtonExportOK");
        QElapsedTimer sinceCancel;
        CancelWhenAsked(f, sinceCancel);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(sinceCancel.isValid());
        QVERIFY2(sinceCancel.elapsed() < 1000, qPrintable(QString::number(sinceCancel.elapsed())));
        QCOMPARE(f.server.RequestCount(), 1);
        QCOMPARE(f.fixture.state.Clipboard.LastText(), QStringLiteral("before"));
        QCOMPARE(f.Opened(QStringLiteral(".eml")).size(), 0);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
        QVERIFY(!f.form->ListsLocked());
    }

    // Lines that share a picture (the products of one series) ask its host once: each line gets
    // the picture in its cell; a picture the host does not have is not asked again either.
    void sharedPictureAskedOnce_data() {
        QTest::addColumn<bool>("found");
        QTest::newRow("picture") << true;
        QTest::newRow("not found") << false;
    }
    void sharedPictureAskedOnce() {
        QFETCH(bool, found);
        Fixture f;
        QImage drawing(52, 29, QImage::Format_RGB32);
        drawing.fill(Qt::darkCyan);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(drawing.save(&buffer, "JPEG"));
        f.server.SetResponse(found ? CannedResponse::Ok(jpeg, "image/jpeg")
                                   : CannedResponse::Status(404, "Not Found", "no such picture"));
        WebPictures(f);
        f.fixture.state.Hooks.PartsList.ExportPictureSources.Choose =
            [&f](ProductPicture, const TProductNodeData&, const QString&) {
                return PictureChoice{PictureOrigin::Web, f.server.Url(QStringLiteral("/media/series.jpg")),
                                     std::nullopt};
            };
        f.AnswerDialog([](TExportForm& d) { PicturesOnly(d); }, "ButtonExportOK");
        f.form->ExcelRunClick();
        QCOMPARE(f.server.RequestCount(), 1);
        QCOMPARE(f.Opened(QStringLiteral(".xlsx")), QStringList{f.workbook});
        QCOMPARE(PicturesIn(f.workbook), found ? 3 : 0);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
    }

    // "Copy all items" of a list below 2,000 lines with every column, link and language chosen:
    // the copy is made behind the run's panel while the window serves, and the clipboard gets
    // every line.
    void everythingCopiedWhileTheWindowServes() {
        Fixture f;
        QList<PartsListLine> lines;
        for (int i = 0; i < 1999; ++i)
            lines << ExportLine(QString::number(1 + i % 9), QStringLiteral("100%1").arg(1 + i % 6),
                                QStringLiteral("Line %1").arg(i), QStringLiteral("ID-%1").arg(i));
        f.form->AddLines(3, lines, TAddPlacement{});
        f.form->SelectList(3);
        f.AnswerDialog(
            [](TExportForm& d) {
                Check(d, "CheckBoxAllChecked", true);
                for (const char* language :
                     {"CBAddLinkLanguage1", "CBAddLinkLanguage2", "CBAddLinkLanguage3", "CBAddLinkLanguage4"})
                    Check(d, language, true);
            },
            "ButtonExportOK");
        auto* panel = f.form->findChild<QWidget*>(QStringLiteral("PanelQuickAddInProgress"));
        bool panelSeen = false;
        QTimer watching;
        connect(&watching, &QTimer::timeout, [&] { panelSeen = panelSeen || panel->isVisible(); });
        watching.start(5);
        stall_watch::Start(std::chrono::milliseconds(1000));
        f.form->PartsListCopyAllClick();
        QTest::qWait(1500); // a stall is noted once it has ended
        const QStringList reports = stall_watch::Reports();
        stall_watch::Stop();
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(u'\n')));
        QVERIFY(panelSeen);
        QVERIFY(!f.form->ListsLocked());
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errors.join(u'\n')));
        // The header, every line, then the basket link.
        const QString text = f.fixture.state.Clipboard.LastText();
        QCOMPARE(text.count(QStringLiteral("\r\n")), 1 + 1999);
        QVERIFY(text.contains(u"\tLine 1998\t"));
        QVERIFY(text.contains(u"\tit/it/a/1006/?autoShowCatPDF=true\t"));
    }

    // A host that fails is asked once in a run: the other lines' pictures are not asked of it,
    // and the workbook is still written.
    void failedHostAskedOnce() {
        Fixture f;
        f.server.SetResponse(CannedResponse::CloseAfterRequest());
        WebPictures(f);
        f.AnswerDialog([](TExportForm& d) { PicturesOnly(d); }, "ButtonExportOK");
        f.form->ExcelRunClick();
        QCOMPARE(f.server.RequestCount(), 1);
        QCOMPARE(f.Opened(QStringLiteral(".xlsx")), QStringList{f.workbook});
        QVERIFY(QFileInfo(f.workbook).isFile());
    }
};

QTEST_MAIN(TestPartsListExports)
#include "tst_parts_list_exports.moc"
