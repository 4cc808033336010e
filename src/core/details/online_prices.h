#pragma once
// Net prices and delivery dates of the shown product: the choice of customer number and sales
// organisation, the price text of internal users and the delivery-date text of the
// delivery-date button (and of the parts-list window's delivery dates).
#include "core/catalogue/product_node_data.h"
#include "core/services/http_client.h"
#include "core/settings/service_config.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace zembrix {

// The delivery-date button's text colour with a result (0x00BBGGRR: red 0, green 145, blue 220),
// and the colour of the alternatives line.
inline constexpr quint32 DeliveryDateResultColour = 0x00DC9100;
inline constexpr quint32 AlternativesColour = 0x001900D0;

// The customer number and the sales organisation a price or delivery date is asked for.
struct TSalesOrgAndCustomer {
    QString CustomerNumber;
    QString SalesOrg;
};

// The value of `countryToSalesOrg` (lines "DE=0100") for a country code; empty when absent.
QString SalesOrgOfCountry(const QStringList& countryToSalesOrg, const QString& country);

// From the customer-number box's text (trimmed) and the country edit: the organisation of the
// country; a box text that is an integer is the customer number; otherwise its last word is, and
// a two-letter country code before it with an organisation chooses that organisation instead.
TSalesOrgAndCustomer GetSalesOrgAndCustomer(const QString& custNoText, const QString& countryText,
                                            const QStringList& countryToSalesOrg);

// A net price as the user's locale writes an amount of money, with the locale's currency
// decimals and the answer's currency text as symbol, on the locale's side and always one blank
// between symbol and amount ("12,50 EUR", "EUR 12.50"); a currency text with a directional
// character stands isolated (`IsolateUserText`). Formats locally; nothing process-wide changes.
QString FormatPrice(double net, const QString& currency, const QLocale& locale);

// Where the gateway services are and how they are reached.
struct TOnlineServices {
    HttpTransport& Transport;
    ServiceConfig Config; // the gateway's base address and API key
};

// What the price and delivery-date texts read of the window.
struct TPriceChoice {
    bool IsInternalUser = false;
    bool CustNoVisible = false; // `CBCustNo` is shown
    QString CustNoText;         // its text
    QString CountryText;        // `EditCountry`
    QStringList CountryToSalesOrg;
    QString DefaultCustomerNo; // of the language shown
    QString SalesOrgCode;      // of the language shown
    QString OnRequest;         // program string 116
    QLocale Locale;            // the user's locale
};

// The price text of a product: empty for an empty part number; the net price of the first
// answer line formatted by `FormatPrice`; program string 116 for a price of 0 or an answer
// without lines. Failures of the net-price client propagate.
QString GetPriceText(const TOnlineServices& services, const TPriceChoice& choice, const QString& partNo,
                     const QString& identCode1, const QString& quantityText, const QString& identCode2);

// One product's delivery-date question: the quantity, part number, ident codes and stroke.
struct TDeliveryDateQuery {
    QString QuantityText, PartNo, IdentCode1, IdentCode2, XLengthText;
};

// The question of the delivery-date button for the focused row: kind "F" the two ident-code
// fields, kind "X" the type with the stroke as ident code 1 and the stroke as length; every
// other kind neither ident codes nor a length (a stroke left in the field is not sent).
TDeliveryDateQuery DeliveryDateQueryOfRow(const TProductNodeData& row, const QString& editId1,
                                          const QString& editId2, const QString& editX,
                                          const QString& editNo);

// The delivery-date text: program string 116 at first; for an internal user with a customer
// box text and a country (and not `skipPrice`) the price text, and the customer and organisation
// of that choice; otherwise the language's defaults. Without a customer number nothing is
// asked. Return code 0: the short date of the user's locale + " " + the price text; another
// code: for internal users 116 + " " + the price text, else 116. A quantity that is not an
// integer raises EProgramError; an answer without lines raises EDeliveryDateException.
QString GetDeliveryDateText(const TOnlineServices& services, const TPriceChoice& choice,
                            const TDeliveryDateQuery& query, bool skipPrice);

} // namespace zembrix
