#pragma once
// The main window: owner of the program's shared state and the hub of its life cycle
// (creation, the first activation, closing and destruction).
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/details/local_archives.h"
#include "core/platform/system_info.h"
#include "core/settings/settings_store.h"

#include <QMainWindow>
#include <functional>
#include <memory>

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

// --- Catalogue and result list: what other parts of start-up set before the first activation
// The region and languages the catalogue is built for. Until the user-interface language
// chooses them they follow the system locale's country, with English designations.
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

    // --- Catalogue and result list (main_form_catalogue.cpp) -------------------------------
    // The catalogue is read from this folder (default: the embedded one); set before FormCreate.
    void SetCatalogueFolder(const QString& folder) { catalogueFolder_ = folder; }
    TCatalogueInputs& CatalogueInputs() { return catalogueInputs_; }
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

    // --- Catalogue and result list (main_form_catalogue.cpp) -------------------------------
    void BuildResultListArea();
    void LoadStartCatalogueColumns();
    void ReadResultListWidths();
    void LoadRemainingCatalogueColumns();
    void BuildProductList();
    void ApplyResultListLayout();
    void SaveResultListSettings();

    QString catalogueFolder_;
    TCatalogueInputs catalogueInputs_;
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
    bool startingUp_ = false;
    bool creationFinished_ = false;
    bool activationQueued_ = false;
    bool firstActivationDone_ = false;
    bool restorePending_ = false;
    bool saveAtCloseAllowed_ = false;
    int previousZoom_ = 0;
};

} // namespace zembrix
