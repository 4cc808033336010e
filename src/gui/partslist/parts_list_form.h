#pragma once
// TPartListForm: the parts-list window. Ten named lists on a tab strip, each a report view of
// its lines; the commands that move, sort, merge, round, multiply, delete and copy lines; the
// ".ZB+" files, the CSV and SAP files and the clipboard copies. The lines are the plain lists of
// core/partslist, which does all the computing; the window shows them and keeps the selection.
// The main window creates it, adds products to it and hears from it through signals.
#include "core/partslist/export_options.h"
#include "core/partslist/parts_list_adding.h"
#include "core/partslist/parts_list_formats.h"
#include "core/partslist/parts_list_ordering.h"
#include "core/partslist/parts_list_working_state.h"
#include "core/partslist/other_forms_captions.h"
#include "core/partslist/quick_add.h"
#include "gui/partslist/list_run_guard.h"

#include <QElapsedTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QDropEvent;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace zembrix {

class ProgramState;
class PartsListModel;
class TExportForm;
struct TExportFormCaptions;
class ShownProduct;
class TPartsListEditForm;
class TPartsListFormDeleteAllItems;
class TQuickAddForm;
class TPartsListHandOvers;
class TListView;
class TListCompareCommands;
class TListRuns;
class TrkSmartTabs;

// The texts other windows show of the lists, as the last refresh made them.
struct TPartsListCaptionTexts {
    std::array<QString, PartsListCount> TabTexts; // name + "[" + count + "]"
    int CurrentList = 1;                          // 1..10
    QString CurrentName;                          // the current list's name
    QString CurrentTabText;
    QString WindowCaption;
};

// The local files of a drop, in the order the drop gives them.
QStringList DroppedLocalFiles(const QDropEvent& event);

class TPartListForm : public QWidget {
    Q_OBJECT
public:
    TPartListForm(ProgramState& state, QWidget* parent = nullptr);
    ~TPartListForm() override;
    // The floating window's kind: a window of the main window's own, kept above it and
    // minimised with it, with a maximize box and no minimize box.
    static Qt::WindowFlags FloatingWindowFlags();

    // --- The lists
    int CurrentListNumber() const; // 1..10
    // Makes list n (1..10) the current one.
    void SelectList(int n);
    // Makes the list `step` tabs on (or back, for a negative step) the current one, round from
    // the last to the first; the keyboard's way to another tab (Ctrl+PageDown, Ctrl+PageUp).
    void SelectNeighbourList(int step);
    TListView* ListView(int n) const { return views_[n - 1]; }
    const PartsListContent& List(int n) const { return lists_.lists[n - 1]; }
    QString TabName(int n) const;
    // Puts new lines into list `listNumber` after, before or below the lines there; the current
    // list's first selected line is the anchor of an insert.
    void AddLines(int listNumber, const QList<PartsListLine>& lines, TAddPlacement placement);
    // --- Runs over a whole list (QuickAdd, the list-wide online actions)
    // The one guard of the window's runs; while it is active the lists refuse every change
    // but the run's own.
    ListRunGuard& RunGuard() const { return *runGuard_; }
    bool ListsLocked() const { return runGuard_->Active(); }
    // Replaces list `n` by a ".ZB+" file, within the run over many files when one is given.
    bool LoadIntoList(const QString& path, int n, ListRunGuard::Run* filesRun);
    // Starts a run on list `listNumber` (see ListRunGuard::TryBegin): open cell edits are
    // committed first. An empty scope when another run is active.
    [[nodiscard]] ListRunGuard::Run BeginListRun(int listNumber, const QString& header, int count);
    // The lines of the list a run holds, for the run to change; after a change of one line's
    // texts it calls `RunLineChanged`.
    QList<PartsListLine>& RunLines(const ListRunGuard::Run& run);
    void RunLineChanged(const ListRunGuard::Run& run, int row);
    // Appends lines to the run's list (column "#" numbered), shows them and the new count.
    void AppendRunLines(const ListRunGuard::Run& run, const QList<PartsListLine>& lines);

    // The list-wide online actions and the comparisons of selected lines.
    TListRuns* Runs() const { return runs_; }
    TListCompareCommands* CompareCommands() const { return compareCommands_; }
    // --- QuickAdd (parts_list_form_quick_add.cpp)
    // The dialog, made on first use and kept for the whole run of the program; the language's
    // texts wait for it.
    TQuickAddForm* QuickAddForm();
    void QuickAddButtonClick() { RunQuickAdd(TQuickAddPreset::None); }
    // The dialog (its column boxes preset by the quick actions), then every pasted line resolved
    // and appended to the current list as it was when the run began.
    void RunQuickAdd(TQuickAddPreset preset);
    // `ButtonCancel` of the progress panel: the run stops before its next line.
    void ButtonCancelClick() { runGuard_->Cancel(); }

