#include "core/services/http_client.h"
#include "core/settings/value_table.h"
#include "gui/details/online_panel.h"
#include "gui/resultlist/result_list_view.h"
#include "support/customer_keys.h"
#include "support/drawable_texts.h"
#include "support/file_dialog_answer.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/qr_decode.h"
#include "support/recording_launcher.h"
#include "support/test_http_server.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// A started window on the fixture catalogue with two rows selected, the first focused.
struct LinkForm {
    RecordingLauncher* launcher = new RecordingLauncher;
    StartedMainForm started{{}, [this](TMainForm& form) { form.State().Launch.reset(launcher); }};

    bool Start() {
        if (!started.Start())
            return false;
        ShownProduct& shown = started.form->Shown();
        TProductListModel& model = shown.Model();
        shown.Select(model.Node(model.index(0, 0)));
        shown.Selection().select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        started.form->ShowProductDetails(false);
        // Every link label carries a link, so that every code has something to show.
        TDetailLinks& links = started.State().Details.Links;
        for (TLinkLabelState* label : {&links.LnkLabelRelDatasheet, &links.LnkLabelManual, &links.LnkLabelAccessories,
                                       &links.LnkLabelDocumentation, &links.LnkLabelCAD})
            if (label->Link.isEmpty())
                label->Link = QStringLiteral("https://www.example.com/x/?n=%1").arg(quintptr(label) % 1000);
        return true;
    }
    const TDetailLinks& Links() const { return started.State().Details.Links; }
    QAction* Item(const QString& name) const { return started.form->findChild<QAction*>(name); }
    // The items of `path` in the drop-down of the detail panel's button `button`, in its bar or,
    // where the bar has no room for it, under the bar's "»".
    bool Choose(const QString& button, const QStringList& path) const {
        return ChooseFromDropDown(started.Find<QToolButton>(button), path);
    }
    TProductListView* List() const { return started.Find<TProductListView>(QStringLiteral("ProductList")); }
    QPoint RowCentre(int row) const {
        return List()->visualRect(started.form->Shown().Model().index(row, 1)).center();
    }
    // A click on row `row` of the result list.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) const {
        QWidget* top = List()->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, modifiers,
                          List()->viewport()->mapTo(top, RowCentre(row)));
    }
    // A Shift+click on the second row, as a user extends the selection: the list shows the
    // multi-selection's bar.
    void ShowSelectionBar() const { ClickRow(1, Qt::ShiftModifier); }
    // The items the details menu shows (or its sub-menu reached through `subMenus`), opened by
    // a right click on the first row, which is selected (the click keeps the selection).
    QStringList DetailsMenuItems(const QStringList& subMenus = {}) const {
        return ShownItemsOfOpenedMenu(RightClick(List()->viewport(), RowCentre(0)), subMenus).keys();
    }
};

// The service's answer that names the symbol drawing "SYM_0815".
CannedResponse SymbolDrawingAnswer() {
    return CannedResponse::Ok(
        R"({"data":{"article":{"attributes":{"nodes":[{"attributeValueMax":null,"attributeValue":null,)"
        R"("attributeValueSequence":0,"classificationCharacteristic":{"name":"MYCHAR_3073_01","order":1,)"
        R"("dataType":"STRING","multiValued":false,"baseUnitId":null,"languageSpecific":{"nodes":[]}},)"
        R"("classificationValue":{"id":1,"uniqueName":"v","languageSpecific":{"nodes":[{"language":"EN",)"
        R"("value":"SYM_0815"}]}},"deviantUnit":null,"deviantUnitMax":null}],)"
        R"("pageInfo":{"hasNextPage":false,"endCursor":""}}}}})");
}

} // namespace

