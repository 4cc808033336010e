/*
 * Builds the captions and hints of several dialogs from a table of small templates, filled with
 * the main window's texts and numbered program strings. BuildOtherFormsCaptions walks the table
 * from top to bottom, skips the steps of the other user group and stores each result in the
 * Evaluator, where later steps can quote it; a step therefore has to stand below the ones it
 * quotes. The column captions of the lists are made after the table, and the finished texts are
 * searched by form, control and role. RelabelLineDesignations works apart from this and brings the
 * designations in existing lines to the current language.
 */
#include "core/partslist/other_forms_captions.h"

#include <QHash>

namespace zembrix {

namespace {

using F = TOtherForm;
using R = TextRole;
namespace PLC = PartsListColumns;

// The user group a step is for. An Internal and an External step with the same control and role
// form a pair of which exactly one applies, as for "Copy_Image". An Internal step without a
// partner, such as "PartListCopyForSAPStar", leaves other users without an entry.
enum class Who : quint8 { All, Internal, External };

// One row of the table. The pointers refer to string literals, which live as long as the program,
// so nothing here is owned.
struct Step {
    F Form;
    // Also the name under which later steps quote the text. The form is not part of that key, so
    // equal control names in two forms would share one entry, the later step replacing the
    // earlier. It is read as Latin-1, while `Format` is read as UTF-8.
    const char* Control;
    R Role;
    const char* Format; // "{#n}" program string n, "{Key}" an earlier text, "{CRLF}"; else literal
    // Defaults to All, so only steps that depend on the user group name it.
    Who For = Who::All;
};

// The steps in their order. Keys read the texts of earlier steps first (control, or
// control + ":hint"), then the main window's texts of the language.
const Step Steps[] = {
    // Export options.
    {F::ExportForm, "GBLinks", R::Caption, "        {LnkLabelAccessories}"},
    {F::ExportForm, "CBQRCodeLinksWanted", R::Caption, "QR-Code {LnkLabelAccessories}"},
    {F::ExportForm, "CBQRCodePartNoWanted", R::Caption, "QR-Code {ProductList.Column2:header}"},
    {F::ExportForm, "CBQRCodeTypeWanted", R::Caption, "QR-Code {ProductList.Column1:header}"},
    {F::ExportForm, "CBTypeLink", R::Caption, "{LnkLabelCAD}"},
    {F::ExportForm, "CB_QuickData", R::Caption, "{LnkLabelSpareParts}"},
    {F::ExportForm, "CBWithTableHeader", R::Caption, "{LnkLabelDatasheet}"},
    {F::ExportForm, "CBBasketLink", R::Caption, "{#73}"},
    {F::ExportForm, "CBWithLineNumbers", R::Caption, "{#185}"},
    {F::ExportForm, "CheckBoxAllChecked", R::Caption, "[{LnkLabelCompareMulti}]"},
    {F::ExportForm, "CheckBoxSelectAll", R::Caption, "{LnkLabelCompareMulti}"},
    {F::ExportForm, "LabelAddLangauge", R::Caption, "*{#205}"},
    {F::ExportForm, "CB_QuickData_SingleCell", R::Caption, "{#237}"},
    {F::ExportForm, "GroupBoxSelAll4Export", R::Caption, "{#238}"},
    {F::ExportForm, "CheckBoxAllInOneTab", R::Caption, "{#239}"},
    {F::ExportForm, "LabelPartsListNames", R::Caption, "{#240}"},
    {F::ExportForm, "In_Column", R::Caption, "{#241}"},
    {F::ExportForm, "In_Row", R::Caption, "{#242}"},
    // The parts-list window and its line dialog.
    {F::PartListForm, "PartListForm", R::Caption, "{Label_PartsList}"},
    {F::PartListForm, "SmartTabs.RenameCaption", R::Caption, "{Label01}"},
    {F::PartListForm, "SmartTabs.RenamePrompt", R::Caption, "{Label02}"},
    {F::EditForm, "LabelEditPTN", R::Caption, "{ProductList.Column2:header}"},
    {F::EditForm, "LabelEditTYP", R::Caption, "{ProductList.Column1:header}"},
    {F::EditForm, "LabelEditDES", R::Caption, "{ProductList.Column3:header}"},
    {F::PartListForm, "MNU_Left", R::Caption, "{TSettings.PL_LEFT}"},
    {F::PartListForm, "MNU_Right", R::Caption, "{TSettings.PL_RIGHT}"},
    {F::PartListForm, "MNU_Top", R::Caption, "{TSettings.PL_TOP}"},
    {F::PartListForm, "MNU_Bottom", R::Caption, "{TSettings.PL_BOTTOM}"},
    {F::PartListForm, "MNU_None", R::Caption, "{TSettings.PL_NONE}"},
    {F::PartListForm, "MNU_Integrated", R::Caption, "{TSettings.PL_INTEGRATED}"},
    {F::PartListForm, "DownloadAllDatasheets", R::Hint,
     "{DatasheetCaption} -> Download{CRLF}{RelDatasheetCaption} -> Download"},
    {F::PartListForm, "MassDownloadDataSheet", R::Caption, "{DatasheetCaption}"},
    {F::PartListForm, "MassDownloadRelDataSheet", R::Caption, "{RelDatasheetCaption}"},
    {F::PartListForm, "DownloadPhoto", R::Caption, "{CB_Photo} [jpg]"},
    {F::PartListForm, "DownloadLineDrawing", R::Caption, "{CB_LineDrawing} [jpg]"},
    {F::PartListForm, "DownloadSymbol", R::Caption, "{CB_Symbol} [jpg]"},
    {F::PartListForm, "MassDownload_Images", R::Caption, "{CB_Photo} + {CB_LineDrawing} + {CB_Symbol}"},
    {F::PartListForm, "MassDownloadData_and_RelDataSheet", R::Caption, "{DatasheetCaption} + {RelDatasheetCaption}"},
    {F::PartListForm, "Cut", R::Hint, "{#46}"},
    {F::PartListForm, "DelAll", R::Hint, "{#45}"},
    {F::PartListForm, "Copy_Image", R::Hint, "{CopyCaption}{MoreHintSuffix}", Who::Internal},
    {F::PartListForm, "Copy_Image", R::Hint, "{CopyCaption}", Who::External},
    {F::PartListForm, "BtnPartslistCompare", R::Hint, "{CompareCaption}"},
    {F::PartListForm, "ExcelRun", R::Hint, "{#50}"},
    {F::PartListForm, "BtnAddPartslistToOnlineBasket", R::Hint, "{BtnAdd2BasketMulti}"},
    {F::PartListForm, "PartsListEdit", R::Caption, "{#207}"},
    {F::PartListForm, "ButtonAutoFit", R::Hint, "{MNUAutoFitColumnWidthProductList}"},
    {F::PartListForm, "MNUAutoFitColumnWidthPartsList", R::Caption, "{MNUAutoFitColumnWidthProductList}"},
    {F::PartListForm, "PanelBottom", R::Hint, "{#210}"},
    {F::PartListForm, "PanelQuickAddInProgress", R::Hint, "{#211}"},
    {F::PartListForm, "PartsListCut", R::Caption, "{Cut:hint}"},
    {F::PartListForm, "PartsListDeleteAll", R::Caption, "{DelAll:hint}"},
    {F::PartListForm, "AdjusttoPackagingUnits", R::Caption, "{EditNo:hint} -> {ProductList.Column4:hint}"},
    {F::PartListForm, "BtnRoundPackagingUnits", R::Hint, "{AdjusttoPackagingUnits}"},
    {F::PartListForm, "PartsListCopyAll", R::Caption, "{CopyCaption}"},
    {F::PartListForm, "PartsListCompare", R::Caption, "{BtnPartslistCompare:hint}"},
    {F::PartListForm, "MenuItemProductCompare", R::Caption, "{BtnPartslistCompare:hint} -> {CopyCaption}"},
    {F::PartListForm, "OutlookProductCompare", R::Caption, "{BtnPartslistCompare:hint} -> Outlook"},
    {F::PartListForm, "PartListCopyForSAP", R::Caption,
     "SAP-{CopyCaption}: {ProductList.Column2:header}<TAB>{EditNo:hint}", Who::Internal},
    {F::PartListForm, "PartListCopyForSAP", R::Caption,
     "{CopyCaption}: {ProductList.Column2:header}<TAB>{EditNo:hint}", Who::External},
    {F::PartListForm, "PartListCopyForSAPStar", R::Caption,
     "SAP =* {CopyCaption}: {ProductList.Column2:header}<TAB>{EditNo:hint}", Who::Internal},
    {F::PartListForm, "PartListCopyForOSP", R::Caption,
     "OSP-{CopyCaption}: {ProductList.Column2:header}<, >{EditNo:hint}", Who::Internal},
    {F::PartListForm, "PartListCopyForOSP", R::Caption,
     "{CopyCaption}: {ProductList.Column2:header}<, >{EditNo:hint}", Who::External},
    {F::PartListForm, "FFProductCompare", R::Caption, "{BtnPartslistCompare:hint} -> Firefox"},
    {F::PartListForm, "CHProductCompare", R::Caption, "{BtnPartslistCompare:hint} -> Chrome"},
    {F::PartListForm, "IEProductCompare", R::Caption, "{BtnPartslistCompare:hint} -> Internet Explorer"},
    {F::PartListForm, "EDProductCompare", R::Caption, "{BtnPartslistCompare:hint} -> Edge"},
    {F::PartListForm, "BtnCADComparePL", R::Hint, "{BtnCAD} {BtnCADCompare}"},
    {F::PartListForm, "BtnSPCCompare", R::Hint, "{BtnSpareParts}: {BtnCompareMulti}"},
    {F::PartListForm, "MenuItemSPCCompare", R::Caption, "{BtnSPCCompare:hint} -> {CopyCaption}"},
    {F::PartListForm, "OutlookSPCCompare", R::Caption, "{BtnSPCCompare:hint} -> Outlook"},
    {F::PartListForm, "FFSPCCompare", R::Caption, "{BtnSPCCompare:hint} -> Firefox"},
    {F::PartListForm, "CHSPCCompare", R::Caption, "{BtnSPCCompare:hint} -> Chrome"},
    {F::PartListForm, "IESPCCompare", R::Caption, "{BtnSPCCompare:hint} -> Internet Explorer"},
    {F::PartListForm, "EDSPCCompare", R::Caption, "{BtnSPCCompare:hint} -> Edge"},
    {F::PartListForm, "QuickAddButton", R::Caption, "{#103}"},
    {F::PartListForm, "ButtonDeliveryDatePartsList", R::Hint, "{#117}"},
    {F::PartListForm, "ButtonCancel", R::Caption, "{#119}"},
    {F::PartListForm, "CopyLinkSPCCompare", R::Caption, "{LinkSearch}"},
    {F::PartListForm, "CopyProductCompareLink", R::Caption, "{LinkSearch}"},
    // Quick add and the search-key dialog's examples.
    {F::QuickAddForm, "QuickAddForm", R::Caption, "{QuickAddButton}"},
    {F::QuickAddForm, "ButtonAdd", R::Caption, "{#105}"},
    {F::QuickAddForm, "LabelHint", R::Caption, "{#104}"},
    {F::QuickAddForm, "LabelBeispiel", R::Caption, "{#115}"},
    {F::SearchKeyForm, "LabelExample1", R::Caption, "{LabelBeispiel} 1:"},
    {F::SearchKeyForm, "LabelExample2", R::Caption, "{LabelBeispiel} 2:"},
    {F::SearchKeyForm, "LabelExample3", R::Caption, "{LabelBeispiel} 3:"},
    {F::QuickAddForm, "ButtonExample", R::Hint, "{ButtonAdd} {LabelBeispiel}"},
    {F::QuickAddForm, "QC_CustPartNo", R::Caption, "{CustomerKeyCaption}"},
    // The catalogue-exchange instructions.
    {F::XkxbForm, "TextSendList", R::Caption, "{#157}"},
    {F::XkxbForm, "TextInsertFromBasket", R::Caption, "{#158}"},
    {F::XkxbForm, "TextStep1", R::Caption, "{#160}"},
    {F::XkxbForm, "TextStep2", R::Caption, "{#161}"},
    {F::XkxbForm, "TextStep3", R::Caption, "{#162}"},
    {F::XkxbForm, "TextStep4", R::Caption, "{#163}"},
    {F::XkxbForm, "GroupBoxxKXB", R::Caption, "{#159}"},
    {F::XkxbForm, "ButtonOK", R::Caption, "{#42}"},
    // Back to the parts-list window.
    {F::PartListForm, "BtnConsolidate", R::Hint, "{#171}"},
    {F::PartListForm, "ConsolidateSameItems", R::Caption, "{BtnConsolidate:hint}"},
    {F::QuickAddForm, "GroupBoxSeparator", R::Caption, "{#203}"},
    {F::QuickAddForm, "RBTAB", R::Caption, "<{#204}>"},
    {F::QuickAddForm, "RBSemicolon", R::Caption, "<;>"},
    {F::QuickAddForm, "AddRecomAcc", R::Caption, "{#217}*"},
    {F::QuickAddForm, "AddAllAcc", R::Caption, "{#218}*"},
    {F::QuickAddForm, "LabelHintAddRecAcc", R::Caption, "* {#219}"},
    {F::PartListForm, "BtnSPCCompare", R::Caption, "{#221}"},
    {F::PartListForm, "Add2Kelmora", R::Caption, "{#222}"},
    {F::PartListForm, "ButtonLoadPL", R::Caption, "{#223}"},
    {F::PartListForm, "ButtonSavePL", R::Caption, "{#224}"},
    {F::PartListForm, "DialogConsolidateSameItems.Verification", R::Caption, "{#260}"},
    {F::PartListForm, "Export_To_xKXB", R::Hint, "{TextSendList}"},
    {F::PartListForm, "Import_From_xKXB", R::Hint, "{TextInsertFromBasket}"},
    // The column captions of the lists come between these (BuildOtherFormsCaptions).
    {F::PartListForm, "SortFirst", R::Hint, "{#151}"},
    {F::PartListForm, "BtnSortUp", R::Hint, "{#152}"},
    {F::PartListForm, "BtnSortDown", R::Hint, "{#153}"},
    {F::PartListForm, "SortLast", R::Hint, "{#154}"},
    {F::PartListForm, "First", R::Caption, "{SortFirst:hint}"},
    {F::PartListForm, "SortUp", R::Caption, "{BtnSortUp:hint}"},
    {F::PartListForm, "SortDown", R::Caption, "{BtnSortDown:hint}"},
    {F::PartListForm, "Last", R::Caption, "{SortLast:hint}"},
};

// Fills in the templates and remembers the results for later ones. It keeps a reference to the
// input, not a copy, so the input has to outlive it.
class Evaluator {
public:
    explicit Evaluator(const TOtherFormsInput& input) : in_(input) {
        // Put in before the first step because this caption comes with the input and not from a
        // step; the template of "QC_CustPartNo" quotes it. It hides any main-window text under the
        // same key.
        own_.insert(QStringLiteral("CustomerKeyCaption"), input.CustomerKeyCaption);
    }

