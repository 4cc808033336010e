// Whatever the product-data service answers to a document-list query must be read without a
// crash (every page request gets the fuzzer's bytes). Failures may only surface as exceptions.
#include "core/services/pdh_media_assets.h"
#include "fuzz_support.h"

#include <cstdint>

using namespace zembrix;
using namespace zembrix::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CannedTransport transport(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    MediaAssetsQuery query;
    query.Url = QStringLiteral("http://127.0.0.1/graphql");
    query.Authorization = QStringLiteral("key");
    query.ArticleId = QStringLiteral("8047915");
    query.Language = QStringLiteral("EN");
    Guarded([&] { GetArticleMediaAssets(transport, query); });
    return 0;
}
