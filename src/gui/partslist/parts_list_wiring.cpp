// The parts-list window as the main window sees it: its creation with its docking, the main
// window's parts-list buttons and menus, the hooks into the rest of the program, the other
// windows' and the export dialog's captions, and the working state at the first activation
// and at close.
#include "gui/partslist/parts_list_wiring.h"

#include "core/catalogue/product_list.h"
#include "core/catalogue/result_list_rules.h"
#include "core/partslist/export_link_captions.h"
#include "core/partslist/export_options.h"
#include "core/partslist/parts_list_hints.h"
#include "core/partslist/parts_list_ordering.h"
#include "core/settings/language_switch.h"
#include "core/settings/value_table.h"
#include "core/settings/window_placement.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "core/text/user_text.h"
#include "gui/controls/tool_bar_items.h"
#include "gui/details/online_panel.h"
#include "gui/partslist/button_hints.h"
#include "gui/partslist/export_form.h"
#include "gui/partslist/lines_from_results.h"
#include "gui/partslist/list_runs.h"
#include "gui/partslist/parts_list_docking.h"
#include "gui/partslist/parts_list_form.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace zembrix {

namespace PLC = PartsListColumns;

// The order of the steps matters. The form comes first because the tool bar, the docking and the
// first button update read it. The two form signals are connected after CreateToolBar because
// their slots write to the buttons created there.
PartsListWiring::PartsListWiring(ProgramState& state, ShownProduct& shown, OnlinePanel& online,
                                 const Parts& parts, Calls calls, QObject* parent)
    : QObject(parent), state_(state), shown_(shown), online_(online), parts_(parts), calls_(std::move(calls)) {
    form_ = new TPartListForm(state_, parts_.MainWindow);
    form_->SetShownProduct(&shown_);
    CreateToolBar();
    connect(form_, &TPartListForm::CaptionsRefreshed, this, &PartsListWiring::ShowCaptions);
    connect(form_, &TPartListForm::SelectionCountChanged, this, &PartsListWiring::UpdatePartsListButtons);

    // The exports: the datasheet values come through the quick datasheet, which is left showing
    // the last line's product.
    state_.Hooks.PartsList.ExportDatasheetSource.Ask = [this] { return online_.QuickDatasheetAsk(); };
    // The hook fills the online panel with the rows of the line being exported, the counterpart of
    // Ask above, which fetches what to ask for.
    state_.Hooks.PartsList.ExportDatasheetSource.Show = [this](const QList<TQuickDatasheetRow>& rows) {
        online_.ShowQuickDatasheetRows(rows);
    };
    ConnectQuickActions();
    ConnectPartsListRuns();
}

// Both disconnects come before the delete: UpdatePartsListButtons reads form_, so a selection
// change arriving while the form is being destroyed must not reach it. Qt's own disconnect in the
// QObject destructor would come too late for that.
PartsListWiring::~PartsListWiring() {
    // The window's last signals while it goes reach nothing here.
    QObject::disconnect(form_, nullptr, this, nullptr);
    QObject::disconnect(&shown_.Selection(), nullptr, this, nullptr);
    delete form_;
}

