#include "gui/details/document_commands.h"

#include "core/platform/file_opening.h"
#include "core/state/link_context.h"

#include "core/details/archive_documents.h"
#include "core/details/link_builders.h"
#include "core/details/operating_instructions.h"
#include "core/details/rel_datasheet.h"
#include "core/platform/documents_folder.h"
#include "core/platform/picture_archive_copy.h"
#include "core/platform/wait_cursor.h"
#include "core/services/downloads.h"
#include "core/services/http_client.h"
#include "core/services/service_requests.h"
#include "core/settings/value_table.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "core/text/user_text.h"
#include "gui/controls/error_report.h"
#include "gui/controls/worker_run.h"
#include "gui/details/link_hand_over.h"
#include "gui/details/op_instr_form.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zembrix {

void DocumentCommands::OpenSaved(const QString& path) {
    // The file stays where it was saved; the user is told where when no program opens it.
    if (!state_.Launch->OpenFile(path))
        ReportError(window_, NoProgramOpensText(path));
}

namespace {

const TProductNodeData* RowOf(const ShownProduct& shown) {
    const TProductNode* node = shown.ShownRow();
    return node ? &node->Data : nullptr;
}

QString DefaultSaveDialog(QWidget* parent, const QString& folder, const QString& proposedName,
                          const QString& filter) {
    return QFileDialog::getSaveFileName(parent, QString(), QDir(folder).filePath(proposedName), filter);
}

} // namespace

DocumentCommands::DocumentCommands(ProgramState& state, ShownProduct& shown, LinkHandOver& links, QWidget* window)
    : QObject(window), state_(state), shown_(shown), links_(links), window_(window),
      transport_(std::make_unique<HttpClient>(kServiceTimeouts)), saveDialog_(DefaultSaveDialog) {}

DocumentCommands::~DocumentCommands() = default;

void DocumentCommands::SetTransport(std::unique_ptr<HttpTransport> transport) {
    transport_ = std::move(transport);
}

TLinkContext DocumentCommands::LinkContext() const {
    return SearchingLinkContextOf(state_);
}

void DocumentCommands::OpenLink(const QString& link) {
    lastOpened_ = link;
    if (!link.isEmpty())
        links_.OpenLinkInBrowser(link);
}

QString DocumentCommands::DocumentsFolder() {
    if (documentsFolder_.isEmpty()) {
        QString problem;
        documentsFolder_ = PrepareDocumentsFolder(state_.Folders.TempFolder, &problem);
        if (documentsFolder_.isEmpty())
            ReportError(window_, problem);
    }
    return documentsFolder_;
}

void DocumentCommands::HoldWhileSaving(const std::function<void()>& write) {
    HeldWriteRunner(QStringLiteral("Saving the document…"), window_)(write);
}

QString DocumentCommands::ExtractHeld(const QString& folder, const QString& kind, const QString& member,
                                      QString* problem) {
    QString path;
    HoldWhileSaving([&] { path = ExtractArchiveDocument(state_.Archives, folder, kind, member, problem); });
    return path;
}

bool DocumentCommands::OpenArchiveDocument(const QString& kind, const QString& member) {
    const QString folder = DocumentsFolder();
    if (folder.isEmpty())
        return false;
    QString problem;
    const QString path = ExtractHeld(folder, kind, member, &problem);
    if (path.isEmpty()) {
        // A member that cannot be written (a viewer may hold the file) is said; a missing one
        // leaves the caller to go online.
        if (!problem.isEmpty())
            ReportError(window_, problem);
        return false;
    }
    lastOpened_ = path;
    OpenSaved(path);
    return true;
}

// ---- Datasheets --------------------------------------------------------------------------------

void DocumentCommands::BtnDataSheetClick() {
    const TProductNodeData* row = RowOf(shown_);
    if (!row)
        return;
    TLinkLabelState& datasheet = state_.Details.Links.LnkLabelDatasheet;
    if (row->Kind == u"A") {
        OpenLink(datasheet.Link);
        return;
    }
    if (row->Kind == u"O") {
        datasheet.Link = BuildDatasheetLink(LinkContext(), row->PartNo, true);
        OpenLink(datasheet.Link);
        return;
    }
    if (state_.Archives.HasDatArchive && OpenArchiveDocument(QStringLiteral("DAT"), row->PartNo + QStringLiteral(".pdf")))
        return;
    // Without the archive, or without the product in it: the online datasheet.
    datasheet.Link = BuildDatasheetLink(LinkContext(), row->PartNo, false);
    OpenLink(datasheet.Link);
}

