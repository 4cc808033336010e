// The detail panel's state on the fixture catalogue, without widgets, and the reliability
// datasheet's type mapping on a few reference rows.
#include "core/details/detail_panel_state.h"
#include "core/details/rel_datasheet.h"
#include "support/fixture_catalogue.h"

#include <QTest>

using namespace zembrix;

// The product list is filled once and then only read. Each test makes its own inputs and its own
// DetailPanelState, so the tests do not depend on their order.
class TstDetailPanelState : public QObject {
    Q_OBJECT

    TProductList products_;

    // Builds the inputs for one part number, with fixed texts and links. An empty part number
    // gives a null Row and an empty EditID1; otherwise EditID1 starts as the row's own type code.
    // Row points into products_, so the inputs must not outlive the test object. Tests overwrite
    // single fields afterwards.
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
        // The same campaign is given in two forms, one to open a query and one to continue it.
        // Links that already have a query, such as the search link, are expected to end in
        // &zbcid=c.
        in.Links.CampaignInfo = Campaign{"c", "?zbcid=c", "&zbcid=c"};
        in.Links.Services = DefaultServiceConfig();
        in.Links.Products = &products_;
        in.Links.Catalogue = &test::LoadedFixtureCatalogue();
        const TCatalogue& catalogue = test::LoadedFixtureCatalogue();
        // Capturing the local reference by reference binds to the catalogue object itself, not to
        // the local name, so both callbacks stay usable after Inputs has returned.
        in.HasTwoLineIdentCodes = [&catalogue](const QString& p) {
            return catalogue.TwoLineIdentCodes.Contains(p);
        };
        in.IsAppPortalPartNo = [&catalogue](const QString& p) {
            return catalogue.AppPortalPartNos.Contains(p);
        };
        return in;
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test. Without it the list would be empty, and
    // Inputs would find no row for any part number.
    void initTestCase() {
        test::BuildAllRows(products_, test::LoadedFixtureCatalogue());
    }

    // Qt Test pairs this with kinds() by name: kinds() runs once for each row added here, and
    // QFETCH and QTEST read the columns by their names.
    void kinds_data() {
        QTest::addColumn<QString>("partNo");
        QTest::addColumn<quint32>("panelColour");
        QTest::addColumn<bool>("configureShown");
        QTest::addColumn<bool>("xLengthShown");
        QTest::addColumn<bool>("deliveryShown");
        QTest::addColumn<bool>("cadEnabled");
        QTest::addColumn<bool>("id2Shown");
        QTest::newRow("plain") << "100001" << DetailColours::Neutral << false << false << true << true
                               << false;
        QTest::newRow("stroke") << "100002" << DetailColours::Stroke << false << true << true << true
                                << false;
        // This product is configurable and in the core range at once. The core range decides the
        // colour, while the configure button is still shown.
        QTest::newRow("configurable, two-line, core range")
            << "100003" << DetailColours::CoreRange << true << false << true << true << true;
        QTest::newRow("configurable, one line")
            << "400007" << DetailColours::Configurable << true << false << true << true << false;
        QTest::newRow("XQJ") << "100004" << DetailColours::Neutral << false << false << true << true << false;
        // A phased-out product loses the delivery date button but keeps its CAD button and the
        // neutral colour.
        QTest::newRow("phased out") << "900001" << DetailColours::Neutral << false << false << false << true
                                    << false;
        // Without a product the second code field is shown, whereas a found one-line product hides
        // it.
        QTest::newRow("no row") << "" << DetailColours::NoProduct << false << false << false << false << true;
    }
    void kinds() {
        QFETCH(QString, partNo);
        DetailPanelState s;
        TDetailInputs in = Inputs(partNo);
        // A second code left in the field shows it only for the two-line part numbers.
        in.EditID2 = QStringLiteral("AB-5");
        ShowProductDetails(s, in);
        // QTEST compares the value with the column of that name in the current row, so these
        // columns need no QFETCH.
        QTEST(s.PanelColour, "panelColour");
        QTEST(s.Ident.EditID2Visible, "id2Shown");
        QTEST(s.Controls.BtnConfigure.Visible, "configureShown");
        QTEST(s.Ident.XLengthVisible, "xLengthShown");
        QTEST(s.Controls.BtnDeliveryDate.Visible, "deliveryShown");
        QTEST(s.Controls.BtnCAD.Enabled, "cadEnabled");
        // This holds in each row, even without a product: with no customer number the caption
        // falls back to the country.
        QCOMPARE(s.Captions.DeliveryDate, QStringLiteral("Shipping date [United States]"));
        if (!in.Row) {
            // No type code stands between the > and the <, although EditID2 still holds AB-5.
            QCOMPARE(s.Links.LabelSearchSP.Caption, QStringLiteral("Search for >< Online"));
            // No product: both ident-code fields shown, marked as not found.
            QCOMPARE(s.Ident.EditIDColour, DetailColours::NoProduct);
            return;
        }
        QCOMPARE(s.LabelPartNo, partNo);
        if (partNo == u"900001") {
            QVERIFY(s.Controls.PanelOutdatedProducts.Visible);
            QVERIFY(s.Links.LabelSearchSP.Link.contains("supportPortalTab=technical_documentation&zbcid=c"));
        }
    }

