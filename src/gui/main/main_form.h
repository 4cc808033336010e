#pragma once
// The main window: owner of the program's shared state and the hub of its life cycle
// (creation, the first activation, closing and destruction).
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/details/local_archives.h"
#include "core/platform/system_info.h"
#include "core/settings/settings_store.h"
// -- installation, identity and language --
#include "core/platform/directory_lookup.h"
#include "core/platform/user_identity.h"
#include "core/settings/installation.h"
#include "core/settings/language_switch.h"
#include "core/settings/program_strings.h"
#include "core/settings/start_language.h"
#include "gui/main/main_captions_view.h"
// -- end installation, identity and language --
// -- search and identification --
#include "core/catalogue/add_search_key.h"
#include "core/catalogue/product_search.h"
#include "core/identification/search_input.h"
#include "core/services/http_client.h"
#include "core/services/material_info_lookup.h"
#include "gui/main/search_hooks.h"
// -- end search and identification --
// ---- Product tree, list filters and main-window layout ----
#include "core/catalogue/product_tree.h"
#include "gui/main/list_filter_controls.h"
class QSplitter;
// ---- end of product tree, list filters and main-window layout ----

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QToolBar;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QToolButton;

namespace zembrix {

class TSplashScreen;
class TProductListModel;
class TProductListView;
class TColourLegend;
// ---- Product tree, list filters and main-window layout ----
class TProductTreeModel;
class TProductTreeView;
// ---- end of product tree, list filters and main-window layout ----

// --- Catalogue and result list: what other parts of start-up set before the first activation
// The region and languages the catalogue is built for, as the user-interface language chose them.
struct TCatalogueInputs {
    int RegionIndex = 0;          // core range that marks rows with status "A" (0 to 7)
    int DefaultProductRange = 4;  // "ProductRange" when none is stored (2 to 10)
    int DesignationBlock = 6;     // block of "ProductStrings" (1 to 31)
    int CaptionColumn = 4;        // column of "AccTXT" and "NodeNames" (1 to 26)
    bool IsInternalUser = false;  // default of "OutDatedProducts"
};
// --- end of catalogue and result list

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

    SystemInfo& System() const { return system_; }
    SettingsStore& Settings() const { return *settingsStore_; }
    const LocalArchives& Archives() const { return archives_; }
    QWidget* ClientPanel() const { return clientPanel_; }
    TSplashScreen* Splash() const { return splash_.get(); }

    bool StartingUp() const { return startingUp_; }
    bool CreationFinished() const { return creationFinished_; }
    bool FirstActivationDone() const { return firstActivationDone_; }
    // True once the first activation got as far as restoring the working state: only then
    // does closing the window write the settings.
    bool SaveAtCloseAllowed() const { return saveAtCloseAllowed_; }
    const QString& InstallationId() const { return installationId_; }

    // ---- Installation, user identity and language ---------------------------------------
    // The language combo: its item index is the current language.
    QComboBox* LanguageCB = nullptr;
    // The quick-start buttons SpeedButtonAdd1 to SpeedButtonAdd20 (hidden unless configured).
    QToolButton* SpeedButtonAdd(int number) const;

    const InstallationFolders& Folders() const { return folders_; }
    const AdditionalSettings& Installation() const { return additionalSettings_; }
    const ServiceConfig& Services() const { return additionalSettings_.Services; }
    const QList<QuickStartButton>& QuickStartButtons() const { return quickStartButtons_; }
    const UserIdentity& Identity() const { return identity_; }
    bool IsInternalUser() const { return identity_.IsInternalUser; }
    // The abbreviated Windows language name of the user's locale ("DEU").
    const QString& WindowsLanguageText() const { return windowsLanguageText_; }
    const QString& UserAgentText() const { return userAgentText_; }
    const InternalUserControls& InternalUser() const { return internalUser_; }

    const ProgramStringTable& ProgramStrings() const { return programStrings_; }
    int StringsPerLanguage() const { return programStrings_.StringsPerLanguage(); }
    // Entry `index` of the language LanguageCB shows; empty when none is selected.
    QString ProgramString(int index) const;
    int LanguageIndex() const;
    // The fields and captions of the language applied last.
    const LanguageState& Language() const { return language_; }
    const MainCaptions& Captions() const { return language_.Captions; }
    // Set once from the start language; a later switch keeps them.
    const Campaign& CampaignInfo() const { return campaign_; }
    int DefaultProductRange() const { return defaultProductRange_; }
    int RegionIndex() const { return language_.Fields.RegionIndex; }
    int BrowserButtonImage() const { return language_.BrowserButtonImage; }
    // True when the feedback button shows its alternative image (external users and the
    // Spanish variants with their own support contact).
    bool FeedbackAlternateImage() const { return feedbackAlternateImage_; }