// Builds the buttons from left to right in the order of the button() calls, since each call
// appends to the bar. Handlers ask for the current list number at click time, so a button keeps
// working when the user changes lists.
void PartsListWiring::CreateToolBar() {
    toolBar_ = new QToolBar(parts_.MainWindow);
    toolBar_->setObjectName(QStringLiteral("ToolBarPartsList"));
    QToolBar* bar = toolBar_;
    auto button = [bar](const char* name, const QString& text) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        // The comma expression drops the action that addWidget returns and yields the button. That
        // action governs the button's visibility on the bar, which is why later code goes through
        // ToolBarActionOf and ShowOnToolBar instead of hiding the button itself.
        return bar->addWidget(b), b;
    };
    // The design caption "Sss" is replaced by the first refresh after the lists are restored.
    showPartslist_ = button("ShowPartslist", QStringLiteral("Sss"));
    showPartslist_->setPopupMode(QToolButton::MenuButtonPopup);
    // Has to follow the creation of showPartslist_, because the docking receives both the button
    // and its tool bar action.
    CreateDocking();
    // The list menus belong to the window, not to the button: the button is hidden (and so
    // disabled) while the parts lists lie in the main window, and the details menu shares the
    // add and delete-all sub-menus.
    auto* menu = new QMenu(parts_.MainWindow);
    menu->setObjectName(QStringLiteral("PopupMenuShowPartslist"));
    auto* add2PL = menu->addMenu(QStringLiteral("Add to Parts List.."));
    add2PL->setObjectName(QStringLiteral("Add2PL"));
    auto* delAll = menu->addMenu(QStringLiteral("Delete all items"));
    delAll->setObjectName(QStringLiteral("DelAllPL"));
    // The language switch gives the sub-menu its caption by this name.
    delAll->menuAction()->setObjectName(QStringLiteral("DeleteAllEntriesInPartsList"));
    menu->addSeparator();
    // List numbers count from 1, the array from 0. For n = 3 the entries go to listItems_[2];
    // PL1Click gets the tag 2 and turns it back into list 3, while the add and delete entries pass
    // 3 directly. The digits are placeholder texts until ShowCaptions writes the lists' names.
    for (int n = 1; n <= PartsListCount; ++n) {
        std::array<QAction*, 3>& items = listItems_[size_t(n - 1)];
        items[0] = menu->addAction(QString::number(n), this, [this, n] { PL1Click(n - 1); });
        items[0]->setObjectName(QStringLiteral("PL%1").arg(n));
        items[1] = add2PL->addAction(QString::number(n), this, [this, n] { AddProductsToPartsList(n, false, false); });
        items[1]->setObjectName(QStringLiteral("DMAdd2Partslist%1").arg(n));
        items[2] = delAll->addAction(QString::number(n), this, [this, n] { DelAllPLClick(n); });
        items[2]->setObjectName(QStringLiteral("DelAllPL%1").arg(n));
    }
    showPartslist_->setMenu(menu);

    QToolButton* addButton = button("BtnAddToPartsList", QStringLiteral("Parts list"));
    connect(addButton, &QToolButton::clicked, this, &PartsListWiring::Add2PartslistClick);
    auto* addMenu = new QMenu(addButton);
    // The list is looked up when the entry is clicked, so the entry empties the list that is
    // current then, not the one current at creation.
    delAllItemsPartsList_ = addMenu->addAction(QStringLiteral("Delete all items"), this,
                                               [this] { DelAllPLClick(form_->CurrentListNumber()); });
    delAllItemsPartsList_->setObjectName(QStringLiteral("DelAllItemsPartsList"));
    addButton->setMenu(addMenu);
    addButton->setPopupMode(QToolButton::MenuButtonPopup);
    btnAddToPartsList_ = addButton;
    // The positions carry meaning: 0 inserts after, 1 inserts before, 2 replaces.
    // UpdatePartsListButtons and the hint table below address the buttons by these indexes, so a
    // reordering has to be made there too.
    insertButtons_ = {button("BtnInsertAfterInPartslist", QStringLiteral("Insert▼")),
                      button("BtnInsertBeforeInPartslist", QStringLiteral("Insert▲")),
                      button("BtnExchangeInPartslist", QStringLiteral("Replace"))};
    connect(insertButtons_[0], &QToolButton::clicked, this, &PartsListWiring::BtnInsertAfterInPartslistClick);
    connect(insertButtons_[1], &QToolButton::clicked, this, &PartsListWiring::BtnInsertBeforeInPartslistClick);
    connect(insertButtons_[2], &QToolButton::clicked, this, &PartsListWiring::BtnExchangeInPartslistClick);
    // The buttons of several selected result rows.
    multiButtons_ = {button("BtnAddToPartsListMulti", QStringLiteral("Parts list")),
                     button("BtnInsertAfterInPartslistMulti", QStringLiteral("Insert▼")),
                     button("BtnInsertBeforeInPartslistMulti", QStringLiteral("Insert▲"))};
    connect(multiButtons_[0], &QToolButton::clicked, this, &PartsListWiring::Add2PartslistClick);
    // The buttons for several rows call AddProductsToPartsList directly. The slots of the single
    // insert buttons would refuse here, as they accept exactly one selected result row. Unlike
    // those slots, these handlers also ask for the focus to return to the search field.
    connect(multiButtons_[1], &QToolButton::clicked, this, [this] {
        AddProductsToPartsList(form_->CurrentListNumber(), true, false);
        Q_EMIT SearchFieldFocusRequested();
    });
    connect(multiButtons_[2], &QToolButton::clicked, this, [this] {
        AddProductsToPartsList(form_->CurrentListNumber(), false, true);
        Q_EMIT SearchFieldFocusRequested();
    });
    // Button visibility depends on two selections: the result rows, followed here, and the lines
    // of the parts list, followed through SelectionCountChanged in the constructor. Dropping
    // either connection leaves stale buttons.
    connect(&shown_.Selection(), &QItemSelectionModel::selectionChanged, this,
            &PartsListWiring::UpdatePartsListButtons);
    // Pairs each button with the kind of hint it gets. A callback is handed over instead of a
    // finished text, so the hint can name the list, line and products selected at that moment and
    // use the current language.
    const std::pair<QToolButton*, TPartsListButton> hinted[] = {
        {addButton, TPartsListButton::AddToPartsList},
        {multiButtons_[0], TPartsListButton::AddToPartsListMulti},
        {insertButtons_[2], TPartsListButton::Exchange},
        {insertButtons_[0], TPartsListButton::InsertAfter},
        {insertButtons_[1], TPartsListButton::InsertBefore},
        {multiButtons_[1], TPartsListButton::InsertAfterMulti},
        {multiButtons_[2], TPartsListButton::InsertBeforeMulti}};
    for (const auto& [b, kind] : hinted)
        ComposeHintAtShowTime(b, kind, [this](TPartsListButton k) { return PartsListButtonHint(k); });
    // Sets the initial visibility, as no selection signal has arrived yet.
    UpdatePartsListButtons();
}

