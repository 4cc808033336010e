#pragma once
// Helpers of the service tests: what a call raised (the exception's class among the program's
// own, and its message), and the agent text the HTTP layer sends by itself.
#include "core/services/http_client.h"
#include "core/services/json_text.h"
#include "core/services/service_errors.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QString>

namespace zembrix::test {

inline QString ClassOf(const std::exception& e) {
    if (dynamic_cast<const EPdhDatasheetException*>(&e))
        return QStringLiteral("EPdhDatasheetException");
    if (dynamic_cast<const EPdhMediaAssetsException*>(&e))
        return QStringLiteral("EPdhMediaAssetsException");
    if (dynamic_cast<const EDeliveryDateException*>(&e))
        return QStringLiteral("EDeliveryDateException");
    if (dynamic_cast<const EPricingException*>(&e))
        return QStringLiteral("EPricingException");
    if (dynamic_cast<const EOrderIdException*>(&e))
        return QStringLiteral("EOrderIdException");
    if (dynamic_cast<const EMisException*>(&e))
        return QStringLiteral("EMisException");
    if (dynamic_cast<const EArgumentException*>(&e))
        return QStringLiteral("EArgumentException");
    if (dynamic_cast<const EHttpTransportError*>(&e))
        return QStringLiteral("EHttpTransportError");
    if (dynamic_cast<const EJsonReadError*>(&e))
        return QStringLiteral("EJsonReadError");
    if (dynamic_cast<const EProgramError*>(&e))
        return QStringLiteral("EProgramError");
    return QStringLiteral("std::exception");
}

struct Caught {
    QString className; // "none" when nothing was raised
    QString message;
};

template <class Call>
Caught Catch(Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return {ClassOf(e), ExceptionMessage(e)};
    }
    return {QStringLiteral("none"), QString()};
}

// The "User-Agent" the HTTP layer sends when the program sets none.
inline QByteArray LayerDefaultAgent() {
    TestHttpServer server;
    HttpClient client(HttpTimeouts{std::chrono::seconds(2), std::chrono::seconds(2)});
    HttpRequest request;
    request.url = server.Url();
    client.Exchange(request);
    return server.LastRequest().Header("User-Agent");
}

// The body is JSON and its query GraphQL that declares every variable sent and gets every
// required one (checked by graphql-core).
inline QString GraphQLFault(const RecordedRequest& request) {
    const ToolResult result =
        RunTool(QStringLiteral("/usr/bin/python3"),
                {FixturesFolder() + QStringLiteral("/services/check_graphql.py")}, request.body);
    return result.ok ? QString() : QString::fromUtf8(result.out + result.err);
}

} // namespace zembrix::test