    // An additional product: its group's colours and caption, its own links where it has them.
    void additionalProduct_data() {
        // The flag decides both what the hand-made row contains and which group of expectations
        // applies: its own addresses, or the fallbacks of its group and the web search.
        QTest::addColumn<bool>("ownLinks");
        QTest::newRow("picture and links") << true;
        QTest::newRow("neither") << false;
    }
    void additionalProduct() {
        QFETCH(bool, ownLinks);
        TProductNodeData row;
        row.PartNo = "-A1";
        row.Kind = "A";
        row.PackingUnit = "1";
        // The first tree id, 9001, is expected to lead to group entry 1, the index at which the
        // caption and both colours are set below.
        row.TreeIds[0] = 9001;
        if (ownLinks) {
            row.PictureId = "https://own.example/pics/v 1.png";
            row.DatasheetLink = "https://own.example/ds.pdf";
            row.CatalogPdf = "https://own.example/cat.pdf";
            row.SymbolId = "https://own.example/manual.pdf";
        }
        // Inputs({}) leaves Row null and EditID1 empty, so both are set by hand. Row then points
        // to the local variable, which has to live until ShowProductDetails has returned.
        TDetailInputs in = Inputs({});
        in.Row = &row;
        in.EditID1 = "A b";
        in.Groups.Captions[1] = "Own valves";
        in.Groups.LegendColours[1] = 0x00AA0000;
        in.Groups.NoticeColours[1] = 0x000000BB;
        DetailPanelState s;
        ShowProductDetails(s, in);
        // The group's legend colour is used twice, for the panel and for the font of the notice;
        // the notice colour fills the notice behind it.
        QCOMPARE(s.PanelColour, 0x00AA0000u);
        QCOMPARE(s.Notice.Colour, 0x000000BBu);
        QCOMPARE(s.Notice.FontColour, 0x00AA0000u);
        QVERIFY(s.Controls.PanelOutdatedProducts.Visible);
        // These controls are off or hidden in both cases, so the row's own links do not bring them
        // back.
        QVERIFY(!s.Controls.BtnCAD.Enabled && !s.Controls.BtnSpareParts.Enabled);
        QVERIFY(!s.Controls.BtnDeliveryDate.Visible && !s.Controls.QuickDatasheet.Visible);
        // Each of the three buttons depends on whether the row has an address of its own: the
        // datasheet, the catalogue PDF and, held in SymbolId, the manual.
        QCOMPARE(s.Controls.BtnDataSheet.Enabled, ownLinks);
        QCOMPARE(s.Controls.BtnDocumentation.Enabled, ownLinks);
        QCOMPARE(s.Controls.BtnUserManual.Enabled, ownLinks);
        if (ownLinks) {
            // The notice shows the last part of the picture's address: .../pics/v 1.png gives "v
            // 1.png", with the blank left as it is.
            QCOMPARE(s.Notice.Text, QStringLiteral("v 1.png"));
            QCOMPARE(s.Links.LabelSearchSP.Link, row.PictureId);
            QCOMPARE(s.Links.LnkLabelDatasheet.Link, row.DatasheetLink);
            QCOMPARE(s.Links.LnkLabelDocumentation.Link, row.CatalogPdf);
            QCOMPARE(s.Links.LnkLabelManual.Link, row.SymbolId);
        } else {
            // Without a picture the group's caption is the notice, with six blanks on either side.
            QCOMPARE(s.Notice.Text, QStringLiteral("      Own valves      "));
            // The search link is built from the typed code, and its blank becomes a plus sign: "A
            // b" gives text=A+b.
            QCOMPARE(s.Links.LabelSearchSP.Link,
                     QStringLiteral("https://www.kavlo.example/us/en/search/?text=A+b"
                                    "&tab=DOWNLOADS&supportPortalTab=technical_documentation&zbcid=c"));
            QVERIFY(s.Links.LnkLabelDatasheet.Link.isEmpty());
        }
    }

