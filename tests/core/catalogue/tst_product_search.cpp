// The search engine on the fixture catalogue (tests/fixtures/catalogue) with a few rows of a
// customer's own: additional products on top and customer-key rows after their articles.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_search.h"
#include "core/catalogue/result_list_model.h"
#include "support/fixture_catalogue.h"

#include <QRandomGenerator>
#include <QTest>

using namespace zembrix;

namespace {

// The status "C" and the kind "A" are only defaults for rows whose test does not depend on them;
// rows that take a stroke pass the kind "X" instead.
TProductNodeData Row(const QString& partNo, const QString& type, const QString& kind = QStringLiteral("A")) {
    TProductNodeData row;
    row.PartNo = partNo;
    row.TypeCode = type;
    row.Kind = kind;
    row.Status = QStringLiteral("C");
    return row;
}

// The fixture's eight articles, after these additional products on top (so that they stand
// first in the list):
//   GAMM-8-60 (begins like the article GAMM-8-6), DELT-1,5-20 (a decimal comma), the
//   excluded series PLWX, ZB-1/2-10 and ZDQRN, a stroke row of the stop series PQRM125, and
//   ETA-G1/8-6 (a "/" in the type), products with a stroke (kind "X") that take it in "- -",
//   in "-…-" and at the end of their types, and OMIC-32-X, no such product;
// and customer-key rows (kind "T") after 300006 ("KS-9"), 400007 ("VT-1 | VT-2") and 500008
// ("ks-7 | a1", in lower case). The article 100002 is "ALPH-10-    -A" with stroke limits.
struct SearchFixture {
    // Declared before the index, which is built over its rows, so that the list is destroyed after
    // it.
    TProductList list;
    TProductSearchIndex index;
    std::vector<TAddSearchKey> keys;

    SearchFixture() {
        TProductListInputs inputs;
        inputs.Customer.AdditionalProductsOnTop = true;
        // Both arguments are ignored: whatever it is asked for, the hook gives the same twelve
        // rows, in this order. The order matters, as prefix searches answer with the row that
        // stands first.
        inputs.Customer.AdditionalProducts = [](const QString&, int) {
            return std::vector<TProductNodeData>{Row("-1", "GAMM-8-60"),
                                                 Row("-2", "DELT-1,5-20"),
                                                 Row("-3", "PLWX-12-A"),
                                                 Row("-4", "ZB-1/2-10-K"),
                                                 Row("-5", "ZDQRN-4-B"),
                                                 Row("-6", "PQRM-125-    -X"),
                                                 Row("-7", "ETA-G1/8-6"),
                                                 Row("-8", "OMIC-12- -B", "X"),
                                                 Row("-9", "OMIC-16-\u2026-B", "X"),
                                                 Row("-10", "OMIC-20-", "X"),
                                                 Row("-11", "OMIC-25-X", "X"),
                                                 Row("-12", "OMIC-32-X")};
        };
        // The key row starts as a copy of its article and changes only the kind and the type code.
        // Article and key row therefore share one part number, which firstInTheCurrentOrder relies
        // on for 400007.
        inputs.Customer.CustomerKeyRows = [](const TProductNodeData& article, std::vector<TProductNodeData>& rows) {
            const QHash<QString, QString> keyTypes{
                {"300006", "KS-9"}, {"400007", "VT-1 | VT-2"}, {"500008", "ks-7 | a1"}};
            if (!keyTypes.contains(article.PartNo))
                return;
            TProductNodeData key = article;
            key.Kind = QStringLiteral("T");
            key.TypeCode = keyTypes.value(article.PartNo);
            rows.push_back(key);
        };
        list.Build(test::LoadedFixtureCatalogue(), inputs);
        index.Build(list);
        // Each key covers one case: 1000 is also the beginning of part numbers such as 100003,
        // 3333 has one ident code, 4711 has two, 4712 names a part number that no row has, and
        // 4713 gives a part number alone.
        keys = {Key("1000", "500008", "", ""),    Key("3333", "300006", "KS-9", ""),
                Key("4711", "400007", "VT-1", "VT-2"), Key("4712", "999", "NOPE", ""),
                Key("4713", "100004", "", "")};
    }

