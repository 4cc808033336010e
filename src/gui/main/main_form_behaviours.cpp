// The main window's small behaviours (gui/main/window_behaviours.h): their creation, the signals
// joined to the panels, and the window's names for them.
#include "gui/details/detail_panel.h"
#include "gui/main/main_form.h"
#include "gui/main/main_window_controls.h"
#include "gui/main/window_behaviours.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/search/search_panel.h"
#include "gui/settings/settings_dialog.h"

#include <QMenu>
#include <QToolButton>

namespace zembrix {

void TMainForm::CreateWindowBehaviours() {
    behaviours_ = new WindowBehaviours(state_, *this);
    connect(behaviours_, &WindowBehaviours::ListFocusRequested, resultListPanel_, &ResultListPanel::FocusList);
    connect(behaviours_, &WindowBehaviours::SearchFieldFocusRequested, searchPanel_, &SearchPanel::FocusSearchField);
    // The Return actions run after the key has reached its widget, unless an order id is
    // being typed.
    connect(behaviours_, &WindowBehaviours::ReturnPressed, this, [this] {
        if (!OrderIdPending())
            QueueQuickAction([this] { RunReturnActions(); });
    });
    connect(behaviours_, &WindowBehaviours::ButtonsWithTextToggleRequested, this, &TMainForm::ButtonsWithTextClick);
    connect(behaviours_, &WindowBehaviours::EscapePressed, this, [this] {
        if (state_.Hooks.CloseHiResPanels)
            state_.Hooks.CloseHiResPanels();
    });
    if (auto* documentation = findChild<QToolButton*>(QStringLiteral("BtnDocumentation"))) {
        QMenu* menu = documentation->menu();
        if (!menu) {
            menu = new QMenu(documentation);
            documentation->setMenu(menu);
            documentation->setPopupMode(QToolButton::MenuButtonPopup);
        }
        menu->addMenu(behaviours_->PdfMenu());
    }
    behaviours_->AddButtonsWithTextItems([this](const QString& button) { return detailPanel_->ControlMenu(button); });
    SetOwnerDrawnItemHeight(languageCB_);
}

bool TMainForm::ShowPDFInBrowser() const {
    return behaviours_->ShowPDFInBrowser();
}

void TMainForm::ApplyShowPDFInStep() {
    behaviours_->ApplyShowPDFInStep();
}

void TMainForm::CheckBoxButtonsWithTextClick() {
    behaviours_->ApplyButtonsWithText(settings_->Values().ButtonsWithText);
}

void TMainForm::CheckBoxStayOnTopClick() {
    const bool on = settings_->Values().StayOnTop;
    WindowBehaviours::SetStayOnTop(this, on);
    WindowBehaviours::SetStayOnTop(PartListForm(), on);
}

} // namespace zembrix
