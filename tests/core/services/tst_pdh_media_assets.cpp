/*
 * Runs GetArticleMediaAssets against a local HTTP server that plays back prepared GraphQL answers,
 * and checks which document it picks per type, what it sends and how it fails. Short text specs
 * become JSON nodes, nodes become answer pages, and the resulting entries are flattened back to
 * the same short form for comparison. Answers have to be queued or set before the call, because
 * the call works through all its pages before it returns. What the server recorded is looked at
 * afterwards.
 */
#include "core/services/pdh_media_assets.h"
#include "service_test_support.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// Short limits, so that an exchange that hangs ends the test within seconds.
constexpr HttpTimeouts kTestTimeouts{2000ms, 3000ms};
// Node puts this in front of a type and Entries cuts the same number of characters off again, so
// both have to use this one constant.
const QString kPrefix = QStringLiteral("COMPLETE_DOCUMENTATION_");

// "A:FR:a_fr.pdf" is a node of type COMPLETE_DOCUMENTATION_A in FR; a type with "=" is taken
// as written ("=OTHER:..."). The file name gives the address and description too.
Json Node(const QString& spec) {
    // A spec needs its three parts, as they are read by index without a check. A colon in the file
    // name would cut the name short.
    const QStringList parts = spec.split(QLatin1Char(':'));
    // "A" becomes "COMPLETE_DOCUMENTATION_A", while "=MANUAL" loses only its sign and becomes
    // "MANUAL".
    const QString type = parts[0].startsWith(QLatin1Char('=')) ? parts[0].mid(1) : kPrefix + parts[0];
    const std::string file = parts[2].toStdString();
    // Each inner list is a pair that starts with a string, which is why nlohmann builds an object
    // here and not an array.
    return {{"type", type.toStdString()},
            {"mediaAssetId", 17},
            {"language", parts[1].toStdString()},
            {"mediaAsset",
             {{"description", "About " + file},
              {"fileName", file},
              {"urlGenerator", {{"url", "https://media.example/" + file}}}}}};
}

