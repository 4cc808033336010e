#include "gui/partslist/parts_list_form.h"

#include "core/partslist/parts_list_file.h"
#include "core/platform/file_writing.h"
#include "core/platform/release_on_worker.h"
#include "core/platform/wait_cursor.h"
#include "core/services/exchange_guard.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "core/text/string_routines.h"
#include "core/text/user_text.h"
#include "gui/controls/error_report.h"
#include "gui/controls/focus_frame.h"
#include "gui/controls/smart_tabs.h"
#include "gui/controls/titled_message_box.h"
#include "gui/controls/tool_bar_items.h"
#include "gui/controls/worker_run.h"
#include "gui/partslist/delete_all_dialog.h"
#include "gui/partslist/export_form.h"
#include "gui/partslist/list_runs.h"
#include "gui/partslist/list_runs_compare.h"
#include "gui/partslist/parts_list_autosave.h"
#include "gui/partslist/parts_list_hand_overs.h"
#include "gui/partslist/parts_list_view.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <atomic>

namespace zembrix {

namespace {

// From this many lines on a list file is read, or its bytes made, with the progress panel and
// Cancel (about a twentieth of a second).
constexpr int LongListFile = 20000;
// Dropped parts-list files from this many on are read as one run with its progress panel.
constexpr int ManyDroppedFiles = 10;

constexpr const char* DesignCaptions[PartsListColumnCount] = {
    "no.",      "PartNo",   "Type",     "Designation", "ID1",        "ID2",      "Stroke",
    "Remarks",  "DelTime",  "AddInfo",  "AddInfo2",    "CustPartNo", "PU",       "AddInfo3",
    "AddInfo4", "AddInfo5", "AddInfo6", "AddInfo7",    "AddInfo8",   "AddInfo9", "#"};

constexpr int DesignWidths[PartsListColumnCount] = {96,  60, 120, 150, 10,  10,  100, 100, 100, 10, 10,
                                                    100, 10, 100, 100, 100, 100, 100, 100, 100, 25};

const QString PartsListFilter = QStringLiteral("Zembrix parts list files (*.ZB+)");

QToolButton* NewToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {}) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint.isEmpty() ? text : hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

Qt::WindowFlags TPartListForm::FloatingWindowFlags() {
    return Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
           Qt::WindowCloseButtonHint;
}

TPartListForm::TPartListForm(ProgramState& state, QWidget* parent)
    : QWidget(parent, FloatingWindowFlags()), state_(state),
      handOvers_(new TPartsListHandOvers(state, *this)) {
    setObjectName(QStringLiteral("PartListForm"));
    setWindowTitle(QStringLiteral("Partslist"));
    setAcceptDrops(true);
    resize(1160, 340);
    for (int c = 0; c < PartsListColumnCount; ++c)
        captions_[c] = QString::fromLatin1(DesignCaptions[c]);
    for (PartsListContent& list : lists_.lists)
        std::copy(std::begin(DesignWidths), std::end(DesignWidths), list.columnWidths.begin());
    BuildControls();
    BuildMenus();
    // The tabs take no keyboard focus, and the main window's menu of the lists is hidden while
    // the lists lie in the main window: Ctrl+PageDown and Ctrl+PageUp anywhere in this window go
    // to the next and the previous list, as a press on that tab does.
    for (const auto& [key, step] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}})
        new QShortcut(
            QKeySequence(Qt::CTRL | key), this, [this, step] { SelectNeighbourList(step); },
            Qt::WidgetWithChildrenShortcut);
    runs_ = new TListRuns(state_, *this, toolBar1_, bottomBar_);
    compareCommands_ = new TListCompareCommands(state_, *this, toolBar1_, popupMenuPartsList_);
    connect(this, &TPartListForm::SelectionCountChanged, compareCommands_, &TListCompareCommands::UpdateButtons);
    InstallExportKeys();
    BuildEditForm();
    deleteAllForm_ = new TPartsListFormDeleteAllItems(this);
    for (int n = 1; n <= PartsListCount; ++n)
        smartTabs_->TabNames[n - 1] = DefaultPartsListName(partsListLabel_, n);
    SmartTabsTabChange();
}

TPartListForm::~TPartListForm() {
    // The views and their models go before the lines they show.
    for (TListView*& view : views_) {
        delete view;
        view = nullptr;
    }
}

void TPartListForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, PartsListLineColour(0x00E2E2E2));
    setPalette(windowPalette);
    setAutoFillBackground(true);

    smartTabs_ = new TrkSmartTabs(this);
    smartTabs_->setObjectName(QStringLiteral("SmartTabs"));
    ApplyPartsListTabsDesign(*smartTabs_);
    smartTabs_->setFixedHeight(30);
    // The keyboard reaches the tabs too: Tab stops at the strip, which shows a focus frame, and
    // the menu key or Shift+F10 opens its menu (rename, and every list to switch to).
    smartTabs_->SetTabStop(true);
    DrawFocusFrame(smartTabs_);
    QStringList tabs;
    for (int n = 1; n <= PartsListCount; ++n)
        tabs << QString::number(n);
    smartTabs_->SetTabs(tabs);
    connect(smartTabs_, &TrkSmartTabs::OnTabChange, this, &TPartListForm::SmartTabsTabChange);
    connect(smartTabs_, &TrkSmartTabs::OnTabNameChange, this, &TPartListForm::RefreshPartsListCaptions);
    layout->addWidget(smartTabs_);

    // The tool bar above the lists.
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* top = new QHBoxLayout(panel1);
    top->setContentsMargins(0, 0, 0, 0);
    auto* toolBar1 = new QToolBar(panel1);
    toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    cut_ = NewToolButton(toolBar1, "Cut", QStringLiteral("Cut"), QStringLiteral("Delete selected items"));
    connect(cut_, &QToolButton::clicked, this, &TPartListForm::DeleteSelectedClick);
    toolBar1->addWidget(cut_);
    delAll_ = NewToolButton(toolBar1, "DelAll", QStringLiteral("Delete all"), QStringLiteral("Delete all items"));
    connect(delAll_, &QToolButton::clicked, this, &TPartListForm::DelAllClick);
    toolBar1->addWidget(delAll_);
    auto* copyImage = NewToolButton(toolBar1, "Copy_Image", QStringLiteral("Copy"));
    // A click copies the whole list; the arrow opens the special copies.
    copyImage->setPopupMode(QToolButton::MenuButtonPopup);
    connect(copyImage, &QToolButton::clicked, this, &TPartListForm::PartsListCopyAllClick);
    auto* copySpecial = new QMenu(copyImage);
    copySpecial->setObjectName(QStringLiteral("PopupMenuCopySpecial"));
    auto addCopy = [&](const char* name, const QString& text, auto handler) {
        QAction* action = copySpecial->addAction(text, this, handler);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    addCopy("PartListCopyForSAP", QStringLiteral("Part no. <TAB> quantity"),
            [this] { PartListCopyQuickClick(1); });
    addCopy("PartListCopyForOSP", QStringLiteral("Part no., quantity"),
            [this] { PartListCopyQuickClick(2); });
    addCopy("PartListCopyForSAPStar", QStringLiteral("SAP order entry"), [this] {
        PartListCopyForSAPStarClick();
    })->setVisible(false); // internal users only: the captions of the language show it to them
    copyImage->setMenu(copySpecial);
    toolBar1->addWidget(copyImage);
    toolBar1->addSeparator();
    auto* consolidate = NewToolButton(toolBar1, "BtnConsolidate", QStringLiteral("Consolidate"),
                                      QStringLiteral("Consolidate same items"));
    connect(consolidate, &QToolButton::clicked, this, &TPartListForm::BtnConsolidateClick);
    toolBar1->addWidget(consolidate);
    auto* round = NewToolButton(toolBar1, "BtnRoundPackagingUnits", QStringLiteral("PU"),
                                QStringLiteral("Roundup Quantity to Packaging Unit"));
    connect(round, &QToolButton::clicked, this, &TPartListForm::AdjusttoPackagingUnitsClick);
    toolBar1->addWidget(round);
    toolBar1->addSeparator();
    auto* excel =
        NewToolButton(toolBar1, "ExcelRun", QStringLiteral("Excel"), QStringLiteral("Excel Export"));
    connect(excel, &QToolButton::clicked, this, &TPartListForm::ExcelRunClick);
    toolBar1->addWidget(excel);
    auto* basket = NewToolButton(toolBar1, "BtnAddPartslistToOnlineBasket", QStringLiteral("Basket"),
                                 QStringLiteral("Add to Online Basket"));
    connect(basket, &QToolButton::clicked, this, [this] { runs_->BtnAddPartslistToOnlineBasketClick(); });
    toolBar1->addWidget(basket);
    toolBar1_ = toolBar1;
    quickAddButton_ = NewToolButton(toolBar1, "QuickAddButton", QStringLiteral("QuickAdd.."));
    connect(quickAddButton_, &QToolButton::clicked, this, &TPartListForm::QuickAddButtonClick);
    toolBar1->addWidget(quickAddButton_);
    handOvers_->AddToolButtons(toolBar1);
    top->addWidget(toolBar1);
    top->addStretch();
    lblNoOfItems_ = new QLabel(QStringLiteral("0/0 "), panel1);
    lblNoOfItems_->setObjectName(QStringLiteral("LblNoOfItemsInPartslist"));
    top->addWidget(lblNoOfItems_);
    auto* toolBar2 = new QToolBar(panel1);
    toolBar2->setObjectName(QStringLiteral("ToolBar2"));
    auto* autoFit = NewToolButton(toolBar2, "ButtonAutoFit", QStringLiteral("Fit"));
    connect(autoFit, &QToolButton::clicked, this, &TPartListForm::ButtonAutoFitClick);
    toolBar2->addWidget(autoFit);
    top->addWidget(toolBar2);
    // Both bars list the buttons they have no room for under their "»".
    AddOverflowMenu(toolBar1);
    AddOverflowMenu(toolBar2);
    layout->addWidget(panel1);

    // The ten lists; only the current one is visible.
    listsLayout_ = new QVBoxLayout;
    listsLayout_->setContentsMargins(0, 0, 0, 0);
    for (int n = 1; n <= PartsListCount; ++n) {
        auto* view = new TListView(this);
        view->setObjectName(QStringLiteral("ListView%1").arg(n));
        auto* model = new PartsListModel(lists_.lists[n - 1], captions_, view);
        model->SetBeforeEdit([this] {
            if (autosave_)
                autosave_->Release();
        });
        view->setModel(model);
        views_[n - 1] = view;
        models_[n - 1] = model;
        ApplyColumnWidths(n);
        view->hide();
        listsLayout_->addWidget(view);
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, n] { ListViewSelectionChanged(n); });
        connect(view, &QAbstractItemView::clicked, this, &TPartListForm::ListViewClick);
        connect(view, &TListView::DoubleClicked, this, &TPartListForm::ListViewDblClick);
        connect(view->header(), &QHeaderView::sectionClicked, this, &TPartListForm::ListViewColumnClick);
        connect(view, &QWidget::customContextMenuRequested, this, &TPartListForm::PopupMenuPartsListPopup);
        connect(model, &QAbstractItemModel::modelReset, this, &TPartListForm::RefreshPartsListCaptions);
        const auto changed = [this, n] {
            if (trackChanges_)
                changedSinceRestore_ = true;
            if (autosave_)
                autosave_->Changed(n);
        };
        connect(model, &QAbstractItemModel::modelReset, this, changed);
        connect(model, &QAbstractItemModel::dataChanged, this, changed);
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::rowsMoved, this, changed);
        connect(model, &QAbstractItemModel::layoutChanged, this, changed);
    }
    layout->addLayout(listsLayout_, 1);

    // The bottom panel: line number, moves, files.
    auto* bottom = new QWidget(this);
    panelBottom_ = bottom;
    bottom->setObjectName(QStringLiteral("PanelBottom"));
    bottom->setToolTip(QStringLiteral("Really sort by"));
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(2, 0, 2, 0);
    lblLineNo_ = new QLabel(bottom);
    lblLineNo_->setObjectName(QStringLiteral("LblLineNo"));
    lblLineNo_->setMinimumWidth(40);
    row->addWidget(lblLineNo_);
    // The moves stand on a bar of their own as well: in a narrow window (the main window's
    // integrated list at its narrowest) they go under its "»" instead of being drawn over each
    // other.
    auto* moveBar = new QToolBar(bottom);
    moveBar->setObjectName(QStringLiteral("ToolBarMoves"));
    auto addMove = [&](const char* name, const QString& text) {
        QToolButton* button = NewToolButton(moveBar, name, text);
        button->setEnabled(false);
        moveButtons_ << button;
        moveBar->addWidget(button);
        return button;
    };
    connect(addMove("SortFirst", QStringLiteral("Move to Top")), &QToolButton::clicked, this,
            &TPartListForm::SortFirstClick);
    QToolButton* up = addMove("BtnSortUp", QStringLiteral("Move Up"));
    QToolButton* down = addMove("BtnSortDown", QStringLiteral("Move Down"));
    connect(addMove("SortLast", QStringLiteral("Move to Bottom")), &QToolButton::clicked, this,
            &TPartListForm::SortLastClick);
    // Up and down move once at the press and then every 350 ms until the release.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &QTimer::timeout, this, &TPartListForm::Timer1Timer);
    connect(up, &QToolButton::pressed, this, [this] { StartRepeat(true); });
    connect(down, &QToolButton::pressed, this, [this] { StartRepeat(false); });
    connect(up, &QToolButton::released, timer1_, &QTimer::stop);
    connect(down, &QToolButton::released, timer1_, &QTimer::stop);
    row->addWidget(moveBar, 1, Qt::AlignLeft);
    AddOverflowMenu(moveBar);
    sapExport_ = NewToolButton(bottom, "SAPXLS_Export", QStringLiteral("SAP"),
                               QStringLiteral("Kavlo SAP Export - PS Module"));
    sapExport_->setVisible(false); // internal users only, known at the restore
    connect(sapExport_, &QToolButton::clicked, this, &TPartListForm::SAPXLS_ExportClick);
    row->addWidget(sapExport_);
    // The file and check buttons stand on a bar of their own: a narrow window lists those it has
    // no room for under the bar's "»" instead of squeezing them out of sight.
    auto* bottomBar = new QToolBar(bottom);
    bottomBar->setObjectName(QStringLiteral("ToolBarBottom"));
    bottomBar_ = bottomBar;
    buttonLoadPL_ = NewToolButton(bottomBar, "ButtonLoadPL", QStringLiteral("Load"));
    connect(buttonLoadPL_, &QToolButton::clicked, this, &TPartListForm::ButtonLoadPLClick);
    bottomBar->addWidget(buttonLoadPL_);
    saveButton_ = NewToolButton(bottomBar, "ButtonSavePL", QStringLiteral("Save"));
    connect(saveButton_, &QToolButton::clicked, this, &TPartListForm::ButtonSavePLClick);
    bottomBar->addWidget(saveButton_);
    csvButton_ =
        NewToolButton(bottomBar, "ButtonSaveKavloFormat", QStringLiteral("CSV"),
                      QStringLiteral("Save parts list in Kavlo csv file format for import in Online Shop"));
    connect(csvButton_, &QToolButton::clicked, this, &TPartListForm::ButtonSaveKavloFormatClick);
    bottomBar->addWidget(csvButton_);
    row->addWidget(bottomBar, 0, Qt::AlignRight);
    AddOverflowMenu(bottomBar);
    layout->addWidget(bottom);

    // The progress panel of the long list actions, hidden and kept centred.
    panelQuickAddInProgress_ = new QWidget(this);
    panelQuickAddInProgress_->setObjectName(QStringLiteral("PanelQuickAddInProgress"));
    panelQuickAddInProgress_->setToolTip(QStringLiteral("Note: there is no undo possible"));
    panelQuickAddInProgress_->resize(426, 200);
    panelQuickAddInProgress_->hide();
    runGuard_ = new ListRunGuard(panelQuickAddInProgress_, state_.ClipboardMonitorPaused, this);
    // Closing this window or the main window ends a run before its next line.
    runGuard_->WatchClose(this);
    if (parentWidget())
        runGuard_->WatchClose(parentWidget()->window());
    // A long run over a list starts from the lists kept safe on disk.
    connect(runGuard_, &ListRunGuard::RunStarted, this, [this] {
        if (autosave_)
            autosave_->WriteSoon();
    });
    connect(runGuard_, &ListRunGuard::RunStarted, this, [this] {
        for (PartsListModel* model : models_)
            model->SetLocked(true);
    });
    connect(runGuard_, &ListRunGuard::RunEnded, this, [this] {
        for (PartsListModel* model : models_)
            model->SetLocked(false);
        runRefreshClock_.invalidate();
        RefreshPartsListCaptions();
    });
}

