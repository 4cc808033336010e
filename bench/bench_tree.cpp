// The filters and the header sort of the result list on the embedded demo catalogue (every article and the
// phased-out products): a tree node (the root, a family, a leaf) and a designation filter, each
// up to the list model showing the new rows. Typing in a filter field runs one of these per key.
#include "core/catalogue/product_tree.h"
#include "core/catalogue/result_list_model.h"

#include <benchmark/benchmark.h>

using namespace zembrix;

namespace {

struct TDemo {
    TCatalogue Catalogue;
    TProductList Rows;
    TProductTree Tree;
    TProductListModel Model;

    explicit TDemo(const QString& folder = EmbeddedCatalogueFolder()) {
        Catalogue.LoadAll(TCatalogueFolder(folder));
        TProductListInputs inputs;
        inputs.Range = TProductRange::World;
        inputs.ShowOutdatedProducts = true;
        Rows.Build(Catalogue, inputs);
        TProductTreeInputs treeInputs;
        treeInputs.OutdatedProductsShown = true;
        Tree.Build(Catalogue, treeInputs);
        Model.SetProductList(&Rows);
        Model.sort(ColType);
    }
    ~TDemo() { Model.SetProductList(nullptr); }
};

TDemo& Demo() {
    static TDemo demo;
    return demo;
}

#ifdef ZEMBRIX_LARGE_CATALOGUE_DIR
// The catalogue ten times the demo's size, made by the build.
TDemo& LargeDemo() {
    static TDemo demo(QStringLiteral(ZEMBRIX_LARGE_CATALOGUE_DIR));
    return demo;
}
#endif

int CountBelow(const TProductTreeNode& node) {
    int count = 1;
    for (const auto& child : node.Children)
        count += CountBelow(*child);
    return count;
}

// The root; its child with the most nodes below it; the first leaf of that family.
const TProductTreeNode* NodeToFilterBy(TDemo& demo, int which) {
    const TProductTreeNode* root = demo.Tree.TopLevel().front().get();
    if (which == 0)
        return root;
    const TProductTreeNode* family = root;
    int largest = 0;
    for (const auto& child : root->Children)
        if (const int size = CountBelow(*child); size > largest) {
            largest = size;
            family = child.get();
        }
    if (which == 1)
        return family;
    const TProductTreeNode* leaf = family;
    while (!leaf->Children.empty())
        leaf = leaf->Children.front().get();
    return leaf;
}

void FilterByTreeNode(benchmark::State& state, TDemo& (*catalogue)(), int which) {
    TDemo& demo = catalogue();
    const TProductTreeNode* node = NodeToFilterBy(demo, which);
    int visible = 0;
    for (auto _ : state) {
        visible = FilterRowsByTreeNode(demo.Rows.Rows(), node, TListFilters(), false);
        demo.Model.ApplyVisibility();
    }
    state.counters["nodes"] = double(CountBelow(*node));
    state.counters["visible"] = visible;
    state.counters["rows"] = double(demo.Rows.Count());
}

// A designation filter, or a type filter when `type` is set.
void ColumnFilter(benchmark::State& state, TDemo& (*catalogue)(), QString pattern, bool type) {
    TDemo& demo = catalogue();
    TListFilters filters;
    (type ? filters.Type : filters.Designation).emplace(pattern);
    int visible = 0;
    for (auto _ : state) {
        visible = FilterRowsByTreeNode(demo.Rows.Rows(), nullptr, filters, true);
        demo.Model.ApplyVisibility();
    }
    state.counters["visible"] = visible;
    state.counters["rows"] = double(demo.Rows.Count());
}

// A click on a column header of the result list: the rows sorted by that column, one way
// and then the other (the model's layout change included).
void SortByColumn(benchmark::State& state, TDemo& (*catalogue)(), int column) {
    TDemo& demo = catalogue();
    Qt::SortOrder order = Qt::AscendingOrder;
    for (auto _ : state) {
        demo.Model.sort(column, order);
        order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    demo.Model.sort(ColType);
    state.counters["rows"] = double(demo.Rows.Count());
}

const bool registered = [] {
    std::vector<std::pair<std::string, TDemo& (*)()>> catalogues{{"", Demo}};
#ifdef ZEMBRIX_LARGE_CATALOGUE_DIR
    catalogues.emplace_back("x10/", LargeDemo);
#endif
    for (const auto& [size, catalogue] : catalogues)
        for (const auto& [name, column] :
             {std::pair{"type", int(ColType)}, std::pair{"part_number", int(ColPartNo)},
              std::pair{"designation", int(ColDesignation)}, std::pair{"symbol", int(ColSymbol)}})
            benchmark::RegisterBenchmark((std::string("BM_SortResultList/") + size + name).c_str(),
                                         SortByColumn, catalogue, column)
                ->Unit(benchmark::kMillisecond);
    const char* nodes[] = {"root", "family", "leaf"};
    for (const auto& [size, catalogue] : catalogues) {
        for (int which = 0; which < 3; ++which)
            benchmark::RegisterBenchmark((std::string("BM_FilterByTreeNode/") + size + nodes[which]).c_str(),
                                         FilterByTreeNode, catalogue, which)
                ->Unit(benchmark::kMillisecond);
        for (const char* designation : {"cyl*der", "*A*A*A*A*B"})
            benchmark::RegisterBenchmark((std::string("BM_ColumnFilter/") + size + designation).c_str(),
                                         ColumnFilter, catalogue, QString::fromLatin1(designation), false)
                ->Unit(benchmark::kMillisecond);
        for (const char* type : {"M*-*-A", "*?*?*?*?*Z"})
            benchmark::RegisterBenchmark((std::string("BM_ColumnFilter/") + size + "type/" + type).c_str(),
                                         ColumnFilter, catalogue, QString::fromLatin1(type), true)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