// Gathers the widgets and callbacks the docking works with, creates it, and then installs the
// hooks. The hooks dereference docking_ when called, so it has to exist before any of them can
// run.
void PartsListWiring::CreateDocking() {
    TPartsListDockingParts parts;
    parts.MainWindow = parts_.MainWindow;
    parts.Form = form_;
    parts.PanelPartsList = parts_.PanelPartsList;
    parts.SplitterPartsList = parts_.SplitterPartsList;
    parts.ShowPartslist = showPartslist_;
    parts.ShowHidePartsListWindow = ToolBarActionOf(showPartslist_);
    // The lookup can yield no action, so the name is set only when there is one.
    if (parts.ShowHidePartsListWindow)
        parts.ShowHidePartsListWindow->setObjectName(QStringLiteral("ShowHidePartsListWindow"));
    parts.Placement = calls_.Placement;
    parts.ChoosePlacement = calls_.ChoosePlacement;
    parts.AlignCADPreviewWindow = calls_.AlignCADPreviewWindow;
    docking_ = new TPartsListDocking(state_, parts, this);
    TPartsListHooks& hooks = state_.Hooks.PartsList;
    hooks.ApplyPartsListAlignment = [this] { docking_->ApplyPartsListAlignment(); };
    // The stored place also serves the integrated window: it floats there when taken out.
    hooks.PlacementNone = [this] {
        const PartsListPlacement placement = docking_->CurrentPlacement();
        return placement == PartsListPlacement::None || placement == PartsListPlacement::Integrated;
    };
    hooks.IntegratedRoomAtLeast = [this](int height) { return docking_->IntegratedRoomAtLeast(height); };
    // Chains instead of replacing: the handler installed earlier is copied into the lambda and
    // runs first, then the docking reacts. With no earlier handler, just the docking runs. Code
    // that later assigns FormResize without doing the same would cut the docking off.
    state_.Hooks.FormResize = [this, before = state_.Hooks.FormResize] {
        if (before)
            before();
        docking_->FormResize();
    };
}