    // Calls of the language switch into other parts of the program; each part fills its own.
    LanguageSwitchHooks& LanguageHooks() { return languageHooks_; }
    // A dialog whose controls the language switch labels ("TSettings", "TNewVersiondialog",
    // "TDrillTempForm", "TAdd2AdditionalSearchKeyForm"); registered by the dialog's creator.
    void RegisterCaptionForm(const QString& formName, QWidget* form);
    const CaptionForms& CaptionFormsRegistered() const { return captionForms_; }
    // The directory asked for internal users' country; set before FormCreate.
    void SetDirectoryLookup(std::unique_ptr<DirectoryLookup> directory) { directory_ = std::move(directory); }
    // The catalogue's list of users who may see prices (read once at the first activation).
    std::function<QStringList()> PriceUsers;
    // The lines of the customer-number file of the data folder, for internal users' combo.
    std::function<QStringList()> CustomerNumberLines;
    // Runs quick-start button `number` (1..20).
    std::function<void(int number)> QuickStartClicked;

public Q_SLOTS:
    // Applies the language LanguageCB shows; errors are reported and the cursor is restored
    // on every path.
    void LanguageCB_Change();
    // ---- end installation, user identity and language -----------------------------------

public:
    // --- Catalogue and result list (main_form_catalogue.cpp) -------------------------------
    // The catalogue is read from this folder (default: the embedded one); set before FormCreate.
    void SetCatalogueFolder(const QString& folder) { catalogueFolder_ = folder; }
    TCatalogueInputs CatalogueInputs() const;
    const TCatalogue& Catalogue() const { return catalogue_; }
    TProductList& Products() { return products_; }
    TProductListModel* ProductListModel() const { return productListModel_; }
    TProductListView* ProductList() const { return productList_; }
    // Customer data that the build of the result list takes in (filled by the customer files).
    TCustomerDataHooks& CustomerData() { return customerData_; }
    TAddInfoTable& AddInfo() { return addInfo_; }
    QLineEdit* EditID1() const { return editID1_; }
    QLineEdit* EditID2() const { return editID2_; }
    QSlider* TrackBarZoom() const { return trackBarZoom_; }
    QWidget* PanelMultiSelect() const { return panelMultiSelect_; }
    QListWidget* ListBoxMultiSelect() const { return listBoxMultiSelect_; }
    QLabel* LabelMultiSelect() const { return labelMultiSelect_; }
    QLabel* NoOfItemsInProductList() const { return noOfItemsInProductList_; }
    TColourLegend* PanelHintColorCodes() const { return panelHintColorCodes_; }
    int PreviousZoom() const { return previousZoom_; }

    // Hooks of later parts: showing the product's details; building the children of an
    // expanded row; the search for the last product at start-up; the tree following the focus.
    std::function<void(bool)> ShowProductDetailsHook;
    std::function<void(TProductNode*)> ProductListExpandingHook;
    std::function<void()> LastSearchHook;
    std::function<void()> ProductListFocusChangedHook;
    // "products selected" after the count of a multi-selection (program string 150).
    QString SelectedText = QStringLiteral("products selected");

    // Sets every row's designation from designation block `block` (the language switch).
    void RelabelProductList(int block);
    void ProductListClick();
    void TrackBarZoomChange(int position);
    void ButtonZoomPlusClick();
    void ButtonZoomMinusClick();
    void MNUAutoFitColumnWidthProductListClick();
    void ShowResultCount();
    void ClearIdentEdits();
    // --- end of catalogue and result list -----------------------------------------------------

