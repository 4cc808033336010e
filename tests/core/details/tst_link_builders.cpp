// The link builders checked by an independent parser: Python's urllib.parse reads every link
// (one "?", no "//" in the path, a strict query parse that keeps blanks) and must give back
// every value that went in, however it is written.
#include "core/catalogue/product_search.h"
#include "core/details/link_builders.h"
#include "core/details/rel_datasheet.h"
#include "core/services/url_coding.h"
#include "support/fixture_catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace zembrix;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// Reads a JSON list of links from stdin and prints one result object for each. A failed check is
// caught per link and returned as text, so Python still ends normally and the caller must look at
// "ok". The "//" check runs before the path is unquoted. Unquoting leaves a "+" alone while the
// query parse turns it into a blank, so a blank written as "+" passes in a query value but not in
// a path.
const char CheckScript[] = R"PY(
import sys, json, urllib.parse as u
out = []
for url in json.load(sys.stdin):
    try:
        s = u.urlsplit(url)
        assert s.scheme in ('http', 'https') and s.netloc, 'no host'
        assert url.count('?') <= 1, 'more than one ?'
        assert '//' not in s.path, '// in the path'
        assert s.fragment == '', 'a fragment'
        pairs = u.parse_qsl(s.query, keep_blank_values=True, strict_parsing=True) if s.query else []
        out.append({'ok': True, 'path': u.unquote(s.path), 'pairs': pairs})
    except Exception as e:
        out.append({'ok': False, 'error': repr(e) + ' in ' + url})
print(json.dumps(out))
)PY";

// Each special character breaks a link in its own way if left bare: "&" splits a pair, "+" reads
// back as a blank, "#" starts a fragment. The euro sign lies outside Latin-1, so a one-byte
// encoding cannot carry it.
const QString Nasty = QStringLiteral("A b&c+d#e/ä€");

// Fast-type mode with one customer key, "KEY 7" for part number 100001.
class FastTypeKeys : public TCustomerKeyLookup {
public:
    bool FastTypeMode() const override { return true; }
    QString CustomerKeyForRow(const TProductNodeData&) const override { return {}; }
    // Any key but "KEY 7" gives a null string, meaning no part number was found.
    QString PartNoForCustomerKey(const QString& key) const override {
        return key == u"KEY 7" ? QStringLiteral("100001") : QString();
    }
    bool RowMarkedByKey(const TProductNodeData&) const override { return false; }
};

} // namespace

// The links are built while the data rows are made, and the test functions then only compare or
// parse the finished text. The product list, the base context and the key lookup are members
// because contexts hold plain pointers to them and must not outlive them.
class TstLinkBuilders : public QObject {
    Q_OBJECT

    TProductList products_;
    TLinkContext c_;
    FastTypeKeys fastTypeKeys_;

    // Returns a copy of the base context, so a row can set an order id without changing the links
    // of the others. The copies still point to the same products and catalogue.
    TLinkContext Context(const QString& orderId = {}) const {
        TLinkContext c = c_;
        c.OrderId = orderId;
        return c;
    }

private Q_SLOTS:
    // Qt Test runs this before any data function. The rows need it: they look up products by part
    // number and build their links from c_.
    void initTestCase() {
        test::BuildAllRows(products_, test::LoadedFixtureCatalogue());
        // The base ends in a slash and the language path has none at either end, so a builder that
        // joins them carelessly shows up as "//" in the path or as a wrong path.
        c_.Language.WebBase = QStringLiteral("https://www.kavlo.example/");
        c_.Language.LangPath = QStringLiteral("us/en");
        c_.Language.SiteLocale = QStringLiteral("en-us_us");
        // The campaign is held bare, as the start of a query and as its continuation. Using the
        // "?" form after an existing query would give a second "?", which the script rejects.
        c_.CampaignInfo =
            Campaign{QStringLiteral("abc"), QStringLiteral("?zbcid=abc"), QStringLiteral("&zbcid=abc")};
        c_.Services = DefaultServiceConfig();
        c_.Services.IntranetSearch = QStringLiteral("https://search.intra.example/find");
        c_.Products = &products_;
        c_.Catalogue = &test::LoadedFixtureCatalogue();
    }

