// The main window's outside tools: what was found at creation and which buttons that shows, and
// the quick-start buttons' commands.
#include "core/base/program_error.h"
#include "core/base/program_version.h"
#include "core/controls/link_target.h"
#include "core/platform/wait_cursor.h"
#include "core/services/http_client.h"
#include "core/state/link_context.h"
#include "core/tools/cad_basket_job.h"
#include "core/tools/cad_hand_over.h"
#include "core/tools/engineering_tools.h"
#include "core/tools/installed_tools.h"
#include "core/tools/quick_start.h"
#include "core/tools/tool_paths.h"
#include "gui/controls/error_report.h"
#include "gui/customer/customer_key_panel.h"
#include "gui/details/detail_panel.h"
#include "gui/details/link_hand_over.h"
#include "gui/main/main_form.h"
#include "gui/services/configurator_actions.h"
#include "gui/tools/drill_temp_form.h"
#include "gui/tools/pdm_not_found_form.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>

namespace zembrix {

namespace {

TToolLinkInputs ToolLinkInputs(const ProgramState& state) {
    TToolLinkInputs in;
    in.WebBase = state.Language.Fields.WebBase;
    in.LangPath = state.Language.Fields.LangPath;
    in.SiteLocale = state.ProgramString(4);
    in.SuffixQuery = state.CampaignInfo.SuffixQuery;
    in.SuffixAmp = state.CampaignInfo.SuffixAmp;
    in.LanguageIndex = state.LanguageIndex;
    in.FileServer = state.Services().FileServer;
    in.IntranetApp = state.Services().InternalApp;
    return in;
}

QList<const TProductNodeData*> SelectedRowsOf(const ShownProduct& shown) {
    QList<const TProductNodeData*> rows;
    for (const QModelIndex& index : shown.Selection().selectedRows())
        if (const TProductNode* node = shown.Model().Node(index))
            rows.append(&node->Data);
    return rows;
}

} // namespace

void TMainForm::CreateToolControls() {
    pdmNotFoundForm_ = new TPDMNotFoundForm(state_, this);
    pdmNotFoundForm_->setWindowFlag(Qt::Dialog);
    drillTempForm_ = new TDrillTempForm(this);
    RegisterCaptionForm(QStringLiteral("TDrillTempForm"), drillTempForm_);
    timerBringToFront_ = new QTimer(this);
    timerBringToFront_->setObjectName(QStringLiteral("TimerBringToFrontAfterLocalCAD"));
    timerBringToFront_->setInterval(2000);
    timerBringToFront_->setSingleShot(true);
    connect(timerBringToFront_, &QTimer::timeout, this, &TMainForm::TimerBringToFrontAfterLocalCADTimer);
    cadTransport_ = std::make_unique<HttpClient>();
    cadApi_ = std::make_unique<TCadApiNotInstalled>();

    connect(detailPanel_, &DetailPanel::CadClicked, this, &TMainForm::BtnCADSelectMenuItem);
    // The app portal: a search of the order id it shows, else its start page.
    connect(detailPanel_, &DetailPanel::TovraneClicked, this, [this] {
        const DetailPanelState& d = state_.Details;
        linkHandOver_->OpenLinkInBrowser(TovraneLink(ToolLinkInputs(state_), d.TovraneImageIndex == 1, d.TovraneCaption));
    });
    // The tracking app: the focused row's own part number.
    connect(detailPanel_, &DetailPanel::FioriClicked, this, [this] {
        if (const TProductNode* node = shown_.FocusedRow())
            linkHandOver_->OpenLinkInBrowser(FioriLink(ToolLinkInputs(state_), node->Data.PartNo));
    });

    // The tool bar of the outside tools: the engineering menu and the multi-selection's CAD.
    // On a row of its own, so the window's least width stays what the other bars need.
    addToolBarBreak();
    QToolBar* bar = addToolBar(QString());
    bar->setObjectName(QStringLiteral("ToolBarTools"));
    bar->setMovable(false);
    auto* engineering = new QToolButton(bar);
    engineering->setObjectName(QStringLiteral("Engineering_DropDown"));
    engineering->setText(QStringLiteral("Engineering"));
    engineering->setPopupMode(QToolButton::InstantPopup);
    auto* engineeringMenu = new QMenu(engineering);
    for (const TEngineeringItem& item : EngineeringItems()) {
        QAction* action = engineeringMenu->addAction(QLatin1String(item.Name));
        action->setObjectName(QLatin1String(item.Name));
        action->setData(item.Tag);
        connect(action, &QAction::triggered, this, [this, tag = item.Tag] { Engineering_Click(tag); });
    }
    engineering->setMenu(engineeringMenu);
    bar->addWidget(engineering);
    auto* cadMulti = new QToolButton(bar);
    cadMulti->setObjectName(QStringLiteral("BtnCADMulti"));
    cadMulti->setText(QStringLiteral("CAD"));
    auto* cadMultiMenu = new QMenu(cadMulti);
    cadMultiMenu->setObjectName(QStringLiteral("PopupMenuCADMulti"));
    const std::pair<const char*, std::function<void()>> items[] = {
        {"MenuItemCADMulti", [this] { BtnCADMultiClick(); }},
        {"EPLANDXF", [this] { RunEplanPortalHelper(QStringLiteral("GetDXF"), true); }},
        {"EPLANBasket", [this] { RunEplanPortalHelper(QStringLiteral("AddToBasket"), false); }}};
    for (const auto& [name, run] : items) {
        QAction* action = cadMultiMenu->addAction(QLatin1String(name));
        action->setObjectName(QLatin1String(name));
        action->setVisible(false);
        connect(action, &QAction::triggered, this, run);
    }
    cadMulti->setMenu(cadMultiMenu);
    cadMulti->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(cadMulti)->setObjectName(QStringLiteral("BtnCADMultiAction"));
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"ButtonNewProducts", [this] { ButtonNewProducts2Click(); }}};
    for (const auto& [name, run] : buttons) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QLatin1String(name));
        button->setText(QLatin1String(name).mid(6));
        connect(button, &QToolButton::clicked, this, run);
        bar->addWidget(button);
    }
    bar->hide();
    // Another product shown: its CAD parameters are asked again.
    state_.Hooks.Details.ClearCadParameters = [this] { cadParameters_.clear(); };
    TQuickCommands& actions = state_.Hooks.Actions;
    actions[QuickCommand::LocalCAD] = [this] {
        BtnLocalCADClick(false);
        timerBringToFront_->start();
    };
    actions[QuickCommand::CAD] = [this] { BtnCADClick(); };
    // The tree's shop button: the focused node's page in the online shop.
    state_.Hooks.SearchTreeNodeInShop = [this](const TProductTreeNodeData& node) {
        linkHandOver_->OpenLinkInBrowser(ShopNodeLink(ToolLinkInputs(state_), node.HasFlag, node.ShopNodeId));
    };
}

