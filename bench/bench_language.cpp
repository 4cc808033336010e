// The language switch: fields, every caption of the main window and its dialogs, and the
// designations of a full catalogue's result rows in one batch. The rows are synthetic (35,000
// catalogue rows in 2,500 product groups, 24,000 phased-out rows, 200 additional products)
// and are relabelled through the same hook the result list fills.
#include "core/settings/language_switch.h"
#include "core/settings/product_designations.h"
#include "core/settings/program_strings.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace zembrix;

namespace {

struct SyntheticRow {
    QString Kind, Status, GroupId, Designation;
    int EnglishLine = -1;
};

class NoView final : public LanguageView {
public:
    void LeaveMultiSelection() override {}
    void ShowCaptions(const MainCaptions& captions) override {
        benchmark::DoNotOptimize(captions.Texts().size());
    }
    void SetWritingDirection(bool) override {}
    void ShowBrowserButton(int) override {}
};

struct Catalogue {
    ProductDesignations designations;
    QStringList phasedOutEnglish;
    std::vector<SyntheticRow> rows;

    Catalogue() {
        constexpr int groups = 2500;
        QStringList ids, strings;
        for (int g = 0; g < groups; ++g)
            ids << QString::number(1000 + g);
        for (int column = 1; column <= ProductDesignations::LanguageColumns; ++column)
            for (int g = 0; g < groups; ++g)
                strings << QStringLiteral("Product group %1 in language %2").arg(g).arg(column);
        designations = ProductDesignations(ids, strings);
        rows.reserve(35000 + 24000 + 200);
        for (int r = 0; r < 35000; ++r)
            rows.push_back({r % 7 == 0 ? QStringLiteral("F") : QString(),
                            QStringLiteral("W"),
                            ids[(r * 31) % groups],
                            {},
                            -1});
        for (int i = 0; i < 24000; ++i) {
            // Two thirds of the phased-out texts are in the English block.
            phasedOutEnglish << (i % 3
                                     ? QStringLiteral("Product group %1 in language 6").arg((i * 17) % groups)
                                     : QStringLiteral("Discontinued article %1").arg(i));
            rows.push_back({QStringLiteral("O"), QStringLiteral("Y"), {}, {}, i});
        }
        for (int a = 0; a < 200; ++a)
            rows.push_back({QStringLiteral("A"), QStringLiteral("Z"), QStringLiteral("1001,1002"),
                            QStringLiteral("Customer item"), -1});
    }
};

} // namespace

static void BM_LanguageSwitch(benchmark::State& state) {
    static const ProgramStringTable table = ProgramStringTable::FromResource();
    Catalogue catalogue;
    LanguageSwitchHooks hooks;
    hooks.RelabelResultRows = [&catalogue](int column) {
        RelabelDesignations(
            catalogue.rows, catalogue.designations, column,
            [&catalogue](const SyntheticRow& row) { return catalogue.phasedOutEnglish.at(row.EnglishLine); });
    };
    NoView view;
    LanguageState language;
    LanguageSwitchInput input;
    int turn = 0;
    for (auto _ : state) {
        input.LanguageIndex = (turn++ % 2) ? 4 : 61;
        RunLanguageSwitch(language, table, input, view, hooks);
        benchmark::DoNotOptimize(catalogue.rows.front().Designation);
    }
    state.counters["rows"] = double(catalogue.rows.size());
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
