/*
 * Lets the search input run without a user interface: a window object holds the edit texts as
 * plain strings, searches a real product list and index, and records what it was asked to show.
 * The run object ties that window to an HTTP client and a local server, with the service addresses
 * in the context pointing at the server. A test prepares answers on the server, processes a text,
 * then reads the window's fields and the requests the server recorded. The free functions make the
 * bodies for such answers.
 */
#pragma once
// The main window as the search input sees it (`TSearchWindow`) over the fixture catalogue's
// rows, and a run against a real HTTP server on 127.0.0.1 that plays every service, with the
// answers those services give. Shared by the tests of the search field and the clipboard look-up.
#include "core/catalogue/catalogue.h"
#include "core/identification/search_input.h"
#include "core/services/xml_text.h"
#include "support/fixture_catalogue.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <nlohmann/json.hpp>

namespace zembrix::test {

using namespace std::chrono_literals;

inline constexpr HttpTimeouts QuickTimeouts{2000ms, 300ms};
inline const QString ApiKey = QStringLiteral("test-key");
inline const QString ValidProductKey = QStringLiteral("3F7K9M2P4QQ");

// All four texts go in with one arg() call, so a "%1" inside a value is not replaced again. They
// are not escaped for XML, so a value must not contain "<" or "&".
inline QByteArray MisAnswer(const char* optimal, const char* variant, const char* part1, const char* part2) {
    return QStringLiteral("<Envelope><Response><Optimal>%1</Optimal><Variant>%2</Variant><Part1>%3</Part1>"
                          "<Part2>%4</Part2></Response></Envelope>")
        .arg(QLatin1String(optimal), QLatin1String(variant), QLatin1String(part1), QLatin1String(part2))
        .toUtf8();
}

// The XML travels as a string inside the JSON, where dump() escapes its quotes and line breaks.
// `status` is sent as text, "TRUE" and not the JSON value true.
inline QByteArray OrderIdAnswer(const QString& itemsXml, const char* status = "TRUE") {
    const nlohmann::json answer = {
        {"STATUS", status}, {"ITEMSXML", itemsXml.toStdString()}, {"MESSAGES", nlohmann::json::array()}};
    return QByteArray::fromStdString(answer.dump());
}

inline QString ItemsXml(const char* matNo, const char* code1, const char* code2, const char* hub) {
    return QStringLiteral(
               "<Items><Item_Kavlo><MatNo>%1</MatNo><SAP_Configuration><OrderCode_01>%2</OrderCode_01>"
               "<OrderCode_02>%3</OrderCode_02></SAP_Configuration><External_Configuration>"
               "<ConfigAttributes><ConfigAttribute><Name>HUB</Name><Values><Value><ID>%4</ID></Value>"
               "</Values></ConfigAttribute></ConfigAttributes></External_Configuration></Item_Kavlo></Items>")
        .arg(QLatin1String(matNo), QLatin1String(code1), QLatin1String(code2), QLatin1String(hub));
}

// The main window as far as the search input sees it, over the fixture's rows (with one
// customer-key row "VT-1 | VT-2" after 400007).
class FakeWindow final : public TSearchWindow {
public:
    FakeWindow() {
        TProductListInputs inputs;
        // The extra row starts as a copy of the article, so it keeps part number 400007 and
        // differs in kind and type code alone.
        inputs.Customer.CustomerKeyRows = [](const TProductNodeData& article,
                                             std::vector<TProductNodeData>& rows) {
            if (article.PartNo != u"400007")
                return;
            TProductNodeData key = article;
            key.Kind = QStringLiteral("T");
            key.TypeCode = QStringLiteral("VT-1 | VT-2");
            rows.push_back(key);
        };
        list.Build(test::LoadedFixtureCatalogue(), inputs);
        // The index is made from the rows of the list, so the list has to be built first.
        index.Build(list);
    }

    QString EditID1Text() const override { return id1; }
    // Texts set through the interface are upper-cased here, while a test that assigns `id1`
    // directly, as Run::Process does, keeps the case it typed.
    void SetEditID1Text(const QString& text) override { id1 = text.toUpper(); }
    QString EditID2Text() const override { return id2; }
    void SetEditID2Text(const QString& text) override { id2 = text.toUpper(); }
    bool EditID2Visible() const override { return id2Visible; }
    void SetEditID2Visible(bool visible) override { id2Visible = visible; }
    void SetEditXText(const QString& text) override { x = text; }

