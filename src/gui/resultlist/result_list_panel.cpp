/*
 * Builds the result list with its header filters, zoom bar and colour legend, and turns user
 * actions on them into program state and signals. The rows come from the list model in `state_`
 * and the selection from `shown_`, so both must outlive the panel. A filter handler first changes
 * its button or edit, then copies the whole filter state into `state_.ListFilters`, and then
 * signals, so that a receiver finds the new filters in place. ShowBuiltRows belongs after the
 * customer files are loaded, because it takes the shown columns, captions and filter buttons from
 * them. Zoom, column widths and column order are read from the settings at start-up and written
 * back by SaveSettings.
 */
#include "gui/resultlist/result_list_panel.h"

#include "core/catalogue/result_list_model.h"
#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "gui/controls/glass_button.h"
#include "gui/resultlist/result_list_view.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zembrix {

namespace {
// The widths of columns 0 to 4.
constexpr SettingKey<int> ColumnWidths[5] = {Setting::ColWidth0, Setting::ColWidth1, Setting::ColWidth2,
                                             Setting::ColWidth3, Setting::ColWidth4};
} // namespace

ResultListPanel::ResultListPanel(ProgramState& state, ShownProduct& shown, QWidget* parent)
    : QWidget(parent), state_(state), shown_(shown) {
    setObjectName(QStringLiteral("PanelProductList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    list_ = new TProductListView(this);
    list_->setModel(&state_.ListModel);
    // This has to follow setModel: Qt gives the view a fresh selection model whenever its model is
    // set, and it accepts only a selection model that works on the view's own model.
    list_->setSelectionModel(&shown_.Selection());
    // The nine additional-information columns and the symbol column start hidden. ShowBuiltRows
    // later shows those of the nine that the customer's file asks for.
    for (int column = ColAddInfo1; column < ColAddInfo1 + 9; ++column)
        list_->setColumnHidden(column, true);
    list_->setColumnHidden(ColSymbol, true);
    layout->addWidget(list_, 1);
    filters_ = CreateListFilterControls(list_);

    // Below the list: auto-fit and the zoom.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelListBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto* autoFit = new QToolButton(bar);
    autoFit->setObjectName(QStringLiteral("ButtonAutoFitProductList"));
    autoFit->setText(QStringLiteral("↔"));
    autoFit->setToolTip(QStringLiteral("AutoFit column width"));
    auto* zoomMinus = new QToolButton(bar);
    zoomMinus->setObjectName(QStringLiteral("ButtonZoomMinus"));
    zoomMinus->setText(QStringLiteral("−"));
    trackBarZoom_ = new QSlider(Qt::Horizontal, bar);
    trackBarZoom_->setObjectName(QStringLiteral("TrackBarZoom"));
    // The range comes before the value because a slider clamps its value to the range it has at
    // that moment. Both are set before valueChanged is connected below, so building the bar does
    // not run the zoom handler.
    trackBarZoom_->setRange(ZoomMinimum, ZoomMaximum);
    trackBarZoom_->setValue(ZoomDefault);
    trackBarZoom_->setFixedWidth(120);
    auto* zoomPlus = new QToolButton(bar);
    zoomPlus->setObjectName(QStringLiteral("ButtonZoomPlus"));
    zoomPlus->setText(QStringLiteral("+"));
    labelZoom_ = new QLabel(ZoomLabelText(ZoomDefault), bar);
    labelZoom_->setObjectName(QStringLiteral("LabelZoom"));
    labelZoom_->setMinimumWidth(40);
    barLayout->addStretch(1);
    barLayout->addWidget(autoFit);
    barLayout->addWidget(zoomMinus);
    barLayout->addWidget(trackBarZoom_);
    barLayout->addWidget(zoomPlus);
    barLayout->addWidget(labelZoom_);
    layout->addWidget(bar);

    // The legend is a child of the panel but in no layout: it floats, shown at the height of a
    // click on the colour-code header and hidden by a click on another header.
    legend_ = new TColourLegend(this);

    // The list.
    connect(list_, &TProductListView::ListClicked, this, &ResultListPanel::ProductListClick);
    // A click on an expand button also arrives as a list click, which must not count as choosing a
    // product. The flag makes ProductListClick swallow one click; a change of the focused row
    // clears it, so that a leftover flag cannot swallow a genuine click on another row.
    connect(list_, &TProductListView::ExpandButtonClicked, this, [this] { skipNextListClick_ = true; });
    connect(&shown_, &ShownProduct::FocusedRowChanged, this, [this] { skipNextListClick_ = false; });
    connect(&shown_, &ShownProduct::ScrollRequested, this, &ResultListPanel::ScrollToMiddle);
    connect(list_, &TProductListView::PrintableKeyTyped, this, &ResultListPanel::SearchFieldTyped);
    connect(list_, &TProductListView::TabPressed, this, &ResultListPanel::SearchFieldFocusRequested);
    connect(list_, &TProductListView::ZoomStepRequested, this,
            [this](int step) { step > 0 ? ButtonZoomPlusClick() : ButtonZoomMinusClick(); });
    connect(list_, &TProductListView::HeaderClicked, this, [this](int column, QPoint globalPos) {
        if (column == ColColourCode)
            legend_->ShowAt(globalPos.y());
        else
            legend_->hide();
    });
    // The hook is tested each time a row expands, not once here, so it may be set or cleared after
    // the panel is built.
    connect(list_, &TProductListView::RowExpanding, this, [this](TProductNode* node) {
        if (state_.Hooks.ProductListExpanding)
            state_.Hooks.ProductListExpanding(node);
    });
    // A filter shows its rows in one model reset, which would move the columns sideways to the
    // focused cell: they stay where they are.
    connect(&state_.ListModel, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { horizontalBeforeReset_ = list_->horizontalScrollBar()->value(); });
    // Qt runs slots in the order they were connected. The view connected its own reset in setModel
    // above, so this one puts the scroll position back after the view has reset itself.
    connect(&state_.ListModel, &QAbstractItemModel::modelReset, this,
            [this] { list_->horizontalScrollBar()->setValue(horizontalBeforeReset_); });

    // The bar.
    connect(trackBarZoom_, &QSlider::valueChanged, this, &ResultListPanel::TrackBarZoomChange);
    connect(zoomPlus, &QToolButton::clicked, this, &ResultListPanel::ButtonZoomPlusClick);
    connect(zoomMinus, &QToolButton::clicked, this, &ResultListPanel::ButtonZoomMinusClick);
    connect(autoFit, &QToolButton::clicked, this, &ResultListPanel::MNUAutoFitColumnWidthProductListClick);

    // The filters.
    connect(filters_.BtnFilterCoreRange, &TrkGlassButton::OnClick, this,
            &ResultListPanel::BtnFilterCoreRangeClick);
    for (int n = 1; n <= ProductFilterCount; ++n)
        connect(filters_.BtnFilterProductList[size_t(n - 1)], &TrkGlassButton::OnClick, this,
                [this, n] { BtnFilterProductListClick(n); });
    connect(filters_.BtnFilterByAddSearchKey, &TrkGlassButton::OnClick, this,
            &ResultListPanel::BtnFilterByAddSearchKeyClick);
    for (QToolButton* image : {filters_.Type.ImageOn, filters_.Type.ImageOff})
        connect(image, &QToolButton::clicked, this, &ResultListPanel::ImageFilterTypeClick);
    for (QToolButton* image : {filters_.Designation.ImageOn, filters_.Designation.ImageOff})
        connect(image, &QToolButton::clicked, this, &ResultListPanel::ImageFilterDesignationClick);
    for (int i = 1; i <= 9; ++i) {
        const TColumnFilterControls& filter = filters_.AddInfo[size_t(i - 1)];
        for (QToolButton* image : {filter.ImageOn, filter.ImageOff})
            connect(image, &QToolButton::clicked, this, [this, i] { FilterAddInfoClick(i); });
        connect(filter.Edit, &QLineEdit::textChanged, this, &ResultListPanel::FilterTextEdited);
    }
    connect(filters_.Type.Edit, &QLineEdit::textChanged, this, &ResultListPanel::FilterTextEdited);
    connect(filters_.Designation.Edit, &QLineEdit::textChanged, this, &ResultListPanel::FilterTextEdited);

    // The filters stand over their columns whatever moves them.
    connect(list_, &TProductListView::ColumnsMoved, this, &ResultListPanel::LayoutFilterButtons);
    connect(list_->header(), &QHeaderView::sectionMoved, this, &ResultListPanel::LayoutFilterButtons);
    connect(list_->header(), &QHeaderView::geometriesChanged, this, &ResultListPanel::LayoutFilterButtons);
}

ResultListPanel::~ResultListPanel() {
    // The widgets, destroyed after this panel's own part, call none of its handlers any more.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

// ==== Start-up ================================================================================

void ResultListPanel::ReadColumnWidths() {
    const SettingsStore& store = *state_.Settings;
    // Only the five fixed columns are read here. The additional-information columns get their
    // widths in ShowAddInfoColumns, once it is known which of them are shown.
    for (int column = 0; column < 5; ++column)
        list_->setColumnWidth(column, ReadSetting(store, ColumnWidths[column]));
}

void ResultListPanel::ShowBuiltRows() {
    list_->SetPictureArchive(&state_.Archives.Pic, state_.Archives.HasPicArchive);
    // The columns are shown before ShowAddInfoColumns gives them their captions, stored widths and
    // filter panels.
    for (int n = 0; n < 9; ++n)
        list_->setColumnHidden(ColAddInfo1 + n, !state_.Customer.AddInfo.Columns[size_t(n)].Shown);
    ShowAddInfoColumns();
    // The customer-key filter belongs to the key panel: shown with the keys.
    if (state_.Customer.SearchKeyFile.Loaded) {
        filters_.BtnFilterByAddSearchKey->setToolTip(state_.Customer.SearchKeyFile.FilterHint());
        filters_.BtnFilterByAddSearchKey->show();
    }
    legend_->SetOutdatedShown(state_.Products.OutdatedShown());
    if (const TAdditionalProducts& additional = state_.Customer.AdditionalProducts; additional.Loaded)
        legend_->SetAdditionalGroups(additional.Captions, additional.FontColours, additional.BackColours);
    // This decides which product-filter buttons are visible. LayoutFilterButtons leaves no room
    // for hidden ones, so the least width of the type column depends on it.
    ShowProductFilterButtons(filters_, state_.ListModel.State().ProductFilters);
    list_->sortByColumn(StartSortColumn, Qt::AscendingOrder);
    // Published last, so that `state_.ListFilters` matches the controls from the start, before any
    // filter is touched.
    PublishFilters();
}

void ResultListPanel::ShowAddInfoColumns() {
    const SettingsStore& store = *state_.Settings;
    // Read once before the loop, so that the captions set inside the loop cannot find their way
    // into the prefix of later tooltips.
    const QString symbolHint =
        state_.ListModel.headerData(ColSymbol - 1, Qt::Horizontal, Qt::ToolTipRole).toString();
    for (int n = 0; n < 9; ++n) {
        const TAddInfoColumn& column = state_.Customer.AddInfo.Columns[size_t(n)];
        if (!column.Shown)
            continue;
        state_.ListModel.SetHeaderCaption(ColAddInfo1 + n, column.Caption, symbolHint + column.Caption);
        list_->setColumnWidth(ColAddInfo1 + n, ReadSetting(store, Setting::ColWidthAddInfo, ColAddInfo1 + n));
        // Only a file whose "ShowFilter" is true shows the column's filter panel.
        const TColumnFilterControls& filter = filters_.AddInfo[size_t(n)];
        if (column.ShowFilter && filter.Panel) {
            filter.Panel->setVisible(true);
            // The tooltip names what a click will do, not the present state: the off image, seen
            // while the filter is off, carries the check mark for switching it on, and the on
            // image carries the cross for switching it off.
            filter.ImageOff->setToolTip(QStringLiteral("\u2714 Filter by ") + column.Caption);
            filter.ImageOn->setToolTip(QStringLiteral("\u2716 Filter by ") + column.Caption);
        }
    }
}

void ResultListPanel::ApplyZoomAndColumnOrder() {
    const SettingsStore& store = *state_.Settings;
    const int zoom = std::clamp(ReadSetting(store, Setting::ZoomFactor), ZoomMinimum, ZoomMaximum);
    {
        // A slider signals only when its value changes, so a stored zoom equal to the present one
        // would never reach the handler. With the signal blocked and the handler called directly
        // below, it runs exactly once in both cases.
        const QSignalBlocker blocker(trackBarZoom_);
        trackBarZoom_->setValue(zoom);
    }
    // The handler widens or narrows the columns from the widths they have now, by the step from
    // the previous zoom. Widths set before this call are therefore changed by it, and widths set
    // after it stay as given.
    TrackBarZoomChange(zoom);
    // A part-number column the user never sized shows the longest part number whole: its
    // default width holds eight digits in a narrower font than the list may have.
    if (!store.Contains(QString::fromLatin1(Setting::ColWidth2.Info().name)))
        list_->FitPartNoColumn();

    // Column positions, then the symbol column beside the colour code.
    const QList<int> order = ReadColumnOrder(store, ResultColumnCount);
    QHeaderView* header = list_->header();
    // The places are filled from the first to the last. The column wanted next always stands at or
    // after the place being filled, so the places already filled do not move. With the order 2, 0,
    // 1 the first step takes column 2 to the front, and the other two steps find their columns in
    // place.
    for (int visual = 0; visual < order.size(); ++visual)
        header->moveSection(header->visualIndex(order[visual]), visual);
}

void ResultListPanel::SaveSettings() {
    SettingsStore& store = *state_.Settings;
    WriteSetting(store, Setting::ZoomFactor, trackBarZoom_->value());
    for (int column = 0; column < 5; ++column)
        WriteSetting(store, ColumnWidths[column], list_->columnWidth(column));
    // Hidden columns are left out because the view reports a width of 0 for them, which would
    // overwrite the stored width.
    for (int n = 0; n < 9; ++n)
        if (state_.Customer.AddInfo.Columns[size_t(n)].Shown)
            WriteSetting(store, Setting::ColWidthAddInfo, ColAddInfo1 + n,
                         list_->columnWidth(ColAddInfo1 + n));
    // Stored by column, giving its place on the screen, whereas ApplyZoomAndColumnOrder walks a
    // list by place that gives the column. Columns shown as 2, 0, 1 are stored as column 0 at
    // place 1, column 1 at place 2 and column 2 at place 0.
    for (int column = 0; column < ResultColumnCount; ++column)
        WriteSetting(store, Setting::ColPos, column, list_->header()->visualIndex(column));
}

// ==== Handlers ================================================================================

void ResultListPanel::ProductListClick() {
    if (skipNextListClick_) {
        skipNextListClick_ = false;
        return;
    }
    list_->HideHoverPhoto();
    Q_EMIT ClickStarted();
    if (!list_->currentIndex().isValid())
        return;

    // Two or more selected rows are dealt with entirely by ShowMultiSelection. What follows
    // handles a single row or none, since the current row can be valid with nothing selected.
    if (ShowMultiSelection())
        return;
    const QList<TProductNode*> selected = shown_.SelectedRowsInListOrder();
    // Only a single product row sets the ident codes and asks for details. A group row or an empty
    // selection just brings back the single-selection display.
    if (selected.size() == 1 && !selected.front()->Data.IsGroupRow) {
        Q_EMIT IdentEditsClearRequested();
        shown_.SetIdentCodesFromType(selected.front()->Data.TypeCode);
        Q_EMIT SingleSelectionShown();
        Q_EMIT ProductDetailsRequested(false);
    } else {
        Q_EMIT SingleSelectionShown();
    }
}

// Returns false without any signal when fewer than two rows are selected, leaving the display to
// the caller.
bool ResultListPanel::ShowMultiSelection() {
    std::vector<const TProductNodeData*> selected;
    for (const TProductNode* node : shown_.SelectedRowsInListOrder())
        selected.push_back(&node->Data);
    if (selected.size() < 2)
        return false;
    const TSelectionSummary summary = SummarizeSelection(selected, &state_.Customer.AddInfo);
    // The number shown comes from the summary, not from the count of selected rows, and the last
    // argument is false when it is 0. A count of 3 gives "3 ", followed by the text from
    // ShowLanguageTexts.
    Q_EMIT MultiSelectionShown(summary.Lines, summary.Count,
                               QString::number(summary.Count) + u' ' + selectedText_, summary.Count > 0);
    return true;
}

void ResultListPanel::TrackBarZoomChange(int position) {
    // The row height comes from the tree's font, one point smaller than the list's.
    QFont treeFont = list_->font();
    // A zoom of 10 gives a tree font of 9 points. The lower bound of 1 is there because Qt rejects
    // point sizes of zero or less.
    treeFont.setPointSize(std::max(1, position - 1));
    const int rowHeight = ZoomRowHeight(QFontMetrics(treeFont).height());
    list_->ApplyZoom(position, rowHeight);
    labelZoom_->setText(ZoomLabelText(position));

    // The widening follows from the step between the last handled zoom and this one, so
    // `previousZoom_` may change only after it has been worked out. Later columns are skipped
    // while hidden: their width reads as 0, and setting 0 plus the widening would replace the
    // width Qt remembers for when they are shown again.
    const int widening = ZoomWidening(previousZoom_, position);
    if (widening != 0)
        for (int column = ColType; column < ColSymbol; ++column)
            if (column <= ColPackingUnit || !list_->isColumnHidden(column))
                list_->setColumnWidth(column, list_->columnWidth(column) + widening);
    previousZoom_ = position;
    // The new row height moves the rows under the view, so the current row is brought back to the
    // middle.
    list_->ScrollToMiddle(list_->currentIndex());
    // The fonts come before the layout, because the button widths are measured from their captions
    // in the new font.
    ZoomListFilterControls(filters_, position);
    LayoutFilterButtons();
    Q_EMIT ZoomChanged(position, rowHeight);
}

// The slider clamps the value: at the end of its range a further step changes nothing, sends no
// signal and leaves the zoom alone. The same holds for the minus button.
void ResultListPanel::ButtonZoomPlusClick() {
    trackBarZoom_->setValue(trackBarZoom_->value() + 1);
}

void ResultListPanel::ButtonZoomMinusClick() {
    trackBarZoom_->setValue(trackBarZoom_->value() - 1);
}

void ResultListPanel::MNUAutoFitColumnWidthProductListClick() {
    // Column 1 makes room for the filter buttons on its header: each visible one's caption
    // and 6 pixels.
    int buttons = 0;
    const auto add = [&buttons](const TrkGlassButton* button) {
        // isHidden tells whether the button itself was hidden, not whether it can be seen right
        // now, so the sum is also right while the window is not yet shown. A caption 30 pixels
        // wide adds 36.
        if (!button->isHidden())
            buttons += QFontMetrics(button->font()).horizontalAdvance(button->Caption()) + 6;
    };
    add(filters_.BtnFilterCoreRange);
    for (const TrkGlassButton* button : filters_.BtnFilterProductList)
        add(button);
    list_->AutoFitColumns(buttons);
}

void ResultListPanel::ShowLanguageTexts(const QString& selectedText, const QString& phasedOutCaption) {
    // Only stored here: a selection text already on display keeps its old language until
    // ShowMultiSelection runs again.
    selectedText_ = selectedText;
    legend_->SetOutdatedCaption(phasedOutCaption);
}

void ResultListPanel::ScrollToMiddle(const QModelIndex& index) {
    list_->ScrollToMiddle(index);
}

void ResultListPanel::AddListAction(QAction* action) {
    // The shortcut works only while the list or a child of it has the focus. The context belongs
    // to the action itself, so it holds for every other widget the action is added to.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    list_->addAction(action);
}

void ResultListPanel::SetContextMenu(QMenu* menu) {
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the context of the connection, so the connection ends when the menu is
    // destroyed. The point arrives in the coordinates of the list's viewport, hence the mapping
    // through the viewport rather than the list.
    connect(list_, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(list_->viewport()->mapToGlobal(at)); });
}

void ResultListPanel::FocusList() {
    list_->setFocus(Qt::TabFocusReason);
}

void ResultListPanel::SortByColumn(int column) {
    list_->sortByColumn(column, Qt::AscendingOrder);
}

// ==== Filters =================================================================================

std::array<bool, 9> ResultListPanel::AddInfoShown() const {
    std::array<bool, 9> shown{};
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i] = state_.Customer.AddInfo.Columns[i].Shown;
    return shown;
}

TListFilters ResultListPanel::CurrentListFilters() const {
    // The keys are passed by address, not copied, so the customer's key list must stay in place as
    // long as the filters made here are in use.
    return ReadListFilters(filters_, AddInfoShown(), &state_.Customer.AddSearchKeys);
}

void ResultListPanel::PublishFilters() {
    // The filters are replaced as a whole from the controls, so a control must be changed before
    // this is called.
    state_.ListFilters = CurrentListFilters();
}

void ResultListPanel::FilterTextEdited() {
    // Connected to textChanged, this also runs when the program sets the text. Text in a column
    // filter that is off does not filter, because ReadListFilters skips it.
    PublishFilters();
    Q_EMIT FilterTextChanged();
}

void ResultListPanel::BtnFilterCoreRangeClick() {
    // The handler flips the button's down state, and PublishFilters then reads the new state from
    // the button.
    filters_.BtnFilterCoreRange->SetDown(!filters_.BtnFilterCoreRange->Down());
    PublishFilters();
    Q_EMIT FiltersSwitched();
}

void ResultListPanel::BtnFilterProductListClick(int number) {
    // Buttons are numbered from 1 while the array starts at 0, so number 1 is element 0. Any other
    // number outside the range is ignored.
    if (number < 1 || number > ProductFilterCount)
        return;
    TrkGlassButton* button = filters_.BtnFilterProductList[size_t(number - 1)];
    button->SetDown(!button->Down());
    PublishFilters();
    Q_EMIT FiltersSwitched();
}

void ResultListPanel::BtnFilterByAddSearchKeyClick() {
    // Goes through SetKeyFilterDown rather than SetDown alone, so that the funnel image changes
    // along with the down state.
    filters_.SetKeyFilterDown(!filters_.BtnFilterByAddSearchKey->Down());
    PublishFilters();
    Q_EMIT FiltersSwitched();
}

void ResultListPanel::ColumnFilterImageClick(TColumnFilterControls& filter) {
    // Switched on, the filter's edit takes the focus and its text applies; switched off, the
    // rows it hid come back.
    const bool on = !filter.IsOn();
    // The edit must be visible before it is given the focus. Its text survives switching off, so a
    // filter switched on again applies the old text; as that changes no text, FilterTextEdited is
    // called by hand.
    filter.SetOn(on);
    if (on) {
        filter.Edit->setFocus();
        FilterTextEdited();
    } else {
        PublishFilters();
        Q_EMIT FiltersSwitched();
    }
    // The panel's width has changed, for example from 22 to 122 pixels for the type filter. It is
    // aligned by its end, so it needs a new place as well.
    LayoutFilterButtons();
}

void ResultListPanel::ImageFilterTypeClick() {
    ColumnFilterImageClick(filters_.Type);
}

void ResultListPanel::ImageFilterDesignationClick() {
    ColumnFilterImageClick(filters_.Designation);
}

void ResultListPanel::FilterAddInfoClick(int number) {
    if (number >= 1 && number <= 9)
        ColumnFilterImageClick(filters_.AddInfo[size_t(number - 1)]);
}

void ResultListPanel::FilterButtonsUp() {
    // Releases the core-range and product-filter buttons only; the column filters and the
    // customer-key filter stay as they are. No signal is sent, so the caller has to see to the
    // rows.
    filters_.BtnFilterCoreRange->SetDown(false);
    for (TrkGlassButton* button : filters_.BtnFilterProductList)
        button->SetDown(false);
    PublishFilters();
}

void ResultListPanel::ColumnFiltersOff() {
    // A search shows every row with the product it found: the filters go off without filtering
    // the rows by the tree's node again, which would hide that product and put the first row of
    // the node into the search field in place of what was typed.
    bool switched = false;
    const auto off = [&switched](TColumnFilterControls& filter) {
        if (filter.IsOn()) {
            filter.SetOn(false);
            switched = true;
        }
    };
    off(filters_.Type);
    off(filters_.Designation);
    for (TColumnFilterControls& filter : filters_.AddInfo)
        off(filter);
    // The customer-key filter does not set `switched`: it stands in the key panel's row, so
    // releasing it moves nothing on the header.
    filters_.SetKeyFilterDown(false);
    PublishFilters();
    if (switched)
        LayoutFilterButtons();
}

// The delayed call is bound to this panel, so it is dropped if the panel is destroyed before it
// runs.
void ResultListPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A language of the other writing direction mirrors the columns but moves no header: the
    // filters are placed anew once every widget has taken the new direction.
    if (event->type() == QEvent::LayoutDirectionChange)
        QTimer::singleShot(0, this, &ResultListPanel::LayoutFilterButtons);
}

