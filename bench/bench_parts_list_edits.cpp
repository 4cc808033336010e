#include "core/partslist/parts_list_ordering.h"

#include <benchmark/benchmark.h>

using namespace zembrix;
using namespace zembrix::PartsListColumns;

// "Consolidate same items" on a list of n lines, each pair of ident codes on ten lines spread
// over the list (a list loaded from a file, every product ordered ten times).
static void BM_ConsolidateSameItems(benchmark::State& state) {
    const int count = int(state.range(0));
    QList<PartsListLine> lines;
    for (int i = 0; i < count; ++i) {
        PartsListLine line;
        line.caption = QStringLiteral("2");
        line.Column(ColID1) = QStringLiteral("ABCD-%1-100-KR").arg(i % (count / 10));
        line.Column(ColID2) = i % 3 == 0 ? QStringLiteral("X") : QString();
        lines.append(line);
    }
    for (auto _ : state) {
        state.PauseTiming();
        QList<PartsListLine> copy = lines;
        QList<bool> selected(count, false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ConsolidateSameItems({copy, selected}, false).merged);
    }
    state.counters["lines"] = double(count);
}
BENCHMARK(BM_ConsolidateSameItems)->Arg(20000)->Unit(benchmark::kMillisecond);
