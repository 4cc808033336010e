// The children of an expanded result row: accessory groups, the spare-parts group from the test
// server, and the customer items of an additional product.
#include "core/customer/accessories.h"
#include "support/test_http_server.h"

#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// Packing unit 10 is the same for every row, so a "/10" in an expected shape means the list's own
// value and another number means one taken from the server reply or a link entry.
TProductNodeData Row(const QString& partNo, const QString& type, const QString& links = {}) {
    TProductNodeData row;
    row.PartNo = partNo;
    row.TypeCode = type;
    row.PackingUnit = QStringLiteral("10");
    row.AccessoryLinks = links;
    return row;
}

// Percent-encoding of every UTF-16 code unit outside the unreserved characters.
QString PercentEncode(const QString& text) {
    // Works on UTF-16 code units, not on UTF-8 bytes: '&' (0x26) becomes "%26" and 'ä' (U+00E4)
    // becomes "%E4" rather than "%C3%A4". The test for c < 128 is needed because isLetterOrNumber
    // also accepts 'ä'.
    QString out;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c;
        else if (c == u'-' || c == u'.' || c == u'_' || c == u'~')
            out += c;
        else
            out += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
    }
    return out;
}

// Holds everything a BuildAccessoryChildren call reads. The inputs point at the other members of
// the same object, so a Fixture must stay where it was built: a copy would still refer to the
// first one's catalogue, list and client.
struct Fixture {
    TCatalogue catalogue;
    TProductList products;
    std::vector<TAddSearchKey> keys;
    TestHttpServer server;
    HttpClient client{HttpTimeouts{std::chrono::milliseconds(2000), std::chrono::milliseconds(700)}};
    TExpansionInputs inputs;

    Fixture() {
        // Entry 0 of these columns is a header, so link number 0 of a product means entry 1
        // (RECOMMENDED) and link number 1 means entry 2 (Ventile).
        catalogue.AccGroupIds = TCatalogueColumn(
            {QStringLiteral("header"), QStringLiteral("RECOMMENDED"), QStringLiteral("Ventile")});
        // One flat column holds the captions, 26 per group after the header: "Group 1 in 1" is
        // entry 1 and "Group 2 in 1" is entry 27. Each text names its group and column, so a wrong
        // index shows in the failure message.
        QStringList texts{QStringLiteral("header")};
        for (int g = 1; g <= 2; ++g)
            for (int c = 1; c <= 26; ++c)
                texts.append(QStringLiteral("Group %1 in %2").arg(g).arg(c));
        catalogue.AccTexts = TCatalogueColumn(texts);
        // The first field repeats the group id and the part numbers follow. No row exists for 999,
        // so it must not turn up among the children.
        catalogue.AccLinkArticles = TCatalogueColumn(
            {QStringLiteral("header"), QStringLiteral("RECOMMENDED,200,999"), QStringLiteral("Ventile,300")});
        // Only 100 is known to the ident-code tool, which makes it the one row here that leads to
        // a server request.
        catalogue.IdentCodeToolPartNos = TCatalogueColumn({QStringLiteral("100")});
        TProductNodes rows;
        // The tests pick these rows by position: 0 is part 100, 1 is 200, 2 is 300 and 3 is 500.
        // Add new rows at the end.
        for (TProductNodeData data : {Row("100", "Article", "0,1"), Row("200", "Acc-200"),
                                      Row("300", "Acc-300", "1"), Row("500", "ID-K")}) {
            rows.push_back(std::make_unique<TProductNode>());
            rows.back()->Data = std::move(data);
        }
        products.SetRows(std::move(rows));
        // The key ties K-17 to part 500, and its Ident1 equals that row's type code.
        TAddSearchKey key;
        key.CustomerKey = QStringLiteral("K-17");
        key.PartNo = QStringLiteral("500");
        key.Ident1 = QStringLiteral("ID-K");
        keys.push_back(key);

        inputs.Catalogue = &catalogue;
        inputs.CaptionColumn = 1;
        inputs.Products = &products;
        inputs.Keys = &keys;
        inputs.Transport = &client;
        inputs.WebBase = server.Url(QStringLiteral("/"));
        inputs.UserAgent = QStringLiteral("Zembrix2026.[ENU];0A1B2C3D");
        inputs.UrlEncode = PercentEncode;
        inputs.EditID1 = QStringLiteral("A&B");
        inputs.EditID2 = QStringLiteral("ä");
        inputs.EditID2Visible = true;
        inputs.SparePartsCaption = QStringLiteral("Spare parts");
    }
};

// Flattens two levels into lines that compare easily: "G:" marks a group row, and each grandchild
// follows its parent as indented "part number/packing unit".
QStringList Shape(const TProductNodes& children) {
    QStringList shape;
    for (const auto& child : children) {
        shape.append((child->Data.IsGroupRow ? QStringLiteral("G:") : QString()) + child->Data.TypeCode);
        for (const auto& grandchild : child->Children)
            shape.append(QStringLiteral("  ") + grandchild->Data.PartNo + u'/' +
                         grandchild->Data.PackingUnit);
    }
    return shape;
}

// The groups of part 100 from the catalogue alone. They are expected after the spare-parts group
// where there is one, and by themselves where there is none.
const QStringList AccessoryGroups{"G:Group 1 in 1", "  200/10", "G:Group 2 in 1", "  300/10"};

} // namespace