    // The current list's selected line when exactly one is selected.
    const PartsListLine* SingleSelectedLine() const;
    int SelectedCount() const;
    // Replaces the current list's single selected line's texts (its record is kept, column "#"
    // too).
    void ReplaceSelectedLine(const PartsListLine& line);

    // --- The line dialog
    // The product the main window shows: the dialog's fetch and "Configure again" read it.
    void SetShownProduct(const ShownProduct* shown) { shown_ = shown; }
    const ShownProduct* Shown() const { return shown_; }
    TPartsListEditForm* EditForm() const { return editForm_; }
    // Opens the dialog on the current list's selected line, with the edit of `column` (the
    // column under the pointer, -1 for none) focused; nothing without a selected line.
    void ListViewDblClick(int column);
    // Writes the dialog into the selected line; false (and said) when its quantity is no whole
    // number above 0: the line stays as it was.
    bool StoreEditedItem();
    // Stores, steps to the previous or next line and shows it in the dialog.
    void EditNeighbourItem(bool next);
    void ButtonLeftClick();
    void ButtonEditNextItemClick();
    // Refills the selected line at once from the product `text` names; with none, the dialog's
    // product fields are emptied and the line stays.
    void FillItemFromProduct(const QString& text);
    void BtnConfigureAgainClick();

    // --- Captions
    // "Parts list" in the language shown, and the column captions.
    void SetPartsListLabel(const QString& label) { partsListLabel_ = label; }
    void SetColumnCaptions(const PartsListCaptions& captions);
    const PartsListCaptions& ColumnCaptions() const { return captions_; }
    // While set (from the start of the first activation until the lists are restored) the
    // refresh changes nothing.
    void SetRestoringPartsLists(bool restoring) { restoringPartsLists_ = restoring; }
    void RefreshPartsListCaptions();
    // Shows the window's and its line dialog's part of the captions of a language, and the
    // lines' designations in it (see RelabelLineDesignations).
    void ApplyOtherFormsCaptions(const TOtherFormsCaptions& captions,
                                 const std::function<std::optional<TRowDesignations>(const QString&)>& designations);
    const TPartsListCaptionTexts& CaptionTexts() const { return captionTexts_; }

    // --- Working state
    // Reads the lists, names, tab and the window's size and place; a damaged list keeps its
    // lines up to the damage and is reported once for all.
    void RestoreSessionState(const QPoint& fallbackTopLeft, const AddInfoValueLookup& getAddInfoValue);
    // Writes them; lists the restore did not read keep what is stored.
    void SavePartsLists();
    // The size saved for the floating window (unset: its size): the size the user gave it, where
    // the placement beside the main window narrows it for want of room.
    std::function<QSize()> SizeToSave;

    // --- Placement (the docking in parts_list_docking.h)
    // Puts a control at the end of the bottom panel.
    void AddToBottomPanel(QWidget* control);
    // Remembers the floating window's place before it is integrated: saved in its stead while
    // the window lies in the main window, and taken again when it floats.
    void KeepFloatingPlace();
    QRect FloatingGeometry() const;
    // Where the user sees the parts list on the screen: the window's own area while it is shown
    // (floating or inside the main window), otherwise the main window's. A dialog opened from
    // the list or by a quick action of the main window is placed from it.
    QRect ShownPlace() const;

    // --- Commands (the handlers of the buttons and menu entries)
    void SortFirstClick();
    void SortUpClick();
    void SortDownClick();
    void SortLastClick();
    void ListViewColumnClick(int column);
    void BtnConsolidateClick();
    void AdjusttoPackagingUnitsClick();
    void MultiplyQuantities(const QString& factorText);
    void DeleteSelectedClick();
    void CopySelectedToList(int target);
    void DelAllPLClick(int listNumber);
    // Asks which lists to clear (the current one ticked) and whether they take their default
    // names again; running edits are committed first.
    void DelAllClick();
    TPartsListFormDeleteAllItems* DeleteAllForm() const { return deleteAllForm_; }
    void ButtonAutoFitClick();
    void TrackBarZoomChange(int pointSize);

