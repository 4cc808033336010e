// The catalogue at start-up: loading the columns and building the rows of the result list, on
// the embedded demo catalogue and on one ten times its size, each beside its floor (reading and
// decoding the columns and finding their lines, nothing else) and with the teardown timed on its
// own (the demo and the large one like for like: the same iterations from the same memory
// state, cold and warm, five repetitions each; bench/ten_times.sh sets them side by side); and
// the lookups by part number, measured against one plain pass over every part number and a
// memory scan of the raw column.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/catalogue/result_list_model.h"
#include "core/text/text_lines.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <malloc.h>
#include <map>
#include <optional>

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

// The memory state each iteration of the sized benchmarks starts from, the same on every size
// so that the demo and the catalogue ten times its size compare like for like. Cold: the
// memory the last iteration freed goes back to the system in the paused part (as in a fresh
// process, every page is faulted in again); warm: a warm-up first, then the freed memory is
// used again.
enum class Memory { Cold, Warm };

void Settle(Memory memory) {
    if (memory == Memory::Cold)
        malloc_trim(0);
}

// Fixed iterations for both sizes, medians of five repetitions.
void LikeForLike(benchmark::internal::Benchmark* benchmark, Memory memory) {
    benchmark->Unit(benchmark::kMillisecond)->Repetitions(5);
    benchmark->Iterations(memory == Memory::Cold ? 3 : 5);
}

// Warm: one untimed run before the timed ones (Google Benchmark's own warm-up cannot be
// combined with fixed iterations).
template <typename Run> void WarmUp(Memory memory, Run run) {
    if (memory == Memory::Warm)
        run();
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

// What start-up builds on a fresh installation: the default product range (EMEA, the English
// default) with its core range, without the phased-out products.
TProductListInputs StartUpRange() {
    TProductListInputs inputs;
    inputs.Range = TProductRange::EMEA;
    inputs.RegionIndex = 0; // "EMEA" in RegionNames
    inputs.ShowOutdatedProducts = false;
    return inputs;
}

// A text of a part number's length that no part number is: the comparison has to look at the
// characters, not only the lengths.
QString SameLengthMiss(const TCatalogue& catalogue) {
    const qsizetype length = catalogue.PartNoList.View(1).size();
    for (qint64 n = 0;; ++n) {
        const QString text = QString::number(n).rightJustified(length, u'9');
        if (!catalogue.PartNoList.Contains(text))
            return text;
    }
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

// The floor of loading: every column read (and uncompressed), decoded and its line starts found.
void ColumnsFloor(benchmark::State& state, QString folder) {
    const TCatalogueFolder catalogueFolder(folder);
    const QStringList names = QDir(folder).entryList(QDir::Files);
    size_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (const QString& name : names) {
            const QString text = DecodeText(*catalogueFolder.Read(name));
            std::vector<quint32> starts{0};
            starts.reserve(size_t(text.size() / 8));
            const auto* p = reinterpret_cast<const char16_t*>(text.constData());
            for (qsizetype i = 0; i < text.size(); ++i)
                if (p[i] == u'\n')
                    starts.push_back(quint32(i + 1));
            lines += starts.size();
            benchmark::DoNotOptimize(starts.data());
        }
    }
    state.counters["lines"] = double(lines);
}

// The bytes of every column as read (uncompressed), before decoding.
double ColumnBytes(const QString& folder) {
    const TCatalogueFolder catalogueFolder(folder);
    double bytes = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        bytes += double(catalogueFolder.Read(name)->size());
    return bytes;
}

// Loading only; the teardown is paused here and timed by BM_TeardownCatalogue. The whole
// catalogue, or what start-up loads (the two steps, the columns read on their first use left as
// they are). The counters give the bytes the loaded catalogue holds, also as a multiple of the
// columns' own bytes.
void LoadCatalogue(benchmark::State& state, QString folder, bool startOnly, Memory memory) {
    qsizetype rows = 0;
    size_t bytes = 0;
    size_t heap = 0;
    WarmUp(memory, [&] {
        TCatalogue catalogue;
        const TCatalogueFolder catalogueFolder(folder);
        if (startOnly) {
            catalogue.LoadStartColumns(catalogueFolder);
            catalogue.LoadRemainingColumns(catalogueFolder);
        } else {
            catalogue.LoadAll(catalogueFolder);
        }
    });
    for (auto _ : state) {
        std::optional<TCatalogue> catalogue(std::in_place);
        const TCatalogueFolder catalogueFolder(folder);
        if (startOnly) {
            catalogue->LoadStartColumns(catalogueFolder);
            catalogue->LoadRemainingColumns(catalogueFolder);
        } else {
            catalogue->LoadAll(catalogueFolder);
        }
        rows = catalogue->ArticleCount();
        bytes = catalogue->PartNoList.MemoryUsed();
        benchmark::DoNotOptimize(*catalogue);
        state.PauseTiming();
        heap = catalogue->MemoryUsed();
        catalogue.reset();
        Settle(memory);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["partno_bytes"] = double(bytes);
    state.counters["heap_bytes"] = double(heap);
    state.counters["heap_per_column_byte"] = double(heap) / ColumnBytes(folder);
}

void TeardownCatalogue(benchmark::State& state, QString folder) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<TCatalogue> catalogue(std::in_place);
        catalogue->LoadAll(TCatalogueFolder(folder));
        state.ResumeTiming();
        catalogue.reset();
    }
}