    static TAddSearchKey Key(const char* key, const char* partNo, const char* ident1, const char* ident2) {
        TAddSearchKey k;
        k.CustomerKey = QLatin1String(key);
        k.PartNo = QLatin1String(partNo);
        k.Ident1 = QLatin1String(ident1);
        k.Ident2 = QLatin1String(ident2);
        return k;
    }
};

// Built on the first call and then shared, as loading and indexing need to happen only once. Tests
// must only read it; those that sort the list or hide rows make a SearchFixture of their own.
SearchFixture& Search() {
    static SearchFixture fixture;
    return fixture;
}

// A row by its type code (unique in the fixture), "" for none.
QString TypeOf(const TProductNode* node) {
    // A null QString compares equal to "", so an expected value of "" in the data tables means
    // that no row was found.
    return node ? node->Data.TypeCode : QString();
}

// What a search gives, in one text: the hit's type code, then the fields it sets.
QString Describe(const TSearchResult& result) {
    if (result.Stopped)
        return QStringLiteral("stopped");
    QString text = result.Node ? result.Node->Data.TypeCode : QStringLiteral("none");
    if (result.EditID1)
        text += QStringLiteral(" | ID1=") + *result.EditID1;
    if (result.ClearEditID2)
        text += QStringLiteral(" | ID2 cleared");
    if (result.EditX)
        text += QStringLiteral(" | X=") + *result.EditX;
    return text;
}

// Bits to be combined with "|". Typed is 0 and so adds nothing: Typed | FastType is the same as
// FastType, and Shown | Keep is 17.
enum Mode : int {
    Typed = 0,      // ShowHit off, prefixes
    Shown = 1,      // ShowHit on
    Exact = 2,      // machine-made: exact only
    MatchCode = 4,  // the match-code option
    FastType = 8,   // customer keys
    Keep = 16,      // KeepIdentCodes
};

// Turns the mode's bits into a request. Shown does not switch to exact matching, so the rows that
// expect no prefix hit with ShowHit test the search's own rule. The request keeps a pointer to the
// fixture's keys, so the fixture must outlive it.
TSearchRequest Request(const QString& text, int mode, const SearchFixture& fixture) {
    TSearchRequest request;
    request.Text = text;
    request.ShowHit = mode & Shown;
    request.KeepIdentCodes = mode & Keep;
    request.Matching = mode & Exact ? TSearchMatching::ExactOnly : TSearchMatching::Prefixes;
    request.MatchCodeOption = mode & MatchCode;
    request.FastTypeMode = mode & FastType;
    request.Keys = &fixture.keys;
    return request;
}

} // namespace

class TestProductSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Used by two tests: searchProduct on a finished index and searchProductOnASlicedIndex on one
    // that is still being gathered. A new row must therefore hold for both.
    void searchProduct_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");

        // Part numbers.
        QTest::newRow("exact part number") << "100003" << int(Typed) << "BETA-M5-24DC";
        QTest::newRow("blanks, apostrophe, dash and quote go")
            << " '-\"100003 " << int(Typed) << "BETA-M5-24DC";
        // A hit by part number with ShowHit sets all three fields: ident code 1 takes the type
        // code, ident code 2 is cleared and X is emptied. A hit by type code, further down, sets
        // ident code 1 alone.
        QTest::newRow("with ShowHit the fields get the type")
            << "'100003" << int(Shown) << "BETA-M5-24DC | ID1=BETA-M5-24DC | ID2 cleared | X=";
        QTest::newRow("kept ident codes stay") << "100003" << int(Shown | Keep) << "BETA-M5-24DC | X=";
        // 100001 to 100004 all begin like this. The additional products in front of them have
        // other part numbers, so the first match in the list is 100001.
        QTest::newRow("part-number prefix, first in the list")
            << "10000" << int(Typed) << "ALPH-10-25-A";
        QTest::newRow("no prefix with ShowHit") << "10000" << int(Shown) << "none";
        QTest::newRow("no prefix for a machine-made number") << "10000" << int(Exact) << "none";

        // Customer keys (fast-type mode).
        QTest::newRow("without fast type a key is a prefix") << "1000" << int(Typed) << "ALPH-10-25-A";
        // "1000" is a whole customer key and the beginning of several part numbers at once. With
        // fast type the key wins and leads to 500008; the article is expected, not the key row
        // "ks-7 | a1" of the same part number.
        QTest::newRow("an exact key before a part-number prefix")
            << "1000" << int(Typed | FastType) << "ZETA-1";
        // The two ident codes are joined as "VT-1 | VT-2" and pick the customer-key row of 400007,
        // not the article EPSI-32-200-B.
        QTest::newRow("key with two ident codes") << "4711" << int(Typed | FastType) << "VT-1 | VT-2";
        QTest::newRow("key with ident code 1") << "3333" << int(Exact | FastType) << "KS-9";
        // "471" begins 4711, 4712 and 4713; the row of 4711 is the expected hit.
        QTest::newRow("key prefix") << "471" << int(Typed | FastType) << "VT-1 | VT-2";
        QTest::newRow("no key prefix for a machine-made number") << "471" << int(Exact | FastType) << "none";
        QTest::newRow("a key without ident code finds its part number")
            << "4713" << int(Exact | FastType) << "BETA-M5-230AC";
        // The key itself exists, but its part number 999 and its ident code "NOPE" belong to no
        // row.
        QTest::newRow("a key of no row finds nothing") << "4712" << int(Exact | FastType) << "none";
        QTest::newRow("key with ShowHit") << "4711" << int(Shown | FastType) << "VT-1 | VT-2";

        // Type codes.
        QTest::newRow("type in lower case") << "beta-m5-24dc" << int(Shown) << "BETA-M5-24DC | ID1=BETA-M5-24DC";
        // GAMM-8-60 stands on top of the list and also begins with this text, so the exact
        // comparison has to be done before the prefix one.
        QTest::newRow("exact type before a longer one that stands first")
            << "GAMM-8-6" << int(Typed) << "GAMM-8-6";
        QTest::newRow("type prefix, first in the list") << "GAMM-8-" << int(Typed) << "GAMM-8-60";
        QTest::newRow("no type prefix for a machine-made text") << "GAMM-8-" << int(Exact) << "none";
        QTest::newRow("no type prefix with ShowHit") << "GAMM-8-" << int(Shown) << "none";
        // Typed with a point, stored with a comma: the row is still found, and the search field
        // takes the spelling of the row.
        QTest::newRow("decimal twin") << "delt-1.5-20" << int(Shown) << "DELT-1,5-20 | ID1=DELT-1,5-20";
        // This row's stored type code is itself in lower case, so upper-casing the typed text
        // alone would miss it.
        QTest::newRow("customer row in lower case") << "KS-7 | A1" << int(Typed) << "ks-7 | a1";
        QTest::newRow("customer row with the match-code option")
            << "ks-7 | a1" << int(Typed | MatchCode) << "ks-7 | a1";

        // Match codes.
        QTest::newRow("match code in its own pass") << "BETAM524DC" << int(Typed) << "BETA-M5-24DC";
        // The typed text lacks the dashes, and the field gets the full type code of the hit, not
        // the text as typed.
        QTest::newRow("match code with ShowHit fills the field")
            << "betam524dc" << int(Shown) << "BETA-M5-24DC | ID1=BETA-M5-24DC";
        QTest::newRow("match-code prefix with the option") << "BETAM5" << int(Typed | MatchCode) << "BETA-M5-24DC";
        QTest::newRow("no match-code prefix without it") << "BETAM5" << int(Typed) << "none";
        // The match code leaves out the "/" as well as the dashes: ETA-G1/8-6 becomes ETAG186.
        // FindNodeByTypePattern treats the slash differently, see its data below.
        QTest::newRow("match code of a type with a slash") << "ETAG186" << int(Exact) << "ETA-G1/8-6";
        // The excluded series can be found by their type codes, but not by their match codes. This
        // row shows that the product is in the list, so the "none" of the next row comes from the
        // exclusion.
        QTest::newRow("PLWX by its type") << "PLWX-12-A" << int(Typed) << "PLWX-12-A";
        QTest::newRow("PLWX never by its match code") << "PLWX12A" << int(Typed) << "none";
        QTest::newRow("ZDQRN never by its match code") << "ZDQRN4B" << int(Typed) << "none";
        QTest::newRow("ZB-1/2-10 never by its match code") << "ZB-1/2-10 K" << int(Typed) << "none";

        // Strokes: every search finds them; only a shown hit rewrites the search field.
        QTest::newRow("stroke") << "ALPH-10-100-A" << int(Shown | Keep)
                                << "ALPH-10-    -A | ID1=ALPH-10-100-A | X=100";
        // The typed text has no separators, so the stroke is what is left between ALPH10 and A.
        // The field is then rebuilt from the row's type, with 100 in place of the blanks:
        // ALPH-10-100-A.
        QTest::newRow("stroke in lower case without separators")
            << "alph10100a" << int(Shown) << "ALPH-10-    -A | ID1=ALPH-10-100-A | X=100";
        // 100002 has stroke limits, but they do not decide whether it is found: 900 is passed on
        // in X as typed.
        QTest::newRow("stroke beyond the limits is still a hit")
            << "ALPH-10-900-A" << int(Shown) << "ALPH-10-    -A | ID1=ALPH-10-900-A | X=900";
        // Only whole numbers without a leading zero count as strokes here. FindNodeByTypePattern
        // accepts both 12.5 and 050.
        QTest::newRow("stroke with a leading zero") << "ALPH-10-0100-A" << int(Shown) << "none";
        QTest::newRow("a decimal stroke is no integer") << "ALPH-10-12.5-A" << int(Shown) << "none";
        QTest::newRow("stroke typed into the search field")
            << "ALPH-10-100-A" << int(Typed) << "ALPH-10-    -A | X=100";
        // A stroke hit is no prefix hit, so exact-only matching allows it. Without ShowHit only X
        // is set and ident code 1 stays out of the result.
        QTest::newRow("stroke of a machine-made text") << "ALPH10100A" << int(Exact) << "ALPH-10-    -A | X=100";
        QTest::newRow("stroke in a blank between dashes")
            << "OMIC-12-50-B" << int(Typed) << "OMIC-12- -B | X=50";
        QTest::newRow("stroke in an ellipsis between dashes")
            << "omic-16-50-b" << int(Shown) << "OMIC-16-\u2026-B | ID1=OMIC-16-50-B | X=50";
        QTest::newRow("stroke after a type ending in a dash")
            << "OMIC-20-50" << int(Exact) << "OMIC-20- | X=50";
        // The number follows the X directly, without a dash in between: OMIC-25-X and 50 give
        // OMIC-25-X50.
        QTest::newRow("stroke after a type ending in X")
            << "OMIC-25-X50" << int(Shown) << "OMIC-25-X | ID1=OMIC-25-X50 | X=50";
        // This type ends in X just like OMIC-25-X, but its row has the kind "A" and not "X", so
        // the 50 is not taken as a stroke.
        QTest::newRow("no stroke after the X of a product without one")
            << "OMIC-32-X50" << int(Shown) << "none";
        QTest::newRow("no stroke with a leading zero at the end") << "OMIC-20-050" << int(Shown) << "none";
        // With no number behind it the text is simply the exact type code of the row, so the hit
        // comes without X.
        QTest::newRow("no stroke without a number at the end") << "OMIC-20-" << int(Exact) << "OMIC-20-";
        // A row of this type is in the list, yet the result is Stopped and not a hit or a plain
        // miss; this holds with and without ShowHit.
        QTest::newRow("the stop series ends the search") << "PQRM-125-50-X" << int(Shown) << "stopped";
        QTest::newRow("the stop series without ShowHit") << "PQRM-125-50-X" << int(Typed) << "stopped";

        // Nothing left to search.
        QTest::newRow("empty") << "" << int(Typed) << "none";
        // Blanks and the leading marks are stripped first. An empty rest must give no hit, as an
        // empty prefix would otherwise fit every row.
        QTest::newRow("only marks") << " '-\" " << int(Typed) << "none";
    }
    void searchProduct() {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        SearchFixture& fixture = Search();
        const TSearchRequest request = Request(text, mode, fixture);
        const TSearchResult result = SearchProduct(fixture.index, request);
        QCOMPARE(Describe(result), expected);
    }

    // The same answers from an index gathered in the idle loop's slices, with a search that
    // comes between two slices and gathers the rest of what it needs itself.
    void searchProductOnASlicedIndex_data() { searchProduct_data(); }
    void searchProductOnASlicedIndex() {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        SearchFixture& fixture = Search();
        TProductSearchIndex index;
        index.Build(fixture.list);
        // False means that there is more to gather, so the search below really meets an unfinished
        // index.
        QVERIFY(!index.BuildSome(std::chrono::nanoseconds(0))); // a spent budget still does one slice
        const TSearchRequest request = Request(text, mode, fixture);
        QCOMPARE(Describe(SearchProduct(index, request)), expected);
        // The first slice was done above, hence the 1. The limit of 100 turns a BuildSome that
        // never finishes into a failure instead of an endless loop.
        int slices = 1;
        while (!index.BuildSome(std::chrono::nanoseconds(0)))
            QVERIFY(++slices < 100);
        // Asked again once the index is complete: what the search gathered in between must not be
        // lost or entered twice in a way that changes the answer.
        QCOMPARE(Describe(SearchProduct(index, request)), expected);
    }

    // Many more keys than one sorting block, sharing long beginnings and repeated: exact and
    // prefix look-ups give what a plain scan gives.
    void keyIndexAgreesWithAScan() {
        // A fixed seed gives the same keys and orders in each run, so a failure can be repeated.
        QRandomGenerator random(4711);
        TProductNodes nodes;
        QStringList keys;
        TSearchKeyIndex index;
        index.Clear();
        for (int i = 0; i < 20000; ++i) {
            // The nodes are held by pointers, so the addresses given to the index stay valid while
            // the vector grows.
            nodes.push_back(std::make_unique<TProductNode>());
            nodes.back()->OrderIndex = int(random.bounded(100000));
            // At most 400 * 30 = 12000 different keys for 20000 entries, so many keys are bound to
            // occur more than once, and the look-up has to choose among their rows by OrderIndex.
            keys << QStringLiteral("TYPE-%1-%2").arg(random.bounded(400)).arg(random.bounded(30));
            index.Add(keys.back(), nodes.back().get());
        }
        // Finished in its steps, as the idle loop finishes it.
        int steps = 0;
        while (!index.FinishStep())
            ++steps;
        // If one step had been enough, the keys would have fitted into a single block and the
        // merging of several would go untested.
        QVERIFY(steps > 1);
        // The reference answer: it walks through all keys and keeps the row with the lowest
        // OrderIndex, or null if none fits.
        const auto scan = [&](const QString& text, bool prefix) {
            TProductNode* best = nullptr;
            for (int i = 0; i < keys.size(); ++i)
                if ((prefix ? keys[i].startsWith(text) : keys[i] == text) &&
                    (!best || nodes[size_t(i)]->OrderIndex < best->OrderIndex))
                    best = nodes[size_t(i)].get();
            return best;
        };
        // The first, a middle and the last key added are certain hits. TYPE-400-1 cannot occur, as
        // the first number ends at 399, so both sides must give null for it.
        for (const QString& text : {keys[0], keys[777], keys[19999], QStringLiteral("TYPE-12-3"),
                                    QStringLiteral("TYPE-399-29"), QStringLiteral("TYPE-400-1")}) {
            QCOMPARE(index.Exact(text), scan(text, false));
            QCOMPARE(index.Prefix(text), scan(text, true));
        }
        // TYPE-1 takes in 1, 10 to 19 and 100 to 199, while the closing dash of TYPE-25- keeps 250
        // and the like out. TYPF sorts behind all keys and so tests a search that runs off the
        // end.
        for (const QString& prefix :
             {QStringLiteral("TYPE-1"), QStringLiteral("TYPE-25-"), QStringLiteral("TYPE-9"), QStringLiteral("TYPF")})
            QCOMPARE(index.Prefix(prefix), scan(prefix, true));
    }

    // The exact part-number look-up through the list's own index gives what the sorted keys
    // give: part numbers repeated many times, rows in a shuffled order, some not products.
    void exactPartNoAgreesWithTheSortedKeys() {
        QRandomGenerator random(815);
        TProductNodes rows;
        for (int i = 0; i < 6000; ++i) {
            auto node = std::make_unique<TProductNode>();
            // 6000 rows share 900 possible part numbers, more than six rows for each on average.
            node->Data = Row(QString::number(100000 + random.bounded(900)), QStringLiteral("T"));
            // About one row in ten is an accessory row, which both look-ups must pass over even if
            // it has the lowest OrderIndex of its part number.
            node->Data.IsAccessoryRow = random.bounded(10) == 0;
            rows.push_back(std::move(node));
        }
        TProductList list;
        list.SetRows(std::move(rows));
        for (auto& row : list.Rows()) // as after a sort: the order no longer follows the build
            row->OrderIndex = int(random.bounded(100000));
        TProductSearchIndex index;
        index.Build(list);
        // The numbers in use lie between 100000 and 100899. The loop starts ten below and ends 110
        // above them, so misses on both sides are compared as well.
        for (int n = 99990; n < 101010; ++n) {
            const QString partNo = QString::number(n);
            QCOMPARE(index.ExactPartNo(partNo), index.PartNos().Exact(partNo));
        }
    }

    // The stroke goes into the fields, so a stroke hit no longer keeps the ident codes.
    void strokeHitDropsKeptIdentCodes() {
        TSearchRequest request;
        request.ShowHit = true;
        request.KeepIdentCodes = true;
        request.Text = QStringLiteral("100003");
        // The counterpart comes first: a plain part-number hit passes the option on. Without it,
        // the false further down could also mean that the result never carries the flag.
        QVERIFY(SearchProduct(Search().index, request).KeepIdentCodes);
        request.Text = QStringLiteral("ALPH-10-100-A");
        const TSearchResult stroke = SearchProduct(Search().index, request);
        QVERIFY(stroke.Node);
        QVERIFY(!stroke.KeepIdentCodes);
    }

    // Several rows of one key: the one that stands first in the list's current order.
    void firstInTheCurrentOrder() {
        // A fixture of its own, as the sort below changes the order of the list's rows.
        SearchFixture fixture;
        TSearchRequest request;
        request.Matching = TSearchMatching::Prefixes;
        request.Text = QStringLiteral("400007"); // the article and its customer-key row
        QCOMPARE(TypeOf(SearchProduct(fixture.index, request).Node), QStringLiteral("EPSI-32-200-B"));
        request.Text = QStringLiteral("10000");
        QCOMPARE(TypeOf(SearchProduct(fixture.index, request).Node), QStringLiteral("ALPH-10-25-A"));

        TProductListModel model;
        model.SetProductList(&fixture.list);
        // The index is not built again after the sort. The searches that follow must answer by the
        // new order all the same, so the order may not be frozen into the index.
        model.sort(ColSymbol, Qt::DescendingOrder); // by type code: "VT-1 | VT-2" before "EPSI-…"
        request.Text = QStringLiteral("400007");
        QCOMPARE(TypeOf(SearchProduct(fixture.index, request).Node), QStringLiteral("VT-1 | VT-2"));
        request.Text = QStringLiteral("10000");
        // Character by character, 24DC would come before 230AC in descending order, as "4" is
        // greater than "3". The expected row shows that the sort compares the digits as numbers,
        // 230 above 24.
        QCOMPARE(TypeOf(SearchProduct(fixture.index, request).Node), QStringLiteral("BETA-M5-230AC"));
        model.SetProductList(nullptr);
    }

    // Three rows share the part number 777: OMEGA-0 is a group row, OMEGA-1 an accessory row and
    // OMEGA-2 an ordinary product. The only possible hit is the last one, although it stands
    // behind the others.
    void groupAndAccessoryRowsAreNoHits() {
        TProductNodes rows;
        for (int i = 0; i < 3; ++i) {
            auto node = std::make_unique<TProductNode>();
            node->Data = Row(QStringLiteral("777"), QStringLiteral("OMEGA-%1").arg(i));
            node->Data.IsGroupRow = i == 0;
            node->Data.IsAccessoryRow = i == 1;
            rows.push_back(std::move(node));
        }
        TProductList list;
        list.SetRows(std::move(rows));
        TProductSearchIndex index;
        index.Build(list);
        QVERIFY(index.IsBuiltFor(list));
        TSearchRequest request;
        request.Text = QStringLiteral("777");
        QCOMPARE(TypeOf(SearchProduct(index, request).Node), QStringLiteral("OMEGA-2"));
        // The exact type code of the group row finds nothing either, so the rule is not limited to
        // part numbers.
        request.Text = QStringLiteral("OMEGA-0");
        QVERIFY(!SearchProduct(index, request).Node);
        // New rows: the index knows it is out of date.
        list.SetRows({});
        QVERIFY(!index.IsBuiltFor(list));
    }

    // This look-up takes a part number or a type code in full: the text is stripped and the case
    // ignored as in SearchProduct, but beginnings such as "10000" or "GAMM-8" find nothing.
    void findNodeByPartNoOrType_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("part number") << "'100003" << "BETA-M5-24DC";
        QTest::newRow("type in lower case") << " beta-m5-230ac" << "BETA-M5-230AC";
        QTest::newRow("customer row") << "KS-7 | A1" << "ks-7 | a1";
        QTest::newRow("no part-number prefix") << "10000" << "";
        QTest::newRow("no type prefix") << "GAMM-8" << "";
        QTest::newRow("empty") << "-" << "";
    }
    void findNodeByPartNoOrType() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TypeOf(FindNodeByPartNoOrType(Search().index, text)), expected);
    }

    // The function also writes to the text it is given, which is what textAfter checks: a hit may
    // replace it by the full type code, a miss leaves it as it was.
    void findNodeByTypePattern_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCodeMode");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("textAfter");
        QTest::newRow("match code") << "BETAM524DC" << true << "BETA-M5-24DC" << "BETA-M5-24DC";
        // SearchProduct finds ETA-G1/8-6 by this text. Here the slash is not dropped from the
        // type's match code, so ETAG186 does not fit.
        QTest::newRow("the slash stays in the pattern's match code")
            << "ETAG186" << true << "" << "ETAG186";
        QTest::newRow("decimal stroke") << "ALPH-10-12.5-A" << false << "ALPH-10-    -A" << "ALPH-10-12.5-A";
        // The stroke 100 is cut out of the typed text and set into the row's type, which brings
        // back the dashes and the capitals.
        QTest::newRow("stroke cut from the text as written")
            << "alph10 100a" << false << "ALPH-10-    -A" << "ALPH-10-100-A";
        QTest::newRow("a leading zero is a number here") << "ALPH-10-050-A" << false << "ALPH-10-    -A"
                                                         << "ALPH-10-050-A";
        QTest::newRow("a decimal comma is no number") << "ALPH-10-12,5-A" << false << "" << "ALPH-10-12,5-A";
        // SearchProduct ends with Stopped on this text; this function returns the row.
        QTest::newRow("no stop series here") << "PQRM-125-50-X" << false << "PQRM-125-    -X" << "PQRM-125-50-X";
        QTest::newRow("excluded series") << "PLWX12A" << true << "" << "PLWX12A";
        QTest::newRow("empty") << "" << true << "" << "";
    }
    void findNodeByTypePattern() {
        QFETCH(QString, text);
        QFETCH(bool, matchCodeMode);
        QFETCH(QString, expected);
        QFETCH(QString, textAfter);
        // Must come before the next comparison, as this call is what changes the text.
        QCOMPARE(TypeOf(FindNodeByTypePattern(Search().index, text, matchCodeMode)), expected);
        QCOMPARE(text, textAfter);
    }

    // Looks for the first row in the model's order whose designation begins with the text, in
    // either case. It hides a row on the way and therefore works on a fixture of its own.
    void designationPrefix() {
        SearchFixture fixture;
        TProductListModel model;
        model.SetProductList(&fixture.list);
        QCOMPARE(TypeOf(FindByDesignationPrefix(model, QStringLiteral("solenoid"))), QStringLiteral("BETA-M5-24DC"));
        // Hidden rows are passed over.
        fixture.list.FindNodeByPartNo(QStringLiteral("100003"))->Visible = false;
        // Setting Visible on the row is not enough; the model has to take the change over before
        // the search passes the row by.
        model.ApplyVisibility();
        QCOMPARE(TypeOf(FindByDesignationPrefix(model, QStringLiteral("SOLENOID"))), QStringLiteral("ZETA-1"));
        // An empty text begins every designation, but counts as nothing to search for.
        QVERIFY(!FindByDesignationPrefix(model, QString()));
        model.SetProductList(nullptr);
    }

    void textRoutines() {
        // Dash, slash, blank, comma and point are all separators, and the case of the letters
        // stays as it is.
        QCOMPARE(ReplaceMany(QStringLiteral("ZB-1/8-6 I,x.y"), SearchSeparators()), QStringLiteral("ZB186Ixy"));
        std::vector<qsizetype> kept;
        // Ä and ø are dropped, so only the plain Latin letters and the digits remain. The second
        // argument receives the positions of the kept characters in the source text: b at 1, then
        // the digits at 3, 5 and 8.
        QCOMPARE(KeepLettersAndDigits(QStringLiteral("Äb-1/2 ø3"), &kept), QStringLiteral("b123"));
        QCOMPARE(kept, (std::vector<qsizetype>{1, 3, 5, 8}));
        QVERIFY(HasSuffix(QStringLiteral("ABC"), QStringLiteral("BC")));
        // An empty suffix counts as not present, unlike with QString::endsWith, which gives true
        // for it.
        QVERIFY(!HasSuffix(QStringLiteral("ABC"), QString()));
        QVERIFY(!HasSuffix(QStringLiteral("ABC"), QStringLiteral("bc")));
        // The blanks at both ends go, then one apostrophe, one dash and one quote from the front.
        // The second apostrophe stays, so marks are not stripped again and again.
        QCOMPARE(StripSearchText(QStringLiteral(" '-\"'x ")), QStringLiteral("'x"));
    }
};

QTEST_GUILESS_MAIN(TestProductSearch)
#include "tst_product_search.moc"