// Binds the quick commands to the form's own click handlers, so a key and the matching button take
// the same path. The three QuickAdd commands differ in nothing but the preset they pass.
void PartsListWiring::ConnectQuickActions() {
    state_.Hooks.Actions[QuickCommand::PartsListCopyAll] = [this] { form_->PartsListCopyAllClick(); };
    state_.Hooks.Actions[QuickCommand::PartsListExcel] = [this] { form_->ExcelRunClick(); };
    state_.Hooks.Actions[QuickCommand::PartsListDeleteAll] = [this] { form_->DelAllClick(); };
    // QuickAdd: the quick actions preset its columns (its ident codes go to the material
    // information through the hook the main window fills).
    state_.Hooks.Actions[QuickCommand::QuickAddPartNo] = [this] { form_->RunQuickAdd(TQuickAddPreset::PartNo); };
    state_.Hooks.Actions[QuickCommand::QuickAddType] = [this] { form_->RunQuickAdd(TQuickAddPreset::Type); };
    state_.Hooks.Actions[QuickCommand::QuickAddPartNoType] = [this] {
        form_->RunQuickAdd(TQuickAddPreset::PartNoType);
    };
}

// The list-wide online actions and comparisons of the parts-list window reach the online panel
// through these hooks; F-key actions 15, 16 (datasheets) and 23 run them. The data-portal
// client, the offline configurator and the delivery-date fields are the main window's to fill.
void PartsListWiring::ConnectPartsListRuns() {
    TPartsListHooks& hooks = state_.Hooks.PartsList;
    hooks.RunCADCompare = [this](const QString& a, const QString& b) { online_.RunCADCompare(a, b); };
    // Offered as the main window offers its CAD comparison: when the compare script exists.
    hooks.CadCompareOffered = [this] { return state_.Details.Controls.BtnCADCompare.Visible; };
    hooks.HandOverBasketLines = [this](const QString& description, const QList<TBasketLine>& lines) {
        online_.HandOverLines(description, lines);
    };
    hooks.DeliveryDateText = [this](const TDeliveryDateQuery& query, bool skipPrice) {
        return online_.GetDeliveryDateText(query, skipPrice);
    };
    // The three actions below keep this pointer rather than asking the form again, so they rely on
    // Runs() handing out one object that stays for as long as the actions can be called.
    TListRuns* runs = form_->Runs();
    state_.Hooks.Actions[QuickCommand::PartsListDeliveryDate] = [runs] { runs->ButtonDeliveryDatePartsListClick(); };
    state_.Hooks.Actions[QuickCommand::PartsListMassDownload] = [runs] { runs->MassDownloadClick(1); };
    state_.Hooks.Actions[QuickCommand::PartsListBasket] = [runs] { runs->BtnAddPartslistToOnlineBasketClick(); };
}

// Only stores the callbacks; the work happens when the language switch calls them.
// ApplyPartsListLanguage refreshes the list captions itself, while the first hook offers that
// refresh alone.
void PartsListWiring::FillLanguageHooks(LanguageSwitchHooks& hooks) {
    hooks.RefreshPartsListCaptions = [this] { RefreshPartsListCaptions(); };
    hooks.ApplyLanguageToOtherForms = [this] { ApplyPartsListLanguage(); };
    // Shown or not: a window hidden during the switch is shown later in the language's direction.
    hooks.SetPartsListDirection = [this](bool leftToRight) { FollowWritingDirection(leftToRight); };
}

