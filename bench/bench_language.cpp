// The language switch: fields, every caption of the main window and its dialogs, and the
// designations of every result row of the embedded demo catalogue (world-wide assortment with the
// phased-out products) relabelled in one batch, through the hook the result list fills.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/settings/language_switch.h"
#include "core/settings/program_strings.h"

#include <benchmark/benchmark.h>

using namespace zembrix;

namespace {

class NoView final : public LanguageView {
public:
    void LeaveMultiSelection() override {}
    void ShowCaptions(const MainCaptions& captions) override {
        benchmark::DoNotOptimize(captions.Texts().size());
    }
    void SetWritingDirection(bool) override {}
    void ShowBrowserButton(int) override {}
};

} // namespace

static void BM_LanguageSwitch(benchmark::State& state) {
    static const ProgramStringTable table = ProgramStringTable::FromResource();
    static const TCatalogue catalogue = [] {
        TCatalogue loaded;
        loaded.LoadAll(TCatalogueFolder(EmbeddedCatalogueFolder()));
        return loaded;
    }();
    TProductListInputs inputs;
    inputs.ShowOutdatedProducts = true;
    TProductList rows;
    rows.Build(catalogue, inputs);
    LanguageSwitchHooks hooks;
    hooks.RelabelResultRows = [&](int column) { rows.RelabelDesignations(catalogue, column); };
    NoView view;
    LanguageState language;
    LanguageSwitchInput input;
    int turn = 0;
    for (auto _ : state) {
        input.LanguageIndex = (turn++ % 2) ? 4 : 61;
        RunLanguageSwitch(language, table, input, view, hooks);
        benchmark::DoNotOptimize(rows.Rows().front()->Data.Designation);
    }
    state.counters["rows"] = double(rows.Count());
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

// The captions alone, without rows.
static void BM_MainCaptions(benchmark::State& state) {
    static const ProgramStringTable table = ProgramStringTable::FromResource();
    CaptionContext context;
    context.LanguageIndex = 4;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildMainCaptions([](int i) { return table.Entry(4, i); }, context));
}
BENCHMARK(BM_MainCaptions)->Unit(benchmark::kMicrosecond);

// The start's reading of the program strings: the embedded table and the language names.
static void BM_LoadProgramStrings(benchmark::State& state) {
    for (auto _ : state) {
        const ProgramStringTable table = ProgramStringTable::FromResource();
        benchmark::DoNotOptimize(table.LanguageNames());
    }
}
BENCHMARK(BM_LoadProgramStrings)->Unit(benchmark::kMillisecond);
