/*
 * Packs the address, key, agent text and the XML as UTF-8 bytes into one request marked for the
 * material-information client, and returns what the shared posting routine gives back.
 */
#include "core/services/material_info.h"

#include "core/services/service_requests.h"

namespace zembrix {

QString MisPostXml(HttpTransport& transport, const QString& url, const QString& apiKey, const QString& requestXml,
                   const QString& userAgent) {
    ServiceRequest request;
    request.client = ServiceClient::MaterialInfo;
    request.url = url;
    request.apiKey = apiKey;
    request.agentText = userAgent;
    request.body = requestXml.toUtf8();
    return PostServiceRequest(transport, request);
}

} // namespace zembrix
