// The parts-list window's exports: "Copy all items" (HTML and TAB text on the clipboard, to a
// new document or mail) and the workbook of the chosen lists. The dialog gives the choices,
// core/partslist builds the results, the window hands them on and reports.
#include "core/catalogue/product_search.h"
#include "core/catalogue/result_list_rules.h"
#include "core/details/clipboard_texts.h"
#include "core/partslist/export_link_captions.h"
#include "core/partslist/parts_list_html_export.h"
#include "core/partslist/parts_list_workbook.h"
#include "core/platform/launcher.h"
#include "core/platform/office_bridge.h"
#include "core/platform/wait_cursor.h"
#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "gui/controls/error_report.h"
#include "gui/controls/smart_tabs.h"
#include "gui/partslist/export_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"

#include <QKeyEvent>

namespace zembrix {

namespace {

TPartsListExportContext ExportContextOf(ProgramState& state, const PartsListCaptions& columnCaptions) {
    TPartsListExportContext c;
    c.Links.Language = state.Language.Fields;
    c.Links.CampaignInfo = state.CampaignInfo;
    c.Links.Services = state.Services();
    c.Links.Products = &state.Products;
    c.Links.Catalogue = &state.Catalogue;
    c.AddInfo = &state.Customer.AddInfo;
    const SettingsStore& store = *state.Settings;
    c.Shop = TShopChoice{ReadSetting(store, Setting::UseOLS), ReadSetting(store, Setting::UseOSP),
                         ReadSetting(store, Setting::UseCPQ)};
    c.ColumnCaptions = columnCaptions;
    const MainCaptions& m = state.Language.Captions;
    auto orDefault = [](const QString& text, const char* fallback) {
        return text.isEmpty() ? QString::fromUtf8(fallback) : text;
    };
    const TExportLinkCaptions links = ExportLinkCaptions(m);
    c.PhotoCaption = links.Photo;
    c.DrawingCaption = links.Drawing;
    c.SymbolCaption = links.Symbol;
    c.LinksCaption = orDefault(m.LnkLabelAccessories, "Links");
    c.BasketCaption = links.Display[int(TExportLinkKind::Basket)];
    c.QuickDataCaption = orDefault(state.ProgramString(184), "data sheet values");
    c.LinkDisplayTexts = links.Display;
    c.LinkCaptions = links.Captions;
    c.QuickDatasheet = state.Hooks.PartsList.QuickDatasheet;
    return c;
}

// Takes the copy key from a list before the list copies its current cell.
class CopyKeyFilter : public QObject {
public:
    CopyKeyFilter(TPartListForm* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Copy))
            return false;
        auto* view = qobject_cast<TListView*>(watched);
        if (view && view->FEditing())
            return false; // the cell editor copies its text
        event->accept();
        if (event->type() == QEvent::KeyPress)
            form_->PartsListCopyAllClick();
        return true;
    }

private:
    TPartListForm* form_;
};

} // namespace

void TPartListForm::InstallExportKeys() {
    auto* filter = new CopyKeyFilter(this);
    for (TListView* view : views_)
        view->installEventFilter(filter);
}

TExportForm* TPartListForm::ExportForm() {
    if (!exportForm_) {
        exportForm_ = new TExportForm(this);
        exportForm_->setWindowFlag(Qt::Window);
    }
    return exportForm_;
}

void TPartListForm::PartsListCopyAllClick() {
    ExportItemsAsHtml();
}

void TPartListForm::ExportItemsAsHtml() {
    const PartsListContent& list = CurrentList();
    if (list.lines.isEmpty())
        return;
    TExportForm* form = ExportForm();
    form->AdaptForCopyAll(int(list.lines.size()), CurrentView()->SelectedCount(), frameGeometry());
    const int result = form->exec();
    if (result != TExportForm::ResultOK && result != TExportForm::ResultWord && result != TExportForm::ResultOutlook)
        return;
    const TExportOptions options = form->Options();
    RunReported(this, [&] {
        TPartsListHtmlExport e;
        {
            WaitCursor wait;
            e = zembrix::ExportItemsAsHtml(list, CurrentView()->SelectedFlags(), TabName(CurrentListNumber()), options,
                                           ExportContextOf(state_, captions_));
        }
        state_.ClipHtml = e.Html;
        state_.ClipText = e.Text;
        state_.Clipboard.PutOnClipboard(e.Text, e.Html);
        if (result == TExportForm::ResultWord)
            state_.Office().OpenDocument(OfficeDocumentHtml(e.Text, e.Html));
        else if (result == TExportForm::ResultOutlook)
            state_.Office().OpenMailDraft(e.Subject, e.Html);
    });
}

void TPartListForm::ExcelRunClick() {
    TExportForm* form = ExportForm();
    std::array<QString, ExportListCount> tabs;
    for (int n = 1; n <= PartsListCount; ++n)
        tabs[n - 1] = captionTexts_.TabTexts[n - 1].isEmpty() ? TabName(n) : captionTexts_.TabTexts[n - 1];
    form->AdaptForWorkbook(tabs, CurrentListNumber() - 1, frameGeometry());
    if (form->exec() != TExportForm::ResultOK)
        return;
    const TExportOptions options = form->Options();
    std::vector<TWorkbookList> lists;
    for (int n = 1; n <= PartsListCount; ++n)
        if (options.PartsLists[n - 1])
            lists.push_back({n, TabName(n), &lists_.lists[n - 1]});

    TWorkbookContext c;
    c.Export = ExportContextOf(state_, captions_);
    c.PartsListLabel = partsListLabel_;
    c.TypeHeader = state_.ListModel.headerData(ColType, Qt::Horizontal).toString();
    c.PartNoHeader = state_.ListModel.headerData(ColPartNo, Qt::Horizontal).toString();
    c.LanguageItem = state_.ProgramString(0);
    c.DataFolder = state_.Folders.DataFolder;
    c.FindNodeByPartNoOrType = [this](const QString& text) -> const TProductNodeData* {
        const TProductNode* node = zembrix::FindNodeByPartNoOrType(state_.SearchIndex(), text);
        return node ? &node->Data : nullptr;
    };
    c.Pictures = state_.Hooks.PartsList.ExportPictures;
    TWorkbookResult result;
    {
        WaitCursor wait;
        result = ExportWorkbook(lists, options, c, state_.System.TempFolder());
    }
    for (const QString& note : result.Notes)
        ReportWarning(this,
                      note == WorkbookLongListNote() ? QStringLiteral("Excel export will be slow")
                                                     : QStringLiteral("Excel export"),
                      note);
    if (!result.Path.isEmpty() && !state_.Launch->OpenFile(result.Path))
        ReportWarning(this, QStringLiteral("Excel export"),
                      QStringLiteral("Cannot start Microsoft Excel\r\n") + result.Path);
    if (!result.Error.isEmpty())
        ReportWarning(this, QStringLiteral("Excel export"), result.Error);
}

} // namespace zembrix
