// The configure, check and silent-check roads on a fake main window.
#include "core/base/program_error.h"
#include "core/identification/configure_roads.h"
#include "core/services/cpp_offline.h"
#include "core/services/xml_text.h"
#include "support/fake_offline_configurator.h"

#include <QTest>
#include <functional>
#include <map>

using namespace zembrix;
using namespace zembrix::test;

namespace {

struct Product {
    QString Kind;
    QString TypeCode;
};

// The main window as the roads see it: a catalogue of three products, the edits, the status.
class FakeWindow final : public TConfigureSteps {
public:
    std::map<QString, Product> products{{QStringLiteral("1000"), {QStringLiteral("F"), QStringLiteral("CFG-A")}},
                                        {QStringLiteral("2000"), {QStringLiteral("F"), QStringLiteral("CFG-B")}},
                                        {QStringLiteral("3000"), {QStringLiteral("X"), QStringLiteral("CYL-32-    -P")}}};
    // Ident code 1 values the search finds, and their product.
    std::map<QString, QString> codes{{QStringLiteral("NEW1"), QStringLiteral("2000")}};
    TConfigurePanelState panel;
    bool offline = false;
    int status = 0;
    QString materialInfo = QStringLiteral("<Optimal>1000</Optimal>");
    QStringList materialInfoCalls;
    TConfiguratorOutcome window;
    TConfiguratorCall windowCall;
    bool silentValid = false;
    QString silentItems;
    QStringList silentCalls;
    QStringList searchKeys;
    QStringList log;
    QString message;
    FakeOfflineConfigurator server;

    FakeWindow() { Show(QStringLiteral("1000")); }
    void Show(const QString& partNo) {
        panel.HasFocusedRow = true;
        panel.RowPartNo = panel.PartNo = partNo;
        panel.Kind = products[partNo].Kind;
        panel.RowTypeCode = panel.LabelTypeCode = products[partNo].TypeCode;
    }