    // --- Files and copies
    void ButtonSavePLClick();
    void ButtonLoadPLClick();
    // Saves the current list as ".ZB+"; false when it failed (and reported) or was cancelled
    // (the file stays as it was).
    bool SaveCurrentListTo(const QString& path);
    // When the settings cannot be saved: every list with lines as its own ".ZB+" file in a
    // folder the user picks (an existing file is not replaced); says what was written. False
    // when a list was not written there: the user gave no folder, or a write failed.
    bool SaveListsElsewhere();
    // The lists are another copy's: none of them is written from here on.
    void ForgetRestoredLists() {
        lists_.restored.fill(false);
        changedSinceRestore_ = false;
        trackChanges_ = true;
    }
    // A list was changed since ForgetRestoredLists: what a copy that keeps no list would lose.
    bool ChangedSinceRestore() const { return changedSinceRestore_; }
    QStringList SaveListsInto(const QString& folder, QStringList* problems);
    // Replaces the current list by a ".ZB+" file; a failed read keeps list and name and says why.
    bool LoadIntoCurrentList(const QString& path);
    // Dropped files: every ".ZB+" (exactly so written) replaces the current list in turn.
    void DropFiles(const QStringList& paths);
    // The same once the drop has returned to the program the files were dragged from.
    void DropFilesLater(const QStringList& paths);
    void ButtonSaveKavloFormatClick();
    void SAPXLS_ExportClick();
    bool WriteCsvTo(const QString& path);
    bool WriteSapFileTo(const QString& path);
    void PartListCopyForSAPStarClick();
    void PartListCopyQuickClick(int tag);

    // --- Exports (parts_list_form_exports.cpp)
    // The export options dialog, one for the whole run, made on its first showing: until then
    // the window keeps the texts and choices it is given and answers with them, so that a start
    // makes none of its controls.
    TExportForm* ExportForm();
    void SetExportCaptions(const TExportFormCaptions& captions);
    void SetExportOptions(const TExportOptions& options);
    TExportOptions ExportOptions();
    // "Copy all items": the current list as HTML and TAB text on the clipboard, and to a new
    // document or mail when the dialog asks for it.
    void PartsListCopyAllClick();
    void ExportItemsAsHtml();
    // The chosen lists as a new workbook saved where the user says, then opened with the
    // desktop's program; its fetches run on a worker behind the progress panel with Cancel.
    void ExcelRunClick();

    // --- Hand-overs to outside tools (parts_list_hand_overs.h)
    TPartsListHandOvers* HandOvers() const { return handOvers_; }

Q_SIGNALS:
    // A line was selected by the user (not by a move): the main window shows its product.
    void LineSelected(const PartsListLine& line);
    // The selection of the current list changed: the main window's insert and replace buttons
    // follow it.
    void SelectionCountChanged(int selectedCount);
    // The list captions changed: the main window's buttons and menus follow.
    void CaptionsRefreshed(const TPartsListCaptionTexts& texts);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The lines' designations in the language shown (parts_list_form_language.cpp); from this
    // many lines of all lists on, on a worker.
    void RelabelLines(const std::function<std::optional<TRowDesignations>(const QString&)>& designations);
    static constexpr qsizetype RelabelOnWorkerLines = 20000;
    // A copy of this many cells or more (its lines by the cells and links each writes) is made
    // on a worker.
    static constexpr qsizetype ExportOnWorkerCells = 12000;
    void BuildControls();
    // How a file the user saves or exports is written: on a worker while the windows paint, this
    // window taking no command meanwhile, and a box naming the file when it takes long.
    WriteRunner SavingRunner(const QString& path);
    // Makes a file or a text of a list's lines: told a copy of the list and how to report its
    // progress (ELinesStopped when it is to stop).
    using MakeOfLines = std::function<void(const PartsListContent& list, const LineProgress& progress)>;
    // Runs `make` over list `listNumber`: a long list on a worker behind the progress panel
    // headed `header`, while the window paints. False when the user cancelled it (or a close
    // did) or another run holds the lists: nothing of it is to be used.
    bool MakeOfList(int listNumber, const QString& header, const MakeOfLines& make);
    // The progress panel's header of a file written by `button`: its caption and the file's name.
    QString RunHeader(const QToolButton* button, const QString& path) const;
    // Writes `bytes` to `path` atomically that way; the error text, or empty.
    QString WriteWhole(const QString& path, const QByteArray& bytes);
    // True, with a beep, while a run holds the lists: the caller changes nothing. Otherwise the
    // caller may change the lists: the autosave's write still running lets go of them first.
    bool RefusedWhileRunning() const;
    void BuildMenus();
    // Ctrl+C in a list is "Copy all items", before the list's own copy of a cell.
    void InstallExportKeys();
    TListView* CurrentView() const { return views_[CurrentListNumber() - 1]; }
    PartsListModel* CurrentModel() const { return models_[CurrentListNumber() - 1]; }
    PartsListContent& CurrentList() { return lists_.lists[CurrentListNumber() - 1]; }
    // Runs a core command on the current list's lines and selection, then shows the result.
    template <typename Command> auto OnCurrentRows(Command command);
    void ShowLines(int listNumber);
    void SmartTabsTabChange();
    void ListViewSelectionChanged(int listNumber);
    void ListViewClick();
    // `Cut` and the moves follow the current list's selection.
    void EnableSelectionCommands(int selectedCount);
    void PopupMenuPartsListPopup(const QPoint& pos);
    // "Copy" in the language shown.
    QString CopyCaption() const;
    void StartRepeat(bool up);
    void Timer1Timer();
    void ApplyColumnWidths(int listNumber);
    void StoreColumnWidths(int listNumber);
    QString AskExportFile(const QString& filter, const QString& extension);
    QString AskWorkbookFile();
    QString ExcelRunHint() const;
    void BuildEditForm();
    void FillEditForm();
    void ShowLine(int listNumber, int row);