class TestAccessories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Unknown catalogue accessories are left out; the spare parts are merged, summed, kept apart
    // when the quantity is not a number, and kept when the list lacks them.
    void sparePartsAndAccessoryGroups() {
        Fixture f;
        // The two lines for 200 add up to 2 + 3 = 5. The blank line and the line without a part
        // number yield no row. For 777 the quantity "abc" cannot be summed with 1, so both rows
        // stay.
        f.server.SetResponse(
            CannedResponse::Ok("Header\r\n200;x;T-200;Acc;2\r\n200;x;T-200;Acc;3\r\n\r\n"
                               ";x;T;D;1\r\n777;x;T-777;Unknown;abc\r\n777;x;T-777;Unknown;1\r\n",
                               "text/plain"));
        const TProductNodes children = BuildAccessoryChildren(f.products.Rows()[0]->Data, f.inputs);
        QStringList expected{"G:Spare parts A&B | ä", "  200/5", "  777/abc", "  777/1"};
        QCOMPARE(Shape(children), expected + AccessoryGroups);
        // Part 777 is in no product row, so its designation can only come from the reply's fourth
        // field.
        const TProductNode& kept = *children[0]->Children[1];
        QCOMPARE(kept.Data.Designation, QStringLiteral("Unknown"));
        QVERIFY(kept.Data.IsAccessoryRow);
        // The list calls part 200 "Acc-200"; the type code from the reply takes its place.
        QCOMPARE(children[0]->Children[0]->Data.TypeCode, QStringLiteral("T-200"));

        const RecordedRequest request = f.server.LastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path,
                 QByteArray("/spc/de_de/spare-parts-catalogue-backend/v1/checkExternalService"));
        // An unencoded '&' would end item1 early. The 'ä' arrives as the single byte E4, as
        // PercentEncode wrote it, so the client must not encode the query a second time.
        QCOMPARE(request.query, QByteArray("item1=A%26B&item2=%E4&typeOfService=IDENTCODE"));
        QCOMPARE(request.Header("User-Agent"), QByteArray("Zembrix2026.[ENU];0A1B2C3D"));
    }

    void headerAndOneLineIsEnough() {
        Fixture f;
        // Bare line feeds and a last line without a line end are accepted too, and the quantity 4
        // replaces the list's 10.
        f.server.SetResponse(CannedResponse::Ok("Header\n300;x;T;D;4", "text/plain"));
        QCOMPARE(Shape(BuildAccessoryChildren(f.products.Rows()[0]->Data, f.inputs)),
                 QStringList({"G:Spare parts A&B | ä", "  300/4"}) + AccessoryGroups);
    }

    void noSparePartsGroup_data() {
        // The number is the index into the responses array of the test function, so both must keep
        // the same order.
        QTest::addColumn<int>("kind");
        QTest::newRow("404") << 0;
        QTest::newRow("redirect") << 1;
        QTest::newRow("time-out") << 2;
        QTest::newRow("header only") << 3;
    }
    void noSparePartsGroup() {
        QFETCH(int, kind);
        Fixture f;
        // The 404 carries a usable spare-parts line, so it is the status that must rule it out.
        // The redirect leads back to the same server, where following it would raise the request
        // count to 2.
        const CannedResponse responses[] = {
            CannedResponse::Status(404, "Not Found", "Header\n200;x;T;D;1\n"),
            CannedResponse::Redirect(302, "Found", f.server.Url("/elsewhere")), CannedResponse::Never(),
            CannedResponse::Ok("Header\n", "text/plain")};
        f.server.SetResponse(responses[kind]);
        QCOMPARE(Shape(BuildAccessoryChildren(f.products.Rows()[0]->Data, f.inputs)), AccessoryGroups);
        // Exactly one request: neither a redirect followed nor a failed call repeated.
        QCOMPARE(f.server.RequestCount(), 1);
    }

    // No request for a part number the ident-code tool does not know; nothing for a row
    // without links.
    void onlyIdentCodeProductsAsk() {
        // Row 2 (part 300) has a link but is not in the ident-code column; row 1 (part 200) has no
        // links at all.
        Fixture f;
        QCOMPARE(Shape(BuildAccessoryChildren(f.products.Rows()[2]->Data, f.inputs)),
                 QStringList({"G:Group 2 in 1", "  300/10"}));
        QVERIFY(BuildAccessoryChildren(f.products.Rows()[1]->Data, f.inputs).empty());
        QCOMPARE(f.server.RequestCount(), 0);
    }

    // "K-17|3,4711": a copy of the key's ident-code row with packing unit 3 (the row keeps its own)
    // and a bare row for the unknown 4711 with packing unit 1.
    void customerItemsOfAnAdditionalProduct() {
        Fixture f;
        TProductNodeData product = Row("900001", "Own", "K-17|3,4711");
        // The kind and the group id, here equal to the links, mark the row as an additional
        // product, whose links name a customer key and items instead of accessory groups.
        product.Kind = QStringLiteral("A");
        product.GroupId = product.AccessoryLinks;
        const TProductNodes children = BuildAccessoryChildren(product, f.inputs);
        QCOMPARE(children.size(), size_t(2));
        QCOMPARE(children[0]->Data.PartNo, QStringLiteral("500"));
        QCOMPARE(children[0]->Data.TypeCode, QStringLiteral("ID-K"));
        QCOMPARE(children[0]->Data.PackingUnit, QStringLiteral("3"));
        // The copy of a listed product is not flagged as an accessory row, unlike the bare row for
        // 4711 below.
        QVERIFY(!children[0]->Data.IsAccessoryRow);
        QCOMPARE(f.products.Rows()[3]->Data.PackingUnit, QStringLiteral("10"));
        QCOMPARE(children[1]->Data.PartNo, QStringLiteral("4711"));
        QCOMPARE(children[1]->Data.PackingUnit, QStringLiteral("1"));
        QVERIFY(children[1]->Data.IsAccessoryRow);
        QCOMPARE(f.server.RequestCount(), 0);
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAccessories)
#include "tst_accessories.moc"
