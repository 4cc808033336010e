#pragma once
// The parts-list window's hand-overs to outside tools: the drawing tool (the list as XML), the
// catalogue-exchange basket (TAB text through the clipboard, both ways) and the CAD basket tool
// (a job file). Their buttons and menu entries stay hidden while the tool is not installed.
#include <QHash>
#include <QObject>
#include <array>
#include <atomic>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace zembrix {

class HttpTransport;
class ProgramState;
class TPartListForm;
class TxKXBImportExport;
struct TInstalledTools;
struct TProductNodeData;
struct TOtherFormsCaptions;

class TPartsListHandOvers : public QObject {
    Q_OBJECT
public:
    TPartsListHandOvers(ProgramState& state, TPartListForm& form);
    ~TPartsListHandOvers() override;

    // The tool buttons and the list's menu entries.
    void AddToolButtons(QToolBar* bar);
    void AddMenuItems(QMenu* menu);
    // What was found at start; the edition picked from a menu is kept there. Shows the
    // buttons and entries of the tools found.
    void SetInstalledTools(TInstalledTools* tools);
    void ApplyCaptions(const TOtherFormsCaptions& captions);
    // The catalogue's CAD-parameter requests go through `transport`.
    void SetTransport(std::unique_ptr<HttpTransport> transport);
    TxKXBImportExport* ExchangeDialog() const { return xkxb_; }

    // The main window, for an item imported from the basket: searches the part number (filters
    // released), puts the codes into the search fields and shows the product found; the row
    // shown, or none.
    std::function<const TProductNodeData*(const QString& partNo, const QString& id1, const QString& id2)>
        ShowExchangeItem;

    // --- Drawing tool
    // Writes the current list's XML and starts the drawing tool's program chosen last.
    void Add2KelmoraClick();
    // Both editions: the edition menu at the pointer.
    void PopupMenuKelmoraClick();
    void Kelmora5Starter1Click();
    void Kelmora5Professional1Click();
    // --- Catalogue-exchange basket
    void Export_To_xKXBClick();
    void Import_From_xKXBClick();
    // --- CAD basket tool and the data-portal client (`BtnVorbix` and its menu)
    void VorbixClick();
    // The whole list (selection ignored) to the data portal's basket or its DXF download.
    void MenuItemEPLANBasketPLClick();
    void MenuItemEPLANDXFPLClick();

private:
    void UpdateVisibility();
    std::array<bool, 9> AddInfoOnClipboard() const;
    // A long hand-over's file made and written by `write` on a worker behind list `list`'s run
    // panel (header `header`, `done` of `lines` counted); the panel's Cancel calls `cancel`.
    // False when the run was refused or cancelled: a file `write` left at `path` is removed.
    bool WriteOnWorker(int list, const QString& header, qsizetype lines, const std::atomic_int& done,
                       const std::function<void()>& write, const std::function<void()>& cancel,
                       const QString& path);

    ProgramState& state_;
    TPartListForm& form_;
    TInstalledTools* tools_ = nullptr;
    std::unique_ptr<HttpTransport> transport_;
    TxKXBImportExport* xkxb_ = nullptr;
    QMenu* popupMenuKelmora_ = nullptr;
    QToolButton* add2Kelmora_ = nullptr;
    QToolButton* exportXkxb_ = nullptr;
    QToolButton* importXkxb_ = nullptr;
    QToolButton* btnVorbix_ = nullptr;
    QMenu* cadMultiMenu_ = nullptr; // `PopupMenuCADMultiPL`
    QAction* menuItemCadMulti_ = nullptr;
    std::array<QAction*, 2> eplanItems_{}; // basket, DXF download
    QAction* add2KelmoraItem_ = nullptr;
    QAction* mnuCad_ = nullptr;
    QHash<QToolButton*, QAction*> buttonActions_;
};

} // namespace zembrix
