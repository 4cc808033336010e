// The main window's side of the parts lists: the window's creation, the add, insert and replace
// buttons with their menus, showing a selected line's product, the working state at the first
// activation and at close, and dropped ".ZB+" files.
#include "core/catalogue/product_list.h"
#include "core/catalogue/result_list_rules.h"
#include "core/services/order_id.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "core/settings/window_placement.h"
#include "core/partslist/export_options.h"
#include "gui/details/online_panel.h"
#include "gui/main/main_form.h"
#include "gui/controls/tool_bar_items.h"
#include "gui/partslist/export_form.h"
#include "gui/partslist/button_hints.h"
#include "gui/partslist/lines_from_results.h"
#include "gui/partslist/list_runs.h"
#include "gui/partslist/parts_list_docking.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "gui/customer/search_key_dialog.h"
#include "gui/settings/settings_dialog.h"
#include "gui/search/search_panel.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

namespace zembrix {

namespace PLC = PartsListColumns;

void TMainForm::CreatePartsListControls() {
    partListForm_ = new TPartListForm(state_, this);
    partListForm_->SetShownProduct(&shown_);
    setAcceptDrops(true);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBarPartsList"));
    addToolBar(Qt::TopToolBarArea, bar);
    auto button = [bar](const char* name, const QString& text) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        return bar->addWidget(b), b;
    };
    // The design caption "Sss" is replaced by the first refresh after the lists are restored.
    showPartslist_ = button("ShowPartslist", QStringLiteral("Sss"));
    showPartslist_->setPopupMode(QToolButton::MenuButtonPopup);
    CreatePartsListDocking();
    auto* menu = new QMenu(showPartslist_);
    auto* add2PL = menu->addMenu(QStringLiteral("Add to Parts List.."));
    add2PL->setObjectName(QStringLiteral("Add2PL"));
    auto* delAll = menu->addMenu(QStringLiteral("Delete all items"));
    delAll->setObjectName(QStringLiteral("DelAllPL"));
    menu->addSeparator();
    for (int n = 1; n <= PartsListCount; ++n) {
        QAction* choose =
            menu->addAction(QString::number(n), this, [this, n] { PL1Click(n - 1); });
        choose->setObjectName(QStringLiteral("PL%1").arg(n));
        add2PL->addAction(QString::number(n), this, [this, n] { AddProductsToPartsList(n, false, false); })
            ->setObjectName(QStringLiteral("DMAdd2Partslist%1").arg(n));
        delAll->addAction(QString::number(n), this, [this, n] { DelAllPLClick(n); })
            ->setObjectName(QStringLiteral("DelAllPL%1").arg(n));
    }
    showPartslist_->setMenu(menu);

    QToolButton* addButton = button("BtnAddToPartsList", QStringLiteral("Parts list"));
    connect(addButton, &QToolButton::clicked, this, &TMainForm::Add2PartslistClick);
    auto* addMenu = new QMenu(addButton);
    delAllItemsPartsList_ = addMenu->addAction(QStringLiteral("Delete all items"), this,
                                               [this] { DelAllPLClick(partListForm_->CurrentListNumber()); });
    delAllItemsPartsList_->setObjectName(QStringLiteral("DelAllItemsPartsList"));
    addButton->setMenu(addMenu);
    addButton->setPopupMode(QToolButton::MenuButtonPopup);
    btnAddToPartsList_ = addButton;
    insertButtons_ = {button("BtnInsertAfterInPartslist", QStringLiteral("Insert▼")),
                      button("BtnInsertBeforeInPartslist", QStringLiteral("Insert▲")),
                      button("BtnExchangeInPartslist", QStringLiteral("Replace"))};
    connect(insertButtons_[0], &QToolButton::clicked, this, &TMainForm::BtnInsertAfterInPartslistClick);
    connect(insertButtons_[1], &QToolButton::clicked, this, &TMainForm::BtnInsertBeforeInPartslistClick);
    connect(insertButtons_[2], &QToolButton::clicked, this, &TMainForm::BtnExchangeInPartslistClick);
    // The buttons of several selected result rows.
    multiButtons_ = {button("BtnAddToPartsListMulti", QStringLiteral("Parts list")),
                     button("BtnInsertAfterInPartslistMulti", QStringLiteral("Insert▼")),
                     button("BtnInsertBeforeInPartslistMulti", QStringLiteral("Insert▲"))};
    connect(multiButtons_[0], &QToolButton::clicked, this, &TMainForm::Add2PartslistClick);
    connect(multiButtons_[1], &QToolButton::clicked, this, [this] {
        AddProductsToPartsList(partListForm_->CurrentListNumber(), true, false);
        searchPanel_->FocusSearchField();
    });
    connect(multiButtons_[2], &QToolButton::clicked, this, [this] {
        AddProductsToPartsList(partListForm_->CurrentListNumber(), false, true);
        searchPanel_->FocusSearchField();
    });
    connect(&shown_.Selection(), &QItemSelectionModel::selectionChanged, this,
            &TMainForm::UpdatePartsListButtons);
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
    UpdatePartsListButtons();

