#include "core/text/string_routines.h"

#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

using namespace zembrix;

// Sorting part numbers in the result list's natural order.
// Each text's key is made once, then the keys are sorted, as the result list sorts its rows.
static void BM_NaturalSortKeySort(benchmark::State& state) {
    QStringList texts;
    for (int i = 0; i < state.range(0); ++i)
        texts << QStringLiteral("ABCD-%1-%2-KR").arg((i * 7919) % 1000).arg(i % 97);
    for (auto _ : state) {
        std::vector<std::u32string> keys;
        keys.reserve(size_t(texts.size()));
        for (const QString& text : texts)
            keys.push_back(NaturalSortKey(text));
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys);
    }
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_NaturalSortKeySort)->Arg(35000)->Unit(benchmark::kMillisecond);

static void BM_GetToken(benchmark::State& state) {
    const QString line = QStringLiteral("8000123;ABCD-32-100-KR-B;1;valve;;x;y;z;10");
    for (auto _ : state)
        benchmark::DoNotOptimize(GetToken(line, QStringLiteral(";"), 9));
}
BENCHMARK(BM_GetToken);