void DocumentCommands::BtnRelDataSheetClick() {
    const DetailPanelState& d = state_.Details;
    const TLinkLabelState& rel = d.Links.LnkLabelRelDatasheet;
    // The row's part number, as the panel built the link of: the label may show a customer's key.
    if (ShownPartNoOf(state_, shown_) != QLatin1String(RelDatasheetFamilyPartNo)) {
        OpenLink(rel.Link);
        return;
    }
    if (rel.Hint.isEmpty() || rel.Hint == QLatin1String(RelDatasheetFamilyPartNo)) {
        ReportWarning(window_, QStringLiteral("Please note"),
                      QStringLiteral("There is no reliability datasheet available for ") + shown_.EditID1());
        return;
    }
    ReportInformation(window_, state_.ProgramString(216),
                      QStringLiteral("Reference type: \r\n\r\n") + rel.Hint + QStringLiteral("  ") + rel.HelpKeyword +
                          QStringLiteral("\r\n\r\nfor the configured type: \r\n\r\n") + d.LabelPartNo +
                          QStringLiteral("  ") + shown_.EditID1());
    OpenLink(rel.Link);
}

QString DocumentCommands::ChooseSaveFile(const QString& proposedName, const QString& filter) {
    return saveDialog_ ? saveDialog_(window_, state_.Folders.ExportPath, proposedName, filter) : QString();
}

void DocumentCommands::SaveDatasheet(const QString& link, const QString& file) {
    const DownloadOutcome outcome = DownloadUrlToFile(*transport_, link, file, state_.UserAgentText);
    // Cancel in the wait box is the user's own end of it: nothing to report.
    if (!outcome.Ok && !outcome.Cancelled)
        ReportError(window_, outcome.Problem + QStringLiteral(" Nothing was saved."));
}

void DocumentCommands::DownloadDatasheetClick() {
    const DetailPanelState& d = state_.Details;
    // The datasheet is the row's part number's; the label may show the customer's key in its
    // place (fast-type mode), which the proposed name keeps.
    const TProductNodeData* shownRow = RowOf(shown_);
    const QString partNo = ShownPartNoOf(state_, shown_);
    const bool outdated = state_.Catalogue.IsOutdatedPartNo(partNo);
    // A phased-out product's datasheet is a web page.
    const QString proposed = ProposedDatasheetName(d.LabelPartNo, shown_.EditID1(), d.LabelDESCRIPTION,
                                                   state_.Language.Fields.SiteLocale, outdated);
    const QString file = ChooseSaveFile(proposed, outdated ? QStringLiteral("html (*.html)") : QStringLiteral("pdf (*.pdf)"));
    if (file.isEmpty())
        return;
    WaitCursor wait;
    if (outdated) {
        SaveDatasheet(BuildDatasheetLink(LinkContext(), partNo, true), file);
        return;
    }
    // An additional product's datasheet is its own link; the maker's datasheet of its part
    // number (online or in the archive) is another product's.
    if (shownRow && shownRow->Kind == u"A") {
        state_.Folders.ExportPath = QFileInfo(file).absolutePath() + u'/';
        if (shownRow->DatasheetLink.isEmpty())
            ReportError(window_, QStringLiteral("There is no datasheet to download. Nothing was saved."));
        else
            SaveDatasheet(shownRow->DatasheetLink, file);
        return;
    }
    if (state_.Archives.HasDatArchive) {
        const QString folder = DocumentsFolder();
        QString problem;
        const QString extracted = folder.isEmpty() ? QString()
                                                   : ExtractHeld(folder, QStringLiteral("DAT"),
                                                                 partNo + QStringLiteral(".pdf"), &problem);
        if (!extracted.isEmpty()) {
            // The copy of a large document, and its sync, take as long as its extraction.
            bool copied = false;
            HoldWhileSaving([&] { copied = CopyFileReplacing(extracted, file, &problem); });
            if (!copied)
                ReportError(window_, problem + QStringLiteral(" Nothing was saved."));
            return;
        }
        if (!problem.isEmpty()) {
            ReportError(window_, problem + QStringLiteral(" Nothing was saved."));
            return;
        }
        // Not in the archive: the online datasheet.
    }
    state_.Folders.ExportPath = QFileInfo(file).absolutePath() + u'/';
    SaveDatasheet(BuildDatasheetLink(LinkContext(), partNo, false), file);
}

