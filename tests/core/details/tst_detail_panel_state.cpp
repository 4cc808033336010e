// The detail panel's state on the fixture catalogue, without widgets, and the reliability
// datasheet's type mapping on a few reference rows.
#include "core/details/detail_panel_state.h"
#include "core/details/rel_datasheet.h"
#include "support/fixture_catalogue.h"

#include <QTest>

using namespace zembrix;

class TstDetailPanelState : public QObject {
    Q_OBJECT

    TProductList products_;

    TDetailInputs Inputs(const QString& partNo) {
        TDetailInputs in;
        in.Row = partNo.isEmpty() ? nullptr : products_.FindProductByPartNo(partNo);
        in.EditID1 = in.Row ? in.Row->TypeCode : QString();
        in.Texts.CopyWord = QStringLiteral("Copy");
        in.Texts.OutdatedNotice = QStringLiteral("Phased-out");
        in.Texts.SearchFor = QStringLiteral("Search for");
        in.Texts.ShippingDate = QStringLiteral("Shipping date");
        in.Texts.CountryName = QStringLiteral("United States");
        in.Links.Language.WebBase = QStringLiteral("https://www.kavlo.example/");
        in.Links.Language.LangPath = QStringLiteral("us/en");
        in.Links.CampaignInfo = Campaign{"c", "?zbcid=c", "&zbcid=c"};
        in.Links.Services = DefaultServiceConfig();
        in.Links.Products = &products_;
        in.Links.Catalogue = &test::LoadedFixtureCatalogue();
        const TCatalogue& catalogue = test::LoadedFixtureCatalogue();
        in.HasTwoLineIdentCodes = [&catalogue](const QString& p) {
            return catalogue.TwoLineIdentCodes.Contains(p);
        };
        in.IsAppPortalPartNo = [&catalogue](const QString& p) {
            return catalogue.AppPortalPartNos.Contains(p);
        };
        return in;
    }

private Q_SLOTS:
    void initTestCase() {
        TProductListInputs inputs;
        inputs.Range = TProductRange::World;
        inputs.ShowOutdatedProducts = true;
        products_.Build(test::LoadedFixtureCatalogue(), inputs);
    }

    void kinds_data() {
        QTest::addColumn<QString>("partNo");
        QTest::addColumn<quint32>("panelColour");
        QTest::addColumn<bool>("configureShown");
        QTest::addColumn<bool>("xLengthShown");
        QTest::addColumn<bool>("deliveryShown");
        QTest::addColumn<bool>("cadEnabled");
        QTest::newRow("plain") << "100001" << DetailColours::Neutral << false << false << true << true;
        QTest::newRow("stroke") << "100002" << DetailColours::Stroke << false << true << true << true;
        QTest::newRow("configurable, core range")
            << "100003" << DetailColours::CoreRange << true << false << true << true;
        QTest::newRow("XQJ") << "100004" << DetailColours::Neutral << false << false << true << true;
        QTest::newRow("phased out") << "900001" << DetailColours::Neutral << false << false << false << true;
        QTest::newRow("no row") << "" << DetailColours::NoProduct << false << false << false << false;
    }
    void kinds() {
        QFETCH(QString, partNo);
        DetailPanelState s;
        const TDetailInputs in = Inputs(partNo);
        ShowProductDetails(s, in);
        QTEST(s.PanelColour, "panelColour");
        QTEST(s.Controls.BtnConfigure.Visible, "configureShown");
        QTEST(s.Ident.XLengthVisible, "xLengthShown");
        QTEST(s.Controls.BtnDeliveryDate.Visible, "deliveryShown");
        QTEST(s.Controls.BtnCAD.Enabled, "cadEnabled");
        QCOMPARE(s.Captions.DeliveryDate, QStringLiteral("Shipping date [United States]"));
        if (!in.Row) {
            QCOMPARE(s.Links.LabelSearchSP.Caption, QStringLiteral("Search for >< Online"));
            return;
        }
        QCOMPARE(s.LabelPartNo, partNo);
        if (partNo == u"900001") {
            QVERIFY(s.Controls.PanelOutdatedProducts.Visible);
            QVERIFY(s.Links.LabelSearchSP.Link.contains("supportPortalTab=technical_documentation&zbcid=c"));
        }
    }

    // A stroke product shows the type with the stroke and takes the stroke back from it.
    void strokeFromEditX() {
        DetailPanelState s;
        TDetailInputs in = Inputs("100002");
        in.EditX = "25";
        ShowProductDetails(s, in);
        QCOMPARE(s.LabelTypeCode, QStringLiteral("ALPH-10-25-A"));
        QCOMPARE(s.Ident.EditX.value_or("none"), QStringLiteral("25"));
        QVERIFY(!s.Ident.EditID1); // never cleared nor written here
    }

    // The order id of the search survives a shown product; the app portal's caption does not.
    void orderIdSurvives() {
        DetailPanelState s;
        ShowOrderIdButton(s, "C123");
        ShowProductDetails(s, Inputs("100003"));
        QCOMPARE(s.OrderId(), QStringLiteral("C123"));
        QVERIFY(s.Links.LabelAdd2OnlineBasket.Link.contains("ic1_1=C123&xm_1="));
        ShowOrderIdButton(s, {});
        ShowProductDetails(s, Inputs("400007"));
        QCOMPARE(s.TovraneImageIndex, 0);
        QVERIFY(s.OrderId().isEmpty());
    }

    void copyCode() {
        DetailPanelState s;
        TDetailInputs in = Inputs("100001");
        ShowProductDetails(s, in);
        QCOMPARE(s.Captions.ID1CopyCode, QStringLiteral("Copy: 'ALPH-10-25-A'"));
        in.EditID2 = "B";
        ShowProductDetails(s, in);
        QCOMPARE(s.Captions.ID1CopyCode, QStringLiteral("Copy: 'ALPH-10-25-A' 'B'"));
        QVERIFY(!s.Captions.SearchCaption.contains(u'\r'));
    }

    void relDatasheet_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("reduced");
        QTest::addColumn<QString>("partNo");
        QTest::newRow("-S kept") << "KRTB-L-H-1AH2-S"
                                 << "KRTB-L-T-1P3-S"
                                 << "700002";
        QTest::newRow("-D3 loses only -D3") << "KRTB-L-H-1AH2-D3"
                                            << "KRTB-L-T-1P3"
                                            << "700001";
        QTest::newRow("lower case as upper") << "krtb-lk-h-4-d3"
                                             << "KRTB-LK-T-1"
                                             << "700003";
        QTest::newRow("no row") << "KRTB-L-Q-1R3"
                                << "KRTB-L-Q-1P1"
                                << "";
    }
    void relDatasheet() {
        QFETCH(QString, type);
        QFETCH(QString, reduced);
        QFETCH(QString, partNo);
        const QHash<QString, QString> rows{
            {"KRTB-L-T-1P3", "700001"}, {"KRTB-L-T-1P3-S", "700002"}, {"KRTB-LK-T-1", "700003"}};
        TProductNodeData found;
        const auto find = [&](const QString& t) -> const TProductNodeData* {
            found.PartNo = rows.value(t);
            return found.PartNo.isEmpty() ? nullptr : &found;
        };
        const TRelDatasheetRef ref = GetRelDatasheetPartNo(RelDatasheetFamilyPartNo, type, find);
        QCOMPARE(ref.TypeCode, reduced);
        QCOMPARE(ref.PartNo, partNo);
        QVERIFY(GetRelDatasheetPartNo("100001", type, find).PartNo.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstDetailPanelState)
#include "tst_detail_panel_state.moc"
