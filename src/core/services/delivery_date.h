#pragma once
// The delivery-date client: a simulated sales order of one or more lines for a customer and a
// sales organisation, answered per line with the planned delivery date and a return code.
#include "core/services/http_client.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zembrix {

struct TDeliveryDateRequestItem {
    QString Material, IdentCode1, IdentCode2; // trimmed
    qint32 XLength = 0;                       // 0: no length
    double Quantity = 0.0;
};

struct TDeliveryDateResponseItem {
    QString Material, IdentCode1, IdentCode2;
    qint32 XLength = 0; // 0 when "XLENGTH" is not a decimal integer
    double Quantity = 0.0;
    QString DeliveryDate; // "yyyy-mm-dd"
    QString DeliveryPlant;
    QString Message;
    qint32 ReturnCode = 0; // 0: the date is valid
};

struct TDeliveryDateResponseMsg {
    QString MessageId;
    qint32 MessageNumber = 0;
    QString MessageText, MessageType, System;
};

struct TDeliveryDateResponse {
    QList<TDeliveryDateResponseItem> Items;
    QList<TDeliveryDateResponseMsg> Messages;
    QString Answer; // the answer text it was read from
};

class TDeliveryDateRequest {
public:
    TDeliveryDateRequest(const QString& customerNumber, const QString& salesOrg, const QString& language);
    void AddItem(const QString& material, const QString& identCode1, const QString& identCode2,
                 qint32 xLength, double quantity);

    // One line, every value a JSON string, one blank after each member name's colon:
    // {"HEADER": {"CUSTOMER_NUMBER": "..","SALES_ORG": "..","MESSAGE_LANGUAGE_ISO": ".."},"ITEMS":
    // [{..},{..}]} Each line: "ITM_NUMBER" 10, 20, ..., "MATERIAL", "REQ_QTY" (shortest decimal, "." the
    // separator), then "IDENTCODE1", "IDENTCODE2" when not empty and "XLENGTH" when not 0.
    QString GetRequestJson() const;

    // Posts the request with the API key (and the agent text when not empty); status 200 gives
    // the answer read, another raises EProgramError "Error retrieving delivery date: <status> <reason>".
    TDeliveryDateResponse Execute(HttpTransport& transport, const QString& url, const QString& apiKey,
                                  const QString& userAgent) const;

    // Raises EDeliveryDateException "Error processing Delivery Date service result: " + answer.
    static TDeliveryDateResponse ParseResponse(const QString& answer);

private:
    QString customerNumber_, salesOrg_, language_;
    QList<TDeliveryDateRequestItem> items_;
};

// "yyyy-mm-dd" (characters 1-4, 6-7, 9-10) as a date; a part that is not a number, or a date
// that does not exist, raises EProgramError.
QDate ParseIsoDate(const QString& text);

// The quantity as the shortest decimal text with "." as separator ("2", "2.5").
QString QuantityJsonText(double quantity);

} // namespace zembrix