// Building only; the teardown is paused here and timed by BM_TeardownProductList.
void BuildProductList(benchmark::State& state, QString folder, TProductListInputs inputs, Memory memory) {
    const TCatalogue& catalogue = Loaded(folder);
    qsizetype rows = 0;
    WarmUp(memory, [&] { TProductList().Build(catalogue, inputs); });
    for (auto _ : state) {
        std::optional<TProductList> list(std::in_place);
        list->Build(catalogue, inputs);
        rows = list->Count();
        benchmark::DoNotOptimize(*list);
        state.PauseTiming();
        list.reset();
        Settle(memory);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    state.counters["row_bytes"] = double(sizeof(TProductNode));
}

void TeardownProductList(benchmark::State& state, QString folder) {
    const TCatalogue& catalogue = Loaded(folder);
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<TProductList> list(std::in_place);
        list->Build(catalogue, WorldWideWithOutdated());
        state.ResumeTiming();
        list.reset();
    }
}

// Both steps as the first activation runs them, and the list model taking the rows sorted by
// the type column.
// The teardown is paused.
void LoadAndShow(benchmark::State& state, QString folder, Memory memory) {
    struct Shown {
        TCatalogue catalogue;
        TProductList list;
        TProductListModel model;
        ~Shown() { model.SetProductList(nullptr); }
    };
    qsizetype rows = 0;
    WarmUp(memory, [&] {
        Shown shown;
        shown.catalogue.LoadAll(TCatalogueFolder(folder));
        shown.list.Build(shown.catalogue, WorldWideWithOutdated());
        shown.model.SetProductList(&shown.list);
        shown.model.sort(ColType);
    });
    for (auto _ : state) {
        std::optional<Shown> shown(std::in_place);
        shown->catalogue.LoadAll(TCatalogueFolder(folder));
        shown->list.Build(shown->catalogue, WorldWideWithOutdated());
        shown->model.SetProductList(&shown->list);
        shown->model.sort(ColType);
        rows = shown->model.rowCount();
        state.PauseTiming();
        shown.reset();
        Settle(memory);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

// The floor of a lookup without an index: one plain pass comparing every part number with a
// text of the same length that none of them is.
void ScanPartNos(benchmark::State& state, QString folder) {
    const TCatalogue& catalogue = Loaded(folder);
    const QString text = SameLengthMiss(catalogue);
    const TCatalogueColumn& partNos = catalogue.PartNoList;
    for (auto _ : state) {
        qsizetype found = -1;
        for (qsizetype i = 1; i < partNos.Count(); ++i)
            if (partNos.View(i) == text)
                found = i;
        benchmark::DoNotOptimize(found);
    }
    state.counters["rows"] = double(catalogue.ArticleCount());
}

// The floor of that floor: a memory scan of the column's raw bytes for the same miss.
void ScanPartNosMemory(benchmark::State& state, QString folder) {
    const TCatalogue& catalogue = Loaded(folder);
    const QByteArray raw = *TCatalogueFolder(folder).Read(QStringLiteral("PARTNO_"));
    const QByteArray needle = SameLengthMiss(catalogue).toLatin1();
    for (auto _ : state) {
        const void* hit =
            memmem(raw.constData(), size_t(raw.size()), needle.constData(), size_t(needle.size()));
        benchmark::DoNotOptimize(hit);
    }
    state.counters["bytes"] = double(raw.size());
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
        benchmark::DoNotOptimize(catalogue.IsOutdatedPartNo(partNo));
        benchmark::DoNotOptimize(catalogue.IsIdentCodeToolPartNo(partNo));
        benchmark::DoNotOptimize(catalogue.FindXLengthInfo(partNo));
    }
    state.counters["rows"] = double(list->Count());
}

const bool registered = [] {
    for (const auto& [name, folder] : Catalogues()) {
        benchmark::RegisterBenchmark(("BM_ColumnsFloor/" + name).c_str(), ColumnsFloor, folder)
            ->Unit(benchmark::kMillisecond);
        // The demo and the catalogue ten times its size, read alike from disk, are measured in
        // both memory states with the same iterations; the embedded one as the start meets it.
        std::vector<std::pair<std::string, Memory>> memories{{"/cold", Memory::Cold}, {"/warm", Memory::Warm}};
        if (name == "embedded")
            memories = {{"", Memory::Warm}};
        for (const auto& [state, memory] : memories) {
            const auto add = [&, memory = memory](benchmark::internal::Benchmark* benchmark) {
                if (name == "embedded")
                    benchmark->Unit(benchmark::kMillisecond);
                else
                    LikeForLike(benchmark, memory);
            };
            add(benchmark::RegisterBenchmark(("BM_LoadCatalogue/" + name + state).c_str(), LoadCatalogue, folder,
                                             false, memory));
            add(benchmark::RegisterBenchmark(("BM_LoadCatalogue/" + name + "/start_up" + state).c_str(),
                                             LoadCatalogue, folder, true, memory));
            add(benchmark::RegisterBenchmark(("BM_BuildProductList/" + name + state).c_str(), BuildProductList,
                                             folder, WorldWideWithOutdated(), memory));
            add(benchmark::RegisterBenchmark(("BM_BuildProductList/" + name + "/start_up" + state).c_str(),
                                             BuildProductList, folder, StartUpRange(), memory));
            add(benchmark::RegisterBenchmark(("BM_LoadAndShowResultList/" + name + state).c_str(), LoadAndShow,
                                             folder, memory));
        }
        benchmark::RegisterBenchmark(("BM_TeardownCatalogue/" + name).c_str(), TeardownCatalogue, folder)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_TeardownProductList/" + name).c_str(), TeardownProductList, folder)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ScanPartNos/" + name).c_str(), ScanPartNos, folder)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ScanPartNos/" + name + "/memmem").c_str(), ScanPartNosMemory,
                                     folder)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LookupsByPartNo/" + name).c_str(), LookupsByPartNo, folder);
    }
    return true;
}();

} // namespace