    connect(partListForm_, &TPartListForm::CaptionsRefreshed, this,
            [this](const TPartsListCaptionTexts& texts) {
                showPartslist_->setText(texts.CurrentTabText);
                btnAddToPartsList_->setText(texts.CurrentName);
                delAllItemsPartsList_->setText(QStringLiteral("Delete all items > ") + texts.CurrentTabText);
                for (int n = 1; n <= PartsListCount; ++n)
                    for (const QString& name : {QStringLiteral("PL%1"), QStringLiteral("DMAdd2Partslist%1"),
                                                QStringLiteral("DelAllPL%1")})
                        if (auto* action = findChild<QAction*>(name.arg(n)))
                            action->setText(texts.TabTexts[n - 1]);
            });
    connect(partListForm_, &TPartListForm::SelectionCountChanged, this, &TMainForm::UpdatePartsListButtons);
    connect(partListForm_, &TPartListForm::LineSelected, this, &TMainForm::PartsListLineSelected);

    // The exports: the datasheet values come through the quick datasheet, which is left showing
    // the last line's product.
    state_.Hooks.PartsList.QuickDatasheet = [this](const QString& partNo) {
        onlinePanel_->ShowQuickDatasheet(partNo);
        return onlinePanel_->QuickDatasheetRows();
    };
    state_.Hooks.Actions[QuickCommand::PartsListCopyAll] = [this] { partListForm_->PartsListCopyAllClick(); };
    state_.Hooks.Actions[QuickCommand::PartsListExcel] = [this] { partListForm_->ExcelRunClick(); };

    state_.Hooks.Actions[QuickCommand::PartsListDeleteAll] = [this] { partListForm_->DelAllClick(); };
    ConnectPartsListRuns();
    // QuickAdd: the quick actions preset its columns; its ident codes go to the material
    // information on the road the offline switch chooses.
    state_.Hooks.Actions[QuickCommand::QuickAddPartNo] = [this] { partListForm_->RunQuickAdd(TQuickAddPreset::PartNo); };
    state_.Hooks.Actions[QuickCommand::QuickAddType] = [this] { partListForm_->RunQuickAdd(TQuickAddPreset::Type); };
    state_.Hooks.Actions[QuickCommand::QuickAddPartNoType] = [this] {
        partListForm_->RunQuickAdd(TQuickAddPreset::PartNoType);
    };
    state_.Hooks.PartsList.MaterialInfo = [this](const QString& id1, const QString& id2, bool* unanswered) {
        const bool offline = state_.Hooks.Search.OfflineSelected && state_.Hooks.Search.OfflineSelected();
        return searchPanel_->RequestMaterialInfo(QString(), id1, id2, offline, unanswered);
    };
    languageHooks_.RefreshPartsListCaptions = [this] { RefreshPartsListCaptions(); };
    languageHooks_.ApplyLanguageToOtherForms = [this] { ApplyPartsListLanguage(); };
    languageHooks_.SetPartsListDirection = [this](bool leftToRight) {
        if (partListForm_->isVisible())
            partListForm_->setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    };
}

