// The product table of a selection at the size from which it is made on a worker (5,000 rows),
// with the dialog's default columns and with every link column, and the HTML documents a copy
// to Word makes of it.
#include "core/catalogue/product_list.h"
#include "core/details/clipboard_texts.h"
#include "core/details/product_table.h"
#include "core/platform/program_clipboard.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zembrix;

// Owns the product rows and a flat list of pointers to their data, which both benchmarks read. The
// pointers lead into nodes that `products` owns, so they hold only as long as its rows are not
// replaced.
struct TableBench {
    TProductList products;
    QList<const TProductNodeData*> rows;

    TableBench() {
        TProductNodes nodes;
        for (int i = 0; i < 5000; ++i) {
            auto node = std::make_unique<TProductNode>();
            node->Data.PartNo = QString::number(100000 + i);
            node->Data.TypeCode = QStringLiteral("DSBC-32-%1-PPVA-N3").arg(i);
            // Puts <, > and &, which have a meaning of their own in HTML, into every row's text.
            node->Data.Designation = QStringLiteral("Standard cylinder <%1> & more").arg(i);
            node->Data.PackingUnit = QStringLiteral("1");
            // Kind and Status repeat every six rows in all four combinations: row 0 has both, row
            // 1 neither, row 2 only Status, row 3 only Kind.
            node->Data.Kind = i % 3 == 0 ? QStringLiteral("F") : QString();
            node->Data.Status = i % 2 == 0 ? QStringLiteral("A") : QString();
            nodes.push_back(std::move(node));
        }
        // The nodes are moved into `products` first and the pointers taken from there; `nodes`
        // must not be read after this.
        products.SetRows(std::move(nodes));
        for (const auto& node : products.Rows())
            rows.append(&node->Data);
    }

    // `links` turns the eight link columns on or off together. The result keeps the address of
    // `products`, so it must not outlive this object.
    TProductTableInputs Inputs(bool links) const {
        TProductTableInputs in;
        in.Boxes.CB_Drawing = in.Boxes.CB_Symbol = false;
        in.Boxes.CB_Star = in.Boxes.CB_ColourCodes = in.Boxes.CBWithLineNumbers = true;
        in.Boxes.CB_Doku = in.Boxes.CB_Manual = in.Boxes.CB_DataSheet = in.Boxes.CB_Acc = in.Boxes.CB_CAD =
            in.Boxes.CB_Spare = in.Boxes.CB_Add2Basket = in.Boxes.CB_EPLAN = links;
        in.Links.Language.WebBase = QStringLiteral("https://www.kavlo.example/");
        in.Links.Language.LangPath = QStringLiteral("de/de");
        in.Links.Services.FileServer = QStringLiteral("https://files.kavlo.example/");
        in.Links.Products = &products;
        in.IconFolder = QStringLiteral("https://files.kavlo.example/icons/");
        in.DisplayPartNo = [](const TProductNodeData& row) { return row.PartNo; };
        return in;
    }
};

// Built on the first call and then shared, so callers fetch it before their timed loop.
TableBench& Bench() {
    static TableBench bench;
    return bench;
}

void BM_BuildProductTable(benchmark::State& state) {
    TableBench& b = Bench();
    const TProductTableInputs in = b.Inputs(state.range(0) != 0);
    for (auto _ : state) {
        const TProductTable table = BuildProductTable(in, b.rows);
        benchmark::DoNotOptimize(table.Html.size());
        // Overwritten in each run with the size for the same inputs, so the counter is a size per
        // table, not a sum.
        state.counters["html_bytes"] = double(table.Html.size());
    }
}
BENCHMARK(BM_BuildProductTable)->ArgName("links")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The two HTML documents a Word copy makes of the table: the clipboard's and the office file's.
void BM_TableDocuments(benchmark::State& state) {
    TableBench& b = Bench();
    // Built once outside the loop, so that only the making of the two documents is timed.
    const TProductTable table = BuildProductTable(b.Inputs(true), b.rows);
    for (auto _ : state) {
        const TClipboardContent content = ClipboardContentOf(table.Text, table.Html);
        const QByteArray document = OfficeDocumentHtml(table.Text, table.Html);
        benchmark::DoNotOptimize(content.Document.size() + document.size());
    }
}
BENCHMARK(BM_TableDocuments)->Unit(benchmark::kMillisecond);

} // namespace
