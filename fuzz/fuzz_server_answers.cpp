// Whatever a server answers must be read without a crash: the order-id service's JSON answer
// and the items XML inside it, the material-information XML, and XML formatting. Failures may
// only surface as the program's own exceptions.
#include "core/base/program_error.h"
#include "core/services/json_text.h"
#include "core/services/mis_request_xml.h"
#include "core/services/order_id.h"
#include "core/services/xml_text.h"
#include "fuzz_support.h"

#include <cstdint>
#include <nlohmann/json.hpp>

using namespace zembrix;
using zembrix::fuzz::CannedTransport;
using zembrix::fuzz::Guarded;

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
