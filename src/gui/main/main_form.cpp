#include "gui/main/main_form.h"

#include "core/catalogue/product_tree_model.h"
#include "core/catalogue/result_list_model.h"
#include "core/settings/value_table.h"
#include "gui/main/error_report.h"
#include "gui/main/splash.h"
// -- installation, identity and language --
#include "core/base/program_version.h"
#include "core/platform/picture_archive_copy.h"
#include "core/platform/wait_cursor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QToolBar>
#include <QToolButton>
// -- end installation, identity and language --

#include "core/settings/window_placement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <exception>
#include <QRandomGenerator>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace zembrix {

TMainForm::TMainForm(SystemInfo& system, QWidget* parent) : QMainWindow(parent), system_(system) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Zembrix"));
    clientPanel_ = new QWidget(this);
    clientPanel_->setObjectName(QStringLiteral("ClientPanel"));
    clientPanel_->setLayout(new QVBoxLayout);
    clientPanel_->hide(); // shown when the first activation is done
    setCentralWidget(clientPanel_);
    CreateLanguageControls();

    // --- Catalogue and result list
    BuildResultListArea();
    // --- end of catalogue and result list
    // --- Search and identification: the search, stroke and designation fields
    BuildSearchControls();
    // --- end of search and identification
    // ---- Product tree, list filters and main-window layout
    BuildTreeAndLayout();
    // ---- end of product tree, list filters and main-window layout
}

TMainForm::~TMainForm() {
    // --- Catalogue and result list: the rows go before the widgets that show them
    productListModel_->SetProductList(nullptr);
    // --- end of catalogue and result list
    // ---- Product tree: the nodes go before the tree view; the widgets, destroyed after this
    // window's own part, call none of its handlers any more
    productTreeModel_->SetTree(nullptr);
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    // ---- end of product tree
}

void TMainForm::SetSplash(std::unique_ptr<TSplashScreen> splash) { splash_ = std::move(splash); }

void TMainForm::FormCreate() {
    startingUp_ = true;
    creationFinished_ = RunReported(this, [this] { CreateSteps(); });
    if (!creationFinished_) {
        // The first activation never runs on a half-made window; nothing is saved at close.
        FreeSplash();
        ShowClientPanel();
    }
}

void TMainForm::CreateSteps() {
    // --- Catalogue and result list: the part-number and region columns
    LoadStartCatalogueColumns();
    // --- end of catalogue and result list

    ReadUserIdentityStep();
    settingsStore_ = std::make_unique<SettingsStore>(system_.SettingsFilePath());
    ReadInstallationStep();
    LoadProgramStringsStep();

    // The installation id is made once and written at once, so that a failed start never
    // gives a second id.
    QString error;
    QRandomGenerator random(QRandomGenerator::securelySeeded());
    installationId_ = EnsureInstallationId(*settingsStore_, random, &error);
    if (!error.isEmpty())
        ReportError(this, error);
    userAgentText_ = BuildUserAgentText(GetFileVersionText(), windowsLanguageText_, installationId_);
    ChooseStartLanguageStep();

    const SettingsStore& store = *settingsStore_;
    resize(store.ReadInteger(QStringLiteral("WindowWidth"), 720), store.ReadInteger(QStringLiteral("WindowHeight"), 640));

    // --- Catalogue and result list: the column widths
    ReadResultListWidths();
    // --- end of catalogue and result list
    // --- Search and identification: the search options
    ReadSearchOptions();
    // --- end of search and identification
    // The start language, as the last step of creation.
    ApplyLanguage();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first activation is queued after the first show rather than waiting for the window
    // manager, which may never activate the window (no window manager, offscreen platform).
    if (startingUp_ && creationFinished_ && !activationQueued_) {
        activationQueued_ = true;
        QTimer::singleShot(0, this, &TMainForm::FormActivate);
    }
}

void TMainForm::FormActivate() {
    if (!startingUp_)
        return;
    startingUp_ = false;
    restorePending_ = true;
    previousZoom_ = 0;
    bool finished = false;
    try {
        ActivationSteps();
        finished = true;
    } catch (...) {
        // Free the stay-on-top splash before the error box so it cannot cover it, and show the
        // window's content on every path.
        FreeSplash();
        ShowClientPanel();
        const std::exception_ptr failure = std::current_exception();
        RunReported(this, [failure] { std::rethrow_exception(failure); });
    }
    firstActivationDone_ = true;
    Q_EMIT FirstActivationEnded(finished);
}