    // One pass from left to right; inserted texts are not scanned again, so a brace inside a
    // translation stays as it is. In "{LabelBeispiel} 1:" the closing brace is at index 14, the
    // key is the 13 characters from index 1, and copying goes on at index 15 with " 1:".
    QString Evaluate(const QString& format) const {
        QString text;
        for (qsizetype i = 0; i < format.size();) {
            // The -1 covers two cases, an ordinary character and a "{" without a "}" after it.
            // Both are copied unchanged and the index moves on by one, so an unclosed brace cannot
            // stall the loop.
            const qsizetype close = format[i] == u'{' ? format.indexOf(u'}', i) : -1;
            if (close < 0) {
                text += format[i++];
                continue;
            }
            const QString key = format.mid(i + 1, close - i - 1);
            // The order matters little for CRLF, but "#" has to be tested before Lookup, which
            // knows no program strings: "{#103}" asks for string 103. Without a `ProgramString`
            // function the placeholder just disappears. A number that cannot be read becomes 0, as
            // toInt gives on failure.
            if (key == u"CRLF")
                text += QStringLiteral("\r\n");
            else if (key.startsWith(u'#'))
                text += in_.ProgramString ? in_.ProgramString(key.mid(1).toInt()) : QString();
            else
                text += Lookup(key);
            i = close + 1;
        }
        return text;
    }

