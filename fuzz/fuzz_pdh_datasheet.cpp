// Whatever the product-data service answers must be read without a crash: the top features, the
// attribute pages and the unit table of a datasheet (every request of the run gets the fuzzer's
// bytes). Failures may only surface as exceptions.
#include "core/services/pdh_datasheet.h"
#include "fuzz_support.h"

#include <cstdint>

using namespace zembrix;
using namespace zembrix::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CannedTransport transport(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    PdhUnitStore units;
    const PdhConnection connection{transport, QStringLiteral("http://127.0.0.1/graphql"), QStringLiteral("key"),
                                   QStringLiteral("agent"), units, NumberFormat{}};
    Guarded([&] { GetTopFeatureDatasheet(connection, QStringLiteral("8047915"), QStringLiteral("EN")); });
    Guarded([&] {
        GetAttributesDatasheet(connection, QStringLiteral("8047915"), QStringLiteral("DE"),
                               {QStringLiteral("MYCHAR_3073_01"), QStringLiteral("MYCHAR_1_01")});
    });
    Guarded([&] { LoadUnits(connection, QStringLiteral("FR")); });
    return 0;
}
