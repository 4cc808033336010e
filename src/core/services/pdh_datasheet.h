#pragma once
// The datasheet client of the product-data service: the top features of an article in a
// language, or a given set of its attributes, read into a `TPdhDatasheet`; the unit table of a
// language, loaded once and kept while the language stays.
#include "core/services/datasheet_model.h"
#include "core/services/graphql_request.h"
#include "core/services/http_client.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace zembrix {

// The unit table of the last language read, kept between datasheets. A datasheet shares the
// ownership of the table it was read with, so replacing the table (a datasheet in another
// language) never frees units a kept datasheet refers to.
struct PdhUnitStore {
    std::shared_ptr<const TPdhDatasheetUnits> Current;
};

// Where and how the product-data service is asked.
struct PdhConnection {
    HttpTransport& Transport;
    QString Url;           // the gateway's GraphQL address
    QString Authorization; // the API key
    QString UserAgent;     // sent when not empty after trimming
    PdhUnitStore& Units;
    NumberFormat Format; // the separators of the numbers shown (the user's locale)
};

// One top attribute of an article.
struct TPdhTopFeatureData {
    QString UniqueName;
    qint32 Sorting = 0;
};

// The parameters of one datasheet request.
class TPdhDatasheetBuilder {
public:
    TPdhDatasheetBuilder(const PdhConnection& connection, QString articleId, QString language, int mode,
                         QStringList attributeNames = {});

    // Mode 1: the top features, sorted by their top-attribute sorting. Mode 2: the named
    // attributes in the order of their first appearance. An article id that is not a decimal
    // 32-bit integer asks nothing and raises EArgumentException "'<id>' is not a valid integer
    // value"; an article the service does not know gives an empty datasheet. Failures raise EPdhDatasheetException (or the transport's
    // failure) and free everything built.
    std::unique_ptr<TPdhDatasheet> Build();

private:
    QList<TPdhTopFeatureData> FetchTopFeatures(qint32 articleId);
    void ParseAttributesPage(const QString& answer, TPdhDatasheet& datasheet, TResponsePageInfo& pageInfo);
    TPdhDatasheetFeature& FeatureOf(const nlohmann::json& characteristic, TPdhDatasheet& datasheet);
    void AddValue(const nlohmann::json& node, TPdhDatasheetFeature& feature, TPdhDatasheet& datasheet);
    const TPdhDatasheetUnits& EnsureUnits(TPdhDatasheet& datasheet);
    void SortTopFeatures(TPdhDatasheet& datasheet) const;

    const PdhConnection& connection_;
    QString articleId_;
    QString language_;
    int mode_ = 1;
    QStringList attributeNames_;
    QHash<QString, TPdhTopFeatureData> topFeatures_;
};

// The unit table of a language, read page by page; returned only when complete and linked.
std::shared_ptr<const TPdhDatasheetUnits> LoadUnits(const PdhConnection& connection, const QString& language);

// The store's table, loaded first when there is none or it is of another language (compared
// with regard to case). A failed load leaves the store as it was.
std::shared_ptr<const TPdhDatasheetUnits> EnsureUnits(const PdhConnection& connection,
                                                      const QString& language);

// The public entries: the article's top features; only the named attributes; and the text of
// the one attribute "MYCHAR_3073_01" in English (the file name of the product's symbol), which
// sets `text` only when that datasheet has exactly one feature with exactly one value.
std::unique_ptr<TPdhDatasheet> GetTopFeatureDatasheet(const PdhConnection& connection,
                                                      const QString& articleId, const QString& language);
std::unique_ptr<TPdhDatasheet> GetAttributesDatasheet(const PdhConnection& connection,
                                                      const QString& articleId, const QString& language,
                                                      const QStringList& attributeNames);
void GetSingleAttributeText(const PdhConnection& connection, const QString& articleId, QString& text);

} // namespace zembrix
