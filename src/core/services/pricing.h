#pragma once
// The net-price client: the net price of one or more materials (each possibly configured by two
// ident codes) for one customer number and sales organisation.
#include "core/services/http_client.h"

#include <QList>
#include <QString>

namespace zembrix {

struct TPricingRequestItem {
    QString Material, ICode1, ICode2; // trimmed
    qint32 Quantity = 0;
};

struct TPricingResponseItem {
    QString Material, ICode1, ICode2;
    qint32 Quantity = 0; // the answer's number rounded, a half to the even neighbour
    QString Unit;
    double Net = 0.0;
    QString Currency; // shown as the currency symbol
    QString PriceDate;
    QString Messages;
};

struct TPricingResponse {
    QList<TPricingResponseItem> Items;
};

class TPricingRequest {
public:
    TPricingRequest(const QString& customerNumber, const QString& salesOrg, const QString& language);
    void AddItem(const QString& material, const QString& iCode1, const QString& iCode2, qint32 quantity);

    // One line: {"language": "..","materials": {"item": [{"material": "..","item": "10","icode1": "..",
    // "icode2": "..","quantity": 1}]}}; both ident codes are always sent.
    QString GetRequestJson() const;

    // The address: IncludeTrailingSlash(baseUrl) + "customer/" + customer + "/salesorg/" +
    // organisation, both values percent-encoded as one path segment each.
    QString RequestUrl(const QString& baseUrl) const;

    // Posts the request; status 200 gives the answer read, another raises EProgramError
    // "Error retrieving price: <status> <reason>".
    TPricingResponse Execute(HttpTransport& transport, const QString& baseUrl, const QString& apiKey,
                             const QString& userAgent) const;

    // "GetNetPriceResponse"."materials"."item": an object is one line, an array one line per
    // element, anything else no line. Raises EPricingException "Error processing pricing service
    // result: " + answer.
    static TPricingResponse ParseResponse(const QString& answer);

private:
    QString customerNumber_, salesOrg_, language_;
    QList<TPricingRequestItem> items_;
};

// The text with a "/" appended unless it ends in one.
QString IncludeTrailingSlash(const QString& text);

} // namespace zembrix
