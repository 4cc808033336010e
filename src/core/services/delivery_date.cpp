/*
 * Builds the JSON order for a delivery-date enquiry, posts it and reads the answer into items and
 * messages. The constructor and AddItem trim the texts they store, GetRequestJson turns the stored
 * state into the body, and Execute sends that body and hands the answer to ParseResponse.
 * ParseResponse is static and needs no request, so a stored answer can be read by itself. Dates
 * stay text in the response, and ParseIsoDate turns such a text into a date separately.
 */
#include "core/services/delivery_date.h"

#include "core/services/json_text.h"
#include "core/services/service_requests.h"

#include <QLocale>
#include <nlohmann/json.hpp>

namespace zembrix {

namespace {

// Only the value is escaped. The name goes in as it stands, so it must be a literal that needs no
// JSON escaping.
QString Member(const char* name, const QString& value) {
    return u'"' + QLatin1String(name) + QStringLiteral("\": \"") + JsonEscape(value) + u'"';
}

// Empty text, a fraction such as "12.5" and a number beyond 32 bits all give 0, which the item
// types use for no length.
qint32 DecimalOrZero(const QString& text) {
    bool ok = false;
    const qint32 number = text.toInt(&ok);
    return ok ? number : 0;
}

// A text that ends too early needs no length check: mid() then returns a shorter or empty part,
// and an empty part fails the conversion and raises. The message quotes the part, not the whole
// text.
int DatePart(const QString& text, qsizetype from, qsizetype count) {
    const QString part = text.mid(from, count);
    bool ok = false;
    const int number = part.toInt(&ok);
    if (!ok)
        throw EProgramError(QStringLiteral("'%1' is not a valid integer value").arg(part));
    return number;
}

} // namespace

TDeliveryDateRequest::TDeliveryDateRequest(const QString& customerNumber, const QString& salesOrg,
                                           const QString& language)
    : customerNumber_(customerNumber.trimmed()), salesOrg_(salesOrg.trimmed()),
      language_(language.trimmed()) {}

// The order of the calls matters, because GetRequestJson derives each line's number from its
// position in the list.
void TDeliveryDateRequest::AddItem(const QString& material, const QString& identCode1,
                                   const QString& identCode2, qint32 xLength, double quantity) {
    items_.append({material.trimmed(), identCode1.trimmed(), identCode2.trimmed(), xLength, quantity});
}

QString QuantityJsonText(double quantity) {
    // The C locale keeps the separator a dot whatever the user's regional settings. The shortest
    // form has just the digits needed to read the same double back, so 0.1 gives "0.1" without a
    // tail of rounding digits.
    return QLocale::c().toString(quantity, 'g', QLocale::FloatingPointShortest);
}

QString TDeliveryDateRequest::GetRequestJson() const {
    QStringList lines{QStringLiteral("{"),
                      QStringLiteral("\"HEADER\": {"),
                      Member("CUSTOMER_NUMBER", customerNumber_) + u',',
                      Member("SALES_ORG", salesOrg_) + u',',
                      Member("MESSAGE_LANGUAGE_ISO", language_),
                      QStringLiteral("},"),
                      QStringLiteral("\"ITEMS\": [")};
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const TDeliveryDateRequestItem& item = items_.at(i);
        if (i > 0)
            lines.append(QStringLiteral(","));
        lines.append(QStringLiteral("{"));
        // Numbers count in tens from the zero-based index: i = 0 gives 10 and i = 2 gives 30.
        lines.append(Member("ITM_NUMBER", QString::number(10 * (i + 1))));
        lines.append(u',' + Member("MATERIAL", item.Material));
        lines.append(u',' + Member("REQ_QTY", QuantityJsonText(item.Quantity)));
        // The optional members can each bring their own leading comma because ITM_NUMBER, MATERIAL
        // and REQ_QTY are written for every item before them.
        if (!item.IdentCode1.isEmpty())
            lines.append(u',' + Member("IDENTCODE1", item.IdentCode1));
        if (!item.IdentCode2.isEmpty())
            lines.append(u',' + Member("IDENTCODE2", item.IdentCode2));
        if (item.XLength != 0)
            lines.append(u',' + Member("XLENGTH", QString::number(item.XLength)));
        lines.append(QStringLiteral("}"));
    }
    lines.append(QStringLiteral("]"));
    lines.append(QStringLiteral("}"));
    return JoinLines(lines);
}

TDeliveryDateResponse TDeliveryDateRequest::Execute(HttpTransport& transport, const QString& url,
                                                    const QString& apiKey, const QString& userAgent) const {
    ServiceRequest request;
    request.client = ServiceClient::DeliveryDate;
    request.url = url;
    request.apiKey = apiKey;
    request.agentText = userAgent;
    request.body = GetRequestJson().toUtf8();
    return ParseResponse(PostServiceRequest(transport, request));
}

TDeliveryDateResponse TDeliveryDateRequest::ParseResponse(const QString& answer) {
    // The reading runs inside ReadServiceAnswer, which also receives the raw answer, so the lambda
    // needs no error handling of its own for a malformed document.
    return ReadServiceAnswer(ServiceClient::DeliveryDate, answer, [&] {
        TDeliveryDateResponse response;
        response.Answer = answer;
        const Json document = ParseJsonObject(answer);
        for (const Json& element : JsonArrayMember(document, "ITEMS")) {
            TDeliveryDateResponseItem item;
            item.Material = JsonMemberText(element, "MATERIAL");
            item.IdentCode1 = JsonMemberText(element, "IDENTCODE1");
            item.IdentCode2 = JsonMemberText(element, "IDENTCODE2");
            item.DeliveryDate = JsonMemberText(element, "SAP_DLV_DATE");
            item.DeliveryPlant = JsonMemberText(element, "SAP_DLV_PLANT");
            item.Message = JsonMemberText(element, "SAP_MESSAGE");
            item.Quantity = JsonNumber(JsonMember(element, "REQ_QTY"));
            item.ReturnCode = JsonInteger(JsonMember(element, "SAP_RETCODE"));
            // XLENGTH is taken as text first and converted leniently, so an unusable length
            // becomes 0 and the rest of the item is kept.
            item.XLength = DecimalOrZero(JsonMemberText(element, "XLENGTH"));
            response.Items.append(item);
        }
        // These messages stand beside ITEMS at the top level of the document, so they are kept
        // apart and carry no link to a single item.
        for (const Json& element : JsonArrayMember(document, "SAP_RETURN_MESSAGES")) {
            TDeliveryDateResponseMsg message;
            message.MessageId = JsonMemberText(element, "MESSAGE_ID");
            message.MessageNumber = JsonInteger(JsonMember(element, "MESSAGE_NUMBER"));
            message.MessageText = JsonMemberText(element, "MESSAGE_TEXT");
            message.MessageType = JsonMemberText(element, "MESSAGE_TYPE");
            message.System = JsonMemberText(element, "SAP_SYSTEM");
            response.Messages.append(message);
        }
        return response;
    });
}

QDate ParseIsoDate(const QString& text) {
    // The offsets 0, 5 and 8 step over the separators at 4 and 7. "2024-03-05" gives 2024, 3 and
    // 5, while "2024-3-05" raises because its month part is "3-".
    const int year = DatePart(text, 0, 4);
    const int month = DatePart(text, 5, 2);
    const int day = DatePart(text, 8, 2);
    const QDate date(year, month, day);
    // Three good numbers need not make a date: "2023-02-30" passes the conversions and is stopped
    // here.
    if (!date.isValid())
        throw EProgramError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

} // namespace zembrix