void TMainForm::SetCadTransport(std::unique_ptr<HttpTransport> transport) {
    cadTransport_ = std::move(transport);
}

void TMainForm::SetCadApi(std::unique_ptr<TCadApiLoader> api) {
    cadApi_ = std::move(api);
}

void TMainForm::TimerBringToFrontAfterLocalCADTimer() {
    timerBringToFront_->stop();
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void TMainForm::BtnCADSelectMenuItem() {
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier) {
        BtnLocalCADClick(true);
        return;
    }
    if (!state_.Details.Controls.MenuItemCADOnline.Enabled) {
        BtnLocalCADClick(false);
        return;
    }
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PopupMenuCADOnlineOffline"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("CAD online"), this, &TMainForm::BtnCADClick);
    menu->addAction(QStringLiteral("CAD local"), this, [this] { BtnLocalCADClick(false); });
    const QWidget* button = detailPanel_->findChild<QWidget*>(QStringLiteral("BtnCAD"));
    menu->popup(button ? button->mapToGlobal(button->rect().bottomLeft()) : QCursor::pos());
}

void TMainForm::BtnCADClick() {
    const TProductNode* node = shown_.FocusedRow();
    if (!node)
        return;
    WaitCursor wait;
    const TLinkProduct product{state_.Details.LabelPartNo, shown_.EditID1(), shown_.EditID2(), shown_.EditX(),
                               QString()};
    const QString link = BuildCADLink(LinkContextOf(state_), product, state_.IsInternalUser());
    if (!link.isEmpty())
        linkHandOver_->OpenLinkInBrowser(link);
}