    // ==== Search and identification (main_form_search.cpp) =============================public:
    // Finds the row the text names and makes it the focused, selected row, scrolled into the
    // middle of the list. ShowHit off: first every filter goes off and every row is shown, and
    // the caller shows the details; ShowHit on: the search fills the search fields and shows
    // the details itself. Machine-made identifiers keep the default exact matching; only the
    // typed text may match by prefix. False when nothing was found.
    bool SearchProduct(const QString& text, bool showHit, bool keepIdentCodes,
                       TSearchMatching matching = TSearchMatching::ExactOnly);
    // Selects and focuses a shown row and scrolls it into the middle; the keyboard focus stays.
    bool SelectProductNode(TProductNode* node);
    // Look-ups that select nothing (see product_search.h).
    TProductNode* FindNodeByPartNoOrType(const QString& text);
    TProductNode* FindNodeByTypePattern(QString& text, bool matchCodeMode);
    // Identifies and selects the product of one or two ident codes (see search_input.h).
    bool ResolveIdentCodes(const QString& text);
    // The material-information answer, or "ERROR"; under the hourglass.
    QString RequestMaterialInfo(const QString& requested, const QString& part1, const QString& part2, bool offline);
    // Processes the text of the search field (see search_input.h).
    void ProcessSearchInput(bool fromTyping);
    // Shows the stroke limits of the part number and colours the stroke field by them.
    void CheckForXLengthMinMax(const QString& partNo);
    QString GetEditID2IfVisible(const QString& prefix) const;
    // The detail panel shows the focused product (ShowProductDetailsHook); an order id waits no more.
    void ShowProductDetails(bool keepIdentCodes);
    // The search field holds an order id ("C" and a digit): it is searched on Return only.
    bool OrderIdPending() const { return orderIdPending_; }
    // The index of the current rows, built on first use after every build of the rows.
    const TProductSearchIndex& SearchIndex();

    QLineEdit* Edit_X() const { return editX_; }
    QLabel* LabelX2() const { return labelX2_; }
    QWidget* Panel_XLength() const { return panelXLength_; }
    QLineEdit* EditSearchByDesignation() const { return editSearchByDesignation_; }

    TSearchOptions& SearchOptions() { return searchOptions_; }
    // Fast-type mode of the customer search keys (set by the customer-key file).
    bool FastTypeMode = false;
    TSearchHooks SearchHooks;
    // Where the search's requests go (default: the HTTP client with the search's time-outs),
    // and the offline material-information server (default: not installed).
    void SetSearchTransport(std::unique_ptr<HttpTransport> transport) { searchTransport_ = std::move(transport); }
    void SetOfflineMisServer(std::unique_ptr<TOfflineMisServer> server) { offlineMis_ = std::move(server); }

private:
    friend class TMainFormSearchWindow;
    friend class TSearchFieldFilter;
    void BuildSearchControls();
    void ReadSearchOptions();
    void SaveSearchFields();
    void RunLastSearch();
    void ClearProductListSelection();
    bool AddSearchKeyPanelVisible() const;
    TSearchInputContext SearchInputContext();
    void EditID1KeyUp(int key);
    bool EditIDKeyDown(QLineEdit* edit, int key, Qt::KeyboardModifiers modifiers);
    void Edit_XKeyPress();
    void Edit_XKeyUp();
    void EditSearchByDesignationClick();
    void EditSearchByDesignationChange(const QString& text);

