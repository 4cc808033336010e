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

// The part-number cell of every key row in fast-type mode (a sort by that column reads them all):
// n keys, each with an ident code of its own, and the n key rows they give.
static void BM_CustomerKeyOfEveryKeyRow(benchmark::State& state) {
    const int count = int(state.range(0));
    std::vector<TAddSearchKey> keys;
    std::vector<TProductNodeData> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        keys.push_back({.PartNo = QStringLiteral("100002"),
                        .CustomerKey = QStringLiteral("K%1").arg(i),
                        .Ident1 = QStringLiteral("ALPH-10-%1-A").arg(i)});
        rows[size_t(i)].TypeCode = keys.back().Ident1;
        rows[size_t(i)].Kind = QStringLiteral("T");
    }
    TAddSearchKeyList list;
    list.SetKeys(std::move(keys));
    const TCustomerKeys lookup(list, true, true);
    for (auto _ : state) {
        qsizetype characters = 0;
        for (const TProductNodeData& row : rows)
            characters += lookup.CustomerKeyForRow(row).size();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["keys"] = double(count);
}
BENCHMARK(BM_CustomerKeyOfEveryKeyRow)->Arg(20000)->Unit(benchmark::kMillisecond);
