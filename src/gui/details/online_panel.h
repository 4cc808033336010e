#pragma once
// The shown product's online side: the quick datasheet (its tree, and the label pairs the photo
// panel shows), the delivery date and price, the hand-over to the online basket, the
// alternatives line with its menus, and the online and CAD comparisons of selected products.
// The computing is in core/details and core/services; this panel asks the services under the
// wait cursor and reports failures in the error box.
#include "core/details/alternatives.h"
#include "core/details/basket_hand_over.h"
#include "core/details/online_prices.h"
#include "core/details/quick_datasheet.h"

#include <QWidget>
#include <array>
#include <memory>

class QAction;
class QMenu;
class QTreeWidget;

namespace zembrix {

class LinkHandOver;
class TExportFetchGate;
class ProgramState;
class ShownProduct;

class OnlinePanel : public QWidget {
    Q_OBJECT
public:
    OnlinePanel(ProgramState& state, ShownProduct& shown, LinkHandOver& links, QWidget* parent = nullptr);
    ~OnlinePanel() override;

    // The services are asked through this transport (tests hand in their own).
    void SetTransport(std::unique_ptr<HttpTransport> transport);

    // --- Quick datasheet
    // Fetches the top features of the part number and shows them, for a command that goes on
    // with them: asked and read on a worker while the wait box stands over the window (its
    // Cancel raises EHttpCancelled). A failure leaves the tree and the pairs empty and raises.
    void ShowQuickDatasheet(const QString& partNo);
    // The large photo's quick datasheet: asked and read on a worker while the window takes input,
    // then shown. Another ask, or another product shown, meanwhile ends the exchange that waits
    // and drops its rows; a failure of the ask still current leaves the tree and the pairs empty
    // and raises.
    void ShowQuickDatasheetAside(const QString& partNo);
    // Ends the ask that runs, when one does: its exchange ends and its rows are dropped.
    void EndQuickDatasheetAside();
    // Font size and row height follow the zoom.
    void PrepareQuickDatasheetHeight(int fontSize, int rowHeight);
    const QList<TQuickDatasheetRow>& QuickDatasheetRows() const { return rows_; }
    // How a worker asks the datasheet service on its own (an export's lines), and the rows it
    // got for the last one, shown as ShowQuickDatasheet shows them.
    TQuickDatasheetAsk QuickDatasheetAsk() const;
    void ShowQuickDatasheetRows(const QList<TQuickDatasheetRow>& rows);
    // The details show `partNo` (empty: no product): a quick datasheet of another product is
    // emptied, so that the tree and the pairs never show it beside this one.
    void ShowingProduct(const QString& partNo);
    // The file name of the part number's symbol drawing (empty: none, also for a part number
    // that is not an article number); raises when the product-information service fails.
    QString SymbolDrawingName(const QString& partNo);

    // --- Delivery date and price
    QString GetDeliveryDateText(const TDeliveryDateQuery& query, bool skipPrice);
    void BtnDeliveryDateClick();

    // --- Basket
    void BtnAdd2BasketClick();
    // Hands several lines to the chosen shop: the CPQ cart, or the basket page opened in the
    // browser. Raises what fails.
    void HandOverLines(const QString& description, const QList<TBasketLine>& lines);
    // The caption of the multi-selection (its description in the basket).
    void SetMultiSelectCaption(const QString& caption) { multiSelectCaption_ = caption; }

    // --- Alternatives and comparisons
    void ShowAlternatives(const TProductNodeData& row);
    void MNUAlternativesCompareClick();
    void MNUAlternativesCompareCOPYClick();
    void CADCompareAlternative(int tag);
    void SelectNodesByPartNo(const QString& partNo);
    // Selects the rows of the alternatives besides the current selection (before a copy).
    void SelectAlternativeRows();
    // Shows the top-level rows of these part numbers that the list's filters hide.
    void ShowHiddenRowsOf(const QStringList& partNos);
    QString BuildProductCompareLink();
    // The site's search for the selection's part numbers ("/search/specific/"), kept as the
    // comparison link as well.
    QString BuildSpecificSearchLink();
    void BtnCompareMultiClick();
    void MenuItemProductCompareClick(int target);
    void BtnCADCompareClick();
    void RunCADCompare(const QString& partNo1, const QString& partNo2);
    // The buttons of a selection of `count` rows.
    void UpdateSelectionButtons(int count);
    // The last comparison or basket page (the link of `LnkLabelCompareMulti`).
    const QString& CompareMultiLink() const { return compareMultiLink_; }
    // The alternatives' copy, compare and CAD items (`PopupMenuAlternatives`), shown as the
    // column-4 copy menu's `CopySub` (a click on the alternatives line opens that menu).
    QMenu* AlternativesMenu() const { return alternativesMenu_; }

Q_SIGNALS:
    // A double click on the quick datasheet: the datasheet is wanted.
    void QuickDatasheetDoubleClicked();
    // A right click on the quick datasheet asks for its copy menu at `globalPosition`.
    void QuickDatasheetMenuRequested(const QPoint& globalPosition);
    // The delivery-date button shows the result (bold, in the delivery colour).
    void DeliveryDateShown(const QString& text);
    // The label pairs of the photo panel: the first five rows.
    void QuickDatasheetPairsChanged(const QList<TQuickDatasheetRow>& rows);
    // The alternatives line (`Label_Add_Info4`): hidden, or its text in the alternatives' colour.
    void AlternativesLabelChanged(bool visible, const QString& text);
    // The multi-selection buttons' enabled state.
    void SelectionButtonsChanged(bool basket, bool compare, bool cadCompare);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitNameColumn();
    void BuildMenus();
    TLinkContext LinkContext() const;
    TPriceChoice PriceChoice() const;
    TOnlineServices Services() const;
    void ShowRows();
    // Both roads of the quick datasheet: `awaited` as ShowQuickDatasheet, else as
    // ShowQuickDatasheetAside.
    void AskQuickDatasheet(const QString& partNo, bool awaited);
    // The product-information service's connection.
    PdhConnection PimConnection();

    ProgramState& state_;
    ShownProduct& shown_;
    LinkHandOver& links_;
    std::unique_ptr<HttpTransport> transport_;
    PdhUnitStore units_;
    QList<TQuickDatasheetRow> rows_;
    QString rowsPartNo_; // the product whose quick datasheet the rows are
    // The ask on a worker: its number (a later ask or product counts it on) and its gate.
    quint64 asks_ = 0;
    std::shared_ptr<TExportFetchGate> gate_;
    TAlternatives alternatives_;
    QString multiSelectCaption_;
    QTreeWidget* quickDatasheet_ = nullptr;
    QMenu* alternativesMenu_ = nullptr;
    std::array<QAction*, 4> copyItems_{}, copyPartNoItems_{}, copyAllItems_{}, cadItems_{};
    QAction* compareItem_ = nullptr;
    QAction* compareCopyItem_ = nullptr;
    QString compareMultiLink_; // the link of `LnkLabelCompareMulti`
};

} // namespace zembrix