// Combines the selected lines with the selected result rows. One line and one row show the single
// insert buttons, and the replace button if the product allows it. One line and three rows show
// the three buttons for several rows. No line and three rows leave just the add button for several
// rows. The ordinary add button is not switched here.
void PartsListWiring::UpdatePartsListButtons() {
    // The buttons stand on tool bars: their actions are switched.
    const auto show = [](QToolButton* b, bool visible) { ShowOnToolBar(b, visible); };
    const bool oneLine = form_->SelectedCount() == 1;
    const qsizetype rows = shown_.SelectedCount();
    const bool severalRows = rows > 1;
    // One product around the one selected line; the replace needs a product a line can hold.
    const TProductNode* focused = shown_.FocusedRow();
    // No replacement is offered without a focused row, for a group row, or for a product of kind
    // "A".
    const bool replaceable = focused && !focused->Data.IsGroupRow && focused->Data.Kind != u"A";
    show(insertButtons_[0], oneLine && rows == 1);
    show(insertButtons_[1], oneLine && rows == 1);
    show(insertButtons_[2], oneLine && rows == 1 && replaceable);
    show(multiButtons_[0], severalRows);
    show(multiButtons_[1], severalRows && oneLine);
    show(multiButtons_[2], severalRows && oneLine);
}

// Gathers the words and the current selections, then leaves the composing to the free function of
// the same name. It changes nothing, so it can be called as often as a hint is needed.
QString PartsListWiring::PartsListButtonHint(TPartsListButton button) const {
    auto text = [this](int entry, const QString& english) { return state_.ProgramStringOr(entry, english); };
    TPartsListHintWords words;
    // Each word arrives with its English default, which is passed on as the fallback, so a
    // language without that entry still gives a complete hint.
    words.AddToPartsList = text(135, words.AddToPartsList);
    words.Insert = text(251, words.Insert);
    words.Replace = text(249, words.Replace);
    words.With = text(250, words.With);
    words.After = text(252, words.After);
    words.InPartsList = text(253, words.InPartsList);
    words.Above = text(255, words.Above);
    TPartsListHintInputs inputs;
    inputs.TabName = form_->TabName(form_->CurrentListNumber());
    inputs.Product = HintTriple(state_.Details.LabelPartNo, shown_.EditID1(), state_.Details.LabelDESCRIPTION);
    // Without exactly one selected line there is no pointer, and the line's part of the inputs
    // stays at its default. The three fields follow the same order as the product above: part
    // number, ID1, designation.
    if (const PartsListLine* line = form_->SingleSelectedLine())
        inputs.Line = HintTriple(line->Column(PLC::ColPartNo), line->Column(PLC::ColID1),
                                 line->Column(PLC::ColDesignation));
    QList<TSelectedRowText> rows;
    for (const TProductNodeData* row : shown_.SelectedDataInListOrder())
        rows.append({row->IsGroupRow, row->PartNo, row->TypeCode, row->Designation});
    inputs.Selected = SelectedRowsHint(rows);
    // The qualification is needed: inside the class the plain name finds this member, which takes
    // one argument, and hides the free function.
    return zembrix::PartsListButtonHint(button, words, inputs);
}

void PartsListWiring::ShowCaptions(const TPartsListCaptionTexts& texts) {
    // The lists' names are the user's: drawn as named, an "&" included.
    showPartslist_->setText(LiteralAmpersands(texts.CurrentTabText));
    btnAddToPartsList_->setText(LiteralAmpersands(texts.CurrentName));
    multiButtons_[0]->setText(LiteralAmpersands(texts.CurrentName));
    // Just the user's list name is escaped; an "&" in the program string keeps its meaning as a
    // menu mnemonic. The result reads like "Delete all items > Parts list 1".
    delAllItemsPartsList_->setText(state_.ProgramStringOr(45, QStringLiteral("Delete all items")) +
                                   QStringLiteral(" > ") + LiteralAmpersands(texts.CurrentTabText));
    // The three entries of a list share one text. For n = 2, TabTexts[1] goes to the select, add
    // and delete entries held in listItems_[1].
    for (int n = 1; n <= PartsListCount; ++n)
        for (QAction* action : listItems_[size_t(n - 1)])
            action->setText(LiteralAmpersands(texts.TabTexts[n - 1]));
}

// ==== Adding ==================================================================================

