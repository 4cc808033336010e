#include "core/partslist/exchange_text.h"
#include "core/partslist/other_forms_captions.h"
#include "core/partslist/parts_list_formats.h"
#include "core/partslist/parts_list_ordering.h"

#include <benchmark/benchmark.h>

using namespace zembrix;
using namespace zembrix::PartsListColumns;

namespace {

// Times `edit` on a fresh copy of `lines` (none selected, or every one) in each run.
template <typename Edit>
void TimeEdits(benchmark::State& state, const QList<PartsListLine>& lines, Edit edit,
               bool allSelected = false) {
    for (auto _ : state) {
        state.PauseTiming();
        QList<PartsListLine> copy = lines;
        copy.detach(); // the copy of the lines is no part of the edit
        QList<bool> selected(lines.size(), allSelected);
        state.ResumeTiming();
        edit(PartsListRows{copy, selected});
    }
    state.counters["lines"] = double(lines.size());
}

} // namespace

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
    TimeEdits(state, lines,
              [](PartsListRows rows) { benchmark::DoNotOptimize(ConsolidateSameItems(rows, false).merged); });
}
BENCHMARK(BM_ConsolidateSameItems)->Arg(20000)->Unit(benchmark::kMillisecond);

// A click on the part-number column of a list of n lines: part numbers and, among them, texts
// that do not read as numbers (a customer's own lines).
static void BM_SortPartsList(benchmark::State& state) {
    const int count = int(state.range(0));
    QList<PartsListLine> lines;
    for (int i = 0; i < count; ++i) {
        PartsListLine line;
        line.caption = QString::number(1 + i % 20);
        line.Column(ColPartNo) = i % 10 == 0 ? QStringLiteral("OWN-%1").arg(i)
                                             : QString::number((qint64(i) * 7919) % 9000000 + 100000);
        lines.append(line);
    }
    TimeEdits(state, lines, [](PartsListRows rows) {
        SortPartsList(rows, ColPartNo, false);
        benchmark::DoNotOptimize(rows.lines.size());
    });
}
BENCHMARK(BM_SortPartsList)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);

// The four moves of the selected lines on a list of n lines, every line selected (the user's
// Shift+End before "Move Down" or "Move to Top").
static void BM_MoveEverySelectedLine(benchmark::State& state) {
    const int count = int(state.range(0));
    QList<PartsListLine> lines;
    for (int i = 0; i < count; ++i) {
        PartsListLine line;
        line.caption = QString::number(1 + i % 20);
        line.Column(ColPartNo) = QString::number(100000 + i);
        line.Column(ColDesignation) = QStringLiteral("Cylinder %1").arg(i);
        lines.append(line);
    }
    bool (*const moves[])(PartsListRows) = {MoveSelectedUp, MoveSelectedDown, MoveSelectedFirst,
                                            MoveSelectedLast};
    const auto move = moves[state.range(1)];
    TimeEdits(
        state, lines, [move](PartsListRows rows) { benchmark::DoNotOptimize(move(rows)); }, true);
}
BENCHMARK(BM_MoveEverySelectedLine)
    ->ArgsProduct({{30000}, {0, 1, 2, 3}})
    ->ArgNames({"lines", "up/down/top/bottom"})
    ->Unit(benchmark::kMillisecond);

// The designations of ten lists of n lines in the language switched to: each part number's
// designations in the 31 languages are looked up as the window's rows give them. One by one the
// lists each ask for their part numbers; together each part number is asked once.
static void BM_RelabelTenLists(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool together = state.range(1) != 0;
    std::array<QList<PartsListLine>, 10> lists;
    for (int n = 0; n < 10; ++n)
        for (int i = 0; i < count; ++i) {
            PartsListLine line;
            line.Column(ColPartNo) = QString::number(100000 + (i * 7919 + n * 104729) % 35000);
            line.Column(ColDesignation) = QStringLiteral("Cylinder %1 (de)").arg(i % 35000);
            lists[size_t(n)].append(line);
        }
    const auto designations = [](const QString& partNo) -> std::optional<TRowDesignations> {
        TRowDesignations d;
        d.Current = QStringLiteral("Cylinder ") + partNo;
        for (int block = 1; block <= 31; ++block)
            d.AnyLanguage << QStringLiteral("Cylinder %1 (%2)").arg(partNo).arg(block);
        return d;
    };
    for (auto _ : state) {
        state.PauseTiming();
        std::array<QList<PartsListLine>, 10> copies = lists;
        std::array<QList<PartsListLine>*, 10> pointers{};
        for (size_t n = 0; n < copies.size(); ++n)
            pointers[n] = &copies[n];
        state.ResumeTiming();
        if (together)
            RelabelLineDesignations(pointers, designations);
        else
            for (QList<PartsListLine>* list : pointers) {
                QList<PartsListLine>* const one[] = {list};
                RelabelLineDesignations(one, designations);
            }
    }
    state.counters["lines"] = double(10 * count);
}
BENCHMARK(BM_RelabelTenLists)->Args({30000, 0})->Args({30000, 1})->Unit(benchmark::kMillisecond);

// The clipboard texts of a list of n lines with every column the texts take filled: the
// catalogue-exchange basket's text (0), the SAP order entry (1) and the quick copy (2).
static void BM_ListClipboardTexts(benchmark::State& state) {
    QList<PartsListLine> lines;
    for (int i = 0; i < int(state.range(0)); ++i) {
        PartsListLine line;
        line.caption = QString::number(1 + i % 20);
        line.Column(ColPartNo) = QString::number(100000 + i);
        line.Column(ColType) = QStringLiteral("DSBC-32-%1-PPVA-N3").arg(i % 500);
        line.Column(ColID1) = QStringLiteral("DSBC-32-%1-PPVA-N3").arg(i % 400);
        line.Column(ColID2) = QStringLiteral("X%1").arg(i % 7);
        line.Column(ColAddInfo2) = QStringLiteral("Remark %1").arg(i);
        lines.append(line);
    }
    const auto text = [&lines, kind = state.range(1)] {
        switch (kind) {
        case 0:
            return BuildExchangeText(lines, true);
        case 1:
            return BuildSapCopy(lines, QStringLiteral("Part no."), QStringLiteral("Qty"));
        default:
            return BuildQuickCopy(lines, 1);
        }
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(text().size());
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_ListClipboardTexts)
    ->ArgNames({"lines", "text"})
    ->ArgsProduct({{300000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
