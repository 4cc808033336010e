#pragma once
// The search panel: the search field (`EditID1`, and `EditID2` for two-line ident codes), the
// stroke field with its limits, the designation search and, in their place while several rows
// are selected, the multi-selection view. It is the window the search input talks to: it runs
// the search, the identification of ident codes and order ids, and moves the shown product.
#include "core/catalogue/product_search.h"
#include "core/details/detail_panel_state.h"
#include "core/identification/clipboard_lookup.h"
#include "core/identification/search_input.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;

namespace zembrix {

class ProgramState;
class ShownProduct;
class HttpTransport;
class TOfflineMisServer;

class SearchPanel : public QWidget {
    Q_OBJECT
public:
    SearchPanel(ProgramState& state, ShownProduct& shown, QWidget* parent = nullptr);
    ~SearchPanel() override;

    // Finds the row the text names and makes it the focused, selected row, scrolled into the
    // middle of the list. ShowHit off: first every filter goes off and every row is shown, and
    // the caller shows the details; ShowHit on: the search fills the search fields and shows
    // the details itself. Machine-made identifiers keep the default exact matching; only the
    // typed text may match by prefix. False when nothing was found.
    bool SearchProduct(const QString& text, bool showHit, bool keepIdentCodes,
                       TSearchMatching matching = TSearchMatching::ExactOnly);
    // Selects and focuses a shown row and scrolls it into the middle; the keyboard focus stays.
    bool SelectProductNode(TProductNode* node);
    // Identifies and selects the product of one or two ident codes.
    bool ResolveIdentCodes(const QString& text);
    // The material-information answer, or "ERROR"; under the hourglass. `unanswered`, when
    // given, tells whether no answer came at all. With `cancelEndsCommand` the user's Cancel in
    // the wait box raises EHttpCancelled (see TMaterialInfoSource).
    QString RequestMaterialInfo(const QString& requested, const QString& part1, const QString& part2,
                                bool offline, bool* unanswered = nullptr, bool cancelEndsCommand = false);
    // Processes the text of the search field.
    void ProcessSearchInput(bool fromTyping);
    // Looks a copied text up (the clipboard monitor's cascade); true when a product was found.
    bool LookUpClipboardText(const QString& raw, const TClipboardKeyHooks& keys);
    // Shows the stroke limits of the part number and colours the stroke field by them.
    void CheckForXLengthMinMax(const QString& partNo);
    QString GetEditID2IfVisible(const QString& prefix) const;
    // The selected text of `EditID1`, followed by that of `EditID2` while it is shown, of the
    // field that has the focus.
    QString IdentSelections() const;
    // The search field holds an order id ("C" and a digit): it is searched on Return only.
    bool OrderIdPending() const { return orderIdPending_; }
    // Details are shown: a pending order id waits no more.
    void EndOrderIdWait() { orderIdPending_ = false; }

    // --- Start-up and close
    // The search options and whether the top panel starts expanded (two ident-code fields).
    void ReadSearchOptions();
    // "LastID1", "LastID2", "LastX" into the fields, then "LastPartNo" searched (the fixed
    // catalogue part number when that finds nothing).
    void RunLastSearch();
    void SaveSearchFields();

    // Where the search's requests go (default: the HTTP client with the search's time-outs),
    // and the offline material-information server (default: not installed).
    void SetSearchTransport(std::unique_ptr<HttpTransport> transport);
    void SetOfflineMisServer(std::unique_ptr<TOfflineMisServer> server);
    // Releases the offline material-information server when it is started.
    void StopOfflineMis();

    // --- The views of the panel
    // The ident-code fields as the detail panel leaves them: the second field shown or not,
    // their colour, the stroke panel and its caption (the texts come through the shown product).
    void ApplyIdentFields(const TIdentFieldState& fields);
    // The multi-selection view in place of the search field: its caption and lines.
    void ShowMultiSelection(const QStringList& lines, const QString& caption, bool shown);
    // The search field again, the second ident-code edit shown when it holds a code.
    void ShowSingleSelection();
    // The search field again, as it was.
    void LeaveMultiSelection();
    // `Panel_XLength` as wide as its stroke field and unit.
    void LayoutXLengthPanel();
    // How much higher than its least height the panel is (the second ident-code edit).
    int ExtraHeight() const;
    // A character typed elsewhere starts a new search text; Tab elsewhere selects the field.
    void TypeIntoSearchField(QChar character);
    void FocusSearchField();

Q_SIGNALS:
    // Before a search with ShowHit off: the filter buttons up and every row shown.
    void FilterButtonsUpRequested();
    void ShowAllRowsRequested();
    // The column filters off (before a hit is selected).
    void ColumnFiltersOffRequested();
    void ProductDetailsRequested(bool keepIdentCodes);
    // The focused row was found again without moving: the tree shows where it stands.
    void FocusedRowConfirmed();
    // Up and Down leave the search field for the list.
    void ListFocusRequested();
    // Tab leaves the search field for the next control: the quantity field while the single
    // product's tool bar is shown, else the list.
    void NextControlFocusRequested();
    // The designation search starts: every row, none selected, sorted by designation, the tree
    // at its root.
    void DesignationSearchStarted();
    // The second ident-code edit came or went.
    void HeightChanged();
    // The search button at the right of `EditID1` or `EditID2` was clicked.
    void SearchButtonClicked();

private:
    class Window;
    class FieldFilter;
    TSearchInputContext SearchInputContext();
    void ClearListSelection();
    void EditID1KeyUp(int key);
    // Searches the ident fields' text when it changed since its last search.
    void SearchEditedText();
    bool EditIDKeyDown(QLineEdit* edit, int key, Qt::KeyboardModifiers modifiers);
    void Edit_XKeyPress();
    void Edit_XKeyUp();
    void EditSearchByDesignationClick();
    void EditSearchByDesignationChange(const QString& text);
    void ShowIdentifiers();
    void SetEditID2Visible(bool visible);

    ProgramState& state_;
    ShownProduct& shown_;
    std::unique_ptr<HttpTransport> searchTransport_;
    std::unique_ptr<TOfflineMisServer> offlineMis_;
    QString unansweredTyping_; // the typed codes the material service left unanswered
    QWidget* panelInput_ = nullptr;
    QLineEdit* editID1_ = nullptr;
    QLineEdit* editID2_ = nullptr;
    QWidget* panelXLength_ = nullptr;
    QLabel* labelX_ = nullptr;
    QLineEdit* editX_ = nullptr;
    QLabel* labelX2_ = nullptr;
    QLineEdit* editSearchByDesignation_ = nullptr;
    QWidget* panelMultiSelect_ = nullptr;
    QLabel* labelMultiSelect_ = nullptr;
    QListWidget* listBoxMultiSelect_ = nullptr;
    bool orderIdPending_ = false;
    bool identEdited_ = false; // an ident field's text changed since its last search
};

} // namespace zembrix
