/*
 * Recognises order ids and resolves one into the codes of its product. GetOrderIdData drives the
 * lookup: RequestItemsXml posts the id, ParseOrderIdResponse takes the items XML out of the JSON
 * answer, and fixed XPath expressions then pick four texts from that XML. IsOrderId is not part of
 * this path, so a caller that wants the form checked calls it first.
 */
#include "core/services/order_id.h"

#include "core/services/json_text.h"
#include "core/services/service_requests.h"
#include "core/services/xml_text.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

namespace zembrix {

namespace {

// Compiled once, on first use; no options: case-sensitive, "$" also before a final line feed,
// ASCII digits only. Each group of further digits needs its separator in front: without that,
// digits could follow digits, and "C" with 13 to 18 digits, or 7 to 12 digits after the dash,
// would pass as order ids.
const QRegularExpression& OrderIdPattern() {
    static const QRegularExpression pattern = [] {
        // The digits after a separator are optional, so "C1234-" and "C1234/" match as well, while
        // "C123" is too short.
        QRegularExpression compiled(QStringLiteral(R"(^C(\d{4,12})(?:-(\d{1,6})?)?(?:/(\d{1,6})?)?$)"));
        compiled.optimize();
        return compiled;
    }();
    return pattern;
}

const char* const kMatNoPath = "/Items/Item_Kavlo/MatNo";
const char* const kOrderCode1Path = "/Items/Item_Kavlo/SAP_Configuration/OrderCode_01";
const char* const kOrderCode2Path = "/Items/Item_Kavlo/SAP_Configuration/OrderCode_02";
// The predicate selects the attribute by the text of its Name child, so its position among the
// other attributes does not matter.
const char* const kHubIdPath =
    "/Items/Item_Kavlo/External_Configuration/ConfigAttributes/ConfigAttribute[Name=\"HUB\"]/Values/Value/ID";

} // namespace

bool IsOrderId(const QString& text) { return OrderIdPattern().match(text).hasMatch(); }

bool ParseOrderIdResponse(const QString& answer, QString& itemsXml, QString& messages) {
    messages.clear();
    return ReadServiceAnswer(ServiceClient::OrderId, answer, [&] {
        const Json document = ParseJsonObject(answer);
        itemsXml = JsonMemberText(document, "ITEMSXML");
        const QString status = JsonMemberText(document, "STATUS");
        // Upper-casing lets "true" and "True" count as success too.
        if (status.toUpper() == QLatin1String("TRUE"))
            return true;
        // Collected in a local first, so `messages` stays empty when a later entry turns out to be
        // no object and raises.
        QString lines;
        for (const Json& message : JsonArrayMember(document, "MESSAGES")) {
            if (!message.is_object())
                throw EJsonReadError(QStringLiteral("A message is no object"));
            lines += JsonMemberText(message, "MESSAGE") + QStringLiteral("\r\n");
        }
        messages = lines;
        return false;
    });
}

bool RequestItemsXml(HttpTransport& transport, const QString& url, const QString& apiKey, const QString& orderId,
                     QString& itemsXml) {
    ServiceRequest request;
    request.client = ServiceClient::OrderId;
    request.url = url;
    request.apiKey = apiKey;
    // Escaping keeps a quote or backslash in the id from ending the JSON string early.
    request.body = (QStringLiteral("{\"orderid\":\"") + JsonEscape(orderId) + QStringLiteral("\"}")).toUtf8();
    const QString answer = PostServiceRequest(transport, request, orderId);
    // The service's messages end here; the caller learns only that the id was not resolved.
    QString messages;
    return ParseOrderIdResponse(answer, itemsXml, messages);
}

OrderIdData GetOrderIdData(HttpTransport& transport, const QString& url, const QString& apiKey,
                           const QString& orderId) {
    OrderIdData data;
    QString itemsXml;
    // Only the status decides: items XML that came with a failed status is ignored and all fields
    // stay empty.
    if (!RequestItemsXml(transport, url, apiKey, orderId.trimmed(), itemsXml))
        return data;
    // An items XML that does not load finds nothing.
    pugi::xml_document document;
    LoadXmlText(document, itemsXml);
    data.MatNo = NodeTextOrDefault(SelectFirstNode(document, QString::fromLatin1(kMatNoPath)), {});
    data.OrderCode1 = NodeTextOrDefault(SelectFirstNode(document, QString::fromLatin1(kOrderCode1Path)), {});
    data.OrderCode2 = NodeTextOrDefault(SelectFirstNode(document, QString::fromLatin1(kOrderCode2Path)), {});
    data.HubId = NodeTextOrDefault(SelectFirstNode(document, QString::fromLatin1(kHubIdPath)), {});
    return data;
}

} // namespace zembrix
