/*
 * Reads an article's attributes from the product-data service with paged GraphQL queries and
 * builds a TPdhDatasheet from them. Build drives the work: in mode 1 FetchTopFeatures first
 * supplies the attribute names and their sort numbers, then each answer page goes through
 * ParseAttributesPage, where FeatureOf finds or creates the feature and AddValue attaches the
 * value. Units are loaded only when a numeric feature first needs them, and the table is shared
 * between the connection's store and the datasheets read with it.
 */
#include "core/services/pdh_datasheet.h"

#include "core/services/graphql_request.h"
#include "core/services/json_text.h"
#include "core/services/service_requests.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace zembrix {

namespace {

// Leaves the body unset: FetchTopFeatures fills it in itself, while the paged queries hand their
// GraphQL request to RunPagedQuery beside this one.
ServiceRequest DatasheetRequest(const PdhConnection& connection) {
    ServiceRequest request;
    request.client = ServiceClient::Datasheet;
    request.url = connection.Url;
    request.apiKey = connection.Authorization;
    request.agentText = connection.UserAgent;
    return request;
}

// A number of the answer sent as text, "." the decimal separator.
double ServiceNumber(const Json& value) {
    const QString text = JsonText(value);
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok)
        throw EJsonReadError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return number;
}

void ReadPageInfo(const Json& connectionObject, TResponsePageInfo& pageInfo) {
    const Json& info = JsonObjectMember(connectionObject, "pageInfo");
    pageInfo.HasNextPage = JSONValueToBoolean(JsonMember(info, "hasNextPage"));
    pageInfo.EndCursor = JsonMemberText(info, "endCursor");
}

// A null id means that there is no unit and is not looked up. The result points into the table, so
// whoever keeps it must keep the table alive; for features and values the datasheet's UnitTable
// does that.
const TPdhDatasheetUnit* UnitOrNone(const TPdhDatasheetUnits& units, const Json& id) {
    return id.is_null() ? nullptr : units.GetUnitById(JsonText(id));
}

} // namespace

// The connection is kept by reference and must outlive the builder; the other arguments are the
// builder's own.
TPdhDatasheetBuilder::TPdhDatasheetBuilder(const PdhConnection& connection, QString articleId,
                                           QString language, int mode, QStringList attributeNames)
    : connection_(connection), articleId_(std::move(articleId)), language_(std::move(language)), mode_(mode),
      attributeNames_(std::move(attributeNames)) {}

std::unique_ptr<TPdhDatasheet> TPdhDatasheetBuilder::Build() {
    auto datasheet = std::make_unique<TPdhDatasheet>();
    // Checked before the first request, so a bad id costs no network call.
    const std::optional<qint32> articleId = ArticleIdNumber(articleId_);
    if (!articleId)
        throw EArgumentException(QStringLiteral("'%1' is not a valid integer value").arg(articleId_));

    TGraphQLRequestBuilder request;
    QStringList names = attributeNames_;
    // Mode 1 ignores the names given to the constructor and asks for the article's top attributes
    // instead. When there are none, the attribute query still runs, with an empty list of names.
    if (mode_ == 1) {
        names.clear();
        for (const TPdhTopFeatureData& top : FetchTopFeatures(*articleId))
            names.append(top.UniqueName);
    }
    request.Query = LoadResourceText(QStringLiteral("PDH_DSH_QRY_ATTRSPEC"));
    request.OperationName = QStringLiteral("ArticleAttributes");
    request.SetVariable(QStringLiteral("attributeNames"), names);
    request.SetVariable(QStringLiteral("articleId"), *articleId);
    request.SetVariable(QStringLiteral("lang"), language_);
    // The callback adds every page to the same datasheet, so a feature whose values are spread
    // over two pages is still one feature.
    RunPagedQuery(connection_.Transport, DatasheetRequest(connection_), request,
                  [&](const QString& answer, TResponsePageInfo& pageInfo) {
                      ParseAttributesPage(answer, *datasheet, pageInfo);
                  });
    // Sorting has to wait for the last page, because a feature can arrive on any of them. It uses
    // the sort numbers that FetchTopFeatures left in topFeatures_.
    if (mode_ == 1)
        SortTopFeatures(*datasheet);
    return datasheet;
}

