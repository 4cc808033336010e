/*
 * Builds a net-price request as JSON, posts it and turns the answer into price lines. `AddItem`
 * collects the materials, `GetRequestJson` and `RequestUrl` derive body and address from the
 * stored values, and `Execute` sends both and passes the answer text to `ParseResponse`. Customer,
 * organisation and language are fixed at construction, so items have to be added before `Execute`,
 * which itself changes nothing in the request.
 */
#include "core/services/pricing.h"

#include "core/services/json_text.h"
#include "core/services/service_requests.h"
#include "core/services/url_coding.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace zembrix {

namespace {

// Gives `"name": "value"` without a comma, which the caller adds. Only the value is escaped, so
// the name must be a plain literal.
QString Member(const char* name, const QString& value) {
    return u'"' + QLatin1String(name) + QStringLiteral("\": \"") + JsonEscape(value) + u'"';
}

// A JSON number rounded to the nearest 32-bit integer, a half to the even neighbour.
qint32 RoundedQuantity(const Json& value) {
    const double rounded = std::nearbyint(JsonNumber(value)); // the default mode rounds halves to even
    // The negated test also refuses NaN, for which both comparisons are false. The check has to
    // come before the cast, since converting an out-of-range double to an integer is undefined;
    // 2.5 passes as 2 and 3.5 as 4.
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        throw EJsonReadError(QStringLiteral("The quantity is out of range"));
    return qint32(rounded);
}

// An exception here leaves the whole reading, so one bad item means no lines at all rather than a
// shortened list.
TPricingResponseItem AddPricingItemFromJson(const Json& item) {
    if (!item.is_object())
        throw EJsonReadError(QStringLiteral("An item is no object"));
    TPricingResponseItem line;
    line.Material = JsonMemberText(item, "material");
    line.ICode1 = JsonMemberText(item, "icode1");
    line.ICode2 = JsonMemberText(item, "icode2");
    line.Net = JsonNumber(JsonMember(item, "net"));
    line.Currency = JsonMemberText(item, "currency");
    line.PriceDate = JsonMemberText(item, "pricedate");
    line.Quantity = RoundedQuantity(JsonMember(item, "quantity"));
    line.Unit = JsonMemberText(item, "unit");
    line.Messages = JsonMemberText(item, "messages");
    return line;
}

} // namespace

// An empty text becomes "/", and a text already ending in a slash is returned as it is.
QString IncludeTrailingSlash(const QString& text) {
    return text.endsWith(u'/') ? text : text + u'/';
}

TPricingRequest::TPricingRequest(const QString& customerNumber, const QString& salesOrg,
                                 const QString& language)
    : customerNumber_(customerNumber.trimmed()), salesOrg_(salesOrg.trimmed()),
      language_(language.trimmed()) {}

void TPricingRequest::AddItem(const QString& material, const QString& iCode1, const QString& iCode2,
                              qint32 quantity) {
    items_.append({material.trimmed(), iCode1.trimmed(), iCode2.trimmed(), quantity});
}

QString TPricingRequest::GetRequestJson() const {
    QStringList lines{QStringLiteral("{"), Member("language", language_) + u',',
                      QStringLiteral("\"materials\": {"), QStringLiteral("\"item\": [")};
    // The separating comma goes before every item but the first, so the array has no trailing
    // comma; without items it is simply empty.
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const TPricingRequestItem& item = items_.at(i);
        if (i > 0)
            lines.append(QStringLiteral(","));
        lines.append(QStringLiteral("{"));
        lines.append(Member("material", item.Material));
        // Item numbers count in tens by position: the first item is "10", the second "20". They
        // are sent as text, while the quantity below is a bare number.
        lines.append(u',' + Member("item", QString::number(10 * (i + 1))));
        lines.append(u',' + Member("icode1", item.ICode1));
        lines.append(u',' + Member("icode2", item.ICode2));
        lines.append(QStringLiteral(",\"quantity\": ") + QString::number(item.Quantity));
        lines.append(QStringLiteral("}"));
    }
    lines.append(QStringLiteral("]"));
    lines.append(QStringLiteral("}"));
    lines.append(QStringLiteral("}"));
    return JoinLines(lines);
}

QString TPricingRequest::RequestUrl(const QString& baseUrl) const {
    return IncludeTrailingSlash(baseUrl) + QStringLiteral("customer/") + UrlEncode(customerNumber_) +
           QStringLiteral("/salesorg/") + UrlEncode(salesOrg_);
}

TPricingResponse TPricingRequest::Execute(HttpTransport& transport, const QString& baseUrl,
                                          const QString& apiKey, const QString& userAgent) const {
    ServiceRequest request;
    request.client = ServiceClient::Pricing;
    request.url = RequestUrl(baseUrl);
    request.apiKey = apiKey;
    request.agentText = userAgent;
    request.body = GetRequestJson().toUtf8();
    return ParseResponse(PostServiceRequest(transport, request));
}

// Parsing happens inside the callback so that `ReadServiceAnswer` can report a failure as one of
// the pricing client, with the answer text at hand.
TPricingResponse TPricingRequest::ParseResponse(const QString& answer) {
    return ReadServiceAnswer(ServiceClient::Pricing, answer, [&] {
        TPricingResponse response;
        const Json document = ParseJsonObject(answer);
        const Json& materials =
            JsonObjectMember(JsonObjectMember(document, "GetNetPriceResponse"), "materials");
        const Json& item = JsonMember(materials, "item");
        // A single line may come as a bare object instead of an array of one; both forms end up in
        // `Items`.
        if (item.is_object()) {
            response.Items.append(AddPricingItemFromJson(item));
        } else if (item.is_array()) {
            for (const Json& element : item)
                response.Items.append(AddPricingItemFromJson(element));
        }
        return response;
    });
}

} // namespace zembrix
