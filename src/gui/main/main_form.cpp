// The main window's life cycle and the panels around the shared state.
#include "gui/main/main_form.h"

#include "gui/main/file_dialog_state.h"

#include "core/details/info_sheet.h"
#include "core/tools/engineering_tools.h"
#include "core/tools/tool_paths.h"
#include "gui/controls/screen_fitting.h"
#include "gui/main/version_thread.h"
#include "gui/settings/settings_dialog.h"
#include "gui/settings/settings_saving.h"

#include "core/base/program_version.h"
#include "core/catalogue/product_regions.h"
#include "core/catalogue/result_list_model.h"
#include "core/platform/wait_cursor.h"
#include "core/services/cpp_offline.h"
#include "core/services/exchange_guard.h"
#include "core/services/http_client.h"
#include "core/settings/token_protection.h"
#include "core/settings/value_table.h"
#include "core/settings/window_placement.h"
#include "gui/controls/error_report.h"
#include "gui/controls/lnk_label.h"
#include "gui/controls/worker_run.h"
#include "gui/details/detail_panel.h"
#include "gui/details/link_hand_over.h"
#include "gui/details/online_panel.h"
#include "gui/details/photo_panel.h"
#include "gui/main/splash.h"
#include "gui/partslist/parts_list_docking.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_wiring.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/search/search_panel.h"
#include "gui/services/window_utils.h"
#include "gui/tree/tree_panel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <exception>

namespace zembrix {

namespace {
// How long the search index waits for the first paint after the first activation.
constexpr std::chrono::milliseconds SearchIndexPaintWait(500);

} // namespace

TMainForm::TMainForm(SystemInfo& system, QWidget* parent)
    : QMainWindow(parent), state_(system), shown_(state_.ListModel),
      offlineConfigurator_(std::make_unique<TOfflineConfiguratorNotInstalled>()) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Zembrix"));
    // The panels stand in a scroll area: on a screen lower or narrower than their least size
    // (a small screen, a large scale factor) the window still fits, and what it has no room for
    // is scrolled into view instead of lying beyond the screen's edge. On a screen with room the
    // window keeps the panels' least size.
    clientPanel_ = new QWidget;
    clientPanel_->setObjectName(QStringLiteral("ClientPanel"));
    setCentralWidget(ScreenFittingClientArea(this, clientPanel_));
    clientPanel_->hide(); // shown when the first activation is done
    CreateLanguageControls();
    BuildPanels();
    linkHandOver_ = new LinkHandOver(state_, this);
    ConnectPanels();
    CreateToolControls();
    CreateCustomerControls();
    CreateOnlinePanel();
    CreateCopyCommands();
    CreatePhotoPanel();
    CreateDocumentCommands();
    CreatePartsListControls();
    CreateHandOvers();
    searchIndexTimer_ = new QTimer(this);
    searchIndexTimer_->setInterval(0);
    connect(searchIndexTimer_, &QTimer::timeout, this, &TMainForm::BuildSearchIndexSlice);
    CreateAutomation();
    CreateSettingsDialog();
    CreateConfigurator();
    CreateCadPreview();
    CreateVersionCheck();
    CreateWindowBehaviours();
    CreateDealerEdition();
    ArrangeTabOrder();
    // Every link label opens through the link hand-over, in the browser chosen in the settings,
    // and has the window's link look (a product filter's label takes its filter's colour).
    for (TLnkLabel* label : findChildren<TLnkLabel*>()) {
        label->SetLinkOpener([this](const QString& link) { linkHandOver_->OpenLinkInBrowser(link); });
        label->SetWindowLook();
    }
}

TMainForm::~TMainForm() {
    // The widgets, destroyed after this window's own part, call none of its handlers any more.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    QObject::disconnect(&shown_, nullptr, nullptr, nullptr);
    // The offline servers are released while the program still runs.
    searchPanel_->StopOfflineMis();
    offlineConfigurator_->Stop();
    StopVersionCheck();
    // The panels and the parts-list window go before the state they show.
    delete partsList_;
    delete clientPanel_;
}

void TMainForm::SetSplash(std::unique_ptr<TSplashScreen> splash) {
    splash_ = std::move(splash);
}

void TMainForm::SetSearchTransport(std::unique_ptr<HttpTransport> transport) {
    searchPanel_->SetSearchTransport(std::move(transport));
}

void TMainForm::SetOfflineMisServer(std::unique_ptr<TOfflineMisServer> server) {
    searchPanel_->SetOfflineMisServer(std::move(server));
}

void TMainForm::SetOfflineConfiguratorServer(std::unique_ptr<TOfflineConfiguratorServer> server) {
    offlineConfigurator_->Stop();
    offlineConfigurator_ = std::move(server);
}

