// The main window's online side: the online panel's creation, its connections to the detail
// panel, the result list and the customer-number box, and the window's forwarders.
#include "gui/details/detail_panel.h"
#include "gui/details/link_hand_over.h"
#include "gui/details/online_panel.h"
#include "gui/main/main_form.h"
#include "gui/resultlist/result_list_panel.h"

#include <QAction>
#include <QComboBox>

namespace zembrix {

// Places the online panel in the detail panel and joins the two by signals. A click in the detail
// panel runs through one of the window's forwarders to the online panel, and the delivery date,
// the alternatives label and the button states come back as signals to the detail panel. The
// result list tells the online panel how many rows are selected. CreateOnlinePanel needs the
// detail panel, the result list and linkHandOver_ to exist already, and the forwarders need
// onlinePanel_, which they use untested.
void TMainForm::CreateOnlinePanel() {
    onlinePanel_ = new OnlinePanel(state_, shown_, *linkHandOver_);
    detailPanel_->PlaceQuickDatasheet(onlinePanel_);

    TDetailHooks& details = state_.Hooks.Details;
    details.ShowAlternatives = [this](const TProductNodeData& row) { onlinePanel_->ShowAlternatives(row); };
    // The customer number of internal users while the box is shown.
    auto* custNo = findChild<QComboBox*>(QStringLiteral("CBCustNo"));
    // The box is looked up once, when the panel is created, but its action is tested at each call,
    // so hiding the box later makes the answer empty at once.
    details.CustomerNumber = [this, custNo]() -> QString {
        return custNo && custNoAction_ && custNoAction_->isVisible() ? custNo->currentText().trimmed()
                                                                     : QString();
    };
    if (custNo)
        connect(custNo, &QComboBox::currentTextChanged, this, [this] { CBCustNoChange(); });

    connect(detailPanel_, &DetailPanel::DeliveryDateClicked, this, [this] { BtnDeliveryDateClick(); });
    connect(detailPanel_, &DetailPanel::Add2BasketClicked, this, [this] { BtnAdd2BasketClick(); });
    connect(detailPanel_, &DetailPanel::CompareMultiClicked, this, [this] { BtnCompareMultiClick(); });
    connect(detailPanel_, &DetailPanel::CadCompareClicked, this, [this] { BtnCADCompareClick(); });
    connect(onlinePanel_, &OnlinePanel::DeliveryDateShown, detailPanel_, &DetailPanel::ShowDeliveryDate);
    connect(onlinePanel_, &OnlinePanel::AlternativesLabelChanged, detailPanel_,
            &DetailPanel::ShowAlternativesLabel);
    connect(onlinePanel_, &OnlinePanel::SelectionButtonsChanged, detailPanel_,
            &DetailPanel::EnableSelectionButtons);
    // The online panel is the context object, so the connection ends with it and the lambda cannot
    // run on a deleted panel. Of the signal's four values only the count and the caption are used.
    connect(resultListPanel_, &ResultListPanel::MultiSelectionShown, onlinePanel_,
            [this](const QStringList&, int count, const QString& caption, bool) {
                onlinePanel_->SetMultiSelectCaption(caption);
                onlinePanel_->UpdateSelectionButtons(count);
            });
    // This signal is taken without a count, so one selected row is passed as 1.
    connect(resultListPanel_, &ResultListPanel::SingleSelectionShown, onlinePanel_,
            [this] { onlinePanel_->UpdateSelectionButtons(1); });
    connect(resultListPanel_, &ResultListPanel::ZoomChanged, onlinePanel_,
            &OnlinePanel::PrepareQuickDatasheetHeight);
}

void TMainForm::BtnDeliveryDateClick() {
    onlinePanel_->BtnDeliveryDateClick();
}

void TMainForm::BtnAdd2BasketClick() {
    onlinePanel_->BtnAdd2BasketClick();
}

void TMainForm::BtnCompareMultiClick() {
    onlinePanel_->BtnCompareMultiClick();
}

void TMainForm::BtnCADCompareClick() {
    onlinePanel_->BtnCADCompareClick();
}

void TMainForm::CBCustNoChange() {
    UpdateDeliveryDateCaption();
}

} // namespace zembrix
