/*
 * Connects the main window to the outside tools: web pages, CAD programs, the data-portal client
 * and the user's quick-start buttons. The constructor builds the tool bar and menus and puts
 * callbacks into the program state's hooks, through which other code reaches the commands.
 * LocateInstalledToolsStep then finds the installed programs, sets what is visible and shows the
 * tool bar; it needs the widgets built before. Web commands build a link from the current state
 * and pass it to links_, while local programs start through state_.Launch. Commands read the
 * product from shown_ and the detail panel when they run.
 */
#include "gui/tools/tools_panel.h"

#include "core/platform/file_reading.h"

#include "core/base/program_error.h"
#include "core/base/program_version.h"
#include "core/controls/link_target.h"
#include "core/platform/wait_cursor.h"
#include "core/services/http_client.h"
#include "core/state/link_context.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "core/tools/cad_basket_job.h"
#include "core/tools/cad_hand_over.h"
#include "core/tools/engineering_tools.h"
#include "core/tools/installed_tools.h"
#include "core/tools/quick_start.h"
#include "core/tools/tool_paths.h"
#include "gui/controls/error_report.h"
#include "gui/controls/program_pictures.h"
#include "gui/controls/titled_message_box.h"
#include "gui/details/link_hand_over.h"
#include "gui/tools/drill_temp_form.h"
#include "gui/tools/pdm_not_found_form.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <tuple>