// The list-wide online actions and comparisons of the parts-list window reach the main window's
// services through these hooks; F-key actions 15, 16 (datasheets) and 23 run them.
void TMainForm::ConnectPartsListRuns() {
    TPartsListHooks& hooks = state_.Hooks.PartsList;
    hooks.RunEplanPortalHelper = [this](const QString& method, const QString& partsList) {
        RunEplanPortalHelper(method, method == QLatin1String("GetDXF"), partsList);
    };
    hooks.RunCADCompare = [this](const QString& a, const QString& b) { onlinePanel_->RunCADCompare(a, b); };
    hooks.CadCompareOffered = [this] {
        const QString program =
            state_.Hooks.Details.CadAssistantProgram ? state_.Hooks.Details.CadAssistantProgram() : QString();
        return !program.isEmpty();
    };
    hooks.HandOverBasketLines = [this](const QString& description, const QList<TBasketLine>& lines) {
        onlinePanel_->HandOverLines(description, lines);
    };
    hooks.DeliveryDateText = [this](const TDeliveryDateQuery& query, bool skipPrice) {
        return onlinePanel_->GetDeliveryDateText(query, skipPrice);
    };
    hooks.DeliveryDateFields = [this] {
        TDeliveryDateFields fields;
        if (const auto* zoom = findChild<QSlider*>(QStringLiteral("TrackBarZoom")))
            fields.ZoomPosition = zoom->value();
        fields.CustNoShown = custNoAction_ && custNoAction_->isVisible();
        fields.CountryShown = editCountryAction_ && editCountryAction_->isVisible();
        return fields;
    };
    hooks.OfflineConfigurator = [this]() -> TOfflineConfiguratorServer* {
        return OfflineSelected() ? &OfflineConfigurator() : nullptr;
    };
    TListRuns* runs = partListForm_->Runs();
    state_.Hooks.Actions[QuickCommand::PartsListDeliveryDate] = [runs] { runs->ButtonDeliveryDatePartsListClick(); };
    state_.Hooks.Actions[QuickCommand::PartsListMassDownload] = [runs] { runs->MassDownloadClick(1); };
    state_.Hooks.Actions[QuickCommand::PartsListBasket] = [runs] { runs->BtnAddPartslistToOnlineBasketClick(); };
}

// The insert and replace buttons while the current list has exactly one selected line; those
// of several result rows while several are selected.
void TMainForm::UpdatePartsListButtons() {
    // The buttons stand on tool bars: their actions are switched.
    const auto show = [](QToolButton* b, bool visible) { ShowOnToolBar(b, visible); };
    const bool oneLine = partListForm_->SelectedCount() == 1;
    const bool severalRows = shown_.Selection().selectedRows().size() > 1;
    for (QToolButton* b : insertButtons_)
        show(b, oneLine);
    show(multiButtons_[0], severalRows);
    show(multiButtons_[1], severalRows && oneLine);
    show(multiButtons_[2], severalRows && oneLine);
}

