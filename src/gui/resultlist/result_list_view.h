#pragma once
// The result list `ProductList`: a tree view over the product model with the colour code,
// the core-range star and the product-filter badges, the small symbol of the picture archive,
// the photo shown while the mouse rests on the symbol, Ctrl+wheel zoom and the keys that hand
// typing over to the search field. What a click does is the main window's business: the view
// reports it.
#include "core/catalogue/result_list_model.h"
#include "core/details/archive_picture.h"

#include <QFrame>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <array>
#include <functional>

class QLabel;

namespace zembrix {

class TProductListView;

// The width of a filter button above the list (and of its badge in the rows): the caption's
// width in the font + 5.
int FilterButtonWidth(const QFontMetrics& metrics, const QString& caption);

// Paints the cells that are more than text: the colour code, star and badges, the symbol.
class TProductListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TProductListDelegate(TProductListView* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Calls `mark` for each mark the row carries at the type cell's end: the core-range star
    // (`filter` -1), then the badge of each loaded product filter it belongs to (`filter` its
    // index), with how far from the cell's end the mark's area begins (`offset`) and its width.
    void ForEachMark(const TProductNodeData& row, const QFontMetrics& metrics,
                     const std::function<void(int filter, int offset, int width)>& mark) const;
    // How far from the type cell's end the row's star and filter badges reach (0: none drawn).
    int MarksWidth(const TProductNodeData& row, const QFontMetrics& metrics) const;
    // The type text cut with "…" where it would run under the row's marks.
    void ElideBeforeMarks(QStyleOptionViewItem& opt, const QStyleOptionViewItem& cell,
                          const TProductNodeData& row, const QStyle* style) const;
    // One cell's part of a group row's caption, which runs from the type cell over the row.
    void PaintGroupCaptionPart(QPainter* painter, QStyleOptionViewItem& opt, const QStyleOptionViewItem& cell,
                               const QModelIndex& index, const QStyle* style) const;
    // Free pixels between the type text and the first mark.
    static constexpr int MarksTextGap = 2;

    TProductListView* view_;
};

// The colour legend `PanelHintColorCodes`: one colour code and caption per kind of row.
class TColourLegend : public QFrame {
    Q_OBJECT
public:
    struct Captions {
        QString CoreRange = QStringLiteral("Core Product Range");
        QString Catalogue = QStringLiteral("Catalogue Range");
        QString Stroke = QStringLiteral("X-Length");
        QString Configurable = QStringLiteral("Configurable");
        QString Accessory = QStringLiteral("Accessory");
        QString Outdated = QStringLiteral("Phased-out products");
    };
    explicit TColourLegend(QWidget* parent);
    void SetCaptions(const Captions& captions);
    void SetOutdatedShown(bool shown);
    void SetOutdatedCaption(const QString& caption);
    // The additional products' groups (`LabelAddProductLegend`, `LabelAddProductLegend2` to
    // `10`, each with its `…Small` companion): a group with a caption shows it on its font
    // colour, its companion in its back colour (colours as the customer file stores them).
    void SetAdditionalGroups(const std::array<QString, 10>& captions, const std::array<quint32, 10>& fontColours,
                             const std::array<quint32, 10>& backColours);
    // At the left edge of the parent, vertically centred on `globalY`.
    void ShowAt(int globalY);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* AddRow(const char* name, quint32 code, quint32 background);
    QLabel* labelStandard_;
    QLabel* labelCatalogue_;
    QLabel* labelXStroke_;
    QLabel* labelKonfigurierbar_;
    QLabel* labelZubehoer_;
    QLabel* labelOutdated_;
    QWidget* outdatedRow_;
    std::array<QWidget*, 10> groupRows_{};
};

class TProductListView : public QTreeView {
    Q_OBJECT
public:
    explicit TProductListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    TProductListModel* Model() const { return model_; }
    // New texts of many rows (a language switch relabels all of them) repaint what the list
    // shows, instead of Qt's search for each changed row's place, which costs a frame or more.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

    // The picture archive the symbols and hover photos come from (not owned).
    void SetPictureArchive(const LocalArchive* archive, bool open);
    bool HasPicArchive() const { return archive_ && picArchiveOpen_; }
    // The symbol of a row; null when it has none.
    QImage ListSymbol(const TProductNodeData& row) const;

    TProductNode* FocusedNode() const;
    int SelectedCount() const;
    // Scrolls the row into the middle of the list; the columns stay where they are.
    void ScrollToMiddle(const QModelIndex& index);
    // Scrolls the rows an expanded row shows below it into view, the row itself staying in view.
    void ScrollExpandedIntoView(const QModelIndex& row);
    // Expands the row (building its rows) and, below it, every row whose rows are built already
    // (the key '*').
    void ExpandWithBuiltRows(const QModelIndex& row);

    // Zoom: font size `position` for the list and its header, every row and the header
    // `rowHeight` high, the symbol column as wide as a row is high.
    void ApplyZoom(int position, int rowHeight);
    int RowHeight() const { return rowHeight_; }
    // Width of the core-range button that the star stands in, and of the filter-button badges.
    int StarAreaWidth() const;

    // Widens the part-number column to the longest part number shown, when it is narrower.
    void FitPartNoColumn();
    // Fits columns 2 to the last to their contents, none narrower than its header text + 20;
    // column 1 (the type) instead widens by `filterButtonsWidth`.
    void AutoFitColumns(int filterButtonsWidth);

    // The photo shown over the symbol column (`PanelDetails`).
    void HideHoverPhoto();
    QLabel* HoverPhoto() const { return panelDetails_; }

Q_SIGNALS:
    // A click in the list (`ProductListClick`), also Ctrl+A and releasing Up or Down.
    void ListClicked();
    // A click that expanded or collapsed a row: the click after it does nothing.
    void ExpandButtonClicked();
    // A printable character typed while exactly one row is selected.
    void PrintableKeyTyped(QChar character);
    void TabPressed();
    // Ctrl+wheel: +1 forward, -1 back.
    void ZoomStepRequested(int step);
    void FocusedRowChanged();
    // A header click after the sort: column and where the mouse was.
    void HeaderClicked(int column, QPoint globalPos);
    // A row is being expanded: its children are to be built.
    void RowExpanding(TProductNode* node);
    // A column was resized or the list scrolled: whatever stands over the columns moves along.
    void ColumnsMoved();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateHoverPhoto(const QPoint& pos);

    TProductListModel* model_ = nullptr;
    const LocalArchive* archive_ = nullptr;
    bool picArchiveOpen_ = false;
    mutable TArchivePictureCache pictures_;
    QLabel* panelDetails_ = nullptr;
    int rowHeight_ = 20;
    bool pressExpanded_ = false;
    QModelIndex pressIndex_;
};

} // namespace zembrix