    void encoders_data() {
        QTest::addColumn<QString>("encoded");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blank") << UrlEncode(QStringLiteral("a b")) << "a%20b";
        // A bare plus would be read as a blank in a query, so it has to become %2B.
        QTest::newRow("plus") << UrlEncode(QStringLiteral("a+b")) << "a%2Bb";
        QTest::newRow("umlaut as UTF-8") << UrlEncode(QStringLiteral("ä")) << "%C3%A4";
        QTest::newRow("euro as UTF-8") << UrlEncode(QStringLiteral("€")) << "%E2%82%AC";
        QTest::newRow("part number unchanged") << UrlEncode(QStringLiteral("ALPH-10_2.5~")) << "ALPH-10_2.5~";
        // The form encoding writes a blank as "+", which is only right inside a query; UrlEncode
        // gives %20, which also works in a path.
        QTest::newRow("form blank") << EncodeQueryValue(QStringLiteral("a b")) << "a+b";
        // Here even plain letters are encoded: "a" is byte 0x61 and becomes %61.
        QTest::newRow("every byte") << PercentEncodeUtf8(QStringLiteral("ab")) << "%61%62";
    }
    void encoders() {
        QFETCH(QString, encoded);
        QFETCH(QString, expected);
        QCOMPARE(encoded, expected);
    }