void TMainForm::ActivationSteps() {
    const SettingsStore& store = *settingsStore_;
    // The stored position, kept inside the work area of its screen (or of the primary screen
    // when no screen holds it any more), so a removed monitor never hides the window.
    const QPoint stored(store.ReadInteger(QStringLiteral("WindowPositionLeft"), 100),
                        store.ReadInteger(QStringLiteral("WindowPositionTop"), 100));
    const QScreen* screen = QGuiApplication::screenAt(stored);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect frame(stored, frameGeometry().size());
    move(screen ? KeepInsideWorkArea(frame, screen->availableGeometry()).topLeft() : stored);

    OpenLocalArchives();

    // --- Catalogue and result list: the remaining columns, the rows, the last search, the
    // zoom and the column positions
    LoadRemainingCatalogueColumns();
    BuildProductList();
    if (LastSearchHook)
        LastSearchHook();
    ApplyResultListLayout();
    // --- end of catalogue and result list
    // ---- Product tree, list filters and main-window layout: the tree, the first filter
    TreeActivationSteps();
    // ---- end of product tree, list filters and main-window layout

    // From here on the working state has been restored, and closing the window saves.
    restorePending_ = false;
    saveAtCloseAllowed_ = true;

    ApplyInternalUserControls();

    ShowClientPanel();
    FreeSplash();
}

void TMainForm::OpenLocalArchives() {
    // A missing or unreadable archive only leaves its flag cleared; start-up goes on silently.
    archives_.OpenAll(system_.ProgramFolder(), PictureArchiveToOpen());
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (saveAtCloseAllowed_)
        RunReported(this, [this] { SaveSettings(); });
    QMainWindow::closeEvent(event);
}

void TMainForm::SaveSettings() {
    SettingsStore& store = *settingsStore_;
    const QRect frame = frameGeometry();
    store.WriteInteger(QStringLiteral("WindowPositionLeft"), frame.left());
    store.WriteInteger(QStringLiteral("WindowPositionTop"), frame.top());
    store.WriteInteger(QStringLiteral("WindowWidth"), width());
    store.WriteInteger(QStringLiteral("WindowHeight"), height());
    store.WriteString(QStringLiteral("ExePath"), system_.ProgramFolder());
    // --- Catalogue and result list
    SaveResultListSettings();
    // --- end of catalogue and result list
    // --- Search and identification: the search fields and the product shown
    SaveSearchFields();
    // --- end of search and identification

    // Every value is written in one file replacement; a failure is reported once.
    QString error;
    if (!store.Save(&error))
        ReportError(this, error);
}

void TMainForm::FreeSplash() { splash_.reset(); }

void TMainForm::ShowClientPanel() { clientPanel_->show(); }

// ==== Installation, user identity and language ===========================================

namespace {

// Widens the drop-down list of a combo box on mouse entry when its widest item does not fit.
class DropDownWidener final : public QObject {
public:
    explicit DropDownWidener(QComboBox* combo) : QObject(combo), combo_(combo) { combo->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == combo_ && event->type() == QEvent::Enter) {
            int widest = 0;
            for (int i = 0; i < combo_->count(); ++i)
                widest = qMax(widest, combo_->fontMetrics().horizontalAdvance(combo_->itemText(i)));
            if (widest + 13 > combo_->width())
                combo_->view()->setMinimumWidth(widest + 13 + 55);
        }
        return false;
    }

private:
    QComboBox* combo_;
};

void SetVisibleByName(QWidget* root, const QString& name, bool visible) {
    if (QObject* object = root->findChild<QObject*>(name))
        object->setProperty("visible", visible);
}

bool ShownByName(QWidget* root, const QString& name) {
    if (auto* widget = root->findChild<QWidget*>(name))
        return !widget->isHidden();
    return false;
}

// What the main window does with its own widgets during a language switch.
class MainFormLanguageView final : public LanguageView {
public:
    explicit MainFormLanguageView(TMainForm& form) : form_(form) {}

    void LeaveMultiSelection() override { form_.LeaveMultiSelection(); }