class TestLinkMenus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each document button's menu holds its send, copy-link and QR-code items.
    void buttonsCarryTheirMenus() {
        LinkForm f;
        QVERIFY(f.Start());
        const std::pair<const char*, QStringList> buttons[] = {
            {"BtnDataSheet", {"DownloadDatasheet", "CopyDataSheet", "OutlookDataSheet", "EDDataSheet",
                              "CopyLinkDataSheet", "QRCodeDataSheetMain", "QRCopyDataSheet"}},
            {"BtnRelDataSheet", {"CopyRelDataSheet", "CopyLinkRelDataSheet", "QRCodeRelDataSheetMain"}},
            {"BtnUserManual", {"CopyUserManual", "CopyLinkManual", "QRUserManualMain"}},
            {"BtnAdd2Basket", {"CopyAdd2Basket", "CopyLinkAdd2Basket"}},
            {"BtnCompareMulti", {"MenuItemProductCompare", "IEProductCompare", "QRCompareMultiMain"}},
        };
        for (const auto& [button, items] : buttons) {
            auto* tool = f.started.Find<QToolButton>(QLatin1String(button));
            QVERIFY2(tool && tool->menu(), button);
            QStringList names;
            const std::function<void(QMenu*)> collect = [&](QMenu* menu) {
                for (QAction* action : menu->actions()) {
                    names << action->objectName();
                    if (action->menu())
                        collect(action->menu());
                }
            };
            collect(tool->menu());
            for (const QString& item : items)
                QVERIFY2(names.contains(item), qPrintable(QLatin1String(button) + u' ' + item));
        }
        // The basket has no QR code; the portal search offers no Edge.
        QVERIFY(!f.started.form->findChild<QMenu*>(QStringLiteral("QRCodeAdd2BasketMain")));
        QVERIFY(!f.started.form->findChild<QAction*>(QStringLiteral("EDOnlineSearchFor")));
        QVERIFY(f.started.form->findChild<QAction*>(QStringLiteral("CopyOnlineSearchFor")));

        // The product page's sends open by a right click on the search field's search button.
        auto* searchMenu = f.started.Find<QMenu>(QStringLiteral("PopupMenuSearch"));
        QVERIFY(searchMenu && searchMenu->actions().contains(f.Item(QStringLiteral("CopySearch"))));
        QToolButton* searchButton = nullptr;
        for (QObject* object : f.Item(QStringLiteral("RightButton"))->associatedObjects())
            if (auto* button = qobject_cast<QToolButton*>(object))
                searchButton = button;
        QVERIFY(searchButton);
        QVERIFY(ShownItemsOfOpenedMenu(RightClick(searchButton)).contains(QStringLiteral("CopySearch")));
    }

    // Every QR picture a button's QR-code sub-menu shows decodes to its menu's link; the comparison's
    // parent encodes the site's search of the selection, its picture the comparison.
    void codesDecodeToTheirLinks_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("copy");
        // The QR-code sub-menu, the button whose drop-down holds it, its copy item.
        const char* const rows[][3] = {{"QRCodeDataSheetMain", "BtnDataSheet", "QRCopyDataSheet"},
                                       {"QRCodeRelDataSheetMain", "BtnRelDataSheet", "QRCopyRelDataSheet"},
                                       {"QRUserManualMain", "BtnUserManual", "QRCopyUserManual"},
                                       {"QRCodeSparePartsMain", "BtnSpareParts", "QRCopySpareParts"},
                                       {"QRAccessoriesMain", "BtnAccessories", "QRCopyAccessories"},
                                       {"QRDocumentationMain", "BtnDocumentation", "QRCopyDocumentation"},
                                       {"QRCADMain", "BtnCAD", "QRCopyCAD"},
                                       {"QRCompareMultiMain", "BtnCompareMulti", "QRCopyProductCompare"}};
        for (const auto& [parent, button, copy] : rows)
            QTest::newRow(parent) << QString::fromLatin1(parent) << QString::fromLatin1(button)
                                  << QString::fromLatin1(copy);
    }
    void codesDecodeToTheirLinks() {
        QFETCH(QString, parent);
        QFETCH(QString, button);
        QFETCH(QString, copy);
        if (!HaveTool(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
        LinkForm f;
        QVERIFY(f.Start());
        // The reliability datasheet's button shows for a product that has one; the comparison's
        // on the bar of several selected rows.
        if (button == u"BtnRelDataSheet")
            QVERIFY(f.started.form->SearchProduct(QStringLiteral("100001"), true, false));
        if (button == u"BtnCompareMulti")
            f.ShowSelectionBar();
        // The button's QR-code sub-menu shows the code it makes as it opens; its copy item copies it.
        QVERIFY(f.Choose(button, {parent, copy}));
        auto* sub = f.started.form->findChild<QMenu*>(parent);
        QVERIFY(sub);
        auto* picture = sub->findChild<QLabel*>();
        QVERIFY(picture && !picture->pixmap().isNull());
        const TDetailLinks& links = f.Links();
        const QHash<QString, QString> expected = {
            {QStringLiteral("QRCodeDataSheetMain"), links.LnkLabelDatasheet.Link},
            {QStringLiteral("QRCodeRelDataSheetMain"), links.LnkLabelRelDatasheet.Link},
            {QStringLiteral("QRUserManualMain"), links.LnkLabelManual.Link},
            {QStringLiteral("QRCodeSparePartsMain"), links.LnkLabelSpareParts.Link},
            {QStringLiteral("QRAccessoriesMain"), links.LnkLabelAccessories.Link},
            {QStringLiteral("QRDocumentationMain"), links.LnkLabelDocumentation.Link},
            {QStringLiteral("QRCADMain"), links.LnkLabelCAD.Link},
            {QStringLiteral("QRCompareMultiMain"), f.started.form->findChild<OnlinePanel*>()->CompareMultiLink()}};
        const QString link = expected.value(parent);
        QVERIFY(!link.isEmpty());
        QCOMPARE(DecodeQrPicture(picture->grab().toImage()), link);
        if (parent == u"QRCompareMultiMain") {
            QVERIFY2(link.contains(QStringLiteral("/article-comparison/?articles=")), qPrintable(link));
            const QString search = f.started.form->findChild<OnlinePanel*>()->BuildSpecificSearchLink();
            const QString partNos = link.section(QStringLiteral("articles="), 1).section(u'&', 0, 0);
            QVERIFY2(search.contains(QStringLiteral("/search/specific/?article=") + partNos), qPrintable(search));
            QVERIFY(partNos.contains(u','));
        }
        // The copy item copied the same code.
        QCOMPARE(DecodeQrPicture(QGuiApplication::clipboard()->image()), link);
    }

    // An additional product's datasheet is its own link: the button's copy-link item, its QR
    // code and its send items give that link, and the button still opens it afterwards.
    void additionalProductKeepsItsDatasheet() {
        if (!HaveTool(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
        LinkForm f;
        QVERIFY(f.Start());
        const QString own = QStringLiteral("https://sheets.example.org/ours/valve-7.pdf?v=2&lang=de");
        TProductNode* row = f.started.form->Shown().FocusedRow();
        QVERIFY(row);
        row->Data.Kind = QStringLiteral("A");
        row->Data.DatasheetLink = own;
        f.started.form->ShowProductDetails(false);
        ProgramClipboard& clipboard = f.started.State().Clipboard;

        QVERIFY(f.Choose(QStringLiteral("BtnDataSheet"), {QStringLiteral("CopyLinkDataSheet")}));
        QCOMPARE(clipboard.LastText().trimmed(), own);
        QVERIFY(f.Choose(QStringLiteral("BtnDataSheet"),
                         {QStringLiteral("QRCodeDataSheetMain"), QStringLiteral("QRCopyDataSheet")}));
        auto* picture =
            f.started.form->findChild<QMenu*>(QStringLiteral("QRCodeDataSheetMain"))->findChild<QLabel*>();
        QVERIFY(picture);
        QCOMPARE(DecodeQrPicture(picture->grab().toImage()), own);
        QCOMPARE(DecodeQrPicture(QGuiApplication::clipboard()->image()), own);
        QVERIFY(f.Choose(QStringLiteral("BtnDataSheet"), {QStringLiteral("CopyDataSheet")}));
        QVERIFY2(clipboard.LastText().contains(own), qPrintable(clipboard.LastText()));

        QVERIFY(ClickToolButton(f.started.Find<QToolButton>(QStringLiteral("BtnDataSheet"))));
        QCOMPARE(f.launcher->calls, QStringList{QStringLiteral("url:") + own});
    }

    // In fast-type mode the part-number label shows the customer's key; the datasheets are
    // those of the product's part number all the same: the button opens it, the menu's copy-link
    // item and QR code give it, and the download saves it.
    void datasheetOfACustomerKeyedProduct_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("copyLink");
        QTest::addColumn<QStringList>("copyQR");
        QTest::addColumn<QString>("download");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("datasheet") << "BtnDataSheet"
                                   << "/datasheet/100002/"
                                   << "CopyLinkDataSheet"
                                   << QStringList{"QRCodeDataSheetMain", "QRCopyDataSheet"}
                                   << "DownloadDatasheet"
                                   << QByteArray("/gb/en/a/download-document/datasheet/100002/");
        // 100002 has a reliability datasheet here.
        QTest::newRow("reliability datasheet")
            << "BtnRelDataSheet"
            << "/x/reliability-datasheet/100002"
            << "CopyLinkRelDataSheet" << QStringList{"QRCodeRelDataSheetMain", "QRCopyRelDataSheet"}
            << "DownloadRelDatasheet" << QByteArray("/gb/en/x/pdf-reliability-datasheet/100002");
    }
    void datasheetOfACustomerKeyedProduct() {
        QFETCH(QString, button);
        QFETCH(QString, link);
        QFETCH(QString, copyLink);
        QFETCH(QStringList, copyQR);
        QFETCH(QString, download);
        QFETCH(QByteArray, path);
        if (!HaveTool(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
        auto* launcher = new RecordingLauncher;
        StartedMainForm started({}, [launcher](TMainForm& form) { form.State().Launch.reset(launcher); });
        QVERIFY(WriteCustomerKey(started));
        QVERIFY(started.Start());
        started.State().Catalogue.RelDatasheetPartNos.Append(QStringLiteral("100002"));
        // The documents come from a server of the test's own.
        TestHttpServer server;
        server.SetResponse(CannedResponse::Status(404, "Not Found"));
        server.SetResponseForPath(path, CannedResponse::Ok("%PDF-1.4 100002", "application/pdf"));
        started.State().Language.Fields.WebBase = server.Url(QStringLiteral("/"));
        QVERIFY(ShowByCustomerKey(started));

        auto* tool = started.Find<QToolButton>(button);
        QVERIFY(ClickToolButton(tool));
        QCOMPARE(launcher->calls.size(), 1);
        const QString opened = launcher->calls.first().mid(4);
        QVERIFY2(opened.contains(link), qPrintable(opened));
        QVERIFY(ChooseFromDropDown(tool, {copyLink}));
        QCOMPARE(started.State().Clipboard.LastText().trimmed(), opened);
        QVERIFY(ChooseFromDropDown(tool, copyQR));
        QCOMPARE(DecodeQrPicture(QGuiApplication::clipboard()->image()), opened);

        QTemporaryDir folder;
        const QString saved = folder.filePath(QStringLiteral("sheet.pdf"));
        const FileDialogAnswer named(saved, QStringLiteral("&Save"));
        QVERIFY(ChooseFromDropDown(tool, {download}));
        QVERIFY(named.Answered());
        QCOMPARE(ReadFile(saved), QByteArray("%PDF-1.4 100002"));
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
    }

    // The spare-parts and basket buttons open the links their menus copy (and draw). The second
    // ident code goes with the first only while its field is shown: a product whose codes take
    // one line hides the field, which may still hold the code of what was typed before. Both
    // products are configurable and known to the spare-parts catalogue by their codes.
    void buttonAndMenuTakeTheSameCodes_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("copyLink");
        QTest::addColumn<QStringList>("copyQR");
        QTest::addColumn<QString>("partNo");
        QTest::addColumn<bool>("twoLines");
        const QStringList qr{"QRCodeSparePartsMain", "QRCopySpareParts"};
        QTest::newRow("spare parts, second field hidden") << "BtnSpareParts"
                                                          << "CopyLinkSpareParts" << qr << "400007" << false;
        QTest::newRow("spare parts, second field shown") << "BtnSpareParts"
                                                         << "CopyLinkSpareParts" << qr << "100003" << true;
        QTest::newRow("basket, second field hidden")
            << "BtnAdd2Basket"
            << "CopyLinkAdd2Basket" << QStringList() << "400007" << false;
        QTest::newRow("basket, second field shown")
            << "BtnAdd2Basket"
            << "CopyLinkAdd2Basket" << QStringList() << "100003" << true;
    }
    void buttonAndMenuTakeTheSameCodes() {
        QFETCH(QString, button);
        QFETCH(QString, copyLink);
        QFETCH(QStringList, copyQR);
        QFETCH(QString, partNo);
        QFETCH(bool, twoLines);
        if (!HaveTool(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
        auto* launcher = new RecordingLauncher;
        // Every product of the world: the configurable ones too.
        StartedMainForm started([](SettingsStore& store) { WriteSetting(store, Setting::ProductRange, 2); },
                                [launcher](TMainForm& form) { form.State().Launch.reset(launcher); });
        QVERIFY(started.Start());
        QVERIFY(started.form->SearchProduct(partNo, true, false));
        auto* edit2 = started.Find<QLineEdit>(QStringLiteral("EditID2"));
        edit2->setText(QStringLiteral("SECOND"));
        started.form->ShowProductDetails(false);
        QCOMPARE(edit2->isVisible(), twoLines);
        QCOMPARE(edit2->text(), QStringLiteral("SECOND"));

        auto* tool = started.Find<QToolButton>(button);
        QVERIFY(ClickToolButton(tool));
        QCOMPARE(launcher->calls.size(), 1);
        const QString opened = launcher->calls.first().mid(4);
        QCOMPARE(opened.contains(QStringLiteral("SECOND")), twoLines);
        QVERIFY(ChooseFromDropDown(tool, {copyLink}));
        QCOMPARE(started.State().Clipboard.LastText().trimmed(), opened);
        if (!copyQR.isEmpty()) {
            QVERIFY(ChooseFromDropDown(tool, copyQR));
            QCOMPARE(DecodeQrPicture(QGuiApplication::clipboard()->image()), opened);
        }
    }

    // The copy items send caption and link to the clipboard; the copy-link items copy the bare
    // link, not as the program's own write.
    void sendAndCopyLinkItems_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("send");
        QTest::addColumn<QString>("copyLink");
        QTest::addColumn<int>("caption");
        QTest::newRow("datasheet") << "BtnDataSheet"
                                   << "CopyDataSheet"
                                   << "CopyLinkDataSheet" << 18;
        QTest::newRow("manual") << "BtnUserManual"
                                << "CopyUserManual"
                                << "CopyLinkManual" << 29;
        QTest::newRow("spare parts") << "BtnSpareParts"
                                     << "CopySpareParts"
                                     << "CopyLinkSpareParts" << 24;
        QTest::newRow("documentation") << "BtnDocumentation"
                                       << "CopyDocumentation"
                                       << "CopyLinkDocumentation" << 17;
        QTest::newRow("CAD") << "BtnCAD"
                             << "CopyCAD"
                             << "CopyLinkCAD" << 20;
    }
    void sendAndCopyLinkItems() {
        QFETCH(QString, button);
        QFETCH(QString, send);
        QFETCH(QString, copyLink);
        QFETCH(int, caption);
        LinkForm f;
        QVERIFY(f.Start());
        ProgramClipboard& clipboard = f.started.State().Clipboard;
        QVERIFY(f.Choose(button, {send}));
        const TDetailLinks& links = f.Links();
        const QHash<QString, QString> expected = {{QStringLiteral("CopyDataSheet"), links.LnkLabelDatasheet.Link},
                                                  {QStringLiteral("CopyUserManual"), links.LnkLabelManual.Link},
                                                  {QStringLiteral("CopySpareParts"), links.LnkLabelSpareParts.Link},
                                                  {QStringLiteral("CopyDocumentation"), links.LnkLabelDocumentation.Link},
                                                  {QStringLiteral("CopyCAD"), links.LnkLabelCAD.Link}};
        const QString link = expected.value(send);
        QVERIFY(!link.isEmpty());
        QVERIFY2(clipboard.LastText().contains(link), qPrintable(clipboard.LastText()));
        QVERIFY2(clipboard.LastText().contains(f.started.State().ProgramString(caption)), qPrintable(clipboard.LastText()));
        QVERIFY(clipboard.LastHtml().contains(QString(link).replace(u'&', QStringLiteral("&amp;")).toUtf8()));

        QVERIFY(f.Choose(button, {copyLink}));
        QCOMPARE(clipboard.LastText().trimmed(), link);
        QVERIFY(!clipboard.OwnClipboardWrite());
    }

    // The symbol drawing's address comes from the product-information service: a failing
    // service and a missing attribute copy nothing and say why; a name gives its ".dxf".
    void symbolDrawingFromTheService() {
        TestHttpServer server;
        // The symbol's picture, whose right click opens its copy menu, comes from a site of its own.
        TestHttpServer site;
        site.SetResponse(CannedResponse::Ok(EncodedPicture(40, 30), "image/jpeg"));
        StartedMainForm started({}, [](TMainForm& form) {
            form.Photos().SetTransport(std::make_unique<HttpClient>(HttpTimeouts{2000ms, 2000ms}));
        });
        QVERIFY(started.Start());
        started.State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
        started.State().Installation.Services.ApiKey = QStringLiteral("KEY");
        started.State().Language.Fields.WebBase = site.Url(QStringLiteral("/de/"));
        QVERIFY(started.form->SearchProduct(QStringLiteral("100001"), true, false));
        const QString partNo = started.Focused();
        ProgramClipboard& clipboard = started.State().Clipboard;
        clipboard.CopyTextToClipboard(QStringLiteral("before"), true);
        auto* symbol = started.Find<QLabel>(QStringLiteral("Image_SYM"));
        QTRY_VERIFY(!symbol->pixmap().isNull() && symbol->width() > 0);
        const auto chooseDrawing = [symbol] {
            return ChooseFromContextMenu(symbol, QStringLiteral("Copy_SymbolDXF"));
        };

        const QByteArray noAttribute = R"({"data":{"article":{"attributes":{"nodes":[],)"
                                       R"("pageInfo":{"hasNextPage":false,"endCursor":""}}}}})";
        const QList<CannedResponse> failures = {
            CannedResponse::Status(500, "Internal Server Error", "{}"),
            CannedResponse::Ok(R"({"errors":[{"message":"no such article"}]})"),
            CannedResponse::Ok("not json"),
            CannedResponse::Ok(noAttribute)};
        for (const CannedResponse& failure : failures) {
            started.errors.clear();
            server.SetResponse(failure);
            const int requests = server.RequestCount();
            QVERIFY(chooseDrawing());
            QVERIFY(server.RequestCount() > requests);
            QCOMPARE(clipboard.LastText().trimmed(), QStringLiteral("before"));
            QCOMPARE(started.errors.size(), 1);
        }
        QVERIFY2(started.errors.first().contains(partNo), qPrintable(started.errors.first()));

        server.SetResponse(SymbolDrawingAnswer());
        started.errors.clear();
        QVERIFY(chooseDrawing());
        QVERIFY2(clipboard.LastText().trimmed().endsWith(QStringLiteral("/Pictures/DXF/SYM_0815.dxf")),
                 qPrintable(clipboard.LastText()));
        QVERIFY(started.errors.isEmpty());
        QVERIFY(server.LastRequest().body.contains("MYCHAR_3073_01"));
    }

    // A product shown by the customer's key (fast-type mode) asks the service for its symbol
    // drawing by its part number.
    void symbolDrawingOfACustomerKeyedProduct() {
        TestHttpServer server;
        TestHttpServer site;
        site.SetResponse(CannedResponse::Ok(EncodedPicture(40, 30), "image/jpeg"));
        StartedMainForm started({}, [](TMainForm& form) {
            form.Photos().SetTransport(std::make_unique<HttpClient>(HttpTimeouts{2000ms, 2000ms}));
        });
        QVERIFY(WriteCustomerKey(started));
        QVERIFY(started.Start());
        started.State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
        started.State().Installation.Services.ApiKey = QStringLiteral("KEY");
        started.State().Language.Fields.WebBase = site.Url(QStringLiteral("/de/"));
        QVERIFY(ShowByCustomerKey(started));
        server.SetResponse(SymbolDrawingAnswer());
        auto* symbol = started.Find<QLabel>(QStringLiteral("Image_SYM"));
        QTRY_VERIFY(!symbol->pixmap().isNull() && symbol->width() > 0);
        QVERIFY(ChooseFromContextMenu(symbol, QStringLiteral("Copy_SymbolDXF")));
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
        QVERIFY(server.LastRequest().body.contains("100002"));
        QVERIFY2(started.State().Clipboard.LastText().trimmed().endsWith(
                     QStringLiteral("/Pictures/DXF/SYM_0815.dxf")),
                 qPrintable(started.State().Clipboard.LastText()));
    }

    // Several selected rows show the multi-selection's bar (a click on its copy button takes no
    // focus from the field that has it) and the selection's entries of the details menu; one row
    // the product's document entries.
    void detailsMenuAndSelectionBar() {
        LinkForm f;
        QVERIFY(f.Start());
        f.ClickRow(0);
        f.ShowSelectionBar();
        auto* bar = f.started.Find<QToolBar>(QStringLiteral("ToolBarMulitSelect"));
        QVERIFY(bar && !bar->isHidden());
        auto* copyMulti = f.started.Find<QToolButton>(QStringLiteral("BtnCopyAllMulti"));
        QVERIFY(!(copyMulti->focusPolicy() & Qt::ClickFocus));
        QVERIFY(f.started.Find<QToolButton>(QStringLiteral("BtnShowOnline")));

        QStringList shown = f.DetailsMenuItems();
        QVERIFY2(shown.contains(QStringLiteral("DMCompare")), qPrintable(shown.join(u' ')));
        QVERIFY(!shown.contains(QStringLiteral("DMDatasheet")));
        QCOMPARE(f.started.form->Shown().Selection().selectedRows().size(), 2);
        QVERIFY(f.DetailsMenuItems({QStringLiteral("Add2PL")}).contains(QStringLiteral("DMAdd2Partslist1")));

        f.ClickRow(0);
        QVERIFY(bar->isHidden());
        shown = f.DetailsMenuItems();
        QVERIFY(!shown.contains(QStringLiteral("DMCompare")));
        QCOMPARE(shown.contains(QStringLiteral("DMDatasheet")),
                 f.started.State().Details.Controls.BtnDataSheet.Enabled);
        QVERIFY(shown.contains(QStringLiteral("DMCopy")));
    }

    // Column 4 listing alternatives offers them through `CopySub`: each item copies its part
    // number, its type or both; a column of plain values hides `CopySub`.
    void alternativesThroughCopySub() {
        LinkForm f;
        QVERIFY(f.Start());
        ProgramState& state = f.started.State();
        state.Customer.AddInfo.AlternativesInAddInfo4 = true;
        TProductNode* node = f.started.form->Shown().Model().Node(f.started.form->Shown().Model().index(0, 0));
        node->Data.AddInfo[3] = QStringLiteral("0111;A-1;222;B-2");
        f.started.form->findChild<OnlinePanel*>()->ShowAlternatives(node->Data);
        // The column's menu, opened by a click on its label (and its sub-menus on `path`).
        auto* label = f.started.Find(QStringLiteral("Label_Add_Info4"));
        const auto shownItems = [label](const QStringList& path = {}) {
            return ShownItemsOfOpenedMenu([label] { QTest::mouseClick(label, Qt::LeftButton); }, path);
        };
        QVERIFY(shownItems().contains(QStringLiteral("CopySub")));
        const std::pair<const char*, const char*> copies[] = {{"MenuItemCopyPNAlternative1", "0111"},
                                                              {"MenuItemCopyAllAlternative2", "222 B-2"},
                                                              {"MenuItemCopyAlternative2", "B-2"}};
        for (const auto& [name, text] : copies) {
            QVERIFY2(ChooseFromClickedMenu(label, {QStringLiteral("CopySub"), QLatin1String(name)}), name);
            QCOMPARE(state.Clipboard.LastText().trimmed(), QLatin1String(text));
        }
        const QMap<QString, QString> shownInSub = shownItems({QStringLiteral("CopySub")});
        QVERIFY(shownInSub.contains(QStringLiteral("MenuItemCopyPNAlternative1")));
        QVERIFY(!shownInSub.contains(QStringLiteral("MenuItemCopyPNAlternative3")));
        // The CAD comparison's items mark the alternative with arrows, drawn, not an empty box.
        QVERIFY2(shownInSub.value(QStringLiteral("MNUAlternativesCAD1")).endsWith(QStringLiteral("A-1")),
                 qPrintable(shownInSub.value(QStringLiteral("MNUAlternativesCAD1"))));
        QCOMPARE(UndrawableTexts(shownInSub, QApplication::font("QMenu")), QStringList());

        state.Customer.AddInfo.AlternativesInAddInfo4 = false;
        const QMap<QString, QString> plain = shownItems();
        QVERIFY(plain.contains(QStringLiteral("MenuItemCopyAddInfo4")));
        QVERIFY(!plain.contains(QStringLiteral("CopySub")));
    }

    // Outlook items make a mail draft of the caption and link.
    void outlookItemMakesMail() {
        LinkForm f;
        QVERIFY(f.Start());
        QVERIFY(f.Choose(QStringLiteral("BtnDocumentation"), {QStringLiteral("OutlookDocumentation")}));
        const QStringList files = f.launcher->calls.filter(QStringLiteral(".eml"));
        QCOMPARE(files.size(), 1);
        const QByteArray mail = ReadFile(files.first().section(QStringLiteral("file:"), 1));
        QVERIFY(mail.contains("X-Unsent: 1"));
        QVERIFY(f.started.State().Clipboard.LastText().contains(f.Links().LnkLabelDocumentation.Link));
        const QString problems = MailDraftProblems(files.first().section(QStringLiteral("file:"), 1));
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }
};

QTEST_MAIN(TestLinkMenus)
#include "tst_link_menus.moc"
