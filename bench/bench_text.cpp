#include "core/text/string_routines.h"

#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace zembrix;

// Sorting part numbers in the result list's natural order.
static void BM_NaturalCompareSort(benchmark::State& state) {
    QStringList texts;
    for (int i = 0; i < state.range(0); ++i)
        texts << QStringLiteral("ABCD-%1-%2-KR").arg((i * 7919) % 1000).arg(i % 97);
    for (auto _ : state) {
        QStringList copy = texts;
        std::sort(copy.begin(), copy.end(), [](const QString& a, const QString& b) { return NaturalCompare(a, b) < 0; });
        benchmark::DoNotOptimize(copy);
    }
    state.counters["rows"] = double(state.range(0));
}
BENCHMARK(BM_NaturalCompareSort)->Arg(35000)->Unit(benchmark::kMillisecond);

static void BM_GetToken(benchmark::State& state) {
    const QString line = QStringLiteral("8000123;ABCD-32-100-KR-B;1;valve;;x;y;z;10");
    for (auto _ : state)
        benchmark::DoNotOptimize(GetToken(line, QStringLiteral(";"), 9));
}
BENCHMARK(BM_GetToken);