namespace zembrix {

namespace {

// Gathers what the link builders need from the program state. It is called anew for each link, so
// a change of language or campaign shows in the next page opened without anything to refresh.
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

} // namespace

// The callbacks stored in the hooks capture this panel, and the forms and menus are children of
// the window. installedTools_ starts as an empty record, so it can be read before
// LocateInstalledToolsStep has filled it.
ToolsPanel::ToolsPanel(ProgramState& state, ShownProduct& shown, LinkHandOver& links, Calls calls, QWidget* window)
    : QObject(window), state_(state), shown_(shown), links_(links), calls_(std::move(calls)), window_(window),
      installedTools_(std::make_unique<TInstalledTools>()) {
    setObjectName(QStringLiteral("ToolsPanel"));
    // Both forms are made once and used again. For the drill form this is what keeps the last
    // choice from one hand-over to the next.
    pdmNotFoundForm_ = new TPDMNotFoundForm(state_, window_);
    pdmNotFoundForm_->setWindowFlag(Qt::Dialog);
    drillTempForm_ = new TDrillTempForm(window_);
    timerBringToFront_ = new QTimer(this);
    timerBringToFront_->setObjectName(QStringLiteral("TimerBringToFrontAfterLocalCAD"));
    timerBringToFront_->setInterval(2000);
    // Starting a running timer begins its 2000 ms again, so several quick commands in a row bring
    // the window forward once, two seconds after the last.
    timerBringToFront_->setSingleShot(true);
    connect(timerBringToFront_, &QTimer::timeout, this, &ToolsPanel::TimerBringToFrontAfterLocalCADTimer);
    cadTransport_ = std::make_unique<HttpClient>();
    cadApi_ = std::make_unique<TCadApiNotInstalled>();
    BuildToolBar();

    // Another product shown: its CAD parameters are asked again.
    state_.Hooks.Details.ClearCadParameters = [this] { cadParameters_.clear(); };
    TQuickCommands& actions = state_.Hooks.Actions;
    // Unlike the menu entry, the quick command also brings the program's window back afterwards.
    // The timer starts whatever the outcome, because BtnLocalCADClick reports its failures itself
    // and returns normally.
    actions[QuickCommand::LocalCAD] = [this] {
        BtnLocalCADClick(false);
        timerBringToFront_->start();
    };
    actions[QuickCommand::CAD] = [this] { BtnCADClick(); };
    // The tree's shop button: the focused node's page in the online shop.
    state_.Hooks.SearchTreeNodeInShop = [this](const TProductTreeNodeData& node) {
        links_.OpenLinkInBrowser(ShopNodeLink(ToolLinkInputs(state_), node.HasFlag, node.ShopNodeId));
    };
    state_.Hooks.QuickStartClicked = [this](int number) { SpeedButtonAdd1Click(number); };
}

// Defaulted here, where the types held by the unique_ptr members are complete, as their deletion
// requires.
ToolsPanel::~ToolsPanel() = default;

// Builds the tool bar and the two menus that open outside it, the CAD menu and the internal tools
// menu. Entries that depend on installed programs start hidden, and the bar itself stays hidden
// until LocateInstalledToolsStep has decided what to show.
void ToolsPanel::BuildToolBar() {
    // The tool bar of the outside tools: the engineering menu and the multi-selection's CAD.
    // The window puts it on a row of its own, so its least width stays what the other bars need.
    toolBar_ = new QToolBar(window_);
    toolBar_->setObjectName(QStringLiteral("ToolBarTools"));
    toolBar_->setMovable(false);
    auto* engineering = new QToolButton(toolBar_);
    engineering->setObjectName(QStringLiteral("Engineering_DropDown"));
    engineering->setText(QStringLiteral("Engineering"));
    // The whole button opens the menu, so it needs no click handler.
    engineering->setPopupMode(QToolButton::InstantPopup);
    auto* engineeringMenu = new QMenu(engineering);
    for (const TEngineeringItem& item : EngineeringItems()) {
        QAction* action = engineeringMenu->addAction(QLatin1String(item.Name));
        action->setObjectName(QLatin1String(item.Name));
        action->setData(item.Tag);
        // The tag is copied into the lambda and later tells Engineering_Click which target to
        // open.
        connect(action, &QAction::triggered, this, [this, tag = item.Tag] { Engineering_Click(tag); });
    }
    engineering->setMenu(engineeringMenu);
    toolBar_->addWidget(engineering);
    cadMulti_ = new QToolButton(toolBar_);
    cadMulti_->setObjectName(QStringLiteral("BtnCADMulti"));
    cadMulti_->setText(QStringLiteral("CAD"));
    auto* cadMultiMenu = new QMenu(cadMulti_);
    cadMultiMenu->setObjectName(QStringLiteral("PopupMenuCADMulti"));
    // The order counts: the loop below keeps the first entry as menuItemCADMulti_ and puts the
    // others into eplanItems_.
    const std::tuple<const char*, QString, std::function<void()>> items[] = {
        {"MenuItemCADMulti", CadBasketCommandCaption(), [this] { BtnCADMultiClick(); }},
        {"MenuItemEPLANDXF", EplanDxfCommandCaption(), [this] { BtnEplanDXFClick(); }},
        {"MenuItemEPLANBasket", EplanBasketCommandCaption(), [this] { BtnEplanBasketClick(); }}};
    for (const auto& [name, caption, run] : items) {
        QAction* action = cadMultiMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setVisible(false);
        // The connection keeps its own copy of the function, so it still works after this local
        // array is gone.
        connect(action, &QAction::triggered, this, run);
        // Compares pointers, not text. That is enough here, because the name comes from the same
        // array and only the first entry holds that pointer.
        if (name == std::get<0>(items[0]))
            menuItemCADMulti_ = action;
        else
            eplanItems_.append(action);
    }
    cadMulti_->setMenu(cadMultiMenu);
    cadMulti_->setPopupMode(QToolButton::InstantPopup);
    // Inside a tool bar a widget is shown or hidden through the action addWidget returns, so that
    // action is kept for LocateInstalledToolsStep.
    cadMultiAction_ = toolBar_->addWidget(cadMulti_);
    cadMultiAction_->setObjectName(QStringLiteral("BtnCADMultiAction"));
    newProducts_ = new QToolButton(toolBar_);
    newProducts_->setObjectName(QStringLiteral("ButtonNewProducts"));
    newProducts_->setText(QStringLiteral("NewProducts"));
    connect(newProducts_, &QToolButton::clicked, this, &ToolsPanel::ButtonNewProducts2Click);
    toolBar_->addWidget(newProducts_);

    // The product finder: its catalogue nodes and the finder tool.
    auto* finder = new QToolButton(toolBar_);
    finder->setObjectName(QStringLiteral("PF_DropDown"));
    finder->setText(QStringLiteral("Product Finder"));
    finder->setPopupMode(QToolButton::InstantPopup);
    auto* finderMenu = new QMenu(finder);
    for (const TEngineeringItem& item : ProductFinderItems()) {
        QAction* action = finderMenu->addAction(QLatin1String(item.Name));
        action->setObjectName(QLatin1String(item.Name));
        action->setData(item.Tag);
        connect(action, &QAction::triggered, this, [this, tag = item.Tag] { PFClick(tag); });
    }
    finderMenu->addSeparator();
    QAction* selvane = finderMenu->addAction(QStringLiteral("Product finder tool"));
    selvane->setObjectName(QStringLiteral("CF1"));
    connect(selvane, &QAction::triggered, this, &ToolsPanel::SelvaneClick);
    finder->setMenu(finderMenu);
    toolBar_->addWidget(finder);

    // Feedback and the release notes: pictures, their words in the hints.
    const std::tuple<const char*, QString, void (ToolsPanel::*)()> buttons[] = {
        {"ButtonFeedback", QStringLiteral("✉"), &ToolsPanel::FeedbackClick},
        {"ButtonWhatsNew", QStringLiteral("★"), &ToolsPanel::ButtonWhatsNewClick}};
    for (const auto& [name, picture, run] : buttons) {
        auto* button = new QToolButton(toolBar_);
        button->setObjectName(QLatin1String(name));
        button->setText(picture);
        connect(button, &QToolButton::clicked, this, run);
        toolBar_->addWidget(button);
    }
    // The maker's logo opens the country site; an installation's own "Logo.jpg" replaces it.
    auto* logo = new QToolButton(toolBar_);
    logo->setObjectName(QStringLiteral("LOGO"));
    // A missing or unreadable picture gives a null pixmap, and the built-in logo is used instead.
    const QPixmap ownLogo = QPixmap::fromImage(
        ReadImageFile(QDir(state_.System.ProgramFolder()).filePath(QStringLiteral("Logo.jpg"))));
    logo->setIcon(ownLogo.isNull() ? ProgramIcon(QStringLiteral("logo")) : QIcon(ownLogo));
    logo->setIconSize(QSize(32, 32));
    // The address is read at the click, so it follows the language set at that time. Without one
    // the click does nothing.
    connect(logo, &QToolButton::clicked, this, [this] {
        WaitCursor wait;
        if (!state_.Language.Fields.CountrySiteUrl.isEmpty())
            links_.OpenLinkInBrowser(state_.Language.Fields.CountrySiteUrl);
    });
    toolBar_->addWidget(logo);
    toolBar_->hide();

    // The CAD button's menu: online or local CAD, and the data-portal client's commands when
    // it is installed.
    cadMenu_ = new QMenu(window_);
    cadMenu_->setObjectName(QStringLiteral("PopupMenuCADOnlineOffline"));
    const std::tuple<const char*, QString, std::function<void()>> cadItems[] = {
        {"MenuItemCADOnline", QStringLiteral("CAD online"), [this] { BtnCADClick(); }},
        {"MenuItemCADLocal", QStringLiteral("CAD local"), [this] { BtnLocalCADClick(false); }},
        {"EPLANDXF", EplanDxfCommandCaption(), [this] { BtnEplanDXFClick(); }},
        {"EPLANBasket", EplanBasketCommandCaption(), [this] { BtnEplanBasketClick(); }}};
    for (const auto& [name, caption, run] : cadItems) {
        QAction* action = cadMenu_->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, run);
        // Puts this menu's two client commands into the list that already holds the two of the
        // multi-selection menu, so one loop can switch all four. The portal entry below is left
        // out, as it depends on the product and not on an installed program.
        if (QLatin1String(name).startsWith(QLatin1String("EPLAN"))) {
            action->setVisible(false);
            eplanItems_.append(action);
        }
    }
    // The product's page on the data portal (its link label's link).
    QAction* portal = cadMenu_->addAction(QStringLiteral("EPLAN Data Portal"));
    portal->setObjectName(QStringLiteral("EPLANDataPortal1"));
    connect(portal, &QAction::triggered, this, [this] {
        if (!state_.Details.Links.LnkLabelEPLAN.Link.isEmpty())
            links_.OpenLinkInBrowser(state_.Details.Links.LnkLabelEPLAN.Link);
    });
    // Decided each time the menu opens, because the link belongs to the product shown at that
    // moment.
    connect(cadMenu_, &QMenu::aboutToShow, portal,
            [this, portal] { portal->setVisible(!state_.Details.Links.LnkLabelEPLAN.Link.isEmpty()); });