void TMainForm::BtnLocalCADClick(bool force) {
    RunReported(this, [this, force] {
        WaitCursor wait;
        const TProductNode* node = shown_.FocusedRow();
        if (!node)
            return;
        const TCadInstallation& cad = installedTools_->Cad;
        if (!QFileInfo(cad.AssistantPath).isFile()) {
            pdmNotFoundForm_->show();
            return;
        }
        // The manager reads the clipboard: it is emptied, as a write of our own.
        state_.Clipboard.WriteOwn([] { QApplication::clipboard()->clear(); });

        QString customer;
        const int key = customerKeyPanel_ ? customerKeyPanel_->SelectedKey() : -1;
        const auto& keys = state_.Customer.AddSearchKeys.Keys();
        if (state_.Customer.Tree.SearchKeyPanelShown && key >= 0 && size_t(key) < keys.size())
            customer = CadCustomerParameter(keys[size_t(key)].CustomerKey);

        const TProductNodeData& row = node->Data;
        TCadProduct product;
        product.Kind = row.Kind;
        product.PartNo = row.PartNo;
        product.TypeCode = row.TypeCode;
        product.IsGroupRow = row.IsGroupRow;
        product.ProtectedAdditional =
            row.Kind == u"A" && state_.Customer.AdditionalProducts.ProtectedAddProducts;
        product.EditID1 = shown_.EditID1();
        product.EditID2 = shown_.EditID2();
        product.EditID2Visible = state_.Details.Ident.EditID2Visible;
        product.EditX = shown_.EditX();
        if (product.IsGroupRow || product.ProtectedAdditional)
            return;
        const QString langPath = state_.Language.Fields.LangPath;

        const bool offline = state_.Hooks.Search.OfflineSelected && state_.Hooks.Search.OfflineSelected();
        if (offline && ToolFileExists(cad.DataFolder, CadScriptSubFolder + u'\\' + CadApiIniName)) {
            TCadApiRoadCalls calls;
            calls.AskDrillTemplate = [this](bool& drill) { return drillTempForm_->Ask(drill); };
            // The search fields' codes, checked by the offline configurator before the hand-over.
            calls.CheckCodes = [this](QString& itemsXml) {
                return configurator_->CheckCodesForCad(shown_.EditID1(), GetEditID2IfVisible(QString()), itemsXml);
            };
            calls.ShowError = [this](const QString& text) { ReportWarning(this, QStringLiteral("Error"), text); };
            calls.ShowInitFailure = [this](const QString& message) { ReportError(this, message); };
            RunCadApiRoad(*cadApi_, partDataMgrApi_, JoinToolPath(cad.InstallDir, QStringLiteral("software")), product,
                          langPath, customer, calls);
            return;
        }

        TCadAssistantRoadCalls calls;
        calls.AskDrillTemplate = [this](bool& drill) { return drillTempForm_->Ask(drill); };
        calls.QueryParameters = [this, product, force] {
            return QueryCadParameters(*cadTransport_, state_.Language.Fields.WebBase, state_.UserAgentText, product,
                                      force);
        };
        calls.ShowMessage = [this](const QString& caption, const QString& text) {
            ReportWarning(this, caption, text);
        };
        RunCadAssistantRoad(*state_.Launch, cad.AssistantPath, product, langPath, customer,
                            state_.Catalogue.OutdatedCadPartNos.Contains(row.PartNo),
                            state_.Catalogue.DrillTemplatePartNos.Contains(row.PartNo), cadParameters_, calls);
    });
}

