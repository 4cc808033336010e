#pragma once
// The result list's details menu `PopupMenuDetails`: the shown product's documents and
// hand-overs, the comparison and CAD basket of a selection, and the parts lists. Its items run
// the program's quick commands (`ProgramHooks::Actions`), so they do what the buttons do; each
// opening shows the items that fit the selection (core/details/details_menu.h).
#include "core/details/details_menu.h"

#include <QHash>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace zembrix {

class LinkHandOver;
class OnlinePanel;
class ProgramState;
class ShownProduct;

class TDetailsMenu : public QObject {
    Q_OBJECT
public:
    TDetailsMenu(ProgramState& state, ShownProduct& shown, LinkHandOver& links, OnlinePanel& online,
                 QWidget* window);

    QMenu* Menu() const { return menu_; }
    // The window's own items, joined at the first opening: its copy action (`DMCopy`), the
    // parts lists' add menu (items `DMAdd2Partslist1` to 10) and the CAD basket hand-over's menu
    // item (`MnuVorbix` runs it and shows while it is visible).
    struct TWindowItems {
        QAction* Copy = nullptr;
        QMenu* AddToPartsLists = nullptr;
        QMenu* DeleteAllOfPartsLists = nullptr;
        QAction* CadMulti = nullptr;
    };
    std::function<TWindowItems()> WindowItems;
    // What the menu reads of the window that the detail state does not hold.
    std::function<bool()> ToolBarMainVisible;
    std::function<bool()> DealerImageShown;

    // `PopupMenuDetailsPopup`: the items shown for the current selection.
    void PopupMenuDetailsPopup();
    TDetailsMenuInputs Inputs() const;

private:
    QAction* NewItem(const QString& name, const std::function<void()>& run);
    void AddWindowItems();

    ProgramState& state_;
    ShownProduct& shown_;
    QMenu* menu_;
    QHash<QString, QAction*> items_;
    QAction* cadMulti_ = nullptr;
    bool windowItemsAdded_ = false;
};

} // namespace zembrix
