// The main window's customer data: the loaders of the first activation, the customer-key panel
// and its dialog, the accessories of an expanded row, the scrambling commands and the search
// history.
#include "gui/main/dealer_edition_panel.h"
#include "gui/main/main_form.h"

#include "core/catalogue/ident_codes.h"
#include "core/controls/link_target.h"
#include "core/customer/accessories.h"
#include "core/customer/embedded_columns.h"
#include "core/platform/wait_cursor.h"
#include "core/services/exchange_guard.h"
#include "core/services/url_coding.h"
#include "core/settings/value_table.h"
#include "gui/controls/error_report.h"
#include "gui/controls/glass_button.h"
#include "gui/controls/popup_menu.h"
#include "gui/controls/worker_run.h"
#include "gui/customer/customer_key_panel.h"
#include "gui/customer/scramble_commands.h"
#include "gui/customer/search_history_panel.h"
#include "gui/customer/search_key_dialog.h"
#include "gui/details/detail_panel.h"
#include "gui/details/link_hand_over.h"
#include "gui/resultlist/result_list_panel.h"
#include "gui/search/search_panel.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QProgressDialog>
#include <atomic>

namespace zembrix {

void TMainForm::CreateCustomerControls() {
    // Above the lists, below the search field: the history button and the customer-key panel.
    customerBar_ = new QWidget(panelTop_);
    customerBar_->setObjectName(QStringLiteral("PanelCustomer"));
    auto* bar = new QHBoxLayout(customerBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    historyPanel_ = new SearchHistoryPanel(state_, this, customerBar_);
    customerKeyPanel_ = new CustomerKeyPanel(customerBar_);
    bar->addWidget(historyPanel_);
    bar->addWidget(customerKeyPanel_, 1);
    customerKeyPanel_->TakeFilterButton(resultListPanel_->FilterControls().BtnFilterByAddSearchKey);
    if (auto* top = qobject_cast<QBoxLayout*>(panelTop_->layout()))
        top->insertWidget(1, customerBar_);

    connect(historyPanel_, &SearchHistoryPanel::TimerElapsed, this, &TMainForm::TimerHistoryTimer);
    connect(historyPanel_, &SearchHistoryPanel::HistoryEntryChosen, this, &TMainForm::HistoryItemClick);
    scrambleCommands_ = new ScrambleCommands(this);

    addSearchKeyForm_ = new TAdd2AdditionalSearchKeyForm(this);
    RegisterCaptionForm(QStringLiteral("TAdd2AdditionalSearchKeyForm"), addSearchKeyForm_);
    connect(addSearchKeyForm_, &TAdd2AdditionalSearchKeyForm::TestUrlRequested, this,
            [this](const QString& link) {
                linkHandOver_->OpenLinkInBrowser(ExpandExeDir(link, state_.System.ProgramFolder()));
            });
    connect(customerKeyPanel_, &CustomerKeyPanel::KeyChosen, this, &TMainForm::CustNoCBChange);
    // The combo shows the key the details accepted for the shown product, in the legend's
    // colour; with none it shows the legend in white.
    connect(detailPanel_, &DetailPanel::DetailsShown, this, [this] {
        DetailPanelState& details = state_.Details;
        if (!details.KeyChoiceChanged)
            return;
        details.KeyChoiceChanged = false;
        customerKeyPanel_->ShowKeyChoice(details.KeyChoice.ItemIndex, ColorFromBgr(details.KeyChoice.Colour));
    });
    connect(customerKeyPanel_, &CustomerKeyPanel::DocumentationRequested, this,
            &TMainForm::BtnAdditionalSearchDocumentationClick);
    connect(customerKeyPanel_, &CustomerKeyPanel::AddKeyRequested, this,
            &TMainForm::BtnAddToAddSearchKeyClick);
    connect(customerKeyPanel_, &CustomerKeyPanel::CopyLinkRequested, this, &TMainForm::Copy_AdditionalSearchLinkClick);
    customerKeyPanel_->SetCopyLinkCaption(state_.Language.Captions.Text(QStringLiteral("Copy_AdditionalSearchLink")));

    state_.Hooks.Search.RestartHistoryTimer = [this] { RestartHistoryTimer(); };
    state_.Hooks.ProductListExpanding = [this](TProductNode* node) { ProductListExpanding(node); };
}

TCustomerSources TMainForm::CustomerSources() const {
    TCustomerSources sources;
    sources.DataFolder = state_.Folders.DataFolder;
    sources.Today = QDate::currentDate();
    sources.Codes.UserCode = quint16(state_.Identity.UserCode);
    sources.Codes.DomainCode = quint16(state_.Identity.DomainCode);
    sources.Codes.IsInternalUser = state_.Identity.IsInternalUser;
    sources.Resource = EmbeddedCustomerResource;
    if (dealerPanel_) {
        sources.Codes.DealerEdition = dealerPanel_->Edition().Active();
        sources.Codes.DealerKey = dealerPanel_->Edition().Key;
    }
    return sources;
}

void TMainForm::ShowCustomerMessages(const TLoadMessages& messages) {
    // Above the stay-on-top splash, so no notice hides behind it.
    for (const TExpiryNotice& notice : messages.Notices)
        ReportInformation(this, notice.Title, QString(notice.Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                          true);
    for (const QString& error : messages.Errors)
        ReportError(this, error);
}

void TMainForm::ReadCustomerFiles(const TCustomerSources& sources, TLoadMessages& messages) {
    const CommandLineSwitches& switches = state_.Identity.Switches;
    TCustomerData& customer = state_.Customer;
    LoadCustomerFiles(customer, sources, switches.NoAdditionalInformation, switches.SkipAdditionalInformation,
                      messages);
    customer.CustomerNumbers = ReadCustomerNumberLines(sources.DataFolder, &messages.Errors);
}

void TMainForm::ShowCustomerFiles(const TLoadMessages& messages) {
    const TCustomerData& customer = state_.Customer;
    // In fast-type mode the products of keys with two ident codes take both in the search field.
    if (!customer.SearchKeyFile.TwoLinePartNos.isEmpty())
        state_.Catalogue.TwoLineIdentCodes = TCatalogueColumn(state_.Catalogue.TwoLineIdentCodes.Lines() +
                                                              customer.SearchKeyFile.TwoLinePartNos);
    if (customer.SearchKeyFile.Loaded)
        customerKeyPanel_->ShowKeys(customer.SearchKeyFile, customer.AddSearchKeys.Keys());
    ShowCustomerMessages(messages);
}

// ==== Search history ==========================================================================

void TMainForm::RestartHistoryTimer() {
    historyPanel_->RestartHistoryTimer();
}

void TMainForm::TimerHistoryTimer() {
    THistoryShown shown;
    // The product the details show: a shift- or Ctrl-click moves the focus to another row
    // without showing it. An accessory row shown is a product as any other; a group row is
    // never shown.
    if (const TProductNode* row = shown_.ShownRow(); row && !row->Data.IsGroupRow) {
        const TResultListState& list = state_.ListModel.State();
        shown.PartNo = GetDisplayPartNo(row->Data, list.AddProductGroupCaptions, list.CustomerKeys);
        shown.TypeCode = row->Data.TypeCode;
    }
    shown.EditID1 = shown_.EditID1();
    shown.EditID2 = searchPanel_->GetEditID2IfVisible(QString());
    shown.EditID2Visible = !shown.EditID2.isEmpty();
    historyPanel_->TimerHistoryTimer(shown);
}

void TMainForm::RebuildHistoryMenu() {
    historyPanel_->RebuildHistoryMenu();
}
TPopupMenu* TMainForm::PopupMenuHistory() const {
    return historyPanel_->PopupMenuHistory();
}
QTimer* TMainForm::TimerHistory() const {
    return historyPanel_->TimerHistory();
}

void TMainForm::HistoryItemClick(int entry) {
    historyPanel_->EntryChosen();
    const TCustomerData& customer = state_.Customer;
    if (entry < 0 || entry >= customer.HistoryList.Count())
        return;
    const THistoryItem item = customer.HistoryList.Items()[size_t(entry)];
    // An entry kept without ident code 1 is searched by its part number.
    const QString ident1 = item.Ident1.isEmpty() ? item.PartNo : item.Ident1;
    shown_.SetEditID1(ident1);
    shown_.SetEditID2(item.Ident2);
    // What was typed may have been the beginning of the product's part number or type, which
    // only the search field looks for: the entry's part number then finds the product.
    if (!SearchProduct(ident1, true, true) && !ResolveIdentCodes(ident1 + u';' + item.Ident2) &&
        ident1 != item.PartNo)
        SearchProduct(item.PartNo, true, true);
    if (TProductNode* focused = shown_.FocusedRow())
        shown_.Select(focused, false);
    LeaveMultiSelection();
}

// ==== Accessories =============================================================================

void TMainForm::ProductListExpanding(TProductNode* node) {
    if (!node || node->Data.IsGroupRow)
        return;
    // The details show the article that is expanded.
    if (node != shown_.FocusedRow()) {
        shown_.ClearSelection();
        shown_.Select(node, false);
        ProductListClick();
    }
    if (node->Data.AccessoryLinks.isEmpty())
        return;
    const WaitCursor wait;
    if (!sparePartsTransport_)
        sparePartsTransport_ = std::make_unique<HttpClient>(kSearchTimeouts);
    TExpansionInputs inputs;
    inputs.Catalogue = &state_.Catalogue;
    inputs.CaptionColumn = state_.CatalogueInputs().CaptionColumn;
    inputs.Products = &state_.Products;
    inputs.Keys = &state_.Customer.AddSearchKeys.Keys();
    inputs.Transport = sparePartsTransport_.get();
    inputs.WebBase = state_.Language.Fields.WebBase;
    inputs.UserAgent = state_.UserAgentText;
    inputs.UrlEncode = [](const QString& text) { return UrlEncode(text); };
    inputs.EditID1 = shown_.EditID1();
    inputs.EditID2 = searchPanel_->GetEditID2IfVisible(QString());
    inputs.EditID2Visible = !inputs.EditID2.isEmpty();
    inputs.SparePartsCaption = state_.ProgramString(24);
    state_.ListModel.ReplaceChildren(node, BuildAccessoryChildren(node->Data, inputs));
}

// ==== Customer search keys ====================================================================

void TMainForm::CustNoCBChange(int index) {
    const auto& keys = state_.Customer.AddSearchKeys.Keys();
    if (index < 0 || index >= int(keys.size()))
        return;
    const TAddSearchKey key = keys[size_t(index)];
    LeaveMultiSelection();
    if (SearchProduct(key.PartNo, false, true)) {
        shown_.SetEditID1(key.Ident1);
        shown_.SetEditID2(key.Ident2);
        shown_.SetEditX(GetStrokeFromTypeCode(key.Ident1));
        const TProductNode* focused = shown_.FocusedRow();
        // A configurable product is identified by the key's ident codes; a key without them
        // names the product itself, which stays shown.
        if (focused && focused->Data.Kind == u"F" && !key.Ident1.isEmpty()) {
            shown_.ClearSelection();
            if (!key.Ident2.isEmpty())
                ResolveIdentCodes(key.Ident1 + u'|' + key.Ident2);
            else
                SearchProduct(key.Ident1, false, true);
        }
        // The key chosen is the combo's item, which the details keep for a key of the row (and
        // which added and replaced lines take).
        state_.Details.KeyChoice.ItemIndex = index;
        state_.Details.KeyChoice.Text = key.CustomerKey;
        ShowProductDetails(true);
        return;
    }
    const TProductNode* focused = shown_.FocusedRow();
    shown_.SetEditID1(!key.Ident1.isEmpty() ? key.Ident1 : focused ? focused->Data.TypeCode : QString());
    ShowProductDetails(true);
    customerKeyPanel_->SelectKey(index);
}

void TMainForm::BtnAdditionalSearchDocumentationClick() {
    const int index = customerKeyPanel_->SelectedKey();
    const auto& keys = state_.Customer.AddSearchKeys.Keys();
    if (index < 0 || index >= int(keys.size()))
        return;
    const QString link = keys[size_t(index)].DocLink;
    if (!link.isEmpty())
        linkHandOver_->OpenLinkInBrowser(ExpandExeDir(link, state_.System.ProgramFolder()));
}

void TMainForm::Copy_AdditionalSearchLinkClick() {
    const int index = customerKeyPanel_->SelectedKey();
    const auto& keys = state_.Customer.AddSearchKeys.Keys();
    if (index < 0 || index >= int(keys.size()) || keys[size_t(index)].DocLink.isEmpty())
        return;
    QString link = keys[size_t(index)].DocLink;
    link.replace(QStringLiteral("%exedir%"), state_.System.ProgramFolder(), Qt::CaseInsensitive);
    CopyTextToClipboard(link, true);
}

std::vector<TWriteResult> TMainForm::WriteCustomerFiles(const std::vector<TCustomerFileWrite>& writes) {
    std::vector<TWriteResult> failures;
    qint64 bytes = 0;
    for (const TCustomerFileWrite& write : writes)
        bytes += QFileInfo(write.Path).size();
    std::vector<TWriteResult> results;
    if (bytes < CustomerFilesOnWorkerBytes) {
        // Small files are written in one go, on a worker as well: a busy disk holds each sync
        // for seconds. The window paints meanwhile and takes no command; guarded handlers wait.
        const ExchangeGuard::Hold heldBack;
        HeldWriteRunner(QStringLiteral("Saving the customer files…"), this)([&] {
            for (const TCustomerFileWrite& write : writes)
                results.push_back(write.Write());
        });
    } else {
        // Files of tens of thousands of lines take a while to read and write again: they are
        // written one after the other on a worker while an application-modal progress box
        // counts them and offers Cancel, which stops before the next file (a file is written
        // whole or not at all). Guarded handlers wait for the end; the box keeps the user's
        // commands from the row meanwhile.
        QProgressDialog progress(QString(), QStringLiteral("Cancel"), 0, int(writes.size()), this);
        ShowWorkerProgress(progress, QStringLiteral("ProgressCustomerFiles"));
        std::atomic<bool> cancelled = false;
        std::atomic<int> done = 0;
        const ExchangeGuard::Hold heldBack;
        RunOnWorkerThread(
            [&] {
                for (const TCustomerFileWrite& write : writes) {
                    if (cancelled)
                        break;
                    results.push_back(write.Write());
                    ++done;
                }
            },
            [&] {
                if (progress.wasCanceled())
                    cancelled = true;
                else
                    progress.setValue(done);
            });
    }
    for (size_t i = 0; i < results.size(); ++i) {
        if (results[i].Ok)
            writes[i].Saved();
        else
            failures.push_back(results[i]);
    }
    return failures;
}

void TMainForm::BtnAddToAddSearchKeyClick() {
    TProductNode* focused = shown_.FocusedRow();
    if (!focused || !focused->Data.IsProduct())
        return;
    TProductNodeData& row = focused->Data;
    TCustomerData& customer = state_.Customer;
    const auto& keys = customer.AddSearchKeys.Keys();
    const int selected = customerKeyPanel_->SelectedKey();
    const TAddSearchKey* key =
        selected >= 0 && selected < int(keys.size()) ? &keys[size_t(selected)] : nullptr;
    // A key changed before in this session: its line in the file is the one written then.
    if (key) {
        const auto saved = customer.SavedKeyEdits.find(size_t(selected));
        if (saved != customer.SavedKeyEdits.end())
            key = &saved->second;
    }
    const TResultListState& list = state_.ListModel.State();

    TSearchKeyDialogInputs in;
    in.SelectedKey = key;
    in.PartNo = row.PartNo;
    in.TypeCaption = row.TypeCode;
    in.EditID1 = shown_.EditID1();
    in.EditID2 = searchPanel_->GetEditID2IfVisible(QString());
    in.EditID2Visible = !in.EditID2.isEmpty();
    in.Configurable = row.Kind == u"F";
    in.Stroke = row.Kind == u"X";
    for (size_t n = 0; n < 4; ++n) {
        const TAddInfoColumn& column = customer.AddInfo.Columns[n];
        in.RowAddInfo[n] = row.AddInfo[n];
        in.AddInfoCaptions[n] = column.Caption;
        in.AddInfoShown[n] = column.Shown;
        in.AddInfoAllowEdit[n] = column.AllowEdit;
        in.AddInfoEmptyValue[n] = column.EmptyValue;
    }
    in.Legend = customer.SearchKeyFile.Legend;
    in.LegendColour = ColorFromBgr(customer.SearchKeyFile.BackColour);
    const MainCaptions& captions = state_.Language.Captions;
    in.AddCaption = captions.Text(QStringLiteral("TAdd2AdditionalSearchKeyForm.ButtonAdd"));
    in.OkCaption = captions.Text(QStringLiteral("TSettings.ButtonOK"));
    in.HintCaption = captions.Text(QStringLiteral("TSettings.LabelHint"));
    in.LinkCaption = captions.DocumentationCaption;
    in.StrokeCaption = captions.StrokeCaption;
    in.Column1Caption = state_.ListModel.HeaderCaption(ColType);
    in.Column2Caption = state_.ListModel.HeaderCaption(ColPartNo);
    for (size_t n = 0; n < 9; ++n) {
        const TProductFilterInfo& filter = list.ProductFilters[n];
        in.Filters[n] = {filter.Loaded,    filter.Caption,      filter.Hint,
                         filter.FontColor, row.InFilterList[n], filter.BackColor};
    }
    addSearchKeyForm_->Fill(in);
    if (addSearchKeyForm_->exec() != QDialog::Accepted)
        return;

    // Each write is its own step: what was saved before a failure stays saved.
    const QString folder = state_.Folders.DataFolder;
    const TSearchKeyEdit edit = addSearchKeyForm_->KeyEdit();
    const QString partNo = row.PartNo;
    std::vector<TCustomerFileWrite> writes;
    if (!edit.Key.isEmpty() && customer.SearchKeyFile.Loaded) {
        const QString path = DataFilePath(folder, customer.SearchKeyFile.FileName);
        const QString selectedKey = key ? key->CustomerKey : QString();
        writes.push_back({path,
                          [path, edit, selectedKey] { return WriteSearchKeyLine(path, edit, selectedKey); },
                          [&customer, key, selected, edit] {
                              if (key)
                                  customer.SavedKeyEdits[size_t(selected)] = SearchKeyOfEdit(edit);
                          }});
    }
    const std::array<bool, 9> checked = addSearchKeyForm_->FilterStates();
    for (size_t n = 0; n < 9; ++n) {
        const auto& filter = customer.ProductFilters[n];
        if (!filter || filter->FileName.isEmpty() || checked[n] == row.InFilterList[n])
            continue;
        const QString path = DataFilePath(folder, filter->FileName);
        const bool member = checked[n];
        writes.push_back({path,
                          [path, partNo, member] { return WriteFilterMembership(path, partNo, member); },
                          [&row, n, member] { row.InFilterList[n] = member; }});
    }
    // A column is written only when its edit was changed: an untouched one keeps its file as
    // it is (and its placeholder never becomes a value).
    const std::array<QString, 4> texts = addSearchKeyForm_->AddInfoTexts();
    const std::array<bool, 4> changed = addSearchKeyForm_->AddInfoChanged();
    for (size_t n = 0; n < 4; ++n) {
        TAddInfoColumn& column = customer.AddInfo.Columns[n];
        if (!changed[n] || !column.Shown || !column.AllowEdit || FindDataFile(folder, column.FileName).isEmpty())
            continue;
        const QString path = DataFilePath(folder, column.FileName);
        const QString text = texts[n];
        const TCustomerCodes codes = customer.Codes;
        writes.push_back(
            {path, [path, partNo, text, codes] { return WriteAddInfoValue(path, partNo, text, codes); },
             [&row, &column, n, partNo, text] {
                 row.AddInfo[n] = text;
                 // The table too: parts lists, copies and exports look the value up there.
                 TAddInfo& entry = column.Items[partNo.toCaseFolded()];
                 entry.PartNo = partNo;
                 entry.Value = text;
             }});
    }
    for (const TWriteResult& failed : WriteCustomerFiles(writes))
        ReportError(this, failed.Error);
    state_.ListModel.RefreshTexts();
    // The details panel and the window's title show the saved values at once.
    ShowProductDetails(true);
}

// ==== Scrambling commands =====================================================================

TPopupMenu* TMainForm::PopupMenuEncrypt() const {
    return scrambleCommands_->PopupMenuEncrypt();
}

} // namespace zembrix
