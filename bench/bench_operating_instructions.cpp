// The operating-instructions dialog of a product with many documents in a long file list: the
// language entries and the documents of one language, as the dialog's opening computes them.
#include "core/details/operating_instructions.h"

#include <benchmark/benchmark.h>

using namespace zembrix;

namespace {

const QStringList kLanguages = {QStringLiteral("de"),    QStringLiteral("en"), QStringLiteral("fr"),
                                QStringLiteral("zh-CN"), QStringLiteral("es"), QStringLiteral("it")};

// The file list: its header and `lines` documents, one id each, the languages taking turns.
TCatalogueColumn FileList(int lines) {
    QStringList text{QStringLiteral("ID;FILE;LANG;T1;T2;KIND")};
    for (int i = 1; i <= lines; ++i)
        text << QStringLiteral("%1;doc%1.pdf;%2;Operating instructions %1;Valve terminal;88")
                    .arg(i)
                    .arg(kLanguages[i % kLanguages.size()]);
    return TCatalogueColumn(text);
}

} // namespace

static void BM_OpInstrDialogLists(benchmark::State& state) {
    const TCatalogueColumn files = FileList(int(state.range(0)));
    // The product's ids, spread over the list.
    QStringList ids;
    for (int i = 1; i <= state.range(1); ++i)
        ids << QString::number(i * 29);
    for (auto _ : state) {
        const QStringList entries = OpInstrLanguageEntries(files, ids);
        const QList<TOpInstrDocument> documents = OpInstrDocuments(
            files, ids, OpInstrLanguageCode(entries.value(OpInstrLanguageIndex(entries, "en"))));
        benchmark::DoNotOptimize(documents);
    }
    state.counters["documents"] = double(state.range(1));
}
BENCHMARK(BM_OpInstrDialogLists)->Args({60768, 2000})->Args({60768, 20})->Unit(benchmark::kMillisecond);
