// The loaders of the customer data at the first activation.
#include "core/customer/customer_data.h"

namespace zembrix {

// Moves the customer's files into TCustomerData and from there into the build and the display of
// the result rows. The three functions are steps that run in this order: the first loads search
// keys, messages and columns, the second loads the remaining files and sets the hooks of the
// build, the third hands colours, captions and lookups to the list once the rows exist. The hooks
// and the list state keep pointers into `data`, so it must outlive them and stay at its place in
// memory.
void LoadCustomerFiles(TCustomerData& data, const TCustomerSources& sources, bool noColumns,
                       const std::array<bool, 9>& skipColumn, TLoadMessages& messages) {
    data.Codes = sources.Codes;
    // A file that is missing leaves its part of the data as it is.
    data.SearchKeyFile = LoadSearchKeys(sources, messages);
    if (data.SearchKeyFile.Loaded) {
        // The keys move to AddSearchKeys, their only home from here on. A vector that was moved
        // from has no defined content, hence the clear that follows.
        data.AddSearchKeys.SetKeys(std::move(data.SearchKeyFile.Keys));
        data.SearchKeyFile.Keys.clear();
        data.FastTypeMode = data.SearchKeyFile.FastTypeMode;
        data.Tree.SearchKeyPanelShown = true;
        data.Tree.SearchKeysInTree = data.SearchKeyFile.ShowInTree;
        data.Tree.SearchKeyLegend = data.SearchKeyFile.Legend;
        // Built last, because it is given both the filled key list and the fast-type mode.
        data.KeyLookup = std::make_unique<TCustomerKeys>(data.AddSearchKeys, data.FastTypeMode, true);
    }

    LoadAdditionalMessages(sources, data.AddInfo, messages);

    if (!noColumns) {
        // The folder is searched once and the sorted names serve all the columns.
        const QStringList files =
            FindDataFiles(sources.DataFolder, QStringLiteral("AdditionalInformation*.txt"));
        for (int n = 1; n <= 9; ++n)
            if (!skipColumn[size_t(n - 1)])
                LoadAdditionalInformation(n, files, sources, data.AddInfo, data.AddInfoFlags[size_t(n - 1)],
                                          messages);
    }
}

void PrepareCustomerBuild(TCustomerData& data, const TCustomerSources& sources, TLoadMessages& messages) {
    TCustomerDataHooks& hooks = data.ForBuild;
    const QStringList filterFiles = FindDataFiles(sources.DataFolder, QStringLiteral("ProductFilter*.txt"));
    for (int n = 1; n <= 9; ++n) {
        // The whole filter is kept for its file name and label; the build gets just its members.
        data.ProductFilters[size_t(n - 1)] = LoadProductFilter(n, filterFiles, sources, messages);
        if (const auto& filter = data.ProductFilters[size_t(n - 1)])
            hooks.ProductFilters[size_t(n - 1)] = filter->Members;
    }
    // The hook is set only when the loader returns a list, so without one it stays as it was.
    if (auto visible = LoadVisiblePartNumbers(sources.DataFolder, messages))
        hooks.VisiblePartNumbers = std::move(visible);
    // Depends on the columns loaded in step one. With no column shown the hook stays unset.
    if (data.AddInfo.AnyShown())
        hooks.AddInfo = &data.AddInfo;

    data.AdditionalProducts = LoadAdditionalProducts(sources, messages);
    if (data.AdditionalProducts.Loaded) {
        data.Tree.AddProductsShowInTree = data.AdditionalProducts.ShowInTree;
        hooks.AdditionalProductsOnTop = data.AdditionalProducts.SortOnTop;
        const TAdditionalProducts* products = &data.AdditionalProducts;
        const TAddInfoTable* addInfo = hooks.AddInfo;
        // The rows are made when the build calls this, not here. `addInfo` is captured as it
        // stands now, so hooks.AddInfo has to be set before this point.
        hooks.AdditionalProducts = [products, addInfo](const QString& status, int sortBase) {
            return products->Rows(status, sortBase, addInfo);
        };
    }
    if (data.SearchKeyFile.Loaded) {
        const TAddSearchKeyList* keys = &data.AddSearchKeys;
        const bool fastType = data.FastTypeMode;
        // The list is reached through a pointer, but the fast-type mode is copied: a later change
        // of data.FastTypeMode does not reach this hook.
        hooks.CustomerKeyRows = [keys, fastType](const TProductNodeData& article,
                                                 std::vector<TProductNodeData>& rows) {
            AppendCustomerKeyRows(article, *keys, fastType, rows);
        };
    }

    data.ExtraTreeNodes = LoadExtraTreeNodes(sources.DataFolder, messages);
    if (data.ExtraTreeNodes.Loaded) {
        data.Tree.ExtraTreeNodes = data.ExtraTreeNodes.NodeLines;
        data.Tree.ExtraTreeNodeCaptions = data.ExtraTreeNodes.Captions;
        data.Tree.ExtraTreeNodeColor = ColorFromBgr(data.ExtraTreeNodes.Colour);
    }
}

void FinishCustomerBuild(TCustomerData& data, TProductNodes& rows, TResultListState& listState) {
    // Needs the finished rows, since it adds the extra nodes to them.
    AddExtraTreeNodes(data.ExtraTreeNodes, rows);
    listState.AddInfo = &data.AddInfo;
    // The list borrows the lookup; `data` stays its owner, so replacing KeyLookup would leave the
    // list with a dangling pointer.
    if (data.KeyLookup)
        listState.CustomerKeys = data.KeyLookup.get();
    if (data.SearchKeyFile.Loaded) {
        listState.CustKeyColour = ColorFromBgr(data.SearchKeyFile.BackColour);
        listState.CustKeySmallColour = ColorFromBgr(data.SearchKeyFile.Colour);
    }
    const TAdditionalProducts& products = data.AdditionalProducts;
    if (products.Loaded) {
        listState.AddProductGroupCaptions = products.Captions;
        // The additional products have ten groups, 0 to 9, each with its own pair of colours.
        for (size_t g = 0; g < 10; ++g) {
            listState.AddProductGroupBackColors[g] = ColorFromBgr(products.BackColours[g]);
            listState.AddProductGroupFontColors[g] = ColorFromBgr(products.FontColours[g]);
        }
    }
    // A filter that was not loaded leaves its place in the list state untouched.
    for (size_t n = 0; n < 9; ++n)
        if (data.ProductFilters[n])
            listState.ProductFilters[n] = data.ProductFilters[n]->Info;
}

} // namespace zembrix
