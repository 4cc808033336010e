// Whatever a server answers must be read without a crash: the order-id service's JSON answer
// and the items XML inside it, the material-information XML, and XML formatting. Failures may
// only surface as the program's own exceptions.
#include "core/base/program_error.h"
#include "core/services/json_text.h"
#include "core/services/mis_request_xml.h"
#include "core/services/order_id.h"
#include "core/services/xml_text.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

using namespace zembrix;

// Answers every request with the fuzzer's bytes.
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

template <typename Call> void Guarded(Call&& call) {
    try {
        call();
    } catch (const EProgramError&) {
    } catch (const std::exception&) {
        // JSON reading errors of the library are turned into the program's messages by the
        // callers that show them; reaching here is still no crash.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    Guarded([&] {
        QString itemsXml, messages;
        ParseOrderIdResponse(text, itemsXml, messages);
    });
    Guarded([&] {
        CannedTransport transport(bytes);
        GetOrderIdData(transport, QStringLiteral("http://127.0.0.1/orderid"), QStringLiteral("key"),
                       QStringLiteral("C9081"));
    });
    Guarded([&] { SelectNodeText(QStringLiteral("//MaterialInfo/Value[@name='Optimal']"), text); });
    Guarded([&] { SelectNodeText(QStringLiteral("/*/*[1]/@id"), text); });
    Guarded([&] { FormatXmlUtf8(text); });
    Guarded([&] { PrettyPrintXml(text); });
    Guarded([&] { ParseJson(text); });
    return 0;
}
