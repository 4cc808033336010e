// The hand-overs to outside tools from the parts-list window and the main window: the drawing
// tool's XML, the catalogue-exchange basket through the clipboard, the CAD basket job, and the
// hand-over files a real stub program receives.
#include "core/base/program_error.h"
#include "core/partslist/other_forms_captions.h"
#include "core/platform/launcher.h"
#include "core/platform/stall_watch.h"
#include "core/platform/tool_registry.h"
#include "core/services/http_client.h"
#include "core/tools/cad_installation.h"
#include "core/tools/installed_tools.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_hand_overs.h"
#include "gui/partslist/parts_list_view.h"
#include "gui/partslist/xkxb_dialog.h"
#include "gui/tools/kelmora_commands.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/recording_launcher.h"
#include "support/test_http_server.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

namespace PLC = PartsListColumns;

namespace {

struct Tools {
    bool pro = true, starter = true, exchange = true, vorbix = true, eplan = false;
};

// A window on the fixture catalogue with the outside tools of `tools` installed in `dir` and a
// recording launcher; the test keeps a pointer to the launcher.
std::unique_ptr<StartedMainForm> StartWith(const QTemporaryDir& dir, Tools tools, RecordingLauncher*& launcher) {
    // Every product of the world, the phased-out ones too (a selection of rows may hold one).
    const auto settings = [](SettingsStore& store) {
        WriteSetting(store, Setting::OutDatedProducts, true);
        store.WriteInteger(QStringLiteral("ProductRange"), 2);
    };
    auto f = std::make_unique<StartedMainForm>(settings, [&](TMainForm& form) {
        launcher = new RecordingLauncher;
        form.State().Launch.reset(launcher);
        auto registry = std::make_unique<MemoryToolRegistry>();
        if (tools.pro) {
            WriteFile(dir.filePath("k/Pro.exe"), "x");
            registry->Set(RegistryRoot::CurrentUser, KelmoraRegistryKey, "ExePathP", dir.filePath("k/Pro.exe"));
        }
        if (tools.starter) {
            WriteFile(dir.filePath("k/Starter.exe"), "x");
            registry->Set(RegistryRoot::CurrentUser, KelmoraRegistryKey, "ExePath", dir.filePath("k/Starter.exe"));
        }
        if (tools.exchange) {
            WriteFile(dir.filePath("xkxb/xKXBServer.exe"), "x");
            registry->Set(RegistryRoot::CurrentUser, CatalogueExchangeRegistryKey, "BinDirectory", dir.filePath("xkxb"));
        }
        if (tools.vorbix) {
            WriteFile(dir.filePath("inst/software/bin/x86/32/assistantredirector.exe"), "x");
            WriteFile(dir.filePath("inst/software/start.env"), "[ENVIRONS]\r\nCADENAS_DATA=%DirOfThisFile%\\..\\data\r\n");
            WriteFile(dir.filePath("inst/data/23d-libs/kavlo/script/kxb/vorbix.exe"), "x");
            registry->Set(RegistryRoot::CurrentUser, CadRegistryKey, "Version", "2022");
            registry->Set(RegistryRoot::CurrentUser, CadRegistryKey + "\\2022", "InstallDir", dir.filePath("inst"));
        }
        if (tools.eplan)
            WriteFile(form.State().System.ProgramFolder() + "EplanDataPortal/EplanDataPortalAPI.exe", "x");
        form.State().Registry = std::move(registry);
    });
    if (!f->Start() || !f->ShowPartsList())
        qWarning() << "start failed" << f->errors;
    QDir().mkpath(dir.filePath("tmp"));
    f->State().Folders.TempFolder = dir.filePath("tmp") + u'/';
    return f;
}

PartsListLine Line(const QString& qty, const QString& partNo, const QString& type, const QString& id1 = {},
                   const QString& stroke = {}, const QString& addInfo2 = {}) {
    PartsListLine l;
    l.Column(PLC::ColQuantity) = qty;
    l.Column(PLC::ColPartNo) = partNo;
    l.Column(PLC::ColType) = type;
    l.Column(PLC::ColID1) = id1;
    l.Column(PLC::ColStroke) = stroke;
    l.Column(PLC::ColAddInfo2) = addInfo2;
    return l;
}

// The file named by the last recorded start's one argument (after `prefix`).
QString HandedFile(const RecordingLauncher& launcher, const QString& program, const QString& prefix = {}) {
    const QString call = launcher.calls.value(launcher.calls.size() - 1);
    const QString head = "program:" + program + ' ' + prefix;
    return call.startsWith(head) ? call.mid(head.size()) : QStringLiteral("<%1>").arg(call);
}

// A configurable product of the rows shown; empty when none is.
QString ConfigurablePartNo(StartedMainForm& f) {
    ShownProduct& shown = f.form->Shown();
    for (int r = 0; r < shown.Model().rowCount(); ++r)
        if (const TProductNode* node = shown.Model().Node(shown.Model().index(r, 0));
            node && node->Data.Kind == u"F")
            return node->Data.PartNo;
    return {};
}

// The catalogue service's answer of a configured product with the parameters `parameters`.
CannedResponse CadParametersAnswer(const QByteArray& parameters) {
    return CannedResponse::Ok(
        "<?xml version=\"1.0\"?><xKXB:Document xmlns:xKXB=\"urn:x\"><xKXB:ApplicationParameter>"
        "<xKXBDocument><CADParameters>" +
            parameters +
            "</CADParameters><CADIsConfigured>X</CADIsConfigured></xKXBDocument>"
            "</xKXB:ApplicationParameter></xKXB:Document>",
        "text/xml");
}

// Clicks the run panel's Cancel once it shows (with `cancel`), or only notes that it showed.
struct PanelWatch {
    PanelWatch(QWidget* panel, bool cancel) {
        QObject::connect(&timer, &QTimer::timeout, [this, panel, cancel] {
            auto* button = panel->findChild<QPushButton*>("ButtonCancel");
            if (!button || !button->isVisible())
                return;
            seen = true;
            if (cancel) {
                QTest::mouseClick(button, Qt::LeftButton);
                timer.stop();
            }
        });
        timer.start(5);
    }
    QTimer timer;
    bool seen = false;
};

// The rows of a long hand-over's test: handed over, or cancelled in the run's panel.
void HandedOverOrCancelled() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("handed over") << false;
    QTest::newRow("cancelled") << true;
}

