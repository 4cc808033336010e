// The parts-list exports of a long list: 2,500 lines with every link kind, as the HTML table
// with its TAB text and as a workbook written to disk (no pictures).
#include "core/catalogue/product_list.h"
#include "core/partslist/parts_list_html_export.h"
#include "core/partslist/parts_list_workbook.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace zembrix;
using namespace zembrix::PartsListColumns;

// Both exports read the same instance. It has to stay at one address, because its context keeps a
// pointer to its own product list and a lookup that captures this; a copy would still refer to the
// original.
struct ExportBench {
    TProductList products;
    PartsListContent list;
    TExportOptions options;
    TWorkbookContext context;

    ExportBench() {
        TProductNodes rows;
        for (int i = 0; i < 2500; ++i) {
            auto node = std::make_unique<TProductNode>();
            // Row i and line i share part number and type, so the lookup by part number can find a
            // product for a line: i = 7 gives 100007 and DSBC-32-7-PPVA-N3 in both.
            node->Data.PartNo = QString::number(100000 + i);
            node->Data.TypeCode = QStringLiteral("DSBC-32-%1-PPVA-N3").arg(i);
            // Every third row, from i = 0, has this kind, 834 of the 2,500; the lines with the
            // same i carry an ident code.
            node->Data.Kind = i % 3 == 0 ? QStringLiteral("F") : QString();
            node->Data.PictureId = QString::number(i);
            rows.push_back(std::move(node));
            PartsListLine line;
            // Captions run from 1 to 7 and start again: i = 6 gives 7, i = 7 gives 1.
            line.caption = QString::number(1 + i % 7);
            line.Column(ColPartNo) = QString::number(100000 + i);
            line.Column(ColType) = QStringLiteral("DSBC-32-%1-PPVA-N3").arg(i);
            // The characters <, > and & have a meaning of their own in markup, so this text cannot
            // go into HTML unchanged.
            line.Column(ColDesignation) = QStringLiteral("Standard cylinder <%1> & more").arg(i);
            line.Column(ColID1) = i % 3 == 0 ? QStringLiteral("ID %1").arg(i) : QString();
            line.onlineLinks.Colour = 0xF7FFF0;
            list.lines << line;
        }
        products.SetRows(std::move(rows));
        options.Drawing = options.Symbol = false;
        options.Links.fill(true);
        options.ColourCodes = true;
        options.WithLineNumbers = true;
        TPartsListExportContext& c = context.Export;
        c.Links.Language.WebBase = QStringLiteral("https://www.kavlo.example/");
        c.Links.Language.LangPath = QStringLiteral("de/de");
        c.Links.Services.FileServer = QStringLiteral("https://files.kavlo.example/");
        c.Links.Products = &products;
        for (int k = 0; k < ExportLinkKindCount; ++k)
            c.LinkCaptions[k] = c.LinkDisplayTexts[k] = QStringLiteral("Link %1").arg(k);
        for (int i = 0; i < PartsListColumnCount; ++i)
            c.ColumnCaptions[i] = QStringLiteral("Column %1").arg(i);
        context.FindNodeByPartNoOrType = [this](const QString& text) { return products.FindProductByPartNo(text); };
    }
};

// Built on the first call, which both benchmarks make before their timed loop, so filling the
// lists is not measured.
ExportBench& Bench() {
    static ExportBench bench;
    return bench;
}

void BM_ExportItemsAsHtml(benchmark::State& state) {
    ExportBench& b = Bench();
    for (auto _ : state) {
        const TPartsListHtmlExport e = ExportItemsAsHtml(b.list, {}, QStringLiteral("List"), b.options, b.context.Export);
        benchmark::DoNotOptimize(e.Html.size());
        state.counters["html_bytes"] = double(e.Html.size());
        state.counters["text_chars"] = double(e.Text.size());
    }
}
BENCHMARK(BM_ExportItemsAsHtml)->Unit(benchmark::kMillisecond);

void BM_ExportWorkbook(benchmark::State& state) {
    ExportBench& b = Bench();
    QTemporaryDir temp;
    for (auto _ : state) {
        const TWorkbookResult r = ExportWorkbook({{1, QStringLiteral("List"), &b.list}}, b.options, b.context, temp.path());
        if (r.Path.isEmpty())
            state.SkipWithError(qPrintable(r.Error));
        // Runs inside the timed loop, so the deletion counts towards the result; it keeps
        // workbooks from piling up in the folder between iterations.
        QFile::remove(r.Path);
    }
}
BENCHMARK(BM_ExportWorkbook)->Unit(benchmark::kMillisecond);

} // namespace