bool TPartListForm::RefusedWhileRunning() const {
    if (!runGuard_->Active()) {
        if (autosave_)
            autosave_->Release();
        return false;
    }
    QApplication::beep();
    return true;
}

ListRunGuard::Run TPartListForm::BeginListRun(int listNumber, const QString& header, int count) {
    if (runGuard_->Active() || listNumber < 1 || listNumber > PartsListCount)
        return {};
    for (TListView* view : views_)
        view->CommitCellEdit();
    return runGuard_->TryBegin(listNumber, header, count);
}

QList<PartsListLine>& TPartListForm::RunLines(const ListRunGuard::Run& run) {
    Q_ASSERT(run);
    return lists_.lists[qBound(1, run.HeldList(), PartsListCount) - 1].lines;
}

void TPartListForm::RunLineChanged(const ListRunGuard::Run& run, int row) {
    if (run && row >= 0 && row < lists_.lists[run.HeldList() - 1].lines.size())
        ShowLine(run.HeldList(), row);
}

void TPartListForm::AppendRunLines(const ListRunGuard::Run& run, const QList<PartsListLine>& lines) {
    if (!run || lines.isEmpty())
        return;
    const int n = run.HeldList();
    const int last = models_[n - 1]->AppendLines(lines);
    // The counts and the view follow the new lines about ten times a second, and at the end.
    if (runRefreshClock_.isValid() && runRefreshClock_.elapsed() < 100)
        return;
    runRefreshClock_.start();
    RefreshPartsListCaptions();
    if (last >= 0 && n == CurrentListNumber())
        views_[n - 1]->scrollTo(models_[n - 1]->index(last, 0));
}

void TPartListForm::BuildMenus() {
    popupMenuPartsList_ = new QMenu(this);
    popupMenuPartsList_->setObjectName(QStringLiteral("PopupMenuPartsList"));
    QMenu* menu = popupMenuPartsList_;
    // Shortcuts reach their entries while a list has the focus; each press runs once.
    auto add = [this, menu](const char* name, const QString& text, const QKeySequence& key, auto handler) {
        QAction* action = menu->addAction(text, this, handler);
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            action->setShortcut(key);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
        return action;
    };
    add("MNUAutoFitColumnWidthPartsList", QStringLiteral("Auto-fit column widths"), {}, &TPartListForm::ButtonAutoFitClick);
    add("PartsListEdit", QStringLiteral("Edit"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] {
        TListView* view = CurrentView();
        if (view->SelectedCount() == 0)
            return;
        // Chosen in the menu: the cell the menu was opened on. Pressed as a key: the cell the
        // keyboard stands on (the last menu's place may lie on another line, or on none).
        if (editMenuPoint_)
            view->EditCellAt(view->viewport()->mapFromGlobal(*editMenuPoint_));
        else
            view->EditCellAt(view->visualRect(view->currentIndex()).center());
    });
    // The menu's place counts only for the choice made in it (which runs before this).
    connect(menu, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, [this] { editMenuPoint_.reset(); }); });
    menu->addSeparator();
    deleteSelected_ = add("PartsListCut", QStringLiteral("Delete Selected"), QKeySequence(Qt::Key_Delete),
                          &TPartListForm::DeleteSelectedClick);
    add("PartsListDeleteAll", QStringLiteral("Delete All"), QKeySequence(Qt::CTRL | Qt::Key_X),
        &TPartListForm::DelAllClick);
    menu->addSeparator();
    copyToList_ = menu->addMenu(QStringLiteral("Copy"));
    copyToList_->setObjectName(QStringLiteral("CopyToList"));
    for (int n = 1; n <= PartsListCount; ++n) {
        QAction* action =
            copyToList_->addAction(QString::number(n), this, [this, n] { CopySelectedToList(n); });
        action->setObjectName(QStringLiteral("CopyToList%1").arg(n));
    }
    currentSelectionQuantity_ = menu->addMenu(QStringLiteral("Current selection.."));
    currentSelectionQuantity_->setObjectName(QStringLiteral("CurrentSelectionQuantity"));
    const std::pair<const char*, const char*> factors[] = {
        {"MnuMulitplyQuantity", "2"}, {"x31", "3"}, {"x41", "4"}, {"x51", "5"}, {"x101", "10"}};
    for (const auto& [name, factor] : factors) {
        const QString f = QString::fromLatin1(factor);
        QAction* action = currentSelectionQuantity_->addAction(QStringLiteral("x %1").arg(f, 3), this,
                                                               [this, f] { MultiplyQuantities(f); });
        action->setObjectName(QString::fromLatin1(name));
    }
    currentSelectionQuantity_->addSeparator();
    currentSelectionQuantity_
        ->addAction(QStringLiteral("x ...."), this,
                    [this] {
                        bool ok = false;
                        const QString text =
                            AskForText(this, ShownMenuText(currentSelectionQuantity_->title()),
                                       QStringLiteral("x"), QString(), &ok);
                        if (ok)
                            MultiplyQuantities(text);
                    })
        ->setObjectName(QStringLiteral("x0"));
    menu->addSeparator();
    add("ConsolidateSameItems", QStringLiteral("Consolidate Same Items"), {},
        &TPartListForm::BtnConsolidateClick);
    add("AdjusttoPackagingUnits", QStringLiteral("Roundup Quantity to Packaging Unit"), {},
        &TPartListForm::AdjusttoPackagingUnitsClick);
    menu->addSeparator();
    add("PartsListCopyAll", QStringLiteral("Copy all items"), QKeySequence(Qt::CTRL | Qt::Key_C),
        &TPartListForm::PartsListCopyAllClick);
    sapExportItem_ = add("PartsListExportToSap", QStringLiteral("Kavlo SAP Export - PS Module"),
                         QKeySequence(Qt::CTRL | Qt::Key_S), &TPartListForm::SAPXLS_ExportClick);
    sapExportItem_->setVisible(false); // internal users only, known at the restore
    add("PartsListExporttoExcel", QStringLiteral("Export to Excel"), QKeySequence(Qt::CTRL | Qt::Key_E),
        &TPartListForm::ExcelRunClick);
    add("PartsListAdd2Basket", QStringLiteral("Add2Basket"), QKeySequence(Qt::CTRL | Qt::Key_B),
        [this] { runs_->BtnAddPartslistToOnlineBasketClick(); });
    menu->addSeparator();
    moveActions_ << add("First", QStringLiteral("Move to Top"), {}, &TPartListForm::SortFirstClick)
                 << add("SortUp", QStringLiteral("Move Up"), {}, &TPartListForm::SortUpClick)
                 << add("SortDown", QStringLiteral("Move Down"), {}, &TPartListForm::SortDownClick)
                 << add("Last", QStringLiteral("Move to Bottom"), {}, &TPartListForm::SortLastClick);
    for (QAction* action : moveActions_)
        action->setEnabled(false);
    handOvers_->AddMenuItems(menu);
    QList<QKeySequence> shortcuts;
    for (const QAction* action : actions())
        if (!action->shortcut().isEmpty())
            shortcuts << action->shortcut();
    for (TListView* view : views_)
        view->PassShortcuts(shortcuts);
}