    // The expected path is the decoded one. The listed pairs are looked for among those found, so
    // order does not matter and an extra pair in the link goes unnoticed; a row with no pairs
    // checks only the path and the form of the query.
    void links_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("path");
        QTest::addColumn<Pairs>("pairs"); // each must be in the query
        const QString a = QStringLiteral("abc");
        const auto z = QPair<QString, QString>(QStringLiteral("zbcid"), a);
        const TLinkContext c = Context();
        const TLinkContext order = Context(Nasty);
        const QString id10 = QStringLiteral("ID 10&+#/ä"); // 10 characters
        // Nine characters but twelve bytes in UTF-8, because "ä" takes two and "€" three. A length
        // test that counted bytes would treat it like the ten-character code.
        const QString id9 = QStringLiteral("ID9&+#/ä€");
        QTest::newRow("documentation") << BuildDocumentationLink(c, Nasty, false) << "/us/en/a/" + Nasty + "/"
                                       << Pairs{{"autoShowCatPDF", "true"}, z};
        QTest::newRow("documentation outdated")
            << BuildDocumentationLink(c, Nasty, true)
            << "/Public/RIRIDUZAD/SOFTWARE_SERVICE/Documentation/" + Nasty + ".html" << Pairs{};
        QTest::newRow("datasheet") << BuildDatasheetLink(c, Nasty, false)
                                   << "/us/en/a/download-document/datasheet/" + Nasty + "/" << Pairs{z};
        QTest::newRow("datasheet outdated")
            << BuildDatasheetLink(c, Nasty, true)
            << "/Public/RIRIDUZAD/SOFTWARE_SERVICE/DataSheet/" + Nasty + ".html" << Pairs{};
        QTest::newRow("reliability datasheet") << BuildRelDatasheetLink(c, "100001", {}, false)
                                               << "/us/en/x/reliability-datasheet/100001" << Pairs{z};
        QTest::newRow("reliability datasheet PDF") << BuildRelDatasheetLink(c, "100001", {}, true)
                                                   << "/us/en/x/pdf-reliability-datasheet/100001" << Pairs{z};
        // With nine characters the first ident code is too short to count as a configuration, so
        // the link opens the technical documentation tab instead of passing the codes.
        QTest::newRow("support portal id1 of 9")
            << BuildSupportPortalLink(c, Nasty, id9, Nasty) << "/us/en/a/" + Nasty + "/"
            << Pairs{{"tab", "SUPPORT_PORTAL"}, {"supportPortalTab", "technical_documentation"}, z};
        QTest::newRow("support portal id1 of 10")
            << BuildSupportPortalLink(c, Nasty, id10, Nasty) << "/us/en/a/" + Nasty + "/"
            << Pairs{{"identCode1", id10}, {"identCode2", Nasty}, {"tab", "SUPPORT_PORTAL"}, z};
        // An empty second code is still written as "identCode2=", which the parser reports as a
        // pair with a blank value.
        QTest::newRow("support portal id2 empty") << BuildSupportPortalLink(c, "100003", id10, {})
                                                  << "/us/en/a/100003/" << Pairs{{"identCode2", ""}};
        // The order id takes precedence: the link becomes a search for it, even though a part
        // number and a long enough ident code are given.
        QTest::newRow("support portal order id") << BuildSupportPortalLink(order, "100003", id10, {})
                                                 << "/us/en/search/" << Pairs{{"text", Nasty}, z};
        QTest::newRow("EPLAN") << BuildEplanLink(c, Nasty) << "/part-details/QZV." + Nasty << Pairs{};
        QTest::newRow("accessories") << BuildAccessoriesLink(c, Nasty) << "/us/en/a/" + Nasty + "/"
                                     << Pairs{{"tab", "ACCESSORIES"}, z};
        // The values are the part number, the two ident codes, the length and the quantity, as the
        // basket rows below show by where each one ends up.
        const TLinkProduct configured{"100003", id10, Nasty, {}, "2"};
        // White space is removed from the codes before they are encoded, so "ID 10&+#/ä" must come
        // back as "ID10&+#/ä". The support portal link keeps the blank.
        QTest::newRow("CAD F") << BuildCADLink(c, configured, false) << "/us/en/a/100003/"
                               << Pairs{{"identCode1", RemoveWhiteSpace(id10)},
                                        {"identCode2", RemoveWhiteSpace(Nasty)},
                                        {"autoShowCad", "true"},
                                        z};
        // The length is worked into the type code: 100002 with "25" gives "ALPH-10-25-A" as the
        // first ident code, and the second stays blank.
        QTest::newRow("CAD X") << BuildCADLink(c, {"100002", {}, {}, "25", "1"}, false) << "/us/en/a/100002/"
                               << Pairs{{"identCode1", "ALPH-10-25-A"},
                                        {"identCode2", ""},
                                        {"autoShowCad", "true"}};
        QTest::newRow("CAD plain") << BuildCADLink(c, {"100001", Nasty, {}, {}, "1"}, false)
                                   << "/us/en/a/100001/" << Pairs{{"autoShowCad", "true"}, z};
        // Unlike in the support portal link, the order id does not change the page here; it only
        // takes the place of the first ident code.
        QTest::newRow("CAD order id")
            << BuildCADLink(order, configured, false) << "/us/en/a/100003/" << Pairs{{"identCode1", Nasty}};
        QTest::newRow("CAD internal")
            << BuildCADLink(c, configured, true) << "/eap/en-us_us/KXB3CAD2Internal/start.do"
            << Pairs{{"PartNo", "100003"}, {"IDCODE1", RemoveWhiteSpace(id10)}, z};
        QTest::newRow("photo") << BuildPhotoLink(c, "100001") << "/media/catalog/PA01_540x625-j.jpg"
                               << Pairs{};
        QTest::newRow("symbol") << BuildSymbolLink(c, "100001") << "/media/catalog/SY01_378x283-j.jpg"
                                << Pairs{};
        QTest::newRow("drawing") << BuildDrawingLink(c, "100001") << "/media/catalog/PA01_90x67-j.jpg"
                                 << Pairs{};
        QTest::newRow("spare parts") << BuildSparePartsLink(c, {Nasty, {}, {}, {}, {}})
                                     << "/spc/en_us/SparePartsCatalogue/" << Pairs{{"search", Nasty}, z};
        // With both ident codes given, the search text is the two codes joined by "|" and the part
        // number is left out.
        QTest::newRow("spare parts ident-code tool")
            << BuildSparePartsLink(c, {"100003", Nasty, id9, {}, {}}) << "/spc/en_us/SparePartsCatalogue/"
            << Pairs{{"search", Nasty + "|" + id9}};
        QTest::newRow("spare parts order id")
            << BuildSparePartsLink(order, {"100001", {}, {}, {}, {}}) << "/spc/en_us/SparePartsCatalogue/"
            << Pairs{{"search", Nasty}};
        // The builder reads and writes this text to remember the chosen shop, so the basket rows
        // depend on their order.
        QString base;
        QTest::newRow("basket no row, no shop chosen")
            << BuildAdd2BasketLink(c, {Nasty, {}, {}, {}, Nasty}, {}, false, base) << "/ols/addtobasket/wrap"
            << Pairs{{"m_1", Nasty}, {"q_1", Nasty}, {"ic1_1", ""}, {"ic2_1", ""}, {"xm_1", ""}, z};
        // Forgets what the previous row left behind, so that the shop chosen in this row decides.
        base.clear();
        QTest::newRow("basket F") << BuildAdd2BasketLink(c, {"100003", id10, Nasty, {}, "2"},
                                                         {true, false, false}, false, base)
                                  << "/ols/addtobasket/wrap"
                                  << Pairs{{"ic1_1", RemoveWhiteSpace(id10)},
                                           {"ic2_1", RemoveWhiteSpace(Nasty)}};
        QTest::newRow("basket F order id")
            << BuildAdd2BasketLink(order, {"100003", id10, {}, {}, "2"}, {false, false, true}, false, base)
            << "/ols/addtobasket/wrap" << Pairs{{"ic1_1", Nasty}, {"xm_1", ""}};
        // The length travels in its own parameter and keeps its blank, while the ident codes of
        // the configured product lose theirs.
        QTest::newRow("basket X") << BuildAdd2BasketLink(c, {"100002", {}, {}, "25 &", "1"}, {}, false, base)
                                  << "/ols/addtobasket/wrap" << Pairs{{"xm_1", "25 &"}, {"ic1_1", ""}};
        QTest::newRow("basket XQJ") << BuildAdd2BasketLink(c, {"100004", {}, {}, {}, "1"}, {}, false, base)
                                    << "/ols/addtobasket/wrap" << Pairs{{"ic1_1", ""}, {"xm_1", ""}};
        QTest::newRow("basket XQJ order id")
            << BuildAdd2BasketLink(order, {"100004", {}, {}, {}, "1"}, {}, false, base)
            << "/ols/addtobasket/wrap" << Pairs{{"ic1_1", Nasty}};
        QTest::newRow("basket internal shop")
            << BuildAdd2BasketLink(c, {"100001", {}, {}, {}, "1"}, {false, true, false}, false, base)
            << "/addtobasket/wrap" << Pairs{{"m_1", "100001"}};
        // Same empty shop choice as in the first basket row, but the base now holds the internal
        // shop from the row before, so the path stays "/addtobasket/wrap".
        QTest::newRow("basket internal shop kept")
            << BuildAdd2BasketLink(c, {"100001", {}, {}, {}, "1"}, {}, false, base) << "/addtobasket/wrap"
            << Pairs{{"m_1", "100001"}};
        // The force flag wins over both the internal choice and the remembered base.
        QTest::newRow("basket forced public")
            << BuildAdd2BasketLink(c, {"100001", {}, {}, {}, "1"}, {false, true, false}, true, base)
            << "/ols/addtobasket/wrap" << Pairs{{"m_1", "100001"}};
        QTest::newRow("outdated documents")
            << BuildOutdatedDocumentsLink(c, Nasty) << "/us/en/a/" + Nasty
            << Pairs{{"tab", "DOWNLOADS"}, {"supportPortalTab", "technical_documentation"}, z};
        QTest::newRow("online search") << BuildOnlineSearchLink(c, Nasty) << "/us/en/search/"
                                       << Pairs{{"text", Nasty}, {"tab", "DOWNLOADS"}, z};
        // Only the text before the first dash is searched for: "A&B+#ä-10-25" gives "A&B+#ä".
        QTest::newRow("KORVA") << BuildKorvaLink(c, QStringLiteral("A&B+#ä-10-25")) << "/find"
                               << Pairs{{"searchquery", "A&B+#ä"}, {"searchfilterquery", KorvaSearchFilter}};

