// Whatever the net-price service answers must be read without a crash; failures may only
// surface as exceptions.
#include "core/services/pricing.h"
#include "fuzz_support.h"

#include <cstdint>

using namespace zembrix;
using namespace zembrix::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Guarded([&] { TPricingRequest::ParseResponse(QString::fromUtf8(bytes)); });
    Guarded([&] {
        CannedTransport transport(bytes);
        TPricingRequest request(QStringLiteral("4711"), QStringLiteral("0100"), QStringLiteral("EN"));
        request.AddItem(QStringLiteral("8047915"), QStringLiteral("A"), QString(), 2);
        request.Execute(transport, QStringLiteral("http://127.0.0.1/prices"), QStringLiteral("key"), QString());
    });
    return 0;
}