    bool SearchProduct(const QString& text, bool showHit, bool keepIdentCodes,
                       TSearchMatching matching) override {
        // Logged before the check for empty text, so empty searches show up in `searches` too; an
        // exact-only search of "VT" is kept as "VT (exact)".
        searches << text + (matching == TSearchMatching::ExactOnly ? QStringLiteral(" (exact)") : QString());
        if (text.isEmpty())
            return false;
        // Without showHit the old focus is dropped before searching. With showHit a failed search
        // leaves the former row focused, so `focused` alone does not prove a hit.
        if (!showHit)
            focused = nullptr;
        TSearchRequest request;
        request.Text = text;
        request.ShowHit = showHit;
        request.KeepIdentCodes = keepIdentCodes;
        request.Matching = matching;
        request.MatchCodeOption = matchCode;
        // The qualification is needed: inside this class the bare name finds the member function,
        // not the free one.
        const TSearchResult result = zembrix::SearchProduct(index, request);
        if (!result.Node)
            return false;
        focused = result.Node;
        return true;
    }
    const TProductNodeData* FocusedRow() const override { return focused ? &focused->Data : nullptr; }
    const TProductNodeData* FindProductByPartNo(const QString& partNo) const override {
        return list.FindProductByPartNo(partNo);
    }
    void ShowProductDetails(bool) override { ++detailsShown; }
    bool AddSearchKeyPanelVisible() const override { return keyPanel; }
    void ShowOrderIdButton(const QString& orderId) override { orderIdButton = orderId; }
    void ShowProductKeyFound(const TProductKeyLinks& links) override { keyFound = links.PartNo; }
    // Keeps the caption, whereas the found case above keeps the part number, so the two fields are
    // not comparable.
    void ShowProductKeyNotFound(const TProductKeyLinks& links) override { keyNotFound = links.SearchCaption; }
    void ReportServiceFailure(const QString& message) override { failures << message; }

    QString Focused() const { return focused ? focused->Data.TypeCode : QStringLiteral("none"); }

    TProductList list;
    TProductSearchIndex index;
    TProductNode* focused = nullptr;
    QString id1, id2, x;
    bool id2Visible = false;
    bool keyPanel = false;
    bool matchCode = false; // the settings option, as the main window's search reads it
    int detailsShown = 0;
    // A starting text that lets a test tell "never called" from a call with an empty order id.
    QString orderIdButton = QStringLiteral("untouched");
    QString keyFound, keyNotFound;
    QStringList searches;
    QStringList failures; // the service failures the window was told of
};

// One search-field run against a server playing every service.
struct Run {
    TestHttpServer server;
    HttpClient client{QuickTimeouts};
    FakeWindow window;
    TSearchInputContext context;
    TCatalogueColumn identCodeStarts{QStringList{"VT", "KS", "AL"}};

    Run() {
        // The standing answer is a failure, so a request the test has prepared nothing for cannot
        // pass as a success.
        server.SetResponse(CannedResponse::Status(500, "Internal Server Error"));
        // The context holds the addresses of `client` and `identCodeStarts` of this very object,
        // so it may be used only while this Run lives.
        context.Transport = &client;
        context.Services.ApiGateway = server.Url(QStringLiteral("/"));
        context.Services.ApiKey = ApiKey;
        // Services and web links share one server and are told apart by path, the links lying
        // under "/site/".
        context.Links.WebBase = server.Url(QStringLiteral("/site/"));
        context.Links.LangPath = QStringLiteral("gb/en");
        context.Links.SearchForCaption = QStringLiteral("Search for");
        context.UserAgentText = QStringLiteral("Zembrix test agent");
        context.IdentCodeStarts = &identCodeStarts;
    }
    void Process(const QString& text) {
        window.id1 = text;
        // Copied anew before each run so that the window's search and the context agree; set the
        // option on the context, since a value put on the window is overwritten here.
        window.matchCode = context.MatchCodeOption;
        ProcessSearchInput(window, context, true);
    }
    // The ident codes of each material-information request, in order ("Part1|Part2").
    QStringList MisRequests() const {
        QStringList codes;
        for (const RecordedRequest& request : server.Requests()) {
            // The recorded path has no query string, so a query on the request does not spoil this
            // match.
            if (!request.path.endsWith("/products/config/mis/v1/materialinfo"))
                continue;
            const QString xml = QString::fromUtf8(request.body);
            codes << SelectNodeText(QStringLiteral("/Envelope/Data/Ordercode/Part1"), xml) + u'|' +
                         SelectNodeText(QStringLiteral("/Envelope/Data/Ordercode/Part2"), xml);
        }
        return codes;
    }
};

} // namespace zembrix::test
