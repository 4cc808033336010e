#pragma once
// PartsListWiring: the parts-list window as the main window sees it. It owns the window, its
// docking and the main window's tool bar for it (the parts-list button with its menus, the add,
// insert and replace buttons of one product and of several rows, with their hints), and fills the
// hooks through which the lists reach the rest of the program: the quick actions, the list runs'
// online services, QuickAdd, the placement, the language switch. It writes the other windows'
// and the export dialog's captions, restores and saves the working state of the lists.
// Built from the program state, the shown product and the online panel; the main window places
// its tool bar, connects what it must hear, and keeps the design's names as forwarders.
#include "core/partslist/other_forms_captions.h"
#include "core/partslist/parts_list_placement.h"
#include "core/partslist/parts_list_working_state.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QMainWindow;
class QSplitter;
class QToolBar;
class QToolButton;
class QWidget;

namespace zembrix {

class OnlinePanel;
class ProgramState;
class ShownProduct;
class TPartListForm;
class TPartsListDocking;
struct LanguageSwitchHooks;
struct TExportFormCaptions;
struct TPartsListCaptionTexts;
enum class TPartsListButton;

class PartsListWiring : public QObject {
    Q_OBJECT
public:
    // The main window's containers the parts-list window lives in.
    struct Parts {
        QMainWindow* MainWindow = nullptr;     // parents the window and the tool bar
        QWidget* PanelPartsList = nullptr;     // the integrated window's room
        QSplitter* SplitterPartsList = nullptr; // the result lists above that room
    };
    // What the wiring asks of the rest of the main window.
    struct Calls {
        // The placement chosen in the settings dialog (none while the dialog does not exist),
        // making a placement the dialog's choice, docking the 3D preview at the window's edge.
        std::function<std::optional<PartsListPlacement>()> Placement;
        std::function<void(PartsListPlacement)> ChoosePlacement;
        std::function<void()> AlignCADPreviewWindow;
        // Whether a menu item of the main window is shown (the browser searches "FFSearch",
        // "CHSearch", "EDSearch"); an item that does not exist counts as shown.
        std::function<bool(const QString& name)> ItemShown;
        // The search-key dialog takes its texts in the language shown.
        std::function<void(const QList<TFormText>& texts)> ApplySearchKeyFormTexts;
    };

    PartsListWiring(ProgramState& state, ShownProduct& shown, OnlinePanel& online, const Parts& parts,
                    Calls calls, QObject* parent = nullptr);
    // The parts-list window goes with the wiring (before the state it shows).
    ~PartsListWiring() override;

    TPartListForm* Form() const { return form_; }
    TPartsListDocking& Docking() const { return *docking_; }
    // The main window's tool bar of the parts lists; the window places it.
    QToolBar* ToolBar() const { return toolBar_; }
    // The language switch's calls into the parts lists.
    void FillLanguageHooks(LanguageSwitchHooks& hooks);

    // --- Adding (the main window's buttons and menus)
    // Adds the selected result rows (or, with none, a line typed from the search fields) to
    // list `listNo`, appended or inserted around the current list's selected line.
    void AddProductsToPartsList(int listNo, bool insertAfter, bool insertBefore);
    void Add2PartslistClick();
    void BtnInsertAfterInPartslistClick();
    void BtnInsertBeforeInPartslistClick();
    // Replaces the current list's one selected line with the shown product.
    void BtnExchangeInPartslistClick();
    void DelAllPLClick(int listNumber);
    // The parts-list window shows list `tag` + 1 (the menu items `PL1` to `PL10`, tags 0..9).
    void PL1Click(int tag);

    // --- Captions
    void RefreshPartsListCaptions();
    // The captions of the parts-list window, its dialogs and the search-key dialog.
    void ApplyPartsListLanguage();
    // The parts-list window mirrored as the main window is (right to left for some languages).
    void FollowWritingDirection(bool leftToRight);
    // The export dialog's texts in the language shown.
    TExportFormCaptions ExportFormCaptions() const;

    // --- Working state
    // The lists and their names as stored, the window kept on a screen (left of the main window
    // when no place is stored), the captions and the export choices (the first activation).
    void RestoreSessionState();
    // Shows the window when it was shown at the last close or lies integrated.
    void ShowPartsListAtStart();
    void SavePartsLists();

Q_SIGNALS:
    // An add button was used: the search field is ready for the next product.
    void SearchFieldFocusRequested();

private:
    void CreateToolBar();
    void CreateDocking();
    void ConnectPartsListRuns();
    void ConnectQuickActions();
    // The insert and replace buttons while the current list has exactly one selected line;
    // those of several result rows while several are selected.
    void UpdatePartsListButtons();
    QString PartsListButtonHint(TPartsListButton button) const;
    // The parts-list button, its menus and the add button follow the lists' names.
    void ShowCaptions(const TPartsListCaptionTexts& texts);
    // A part number's designation now and in every language; none without a row.
    std::optional<TRowDesignations> RowDesignations(const QString& partNo) const;

    ProgramState& state_;
    ShownProduct& shown_;
    OnlinePanel& online_;
    Parts parts_;
    Calls calls_;
    TPartListForm* form_ = nullptr;
    TPartsListDocking* docking_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QToolButton* showPartslist_ = nullptr;
    QToolButton* btnAddToPartsList_ = nullptr;
    QAction* delAllItemsPartsList_ = nullptr;
    QList<QToolButton*> insertButtons_;          // insert after, insert before, replace
    std::array<QToolButton*, 3> multiButtons_{}; // add, insert after, insert before: several rows
    // The parts-list button's items per list: show it, add to it, delete all its items.
    std::array<std::array<QAction*, 3>, PartsListCount> listItems_{};
};

} // namespace zembrix
