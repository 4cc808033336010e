/*
 * Joins the product tree to the result list in both directions. A click or key in the tree ends in
 * RunTreeFilter, which marks the shared rows, resets the list model and then settles which row is
 * focused; a newly focused row in turn selects its node in the tree. Two flags keep these paths
 * from feeding each other: one while the list shows a node's products, one while the filter puts
 * an old focus back. Rows, filters and models belong to the state, held by reference, so it must
 * outlive the panel.
 */
#include "gui/tree/tree_panel.h"

#include "core/base/program_version.h"
#include "core/catalogue/product_tree_model.h"
#include "core/catalogue/result_list_model.h"
#include "core/platform/wait_cursor.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "gui/tree/product_tree_view.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace zembrix {

namespace {

// A magnifier for the shop search of a tree node.
QIcon SearchImage(int size) {
    // All measures are fractions of the size. At 16 the lens spans 1.92 to 9.92 and the handle
    // runs from 8.96 to 13.76; its round cap adds 1.28 and still ends inside the image.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), s * 0.12));
    painter.drawEllipse(QRectF(s * 0.12, s * 0.12, s * 0.5, s * 0.5));
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), s * 0.16, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(s * 0.56, s * 0.56), QPointF(s * 0.86, s * 0.86));
    return QIcon(pixmap);
}

} // namespace