// ==== Lists and captions ======================================================================

int TPartListForm::CurrentListNumber() const {
    return qBound(0, smartTabs_->ActiveTab(), PartsListCount - 1) + 1;
}

void TPartListForm::SelectList(int n) {
    smartTabs_->SetActiveTab(qBound(1, n, PartsListCount) - 1);
}

void TPartListForm::SelectNeighbourList(int step) {
    SelectList((CurrentListNumber() - 1 + step % PartsListCount + PartsListCount) % PartsListCount + 1);
}

QString TPartListForm::TabName(int n) const {
    return smartTabs_->TabNames[n - 1];
}

void TPartListForm::SetColumnCaptions(const PartsListCaptions& captions) {
    captions_ = captions;
    for (PartsListModel* model : models_)
        model->CaptionsChanged();
}

void TPartListForm::RefreshPartsListCaptions() {
    if (restoringPartsLists_)
        return;
    for (int n = 1; n <= PartsListCount; ++n) {
        const int t = n - 1;
        smartTabs_->TabCounts[t] = QString::number(lists_.lists[t].lines.size());
        const QString text = smartTabs_->TabNames[t] + u'[' + smartTabs_->TabCounts[t] + u']';
        captionTexts_.TabTexts[t] = text;
        copyToList_->actions()[t]->setText(LiteralAmpersands(text));
        // A new name (renamed, reset, or taken from a file loaded) is kept at once, as the lines
        // are: a crash does not take it. It is written once: a failed write is left to the close,
        // which writes every name, instead of being tried again at every refresh of the captions.
        if (autosave_ && smartTabs_->TabNames[t] != lists_.names[t]) {
            lists_.names[t] = smartTabs_->TabNames[t];
            WriteSettingNow(*state_.Settings, Setting::PartsList, n, lists_.names[t]);
        }
    }
    QStringList tabs(captionTexts_.TabTexts.begin(), captionTexts_.TabTexts.end());
    if (tabs != smartTabs_->Tabs()) {
        const QSignalBlocker blocker(smartTabs_);
        const int active = smartTabs_->ActiveTab();
        smartTabs_->SetTabs(tabs);
        smartTabs_->SetActiveTab(active);
    }
    const int current = CurrentListNumber();
    const TListView* view = CurrentView();
    const int first = view->FirstSelected();
    lblLineNo_->setText(first >= 0 ? QString::number(first + 1) : QString());
    lblNoOfItems_->setText(
        QStringLiteral("%1/%2 ").arg(view->SelectedCount()).arg(CurrentList().lines.size()));
    captionTexts_.CurrentList = current;
    captionTexts_.CurrentName = smartTabs_->TabNames[current - 1];
    captionTexts_.CurrentTabText = captionTexts_.TabTexts[current - 1];
    captionTexts_.WindowCaption = partsListLabel_ + QStringLiteral(" - ") + captionTexts_.CurrentTabText;
    setWindowTitle(captionTexts_.WindowCaption);
    // The context menu's entries for the whole list name it: u > command.
    const QString u = captionTexts_.CurrentTabText + QStringLiteral(" > ");
    const auto entry = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    const auto toolTipOf = [this](const char* name) {
        const auto* button = findChild<QToolButton*>(QString::fromLatin1(name));
        return button ? button->toolTip() : QString();
    };
    const std::pair<const char*, QString> wholeList[] = {
        {"PartsListExportToSap", QStringLiteral("Kavlo SAP Export - PS Module")},
        {"PartsListExporttoExcel", toolTipOf("ExcelRun")},
        {"PartsListAdd2Basket", state_.ProgramStringOr(25, QStringLiteral("Add to Online Basket"))},
        {"PartsListAddToKelmora", QStringLiteral("Kelmora")},
        {"MNUCAD", state_.Language.Captions.CadCaption.isEmpty() ? QStringLiteral("CAD")
                                                                  : state_.Language.Captions.CadCaption},
        {"PartsListCopyAll", CopyCaption()}};
    for (const auto& [name, command] : wholeList)
        if (QAction* action = entry(name))
            action->setText(u + command);
    smartTabs_->update();
    Q_EMIT CaptionsRefreshed(captionTexts_);
}

void TPartListForm::SmartTabsTabChange() {
    const int current = CurrentListNumber();
    // The keyboard in the list that goes out of sight goes on in the list shown, not on to
    // whatever control follows the hidden one.
    const QWidget* focus = QApplication::focusWidget();
    bool listHadFocus = false;
    for (int n = 1; n <= PartsListCount; ++n)
        listHadFocus = listHadFocus || (n != current && focus &&
                                        (views_[n - 1] == focus || views_[n - 1]->isAncestorOf(focus)));
    views_[current - 1]->setVisible(true);
    for (int n = 1; n <= PartsListCount; ++n)
        if (n != current)
            views_[n - 1]->setVisible(false);
    if (listHadFocus)
        CurrentView()->setFocus(Qt::OtherFocusReason);
    EnableSelectionCommands(CurrentView()->SelectedCount());
    RefreshPartsListCaptions();
    Q_EMIT SelectionCountChanged(CurrentView()->SelectedCount());
}

void TPartListForm::ShowLines(int listNumber) {
    models_[listNumber - 1]->Reset();
    // An emptied list shows its first columns: the next line added is seen from its start.
    if (lists_.lists[listNumber - 1].lines.isEmpty())
        views_[listNumber - 1]->horizontalScrollBar()->setValue(0);
}

void TPartListForm::ListViewSelectionChanged(int listNumber) {
    // Only the current list's selection sets the shared buttons.
    if (listNumber != CurrentListNumber())
        return;
    TListView* view = views_[listNumber - 1];
    const int count = view->SelectedCount();
    EnableSelectionCommands(count);
    if (FSkipSelectSync) {
        // A move selected the line: the main window stays where it is.
        FSkipSelectSync = 0;
    } else if (count == 1) {
        // A copy: the searches the main window runs for it may change the lists.
        // Read through the constant list: a list shared with a save's copy is not copied whole.
        const PartsListLine line =
            std::as_const(lists_.lists[listNumber - 1].lines).at(view->FirstSelected());
        Q_EMIT LineSelected(line);
    }
    ListViewClick();
}

void TPartListForm::EnableSelectionCommands(int selectedCount) {
    cut_->setEnabled(selectedCount > 0);
    for (QToolButton* button : moveButtons_)
        button->setEnabled(selectedCount > 0);
    for (QAction* action : moveActions_)
        action->setEnabled(selectedCount > 0);
}