    // The tools menu of the picture beside the description (internal users): the search in
    // the applications and references, the internal web tools and the cross reference.
    kavloTools_ = new QMenu(window_);
    kavloTools_->setObjectName(QStringLiteral("PopupMenuKavloTools"));
    QAction* korva = kavloTools_->addAction(QStringLiteral("KORVA+"));
    korva->setObjectName(QStringLiteral("MenuItemKORVAPlus"));
    connect(korva, &QAction::triggered, this, &ToolsPanel::ImageKORVAClick);
    menuItemAnR_ = kavloTools_->addAction(QStringLiteral("Applications+References ->"));
    menuItemAnR_->setObjectName(QStringLiteral("MenuItemAnR"));
    connect(menuItemAnR_, &QAction::triggered, this, &ToolsPanel::MenuItemAnRClick);
    kavloTools_->addSeparator();
    for (const char* name : InternalWebToolItems) {
        QAction* action = kavloTools_->addAction(QLatin1String(name));
        action->setObjectName(QLatin1String(name));
        // The name is copied into a QString, so the lambda owns the text it later passes on.
        connect(action, &QAction::triggered, this, [this, item = QString::fromLatin1(name)] {
            links_.OpenLinkInBrowser(InternalWebToolLink(ToolLinkInputs(state_), item));
        });
    }
    QAction* crossReference = kavloTools_->addAction(QStringLiteral("Cross reference"));
    crossReference->setObjectName(QStringLiteral("CrossReferenceTool"));
    crossReference->setVisible(false);
    connect(crossReference, &QAction::triggered, this, &ToolsPanel::CrossReferenceToolClick);
    // The caption of the applications entry contains the current identifier, so it is refreshed
    // just before the menu appears.
    connect(kavloTools_, &QMenu::aboutToShow, this, &ToolsPanel::PopupMenuKavloToolsPopup);
}