// The stalls of the window (1,000 ms or longer) from `start` until a moment after its end.
QStringList StallsWhile(const std::function<void()>& start) {
    stall_watch::Start(std::chrono::milliseconds(1000));
    start();
    QTest::qWait(1500); // a stall is noted once it has ended
    const QStringList reports = stall_watch::Reports();
    stall_watch::Stop();
    return reports;
}

// The item `name` of the current list's context menu, chosen with a right click on the list.
bool FromListMenu(TPartListForm* form, const char* name) {
    return ChooseFromContextMenu(form->ListView(form->CurrentListNumber()), QLatin1String(name));
}

// The main window's result list, whose right click opens the details menu.
QAbstractItemView* ResultList(const StartedMainForm& f) {
    return f.Find<QAbstractItemView>(QStringLiteral("ProductList"));
}

// The middle of the result list's focused row, in the list's coordinates.
QPoint FocusedRowCentre(const StartedMainForm& f) {
    QAbstractItemView* view = ResultList(f);
    return view->viewport()->mapTo(view, view->visualRect(view->currentIndex()).center());
}

// Clicks OK (or closes) the instruction dialog once it shows (the tool bar's "»" menu that opens
// it may still be running its own loop at first).
void AnswerDialog(TxKXBImportExport* dialog, bool ok) {
    auto* poll = new QTimer(dialog);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, dialog, [dialog, ok, poll] {
        if (!dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        if (ok)
            QTest::mouseClick(dialog->findChild<QAbstractButton*>("ButtonOK"), Qt::LeftButton);
        else
            dialog->reject();
    });
    poll->start();
}

} // namespace

class TestPartsListHandOvers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toolsHiddenWhenNotInstalled();
    void kelmoraFromPartsList();
    void kelmoraFromMainWindow();
    void kelmoraSymbolFailureStartsNothing();
    void kelmoraLongListWhileTheWindowServes_data();
    void kelmoraLongListWhileTheWindowServes();
    void vorbixLongListWhileTheWindowServes_data();
    void dataPortalPartsFitOneArgument_data();
    void dataPortalPartsFitOneArgument();
    void vorbixLongListWhileTheWindowServes();
    void exchangeExport();
    void exchangeImport();
    void exchangeImportCloseBoxImportsNothing();
    void vorbixJob();
    void vorbixFromMainWindowNamesLostCharacters();
    void vorbixMenu();
    void stubProgramGetsOneArgument();
    void handOverFailures();
};

void TestPartsListHandOvers::toolsHiddenWhenNotInstalled() {
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {false, false, false, false}, launcher);
    TPartListForm* form = f->form->PartListForm();
    // Neither on the tool bar nor in its "»" menu of the buttons it has no room for.
    auto* overflow = form->findChild<QToolButton*>("ToolBar1Overflow");
    const QMap<QString, QString> overflowing =
        overflow->isVisible() ? ShownItemsOfOpenedMenu(ArrowClick(overflow)) : QMap<QString, QString>();
    for (const char* name : {"Add2Kelmora", "Export_To_xKXB", "Import_From_xKXB", "BtnVorbix"})
        QVERIFY2(!form->findChild<QToolButton*>(name)->isVisible() && !overflowing.contains(name), name);
    const QMap<QString, QString> listMenu = ShownItemsOfOpenedMenu(RightClick(form->ListView(1)));
    QVERIFY(listMenu.contains("PartsListCopyAll"));
    QVERIFY(!listMenu.contains("PartsListAddToKelmora") && !listMenu.contains("MNUCAD"));
    // The details menu over a shown product.
    QVERIFY(f->form->SearchProduct(QStringLiteral("100001"), true, false));
    const QMap<QString, QString> details =
        ShownItemsOfOpenedMenu(RightClick(ResultList(*f), FocusedRowCentre(*f)));
    QVERIFY(details.contains("DMDatasheet"));
    QVERIFY(!details.contains("DMKelmora"));
    QVERIFY(f->Find("ToolBarKelmoraMulti")->isHidden());
}

