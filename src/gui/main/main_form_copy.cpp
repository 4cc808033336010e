// The main window's side of the information sheet, the product table and the copy commands:
// it creates them, tells them about its search fields, and keeps their names as forwarders.
#include "gui/details/copy_commands.h"
#include "gui/details/copy_menus.h"
#include "gui/details/detail_panel.h"
#include "gui/details/details_menu.h"
#include "gui/details/link_menus.h"
#include "gui/details/online_panel.h"
#include "gui/details/qr_menus.h"
#include "gui/main/main_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/search/search_panel.h"

#include <QToolButton>
#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace zembrix {

void TMainForm::CreateCopyCommands() {
    copyCommands_ = new TCopyCommands(state_, shown_, *linkHandOver_, *onlinePanel_, this);
    copyCommands_->IdentSelections = [this] { return searchPanel_->IdentSelections(); };
    state_.Hooks.PrepareHeaderForClipboard = [this] { PrepareHeaderForClipboard(); };
    copyCommands_->FillQuickCommands(state_.Hooks.Actions);
    connect(detailPanel_, &DetailPanel::CopyAllClicked, this, [this] { CopyAllClick(); });
    // Ctrl+C of the result list copies the selected products; in a search field it copies its text.
    auto* dmCopy = new QAction(this);
    dmCopy->setObjectName(QStringLiteral("DMCopy"));
    dmCopy->setShortcut(QKeySequence::Copy);
    connect(dmCopy, &QAction::triggered, this, [this] { CopyAllClick(); });
    resultListPanel_->AddListAction(dmCopy);

    // The copy-all button's drop-down: the mail, the table line and the table line as a mail.
    if (QMenu* copyAll = detailPanel_->ControlMenu(QStringLiteral("BtnCopyAll"))) {
        const std::pair<const char*, void (TMainForm::*)()> items[] = {
            {"OutlookCopyAll", &TMainForm::OutlookCopyAllClick},
            {"CopyTableLine", &TMainForm::CopyTableLineClick},
            {"CopyOutlookTableLine", &TMainForm::CopyOutlookTableLineClick}};
        for (const auto& [name, run] : items) {
            QAction* item = copyAll->addAction(state_.Language.Captions.Text(QLatin1String(name)));
            item->setObjectName(QLatin1String(name));
            connect(item, &QAction::triggered, this, run);
        }
    }

    copyMenus_ = new TCopyMenus(state_, shown_, *copyCommands_, *onlinePanel_, this);
    // The quick datasheet: a right click offers its copy menu, a double click opens the datasheet.
    connect(onlinePanel_, &OnlinePanel::QuickDatasheetMenuRequested, copyMenus_, [this](const QPoint& at) {
        copyMenus_->Menu(QStringLiteral("PopupMenuCopyQuickDataSheet"))->popup(at);
    });
    connect(onlinePanel_, &OnlinePanel::QuickDatasheetDoubleClicked, this, [this] { BtnDataSheetClick(); });
    connect(detailPanel_, &DetailPanel::LabelClicked, copyMenus_, &TCopyMenus::LabelClick);
    connect(detailPanel_, &DetailPanel::LabelDoubleClicked, copyMenus_, &TCopyMenus::LabelDblClickToCopy);
    connect(detailPanel_, &DetailPanel::LabelMenuKeyPressed, copyMenus_, &TCopyMenus::PopupLabelMenu);
    // The document buttons' link, send and QR-code menus.
    auto* linkMenus = new TLinkMenus(state_, *copyCommands_, *onlinePanel_, *linkHandOver_,
                                     *new TQRMenus(state_, this), this);
    linkMenus->Attach([this](const QString& control) { return detailPanel_->ControlMenu(control); });
    // The product page's sends open from the search buttons beside the search fields, by a
    // right click (a left click opens the page).
    if (auto* searchMenu = findChild<QMenu*>(QStringLiteral("PopupMenuSearch")))
        for (const char* name : {"RightButton", "EditID2RightButton"})
            if (auto* action = findChild<QAction*>(QLatin1String(name)))
                for (QObject* object : action->associatedObjects())
                    if (auto* button = qobject_cast<QToolButton*>(object)) {
                        button->setContextMenuPolicy(Qt::CustomContextMenu);
                        connect(button, &QWidget::customContextMenuRequested, searchMenu,
                                [searchMenu, button](const QPoint& at) { searchMenu->popup(button->mapToGlobal(at)); });
                    }

    // The result list's details menu; the parts-list and CAD-basket items it shows are made later.
    auto* details = new TDetailsMenu(state_, shown_, *linkHandOver_, *onlinePanel_, this);
    details->WindowItems = [this] {
        return TDetailsMenu::TWindowItems{findChild<QAction*>(QStringLiteral("DMCopy")),
                                          findChild<QMenu*>(QStringLiteral("Add2PL")),
                                          findChild<QMenu*>(QStringLiteral("DelAllPL")),
                                          findChild<QAction*>(QStringLiteral("MenuItemCADMulti"))};
    };
    // A single product's entries while the multi-selection's tool bar is not shown.
    details->ToolBarMainVisible = [this] {
        const auto* multi = findChild<QToolBar*>(QStringLiteral("ToolBarMulitSelect"));
        const auto* single = findChild<QToolBar*>(QStringLiteral("ToolBarMain"));
        return single && !single->isHidden() && !(multi && !multi->isHidden());
    };
    details->DealerImageShown = [this] {
        const auto* dealer = findChild<QWidget*>(QStringLiteral("ImageDealer"));
        return dealer && !dealer->isHidden();
    };
    resultListPanel_->SetContextMenu(details->Menu());
}

void TMainForm::PrepareHeaderForClipboard() {
    copyCommands_->PrepareHeaderForClipboard();
}
void TMainForm::CopyAllClick() { copyCommands_->CopyAllClick(); }
void TMainForm::CopyTableLineClick() { copyCommands_->CopyTableLineClick(); }
void TMainForm::CopyOutlookTableLineClick() { copyCommands_->CopyOutlookTableLineClick(); }
void TMainForm::OutlookCopyAllClick() {
    copyCommands_->OutlookCopyAllClick();
}

} // namespace zembrix