void ToolsPanel::PFClick(int tag) {
    WaitCursor wait;
    // A product finder address from the product details takes precedence; only when it is empty is
    // the default built from the language and site settings.
    const QString& base = state_.Details.ProductFinderBase;
    links_.OpenLinkInBrowser(
        ProductFinderLink(base.isEmpty() ? DefaultProductFinderBase(ToolLinkInputs(state_)) : base, tag));
}

void ToolsPanel::SelvaneClick() {
    links_.OpenLinkInBrowser(SelvaneLink(ToolLinkInputs(state_)));
}

void ToolsPanel::PopupMenuKavloToolsPopup() {
    menuItemAnR_->setText(ApplicationsAndReferencesCaption(shown_.EditID1()));
}

void ToolsPanel::MenuItemAnRClick() {
    links_.OpenLinkInBrowser(ApplicationsAndReferencesLink(ToolLinkInputs(state_), shown_.EditID1()));
}

void ToolsPanel::CrossReferenceToolClick() {
    links_.OpenLinkInBrowser(CrossReferenceLink(ToolLinkInputs(state_), crossReferenceAllowed_));
}

void ToolsPanel::ImageKORVAClick() {
    WaitCursor wait;
    const QString& link = state_.Details.Links.LabelKORVA.Link;
    if (!link.isEmpty())
        links_.OpenLinkInBrowser(link);
}

// The right button only emits a signal with the position and leaves the menu to whoever is
// connected, while the left button opens the tools menu here. Other buttons do nothing.
void ToolsPanel::ImageKORVAMouseUp(Qt::MouseButton button, const QPoint& globalPosition) {
    if (button == Qt::RightButton)
        Q_EMIT ScrambleMenuRequested(globalPosition);
    else if (button == Qt::LeftButton)
        kavloTools_->popup(globalPosition);
}

void ToolsPanel::FeedbackClick() {
    WaitCursor wait;
    links_.OpenLinkInBrowser(FeedbackLink(ToolLinkInputs(state_), state_.IsInternalUser()));
}

void ToolsPanel::ButtonWhatsNewClick() {
    links_.OpenLinkInBrowser(WhatsNewLink(ToolLinkInputs(state_), state_.IsInternalUser()));
}

void ToolsPanel::BtnEplanDXFClick() {
    // The flag makes the helper open the temp folder once the client has started, since this
    // method fetches drawings. The basket command below passes false, as it has no files to show.
    RunEplanPortalHelper(QStringLiteral("GetDXF"), true);
}

void ToolsPanel::BtnEplanBasketClick() {
    RunEplanPortalHelper(QStringLiteral("AddToBasket"), false);
}