// ==== The panels ==============================================================================

void TMainForm::ConnectPanels() {
    // The language switch relabels the rows and the tree in one batch each.
    languageHooks_.RelabelResultRows = [this](int designationColumn) {
        RelabelProductList(designationColumn);
    };
    languageHooks_.RelabelProductTree = [this](int captionColumn, const QString& phasedOutCaption) {
        state_.Tree.Relabel(state_.Catalogue, captionColumn, GetFileVersionText(), phasedOutCaption);
        state_.TreeModel.RefreshTexts();
        // The new designations may match the column filters differently: the rows follow.
        if (state_.ListFilters.AnyActive())
            treePanel_->RefilterRows();
    };
    languageHooks_.FocusResultList = [this] { resultListPanel_->FocusList(); };
    languageHooks_.ShowProductDetails = [this](bool keepIdentCodes) { ShowProductDetails(keepIdentCodes); };
    // The sort hints name the headers the result list shows (the colour code and the
    // additional-information columns get theirs from elsewhere).
    languageHooks_.OtherCaptionTexts = [this] {
        QHash<QString, QString> texts;
        for (int column = 0; column < ResultColumnCount; ++column)
            texts.insert(QStringLiteral("ProductList.Column%1:header").arg(column),
                         state_.ListModel.headerData(column, Qt::Horizontal).toString());
        return texts;
    };

    // Search panel.
    connect(searchPanel_, &SearchPanel::FilterButtonsUpRequested, resultListPanel_,
            &ResultListPanel::FilterButtonsUp);
    connect(searchPanel_, &SearchPanel::ShowAllRowsRequested, treePanel_, &TreePanel::ShowAllRows);
    connect(searchPanel_, &SearchPanel::ColumnFiltersOffRequested, resultListPanel_,
            &ResultListPanel::ColumnFiltersOff);
    connect(searchPanel_, &SearchPanel::ProductDetailsRequested, this, &TMainForm::ShowProductDetails);
    connect(searchPanel_, &SearchPanel::FocusedRowConfirmed, treePanel_, &TreePanel::FollowFocusedRow);
    connect(searchPanel_, &SearchPanel::ListFocusRequested, resultListPanel_, &ResultListPanel::FocusList);
    connect(searchPanel_, &SearchPanel::NextControlFocusRequested, this, [this] {
        if (!detailPanel_->FocusQuantityField())
            resultListPanel_->FocusList();
    });
    connect(searchPanel_, &SearchPanel::HeightChanged, this, &TMainForm::SetTopSplitterMinSize);
    connect(searchPanel_, &SearchPanel::DesignationSearchStarted, this, [this] {
        // The tree collapsed with its first node selected, and every product in the list.
        treePanel_->CollapseToRoot();
        treePanel_->ShowAllRows();
        shown_.ClearSelection();
        resultListPanel_->SortByColumn(ColDesignation);
    });

    // Result-list panel.
    connect(resultListPanel_, &ResultListPanel::FiltersSwitched, this,
            [this] { FilterListByTreeNode(false, true); });
    connect(resultListPanel_, &ResultListPanel::FilterTextChanged, treePanel_, &TreePanel::FilterChange);
    connect(resultListPanel_, &ResultListPanel::MultiSelectionShown, this,
            [this](const QStringList& lines, int, const QString& caption, bool shown) {
                searchPanel_->ShowMultiSelection(lines, caption, shown);
                detailPanel_->ShowMultiSelectionBar(shown);
                imageSI0_->setHidden(shown);
                SetTopSplitterMinSize();
            });
    connect(resultListPanel_, &ResultListPanel::SingleSelectionShown, this, [this] {
        searchPanel_->ShowSingleSelection();
        detailPanel_->ShowMultiSelectionBar(false);
        imageSI0_->show();
        SetTopSplitterMinSize();
    });
    connect(resultListPanel_, &ResultListPanel::ClickStarted, detailPanel_,
            [this] { detailPanel_->ShowOrderIdButton(QString()); });
    connect(resultListPanel_, &ResultListPanel::IdentEditsClearRequested, this, &TMainForm::ClearIdentEdits);
    connect(resultListPanel_, &ResultListPanel::ProductDetailsRequested, this,
            &TMainForm::ShowProductDetails);
    connect(resultListPanel_, &ResultListPanel::SearchFieldTyped, searchPanel_,
            &SearchPanel::TypeIntoSearchField);
    connect(resultListPanel_, &ResultListPanel::SearchFieldFocusRequested, searchPanel_,
            &SearchPanel::FocusSearchField);
    connect(resultListPanel_, &ResultListPanel::ZoomChanged, treePanel_, &TreePanel::ApplyZoom);
    // The parts lists take the product tree's font size (one point below the zoom).
    connect(resultListPanel_, &ResultListPanel::ZoomChanged, this, [this](int position) {
        if (TPartListForm* form = PartListForm())
            form->TrackBarZoomChange(std::max(1, position - 1));
    });

    // Tree panel.
    connect(treePanel_, &TreePanel::FirstRowSelected, this, &TMainForm::ShowDetailsOfFirstRow);

    // Detail panel: the search's calls into it, what it hands to the search panel and the window.
    TSearchHooks& search = state_.Hooks.Search;
    search.ShowOrderIdButton = [this](const QString& orderId) { detailPanel_->ShowOrderIdButton(orderId); };
    search.ProductKeyFound = [this](const TProductKeyLinks& links) {
        detailPanel_->ShowProductKeyFound(links);
    };
    search.ProductKeyNotFound = [this](const TProductKeyLinks& links) {
        detailPanel_->ShowProductKeyNotFound(links);
    };
    search.StrokeEdited = [this](const QString& typeWithStroke) {
        detailPanel_->StrokeEdited(typeWithStroke);
    };
    languageHooks_.ShowProductDetails = [this](bool keepIdentCodes) {
        detailPanel_->ShowProductDetails(keepIdentCodes);
    };
    connect(detailPanel_, &DetailPanel::IdentFieldsChanged, searchPanel_, &SearchPanel::ApplyIdentFields);
    connect(detailPanel_, &DetailPanel::WindowTitleChanged, this, &QWidget::setWindowTitle);
    connect(detailPanel_, &DetailPanel::RowsRearranged, this, &TMainForm::SetTopSplitterMinSize);
    connect(detailPanel_, &DetailPanel::DetailsShown, this, [this] {
        LayoutOutdatedPanel();
        LayoutPhotoPanel();
        SetTopSplitterMinSize();
        ShowResultCount();
    });

    // The splitters lay out the window.
    for (QSplitter* splitter : {splitterTop_, splitterPartsList_, splitterVertikal_})
        connect(splitter, &QSplitter::splitterMoved, this, &TMainForm::FormResize);
}

