#pragma once
// What every client of the maker's services shares: the endpoint table, the headers of each
// kind of request, the one exchange, the wrapping of reading failures and the small text
// routines of the request bodies.
#include "core/services/http_client.h"
#include "core/services/service_errors.h"
#include "core/settings/service_config.h"

#include <QStringList>
#include <exception>

namespace zembrix {

// ---- Endpoints ---------------------------------------------------------------------------------

enum class GatewayEndpoint {
    PimDataHub,      // "/apps/pim-data-hub/graphql": datasheets, units, document lists
    OrderSimulation, // "/sales/sales-document/v1/order_simulate": delivery dates
    NetPrices,       // "/sales/prices/v2/products": net prices (the client appends customer and organisation)
    OrderIdItems,    // "/products/config/orderid/v2/XML4OID": order ids
    MaterialInfo,    // "/products/config/mis/v1/materialinfo": material information
};

// The path of a gateway endpoint, beginning with "/".
QString GatewayPath(GatewayEndpoint endpoint);

// The full address: the configured gateway base (a trailing "/" of it dropped) + the path.
QString GatewayAddress(const ServiceConfig& config, GatewayEndpoint endpoint);

// The silent configuration check on the maker's web host: scheme and host of the site base
// address `webBase` + "/cpp/npc-csl/NpcCslSilent.do".
QString SilentCheckAddress(const QString& webBase);

// ---- Requests ----------------------------------------------------------------------------------

// The "Content-type" value of each client's requests.
QByteArray ServiceContentType(ServiceClient client);

// The headers of a client's request, in this order and each only where the client sends it:
// "Content-type"; "Cache-Control: no-cache" (product data and silent check); "Authorization"
// with the bare API key (every gateway client); "User-Agent" with the trimmed agent text when
// that is not empty (product data, delivery date, net price, material information).
QList<HttpHeader> ServiceHeaders(ServiceClient client, const QString& apiKey, const QString& agentText);

struct ServiceRequest {
    ServiceClient client = ServiceClient::Datasheet;
    QString url;
    QString apiKey;    // ignored by the silent check
    QString agentText; // ignored by the order-id and silent-check clients
    QByteArray body;   // UTF-8
};

// The POST of a service request with its client's headers.
HttpRequest BuildServiceRequest(const ServiceRequest& request);

// Sends `request` and returns the answer whatever its status. A failed exchange is raised again
// in its own class (EHttpAnswerTooLarge, EHttpTransportError) with `failedAction` + ": " + the
// transport's text, which names a host or an address only: the user learns which of the
// program's services failed. A cancel by the user passes unchanged.
HttpResponse ExchangeNamingService(HttpTransport& transport, const HttpRequest& request,
                                   const QString& failedAction);

// One exchange: sends the request and returns the answer whatever its status. Transport
// failures raise EHttpTransportError (EHttpAnswerTooLarge for an answer beyond the limit) with
// the client's `ServiceFailedAction` in front of the transport's text.
HttpResponse SendServiceRequest(HttpTransport& transport, const ServiceRequest& request);

// One exchange that needs status 200: returns the answer text, or raises the client's HTTP
// failure (`orderId` names the order in the order-id client's message).
QString PostServiceRequest(HttpTransport& transport, const ServiceRequest& request, const QString& orderId = {});

// ---- Reading answers ---------------------------------------------------------------------------

// Raises the failure `failure` (caught while `answer` was read) as the client's unreadable-answer
// failure: the product-data clients let their own class pass unchanged and wrap every other
// failure with its reason and the first 1000 characters of the answer; the delivery-date,
// net-price and order-id clients wrap every failure as their prefix + the answer (its first 1000
// characters).
[[noreturn]] void RaiseAsUnreadableAnswer(ServiceClient client, const QString& answer, std::exception_ptr failure);

// Runs `read` and turns any failure into the client's unreadable-answer failure.
template <class Read>
decltype(auto) ReadServiceAnswer(ServiceClient client, const QString& answer, Read&& read) {
    try {
        return read();
    } catch (...) {
        RaiseAsUnreadableAnswer(client, answer, std::current_exception());
    }
}

// ---- Text routines -----------------------------------------------------------------------------

// The lines concatenated in order with nothing between them.
QString JoinLines(const QStringList& lines);

// A text longer than `n` characters becomes its first `n` characters + "..."; a shorter one is
// returned unchanged.
QString TruncateText(const QString& text, qsizetype n);

// An embedded text resource (the Qt resource ":/rcdata/" + name) as one text whose every line,
// the last included, ends with CR LF. Without a byte-order mark the bytes are Windows-1252.
// Raises EProgramError "Resource <name> not found" when there is no such resource.
QString LoadResourceText(const QString& name);

} // namespace zembrix