    // The packing unit's mark, and what only internal users get.
    void packingUnitAndUser_data() {
        QTest::addColumn<QString>("partNo");
        QTest::addColumn<bool>("internal");
        QTest::addColumn<quint32>("editNoColour");
        QTest::newRow("unit 1, internal") << "100001" << true << DetailColours::White;
        // A packing unit of 10 marks the quantity field with the NoProduct colour although the
        // product exists; a unit of 1 leaves it white.
        QTest::newRow("unit 10, external") << "2000005" << false << DetailColours::NoProduct;
    }
    void packingUnitAndUser() {
        QFETCH(QString, partNo);
        QFETCH(bool, internal);
        TDetailInputs in = Inputs(partNo);
        in.IsInternalUser = internal;
        DetailPanelState s;
        ShowProductDetails(s, in);
        QTEST(s.EditNoColour, "editNoColour");
        QCOMPARE(s.Controls.BtnFiori.Visible, internal);
        QCOMPARE(s.Controls.ImageKORVA.Visible, internal);
        // The match code caption is empty for an external user, so a filled one must go together
        // with an internal user.
        QCOMPARE(s.Captions.CopyID1MatchCode.isEmpty(), !internal);
        // The basket link does not depend on the user: both rows expect it.
        QVERIFY(s.Links.LabelAdd2OnlineBasket.Link.startsWith("https://www.kavlo.example/ols/addtobasket/"));
    }

    void deliveryDateCaption_data() {
        QTest::addColumn<QString>("customerNumber");
        QTest::addColumn<QString>("caption");
        QTest::newRow("country") << ""
                                 << "Shipping date [United States]";
        // \U takes exactly eight hex digits, so the escape ends at 1F4B2 and 4711 is plain text
        // after it. The two blanks before the symbol and after the number belong to the caption.
        QTest::newRow("customer number") << "4711"
                                         << "Shipping date  \U0001F4B24711  ";
    }
    void deliveryDateCaption() {
        QFETCH(QString, customerNumber);
        TDetailInputs in = Inputs("100001");
        in.CustomerNumber = customerNumber;
        DetailPanelState s;
        ShowProductDetails(s, in);
        QTEST(s.Captions.DeliveryDate, "caption");
        // The caption is also asked for directly, so that the helper and the whole panel have to
        // agree for the same customer number.
        QTEST(DeliveryDateCaption(in.Texts, customerNumber), "caption");
    }

