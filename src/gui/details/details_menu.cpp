/*
 * Builds the result list's menu once and settles at each opening which entries show. The
 * constructor adds the fixed entries, and the first opening that finds WindowItems set joins the
 * window's own. The entries to be shown or hidden stand in items_ under a name, and that name ties
 * the answer of DetailsMenuVisibility to an action. Running an entry is separate from showing it:
 * the quick commands are looked up at the click.
 */
#include "gui/details/details_menu.h"

#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "gui/details/link_hand_over.h"
#include "gui/details/online_panel.h"

#include <QAction>
#include <QMenu>

namespace zembrix {

TDetailsMenu::TDetailsMenu(ProgramState& state, ShownProduct& shown, LinkHandOver& links, OnlinePanel& online,
                           QWidget* window)
    : QObject(window), state_(state), shown_(shown), menu_(new QMenu(window)) {
    menu_->setObjectName(QStringLiteral("PopupMenuDetails"));
    // The hook is looked up at the click, not here, so it may be set or replaced after the menu is
    // built; a command without a hook does nothing.
    const auto command = [this](QuickCommand c) {
        return [this, c] {
            if (state_.Hooks.Actions.Has(c))
                state_.Hooks.Actions[c]();
        };
    };
    NewItem(QStringLiteral("DMKelmora"), command(QuickCommand::AddToKelmora));
    NewItem(QStringLiteral("DMAdd2Basket"), command(QuickCommand::AddToBasket));
    NewItem(QStringLiteral("DMCAD"), command(QuickCommand::CAD));
    NewItem(QStringLiteral("DMPDM"), command(QuickCommand::LocalCAD));
    // The links object is held by reference, as online is for DMCompare, so both must outlive this
    // menu. The address is read at the click, from the detail state of that moment.
    NewItem(QStringLiteral("MNU_EPlan"), [this, &links] { links.OpenLinkInBrowser(state_.Details.Links.LnkLabelEPLAN.Link); });
    NewItem(QStringLiteral("DMDocumenation"), command(QuickCommand::Documentation));
    NewItem(QStringLiteral("DMDatasheet"), command(QuickCommand::Datasheet));
    NewItem(QStringLiteral("DMManual"), command(QuickCommand::UserManual));
    NewItem(QStringLiteral("DMSpareparts"), command(QuickCommand::SpareParts));
    NewItem(QStringLiteral("DMAccessories"), command(QuickCommand::Accessories));
    NewItem(QStringLiteral("DMCompare"), [&online] { online.BtnCompareMultiClick(); });
    connect(menu_, &QMenu::aboutToShow, this, &TDetailsMenu::PopupMenuDetailsPopup);
}

QAction* TDetailsMenu::NewItem(const QString& name, const std::function<void()>& run) {
    QAction* item = menu_->addAction(state_.Language.Captions.Text(name));
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, run);
    items_.insert(name, item);
    return item;
}

void TDetailsMenu::AddWindowItems() {
    if (windowItemsAdded_ || !WindowItems)
        return;
    // Set only once WindowItems exists: an earlier opening leaves the joining to a later one, and
    // no opening adds the entries twice.
    windowItemsAdded_ = true;
    const TWindowItems window = WindowItems();
    if (window.Copy) {
        // This is the window's own action, not a copy, so hiding it for this menu hides it
        // wherever else the window shows it.
        menu_->insertAction(items_.value(QStringLiteral("DMCAD")), window.Copy);
        items_.insert(QStringLiteral("DMCopy"), window.Copy);
    }
    if (window.CadMulti) {
        cadMulti_ = window.CadMulti;
        // A separate entry that forwards the click; cadMulti_ keeps the window's action so that
        // Inputs can read its visibility.
        NewItem(QStringLiteral("MnuVorbix"), [item = window.CadMulti] { item->trigger(); });
    }
    if (window.AddToPartsLists) {
        menu_->addSeparator();
        menu_->addMenu(window.AddToPartsLists);
        for (QAction* item : window.AddToPartsLists->actions())
            if (item->objectName().startsWith(QStringLiteral("DMAdd2Partslist")))
                items_.insert(item->objectName(), item);
    }
    if (window.DeleteAllOfPartsLists)
        menu_->addMenu(window.DeleteAllOfPartsLists);
}

TDetailsMenuInputs TDetailsMenu::Inputs() const {
    const TDetailControls& c = state_.Details.Controls;
    TDetailsMenuInputs in;
    in.FocusedNode = shown_.FocusedRow() != nullptr;
    in.Selected = int(shown_.SelectedCount());
    // This button must be visible as well; for the other buttons read here, being enabled is
    // enough.
    in.Add2KelmoraEnabled = c.ButtonAdd2Kelmora.Enabled && c.ButtonAdd2Kelmora.Visible;
    in.Add2BasketEnabled = c.BtnAdd2Basket.Enabled;
    in.DealerImageShown = DealerImageShown && DealerImageShown();
    in.CopyAllEnabled = c.BtnCopyAll.Enabled;
    in.DocumentationEnabled = c.BtnDocumentation.Enabled;
    in.CadEnabled = c.BtnCAD.Enabled;
    in.DataSheetEnabled = c.BtnDataSheet.Enabled;
    in.UserManualEnabled = c.BtnUserManual.Enabled;
    in.SparePartsEnabled = c.BtnSpareParts.Enabled;
    in.AccessoriesEnabled = c.BtnAccessories.Enabled;
    in.ToolBarMainVisible = ToolBarMainVisible ? ToolBarMainVisible() : c.ToolBarMain.Visible;
    in.CadMultiVisible = cadMulti_ && cadMulti_->isVisible();
    return in;
}

void TDetailsMenu::PopupMenuDetailsPopup() {
    // Must come before Inputs, which reads cadMulti_: in the other order the first opening would
    // take the CAD basket action as not visible.
    AddWindowItems();
    const auto items = DetailsMenuVisibility(Inputs());
    // Without an answer the items stay as they were before this opening.
    if (!items)
        return;
    // A name without an entry, as DMCopy is when the window gives no copy action, yields null and
    // is skipped.
    for (const TMenuItemVisibility& item : *items)
        if (QAction* action = items_.value(item.Name))
            action->setVisible(item.Visible);
}

} // namespace zembrix