    ProgramState& state_;
    TPartsListsState lists_;
    PartsListCaptions captions_;
    QString partsListLabel_ = QStringLiteral("Parts list");
    TPartsListCaptionTexts captionTexts_;
    QString consolidateVerification_ = QStringLiteral("Only items with packaging units > 1");
    bool restoringPartsLists_ = false;
    bool trackChanges_ = false;
    bool changedSinceRestore_ = false;
    class TPartsListAutosave* autosave_ = nullptr; // from the restore on
    QPoint restoreShift_; // client top-left minus the place applied, as the restore found it
    QRect floatingPlace_; // the place saved while integrated (KeepFloatingPlace)
    TPartsListSortState sort_;

    TrkSmartTabs* smartTabs_ = nullptr;
    std::array<TListView*, PartsListCount> views_{};
    std::array<PartsListModel*, PartsListCount> models_{};
    QVBoxLayout* listsLayout_ = nullptr;
    QLabel* lblLineNo_ = nullptr;
    QLabel* lblNoOfItems_ = nullptr;
    QWidget* panelQuickAddInProgress_ = nullptr;
    QToolBar* toolBar1_ = nullptr;
    QWidget* panelBottom_ = nullptr;
    QToolBar* bottomBar_ = nullptr;
    TListRuns* runs_ = nullptr;
    TListCompareCommands* compareCommands_ = nullptr;
    QMenu* popupMenuPartsList_ = nullptr;
    // Where the lists' menu was opened, while it is open (its "Edit" edits the cell there).
    std::optional<QPoint> editMenuPoint_;
    QMenu* copyToList_ = nullptr;
    QMenu* currentSelectionQuantity_ = nullptr;
    QAction* deleteSelected_ = nullptr;
    QList<QAction*> moveActions_;
    QList<QToolButton*> moveButtons_;
    QToolButton* cut_ = nullptr;
    QTimer* timer1_ = nullptr;
    TExportForm* exportForm_ = nullptr;
    std::unique_ptr<TExportFormCaptions> exportCaptions_; // while the dialog is not made
    std::optional<TExportOptions> exportOptions_;
    TPartsListHandOvers* handOvers_ = nullptr;
    ListRunGuard* runGuard_ = nullptr;
    QElapsedTimer runRefreshClock_; // the last caption refresh of a run's appends
    TQuickAddForm* quickAddForm_ = nullptr;
    std::optional<TOtherFormsCaptions> quickAddCaptions_; // while the dialog is not made
    QToolButton* quickAddButton_ = nullptr;
    QToolButton* buttonLoadPL_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    QToolButton* csvButton_ = nullptr;

    const ShownProduct* shown_ = nullptr;
    TPartsListEditForm* editForm_ = nullptr;
    TPartsListFormDeleteAllItems* deleteAllForm_ = nullptr;
    QToolButton* delAll_ = nullptr;
    // The SAP commands, shown to internal users only.
    QToolButton* sapExport_ = nullptr;
    QAction* sapExportItem_ = nullptr;
    int FEditColumn = -1; // the column whose edit the line dialog focuses while it is open

    quint8 FSkipSelectSync = 0;
    quint8 FRepeatUp = 0;
};

} // namespace zembrix
