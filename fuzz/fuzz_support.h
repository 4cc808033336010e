#pragma once
// What the fuzz targets of server answers share: a transport that answers every request with the
// fuzzer's bytes, and a call whose failures may only be exceptions.
#include "core/base/program_error.h"
#include "core/services/http_client.h"

#include <exception>

namespace zembrix::fuzz {

// Answers every request with status 200 and the same body.
class CannedTransport final : public HttpTransport {
public:
    explicit CannedTransport(QByteArray body) : body_(std::move(body)) {}
    HttpResponse Exchange(const HttpRequest&) override {
        HttpResponse response;
        response.status = 200;
        response.reasonPhrase = QStringLiteral("OK");
        response.body = body_;
        return response;
    }

private:
    QByteArray body_;
};

// Runs `call`; an exception is a reading failure the program reports, never a crash.
template <typename Call> void Guarded(Call&& call) {
    try {
        call();
    } catch (const std::exception&) {
    }
}

} // namespace zembrix::fuzz