void TPartListForm::ListViewClick() {
    TListView* view = CurrentView();
    const int count = view->SelectedCount();
    EnableSelectionCommands(count);
    const int first = view->FirstSelected();
    lblLineNo_->setText(first >= 0 ? QString::number(first + 1) : QString());
    lblNoOfItems_->setText(QStringLiteral("%1/%2 ").arg(count).arg(CurrentList().lines.size()));
    Q_EMIT SelectionCountChanged(count);
}

void TPartListForm::PopupMenuPartsListPopup(const QPoint& pos) {
    const QString k = QString::number(CurrentView()->SelectedCount());
    deleteSelected_->setText(cut_->toolTip() + QStringLiteral(" [") + k + u']');
    const QString selection = state_.ProgramStringOr(198, QStringLiteral("Current selection.."));
    copyToList_->setTitle(selection + QStringLiteral(" [") + k + QStringLiteral("] > ") + CopyCaption() +
                          QStringLiteral(".."));
    currentSelectionQuantity_->setTitle(selection + QStringLiteral(" [") + k + QStringLiteral("] > ") +
                                        captions_[PartsListColumns::ColQuantity] + QStringLiteral(".."));
    editMenuPoint_ = CurrentView()->viewport()->mapToGlobal(pos);
    popupMenuPartsList_->popup(*editMenuPoint_);
}

QString TPartListForm::CopyCaption() const {
    const QString& copy = state_.Language.Captions.CopyCaption;
    return copy.isEmpty() ? state_.ProgramStringOr(28, QStringLiteral("Copy")) : copy;
}

const PartsListLine* TPartListForm::SingleSelectedLine() const {
    const TListView* view = CurrentView();
    if (view->SelectedCount() != 1)
        return nullptr;
    return &lists_.lists[CurrentListNumber() - 1].lines[view->FirstSelected()];
}

int TPartListForm::SelectedCount() const {
    return CurrentView()->SelectedCount();
}

void TPartListForm::AddLines(int listNumber, const QList<PartsListLine>& lines, TAddPlacement placement) {
    if (RefusedWhileRunning())
        return;
    TListView* view = views_[listNumber - 1];
    const int anchor = listNumber == CurrentListNumber() ? view->FirstSelected() : -1;
    const QList<bool> selected = view->SelectedFlags();
    const int last = PlaceNewLines(lists_.lists[listNumber - 1].lines, lines, placement, anchor);
    // The selection stays on the lines it was on.
    QList<bool> flags(lists_.lists[listNumber - 1].lines.size(), false);
    if (anchor >= 0) {
        const int shift = placement == TAddPlacement::InsertBefore ? int(lines.size()) : 0;
        for (int i = 0; i < selected.size(); ++i)
            if (selected[i] && i + shift < flags.size())
                flags[i + (i >= anchor ? shift : 0)] = true;
    }
    {
        const QSignalBlocker blocker(view->selectionModel());
        ShowLines(listNumber);
        view->SetSelectedFlags(flags);
    }
    if (last >= 0)
        view->scrollTo(models_[listNumber - 1]->index(last, 0));
    RefreshPartsListCaptions();
}

void TPartListForm::ReplaceSelectedLine(const PartsListLine& line) {
    if (RefusedWhileRunning())
        return;
    TListView* view = CurrentView();
    if (view->SelectedCount() != 1)
        return;
    PartsListLine& target = CurrentList().lines[view->FirstSelected()];
    const QString number = target.Column(PartsListColumns::ColLineNo);
    // The line keeps its place and number; its texts and its record's fields are the new ones.
    target = line;
    target.Column(PartsListColumns::ColLineNo) = number;
    const QModelIndex index = CurrentModel()->index(view->FirstSelected(), 0);
    Q_EMIT CurrentModel()->dataChanged(index, index.siblingAtColumn(PartsListColumnCount - 1));
}

// ==== Commands ================================================================================

template <typename Command> auto TPartListForm::OnCurrentRows(Command command) {
    TListView* view = CurrentView();
    view->CommitCellEdit();
    QList<bool> selected = view->SelectedFlags();
    PartsListContent& list = CurrentList();
    auto result = command(PartsListRows{list.lines, selected});
    {
        const QSignalBlocker blocker(view->selectionModel());
        ShowLines(CurrentListNumber());
        view->SetSelectedFlags(selected);
    }
    ListViewClick();
    for (QToolButton* button : moveButtons_)
        button->setEnabled(view->SelectedCount() > 0);
    return result;
}

void TPartListForm::SortFirstClick() {
    if (RefusedWhileRunning())
        return;
    if (OnCurrentRows(MoveSelectedFirst))
        CurrentView()->scrollToTop();
}

void TPartListForm::SortUpClick() {
    if (RefusedWhileRunning())
        return;
    if (OnCurrentRows(MoveSelectedUp) && CurrentView()->SelectedCount() == 1)
        CurrentView()->scrollTo(CurrentModel()->index(CurrentView()->FirstSelected(), 0));
}

void TPartListForm::SortDownClick() {
    if (RefusedWhileRunning())
        return;
    if (OnCurrentRows(MoveSelectedDown) && CurrentView()->SelectedCount() < 2)
        CurrentView()->scrollTo(CurrentModel()->index(CurrentView()->FirstSelected(), 0));
}

void TPartListForm::SortLastClick() {
    if (RefusedWhileRunning())
        return;
    if (OnCurrentRows(MoveSelectedLast))
        CurrentView()->scrollToBottom();
}

void TPartListForm::StartRepeat(bool up) {
    FRepeatUp = up ? 1 : 0;
    timer1_->setInterval(350);
    timer1_->start();
    Timer1Timer();
}

void TPartListForm::Timer1Timer() {
    // A tick never starts a move while a service call waits.
    ExchangeGuard::RunWhenIdle(this, [this] {
        if (FRepeatUp)
            SortUpClick();
        else
            SortDownClick();
    });
}

