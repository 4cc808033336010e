// The customer-key panel with a key file of n keys (a customer's material numbers, each with an
// ident code): its list opened as a click on the combo opens it, and closed again.
#include "core/customer/search_keys.h"
#include "gui/customer/customer_key_panel.h"

#include "bench_application.h"

#include <QComboBox>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace zembrix;

static void BM_OpenKeyList(benchmark::State& state) {
    bench::BenchApplication();
    const int count = int(state.range(0));
    TSearchKeyFile file;
    file.Loaded = true;
    file.Legend = QStringLiteral("Customer no.");
    std::vector<TAddSearchKey> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back({.PartNo = QString::number(1000000 + i),
                        .CustomerKey = QStringLiteral("ACME-%1").arg(i, 6, 10, QLatin1Char('0')),
                        .Ident1 = QStringLiteral("ABCD-%1-40-PPV-A").arg(i)});
    CustomerKeyPanel panel;
    panel.ShowKeys(file, keys);
    panel.show();
    auto* combo = panel.findChild<QComboBox*>(QStringLiteral("CustNoCB"));
    for (auto _ : state) {
        combo->showPopup();
        QCoreApplication::processEvents();
        combo->hidePopup();
    }
    state.counters["keys"] = double(count);
}
BENCHMARK(BM_OpenKeyList)->Arg(50000)->Unit(benchmark::kMillisecond);
