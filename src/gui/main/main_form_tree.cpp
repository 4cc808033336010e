// The main window's product tree, the filters of the result list (tree node, core range,
// product filters, customer keys, column filters), the result count and the layout of the
// panels below the search field.
#include "core/base/program_version.h"
#include "core/catalogue/product_tree_model.h"
#include "core/catalogue/result_list_model.h"
#include "core/platform/wait_cursor.h"
#include "gui/controls/glass_button.h"
#include "gui/main/main_form.h"
#include "gui/main/product_tree_view.h"
#include "gui/main/result_list_view.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zembrix {

namespace {

// Least and greatest height of the top panel, and the rule for a short result list.
constexpr int TopPanelMinimum = 132;
constexpr int TopPanelMaximum = 320;
// The same figure is the threshold and the amount moved: LayoutPhotoPanel shifts 15 pixels once
// the list is lower than 15.
constexpr int ShortListHeight = 15;
constexpr int DefaultTreeWidth = 220;
constexpr int SymbolWidth = 50;
// Applies when the settings have no "MaxPhotoWidth" or there is no settings store yet.
constexpr int DefaultMaxPhotoWidth = 300;

// Runs a function whenever the watched widget is resized or shown.
class TGeometryWatcher final : public QObject {
public:
    // The watched widget becomes the watcher's parent, so Qt deletes both together. Callers may
    // therefore create one with new and drop the pointer, but whatever the function captures must
    // live as long as the widget.
    TGeometryWatcher(QWidget* watched, std::function<void()> onChange)
        : QObject(watched), onChange_(std::move(onChange)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            onChange_();
        // False passes the event on; returning true would keep the widget from handling its own
        // resize or show.
        return false;
    }

private:
    std::function<void()> onChange_;
};

// A magnifier for the shop search of a tree node.
QIcon SearchImage(int size) {
    // All measures are fractions of the size, so the drawing scales. At 16 the lens is 8 wide and
    // starts at 1.92, and the handle runs from 8.96 to 13.76, starting at the lens's lower right
    // edge.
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

QWidget* NewPanel(const QString& name, QWidget* parent = nullptr) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

// Constructing the layout with the panel also installs it there, so the panel must not have a
// layout yet. Callers that want gaps set the spacing afterwards.
template <typename Layout> Layout* TightLayout(QWidget* panel) {
    auto* layout = new Layout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

// ==== Building ==================================================================================

void TMainForm::BuildTreeAndLayout() {
    TMainLayout& ui = mainLayout_;
    // The cast is unchecked: clientPanel_ must already have a QVBoxLayout, holding productList_,
    // when this runs.
    auto* clientLayout = static_cast<QVBoxLayout*>(clientPanel_->layout());

    // The top panel above the lists: the search field (or the multi-selection), then the
    // product's details beside its photo panel. The splitter keeps it between 132 and 320 high.
    ui.SplitterTop = new QSplitter(Qt::Vertical, clientPanel_);
    ui.SplitterTop->setObjectName(QStringLiteral("SplitterTop"));
    ui.SplitterTop->setChildrenCollapsible(false);
    // replaceWidget hands back the layout item of the replaced widget, which the caller owns; only
    // that item is deleted. The list itself lives on and moves into PanelProductList further down.
    delete clientLayout->replaceWidget(productList_, ui.SplitterTop);
    ui.PanelTop = NewPanel(QStringLiteral("PanelTop"));
    auto* topLayout = TightLayout<QVBoxLayout>(ui.PanelTop);
    topLayout->setSpacing(4);
    // Both panels leave the old layout before they join the new one, as a widget belongs in one
    // layout at a time. Adding them to topLayout also makes PanelTop their parent.
    clientLayout->removeWidget(panelInput_);
    clientLayout->removeWidget(panelMultiSelect_);
    topLayout->addWidget(panelInput_);
    topLayout->addWidget(panelMultiSelect_);
    ui.PanelSingleSelect = NewPanel(QStringLiteral("PanelSingleSelect"));
    // A plain child widget does not paint its palette's window colour unless this is set, so the
    // white below would not show.
    ui.PanelSingleSelect->setAutoFillBackground(true);
    QPalette white = ui.PanelSingleSelect->palette();
    white.setColor(QPalette::Window, Qt::white);
    ui.PanelSingleSelect->setPalette(white);
    auto* singleLayout = TightLayout<QHBoxLayout>(ui.PanelSingleSelect);
    singleLayout->setSpacing(1);
    ui.PanelSubTop = NewPanel(QStringLiteral("PanelSubTop"));
    ui.PanelTopRight = NewPanel(QStringLiteral("PanelTopRight"));
    auto* photoLayout = TightLayout<QHBoxLayout>(ui.PanelTopRight);
    ui.Image_SYM = new QLabel(ui.PanelTopRight);
    ui.Image_SYM->setObjectName(QStringLiteral("Image_SYM"));
    ui.Image_SYM->setFixedWidth(SymbolWidth);
    ui.Image_SYM->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui.Image_SI0 = new QLabel(ui.PanelTopRight);
    ui.Image_SI0->setObjectName(QStringLiteral("Image_SI0"));
    ui.Image_SI0->setScaledContents(true); // the panel's width keeps the picture's proportions
    ui.ButtonCADPreview = new QToolButton(ui.PanelTopRight);
    ui.ButtonCADPreview->setObjectName(QStringLiteral("ButtonCADPreview"));
    ui.ButtonCADPreview->setFixedWidth(26);
    ui.ButtonCADPreview->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    ui.ButtonCADPreview->hide(); // offered by the 3D preview
    photoLayout->addWidget(ui.Image_SYM);
    photoLayout->addWidget(ui.Image_SI0, 1);
    photoLayout->addWidget(ui.ButtonCADPreview);
    // Without a photo the panel is just as wide as the symbol column; LayoutPhotoPanel widens it
    // once Image_SI0 holds a picture.
    ui.PanelTopRight->setFixedWidth(SymbolWidth);
    singleLayout->addWidget(ui.PanelSubTop, 1);
    singleLayout->addWidget(ui.PanelTopRight);
    topLayout->addWidget(ui.PanelSingleSelect, 1);
    ui.PanelTop->setMinimumHeight(TopPanelMinimum);
    ui.PanelTop->setMaximumHeight(TopPanelMaximum);
    ui.SplitterTop->addWidget(ui.PanelTop);

    // Below it the tree beside the result list, above the room of the integrated parts list.
    ui.SplitterPartsList = new QSplitter(Qt::Vertical);
    ui.SplitterPartsList->setObjectName(QStringLiteral("SplitterPartsList"));
    ui.SplitterVertikal = new QSplitter(Qt::Horizontal);
    ui.SplitterVertikal->setObjectName(QStringLiteral("SplitterVertikal"));
    productTreeModel_ = new TProductTreeModel(this);
    productTree_ = new TProductTreeView;
    productTree_->setModel(productTreeModel_);
    // A child of the tree that stands in no layout: it floats over the nodes, so
    // PlaceTreeSearchButton has to move it and RunTreeFilter raises it when it is shown.
    ui.ButtonSearchTreeNodeInZun = new QToolButton(productTree_);
    ui.ButtonSearchTreeNodeInZun->setObjectName(QStringLiteral("ButtonSearchTreeNodeInZun"));
    ui.ButtonSearchTreeNodeInZun->setIcon(SearchImage(16));
    ui.ButtonSearchTreeNodeInZun->setAutoRaise(true);
    ui.ButtonSearchTreeNodeInZun->resize(22, 22);
    ui.ButtonSearchTreeNodeInZun->hide();
    ui.PanelProductList = NewPanel(QStringLiteral("PanelProductList"));
    TightLayout<QVBoxLayout>(ui.PanelProductList)->addWidget(productList_);
    listFilters_ = CreateListFilterControls(productList_);
    ui.SplitterVertikal->addWidget(productTree_);
    ui.SplitterVertikal->addWidget(ui.PanelProductList);
    // When the window grows, the added width goes to the result list and the tree keeps its own.
    ui.SplitterVertikal->setStretchFactor(0, 0);
    ui.SplitterVertikal->setStretchFactor(1, 1);
    // The splitter shares out its real width in this proportion, so 1000 is a weight and not a
    // width the list must reach.
    ui.SplitterVertikal->setSizes({DefaultTreeWidth, 1000});
    ui.PanelPartsList = NewPanel(QStringLiteral("PanelPartsList"));
    ui.PanelPartsList->hide();
    ui.SplitterPartsList->addWidget(ui.SplitterVertikal);
    ui.SplitterPartsList->addWidget(ui.PanelPartsList);
    ui.SplitterPartsList->setStretchFactor(0, 1);
    ui.SplitterTop->addWidget(ui.SplitterPartsList);
    ui.SplitterTop->setStretchFactor(0, 0);
    ui.SplitterTop->setStretchFactor(1, 1);
    ui.SplitterTop->setSizes({TopPanelMinimum, 1000});

    // The tree's events.
    connect(productTree_, &TProductTreeView::NodeClicked, this, &TMainForm::ProductTreeNodeClick);
    connect(productTree_, &TProductTreeView::KeyReleased, this, &TMainForm::ProductTreeKeyUp);
    // The node is looked up at the moment of the click, not when the button was shown, and nothing
    // happens without a focused node or a hook.
    connect(ui.ButtonSearchTreeNodeInZun, &QToolButton::clicked, this, [this] {
        if (const TProductTreeNode* node = productTree_->FocusedNode(); node && SearchTreeNodeInShopHook)
            SearchTreeNodeInShopHook(node->Data);
    });
    ProductListFocusChangedHook = [this] { ProductListFocusChanged(); };
    // Changes the captions in the existing nodes and lets the model refresh its texts, so a
    // language switch does not go through BuildProductTree.
    languageHooks_.RelabelProductTree = [this](int captionColumn, const QString& phasedOutCaption) {
        productTreeNodes_.Relabel(catalogue_, captionColumn, GetFileVersionText(), phasedOutCaption);
        productTreeModel_->RefreshTexts();
    };

    // The filters.
    connect(listFilters_.BtnFilterCoreRange, &TrkGlassButton::OnClick, this,
            &TMainForm::BtnFilterCoreRangeClick);
    // Filter numbers start at 1 while the array starts at 0. The number is captured by value
    // because the loop variable is gone when the button is clicked.
    for (int n = 1; n <= ProductFilterCount; ++n)
        connect(listFilters_.BtnFilterProductList[size_t(n - 1)], &TrkGlassButton::OnClick, this,
                [this, n] { BtnFilterProductListClick(n); });
    connect(listFilters_.BtnFilterByAddSearchKey, &TrkGlassButton::OnClick, this,
            &TMainForm::BtnFilterByAddSearchKeyClick);
    // The on and the off picture share one handler, which reverses the filter's present state; it
    // does not matter which of the two was clicked.
    for (QToolButton* image : {listFilters_.Type.ImageOn, listFilters_.Type.ImageOff})
        connect(image, &QToolButton::clicked, this, &TMainForm::ImageFilterTypeClick);
    for (QToolButton* image : {listFilters_.Designation.ImageOn, listFilters_.Designation.ImageOff})
        connect(image, &QToolButton::clicked, this, &TMainForm::ImageFilterDesignationClick);
    for (int i = 1; i <= 9; ++i) {
        const TColumnFilterControls& filter = listFilters_.AddInfo[size_t(i - 1)];
        for (QToolButton* image : {filter.ImageOn, filter.ImageOff})
            connect(image, &QToolButton::clicked, this, [this, i] { FilterAddInfoClick(i); });
        // textChanged also fires when code sets the text, so filling this field from code filters
        // the list as typing does.
        connect(filter.Edit, &QLineEdit::textChanged, this, &TMainForm::FilterChange);
    }
    connect(listFilters_.Type.Edit, &QLineEdit::textChanged, this, &TMainForm::FilterChange);
    connect(listFilters_.Designation.Edit, &QLineEdit::textChanged, this, &TMainForm::FilterChange);

    // The filters stand over their columns whatever moves them; the splitters lay out the window.
    connect(productList_, &TProductListView::ColumnsMoved, this, &TMainForm::LayoutFilterButtons);
    connect(productList_->header(), &QHeaderView::sectionMoved, this, &TMainForm::LayoutFilterButtons);
    connect(productList_->header(), &QHeaderView::geometriesChanged, this, &TMainForm::LayoutFilterButtons);
    // The watchers cover size changes that reach only these widgets, without a resize of the main
    // window that would run FormResize.
    new TGeometryWatcher(ui.PanelProductList, [this] { LayoutFilterButtons(); });
    new TGeometryWatcher(productTree_, [this] { PlaceTreeSearchButton(); });
    // QSplitter sends splitterMoved when a handle is moved and not for setSizes, so the setSizes
    // call in LayoutPhotoPanel does not lead back into FormResize from here.
    for (QSplitter* splitter : {ui.SplitterTop, ui.SplitterPartsList, ui.SplitterVertikal})
        connect(splitter, &QSplitter::splitterMoved, this, &TMainForm::FormResize);
}

// The order matters: the tree has to exist before the focused row can be looked up in it and
// before the list is filtered by its node.
void TMainForm::TreeActivationSteps() {
    ShowProductFilterButtons(listFilters_, productListModel_->State().ProductFilters);
    BuildProductTree();
    // The tree shows where the focused row stands; no node is focused yet, so the list shows
    // every row that passes the list filters.
    ProductListFocusChanged();
    FilterListByTreeNode(false, true);
    FormResize();
}

void TMainForm::BuildProductTree() {
    const TResultListState& state = productListModel_->State();
    TProductTreeInputs inputs;
    inputs.CaptionColumn = CatalogueInputs().CaptionColumn;
    inputs.VersionText = GetFileVersionText();
    inputs.OutdatedCaption = language_.Captions.LnkLabelEPLAN;
    inputs.OutdatedProductsShown = products_.OutdatedShown();
    inputs.Customer = treeCustomerData_;
    inputs.ProductFilters = state.ProductFilters;
    inputs.AddProductGroupCaptions = state.AddProductGroupCaptions;

    // The model must let go of the nodes before Build replaces them; otherwise a view asking in
    // between would reach nodes that are gone.
    productTreeModel_->SetTree(nullptr); // the old nodes go with the build
    productTreeNodes_.Build(catalogue_, inputs);
    // Set while the model has no tree, so the first painting of the new nodes already uses these
    // colours.
    productTreeModel_->Colours() = TreePaintColours(state, treeCustomerData_);
    productTreeModel_->SetTree(&productTreeNodes_);
    productTree_->expand(productTreeModel_->index(0, 0)); // the families under the root
    productTree_->setFocus();
}

// The position counts from 1 for the filter controls and from 0 for the tree: position 3 reaches
// the tree as 2. The controls are placed again last, because their size may have changed.
void TMainForm::ApplyTreeAndFilterZoom(int position, int rowHeight) {
    productTree_->ApplyZoom(position - 1, rowHeight);
    ZoomListFilterControls(listFilters_, position);
    LayoutFilterButtons();
}

// ==== Filtering =================================================================================

int TMainForm::VisibleCount() const {
    return productListModel_->VisibleCount();
}

std::array<bool, 9> TMainForm::AddInfoShown() const {
    std::array<bool, 9> shown{};
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i] = addInfo_.Columns[i].Shown;
    return shown;
}

// The filters are read from the controls on each run, so the buttons and edits themselves hold the
// filter state and no copy has to be kept in step.
TListFilters TMainForm::CurrentListFilters() const {
    return ReadListFilters(listFilters_, AddInfoShown(), &addSearchKeys_);
}

void TMainForm::FilterListByTreeNode(bool keepFocus, bool fillSearchEdit) {
    RunTreeFilter(keepFocus, fillSearchEdit, false);
}

void TMainForm::FilterChange() {
    RunTreeFilter(false, true, true);
}

// The shared path of all filtering: choose the tree node, mark the rows, show them in one step,
// then settle the focused row. With keepFocus the tree's current node stays; without it the node
// from HotIndex(), if there is one, becomes current first.
void TMainForm::RunTreeFilter(bool keepFocus, bool fillSearchEdit, bool narrow) {
    const WaitCursor wait;
    if (!keepFocus) {
        const QModelIndex hot = productTree_->HotIndex();
        if (hot.isValid())
            productTree_->setCurrentIndex(hot);
    }
    const TProductTreeNode* node = productTree_->FocusedNode();
    const TTreeFilterCase kind = TreeFilterCaseOf(node);
    // Hidden first and shown again below only for a subtree, so the button does not keep the hint
    // of the node chosen before.
    if (node)
        mainLayout_.ButtonSearchTreeNodeInZun->hide();
    if (kind == TTreeFilterCase::AllRows)
        productTree_->collapseAll();

    // The model shows the new rows in one reset, which forgets the focused row. Focusing a row
    // would move the columns sideways to its cell: they stay where they are.
    TProductNode* focused = productList_->FocusedNode();
    const int horizontal = productList_->horizontalScrollBar()->value();
    // Filtering only marks the rows; the list changes when ApplyVisibility runs. ShowAllRows works
    // in the same two steps.
    FilterRowsByTreeNode(products_.Rows(), node, CurrentListFilters(), narrow);
    productListModel_->ApplyVisibility();

    // Without a restricting node the tree may follow the list again, and the old row gets its
    // focus back quietly. In the other cases SelectFirstVisibleRow stops the tree from following,
    // as it would move away from the node the user chose.
    if (kind == TTreeFilterCase::NoNode || kind == TTreeFilterCase::AllRows) {
        treeSyncSuppressed_ = false;
        ShowFocusedRowWithoutSync(focused);
        productList_->ScrollToMiddle(productListModel_->index(0, ColType));
    } else {
        SelectFirstVisibleRow(focused, fillSearchEdit);
        if (kind == TTreeFilterCase::Subtree) {
            // Node is read below without a check, which relies on the subtree case being reported
            // only for an existing node. With the texts H and S and the caption C, the hint reads
            // H (S) and, on a second line, "C".
            const MainCaptions& captions = Captions();
            mainLayout_.ButtonSearchTreeNodeInZun->setToolTip(
                captions.Text(QStringLiteral("EditID1"), TextRole::TextHint) + QStringLiteral(" (") +
                captions.Text(QStringLiteral("TSettings.RB_OLS")) + QStringLiteral(")\n\"") +
                node->Data.Caption + u'"');
            mainLayout_.ButtonSearchTreeNodeInZun->show();
            // The button overlaps the tree's own child widgets and would be covered by them if it
            // were not on top.
            mainLayout_.ButtonSearchTreeNodeInZun->raise();
        }
    }
    // Comes after every focus change above, since each of them may have scrolled the columns.
    productList_->horizontalScrollBar()->setValue(horizontal);
    ShowResultCount();
}

void TMainForm::ShowFocusedRowWithoutSync(TProductNode* node) {
    // An accessory row, which has a parent, or a row the filter has hidden is not focused again;
    // the list then stays without a focused row.
    if (!node || node->Parent || !node->Visible)
        return;
    // The row was focused before the filter; focusing it again moves nothing else.
    const bool restoring = restoringListFocus_;
    // While this is set, ProductListFocusChanged returns at once and the tree stays put. The
    // former value is put back afterwards, so a call made while the flag was already set does not
    // clear it too early.
    restoringListFocus_ = true;
    productList_->selectionModel()->setCurrentIndex(productListModel_->IndexOf(node, ColType),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    restoringListFocus_ = restoring;
}

void TMainForm::SelectFirstVisibleResult(bool fillSearchEdit) {
    SelectFirstVisibleRow(productList_->FocusedNode(), fillSearchEdit);
}

// Keeps the focused row if it is still visible, otherwise takes the first row shown, and brings
// the search field, splitter and details in line with it.
void TMainForm::SelectFirstVisibleRow(TProductNode* focused, bool fillSearchEdit) {
    // With no products loaded nothing changes, not even the flag that stops the tree from
    // following.
    if (productListModel_->TotalCount() == 0)
        return;
    // Must be set before the selection changes below, because a focus change reported by the list
    // would otherwise move the tree's selection.
    treeSyncSuppressed_ = true;
    QItemSelectionModel* selection = productList_->selectionModel();
    selection->clearSelection();
    // An accessory row counts as visible only with its article expanded, which a new filter
    // never leaves; a hidden row is not visible either.
    TProductNode* row = focused && !focused->Parent && focused->Visible
                            ? focused
                            : productListModel_->Node(productListModel_->index(0, ColType));
    // Every row is filtered out: the list loses its current row, while the search field and the
    // details keep what they show.
    if (!row) {
        selection->clearCurrentIndex();
        return;
    }
    const QModelIndex index = productListModel_->IndexOf(row, ColType);
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    productList_->ScrollToMiddle(index);
    if (fillSearchEdit)
        editID1_->setText(row->Data.TypeCode);
    LeaveMultiSelection();
    SetTopSplitterMinSize();
    // The details show what they can; a failure there leaves the list as it is.
    if (ShowProductDetailsHook) {
        try {
            ShowProductDetailsHook(false);
        } catch (const std::exception&) {
        }
    }
}

void TMainForm::ProductListFocusChanged() {
    // The tree follows the focused row unless the list shows a tree node's products.
    if (treeSyncSuppressed_ || restoringListFocus_ || productTree_->isHidden())
        return;
    // Cleared before the checks, so a row without a place in the tree leaves no node marked
    // instead of the previous row's node.
    productTree_->clearSelection();
    const TProductNode* row = productList_->FocusedNode();
    if (!row || row->Data.TreeIds[0] <= 0)
        return;
    const QModelIndex index =
        productTreeModel_->IndexOf(productTreeNodes_.FindTreeNodeById(row->Data.TreeIds[0]));
    if (!index.isValid())
        return;
    productTree_->scrollTo(index);
    // The node is only selected, not made current. The current node is what RunTreeFilter filters
    // by, so following a row in the list does not by itself choose a new filter.
    productTree_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
}

void TMainForm::ProductTreeNodeClick(const QModelIndex& index, bool onExpandButton) {
    // Runs before the index is checked, so a click beside the nodes also hides the button and
    // drops its picture.
    if (auto* tovrane = findChild<QAbstractButton*>(QStringLiteral("BtnTovrane"))) {
        tovrane->hide();
        tovrane->setIcon(QIcon());
    }
    if (!index.isValid())
        return;
    // A click on the expand button only makes the node current here; a click elsewhere on the node
    // opens or closes it. Both then filter the list.
    if (onExpandButton)
        productTree_->setCurrentIndex(index);
    else
        productTree_->setExpanded(index, !productTree_->isExpanded(index));
    FilterListByTreeNode(false, true);
}

// Every key released in the tree filters the list again, not just Return, which lets the list
// follow the arrow keys. Return opens a node but does not close it.
void TMainForm::ProductTreeKeyUp(int key) {
    const QModelIndex focused = productTree_->currentIndex();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && focused.isValid())
        productTree_->expand(focused);
    // The focus is kept, as the node from HotIndex() would otherwise replace the one reached by
    // key.
    FilterListByTreeNode(true, true);
}

void TMainForm::BtnFilterCoreRangeClick() {
    listFilters_.BtnFilterCoreRange->SetDown(!listFilters_.BtnFilterCoreRange->Down());
    FilterListByTreeNode(false, true);
}

// Numbers run from 1 to ProductFilterCount, so number 1 is the button at index 0; any other number
// is ignored.
void TMainForm::BtnFilterProductListClick(int number) {
    if (number < 1 || number > ProductFilterCount)
        return;
    TrkGlassButton* button = listFilters_.BtnFilterProductList[size_t(number - 1)];
    button->SetDown(!button->Down());
    FilterListByTreeNode(false, true);
}

void TMainForm::BtnFilterByAddSearchKeyClick() {
    listFilters_.BtnFilterByAddSearchKey->SetDown(!listFilters_.BtnFilterByAddSearchKey->Down());
    FilterListByTreeNode(false, true);
}

void TMainForm::ColumnFilterImageClick(TColumnFilterControls& filter) {
    // Switched on, the filter's edit takes the focus and its text applies; switched off, the
    // rows it hid come back.
    const bool on = !filter.IsOn();
    filter.SetOn(on);
    if (on) {
        filter.Edit->setFocus();
        // This pass runs with narrow set. Switching off uses a pass without it, because rows
        // hidden until now have to be considered again.
        FilterChange();
    } else {
        FilterListByTreeNode(false, true);
    }
    LayoutFilterButtons();
}

void TMainForm::ImageFilterTypeClick() {
    ColumnFilterImageClick(listFilters_.Type);
}

void TMainForm::ImageFilterDesignationClick() {
    ColumnFilterImageClick(listFilters_.Designation);
}

// Takes 1 to 9, as the connections in BuildTreeAndLayout pass them, and ignores other numbers.
void TMainForm::FilterAddInfoClick(int number) {
    if (number >= 1 && number <= 9)
        ColumnFilterImageClick(listFilters_.AddInfo[size_t(number - 1)]);
}

// Shows the rows without touching buttons or column filters, so the next RunTreeFilter applies
// again whatever is still switched on.
void TMainForm::ShowAllRows() {
    // Applying the visibility resets the model, which loses the focused row; when nothing is
    // hidden that is avoided.
    if (productListModel_->VisibleCount() != productListModel_->TotalCount()) {
        for (auto& row : products_.Rows())
            row->Visible = true;
        productListModel_->ApplyVisibility();
    }
    // The list no longer stands for one tree node, so the tree may follow its focused row again.
    treeSyncSuppressed_ = false;
    ShowResultCount();
}

// Only the buttons change. The rows stay as they are until the caller filters or calls
// ShowAllRows.
void TMainForm::FilterButtonsUp() {
    listFilters_.BtnFilterCoreRange->SetDown(false);
    for (TrkGlassButton* button : listFilters_.BtnFilterProductList)
        button->SetDown(false);
}

// Each filter that is on is switched off through its click handler, which filters the list every
// time: with three on, three passes run.
void TMainForm::ColumnFiltersOff() {
    if (listFilters_.Type.IsOn())
        ImageFilterTypeClick();
    if (listFilters_.Designation.IsOn())
        ImageFilterDesignationClick();
    for (int i = 1; i <= 9; ++i)
        if (listFilters_.AddInfo[size_t(i - 1)].IsOn())
            FilterAddInfoClick(i);
    // Lifted without a filter pass of its own, unlike the column filters above.
    listFilters_.BtnFilterByAddSearchKey->SetDown(false);
}

// ==== Layout ====================================================================================

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

int TMainForm::GetScrollBarWidth() const {
    return std::max(0, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

void TMainForm::FormResize() {
    // Resize events can arrive while the window is still being built, before the tree and the
    // panels used below exist.
    if (startingUp_ || !productTree_)
        return;
    LayoutPhotoPanel();
    PlaceTreeSearchButton();
    mainLayout_.ButtonCADPreview->setText(QStringLiteral("►\n3D\n►"));
    LayoutXLengthPanel();
    LayoutOutdatedPanel();
    LayoutFilterButtons();
    if (FormResizeHook)
        FormResizeHook();
}

void TMainForm::PlaceTreeSearchButton() {
    // At the tree's top right, clear of its scroll bar.
    QToolButton* button = mainLayout_.ButtonSearchTreeNodeInZun;
    // Room for the scroll bar is kept even when none is shown, so the button does not jump. With a
    // tree 220 wide, a button of 22 and a scroll bar of 17, it stands at 181.
    button->move(productTree_->width() - button->width() - GetScrollBarWidth(), 0);
}

void TMainForm::LayoutPhotoPanel() {
    const TMainLayout& ui = mainLayout_;
    // Without a picture the panel keeps the width it had.
    const QPixmap photo = ui.Image_SI0->pixmap();
    if (!photo.isNull() && photo.height() > 0) {
        const int maxPhotoWidth =
            settingsStore_
                ? settingsStore_->ReadInteger(QStringLiteral("MaxPhotoWidth"), DefaultMaxPhotoWidth)
                : DefaultMaxPhotoWidth;
        // isHidden tells whether the widget itself was hidden, so the widths also count before the
        // window is on screen. A picture of 200 by 150 in a panel 120 high becomes 160 wide; with
        // the symbol's 50 and the preview button's 26 the panel gets 236.
        const int symbol = ui.Image_SYM->isHidden() ? 0 : ui.Image_SYM->width();
        const int preview = ui.ButtonCADPreview->isHidden() ? 0 : ui.ButtonCADPreview->width();
        // As wide as the picture at the panel's height, but never wider than "MaxPhotoWidth".
        const int width = photo.width() > maxPhotoWidth
                              ? maxPhotoWidth + symbol
                              : qRound(double(photo.width()) * ui.PanelTopRight->height() / photo.height()) +
                                    preview + symbol;
        ui.PanelTopRight->setFixedWidth(width);
    }
    // A result list squeezed below 15 pixels takes them from the integrated parts list.
    if (productList_->height() < ShortListHeight && !ui.PanelPartsList->isHidden()) {
        QList<int> sizes = ui.SplitterPartsList->sizes();
        // The parts list must have more than 15 to give. Sizes of 5 and 200 become 20 and 185, so
        // the total stays the same.
        if (sizes.size() == 2 && sizes[1] > ShortListHeight) {
            sizes[0] += ShortListHeight;
            sizes[1] -= ShortListHeight;
            ui.SplitterPartsList->setSizes(sizes);
        }
    }
}

// The widgets are found by name, and if one is missing nothing happens. The panel ends right after
// the unit: an edit at 40 that is 60 wide, with a unit of 20, gives 120.
void TMainForm::LayoutXLengthPanel() {
    auto* panel = findChild<QWidget*>(QStringLiteral("Panel_XLength"));
    auto* edit = findChild<QWidget*>(QStringLiteral("Edit_X"));
    auto* unit = findChild<QWidget*>(QStringLiteral("LabelX2"));
    if (panel && edit && unit && !panel->isHidden())
        panel->setFixedWidth(edit->x() + edit->width() + unit->width());
}

void TMainForm::LayoutOutdatedPanel() {
    auto* panel = findChild<QWidget*>(QStringLiteral("PanelOutdatedProducts"));
    // What the photo leaves free, less a gap of 20: 600 and a photo of 200 give 380. A window too
    // narrow gives 0, as a negative width is not valid.
    if (panel && !panel->isHidden())
        panel->setFixedWidth(
            std::max(0, mainLayout_.PanelSubTop->width() - mainLayout_.Image_SI0->width() - 20));
}

void TMainForm::LayoutFilterButtons() {
    // A null button means that CreateListFilterControls has not run yet; header and resize signals
    // may come before that.
    if (!listFilters_.BtnFilterCoreRange)
        return;
    LayoutListFilterControls(listFilters_, *productList_, productList_->header()->height(), AddInfoShown());
}

void TMainForm::SetTopSplitterMinSize() {
    // The size hint is used because the field may not have been laid out yet. A hint of 24 raises
    // the least height from 132 to 156, and hiding the field brings it back to 132 at the next
    // call.
    const int second = editID2_->isHidden() ? 0 : editID2_->sizeHint().height();
    mainLayout_.PanelTop->setMinimumHeight(TopPanelMinimum + second);
}

} // namespace zembrix