void TMainForm::LocateInstalledToolsStep() {
    *installedTools_ = LocateInstalledTools(*state_.Registry, state_.Folders.ProgramFolder, state_.System);
    const TInstalledTools& tools = *installedTools_;
    // An installation beside the program that could not be recorded is found again next time;
    // the user learns why it was not recorded.
    if (!tools.Cad.RecordError.isEmpty())
        ReportError(this, tools.Cad.RecordError);

    const TToolVisibility visible = ToolVisibility(tools);
    TDetailControls& controls = state_.Details.Controls;
    controls.ButtonAdd2Kelmora.Visible = visible.KelmoraButtons;
    controls.BtnCADCompare.Visible = visible.CadCompare;
    SetVisibleByName(QStringLiteral("ButtonAdd2Kelmora"), visible.KelmoraButtons);
    SetVisibleByName(QStringLiteral("BtnCADCompare"), visible.CadCompare);

    // The multi-selection's CAD button: a menu with the data-portal client, else the basket
    // tool's command at once.
    auto* cadMulti = findChild<QToolButton*>(QStringLiteral("BtnCADMulti"));
    for (const char* name : {"EPLANDXF", "EPLANBasket"})
        findChild<QAction*>(QLatin1String(name))->setVisible(visible.EplanItems);
    findChild<QAction*>(QStringLiteral("MenuItemCADMulti"))->setVisible(visible.MenuItemCADMulti);
    if (!visible.CadMultiHasMenu) {
        cadMulti->setMenu(nullptr);
        cadMulti->setPopupMode(QToolButton::DelayedPopup);
        connect(cadMulti, &QToolButton::clicked, this, &TMainForm::BtnCADMultiClick);
    }
    findChild<QAction*>(QStringLiteral("BtnCADMultiAction"))->setVisible(visible.CadMulti);
    findChild<QToolBar*>(QStringLiteral("ToolBarTools"))->show();

    // The browser menu items offer the browsers found.
    for (QAction* action : findChildren<QAction*>())
        if (const auto shown = BrowserItemVisible(action->objectName(), state_.BrowserMenus))
            action->setVisible(*shown);

    // The compare command and the CAD hand-over read what was found.
    state_.Hooks.Details.CadAssistantProgram = [this] { return installedTools_->Cad.AssistantPath; };
    state_.Hooks.Details.CadCompareScript = [this] { return installedTools_->Cad.CompareScript; };
}

void TMainForm::Engineering_Click(int tag) {
    const TEngineeringTarget target = EngineeringTarget(tag, ToolLinkInputs(state_), *state_.Registry);
    // A local program that does not start is not reported; its page is the fallback only when
    // it is not installed.
    if (!target.Program.isEmpty())
        state_.Launch->StartProgram(target.Program, {});
    else if (!target.Link.isEmpty())
        linkHandOver_->OpenLinkInBrowser(target.Link);
}

void TMainForm::ButtonNewProducts2Click() {
    const auto* button = findChild<QToolButton*>(QStringLiteral("ButtonNewProducts"));
    linkHandOver_->OpenLinkInBrowser(
        NewProductsLink(ToolLinkInputs(state_), button ? button->text() : QString(), GetFileVersionText()));
}

void TMainForm::BtnCADMultiClick() {
    if (!shown_.FocusedRow())
        return;
    const QString program = installedTools_->Cad.VorbixProgram;
    WaitCursor wait;
    QString error;
    const QString job = WriteCadBasketJob(state_.Folders.TempFolder, BuildCadBasketJob(SelectedRowsOf(shown_)), &error);
    if (job.isEmpty()) {
        ReportWarning(this, QStringLiteral("Error"), error);
        return;
    }
    if (program.isEmpty() || !state_.Launch->StartProgram(program, CadBasketArguments(job)))
        ReportWarning(this, QStringLiteral("Error"), QStringLiteral("Couldn't start Vorbix.exe"));
}