void TMainForm::ShowDetailsOfFirstRow() {
    LeaveMultiSelection();
    SetTopSplitterMinSize();
    // The details show what they can; a failure there leaves the list as it is.
    try {
        ShowProductDetails(false);
    } catch (const std::exception&) {
    }
}

// ==== Life cycle ==============================================================================

void TMainForm::FormCreate() {
    state_.StartingUp = true;
    creationFinished_ = RunReported(this, [this] { CreateSteps(); });
    if (!creationFinished_) {
        // The first activation never runs on a half-made window; nothing is saved at close.
        FreeSplash();
        ShowClientPanel();
    }
}

void TMainForm::CreateSteps() {
    // No write of the clipboard is the program's own yet.
    state_.Clipboard.ClearMarks();
    LoadStartCatalogueColumns();

    ReadUserIdentityStep();
    {
        // A profile of an earlier version keeps its parts lists in the settings file (ten long
        // lists make it tens of megabytes): it is read on a worker while the splash paints.
        const QString settingsFile = state_.System.SettingsFilePath();
        std::unique_ptr<SettingsStore> settings;
        std::unique_ptr<FileDialogState> dialogState;
        RunOnWorkerThread([&] {
            settings = std::make_unique<SettingsStore>(settingsFile);
            dialogState = std::make_unique<FileDialogState>();
        });
        state_.Settings = std::move(settings);
        fileDialogState_ = std::move(dialogState);
    }
    // Beside another copy that owns them, the settings are read and never written: neither the
    // values written at once (a list's new name, the day of the version check) nor the close's.
    if (workingStateReadOnly_)
        state_.Settings->SetReadOnly();
    // The settings file is written on a worker while the windows paint (a busy disk holds its
    // sync for seconds).
    state_.Settings->SetWriteRunner(HeldWriteRunner(QStringLiteral("Saving the settings…")));
    // So is the file of the user's registry values (the CAD installation found beside the program).
    state_.Registry->SetWriteRunner(HeldWriteRunner(QStringLiteral("Saving the settings…")));
    ReadInstallationStep();
    // The archives open on a worker while the window is made and the catalogue loads.
    OpenLocalArchives();
    LoadProgramStringsStep();

    // The installation id is made once and written at once, so that a failed start never
    // gives a second id.
    // Settings that cannot be kept are said once, here, with what it means for this session.
    const QString settingsProblem = state_.Settings->WriteProblem();
    if (!settingsProblem.isEmpty())
        ReportError(this, QStringLiteral("%1\n\nThe options and parts lists of this session cannot be saved in "
                                         "the settings; at the close you can save the lists elsewhere.")
                              .arg(settingsProblem));
    QString error;
    QRandomGenerator random(QRandomGenerator::securelySeeded());
    state_.InstallationId = EnsureInstallationId(*state_.Settings, random, &error);
    if (!error.isEmpty() && settingsProblem.isEmpty())
        ReportError(this, error);
    state_.UserAgentText =
        BuildUserAgentText(GetFileVersionText(), state_.WindowsLanguageText, state_.InstallationId);
    ChooseStartLanguageStep();

    ReadStoredTokenStep();
    LocateInstalledToolsStep();
    ApplyHandOverTools();

    // The browser menus offer the browsers that are installed.
    state_.BrowserMenus = LocateBrowserMenus(state_.Browsers());

    // The window's size, fitted into the work area; its position follows at the first
    // activation, the splitters once the panels have their sizes.
    resize(StoredClientGeometry().size());
    resultListPanel_->ReadColumnWidths();
    searchPanel_->ReadSearchOptions();
    automationPanel_->ReadSettings(*state_.Settings);
    ReadSettingsDialogStep();
    // The start language, as the last step of creation.
    ApplyLanguage();
    RestoreHistory(*state_.Settings, state_.Customer.HistoryList);
    RebuildHistoryMenu();
}

