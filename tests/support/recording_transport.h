#pragma once
// An HttpTransport for the unit tests of service callers: it records every request and hands
// out prepared answers, or raises a transport failure, without any network.
#include "core/services/http_client.h"

#include <QList>
#include <optional>

namespace zembrix::test {

class RecordingTransport final : public HttpTransport {
public:
    QList<HttpRequest> requests;  // every request, in order
    QList<HttpResponse> answers;  // handed out in order, then `standing`
    HttpResponse standing = Answer(200, QStringLiteral("OK"));
    std::optional<QString> failure; // when set, every exchange raises EHttpTransportError with it

    HttpResponse Exchange(const HttpRequest& request) override {
        requests.append(request);
        if (failure)
            throw EHttpTransportError(*failure);
        return answers.isEmpty() ? standing : answers.takeFirst();
    }

    static HttpResponse Answer(int status, const QString& reason, const QByteArray& body = {}) {
        HttpResponse response;
        response.status = status;
        response.reasonPhrase = reason;
        response.body = body;
        return response;
    }
};

} // namespace zembrix::test
