// Whatever the delivery-date service answers must be read without a crash; failures may only
// surface as exceptions.
#include "core/services/delivery_date.h"
#include "fuzz_support.h"

#include <cstdint>

using namespace zembrix;
using namespace zembrix::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Guarded([&] {
        const TDeliveryDateResponse response = TDeliveryDateRequest::ParseResponse(QString::fromUtf8(bytes));
        for (const auto& item : response.Items)
            Guarded([&] { ParseIsoDate(item.DeliveryDate); });
    });
    return 0;
}
