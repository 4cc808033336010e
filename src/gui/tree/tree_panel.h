#pragma once
// The tree panel: the product tree `ProductTree` with the shop search of its focused node, and
// the result count below it. It filters the shared result rows by the focused node and the
// list filters of the state, and follows the focused row of the result list.
#include <QWidget>

class QLabel;
class QModelIndex;
class QToolButton;

namespace zembrix {

class ProgramState;
class ShownProduct;
class TProductTreeView;
struct TProductNode;

class TreePanel : public QWidget {
    Q_OBJECT
public:
    TreePanel(ProgramState& state, ShownProduct& shown, QWidget* parent = nullptr);
    ~TreePanel() override;

    // Builds the nodes from the catalogue and the customer data, the families under the root shown.
    void BuildProductTree();
    // Filters the result rows by the focused tree node and the list filters. KeepFocus false
    // first makes the node under the mouse the focused node; FillSearchEdit puts the type code
    // of the first result into the search field.
    void FilterListByTreeNode(bool keepFocus, bool fillSearchEdit);
    // A filter text changed: the tree node and every list filter apply, on every node.
    void FilterChange();
    // The rows filtered again by the focused node and every list filter, the focused node kept
    // (after the rows' texts changed).
    void RefilterRows();
    // Every row visible, the tree no longer suppressed, the count shown.
    void ShowAllRows();
    // "visible/total" of the top-level rows.
    void ShowResultCount();
    int VisibleCount() const;

    void ProductTreeNodeClick(const QModelIndex& index, bool onExpandButton);
    void ProductTreeKeyUp(int key);
    // The tree shows where the focused row stands, unless the list shows a tree node's products.
    void FollowFocusedRow();
    // The tree collapsed with its root focused (the designation search).
    void CollapseToRoot();

    // Set while the result list shows the products of a tree node: a newly focused row then
    // does not move the tree.
    bool TreeSyncSuppressed() const { return treeSyncSuppressed_; }

    void ApplyZoom(int position, int rowHeight);
    // At the tree's top right, clear of its scroll bar.
    void PlaceTreeSearchButton(int scrollBarWidth);

Q_SIGNALS:
    // A row was selected as the first of a filter's rows: the single-product view and its details.
    void FirstRowSelected();

private:
    void RunTreeFilter(bool keepFocus, bool fillSearchEdit, bool narrow);
    // The first-result selection after a filter: focuses, selects and shows the first visible
    // row (or keeps the focused one when it is still visible); with no visible row, nothing is
    // selected or focused.
    void SelectFirstVisibleRow(TProductNode* focused, bool fillSearchEdit);

    ProgramState& state_;
    ShownProduct& shown_;
    TProductTreeView* tree_ = nullptr;
    QToolButton* searchButton_ = nullptr;
    QLabel* count_ = nullptr;
    bool treeSyncSuppressed_ = false;
    bool restoringListFocus_ = false;
};

} // namespace zembrix