void DocumentCommands::DownloadRelDatasheetClick() {
    const DetailPanelState& d = state_.Details;
    const QString proposed = ProposedDatasheetName(d.LabelPartNo, d.LabelTypeCode, d.LabelDESCRIPTION,
                                                   state_.Language.Fields.SiteLocale, false);
    const QString file = ChooseSaveFile(proposed, QStringLiteral("pdf (*.pdf)"));
    if (file.isEmpty())
        return;
    WaitCursor wait;
    // The row's part number's datasheet; the proposed name keeps the key the label may show.
    const QString link =
        BuildRelDatasheetLink(LinkContext(), ShownPartNoOf(state_, shown_), shown_.EditID1(), true);
    state_.Folders.ExportPath = QFileInfo(file).absolutePath() + u'/';
    if (link.isEmpty()) {
        ReportError(window_, QStringLiteral("There is no reliability datasheet to download. Nothing was saved."));
        return;
    }
    SaveDatasheet(link, file);
}

// ---- Documentation -----------------------------------------------------------------------------

void DocumentCommands::BtnDocumentationClick() {
    const TProductNodeData* row = RowOf(shown_);
    if (!row)
        return;
    TDetailLinks& links = state_.Details.Links;
    if (links.LnkLabelDocumentation.Link == links.LabelSearchSP.Link || row->Kind == u"A") {
        OpenLink(links.LnkLabelDocumentation.Link);
        return;
    }
    if (row->Kind == u"O") {
        links.LnkLabelDocumentation.Link = BuildDocumentationLink(LinkContext(), row->PartNo, true);
        OpenLink(links.LnkLabelDocumentation.Link);
        return;
    }
    if (state_.Archives.HasCatArchive) {
        if (row->CatalogPdf.isEmpty()) {
            ReportWarning(window_, QStringLiteral("No PDF"), QStringLiteral("No local PDF found. Lets try online"));
            const TProductPageInputs page = ProductPageInputsOf(state_, shown_, row);
            const QString link = BuildProductPageLink(LinkContext(), page);
            if (!link.isEmpty())
                links.LabelSearch.Link = link;
            OpenLink(links.LabelSearch.Link);
            return;
        }
        bool opened = false;
        for (const QString& member : CatalogPdfMembers(row->CatalogPdf))
            opened = OpenArchiveDocument(QStringLiteral("CAT"), member) || opened;
        if (opened)
            return;
        // Not in the archive: the documentation online.
    }
    OpenDocumentationOnline(row->PartNo);
}

std::unique_ptr<TPdhMediaAssets> DocumentCommands::LoadMediaAssets(const QString& partNo) {
    WaitCursor wait;
    MediaAssetsQuery query;
    query.Url = GatewayAddress(state_.Services(), GatewayEndpoint::PimDataHub);
    query.Authorization = state_.Services().ApiKey;
    query.UserAgent = state_.UserAgentText;
    query.ArticleId = partNo;
    query.Language = state_.Language.Fields.ServiceLanguage;
    return GetArticleMediaAssets(*transport_, query);
}

void DocumentCommands::OpenDocumentationOnline(const QString& partNo) {
    const QString pageLink = state_.Details.Links.LnkLabelDocumentation.Link;
    bool isNumber = false;
    partNo.toInt(&isNumber);
    // Only a part number the service knows is asked; otherwise the documentation page.
    if (!isNumber) {
        OpenLink(pageLink);
        return;
    }
    // The list is this command's own: the boxes below let the F-keys run commands meanwhile,
    // among them this one again, which asks for a list of its own.
    std::unique_ptr<TPdhMediaAssets> assets;
    try {
        assets = LoadMediaAssets(partNo);
    } catch (const EHttpCancelled&) {
        return; // cancelled by the user while it waited
    } catch (const std::exception& e) {
        ReportError(window_, QString::fromUtf8(e.what()));
        return;
    }
    if (!assets || assets->GetCount() == 0) {
        OpenLink(pageLink);
        return;
    }
    // A product has a document of each kind, a handful in all; a list of many more (a service
    // gone wrong) would start as many browser pages or downloads and viewers, one after another
    // while the window waits: the user is asked first.
    int documents = 0;
    for (int i = 0; i < assets->GetCount(); ++i)
        documents += IsWebAddress(assets->GetMediaAsset(i).Url) ? 1 : 0;
    if (documents > ManyDocuments &&
        !AskQuestion(window_, QStringLiteral("Documentation"),
                     QStringLiteral("The product-data service lists %1 documents for %2. Open all of them?")
                         .arg(documents)
                         .arg(partNo),
                     QuestionButtons::YesNo))
        return;
    const bool inBrowser = ShowPDFInBrowser ? ShowPDFInBrowser()
                                            : !state_.Settings || ReadSetting(*state_.Settings, Setting::ShowPDFInBrowser);
    QString folder;
    for (int i = assets->GetCount() - 1; i >= 0; --i) {
        const TPdhMediaAsset& asset = assets->GetMediaAsset(i);
        // Only web addresses are fetched or opened.
        if (!IsWebAddress(asset.Url))
            continue;
        if (inBrowser) {
            OpenLink(asset.Url);
            continue;
        }
        if (folder.isEmpty()) {
            folder = WithTrailingSeparator(state_.System.DownloadsFolder());
            if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
                ReportError(window_, QStringLiteral("The downloads folder \"%1\" cannot be used. Nothing was saved.")
                                         .arg(state_.System.DownloadsFolder()));
                return;
            }
        }
        const QString path = AssetDownloadPath(folder, asset.FileName, partNo);
        const DownloadOutcome outcome = DownloadUrlToFile(*transport_, asset.Url, path, state_.UserAgentText);
        // Cancel in the wait box ends the command: no failure to report, no further document.
        if (outcome.Cancelled)
            return;
        if (!outcome.Ok) {
            ReportError(window_, outcome.Problem + QStringLiteral(" Nothing was saved."));
            continue;
        }
        lastOpened_ = path;
        OpenSaved(path);
    }
}

