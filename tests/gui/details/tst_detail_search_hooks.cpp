// The search's calls into the detail panel, in the whole window: a product key typed into the
// search field and answered by the spare-parts backend (a real HTTP server on 127.0.0.1), an
// order id that stays on the app-portal button while a product is shown, and an edited stroke.
#include "core/details/detail_panel_state.h"
#include "core/services/http_client.h"
#include "core/settings/value_table.h"
#include "gui/controls/lnk_label.h"
#include "support/main_form_fixture.h"
#include "support/test_http_server.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

const QString Key = QStringLiteral("3F7K9M2P4QQ"); // a product key with a valid check character

// A started main window whose site base and service gateway are the test server; its search
// gives up after a short deadline.
struct HookForm {
    TestHttpServer server;
    StartedMainForm started{
        [](SettingsStore& store) { WriteSetting(store, Setting::ProductRange, 2); },
        [](TMainForm& form) {
            form.SetSearchTransport(std::make_unique<HttpClient>(HttpTimeouts{2000ms, 1500ms}));
        }};

    bool Start() {
        if (!started.Start())
            return false;
        started.State().Language.Fields.WebBase = server.Url(QStringLiteral("/"));
        started.State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/"));
        return true;
    }
    QLineEdit* Edit(const char* name) const { return started.Find<QLineEdit>(QLatin1String(name)); }
    QString Text(const char* name) const { return started.Find<QLabel>(QLatin1String(name))->text(); }
    QString Link(const char* name) const { return started.Find<TLnkLabel>(QLatin1String(name))->Link(); }
    QWidget* Widget(const char* name) const { return started.Find(QLatin1String(name)); }
    // Types into a field as the user does: every key stroke is handled.
    void Type(const char* field, const QString& text) const {
        QLineEdit* edit = Edit(field);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    const DetailPanelState& Details() const { return started.State().Details; }
};

QString QueryValue(const QString& link, const QString& key) {
    return QUrlQuery(QUrl(link)).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

class TestDetailSearchHooks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The backend's answer to a typed product key decides the panel: its product with the key's
    // links, or the not-found state.
    void productKey_data() {
        QTest::addColumn<int>("status"); // 0: the backend never answers
        QTest::addColumn<QByteArray>("backend");
        QTest::addColumn<QByteArray>("materialInfo");
        QTest::addColumn<QString>("manual"); // the support-portal link's path and query; empty: not found
        QTest::newRow("found, part number")
            << 200 << ProductKeyBackendAnswer("8047915", "100003", "") << QByteArray()
            << "/a/8047915/?tab=SUPPORT_PORTAL&jumpToAnchor=true&supportPortalTab=technical_documentation";
        QTest::newRow("found, ident codes")
            << 200 << ProductKeyBackendAnswer("8047915", "VTUG-10-BB", "AB-5")
            << QByteArray("<Envelope><Response><Optimal>100003</Optimal><Part1>VTUG-10-BB</Part1>"
                          "<Part2>AB-5</Part2></Response></Envelope>")
            << "/a/8047915/?identCode1=VTUG-10-BB&identCode2=AB-5&tab=SUPPORT_PORTAL&jumpToAnchor=true"
               "&supportPortalTab=technical_documentation";
        QTest::newRow("no part number")
            << 200 << ProductKeyBackendAnswer("", "100003", "") << QByteArray() << "";
        QTest::newRow("404") << 404 << QByteArray() << QByteArray() << "";
        QTest::newRow("time-out") << 0 << QByteArray() << QByteArray() << "";
    }
    void productKey() {
        QFETCH(int, status);
        QFETCH(QByteArray, backend);
        QFETCH(QByteArray, materialInfo);
        QFETCH(QString, manual);
        HookForm form;
        QVERIFY(form.Start());
        // A product shown first, so that the not-found state has something to take away.
        form.Type("EditID1", QStringLiteral("100001"));
        QCOMPARE(form.Text("LabelPartNo"), QStringLiteral("100001"));

        if (status == 0)
            form.server.QueueResponse(CannedResponse::Never());
        else if (status == 200)
            form.server.QueueResponse(CannedResponse::Ok(backend, "text/xml"));
        else
            form.server.QueueResponse(CannedResponse::Status(status, "Not Found"));
        if (!materialInfo.isEmpty())
            form.server.QueueResponse(CannedResponse::Ok(materialInfo, "application/xml"));
        form.server.ClearRequests();
        form.Type("EditID1", Key);

        const RecordedRequest request = form.server.Requests().value(0);
        QCOMPARE(request.path, QByteArray("/spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml"));
        QCOMPARE(request.query, "item1=" + Key.toLatin1());
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(form.started.errors.isEmpty()); // the lookup fails silently

        // Either way the key's online search: the support portal and the spare-parts catalogue.
        const QString language = form.started.State().Language.Fields.LangPath;
        const QString campaign = form.started.State().CampaignInfo.SuffixAmp;
        const QString base = form.server.Url(QStringLiteral("/"));
        QVERIFY(form.Text("LabelSearchSP")
                    .endsWith(QStringLiteral(" Product Key >") + Key + QStringLiteral("< Online")));
        QCOMPARE(form.Link("LabelSearchSP"),
                 base + language + QStringLiteral("/search/?text=") + Key +
                     QStringLiteral("&tab=DOWNLOADS&supportPortalTab=technical_documentation") + campaign);
        QCOMPARE(QueryValue(form.Link("LnkLabelSpareParts"), QStringLiteral("search")), Key);
        QVERIFY(form.Details().Captions.CopyOnlineSearchFor.startsWith(form.Text("LabelSearchSP") +
                                                                       QStringLiteral(" -> ")));
        QVERIFY(form.Widget("BtnSpareParts")->isEnabled());

        if (!manual.isEmpty()) {
            QCOMPARE(form.started.Focused(), QStringLiteral("100003"));
            QCOMPARE(form.Text("LabelPartNo"), QStringLiteral("100003"));
            QVERIFY(form.Widget("BtnDocumentation")->isEnabled());
            QCOMPARE(form.Link("LnkLabelManual"), base + language + manual + campaign);
            return;
        }
        // The not-found state: no product, the key's search offered, its fields marked.
        QVERIFY(form.Text("LabelPartNo").isEmpty());
        QVERIFY(form.Text("LabelTypeCode").isEmpty());
        QVERIFY(form.Text("LabelDESCRIPTION").isEmpty());
        QVERIFY(form.Widget("LabelSearchSP")->isVisible());
        QVERIFY(!form.Widget("BtnDocumentation")->isEnabled());
        QVERIFY(!form.Widget("BtnCAD")->isEnabled());
        QVERIFY(form.Widget("BtnDeliveryDate")->isHidden());
        QVERIFY(form.Widget("ToolBarMain")->isHidden());
        QVERIFY(form.Widget("BtnTovrane")->isHidden());
        QVERIFY(form.Edit("EditID2")->isHidden());
        QCOMPARE(form.Edit("EditID1")->palette().color(QPalette::Base), QColor(0xF2, 0xF8, 0xFC));
        QVERIFY(form.Details().Captions.SearchCaption.endsWith(QStringLiteral(" (Support Portal):\n") + Key));
    }

    // An order id that names a material number only stays on the app-portal button while its
    // product is shown; links of that product carry the order id. Typing takes it away.
    void orderIdSurvivesAShownProduct() {
        HookForm form;
        QVERIFY(form.Start());
        form.server.QueueResponse(CannedResponse::Ok(
            R"({"STATUS":"TRUE","ITEMSXML":"<Items><Item_Kavlo><MatNo>100003</MatNo></Item_Kavlo></Items>"})"));
        form.Type("EditID1", QStringLiteral("C9081-5"));
        QTest::keyClick(form.Edit("EditID1"), Qt::Key_Return);
        QCOMPARE(form.Edit("EditID1")->text(), QStringLiteral("100003"));
        auto* tovrane = form.started.Find<QToolButton>(QStringLiteral("BtnTovrane"));
        QVERIFY(tovrane->isVisible());
        QCOMPARE(tovrane->text(), QStringLiteral("C9081-5"));

        QVERIFY(form.started.form->SearchProduct(QStringLiteral("100003"), true, false));
        QCOMPARE(form.Text("LabelPartNo"), QStringLiteral("100003"));
        QVERIFY(tovrane->isVisible());
        QCOMPARE(tovrane->text(), QStringLiteral("C9081-5"));
        QCOMPARE(form.Details().OrderId(), QStringLiteral("C9081-5"));
        const QString basket = form.Link("LabelAdd2OnlineBasket");
        QCOMPARE(QueryValue(basket, QStringLiteral("ic1_1")), QStringLiteral("C9081-5"));
        QVERIFY(!QUrlQuery(QUrl(basket)).hasQueryItem(QStringLiteral("ic2_1")));
        QCOMPARE(QueryValue(form.Link("LnkLabelManual"), QStringLiteral("text")), QStringLiteral("C9081-5"));

        form.Type("EditID1", QStringLiteral("100001"));
        QCOMPARE(form.Text("LabelPartNo"), QStringLiteral("100001"));
        QVERIFY(tovrane->isHidden());
        QVERIFY(form.Details().OrderId().isEmpty());
    }

    // An edited stroke: the shown type and the search field follow at once.
    void strokeEdit() {
        HookForm form;
        QVERIFY(form.Start());
        form.Type("EditID1", QStringLiteral("100002"));
        QCOMPARE(form.Text("LabelPartNo"), QStringLiteral("100002"));
        QVERIFY(form.Widget("Panel_XLength")->isVisible());
        form.Type("Edit_X", QStringLiteral("40"));
        QCOMPARE(form.Text("LabelTypeCode"), QStringLiteral("ALPH-10-40-A"));
        QCOMPARE(form.Details().LabelTypeCode, QStringLiteral("ALPH-10-40-A"));
        QCOMPARE(form.Edit("EditID1")->text(), QStringLiteral("ALPH-10-40-A"));
        QCOMPARE(form.server.RequestCount(), 0);
    }
};

QTEST_MAIN(TestDetailSearchHooks)
#include "tst_detail_search_hooks.moc"