QList<TPdhTopFeatureData> TPdhDatasheetBuilder::FetchTopFeatures(qint32 articleId) {
    TGraphQLRequestBuilder request;
    request.Query = LoadResourceText(QStringLiteral("PDH_DSH_QRY_TOPFEAT"));
    request.OperationName = QStringLiteral("ArticleTopFeatures");
    request.SetVariable(QStringLiteral("articleId"), articleId);
    request.SetVariable(QStringLiteral("pageSize"), qint32(100));
    ServiceRequest http = DatasheetRequest(connection_);
    http.body = request.GetRequestBody();
    const QString answer = PostServiceRequest(connection_.Transport, http);

    QList<TPdhTopFeatureData> list;
    // Without this, a second Build on the same builder would take the names of the first run for
    // duplicates and raise.
    topFeatures_.clear();
    ReadServiceAnswer(ServiceClient::Datasheet, answer, [&] {
        const Json document = ParseJsonObject(answer);
        const Json& article = JsonMember(JsonObjectMember(document, "data"), "article");
        // Ends only the lambda: a null article gives an empty list, not an error.
        if (article.is_null())
            return;
        for (const Json& productNode : JsonArrayMember(JsonObjectMember(article, "products"), "nodes")) {
            const Json& product = JsonObjectMember(productNode, "product");
            for (const Json& node : JsonArrayMember(JsonObjectMember(product, "topAttributes"), "nodes")) {
                TPdhTopFeatureData top{JsonMemberText(node, "uniqueName"),
                                       JsonInteger(JsonMember(node, "sorting"))};
                // SortTopFeatures finds the sort number by name, so a name with two entries would
                // leave open which number counts.
                if (topFeatures_.contains(top.UniqueName))
                    throw EJsonReadError(QStringLiteral("Top feature %1 occurs twice").arg(top.UniqueName));
                // The hash serves the lookup by name, the list keeps the order of the answer for
                // the query that follows.
                topFeatures_.insert(top.UniqueName, top);
                list.append(top);
            }
        }
    });
    return list;
}

void TPdhDatasheetBuilder::ParseAttributesPage(const QString& answer, TPdhDatasheet& datasheet,
                                               TResponsePageInfo& pageInfo) {
    ReadServiceAnswer(ServiceClient::Datasheet, answer, [&] {
        const Json document = ParseJsonObject(answer);
        const Json& article = JsonMember(JsonObjectMember(document, "data"), "article");
        // Leaves before the page info is read, so pageInfo stays as it was passed in and the
        // datasheet gains nothing from this answer.
        if (article.is_null())
            return;
        const Json& attributes = JsonObjectMember(article, "attributes");
        const Json& nodes = JsonArrayMember(attributes, "nodes");
        ReadPageInfo(attributes, pageInfo);
        for (const Json& node : nodes) {
            // The answer is flat, one node for each value, and each node carries the description
            // of its characteristic. Three nodes with the same characteristic name therefore give
            // one feature with three values.
            TPdhDatasheetFeature& feature =
                FeatureOf(JsonObjectMember(node, "classificationCharacteristic"), datasheet);
            AddValue(node, feature, datasheet);
        }
    });
}