    // The customer-key walk: which key the combo shows, and what the search fields become.
    void keyWalk_data() {
        // Each row gives the combo's state and the typed codes before the call, then the key, the
        // label and the written fields expected after it. An index of -1 means that no item is
        // selected, and the combo then shows the legend "Keys".
        QTest::addColumn<QString>("partNo");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("comboBefore");
        QTest::addColumn<QString>("editID1");
        QTest::addColumn<QString>("editID2");
        QTest::addColumn<bool>("fastType");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("labelPartNo");
        QTest::addColumn<QString>("writtenID1"); // "-": not written
        QTest::addColumn<QString>("writtenX");   // "-": not written
        // Keys: 0 OTHER (400007), 1 MY-A, 2 MY-B, 3 LOW (100003), 4 PLAIN-1, 5 PLAIN-2 (100001).
        QTest::newRow("F, both codes") << "100003" << false << -1 << "VTUG-B"
                                       << "X1" << false << 2 << "MY-B"
                                       << "100003"
                                       << "-"
                                       << "-";
        // The key holds vtug-c and the typed code is VTUG-C, so the comparison has to ignore case.
        QTest::newRow("F, key in lower case") << "100003" << false << -1 << "VTUG-C"
                                              << "" << false << 3 << "LOW"
                                              << "100003"
                                              << "-"
                                              << "-";
        // In fast type mode the part number label shows the customer's key MY-A in place of
        // 100003.
        QTest::newRow("F, fast type, one code") << "100003" << false << -1 << "VTUG-A"
                                                << "" << true << 1 << "MY-A"
                                                << "MY-A"
                                                << "-"
                                                << "-";
        // The typed codes fit key 2, but the combo already stands on key 1, which belongs to the
        // same part number. With the selection kept, that item stays.
        QTest::newRow("F, kept, combo on the row's key") << "100003" << true << 1 << "VTUG-B"
                                                         << "X1" << false << 1 << "MY-A"
                                                         << "100003"
                                                         << "-"
                                                         << "-";
        // Key 0 has the same two codes but belongs to 400007. Such a selection is not kept, and
        // the walk settles on key 2, the match for 100003.
        QTest::newRow("F, kept, combo on another part number's key") << "100003" << true << 0 << "VTUG-B"
                                                                     << "X1" << false << 2 << "MY-B"
                                                                     << "100003"
                                                                     << "-"
                                                                     << "-";
        // Key 2 would match, yet a kept selection without an item stays at -1. The match still
        // counts as accepted, so no search field is written.
        QTest::newRow("F, kept, no item") << "100003" << true << -1 << "VTUG-B"
                                          << "X1" << false << -1 << "Keys"
                                          << "100003"
                                          << "-"
                                          << "-";
        // NOPE fits none of the keys of 100003. With the selection kept, the search fields are
        // replaced: the first code by the type below, EditX and EditID2 by empty texts.
        QTest::newRow("F, kept, no key accepted") << "100003" << true << -1 << "NOPE"
                                                  << "X1" << false << -1 << "Keys"
                                                  << "100003"
                                                  << "BETA-M5-24DC"
                                                  << "";
        // The same mismatch without keeping the selection only resets the combo, from item 2 to
        // none; the typed text is left alone.
        QTest::newRow("F, no key accepted") << "100003" << false << 2 << "NOPE"
                                            << "" << false << -1 << "Keys"
                                            << "100003"
                                            << "-"
                                            << "-";
        // The typed stroke 25 equals neither the 30 of key 4 nor the 40 of key 5. For this product
        // the first key is taken all the same, and EditX gets the stroke of its type,
        // ALPH-10-30-A, so 30.
        QTest::newRow("plain, first key") << "100001" << false << -1 << "ALPH-10-25-A"
                                          << "" << false << 4 << "PLAIN-1"
                                          << "100001"
                                          << "-"
                                          << "30";
        // The kept item decides the stroke as well: key 5 holds ALPH-10-40-A, so EditX becomes 40
        // and not the 30 of the first key.
        QTest::newRow("plain, kept, combo on the second key") << "100001" << true << 5 << "ALPH-10-25-A"
                                                              << "" << false << 5 << "PLAIN-2"
                                                              << "100001"
                                                              << "-"
                                                              << "40";
        // The combo stays without an item, but EditX still gets 30 from the first key of the part
        // number.
        QTest::newRow("plain, kept, no item") << "100001" << true << -1 << "ALPH-10-25-A"
                                              << "" << false << -1 << "Keys"
                                              << "100001"
                                              << "-"
                                              << "30";
    }
    void keyWalk() {
        QFETCH(QString, partNo);
        QFETCH(bool, keep);
        QFETCH(int, comboBefore);
        QFETCH(QString, editID1);
        QFETCH(QString, editID2);
        QFETCH(bool, fastType);
        QFETCH(QString, writtenID1);
        QFETCH(QString, writtenX);
        const auto key = [](const char* partNo, const char* customerKey, const char* id1, const char* id2) {
            TAddSearchKey k;
            k.PartNo = partNo;
            k.CustomerKey = customerKey;
            k.Ident1 = id1;
            k.Ident2 = id2;
            return k;
        };
        TAddSearchKeyList keys;
        // The position in this list is the combo's item index, so the order is part of the
        // expectations. OTHER comes first with the same codes as MY-B: a walk that ignored the
        // part number would stop at 0 instead of 2.
        keys.SetKeys({key("400007", "OTHER", "VTUG-B", "X1"), key("100003", "MY-A", "VTUG-A", ""),
                      key("100003", "MY-B", "VTUG-B", "X1"), key("100003", "LOW", "vtug-c", ""),
                      key("100001", "PLAIN-1", "ALPH-10-30-A", ""),
                      key("100001", "PLAIN-2", "ALPH-10-40-A", "")});
        TDetailInputs in = Inputs(partNo);
        in.KeyPanelShown = true;
        in.Keys = &keys;
        in.KeyLegendColour = 0x00123456;
        in.Texts.KeyLegend = "Keys";
        in.KeepKeySelection = keep;
        in.EditID1 = editID1;
        in.EditID2 = editID2;
        in.FastTypeMode = fastType;
        DetailPanelState s;
        // The state before the call has to be consistent: the text is the key at the index, or the
        // legend for -1, when the list is not accessed at all. The colour starts as White, so the
        // legend colour found later was set by this call.
        s.KeyChoice = TKeyChoiceState{comboBefore,
                                      comboBefore >= 0 ? keys.Keys()[size_t(comboBefore)].CustomerKey
                                                       : QStringLiteral("Keys"),
                                      DetailColours::White};
        ShowProductDetails(s, in);
        QTEST(s.KeyChoice.ItemIndex, "index");
        QTEST(s.KeyChoice.Text, "text");
        QTEST(s.LabelPartNo, "labelPartNo");
        const bool accepted = s.KeyChoice.Colour == in.KeyLegendColour;
        // An accepted key gives the combo the legend colour. Usually its text then differs from
        // "Keys". The exception is a kept selection without an item, where the text stays "Keys"
        // although a key was accepted; an unwritten first code tells that case from a failed
        // match.
        QCOMPARE(accepted, s.KeyChoice.Text != u"Keys" || (keep && writtenID1 == u"-"));
        // The fields are optional: no value means that the panel leaves the field alone. The "-"
        // keeps this apart from a field that is written with an empty text.
        QCOMPARE(s.Ident.EditID1.value_or("-"), writtenID1);
        QCOMPARE(s.Ident.EditX.value_or("-"), writtenX);
        // When the first code is replaced, the second must be written as empty, or the X1 typed
        // before would remain beside a type it does not belong to.
        if (writtenID1 != u"-")
            QCOMPARE(s.Ident.EditID2.value_or("-"), QString());
    }

