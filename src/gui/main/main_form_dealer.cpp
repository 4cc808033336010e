// The main window's dealer edition: the dealer panel's creation, what the edition changes in the
// rest of the window at the first activation, and the search button that opens the dealer's
// page before the product page.
#include "core/details/link_builders.h"
#include "core/platform/wait_cursor.h"
#include "core/state/link_context.h"
#include "gui/controls/popup_menu.h"
#include "gui/customer/scramble_commands.h"
#include "gui/details/copy_commands.h"
#include "gui/details/detail_panel.h"
#include "gui/details/export_form_multi.h"
#include "gui/details/link_hand_over.h"
#include "gui/main/dealer_edition_panel.h"
#include "gui/main/main_form.h"
#include "gui/main/new_version_dialog.h"
#include "gui/main/version_panel.h"
#include "gui/search/search_panel.h"
#include "gui/tools/tools_panel.h"

#include <QAction>
#include <QComboBox>
#include <QToolBar>

namespace zembrix {

namespace {
// The language whose users see the basket button in a dealer edition.
constexpr int DealerBasketLanguage = 25;
} // namespace

void TMainForm::CreateDealerEdition() {
    QToolBar* bar = addToolBar(QString());
    bar->setObjectName(QStringLiteral("ToolBarDealer"));
    bar->setMovable(false);
    dealerPanel_ = new DealerEditionPanel(state_, shown_, bar, this);
    connect(dealerPanel_, &DealerEditionPanel::OpenLinkRequested, this,
            [this](const QString& link) { linkHandOver_->OpenLinkInBrowser(link); });
    connect(dealerPanel_, &DealerEditionPanel::EncryptMenuRequested, this,
            [this](const QPoint& centre) { PopupMenuEncrypt()->popup(centre); });
    connect(dealerPanel_, &DealerEditionPanel::Applied, this, [this](const TDealerEdition& dealer) {
        ShowBasketButtons(languageCB_->currentIndex() == DealerBasketLanguage, false);
        if (QWidget* box = copyCommands_->ExportForm().findChild<QWidget*>(QStringLiteral("CB_Add2Basket")))
            box->hide();
        versionPanel_->Dialog()->SetDownloadPage(dealer.DownloadLink, dealer.DownloadLink);
        versionPanel_->SetDealerEdition(true);
        if (QAction* item = PopupMenuEncrypt()->findChild<QAction*>(QStringLiteral("MenuEncodeTXT")))
            item->setText(QStringLiteral("Encrypt TXT file for customers of") + dealerPanel_->DealerCaption());
        scrambleCommands_->SetDealerKey(dealer.Key);
        SetVisibleByName(QStringLiteral("CrossReferenceTool"), dealer.CrossReferenceTool);
        Tools().SetCrossReferenceAllowed(dealer.CrossReferenceTool);
    });
    connect(searchPanel_, &SearchPanel::SearchButtonClicked, this, &TMainForm::ButtonSearchClick);
    // The phased-out notice opens the support portal's search for the product.
    connect(detailPanel_, &DetailPanel::OpenLinkRequested, this,
            [this](const QString& link) { linkHandOver_->OpenLinkInBrowser(link); });
    state_.Hooks.Actions[QuickCommand::Search] = [this] { ButtonSearchClick(); };
}

void TMainForm::ApplyDealerEditionStep() {
    dealerPanel_->Apply();
}

quint16 TMainForm::DealerKey() const {
    return dealerPanel_->Edition().Key;
}

void TMainForm::SetDealerEdition(TDealerEdition edition) {
    dealerPanel_->SetEdition(std::move(edition));
}

bool TMainForm::UpdateDealerLink() {
    return dealerPanel_->UpdateDealerLink();
}

void TMainForm::ButtonSearchClick() {
    const WaitCursor wait;
    TDetailLinks& links = state_.Details.Links;
    const TProductNode* focused = shown_.ShownRow();
    if (!focused) {
        // Nothing found: the support portal's search of the typed text.
        linkHandOver_->OpenLinkInBrowser(links.LabelSearchSP.Link);
        return;
    }
    if (UpdateDealerLink())
        return;
    const TProductPageInputs page = ProductPageInputsOf(state_, shown_, &focused->Data);
    const QString link = BuildProductPageLink(LinkContextOf(state_), page);
    if (!link.isEmpty())
        links.LabelSearch.Link = link;
    linkHandOver_->OpenLinkInBrowser(links.LabelSearch.Link);
}

} // namespace zembrix
