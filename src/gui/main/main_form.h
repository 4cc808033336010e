#pragma once
// The main window: the hub of the program's life cycle (creation, the first activation, closing)
// and of its panels. It builds the search, tree and result-list panels around one program state
// and one shown product, connects their signals, and keeps the names the program's design gives
// the main window as thin forwarders to the panel or core function that does the work.
#include "core/catalogue/product_search.h"
#include "core/services/http_client.h"
#include "core/settings/settings_dialog_values.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "gui/main/main_captions_view.h"
#include "gui/settings/automation_panel.h"

#include <QMainWindow>
#include <QPersistentModelIndex>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QSplitter;
class QToolBar;
class QTimer;
class QToolButton;

namespace zembrix {

class AutomationPanel;
class ConfiguratorActions;
class TFormCADPreview;
class DetailPanel;
class OnlinePanel;
class TCopyCommands;
class TCopyMenus;
class PhotoPanel;
class DocumentCommands;
class QuickKeyFilter;
class TClipboardMonitor;
class HttpTransport;
class LinkHandOver;
class CustomerKeyPanel;
class DealerEditionPanel;
struct TDealerEdition;
class WindowBehaviours;
class ScrambleCommands;
class SearchHistoryPanel;
class TAdd2AdditionalSearchKeyForm;
class TPopupMenu;
class ResultListPanel;
class SearchPanel;
class TOfflineMisServer;
class TOfflineConfiguratorServer;
class TSplashScreen;
class TreePanel;
class TPartListForm;
class PartsListWiring;
class TSettings;
class TNewVersiondialog;
class TGetVersionThread;
class VersionPanel;
struct PartsListLine;
struct TInstalledTools;
class ToolsPanel;
class TKelmoraCommands;

class FileDialogState;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(SystemInfo& system, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Runs the creation steps; a failure is reported and skips the rest of creation, and the
    // first activation will then never run.
    void FormCreate();
    // Hands over the splash window; the first activation frees it.
    void SetSplash(std::unique_ptr<TSplashScreen> splash);
    TSplashScreen* Splash() const { return splash_.get(); }

    // The shared state and the shown product the panels are built from.
    ProgramState& State() { return state_; }
    const ProgramState& State() const { return state_; }
    ShownProduct& Shown() { return shown_; }
    // Behaviour built elsewhere that the window calls (see program_hooks.h).
    ProgramHooks& Hooks() { return state_.Hooks; }
    // Calls of the language switch into other parts of the program; each part fills its own.
    LanguageSwitchHooks& LanguageHooks() { return languageHooks_; }

    bool StartingUp() const { return state_.StartingUp; }
    bool CreationFinished() const { return creationFinished_; }
    bool FirstActivationDone() const { return firstActivationDone_; }
    // True once the first activation got as far as restoring the working state: only then
    // does closing the window write the settings.
    bool SaveAtCloseAllowed() const { return saveAtCloseAllowed_; }
    // Another copy owns the working state: this one never writes it (nor any list).
    void SetWorkingStateReadOnly() { workingStateReadOnly_ = true; }
    // The single-copy hand-over around a close: `closing` as the close begins (a start from then
    // on waits for its end instead of raising this window), `release` once the close has saved
    // everything (a new copy, a restart too, may take the settings).
    void SetInstanceHandOver(std::function<void()> closing, std::function<void()> release) {
        instanceClosing_ = std::move(closing);
        releaseInstance_ = std::move(release);
    }
    // The zoom position before the last zoom change; 0 at the first activation.
    int PreviousZoom() const;

    // --- Set before FormCreate
    // The catalogue is read from this folder (default: the embedded one).
    void SetCatalogueFolder(const QString& folder) { state_.CatalogueFolder = folder; }
    // The catalogue's columns as loaded ahead on a worker; used when they come from the folder
    // this window loads, else dropped.
    void SetCatalogueLoadAhead(std::unique_ptr<TCatalogueLoadAhead> loadAhead);
    // Chooses the picture archive to open, on the archives' worker (default: its verified copy,
    // made afresh when the archive beside the program is new).
    void SetPictureArchiveChoice(std::function<QString()> choice) {
        pictureArchiveChoice_ = std::move(choice);
    }
    // The directory asked for internal users' country.
    void SetDirectoryLookup(std::unique_ptr<DirectoryLookup> directory) {
        state_.Directory = std::move(directory);
    }
    // Where the search's requests go, and the offline material-information server.
    void SetSearchTransport(std::unique_ptr<HttpTransport> transport);
    void SetOfflineMisServer(std::unique_ptr<TOfflineMisServer> server);
    // The offline configurator server (not installed unless one is given); this window's
    // destruction stops it and the material-information server.
    void SetOfflineConfiguratorServer(std::unique_ptr<TOfflineConfiguratorServer> server);
    TOfflineConfiguratorServer& OfflineConfigurator() { return *offlineConfigurator_; }

    // --- Installation, user identity and language
    // Entry `index` of the language shown; empty when none is selected.
    QString ProgramString(int index) const { return state_.ProgramString(index); }
    int LanguageIndex() const { return state_.LanguageIndex; }
    // A dialog whose controls the language switch labels ("TSettings", "TNewVersiondialog",
    // "TDrillTempForm", "TAdd2AdditionalSearchKeyForm"); registered by the dialog's creator.
    void RegisterCaptionForm(const QString& formName, QWidget* form);
    const CaptionForms& CaptionFormsRegistered() const { return captionForms_; }
    // Applies the language `LanguageCB` shows; errors are reported and the cursor is restored
    // on every path.
    void LanguageCB_Change();

    // --- Catalogue and result list
    void BuildProductList();
    // The product range the settings choose for the rows.
    TProductRange ChosenProductRange() const;
    // Sets every row's designation from designation block `block` (the language switch).
    void RelabelProductList(int block);
    void ProductListClick();
    void ShowResultCount();
    void ClearIdentEdits();

    // --- Search and identification (the search panel)
    bool SearchProduct(const QString& text, bool showHit, bool keepIdentCodes,
                       TSearchMatching matching = TSearchMatching::ExactOnly);
    bool ResolveIdentCodes(const QString& text);
    QString RequestMaterialInfo(const QString& requested, const QString& part1, const QString& part2,
                                bool offline);
    void ProcessSearchInput(bool fromTyping);
    void CheckForXLengthMinMax(const QString& partNo);
    QString GetEditID2IfVisible(const QString& prefix) const;
    // The detail panel shows the focused product; an order id waits no more.
    void ShowProductDetails(bool keepIdentCodes);
    void UpdateDeliveryDateCaption();
    bool OrderIdPending() const;

    // --- Photos and symbols (the photo panel)
    void ShowPhotoHiRes(bool show, bool withQuickData);
    // The online addresses of the shown photo, symbol and large photo (the copy-link commands).
    QString PhotoUrl() const;
    QString SymbolUrl() const;
    QString PhotoHiResUrl() const;
    PhotoPanel& Photos() { return *photoPanel_; }

    // --- Documents (datasheets, documentation, operating instructions) and product pages
    void BtnDataSheetClick();
    void BtnRelDataSheetClick();
    void BtnDocumentationClick();
    void DownloadDatasheetClick();
    void DownloadRelDatasheetClick();
    void BtnAccessoriesClick();
    void BtnSparePartsClick();
    void BtnShowOnlineClick();
    void BtnUserClick();
    DocumentCommands& Documents() { return *documents_; }
    void BtnAdd2BasketClick();
    void BtnCompareMultiClick();
    void BtnCADCompareClick();
    void CBCustNoChange();

    // --- Product tree and list filters (the tree and result-list panels)
    void BuildProductTree();
    void FilterListByTreeNode(bool keepFocus, bool fillSearchEdit);
    bool TreeSyncSuppressed() const;
    int VisibleCount() const;
    // Leaves the multi-selection view for the single-product view.
    void LeaveMultiSelection();
    // The same, finding the window's controls through `controls`.
    void LeaveMultiSelection(TNamedControls& controls);

    // --- Links, clipboard and office programs (gui/details/link_hand_over.h)
    void CopyTextToClipboard(const QString& text, bool ownWrite);

    // --- The information sheet, the product table and the copy commands (main_form_copy.cpp)
    void PrepareHeaderForClipboard();
    void CopyTableLineClick();
    void CopyOutlookTableLineClick();
    void OutlookCopyAllClick();
    TCopyCommands& CopyCommands() { return *copyCommands_; }
    TCopyMenus& CopyMenus() { return *copyMenus_; }

    // --- Layout (main_form_layout.cpp)
    void FormResize();
    void LayoutPhotoPanel();
    // The core range's star and product filter 9's label on the photo: at its left edge, the
    // star at its top, the label level with its bottom.
    void PlacePhotoMarks();
    void LayoutXLengthPanel();
    void LayoutOutdatedPanel();
    void LayoutFilterButtons();
    int GetScrollBarWidth() const;
    // The top panel's least height: 132, and the second ident-code edit's height while shown.
    void SetTopSplitterMinSize();

    // Customer data, accessories and the search history (main_form_customer.cpp).
    void RestartHistoryTimer();
    void TimerHistoryTimer();
    void HistoryItemClick(int entry);
    void ProductListExpanding(TProductNode* node);
    void CustNoCBChange(int index);
    void Copy_AdditionalSearchLinkClick();
    // The scrambling commands' menu, popped up by the settings dialog and the tools menu.
    TPopupMenu* PopupMenuEncrypt() const;
    TPopupMenu* PopupMenuHistory() const;
    QTimer* TimerHistory() const;
    TAdd2AdditionalSearchKeyForm* Add2AdditionalSearchKeyForm() const { return addSearchKeyForm_; }

    // --- Parts lists (main_form_partslist.cpp): forwarders to the parts-list wiring.
    TPartListForm* PartListForm() const;
    // Adds the selected result rows (or, with none, a line typed from the search fields) to
    // list `listNo`, appended or inserted around the current list's selected line.
    void AddProductsToPartsList(int listNo, bool insertAfter, bool insertBefore);
    // The parts-list window, its lists and their names as stored (the first activation).
    void RestoreSessionState();
    void SavePartsLists();
    // Clipboard monitoring and quick actions (main_form_automation.cpp).
    AutomationPanel* Automation() const { return automationPanel_; }
    TClipboardMonitor* ClipboardMonitor() const { return clipboardMonitor_; }
    // The look-up of a copied text and the presentation of its hit; true when found.
    bool WMClipboardUpdate(const QString& raw);
    void RunReturnActions();
    void RunFKeyAction(int n);

    // --- Configuring and checking the shown product (main_form_configure.cpp)
    // The offline toggle's caption and colour; the offline servers are used while it is shown
    // and down.
    void BtnOfflineClick();
    bool OfflineSelected() const;
    void BtnConfigureClick();
    void BtnCheckConfigurationClick();
    void CheckConfigurationSilent();
    void SetConfigurationStatus(int status);
    void UpdateConfigureButton();
    ConfiguratorActions* Configurator() const { return configurator_; }

    // --- The 3D preview window (main_form_preview.cpp)
    // Places a shown, docked preview at the right edge of the window's frame.
    void AlignCADPreviewWindow();
    TFormCADPreview* CadPreview() const { return cadPreview_; }

    // --- Settings dialog (main_form_settings.cpp)
    TSettings* Settings() const { return settings_; }
    // Lays the dialog out, shows it modally and applies its options, however it was closed.
    void SettingsClick();
    // Turns the texts of the tool-bar buttons on or off without the dialog.
    void ButtonsWithTextClick();

    // --- Outside tools and quick start (main_form_tools.cpp): forwarders to the tools panel.
    ToolsPanel& Tools() const { return *tools_; }
    const TInstalledTools& InstalledTools() const;
    // The drawing-tool commands of the product shown and the selected rows.
    TKelmoraCommands* KelmoraCommands() const { return kelmoraCommands_; }
    // The selected products to the data-portal client ("AddToBasket", "GetDXF"), or the parts
    // list `partsList` ("123;456;") when given.
    void RunEplanPortalHelper(const QString& method, bool openFolder,
                              const std::optional<QString>& partsList = std::nullopt);
    // --- Version check and self-update (main_form_version.cpp)
    // The background check's answer arrived (in `TSettings::OnlineVersion`): the new-version
    // dialog when it names a newer version, else nothing.
    void WMUserNewVersion();
    TNewVersiondialog* NewVersionDialog() const;
    TGetVersionThread* VersionThread() const;
    // How long the background check may wait (set before the first activation).
    void SetVersionCheckTimeouts(HttpTimeouts timeouts);
    // Closes the window normally (saving as every close does) and then starts `programFile` with
    // `arguments`: the self-update and a downloaded picture archive restart the program so.
    void RestartAfterClose(const QString& programFile, const QStringList& arguments = {});

    // --- Small window behaviours (main_form_behaviours.cpp)
    // Documents open in the browser (the PDF menu's choice), else they are saved in the downloads
    // folder.
    bool ShowPDFInBrowser() const;
    // The main tool bar's buttons with their captions (57 high) or pictures only (40 high), as
    // the settings dialog's option says; after the language switch, which sets the captions.
    void CheckBoxButtonsWithTextClick();

    // --- Dealer edition and the search button (main_form_dealer.cpp)
    // Opens the dealer's page of the shown product; false (nothing done) in the standard edition.
    bool UpdateDealerLink();
    // The search button: without a row the support-portal search of the typed text; else the
    // dealer's page, or in the standard edition the product page.
    void ButtonSearchClick();
    // The scrambling key of the dealer's customer files (0 in the standard edition).
    quint16 DealerKey() const;
    // Brands the window for another dealer (or none) before its first activation; the program
    // is the edition it was built as.
    void SetDealerEdition(TDealerEdition edition);

Q_SIGNALS:
    // Emitted when the first activation has ended, whether it finished or failed.
    void FirstActivationEnded(bool finished);
    // The detail panel showed the focused product (or none).
    void ProductDetailsShown(bool keepIdentCodes);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The creation and first-activation steps, in order. Virtual so that tests can make a
    // step fail.
    virtual void CreateSteps();
    virtual void ActivationSteps();
    // Serves the window's waiting events between two steps of the start; a close among them ends
    // the start there (nothing of the start runs after the window has gone and the settings
    // were handed to a later start).
    void ServeEventsWhileStarting();
    // Begins opening the local archives on a worker thread, at creation; the first activation
    // takes them.
    void OpenLocalArchives();
    // Takes the archives that OpenLocalArchives began to open on a worker thread.
    void FinishOpeningLocalArchives();
    // The tree build, the first step after the working state is restored.
    virtual void BuildTreeStep();
    virtual void SaveSettings();

private:
    // The commands of the window's own buttons, reached through them (and the F-key actions).
    void BtnDeliveryDateClick();
    void CopyAllClick();
    void BtnAdditionalSearchDocumentationClick();
    void BtnAddToAddSearchKeyClick();
    // One customer file the search-key dialog rewrites: its path, the write, and what the window
    // takes over once the file is saved.
    struct TCustomerFileWrite {
        QString Path;
        std::function<TWriteResult()> Write;
        std::function<void()> Saved;
    };
    // Makes the writes in order and takes over what each one saved; the failures, in order.
    std::vector<TWriteResult> WriteCustomerFiles(const std::vector<TCustomerFileWrite>& writes);
    // Files of this many bytes together are written on a worker.
    static constexpr qint64 CustomerFilesOnWorkerBytes = qint64(1) << 20;
    void ButtonCADPreviewClick();
    // The main and parts-list windows stay on top of the others while the option is on.
    void CheckBoxStayOnTopClick();
    // The settings dialog's check: asks the version service and shows the new-version dialog,
    // or says why not.
    void ButtonCheckforNewVersionClick();

    class LanguageView;
    void BuildPanels();
    void ConnectPanels();
    void CreateOnlinePanel();
    void CreateCopyCommands();
    void CreatePhotoPanel();
    void CreateDocumentCommands();
    void FormActivate();
    void FreeSplash();
    // The stored token of the data-portal client, when that client is installed.
    void ReadStoredTokenStep();
    // The stored client rectangle, fitted into the work area of its screen.
    QRect StoredClientGeometry() const;
    // The tree's width and the top panel's height as stored.
    void ApplySplitterSizes();
    void ShowClientPanel();
    void ShowDetailsOfFirstRow();
    // The search index beyond what start-up used is gathered in the idle loop, in slices that
    // never hold up a frame: from the first paint after the first activation, and again
    // whenever the rows are replaced. A search that comes first gathers what it needs itself.
    void StartSearchIndexBuild();
    void BuildSearchIndexSlice();

    // Installation, identity and language (main_form_language.cpp).
    void CreateLanguageControls();
    void ReadUserIdentityStep();
    void ReadInstallationStep();
    void ShowQuickStartButtons();
    void LoadProgramStringsStep();
    void ChooseStartLanguageStep();
    void ApplyLanguage();
    void ApplyInternalUserControls();
    // "EditCustNo" for internal users.
    void SaveInternalUserValues();
    // Chooses the picture archive to open (its verified copy, refreshed when needed); runs on
    // the archives' worker.
    std::function<QString()> PictureArchiveChoice() const;
    void SetVisibleByName(const QString& name, bool visible);
    static void SetVisible(QObject* object, bool visible); // nothing for nullptr
    // The basket buttons of the language or edition: the single product's is kept in the details'
    // state, which every product shown applies and the product sheet reads.
    void ShowBasketButtons(bool single, bool multi);

    // Customer data (main_form_customer.cpp).
    void CreateCustomerControls();
    // The customer's files read into the customer data (on any thread: nothing else is touched),
    // then shown: the keys in their panel, what the reading had to say in boxes.
    void ReadCustomerFiles(const TCustomerSources& sources, TLoadMessages& messages);
    void ShowCustomerFiles(const TLoadMessages& messages);
    TCustomerSources CustomerSources() const;
    void ShowCustomerMessages(const TLoadMessages& messages);
    void RebuildHistoryMenu();

    // Parts lists (main_form_partslist.cpp).
    void CreatePartsListControls();
    // The drawing-tool commands and the basket import's product search (main_form_hand_overs.cpp);
    // their buttons follow the tools found.
    void CreateHandOvers();
    void ApplyHandOverTools();
    TKelmoraCommands* kelmoraCommands_ = nullptr;
    void ShowPartsListAtStart();
    // A selected line's product is searched by its ident codes, part number or type and shown.
    void PartsListLineSelected(const PartsListLine& line);
    // Clipboard monitoring and quick actions (main_form_automation.cpp).
    void CreateAutomation();
    TFKeyMenuChoices FKeyMenuChoices() const;
    // The settings dialog's layout for this user and window.
    TSettingsLayout SettingsDialogLayout() const;
    // The settings dialog's basket-target radio button `name` when the dialog shows it, else
    // nullptr.
    const QAbstractButton* OfferedBasketTarget(const char* name) const;
    bool ClipboardIgnored() const;
    void PresentClipboardHit();
    void QueueQuickAction(std::function<void()> action);
    // Configuring (main_form_configure.cpp).
    void CreateConfigurator();
    void CreateCadPreview();
    void RestoreCadPreviewPlacement();
    void SaveCadPreviewPlacement();
    // Outside tools (main_form_tools.cpp): found once at creation, their buttons shown.
    void LocateInstalledToolsStep();
    // Settings dialog (main_form_settings.cpp).
    void CreateSettingsDialog();
    void ReadSettingsDialogStep();
    void ApplySettingsDialog();

    // Small window behaviours (main_form_behaviours.cpp).
    void CreateWindowBehaviours();
    // The order Tab walks the window's controls in.
    void ArrangeTabOrder();
    void ApplyShowPDFInStep();

    // Dealer edition (main_form_dealer.cpp).
    void CreateDealerEdition();
    void ApplyDealerEditionStep();

    // Version check (main_form_version.cpp).
    void CreateVersionCheck();
    void SetNewVersionDownloadLink();
    void StartVersionCheck();
    void StopVersionCheck();
    void StartProgramAfterClose();

    // Catalogue and rows.
    void LoadStartCatalogueColumns();
    void LoadRemainingCatalogueColumns();
    QString CatalogueFolderPath() const;

    ProgramState state_;
    ShownProduct shown_;
    LanguageSwitchHooks languageHooks_;
    CaptionForms captionForms_;
    std::unique_ptr<TSplashScreen> splash_;
    // Qt's file dialogs keep their state beside the window while it lives.
    std::unique_ptr<FileDialogState> fileDialogState_;
    std::unique_ptr<TCatalogueLoadAhead> catalogueLoadAhead_;
    std::function<QString()> pictureArchiveChoice_;

    // The panels and the containers around them.
    QWidget* clientPanel_ = nullptr;
    SearchPanel* searchPanel_ = nullptr;
    TreePanel* treePanel_ = nullptr;
    ResultListPanel* resultListPanel_ = nullptr;
    DetailPanel* detailPanel_ = nullptr;
    OnlinePanel* onlinePanel_ = nullptr;
    TCopyCommands* copyCommands_ = nullptr; // sheet, product table, copy commands
    TCopyMenus* copyMenus_ = nullptr;       // the labels' copy menus
    PhotoPanel* photoPanel_ = nullptr;
    DocumentCommands* documents_ = nullptr;
    QSplitter* splitterTop_ = nullptr;        // the top panel above the lists
    QWidget* panelTop_ = nullptr;             // search field, multi-selection, details and photo
    QWidget* panelSingleSelect_ = nullptr;    // the product's details and its photo panel
    QWidget* panelSubTop_ = nullptr;          // the product's details (left of the photo)
    QWidget* panelTopRight_ = nullptr;        // photo, symbol and 3D preview button
    QLabel* imageSI0_ = nullptr;              // the product's photo
    QLabel* imageSYM_ = nullptr;              // its symbol
    QToolButton* buttonCADPreview_ = nullptr; // the 3D preview button (hidden until offered)
    QSplitter* splitterPartsList_ = nullptr;  // the lists above the integrated parts list
    QWidget* panelPartsList_ = nullptr;       // room of the integrated parts list (hidden)
    QSplitter* splitterVertikal_ = nullptr;   // the tree beside the result list
    LinkHandOver* linkHandOver_ = nullptr;    // links, clipboard and office programs

    // Language and quick start.
    QComboBox* languageCB_ = nullptr;
    QToolBar* languageBar_ = nullptr;
    QToolBar* quickStartBar_ = nullptr;
    QList<QToolButton*> speedButtons_;
    QList<QAction*> speedButtonActions_;
    QToolBar* internalUserBar_ = nullptr;
    QAction* editCountryAction_ = nullptr;
    QAction* custNoAction_ = nullptr;

    // Customer data and the search history.
    QWidget* customerBar_ = nullptr;
    CustomerKeyPanel* customerKeyPanel_ = nullptr;
    SearchHistoryPanel* historyPanel_ = nullptr;
    ScrambleCommands* scrambleCommands_ = nullptr;
    TAdd2AdditionalSearchKeyForm* addSearchKeyForm_ = nullptr;
    std::unique_ptr<HttpTransport> sparePartsTransport_;
    std::unique_ptr<TOfflineConfiguratorServer> offlineConfigurator_;
    ConfiguratorActions* configurator_ = nullptr;
    QToolButton* btnOffline_ = nullptr;
    TFormCADPreview* cadPreview_ = nullptr;

    // The parts-list window, its docking and the main window's buttons for it.
    PartsListWiring* partsList_ = nullptr;
    QTimer* searchIndexTimer_ = nullptr;
    bool searchIndexAfterPaint_ = false; // the first activation ended; the first paint starts it
    // Clipboard monitoring and quick actions.
    AutomationPanel* automationPanel_ = nullptr;
    TClipboardMonitor* clipboardMonitor_ = nullptr;
    QTimer* timerTriggerClipboard_ = nullptr;
    QuickKeyFilter* quickKeyFilter_ = nullptr;
    QPersistentModelIndex clipboardFocusOnEntry_;
    // The settings dialog, made once and kept until the window is destroyed.
    TSettings* settings_ = nullptr;
    // The outside tools and the CAD hand-over.
    void CreateToolControls();
    ToolsPanel* tools_ = nullptr;

    DealerEditionPanel* dealerPanel_ = nullptr;
    WindowBehaviours* behaviours_ = nullptr; // dialog keys, PDF menu, tool-bar texts, stay-on-top
    // The version check and the program to start after the close (a self-update).
    VersionPanel* versionPanel_ = nullptr;
    QString restartProgram_;
    QStringList restartArguments_;

    bool creationFinished_ = false;
    bool activationQueued_ = false;
    bool firstActivationDone_ = false;
    bool restorePending_ = false;
    // The first activation's steps run; the window was closed while they ran (a close serving
    // between two steps), which ends the start there.
    bool activating_ = false;
    bool closedWhileStarting_ = false;
    bool saveAtCloseAllowed_ = false;
    bool workingStateReadOnly_ = false;
    // The close saves: its writes wait for the disk while the window paints.
    bool closeSaving_ = false;
    std::function<void()> instanceClosing_;
    std::function<void()> releaseInstance_;
};

} // namespace zembrix
