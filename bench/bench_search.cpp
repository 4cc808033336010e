// The search on the embedded demo catalogue (every article and the phased-out products, sorted
// by the type column as the program shows them): one search of each kind the search field and
// the clipboard make, and the index they use, gathered once after the rows are built.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/catalogue/product_search.h"
#include "core/catalogue/result_list_model.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace zembrix;

namespace {

struct SearchSetup {
    TCatalogue catalogue;
    TProductList list;
    TProductListModel model;
    TProductSearchIndex index;

    SearchSetup() {
        catalogue.LoadAll(TCatalogueFolder(EmbeddedCatalogueFolder()));
        TProductListInputs inputs;
        inputs.Range = TProductRange::World;
        inputs.ShowOutdatedProducts = true;
        list.Build(catalogue, inputs);
        model.SetProductList(&list);
        model.sort(ColType);
        index.Build(list);
    }
    ~SearchSetup() { model.SetProductList(nullptr); }

    // Articles spread over the catalogue, so that a search meets cold keys as a user's does;
    // and the first type codes with a stroke placeholder.
    QStringList PartNos() const { return Spread(catalogue.PartNoList); }
    QStringList Types() const { return Spread(catalogue.TypeList); }
    QStringList StrokeTypes() const {
        QStringList types;
        for (qsizetype i = 1; i < catalogue.TypeList.Count() && types.size() < KeyCount; ++i)
            if (catalogue.TypeList.View(i).contains(u"-    -"))
                types << catalogue.TypeList.Line(i);
        return types;
    }

    static constexpr qsizetype KeyCount = 512;
    QStringList Spread(const TCatalogueColumn& column) const {
        QStringList keys;
        const qsizetype n = catalogue.ArticleCount();
        for (qsizetype i = 0; i < KeyCount; ++i)
            keys << column.Line(1 + (i * 7919) % n);
        return keys;
    }
};

SearchSetup& Setup() {
    static SearchSetup setup;
    return setup;
}

QStringList Mapped(QStringList texts, QString (*change)(const QString&)) {
    for (QString& text : texts)
        text = change(text);
    return texts;
}

struct SearchCase {
    const char* name;
    QStringList (*texts)(const SearchSetup&);
    bool showHit;
};

const SearchCase Cases[] = {
    {"exact_part_number", [](const SearchSetup& s) { return s.PartNos(); }, false},
    {"part_number_prefix",
     [](const SearchSetup& s) { return Mapped(s.PartNos(), [](const QString& t) { return t.left(4); }); },
     false},
    {"exact_type_code", [](const SearchSetup& s) { return s.Types(); }, false},
    {"match_code",
     [](const SearchSetup& s) {
         // Left out: the series that are never found by their match code, and type codes with
         // characters a match code does not keep.
         QStringList types = s.Types();
         types.removeIf([](const QString& t) {
             return t.startsWith(u"PLWX") || t.startsWith(u"ZDQRN") || t.startsWith(u"ZB-1/2-10") ||
                    KeepLettersAndDigits(t) != ReplaceMany(t, SearchSeparators());
         });
         return Mapped(types, [](const QString& t) { return ReplaceMany(t, SearchSeparators()); });
     },
     false},
    {"stroke_pattern",
     [](const SearchSetup& s) {
         return Mapped(s.StrokeTypes(), [](const QString& t) {
             return QString(t).replace(QStringLiteral("    "), QStringLiteral("125"));
         });
     },
     true},
    {"miss",
     [](const SearchSetup& s) {
         return Mapped(s.Types(), [](const QString& t) { return QStringLiteral("QQQQ-NO-SUCH-") + t; });
     },
     false},
};

// Each search of the case in turn, over many keys rather than one hot key.
void SearchProductCase(benchmark::State& state, const SearchCase& searchCase) {
    SearchSetup& setup = Setup();
    const QStringList texts = searchCase.texts(setup);
    std::vector<TSearchRequest> requests(size_t(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        requests[size_t(i)].Text = texts[i];
        requests[size_t(i)].ShowHit = searchCase.showHit;
        requests[size_t(i)].Matching = TSearchMatching::Prefixes;
    }
    const bool expectHit = QLatin1String(searchCase.name) != QLatin1String("miss");
    for (const TSearchRequest& request : requests) {
        if (bool(SearchProduct(setup.index, request).Node) != expectHit) {
            state.SkipWithError("a key of the case does not find what it should");
            return;
        }
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SearchProduct(setup.index, requests[i]));
        if (++i == requests.size())
            i = 0;
    }
    state.counters["rows"] = double(setup.list.Count());
    state.counters["keys"] = double(requests.size());
}

// Each kind of key is gathered on its first search: all of them, or only what start-up pays
// for (the part numbers of the last product's search).
void BuildSearchIndex(benchmark::State& state, bool allKinds) {
    SearchSetup& setup = Setup();
    for (auto _ : state) {
        TProductSearchIndex index;
        index.Build(setup.list);
        benchmark::DoNotOptimize(&index.PartNos());
        if (!allKinds)
            continue;
        benchmark::DoNotOptimize(&index.TypeCodes());
        benchmark::DoNotOptimize(&index.MatchCodes());
        benchmark::DoNotOptimize(&index.StrokeRows());
    }
    state.counters["rows"] = double(setup.list.Count());
}

// The index gathered in the idle loop's slices of 2 ms: the whole time, and the longest slice
// (which must stay well within a frame).
void BuildSearchIndexInSlices(benchmark::State& state) {
    SearchSetup& setup = Setup();
    double longest = 0;
    int slices = 0;
    for (auto _ : state) {
        TProductSearchIndex index;
        index.Build(setup.list);
        slices = 0;
        for (bool done = false; !done; ++slices) {
            const auto start = std::chrono::steady_clock::now();
            done = index.BuildSome(std::chrono::milliseconds(2));
            longest = std::max(
                longest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["longest_slice_ms"] = longest;
    state.counters["slices"] = slices;
}

const bool registered = [] {
    for (const SearchCase& searchCase : Cases)
        benchmark::RegisterBenchmark((std::string("BM_SearchProduct/") + searchCase.name).c_str(),
                                     SearchProductCase, searchCase)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BuildSearchIndex", BuildSearchIndex, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BuildSearchIndex/part_numbers", BuildSearchIndex, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BuildSearchIndex/slices", BuildSearchIndexInSlices)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
