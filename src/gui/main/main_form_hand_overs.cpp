// The main window's side of the hand-overs to the drawing tool and the catalogue-exchange
// basket: it creates the drawing-tool commands, places their multi-selection button and menu
// entry, and shows the products the basket import asks for.
#include "core/catalogue/ident_codes.h"
#include "core/state/shown_product.h"
#include "core/tools/installed_tools.h"
#include "gui/customer/customer_key_panel.h"
#include "gui/details/detail_panel.h"
#include "gui/details/online_panel.h"
#include "gui/main/main_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_hand_overs.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/tools/kelmora_commands.h"
#include "gui/tools/tools_panel.h"

#include <QToolBar>
#include <QToolButton>

namespace zembrix {

void TMainForm::CreateHandOvers() {
    kelmoraCommands_ = new TKelmoraCommands(state_, shown_, tools_->InstalledTools(), this);
    kelmoraCommands_->SymbolName = [this](const QString& partNo) { return onlinePanel_->SymbolDrawingName(partNo); };
    kelmoraCommands_->SelectedKey = [this] { return customerKeyPanel_ ? customerKeyPanel_->SelectedKey() : -1; };
    connect(detailPanel_, &DetailPanel::Add2KelmoraClicked, kelmoraCommands_, &TKelmoraCommands::SingleButtonClicked);
    QToolBar* bar = addToolBar(QString());
    bar->setObjectName(QStringLiteral("ToolBarKelmoraMulti"));
    bar->setMovable(false);
    bar->addWidget(kelmoraCommands_->MultiButton());
    bar->hide();

    // The basket import: the part number searched with the filters released, the codes in the
    // search fields, the product found shown.
    PartListForm()->HandOvers()->ShowExchangeItem = [this](const QString& partNo, const QString& id1,
                                                     const QString& id2) -> const TProductNodeData* {
        const bool found = SearchProduct(partNo, true, false);
        shown_.SetEditX(GetStrokeFromTypeCode(id1));
        shown_.SetEditID1(id1);
        shown_.SetEditID2(id2);
        // A miss never takes the product focused before.
        const TProductNode* node = shown_.FocusedRow();
        if (!found || !node)
            return nullptr;
        ShowProductDetails(true);
        return &node->Data;
    };
}

void TMainForm::ApplyHandOverTools() {
    kelmoraCommands_->ApplyInstalledTools();
    // The drawing tool's button bar and its clipboard and Return actions: with either edition.
    const bool kelmora = InstalledTools().HasKelmoraPro || InstalledTools().HasKelmoraStarter;
    if (auto* bar = findChild<QToolBar*>(QStringLiteral("ToolBarKelmoraMulti")))
        bar->setVisible(kelmora);
    SetVisibleByName(QStringLiteral("AT_Kelmora"), kelmora);
    SetVisibleByName(QStringLiteral("RET_Kelmora"), kelmora);
    PartListForm()->HandOvers()->SetInstalledTools(&tools_->InstalledTools());
}

} // namespace zembrix