    void ShowCaptions(const MainCaptions& captions) override {
        ShowMainCaptions(captions, &form_, form_.CaptionFormsRegistered());
    }

    void SetWritingDirection(bool leftToRight) override {
        // The mirrored layout swaps the input panel and the tool bars.
        form_.setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
        const bool basket = leftToRight && !ShownByName(&form_, QStringLiteral("ImageDealer"));
        SetVisibleByName(&form_, QStringLiteral("BtnAdd2Basket"), basket);
        SetVisibleByName(&form_, QStringLiteral("BtnAdd2BasketMulti"), basket);
    }

    void ShowBrowserButton(int image) override {
        // The browser button reads its image from Language().BrowserButtonImage; the property
        // lets a button that exists show it at once.
        if (QObject* button = form_.findChild<QObject*>(QStringLiteral("RightButton")))
            button->setProperty("imageIndex", image);
    }

private:
    TMainForm& form_;
};

} // namespace

void TMainForm::LeaveMultiSelection() {
    for (const char* name : {"ListBoxMultiSelect", "PanelMultiSelect", "ToolBarMulitSelect"})
        SetVisibleByName(this, QLatin1String(name), false);
    if (auto* panel = findChild<QWidget*>(QStringLiteral("PanelMultiSelect")))
        panel->lower();
    for (const char* name :
         {"ToolBarMain", "PanelInput", "Image_SI0", "ToolBar10", "PanelEditNo", "ToolBar02", "ToolBar03"})
        SetVisibleByName(this, QLatin1String(name), true);
    if (auto* image = findChild<QWidget*>(QStringLiteral("Image_SI0")))
        image->setEnabled(true);
}

void TMainForm::CreateLanguageControls() {
    languageBar_ = addToolBar(QStringLiteral("Language"));
    languageBar_->setObjectName(QStringLiteral("ToolBarLanguage"));
    languageBar_->setMovable(false);
    LanguageCB = new QComboBox(languageBar_);
    LanguageCB->setObjectName(QStringLiteral("LanguageCB"));
    LanguageCB->setMaxVisibleItems(40);
    LanguageCB->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    new DropDownWidener(LanguageCB);
    languageBar_->addWidget(LanguageCB);
    // Only the user's choice runs the switch; the program sets the index and calls it itself.
    connect(LanguageCB, &QComboBox::activated, this, [this] { LanguageCB_Change(); });

    quickStartBar_ = addToolBar(QStringLiteral("Quick start"));
    quickStartBar_->setObjectName(QStringLiteral("ToolBarQuickStart"));
    quickStartBar_->setMovable(false);
    quickStartBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int i = 1; i <= QuickStartSlotCount; ++i) {
        auto* button = new QToolButton(quickStartBar_);
        button->setObjectName(QStringLiteral("SpeedButtonAdd%1").arg(i));
        // A widget in a tool bar is shown and hidden through its action.
        QAction* action = quickStartBar_->addWidget(button);
        action->setVisible(false);
        speedButtonActions_.append(action);
        connect(button, &QToolButton::clicked, this, [this, i] {
            if (QuickStartClicked)
                QuickStartClicked(i);
        });
        speedButtons_.append(button);
    }
    quickStartBar_->setVisible(false);
}

QToolButton* TMainForm::SpeedButtonAdd(int number) const {
    return number >= 1 && number <= speedButtons_.size() ? speedButtons_[number - 1] : nullptr;
}

void TMainForm::RegisterCaptionForm(const QString& formName, QWidget* form) { captionForms_.insert(formName, form); }

void TMainForm::ReadUserIdentityStep() {
    identity_ = ReadUserIdentity(system_);
    windowsLanguageText_ = WindowsLanguageAbbreviation(system_.LocaleName());
}

void TMainForm::ReadInstallationStep() {
    additionalSettings_ = ReadAdditionalSettingsFile(system_.ProgramFolder(), DefaultServiceConfig());
    folders_ = ResolveInstallationFolders(system_, *settingsStore_, additionalSettings_);
    ShowQuickStartButtons();
    if (!additionalSettings_.Problems.isEmpty())
        ReportError(this, additionalSettings_.Problems.join(u'\n'));

    // Menu items for internal users only; external users see the feedback button's other image.
    for (const char* name : {"CopyTypeCodeShortToClipboard", "CopyID1MatchCode", "CrossReferenceTool", "CopyIDforSAP"})
        SetVisibleByName(this, QLatin1String(name), identity_.IsInternalUser);
    feedbackAlternateImage_ = !identity_.IsInternalUser;
}

