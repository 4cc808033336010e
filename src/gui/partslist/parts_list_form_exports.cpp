// The parts-list window's exports: "Copy all items" (HTML and TAB text on the clipboard, to a
// new document or mail) and the workbook of the chosen lists. The dialog gives the choices,
// core/partslist builds the results, the window hands them on and reports.
#include "core/catalogue/product_search.h"
#include "core/catalogue/result_list_rules.h"
#include "core/details/archive_documents.h"
#include "core/details/clipboard_texts.h"
#include "core/details/office_hand_over.h"
#include "core/partslist/export_link_captions.h"
#include "core/partslist/parts_list_html_export.h"
#include "core/partslist/parts_list_workbook.h"
#include "core/partslist/workbook_fetch.h"
#include "core/platform/file_writing.h"
#include "core/platform/launcher.h"
#include "core/platform/office_bridge.h"
#include "core/platform/wait_cursor.h"
#include "core/services/graphql_request.h"
#include "core/services/http_client.h"
#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "core/text/user_text.h"
#include "gui/controls/error_report.h"
#include "gui/controls/smart_tabs.h"
#include "gui/partslist/export_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <exception>
#include <optional>
#include <utility>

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
    c.Shop = ShopChoiceOf(state.Language.Shop);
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
        // The captions first: the choices' entries are named by them.
        if (exportCaptions_)
            exportForm_->SetCaptions(*std::exchange(exportCaptions_, nullptr));
        if (exportOptions_)
            exportForm_->SetOptions(*std::exchange(exportOptions_, std::nullopt));
    }
    return exportForm_;
}

void TPartListForm::SetExportCaptions(const TExportFormCaptions& captions) {
    if (exportForm_)
        exportForm_->SetCaptions(captions);
    else
        exportCaptions_ = std::make_unique<TExportFormCaptions>(captions);
}

void TPartListForm::SetExportOptions(const TExportOptions& options) {
    if (exportForm_)
        exportForm_->SetOptions(options);
    else
        exportOptions_ = options;
}

TExportOptions TPartListForm::ExportOptions() {
    // Choices given and never shown are answered as they were given.
    if (!exportForm_ && exportOptions_)
        return *exportOptions_;
    return ExportForm()->Options();
}

void TPartListForm::PartsListCopyAllClick() {
    ExportItemsAsHtml();
}

namespace {

// What a copy's time grows with, per line: its cells, each link of each language counted as one.
qsizetype CopyCellsPerLine(const TExportOptions& o) {
    qsizetype cells = 1 + (o.Photo ? 1 : 0) + (o.Drawing ? 1 : 0) + (o.Symbol ? 1 : 0);
    for (const TExportColumnEntry& e : o.Columns)
        cells += e.Checked ? 1 : 0;
    qsizetype languages = 1;
    for (const TExportLanguageChoice& language : o.Languages)
        languages += language.Checked ? 1 : 0;
    for (int k = 0; k < ExportLinkKindCount; ++k)
        cells += o.Links[k] ? (HasLanguageLinks(k) ? languages : 1) : 0;
    return cells;
}

} // namespace