void ToolsPanel::BtnTovraneClick() {
    const DetailPanelState& d = state_.Details;
    links_.OpenLinkInBrowser(TovraneLink(ToolLinkInputs(state_), d.TovraneImageIndex == 1, d.TovraneCaption));
}

void ToolsPanel::BtnFioriClick() {
    if (const TProductNode* node = shown_.ShownRow())
        links_.OpenLinkInBrowser(FioriLink(ToolLinkInputs(state_), node->Data.PartNo));
}

void ToolsPanel::TimerBringToFrontAfterLocalCADTimer() {
    timerBringToFront_->stop();
    // Clears only the minimized bit and keeps the others, so a window that was maximized before it
    // was minimized comes back maximized.
    if (window_->isMinimized())
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    // Raising puts the window above the others and activating asks for the keyboard focus; neither
    // does the other's work reliably.
    window_->raise();
    window_->activateWindow();
}

// Chooses between online and local CAD for the CAD button. Shift is tested first and so works even
// where online CAD is disabled: it goes to local CAD with force set. Without Shift, a disabled
// online entry leads straight to local CAD, and otherwise the user chooses from the menu.
void ToolsPanel::BtnCADSelectMenuItem() {
    if (QApplication::keyboardModifiers() & Qt::ShiftModifier) {
        BtnLocalCADClick(true);
        return;
    }
    if (!state_.Details.Controls.MenuItemCADOnline.Enabled) {
        BtnLocalCADClick(false);
        return;
    }
    const QWidget* button = cadMenuAnchor_;
    // Opens below the button when an anchor is set, and at the mouse pointer otherwise.
    cadMenu_->popup(button ? button->mapToGlobal(button->rect().bottomLeft()) : QCursor::pos());
}

void ToolsPanel::BtnCADClick() {
    const TProductNode* node = shown_.ShownRow();
    if (!node)
        return;
    WaitCursor wait;
    // The part number is taken as the detail panel shows it, and the last field is left empty for
    // this link.
    const TLinkProduct product{state_.Details.LabelPartNo, shown_.EditID1(), shown_.EditID2(), shown_.EditX(),
                               QString()};
    const QString link = BuildCADLink(LinkContextOf(state_), product, state_.IsInternalUser());
    if (!link.isEmpty())
        links_.OpenLinkInBrowser(link);
}

// Sends the shown product to the locally installed CAD manager. It has two ways: the API when
// offline search is selected and its ini file exists, and the assistant program in all other
// cases. The returns inside leave only the lambda, and failures raised in it are reported by
// RunReported.
void ToolsPanel::BtnLocalCADClick(bool force) {
    RunReported(window_, [this, force] {
        WaitCursor wait;
        const TProductNode* node = shown_.ShownRow();
        if (!node)
            return;
        const TCadInstallation& cad = installedTools_->Cad;
        // Also true for an empty path, so a manager that was never found leads to the form with
        // the installation steps. This comes before the clipboard is emptied, so its content
        // survives when there is nothing to start.
        if (!QFileInfo(cad.AssistantPath).isFile()) {
            pdmNotFoundForm_->show();
            return;
        }
        // The manager reads the clipboard: it is emptied, as a write of our own.
        state_.Clipboard.WriteOwn([] { QApplication::clipboard()->clear(); });

        QString customer;
        // The key stays -1 without a callback. The customer parameter is filled only if the key
        // panel is shown and the index lies within the list, and stays empty otherwise.
        const int key = calls_.SelectedCustomerKey ? calls_.SelectedCustomerKey() : -1;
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
        // Group rows and protected additional products are not handed over, and the user gets no
        // message about it.
        if (product.IsGroupRow || product.ProtectedAdditional)
            return;
        const QString langPath = state_.Language.Fields.LangPath;

        // An unset hook counts as online.
        const bool offline = state_.Hooks.Search.OfflineSelected && state_.Hooks.Search.OfflineSelected();
        // Without the ini file, even an offline search takes the assistant way further down.
        if (offline && ToolFileExists(cad.DataFolder, CadScriptSubFolder + u'\\' + CadApiIniName)) {
            TCadApiRoadCalls calls;
            calls.AskDrillTemplate = [this](bool& drill) { return drillTempForm_->Ask(drill); };
            // The search fields' codes, checked by the offline configurator before the hand-over.
            calls.CheckCodes = [this](QString& itemsXml) {
                // A missing callback counts as a failed check, just like one that returns false.
                return calls_.CheckCodesForCad && calls_.CheckCodesForCad(itemsXml);
            };
            calls.ShowError = [this](const QString& text) { ReportWarning(window_, QStringLiteral("Error"), text); };
            calls.ShowInitFailure = [this](const QString& message) { ReportError(window_, message); };
            RunCadApiRoad(*cadApi_, partDataMgrApi_, JoinToolPath(cad.InstallDir, QStringLiteral("software")), product,
                          langPath, customer, calls);
            // Ends the hand-over here, so the assistant is not started for the same product as
            // well.
            return;
        }

        TCadAssistantRoadCalls calls;
        calls.AskDrillTemplate = [this](bool& drill) { return drillTempForm_->Ask(drill); };
        // Product and force are captured by value, so the query works on the product as it was at
        // the click.
        calls.QueryParameters = [this, product, force] {
            return QueryCadParameters(*cadTransport_, state_.Language.Fields.WebBase, state_.UserAgentText, product,
                                      force);
        };
        calls.ShowMessage = [this](const QString& caption, const QString& text) {
            ReportWarning(window_, caption, text);
        };
        // The two list lookups tell the road whether this part number is marked as outdated or as
        // having a drill template. cadParameters_ is a member and so lasts from one call to the
        // next, until the ClearCadParameters hook empties it for another product.
        RunCadAssistantRoad(*state_.Launch, cad.AssistantPath, product, langPath, customer,
                            state_.Catalogue.OutdatedCadPartNos.Contains(row.PartNo),
                            state_.Catalogue.DrillTemplatePartNos.Contains(row.PartNo), cadParameters_, calls);
    });
}