void TMainForm::ShowQuickStartButtons() {
    // A picture that cannot be loaded leaves its slot hidden; creation goes on.
    quickStartButtons_ = LoadQuickStartButtons(additionalSettings_, folders_.ProgramFolder);
    for (const QuickStartButton& slot : quickStartButtons_) {
        QToolButton* button = SpeedButtonAdd(slot.Number);
        button->setIcon(QIcon(QPixmap::fromImage(slot.Glyph)));
        button->setText(slot.Command);
        button->setToolTip(slot.Hint);
        button->setProperty("CloseOnStart", slot.CloseOnStart);
        speedButtonActions_[slot.Number - 1]->setVisible(true);
    }
    quickStartBar_->setVisible(!quickStartButtons_.isEmpty());
}

void TMainForm::LoadProgramStringsStep() {
    LanguageCB->clear();
    programStrings_ = ProgramStringTable::FromResource();
    if (programStrings_.LineCount() > 0)
        LanguageCB->addItems(programStrings_.LanguageNames());
}

void TMainForm::ChooseStartLanguageStep() {
    const StartLanguage start = ChooseStartLanguage(*settingsStore_, windowsLanguageText_);
    LanguageCB->setCurrentIndex(start.Index < LanguageCB->count() ? start.Index : -1);
    defaultProductRange_ = start.DefaultProductRange;
    campaign_ = CampaignOf(LanguageCB->currentIndex());
    if (IsSpanishSupportLanguage(LanguageCB->currentIndex()))
        feedbackAlternateImage_ = true;
    language_.Fields.RegionIndex = RegionFromLanguage(LanguageCB->currentIndex());
}

QString TMainForm::ProgramString(int index) const {
    return programStrings_.Entry(LanguageCB->currentIndex(), index);
}

int TMainForm::LanguageIndex() const { return LanguageCB->currentIndex(); }

void TMainForm::LanguageCB_Change() { RunReported(this, [this] { ApplyLanguage(); }); }

void TMainForm::ApplyLanguage() {
    const WaitCursor wait;
    LanguageSwitchInput input;
    input.LanguageIndex = LanguageCB->currentIndex();
    input.IsInternalUser = identity_.IsInternalUser;
    input.StartingUp = startingUp_;
    input.Services = additionalSettings_.Services;
    input.Choices = ReadSettingsDialogChoices(*settingsStore_);
    input.VersionText = GetFileVersionText();
    MainFormLanguageView view(*this);
    RunLanguageSwitch(language_, programStrings_, input, view, languageHooks_);
}

QString TMainForm::PictureArchiveToOpen() {
    const PictureArchiveCopy copy = PreparePictureArchiveCopy(folders_.ProgramFolder, folders_.AppDataFolder,
                                                              LocalArchives::PicName, ReleasePictureArchiveHash());
    return copy.PathToOpen;
}

void TMainForm::ApplyInternalUserControls() {
    if (!identity_.IsInternalUser)
        return;
    const QStringList priceUsers = PriceUsers ? PriceUsers() : QStringList();
    internalUser_ = ResolveInternalUserControls(system_, *directory_, priceUsers, windowsLanguageText_);
    if (auto* country = findChild<QWidget*>(QStringLiteral("EditCountry"))) {
        country->setProperty("text", internalUser_.Country);
        country->setVisible(internalUser_.CountryVisible);
    }
    if (auto* custNo = findChild<QComboBox*>(QStringLiteral("CBCustNo"))) {
        custNo->setVisible(internalUser_.CustomerNumbersVisible);
        if (internalUser_.CustomerNumbersVisible && CustomerNumberLines) {
            const QStringList lines = CustomerNumberLines();
            if (!lines.isEmpty()) {
                custNo->clear();
                custNo->addItems(lines);
            }
        }
        custNo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        custNo->setCurrentText(settingsStore_->ReadString(QStringLiteral("EditCustNo")));
    }
}

// ==== end installation, user identity and language =======================================

} // namespace zembrix
