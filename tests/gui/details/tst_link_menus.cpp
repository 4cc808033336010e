#include "gui/details/online_panel.h"
#include "gui/resultlist/result_list_panel.h"
#include "support/main_form_fixture.h"
#include "support/qr_decode.h"
#include "support/recording_launcher.h"
#include "support/test_http_server.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace zembrix;
using namespace zembrix::test;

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
};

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
        Q_EMIT searchButton->customContextMenuRequested(QPoint(2, 2));
        QTRY_VERIFY(searchMenu->isVisible());
        searchMenu->close();
    }

    // Every QR picture, grabbed from its open menu, decodes to its menu's link; the comparison's
    // parent encodes the site's search of the selection, its picture the comparison.
    void codesDecodeToTheirLinks_data() {
        QTest::addColumn<QString>("parent");
        for (const char* parent : {"QRCodeDataSheetMain", "QRCodeRelDataSheetMain", "QRUserManualMain",
                                   "QRCodeSparePartsMain", "QRAccessoriesMain", "QRDocumentationMain", "QRCADMain",
                                   "QRCompareMultiMain"})
            QTest::newRow(parent) << QString::fromLatin1(parent);
    }
    void codesDecodeToTheirLinks() {
        QFETCH(QString, parent);
        if (!HaveTool(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
        LinkForm f;
        QVERIFY(f.Start());
        auto* sub = f.started.form->findChild<QMenu*>(parent);
        QVERIFY(sub);
        sub->setMinimumWidth(300);
        sub->popup(QPoint(10, 10));
        QTRY_VERIFY(sub->isVisible());
        auto* picture = sub->findChild<QLabel*>();
        QVERIFY(picture && picture->isVisible());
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
        // The copy item copies the same code.
        for (QAction* action : sub->actions())
            if (action->objectName().startsWith(QStringLiteral("QRCopy")))
                action->trigger();
        QCOMPARE(DecodeQrPicture(QGuiApplication::clipboard()->image()), link);
        sub->hide();
    }

    // The copy items send caption and link to the clipboard; the copy-link items copy the bare
    // link, not as the program's own write.
    void sendAndCopyLinkItems_data() {
        QTest::addColumn<QString>("send");
        QTest::addColumn<QString>("copyLink");
        QTest::addColumn<int>("caption");
        QTest::newRow("datasheet") << "CopyDataSheet" << "CopyLinkDataSheet" << 18;
        QTest::newRow("manual") << "CopyUserManual" << "CopyLinkManual" << 29;
        QTest::newRow("spare parts") << "CopySpareParts" << "CopyLinkSpareParts" << 24;
        QTest::newRow("documentation") << "CopyDocumentation" << "CopyLinkDocumentation" << 17;
        QTest::newRow("CAD") << "CopyCAD" << "CopyLinkCAD" << 20;
    }
    void sendAndCopyLinkItems() {
        QFETCH(QString, send);
        QFETCH(QString, copyLink);
        QFETCH(int, caption);
        LinkForm f;
        QVERIFY(f.Start());
        ProgramClipboard& clipboard = f.started.State().Clipboard;
        f.Item(send)->trigger();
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

        f.Item(copyLink)->trigger();
        QCOMPARE(clipboard.LastText().trimmed(), link);
        QVERIFY(!clipboard.OwnClipboardWrite());
    }

    // The symbol drawing's address comes from the product-information service: a failing
    // service and a missing attribute copy nothing and say why; a name gives its ".dxf".
    void symbolDrawingFromTheService() {
        TestHttpServer server;
        StartedMainForm started;
        QVERIFY(started.Start());
        started.State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
        started.State().Installation.Services.ApiKey = QStringLiteral("KEY");
        ShownProduct& shown = started.form->Shown();
        shown.Select(shown.Model().Node(shown.Model().index(0, 0)));
        started.form->ShowProductDetails(false);
        const QString partNo = started.Focused();
        ProgramClipboard& clipboard = started.State().Clipboard;
        clipboard.CopyTextToClipboard(QStringLiteral("before"), true);
        auto* item = started.form->findChild<QAction*>(QStringLiteral("Copy_SymbolDXF"));
        QVERIFY(item);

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
            item->trigger();
            QVERIFY(server.RequestCount() > requests);
            QCOMPARE(clipboard.LastText().trimmed(), QStringLiteral("before"));
            QCOMPARE(started.errors.size(), 1);
        }
        QVERIFY2(started.errors.first().contains(partNo), qPrintable(started.errors.first()));

        server.SetResponse(CannedResponse::Ok(
            R"({"data":{"article":{"attributes":{"nodes":[{"attributeValueMax":null,"attributeValue":null,)"
            R"("attributeValueSequence":0,"classificationCharacteristic":{"name":"MYCHAR_3073_01","order":1,)"
            R"("dataType":"STRING","multiValued":false,"baseUnitId":null,"languageSpecific":{"nodes":[]}},)"
            R"("classificationValue":{"id":1,"uniqueName":"v","languageSpecific":{"nodes":[{"language":"EN",)"
            R"("value":"SYM_0815"}]}},"deviantUnit":null,"deviantUnitMax":null}],)"
            R"("pageInfo":{"hasNextPage":false,"endCursor":""}}}}})"));
        started.errors.clear();
        item->trigger();
        QVERIFY2(clipboard.LastText().trimmed().endsWith(QStringLiteral("/Pictures/DXF/SYM_0815.dxf")),
                 qPrintable(clipboard.LastText()));
        QVERIFY(started.errors.isEmpty());
        QVERIFY(server.LastRequest().body.contains("MYCHAR_3073_01"));
    }

    // Several selected rows show the multi-selection's bar (its copy button takes no focus) and
    // the selection's entries of the details menu; one row the product's document entries.
    void detailsMenuAndSelectionBar() {
        LinkForm f;
        QVERIFY(f.Start());
        ResultListPanel* list = f.started.form->findChild<ResultListPanel*>();
        QVERIFY(list);
        list->ProductListClick();
        auto* bar = f.started.Find<QToolBar>(QStringLiteral("ToolBarMulitSelect"));
        QVERIFY(bar && !bar->isHidden());
        auto* copyMulti = f.started.Find<QToolButton>(QStringLiteral("BtnCopyAllMulti"));
        QCOMPARE(copyMulti->focusPolicy(), Qt::NoFocus);
        QVERIFY(f.started.Find<QToolButton>(QStringLiteral("BtnShowOnline")));

        auto* menu = f.started.form->findChild<QMenu*>(QStringLiteral("PopupMenuDetails"));
        QVERIFY(menu);
        const auto shownItems = [&] {
            menu->popup(QPoint(10, 10));
            QTRY_VERIFY(menu->isVisible());
            menu->hide();
        };
        shownItems();
        QVERIFY(f.Item(QStringLiteral("DMCompare"))->isVisible());
        QVERIFY(!f.Item(QStringLiteral("DMDatasheet"))->isVisible());
        QVERIFY(f.Item(QStringLiteral("DMAdd2Partslist1"))->isVisible());

        ShownProduct& shown = f.started.form->Shown();
        shown.Select(shown.Model().Node(shown.Model().index(0, 0)));
        list->ProductListClick();
        QVERIFY(bar->isHidden());
        shownItems();
        QVERIFY(!f.Item(QStringLiteral("DMCompare"))->isVisible());
        QCOMPARE(f.Item(QStringLiteral("DMDatasheet"))->isVisible(), f.started.State().Details.Controls.BtnDataSheet.Enabled);
        QVERIFY(f.Item(QStringLiteral("DMCopy"))->isVisible());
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
        auto* menu = f.started.form->findChild<QMenu*>(QStringLiteral("PopupMenuCopyAddInfo4"));
        auto* sub = f.started.form->findChild<QMenu*>(QStringLiteral("PopupMenuAlternatives"));
        QVERIFY(menu && sub);
        const auto open = [menu] {
            menu->popup(QPoint(10, 10));
            QTRY_VERIFY(menu->isVisible());
            menu->hide();
        };
        open();
        QVERIFY(sub->menuAction()->isVisible());
        const auto item = [sub](const char* name) -> QAction* {
            for (QAction* action : sub->actions())
                if (action->objectName() == QLatin1String(name))
                    return action;
            return nullptr;
        };
        const std::pair<const char*, const char*> copies[] = {{"MenuItemCopyPNAlternative1", "0111"},
                                                              {"MenuItemCopyAllAlternative2", "222 B-2"},
                                                              {"MenuItemCopyAlternative2", "B-2"}};
        for (const auto& [name, text] : copies) {
            QAction* action = item(name);
            QVERIFY2(action && action->isVisible(), name);
            action->trigger();
            QCOMPARE(state.Clipboard.LastText().trimmed(), QLatin1String(text));
        }
        QVERIFY(!item("MenuItemCopyPNAlternative3")->isVisible());

        state.Customer.AddInfo.AlternativesInAddInfo4 = false;
        open();
        QVERIFY(!sub->menuAction()->isVisible());
    }

    // Outlook items make a mail draft of the caption and link.
    void outlookItemMakesMail() {
        LinkForm f;
        QVERIFY(f.Start());
        f.Item(QStringLiteral("OutlookDocumentation"))->trigger();
        const QStringList files = f.launcher->calls.filter(QStringLiteral(".eml"));
        QCOMPARE(files.size(), 1);
        const QByteArray mail = ReadFile(files.first().section(QStringLiteral("file:"), 1));
        QVERIFY(mail.contains("X-Unsent: 1"));
        QVERIFY(f.started.State().Clipboard.LastText().contains(f.Links().LnkLabelDocumentation.Link));
    }
};

QTEST_MAIN(TestLinkMenus)
#include "tst_link_menus.moc"