    // Storing under an existing key replaces the earlier text. Caption and hint have separate
    // keys, so "BtnSPCCompare" can keep its hint and get a caption further down the table.
    void Keep(const QString& control, R role, const QString& text) { own_.insert(TextKey(control, role), text); }

private:
    // Texts made by earlier steps hide those of the main window, so "{Cut:hint}" finds the new
    // hint of the "Cut" step. A key known to neither gives an empty text without any error; a
    // misspelt key, or a step moved above its source, shows up only as a gap or as the main
    // window's wording.
    QString Lookup(const QString& key) const {
        if (auto it = own_.constFind(key); it != own_.cend())
            return *it;
        // Without a main window, program strings and the texts made here still work; the other
        // keys come out empty.
        if (!in_.Main)
            return {};
        return in_.Main->Texts().value(key);
    }

    const TOtherFormsInput& in_;
    QHash<QString, QString> own_;
};

bool Applies(Who who, bool internal) {
    // The second part compares two truth values: Internal matches when `internal` is true, and
    // External when it is false, since false == false.
    return who == Who::All || (who == Who::Internal) == internal;
}

} // namespace

// Returns copies in the order of `Texts`, which is the order of the steps; a form without entries
// gives an empty list.
QList<TFormText> TOtherFormsCaptions::Of(TOtherForm form) const {
    QList<TFormText> texts;
    for (const TFormText& t : Texts)
        if (t.Form == form)
            texts.append(t);
    return texts;
}

// The first match wins. No match gives an empty string, which a caller cannot tell from an entry
// whose text is empty.
QString TOtherFormsCaptions::Text(TOtherForm form, const QString& control, TextRole role) const {
    for (const TFormText& t : Texts)
        if (t.Form == form && t.Control == control && t.Role == role)
            return t.Text;
    return {};
}

// The result holds one entry for each step that applies, in table order, and the remark label of
// the line dialog at the end.
TOtherFormsCaptions BuildOtherFormsCaptions(const TOtherFormsInput& input) {
    TOtherFormsCaptions result;
    Evaluator evaluate(input);
    for (const Step& step : Steps) {
        // A skipped step is not kept for quoting either, so a template naming its control gets
        // what an earlier step or the main window has under that key.
        if (!Applies(step.For, input.IsInternalUser))
            continue;
        const QString control = QString::fromLatin1(step.Control);
        const QString text = evaluate.Evaluate(QString::fromUtf8(step.Format));
        // Has to happen before the next step is evaluated: "First" quotes the hint of "SortFirst"
        // that was stored here a few steps earlier. As it follows the evaluation, a step quoting
        // its own key would still get the older text.
        evaluate.Keep(control, step.Role, text);
        result.Texts.append({step.Form, control, step.Role, text});
    }
    // The same flag selects the steps, so the item is visible exactly when its caption was made.
    result.SapStarVisible = input.IsInternalUser;
    result.FirefoxItemsVisible = input.FirefoxShown;
    result.ChromeItemsVisible = input.ChromeShown;
    result.EdgeItemsVisible = input.EdgeShown;

    // The lists' columns; ident codes 1 and 2 and "#" keep theirs.
    PartsListCaptions& c = result.ListColumns;
    // The whole set is copied first and then overwritten column by column; copying later would
    // undo the new captions, and a column without an assignment below keeps its current one.
    c = input.CurrentColumns;
    // No step writes the keys quoted for the columns, so these captions come from the main
    // window's texts, and those for remarks and delivery time from program strings.
    c[PLC::ColQuantity] = evaluate.Evaluate(QStringLiteral("{EditNo:hint}"));
    c[PLC::ColPartNo] = evaluate.Evaluate(QStringLiteral("{ProductList.Column2:header}"));
    c[PLC::ColType] = evaluate.Evaluate(QStringLiteral("{ProductList.Column1:header}"));
    c[PLC::ColDesignation] = evaluate.Evaluate(QStringLiteral("{ProductList.Column3:header}"));
    c[PLC::ColStroke] = evaluate.Evaluate(QStringLiteral("{StrokeCaption}"));
    c[PLC::ColRemarks] = evaluate.Evaluate(QStringLiteral("{#206}"));
    c[PLC::ColDelTime] = evaluate.Evaluate(QStringLiteral("{#117}"));
    // Both sides count from 0: caption 0 goes to the first entry of `AddInfoColumns`, caption 8 to
    // the ninth, so the input has to supply nine captions.
    for (int n = 0; n < 9; ++n)
        c[AddInfoColumns[n]] = input.AddInfoCaptions[size_t(n)];
    c[PLC::ColCustPartNo] = input.CustomerKeyCaption;
    c[PLC::ColPU] = evaluate.Evaluate(QStringLiteral("{ProductList.Column4:header}"));
    // Takes the finished column caption, so the label in the line dialog and the column header
    // read alike. It bypasses Keep, so no template can quote it.
    result.Texts.append({F::EditForm, QStringLiteral("LabelEdiRemarks"), R::Caption, c[PLC::ColRemarks]});
    return result;
}

// Changes the lines in place. The list pointers are dereferenced untested and must not be null,
// and `of` has to be callable once a line that is not custom turns up, as an empty std::function
// throws.
void RelabelLineDesignations(
    std::span<QList<PartsListLine>* const> lists,
    const std::function<std::optional<TRowDesignations>(const QString& partNo)>& of) {
    // Answers by part number across all lists of this call. An empty answer is remembered too, so
    // `of` is asked once for each distinct part number, however many lines share it.
    QHash<QString, std::optional<TRowDesignations>> known;
    for (QList<PartsListLine>* lines : lists)
        for (PartsListLine& line : *lines) {
            // Custom lines keep their designation and are not looked up.
            if (line.onlineLinks.IsCustom != 0)
                continue;
            const QString& partNo = line.Column(PLC::ColPartNo);
            auto it = known.find(partNo);
            if (it == known.end())
                it = known.insert(partNo, of(partNo));
            // The iterator gives an optional, so this tests whether `of` knew the part number; if
            // not, the line keeps its text.
            if (!*it)
                continue;
            QString& designation = line.Column(PLC::ColDesignation);
            // Only a text that is empty, "XXX" or one of the part's designations in some language
            // is replaced; anything else counts as the user's own wording and stays. If
            // `AnyLanguage` holds "Zylinder" and "Cylinder" and `Current` is "Cylinder", then
            // "Zylinder" becomes "Cylinder", while "Cylinder left" is kept, because the whole text
            // has to match.
            if (designation.isEmpty() || designation == u"XXX" || (*it)->AnyLanguage.contains(designation))
                designation = (*it)->Current;
        }
}

} // namespace zembrix
