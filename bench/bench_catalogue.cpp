// The catalogue at start-up: loading the columns and building the rows of the result list, on
// the embedded demo catalogue and on one ten times its size; and the lookups by part number,
// measured against one plain pass over every part number.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/catalogue/result_list_model.h"

#include <benchmark/benchmark.h>
#include <map>

using namespace zembrix;

namespace {

// The catalogues to measure on: the embedded one; when the build made the large one, also the
// demo and the large one from disk, so that both are read alike.
std::vector<std::pair<std::string, QString>> Catalogues() {
    std::vector<std::pair<std::string, QString>> catalogues{{"embedded", EmbeddedCatalogueFolder()}};
#ifdef ZEMBRIX_LARGE_CATALOGUE_DIR
    catalogues.emplace_back("demo", QStringLiteral(ZEMBRIX_DEMO_CATALOGUE_DIR));
    catalogues.emplace_back("demo_x10", QStringLiteral(ZEMBRIX_LARGE_CATALOGUE_DIR));
#endif
    return catalogues;
}

const TCatalogue& Loaded(const QString& folder) {
    static std::map<QString, std::unique_ptr<TCatalogue>> loaded;
    auto& catalogue = loaded[folder];
    if (!catalogue) {
        catalogue = std::make_unique<TCatalogue>();
        catalogue->LoadAll(TCatalogueFolder(folder));
    }
    return *catalogue;
}

TProductListInputs WorldWideWithOutdated() {
    TProductListInputs inputs;
    inputs.Range = TProductRange::World;
    inputs.ShowOutdatedProducts = true;
    return inputs;
}

// Part numbers spread over the catalogue, and as many that it lacks.
QStringList Probes(const TCatalogue& catalogue) {
    QStringList probes;
    const qsizetype n = catalogue.ArticleCount();
    for (qsizetype i = 1; i <= 64; ++i) {
        probes << catalogue.PartNoList.Line(1 + (i * 7919) % n);
        probes << QStringLiteral("X%1").arg(i);
    }
    return probes;
}

void LoadCatalogue(benchmark::State& state, QString folder) {
    qsizetype rows = 0;
    for (auto _ : state) {
        TCatalogue catalogue;
        catalogue.LoadAll(TCatalogueFolder(folder));
        rows = catalogue.ArticleCount();
        benchmark::DoNotOptimize(catalogue);
    }
    state.counters["rows"] = double(rows);
}

void BuildProductList(benchmark::State& state, QString folder) {
    const TCatalogue& catalogue = Loaded(folder);
    qsizetype rows = 0;
    for (auto _ : state) {
        TProductList list;
        list.Build(catalogue, WorldWideWithOutdated());
        rows = list.Count();
        benchmark::DoNotOptimize(list);
    }
    state.counters["rows"] = double(rows);
}

// Both steps as the first activation runs them, and the list model taking the rows sorted by
// the type column.
void LoadAndShow(benchmark::State& state, QString folder) {
    qsizetype rows = 0;
    for (auto _ : state) {
        TCatalogue catalogue;
        catalogue.LoadAll(TCatalogueFolder(folder));
        TProductList list;
        list.Build(catalogue, WorldWideWithOutdated());
        TProductListModel model;
        model.SetProductList(&list);
        model.sort(ColType);
        rows = model.rowCount();
        model.SetProductList(nullptr);
    }
    state.counters["rows"] = double(rows);
}

// The floor: one plain pass comparing every part number with a text.
void ScanPartNos(benchmark::State& state, QString folder) {
    const TCatalogue& catalogue = Loaded(folder);
    const QString text = QStringLiteral("no such part number");
    for (auto _ : state) {
        qsizetype found = -1;
        const QStringList& lines = catalogue.PartNoList.Lines();
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (lines.at(i) == text)
                found = i;
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = double(catalogue.ArticleCount());
}

// One lookup of each kind the other windows make by part number; a lookup should cost the same
// on any size of catalogue.
void LookupsByPartNo(benchmark::State& state, QString folder) {
    const TCatalogue& catalogue = Loaded(folder);
    static std::map<QString, std::unique_ptr<TProductList>> lists;
    auto& list = lists[folder];
    if (!list) {
        list = std::make_unique<TProductList>();
        list->Build(catalogue, WorldWideWithOutdated());
    }
    const QStringList probes = Probes(catalogue);
    qsizetype i = 0;
    for (auto _ : state) {
        const QString& partNo = probes.at(i++ % probes.size());
        benchmark::DoNotOptimize(list->FindProductByPartNo(partNo));
        benchmark::DoNotOptimize(list->GetPICForPartNo(partNo));
        benchmark::DoNotOptimize(list->GetSYMForPartNo(partNo));
        benchmark::DoNotOptimize(list->GetBTNForPartNo(partNo));
        benchmark::DoNotOptimize(list->GetBNNForPartNo(partNo));
        benchmark::DoNotOptimize(catalogue.IsOutdatedPartNo(partNo));
        benchmark::DoNotOptimize(catalogue.IsIdentCodeToolPartNo(partNo));
        benchmark::DoNotOptimize(catalogue.FindXLengthInfo(partNo));
    }
    state.counters["rows"] = double(list->Count());
}

const bool registered = [] {
    for (const auto& [name, folder] : Catalogues()) {
        benchmark::RegisterBenchmark(("BM_LoadCatalogue/" + name).c_str(), LoadCatalogue, folder)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BuildProductList/" + name).c_str(), BuildProductList, folder)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_LoadAndShowResultList/" + name).c_str(), LoadAndShow, folder)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ScanPartNos/" + name).c_str(), ScanPartNos, folder)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LookupsByPartNo/" + name).c_str(), LookupsByPartNo, folder);
    }
    return true;
}();

} // namespace
