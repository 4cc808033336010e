#pragma once
// The record behind every row of the result list, and the node that carries it in the list's
// tree (top-level rows, accessory rows below an expanded article).
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace zembrix {

struct TProductNodeData {
    QString AccessoryLinks; // ","-separated 0-based lines of the accessory relations; non-empty: expandable
    QString PartNo;
    QString TypeCode;       // customer search-key rows: ident code 1 [" | " ident code 2]
    QString PackingUnit;
    qint32 SortKey = 0;
    QString PictureId;      // additional products: their own link
    QString SymbolId;
    QString Kind;           // "", "F", "X", "XQJ"; "A" additional, "O" phased-out, "T" customer key
    QString GroupId;        // product-group id, key into "BNN_ID"
    QString Status;         // "BTN_" letter or "W"; "A" core range; "C"/"Z" additional; "Y" phased-out
    QString Designation;
    QString DatasheetLink;  // additional products only
    QString CatalogPdf;     // catalogue PDF name, or an additional product's documentation link
    bool IsGroupRow = false;     // accessory-group header row
    bool IsAccessoryRow = false; // accessory row under an article
    std::array<qint32, 10> TreeIds{}; // product-tree node ids, 0 = none
    std::array<QString, 9> AddInfo;   // additional-information columns 1 to 9
    std::array<bool, 9> InFilterList{}; // member of product filter 1 to 9

    // Group and accessory rows are not products: search, copy, export and counting skip them.
    bool IsProduct() const { return !IsGroupRow && !IsAccessoryRow; }
    // Rows of the customer's additional-products file.
    bool IsAdditionalProduct() const { return Status == u"C" || Status == u"Z"; }
};

// A row of the result list. Top-level rows are owned by the product list, child rows by their
// parent. A row whose `AccessoryLinks` is set can be expanded even before it has children: the
// expansion builds them.
struct TProductNode {
    TProductNodeData Data;
    TProductNode* Parent = nullptr;
    std::vector<std::unique_ptr<TProductNode>> Children;
    bool Visible = true; // top-level rows: shown by the current filters
    int Row = -1;        // position among the rows shown beside it (kept by the model)

    bool CanExpand() const { return !Children.empty() || !Data.AccessoryLinks.isEmpty(); }
    // 0 for top-level rows.
    int Level() const {
        int level = 0;
        for (const TProductNode* p = Parent; p; p = p->Parent)
            ++level;
        return level;
    }
};

using TProductNodes = std::vector<std::unique_ptr<TProductNode>>;

} // namespace zembrix