void TPartListForm::ExportItemsAsHtml() {
    // A copy (its lines shared until they change): a worker may read it while the window serves,
    // where a language switch gives the lists lines with new designations and lets the old go.
    const PartsListContent list = CurrentList();
    if (list.lines.isEmpty())
        return;
    TExportForm* form = ExportForm();
    form->AdaptForCopyAll(int(list.lines.size()), CurrentView()->SelectedCount(), ShownPlace());
    const int result = form->exec();
    if (result != TExportForm::ResultOK && result != TExportForm::ResultWord && result != TExportForm::ResultOutlook)
        return;
    const TExportOptions options = form->Options();
    const QList<bool> selected = CurrentView()->SelectedFlags();
    const QString tabName = TabName(CurrentListNumber());
    const TOfficeTarget office = result == TExportForm::ResultWord      ? TOfficeTarget::Word
                                 : result == TExportForm::ResultOutlook ? TOfficeTarget::Outlook
                                                                        : TOfficeTarget::None;
    RunReported(this, [&] {
        TOfficeHandOver handOver;
        TPartsListExportContext c = ExportContextOf(state_, captions_);
        OfficeBridge bridge = state_.Office();
        // The table, the clipboard's document of it and the office file: the GUI thread then
        // only writes the clipboard and opens the file.
        const auto build = [&] {
            const TPartsListHtmlExport e = zembrix::ExportItemsAsHtml(list, selected, tabName, options, c);
            handOver = PrepareOfficeHandOver(bridge, office, e.Text, e.Html, e.Subject);
        };
        const int total = options.SelItemsOnly ? int(selected.count(true)) : int(list.lines.size());
        if (options.QuickData || total * CopyCellsPerLine(options) >= ExportOnWorkerCells) {
            // The export runs on a worker, as the workbook's does: the window paints, the run's
            // panel shows it (with the datasheet values, the lines asked) and takes Cancel.
            if (RefusedWhileRunning())
                return;
            TExportFetchGate gate;
            TExportDatasheets datasheets(state_.Hooks.PartsList.ExportDatasheetSource, gate, true);
            if (options.QuickData)
                c.QuickDatasheet = datasheets.Hook();
            bool done = false;
            std::exception_ptr failure; // reported once the run has ended
            {
                ListRunGuard::Run run = BeginListRun(CurrentListNumber(), form->windowTitle(), total);
                if (!run)
                    return;
                done = RunListWorkOnWorker(
                    run, datasheets.Asked(),
                    [&] {
                        try {
                            build();
                        } catch (...) {
                            failure = std::current_exception();
                        }
                    },
                    [&] { gate.Cancel(); });
            }
            if (options.QuickData)
                datasheets.ShowLast(); // a failing line leaves none shown
            if (!done) {
                DiscardOfficeHandOver(handOver);
                return;
            }
            if (failure)
                std::rethrow_exception(failure);
        } else {
            WaitCursor wait;
            build();
        }
        state_.ClipHtml = handOver.Clipboard.Html;
        state_.ClipText = handOver.Clipboard.Text;
        CompleteOfficeHandOver(handOver, state_.Clipboard, bridge);
    });
}