    TSearchOptions searchOptions_;
    TProductSearchIndex searchIndex_;
    std::unique_ptr<HttpTransport> searchTransport_;
    std::unique_ptr<TOfflineMisServer> offlineMis_;
    QWidget* panelXLength_ = nullptr;
    QLabel* labelX_ = nullptr;
    QLineEdit* editX_ = nullptr;
    QLabel* labelX2_ = nullptr;
    QLineEdit* editSearchByDesignation_ = nullptr;
    bool orderIdPending_ = false;
    // ==== end of search and identification ===================================================
public:
    // ---- Product tree, list filters and main-window layout (main_form_tree.cpp) ----------
    // The containers of the main window below the search field.
    struct TMainLayout {
        QSplitter* SplitterTop = nullptr;        // the top panel above the lists
        QWidget* PanelTop = nullptr;             // search field, multi-selection, details and photo
        QWidget* PanelSingleSelect = nullptr;    // the product's details and its photo panel
        QWidget* PanelSubTop = nullptr;          // the product's details (left of the photo)
        QWidget* PanelTopRight = nullptr;        // photo, symbol and 3D preview button
        QLabel* Image_SI0 = nullptr;             // the product's photo
        QLabel* Image_SYM = nullptr;             // its symbol
        QToolButton* ButtonCADPreview = nullptr; // the 3D preview button (hidden until offered)
        QSplitter* SplitterPartsList = nullptr;  // the lists above the integrated parts list
        QWidget* PanelPartsList = nullptr;       // room of the integrated parts list (hidden)
        QSplitter* SplitterVertikal = nullptr;   // the tree beside the result list
        QWidget* PanelProductList = nullptr;     // the result list with its filters on the header line
        QToolButton* ButtonSearchTreeNodeInZun = nullptr; // the shop search of a tree node
    };
    const TMainLayout& MainLayout() const { return mainLayout_; }
    const TListFilterControls& ListFilterControls() const { return listFilters_; }
    TProductTreeView* ProductTree() const { return productTree_; }
    TProductTreeModel* ProductTreeModel() const { return productTreeModel_; }
    const TProductTree& ProductTreeNodes() const { return productTreeNodes_; }
    // What the customer files add to the tree; their loaders fill it before the first activation.
    TProductTreeCustomerData& TreeCustomerData() { return treeCustomerData_; }
    // The customer's search keys (`TMainForm.AddSearchKeys`), filled by their loader.
    TAddSearchKeyList& AddSearchKeys() { return addSearchKeys_; }

    // Set while the result list shows the products of a tree node: a newly focused row then
    // does not move the tree.
    bool TreeSyncSuppressed() const { return treeSyncSuppressed_; }
    void SetTreeSyncSuppressed(bool suppressed) { treeSyncSuppressed_ = suppressed; }
    // The number of visible top-level rows (what ShowResultCount shows before the "/").
    int VisibleCount() const;

    void BuildProductTree();
    // Filters the result list by the focused tree node and the list filters. KeepFocus false
    // first makes the node under the mouse the focused node; FillSearchEdit puts the type code
    // of the first result into EditID1.
    void FilterListByTreeNode(bool keepFocus, bool fillSearchEdit);
    // Focuses, selects and shows the first visible row (or keeps the focused one when it is
    // still visible); with no visible row, nothing is selected or focused.
    void SelectFirstVisibleResult(bool fillSearchEdit);
    // The list filters as the buttons and filter fields set them.
    TListFilters CurrentListFilters() const;

    void ProductTreeNodeClick(const QModelIndex& index, bool onExpandButton);
    void ProductTreeKeyUp(int key);
    void BtnFilterCoreRangeClick();
    void BtnFilterProductListClick(int number); // 1..9
    void BtnFilterByAddSearchKeyClick();
    void ImageFilterTypeClick();
    void ImageFilterDesignationClick();
    void FilterAddInfoClick(int number); // 1..9
    // A filter text changed: the tree node and every list filter apply, on every node.
    void FilterChange();

    // What a search does to the filters: every row visible (the tree no longer suppressed, the
    // count shown); the core-range and product-filter buttons up; the column filters switched
    // off through their click handlers and the key filter up.
    void ShowAllRows();
    void FilterButtonsUp();
    void ColumnFiltersOff();
    // Leaves the multi-selection view for the single-product view.
    void LeaveMultiSelection();

    // Layout: on a resize, a splitter move or new product details.
    void FormResize();
    void LayoutPhotoPanel();
    void LayoutXLengthPanel();
    void LayoutOutdatedPanel();
    void LayoutFilterButtons();
    int GetScrollBarWidth() const;
    // The top panel's least height: 132, and the second ident-code edit's height while shown.
    void SetTopSplitterMinSize();

    // Hooks of later parts: the shop search of a tree node (`ButtonSearchTreeNodeInZun`); what
    // a resize places beyond these panels (detail labels, the parts-list and 3D-preview windows,
    // the customer-number combo).
    std::function<void(const TProductTreeNodeData& node)> SearchTreeNodeInShopHook;
    std::function<void()> FormResizeHook;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildTreeAndLayout();
    void TreeActivationSteps();
    void ApplyTreeAndFilterZoom(int position, int rowHeight);
    void RunTreeFilter(bool keepFocus, bool fillSearchEdit, bool narrow);
    void ColumnFilterImageClick(TColumnFilterControls& filter);
    void PlaceTreeSearchButton();
    void ProductListFocusChanged();
    void ShowFocusedRowWithoutSync(TProductNode* node);
    void SelectFirstVisibleRow(TProductNode* focused, bool fillSearchEdit);
    std::array<bool, 9> AddInfoShown() const;