void TMainForm::ReadStoredTokenStep() {
    // Only with the data-portal client installed; a token that does not decipher counts as
    // none, is reported once, and creation goes on.
    // The client is found as the tool search finds it, whatever the case of its path.
    const QString program = state_.System.ProgramFolder();
    const bool portal = ToolFileExists(program, EplanOldClient) || ToolFileExists(program, EplanApiClient);
    state_.EplanToken.clear();
    if (!portal)
        return;
    QString error;
    state_.EplanToken = ReadStoredToken(*state_.Settings, &error);
    if (!error.isEmpty())
        ReportError(this, error);
}

QRect TMainForm::StoredClientGeometry() const {
    const SettingsStore& store = *state_.Settings;
    StoredWindowRect stored;
    stored.Left = ReadSetting(store, Setting::WindowPositionLeft);
    stored.Top = ReadSetting(store, Setting::WindowPositionTop);
    stored.Width = ReadSetting(store, Setting::WindowWidth);
    stored.Height = ReadSetting(store, Setting::WindowHeight);
    const StoredWindowRect defaults = DefaultStoredWindowRect();
    const StoredWindowRect usable = UsableStoredWindowRect(stored, defaults);
    // The screen that holds the stored position, else the primary one.
    const QScreen* screen = QGuiApplication::screenAt(QPoint(usable.Left, usable.Top));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect client(usable.Left, usable.Top, usable.Width, usable.Height);
    if (!screen)
        return client;
    return FitIntoWorkArea(client, FrameMargins(this), screen->availableGeometry());
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first activation is queued after the first show rather than waiting for the window
    // manager, which may never activate the window (no window manager, offscreen platform).
    if (state_.StartingUp && creationFinished_ && !activationQueued_) {
        activationQueued_ = true;
        QTimer::singleShot(0, this, &TMainForm::FormActivate);
    }
}

namespace {
// Thrown between two steps of the start when the window was closed meanwhile.
struct StartEndedByClose {};
} // namespace

void TMainForm::FormActivate() {
    if (!state_.StartingUp)
        return;
    state_.StartingUp = false;
    restorePending_ = true;
    // The parts-list captions stay as they are until the lists are restored.
    PartListForm()->SetRestoringPartsLists(true);
    resultListPanel_->ResetPreviousZoom();
    bool finished = false;
    // Between its steps the start serves the window's events, so that it paints (the rows are
    // built on a worker meanwhile). Its controls and those of the parts-list window take no
    // command until the start has ended, and the clipboard notices and quick actions that come
    // meanwhile wait for its end; its dialogs and message boxes stay usable.
    const ExchangeGuard::Hold heldBack;
    try {
        {
            const DisabledWhile disabled(WindowControls(this) + WindowControls(PartListForm()));
            const QScopedValueRollback activating(activating_, true);
            ActivationSteps();
        }
        // The controls the start has added (the parts lists laid into the window) take their
        // places in the Tab order.
        ArrangeTabOrder();
        // The search field ready for typing, once it takes input: a user's first act is typing
        // a part number.
        activateWindow();
        searchPanel_->FocusSearchField();
        finished = true;
    } catch (const StartEndedByClose&) {
        // The close has saved what the start had restored by then; the rest is not started.
        FreeSplash();
    } catch (...) {
        // Free the stay-on-top splash before the error box so it cannot cover it, and show the
        // window's content on every path.
        FreeSplash();
        ShowClientPanel();
        FinishOpeningLocalArchives();
        const std::exception_ptr failure = std::current_exception();
        RunReported(this, [failure] { std::rethrow_exception(failure); });
    }
    if (closedWhileStarting_) {
        Q_EMIT FirstActivationEnded(false);
        return;
    }
    firstActivationDone_ = true;
    // The rest of the search index follows the first paint; a window that is not painted (a
    // minimised one) starts it a little later all the same.
    searchIndexAfterPaint_ = true;
    QTimer::singleShot(SearchIndexPaintWait, this, [this] {
        if (searchIndexAfterPaint_)
            StartSearchIndexBuild();
    });
    Q_EMIT FirstActivationEnded(finished);
}

