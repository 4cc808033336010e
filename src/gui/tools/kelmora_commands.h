#pragma once
// The main window's hand-over to the drawing tool: the product shown, or the rows selected in
// the result list, as the drawing tool's parts-list XML, with the edition menus when both
// editions are installed.
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace zembrix {

class ProgramState;
class ShownProduct;
struct TInstalledTools;

class TKelmoraCommands : public QObject {
    Q_OBJECT
public:
    TKelmoraCommands(ProgramState& state, ShownProduct& shown, TInstalledTools& tools, QWidget* window);

    // The symbol name of a part number (raises the service's failures).
    std::function<QString(const QString& partNo)> SymbolName;
    // The customer key selected in the main window's key combo, -1 for none.
    std::function<int()> SelectedKey;

    // The multi-selection's button, to be placed (and shown with the tools) by the window.
    QToolButton* MultiButton() const { return multiButton_; }
    // The drawing-tool buttons follow what was found: one edition starts at once, both offer
    // the edition menus.
    void ApplyInstalledTools();

    // Builds the XML of the focused product (one row selected) or of the selected rows, writes it
    // to a new hand-over file and starts the chosen edition with it. No focused row: nothing.
    void ButtonAdd2KelmoraClick();
    void ButtonKelmoraSelectMenuClick();
    void ButtonKelmoraMultiSelectMenuClick();
    // The details menu and the automatic actions: the Professional edition when installed.
    void Add2KelmoraPreferred();

public Q_SLOTS:
    // The detail panel's button.
    void SingleButtonClicked();

private:
    QMenu* NewEditionMenu(const char* name);

    ProgramState& state_;
    ShownProduct& shown_;
    TInstalledTools& tools_;
    QWidget* window_;
    QMenu* popupMenuKelmora_ = nullptr;
    QMenu* popupMenuKelmoraMulti_ = nullptr;
    QToolButton* multiButton_ = nullptr;
};

} // namespace zembrix
