/*
 * Turns the shown product or the selected rows into clipboard contents: single texts, links,
 * pictures, an information sheet for one product or a table of several. CopyProductTable chooses
 * between sheet and table, runs the dialog where wanted, and passes the result to LinkHandOver for
 * the clipboard, Word or Outlook. The sheet and the table leave their HTML and plain text in the
 * program state. The links are rebuilt from the current product when needed and stored in the
 * detail panel's state, so the panel and the copy use the same address. Large tables and those
 * with data sheet values are built on a worker thread.
 */
#include "gui/details/copy_commands.h"

#include "core/base/program_error.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/ident_codes.h"
#include "core/catalogue/product_search.h"
#include "core/catalogue/result_list_rules.h"
#include "core/details/clipboard_texts.h"
#include "core/partslist/workbook_fetch.h"
#include "core/platform/wait_cursor.h"
#include "core/services/exchange_guard.h"
#include "core/services/http_client.h"
#include "core/settings/language_switch.h"
#include "core/state/link_context.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "gui/controls/error_report.h"
#include "gui/controls/picture_copy.h"
#include "gui/controls/worker_run.h"
#include "gui/details/export_form_multi.h"
#include "gui/details/link_hand_over.h"
#include "gui/details/online_panel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProgressDialog>

namespace zembrix {

namespace {

// Clipboard, Word and Outlook each make the table even for a single row. Only the dialog mode
// makes the information sheet, and only when exactly one row is selected.
constexpr int ModeClipboard = 0, ModeDialog = 1, ModeWord = 2, ModeOutlook = 3;

// Rows that get no information sheet: group rows and the kinds A and O. The product table does not
// use this test.
bool NoSheetFor(const TProductNodeData& row) { return row.IsGroupRow || row.Kind == u"A" || row.Kind == u"O"; }

// A copy whose data sheet values could not be had is still made: the report says what failed
// and that the clipboard holds the copy without them.
QString CopyWithoutQuickDataMessage(const QString& failure) {
    return failure + QStringLiteral("\nThe copy was made without the data sheet values.");
}

} // namespace

TCopyCommands::TCopyCommands(ProgramState& state, ShownProduct& shown, LinkHandOver& links, OnlinePanel& online,
                             QWidget* window)
    : QObject(window), state_(state), shown_(shown), links_(links), online_(online), window_(window) {
    SymbolDrawingName = [this](const QString& partNo) { return online_.SymbolDrawingName(partNo); };
}

TCopyCommands::~TCopyCommands() = default;

// The form is made on first use and then kept. The window is its parent and deletes it.
TExportFormMulit& TCopyCommands::ExportForm() {
    if (!form_)
        form_ = new TExportFormMulit(window_);
    return *form_;
}

// --- Reading the detail panel --------------------------------------------------------------

TLinkContext TCopyCommands::LinkContext() const {
    return SearchingLinkContextOf(state_);
}

TLinkProduct TCopyCommands::ShownLinkProduct() const {
    return ShownLinkProductOf(state_, shown_);
}

TCopyValues TCopyCommands::Values() const {
    const DetailPanelState& d = state_.Details;
    // A snapshot of the panel for the text builders. Without a row in the list the packing unit
    // keeps its default, which is why CopyIdentity asks for a row before it copies that unit.
    TCopyValues v;
    v.PN = d.LabelPartNo;
    v.D = d.LabelDESCRIPTION;
    v.TypeCode = d.LabelTypeCode;
    v.ID1 = shown_.EditID1();
    v.ID2 = shown_.EditID2();
    v.ID2Shown = d.Ident.EditID2Visible;
    if (const TProductNode* row = shown_.ShownRow())
        v.PU = row->Data.PackingUnit;
    return v;
}

QString TCopyCommands::RebuildDatasheetLink() {
    const TProductNode* row = shown_.ShownRow();
    // An additional product brings its own datasheet (or none): the maker's datasheet of its
    // part number is another product's page, and its button opens the product's own.
    if (row && row->Data.Kind == u"A")
        return state_.Details.Links.LnkLabelDatasheet.Link = row->Data.DatasheetLink;
    // The row's part number, as the button opens it: in fast-type mode the label shows the
    // customer's key in its place, which names no datasheet.
    const QString link = BuildDatasheetLink(LinkContext(), ShownPartNoOf(state_, shown_),
                                            row && row->Data.IsOutdatedProduct());
    state_.Details.Links.LnkLabelDatasheet.Link = link;
    return link;
}

QString TCopyCommands::RebuildAdd2BasketLink(bool publicShop) {
    DetailPanelState& d = state_.Details;
    // The address depends on the shop choice and on whether the public shop is asked for. Both the
    // sheet and the copied link ask for the public one.
    const QString link = BuildAdd2BasketLink(LinkContext(), ShownLinkProduct(),
                                             ShopChoiceOf(state_.Language.Shop), publicShop, d.ShopBase);
    d.Links.LabelAdd2OnlineBasket.Link = link;
    return link;
}

QString TCopyCommands::RebuildSparePartsLink() {
    // The namespace must be written out. Inside the class the bare name finds this method, which
    // takes no arguments, and not the free function.
    return zembrix::RebuildSparePartsLink(state_, shown_);
}

QString TCopyCommands::RebuildProductPageLink() {
    const TProductNode* node = shown_.ShownRow();
    const TProductPageInputs page = ProductPageInputsOf(state_, shown_, node ? &node->Data : nullptr);
    const QString link = BuildProductPageLink(LinkContext(), page);
    // An empty result does not overwrite the stored link, so the return value may be the address
    // built earlier. SheetInputs allows for this when no product is shown.
    if (!link.isEmpty())
        state_.Details.Links.LabelSearch.Link = link;
    return state_.Details.Links.LabelSearch.Link;
}

// --- The sheet --------------------------------------------------------------------------------

TInfoSheetInputs TCopyCommands::SheetInputs(const QString& pictureId, const QString& symbolId,
                                            const TExportBoxes& boxes) {
    // Gathers everything the sheet shows. This is more than reading: the product page link is
    // refreshed, and depending on the boxes the datasheet and basket links are too. The data sheet
    // values are those the online panel holds at this moment, so a caller who wants new ones must
    // fetch them first.
    DetailPanelState& d = state_.Details;
    const MainCaptions& captions = state_.Language.Captions;
    const TProductNode* node = shown_.ShownRow();
    TInfoSheetInputs in;
    in.Compact = state_.Settings && ReadSettingsDialogChoices(*state_.Settings).VRQ_Copy;
    in.WebBase = state_.Language.Fields.WebBase;
    in.IconFolder = ClipboardIconFolder(state_.Services().FileServer);
    in.PictureId = pictureId;
    in.SymbolId = symbolId;
    in.AdditionalProduct = node && (node->Data.IsAdditionalProduct() || node->Data.Kind == u"A");
    in.ShowPhoto = boxes.CB_Drawing;
    in.ShowSymbol = boxes.CB_Symbol;

    RebuildProductPageLink(); // the product page link, refreshed first

    TInfoSheetHeader& h = in.Header;
    h.EditID1 = shown_.EditID1();
    h.EditID2 = shown_.EditID2();
    h.EditID2Visible = d.Ident.EditID2Visible;
    h.LabelTypeCode = d.LabelTypeCode;
    h.LabelDESCRIPTION = d.LabelDESCRIPTION;
    h.LabelPartNo = d.LabelPartNo;
    h.Kind = node ? node->Data.Kind : QString();
    // The row's type code is preferred, and the label's stands in when no row is shown.
    h.TypeWithStroke = TypeWithStroke(node ? node->Data.TypeCode : d.LabelTypeCode, shown_.EditX());
    // With no product shown the label still holds the page of the product shown before: the
    // typed text must not lead there.
    h.ProductPageLink = d.LabelPartNo.isEmpty() ? QString() : d.Links.LabelSearch.Link;
    h.StarVisible = d.Controls.LabelStar.Visible;

    TInfoSheetTableValues v;
    v.PartNoCaption = captions.Text(QStringLiteral("ProductList.Column2"), TextRole::Header);
    v.PartNo = d.LabelPartNo;
    v.PackingUnitCaption = captions.Text(QStringLiteral("ProductList.Column4"), TextRole::Header);
    v.EditNo = d.EditNo;
    for (size_t n = 0; n < v.AddInfo.size(); ++n) {
        const TAddInfoColumn& column = state_.Customer.AddInfo.Columns[n];
        v.AddInfo[n] = {column.Shown, column.Caption, d.AddInfo[n].Helper};
    }
    // The customer key needs both its panel on show and a chosen entry. An index below 0 means
    // none is chosen.
    if (state_.Customer.Tree.SearchKeyPanelShown && d.KeyChoice.ItemIndex >= 0)
        v.CustomerKey = std::pair{state_.Customer.SearchKeyFile.Legend, d.KeyChoice.Text};
    const QList<TQuickDatasheetRow>& quick = online_.QuickDatasheetRows();
    // Each row fills two neighbouring places, name then value: row 0 goes to 0 and 1, row 3 to 6
    // and 7. Rows beyond the pair count are left out, which keeps the index inside the array.
    for (qsizetype n = 0; n < quick.size() && n < QuickDatasheetPairCount; ++n) {
        v.QuickLabels[size_t(2 * n)] = quick[n].Name;
        v.QuickLabels[size_t(2 * n + 1)] = quick[n].Value;
    }
    in.TableLines = InfoSheetTableLines(boxes, v);

    const TDetailLinks& l = d.Links;
    // The ticked box is not enough, the basket button must also be visible for this product. The
    // result is kept because it decides both the entry and whether its link is built.
    const bool basket = boxes.CB_Add2Basket && d.Controls.BtnAdd2Basket.Visible;
    // Each entry is the switch, the caption and the address. The datasheet and basket addresses
    // are built only when their entries are wanted, since building them also changes the links
    // stored for the panel.
    in.Links = {{
        {boxes.CB_Doku, state_.ProgramString(17), l.LnkLabelDocumentation.Link},
        {boxes.CB_Manual, state_.ProgramString(29), l.LnkLabelManual.Link},
        {boxes.CB_DataSheet, state_.ProgramString(18), boxes.CB_DataSheet ? RebuildDatasheetLink() : QString()},
        {boxes.CB_RelDataSheet && d.Controls.ToolBarRelDataSheet.Visible, state_.ProgramString(216),
         l.LnkLabelRelDatasheet.Link},
        {boxes.CB_EPLAN, QStringLiteral("EPLAN Data Portal"), l.LnkLabelEPLAN.Link},
        {boxes.CB_Acc, state_.ProgramString(19), l.LnkLabelAccessories.Link},
        {boxes.CB_CAD, state_.ProgramString(20) + QStringLiteral("/Eplan"), l.LnkLabelCAD.Link},
        {boxes.CB_Spare, state_.ProgramString(24), l.LnkLabelSpareParts.Link},
        {basket, state_.ProgramString(25), basket ? RebuildAdd2BasketLink(true) : QString()},
    }};
    return in;
}

void TCopyCommands::PrepareHeaderForClipboard() {
    // The sheet's inputs are built with no pictures and with default boxes because only the header
    // and the icon folder are used from them. The product page link is refreshed on the way.
    const TInfoSheetInputs in = SheetInputs({}, {}, TExportBoxes{});
    zembrix::PrepareHeaderForClipboard(state_.ClipHtml, state_.ClipText, in.Header, in.IconFolder);
}

void TCopyCommands::PrepareHTML_and_TXTStrings(const QString& pictureId, const QString& symbolId) {
    // Without settings the default boxes apply, as everywhere in this class.
    TExportBoxes boxes = state_.Settings ? ReadExportBoxes(*state_.Settings) : TExportBoxes{};
    zembrix::PrepareHTML_and_TXTStrings(state_.ClipHtml, state_.ClipText, SheetInputs(pictureId, symbolId, boxes));
}

// --- The product table ------------------------------------------------------------------------

TExportFormSetup TCopyCommands::FormSetup(int rowCount, bool singleProduct) const {
    const MainCaptions& captions = state_.Language.Captions;
    TExportFormSetup setup;
    setup.Caption = state_.ProgramString(28);
    setup.LinksCaption = state_.ProgramString(177);
    setup.PhotoCaption = captions.Text(QStringLiteral("LabelPhoto"));
    setup.SymbolCaption = captions.Text(QStringLiteral("LabelSymbol"));
    // The caption keys count from 1, so index 0 reads ProductList.Column1.
    for (int c = 0; c < 4; ++c)
        setup.ColumnCaptions[size_t(c)] =
            captions.Text(QStringLiteral("ProductList.Column%1").arg(c + 1), TextRole::Header);
    for (size_t n = 0; n < 9; ++n) {
        setup.AddInfoLoaded[n] = state_.Customer.AddInfo.Columns[n].Shown;
        setup.AddInfoCaptions[n] = state_.Customer.AddInfo.Columns[n].Caption;
    }
    // This order is the form's own. The captions in TableInputs have the EPLAN entry before the
    // spare parts and lack the last text here, so an index from one list does not fit the other.
    setup.LinkCaptions = {state_.ProgramString(17), state_.ProgramString(29),
                          state_.ProgramString(18), state_.ProgramString(216),
                          state_.ProgramString(19), state_.ProgramString(20) + QStringLiteral("/Eplan"),
                          state_.ProgramString(24), state_.ProgramString(25),
                          state_.ProgramString(184)};
    // The same limit later clears the picture boxes in CopyProductTable. A selection of exactly
    // the limit may still have pictures.
    setup.PicturesAllowed = rowCount <= ProductTablePictureRowLimit;
    setup.SingleProduct = singleProduct;
    return setup;
}

int TCopyCommands::RunDialog(int rowCount, bool singleProduct) {
    // Returns the form's result, or 0 when the user gave up. The chosen boxes are not returned:
    // they are written to the settings, and the callers read them there again.
    TExportFormMulit& form = ExportForm();
    form.Prepare(FormSetup(rowCount, singleProduct),
                 state_.Settings ? ReadExportBoxes(*state_.Settings) : TExportBoxes{});
    // The size must be settled first, because the centring below uses the form's width. For a
    // window at 100 that is 1000 wide and a form of 400, the left edge becomes 100 + 600 / 2 =
    // 400.
    form.adjustSize();
    // At the main window's top, centred on it.
    if (window_) {
        const QRect frame = window_->frameGeometry();
        form.move(frame.left() + (frame.width() - form.width()) / 2, frame.top());
    }
    const int result = form.exec();
    // Anything but the three accepting results counts as cancelled, and the stored boxes stay as
    // they were.
    if (result != TExportFormMulit::ResultOK && result != TExportFormMulit::ResultWord &&
        result != TExportFormMulit::ResultOutlook)
        return 0;
    if (state_.Settings)
        WriteExportBoxes(*state_.Settings, form.Boxes());
    return result;
}

TProductTableInputs TCopyCommands::TableInputs(const TExportBoxes& boxes) {
    const MainCaptions& captions = state_.Language.Captions;
    const TResultListState& list = state_.ListModel.State();
    // Collects captions, colours and product data on the calling thread, so that BuildTable can
    // pass them to a worker. Some members are pointers into the result list's data, which must
    // therefore stay unchanged until the table is finished.
    TProductTableInputs in;
    in.Boxes = boxes;
    for (int c = 0; c < 4; ++c)
        in.Texts.ColumnCaptions[size_t(c)] =
            captions.Text(QStringLiteral("ProductList.Column%1").arg(c + 1), TextRole::Header);
    in.Texts.PhotoCaption = captions.Text(QStringLiteral("LabelPhoto"));
    in.Texts.SymbolCaption = captions.Text(QStringLiteral("LabelSymbol"));
    in.Texts.LinksCaption = state_.ProgramString(177);
    in.Texts.LinkCaptions = {state_.ProgramString(17),
                             state_.ProgramString(29),
                             state_.ProgramString(18),
                             state_.ProgramString(216),
                             state_.ProgramString(19),
                             state_.ProgramString(20) + QStringLiteral("/Eplan"),
                             QStringLiteral("EPLAN Data Portal"),
                             state_.ProgramString(24),
                             state_.ProgramString(25)};
    auto& texts = in.Texts.LegendTexts;
    auto& colours = in.Texts.LegendColours;
    texts[size_t(TLegendCode::S)] = captions.Text(QStringLiteral("LabelStandard"));
    colours[size_t(TLegendCode::S)] = QColor(0x00, 0x91, 0xDC);
    // The eight group codes are reached by counting up from G1, so they must follow each other
    // without a gap in the enumeration.
    for (int g = 0; g < 8; ++g) {
        texts[size_t(int(TLegendCode::G1) + g)] = list.AddProductGroupCaptions[size_t(g)];
        colours[size_t(int(TLegendCode::G1) + g)] = list.AddProductGroupBackColors[size_t(g)];
    }
    texts[size_t(TLegendCode::X)] = state_.ProgramString(182);
    colours[size_t(TLegendCode::X)] = QColor(0xD0, 0x00, 0x19);
    texts[size_t(TLegendCode::C)] = captions.Text(QStringLiteral("LabelKonfigurierbar"));
    colours[size_t(TLegendCode::C)] = QColor(0x00, 0x96, 0x3C);
    texts[size_t(TLegendCode::V)] = captions.Text(QStringLiteral("LabelXStroke"));
    colours[size_t(TLegendCode::V)] = QColor(0xFF, 0x96, 0x00);
    texts[size_t(TLegendCode::T)] = QStringLiteral("Fast Type");
    colours[size_t(TLegendCode::T)] = QColor(0xFF, 0xEB, 0xF3);
    for (size_t n = 0; n < 9; ++n) {
        const TAddInfoColumn& column = state_.Customer.AddInfo.Columns[n];
        in.AddInfo[n] = {column.Shown, column.Caption, column.OnClipboard, column.EmptyValue};
    }
    in.Links = LinkContext();
    in.IconFolder = ClipboardIconFolder(state_.Services().FileServer);
    in.InternalUser = state_.IsInternalUser();
    in.ProtectedAddProducts = state_.Customer.AdditionalProducts.ProtectedAddProducts;
    const TProductNode* focused = shown_.ShownRow();
    // Null when no row is shown. Otherwise it points at the row's own data and is not a copy.
    in.Focused = focused ? &focused->Data : nullptr;
    in.FocusedProduct = ShownLinkProduct();
    in.Shop = ShopChoiceOf(state_.Language.Shop);
    // The captions are copied into the function below, while the key lookup is captured as a
    // pointer and must outlive the table's building.
    const TAdditionalGroupCaptions groups = list.AddProductGroupCaptions;
    const TCustomerKeyLookup* keys = list.CustomerKeys;
    in.DisplayPartNo = [groups, keys](const TProductNodeData& row) {
        return GetDisplayPartNo(row, groups, keys);
    };
    return in;
}

void TCopyCommands::CopyProductTable(int mode, bool noDialog) {
    // Without a focused row nothing is copied, even if rows are selected. The selected rows come
    // in the order of the list and not in the order they were clicked.
    const TProductNode* focused = shown_.ShownRow();
    const QList<const TProductNodeData*> rows = shown_.SelectedDataInListOrder();
    if (!focused)
        return;
    if (rows.size() == 1 && mode == ModeDialog) {
        // A selection in a search field is what the user means to copy.
        const QString selection = IdentSelections ? IdentSelections() : QString();
        if (!selection.isEmpty()) {
            state_.Clipboard.CopyTextToClipboard(selection, true);
            return;
        }
        // Leaving out the dialog counts as an OK with the stored boxes. The noDialog argument is
        // read only in this branch, so several rows in dialog mode open the form in any case.
        const int result = noDialog ? int(TExportFormMulit::ResultOK) : RunDialog(1, true);
        if (result == 0 || NoSheetFor(focused->Data))
            return;
        // Read after the dialog, since RunDialog has just stored the user's choice there.
        const TExportBoxes boxes = state_.Settings ? ReadExportBoxes(*state_.Settings) : TExportBoxes{};
        QString failure;
        {
            // The inner block ends the wait cursor before Word, Outlook or an error box can
            // appear.
            WaitCursor wait;
            if (boxes.CB_QuickData) {
                try {
                    // This must come before the texts are prepared, because SheetInputs takes the
                    // values from the online panel. A failure is kept for later and does not stop
                    // the copy.
                    online_.ShowQuickDatasheet(focused->Data.PartNo);
                } catch (const std::exception& e) {
                    failure = ExceptionMessage(e); // the sheet goes without quick data
                }
            }
            PrepareHTML_and_TXTStrings(focused->Data.PictureId, focused->Data.SymbolId);
            links_.PutOnClipboard(state_.ClipText, state_.ClipHtml);
        }
        if (result != TExportFormMulit::ResultOK)
            RunReported(window_, [this, result] {
                // The last argument chooses the program: true for Word, false for Outlook.
                links_.SendToOffice(QString(), true, result == TExportFormMulit::ResultWord);
            });
        // Reported last, when the sheet is already on the clipboard, so the message that the copy
        // was made holds.
        if (!failure.isEmpty())
            ReportError(window_, CopyWithoutQuickDataMessage(failure));
        return;
    }

    // The clipboard mode matches none of the cases below and keeps this target, which needs no
    // office program.
    int target = TExportFormMulit::ResultOK;
    if (mode == ModeDialog)
        target = RunDialog(int(rows.size()), false);
    else if (mode == ModeWord)
        target = TExportFormMulit::ResultWord;
    else if (mode == ModeOutlook)
        target = TExportFormMulit::ResultOutlook;
    if (target == 0)
        return;
    TExportBoxes boxes = state_.Settings ? ReadExportBoxes(*state_.Settings) : TExportBoxes{};
    // Above the limit pictures and data sheet values are dropped for this copy only. The stored
    // boxes are not touched.
    if (rows.size() > ProductTablePictureRowLimit)
        boxes.CB_Drawing = boxes.CB_Symbol = boxes.CB_QuickData = false;
    // Word gets a document, Outlook a mail draft without a subject.
    const TOfficeTarget office = target == TExportFormMulit::ResultWord      ? TOfficeTarget::Word
                                 : target == TExportFormMulit::ResultOutlook ? TOfficeTarget::Outlook
                                                                             : TOfficeTarget::None;
    TOfficeHandOver handOver;
    QString quickDataFailure;
    if (!BuildTable(boxes, rows, office, handOver, quickDataFailure))
        return; // cancelled: the clipboard and the office programs are left as they were
    state_.ClipHtml = handOver.Clipboard.Html;
    state_.ClipText = handOver.Clipboard.Text;
    RunReported(window_, [this, &handOver] { links_.CompleteHandOver(handOver); });
    if (!quickDataFailure.isEmpty())
        ReportError(window_, CopyWithoutQuickDataMessage(quickDataFailure));
}

bool TCopyCommands::BuildTable(const TExportBoxes& boxes, const QList<const TProductNodeData*>& rows,
                               TOfficeTarget office, TOfficeHandOver& handOver, QString& quickDataFailure) {
    // Returns false only when the user cancelled. The table goes through the two output arguments,
    // and nothing is written to the clipboard here.
    TProductTableInputs in = TableInputs(boxes);
    // Taken on the calling thread as a value of its own, so the worker does not have to reach into
    // the program state for it.
    const OfficeBridge bridge = state_.Office();
    // The table, the clipboard's document of it and the office file: the GUI thread then only
    // writes the clipboard and opens the file. A cancel stops the table within a few rows, and
    // nothing more is made of it.
    std::atomic_bool stop{false};
    in.Stop = &stop;
    const auto build = [&] {
        const TProductTable table = BuildProductTable(in, rows);
        // Both are asked because a cancel may arrive after the last row, when the table no longer
        // notices it. The hand-over then stays empty.
        if (table.Stopped || stop)
            return;
        quickDataFailure = table.QuickDataFailure;
        handOver = PrepareOfficeHandOver(bridge, office, table.Text, table.Html);
    };
    const bool quickData = boxes.CB_QuickData;
    // A short table without data sheet values makes no request for them row by row, so it is built
    // at once under a wait cursor and cannot be cancelled.
    if (!quickData && rows.size() < TableOnWorkerRows) {
        const WaitCursor wait;
        build();
        return true;
    }
    // With their datasheet values, or of many rows (all rows of a long list selected), the table
    // and its office file are made on a worker, which asks the service row by row, while a
    // progress dialog counts the rows asked (or, without datasheet values, shows that it works)
    // and offers Cancel (which also ends the exchange under way). Clipboard notices and quick
    // actions wait for the end; the dialog keeps the user's commands from the rows meanwhile.
    // The rows of the last one asked are shown in the detail panel at the end, as a row-by-row
    // fetch leaves them.
    TExportFetchGate gate;
    const TExportDatasheetSource source{
        [this] { return online_.QuickDatasheetAsk(); },
        [this](const QList<TQuickDatasheetRow>& shown) { online_.ShowQuickDatasheetRows(shown); }};
    TExportDatasheets datasheets(source, gate, true);
    if (quickData)
        in.QuickDatasheet = datasheets.Hook();
    const QString caption = state_.ProgramString(184);
    // A range from 0 to 0 makes the progress dialog show a busy bar without a count. With data
    // sheet values for 40 rows it runs from 0 to 40.
    QProgressDialog progress(quickData ? (caption.isEmpty() ? QStringLiteral("data sheet values") : caption)
                                       : QString(),
                             QStringLiteral("Cancel"), 0, quickData ? int(rows.size()) : 0, window_);
    ShowWorkerProgress(progress, QStringLiteral("ProgressProductTable"));
    const ExchangeGuard::Hold heldBack;
    // The second function watches the progress dialog while the worker builds. A cancel sets the
    // flag the table looks at and also ends a request under way, which could otherwise keep the
    // worker waiting. The count is capped at the dialog's maximum.
    RunOnWorkerThread(build, [&] {
        if (progress.wasCanceled()) {
            stop = true;
            gate.Cancel();
        } else if (quickData)
            progress.setValue(std::min(datasheets.Asked().load(), progress.maximum()));
    });
    if (progress.wasCanceled()) {
        // The cancel may have come when the office hand-over was already prepared, so whatever it
        // holds is discarded.
        DiscardOfficeHandOver(handOver);
        return false;
    }
    if (quickData)
        datasheets.ShowLast();
    return true;
}

void TCopyCommands::CopyAllClick() { CopyProductTable(ModeDialog, false); }

void TCopyCommands::OutlookCopyAllClick() {
    // Sends the sheet of the focused row to Outlook without a dialog, whatever else is selected.
    // The data sheet values are asked for regardless of their box, and a failure stays silent
    // here, unlike in CopyProductTable.
    const TProductNode* focused = shown_.ShownRow();
    if (!focused || NoSheetFor(focused->Data))
        return;
    try {
        online_.ShowQuickDatasheet(focused->Data.PartNo);
    } catch (const std::exception&) {
        // The sheet goes without quick data; the panel shows none.
    }
    PrepareHTML_and_TXTStrings(focused->Data.PictureId, focused->Data.SymbolId);
    links_.PutOnClipboard(state_.ClipText, state_.ClipHtml);
    RunReported(window_, [this] { links_.SendToOffice(QString(), true, false); });
}

void TCopyCommands::CopyA4Click() {
    // The selection must be changed first, because CopyProductTable takes its rows from it.
    online_.SelectAlternativeRows();
    CopyProductTable(ModeDialog, false); // the rows, whatever field has the focus
}

void TCopyCommands::CopyA4OutlookClick() {
    online_.SelectAlternativeRows();
    OutlookCopyAllClick();
}

// --- Single texts -----------------------------------------------------------------------------

void TCopyCommands::Copy(const TCopyText& text) { state_.Clipboard.CopyTextToClipboard(text.Text, text.Own); }

bool TCopyCommands::ProductShown() const {
    // An empty part number label is this class's sign that no product is shown.
    return !state_.Details.LabelPartNo.isEmpty();
}

void TCopyCommands::CopyIdentity(TIdentityCommand command) {
    // With no product shown there is nothing to copy: what the user copied stays.
    if (!ProductShown() || (command == TIdentityCommand::PartNoAndTypeAndRestAndPU && !shown_.ShownRow()))
        return;
    Copy(IdentityText(command, Values()));
}

void TCopyCommands::CopyTypeCodeShortToClipboardClick() { Copy({TypeCodeShort(Values())}); }
void TCopyCommands::ID1CopyCodeClick() { Copy({ID1CopyCode(Values())}); }
void TCopyCommands::CopyID1MatchCodeClick() { Copy({ID1MatchCode(Values())}); }

void TCopyCommands::CopyIDforSAPClick() {
    // Every piece is a line, the empty ones too.
    Copy({IdentCodesForSAP(Values())});
}

void TCopyCommands::CopySMCToClipboardClick(int tag) {
    // The tag says which part of the designation is wanted, with 1 for the first. With no product
    // shown the clipboard is left alone.
    if (ProductShown())
        Copy({DesignationPart(Values().D, tag)});
}

void TCopyCommands::CopyQuickDataSheetClick(int tag) {
    const QString text = QuickDataSheetText(online_.QuickDatasheetRows(), tag);
    // An empty result means there is nothing for this tag, and the clipboard keeps what it holds.
    if (!text.isEmpty())
        Copy({text});
}

void TCopyCommands::CopyAddInfo(int column, const QString& alternativeHint) {
    // Columns count from 1 to 9 and others are ignored, so the index below stays within the array:
    // column 9 reads place 8.
    if (column < 1 || column > 9)
        return;
    // When column 4 holds the alternatives, the hint passed by the caller is copied in place of
    // the column's text.
    if (column == 4 && state_.Customer.AddInfo.AlternativesInAddInfo4) {
        Copy({alternativeHint, false});
        return;
    }
    Copy({state_.Details.AddInfo[size_t(column - 1)].Text});
}

void TCopyCommands::CopyLinkText(const QString& link) { Copy({link, false}); }
// The address is rebuilt at the moment of copying, so it belongs to the product on show and not to
// one shown earlier.
void TCopyCommands::CopyLinkDataSheetClick() { CopyLinkText(RebuildDatasheetLink()); }
void TCopyCommands::CopyLinkAdd2BasketClick() {
    CopyLinkText(RebuildAdd2BasketLink(true));
}

void TCopyCommands::Copy_SymbolDXFClick() {
    // The service knows the row's part number, not the customer's key the label may show.
    const QString partNo = ShownPartNoOf(state_, shown_);
    if (partNo.isEmpty() || !SymbolDrawingName)
        return;
    QString name;
    // The drawing's name has to be asked for before its address can be formed. A cancel ends the
    // command quietly, any other failure is reported, and in both cases the clipboard stays as it
    // was.
    try {
        name = SymbolDrawingName(partNo);
    } catch (const EHttpCancelled&) {
        return; // cancelled by the user while it waited
    } catch (const std::exception& e) {
        ReportError(window_, ExceptionMessage(e));
        return;
    }
    const QString address = SymbolDxfAddress(state_.Services().FileServer, name);
    // No address means there is no drawing for this part number, which is a warning and not an
    // error.
    if (address.isEmpty()) {
        ReportWarning(window_, QStringLiteral("DXF"), NoSymbolDxfMessage(partNo));
        return;
    }
    CopyLinkText(address);
}

// --- Pictures ---------------------------------------------------------------------------------

void TCopyCommands::CopyImage(const QImage& image) {
    CopyPictureToClipboard(state_.Clipboard, image, window_);
}

void TCopyCommands::Copy_Drawing() {
    // The picture sources are functions set from outside, so each picture command does nothing
    // while its source is not set.
    if (ShownDrawing)
        CopyImage(ShownDrawing());
}

void TCopyCommands::Copy_PhotoClick() {
    if (HighResolutionPhoto)
        CopyImage(HighResolutionPhoto());
}

void TCopyCommands::Copy_Sym() {
    if (HighResolutionSymbol)
        CopyImage(HighResolutionSymbol());
}

// --- Actions ----------------------------------------------------------------------------------

void TCopyCommands::FillQuickCommands(TQuickCommands& commands) {
    using C = QuickCommand;
    using I = TIdentityCommand;
    // Makes a function that remembers its command. It also holds this object's pointer, as the
    // entries below do, so the command table must not be used after this object is gone.
    const auto identity = [this](I command) { return [this, command] { CopyIdentity(command); }; };
    commands[C::CopyPartNo] = identity(I::PartNo);
    commands[C::CopyPartNoType] = identity(I::PartNoAndType);
    commands[C::CopyPartNoTypeDes] = identity(I::PartNoAndTypeAndRest);
    commands[C::CopyPartNoTypeDesPU] = identity(I::PartNoAndTypeAndRestAndPU);
    commands[C::CopyType] = identity(I::TypeCode);
    commands[C::CopyTypePartNo] = identity(I::TypeAndPartNo);
    commands[C::CopyTypePartNoDes] = identity(I::TypeAndPartNoAndRest);
    // The designation item of an action is Tag 1: its first part.
    commands[C::CopyDesignation] = [this] { CopySMCToClipboardClick(1); };
    // One selected row gives the sheet with the stored boxes and without the dialog. Several rows
    // still open it.
    commands[C::ProductTableComplete] = [this] { CopyProductTable(ModeDialog, true); };
    // The clipboard mode skips the sheet, so even one row becomes a table.
    commands[C::ProductTableLine] = [this] { CopyProductTable(ModeClipboard, true); };
    commands[C::ProductTableWord] = [this] { CopyProductTable(ModeWord, true); };
    commands[C::ProductTableOutlook] = [this] { CopyProductTable(ModeOutlook, true); };
    commands[C::OutlookCopyAll] = [this] { OutlookCopyAllClick(); };
    commands[C::CopyIdForSap] = [this] { CopyIDforSAPClick(); };
}

} // namespace zembrix
