/*
 * Asks the gateway for the net price and the delivery date of one product and turns the first
 * answer line into display text. GetSalesOrgAndCustomer decides for which customer and
 * organisation a price is asked, and its result can replace the defaults for the date as well.
 * GetDeliveryDateText may call GetPriceText before its own request, so one text can cost two
 * requests, one after the other. No answer is kept between calls: the same question asked again
 * goes to the gateway again.
 */
#include "core/details/online_prices.h"

#include "core/catalogue/ident_codes.h"
#include "core/services/delivery_date.h"
#include "core/services/pricing.h"
#include "core/services/service_errors.h"
#include "core/services/service_requests.h"
#include "core/text/user_text.h"

#include <cmath>

namespace zembrix {

namespace {

// Text that is empty, not a number or too large for 32 bits counts as 0 instead of failing: "12"
// gives 12, "abc" gives 0.
qint32 IntegerOrZero(const QString& text) {
    bool ok = false;
    const qint32 number = text.toInt(&ok);
    return ok ? number : 0;
}

// The digits after the decimal separator in the locale's money format.
int CurrencyDecimals(const QLocale& locale, const QString& sample) {
    // With "," as separator, "1,00 ¤" has it at index 1; counting stops at the blank after two
    // digits. A sample without a separator has no decimals.
    const qsizetype point = sample.lastIndexOf(locale.decimalPoint());
    if (point < 0)
        return 0;
    int digits = 0;
    for (qsizetype i = point + locale.decimalPoint().size(); i < sample.size() && sample.at(i).isDigit(); ++i)
        ++digits;
    return digits;
}

} // namespace

QString SalesOrgOfCountry(const QStringList& countryToSalesOrg, const QString& country) {
    if (country.isEmpty())
        return {};
    // The "=" belongs to the prefix, so that "D" does not match the line "DE=0100". Case matters,
    // and the first matching line wins.
    const QString prefix = country + u'=';
    for (const QString& line : countryToSalesOrg)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

TSalesOrgAndCustomer GetSalesOrgAndCustomer(const QString& custNoText, const QString& countryText,
                                            const QStringList& countryToSalesOrg) {
    TSalesOrgAndCustomer result;
    // Set before the customer text is read, so that each return below carries the country's
    // organisation.
    result.SalesOrg = SalesOrgOfCountry(countryToSalesOrg, countryText);
    const QString text = custNoText.trimmed();
    bool isInteger = false;
    // Only tests the text. The number is kept as typed, so "0012345" keeps its leading zeros.
    // Digits too many for 64 bits fail the test, but the word split below then yields the same
    // text.
    text.toLongLong(&isInteger);
    if (isInteger) {
        result.CustomerNumber = text;
        return result;
    }
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return result;
    result.CustomerNumber = words.last();
    // "Miller DE 12345" gives customer 12345 and looks up "DE"; in "Miller 12345" the word before
    // the number is not two characters long, so the organisation of the country edit stays. It
    // also stays when the code has no line in the list.
    if (words.size() >= 2) {
        const QString country = words.at(words.size() - 2);
        const QString salesOrg =
            country.size() == 2 ? SalesOrgOfCountry(countryToSalesOrg, country) : QString();
        if (!salesOrg.isEmpty())
            result.SalesOrg = salesOrg;
    }
    return result;
}

QString FormatPrice(double net, const QString& currency, const QLocale& locale) {
    static const QString marker = QStringLiteral("\u00A4");
    // The amount 1 with a placeholder symbol shows the locale's pattern, such as "1,00 ¤". The
    // number of decimals and the side of the symbol are both read from it, whatever the real
    // currency is.
    const QString sample = locale.toCurrencyString(1.0, marker);
    const int decimals = CurrencyDecimals(locale, sample);
    // Formatted without its sign, which goes in front of the whole text: -12.5 becomes "-12,50
    // EUR" or "-EUR 12.50", never a sign between symbol and amount.
    const QString amount = locale.toString(std::fabs(net), 'f', decimals);
    const bool symbolFirst = sample.indexOf(marker) < sample.indexOf(locale.toString(1));
    const QString sign = net < 0 ? locale.negativeSign() : QString();
    // The service's currency isolated, so that a directional character in it cannot reverse the
    // amount or the date drawn beside it.
    const QString shownCurrency = IsolateUserText(currency);
    return sign + (symbolFirst ? shownCurrency + u' ' + amount : amount + u' ' + shownCurrency);
}

QString GetPriceText(const TOnlineServices& services, const TPriceChoice& choice, const QString& partNo,
                     const QString& identCode1, const QString& quantityText, const QString& identCode2) {
    if (partNo.isEmpty())
        return {};
    const TSalesOrgAndCustomer target =
        GetSalesOrgAndCustomer(choice.CustNoText, choice.CountryText, choice.CountryToSalesOrg);
    TPricingRequest request(target.CustomerNumber, target.SalesOrg, QStringLiteral("EN"));
    request.AddItem(partNo, identCode1, identCode2, IntegerOrZero(quantityText));
    const TPricingResponse response =
        request.Execute(services.Transport, GatewayAddress(services.Config, GatewayEndpoint::NetPrices),
                        services.Config.ApiKey, {});
    // The emptiness test must come first, as first() needs an item. Only an exact 0 counts as no
    // price; a negative net is formatted.
    if (response.Items.isEmpty() || response.Items.first().Net == 0.0)
        return choice.OnRequest;
    const TPricingResponseItem& line = response.Items.first();
    return FormatPrice(line.Net, line.Currency, choice.Locale);
}

TDeliveryDateQuery DeliveryDateQueryOfRow(const TProductNodeData& row, const QString& editId1,
                                          const QString& editId2, const QString& editX,
                                          const QString& editNo) {
    TDeliveryDateQuery query;
    query.QuantityText = editNo;
    query.PartNo = row.PartNo;
    // Quantity and part number are set for each kind; the fields not set here stay empty, and an
    // empty length is later sent as 0.
    if (row.Kind == u"F") {
        query.IdentCode1 = editId1;
        query.IdentCode2 = editId2;
    } else if (row.Kind == u"X") {
        query.IdentCode1 = TypeWithStroke(row.TypeCode, editX);
        query.XLengthText = editX;
    }
    return query;
}

QString GetDeliveryDateText(const TOnlineServices& services, const TPriceChoice& choice,
                            const TDeliveryDateQuery& query, bool skipPrice) {
    QString text = choice.OnRequest;
    QString customerNumber = choice.DefaultCustomerNo;
    QString salesOrg = choice.SalesOrgCode;
    QString priceText;
    // One unmet condition is enough to keep the language's customer and organisation and leave the
    // price text empty.
    if (choice.CustNoVisible && !choice.CustNoText.isEmpty() && !choice.CountryText.isEmpty() && !skipPrice &&
        choice.IsInternalUser) {
        priceText = GetPriceText(services, choice, query.PartNo, query.IdentCode1, query.QuantityText,
                                 query.IdentCode2);
        // Returned as it is when the box holds only blanks: the text is not empty, but no customer
        // number comes out of it, so the price is all there is to show.
        text = priceText;
        const TSalesOrgAndCustomer target =
            GetSalesOrgAndCustomer(choice.CustNoText, choice.CountryText, choice.CountryToSalesOrg);
        customerNumber = target.CustomerNumber;
        salesOrg = target.SalesOrg;
    }
    if (customerNumber.isEmpty())
        return text;

    // Stricter than the price request, which sends 0 for an unreadable quantity: here the date is
    // not asked for at all.
    bool ok = false;
    const qint32 quantity = query.QuantityText.toInt(&ok);
    if (!ok)
        throw EProgramError(QStringLiteral("'%1' is not a valid integer value").arg(query.QuantityText));
    TDeliveryDateRequest request(customerNumber, salesOrg, QStringLiteral("EN"));
    request.AddItem(query.PartNo, query.IdentCode1, query.IdentCode2, IntegerOrZero(query.XLengthText),
                    quantity);
    const TDeliveryDateResponse response =
        request.Execute(services.Transport, GatewayAddress(services.Config, GatewayEndpoint::OrderSimulation),
                        services.Config.ApiKey, {});
    if (response.Items.isEmpty())
        RaiseUnreadableAnswer(ServiceClient::DeliveryDate, QStringLiteral("No line"), response.Answer);
    const TDeliveryDateResponseItem& line = response.Items.first();
    if (line.ReturnCode == 0)
        return choice.Locale.toString(ParseIsoDate(line.DeliveryDate), QLocale::ShortFormat) + u' ' +
               priceText;
    return choice.IsInternalUser ? choice.OnRequest + u' ' + priceText : choice.OnRequest;
}

} // namespace zembrix