// The first node of a characteristic defines the feature. Later nodes with the same name get that
// feature back, and their label, data type and order are not read again.
TPdhDatasheetFeature& TPdhDatasheetBuilder::FeatureOf(const Json& characteristic, TPdhDatasheet& datasheet) {
    const QString name = JsonMemberText(characteristic, "name");
    if (TPdhDatasheetFeature* known = datasheet.FindFeature(name))
        return *known;
    const QString dataType = JsonMemberText(characteristic, "dataType");
    const qint32 order = JsonInteger(JsonMember(characteristic, "order"));
    const bool multiValued = JSONValueToBoolean(JsonMember(characteristic, "multiValued"));
    const QString label =
        PickLanguageText(JsonObjectMember(characteristic, "languageSpecific"), language_, "longText");

    std::unique_ptr<TPdhDatasheetFeature> feature;
    if (dataType == QLatin1String("STRING")) {
        // Just two feature classes are created here, and AddValue relies on that when it casts.
        feature = std::make_unique<TPdhDatasheetStringFeature>();
    } else if (dataType == QLatin1String("RANGE") || dataType == QLatin1String("DOUBLE")) {
        // The table must be there before the feature, whose Unit points into it. RANGE and DOUBLE
        // need no separate classes: AddValue decides for each value whether it has an upper end.
        const TPdhDatasheetUnits& units = EnsureUnits(datasheet);
        auto numeric = std::make_unique<TPdhDatasheetNumericFeature>();
        numeric->Unit = UnitOrNone(units, JsonMember(characteristic, "baseUnitId"));
        feature = std::move(numeric);
    } else {
        // An unknown type gives up the whole datasheet; the feature is not skipped.
        throw EPdhDatasheetException(
            QStringLiteral("Error retrieving datasheet from PIM DataHub: Unknown feature data type: ") +
            dataType);
    }
    feature->Label = label;
    feature->Name = name;
    feature->Order = order;
    feature->MultiValued = multiValued;
    // The datasheet takes ownership, and the reference returned is to the feature it now holds.
    return datasheet.AddFeature(std::move(feature));
}

void TPdhDatasheetBuilder::AddValue(const Json& node, TPdhDatasheetFeature& feature,
                                    TPdhDatasheet& datasheet) {
    // Kind 0 takes the text path and everything else is cast to the numeric class below without a
    // check. A new feature class in FeatureOf needs its own branch here.
    if (feature.GetKind() == 0) {
        auto value = std::make_unique<TPdhDatasheetStringValue>();
        const Json& classificationValue = JsonObjectMember(node, "classificationValue");
        value->Text =
            PickLanguageText(JsonObjectMember(classificationValue, "languageSpecific"), language_, "value");
        value->FormatText(connection_.Format);
        feature.AddValue(std::move(value));
        return;
    }
    const TPdhDatasheetUnits& units = EnsureUnits(datasheet);
    const auto& numericFeature = static_cast<const TPdhDatasheetNumericFeature&>(feature);
    auto value = std::make_unique<TPdhDatasheetNumericValue>();
    value->Value = ServiceNumber(JsonMember(node, "attributeValue"));
    const Json& max = JsonMember(node, "attributeValueMax");
    // The upper end is optional. HasMax records that it was sent, so an upper end of 0 still
    // differs from none.
    if (!max.is_null()) {
        value->MaxValue = ServiceNumber(max);
        value->HasMax = true;
    }
    const Json& deviant = JsonMember(node, "deviantUnit");
    const Json& deviantMax = JsonMember(node, "deviantUnitMax");
    // A deviant unit replaces the feature's base unit, separately for each end. With deviantUnit
    // null and deviantUnitMax set, the lower end keeps the base unit and only the upper end gets
    // its own.
    value->Unit = deviant.is_null() ? numericFeature.Unit : UnitOrNone(units, deviant);
    value->MaxUnit = deviantMax.is_null() ? numericFeature.Unit : UnitOrNone(units, deviantMax);
    // The value has moved into the feature, so `value` is empty from here on and formatting must
    // go through the returned reference.
    TPdhDatasheetValue& added = feature.AddValue(std::move(value));
    added.FormatText(connection_.Format);
}

const TPdhDatasheetUnits& TPdhDatasheetBuilder::EnsureUnits(TPdhDatasheet& datasheet) {
    // The datasheet's own pointer is checked first, so the store is asked once for a datasheet and
    // not again for each numeric value. Holding the pointer also keeps the units alive when the
    // store changes to another language.
    if (!datasheet.UnitTable || datasheet.UnitTable->Language() != language_)
        datasheet.UnitTable = zembrix::EnsureUnits(connection_, language_);
    return *datasheet.UnitTable;
}

