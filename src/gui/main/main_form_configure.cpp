// The main window's configure and check actions (gui/services/configurator_actions.h): their
// creation, the detail panel's buttons and the hooks they fill, and the window's names for them.
#include "core/catalogue/result_list_rules.h"
#include "core/services/cpp_offline.h"
#include "core/services/http_client.h"
#include "gui/customer/customer_key_panel.h"
#include "gui/details/detail_panel.h"
#include "gui/main/main_form.h"
#include "gui/services/configurator_actions.h"

#include <QToolButton>

namespace zembrix {

// Builds the offline toggle and the configurator object, then wires the two to the detail panel
// and the shared hooks. Calls run both ways: the configurator reaches the window through the
// callbacks in TConfiguratorWindowCalls, while button clicks and program hooks arrive at the
// window's methods, which forward to configurator_. Those forwarders don't test the pointer, so
// CreateConfigurator must run before any of them, and detailPanel_ must exist before it.
void TMainForm::CreateConfigurator() {
    // The offline toggle is shown only where the offline configurator is installed; it is not
    // on this machine (core/services/cpp_offline.h), so the toggle stays hidden and up.
    btnOffline_ = new QToolButton(this);
    btnOffline_->setObjectName(QStringLiteral("BtnOffline"));
    btnOffline_->setCheckable(true);
    btnOffline_->hide();
    connect(btnOffline_, &QToolButton::clicked, this, &TMainForm::BtnOfflineClick);
    // No click has happened yet, so this direct call gives the unchecked button its first text and
    // colour: "✔Online" in green.
    BtnOfflineClick();

    TConfiguratorWindowCalls calls;
    calls.OfflineSelected = [this] { return OfflineSelected(); };
    calls.SearchProduct = [this](const QString& text, bool showHit, bool keep) {
        return SearchProduct(text, showHit, keep);
    };
    calls.ResolveIdentCodes = [this](const QString& text) { return ResolveIdentCodes(text); };
    calls.ShowProductDetails = [this] { ShowProductDetails(true); };
    calls.RequestMaterialInfo = [this](const QString& requested, const QString& part1, const QString& part2,
                                       bool offline) { return RequestMaterialInfo(requested, part1, part2, offline); };
    // The panel pointer is read at each call, not captured here, so a panel not yet created counts
    // as not visible.
    calls.SearchKeyPanelVisible = [this] { return customerKeyPanel_ && !customerKeyPanel_->isHidden(); };
    calls.ShowStatus = [this](TConfigurationStatus status) { detailPanel_->ShowConfigurationStatus(int(status)); };
    calls.ShowConfigureCaption = [this](const QString& caption) { detailPanel_->SetConfigureCaption(caption); };
    calls.ColumnCaption = [this](int column) { return state_.ListModel.HeaderCaption(column); };
    // Dereferenced only when called, so offlineConfigurator_ must be set by then, not already
    // here.
    calls.OfflineServer = [this]() -> TOfflineConfiguratorServer& { return *offlineConfigurator_; };
    // The callbacks are moved in, so every one must be assigned above this line; calls is not to
    // be used afterwards.
    configurator_ = new ConfiguratorActions(state_, shown_, std::move(calls), this);

    connect(detailPanel_, &DetailPanel::ConfigureClicked, this, &TMainForm::BtnConfigureClick);
    connect(detailPanel_, &DetailPanel::CheckConfigurationClicked, this, &TMainForm::BtnCheckConfigurationClick);
    // A reference, so the assignments below land in the shared state_ and not in a copy.
    ProgramHooks& hooks = state_.Hooks;
    hooks.Details.SetConfigurationStatus = [this](int status) { SetConfigurationStatus(status); };
    hooks.Details.UpdateConfigureButton = [this] { UpdateConfigureButton(); };
    hooks.Search.OfflineSelected = [this] { return OfflineSelected(); };
    hooks.Actions[QuickCommand::CheckConfiguration] = [this] { CheckConfigurationSilent(); };
    hooks.PartsList.ConfigureAgain = [this] { BtnConfigureClick(); };
}

void TMainForm::BtnOfflineClick() {
    const bool down = btnOffline_->isChecked();
    btnOffline_->setText(down ? QStringLiteral("✖Offline") : QStringLiteral("✔Online"));
    QPalette palette = btnOffline_->palette();
    palette.setColor(QPalette::ButtonText, down ? QColor(255, 0, 0) : QColor(0, 128, 0));
    btnOffline_->setPalette(palette);
}

// A hidden toggle counts as online even if checked. isHidden() reports only the button's own
// hiding, so a shown button still counts while its window is not yet on screen.
bool TMainForm::OfflineSelected() const { return !btnOffline_->isHidden() && btnOffline_->isChecked(); }

void TMainForm::BtnConfigureClick() { configurator_->BtnConfigureClick(); }
void TMainForm::BtnCheckConfigurationClick() { configurator_->BtnCheckConfigurationClick(); }
void TMainForm::CheckConfigurationSilent() { configurator_->CheckConfigurationSilent(); }
void TMainForm::SetConfigurationStatus(int status) { configurator_->SetConfigurationStatus(status); }
void TMainForm::UpdateConfigureButton() { configurator_->UpdateConfigureButton(); }

} // namespace zembrix