void TPartListForm::ListViewColumnClick(int column) {
    if (RefusedWhileRunning())
        return;
    TListView* view = CurrentView();
    const QString question =
        view->parentWidget()->findChild<QWidget*>(QStringLiteral("PanelBottom"))->toolTip() +
        QStringLiteral(" >") + captions_[column] + QStringLiteral("<\r\n\r\n") +
        panelQuickAddInProgress_->toolTip();
    if (!AskQuestion(this, windowTitle(), question, QuestionButtons::YesNo))
        return;
    const TPartsListSortState before = sort_;
    sort_.Click(column);
    const bool descending = sort_.FSortDescending;
    if (CurrentList().lines.size() >= LongListFile) {
        // A long list is put in order on a worker behind the progress panel, in a list of its
        // own that then takes the old one's place; Cancel (or a close) keeps the order as it was.
        view->CommitCellEdit();
        QList<bool> selected = view->SelectedFlags();
        QList<PartsListLine> sorted;
        if (!MakeOfList(CurrentListNumber(), captions_[column],
                        [&](const PartsListContent& list, const LineProgress&) {
                            sorted = list.lines;
                            sorted.detach();
                            SortPartsList(PartsListRows{sorted, selected}, column, descending);
                        })) {
            sort_ = before;
            return;
        }
        ReleaseOnWorker(std::exchange(CurrentList().lines, std::move(sorted)));
        OnCurrentRows([&selected](PartsListRows rows) {
            rows.selected = std::move(selected);
            return true;
        });
    } else {
        OnCurrentRows([column, descending](PartsListRows rows) {
            SortPartsList(rows, column, descending);
            return true;
        });
    }
    view->header()->setSortIndicatorShown(false);
    view->header()->setSortIndicator(column,
                                     sort_.FSortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    view->header()->setSortIndicatorShown(true);
}

void TPartListForm::BtnConsolidateClick() {
    if (RefusedWhileRunning())
        return;
    const QString question = findChild<QToolButton*>(QStringLiteral("BtnConsolidate"))->toolTip() + u'?';
    bool only = false;
    if (!AskQuestion(this, question, question, QuestionButtons::OkCancel, consolidateVerification_, &only) ||
        CurrentList().lines.isEmpty())
        return;
    const TConsolidateResult result =
        OnCurrentRows([only](PartsListRows rows) { return ConsolidateSameItems(rows, only); });
    RefreshPartsListCaptions();
    if (!result.skipped.isEmpty())
        ReportError(this,
                    QStringLiteral("These lines were not merged: their quantities are no numbers or their "
                                   "sum is too large:\n") +
                        result.skipped.join(u'\n'));
}

void TPartListForm::AdjusttoPackagingUnitsClick() {
    if (RefusedWhileRunning())
        return;
    OnCurrentRows([](PartsListRows rows) { return RoundUpToPackagingUnits(rows.lines); });
}

void TPartListForm::MultiplyQuantities(const QString& factorText) {
    if (RefusedWhileRunning())
        return;
    const std::optional<qint32> factor = MultiplyFactor(factorText);
    if (!factor)
        return;
    OnCurrentRows([f = *factor](PartsListRows rows) { return MultiplySelectedQuantities(rows, f); });
}

void TPartListForm::DeleteSelectedClick() {
    if (RefusedWhileRunning())
        return;
    // An open editor is only emptied.
    for (TListView* view : views_)
        if (view->FEditing()) {
            view->ClearEditorText();
            return;
        }
    TListView* view = CurrentView();
    if (view->SelectedCount() == 0)
        return;
    // What the deletion lets go of is freed on a worker: every line of a long list held the
    // window for most of a second.
    QList<PartsListLine> dropped;
    const int next =
        OnCurrentRows([&dropped](PartsListRows rows) { return DeleteSelectedLines(rows, &dropped); });
    ReleaseOnWorker(std::move(dropped));
    RefreshPartsListCaptions();
    if (next >= 0)
        view->SelectOnly(next);
}

void TPartListForm::CopySelectedToList(int target) {
    if (RefusedWhileRunning())
        return;
    const QList<bool> selected = CurrentView()->SelectedFlags();
    // The lines are copied once, into a list of their size, and moved into the target; a long
    // list's on a worker behind the progress panel, whose Cancel copies nothing: hundreds of
    // thousands of lines copied to another list held the window for a second.
    QList<PartsListLine> copies;
    const QString header = CopyCaption() + QStringLiteral(" > ") + captionTexts_.TabTexts[target - 1];
    if (!MakeOfList(CurrentListNumber(), header,
                    [&](const PartsListContent& list, const LineProgress& progress) {
                        const qsizetype count = std::min(list.lines.size(), selected.size());
                        copies.reserve(selected.count(true));
                        ReportLineProgress(progress, 0, int(count));
                        for (qsizetype i = 0; i < count; ++i) {
                            if (selected[i])
                                copies.append(list.lines[i]);
                            if ((i + 1) % LineProgressStep == 0)
                                ReportLineProgress(progress, int(i + 1), int(count));
                        }
                    }))
        return;
    if (copies.isEmpty())
        return;
    QList<PartsListLine>& lines = lists_.lists[target - 1].lines;
    if (lines.isEmpty())
        lines = std::move(copies);
    else
        lines.append(std::move(copies));
    ShowLines(target);
    RefreshPartsListCaptions();
}

void TPartListForm::DelAllPLClick(int listNumber) {
    if (RefusedWhileRunning())
        return;
    views_[listNumber - 1]->CommitCellEdit();
    ReleaseOnWorker(std::exchange(lists_.lists[listNumber - 1].lines, {})); // as a deletion's lines
    ShowLines(listNumber);
    ListViewSelectionChanged(listNumber);
    RefreshPartsListCaptions();
}

void TPartListForm::DelAllClick() {
    if (RefusedWhileRunning())
        return;
    for (TListView* view : views_)
        view->CommitCellEdit();
    auto text = [this](int entry, const char* english) {
        const QString s = state_.ProgramString(entry);
        return s.isEmpty() ? QString::fromLatin1(english) : s;
    };
    deleteAllForm_->SetTexts(delAll_->toolTip() + u'?', text(119, "Cancel"), text(181, "Select all"),
                             text(220, "Reset selected parts lists names"));
    deleteAllForm_->Prepare(captionTexts_.TabTexts, CurrentListNumber());
    if (deleteAllForm_->exec() != QDialog::Accepted)
        return;
    for (int n = 1; n <= PartsListCount; ++n) {
        if (!deleteAllForm_->Ticked(n))
            continue;
        ReleaseOnWorker(std::exchange(lists_.lists[n - 1].lines, {})); // freed as a deletion's lines are
        ShowLines(n);
        ListViewSelectionChanged(n);
        // The label and the number with no blank between, as the dialog has always named them.
        if (deleteAllForm_->ResetNames())
            smartTabs_->TabNames[n - 1] = partsListLabel_ + QString::number(n);
    }
    RefreshPartsListCaptions();
    ListViewClick();
}

void TPartListForm::ButtonAutoFitClick() {
    WaitCursor wait;
    TListView* view = CurrentView();
    // Content or header, the larger; never the line-number column.
    for (int c = 0; c < PartsListColumns::ColLineNo; ++c) {
        const int content = view->ContentWidth(c);
        const int header = view->header()->sectionSizeHint(c);
        view->setColumnWidth(c, qMax(content, header));
    }
}

void TPartListForm::TrackBarZoomChange(int pointSize) {
    for (TListView* view : views_) {
        QFont font = view->font();
        font.setPointSize(pointSize);
        view->setFont(font);
    }
}

void TPartListForm::ApplyColumnWidths(int listNumber) {
    TListView* view = views_[listNumber - 1];
    const auto& widths = lists_.lists[listNumber - 1].columnWidths;
    for (int c = 0; c < PartsListColumnCount; ++c)
        view->setColumnWidth(c, widths[c] > 0 ? widths[c] : DesignWidths[c]);
}

void TPartListForm::StoreColumnWidths(int listNumber) {
    TListView* view = views_[listNumber - 1];
    auto& widths = lists_.lists[listNumber - 1].columnWidths;
    for (int c = 0; c < PartsListColumnCount; ++c)
        widths[c] = view->columnWidth(c);
}

// ==== Working state ===========================================================================

void TPartListForm::RestoreSessionState(const QPoint& fallbackTopLeft,
                                        const AddInfoValueLookup& getAddInfoValue) {
    SettingsStore& store = *state_.Settings;
    QRect geometry = ReadPartsListWindowGeometry(store, fallbackTopLeft);
    resize(geometry.size());
    if (!state_.Hooks.PartsList.PlacementNone || state_.Hooks.PartsList.PlacementNone())
        move(geometry.topLeft());
    // Where the platform puts the client area for the place applied: a window manager that
    // learns the frame only when the window appears places the client there, others the frame.
    restoreShift_ = this->geometry().topLeft() - pos();
    TPartsListsRestore report;
    {
        WaitCursor wait;
        // Ten long lists take seconds to read: they are read into a scratch state on a worker
        // while the window paints (the start holds every command meanwhile), and take the
        // lists' place once read, as far as the read came.
        TPartsListsState read = lists_;
        std::exception_ptr failure;
        RunOnWorkerThread([&] {
            try {
                report = RestorePartsLists(store, read, partsListLabel_, getAddInfoValue);
            } catch (...) {
                failure = std::current_exception();
            }
        });
        lists_ = std::move(read);
        if (failure)
            std::rethrow_exception(failure);
        for (int n = 1; n <= PartsListCount; ++n) {
            smartTabs_->TabNames[n - 1] = lists_.names[n - 1];
            ShowLines(n);
            ApplyColumnWidths(n);
        }
    }
    restoringPartsLists_ = false;
    // The SAP import file is for internal users, whom the start knows only after this window
    // was made.
    sapExport_->setVisible(state_.IsInternalUser());
    sapExportItem_->setVisible(state_.IsInternalUser());
    if (!autosave_)
        autosave_ = new TPartsListAutosave(lists_, store, this);
    smartTabs_->SetActiveTab(lists_.activeTab);
    RefreshPartsListCaptions();
    if (!report.damaged.isEmpty())
        ReportError(this, QStringLiteral("Some parts lists could not be read in full; they keep the lines "
                                         "before the damage:\n") +
                              report.damaged.join(u'\n'));
}

void TPartListForm::SavePartsLists() {
    if (autosave_)
        autosave_->Finish();
    for (int n = 1; n <= PartsListCount; ++n) {
        views_[n - 1]->CommitCellEdit();
        StoreColumnWidths(n);
        lists_.names[n - 1] = smartTabs_->TabNames[n - 1];
    }
    lists_.activeTab = smartTabs_->ActiveTab();
    // The place and the client size as the restore applies them, so nothing creeps between runs.
    const QRect place = isWindow()
                            ? QRect(geometry().topLeft() - restoreShift_, SizeToSave ? SizeToSave() : size())
                            : floatingPlace_;
    // The lists' own files are written on a worker while the windows paint.
    const QStringList notes =
        zembrix::SavePartsLists(*state_.Settings, lists_, place, ReadQuickAddChoices(*state_.Settings),
                                HeldWriteRunner(QStringLiteral("Saving the parts lists…")));
    // Shown as the program's other notes are: as plain text, since it quotes a list's name.
    for (const QString& note : notes)
        ReportInformation(this, QStringLiteral("Please Note"), note);
}

void TPartListForm::AddToBottomPanel(QWidget* control) {
    control->setParent(panelBottom_);
    panelBottom_->layout()->addWidget(control);
}

void TPartListForm::KeepFloatingPlace() {
    if (isWindow())
        floatingPlace_ = QRect(geometry().topLeft() - restoreShift_, size());
}

QRect TPartListForm::FloatingGeometry() const {
    return QRect(floatingPlace_.topLeft() + restoreShift_, floatingPlace_.size());
}

QRect TPartListForm::ShownPlace() const {
    // Hidden, the window keeps the place where it last stood, which the main window may have
    // left since.
    const QWidget* shown = this;
    if (!isVisible() && parentWidget() && parentWidget()->window()->isVisible())
        shown = parentWidget()->window();
    return QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size());
}