bool TMainForm::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (searchIndexAfterPaint_ && (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint))
        StartSearchIndexBuild();
    return handled;
}

void TMainForm::StartSearchIndexBuild() {
    searchIndexAfterPaint_ = false;
    searchIndexTimer_->start();
}

void TMainForm::BuildSearchIndexSlice() {
    // Two milliseconds a slice: input and painting wait at most that long.
    if (state_.BuildSearchIndexSome(std::chrono::milliseconds(2)))
        searchIndexTimer_->stop();
}

void TMainForm::ServeEventsWhileStarting() {
    QCoreApplication::processEvents();
    if (closedWhileStarting_)
        throw StartEndedByClose();
}

void TMainForm::ActivationSteps() {
    // The stored client rectangle, inside the work area of its screen (or of the primary
    // screen when no screen holds it any more), so a removed monitor never hides the window.
    // The client's position is what is stored, so no window frame moves it between runs.
    setGeometry(StoredClientGeometry());
    // A window manager puts its frame around the window only after the first show, as a rule
    // after this step: the title bar of a window fitted to the work area's top edge would lie
    // above the screen. The fit is made again once the frame is known.
    RefitOnceFramed(this);
    RestoreCadPreviewPlacement();
    // The memory of the rows is put in place beside the loading that comes before their build.
    PrepareRowMemory(ExpectedArticleRows(state_.Catalogue, ChosenProductRange()));

    SetNewVersionDownloadLink();
    ApplyDealerEditionStep();

    // The remaining columns, the rows, the last search and the zoom. Between the longer steps the
    // window's waiting events are served.
    LoadRemainingCatalogueColumns();
    FinishOpeningLocalArchives();
    BuildProductList();
    ServeEventsWhileStarting();
    // Entries 3 and 4 of each language give its line.
    state_.CountryToSalesOrg = BuildCountryToSalesOrg(state_.ProgramStrings.LeadingEntries(5), 5, LanguageCount);
    searchPanel_->RunLastSearch();
    ServeEventsWhileStarting();
    resultListPanel_->ApplyZoomAndColumnOrder();
    ServeEventsWhileStarting();
    RestoreSessionState();
    ServeEventsWhileStarting();

    // From here on the working state has been restored: closing the window saves, also when
    // a later step fails.
    saveAtCloseAllowed_ = true;
    ShowPartsListAtStart();
    ApplyShowPDFInStep();
    ServeEventsWhileStarting();

    ShowClientPanel();
    ApplySplitterSizes();
    FreeSplash();
    CheckBoxStayOnTopClick();
    CheckBoxButtonsWithTextClick();
    StartVersionCheck();
    ServeEventsWhileStarting();

    BuildTreeStep();
    ServeEventsWhileStarting();
    // The tree shows where the focused row stands; the history starts counting.
    treePanel_->FollowFocusedRow();
    RestartHistoryTimer();
    ApplyInternalUserControls();
    // The price users were needed only for the internal-user controls.
    state_.Catalogue.PriceUsers.Clear();
    // No node is focused yet, so the list shows every row that passes the list filters.
    FilterListByTreeNode(false, true);
    ServeEventsWhileStarting();
    FormResize();
    restorePending_ = false;
    automationPanel_->ReadActivationSettings(*state_.Settings);
    automationPanel_->BuildFKeyMenus(*state_.Settings, FKeyMenuChoices());
    ServeEventsWhileStarting();
    // The details of the selected product are shown, as a click on its row shows them. Without
    // one (the last search found nothing), the details of no product were shown before the search
    // field held the last search's text and the customer's files were read: the online search
    // offers that text now, and the additional-information labels stand as the files give them.
    ProductListClick();
    if (!shown_.FocusedRow())
        detailPanel_->ShowNoProductSearchTexts();

    // The restored product in the middle of the list.
    resultListPanel_->ScrollToMiddle(shown_.Selection().currentIndex());
}

void TMainForm::BuildTreeStep() {
    BuildProductTree();
}