QString TMainForm::PartsListButtonHint(TPartsListButton button) const {
    auto text = [this](int entry, const QString& english) { return state_.ProgramStringOr(entry, english); };
    TPartsListHintWords words;
    words.AddToPartsList = text(135, words.AddToPartsList);
    words.Insert = text(251, words.Insert);
    words.Replace = text(249, words.Replace);
    words.With = text(250, words.With);
    words.After = text(252, words.After);
    words.InPartsList = text(253, words.InPartsList);
    words.Above = text(255, words.Above);
    TPartsListHintInputs inputs;
    inputs.TabName = partListForm_->TabName(partListForm_->CurrentListNumber());
    inputs.Product = HintTriple(state_.Details.LabelPartNo, shown_.EditID1(), state_.Details.LabelDESCRIPTION);
    if (const PartsListLine* line = partListForm_->SingleSelectedLine())
        inputs.Line = HintTriple(line->Column(PLC::ColPartNo), line->Column(PLC::ColID1),
                                 line->Column(PLC::ColDesignation));
    QModelIndexList indexes = shown_.Selection().selectedRows();
    std::sort(indexes.begin(), indexes.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<TSelectedRowText> rows;
    for (const QModelIndex& index : indexes)
        if (const TProductNode* node = state_.ListModel.Node(index))
            rows.append({node->Data.IsGroupRow, node->Data.PartNo, node->Data.TypeCode, node->Data.Designation});
    inputs.Selected = SelectedRowsHint(rows);
    return zembrix::PartsListButtonHint(button, words, inputs);
}

TPartListForm* TMainForm::PartListForm() const {
    return partListForm_;
}

void TMainForm::CreatePartsListDocking() {
    TPartsListDockingParts parts;
    parts.MainWindow = this;
    parts.Form = partListForm_;
    parts.PanelPartsList = panelPartsList_;
    parts.SplitterPartsList = splitterPartsList_;
    parts.ShowPartslist = showPartslist_;
    parts.ShowHidePartsListWindow = ToolBarActionOf(showPartslist_);
    if (parts.ShowHidePartsListWindow)
        parts.ShowHidePartsListWindow->setObjectName(QStringLiteral("ShowHidePartsListWindow"));
    parts.Placement = [this]() -> std::optional<PartsListPlacement> {
        if (!settings_)
            return std::nullopt;
        return settings_->Values().Placement;
    };
    parts.ChoosePlacement = [this](PartsListPlacement placement) {
        TSettingsValues values = settings_->Values();
        values.Placement = placement;
        settings_->ShowValues(values);
        WriteSettingsValues(*state_.Settings, values);
    };
    parts.AlignCADPreviewWindow = [this] { AlignCADPreviewWindow(); };
    partsListDocking_ = new TPartsListDocking(state_, parts, this);
    TPartsListHooks& hooks = state_.Hooks.PartsList;
    hooks.ApplyPartsListAlignment = [this] { ApplyPartsListAlignment(); };
    // The stored place also serves the integrated window: it floats there when taken out.
    hooks.PlacementNone = [this] {
        const PartsListPlacement placement = partsListDocking_->CurrentPlacement();
        return placement == PartsListPlacement::None || placement == PartsListPlacement::Integrated;
    };
    hooks.IntegratedRoomAtLeast = [this](int height) { return partsListDocking_->IntegratedRoomAtLeast(height); };
    state_.Hooks.FormResize = [this, before = state_.Hooks.FormResize] {
        if (before)
            before();
        partsListDocking_->FormResize();
    };
}

void TMainForm::ApplyPartsListAlignment() {
    partsListDocking_->ApplyPartsListAlignment();
}

void TMainForm::PositionPartsListWindow() {
    partsListDocking_->PositionPartsListWindow();
}

void TMainForm::ShowPartslistClick() {
    partsListDocking_->ShowPartslistClick();
}

void TMainForm::RefreshPartsListCaptions() {
    partListForm_->RefreshPartsListCaptions();
}

void TMainForm::ApplyPartsListLanguage() {
    TOtherFormsInput input;
    input.ProgramString = [this](int i) { return state_.ProgramString(i); };
    input.Main = &state_.Language.Captions;
    input.IsInternalUser = state_.IsInternalUser();
    auto shown = [this](const char* item) {
        const QAction* action = findChild<QAction*>(QString::fromLatin1(item));
        return !action || action->isVisible();
    };
    input.FirefoxShown = shown("FFSearch");
    input.ChromeShown = shown("CHSearch");
    input.EdgeShown = shown("EDSearch");
    for (int n = 0; n < 9; ++n)
        input.AddInfoCaptions[size_t(n)] =
            state_.ListModel.headerData(ColAddInfo1 + n, Qt::Horizontal).toString();
    input.CustomerKeyCaption = state_.Customer.SearchKeyFile.Legend;
    input.CurrentColumns = partListForm_->ColumnCaptions();
    const TOtherFormsCaptions captions = BuildOtherFormsCaptions(input);
    partListForm_->ApplyOtherFormsCaptions(captions, [this](const QString& partNo) {
        return RowDesignations(partNo);
    });
    // The search-key dialog's examples.
    for (const TFormText& t : captions.Of(TOtherForm::SearchKeyForm))
        if (auto* label = addSearchKeyForm_ ? addSearchKeyForm_->findChild<QLabel*>(t.Control)
                                                       : nullptr;
            label && !t.Text.isEmpty())
            label->setText(t.Text);
    RefreshPartsListCaptions();
    partsListDocking_->ShowPlacementHint();
    partListForm_->ExportForm()->SetCaptions(ExportFormCaptions());
}

TExportFormCaptions TMainForm::ExportFormCaptions() const {
    TExportFormCaptions c;
    const PartsListCaptions& columns = partListForm_->ColumnCaptions();
    const TAddInfoTable& addInfo = state_.Customer.AddInfo;
    for (int id = 0; id < ExportColumnCount; ++id) {
        const int a = id == PLC::ColAddInfo ? 1 : id == PLC::ColAddInfo2 ? 2 : id >= PLC::ColAddInfo3 ? id - 10 : 0;
        if (a > 0)
            c.ColumnCaptions[id] = addInfo.Columns[a - 1].Shown ? addInfo.Columns[a - 1].Caption : QString();
        else if (id == PLC::ColCustPartNo)
            c.ColumnCaptions[id] = state_.Customer.SearchKeyFile.Legend;
        else
            c.ColumnCaptions[id] = columns[id];
    }
    c.ColumnCaptions[PLC::ColID1] = QStringLiteral("ID1");
    c.ColumnCaptions[PLC::ColID2] = QStringLiteral("ID2");
    const MainCaptions& m = state_.Language.Captions;
    auto text = [this](int entry, const QString& fallback) {
        const QString s = state_.ProgramString(entry);
        return s.isEmpty() ? fallback : s;
    };
    auto orDefault = [](const QString& s, const QString& fallback) { return s.isEmpty() ? fallback : s; };
    c.PhotoCaption = orDefault(m.Text(QStringLiteral("LabelPhoto")), c.PhotoCaption);
    c.DrawingCaption = orDefault(m.Text(QStringLiteral("LabelDrawing")), c.DrawingCaption);
    c.SymbolCaption = orDefault(m.Text(QStringLiteral("LabelSymbol")), c.SymbolCaption);
    const QString links[ExportLinkKindCount] = {
        orDefault(m.DocumentationCaption, QStringLiteral("Documentation")) + u'*',
        orDefault(m.ManualCaption, QStringLiteral("Manual")) + u'*',
        orDefault(m.DatasheetCaption, QStringLiteral("Datasheet")) + u'*',
        orDefault(m.AccessoriesCaption, QStringLiteral("Accessories")) + u'*',
        orDefault(m.CadCaption, QStringLiteral("CAD")) + QStringLiteral("/Eplan"),
        c.PhotoCaption,
        c.SymbolCaption,
        c.DrawingCaption,
        orDefault(m.SparePartsCaption, QStringLiteral("Spare parts")) + u'*',
        orDefault(m.BasketCaption, QStringLiteral("Add to Online Basket")),
        QStringLiteral("EPLAN Data Portal"),
        orDefault(m.RelDatasheetCaption, QStringLiteral("Reliability datasheet")) + u'*'};
    std::copy(std::begin(links), std::end(links), c.LinkCaptions.begin());
    c.TypeCaption = state_.ListModel.headerData(ColType, Qt::Horizontal).toString();
    c.PartNoCaption = state_.ListModel.headerData(ColPartNo, Qt::Horizontal).toString();
    c.CopyCaption = orDefault(m.CopyCaption, c.CopyCaption);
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

std::optional<TRowDesignations> TMainForm::RowDesignations(const QString& partNo) const {
    const TProductNodeData* row = state_.Products.FindProductByPartNo(partNo);
    if (!row)
        return std::nullopt;
    TRowDesignations designations;
    designations.Current = row->Designation;
    const TCatalogue& catalogue = state_.Catalogue;
    const bool translated = row->IsOutdatedProduct() || (!row->GroupId.isEmpty() && !row->IsAdditionalProduct());
    if (translated)
        for (int block = 1; block <= 31; ++block)
            designations.AnyLanguage << (row->IsOutdatedProduct()
                                             ? catalogue.TranslateOutdatedDesignation(row->EnglishDesignation, block)
                                             : catalogue.Designation(row->GroupId, block));
    designations.AnyLanguage << row->Designation;
    return designations;
}

// ==== Adding ==================================================================================

void TMainForm::AddProductsToPartsList(int listNo, bool insertAfter, bool insertBefore) {
    const TAddPlacement placement = insertAfter    ? TAddPlacement::InsertAfter
                                    : insertBefore ? TAddPlacement::InsertBefore
                                                   : TAddPlacement::Append;
    partListForm_->AddLines(listNo, LinesOfSelectedRows(state_, shown_), placement);
}

void TMainForm::Add2PartslistClick() {
    AddProductsToPartsList(partListForm_->CurrentListNumber(), false, false);
    searchPanel_->FocusSearchField();
}

void TMainForm::BtnInsertAfterInPartslistClick() {
    AddProductsToPartsList(partListForm_->CurrentListNumber(), true, false);
}

void TMainForm::BtnInsertBeforeInPartslistClick() {
    AddProductsToPartsList(partListForm_->CurrentListNumber(), false, true);
}

void TMainForm::BtnExchangeInPartslistClick() {
    if (!partListForm_->SingleSelectedLine())
        return;
    if (const std::optional<PartsListLine> line = ExchangeLineOfShownRow(state_, shown_))
        partListForm_->ReplaceSelectedLine(*line);
}

void TMainForm::DelAllPLClick(int listNumber) {
    partListForm_->DelAllPLClick(listNumber);
}

// ==== A selected line's product ===============================================================

void TMainForm::PartsListLineSelected(const PartsListLine& line) {
    shown_.ClearSelection();
    const QString id1 = line.Column(PLC::ColID1);
    const QString id2 = line.Column(PLC::ColID2);
    bool found = false;
    if (!id2.isEmpty()) {
        found = ResolveIdentCodes(id1 + u'|' + id2);
    } else if (IsOrderId(id1)) {
        if (state_.Hooks.Search.ShowOrderIdButton)
            state_.Hooks.Search.ShowOrderIdButton(id1);
        shown_.SetEditID1(line.Column(PLC::ColPartNo));
        ProcessSearchInput(false);
        found = true;
    } else {
        found = ResolveIdentCodes(id1) || SearchProduct(id1, true, false) ||
                SearchProduct(line.Column(PLC::ColType), false, false);
    }
    if (found) {
        shown_.SetEditX(line.Column(PLC::ColStroke));
        shown_.SetEditID1(id1);
        shown_.SetEditID2(id2);
        ShowProductDetails(true);
    }
}

// ==== Working state ===========================================================================

void TMainForm::RestoreSessionState() {
    if (!restorePending_)
        return;
    // Left of the main window, top-aligned with it, then kept on a screen.
    const QPoint fallback(geometry().left() - 500 - (frameGeometry().width() - geometry().width()) / 2,
                          geometry().top());
    const TAddInfoTable& addInfo = state_.Customer.AddInfo;
    partListForm_->RestoreSessionState(fallback, [&addInfo](const QString& partNo, int column) {
        return addInfo.GetAddInfoValue(partNo, column);
    });
    const QScreen* screen = QGuiApplication::screenAt(partListForm_->pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        partListForm_->setGeometry(
            FitIntoWorkArea(partListForm_->geometry(), QMargins(), screen->availableGeometry()));
    ApplyPartsListLanguage();
    // The export choices, with the entries of columns not loaded left unchecked.
    const TExportFormCaptions captions = ExportFormCaptions();
    std::array<bool, ExportColumnCount> enabled{};
    for (int id = 0; id < ExportColumnCount; ++id)
        enabled[id] = !captions.ColumnCaptions[id].isEmpty();
    partListForm_->ExportForm()->SetOptions(ReadExportOptions(*state_.Settings, enabled));
}

void TMainForm::ShowPartsListAtStart() {
    partsListDocking_->ShowAtStart(ReadSetting(*state_.Settings, Setting::Show_ClipBoard));
}

void TMainForm::SavePartsLists() {
    partListForm_->SavePartsLists();
    WriteExportOptions(*state_.Settings, partListForm_->ExportForm()->Options());
    WriteSetting(*state_.Settings, Setting::Show_ClipBoard, partListForm_->isVisible());
}

// ==== Dropped files ===========================================================================

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    partListForm_->DropFiles(DroppedLocalFiles(*event));
}

} // namespace zembrix
