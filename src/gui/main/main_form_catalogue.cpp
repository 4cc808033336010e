// The main window's part in the catalogue and the result list: loading the columns at
// creation and first activation, building the rows, and the handlers of `ProductList`.
#include "core/catalogue/product_regions.h"
#include "core/catalogue/result_list_model.h"
#include "core/platform/wait_cursor.h"
#include "core/settings/value_table.h"
#include "gui/main/main_form.h"
#include "gui/main/result_list_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace zembrix {

namespace {
// Default widths of columns 0 to 4 ("ColWidth0" to "ColWidth4").
constexpr int DefaultColumnWidths[5] = {6, 175, 80, 180, 30};
} // namespace

// Builds the area from top to bottom and joins its signals, but loads no rows and reads no
// settings: ReadResultListWidths, BuildProductList and ApplyResultListLayout do that and need the
// widgets made here. The widgets hang below clientPanel_ and are destroyed with it, so the members
// are plain pointers.
void TMainForm::BuildResultListArea() {
    // The language switch relabels every row in one batch.
    languageHooks_.RelabelResultRows = [this](int designationColumn) { RelabelProductList(designationColumn); };

    // The cast is unchecked: clientPanel_ must already carry a QVBoxLayout when this runs.
    auto* layout = static_cast<QVBoxLayout*>(clientPanel_->layout());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    // The search field: ident code 1 and, for two-line ident codes, ident code 2.
    panelInput_ = new QWidget(clientPanel_);
    panelInput_->setObjectName(QStringLiteral("PanelInput"));
    auto* inputLayout = new QHBoxLayout(panelInput_);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    editID1_ = new QLineEdit(panelInput_);
    editID1_->setObjectName(QStringLiteral("EditID1"));
    editID1_->setClearButtonEnabled(true);
    QFont editFont = editID1_->font();
    editFont.setPointSize(editFont.pointSize() + 3);
    editID1_->setFont(editFont);
    editID2_ = new QLineEdit(panelInput_);
    editID2_->setObjectName(QStringLiteral("EditID2"));
    editID2_->setFont(editFont);
    // Stays hidden until ProductListClick meets a type with a second ident code.
    editID2_->hide();
    inputLayout->addWidget(editID1_, 2);
    inputLayout->addWidget(editID2_, 1);
    layout->addWidget(panelInput_);

    // The multi-selection view, shown in place of the search field.
    panelMultiSelect_ = new QWidget(clientPanel_);
    panelMultiSelect_->setObjectName(QStringLiteral("PanelMultiSelect"));
    auto* multiLayout = new QVBoxLayout(panelMultiSelect_);
    multiLayout->setContentsMargins(0, 0, 0, 0);
    labelMultiSelect_ = new QLabel(panelMultiSelect_);
    labelMultiSelect_->setObjectName(QStringLiteral("LabelMultiSelect"));
    listBoxMultiSelect_ = new QListWidget(panelMultiSelect_);
    listBoxMultiSelect_->setObjectName(QStringLiteral("ListBoxMultiSelect"));
    listBoxMultiSelect_->setSelectionMode(QAbstractItemView::NoSelection); // it only shows the selection
    listBoxMultiSelect_->setMaximumHeight(160);
    multiLayout->addWidget(labelMultiSelect_);
    multiLayout->addWidget(listBoxMultiSelect_);
    panelMultiSelect_->hide();
    layout->addWidget(panelMultiSelect_);

    // The result list.
    productListModel_ = new TProductListModel(this);
    productList_ = new TProductListView(clientPanel_);
    productList_->setModel(productListModel_);
    // The nine additional columns start hidden; BuildProductList shows those whose addInfo_ entry
    // is marked as shown.
    for (int column = ColAddInfo1; column < ColAddInfo1 + 9; ++column)
        productList_->setColumnHidden(column, true);
    productList_->setColumnHidden(ColSymbol, true);
    layout->addWidget(productList_, 1);

    // Below the list: the counter, auto-fit and the zoom.
    auto* bar = new QWidget(clientPanel_);
    bar->setObjectName(QStringLiteral("PanelListBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    noOfItemsInProductList_ = new QLabel(bar);
    noOfItemsInProductList_->setObjectName(QStringLiteral("NoOfItemsInProductList"));
    auto* autoFit = new QToolButton(bar);
    autoFit->setObjectName(QStringLiteral("ButtonAutoFitProductList"));
    autoFit->setText(QStringLiteral("↔"));
    autoFit->setToolTip(QStringLiteral("AutoFit column width"));
    auto* zoomMinus = new QToolButton(bar);
    zoomMinus->setObjectName(QStringLiteral("ButtonZoomMinus"));
    zoomMinus->setText(QStringLiteral("−"));
    trackBarZoom_ = new QSlider(Qt::Horizontal, bar);
    trackBarZoom_->setObjectName(QStringLiteral("TrackBarZoom"));
    trackBarZoom_->setRange(ZoomMinimum, ZoomMaximum);
    // Set before valueChanged is connected below, so TrackBarZoomChange doesn't run while the
    // window is still being built. The label therefore gets its first text from its constructor.
    trackBarZoom_->setValue(ZoomDefault);
    trackBarZoom_->setFixedWidth(120);
    auto* zoomPlus = new QToolButton(bar);
    zoomPlus->setObjectName(QStringLiteral("ButtonZoomPlus"));
    zoomPlus->setText(QStringLiteral("+"));
    labelZoom_ = new QLabel(ZoomLabelText(ZoomDefault), bar);
    labelZoom_->setObjectName(QStringLiteral("LabelZoom"));
    labelZoom_->setMinimumWidth(40);
    barLayout->addWidget(noOfItemsInProductList_);
    barLayout->addStretch(1);
    barLayout->addWidget(autoFit);
    barLayout->addWidget(zoomMinus);
    barLayout->addWidget(trackBarZoom_);
    barLayout->addWidget(zoomPlus);
    barLayout->addWidget(labelZoom_);
    layout->addWidget(bar);

    // Not added to the layout: it takes no room in the column and appears at the height of the
    // header click.
    panelHintColorCodes_ = new TColourLegend(clientPanel_);

    connect(productList_, &TProductListView::ListClicked, this, &TMainForm::ProductListClick);
    // A click on the expand button only opens or closes a branch. The flag makes ProductListClick
    // pass over one click, so that the details aren't loaded for it.
    connect(productList_, &TProductListView::ExpandButtonClicked, this,
            [this] { skipNextListClick_ = true; });
    connect(productList_, &TProductListView::FocusedRowChanged, this, [this] {
        // A new focused row drops a skip still pending, so it can't swallow the click on another
        // row.
        skipNextListClick_ = false;
        if (ProductListFocusChangedHook)
            ProductListFocusChangedHook();
    });
    // Typing in the list starts a new search: the character replaces the old text, and end(false)
    // puts the cursor behind it without selecting it, so the next character is appended instead of
    // overwriting the first.
    connect(productList_, &TProductListView::PrintableKeyTyped, this, [this](QChar character) {
        editID1_->setFocus();
        editID1_->setText(QString(character));
        editID1_->end(false);
    });
    connect(productList_, &TProductListView::TabPressed, this, [this] {
        editID1_->setFocus();
        editID1_->selectAll();
    });
    // Only the sign of the step counts; a step of 3 still moves the zoom by one.
    connect(productList_, &TProductListView::ZoomStepRequested, this,
            [this](int step) { step > 0 ? ButtonZoomPlusClick() : ButtonZoomMinusClick(); });
    connect(productList_, &TProductListView::HeaderClicked, this, [this](int column, QPoint globalPos) {
        if (column == ColColourCode)
            panelHintColorCodes_->ShowAt(globalPos.y());
        else
            panelHintColorCodes_->hide();
    });
    // The hook is tested at each signal, so it may be set after this method has run, or not at
    // all.
    connect(productList_, &TProductListView::RowExpanding, this, [this](TProductNode* node) {
        if (ProductListExpandingHook)
            ProductListExpandingHook(node);
    });
    connect(trackBarZoom_, &QSlider::valueChanged, this, &TMainForm::TrackBarZoomChange);
    connect(zoomPlus, &QToolButton::clicked, this, &TMainForm::ButtonZoomPlusClick);
    connect(zoomMinus, &QToolButton::clicked, this, &TMainForm::ButtonZoomMinusClick);
    connect(autoFit, &QToolButton::clicked, this, &TMainForm::MNUAutoFitColumnWidthProductListClick);
}

// First of two loading stages; LoadRemainingCatalogueColumns completes the same catalogue_. Both
// choose the folder by the same rule, an empty catalogueFolder_ meaning the embedded one, and must
// keep doing so, or the columns would come from different catalogues.
void TMainForm::LoadStartCatalogueColumns() {
    const WaitCursor wait;
    catalogue_.LoadStartColumns(
        TCatalogueFolder(catalogueFolder_.isEmpty() ? EmbeddedCatalogueFolder() : catalogueFolder_));
}

// Covers the five fixed columns only, with the table above as fallback: without a stored
// "ColWidth1", column 1 becomes 175 wide. The key numbers are logical columns, so moving a column
// doesn't change its key.
void TMainForm::ReadResultListWidths() {
    const SettingsStore& store = *settingsStore_;
    for (int column = 0; column < 5; ++column)
        productList_->setColumnWidth(
            column, store.ReadInteger(QStringLiteral("ColWidth%1").arg(column), DefaultColumnWidths[column]));
}

void TMainForm::LoadRemainingCatalogueColumns() {
    const WaitCursor wait;
    catalogue_.LoadRemainingColumns(
        TCatalogueFolder(catalogueFolder_.isEmpty() ? EmbeddedCatalogueFolder() : catalogueFolder_));
}

// Gathers settings, language and customer data into one set of inputs, builds products_ from the
// catalogue and hands the result to the model. Column visibility, sorting and the counter follow,
// since they depend on the new rows.
void TMainForm::BuildProductList() {
    const WaitCursor wait;
    const SettingsStore& store = *settingsStore_;
    const TCatalogueInputs chosen = CatalogueInputs();
    TProductListInputs inputs;
    inputs.Range = TProductRange(ReadProductRange(store, chosen.DefaultProductRange));
    inputs.RegionIndex = chosen.RegionIndex;
    inputs.DesignationBlock = chosen.DesignationBlock;
    inputs.ShowOutdatedProducts = ReadOutdatedProducts(store, chosen.IsInternalUser);
    // A pointer to the member, not a copy; null tells the build that there is no such archive.
    inputs.CatalogPdfList = archives_.HasCatArchive ? &archives_.CatalogPdfList : nullptr;
    // The customer's lists are needed only for the build and released with it.
    inputs.Customer = std::move(customerData_);
    // A moved-from object has no dependable content, so it is replaced by an empty one. Another
    // build has customer lists only if customerData_ has been filled again before it.
    customerData_ = TCustomerDataHooks();
    // Additional information from the customer's data takes precedence; addInfo_ steps in only
    // when that is missing and at least one of its columns is shown.
    if (addInfo_.AnyShown() && !inputs.Customer.AddInfo)
        inputs.Customer.AddInfo = &addInfo_;

    // The model must let go of products_ before Build changes the rows, and gets it back only when
    // they are complete.
    productListModel_->SetProductList(nullptr); // the old rows go with the build
    products_.Build(catalogue_, inputs);
    TResultListState& state = productListModel_->State();
    state.AddInfo = &addInfo_;
    for (size_t n = 0; n < state.ProductFilters.size(); ++n)
        if (inputs.Customer.ProductFilters[n])
            state.ProductFilters[n].Loaded = true; // a filter with members has its button
    productListModel_->SetProductList(&products_);
    productList_->SetPictureArchive(&archives_.Pic, archives_.HasPicArchive);
    for (int n = 0; n < 9; ++n)
        productList_->setColumnHidden(ColAddInfo1 + n, !addInfo_.Columns[size_t(n)].Shown);
    panelHintColorCodes_->SetOutdatedShown(products_.OutdatedShown());
    productList_->sortByColumn(ColType, Qt::AscendingOrder);
    ShowResultCount();
}

// Call it after BuildResultListArea. The stored zoom is clamped first, so a value outside the
// slider's range can't reach the fonts and row heights.
void TMainForm::ApplyResultListLayout() {
    const SettingsStore& store = *settingsStore_;
    const int zoom =
        std::clamp(store.ReadInteger(QStringLiteral("ZoomFactor"), ZoomDefault), ZoomMinimum, ZoomMaximum);
    {
        // The handler is called directly below because the slider sends no signal when the stored
        // zoom equals its present value. The blocker keeps it from running twice when the value
        // does change.
        const QSignalBlocker blocker(trackBarZoom_);
        trackBarZoom_->setValue(zoom);
    }
    TrackBarZoomChange(zoom);

    // Column positions, then the symbol column beside the colour code.
    const QList<int> order = ReadColumnOrder(store, ResultColumnCount);
    QHeaderView* header = productList_->header();
    // Places are filled from the left, and the present place is looked up anew because each move
    // shifts other columns. With order 2, 0, 1, column 2 moves from place 2 to 0; columns 0 and 1
    // then already stand at 1 and 2.
    for (int visual = 0; visual < order.size(); ++visual)
        header->moveSection(header->visualIndex(order[visual]), visual);
}

void TMainForm::SaveResultListSettings() {
    SettingsStore& store = *settingsStore_;
    store.WriteInteger(QStringLiteral("ZoomFactor"), trackBarZoom_->value());
    for (int column = 0; column < 5; ++column)
        store.WriteInteger(QStringLiteral("ColWidth%1").arg(column), productList_->columnWidth(column));
    // Hidden columns are left out: Qt reports their width as 0, which would overwrite the width
    // stored when they were last shown.
    for (int n = 0; n < 9; ++n)
        if (addInfo_.Columns[size_t(n)].Shown)
            store.WriteInteger(QStringLiteral("ColWidth%1").arg(ColAddInfo1 + n),
                               productList_->columnWidth(ColAddInfo1 + n));
    // Stored by logical column, the reverse of the list used in ApplyResultListLayout: the order
    // 2, 0, 1 is written as ColPos0 = 1, ColPos1 = 2, ColPos2 = 0.
    for (int column = 0; column < ResultColumnCount; ++column)
        store.WriteInteger(QStringLiteral("ColPos%1").arg(column),
                           productList_->header()->visualIndex(column));
}

// The values are matched by position, so their order must follow the declaration of
// TCatalogueInputs.
TCatalogueInputs TMainForm::CatalogueInputs() const {
    const LanguageFields& fields = language_.Fields;
    return TCatalogueInputs{fields.RegionIndex, defaultProductRange_, fields.DesignationColumn, fields.CaptionColumn,
                            IsInternalUser()};
}

// The rows get their new texts first, then the model refreshes; the other way round the list would
// show the old language.
void TMainForm::RelabelProductList(int block) {
    products_.RelabelDesignations(catalogue_, block);
    productListModel_->RefreshTexts();
}

void TMainForm::ClearIdentEdits() {
    editID1_->clear();
    editID2_->clear();
}

// Several selected rows show the summary in place of the search field; a single product fills the
// ident codes and loads the details; a single group row leaves both as they are and just brings
// the search field back.
void TMainForm::ProductListClick() {
    if (skipNextListClick_) {
        skipNextListClick_ = false;
        return;
    }
    productList_->HideHoverPhoto();
    if (!productList_->currentIndex().isValid())
        return;

    bool multiSelection = false;
    const std::vector<const TProductNodeData*> selected = productList_->SelectedRows();
    if (selected.size() > 1) {
        const TSelectionSummary summary = SummarizeSelection(selected, &addInfo_);
        listBoxMultiSelect_->clear();
        listBoxMultiSelect_->addItems(summary.Lines);
        labelMultiSelect_->setText(QString::number(summary.Count) + u' ' + SelectedText);
        // With a count of 0 the search field stays, even though several rows are selected.
        multiSelection = summary.Count > 0;
        listBoxMultiSelect_->setVisible(multiSelection);
    } else if (selected.size() == 1 && !selected.front()->IsGroupRow) {
        // Both fields are emptied first, or a type without a separator would keep the second code
        // of the previous product.
        ClearIdentEdits();
        const QString& type = selected.front()->TypeCode;
        const qsizetype bar = type.indexOf(QStringLiteral(" | "));
        if (bar >= 0) {
            editID1_->setText(type.left(bar));
            // The separator is three characters long: in "AB12 | CD34" it starts at 4, so the
            // first field gets "AB12" and the second the text from 7, "CD34".
            editID2_->setText(type.mid(bar + 3));
        } else {
            editID1_->setText(type);
        }
        editID2_->setVisible(!editID2_->text().isEmpty());
        ShowProductDetails(false);
    }
    panelMultiSelect_->setVisible(multiSelection);
    panelInput_->setVisible(!multiSelection);
    SetTopSplitterMinSize(); // one or two ident-code edits
}

// Single place where a zoom takes effect, reached from the slider's signal and from
// ApplyResultListLayout. The list, the column widths, the tree and the filters follow the same
// position.
void TMainForm::TrackBarZoomChange(int position) {
    // The row height comes from the tree's font, one point smaller than the list's.
    QFont treeFont = productList_->font();
    // Qt accepts only point sizes above 0, hence the lower limit of 1; position 10 gives 9.
    treeFont.setPointSize(std::max(1, position - 1));
    const int rowHeight = ZoomRowHeight(QFontMetrics(treeFont).height());
    productList_->ApplyZoom(position, rowHeight);
    labelZoom_->setText(ZoomLabelText(position));

    // Widths change by the difference from the previous zoom, so widths the user has dragged keep
    // their proportions to each other roughly and aren't reset. previousZoom_ may therefore be
    // updated only after this step.
    const int widening = ZoomWidening(previousZoom_, position);
    if (widening != 0)
        for (int column = ColType; column < ColSymbol; ++column)
            if (column <= ColPackingUnit || !productList_->isColumnHidden(column))
                productList_->setColumnWidth(column, productList_->columnWidth(column) + widening);
    previousZoom_ = position;
    // The new row height shifts the rows, so the current one is brought back into view.
    productList_->ScrollToMiddle(productList_->currentIndex());
    ApplyTreeAndFilterZoom(position, rowHeight);
}

// Moves only the slider, whose signal does the rest. At the end of the range the slider keeps its
// value and nothing runs.
void TMainForm::ButtonZoomPlusClick() {
    trackBarZoom_->setValue(trackBarZoom_->value() + 1);
}

void TMainForm::ButtonZoomMinusClick() {
    trackBarZoom_->setValue(trackBarZoom_->value() - 1);
}

void TMainForm::MNUAutoFitColumnWidthProductListClick() {
    productList_->AutoFitColumns(0);
}

// Reads the model as it stands, visible rows before total, as in "120/4500"; call it after the
// rows have changed.
void TMainForm::ShowResultCount() {
    noOfItemsInProductList_->setText(
        QStringLiteral("%1/%2").arg(productListModel_->VisibleCount()).arg(productListModel_->TotalCount()));
}

} // namespace zembrix