// One answer page of the nodes, separated by blanks.
QByteArray Page(const QString& nodes, bool hasNext = false, const std::string& cursor = "") {
    // Explicitly an array: a default Json is null, and a page without nodes would then carry
    // "nodes":null instead of an empty list.
    Json list = Json::array();
    // Skipping empty parts makes Page("") a page with no nodes. Otherwise the one empty spec would
    // reach Node, which needs three parts.
    for (const QString& spec : nodes.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list.push_back(Node(spec));
    const Json page = {
        {"data",
         {{"articleMediaAssetLanguageSpecifics",
           {{"nodes", list}, {"pageInfo", {{"endCursor", cursor}, {"hasNextPage", hasNext}}}}}}}};
    // dump() without an indent writes no blanks between members. The row without a language in
    // failures_data cuts its member out of this exact spelling.
    return QByteArray::fromStdString(page.dump());
}

// The entries as "type-suffix:language:file".
QStringList Entries(const TPdhMediaAssets& assets) {
    QStringList entries;
    for (int i = 0; i < assets.GetCount(); ++i) {
        const TPdhMediaAsset& a = assets.GetMediaAsset(i);
        // The prefix is cut off by length and not compared. A stray "MANUAL" would show up as an
        // empty suffix and still fail the comparison.
        entries << a.Type.mid(kPrefix.size()) + QLatin1Char(':') + a.Language + QLatin1Char(':') + a.FileName;
    }
    return entries;
}

// One server with its client, built anew for each test run so that no queued answer or request
// count carries over. Members are destroyed in reverse order, so the client goes before the server
// it talks to.
struct Fixture {
    TestHttpServer server;
    HttpClient client{kTestTimeouts};
    MediaAssetsQuery Query(const QString& language, const QString& articleId = QStringLiteral("8040")) const {
        // The agent has blanks around it on purpose: requestAndEntry expects it to arrive as
        // "Agent/1".
        return MediaAssetsQuery{.Url = server.Url(QStringLiteral("/apps/pim-data-hub/graphql")),
                                .Authorization = QStringLiteral("KEY"),
                                .UserAgent = QStringLiteral(" Agent/1 "),
                                .ArticleId = articleId,
                                .Language = language};
    }
};

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and "_data" at its end. A
// failing QCOMPARE or QVERIFY leaves the slot at once, and later lines rely on that before they
// use a result.
class TestPdhMediaAssets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One entry per document type, in the best language: the asked one, else EN, else DE.
    void bestLanguagePerType_data() {
        QTest::addColumn<QString>("language");
        // One string for each page, in the order in which the server hands them out.
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("entries");
        // Empty when the call is expected to succeed.
        QTest::addColumn<QString>("failure");
        QTest::newRow("asked one of three")
            << "FR" << QStringList{"A:DE:de.pdf A:EN:en.pdf A:FR:fr.pdf"} << QStringList{"A:FR:fr.pdf"} << "";
        QTest::newRow("English before German")
            << "FR" << QStringList{"A:DE:de.pdf A:EN:en.pdf"} << QStringList{"A:EN:en.pdf"} << "";
        QTest::newRow("German alone")
            << "FR" << QStringList{"A:DE:de.pdf"} << QStringList{"A:DE:de.pdf"} << "";
        // The Italian node would be an error if it were looked at, as in the row "unexpected
        // language". It is not, since the asked language has already been found for this type.
        QTest::newRow("English asked ends the choice at once")
            << "EN" << QStringList{"A:EN:en.pdf A:DE:de.pdf A:IT:it.pdf"} << QStringList{"A:EN:en.pdf"} << "";
        QTest::newRow("same language: the first wins")
            << "FR" << QStringList{"A:EN:first.pdf A:EN:second.pdf"} << QStringList{"A:EN:first.pdf"} << "";
        // The type starting with X_ contains the prefix, but not at its start, so it does not
        // count as documentation.
        QTest::newRow("two types, other types ignored")
            << "FR"
            << QStringList{"A:EN:a.pdf =MANUAL:EN:m.pdf =X_COMPLETE_DOCUMENTATION_B:FR:x.pdf B:DE:b.pdf"}
            << QStringList{"A:EN:a.pdf", "B:DE:b.pdf"} << "";
        // The German file of page one has to give way to the French one of page two, so a type's
        // choice may not be closed at the end of a page.
        QTest::newRow("a type across two pages gives one entry")
            << "FR" << QStringList{"A:DE:de.pdf", "A:FR:fr.pdf B:EN:b.pdf"}
            << QStringList{"A:FR:fr.pdf", "B:EN:b.pdf"} << "";
        QTest::newRow("the last page's type is kept") << "FR" << QStringList{"A:EN:a.pdf", "B:DE:b.pdf"}
                                                      << QStringList{"A:EN:a.pdf", "B:DE:b.pdf"} << "";
        QTest::newRow("no documents") << "FR" << QStringList{"=MANUAL:EN:m.pdf"} << QStringList{} << "";
        // IT is neither the asked language nor EN or DE. The call fails as a whole, although an
        // English file was there to fall back on.
        QTest::newRow("unexpected language")
            << "FR" << QStringList{"A:EN:en.pdf A:IT:it.pdf"} << QStringList{}
            << "Error retrieving media assets from PIM DataHub: Unexpected language: IT";
        // "FR" does not match "fr" and is no fallback language either, so it counts as unexpected.
        QTest::newRow("asked language is case-sensitive")
            << "fr" << QStringList{"A:FR:fr.pdf"} << QStringList{}
            << "Error retrieving media assets from PIM DataHub: Unexpected language: FR";
    }
    void bestLanguagePerType() {
        QFETCH(QString, language);
        QFETCH(QStringList, pages);
        QFETCH(QStringList, entries);
        QFETCH(QString, failure);
        Fixture f;
        for (int i = 0; i < pages.size(); ++i) {
            // With two pages this is true for the first and false for the second, which ends the
            // paging.
            const bool hasNext = i + 1 < pages.size();
            f.server.QueueResponse(CannedResponse::Ok(Page(pages[i], hasNext, "cursor" + std::to_string(i))));
        }
        std::unique_ptr<TPdhMediaAssets> assets;
        // Declared outside the lambda, the result outlives the call. It stays null when the call
        // throws, so it is read only in rows without a failure.
        const Caught caught = Catch([&] { assets = GetArticleMediaAssets(f.client, f.Query(language)); });
        QCOMPARE(caught.message, failure);
        if (failure.isEmpty())
            QCOMPARE(Entries(*assets), entries);
        // One request for each page: none after the page that says there is no next one.
        if (failure.isEmpty())
            QCOMPARE(f.server.RequestCount(), pages.size());
    }

    void requestAndEntry() {
        Fixture f;
        f.server.QueueResponse(CannedResponse::Ok(Page("A:DE:de.pdf", true, "c1")));
        // The second page is empty, yet the entry begun on page one must still be delivered.
        f.server.QueueResponse(CannedResponse::Ok(Page("")));
        const auto assets = GetArticleMediaAssets(f.client, f.Query(QStringLiteral("FR")));
        QCOMPARE(assets->GetCount(), 1);
        const TPdhMediaAsset& asset = assets->GetMediaAsset(0);
        QCOMPARE(asset.Url, QStringLiteral("https://media.example/de.pdf"));
        QCOMPARE(asset.Description, QStringLiteral("About de.pdf"));

        const QList<RecordedRequest> requests = f.server.Requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].Header("User-Agent"), QByteArray("Agent/1"));
        for (const RecordedRequest& request : requests) {
            const QString fault = GraphQLFault(request);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        const Json first = Json::parse(requests[0].body.toStdString());
        QVERIFY(first["operationName"] == "ArticlePdfs");
        // Compared with a number, so an id sent as the string "8040" would fail here.
        QVERIFY(first["variables"]["articleId"] == 8040);
        QVERIFY(first["variables"]["lang"] == "FR");
        QVERIFY(first["variables"]["pageSize"] == 1000);
        // The member has to be missing altogether; a cursor of null would fail this check too.
        QVERIFY(!first["variables"].contains("cursor"));
        QVERIFY(Json::parse(requests[1].body.toStdString())["variables"]["cursor"] == "c1");
    }

    void failures_data() {
        QTest::addColumn<QString>("articleId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("messageStart");
        // All digits, but beyond the 32-bit range, which ends at 2147483647.
        QTest::newRow("no integer: nothing sent")
            << "12345678901" << 200 << QByteArray() << "EArgumentException"
            << "'12345678901' is not a valid integer";
        QTest::newRow("letters: nothing sent") << "8040-A" << 200 << QByteArray() << "EArgumentException"
                                               << "'8040-A' is not a valid integer";
        QTest::newRow("HTTP failure")
            << "8040" << 500 << QByteArray("oops") << "EPdhMediaAssetsException"
            << "Error retrieving media assets from PIM DataHub: HTTP request failed: 500 "
               "Internal Server Error";
        // Page cannot leave a member out, so it is cut from the finished text. Were the text not
        // found, the answer would stay valid and the row would fail.
        QByteArray noLanguage = Page("A:EN:a.pdf");
        noLanguage.replace("\"language\":\"EN\",", "");
        QTest::newRow("documentation node without language")
            << "8040" << 200 << noLanguage << "EPdhMediaAssetsException"
            << "Error retrieving media assets from PIM DataHub: Error processing JSON: ";
        QTest::newRow("not JSON")
            << "8040" << 200 << QByteArray("<html>") << "EPdhMediaAssetsException"
            << "Error retrieving media assets from PIM DataHub: Error processing JSON: ";
    }
    void failures() {
        QFETCH(QString, articleId);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, className);
        QFETCH(QString, messageStart);
        Fixture f;
        f.server.SetResponse(status == 200 ? CannedResponse::Ok(answer)
                                           : CannedResponse::Status(status, "Internal Server Error", answer));
        const Caught caught = Catch([&] { GetArticleMediaAssets(f.client, f.Query("FR", articleId)); });
        QCOMPARE(caught.className, className);
        // Only the start is compared, because the parser's own words may follow it.
        QVERIFY2(caught.message.startsWith(messageStart), qPrintable(caught.message));
        // The article id is checked before anything goes out.
        if (className == QLatin1String("EArgumentException"))
            QCOMPARE(f.server.RequestCount(), 0);
    }

    // Null members give empty texts; other types are not read beyond their type.
    void nullMembersAreEmpty() {
        Fixture f;
        Json node = Node("A:EN:a.pdf");
        node["mediaAsset"]["description"] = nullptr;
        node["mediaAsset"]["fileName"] = nullptr;
        // This node has nothing but a type. Reading its language would fail, as it does for a
        // documentation node without one.
        const Json other = {{"type", "MANUAL"}};
        const Json page = {{"data",
                            {{"articleMediaAssetLanguageSpecifics",
                              {{"nodes", Json::array({other, node})},
                               {"pageInfo", {{"endCursor", nullptr}, {"hasNextPage", false}}}}}}}};
        f.server.SetResponse(CannedResponse::Ok(QByteArray::fromStdString(page.dump())));
        const auto assets = GetArticleMediaAssets(f.client, f.Query(QStringLiteral("FR")));
        QCOMPARE(assets->GetCount(), 1);
        // QCOMPARE treats a null and an empty QString as equal, so either passes.
        QCOMPARE(assets->GetMediaAsset(0).FileName, QString());
        QCOMPARE(assets->GetMediaAsset(0).Description, QString());
        QCOMPARE(assets->GetMediaAsset(0).Url, QStringLiteral("https://media.example/a.pdf"));
    }
};

// Needs an event loop for the network but no display. The class is declared in a .cpp file, so its
// moc output has to be included below it.
QTEST_GUILESS_MAIN(TestPdhMediaAssets)
#include "tst_pdh_media_assets.moc"