        // The product page, step by step.
        const TProductNodeData* plain = products_.FindProductByPartNo("100001");
        const TProductNodeData* configurable = products_.FindProductByPartNo("100003");
        const TProductNodeData* stroke = products_.FindProductByPartNo("100002");
        // A row made by hand that is not in the product list. Its PictureId holds a whole web
        // address, which the page link then uses as its target.
        TProductNodeData additional;
        additional.PartNo = "-A1";
        additional.Kind = "A";
        additional.PictureId = "https://www.kavlo.example/own/pic 1.png";
        TProductPageInputs in;
        in.Row = &additional;
        QTest::newRow("page 2 own link") << BuildProductPageLink(c, in) << "/own/pic 1.png" << Pairs{};
        additional.PictureId.clear();
        // This link is already encoded and must be passed on as it is; encoding it again would
        // turn %20 into %2520 and the parser would not get the text back.
        in.SearchSPLink = BuildOnlineSearchLink(c, Nasty);
        QTest::newRow("page 2 support search")
            << BuildProductPageLink(c, in) << "/us/en/search/" << Pairs{{"text", Nasty}};
        in = {};
        in.Row = plain;
        in.LabelPartNo = "100001";
        // The edit field still holds the row's own type code, so the product page opens. The next
        // step types something else, which leads to a search.
        in.EditID1 = plain->TypeCode;
        QTest::newRow("page 10 part number") << BuildProductPageLink(c, in) << "/us/en/a/100001/" << Pairs{z};
        in.EditID1 = Nasty;
        QTest::newRow("page 3 typed text")
            << BuildProductPageLink(c, in) << "/us/en/search/" << Pairs{{"text", Nasty}};
        in.MatchCodeOption = true;
        in.EditID1 = "ALPH10-25A";
        QTest::newRow("page 3 match code same")
            << BuildProductPageLink(c, in) << "/us/en/a/100001/" << Pairs{};
        in = {};
        in.Row = configurable;
        in.LabelPartNo = "100003";
        in.EditID1 = "BETA-M5";
        in.EditID2 = "X Y";
        in.EditID2Visible = true;
        QTest::newRow("page 4 two ident codes, short")
            << BuildProductPageLink(c, in) << "/us/en/a/100003/" << Pairs{};
        // Ten characters, against seven in "BETA-M5" before. Nothing else in the inputs changes,
        // so the length of the first code is what brings in the configurator and both codes.
        in.EditID1 = "VT&+#/ä 12";
        QTest::newRow("page 9 configurator")
            << BuildProductPageLink(c, in) << "/us/en/a/100003/"
            << Pairs{{"identCode1", in.EditID1}, {"identCode2", "X Y"}, {"autoShowConfigurator", "true"}, z};
        in = {};
        in.Row = stroke;
        in.LabelPartNo = "100002";
        in.EditID1 = stroke->TypeCode;
        in.XLengthVisible = true;
        // The length completes the type code, and the search is for the result, "ALPH-10-25-A".
        in.EditX = "25";
        QTest::newRow("page 5 stroke")
            << BuildProductPageLink(c, in) << "/us/en/search/" << Pairs{{"text", "ALPH-10-25-A"}};
        in = {};
        in.Row = plain;
        in.LabelPartNo = "100001";
        in.LabelTypeCode = "T&+#";
        in.EditID1 = plain->TypeCode;
        in.KeyPanelShown = true;
        in.KeyItemIndex = 0;
        QTest::newRow("page 7 customer key")
            << BuildProductPageLink(c, in) << "/us/en/search/" << Pairs{{"text", "T&+#"}};
        // In fast-type mode the part-number label holds the customer's key: the page is the
        // key's part number.
        TLinkContext fastType = c;
        // Set on a copy, so the rows built from c stay without customer keys.
        fastType.CustomerKeys = &fastTypeKeys_;
        in = {};
        in.Row = plain;
        in.LabelPartNo = "KEY 7";
        in.LabelTypeCode = plain->TypeCode;
        in.EditID1 = "KEY 7";
        QTest::newRow("page 10 fast-type key")
            << BuildProductPageLink(fastType, in) << "/us/en/a/100001/" << Pairs{z};
    }
    void links() {
        QFETCH(QString, link);
        QFETCH(QString, path);
        QFETCH(Pairs, pairs);
        if (!test::HaveTool(QStringLiteral("python3")))
            QSKIP("python3 is not installed");
        QVERIFY(!link.isEmpty());
        const test::ToolResult r =
            test::RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(CheckScript)},
                          QJsonDocument(QJsonArray{link}).toJson());
        QVERIFY2(r.ok, r.err.constData());
        const QJsonObject found = QJsonDocument::fromJson(r.out).array().at(0).toObject();
        // The process result above only tells that Python ran; this is the script's verdict on the
        // link, with its reason and the link in the message.
        QVERIFY2(found.value("ok").toBool(), qPrintable(found.value("error").toString()));
        QCOMPARE(found.value("path").toString(), path);
        const QJsonArray parsed = found.value("pairs").toArray();
        for (const auto& [key, value] : pairs) {
            bool present = false;
            for (const QJsonValue& pair : parsed)
                present = present || (pair[0].toString() == key && pair[1].toString() == value);
            QVERIFY2(present, qPrintable(key + "=" + value + " not in " + link));
        }
    }

    // The intranet filter is the percent-encoded JSON in Base64.
    void korvaFilter() {
        if (!test::HaveTool(QStringLiteral("python3")))
            QSKIP("python3 is not installed");
        // Undoes the encoding from the outside in: Base64, then percent signs, then JSON. Python
        // writes the JSON out again with its own spacing, so the comparison does not depend on
        // blanks in the filter.
        const test::ToolResult r = test::RunTool(
            QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "import sys,base64,json,urllib.parse as u;"
                 "print(json.dumps(json.loads(u.unquote(base64.b64decode(sys.stdin.read()).decode()))))")},
            QByteArray(KorvaSearchFilter));
        QVERIFY2(r.ok, r.err.constData());
        QCOMPARE(r.out.trimmed(), QByteArray(R"({"informationDomain": ["korva"]})"));
    }

    // Without a row or outside its list the builders give the empty text.
    void emptyResults() {
        const TLinkContext c = Context();
        QVERIFY(BuildCADLink(c, {"999999", {}, {}, {}, {}}, false).isEmpty());
        QVERIFY(BuildPhotoLink(c, "999999").isEmpty());
        QVERIFY(BuildRelDatasheetLink(c, "100002", {}, false).isEmpty());
        // The family part number is not enough by itself: a type code with no match still gives no
        // link.
        QVERIFY(BuildRelDatasheetLink(c, RelDatasheetFamilyPartNo, "KRTB-NOTHING", false).isEmpty());
    }

    // The selected products with a group row between them: both part numbers, each encoded.
    void showOnlineAcrossAGroupRow() {
        // The group row carries a part number as well, so it has to be left out because of its
        // flag and not because it is empty.
        TProductNodeData first, group, second;
        first.PartNo = QStringLiteral("100001");
        group.PartNo = QStringLiteral("GROUP");
        group.IsGroupRow = true;
        second.PartNo = Nasty;
        // Compared as whole text because the comma between the part numbers must stay bare. The
        // second one is expected as "A%20b%26c%2Bd%23e%2F%C3%A4%E2%82%AC".
        QCOMPARE(BuildShowOnlineLink(Context(), {&first, &group, &second}),
                 QStringLiteral("https://www.kavlo.example/us/en/search/specific/?article=100001,") + UrlEncode(Nasty) +
                     QStringLiteral("&zbcid=abc"));
    }
};

QTEST_GUILESS_MAIN(TstLinkBuilders)
#include "tst_link_builders.moc"
