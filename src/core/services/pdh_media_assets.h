#pragma once
// The document-list client of the product-data service: which complete-documentation PDF files
// exist for one article, one entry per document type in the best language there is (the one
// asked for, else English, else German).
#include "core/services/graphql_request.h"
#include "core/services/http_client.h"
#include "core/services/json_text.h"

#include <QList>
#include <QString>
#include <memory>

namespace zembrix {

// One document. JSON null in any member of the answer gives the empty text.
struct TPdhMediaAsset {
    QString Type;     // the service's document type
    QString Language; // the language code of the chosen file
    QString FileName;
    QString Url; // the download address the service generated
    QString Description;
};

// The answer: the documents in the order they were found.
class TPdhMediaAssets {
public:
    void AddMediaAsset(const QString& type, const QString& language, const QString& fileName,
                       const QString& description, const QString& url);
    const TPdhMediaAsset& GetMediaAsset(int index) const { return assets_.at(index); }
    int GetCount() const { return int(assets_.size()); }

private:
    QList<TPdhMediaAsset> assets_;
};

// The parameters of one request, by name (callers know them under different orders).
struct MediaAssetsQuery {
    QString Url;           // the gateway's GraphQL address
    QString Authorization; // the API key
    QString UserAgent;     // sent when not empty after trimming
    QString ArticleId;     // the part number, a decimal 32-bit integer
    QString Language;      // the service language, such as "FR"
};

class TPdhMediaAssetsBuilder {
public:
    TPdhMediaAssetsBuilder(HttpTransport& transport, MediaAssetsQuery query);

    // Asks every page and returns the list. An article id that is no decimal 32-bit integer
    // raises EArgumentException before any request; a status other than 200
    // EPdhMediaAssetsException "… HTTP request failed: <status> <reason>"; an unreadable page
    // the "… Error processing JSON: …" failure; a language other than the asked one, EN or DE
    // "… Unexpected language: <language>".
    std::unique_ptr<TPdhMediaAssets> FetchMediaAssets();

private:
    void ParseMediaAssetsPage(const QString& answer, TPdhMediaAssets& list, TResponsePageInfo& pageInfo);
    void ConsiderMediaNode(const Json& node, TPdhMediaAssets& list);
    void AppendPending(TPdhMediaAssets& list);
    int FallbackLanguageRank(const QString& language) const;

    HttpTransport& transport_;
    MediaAssetsQuery query_;
    // The choice for the document type being read. It carries over from one page to the next,
    // so a type whose nodes are split across pages still gives one entry.
    QString currentType_;
    TPdhMediaAsset pending_;
    int bestRank_ = 0;
};

// The public entry: the documents of the article; the list belongs to the caller.
std::unique_ptr<TPdhMediaAssets> GetArticleMediaAssets(HttpTransport& transport,
                                                       const MediaAssetsQuery& query);

} // namespace zembrix