// Columns are only ever widened here, and only when below their least width. If a widening calls
// this method again through ColumnsMoved, the nested pass finds that column wide enough, so the
// calls come to an end.
void ResultListPanel::LayoutFilterButtons() {
    if (!filters_.BtnFilterCoreRange)
        return;
    // The type column holds its caption and its buttons whole, however narrow it was made or
    // stored: the caption after the header's margin, and a margin before the type filter.
    if (!list_->isColumnHidden(ColType)) {
        const QHeaderView* header = list_->header();
        const int captionRoom =
            2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
            header->fontMetrics().horizontalAdvance(state_.ListModel.HeaderCaption(ColType));
        // With a header margin of 4 and a caption of 40 pixels the caption's room is 48. A
        // core-range button of 20 and no product-filter buttons make the least width 48 + 20 + 22
        // + 3 = 93.
        const int least = LeastTypeColumnWidth(filters_, captionRoom);
        if (list_->columnWidth(ColType) < least)
            list_->setColumnWidth(ColType, least);
    }
    // An additional-information column holds its filter's panel whole: switched on, the panel is
    // wider than the column's first width (50 pixels) and lay over the captions of the columns
    // before it.
    const std::array<bool, 9> addInfoShown = AddInfoShown();
    for (size_t i = 0; i < filters_.AddInfo.size(); ++i) {
        const TColumnFilterControls& filter = filters_.AddInfo[i];
        const int column = ColAddInfo1 + int(i);
        // The 2 pixels are the gap LayoutListFilterControls leaves at the column's end. A filter
        // that is off needs 24 pixels and one that is on needs 82 + 2 = 84, so a column of 50
        // grows to 84. It keeps that width when the filter is switched off again.
        const int least = (filter.IsOn() ? filter.OnWidth : ColumnFilterOffWidth) + 2;
        if (addInfoShown[i] && !filter.Panel->isHidden() && !list_->isColumnHidden(column) &&
            list_->columnWidth(column) < least)
            list_->setColumnWidth(column, least);
    }
    // Placed last, because the positions are taken from the column edges, which the widenings
    // above may have moved.
    LayoutListFilterControls(filters_, *list_, list_->header()->height(), addInfoShown);
}

} // namespace zembrix