// Finds the installed tools and fits the controls to them. The result is assigned into the
// existing record, so references to it stay valid. The step can be run again.
void ToolsPanel::LocateInstalledToolsStep() {
    *installedTools_ = LocateInstalledTools(*state_.Registry, state_.Folders.ProgramFolder, state_.System);
    const TInstalledTools& tools = *installedTools_;
    // An installation beside the program that could not be recorded is found again next time;
    // the user learns why it was not recorded.
    if (!tools.Cad.RecordError.isEmpty())
        ReportError(window_, tools.Cad.RecordError);

    // The two detail-panel flags are both stored in the state and sent as signals, so that the
    // state and the widgets connected to it agree.
    const TToolVisibility visible = ToolVisibility(tools);
    TDetailControls& controls = state_.Details.Controls;
    controls.ButtonAdd2Kelmora.Visible = visible.KelmoraButtons;
    controls.BtnCADCompare.Visible = visible.CadCompare;
    Q_EMIT ControlVisibilityFound(QStringLiteral("ButtonAdd2Kelmora"), visible.KelmoraButtons);
    Q_EMIT ControlVisibilityFound(QStringLiteral("BtnCADCompare"), visible.CadCompare);

    // The multi-selection's CAD button: a menu with the data-portal client, else the basket
    // tool's command at once.
    for (QAction* item : eplanItems_)
        item->setVisible(visible.EplanItems);
    menuItemCADMulti_->setVisible(visible.MenuItemCADMulti);
    if (!visible.CadMultiHasMenu) {
        // The menu is null when an earlier run has already taken it away, hence the test.
        if (QMenu* menu = cadMulti_->menu())
            menu->menuAction()->setVisible(false);
        // Only detaches the menu. It still belongs to the button as its child, so
        // menuItemCADMulti_ and the entries in eplanItems_ remain valid pointers.
        cadMulti_->setMenu(nullptr);
        cadMulti_->setPopupMode(QToolButton::DelayedPopup);
        // The unique connection keeps a second run from adding another handler, which would write
        // and start the basket job twice per click.
        connect(cadMulti_, &QToolButton::clicked, this, &ToolsPanel::BtnCADMultiClick, Qt::UniqueConnection);
    }
    cadMultiAction_->setVisible(visible.CadMulti);
    toolBar_->show();

    // The compare command and the CAD hand-over read what was found.
    state_.Hooks.Details.CadAssistantProgram = [this] { return installedTools_->Cad.AssistantPath; };
    // Like the hook before it, this reads the record when called and not now, so a later search
    // for tools is picked up without setting the hooks again.
    state_.Hooks.Details.CadCompareScript = [this] { return installedTools_->Cad.CompareScript; };
}