void TestPartsListHandOvers::kelmoraFromPartsList() {
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {}, launcher);
    TPartListForm* form = f->form->PartListForm();
    form->AddLines(1, {Line("2", "100001", "T\"1", "XY-50-080"), Line("1", "200", "A&B")}, TAddPlacement::Append);
    // Both editions: the button offers the menu; the edition chosen is started with the file.
    auto* button = form->findChild<QToolButton*>("Add2Kelmora");
    QCOMPARE(ShownItemsOfDropDown(button).keys(), (QStringList{"Kelmora5Professional1", "Kelmora5Starter1"}));
    QVERIFY(launcher->calls.isEmpty());
    QVERIFY(ChooseFromDropDown(button, "Kelmora5Starter1"));
    const QString file = HandedFile(*launcher, dir.filePath("k/Starter.exe"));
    QVERIFY2(QFileInfo(file).fileName().startsWith("tmp") && file.endsWith(".tmp"), qPrintable(file));
    const QByteArray xml = ReadFile(file);
    QVERIFY(xml.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"));
    QVERIFY(xml.endsWith("</parts-list>\r\n"));
    QVERIFY2(xml.contains("<item quantity=\"2\" part-no=\"100001\" type=\"T&quot;1\"  x-stroke=\"80\" id1=\"XY-50-080\">"),
             xml.constData());
    QVERIFY(xml.contains("name=\"" + form->TabName(1).toUtf8() + '"'));
    const ToolResult lint = RunTool("xmllint", {"--noout", file});
    QVERIFY2(lint.ok, lint.err.constData());
    // The edition stays chosen for the list menu's hand-over.
    QVERIFY(FromListMenu(form, "PartsListAddToKelmora"));
    QVERIFY(launcher->calls.last().startsWith("program:" + dir.filePath("k/Starter.exe")));
    QCOMPARE(launcher->calls.size(), 2);
    // An empty list hands nothing over.
    QVERIFY(ChooseFromDropDown(f->Find<QToolButton>("ShowPartslist"), "PL2"));
    QCOMPARE(form->CurrentListNumber(), 2);
    QVERIFY(FromListMenu(form, "PartsListAddToKelmora"));
    QCOMPARE(launcher->calls.size(), 2);
}

void TestPartsListHandOvers::kelmoraFromMainWindow() {
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {false, true, false, false}, launcher);
    f->form->KelmoraCommands()->SymbolName = [](const QString& partNo) { return "sym-" + partNo; };
    // The Starter edition alone: the buttons start it directly.
    QVERIFY(f->form->SearchProduct(QStringLiteral("100001"), true, false));
    QVERIFY(f->Find("ToolBarKelmoraMulti")->isVisible());
    auto* multi = f->Find<QToolButton>("ButtonAdd2KelmoraMulti");
    QVERIFY(ClickToolButton(multi));
    const QString file = HandedFile(*launcher, dir.filePath("k/Starter.exe"));
    const QByteArray xml = ReadFile(file);
    QVERIFY2(xml.contains("part-no=\"100001\" type=\"" + f->State().Details.LabelTypeCode.toUtf8() +
                          "\" symbol=\"sym-100001\" >"),
             xml.constData());
    // Three rows selected, one of them phased out: two items, quantity 1 each.
    ShownProduct& shown = f->form->Shown();
    QModelIndexList pick;
    int plain = 0, outdated = 0;
    for (int r = 0; r < shown.Model().rowCount(); ++r) {
        const QModelIndex index = shown.Model().index(r, 0);
        const TProductNode* node = shown.Model().Node(index);
        if (!node || node->Data.IsGroupRow)
            continue;
        if (node->Data.Kind == u"O" ? outdated++ == 0 : plain++ < 2)
            pick << index;
    }
    if (outdated == 0)
        QSKIP("the rows shown hold no phased-out product");
    shown.Selection().clearSelection();
    for (const QModelIndex& index : pick)
        shown.Selection().select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(pick.size(), 3);
    QVERIFY(ClickToolButton(multi));
    const QByteArray rows = ReadFile(HandedFile(*launcher, dir.filePath("k/Starter.exe")));
    QCOMPARE(rows.count("<item quantity=\"1\""), 2);
}