void TMainForm::ApplySplitterSizes() {
    // The panels have their sizes now, so the stored widths are taken as they are.
    if (auto* layout = clientPanel_->layout())
        layout->activate();
    const SettingsStore& store = *state_.Settings;
    const int treeWidth =
        std::clamp(ReadSetting(store, Setting::TreeWidth), 0, std::max(0, splitterVertikal_->width() - 50));
    splitterVertikal_->setSizes({treeWidth, std::max(1, splitterVertikal_->width() - treeWidth)});
    const int top = ReadPanelSubTop(store, panelTop_->minimumHeight());
    splitterTop_->setSizes({top, std::max(1, splitterTop_->height() - top)});
    partsList_->Docking().RestoreIntegratedHeight(store);
}

void TMainForm::OpenLocalArchives() {
    // A missing or unreadable archive only leaves its flag cleared; start-up goes on silently.
    state_.Archives.StartOpening(state_.System.ProgramFolder(),
                                 pictureArchiveChoice_ ? pictureArchiveChoice_ : PictureArchiveChoice());
}

void TMainForm::FinishOpeningLocalArchives() {
    // The worker may still be copying a new picture archive or checking its copy, which reads
    // the whole file: the splash and the window paint while it ends.
    if (state_.Archives.OpeningRuns())
        RunOnWorkerThread([this] { state_.Archives.WaitForOpening(); });
    if (state_.Archives.FinishOpening())
        photoPanel_->UpdateGetLocalPicButton();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // A second close (a termination request) while the close's writes wait for the disk is
    // ignored: the first close ends the window once they are written.
    if (closeSaving_) {
        event->ignore();
        return;
    }
    closedWhileStarting_ = activating_;
    // A start from now on waits for this close rather than raising the window that goes.
    if (instanceClosing_)
        instanceClosing_();
    // A version query or a quick datasheet still waiting ends now; its answer is dropped.
    StopVersionCheck();
    onlinePanel_->EndQuickDatasheetAside();
    if (saveAtCloseAllowed_ && !workingStateReadOnly_) {
        // The files are written on a worker while the window paints and takes no command; the
        // handlers of timers and clipboard notices wait until all is saved.
        const QScopedValueRollback saving(closeSaving_, true);
        const ExchangeGuard::Hold heldBack;
        RunReported(this, [this] { SaveSettings(); });
    } else if (saveAtCloseAllowed_ && workingStateReadOnly_ && PartListForm()->ChangedSinceRestore()) {
        // A copy beside the one that owns the settings keeps no list: what the user changed in
        // its lists is offered a place of the user's choosing before it goes.
        const QScopedValueRollback asking(closeSaving_, true);
        OfferListsElsewhereAtClose(
            this,
            QStringLiteral(
                "This copy of Zembrix saves no parts lists: another copy uses the same settings. "
                "The changes made to the lists here are lost unless you save the lists elsewhere."),
            [this] { return PartListForm()->SaveListsElsewhere(); });
    }
    PartListForm()->hide();
    QMainWindow::closeEvent(event);
    // Everything this run keeps is on disk: a new start may read it while this process ends.
    if (releaseInstance_)
        releaseInstance_();
    StartProgramAfterClose();
}

void TMainForm::SaveSettings() {
    SettingsStore& store = *state_.Settings;
    SavePartsLists();
    // The client's rectangle: read back by setGeometry, it puts the window where it was.
    const QRect client = geometry();
    WriteSetting(store, Setting::WindowPositionLeft, client.left());
    WriteSetting(store, Setting::WindowPositionTop, client.top());
    WriteSetting(store, Setting::WindowWidth, client.width());
    WriteSetting(store, Setting::WindowHeight, client.height());
    const QList<int> treeSizes = splitterVertikal_->sizes();
    if (!treeSizes.isEmpty())
        WriteSetting(store, Setting::TreeWidth, treeSizes.first());
    const QList<int> topSizes = splitterTop_->sizes();
    if (!topSizes.isEmpty() && topSizes.first() > 0)
        WriteSetting(store, Setting::PanelSubTop, topSizes.first());
    partsList_->Docking().SaveIntegratedHeight(store);
    WriteStoredToken(store, state_.EplanToken);
    WriteSetting(store, Setting::Export_Path, state_.Folders.ExportPath);
    WriteSetting(store, Setting::ExePath, state_.System.ProgramFolder());
    SaveInternalUserValues();
    SaveCadPreviewPlacement();
    WriteSetting(store, Setting::ShowPDFInBrowser, ShowPDFInBrowser());
    resultListPanel_->SaveSettings();
    searchPanel_->SaveSearchFields();
    automationPanel_->SaveSettings(store);
    WriteSettingsValues(store, settings_->Values());
    // The product-table dialog's choices: kept in the store between its uses, written here.
    WriteExportBoxes(store, ReadExportBoxes(store));
    SaveHistory(store, state_.Customer.HistoryList, ReadSetting(store, Setting::MaxHistoryItems));

    // Every value is written in one file replacement; a failure leaves the file and asks.
    SaveSettingsAtClose(this, store, [this] { return PartListForm()->SaveListsElsewhere(); });
    // What the file dialogs noted of this run (their last folder, their side bar).
    QString error;
    if (fileDialogState_ &&
        !fileDialogState_->CarryBack(HeldWriteRunner(QStringLiteral("Saving the settings…")), &error))
        ReportError(this, error);
}

