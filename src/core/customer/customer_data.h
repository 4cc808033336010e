#pragma once
// What the customer's data files add to the program, and the loaders that fill it at the first
// activation: search keys, messages and additional-information columns first, then, for the
// build of the result rows, the product filters, visible part numbers, additional products and
// extra tree nodes. The search history is kept here too.
#include "core/catalogue/add_info.h"
#include "core/catalogue/add_search_key.h"
#include "core/catalogue/product_list.h"
#include "core/catalogue/product_tree.h"
#include "core/customer/additional_information.h"
#include "core/customer/product_files.h"
#include "core/customer/search_history.h"
#include "core/customer/search_keys.h"

#include <map>
#include <memory>

namespace zembrix {

struct TCustomerData {
    // Taken in (and released) by the build of the result rows.
    TCustomerDataHooks ForBuild;
    TAddInfoTable AddInfo;
    // The customer's search keys (`TMainForm.AddSearchKeys`).
    TAddSearchKeyList AddSearchKeys;
    TProductTreeCustomerData Tree;
    // Fast-type mode of the customer search keys.
    bool FastTypeMode = false;

    // Who reads the files (set before the loaders run).
    TCustomerCodes Codes;
    // The search-key file's settings (its keys are in AddSearchKeys).
    TSearchKeyFile SearchKeyFile;
    std::unique_ptr<TCustomerKeys> KeyLookup;
    // The keys the search-key dialog changed in this session, by their place in AddSearchKeys,
    // as their lines now stand in the file (the list keeps the keys read at the start).
    std::map<size_t, TAddSearchKey> SavedKeyEdits;
    // The scrambling flags of each additional-information column, for the write-back.
    std::array<TScrambleFlags, 9> AddInfoFlags;
    // The product filters as loaded (file names for the write-back; filter 9's label).
    std::array<std::optional<TProductFilterFile>, 9> ProductFilters;
    TAdditionalProducts AdditionalProducts;
    TExtraTreeNodes ExtraTreeNodes;
    // "Customers*.txt" (internal users' customer-number combo).
    QStringList CustomerNumbers;

    // --- Search history
    THistoryList HistoryList;
    THistoryRecorder History;
};

// Step one of the first activation: the search keys, the additional messages and the
// additional-information columns (none with `noColumns`, and not those whose `skipColumn` is set).
void LoadCustomerFiles(TCustomerData& data, const TCustomerSources& sources, bool noColumns,
                       const std::array<bool, 9>& skipColumn, TLoadMessages& messages);

// Step two, before the result rows are built: the product filters, "PartNumbers.txt", the
// additional products and the extra tree nodes; fills `data.ForBuild`.
void PrepareCustomerBuild(TCustomerData& data, const TCustomerSources& sources, TLoadMessages& messages);

// After the build: the extra tree nodes go into the rows, and what the tree and the list paint
// with is filled from the files.
void FinishCustomerBuild(TCustomerData& data, TProductNodes& rows, TResultListState& listState);

} // namespace zembrix