    TMainLayout mainLayout_;
    TListFilterControls listFilters_;
    TProductTree productTreeNodes_;
    TProductTreeModel* productTreeModel_ = nullptr;
    TProductTreeView* productTree_ = nullptr;
    TProductTreeCustomerData treeCustomerData_;
    TAddSearchKeyList addSearchKeys_;
    bool treeSyncSuppressed_ = false;
    bool restoringListFocus_ = false;

public:
    // ---- end of product tree, list filters and main-window layout ------------------------

Q_SIGNALS:
    // Emitted when the first activation has ended, whether it finished or failed.
    void FirstActivationEnded(bool finished);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The creation and first-activation steps, in order. Virtual so that tests can make a
    // step fail.
    virtual void CreateSteps();
    virtual void ActivationSteps();
    virtual void OpenLocalArchives();
    virtual void SaveSettings();

private:
    void FormActivate();
    void FreeSplash();
    void ShowClientPanel();

    // ---- Installation, user identity and language ---------------------------------------
    void CreateLanguageControls();
    void ReadUserIdentityStep();
    void ReadInstallationStep();
    void ShowQuickStartButtons();
    void LoadProgramStringsStep();
    void ChooseStartLanguageStep();
    void ApplyLanguage();
    void ApplyInternalUserControls();
    QString PictureArchiveToOpen();
    // ---- end installation, user identity and language -----------------------------------
    // --- Catalogue and result list (main_form_catalogue.cpp) -------------------------------
    void BuildResultListArea();
    void LoadStartCatalogueColumns();
    void ReadResultListWidths();
    void LoadRemainingCatalogueColumns();
    void BuildProductList();
    void ApplyResultListLayout();
    void SaveResultListSettings();

    QString catalogueFolder_;
    TCatalogue catalogue_;
    TProductList products_;
    TCustomerDataHooks customerData_;
    TAddInfoTable addInfo_;
    TProductListModel* productListModel_ = nullptr;
    TProductListView* productList_ = nullptr;
    TColourLegend* panelHintColorCodes_ = nullptr;
    QWidget* panelInput_ = nullptr;
    QLineEdit* editID1_ = nullptr;
    QLineEdit* editID2_ = nullptr;
    QWidget* panelMultiSelect_ = nullptr;
    QListWidget* listBoxMultiSelect_ = nullptr;
    QLabel* labelMultiSelect_ = nullptr;
    QSlider* trackBarZoom_ = nullptr;
    QLabel* labelZoom_ = nullptr;
    QLabel* noOfItemsInProductList_ = nullptr;
    bool skipNextListClick_ = false;
    // --- end of catalogue and result list -----------------------------------------------------

    SystemInfo& system_;
    std::unique_ptr<SettingsStore> settingsStore_;
    LocalArchives archives_;
    std::unique_ptr<TSplashScreen> splash_;
    QWidget* clientPanel_ = nullptr;

    QString installationId_;

    // ---- Installation, user identity and language ---------------------------------------
    UserIdentity identity_;
    AdditionalSettings additionalSettings_;
    InstallationFolders folders_;
    QList<QuickStartButton> quickStartButtons_;
    QString windowsLanguageText_;
    QString userAgentText_;
    InternalUserControls internalUser_;
    std::unique_ptr<DirectoryLookup> directory_ = std::make_unique<NoDirectoryLookup>();
    ProgramStringTable programStrings_;
    LanguageState language_;
    Campaign campaign_;
    int defaultProductRange_ = 4;
    bool feedbackAlternateImage_ = false;
    LanguageSwitchHooks languageHooks_;
    CaptionForms captionForms_;
    QToolBar* languageBar_ = nullptr;
    QToolBar* quickStartBar_ = nullptr;
    QList<QToolButton*> speedButtons_;
    QList<QAction*> speedButtonActions_;
    // ---- end installation, user identity and language -----------------------------------

    bool startingUp_ = false;
    bool creationFinished_ = false;
    bool activationQueued_ = false;
    bool firstActivationDone_ = false;
    bool restorePending_ = false;
    bool saveAtCloseAllowed_ = false;
    int previousZoom_ = 0;
};

} // namespace zembrix
