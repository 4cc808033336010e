// The search on the embedded demo catalogue (every article and the phased-out products, sorted
// by the type column as the program shows them): one search of each kind the search field and
// the clipboard make, and the index they use, gathered once after the rows are built.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/catalogue/product_search.h"
#include "core/catalogue/result_list_model.h"

#include <benchmark/benchmark.h>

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

    // The article in the middle of the catalogue, and the first one with a stroke placeholder.
    QString MiddlePartNo() const { return catalogue.PartNoList.Line(catalogue.ArticleCount() / 2); }
    QString MiddleType() const { return catalogue.TypeList.Line(catalogue.ArticleCount() / 2); }
    QString StrokeType() const {
        for (const QString& type : catalogue.TypeList.Lines())
            if (type.contains(QStringLiteral("-    -")))
                return type;
        return {};
    }
};

SearchSetup& Setup() {
    static SearchSetup setup;
    return setup;
}

struct SearchCase {
    const char* name;
    QString (*text)(const SearchSetup&);
    bool showHit;
};

const SearchCase Cases[] = {
    {"exact_part_number", [](const SearchSetup& s) { return s.MiddlePartNo(); }, false},
    {"part_number_prefix", [](const SearchSetup& s) { return s.MiddlePartNo().left(4); }, false},
    {"exact_type_code", [](const SearchSetup& s) { return s.MiddleType(); }, false},
    {"match_code", [](const SearchSetup& s) { return ReplaceMany(s.MiddleType(), SearchSeparators()); },
     false},
    {"stroke_pattern",
     [](const SearchSetup& s) {
         return s.StrokeType().replace(QStringLiteral("    "), QStringLiteral("125"));
     },
     true},
    {"miss", [](const SearchSetup&) { return QStringLiteral("QQQQ-NO-SUCH-TYPE-7"); }, false},
};

void SearchProductCase(benchmark::State& state, const SearchCase& searchCase) {
    SearchSetup& setup = Setup();
    TSearchRequest request;
    request.Text = searchCase.text(setup);
    request.ShowHit = searchCase.showHit;
    request.Matching = TSearchMatching::Prefixes;
    const bool expectHit = QLatin1String(searchCase.name) != QLatin1String("miss");
    if (bool(SearchProduct(setup.index, request).Node) != expectHit) {
        state.SkipWithError("the case does not find what it should");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchProduct(setup.index, request));
    state.counters["rows"] = double(setup.list.Count());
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

const bool registered = [] {
    for (const SearchCase& searchCase : Cases)
        benchmark::RegisterBenchmark((std::string("BM_SearchProduct/") + searchCase.name).c_str(),
                                     SearchProductCase, searchCase)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_BuildSearchIndex", BuildSearchIndex, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BuildSearchIndex/part_numbers", BuildSearchIndex, false)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