namespace {

// Runs `call` on the GUI thread for a worker and waits for its result; an exception it raises is
// raised again in the worker.
template <typename Call> auto OnGuiThread(QObject* context, Call call) {
    using Result = decltype(call());
    std::optional<Result> result;
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        context,
        [&] {
            try {
                result = call();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
    return result ? std::move(*result) : Result{};
}

} // namespace

QString TPartListForm::AskWorkbookFile() {
    QFileDialog dialog(this, OneLineTitle(ExcelRunHint()));
    dialog.setObjectName(QStringLiteral("SaveWorkbookDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Excel workbook (*.xlsx)"));
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    const QString folder = !state_.Folders.ExportPath.isEmpty() && QFileInfo(state_.Folders.ExportPath).isDir()
                               ? state_.Folders.ExportPath
                               : QDir::homePath();
    dialog.setDirectory(folder);
    dialog.selectFile(SanitizeFileName(TabName(CurrentListNumber())) + QStringLiteral(".xlsx"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TPartListForm::ExcelRunHint() const {
    const auto* excel = findChild<QToolButton*>(QStringLiteral("ExcelRun"));
    return excel ? excel->toolTip() : QStringLiteral("Excel Export");
}

void TPartListForm::ExcelRunClick() {
    if (RefusedWhileRunning())
        return;
    TExportForm* form = ExportForm();
    std::array<QString, ExportListCount> tabs;
    for (int n = 1; n <= PartsListCount; ++n)
        tabs[n - 1] = captionTexts_.TabTexts[n - 1].isEmpty() ? TabName(n) : captionTexts_.TabTexts[n - 1];
    form->AdaptForWorkbook(tabs, CurrentListNumber() - 1, ShownPlace());
    form->setWindowTitle(OneLineTitle(ExcelRunHint()));
    if (form->exec() != TExportForm::ResultOK)
        return;
    const TExportOptions options = form->Options();
    // Copies of the lists (their lines shared until they change): the worker reads them while the
    // window serves, where a language switch gives the lists lines with new designations and
    // lets the old go.
    std::vector<PartsListContent> held;
    held.reserve(PartsListCount); // the lists point into it
    std::vector<TWorkbookList> lists;
    for (int n = 1; n <= PartsListCount; ++n)
        if (options.PartsLists[n - 1]) {
            held.push_back(lists_.lists[n - 1]);
            lists.push_back({n, TabName(n), &held.back()});
        }
    const int total = WorkbookLineCount(lists, options);
    // Said before the file is asked for: no file of these lists can be written.
    if (const QString overflow = WorkbookSheetOverflow(lists, options); !overflow.isEmpty()) {
        ReportWarning(this, QStringLiteral("Excel export"), overflow);
        return;
    }
    const QString target = total > 0 ? AskWorkbookFile() : QString();
    if (total > 0 && target.isEmpty())
        return;

    // The fetches (pictures, datasheets) run on a worker; the window paints, shows the progress
    // and takes Cancel, and every list keeps its lines until the export ends.
    TExportFetchGate gate;
    HttpClient webClient(kSearchTimeouts);
    TGatedTransport web(webClient, gate);
    const QString userAgent = state_.UserAgentText;
    const TExportPictureSources sources = state_.Hooks.PartsList.ExportPictureSources;
    TExportDatasheets datasheets(state_.Hooks.PartsList.ExportDatasheetSource, gate,
                                options.QuickData || options.QuickDataSingleCell);

    TWorkbookContext c;
    c.Export = ExportContextOf(state_, captions_);
    c.Export.QuickDatasheet = datasheets.Hook();
    c.PartsListLabel = partsListLabel_;
    c.TypeHeader = state_.ListModel.headerData(ColType, Qt::Horizontal).toString();
    c.PartNoHeader = state_.ListModel.headerData(ColPartNo, Qt::Horizontal).toString();
    c.LanguageItem = state_.ProgramString(0);
    c.DataFolder = state_.Folders.DataFolder;
    c.FindNodeByPartNoOrType = [this](const QString& text) -> const TProductNodeData* {
        return OnGuiThread(this, [&]() -> const TProductNodeData* {
            const TProductNode* node = zembrix::FindNodeByPartNoOrType(state_.SearchIndex(), text);
            return node ? &node->Data : nullptr;
        });
    };
    const LocalArchive& archive = state_.Archives.Pic;
    TExportPictureMemo fetched; // read by the worker alone
    auto picture = [this, &gate, &web, &archive, &fetched, userAgent,
                    sources](ProductPicture kind, const TProductNodeData& row,
                             const QString& custPartNo) -> QByteArray {
        if (gate.Cancelled() || !sources.Choose)
            return {};
        const PictureChoice choice = OnGuiThread(this, [&] { return sources.Choose(kind, row, custPartNo); });
        return fetched.Picture(choice, [&]() -> QByteArray {
            if (choice.Origin == PictureOrigin::Web)
                return FetchPicture(choice, PictureSources{archive, web, userAgent, {}}).Bytes;
            if (!sources.ReadLocal)
                return {};
            return OnGuiThread(this, [&] { return sources.ReadLocal(choice); }).Bytes;
        });
    };
    c.Pictures.LoadPhotoHiRes = [picture](const TProductNodeData& row, const QString& custPartNo) {
        return picture(ProductPicture::PhotoHiRes, row, custPartNo);
    };
    c.Pictures.LoadProductPhoto = [picture](const TProductNodeData& row) {
        return picture(ProductPicture::Photo, row, QString());
    };
    c.Pictures.LoadProductSymbol = [picture](const TProductNodeData& row) {
        return picture(ProductPicture::Symbol, row, QString());
    };
    std::atomic_int done{0};
    c.BeforeLine = [&gate, &done](int linesDone) {
        done = linesDone;
        return !gate.Cancelled();
    };

    const QString folder = total > 0 ? QFileInfo(target).absolutePath() : state_.System.TempFolder();
    TWorkbookResult result;
    {
        ListRunGuard::Run run = BeginListRun(CurrentListNumber(), ExcelRunHint(), total);
        if (!run)
            return;
        if (!RunListWorkOnWorker(
                run, done,
                [&] {
                    try {
                        result = ExportWorkbook(lists, options, c, folder, target);
                    } catch (const std::exception& e) {
                        result.Error = QString::fromUtf8(e.what());
                    }
                },
                [&] { gate.Cancel(); }))
            result.Cancelled = true;
    }
    datasheets.ShowLast();
    if (result.Cancelled) {
        if (!result.Path.isEmpty())
            QFile::remove(result.Path);
        return;
    }
    for (const QString& note : result.Notes)
        ReportWarning(this,
                      note == WorkbookLongListNote() ? QStringLiteral("Excel export will be slow")
                                                     : QStringLiteral("Excel export"),
                      note);
    if (!result.Path.isEmpty()) {
        // Written beside the target, then put in its place: a failure leaves an older file as it was.
        QString error;
        bool placed = false;
        RunWrites(SavingRunner(target), [&] { placed = PutFileInPlace(result.Path, target, &error); });
        if (!placed) {
            ReportWarning(this, QStringLiteral("Excel export"), error);
            return;
        }
        state_.Folders.ExportPath = QFileInfo(target).absolutePath();
        if (!state_.Launch->OpenFile(target))
            ReportInformation(this, QStringLiteral("Excel export"),
                              QStringLiteral("The workbook is saved as\r\n%1\r\nNo program opens it here.")
                                  .arg(QDir::toNativeSeparators(target)));
    }
    if (!result.Error.isEmpty())
        ReportWarning(this, QStringLiteral("Excel export"), result.Error);
}

} // namespace zembrix