void TestPartsListHandOvers::kelmoraSymbolFailureStartsNothing() {
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {}, launcher);
    f->form->KelmoraCommands()->SymbolName = [](const QString&) -> QString {
        throw EProgramError(QStringLiteral("symbol service down"));
    };
    QVERIFY(f->form->SearchProduct(QStringLiteral("100001"), true, false));
    // Both editions found, none picked: the details menu takes the Professional one.
    f->errors.clear();
    const auto fromDetailsMenu = [&f] {
        return ClickItemOfOpenedMenu(RightClick(ResultList(*f), FocusedRowCentre(*f)), "DMKelmora");
    };
    QVERIFY(fromDetailsMenu());
    QVERIFY(launcher->calls.isEmpty());
    QCOMPARE(f->errors, QStringList{"symbol service down"});
    QVERIFY(QDir(dir.filePath("tmp")).entryList(QDir::Files).isEmpty());
    f->form->KelmoraCommands()->SymbolName = [](const QString&) { return QString(); };
    QVERIFY(fromDetailsMenu());
    QVERIFY(launcher->calls.value(0).startsWith("program:" + dir.filePath("k/Pro.exe") + ' '));
}

void TestPartsListHandOvers::exchangeExport() {
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {}, launcher);
    TPartListForm* form = f->form->PartListForm();
    form->AddLines(1, {Line("2", "100001", "T", "ID\t1", "", "C-77"), Line("3", "200", "U")}, TAddPlacement::Append);
    TxKXBImportExport* dialog = form->HandOvers()->ExchangeDialog();
    AnswerDialog(dialog, true);
    QVERIFY(ClickToolButton(form->findChild<QToolButton*>("Export_To_xKXB")));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("100001\t2\t\tC-77\tID 1\t\r\n200\t3\t\t\t\t\r\n"));
    QCOMPARE(f->State().Clipboard.LastText(), QApplication::clipboard()->text()); // an own write
    // Two steps: the third and its number hidden.
    QVERIFY(dialog->findChild<QLabel*>("Label_TextDrei")->isHidden());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Transfer parts list to xKXB basket"));
}

void TestPartsListHandOvers::exchangeImport() {
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {}, launcher);
    TPartListForm* form = f->form->PartListForm();
    TxKXBImportExport* dialog = form->HandOvers()->ExchangeDialog();
    // The header, a miss, an empty part number, a product of the catalogue (last, so shown).
    QApplication::clipboard()->setText(
        "Part\tQty\r\n999999x\t4\t\t\tZZ-1\tZ2\r\n\t5\r\n100001\t2\t\t\tALPH-10-25-A\t\r\n");
    AnswerDialog(dialog, true);
    auto* import = form->findChild<QToolButton*>("Import_From_xKXB");
    QVERIFY(ClickToolButton(import));
    QVERIFY(!dialog->findChild<QLabel*>("Label_TextDrei")->isHidden());
    const QList<PartsListLine>& lines = form->List(1).lines;
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].Column(PLC::ColPartNo), QStringLiteral("999999x"));
    QCOMPARE(lines[0].Column(PLC::ColType), QStringLiteral("ZZ-1"));
    QCOMPARE(lines[0].onlineLinks.Colour, 0x00C0C0C0u);
    QCOMPARE(lines[1].Column(PLC::ColPartNo), QStringLiteral("100001"));
    QCOMPARE(lines[1].caption, QStringLiteral("2"));
    QCOMPARE(lines[1].Column(PLC::ColLineNo), QStringLiteral("2"));
    QVERIFY(lines[1].Column(PLC::ColDelTime).isEmpty());
    // The main window shows the last product, with its codes in the search fields.
    QCOMPARE(f->Focused(), QStringLiteral("100001"));
    QCOMPARE(f->form->Shown().EditID1(), QStringLiteral("ALPH-10-25-A"));
    // One line only: nothing imported, and the user learns why.
    f->errors.clear();
    QApplication::clipboard()->setText("Part\tQty\r\n");
    AnswerDialog(dialog, true);
    QVERIFY(ClickToolButton(import));
    QCOMPARE(form->List(1).lines.size(), 2);
    QCOMPARE(f->errors.size(), 1);
    QVERIFY2(f->errors[0].contains("1 line"), qPrintable(f->errors[0]));
}

void TestPartsListHandOvers::exchangeImportCloseBoxImportsNothing() {
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {}, launcher);
    TPartListForm* form = f->form->PartListForm();
    QApplication::clipboard()->setText("Part\tQty\r\n100001\t2\r\n");
    auto* import = form->findChild<QToolButton*>("Import_From_xKXB");
    AnswerDialog(form->HandOvers()->ExchangeDialog(), false);
    QVERIFY(ClickToolButton(import));
    QVERIFY(form->List(1).lines.isEmpty());
    // While another run holds the lists no import starts (its dialog does not even show).
    {
        ListRunGuard::Run other = form->BeginListRun(2, QStringLiteral("other"), 1);
        QVERIFY(bool(other));
        QVERIFY(ClickToolButton(import));
        QVERIFY(!form->HandOvers()->ExchangeDialog()->isVisible());
    }
    QVERIFY(form->List(1).lines.isEmpty());
    QVERIFY(!form->ListsLocked());
}