void TPdhDatasheetBuilder::SortTopFeatures(TPdhDatasheet& datasheet) const {
    for (int i = 0; i < datasheet.GetFeatureCount(); ++i) {
        TPdhDatasheetFeature& feature = datasheet.GetFeature(i);
        const auto top = topFeatures_.constFind(feature.Name);
        // Replaces the order given by the characteristic with the article's own sort number. A
        // feature whose name is not among the top features keeps the order it had.
        if (top != topFeatures_.cend())
            feature.Order = top->Sorting;
    }
    datasheet.SortFeaturesByOrder();
}

std::shared_ptr<const TPdhDatasheetUnits> LoadUnits(const PdhConnection& connection,
                                                    const QString& language) {
    // Filled through a non-const pointer and handed out as const, so nobody changes the table once
    // it is shared. Until then it is local, and an exception on a later page discards the
    // half-read table.
    auto units = std::make_shared<TPdhDatasheetUnits>(language);
    TGraphQLRequestBuilder request;
    request.Query = LoadResourceText(QStringLiteral("PDH_DSH_QRY_UNIT"));
    request.OperationName = QStringLiteral("Units");
    request.SetVariable(QStringLiteral("lang"), language);
    RunPagedQuery(connection.Transport, DatasheetRequest(connection), request,
                  [&](const QString& answer, TResponsePageInfo& pageInfo) {
                      ReadServiceAnswer(ServiceClient::Datasheet, answer, [&] {
                          const Json document = ParseJsonObject(answer);
                          const Json& unitsObject =
                              JsonObjectMember(JsonObjectMember(document, "data"), "units");
                          const Json& nodes = JsonArrayMember(unitsObject, "nodes");
                          ReadPageInfo(unitsObject, pageInfo);
                          for (const Json& node : nodes) {
                              units->AddUnit(JsonMemberText(node, "id"), JsonMemberText(node, "baseUnit"),
                                             PickLanguageText(JsonObjectMember(node, "languageSpecific"),
                                                              language, "name"),
                                             JsonNumber(JsonMember(node, "conversionFactor")));
                          }
                      });
                  });
    // Waits for the last page, since a unit can name a base unit that arrives on a later page than
    // its own.
    units->Link();
    return units;
}

std::shared_ptr<const TPdhDatasheetUnits> EnsureUnits(const PdhConnection& connection,
                                                      const QString& language) {
    // The connection is const, but Units is a reference, so the store behind it can still be
    // replaced. The assignment happens only after LoadUnits has returned, which is why an
    // exception there keeps the previous table.
    if (!connection.Units.Current || connection.Units.Current->Language() != language)
        connection.Units.Current = LoadUnits(connection, language);
    return connection.Units.Current;
}

std::unique_ptr<TPdhDatasheet> GetTopFeatureDatasheet(const PdhConnection& connection,
                                                      const QString& articleId, const QString& language) {
    return TPdhDatasheetBuilder(connection, articleId, language, 1).Build();
}

std::unique_ptr<TPdhDatasheet> GetAttributesDatasheet(const PdhConnection& connection,
                                                      const QString& articleId, const QString& language,
                                                      const QStringList& attributeNames) {
    return TPdhDatasheetBuilder(connection, articleId, language, 2, attributeNames).Build();
}

void GetSingleAttributeText(const PdhConnection& connection, const QString& articleId, QString& text) {
    const auto datasheet = GetAttributesDatasheet(connection, articleId, QStringLiteral("EN"),
                                                  {QStringLiteral("MYCHAR_3073_01")});
    // The feature count is tested first, so GetFeature(0) is not reached on an empty datasheet, as
    // for an unknown article. `text` then keeps what the caller put in.
    if (datasheet->GetFeatureCount() == 1 && datasheet->GetFeature(0).GetValueCount() == 1)
        text = datasheet->GetFeature(0).GetValue(0).Text;
}

} // namespace zembrix
