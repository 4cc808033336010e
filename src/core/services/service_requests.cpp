/*
 * Turns a service request into an HTTP POST, sends it and reports failures in words that belong to
 * the client concerned. PostServiceRequest demands status 200 on top of SendServiceRequest, which
 * builds the request with BuildServiceRequest and passes it to ExchangeNamingService, where the
 * transport is called. The address is composed beforehand and arrives inside the request;
 * RaiseAsUnreadableAnswer comes in afterwards, when reading an answer has failed.
 */
#include "core/services/service_requests.h"

#include "core/text/text_lines.h"

#include <QFile>
#include <QUrl>

namespace zembrix {

QString GatewayPath(GatewayEndpoint endpoint) {
    switch (endpoint) {
    case GatewayEndpoint::PimDataHub:
        return QStringLiteral("/apps/pim-data-hub/graphql");
    case GatewayEndpoint::OrderSimulation:
        return QStringLiteral("/sales/sales-document/v1/order_simulate");
    case GatewayEndpoint::NetPrices:
        return QStringLiteral("/sales/prices/v2/products");
    case GatewayEndpoint::OrderIdItems:
        return QStringLiteral("/products/config/orderid/v2/XML4OID");
    case GatewayEndpoint::MaterialInfo:
        return QStringLiteral("/products/config/mis/v1/materialinfo");
    }
    // Reached only by a value outside the enumerators; GatewayAddress then returns the bare base.
    return {};
}

QString GatewayAddress(const ServiceConfig& config, GatewayEndpoint endpoint) {
    QString base = config.ApiGateway;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + GatewayPath(endpoint);
}

QString SilentCheckAddress(const QString& webBase) {
    const QUrl site(webBase);
    return site.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString() +
           QStringLiteral("/cpp/npc-csl/NpcCslSilent.do");
}

QByteArray ServiceContentType(ServiceClient client) {
    switch (client) {
    case ServiceClient::MaterialInfo:
        return "application/xml";
    case ServiceClient::SilentCheck:
        return "application/x-www-form-urlencoded";
    case ServiceClient::Datasheet:
    case ServiceClient::MediaAssets:
    case ServiceClient::DeliveryDate:
    case ServiceClient::Pricing:
    case ServiceClient::OrderId:
        break;
    }
    return "application/json";
}

QList<HttpHeader> ServiceHeaders(ServiceClient client, const QString& apiKey, const QString& agentText) {
    const bool productData = client == ServiceClient::Datasheet || client == ServiceClient::MediaAssets;
    const bool cacheControl = productData || client == ServiceClient::SilentCheck;
    const bool authorization = client != ServiceClient::SilentCheck;
    // The order-id client still sends the API key although it names no agent, so this flag cannot
    // be derived from `authorization`.
    const bool agent = client != ServiceClient::OrderId && client != ServiceClient::SilentCheck;

    QList<HttpHeader> headers{{"Content-type", ServiceContentType(client)}};
    if (cacheControl)
        headers.append(HttpHeader{"Cache-Control", "no-cache"});
    if (authorization)
        headers.append(HttpHeader{"Authorization", apiKey.toUtf8()});
    // Trimmed before the test, so an agent text of blanks alone adds no header.
    const QString trimmedAgent = agentText.trimmed();
    if (agent && !trimmedAgent.isEmpty())
        headers.append(HttpHeader{"User-Agent", trimmedAgent.toUtf8()});
    return headers;
}

HttpRequest BuildServiceRequest(const ServiceRequest& request) {
    HttpRequest http;
    http.method = "POST";
    http.url = request.url;
    http.headers = ServiceHeaders(request.client, request.apiKey, request.agentText);
    http.body = request.body;
    // The material information is looked up while the user types: its answers are short.
    http.maxBodyBytes = request.client == ServiceClient::MaterialInfo ? kLookupAnswerLimit : kServiceAnswerLimit;
    return http;
}

HttpResponse ExchangeNamingService(HttpTransport& transport, const HttpRequest& request,
                                   const QString& failedAction) {
    // The class stays, for the callers that tell a failed exchange from a refusal.
    const auto named = [&failedAction](const EHttpTransportError& e) {
        return failedAction + QStringLiteral(": ") + e.Message();
    };
    try {
        return transport.Exchange(request);
    } catch (const EHttpCancelled&) {
        // Rethrows the original object, without the action text, so that callers can still
        // recognise a cancel by its class.
        throw;
    } catch (const EHttpAnswerTooLarge& e) {
        // `named` accepts this exception as an EHttpTransportError, so its handler must stand
        // before the general one, which would otherwise raise it again as the broader class.
        throw EHttpAnswerTooLarge(named(e));
    } catch (const EHttpTransportError& e) {
        throw EHttpTransportError(named(e));
    }
}

HttpResponse SendServiceRequest(HttpTransport& transport, const ServiceRequest& request) {
    return ExchangeNamingService(transport, BuildServiceRequest(request),
                                 ServiceFailedAction(request.client));
}

QString PostServiceRequest(HttpTransport& transport, const ServiceRequest& request, const QString& orderId) {
    const HttpResponse response = SendServiceRequest(transport, request);
    // Other success codes, such as 204, count as failures too.
    if (response.status != 200)
        RaiseHttpFailure(request.client, response.status, response.reasonPhrase, orderId);
    return response.Text();
}

void RaiseAsUnreadableAnswer(ServiceClient client, const QString& answer, std::exception_ptr failure) {
    QString reason = QStringLiteral("Unknown failure");
    try {
        // Rethrowing is the way to learn the type behind the pointer. `failure` must not be null,
        // since rethrowing a null exception_ptr is undefined.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        // The product-data readers raise their own messages; those pass unchanged.
        const bool ownClass =
            (client == ServiceClient::Datasheet && dynamic_cast<const EPdhDatasheetException*>(&e)) ||
            (client == ServiceClient::MediaAssets && dynamic_cast<const EPdhMediaAssetsException*>(&e));
        // A throw inside a handler is not caught by the `catch (...)` beside it, so the reader's
        // exception leaves the function. The class must match the client: a datasheet exception
        // under MediaAssets is wrapped.
        if (ownClass)
            throw;
        reason = ExceptionMessage(e);
    } catch (...) {
    }
    RaiseUnreadableAnswer(client, reason, answer);
}

QString JoinLines(const QStringList& lines) { return lines.join(QString()); }

QString TruncateText(const QString& text, qsizetype n) {
    // The dots come on top of `n`: with n = 5, "abcdefg" becomes "abcde...", eight characters
    // long.
    if (text.size() <= n)
        return text;
    return text.left(n) + QStringLiteral("...");
}

QString LoadResourceText(const QString& name) {
    QFile file(QStringLiteral(":/rcdata/") + name);
    // An empty name would leave only the folder path, so it is refused before any attempt to open
    // it.
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw EProgramError(QStringLiteral("Resource %1 not found").arg(name));
    QString text;
    for (const QString& line : DecodeLines(file.readAll()))
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace zembrix
