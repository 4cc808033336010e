/*
 * Collects an article's documentation files, one for each run of nodes with the same document
 * type, in the best language on offer. FetchMediaAssets runs the paged query, ParseMediaAssetsPage
 * passes on the documentation nodes, ConsiderMediaNode holds the best candidate in pending_ with
 * its rank in bestRank_, and AppendPending moves it to the list when the type changes or the pages
 * end. That state lives in members because a type can continue on the next page. The nodes of a
 * type must arrive together: a type that returns after another one gets a second entry.
 */
#include "core/services/pdh_media_assets.h"

#include "core/services/service_errors.h"
#include "core/services/service_requests.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace zembrix {

namespace {

const QString kMessagePrefix = QStringLiteral("Error retrieving media assets from PIM DataHub: ");
const QString kDocumentationPrefix = QStringLiteral("COMPLETE_DOCUMENTATION_");
// Worse than every real rank, so the first node of a type is taken whatever its accepted language.
constexpr int kNoRank = std::numeric_limits<qint32>::max();

} // namespace

void TPdhMediaAssets::AddMediaAsset(const QString& type, const QString& language, const QString& fileName,
                                    const QString& description, const QString& url) {
    // The struct has the URL before the description, the parameters have them the other way round.
    // Both are strings, so the compiler would not notice a swap.
    assets_.append(TPdhMediaAsset{type, language, fileName, url, description});
}

TPdhMediaAssetsBuilder::TPdhMediaAssetsBuilder(HttpTransport& transport, MediaAssetsQuery query)
    : transport_(transport), query_(std::move(query)) {
    query_.UserAgent = query_.UserAgent.trimmed();
}

std::unique_ptr<TPdhMediaAssets> TPdhMediaAssetsBuilder::FetchMediaAssets() {
    const std::optional<qint32> articleId = ArticleIdNumber(query_.ArticleId);
    if (!articleId)
        throw EArgumentException(QStringLiteral("'%1' is not a valid integer value").arg(query_.ArticleId));

    TGraphQLRequestBuilder request;
    request.Query = LoadResourceText(QStringLiteral("PDH_MAS_QRY_ARTPDF"));
    request.OperationName = QStringLiteral("ArticlePdfs");
    request.SetVariable(QStringLiteral("articleId"), *articleId);
    request.SetVariable(QStringLiteral("lang"), query_.Language);

    ServiceRequest http;
    http.client = ServiceClient::MediaAssets;
    http.url = query_.Url;
    http.apiKey = query_.Authorization;
    http.agentText = query_.UserAgent;

    auto list = std::make_unique<TPdhMediaAssets>();
    // Clears what an earlier fetch may have left, for instance a candidate still pending after an
    // exception.
    currentType_.clear();
    pending_ = {};
    bestRank_ = kNoRank;
    RunPagedQuery(transport_, http, request, [&](const QString& answer, TResponsePageInfo& pageInfo) {
        ParseMediaAssetsPage(answer, *list, pageInfo);
    });
    // The last type's choice, once every page has been read.
    AppendPending(*list);
    return list;
}

void TPdhMediaAssetsBuilder::ParseMediaAssetsPage(const QString& answer, TPdhMediaAssets& list,
                                                  TResponsePageInfo& pageInfo) {
    ReadServiceAnswer(ServiceClient::MediaAssets, answer, [&] {
        const Json document = ParseJsonObject(answer);
        const Json& specifics =
            JsonObjectMember(JsonObjectMember(document, "data"), "articleMediaAssetLanguageSpecifics");
        const Json& nodes = JsonArrayMember(specifics, "nodes");
        const Json& info = JsonMember(specifics, "pageInfo");
        pageInfo.HasNextPage = JSONValueToBoolean(JsonMember(info, "hasNextPage"));
        pageInfo.EndCursor = JsonMemberText(info, "endCursor");
        for (const Json& node : nodes) {
            currentType_ = JsonMemberText(node, "type");
            // Other types are dropped here and do not close the pending one; that happens at the
            // next documentation type or at the end.
            if (currentType_.startsWith(kDocumentationPrefix))
                ConsiderMediaNode(node, list);
        }
    });
}

void TPdhMediaAssetsBuilder::ConsiderMediaNode(const Json& node, TPdhMediaAssets& list) {
    if (currentType_ != pending_.Type && !pending_.Type.isEmpty()) {
        // A new document type begins: its predecessor's choice is final.
        AppendPending(list);
    }
    // Later nodes of the type are not even read, so an unexpected language among them raises
    // nothing.
    if (bestRank_ <= 0)
        return; // the requested language is already chosen for this type
    const QString language = JsonMemberText(node, "language");
    // Lower is better. With "FR" requested and nodes in the order DE, EN, FR, the ranks are 2, 1
    // and 0, and each node replaces the one before; in the order EN, DE the EN node stays.
    const int rank = language == query_.Language ? 0 : FallbackLanguageRank(language);
    if (rank >= bestRank_)
        return; // an equal rank keeps the earlier node
    const Json& mediaAsset = JsonMember(node, "mediaAsset");
    const QString fileName = JsonMemberText(mediaAsset, "fileName");
    const QString description = JsonMemberText(mediaAsset, "description");
    const QString url = JsonMemberText(JsonMember(mediaAsset, "urlGenerator"), "url");
    pending_ = TPdhMediaAsset{currentType_, language, fileName, url, description};
    bestRank_ = rank;
}

void TPdhMediaAssetsBuilder::AppendPending(TPdhMediaAssets& list) {
    // Nothing is pending when no documentation node was seen, so the closing call from
    // FetchMediaAssets then adds no entry.
    if (!pending_.Type.isEmpty())
        list.AddMediaAsset(pending_.Type, pending_.Language, pending_.FileName, pending_.Description,
                           pending_.Url);
    pending_ = {};
    // Has to be reset together with pending_: a rank of 0 left standing would make
    // ConsiderMediaNode skip the whole next type.
    bestRank_ = kNoRank;
}

int TPdhMediaAssetsBuilder::FallbackLanguageRank(const QString& language) const {
    if (language == QLatin1String("EN"))
        return 1;
    if (language == QLatin1String("DE"))
        return 2;
    // A language that is neither requested nor a fallback ends the whole fetch, and the entries
    // already collected are lost with the list.
    throw EPdhMediaAssetsException(kMessagePrefix + QStringLiteral("Unexpected language: ") + language);
}

std::unique_ptr<TPdhMediaAssets> GetArticleMediaAssets(HttpTransport& transport,
                                                       const MediaAssetsQuery& query) {
    return TPdhMediaAssetsBuilder(transport, query).FetchMediaAssets();
}

} // namespace zembrix