void TMainForm::FreeSplash() {
    splash_.reset();
}

void TMainForm::ShowClientPanel() {
    clientPanel_->show();
}

// ==== Catalogue and result list ===============================================================

QString TMainForm::CatalogueFolderPath() const {
    return state_.CatalogueFolder.isEmpty() ? EmbeddedCatalogueFolder() : state_.CatalogueFolder;
}

void TMainForm::SetCatalogueLoadAhead(std::unique_ptr<TCatalogueLoadAhead> loadAhead) {
    catalogueLoadAhead_ = std::move(loadAhead);
}

void TMainForm::LoadStartCatalogueColumns() {
    const WaitCursor wait;
    if (catalogueLoadAhead_ && catalogueLoadAhead_->FolderPath() != CatalogueFolderPath())
        catalogueLoadAhead_.reset();
    if (catalogueLoadAhead_)
        catalogueLoadAhead_->TakeStartColumns(state_.Catalogue);
    else
        state_.Catalogue.LoadStartColumns(TCatalogueFolder(CatalogueFolderPath()));
}

void TMainForm::LoadRemainingCatalogueColumns() {
    const WaitCursor wait;
    if (catalogueLoadAhead_) {
        // The worker has ended once its last step is taken.
        const std::unique_ptr<TCatalogueLoadAhead> loadAhead = std::move(catalogueLoadAhead_);
        loadAhead->TakeRemainingColumns(state_.Catalogue);
    } else {
        state_.Catalogue.LoadRemainingColumns(TCatalogueFolder(CatalogueFolderPath()));
    }
}

TProductRange TMainForm::ChosenProductRange() const {
    return TProductRange(ReadProductRange(*state_.Settings, state_.CatalogueInputs().DefaultProductRange));
}

void TMainForm::BuildProductList() {
    const WaitCursor wait;
    const SettingsStore& store = *state_.Settings;
    const TCatalogueInputs chosen = state_.CatalogueInputs();
    TProductListInputs inputs;
    inputs.Range = ChosenProductRange();
    inputs.RegionIndex = chosen.RegionIndex;
    inputs.DesignationBlock = chosen.DesignationBlock;
    inputs.ShowOutdatedProducts = ReadOutdatedProducts(store, chosen.IsInternalUser);
    inputs.CatalogPdfList = state_.Archives.HasCatArchive ? &state_.Archives.CatalogPdfList : nullptr;
    TCustomerData& customer = state_.Customer;
    const TCustomerSources sources = CustomerSources();
    TLoadMessages readMessages;
    TLoadMessages buildMessages;

    TProductListModel& model = state_.ListModel;
    model.SetProductList(nullptr);
    shown_.ForgetShownRow();
    state_.Products = TProductList(); // the old rows go before the new ones are made
    // The customer's files (tens of thousands of lines take a second) and product filters are
    // read, and the rows built and sorted as the list first shows them, on one worker while the
    // window paints: its first paint and the reading and building take their time side by side.
    // The start keeps every command and guarded handler from the catalogue and the customer's
    // data meanwhile, and the list has no rows that would show them.
    TProductList built;
    std::vector<TProductNode*> sorted;
    std::exception_ptr buildFailure;
    RunOnWorkerThread([&] {
        ReadCustomerFiles(sources, readMessages);
        // The files read are shown, and their messages said, whatever the build meets.
        try {
            // The customer's lists are needed only for the build and released with it.
            PrepareCustomerBuild(customer, sources, buildMessages);
            inputs.Customer = std::move(customer.ForBuild);
            customer.ForBuild = TCustomerDataHooks();
            if (customer.AddInfo.AnyShown() && !inputs.Customer.AddInfo)
                inputs.Customer.AddInfo = &customer.AddInfo;
            built.Build(state_.Catalogue, inputs);
            sorted = TProductListModel::SortedRows(built, ResultListPanel::StartSortColumn,
                                                   Qt::AscendingOrder, model.State());
        } catch (...) {
            buildFailure = std::current_exception();
        }
    });
    ShowCustomerFiles(readMessages);
    if (buildFailure)
        std::rethrow_exception(buildFailure);
    state_.Products = std::move(built);
    TResultListState& list = model.State();
    list.AddInfo = &customer.AddInfo;
    for (size_t n = 0; n < list.ProductFilters.size(); ++n)
        if (inputs.Customer.ProductFilters[n])
            list.ProductFilters[n].Loaded = true; // a filter with members has its button
    FinishCustomerBuild(customer, state_.Products.Rows(), list);
    model.SetProductList(&state_.Products, std::move(sorted), ResultListPanel::StartSortColumn, Qt::AscendingOrder);
    // New rows: their index is gathered afresh once start-up is over.
    if (firstActivationDone_ && !searchIndexAfterPaint_)
        StartSearchIndexBuild();
    resultListPanel_->ShowBuiltRows();
    ShowResultCount();
    ShowCustomerMessages(buildMessages);
}

