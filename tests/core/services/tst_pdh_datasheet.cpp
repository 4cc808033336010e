/*
 * Runs the PDH datasheet functions against a local HTTP server and checks both the datasheet they
 * return and the GraphQL requests they sent. The helpers at the top build the JSON answers;
 * Fixture ties server, client, unit store and connection together for one test. Queued answers are
 * used up in their order before the one given to SetResponse, so they must be queued in the order
 * the code asks: top features if wanted, attribute pages, then unit pages. The unit store lives as
 * long as its Fixture, which lets a test call twice and see whether a table was kept.
 * ClearRequests between two calls makes the counts cover the later call alone.
 */
#include "core/services/graphql_request.h"
#include "core/services/pdh_datasheet.h"
#include "service_test_support.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

constexpr HttpTimeouts kTestTimeouts{2000ms, 2000ms};

QByteArray Dump(const Json& json) {
    return QByteArray::fromStdString(json.dump());
}

// The language is fixed to "EN" whatever the test asks for. The French top feature test still
// expects these labels, so it also relies on an English text being accepted for another language.
// The member name is a parameter because labels, values and units keep their text under different
// names.
Json Texts(const char* member, const std::string& text) {
    return {{"nodes", Json::array({{{"language", "EN"}, {member, text}}})}};
}

// Each pair is a feature name and its sorting number. The nodes are written in the order of the
// pairs, so a test can list them unsorted and see whether the code sorts.
Json TopFeatures(const std::vector<std::pair<std::string, int>>& tops) {
    Json nodes = Json::array();
    for (const auto& [name, sorting] : tops)
        nodes.push_back({{"sorting", sorting}, {"uniqueName", name}});
    // Brace depth matters in these initialisers: the library makes an object from a list of pairs
    // that begin with a string and an array from any other list. Json::array forces an array where
    // a list of one element could be misread.
    return {{"data",
             {{"article",
               {{"products",
                 {{"nodes", Json::array({{{"product", {{"topAttributes", {{"nodes", nodes}}}}}}})}}}}}}}};
}

// The order given here is the characteristic's own and is separate from the sorting of a top
// feature. Without a baseUnit argument, nullptr becomes JSON null, meaning no unit.
Json Characteristic(const std::string& name, int order, const std::string& dataType = "STRING",
                    const Json& baseUnit = nullptr) {
    return {{"name", name},           {"order", order},
            {"dataType", dataType},   {"multiValued", false},
            {"baseUnitId", baseUnit}, {"languageSpecific", Texts("longText", "Label " + name)}};
}

// A text value has null in all its number and unit members and its text under classificationValue.
Json TextNode(const Json& characteristic, const std::string& value) {
    return {{"attributeValueMax", nullptr},
            {"attributeValue", nullptr},
            {"attributeValueSequence", 1},
            {"classificationCharacteristic", characteristic},
            {"classificationValue",
             {{"id", 1}, {"uniqueName", "v"}, {"languageSpecific", Texts("value", value)}}},
            {"deviantUnit", nullptr},
            {"deviantUnitMax", nullptr}};
}

// Starts from a text node and fills attributeValue, as a JSON string and not as a number. The
// classificationValue object stays, with an empty text, so it is the data type of the
// characteristic that marks the value as numeric.
Json NumberNode(const Json& characteristic, const std::string& value) {
    Json node = TextNode(characteristic, "");
    node["attributeValue"] = value;
    return node;
}

// The defaults describe a last page. A test of paging passes true and the cursor that the next
// request has to carry.
Json AttributesPage(const Json& nodes, bool hasNext = false, const std::string& cursor = "") {
    return {{"data",
             {{"article",
               {{"attributes",
                 {{"nodes", nodes}, {"pageInfo", {{"hasNextPage", hasNext}, {"endCursor", cursor}}}}}}}}}};
}