void ToolsPanel::Engineering_Click(int tag) {
    // At most one of the two is used: an installed program goes before the web page, and with
    // neither set nothing happens.
    const TEngineeringTarget target = EngineeringTarget(tag, ToolLinkInputs(state_), *state_.Registry);
    // A local program that does not start is not reported; its page is the fallback only when
    // it is not installed.
    if (!target.Program.isEmpty())
        state_.Launch->StartProgram(target.Program, {});
    else if (!target.Link.isEmpty())
        links_.OpenLinkInBrowser(target.Link);
}

void ToolsPanel::ButtonNewProducts2Click() {
    links_.OpenLinkInBrowser(NewProductsLink(ToolLinkInputs(state_), newProducts_->text(), GetFileVersionText()));
}

// Writes the selected rows to a job file in the temp folder and starts the basket tool with it.
// The file comes first, so a tool that is missing or does not start is reported only after the job
// has been written.
void ToolsPanel::BtnCADMultiClick() {
    if (!shown_.FocusedRow())
        return;
    const QString program = installedTools_->Cad.VorbixProgram;
    WaitCursor wait;
    QString error;
    const TCadJob job = BuildCadBasketJob(shown_.SelectedDataInListOrder());
    const QString path = WriteCadBasketJob(state_.Folders.TempFolder, job.Bytes, &error);
    // An empty path means that writing failed, and the reason is in error. Lost characters, in
    // contrast, only bring a warning and the job still goes on.
    if (path.isEmpty()) {
        ReportWarning(window_, QStringLiteral("Error"), error);
        return;
    }
    // As the parts list's basket does: the user learns which products lost characters.
    if (const QString lost = CadJobLossWarning(job); !lost.isEmpty())
        ReportWarning(window_, QStringLiteral("Warning"), lost);
    // The empty test comes first, so no start is attempted without a program; both cases end in
    // the same message.
    if (program.isEmpty() || !state_.Launch->StartProgram(program, CadBasketArguments(path)))
        ReportWarning(window_, QStringLiteral("Error"), QStringLiteral("Couldn't start Vorbix.exe"));
}

// Runs the data-portal client with the given method for a list of part numbers. The current client
// is preferred; if only the old one is there, the user is told to update and the download page
// opens, and if neither is there nothing happens.
void ToolsPanel::RunEplanPortalHelper(const QString& method, bool openFolder, const std::optional<QString>& partsList) {
    const QString programFolder = state_.Folders.ProgramFolder;
    // A list passed in is used as it is, even when empty; the selected rows are read only when no
    // list was given.
    const QString parts = partsList ? *partsList
                                    : EplanPartList(shown_.SelectedDataInListOrder(),
                                                    state_.Customer.AdditionalProducts.ProtectedAddProducts);
    if (ToolFileExists(programFolder, EplanApiClient)) {
        // Part numbers beyond what one argument holds would only make the start fail.
        const QString tooLong =
            EplanPartListTooLongText(parts, partsList ? QStringLiteral("lines") : QStringLiteral("products"));
        if (!tooLong.isEmpty()) {
            ReportWarning(window_, QStringLiteral("EPLAN Data Portal"), tooLong);
            return;
        }
        // Tells Cancel from an empty entry: Cancel ends the command, while OK goes on with
        // whatever text was entered.
        bool ok = false;
        const QString token =
            AskForText(window_, QStringLiteral("EPLAN Personal Access Token (PAT)"),
                       QStringLiteral("EPLAN Personal Access Token (PAT)"), state_.EplanToken, &ok);
        if (!ok)
            return;
        // Stored only after OK, so cancelling keeps the former token. It is offered as the default
        // text the next time.
        state_.EplanToken = token;
        if (!state_.Launch->StartProgram(JoinToolPath(programFolder, EplanApiClient),
                                         EplanPortalArguments(token, method, parts))) {
            ReportWarning(window_, QStringLiteral("Error"), QStringLiteral("Couldn't start EPLANDataPortalAPI.exe"));
            return;
        }
        // The client leaves the drawings in the temp folder.
        if (openFolder && QFileInfo(state_.Folders.TempFolder).isDir())
            state_.Launch->OpenFile(state_.Folders.TempFolder);
        // Without this return, a folder holding both clients would go on to the update message.
        return;
    }
    if (ToolFileExists(programFolder, EplanOldClient)) {
        ReportWarning(window_, QStringLiteral("EPLAN Data Portal - update needed"), EplanUpdateNeededText());
        links_.OpenLinkInBrowser(EplanDownloadFolderLink(ToolLinkInputs(state_)));
    }
}

