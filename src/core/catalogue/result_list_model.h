#pragma once
// The result list as a Qt item model: one top-level row per product row, accessory rows below
// expanded articles, fifteen columns. Texts and colours are computed per painted cell from the
// row's record; nothing is stored per cell. Rows hidden by the filters are left out of the
// model; sorting orders all rows, hidden ones included.
#include "core/catalogue/product_list.h"
#include "core/catalogue/result_list_rules.h"

#include <QAbstractItemModel>
#include <array>

namespace zembrix {

class TProductListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The row's TProductNode*, as void*.
    static constexpr int NodeRole = Qt::UserRole + 1;

    explicit TProductListModel(QObject* parent = nullptr);

    // Shows the rows of `list` (not owned; it must outlive the model or be replaced first) in
    // build order, every row visible.
    void SetProductList(TProductList* list);
    // The top-level rows of `list` in the order sort(column, order) gives them, their children
    // sorted in place as sort sorts them. For a list no model shows: a worker thread may sort a
    // list it has just built. `state` is read for the text columns only.
    static std::vector<TProductNode*> SortedRows(TProductList& list, int column, Qt::SortOrder order,
                                                 const TResultListState& state);
    // Shows the rows of `list` in `sorted` order (SortedRows of the same list, column and order),
    // every row visible; a following sort by that column and order has nothing left to do.
    void SetProductList(TProductList* list, std::vector<TProductNode*> sorted, int column, Qt::SortOrder order);
    TProductList* ProductList() const { return list_; }

    // What cells are painted with; call RefreshTexts after changing it.
    TResultListState& State() { return state_; }
    const TResultListState& State() const { return state_; }

    // Header texts and hints of the fifteen columns.
    void SetHeaderCaption(int column, const QString& caption, const QString& hint = QString());
    QString HeaderCaption(int column) const { return captions_[size_t(column)]; }

    TProductNode* Node(const QModelIndex& index) const;
    const TProductNodeData* Data(const QModelIndex& index) const;
    // The index of a row, or an invalid index when the row is hidden.
    QModelIndex IndexOf(const TProductNode* node, int column = 0) const;

    // After changing the `Visible` flags of top-level rows: shows exactly the visible ones,
    // in one reset.
    void ApplyVisibility();
    int VisibleCount() const { return int(shown_.size()); }
    int TotalCount() const { return int(order_.size()); }

    // Replaces the children of a row (the accessory rows built when it is expanded).
    void ReplaceChildren(TProductNode* parent, TProductNodes children);

    // Repaints every text, e.g. after the designations were relabelled.
    void RefreshTexts();

    int SortColumn() const { return sortColumn_; }
    Qt::SortOrder SortOrder() const { return sortOrder_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The caption (display role) or hint (tool-tip role) of a column, as SetHeaderCaption.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Column 0 by kind (ordinal), 1 by sort key, 14 by type code, every other column in natural
    // order of its text. Stable: equal rows keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    static void SortNodes(std::vector<TProductNode*>& nodes, int column, Qt::SortOrder order,
                          const TResultListState& state);
    static void SortChildren(TProductNode& node, int column, Qt::SortOrder order, const TResultListState& state);
    void ShowInOrder(TProductList* list, std::vector<TProductNode*> order);
    void RenumberShown();
    // Keeps a shown row's expandability beside the shown rows after its children changed.
    void RefreshCanExpand(const TProductNode* node);

    TProductList* list_ = nullptr;
    std::vector<TProductNode*> order_; // every top-level row, in sort order
    std::vector<TProductNode*> shown_; // the visible ones
    // Whether each shown row can expand: the view's first layout of a long list asks it of
    // every row, and reading it from the rows would reach all over their memory.
    std::vector<bool> shownCanExpand_;
    TResultListState state_;
    std::array<QString, ResultColumnCount> captions_;
    std::array<QString, ResultColumnCount> hints_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    // The rows stand as a sort by sortColumn_ and sortOrder_ leaves them: handed over sorted,
    // and neither their texts nor their children changed since.
    bool sortedAsHanded_ = false;
};

} // namespace zembrix