    TConfigurePanelState Panel() const override { return panel; }
    bool OfflineSelected() const override { return offline; }
    QString RequestMaterialInfo(const QString& requested, const QString& part1, const QString& part2,
                                bool off) override {
        materialInfoCalls << QStringList{requested, part1, part2, off ? QStringLiteral("offline") : QStringLiteral("online")}.join(u'|');
        return materialInfo;
    }
    TOfflineConfiguratorServer& OfflineServer() override { return server; }
    bool RunOfflineConfigurator(const QString& callXml, QString& itemsXml) override {
        return zembrix::RunOfflineConfigurator(server, callXml, itemsXml);
    }
    TConfiguratorOutcome CallConfiguratorWindow(const TConfiguratorCall& call) override {
        windowCall = call;
        return window;
    }
    bool CallSilentCheck(const QString& code1, const QString& code2, QString& itemsXml) override {
        silentCalls << code1 + u'|' + code2;
        if (silentValid)
            itemsXml = silentItems;
        return silentValid;
    }
    bool SearchProduct(const QString& text, bool showHit, bool keep) override {
        log << QStringLiteral("search %1 %2%3").arg(text).arg(int(showHit)).arg(int(keep));
        QString partNo = text;
        if (codes.count(text))
            partNo = codes[text];
        if (!products.count(partNo))
            return false;
        Show(partNo);
        return true;
    }
    bool ResolveIdentCodes(const QString& text) override {
        log << QStringLiteral("resolve ") + text;
        return false;
    }
    void ShowProductDetails() override {
        log << QStringLiteral("details");
        if (panel.Kind == u"F")
            status = 0; // the detail panel's mark of a configurable row
    }
    void SetIdentCodes(const QString& code1, const QString& code2) override {
        panel.EditID1 = code1;
        panel.EditID2 = code2;
    }
    void SetConfigurationStatus(TConfigurationStatus s) override { status = int(s); }
    void UpdateConfigureButton() override { log << QStringLiteral("button"); }
    void ClearCadParameters() override { log << QStringLiteral("cad cleared"); }
    bool HasSearchKeyWithIdent1(const QString& code1) const override { return searchKeys.contains(code1); }
    void ShowInformation(const QString& caption, const QString& text) override {
        message = caption.isEmpty() ? text : caption + u':' + text;
    }
};

enum class Action { Configure, Check, Silent };

struct Road {
    const char* name;
    Action action;
    std::function<void(FakeWindow&)> setup;
    // What the window shows afterwards: part number, both edits, status, the message (or the
    // error raised).
    QString partNo;
    QString edit1;
    QString edit2;
    int status;
    QString message;
    // What was sent: the window call's product id and codes, the silent check's codes, or the
    // offline call XML's ORDERCODE_01 (whichever the road uses).
    QString sent;
};

QString Sent(const FakeWindow& w) {
    if (!w.windowCall.Address.isEmpty())
        return w.windowCall.Parameters.ProductId + u'|' + w.windowCall.Parameters.IdentCode1 + u'|' +
               w.windowCall.Parameters.IdentCode2;
    if (!w.silentCalls.isEmpty())
        return w.silentCalls.join(u',');
    if (w.server.calls.size() >= 2)
        return w.server.calls[0] + u':' +
               SelectNodeText(QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_01"), w.server.calls[1]);
    return {};
}

void Codes(FakeWindow& w, const QString& id1, const QString& id2, bool id2Visible = true) {
    w.panel.EditID1 = id1;
    w.panel.EditID2 = id2;
    w.panel.EditID2Visible = id2Visible;
}

TConfiguratorOutcome Finished(const QString& productId, const QString& code1, const QString& code2) {
    return {true, {productId, code1, code2}};
}

const std::vector<Road>& Roads() {
    static const std::vector<Road> roads{
        // --- Online: the configurator window
        {"online other product", Action::Configure,
         [](FakeWindow& w) { Codes(w, "A1", "B1"); w.window = Finished("2000", "NEW1", "NEW2"); },
         "2000", "NEW1", "NEW2", 1, "", "1000|A1|B1"},
        {"online other product not found", Action::Configure,
         [](FakeWindow& w) { Codes(w, "A1", "B1"); w.window = Finished("9999", "ZZ1", "ZZ2"); },
         "1000", "A1", "B1", 0, "", "1000|A1|B1"},
        {"online same product", Action::Configure,
         [](FakeWindow& w) {
             Codes(w, "A1", "B1");
             w.materialInfo = "<Optimal>0001000</Optimal>";
             w.window = Finished("1000", "A2", "B2");
         },
         "1000", "A2", "B2", 1, "", "1000|A1|B1"},
        {"online search-key panel, key found", Action::Configure,
         [](FakeWindow& w) {
             Codes(w, "A1", "B1");
             w.panel.SearchKeyPanelVisible = true;
             w.searchKeys << "NEW1";
             w.window = Finished("1000", "NEW1", "B2");
         },
         "2000", "NEW1", "B2", 1, "", "1000|A1|B1"},
        {"online cancelled", Action::Configure,
         [](FakeWindow& w) { Codes(w, "A1", "B1"); w.status = 2; w.window = {}; },
         "1000", "A1", "B1", 2, "", "1000|A1|B1"},
        {"online without code 1", Action::Configure,
         [](FakeWindow& w) { Codes(w, "A1", "B1"); w.status = 2; w.window = Finished("", "", ""); },
         "1000", "A1", "B1", 2, NoConfigurationMessage(), "1000|A1|B1"},
        {"online hidden ident code 2", Action::Configure,
         [](FakeWindow& w) { Codes(w, "A1", "HIDDEN", false); w.materialInfo = "<Optimal>1000</Optimal>"; },
         "1000", "A1", "HIDDEN", 0, "", "1000|A1|"},
        {"online KMWG-EX", Action::Configure,
         [](FakeWindow& w) { Codes(w, "KMWG-EX", ""); w.materialInfo = "<Optimal>1000</Optimal>"; },
         "1000", "KMWG-EX", "", 0, "", "1000|KMWG-R-B1-S+EX2|"},
        {"online longer KMWG-EX", Action::Configure,
         [](FakeWindow& w) { Codes(w, "KMWG-EX1", ""); w.materialInfo = "<Optimal>1000</Optimal>"; },
         "1000", "KMWG-EX1", "", 0, "", "1000|KMWG-EX1|"},
        {"online ERROR blanks codes", Action::Configure,
         [](FakeWindow& w) { Codes(w, "A1", "B1"); w.materialInfo = "ERROR"; },
         "1000", "A1", "B1", 0, "", "1000||"},
        {"online ERROR keeps an order id", Action::Configure,
         [](FakeWindow& w) { Codes(w, "C12345", ""); w.materialInfo = "ERROR"; },
         "1000", "C12345", "", 0, "", "1000|C12345|"},
        // --- Offline: the configurator server
        {"offline finished", Action::Configure,
         [](FakeWindow& w) {
             w.offline = true;
             Codes(w, "A1", "");
             w.materialInfo = "<Optimal>1000</Optimal><Part1>P1</Part1><Part2></Part2>";
             w.server.answer = OfflineAnswer(0, Items("2000", "N1", "N2"));
         },
         "2000", "N1", "N2", 1, "", "Configure:P1"},
        {"offline cancelled", Action::Configure,
         [](FakeWindow& w) { w.offline = true; Codes(w, "A1", ""); w.server.answer = OfflineAnswer(1, {}); },
         "1000", "A1", "", 0, "", "Configure:"},
        {"offline without code 1", Action::Configure,
         [](FakeWindow& w) { w.offline = true; Codes(w, "A1", ""); w.server.answer = OfflineAnswer(0, QString()); },
         "1000", "A1", "", 0, NoConfigurationMessage(), "Configure:"},
        {"offline error", Action::Configure,
         [](FakeWindow& w) { w.offline = true; Codes(w, "A1", ""); w.server.answer = OfflineAnswer(2, {}); },
         "1000", "A1", "", 0, "error:Unexpected error during configuration: m", "Configure:"},
        {"offline status 3", Action::Configure,
         [](FakeWindow& w) { w.offline = true; Codes(w, "A1", ""); w.server.answer = OfflineAnswer(3, {}); },
         "1000", "A1", "", 0, "error:Unexpected status during configuration: 3", "Configure:"},
        {"offline code 1 cleaned, no look-up when long", Action::Configure,
         [](FakeWindow& w) {
             w.offline = true;
             Codes(w, "ABCD...-EFGH...IJ   KLMNOP", "");
             w.server.answer = OfflineAnswer(1, {});
         },
         "1000", "ABCD...-EFGH...IJ   KLMNOP", "", 0, "", "Configure:ABCDEFGHIJKLMNOP"},
        // --- Silent check and the check button
        {"silent valid", Action::Silent,
         [](FakeWindow& w) { Codes(w, " A1 ", "B1"); w.silentValid = true; w.silentItems = Items("1000", "A9", "B9"); },
         "1000", "A9", "B9", 1, "", "A1|B1"},
        {"silent valid without codes", Action::Silent,
         [](FakeWindow& w) { Codes(w, "A1", "B1"); w.silentValid = true; w.silentItems = "<Items/>"; },
         "1000", "A1", "B1", 1, "", "A1|B1"},
        {"silent rejected", Action::Silent, [](FakeWindow& w) { Codes(w, "A1", "B1"); },
         "1000", "A1", "B1", 2, "", "A1|B1"},
        {"silent kind X", Action::Silent,
         [](FakeWindow& w) { w.Show("3000"); w.panel.EditX = "50"; w.silentValid = true; w.silentItems = "<Items/>"; },
         "3000", "", "", 1, "", "CYL-32-50-P|"},
        {"silent offline", Action::Silent,
         [](FakeWindow& w) {
             w.offline = true;
             Codes(w, "A1", "");
             w.server.answer = OfflineAnswer(3, {});
         },
         "1000", "A1", "", 2, "", "ConfigureSilent:A1"},
        {"check switched", Action::Check,
         [](FakeWindow& w) { Codes(w, "A1", "B1"); w.silentValid = true; w.silentItems = Items("2000", "A2", "B2"); },
         "2000", "A2", "B2", 1, "PartNo:✖ 1000 - A1  B1\r\n✔ 2000 - A2  B2", "A1|B1"},
        {"check new codes", Action::Check,
         [](FakeWindow& w) { Codes(w, "A1", "B1"); w.silentValid = true; w.silentItems = Items("1000", "A2", "B1"); },
         "1000", "A2", "B1", 1, "Type:✖ 1000\r\nA1  B1\r\n\r\n✔ 1000\r\nA2  B1", "A1|B1"},
        {"check unchanged", Action::Check,
         [](FakeWindow& w) { Codes(w, "A1", "B1"); w.silentValid = true; w.silentItems = Items("1000", "A1", "B1"); },
         "1000", "A1", "B1", 1, "", "A1|B1"},
        {"check offline finds the variant", Action::Check,
         [](FakeWindow& w) {
             w.offline = true;
             Codes(w, "A1", "");
             w.materialInfo = "<Optimal>7777</Optimal><Variant>0002000</Variant>";
             w.server.answer = OfflineAnswer(0, Items("2000", "A1", ""));
         },
         "2000", "A1", "", 1, "", "ConfigureSilent:A1"},
        {"check without part number", Action::Check, [](FakeWindow& w) { Codes(w, "A1", ""); w.panel.PartNo.clear(); },
         "", "A1", "", 2, "", ""},
    };
    return roads;
}

} // namespace

class TestConfigureRoads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roads_data() {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < Roads().size(); ++i)
            QTest::newRow(Roads()[i].name) << int(i);
    }
    void roads() {
        QFETCH(int, index);
        const Road& road = Roads()[size_t(index)];
        FakeWindow w;
        road.setup(w);
        TConfigureContext context;
        context.WebBase = QStringLiteral("https://site.example/");
        context.SiteLocale = QStringLiteral("de_at");
        context.LangPath = QStringLiteral("at/de");
        context.PartNoColumnCaption = QStringLiteral("PartNo");
        context.TypeColumnCaption = QStringLiteral("Type");
        try {
            switch (road.action) {
            case Action::Configure: BtnConfigureClick(context, w); break;
            case Action::Check: BtnCheckConfigurationClick(context, w); break;
            case Action::Silent: CheckConfigurationSilent(context, w); break;
            }
        } catch (const EProgramError& e) {
            w.message = QStringLiteral("error:") + e.Message();
        }
        QCOMPARE(w.panel.PartNo, road.partNo);
        QCOMPARE(w.panel.EditID1, road.edit1);
        QCOMPARE(w.panel.EditID2, road.edit2);
        QCOMPARE(w.status, road.status);
        QCOMPARE(w.message, road.message);
        QCOMPARE(Sent(w), road.sent);
    }

    void onlineCallNamesThePage() {
        FakeWindow w;
        Codes(w, "A1", "B1");
        TConfigureContext context{{}, "https://site.example/", "de_at", "at/de", {}, {}, {}};
        BtnConfigureClick(context, w);
        QCOMPARE(w.windowCall.Address, QStringLiteral("https://site.example/cfp/KavloCSL/KavloCSL"));
        QCOMPARE(w.windowCall.Parameters.KxbUrlBase, QStringLiteral("/cat/de_at/"));
        QCOMPARE(w.windowCall.Parameters.Language, QStringLiteral("DE"));
        QCOMPARE(w.windowCall.Parameters.Country, QStringLiteral("AT"));
        QCOMPARE(w.windowCall.Parameters.SalesOrg, QString());
        QCOMPARE(w.windowCall.Parameters.CallerId, QStringLiteral("BSK"));
        QCOMPARE(w.log.first(), QStringLiteral("cad cleared"));
        QCOMPARE(w.materialInfoCalls, QStringList{"|A1|B1|online"});
    }

    void offlineCallXmlCarriesOver() {
        FakeWindow w;
        w.offline = true;
        Codes(w, "A1", "B1");
        w.materialInfo = "<Optimal>0001000</Optimal><Part1>P1</Part1><Part2>P2</Part2>";
        w.server.answer = OfflineAnswer(1, {});
        TConfigureContext context;
        context.LangPath = QStringLiteral("at/de");
        BtnConfigureClick(context, w);
        QCOMPARE(w.materialInfoCalls, QStringList{"1000|A1|B1|offline"});
        const QString xml = context.OfflineCallXml;
        QVERIFY(!xml.startsWith(QLatin1String("<?xml")));
        QCOMPARE(SelectNodeText("/Y25VPC_EXT_CONF_CALL/SD_ITEM/HEADMATNO", xml), QStringLiteral("1000"));
        QCOMPARE(SelectNodeText("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_02", xml), QStringLiteral("P2"));
        QCOMPARE(SelectNodeText("/Y25VPC_EXT_CONF_CALL/SY_INFOS/COUNTRY", xml), QStringLiteral("at"));
        QCOMPARE(SelectNodeText("/Y25VPC_EXT_CONF_CALL/SY_INFOS/LANGUAGE_GUI", xml), QStringLiteral("de"));
        // The next build starts from this one: what the fields do not touch stays.
        const QString next = BuildOfflineCallXml(xml, {}, "KMWG-EX", {}, "de/de");
        QCOMPARE(SelectNodeText("/Y25VPC_EXT_CONF_CALL/SY_INFOS/CALLERID", next), QStringLiteral("ZBP_OFF"));
        QCOMPARE(SelectNodeText("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_01", next), QStringLiteral("KMWG-R-B1-S+EX2"));
        QVERIFY(!next.contains(QLatin1String("HEADMATNO")));
    }

    void configureButtonCaption_data() {
        QTest::addColumn<QString>("id1");
        QTest::addColumn<QString>("id2");
        QTest::addColumn<bool>("id2Visible");
        QTest::addColumn<QString>("caption");
        QTest::newRow("both codes") << "A1" << "B1" << true << "Configure A1|B1";
        QTest::newRow("hidden code 2") << "A1" << "B1" << false << "Configure A1";
        QTest::newRow("empty code 2") << "A1" << "" << true << "Configure A1";
        QTest::newRow("integer code 1") << "12345" << "" << true << "Configure CFG-A";
    }
    void configureButtonCaption() {
        QFETCH(QString, id1);
        QFETCH(QString, id2);
        QFETCH(bool, id2Visible);
        QFETCH(QString, caption);
        TConfigurePanelState panel;
        panel.EditID1 = id1;
        panel.EditID2 = id2;
        panel.EditID2Visible = id2Visible;
        panel.LabelTypeCode = QStringLiteral("CFG-A");
        QCOMPARE(ConfigureButtonCaption(QStringLiteral("Configure"), panel), caption);
    }
};

QTEST_GUILESS_MAIN(TestConfigureRoads)
#include "tst_configure_roads.moc"