void PartsListWiring::AddProductsToPartsList(int listNo, bool insertAfter, bool insertBefore) {
    // Two false flags mean append. Should both be true, inserting after wins, because it is tested
    // first.
    const TAddPlacement placement = insertAfter    ? TAddPlacement::InsertAfter
                                    : insertBefore ? TAddPlacement::InsertBefore
                                                   : TAddPlacement::Append;
    // The add and insert commands of the buttons and menus meet here. The lines are built from the
    // result rows selected at this moment, and listNo counts from 1.
    form_->AddLines(listNo, LinesOfSelectedRows(state_, shown_), placement);
}

// The focus request follows whether or not a row was selected, so the user can type the next
// search at once.
void PartsListWiring::Add2PartslistClick() {
    AddProductsToPartsList(form_->CurrentListNumber(), false, false);
    Q_EMIT SearchFieldFocusRequested();
}

// The single product's insert buttons insert one product: exactly one result row selected.
void PartsListWiring::BtnInsertAfterInPartslistClick() {
    // The slot checks the count itself and does not rely on the button being hidden: with no row
    // or several rows selected, nothing is inserted.
    if (shown_.SelectedCount() == 1)
        AddProductsToPartsList(form_->CurrentListNumber(), true, false);
}

void PartsListWiring::BtnInsertBeforeInPartslistClick() {
    if (shown_.SelectedCount() == 1)
        AddProductsToPartsList(form_->CurrentListNumber(), false, true);
}

// Two conditions must hold: exactly one line selected in the parts list, and a shown row that
// yields a line. If either fails, the list stays as it is.
void PartsListWiring::BtnExchangeInPartslistClick() {
    if (!form_->SingleSelectedLine())
        return;
    if (const std::optional<PartsListLine> line = ExchangeLineOfShownRow(state_, shown_))
        form_->ReplaceSelectedLine(*line);
}

void PartsListWiring::DelAllPLClick(int listNumber) {
    form_->DelAllPLClick(listNumber);
}

// The tag counts from 0 and the form's lists from 1, so tag 0 selects list 1. Tags below 0, or
// from PartsListCount upwards, are ignored.
void PartsListWiring::PL1Click(int tag) {
    if (tag >= 0 && tag < PartsListCount)
        form_->SelectList(tag + 1);
}

// ==== Captions ================================================================================

void PartsListWiring::RefreshPartsListCaptions() {
    // The tool bar texts are not set here; they follow when the form emits CaptionsRefreshed, to
    // which ShowCaptions is connected.
    form_->RefreshPartsListCaptions();
}

// Qt does not pass a layout direction down to a child that is a window of its own, so the form is
// given the direction explicitly.
void PartsListWiring::FollowWritingDirection(bool leftToRight) {
    form_->setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
}

// Collects the inputs, builds the captions in one go and then distributes them. The input points
// at the captions held in the program state, so those must already be in the new language when
// this runs.
void PartsListWiring::ApplyPartsListLanguage() {
    TOtherFormsInput input;
    input.ProgramString = [this](int i) { return state_.ProgramString(i); };
    input.Main = &state_.Language.Captions;
    input.IsInternalUser = state_.IsInternalUser();
    // Without an ItemShown callback, each of the three search entries counts as shown.
    auto shown = [this](const char* item) {
        return !calls_.ItemShown || calls_.ItemShown(QString::fromLatin1(item));
    };
    input.FirefoxShown = shown("FFSearch");
    input.ChromeShown = shown("CHSearch");
    input.EdgeShown = shown("EDSearch");
    // Relies on nine consecutive column constants: n = 0 reads ColAddInfo1 and n = 8 reads
    // ColAddInfo1 + 8.
    for (int n = 0; n < 9; ++n)
        input.AddInfoCaptions[size_t(n)] =
            state_.ListModel.headerData(ColAddInfo1 + n, Qt::Horizontal).toString();
    input.CustomerKeyCaption = state_.Customer.SearchKeyFile.Legend;
    input.CurrentColumns = form_->ColumnCaptions();
    const TOtherFormsCaptions captions = BuildOtherFormsCaptions(input);
    // The form gets a lookup by part number along with the captions, so it can ask for the
    // designations of a line's product in the present and the other languages.
    form_->ApplyOtherFormsCaptions(captions, [this](const QString& partNo) { return RowDesignations(partNo); });
    // The search-key dialog's examples.
    if (calls_.ApplySearchKeyFormTexts)
        calls_.ApplySearchKeyFormTexts(captions.Of(TOtherForm::SearchKeyForm));
    RefreshPartsListCaptions();
    docking_->ShowPlacementHints();
    // Stays behind ApplyOtherFormsCaptions, because ExportFormCaptions reads the form's column
    // captions.
    form_->SetExportCaptions(ExportFormCaptions());
}

