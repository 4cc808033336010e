#pragma once
// Order ids: the maker's short reference to a configured product ("C", 4 to 12 digits,
// optionally "-" and up to 6 digits, optionally "/" and up to 6 digits), recognised by one
// pattern and resolved through the order-id service into the configuration's items XML.
#include "core/services/http_client.h"

#include <QString>

namespace zembrix {

// True when the text is an order id. A single line feed after it is accepted too ("$" of the
// pattern matches before a final line feed); letter case counts.
bool IsOrderId(const QString& text);

// Reads the service's JSON answer: `itemsXml` := "ITEMSXML" (also when the status is not
// success), success when "STATUS" upper-cased is "TRUE"; otherwise `messages` := each
// "MESSAGES"[i]."MESSAGE" followed by CR LF. Raises EOrderIdException "Error processing Order
// ID service result: " + answer when the answer cannot be read.
bool ParseOrderIdResponse(const QString& answer, QString& itemsXml, QString& messages);

// Posts {"orderid":"<order id>"} to `url` with the API key; on status 200 returns the success
// flag of the answer and its items XML. Another status raises EProgramError "Error retrieving
// ItemsXML for order ID <order id>: <status> <reason>".
bool RequestItemsXml(HttpTransport& transport, const QString& url, const QString& apiKey, const QString& orderId,
                     QString& itemsXml);

struct OrderIdData {
    QString OrderCode1; // ident code 1 of the configured product
    QString OrderCode2; // ident code 2
    QString HubId;      // app-portal id
    QString MatNo;      // material number; empty when the order id was not resolved
};

// Resolves the (trimmed) order id. All fields stay empty when the service does not know it;
// a field whose path is missing in the items XML stays empty.
OrderIdData GetOrderIdData(HttpTransport& transport, const QString& url, const QString& apiKey,
                           const QString& orderId);

} // namespace zembrix