    // A stroke product shows the type with the stroke and takes the stroke back from it.
    void strokeFromEditX() {
        DetailPanelState s;
        TDetailInputs in = Inputs("100002");
        // The stroke 25 goes into the type shown, ALPH-10-25-A, and is read back from there into
        // EditX.
        in.EditX = "25";
        ShowProductDetails(s, in);
        QCOMPARE(s.LabelTypeCode, QStringLiteral("ALPH-10-25-A"));
        QCOMPARE(s.Ident.EditX.value_or("none"), QStringLiteral("25"));
        QVERIFY(!s.Ident.EditID1); // never cleared nor written here
    }

    // The order id of the search survives a shown product; the app portal's caption does not.
    void orderIdSurvives() {
        // One state passes through all the calls, because the order id is kept in it and not in
        // the inputs. Using a fresh state for the second product would hide whether the id was
        // really cleared.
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
        // Each code gets its own quotes. The caption follows the text in EditID2, not the field's
        // visibility: for 100001 the field is hidden, yet 'B' is listed.
        in.EditID2 = "B";
        ShowProductDetails(s, in);
        QCOMPARE(s.Captions.ID1CopyCode, QStringLiteral("Copy: 'ALPH-10-25-A' 'B'"));
        QVERIFY(!s.Captions.SearchCaption.contains(u'\r'));
    }