// Builds the export dialog's texts. An empty column caption has a meaning: RestoreSessionState
// takes it as a column that is not available and disables its export choice.
TExportFormCaptions PartsListWiring::ExportFormCaptions() const {
    TExportFormCaptions c;
    const PartsListCaptions& columns = form_->ColumnCaptions();
    const TAddInfoTable& addInfo = state_.Customer.AddInfo;
    for (int id = 0; id < ExportColumnCount; ++id) {
        // Turns a column id into the number of its additional-info column, 0 meaning none. Id 13
        // gives 3, which reads addInfo.Columns[2]. Each id from ColAddInfo3 upwards is treated
        // this way, so a column of another sort added behind them would be mistaken for additional
        // info.
        const int a = id == PLC::ColAddInfo ? 1 : id == PLC::ColAddInfo2 ? 2 : id >= PLC::ColAddInfo3 ? id - 10 : 0;
        if (a > 0)
            c.ColumnCaptions[id] = addInfo.Columns[a - 1].Shown ? addInfo.Columns[a - 1].Caption : QString();
        else if (id == PLC::ColCustPartNo)
            c.ColumnCaptions[id] = state_.Customer.SearchKeyFile.Legend;
        else
            c.ColumnCaptions[id] = columns[id];
    }
    // These fixed names replace what the loop has just entered, so they have to come after it.
    c.ColumnCaptions[PLC::ColID1] = QStringLiteral("ID1");
    c.ColumnCaptions[PLC::ColID2] = QStringLiteral("ID2");
    const MainCaptions& m = state_.Language.Captions;
    auto text = [this](int entry, const QString& fallback) { return state_.ProgramStringOr(entry, fallback); };
    const TExportLinkCaptions links = ExportLinkCaptions(m);
    c.PhotoCaption = links.Photo;
    c.DrawingCaption = links.Drawing;
    c.SymbolCaption = links.Symbol;
    c.LinkCaptions = links.Captions;
    c.TypeCaption = state_.ListModel.headerData(ColType, Qt::Horizontal).toString();
    c.PartNoCaption = state_.ListModel.headerData(ColPartNo, Qt::Horizontal).toString();
    // An empty caption in the language must not wipe out the default text already in the
    // structure.
    if (!m.CopyCaption.isEmpty())
        c.CopyCaption = m.CopyCaption;
    c.SelectionHint = text(198, c.SelectionHint);
    c.QuickData = text(184, c.QuickData);
    c.SingleCell = text(237, c.SingleCell);
    c.Links = text(177, c.Links);
    c.AddLanguages = text(205, c.AddLanguages);
    c.TypeLink = text(178, c.TypeLink);
    c.WithTableHeader = text(179, c.WithTableHeader);
    c.WithLineNumbers = text(185, c.WithLineNumbers);
    c.BasketLink = text(73, c.BasketLink);
    c.SelectAll = text(181, c.SelectAll);
    c.PartsListsToExport = text(238, c.PartsListsToExport);
    c.AllInOneTab = text(239, c.AllInOneTab);
    c.NameIn = text(240, c.NameIn);
    c.InColumn = text(241, c.InColumn);
    c.InRow = text(242, c.InRow);
    return c;
}

