/*
 * Turns a failure of a service client into its message text and exception class. Each of the two
 * raising functions first asks its message function for the text and then picks the class by
 * client. An HTTP failure and an unreadable answer of the same client can differ in class, but
 * every class used here derives from `EProgramError`, so one handler for that base catches them
 * all. `ServiceFailedAction` stands apart: it only supplies the opening words for an exchange that
 * brought no answer.
 */
#include "core/services/service_errors.h"

#include "core/services/service_requests.h"

namespace zembrix {

namespace {

// Shared by the HTTP and the unreadable-answer messages, so both kinds of failure of one client
// begin alike.
const QString kDatasheetPrefix = QStringLiteral("Error retrieving datasheet from PIM DataHub: ");
const QString kMediaAssetsPrefix = QStringLiteral("Error retrieving media assets from PIM DataHub: ");

// Status 404 with "Not Found" gives "404 Not Found"; an empty reason leaves the number and a
// trailing space.
QString StatusText(int status, const QString& reasonPhrase) {
    return QString::number(status) + u' ' + reasonPhrase;
}

} // namespace

// The texts end without punctuation because the caller appends a colon and the transport's own
// text.
QString ServiceFailedAction(ServiceClient client) {
    switch (client) {
    case ServiceClient::Datasheet:
        return QStringLiteral("The data sheet values could not be fetched from the product-data service");
    case ServiceClient::MediaAssets:
        return QStringLiteral("The document list could not be fetched from the product-data service");
    case ServiceClient::DeliveryDate:
        return QStringLiteral("The delivery date could not be fetched");
    case ServiceClient::Pricing:
        return QStringLiteral("The price could not be fetched");
    case ServiceClient::OrderId:
        return QStringLiteral("The items of the order ID could not be fetched");
    case ServiceClient::MaterialInfo:
        return QStringLiteral("The material information could not be fetched");
    case ServiceClient::SilentCheck:
        return QStringLiteral("The configuration could not be checked on the web site");
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new client is not handled.
    return QStringLiteral("The service could not be reached");
}

// For `Pricing` and status 503 the result is "Error retrieving price: 503 Service Unavailable",
// given that reason phrase. A client missing from the switch would get the bare status and reason.
QString HttpFailureMessage(ServiceClient client, int status, const QString& reasonPhrase, const QString& orderId) {
    const QString particulars = StatusText(status, reasonPhrase);
    switch (client) {
    case ServiceClient::Datasheet:
        return kDatasheetPrefix + QStringLiteral("HTTP request failed: ") + particulars;
    case ServiceClient::MediaAssets:
        return kMediaAssetsPrefix + QStringLiteral("HTTP request failed: ") + particulars;
    case ServiceClient::DeliveryDate:
        return QStringLiteral("Error retrieving delivery date: ") + particulars;
    case ServiceClient::Pricing:
        return QStringLiteral("Error retrieving price: ") + particulars;
    case ServiceClient::OrderId:
        return QStringLiteral("Error retrieving ItemsXML for order ID ") + orderId + QStringLiteral(": ") + particulars;
    case ServiceClient::MaterialInfo:
        return QStringLiteral("MIS Error: ") + particulars;
    case ServiceClient::SilentCheck:
        return QStringLiteral("Config silent call error: ") + particulars;
    }
    return particulars;
}

// The function is declared `[[noreturn]]`, so every path has to end in a throw; the clients that
// break out of the switch share the one at the end. A handler for `EPricingException` therefore
// does not see an HTTP failure of the pricing client, which arrives as plain `EProgramError`.
void RaiseHttpFailure(ServiceClient client, int status, const QString& reasonPhrase, const QString& orderId) {
    const QString message = HttpFailureMessage(client, status, reasonPhrase, orderId);
    switch (client) {
    case ServiceClient::Datasheet:
        throw EPdhDatasheetException(message);
    case ServiceClient::MediaAssets:
        throw EPdhMediaAssetsException(message);
    case ServiceClient::MaterialInfo:
        throw EMisException(message);
    case ServiceClient::DeliveryDate:
    case ServiceClient::Pricing:
    case ServiceClient::OrderId:
    case ServiceClient::SilentCheck:
        break;
    }
    throw EProgramError(message);
}

// The reason appears for the two product-data clients and in the fallback; the delivery-date,
// pricing and order-id texts leave it out, so a parser's explanation is lost there. The limit of
// 1000 applies to the answer alone, so the whole message can be longer.
QString UnreadableAnswerMessage(ServiceClient client, const QString& reason, const QString& answer) {
    switch (client) {
    case ServiceClient::Datasheet:
        return kDatasheetPrefix + QStringLiteral("Error processing JSON: ") + reason + QStringLiteral(": ") +
               TruncateText(answer, 1000);
    case ServiceClient::MediaAssets:
        return kMediaAssetsPrefix + QStringLiteral("Error processing JSON: ") + reason + QStringLiteral(": ") +
               TruncateText(answer, 1000);
    case ServiceClient::DeliveryDate:
        return QStringLiteral("Error processing Delivery Date service result: ") + TruncateText(answer, 1000);
    case ServiceClient::Pricing:
        return QStringLiteral("Error processing pricing service result: ") + TruncateText(answer, 1000);
    case ServiceClient::OrderId:
        return QStringLiteral("Error processing Order ID service result: ") + TruncateText(answer, 1000);
    case ServiceClient::MaterialInfo:
    case ServiceClient::SilentCheck:
        break;
    }
    // These clients never read their answers; should one ever fail, say what happened.
    return reason.isEmpty() ? TruncateText(answer, 1000) : reason + QStringLiteral(": ") + TruncateText(answer, 1000);
}

// Unlike in `RaiseHttpFailure`, the delivery-date, pricing and order-id clients have classes of
// their own here, which lets a caller tell a bad answer from a bad status. `SilentCheck` has none
// and falls through to the general class.
void RaiseUnreadableAnswer(ServiceClient client, const QString& reason, const QString& answer) {
    const QString message = UnreadableAnswerMessage(client, reason, answer);
    switch (client) {
    case ServiceClient::Datasheet:
        throw EPdhDatasheetException(message);
    case ServiceClient::MediaAssets:
        throw EPdhMediaAssetsException(message);
    case ServiceClient::DeliveryDate:
        throw EDeliveryDateException(message);
    case ServiceClient::Pricing:
        throw EPricingException(message);
    case ServiceClient::OrderId:
        throw EOrderIdException(message);
    case ServiceClient::MaterialInfo:
        throw EMisException(message);
    case ServiceClient::SilentCheck:
        break;
    }
    throw EProgramError(message);
}

} // namespace zembrix
