// The main window's outside tools (gui/tools/tools_panel.h): the panel made with the window, its
// tool bar on a row of its own, the detail panel's tool clicks connected, and the forwarders
// of the names the design gives the window.
#include "core/platform/browser_locator.h"
#include "core/tools/installed_tools.h"
#include "gui/controls/popup_menu.h"
#include "gui/customer/customer_key_panel.h"
#include "gui/details/detail_panel.h"
#include "gui/main/main_form.h"
#include "gui/services/configurator_actions.h"
#include "gui/tools/drill_temp_form.h"
#include "gui/tools/tools_panel.h"

#include <QAction>
#include <QToolBar>

namespace zembrix {

void TMainForm::CreateToolControls() {
    ToolsPanel::Calls calls;
    calls.SelectedCustomerKey = [this] { return customerKeyPanel_ ? customerKeyPanel_->SelectedKey() : -1; };
    calls.CheckCodesForCad = [this](QString& itemsXml) {
        return configurator_->CheckCodesForCad(shown_.EditID1(), GetEditID2IfVisible(QString()), itemsXml);
    };
    tools_ = new ToolsPanel(state_, shown_, *linkHandOver_, std::move(calls), this);
    RegisterCaptionForm(QStringLiteral("TDrillTempForm"), tools_->DrillTempForm());
    addToolBarBreak();
    addToolBar(tools_->ToolBar());
    tools_->SetCadMenuAnchor(detailPanel_->findChild<QWidget*>(QStringLiteral("BtnCAD")));
    connect(detailPanel_, &DetailPanel::CadClicked, tools_, &ToolsPanel::BtnCADSelectMenuItem);
    connect(detailPanel_, &DetailPanel::TovraneClicked, tools_, &ToolsPanel::BtnTovraneClick);
    connect(detailPanel_, &DetailPanel::FioriClicked, tools_, &ToolsPanel::BtnFioriClick);
    connect(tools_, &ToolsPanel::ControlVisibilityFound, this, &TMainForm::SetVisibleByName);
    connect(tools_, &ToolsPanel::CloseRequested, this, &TMainForm::close);
    connect(detailPanel_, &DetailPanel::KorvaReleased, tools_, &ToolsPanel::ImageKORVAMouseUp);
    connect(tools_, &ToolsPanel::ScrambleMenuRequested, this,
            [this](const QPoint& at) { PopupMenuEncrypt()->popup(at); });
}

void TMainForm::LocateInstalledToolsStep() {
    tools_->LocateInstalledToolsStep();
    detailPanel_->SetEplanBasketVisible(tools_->InstalledTools().HasEplanClient());
    // The browser menu items offer the browsers found.
    for (QAction* action : findChildren<QAction*>())
        if (const auto shown = BrowserItemVisible(action->objectName(), state_.BrowserMenus))
            action->setVisible(*shown);
}

const TInstalledTools& TMainForm::InstalledTools() const {
    return tools_->InstalledTools();
}
void TMainForm::RunEplanPortalHelper(const QString& method, bool openFolder, const std::optional<QString>& partsList) {
    tools_->RunEplanPortalHelper(method, openFolder, partsList);
}

} // namespace zembrix
