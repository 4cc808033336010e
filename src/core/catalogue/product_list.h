#pragma once
// The product model behind the result list: one row per catalogue article of the chosen
// product range, the customer's additional products and search-key rows, and the phased-out
// products; built once at start-up. Lookups by part number go through an index.
#include "core/catalogue/add_info.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_node_data.h"

#include <QSet>
#include <functional>
#include <optional>

namespace zembrix {

// What the customer's data files add to the build. Each member is a hook that the loaders of
// those files fill; left empty, the build goes without.
struct TCustomerDataHooks {
    // "PartNumbers.txt": the only part numbers shown (case-folded), overriding the product range.
    std::optional<QSet<QString>> VisiblePartNumbers;
    // Product filters 1 to 9 that are loaded: their members (case-folded).
    std::array<std::optional<QSet<QString>>, 9> ProductFilters;
    // The additional-information columns whose files were loaded; none: every value empty.
    const TAddInfoTable* AddInfo = nullptr;
    // Additional products: whether they sort on top, and their rows made with the given status
    // letter and sort base.
    bool AdditionalProductsOnTop = false;
    std::function<std::vector<TProductNodeData>(const QString& status, int sortBase)> AdditionalProducts;
    // The customer search-key rows that follow an article (fields copied from the article).
    std::function<void(const TProductNodeData& article, std::vector<TProductNodeData>& keyRows)>
        CustomerKeyRows;
};

struct TProductListInputs {
    TProductRange Range = TProductRange::World;
    int RegionIndex = 0;      // 0 to 7: whose core range marks rows with status "A"
    int DesignationBlock = 6; // 1 to 31: the designation language
    bool ShowOutdatedProducts = false;
    // "PDF.TXT" of the open catalogue archive; nullptr while that archive is closed.
    const TCatalogueColumn* CatalogPdfList = nullptr;
    TCustomerDataHooks Customer;
};

// The record of catalogue article r (1-based line of "PARTNO_"), without filter membership,
// additional information or customer search-key rows.
TProductNodeData MakeArticleRecord(const TCatalogue& catalogue, qsizetype r, const TProductListInputs& inputs,
                                   int sortOffset);
// The record of line i of "OUTDATEDPRODUCTS", its designation in the designation block.
TProductNodeData MakeOutdatedRecord(const TCatalogue& catalogue, qsizetype i, int designationBlock);

// Puts the memory of about `rows` rows in place on a background thread, so that a build that
// follows soon (the first one of a process) does not wait for the system to clear it page by
// page. Nothing is done when that memory is there already; memory put in place for more rows
// (an earlier estimate) is given back. The build never waits for it, and gives back what it
// left unused.
void PrepareRowMemory(qsizetype rows);
// The catalogue rows a build for the product range makes, about (customer rows not counted).
qsizetype ExpectedArticleRows(const TCatalogue& catalogue, TProductRange range);

class TProductList {
public:
    // Builds every row. The region range adds the articles of the region's list in the order of
    // "PARTNO_" (from its first line on; a part number that the catalogue lacks is passed over).
    void Build(const TCatalogue& catalogue, const TProductListInputs& inputs);

    const TProductNodes& Rows() const { return rows_; }
    TProductNodes& Rows() { return rows_; }
    qsizetype Count() const { return qsizetype(rows_.size()); }
    // The sort offset the catalogue rows got (the number of additional products sorted on top).
    int SortOffset() const { return sortOffset_; }
    bool OutdatedShown() const { return outdatedShown_; }

    // The first top-level row (in build order) whose part number is exactly the text; accessory
    // copies below articles are never returned. nullptr when there is none.
    const TProductNodeData* FindProductByPartNo(const QString& partNo) const;
    TProductNode* FindNodeByPartNo(const QString& partNo) const;
    // Calls `visit` with every top-level row whose part number is exactly the text, in build
    // order: one look-up in the index, then the rows of that part number only.
    template <class Visit> void ForEachRowWithPartNo(QStringView partNo, Visit&& visit) const {
        quint32 i =
            partNoIndex_.Find(partNo, [this](quint32 row) { return QStringView(rows_[row]->Data.PartNo); });
        for (; i != TExactTextIds::NoId; i = samePartNo_[i])
            visit(rows_[i].get());
    }

    bool IsValidPartNo(const QString& partNo) const { return FindProductByPartNo(partNo) != nullptr; }
    QString GetPICForPartNo(const QString& partNo) const; // PictureId
    QString GetSYMForPartNo(const QString& partNo) const; // SymbolId
    QString GetBTNForPartNo(const QString& partNo) const; // Kind

    // Sets the designation of every row with a product-group id (children included) from
    // designation block `block` (1 to 31); an unknown group gives "XXX". Phased-out rows and
    // additional products keep their texts. The language switch calls this.
    void RelabelDesignations(const TCatalogue& catalogue, int block);

    // Replaces the rows (tests, and builds made elsewhere); rebuilds the index.
    void SetRows(TProductNodes rows);
    // Changes whenever the rows are replaced, never the same for two sets of rows: what is
    // derived from the rows (the search index) knows when to be rebuilt.
    quint64 Generation() const { return generation_; }

private:
    void Reindex();
    QString FieldForPartNo(const QString& partNo, QString TProductNodeData::*field) const;

    TProductNodes rows_;
    TExactTextIds partNoIndex_;       // rows by part number: the first row of each
    std::vector<quint32> samePartNo_; // the next row with the same part number, or NoId
    int sortOffset_ = 0;
    bool outdatedShown_ = false;
    quint64 generation_ = 0;
};

// --- Small lookups on rows ----------------------------------------------------------------

// The texts of the additional-product groups 1 to 10 (tree ids 9000 to 9009).
using TAdditionalGroupCaptions = std::array<QString, 10>;

// The 0-based additional-product group of a tree id, or -1 outside 9000 to 9009.
int AdditionalGroupIndex(qint32 treeId);

// A part number beginning with "-" shows its additional-product group's caption; otherwise,
// and for a tree id outside the ten groups, the part number itself.
QString GetShownPartNo(const QString& partNo, qint32 treeId, const TAdditionalGroupCaptions& captions);

// The part number without its leading "0"s, never dropping the last character.
QString TrimLeadingZeros(const QString& text);

// What the customer search keys tell the result list. Implemented by the customer-key loader;
// without one there is no fast-type mode and no key colouring.
class TCustomerKeyLookup {
public:
    virtual ~TCustomerKeyLookup() = default;
    // Fast-type mode: the customer's key stands in place of the part number.
    virtual bool FastTypeMode() const = 0;
    // The customer key of a kind "T" row (matched by ident codes); empty when none.
    virtual QString CustomerKeyForRow(const TProductNodeData& row) const = 0;
    // The part number of a customer key; empty when none.
    virtual QString PartNoForCustomerKey(const QString& key) const = 0;
    // The search-key panel is shown and some key marks this row (background rule of the keys).
    virtual bool RowMarkedByKey(const TProductNodeData& row) const = 0;
};

// The part number a row shows: the group caption of an additional product, or in fast-type
// mode the customer key of a kind "T" row.
QString GetDisplayPartNo(const TProductNodeData& row, const TAdditionalGroupCaptions& captions,
                         const TCustomerKeyLookup* keys);
// In fast-type mode the part number of a customer key; otherwise, and when none matches, the text.
QString CustomerKeyToPartNo(const QString& text, const TCustomerKeyLookup* keys);

} // namespace zembrix