// ---- Accessories, spare parts, show online -------------------------------------------------------

void DocumentCommands::BtnAccessoriesClick() {
    WaitCursor wait;
    OpenLink(state_.Details.Links.LnkLabelAccessories.Link);
}

void DocumentCommands::BtnSparePartsClick() {
    WaitCursor wait;
    const QString link = RebuildSparePartsLink(state_, shown_);
    OpenLink(state_.Language.Shop == ShopTarget::Osp ? link + QStringLiteral("&CallerID=OSP") : link);
}

void DocumentCommands::BtnShowOnlineClick() {
    OpenLink(BuildShowOnlineLink(LinkContext(), shown_.SelectedDataInListOrder()));
}

// ---- Operating instructions ---------------------------------------------------------------------

TFormOpInstr& DocumentCommands::FormOpInstr() {
    if (!formOpInstr_) {
        formOpInstr_ = new TFormOpInstr(window_);
        connect(formOpInstr_, &TFormOpInstr::PdfRequested, this,
                [this](const QString& member) { OpenArchiveDocument(QStringLiteral("OPINSTR"), member); });
        connect(formOpInstr_, &TFormOpInstr::OnlineRequested, this, [this] {
            WaitCursor wait;
            OpenLink(state_.Details.Links.LnkLabelManual.Link);
        });
    }
    return *formOpInstr_;
}

void DocumentCommands::BtnUserClick() {
    if (state_.Archives.HasOpInstrArchive)
        ButtonOpInstrLocalClick();
    else
        OpenLink(state_.Details.Links.LnkLabelManual.Link);
}

void DocumentCommands::ButtonOpInstrLocalClick() {
    // The product's lines of the lists, read and split on a worker while the window paints: a
    // product may have thousands of documents. The user's input waits for the end.
    QList<QStringList> partLines;
    RunOnWorkerHoldingInput(window_, QStringLiteral("Reading the operating instructions…"), [&] {
        const QStringList ids =
            OpInstrDocIdsForPartNo(state_.Archives.OpInstrDocIds, ShownPartNoOf(state_, shown_));
        partLines = OpInstrPartLines(state_.Archives.OpInstrFiles, ids);
    });
    // A product without documents in the archive gets its manual page, as without the archive.
    if (partLines.isEmpty()) {
        OpenLink(state_.Details.Links.LnkLabelManual.Link);
        return;
    }
    TFormOpInstr& form = FormOpInstr();
    {
        WaitCursor wait;
        form.SetDocuments(std::move(partLines));
        form.FillOpInstrLanguages();
        form.SetCaptions(state_.ProgramString(65), state_.ProgramString(26), state_.ProgramString(247));
        form.SelectLanguage(state_.Language.Fields.LangPath.right(2).toLower());
        // The title is the manual button's hint, two lines (the caption and the right-click note).
        form.setWindowTitle(
            OneLineTitle(state_.Language.Captions.Text(QStringLiteral("BtnUserManual"), TextRole::Hint)));
    }
    form.exec();
}

} // namespace zembrix