// ==== Files ===================================================================================

bool TPartListForm::MakeOfList(int listNumber, const QString& header, const MakeOfLines& make) {
    // A copy (its lines shared until they change): a worker reads it while the window paints.
    const PartsListContent list = lists_.lists[listNumber - 1];
    if (list.lines.size() < LongListFile) {
        WaitCursor wait;
        make(list, {});
        return true;
    }
    // A long list's is made as a long load reads one: on a worker, the progress panel counting
    // the lines, its Cancel (or a close) ending the work with nothing written.
    if (RefusedWhileRunning())
        return false;
    ListRunGuard::Run run = BeginListRun(listNumber, header, int(list.lines.size()));
    if (!run)
        return false;
    std::atomic_int done{0};
    std::atomic_bool cancelled{false};
    return RunListWorkOnWorker(
        run, done,
        [&] {
            make(list, [&](int linesDone, int) {
                done = linesDone;
                return !cancelled;
            });
        },
        [&] { cancelled = true; });
}

bool TPartListForm::SaveCurrentListTo(const QString& path) {
    const int n = CurrentListNumber();
    StoreColumnWidths(n);
    QByteArray bytes;
    if (!MakeOfList(n, RunHeader(saveButton_, path),
                    [&bytes](const PartsListContent& list, const LineProgress& progress) {
                        bytes = PartsListFileBytes(list, progress);
                    }))
        return false; // cancelled: the file stays as it was
    QString error;
    {
        WaitCursor wait;
        // Written on a worker while the windows paint; the window takes no command meanwhile.
        error = SavePartsListFile(path, bytes, lists_.lists[n - 1].columnWidths[PartsListColumns::ColLineNo],
                                  n, *state_.Settings, SavingRunner(path));
    }
    if (!error.isEmpty()) {
        ReportError(this, error);
        return false;
    }
    state_.Folders.ExportPath = QFileInfo(path).absolutePath();
    return true;
}

bool TPartListForm::LoadIntoCurrentList(const QString& path) {
    if (RefusedWhileRunning())
        return false;
    return LoadIntoList(path, CurrentListNumber(), nullptr);
}

bool TPartListForm::LoadIntoList(const QString& path, int n, ListRunGuard::Run* filesRun) {
    QString error;
    bool stopped = false;
    // A long list is read as the other long runs over a list go: the progress panel counts
    // its lines, the window paints, and Cancel (or a close) stops the read with the list as it
    // was. The list read is put in place after the run has ended. Within a run over many files
    // that run's panel counts the files, and its Cancel stops the read as well.
    ListRunGuard::Run run;
    bool begun = false;
    PartsListContent read;
    // A file of no lines keeps the widths the columns have now, not those they had when the
    // list last took its view's widths.
    StoreColumnWidths(n);
    read.columnWidths = lists_.lists[n - 1].columnWidths;
    {
        WaitCursor wait;
        const TAddInfoTable& addInfo = state_.Customer.AddInfo;
        const QString header =
            buttonLoadPL_->text() + QStringLiteral(": ") + QFileInfo(path).completeBaseName();
        error = LoadPartsListFile(
            path, read, n, *state_.Settings,
            [&addInfo](const QString& partNo, int column) { return addInfo.GetAddInfoValue(partNo, column); },
            [&](int done, int count) {
                // Told every thousand lines: within a run over files the window serves as often
                // as between two files, whatever the length of the file.
                if (filesRun)
                    return filesRun->Serve();
                if (count < LongListFile)
                    return true;
                if (!begun) {
                    begun = true;
                    run = BeginListRun(n, header, count);
                }
                return run.NextLine(done);
            },
            &stopped);
        run.End();
    }
    if (stopped)
        return false;
    if (error.isEmpty()) {
        // The lines replaced are freed on a worker, as a deletion's are.
        ReleaseOnWorker(std::exchange(lists_.lists[n - 1], std::move(read)));
        smartTabs_->TabNames[n - 1] = QFileInfo(path).completeBaseName();
        ShowLines(n);
        ApplyColumnWidths(n);
        // The lines replaced took their selection with them.
        EnableSelectionCommands(CurrentView()->SelectedCount());
    } else {
        ReportError(this, error);
    }
    RefreshPartsListCaptions();
    return error.isEmpty();
}

