#pragma once
// The detail panel of the main window: the shown product's labels, notice, marks, buttons,
// link labels and additional information. It computes `DetailPanelState` (core/details) from
// the focused row, the search fields and the settings, keeps it in the program state, and only
// shows it; what belongs to the search panel (the ident-code fields) and to the window (title,
// photo, symbol, layout) it hands on through its signals.
#include "core/details/detail_panel_state.h"
#include "gui/controls/lnk_label.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;

namespace zembrix {

class ProgramState;
class ShownProduct;

class DetailPanel : public QWidget {
    Q_OBJECT
public:
    DetailPanel(ProgramState& state, ShownProduct& shown, QWidget* parent = nullptr);

    // Shows the focused product (none: the panel for no product). KeepKeySelection keeps the
    // customer-key combo's choice (a choice in the combo, a search by customer key).
    void ShowProductDetails(bool keepKeySelection);
    // The caption of the delivery-date button and its twins; again after a customer-number change.
    void UpdateDeliveryDateCaption();

    // The search's calls: the order id on the app-portal button, a product key found or not
    // found by the spare-parts backend, an edited stroke.
    void ShowOrderIdButton(const QString& orderId);
    void ShowProductKeyFound(const TProductKeyLinks& links);
    void ShowProductKeyNotFound(const TProductKeyLinks& links);
    void StrokeEdited(const QString& typeWithStroke);

    const DetailPanelState& Details() const;
    // While no product is shown: the online search of the search field's text and the
    // additional-information labels made afresh (the start fills the field and reads the
    // customer's files after the details were first shown).
    void ShowNoProductSearchTexts();
    // The drop-down menu of a button of the panel (made on first asking; the button then opens
    // it from its arrow), or the context menu of a link label; nullptr for another name.
    QMenu* ControlMenu(const QString& name);
    // The marks that stand on the photo: the core range's star (`LabelStar`) and product filter
    // 9's label (`LnkLabelFilter9`). The details fill them and show or hide them; they float in
    // `host`, which places them.
    void SetPhotoMarksHost(QWidget* host);
    TLnkLabel* Filter9Label() const { return filter9_; }
    QLabel* StarLabel() const { return star_; }
    // The button that opens the configurator window (the window loads the web engine).
    QToolButton* ConfigureButton() const { return btnConfigure_; }
    // The multi-selection's tool bar (`ToolBarMulitSelect`, with `BtnCopyAllMulti`), shown with
    // the multi-selection view; while it is shown the product's details leave the single
    // product's bar away.
    void ShowMultiSelectionBar(bool shown);
    // Tab from the second search field: while the single product's tool bar (`ToolBarMain`) is
    // shown, the quantity field takes the focus with its text selected; false (nothing done)
    // while it is not.
    bool FocusQuantityField();

    // The online side's results: the delivery date (bold, in its colour, the button as wide as
    // the text + 100), the alternatives line, the multi-selection buttons, and the quick
    // datasheet's view in its place among the tool buttons.
    void ShowDeliveryDate(const QString& text);
    void ShowAlternativesLabel(bool visible, const QString& text);
    void EnableSelectionButtons(bool basket, bool compare, bool cadCompare);
    void PlaceQuickDatasheet(QWidget* view);
    // The height the details need whole, the quick datasheet with room for a few of its rows.
    int LeastHeight() const;
    // The width the details need for their first row with the type code whole (the core
    // range's caption cut to its least width).
    int WholeIdentityWidth() const;
    // The configure and check buttons: the configuration status in their font colour (0
    // unchecked, 1 confirmed, 2 not valid), the configure button's caption.
    void ShowConfigurationStatus(int status);
    void SetConfigureCaption(const QString& caption);
    // The data-portal client's basket item is offered (the CAD menu's online item of a
    // phased-out product follows it).
    void SetEplanBasketVisible(bool visible) { eplanBasketVisible_ = visible; }

Q_SIGNALS:
    // The search panel shows the ident-code fields as the details leave them.
    void IdentFieldsChanged(const TIdentFieldState& fields);
    // The window's title.
    void WindowTitleChanged(const QString& title);
    // The product shown changed: the photo panel shows its photo and symbol.
    void PicturesChanged();
    // The details were shown: the window lays out its panels and shows the result count.
    void DetailsShown();
    // The delivery-date button took its caption ("Shipping date [United States]"): its twins in
    // the action menus and the parts-list window's delivery-date button take it too.
    void DeliveryDateCaptionChanged(const QString& caption);
    // The online buttons were clicked.
    void DeliveryDateClicked();
    void Add2BasketClicked();
    void CopyAllClicked();
    // A click on a product label (`LabelPartNo`, `LabelTypeCode`, `LabelDESCRIPTION`,
    // `Label_Add_Info`n) at a screen position, and a double click on one.
    void LabelClicked(const QString& label, const QPoint& globalPosition);
    void LabelDoubleClicked(const QString& label);
    // The menu key or Shift+F10 on a product label that has the keyboard focus: its menu, at
    // once, at that screen position.
    void LabelMenuKeyPressed(const QString& label, const QPoint& globalPosition);
    void CompareMultiClicked();
    void CadCompareClicked();
    void ConfigureClicked();
    void CheckConfigurationClicked();