// Two units are enough for a conversion: M is its own base with factor 1, and MM refers to M with
// 0.001, so 1 mm is 0.001 m.
Json UnitsPage(const std::string& language, bool hasNext = false, const std::string& cursor = "") {
    const std::string mm = language == "DE" ? "Millimeter" : "mm";
    Json nodes = Json::array({{{"id", "M"},
                               {"baseUnit", nullptr},
                               {"conversionFactor", 1},
                               {"languageSpecific", Texts("name", "m")}},
                              {{"id", "MM"},
                               {"baseUnit", "M"},
                               {"conversionFactor", 0.001},
                               {"languageSpecific", Texts("name", mm)}}});
    // Index 1 is the MM unit. Only its text is marked as German; M keeps its English one, which
    // the tests do not read.
    if (language == "DE")
        nodes[1]["languageSpecific"]["nodes"][0]["language"] = "DE";
    return {
        {"data",
         {{"units", {{"nodes", nodes}, {"pageInfo", {{"hasNextPage", hasNext}, {"endCursor", cursor}}}}}}}};
}

// A JSON value as its text, for comparisons.
QString D(const Json& json) {
    return QString::fromStdString(json.dump());
}

Json Body(const RecordedRequest& request) {
    return Json::parse(request.body.toStdString());
}

// Members are initialised in the order they are declared. The initialiser of connection uses
// client, server and units, so these three must stay above it.
struct Fixture {
    TestHttpServer server;
    HttpClient client{kTestTimeouts};
    PdhUnitStore units;
    PdhConnection connection{client,
                             server.Url(QStringLiteral("/apps/pim-data-hub/graphql")),
                             QStringLiteral("KEY"),
                             QStringLiteral("Agent/1"),
                             units,
                             NumberFormat{}};
};

// Keeps the datasheet's own order, so a comparison with a list checks the sequence as well as the
// names.
QStringList FeatureNames(const TPdhDatasheet& datasheet) {
    QStringList names;
    for (int i = 0; i < datasheet.GetFeatureCount(); ++i)
        names.append(datasheet.GetFeature(i).Name);
    return names;
}

} // namespace

class TestPdhDatasheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requestBody() {
        TGraphQLRequestBuilder builder;
        builder.Query = QStringLiteral("query Q {\r\n  a\r\n}\r\n");
        builder.OperationName = QStringLiteral("Q");
        builder.SetVariable(QStringLiteral("names"),
                            QStringList{QStringLiteral("a\"b"), QStringLiteral("c")});
        builder.SetVariable(QStringLiteral("id"), qint32(-7));
        builder.SetVariable(QStringLiteral("id"), qint32(42)); // replaces
        // Line ends are treated in two ways: CR LF inside the query text becomes an escaped "\n",
        // while the builder separates its own parts with real CR LF. The variables come out by
        // name, "id" before "names", although "names" was set first.
        QCOMPARE(builder.GetRequestBody(),
                 QByteArray("{\r\n\"query\":\"query Q {\\n  a\\n}\\n\"\r\n,\"variables\":{\r\n"
                            "\"id\":42\r\n,\"names\":[\"a\\\"b\",\"c\"]\r\n}\r\n"
                            ",\"operationName\":\"Q\"\r\n}\r\n"));
        QCOMPARE(VariantToJson(QStringList()), QStringLiteral("[]"));
        QCOMPARE(VariantToJson(true), QStringLiteral("true"));
    }

    // Top features: the service's sorting decides the order, not the characteristics' "order";
    // both queries are valid GraphQL with exactly their declared variables.
    void topFeaturesInSortingOrder() {
        Fixture f;
        f.server.QueueResponse(CannedResponse::Ok(Dump(TopFeatures({{"A", 2}, {"B", 3}, {"C", 1}}))));
        // By these order numbers the features would come as B, C, A; by the sorting above they
        // come as C, A, B. The two results differ in every place, so a mix-up cannot pass.
        f.server.QueueResponse(CannedResponse::Ok(Dump(AttributesPage(
            Json::array({TextNode(Characteristic("A", 5), "a"), TextNode(Characteristic("B", 1), "b"),
                         TextNode(Characteristic("C", 3), "c")})))));
        const auto datasheet =
            GetTopFeatureDatasheet(f.connection, QStringLiteral("8047915"), QStringLiteral("FR"));
        QCOMPARE(FeatureNames(*datasheet), QStringList({"C", "A", "B"}));
        QCOMPARE(datasheet->GetFeature(0).Label, QStringLiteral("Label C"));
        QCOMPARE(datasheet->GetFeature(0).GetValue(0).Text, QStringLiteral("c"));

        const QList<RecordedRequest> requests = f.server.Requests();
        QCOMPARE(requests.size(), 2);
        for (const RecordedRequest& request : requests) {
            QCOMPARE(GraphQLFault(request), QString());
            QCOMPARE(request.Header("Authorization"), QByteArray("KEY"));
            QCOMPARE(request.Header("Cache-Control"), QByteArray("no-cache"));
        }
        const Json top = Body(requests.at(0));
        QCOMPARE(D(top["operationName"]), D(Json("ArticleTopFeatures")));
        // The article ID was passed as text but must be sent as a JSON number. As the whole object
        // is compared, an additional variable would fail here too.
        QCOMPARE(D(top["variables"]), D(Json(Json({{"articleId", 8047915}, {"pageSize", 100}}))));
        const Json attributes = Body(requests.at(1));
        // The names are requested as A, B, C; the sorting shows in the datasheet and not in this
        // list.
        QCOMPARE(D(attributes["variables"]["attributeNames"]), D(Json(Json({"A", "B", "C"}))));
        QCOMPARE(D(attributes["variables"]["lang"]), D(Json("FR")));
        QCOMPARE(D(attributes["variables"]["pageSize"]), D(Json(1000)));
    }

    // A characteristic continued on the next page stays one feature; page 2 carries page 1's cursor.
    void pagesJoin() {
        Fixture f;
        f.server.QueueResponse(CannedResponse::Ok(
            Dump(AttributesPage(Json::array({TextNode(Characteristic("A", 1), "x")}), true, "c1"))));
        f.server.QueueResponse(
            CannedResponse::Ok(Dump(AttributesPage(Json::array({TextNode(Characteristic("A", 1), "y")})))));
        const auto datasheet = GetAttributesDatasheet(f.connection, QStringLiteral("1"), QStringLiteral("EN"),
                                                      {QStringLiteral("A")});
        // Both pages describe characteristic A, and their values are gathered under one feature:
        // "x" from the first page, "y" from the second.
        QCOMPARE(datasheet->GetFeatureCount(), 1);
        QCOMPARE(datasheet->GetFeature(0).GetValueCount(), 2);
        QCOMPARE(datasheet->GetFeature(0).GetValue(1).Text, QStringLiteral("y"));
        const QList<RecordedRequest> requests = f.server.Requests();
        QCOMPARE(requests.size(), 2);
        // The first request leaves the variable out altogether instead of sending null or an empty
        // text.
        QVERIFY(!Body(requests.at(0))["variables"].contains("cursor"));
        QCOMPARE(D(Body(requests.at(1))["variables"]["cursor"]), D(Json("c1")));
        QCOMPARE(GraphQLFault(requests.at(1)), QString());
    }

    // A next page without a new cursor would be asked for ever: the answer is unreadable.
    void badCursorStops_data() {
        QTest::addColumn<QString>("secondCursor");
        QTest::newRow("repeated") << "c1";
        QTest::newRow("empty") << "";
    }
    void badCursorStops() {
        QFETCH(QString, secondCursor);
        Fixture f;
        const Json node = TextNode(Characteristic("A", 1), "x");
        f.server.QueueResponse(CannedResponse::Ok(Dump(AttributesPage(Json::array({node}), true, "c1"))));
        // Set as a standing answer and not queued: if the loop went on, it would keep getting
        // pages with the same bad cursor, and the request count below would exceed two.
        f.server.SetResponse(
            CannedResponse::Ok(Dump(AttributesPage(Json::array({node}), true, secondCursor.toStdString()))));
        const Caught caught = Catch([&] {
            GetAttributesDatasheet(f.connection, QStringLiteral("1"), QStringLiteral("EN"),
                                   {QStringLiteral("A")});
        });
        QCOMPARE(caught.className, QStringLiteral("EPdhDatasheetException"));
        QVERIFY2(caught.message.startsWith(
                     QStringLiteral("Error retrieving datasheet from PIM DataHub: Error processing JSON: ")),
                 qPrintable(caught.message));
        // The first page's cursor "c1" is new and is followed once; the second page is where the
        // loop has to end.
        QCOMPARE(f.server.RequestCount(), 2);
    }

    void unknownArticleGivesEmptyDatasheet() {
        Fixture f;
        const QByteArray none = Dump(Json{{"data", {{"article", nullptr}}}});
        f.server.SetResponse(CannedResponse::Ok(none));
        const auto datasheet =
            GetTopFeatureDatasheet(f.connection, QStringLiteral("99"), QStringLiteral("EN"));
        QCOMPARE(datasheet->GetFeatureCount(), 0);
        // The attributes are requested even though no article was found, with an empty list of
        // names, and the second null article is no error either.
        QCOMPARE(f.server.RequestCount(), 2);
        QCOMPARE(D(Body(f.server.LastRequest())["variables"]["attributeNames"]), D(Json(Json::array())));
        QCOMPARE(GraphQLFault(f.server.LastRequest()), QString());
    }

    // The one product's datasheet of an article id that is not a number: the conversion error,
    // and nothing is asked.
    void articleIdNotANumberAsksNothing() {
        Fixture f;
        const Caught caught =
            Catch([&] { GetTopFeatureDatasheet(f.connection, QStringLiteral("A-1"), QStringLiteral("EN")); });
        // This exception arrives as it is, without the text "Error retrieving datasheet from PIM
        // DataHub" that the other failures carry.
        QCOMPARE(caught.className, QStringLiteral("EArgumentException"));
        QCOMPARE(caught.message, QStringLiteral("'A-1' is not a valid integer value"));
        QCOMPARE(f.server.RequestCount(), 0);
    }

    void failures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("head"); // the message begins so
        QTest::addColumn<QString>("tail"); // and ends so
        const QString unreadable =
            QStringLiteral("Error retrieving datasheet from PIM DataHub: Error processing JSON: ");
        // A GraphQL service may report an error with HTTP status 200, so the status alone does not
        // show that there is data.
        const QByteArray dataNull = R"({"data":null,"errors":[{"message":"Variable unknown"}]})";
        QTest::newRow("data null") << 200 << dataNull << unreadable
                                   << QStringLiteral(": ") + QString::fromUtf8(dataNull);
        const QString unknownType =
            QStringLiteral("Error retrieving datasheet from PIM DataHub: Unknown feature data type: BOOLEAN");
        // Head and tail are the same text because this message, unlike the unreadable ones, does
        // not end with the answer.
        QTest::newRow("unknown data type")
            << 200 << Dump(AttributesPage(Json::array({TextNode(Characteristic("A", 1, "BOOLEAN"), "x")})))
            << unknownType << unknownType;
        const QString http = QStringLiteral(
            "Error retrieving datasheet from PIM DataHub: HTTP request failed: 502 Bad Gateway");
        QTest::newRow("http") << 502 << QByteArray() << http << http;
        // The answer is appended to the message, so an empty one leaves the colon and blank at the
        // end.
        QTest::newRow("empty answer") << 200 << QByteArray() << unreadable << QStringLiteral(": ");
    }
    void failures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, head);
        QFETCH(QString, tail);
        Fixture f;
        // The reason is fixed to "Bad Gateway", which suits the one row with status 502. A row
        // with another status would need a reason of its own.
        f.server.SetResponse(status == 200 ? CannedResponse::Ok(body)
                                           : CannedResponse::Status(status, "Bad Gateway"));
        const Caught caught = Catch([&] {
            GetAttributesDatasheet(f.connection, QStringLiteral("1"), QStringLiteral("EN"),
                                   {QStringLiteral("A")});
        });
        QCOMPARE(caught.className, QStringLiteral("EPdhDatasheetException"));
        QVERIFY2(caught.message.startsWith(head) && caught.message.endsWith(tail),
                 qPrintable(caught.message));
    }

    // A unit table that failed on its second page is not kept: the next datasheet loads it again.
    void failedUnitLoadIsNotKept() {
        Fixture f;
        const Json numeric = NumberNode(Characteristic("L", 1, "DOUBLE", "MM"), "12.5");
        // The attributes are answered first: it is the unit MM of the characteristic that makes
        // the code ask for the unit table.
        f.server.QueueResponse(CannedResponse::Ok(Dump(AttributesPage(Json::array({numeric})))));
        f.server.QueueResponse(CannedResponse::Ok(Dump(UnitsPage("EN", true, "u1"))));
        f.server.QueueResponse(CannedResponse::Status(500, "Internal Server Error"));
        const QStringList names{QStringLiteral("L")};
        QCOMPARE(Catch([&] { GetAttributesDatasheet(f.connection, "1", "EN", names); }).className,
                 QStringLiteral("EPdhDatasheetException"));
        // The first unit page was read without trouble, yet nothing of it may remain in the store,
        // or the next call would take half a table for a full one.
        QVERIFY(!f.units.Current);

        f.server.ClearRequests();
        f.server.QueueResponse(CannedResponse::Ok(Dump(AttributesPage(Json::array({numeric})))));
        f.server.QueueResponse(CannedResponse::Ok(Dump(UnitsPage("EN"))));
        const auto datasheet = GetAttributesDatasheet(f.connection, "1", "EN", names);
        QCOMPARE(f.server.RequestCount(), 2);
        QCOMPARE(D(Body(f.server.LastRequest())["operationName"]), D(Json("Units")));
        QCOMPARE(GraphQLFault(f.server.LastRequest()), QString());
        // The value stays in the unit of its characteristic. Converted to the base unit M it would
        // be 12.5 * 0.001 = 0.0125.
        QCOMPARE(datasheet->GetFeature(0).GetValue(0).Text, QStringLiteral("12.5 mm"));
    }

    // Another language loads its table once; a datasheet read before keeps its own table.
    void languageSwitchKeepsOlderDatasheet() {
        Fixture f;
        const Json numeric = NumberNode(Characteristic("L", 1, "DOUBLE", "MM"), "3");
        const QStringList names{QStringLiteral("L")};
        f.server.QueueResponse(CannedResponse::Ok(Dump(AttributesPage(Json::array({numeric})))));
        f.server.QueueResponse(CannedResponse::Ok(Dump(UnitsPage("DE"))));
        const auto german = GetAttributesDatasheet(f.connection, "1", "DE", names);

        f.server.ClearRequests();
        // The two queued answers below are used first, by the English datasheet. This standing one
        // is left for the last call of the test, which should ask for attributes alone.
        f.server.SetResponse(CannedResponse::Ok(Dump(AttributesPage(Json::array({numeric, numeric})))));
        f.server.QueueResponse(CannedResponse::Ok(Dump(AttributesPage(Json::array({numeric})))));
        f.server.QueueResponse(CannedResponse::Ok(Dump(UnitsPage("EN"))));
        const auto english = GetAttributesDatasheet(f.connection, "1", "EN", names);
        QCOMPARE(f.server.RequestCount(), 2); // the attributes, the English units once
        QCOMPARE(english->GetFeature(0).GetValue(0).Text, QStringLiteral("3 mm"));

        // The German table was replaced in the store; the German datasheet still holds it.
        QCOMPARE(f.units.Current->Language(), QStringLiteral("EN"));
        // The cast is unchecked and holds only because the characteristic is of type DOUBLE; with
        // a text value, reading Unit through it would be undefined behaviour.
        const auto& value = static_cast<const TPdhDatasheetNumericValue&>(german->GetFeature(0).GetValue(0));
        QCOMPARE(value.Unit->Name, QStringLiteral("Millimeter"));
        QCOMPARE(german->UnitTable->Language(), QStringLiteral("DE"));

        f.server.ClearRequests();
        // The returned datasheet is dropped on purpose; what matters is that one request goes out
        // where the first English call needed two.
        GetAttributesDatasheet(f.connection, "1", "EN", names);
        QCOMPARE(f.server.RequestCount(), 1); // the table of the language is kept
    }

    void singleAttributeText() {
        Fixture f;
        f.server.SetResponse(CannedResponse::Ok(
            Dump(AttributesPage(Json::array({TextNode(Characteristic("MYCHAR_3073_01", 1), "sym.dxf")})))));
        QString text;
        // The caller gives just the article ID. The attribute name and the language "EN" checked
        // below come from the function itself, and the text is returned through the last
        // parameter.
        GetSingleAttributeText(f.connection, QStringLiteral("5"), text);
        QCOMPARE(text, QStringLiteral("sym.dxf"));
        QCOMPARE(D(Body(f.server.LastRequest())["variables"]["attributeNames"]),
                 D(Json(Json({"MYCHAR_3073_01"}))));
        QCOMPARE(D(Body(f.server.LastRequest())["variables"]["lang"]), D(Json("EN")));
    }
};

// These tests need an application object for the event loop but no GUI, so the variant that
// creates a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPdhDatasheet)
#include "tst_pdh_datasheet.moc"