// The CAD button of the parts-list window: with the data-portal client its menu holds the basket
// tool and both portal commands, which hand the whole list over; without the client it has no
// menu and starts the basket tool at once; with the client alone it offers the portal commands.
void TestPartsListHandOvers::vorbixMenu() {
    // The texts of the items the button's drop-down shows, in their order there.
    const auto shownItems = [](QToolButton* button) { return ShownItemsOfDropDown(button).values(); };
    RecordingLauncher* launcher = nullptr;
    {
        QTemporaryDir dir;
        auto f = StartWith(dir, {true, true, true, true, true}, launcher);
        TPartListForm* form = f->form->PartListForm();
        auto* button = form->findChild<QToolButton*>("BtnVorbix");
        QCOMPARE(shownItems(button), (QStringList{"Kavlo CAD Basket", "EPLAN Basket", "EPLAN DXF Download"}));
        QStringList calls;
        f->State().Hooks.PartsList.RunEplanPortalHelper = [&](const QString& method, const QString& parts) {
            calls << method + u' ' + parts;
        };
        form->AddLines(1, {Line("1", "100001", "T"), Line("2", "200", "U")}, TAddPlacement::Append);
        for (const char* item : {"MenuItemEPLANBasketPL", "MenuItemEPLANDXFPL"})
            QVERIFY2(ChooseFromDropDown(button, QLatin1String(item)), item);
        QCOMPARE(calls, (QStringList{"AddToBasket 100001;200;", "GetDXF 100001;200;"}));
        // The main window's CAD buttons offer these commands under the same captions.
        QVERIFY(f->form->SearchProduct(QStringLiteral("100001"), true, false));
        QCOMPARE(shownItems(f->Find<QToolButton>("BtnCADMulti")),
                 (QStringList{"Kavlo CAD Basket", "EPLAN Basket", "EPLAN DXF Download"}));
        // A click on the CAD button (given room on its tool bar) opens its menu of ways to CAD.
        f->form->resize(1600, f->form->height());
        auto* cadButton = f->Find<QToolButton>("BtnCAD");
        QTRY_VERIFY(cadButton->isVisible());
        const QMap<QString, QString> cad =
            ShownItemsOfOpenedMenu([cadButton] { ClickShownButton(cadButton); });
        QCOMPARE(cad.value("EPLANDXF"), QStringLiteral("EPLAN DXF Download"));
        QCOMPARE(cad.value("EPLANBasket"), QStringLiteral("EPLAN Basket"));
    }
    {
        QTemporaryDir dir;
        auto f = StartWith(dir, {}, launcher);
        TPartListForm* form = f->form->PartListForm();
        auto* button = form->findChild<QToolButton*>("BtnVorbix");
        QVERIFY(!button->menu());
        form->AddLines(1, {Line("1", "100001", "T")}, TAddPlacement::Append);
        QVERIFY(ClickToolButton(button));
        QCOMPARE(launcher->calls.size(), 1);
        QVERIFY2(launcher->calls.first().startsWith("program:" + f->form->InstalledTools().Cad.VorbixProgram),
                 qPrintable(launcher->calls.first()));
    }
    {
        QTemporaryDir dir;
        auto f = StartWith(dir, {false, false, false, false, true}, launcher);
        TPartListForm* form = f->form->PartListForm();
        auto* button = form->findChild<QToolButton*>("BtnVorbix");
        QCOMPARE(shownItems(button), (QStringList{"EPLAN Basket", "EPLAN DXF Download"}));
    }
}

void TestPartsListHandOvers::vorbixJob() {
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {}, launcher);
    const QString vorbix = f->form->InstalledTools().Cad.VorbixProgram;
    QVERIFY2(!vorbix.isEmpty(), "the basket tool is offered below version 2023");
    TestHttpServer server;
    server.SetResponse(CadParametersAnswer("A=1&amp;#x26;B=2"));
    f->State().Language.Fields.WebBase = server.Url(QStringLiteral("/"));
    const QString configurable = ConfigurablePartNo(*f);
    QVERIFY(!configurable.isEmpty());
    TPartListForm* form = f->form->PartListForm();
    form->HandOvers()->SetTransport(std::make_unique<HttpClient>());
    form->AddLines(1,
                   {Line("1", "100001", "ALPH-10-25-A", "ALPH", "100", "C-77"), Line("1", "nope", "N"),
                    Line("1", configurable, "VTUG-Ω", "VTUG-10")},
                   TAddPlacement::Append);
    f->errors.clear();
    // Without the data-portal client the CAD button starts the basket tool at once.
    QVERIFY(ClickToolButton(form->findChild<QToolButton*>("BtnVorbix")));
    QCOMPARE(server.RequestCount(), 1);
    const QString file = HandedFile(*launcher, vorbix, "-job=");
    QCOMPARE(ReadFile(file), QByteArray("FILETYPE=Vorbix_Tool_ASCII_File\r\n"
                                        "START:\r\nPN:=100001\r\nO1:=ALPH\r\nO2:=\r\nFA:=ALPH-10-25-A\r\n"
                                        "TB:=ALPH-10-25-A\r\nXH:=100\r\nCA:=customer_number_cns=C-77\r\nEND:\r\n"
                                        "START:\r\nPN:=" + configurable.toLatin1() + "\r\nO1:=VTUG-10\r\nO2:=\r\nFA:=VTUG-?\r\nTB:=VTUG-?\r\n"
                                        "XH:=\r\nCA:=A=1&B=2\r\nEND:\r\n"));
    QCOMPARE(server.RequestCount(), 1);
    QCOMPARE(server.LastRequest().Header("User-Agent"), f->State().UserAgentText.toUtf8());
    // "Ω" is not in the code page: the user is told which line.
    QCOMPARE(f->errors.size(), 1);
    QVERIFY2(f->errors[0].contains("Lines 3 "), qPrintable(f->errors[0]));
    // A refused request: its message, no file, no start.
    server.SetResponse(CannedResponse::CloseAfterRequest());
    f->errors.clear();
    const qsizetype calls = launcher->calls.size();
    const int files = int(QDir(dir.filePath("tmp")).entryList(QDir::Files).size());
    QVERIFY(FromListMenu(form, "MNUCAD"));
    QCOMPARE(launcher->calls.size(), calls);
    QCOMPARE(int(QDir(dir.filePath("tmp")).entryList(QDir::Files).size()), files);
    QCOMPARE(f->errors.size(), 1);
}