    // The spare-parts and basket links of a product carry the second ident code only while its
    // field is shown (the product's codes take two lines): a hidden field may still hold the code
    // of what was typed before. 100003 and 400007 are both known to the spare-parts catalogue.
    void secondCodeOnlyWhenShown_data() {
        QTest::addColumn<QString>("partNo");
        QTest::addColumn<bool>("shown");
        QTest::newRow("two-line codes") << "100003" << true;
        QTest::newRow("one-line codes") << "400007" << false;
    }
    void secondCodeOnlyWhenShown() {
        QFETCH(QString, partNo);
        QFETCH(bool, shown);
        DetailPanelState s;
        TDetailInputs in = Inputs(partNo);
        in.EditID2 = QStringLiteral("SECOND");
        ShowProductDetails(s, in);
        QCOMPARE(s.Ident.EditID2Visible, shown);
        const QString spare = s.Links.LnkLabelSpareParts.Link;
        // This is checked first because an empty or different link would also lack the second code
        // and let the one-line row pass without proving anything.
        QVERIFY2(spare.contains(QStringLiteral("/SparePartsCatalogue/?search=")), qPrintable(spare));
        QCOMPARE(spare.contains(QStringLiteral("|SECOND")), shown);
        QCOMPARE(s.Links.LabelAdd2OnlineBasket.Link.contains(QStringLiteral("SECOND")), shown);
    }

    void relDatasheet_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("reduced");
        QTest::addColumn<QString>("partNo");
        // Two parts of the type are mapped, H to T and 1AH2 to 1P3, while the -S at the end stays
        // and leads to a datasheet of its own.
        QTest::newRow("-S kept") << "KRTB-L-H-1AH2-S"
                                 << "KRTB-L-T-1P3-S"
                                 << "700002";
        QTest::newRow("-D3 loses only -D3") << "KRTB-L-H-1AH2-D3"
                                            << "KRTB-L-T-1P3"
                                            << "700001";
        QTest::newRow("lower case as upper") << "krtb-lk-h-4-d3"
                                             << "KRTB-LK-T-1"
                                             << "700003";
        // The reduced type is returned even when the lookup has no row for it; only the part
        // number stays empty.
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
        // The lookup returns a pointer to this variable, so it is declared outside the lambda.
        // Each lookup overwrites it, and an earlier result then shows the new part number.
        TProductNodeData found;
        const auto find = [&](const QString& t) -> const TProductNodeData* {
            // QHash::value gives an empty string for an unknown type, which the next line turns
            // into a null pointer, the sign for "not found".
            found.PartNo = rows.value(t);
            return found.PartNo.isEmpty() ? nullptr : &found;
        };
        const TRelDatasheetRef ref = GetRelDatasheetPartNo(RelDatasheetFamilyPartNo, type, find);
        QCOMPARE(ref.TypeCode, reduced);
        QCOMPARE(ref.PartNo, partNo);
        // The mapping applies to the family's part number alone: with 100001 the same type and the
        // same lookup give nothing.
        QVERIFY(GetRelDatasheetPartNo("100001", type, find).PartNo.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstDetailPanelState)
#include "tst_detail_panel_state.moc"