TreePanel::TreePanel(ProgramState& state, ShownProduct& shown, QWidget* parent)
    : QWidget(parent), state_(state), shown_(shown) {
    setObjectName(QStringLiteral("PanelTree"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    tree_ = new TProductTreeView(this);
    tree_->setModel(&state_.TreeModel);
    // A child of the tree and in no layout, so it floats over the nodes and stays where
    // PlaceTreeSearchButton puts it.
    searchButton_ = new QToolButton(tree_);
    searchButton_->setObjectName(QStringLiteral("ButtonSearchTreeNodeInZun"));
    searchButton_->setIcon(SearchImage(16));
    searchButton_->setAutoRaise(true);
    searchButton_->resize(22, 22);
    searchButton_->hide();
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("NoOfItemsInProductList"));
    layout->addWidget(tree_, 1);
    layout->addWidget(count_);

    connect(tree_, &TProductTreeView::NodeClicked, this, &TreePanel::ProductTreeNodeClick);
    connect(tree_, &TProductTreeView::KeyReleased, this, &TreePanel::ProductTreeKeyUp);
    // The node is looked up at the click, not when the button was shown, and the hook may be
    // unset.
    connect(searchButton_, &QToolButton::clicked, this, [this] {
        if (const TProductTreeNode* node = tree_->FocusedNode(); node && state_.Hooks.SearchTreeNodeInShop)
            state_.Hooks.SearchTreeNodeInShop(node->Data);
    });
    connect(&shown_, &ShownProduct::FocusedRowChanged, this, &TreePanel::FollowFocusedRow);
    // The count follows every change of the rows shown, whoever makes it.
    connect(&state_.ListModel, &QAbstractItemModel::modelReset, this, &TreePanel::ShowResultCount);
}

// The base class deletes the child widgets after this class's part is gone. A signal sent while
// they go would reach a half-destroyed panel, so their connections to it are cut first.
TreePanel::~TreePanel() {
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

// The model lets go of the tree before Build replaces its nodes and takes it back afterwards, so
// no view reads nodes that are being rebuilt. The root index is asked for last, when the model has
// nodes again.
void TreePanel::BuildProductTree() {
    const TResultListState& list = state_.ListModel.State();
    TProductTreeInputs inputs;
    inputs.CaptionColumn = state_.CatalogueInputs().CaptionColumn;
    inputs.VersionText = GetFileVersionText();
    inputs.OutdatedCaption = state_.Language.Captions.LnkLabelEPLAN;
    inputs.OutdatedProductsShown = state_.Products.OutdatedShown();
    inputs.Customer = state_.Customer.Tree;
    inputs.ProductFilters = list.ProductFilters;
    inputs.AddProductGroupCaptions = list.AddProductGroupCaptions;

    state_.TreeModel.SetTree(nullptr); // the old nodes go with the build
    state_.Tree.Build(state_.Catalogue, inputs);
    state_.TreeModel.Colours() = TreePaintColours(list, state_.Customer.Tree);
    state_.TreeModel.SetTree(&state_.Tree);
    tree_->expand(state_.TreeModel.index(0, 0)); // the families under the root
    tree_->setFocus();
}

void TreePanel::ApplyZoom(int position, int rowHeight) {
    // Positions count from 1 here and from 0 in the view: position 1 becomes 0.
    tree_->ApplyZoom(position - 1, rowHeight);
}

void TreePanel::PlaceTreeSearchButton(int scrollBarWidth) {
    // With a tree 300 wide, a button of 22 and a scroll bar of 17, x is 261. Nothing repeats this
    // on a resize; the caller has to.
    searchButton_->move(tree_->width() - searchButton_->width() - scrollBarWidth, 0);
}

// ==== Filtering =================================================================================

int TreePanel::VisibleCount() const {
    return state_.ListModel.VisibleCount();
}

void TreePanel::ShowResultCount() {
    count_->setText(
        QStringLiteral("%1/%2").arg(state_.ListModel.VisibleCount()).arg(state_.ListModel.TotalCount()));
}

void TreePanel::FilterListByTreeNode(bool keepFocus, bool fillSearchEdit) {
    RunTreeFilter(keepFocus, fillSearchEdit, false);
}

void TreePanel::FilterChange() {
    RunTreeFilter(false, true, true);
}

void TreePanel::RefilterRows() {
    RunTreeFilter(true, false, true);
}

// The order matters: the focused node is settled first, then the rows are marked, then the model
// is reset, and after that the row focus is restored or moved. `narrow` is handed on to the row
// filter.
void TreePanel::RunTreeFilter(bool keepFocus, bool fillSearchEdit, bool narrow) {
    const WaitCursor wait;
    if (!keepFocus) {
        // With no node under the mouse the current node stays, and the filter runs on that one.
        const QModelIndex hot = tree_->HotIndex();
        if (hot.isValid())
            tree_->setCurrentIndex(hot);
    }
    const TProductTreeNode* node = tree_->FocusedNode();
    const TTreeFilterCase kind = TreeFilterCaseOf(node);
    // Hidden for any node and shown again below for the Subtree case; without a node the button
    // stays as it was.
    if (node)
        searchButton_->hide();
    if (kind == TTreeFilterCase::AllRows)
        tree_->collapseAll();

    // The model shows the new rows in one reset, which forgets the focused row.
    TProductNode* focused = shown_.FocusedRow();
    FilterRowsByTreeNode(state_.Products.Rows(), node, state_.ListFilters, narrow);
    state_.ListModel.ApplyVisibility();

    if (kind == TTreeFilterCase::NoNode || kind == TTreeFilterCase::AllRows) {
        treeSyncSuppressed_ = false;
        // Read after the filter has set the flags. An accessory row, which has a parent, does not
        // count as still shown.
        const bool stillShown = focused && !focused->Parent && focused->Visible;
        if (stillShown) {
            // The row was focused before the filter; focusing it again moves nothing else.
            const bool restoring = restoringListFocus_;
            // Refocusing may report a focus change, which would make FollowFocusedRow move the
            // tree. The earlier value is put back, not false, so a nested run does not end the
            // outer one's protection.
            restoringListFocus_ = true;
            shown_.Refocus(focused);
            restoringListFocus_ = restoring;
        }
        // The node of every row starts the list at its top. Without a node (a key released in
        // a tree where no node was picked, a filter button) the list stays on the product it
        // shows, as long as the filters leave it.
        const bool keepsRow = kind == TTreeFilterCase::NoNode && stillShown;
        shown_.RequestScroll(keepsRow ? state_.ListModel.IndexOf(focused, ColType)
                                      : state_.ListModel.index(0, ColType));
    } else {
        SelectFirstVisibleRow(focused, fillSearchEdit);
        if (kind == TTreeFilterCase::Subtree) {
            const MainCaptions& captions = state_.Language.Captions;
            searchButton_->setToolTip(captions.Text(QStringLiteral("EditID1"), TextRole::TextHint) +
                                      QStringLiteral(" (") +
                                      captions.Text(QStringLiteral("TSettings.RB_OLS")) +
                                      QStringLiteral(")\n\"") + node->Data.Caption + u'"');
            searchButton_->show();
            searchButton_->raise();
        }
    }
    ShowResultCount();
}

void TreePanel::SelectFirstVisibleRow(TProductNode* focused, bool fillSearchEdit) {
    TProductListModel& model = state_.ListModel;
    if (model.TotalCount() == 0)
        return;
    // Set before the selection changes, or focusing the first row would pull the tree away from
    // the node just picked. With no rows at all the flag is left as it was.
    treeSyncSuppressed_ = true;
    QItemSelectionModel& selection = shown_.Selection();
    selection.clearSelection();
    // An accessory row counts as visible only with its article expanded, which a new filter
    // never leaves; a hidden row is not visible either.
    TProductNode* row =
        focused && !focused->Parent && focused->Visible ? focused : model.Node(model.index(0, ColType));
    if (!row) {
        // Every row is filtered out: FirstRowSelected is not sent and the search field keeps its
        // text.
        selection.clearCurrentIndex();
        return;
    }
    shown_.Select(row);
    if (fillSearchEdit)
        shown_.SetEditID1(row->Data.TypeCode);
    Q_EMIT FirstRowSelected();
}

void TreePanel::ShowAllRows() {
    // A reset loses the focused row, so it is skipped when nothing is hidden.
    if (state_.ListModel.VisibleCount() != state_.ListModel.TotalCount()) {
        for (auto& row : state_.Products.Rows())
            row->Visible = true;
        state_.ListModel.ApplyVisibility();
    }
    treeSyncSuppressed_ = false;
    ShowResultCount();
}

void TreePanel::FollowFocusedRow() {
    // isHidden is true for a tree hidden explicitly, not for one whose window is merely not shown
    // yet.
    if (treeSyncSuppressed_ || restoringListFocus_ || tree_->isHidden())
        return;
    // Cleared before the checks, so a row without a tree node leaves no stale selection behind.
    tree_->clearSelection();
    const TProductNode* row = shown_.FocusedRow();
    if (!row || row->Data.TreeIds[0] <= 0)
        return;
    const QModelIndex index = state_.TreeModel.IndexOf(state_.Tree.FindTreeNodeById(row->Data.TreeIds[0]));
    if (!index.isValid())
        return;
    tree_->scrollTo(index);
    // Changes the selection but not the current index, so the node the filters work by stays the
    // same.
    tree_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
}

void TreePanel::ProductTreeNodeClick(const QModelIndex& index, bool onExpandButton) {
    // A node click leaves the order id behind: the app-portal button goes.
    if (state_.Hooks.Search.ShowOrderIdButton)
        state_.Hooks.Search.ShowOrderIdButton(QString());
    if (!index.isValid())
        return;
    // On the expand button the node becomes current and its expansion is left alone here;
    // elsewhere on the node the click toggles it.
    if (onExpandButton)
        tree_->setCurrentIndex(index);
    else
        tree_->setExpanded(index, !tree_->isExpanded(index));
    FilterListByTreeNode(false, true);
}

void TreePanel::ProductTreeKeyUp(int key) {
    const QModelIndex focused = tree_->currentIndex();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && focused.isValid())
        tree_->expand(focused);
    // Runs after any key, so arrow keys filter too. The focus is kept because the mouse may rest
    // on another node.
    FilterListByTreeNode(true, true);
}

// Runs no filter itself; the rows stay as they are until a caller filters or shows them.
void TreePanel::CollapseToRoot() {
    tree_->collapseAll();
    tree_->setCurrentIndex(state_.TreeModel.index(0, 0));
}

} // namespace zembrix
