#pragma once
// The result-list panel: the list `ProductList` with its colour legend, the filters that stand
// on its header line (core range, product filters, customer keys, column filters), and the bar
// below it with auto-fit and the zoom. It shows the rows and the selection of the shared state;
// what a filter change does to the rows is the tree panel's business (it is told by a signal).
#include "core/catalogue/product_tree.h"
#include "gui/resultlist/list_filter_controls.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QMenu;
class QSlider;

namespace zembrix {

class ProgramState;
class ShownProduct;
class TColourLegend;
class TProductListView;

class ResultListPanel : public QWidget {
    Q_OBJECT
public:
    ResultListPanel(ProgramState& state, ShownProduct& shown, QWidget* parent = nullptr);
    ~ResultListPanel() override;

    // --- Start-up steps
    // The widths of columns 0 to 4 ("ColWidth0" to "ColWidth4").
    void ReadColumnWidths();
    // The column a freshly built list is sorted by (ascending): the rows' type order.
    static constexpr int StartSortColumn = ColType;
    // After the rows were built: the picture archive, the additional-information columns, the
    // phased-out legend, the product-filter buttons and the sort by type.
    void ShowBuiltRows();
    // The shown additional-information columns: caption, hint, stored width, filter panel.
    void ShowAddInfoColumns();
    // "ZoomFactor" applied, then the column positions "ColPos" (column 14 at position 1).
    void ApplyZoomAndColumnOrder();
    // The zoom before the next zoom change counts from nothing (first activation).
    void ResetPreviousZoom() { previousZoom_ = 0; }
    int PreviousZoom() const { return previousZoom_; }
    void SaveSettings();

    // --- Handlers
    void ProductListClick();
    void TrackBarZoomChange(int position);
    void ButtonZoomPlusClick();
    void ButtonZoomMinusClick();
    void MNUAutoFitColumnWidthProductListClick();

    // --- The filters on the header line
    void BtnFilterCoreRangeClick();
    void BtnFilterProductListClick(int number); // 1..9
    void BtnFilterByAddSearchKeyClick();
    void ImageFilterTypeClick();
    void ImageFilterDesignationClick();
    void FilterAddInfoClick(int number); // 1..9
    // The core-range and product-filter buttons up.
    void FilterButtonsUp();
    // The column filters switched off and the key filter up, the rows left as they are.
    void ColumnFiltersOff();
    void LayoutFilterButtons();
    // The filters as the buttons and filter fields set them (also kept in the state).
    TListFilters CurrentListFilters() const;
    const TListFilterControls& FilterControls() const { return filters_; }
    // The text after the count of a multi-selection ("products selected").
    void SetSelectedText(const QString& text) { selectedText_ = text; }
    // The texts of a language: the multi-selection's "products selected" and the phased-out
    // legend's caption.
    void ShowLanguageTexts(const QString& selectedText, const QString& phasedOutCaption);
    // While several rows are selected, their summary (MultiSelectionShown) in the texts and
    // designations that stand now; false when fewer than two rows are selected.
    bool ShowMultiSelection();

    // Scrolls the row into the middle of the list; the columns stay where they are.
    void ScrollToMiddle(const QModelIndex& index);
    void FocusList();
    // An action of the list whose shortcut works while the list (or a child) has the focus.
    void AddListAction(QAction* action);
    // The menu a right click on the list opens.
    void SetContextMenu(QMenu* menu);
    void SortByColumn(int column);

Q_SIGNALS:
    // A filter button or image was switched: the rows are filtered anew by the tree node.
    void FiltersSwitched();
    // A filter text changed: the rows are narrowed by every filter.
    void FilterTextChanged();
    // A click with more than one row selected (`shown` false when none of them counts).
    void MultiSelectionShown(const QStringList& lines, int count, const QString& caption, bool shown);
    // Every click that is not skipped, first: what the previous search showed (the order-id
    // button, the hover photo) goes.
    void ClickStarted();
    // A click on one product row, before its ident codes are taken: the search fields start
    // afresh.
    void IdentEditsClearRequested();
    // A click on one product row.
    void SingleSelectionShown();
    void ProductDetailsRequested(bool keepIdentCodes);
    // A printable character typed in the list, and Tab: the search field takes over.
    void SearchFieldTyped(QChar character);
    void SearchFieldFocusRequested();
    // The zoom changed: font size and row height for whatever follows it.
    void ZoomChanged(int position, int rowHeight);

protected:
    void changeEvent(QEvent* event) override;

private:
    void ColumnFilterImageClick(TColumnFilterControls& filter);
    // The state's filters follow the controls; every change of a control passes here.
    void PublishFilters();
    void FilterTextEdited();
    std::array<bool, 9> AddInfoShown() const;

    ProgramState& state_;
    ShownProduct& shown_;
    TProductListView* list_ = nullptr;
    TColourLegend* legend_ = nullptr;
    TListFilterControls filters_;
    QSlider* trackBarZoom_ = nullptr;
    QLabel* labelZoom_ = nullptr;
    QString selectedText_ = QStringLiteral("products selected");
    int previousZoom_ = 0;
    int horizontalBeforeReset_ = 0;
    bool skipNextListClick_ = false;
};

} // namespace zembrix