// Returns nothing for a part number the product list does not hold, which lets the caller tell an
// unknown product from one without translations.
std::optional<TRowDesignations> PartsListWiring::RowDesignations(const QString& partNo) const {
    const TProductNodeData* row = state_.Products.FindProductByPartNo(partNo);
    if (!row)
        return std::nullopt;
    TRowDesignations designations;
    designations.Current = row->Designation;
    const TCatalogue& catalogue = state_.Catalogue;
    // An outdated product is translated from its English designation and needs no group. Another
    // product needs a group id and must not be an additional product. The rest have no
    // translations to collect.
    const bool translated = row->IsOutdatedProduct() || (!row->GroupId.isEmpty() && !row->IsAdditionalProduct());
    if (translated)
        for (int block = 1; block <= 31; ++block)
            designations.AnyLanguage << (row->IsOutdatedProduct()
                                             ? catalogue.TranslateOutdatedDesignation(row->EnglishDesignation, block)
                                             : catalogue.Designation(row->GroupId, block));
    // The row's own designation is added in either case, so the list is never empty: 32 entries
    // for a translated product, one for the others.
    designations.AnyLanguage << row->Designation;
    return designations;
}

// ==== Working state ===========================================================================

void PartsListWiring::RestoreSessionState() {
    // Left of the main window, top-aligned with it, then kept on a screen.
    const QMainWindow& window = *parts_.MainWindow;
    // The width of one side frame is half the difference between frame and client width. With the
    // client area at x = 800, 1200 wide in a 1216 wide frame, the window goes to 800 - 500 - 8 =
    // 292.
    const QPoint fallback(window.geometry().left() - 500 -
                              (window.frameGeometry().width() - window.geometry().width()) / 2,
                          window.geometry().top());
    const TAddInfoTable& addInfo = state_.Customer.AddInfo;
    // Lists without a stored name are named in the language shown ("Parts list" + " " + n).
    form_->SetPartsListLabel(state_.ProgramStringOr(53, QStringLiteral("Parts list")));
    // The additional-info values are looked up through this callback while the lists are restored,
    // so the customer's table has to be loaded beforehand.
    form_->RestoreSessionState(fallback, [&addInfo](const QString& partNo, int column) {
        return addInfo.GetAddInfoValue(partNo, column);
    });
    // A stored position may lie on a monitor that is no longer connected. Qt then finds no screen
    // there, and the primary one is used; without any screen the geometry is left alone.
    const QScreen* screen = QGuiApplication::screenAt(form_->pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        form_->setGeometry(FitIntoWorkArea(form_->geometry(), QMargins(), screen->availableGeometry()));
    // Runs after the restore so that the captions and designations are applied to the restored
    // lists, and before the export options, which depend on the resulting column captions.
    ApplyPartsListLanguage();
    // The start language's writing direction, as a switch to it gives.
    FollowWritingDirection(state_.Language.Fields.LeftToRight);
    // The export choices, with the entries of columns not loaded left unchecked.
    const TExportFormCaptions captions = ExportFormCaptions();
    // A column counts as enabled when its caption is not empty, so an additional-info column that
    // is not shown starts out disabled whatever was stored for it.
    std::array<bool, ExportColumnCount> enabled{};
    for (int id = 0; id < ExportColumnCount; ++id)
        enabled[id] = !captions.ColumnCaptions[id].isEmpty();
    form_->SetExportOptions(ReadExportOptions(*state_.Settings, enabled));
}

void PartsListWiring::ShowPartsListAtStart() {
    // Reads the setting that SavePartsLists writes, so the window comes back as it was left.
    docking_->ShowAtStart(ReadSetting(*state_.Settings, Setting::Show_ClipBoard));
}

// Has to run while the window is still in the state to be remembered: isVisible() is also false
// for a widget whose parent is hidden, so saving after the main window has been hidden could
// record an integrated list as closed.
void PartsListWiring::SavePartsLists() {
    form_->SavePartsLists();
    WriteExportOptions(*state_.Settings, form_->ExportOptions());
    WriteSetting(*state_.Settings, Setting::Show_ClipBoard, form_->isVisible());
}

} // namespace zembrix