// The main window's CAD button hands the selected rows to the basket tool as the parts list's
// does, and like it tells the user which products lost characters the job's code page lacks.
void TestPartsListHandOvers::vorbixFromMainWindowNamesLostCharacters() {
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {false, false, false, true}, launcher);
    const QString vorbix = f->form->InstalledTools().Cad.VorbixProgram;
    QVERIFY(!vorbix.isEmpty());
    QVERIFY(f->form->SearchProduct(QStringLiteral("100001"), true, false));
    // Two rows the job takes, the second with a type the code page cannot hold all of.
    ShownProduct& shown = f->form->Shown();
    QModelIndexList pick;
    for (int r = 0; r < shown.Model().rowCount() && pick.size() < 2; ++r) {
        const QModelIndex index = shown.Model().index(r, 0);
        const TProductNode* node = shown.Model().Node(index);
        if (node && !node->Data.IsGroupRow && !QStringList{"F", "A", "O"}.contains(node->Data.Kind))
            pick << index;
    }
    QCOMPARE(pick.size(), 2);
    TProductNodeData& lossy = shown.Model().Node(pick[1])->Data;
    lossy.TypeCode = QStringLiteral("ALPH-Ω-2");
    shown.Selection().clearSelection();
    for (const QModelIndex& index : pick)
        shown.Selection().select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f->errors.clear();
    auto* button = f->Find<QToolButton>("BtnCADMulti");
    QVERIFY(button->isVisible());
    QVERIFY(ClickToolButton(button));
    const QByteArray job = ReadFile(HandedFile(*launcher, vorbix, "-job="));
    QVERIFY2(job.contains("FA:=ALPH-?-2\r\n"), job.constData());
    QCOMPARE(f->errors.size(), 1);
    QVERIFY2(f->errors[0].contains(QStringLiteral("The products ") + lossy.PartNo + QStringLiteral(" hold")),
             qPrintable(f->errors[0]));
}

void TestPartsListHandOvers::stubProgramGetsOneArgument() {
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {}, launcher);
    // The real launcher, a stub that writes its arguments, one per line, then a marker.
    f->State().Launch = std::make_unique<DesktopLauncher>();
    const QString record = dir.filePath("args.txt");
    const QString stub = dir.filePath("stub.sh");
    QVERIFY(WriteFile(stub, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + record.toUtf8() +
                                "'; done\necho END >> '" + record.toUtf8() + "'\n"));
    QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(dir.filePath("with blank"));
    f->State().Folders.TempFolder = dir.filePath("with blank") + u'/';
    TInstalledTools& tools = const_cast<TInstalledTools&>(f->form->InstalledTools());
    tools.KelmoraProgram = stub;
    tools.Cad.VorbixProgram = stub;
    TPartListForm* form = f->form->PartListForm();
    form->AddLines(1, {Line("1", "100001", "T")}, TAddPlacement::Append);
    QVERIFY(FromListMenu(form, "PartsListAddToKelmora"));
    QVERIFY(FromListMenu(form, "MNUCAD"));
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(ReadFile(record)).count("END"), 2, 10000);
    const QStringList got = QString::fromUtf8(ReadFile(record)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(got.size(), 4); // one argument each, then the marker
    const int kelmora = got.indexOf(QRegularExpression(".*with blank/tmp.*\\.tmp"));
    const int job = got.indexOf(QRegularExpression("-job=.*with blank/tmp.*\\.tmp"));
    QVERIFY2(kelmora >= 0 && job >= 0, qPrintable(got.join('|')));
    // Two hand-overs, two files.
    QCOMPARE(QDir(dir.filePath("with blank")).entryList(QDir::Files).size(), 2);
}