    // The CAD button was clicked (the window chooses online or local CAD).
    void CadClicked();
    // `ButtonAdd2Kelmora`: the shown product to the drawing tool.
    void Add2KelmoraClicked();
    // The app-portal button and the tracking app's button were clicked.
    void TovraneClicked();
    void FioriClicked();
    // A mouse button was released on the picture beside the description (`ImageKORVA`).
    void KorvaReleased(Qt::MouseButton button, const QPoint& globalPosition);
    // A click on the notice of a phased-out product: the support portal's search for it (the
    // link of `LabelSearchSP`), to open in the chosen browser.
    void OpenLinkRequested(const QString& link);

    // A document button or its download item: "BtnAccessories", "BtnDocumentation", "BtnDataSheet",
    // "BtnSpareParts", "BtnUserManual", "BtnRelDataSheet", "DownloadDatasheet", "DownloadRelDatasheet",
    // "BtnShowOnline" (the selection's rows on the site).
    void DocumentCommandRequested(const QString& command);
    // The rows of the details were arranged anew (another width, other texts): the window gives
    // the top panel the height they now need.
    void RowsRearranged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowFilter9Label();
    // The panel's control of that name, filter 9's label included wherever it floats.
    QObject* Control(const QString& name) const;
    TDetailInputs Inputs(bool keepKeySelection);
    void BuildControls();
    void ConnectOnlineButtons();
    void ConnectDocumentButtons();
    void ShowState();
    // Parts of it: the link labels, the additional-information labels.
    void ShowLinks();
    void ShowAddInfoLabels();
    // The rows arranged for the present texts and width, the quick datasheet fitted, and
    // `RowsRearranged` when a label moved.
    void Rearrange();
    // Every text whole at the panel's width: the customer message beside the description, or
    // on a row of its own when both do not fit; the customer columns in as many columns as fit
    // (three at most). True when a label moved.
    bool ArrangeRows();
    // The core range's caption cut to its least width; the width of the first row's other
    // controls shown, as wide as they ask, with the spacing between all of them.
    int StarCaptionLeast() const;
    int IdentityWidthBesideCaption() const;
    // The tool bar gives way to the delivery-date button's caption: the bar is at most as wide as
    // the row's other controls leave it, the buttons it has no room for going to its "»" (at
    // the least, all of them); in a row narrower still, the caption gives way too.
    void FitToolsRow();
    // The quick datasheet keeps room for a few rows unless the details need that height: they
    // come first where the top panel can grow no further.
    void FitQuickDatasheet();
    int QuickDatasheetRoom() const;
    template <typename Hook, typename... Args> void RunHook(const Hook& hook, Args&&... args);

    ProgramState& state_;
    ShownProduct& shown_;
    bool eplanBasketVisible_ = false;

    QLabel* labelPartNo_ = nullptr;
    QLabel* labelTypeCode_ = nullptr;
    QLabel* labelDescription_ = nullptr;
    QLabel* starCaption_ = nullptr; // the core range's star with its caption
    QHBoxLayout* identityRow_ = nullptr;
    QHBoxLayout* toolsRow_ = nullptr;
    QToolBar* toolBarMain_ = nullptr;
    QLineEdit* editNo_ = nullptr;
    QLabel* panelOutdated_ = nullptr;
    TLnkLabel* labelAddMessage_ = nullptr;
    // The photo's marks, nulled when their host goes first.
    QPointer<TLnkLabel> filter9_;
    QPointer<QLabel> star_;
    QToolButton* btnTovrane_ = nullptr;
    QToolButton* btnConfigure_ = nullptr;
    QToolButton* btnCheckConfiguration_ = nullptr;
    QPushButton* btnDeliveryDate_ = nullptr;
    bool multiSelectionShown_ = false;
    // The shipping date last queried and the part number it was queried for; emptied whenever
    // the button shows its label again (another product shown, another customer number).
    QString queriedDeliveryDate_, queriedDeliveryPartNo_;
    QPushButton* btnFiori_ = nullptr;
    std::array<QLabel*, 9> addInfo_{};
    std::array<QLabel*, 9> addInfoHelper_{};
    QHBoxLayout* descriptionRow_ = nullptr;
    QHBoxLayout* messageRow_ = nullptr;
    QGridLayout* addInfoGrid_ = nullptr;
    QPointer<QWidget> quickDatasheet_;
    // The arrangement made last: the customer columns shown, in their order, and how many
    // columns they take; the message on its own row.
    QList<QLabel*> arrangedAddInfo_;
    int addInfoColumns_ = 0;
    bool messageOwnRow_ = false;
    quint64 detailsShown_ = 0; // calls of ShowProductDetails so far
};

} // namespace zembrix
