// The quick datasheet of a product with about 10,000 features (an answer of 4 MB): the answer
// read into its rows, the rows read and shown in the detail panel's list, and the rows read
// already shown (the GUI thread's share, the rest being read on a worker), the answers coming
// from a transport that hands out the service's pages at once.
#include "bench_application.h"

#include "core/details/quick_datasheet.h"
#include "core/platform/system_info.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "gui/details/link_hand_over.h"
#include "gui/details/online_panel.h"
#include "support/pim_answers.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

using namespace zembrix;

namespace {

// Answers the datasheet's two queries by their operation name.
class DatasheetAnswers final : public HttpTransport {
public:
    explicit DatasheetAnswers(int features)
        : topFeatures_(test::TopFeatures(features)), attributes_(test::Attributes(features)) {}
    HttpResponse Exchange(const HttpRequest& request) override {
        HttpResponse response;
        response.status = 200;
        response.reasonPhrase = QStringLiteral("OK");
        response.body = request.body.contains("ArticleTopFeatures") ? topFeatures_ : attributes_;
        return response;
    }
    qsizetype AnswerBytes() const { return attributes_.size(); }

private:
    QByteArray topFeatures_;
    QByteArray attributes_;
};

TQuickDatasheetAsk BenchAsk() {
    return TQuickDatasheetAsk{QStringLiteral("http://127.0.0.1/gw"),
                              QStringLiteral("KEY"),
                              QString(),
                              QStringLiteral("EN"),
                              NumberFormat{},
                              PdhUnitStore{}};
}

} // namespace

static void BM_QuickDatasheetRead(benchmark::State& state) {
    DatasheetAnswers answers(int(state.range(0)));
    TQuickDatasheetAsk ask = BenchAsk();
    for (auto _ : state)
        benchmark::DoNotOptimize(AskQuickDatasheetRows(ask, answers, QStringLiteral("100001")));
    state.counters["answer_MB"] = double(answers.AnswerBytes()) / (1 << 20);
}
BENCHMARK(BM_QuickDatasheetRead)->Arg(10000)->Unit(benchmark::kMillisecond);

namespace {

// The detail panel's online part, shown, its service answering `features` features.
struct ShownPanel {
    DesktopSystemInfo system;
    ProgramState programState{system};
    ShownProduct shown{programState.ListModel};
    QWidget window;
    LinkHandOver links{programState, &window};
    OnlinePanel panel{programState, shown, links};

    explicit ShownPanel(int features) {
        programState.Language.Fields.ServiceLanguage = QStringLiteral("EN");
        panel.SetTransport(std::make_unique<DatasheetAnswers>(features));
        panel.resize(400, 300);
        panel.show();
    }
    // Another product shown: the rows are emptied, outside the timing.
    void Empty(benchmark::State& state) {
        state.PauseTiming();
        panel.ShowingProduct(QStringLiteral("100002"));
        QApplication::processEvents();
        state.ResumeTiming();
    }
};

} // namespace

static void BM_QuickDatasheetShown(benchmark::State& state) {
    bench::BenchApplication();
    ShownPanel shown(int(state.range(0)));
    for (auto _ : state) {
        shown.panel.ShowQuickDatasheet(QStringLiteral("100001"));
        QApplication::processEvents();
        shown.Empty(state);
    }
}
BENCHMARK(BM_QuickDatasheetShown)->Arg(10000)->Unit(benchmark::kMillisecond);

static void BM_QuickDatasheetRowsShown(benchmark::State& state) {
    bench::BenchApplication();
    ShownPanel shown(int(state.range(0)));
    DatasheetAnswers answers(int(state.range(0)));
    TQuickDatasheetAsk ask = BenchAsk();
    const QList<TQuickDatasheetRow> rows = AskQuickDatasheetRows(ask, answers, QStringLiteral("100001"));
    for (auto _ : state) {
        shown.panel.ShowQuickDatasheetRows(rows);
        QApplication::processEvents();
        shown.Empty(state);
    }
}
BENCHMARK(BM_QuickDatasheetRowsShown)->Arg(10000)->Unit(benchmark::kMillisecond);