void TMainForm::RelabelProductList(int block) {
    state_.Products.RelabelDesignations(state_.Catalogue, block);
    state_.ListModel.RefreshTexts();
}

void TMainForm::ClearIdentEdits() {
    photoPanel_->ClearQuickDataSuppressed();
    shown_.SetEditID1(QString());
    shown_.SetEditID2(QString());
}

void TMainForm::ProductListClick() {
    resultListPanel_->ProductListClick();
}
void TMainForm::ShowResultCount() {
    treePanel_->ShowResultCount();
}
int TMainForm::PreviousZoom() const {
    return resultListPanel_->PreviousZoom();
}

// ==== Search and identification ===============================================================

bool TMainForm::SearchProduct(const QString& text, bool showHit, bool keepIdentCodes,
                              TSearchMatching matching) {
    return searchPanel_->SearchProduct(text, showHit, keepIdentCodes, matching);
}

bool TMainForm::ResolveIdentCodes(const QString& text) {
    return searchPanel_->ResolveIdentCodes(text);
}

QString TMainForm::RequestMaterialInfo(const QString& requested, const QString& part1, const QString& part2,
                                       bool offline) {
    // The configure roads' lookup: Cancel in its wait box ends the road.
    return searchPanel_->RequestMaterialInfo(requested, part1, part2, offline, nullptr, true);
}

void TMainForm::ProcessSearchInput(bool fromTyping) {
    searchPanel_->ProcessSearchInput(fromTyping);
}
void TMainForm::CheckForXLengthMinMax(const QString& partNo) {
    searchPanel_->CheckForXLengthMinMax(partNo);
}

QString TMainForm::GetEditID2IfVisible(const QString& prefix) const {
    return searchPanel_->GetEditID2IfVisible(prefix);
}

void TMainForm::ShowProductDetails(bool keepIdentCodes) {
    searchPanel_->EndOrderIdWait();
    detailPanel_->ShowProductDetails(keepIdentCodes);
    Q_EMIT ProductDetailsShown(keepIdentCodes);
}

void TMainForm::UpdateDeliveryDateCaption() {
    detailPanel_->UpdateDeliveryDateCaption();
}

bool TMainForm::OrderIdPending() const {
    return searchPanel_->OrderIdPending();
}

// ==== Links, clipboard and office programs =====================================================

void TMainForm::CopyTextToClipboard(const QString& text, bool ownWrite) {
    linkHandOver_->CopyTextToClipboard(text, ownWrite);
}

// ==== Product tree and list filters ===========================================================

void TMainForm::BuildProductTree() {
    treePanel_->BuildProductTree();
}
void TMainForm::FilterListByTreeNode(bool keepFocus, bool fillSearchEdit) {
    treePanel_->FilterListByTreeNode(keepFocus, fillSearchEdit);
}
bool TMainForm::TreeSyncSuppressed() const {
    return treePanel_->TreeSyncSuppressed();
}
int TMainForm::VisibleCount() const {
    return treePanel_->VisibleCount();
}

void TMainForm::LeaveMultiSelection() {
    TNamedControls controls(this, captionForms_);
    LeaveMultiSelection(controls);
}

void TMainForm::LeaveMultiSelection(TNamedControls& controls) {
    searchPanel_->LeaveMultiSelection();
    detailPanel_->ShowMultiSelectionBar(false);
    // The tool bars of the single-product view, built with the detail panel and the parts list.
    for (const char* name : {"ToolBarMain", "ToolBar10", "PanelEditNo", "ToolBar02", "ToolBar03"})
        SetVisible(controls.InMainForm(QLatin1String(name)), true);
    imageSI0_->show();
    imageSI0_->setEnabled(true);
}

} // namespace zembrix