void TestPartsListHandOvers::handOverFailures() {
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {}, launcher);
    TPartListForm* form = f->form->PartListForm();
    form->AddLines(1, {Line("1", "100001", "T")}, TAddPlacement::Append);
    TInstalledTools& tools = const_cast<TInstalledTools&>(f->form->InstalledTools());
    // No tool path: the start's message.
    tools.KelmoraProgram.clear();
    f->errors.clear();
    QVERIFY(FromListMenu(form, "PartsListAddToKelmora"));
    QCOMPARE(f->errors, QStringList{"Couldn't start Kelmora"});
    QVERIFY(launcher->calls.isEmpty());
    // A temp folder that is a plain file: the file and the reason, and no start.
    QVERIFY(WriteFile(dir.filePath("plain"), "x"));
    f->State().Folders.TempFolder = dir.filePath("plain") + u'/';
    tools.KelmoraProgram = dir.filePath("k/Pro.exe");
    f->errors.clear();
    QVERIFY(FromListMenu(form, "PartsListAddToKelmora"));
    QVERIFY(FromListMenu(form, "MNUCAD"));
    QVERIFY(launcher->calls.isEmpty());
    QCOMPARE(f->errors.size(), 2);
    for (const QString& error : f->errors)
        QVERIFY2(error.startsWith("Cannot write") && error.contains("plain"), qPrintable(error));
}

// A list of 60,000 lines handed to the drawing tool: its document is built and written while the
// window serves, the run's panel counting; its Cancel starts nothing and leaves no file.
void TestPartsListHandOvers::kelmoraLongListWhileTheWindowServes_data() {
    HandedOverOrCancelled();
}

void TestPartsListHandOvers::kelmoraLongListWhileTheWindowServes() {
    QFETCH(bool, cancel);
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {true, false, false, false}, launcher);
    TPartListForm* form = f->form->PartListForm();
    const int count = 60000;
    QList<PartsListLine> lines;
    for (int i = 0; i < count; ++i)
        lines << Line(QString::number(1 + i % 9), "100001", "T-" + QString::number(i),
                      "XY-50-" + QString::number(i % 1000), {}, "C-" + QString::number(i));
    form->AddLines(1, lines, TAddPlacement::Append);
    auto* panel = form->findChild<QWidget*>("PanelQuickAddInProgress");
    PanelWatch watch(panel, cancel);
    const QStringList reports = StallsWhile([&] { QVERIFY(FromListMenu(form, "PartsListAddToKelmora")); });
    watch.timer.stop();
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(u'\n')));
    QVERIFY(watch.seen);
    QVERIFY(panel->isHidden());
    QVERIFY(!form->ListsLocked());
    QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(u'\n')));
    if (cancel) {
        QVERIFY(launcher->calls.isEmpty());
        QCOMPARE(QDir(dir.filePath("tmp")).entryList(QDir::Files), QStringList());
        return;
    }
    QCOMPARE(launcher->calls.size(), 1);
    const QString file = HandedFile(*launcher, dir.filePath("k/Pro.exe"));
    const QByteArray xml = ReadFile(file);
    QCOMPARE(int(xml.count("<item ")), count);
    // The last line as the shorter lists' lines are written.
    QVERIFY(xml.contains(
        "<item quantity=\"6\" part-no=\"100001\" type=\"T-59999\"  x-stroke=\"999\" id1=\"XY-50-999\">"));
    QVERIFY(xml.endsWith("</parts-list>\r\n"));
    const ToolResult lint = RunTool("xmllint", {"--noout", file});
    QVERIFY2(lint.ok, lint.err.constData());
}

// The CAD basket job of a long list whose configurable lines each wait for the catalogue's
// service: the answers are awaited while the window serves, the run's panel counting; the job
// holds every line's block; its Cancel ends the request under way, leaves no file and starts
// nothing.
void TestPartsListHandOvers::vorbixLongListWhileTheWindowServes_data() {
    HandedOverOrCancelled();
}

