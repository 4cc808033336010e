#include "core/customer/search_keys.h"

#include <benchmark/benchmark.h>

using namespace zembrix;

// The key rows of a build: n configurable articles and a search-key file of n keys, one key with
// ident codes for each article (a customer's material numbers for the products it orders).
static void BM_CustomerKeyRows(benchmark::State& state) {
    const int count = int(state.range(0));
    std::vector<TAddSearchKey> keys;
    std::vector<TProductNodeData> articles(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QString partNo = QString::number(1000000 + i);
        keys.push_back({.PartNo = partNo,
                        .CustomerKey = QStringLiteral("K%1").arg(i),
                        .Ident1 = QStringLiteral("ABCD-%1").arg(i)});
        articles[size_t(i)].PartNo = partNo;
        articles[size_t(i)].Kind = QStringLiteral("F");
    }
    TAddSearchKeyList list;
    list.SetKeys(std::move(keys));
    std::vector<TProductNodeData> rows;
    for (auto _ : state) {
        for (const TProductNodeData& article : articles) {
            rows.clear();
            AppendCustomerKeyRows(article, list, false, rows);
        }
        benchmark::DoNotOptimize(rows.size());
    }
    state.counters["keys"] = double(count);
}
BENCHMARK(BM_CustomerKeyRows)->Arg(20000)->Unit(benchmark::kMillisecond);