void TMainForm::RunEplanPortalHelper(const QString& method, bool openFolder, const std::optional<QString>& partsList) {
    const QString programFolder = state_.Folders.ProgramFolder;
    const QString parts = partsList ? *partsList
                                    : EplanPartList(SelectedRowsOf(shown_),
                                                    state_.Customer.AdditionalProducts.ProtectedAddProducts);
    if (ToolFileExists(programFolder, EplanApiClient)) {
        bool ok = false;
        const QString token = QInputDialog::getText(this, QStringLiteral("EPLAN Personal Access Token (PAT)"),
                                                    QStringLiteral("EPLAN Personal Access Token (PAT)"),
                                                    QLineEdit::Normal, state_.EplanToken, &ok);
        if (!ok)
            return;
        state_.EplanToken = token;
        if (!state_.Launch->StartProgram(JoinToolPath(programFolder, EplanApiClient),
                                         EplanPortalArguments(token, method, parts))) {
            ReportWarning(this, QStringLiteral("Error"), QStringLiteral("Couldn't start EPLANDataPortalAPI.exe"));
            return;
        }
        // The client leaves the drawings in the temp folder.
        if (openFolder && QFileInfo(state_.Folders.TempFolder).isDir())
            state_.Launch->OpenFile(state_.Folders.TempFolder);
        return;
    }
    if (ToolFileExists(programFolder, EplanOldClient)) {
        ReportWarning(this, QStringLiteral("EPLAN Data Portal - update needed"), EplanUpdateNeededText());
        linkHandOver_->OpenLinkInBrowser(EplanDownloadFolderLink(ToolLinkInputs(state_)));
    }
}

void TMainForm::SpeedButtonAdd1Click(int number) {
    const QuickStartButton* slot = nullptr;
    for (const QuickStartButton& button : state_.QuickStartButtons)
        if (button.Number == number)
            slot = &button;
    if (!slot)
        return;

    TQuickStartValues values;
    values.CustomerNumberText = state_.Hooks.Details.CustomerNumber ? state_.Hooks.Details.CustomerNumber() : QString();
    const DetailPanelState& details = state_.Details;
    for (int n = 1; n <= 9; ++n)
        values.AddInfo[size_t(n - 1)] = state_.Customer.AddInfo.GetAddInfoValue(details.LabelPartNo, n);
    // Any selected key, the first one too.
    const int key = customerKeyPanel_ ? customerKeyPanel_->SelectedKey() : -1;
    const auto& keys = state_.Customer.AddSearchKeys.Keys();
    if (state_.Customer.Tree.SearchKeyPanelShown && key >= 0 && size_t(key) < keys.size())
        values.AdditionalSearchKey = keys[size_t(key)].CustomerKey;
    values.PartNo = details.LabelPartNo;
    values.TypeCode = details.LabelTypeCode;
    values.EditID1 = shown_.EditID1();
    values.EditID2 = shown_.EditID2();
    values.ProgramFolder = state_.Folders.ProgramFolder;

    const TQuickStartCommand command = BuildQuickStartCommand(slot->Command, values, state_.System);
    bool started = true;
    switch (command.Kind) {
    case TQuickStartCommand::Road::Program:
        started = !command.Target.isEmpty() && state_.Launch->StartProgram(command.Target, command.Arguments);
        break;
    case TQuickStartCommand::Road::Web:
        // The browser hand-over reports its own failures.
        linkHandOver_->OpenLinkInBrowser(command.Target);
        break;
    case TQuickStartCommand::Road::Shell: {
        const QFileInfo file(ExpandExeDir(command.Target, state_.Folders.ProgramFolder).replace(u'\\', u'/'));
        if (file.isFile() && file.isExecutable())
            started = state_.Launch->StartProgram(file.absoluteFilePath(), {});
        else
            started = OpenLinkTarget(*state_.Launch, command.Target);
        break;
    }
    }
    if (!started) {
        QString name = QFileInfo(QString(command.Target).replace(u'\\', u'/')).fileName();
        if (name.isEmpty())
            name = command.Target;
        ReportWarning(this, QStringLiteral("Error"), QStringLiteral("Couldn't start ") + name);
        return;
    }
    if (slot->CloseOnStart)
        close();
}

} // namespace zembrix