void TestPartsListHandOvers::vorbixLongListWhileTheWindowServes() {
    QFETCH(bool, cancel);
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {}, launcher);
    const QString configurable = ConfigurablePartNo(*f);
    QVERIFY(!configurable.isEmpty());
    TestHttpServer server;
    // Each answer takes a moment, as the service's do: the configurable lines together take
    // seconds. The run cancelled waits for one that never comes.
    server.SetResponse(cancel ? CannedResponse::Never() : CadParametersAnswer("A=1&amp;#x26;B=2").After(15));
    f->State().Language.Fields.WebBase = server.Url(QStringLiteral("/"));
    TPartListForm* form = f->form->PartListForm();
    form->HandOvers()->SetTransport(std::make_unique<HttpClient>());
    const int count = 6000, every = 40; // 150 configurable lines
    QList<PartsListLine> lines;
    for (int i = 0; i < count; ++i)
        lines << (i % every == 0 ? Line("1", configurable, "VTUG-" + QString::number(i), "VTUG-10")
                                 : Line("1", "100001", "T-" + QString::number(i), "ALPH", "100", "C-77"));
    form->AddLines(1, lines, TAddPlacement::Append);
    f->errors.clear();
    PanelWatch watch(form->findChild<QWidget*>("PanelQuickAddInProgress"), cancel);
    const QStringList reports =
        StallsWhile([&] { QVERIFY(ClickToolButton(form->findChild<QToolButton*>("BtnVorbix"))); });
    watch.timer.stop();
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(u'\n')));
    QVERIFY(watch.seen);
    QVERIFY(!form->ListsLocked());
    QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(u'\n')));
    if (cancel) {
        QVERIFY(launcher->calls.isEmpty());
        QCOMPARE(QDir(dir.filePath("tmp")).entryList(QDir::Files), QStringList());
        return;
    }
    QCOMPARE(server.RequestCount(), count / every);
    const QByteArray job =
        ReadFile(HandedFile(*launcher, f->form->InstalledTools().Cad.VorbixProgram, "-job="));
    QCOMPARE(int(job.count("START:\r\n")), count);
    QCOMPARE(int(job.count("CA:=A=1&B=2\r\n")), count / every);
    // The last configurable line's block, in its place.
    QVERIFY(
        job.contains("PN:=" + configurable.toLatin1() +
                     "\r\nO1:=VTUG-10\r\nO2:=\r\nFA:=VTUG-5960\r\n"
                     "TB:=VTUG-5960\r\nXH:=\r\nCA:=A=1&B=2\r\nEND:\r\nSTART:\r\nPN:=100001\r\nO1:=ALPH\r\n"));
}

// The data-portal client takes the whole list's part numbers as one argument, which the system
// limits to 131,071 bytes: a list up to that length reaches a real stand-in client whole; a
// longer one is not handed over, no token is asked, and the message names the limit and the
// lines.
void TestPartsListHandOvers::dataPortalPartsFitOneArgument_data() {
    QTest::addColumn<QStringList>("longer"); // part numbers after 18,722 lines of "100001"
    QTest::addColumn<int>("lines");          // 0: the list is handed over
    QTest::newRow("at the limit") << QStringList{"1000011", "1000011"} << 0;
    QTest::newRow("a byte beyond") << QStringList{"1000011", "10000111"} << 18724;
    QTest::newRow("30,000 lines") << QStringList(30000 - 18722, "100001") << 30000;
}

void TestPartsListHandOvers::dataPortalPartsFitOneArgument() {
    QFETCH(QStringList, longer);
    QFETCH(int, lines);
    QTemporaryDir dir;
    RecordingLauncher* launcher = nullptr;
    auto f = StartWith(dir, {false, false, false, false, true}, launcher);
    // A stand-in client that writes its arguments, one a line, then a marker.
    f->State().Launch = std::make_unique<DesktopLauncher>();
    const QString record = dir.filePath("args.txt");
    const QString client = f->State().System.ProgramFolder() + "EplanDataPortal/EplanDataPortalAPI.exe";
    QVERIFY(WriteFile(client, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + "'\necho END >> '" +
                                  record.toUtf8() + "'\n"));
    QFile::setPermissions(client, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QList<PartsListLine> list(18722, Line("1", "100001", "T"));
    QString parts = QString("100001;").repeated(18722);
    for (const QString& partNo : longer) {
        list << Line("1", partNo, "T");
        parts += partNo + u';';
    }
    TPartListForm* form = f->form->PartListForm();
    form->AddLines(1, list, TAddPlacement::Append);
    bool asked = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            asked = true;
            dialog->setTextValue(QStringLiteral("pat"));
            dialog->accept();
        }
    });
    answer.start(20);
    f->errors.clear();
    QVERIFY(ChooseFromDropDown(form->findChild<QToolButton*>("BtnVorbix"),
                               QStringLiteral("MenuItemEPLANBasketPL")));
    answer.stop();
    if (lines == 0) {
        QVERIFY2(f->errors.isEmpty(), qPrintable(f->errors.join(u'\n')));
        QTRY_VERIFY_WITH_TIMEOUT(ReadFile(record).endsWith("END\n"), 10000);
        const QByteArray got = ReadFile(record);
        QCOMPARE(got, "//Token\n-pat\n/Methode\n-AddToBasket\n/Parts\n-" + parts.toLatin1() + "\nEND\n");
        QCOMPARE(parts.size() + 1, 131071);
        return;
    }
    QVERIFY(!asked);
    QCOMPARE(f->errors.size(), 1);
    QVERIFY2(f->errors[0].contains("at most 131,071 bytes") &&
                 f->errors[0].contains(QLocale(QLocale::English).toString(lines) + " lines"),
             qPrintable(f->errors[0]));
    QTest::qWait(200);
    QVERIFY(!QFile::exists(record));
}

QTEST_MAIN(TestPartsListHandOvers)
#include "tst_parts_list_hand_overs.moc"