// Runs the quick-start button with the given number. It fills the values its command can refer to,
// lets BuildQuickStartCommand work out the target, and then starts a program, opens a web page or
// opens a file.
void ToolsPanel::SpeedButtonAdd1Click(int number) {
    const QuickStartButton* slot = nullptr;
    // The loop does not stop at a match, so if two buttons had the same number the later one would
    // be used.
    for (const QuickStartButton& button : state_.QuickStartButtons)
        if (button.Number == number)
            slot = &button;
    if (!slot)
        return;

    TQuickStartValues values;
    values.CustomerNumberText = state_.Hooks.Details.CustomerNumber ? state_.Hooks.Details.CustomerNumber() : QString();
    const DetailPanelState& details = state_.Details;
    // In fast-type mode the part-number label may show the customer's key, which has its own
    // placeholder: the part number and its additional information are the product's.
    const QString partNo = ShownPartNoOf(state_, shown_);
    // The fields are numbered 1 to 9 and stored from 0, so field 1 goes to AddInfo[0] and field 9
    // to AddInfo[8].
    for (int n = 1; n <= 9; ++n)
        values.AddInfo[size_t(n - 1)] = state_.Customer.AddInfo.GetAddInfoValue(partNo, n);
    // Any selected key, the first one too.
    const int key = calls_.SelectedCustomerKey ? calls_.SelectedCustomerKey() : -1;
    const auto& keys = state_.Customer.AddSearchKeys.Keys();
    if (state_.Customer.Tree.SearchKeyPanelShown && key >= 0 && size_t(key) < keys.size())
        values.AdditionalSearchKey = keys[size_t(key)].CustomerKey;
    values.PartNo = ShownPartNoCaptionOf(state_, shown_);
    values.TypeCode = details.LabelTypeCode;
    values.EditID1 = shown_.EditID1();
    values.EditID2 = shown_.EditID2();
    values.ProgramFolder = state_.Folders.ProgramFolder;

    const TQuickStartCommand command = BuildQuickStartCommand(slot->Command, values, state_.System);
    // Starts as true because the web case never changes it: a web command counts as started, and
    // no second message follows the one the browser hand-over may show.
    bool started = true;
    switch (command.Kind) {
    case TQuickStartCommand::Road::Program:
        // An empty target counts as a failed start and is reported below.
        started = !command.Target.isEmpty() && state_.Launch->StartProgram(command.Target, command.Arguments);
        break;
    case TQuickStartCommand::Road::Web:
        // The browser hand-over reports its own failures.
        links_.OpenLinkInBrowser(command.Target);
        break;
    case TQuickStartCommand::Road::Shell: {
        // The path is expanded against the program folder for this test. An executable file is
        // started directly without arguments; anything else, such as a document or folder, goes to
        // OpenLinkTarget with the target as it was written.
        const QFileInfo file(ExpandLocalFilePath(command.Target, state_.Folders.ProgramFolder));
        if (file.isFile() && file.isExecutable())
            started = state_.Launch->StartProgram(file.absoluteFilePath(), {});
        else
            started = OpenLinkTarget(*state_.Launch, command.Target);
        break;
    }
    }
    if (!started) {
        // Shortens the target to a file name for the message: "C:\Tools\calc.exe" becomes
        // "C:/Tools/calc.exe" and then "calc.exe". The replacement is needed where backslash is no
        // path separator.
        QString name = QFileInfo(QString(command.Target).replace(u'\\', u'/')).fileName();
        // A target ending in a separator, such as "C:\Tools\", has no file name, so the message
        // shows it in full.
        if (name.isEmpty())
            name = command.Target;
        ReportWarning(window_, QStringLiteral("Error"), QStringLiteral("Couldn't start ") + name);
        return;
    }
    // Reached only when the start did not fail, so the program stays open after an error even if
    // the button is set to close it.
    if (slot->CloseOnStart)
        Q_EMIT CloseRequested();
}

} // namespace zembrix