QStringList TPartListForm::SaveListsInto(const QString& folder, QStringList* problems) {
    QStringList written;
    for (int n = 1; n <= PartsListCount; ++n) {
        const PartsListContent list = lists_.lists[n - 1]; // a copy for the worker below
        if (list.lines.isEmpty())
            continue;
        QString name = ListNameAsFileName(smartTabs_->TabNames[n - 1]);
        if (name.trimmed().isEmpty() || name.startsWith(u'.'))
            name = QStringLiteral("Parts list %1").arg(n);
        QString path = QDir(folder).filePath(name + QStringLiteral(".ZB+"));
        for (int k = 2; QFileInfo::exists(path); ++k)
            path = QDir(folder).filePath(QStringLiteral("%1 (%2).ZB+").arg(name).arg(k));
        QString error;
        bool saved = false;
        // The bytes too are made on the writer's worker: a long list's take a second.
        RunWrites(SavingRunner(path),
                  [&] { saved = WriteFileReplacing(path, PartsListFileBytes(list), &error); });
        if (saved)
            written << QDir::toNativeSeparators(path);
        else if (problems)
            *problems << error;
    }
    return written;
}

bool TPartListForm::SaveListsElsewhere() {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Save the parts lists in"),
                                                             state_.Folders.ExportPath);
    if (folder.isEmpty())
        return false;
    QStringList problems;
    const QStringList written = SaveListsInto(folder, &problems);
    if (!problems.isEmpty())
        ReportError(this, QStringLiteral("Some parts lists were not saved:\n") + problems.join(u'\n'));
    if (!written.isEmpty())
        ReportInformation(this, QStringLiteral("Parts lists saved"),
                          QStringLiteral("The parts lists were saved as:\n") + written.join(u'\n'));
    return problems.isEmpty();
}

void TPartListForm::ButtonSavePLClick() {
    const QString path = AskExportFile(PartsListFilter, QStringLiteral("ZB+"));
    if (!path.isEmpty())
        SaveCurrentListTo(path);
}

void TPartListForm::ButtonLoadPLClick() {
    if (RefusedWhileRunning())
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), state_.Folders.AppDataFolder, PartsListFilter);
    if (!path.isEmpty())
        LoadIntoCurrentList(path);
}

void TPartListForm::DropFiles(const QStringList& paths) {
    if (RefusedWhileRunning())
        return;
    QStringList files;
    for (const QString& path : paths)
        if (IsPartsListFileName(path))
            files << path;
    if (files.size() < ManyDroppedFiles) {
        for (const QString& path : files)
            LoadIntoCurrentList(path);
        return;
    }
    // Each file is read into the current list in turn, as a single file is. Many of them take
    // their time: they are read as one run over the files, whose panel counts them while the
    // window paints between two files; Cancel stops before the next file (a file is read
    // whole or not at all).
    const int n = CurrentListNumber();
    ListRunGuard::Run run = BeginListRun(n, buttonLoadPL_->text(), int(files.size()));
    for (int i = 0; i < files.size() && run.NextLine(i + 1); ++i)
        LoadIntoList(files[i], run.HeldList(), &run);
}

void TPartListForm::DropFilesLater(const QStringList& paths) {
    // The files are read after the drop has returned: until then the dragging program (and on
    // X11 the pointer) is held in its drag, and a message about a file, which waits for an
    // answer, would hold them as long.
    QMetaObject::invokeMethod(
        this, [this, paths] { DropFiles(paths); }, Qt::QueuedConnection);
}

void TPartListForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

QStringList DroppedLocalFiles(const QDropEvent& event) {
    QStringList paths;
    for (const QUrl& url : event.mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

void TPartListForm::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    DropFilesLater(DroppedLocalFiles(*event));
}

void TPartListForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    panelQuickAddInProgress_->move(width() / 2 - panelQuickAddInProgress_->width() / 2,
                                   height() / 2 - panelQuickAddInProgress_->height() / 2);
}

QString TPartListForm::AskExportFile(const QString& filter, const QString& extension) {
    QFileDialog dialog(this, QString(), state_.Folders.ExportPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the extension to a name typed without it, and asks about that final name
    // before it replaces a file.
    dialog.setDefaultSuffix(extension);
    // The name offered carries the extension already: the dialog adds it only to a name with no
    // dot at all, and a list named "Pumps v1.2" would be saved as "Pumps v1.2", a file that
    // neither the load dialog nor a drop takes as one of its kind.
    QString name = ListNameAsFileName(TabName(CurrentListNumber()));
    if (!name.endsWith(u'.' + extension))
        name += u'.' + extension;
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {}; // a cancel keeps the export folder
    return dialog.selectedFiles().constFirst();
}

WriteRunner TPartListForm::SavingRunner(const QString& path) {
    return HeldWriteRunner(QStringLiteral("Saving \"%1\"…").arg(QDir::toNativeSeparators(path)), this);
}

QString TPartListForm::WriteWhole(const QString& path, const QByteArray& bytes) {
    QString error;
    RunWrites(SavingRunner(path), [&] { WriteFileReplacing(path, bytes, &error); });
    return error;
}

QString TPartListForm::RunHeader(const QToolButton* button, const QString& path) const {
    return button->text() + QStringLiteral(": ") + QFileInfo(path).completeBaseName();
}

bool TPartListForm::WriteCsvTo(const QString& path) {
    const PartsListCaptions captions = captions_; // read by the worker while a language may switch
    QByteArray bytes;
    if (!MakeOfList(CurrentListNumber(), RunHeader(csvButton_, path),
                    [&](const PartsListContent& list, const LineProgress& progress) {
                        bytes = BuildPartsListCsv(list.lines, captions, progress);
                    }))
        return false; // cancelled: the file stays as it was
    const QString error = WriteWhole(path, bytes);
    if (!error.isEmpty()) {
        ReportError(this, error);
        return false;
    }
    state_.Folders.ExportPath = QFileInfo(path).absolutePath();
    return true;
}

bool TPartListForm::WriteSapFileTo(const QString& path) {
    TSapImportFile sap;
    if (!MakeOfList(CurrentListNumber(), RunHeader(sapExport_, path),
                    [&sap](const PartsListContent& list, const LineProgress& progress) {
                        sap = BuildSapImportFile(list.lines, progress);
                    }))
        return false;
    const QString error = WriteWhole(path, sap.bytes);
    if (!error.isEmpty()) {
        ReportError(this, error);
        return false;
    }
    state_.Folders.ExportPath = QFileInfo(path).absolutePath();
    if (!sap.lossyLines.isEmpty()) {
        ReportError(this,
                    QStringLiteral("Lines %1 hold characters the SAP file cannot keep; they were written as "
                                   "\"?\".")
                        .arg(FewNamed(sap.lossyLines)));
    }
    return true;
}

void TPartListForm::ButtonSaveKavloFormatClick() {
    if (CurrentList().lines.isEmpty())
        return;
    const QString path = AskExportFile(QStringLiteral("Kavlo List Format (*.csv)"), QStringLiteral("csv"));
    if (!path.isEmpty())
        WriteCsvTo(path);
}

void TPartListForm::SAPXLS_ExportClick() {
    if (CurrentList().lines.isEmpty())
        return;
    const QString path =
        AskExportFile(QStringLiteral("Kavlo SAP Import File (*.xls)"), QStringLiteral("xls"));
    if (!path.isEmpty())
        WriteSapFileTo(path);
}

void TPartListForm::PartListCopyForSAPStarClick() {
    if (CurrentList().lines.isEmpty())
        return;
    const QString text = BuildSapCopy(CurrentList().lines, captions_[PartsListColumns::ColPartNo],
                                      captions_[PartsListColumns::ColQuantity]);
    state_.Clipboard.WriteOwn([&text] { QGuiApplication::clipboard()->setText(text); });
}

void TPartListForm::PartListCopyQuickClick(int tag) {
    if (CurrentList().lines.isEmpty())
        return;
    const QString text = BuildQuickCopy(CurrentList().lines, tag);
    state_.Clipboard.WriteOwn([&text] { QGuiApplication::clipboard()->setText(text); });
}

} // namespace zembrix
