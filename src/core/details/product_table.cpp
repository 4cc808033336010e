/*
 * Builds one table of product rows in two forms side by side: HTML with pictures, links and
 * colours, and plain text with TAB after each field and CR LF after each line. BuildProductTable
 * first asks the quick datasheets of the rows it takes, because the columns they need must be
 * known before the header is written. It then writes the header, one line per taken row and the
 * legend of the codes that occurred, with TTableWriter adding to both forms. The ticked export
 * boxes decide the columns, and header and rows test them in the same order. A stop request ends
 * either pass early and leaves both forms empty.
 */
#include "core/details/product_table.h"

#include "core/base/program_error.h"
#include "core/catalogue/product_list.h"
#include "core/details/clipboard_texts.h"
#include "core/services/url_coding.h"
#include "core/text/html_text.h"

namespace zembrix {

namespace {

// Pasted unescaped into style attributes in double quotes, so it must hold no double quote itself.
const QString CellStyle = QStringLiteral("white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid");
const QString White = QStringLiteral("#FFFFFF");

// A value as one field of the text: TAB, CR and LF would break the line or the field.
QString TextField(QString value) {
    // Each such character becomes one space, so a CR LF pair leaves two and the length stays the
    // same.
    for (QChar& c : value) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    // The TAB ends the field rather than parting it from the next, so an empty value still takes
    // its place in the line, and the last field has a TAB too.
    return value + u'\t';
}

// Collects both forms of the table. Captions, cell texts and addresses are escaped for the HTML
// only. The caller opens and closes the rows and ends the text lines.
class TTableWriter {
public:
    QByteArray Html;
    QString Text;

    // `toText` is false for a column whose cells add no text of their own (the pictures) or whose
    // text captions the caller writes itself (the links). A true there would shift the text
    // captions against the values.
    void AddHeaderCell(const QString& caption, bool toText) {
        Html += (QStringLiteral("<th style=\"white-space:nowrap;padding-left:3px;padding-right:3px;text-align: left; "
                                "border-left:1px solid;border-right:1px solid;border-bottom:2px solid;\" "
                                "width=\"50%\"><b>") +
                 HtmlEscape(caption) + QStringLiteral("</b> </th>"))
                    .toUtf8();
        if (toText)
            Text += TextField(caption);
    }
    // With a link the cell is drawn without `background`, so a colour shows only in cells that
    // have no link. The text form gets the shown text in both cases, never the address.
    void AddTableCell(const QString& text, const QString& link, const QString& background) {
        if (!link.isEmpty())
            Html += (QStringLiteral("<td style=\"") + CellStyle + QStringLiteral("\"><a style=\"color: #0091DC;\" href=\"") +
                     HtmlEscape(link) + QStringLiteral("\">") + HtmlEscape(text) + QStringLiteral("</a></td>"))
                        .toUtf8();
        else
            Html += (QStringLiteral("<td bgcolor=\"") + background + QStringLiteral("\" style=\"") + CellStyle +
                     QStringLiteral("\">") + HtmlEscape(text) + QStringLiteral("</td>"))
                        .toUtf8();
        Text += TextField(text);
    }
    // Adds to the HTML only. An empty address still gives an empty cell, which keeps the columns
    // after it in place.
    void AddPictureCell(const QString& address) {
        Html += (QStringLiteral("<td valign=\"center\" style=\"") + CellStyle + QStringLiteral("\">")).toUtf8();
        if (!address.isEmpty())
            Html += (QStringLiteral("<a href=\"") + HtmlEscape(address) +
                     QStringLiteral("\" target=\"_blank\"><img height=\"30\" src=\"") + HtmlEscape(address) +
                     QStringLiteral("\"/></a>"))
                        .toUtf8();
        Html += "</td>";
    }
};

// The icons of the link column, in the table's link order.
constexpr std::array<const char*, 9> LinkIcons{"icon_doc.gif",         "icon_catalog.gif", "icon_file.gif",
                                               "icon_options.gif",     "icon_accessories.gif", "icon_cad.gif",
                                               "icon_link_external.gif", "icon_tool.gif",  "icon_cart.gif"};

// The order is shared by the indexes in RowLinks, by LinkIcons and by the link captions of the
// inputs. A link added or moved here must be added or moved in all of them.
std::array<bool, 9> LinkBoxes(const TExportBoxes& b) {
    return {b.CB_Doku, b.CB_Manual, b.CB_DataSheet, b.CB_RelDataSheet, b.CB_Acc,
            b.CB_CAD,  b.CB_EPLAN,  b.CB_Spare,     b.CB_Add2Basket};
}

// The links of one row, in the table's link order; empty where the row has none.
std::array<QString, 9> RowLinks(const TProductTableInputs& in, const TProductNodeData& row) {
    std::array<QString, 9> links;
    // Compared by part number, not by row, so a product listed twice counts as focused in both
    // places.
    const bool focused = in.Focused && in.Focused->PartNo == row.PartNo;
    TLinkProduct product;
    TLinkContext c = in.Links;
    if (focused) {
        // The focused product brings the details already known of it; only its part number is
        // taken from the row.
        product = in.FocusedProduct;
        product.PartNo = row.PartNo;
    } else {
        // Of another row only the part number and the packing unit, taken as the quantity, are
        // known; the other fields keep their defaults. The order id is cleared in the local copy
        // of the context, so the inputs stay unchanged for the next row.
        product.PartNo = row.PartNo;
        product.Quantity = row.PackingUnit;
        c.OrderId.clear();
    }
    const bool outdated = row.Kind == u"O";
    const auto boxes = LinkBoxes(in.Boxes);
    if (boxes[0])
        links[0] = BuildDocumentationLink(c, row.PartNo, outdated);
    if (boxes[1])
        links[1] = BuildSupportPortalLink(c, row.PartNo, product.Id1, product.Id2);
    if (boxes[2])
        links[2] = BuildDatasheetLink(c, row.PartNo, outdated);
    // `Id1` is filled only for the focused product, so another row passes its type code instead.
    if (boxes[3])
        links[3] = BuildRelDatasheetLink(c, row.PartNo, focused ? product.Id1 : row.TypeCode, true);
    if (boxes[4])
        links[4] = BuildAccessoriesLink(c, row.PartNo);
    if (boxes[5])
        links[5] = BuildCADLink(c, product, in.InternalUser);
    if (boxes[6])
        links[6] = BuildEplanLink(c, row.PartNo);
    if (boxes[7])
        links[7] = BuildSparePartsLink(c, product);
    if (boxes[8]) {
        QString shopBase;
        links[8] = BuildAdd2BasketLink(c, product, in.Shop, true, shopBase);
    }
    return links;
}

QString LegendLabel(TLegendCode code) {
    static const std::array<const char*, 13> labels{"[S]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]",
                                                    "[7]", "[8]", "[X]", "[C]", "[V]", "[T]"};
    // Picked by the code's number, so the labels must stand in the order of the enum. None has no
    // label; the caller sorts it out before asking.
    return QString::fromLatin1(labels[size_t(code)]);
}

} // namespace

// A name gets its column when it first appears in any row, and later rows share it. If row 1 has
// Width and Height and row 3 has Height and Depth, the columns are Width, Height, Depth, and row
// 3's Height goes to column 1. A name given twice for one row keeps the last value.
void TQuickDataMatrix::AddQuickDataValue(int row, const QString& name, const QString& value) {
    qsizetype column = names_.indexOf(name);
    if (column < 0) {
        column = names_.size();
        names_.append(name);
    }
    values_[row][column] = value;
}

// A row or column without a value gives an empty text, so the table can ask for every name in
// every row.
QString TQuickDataMatrix::Value(int row, qsizetype column) const { return values_.value(row).value(column); }

TLegendCode LegendCodeOf(const TProductNodeData& row) {
    if (row.Kind == u"A") {
        // Groups 0 to 7 map to the eight codes from G1 on, which must therefore follow each other
        // in the enum. A group outside that range gets no code.
        const int group = AdditionalGroupIndex(row.TreeIds[0]);
        return group >= 0 && group < 8 ? TLegendCode(int(TLegendCode::G1) + group) : TLegendCode::None;
    }
    if (row.Kind == u"O")
        return TLegendCode::X;
    if (row.Kind == u"F")
        return TLegendCode::C;
    if (row.Kind == u"X")
        return TLegendCode::V;
    if (row.Kind == u"T")
        return TLegendCode::T;
    return TLegendCode::None;
}

// Rows are numbered from 1 by their place in `rows`, skipped ones included, and the quick data is
// kept under the same number. The pointers are followed unchecked, so none may be null.
TProductTable BuildProductTable(const TProductTableInputs& in, const QList<const TProductNodeData*>& rows) {
    const TExportBoxes& b = in.Boxes;
    // Both passes use this one test, so the quick datasheet is asked only for rows that are also
    // written.
    const auto taken = [&in](const TProductNodeData& row) {
        return !row.IsGroupRow && !(row.Kind == u"A" && in.ProtectedAddProducts);
    };
    TProductTable result;
    // A look at the stop request every so many rows: one atomic read.
    const auto stopped = [&in, &result](qsizetype r) {
        // Once set, `Stopped` stays set. Relaxed order is enough because the flag guards no other
        // data.
        if (in.Stop && r % ProductTableStopCheckRows == 0 && in.Stop->load(std::memory_order_relaxed))
            result.Stopped = true;
        return result.Stopped;
    };

    // Quick data of every row taken; after the service failed once no row asks it again.
    TQuickDataMatrix quick;
    if (b.CB_QuickData && in.QuickDatasheet) {
        for (qsizetype r = 1; r <= rows.size(); ++r) {
            if (stopped(r))
                return result;
            const TProductNodeData& row = *rows[r - 1];
            if (!taken(row))
                continue;
            QList<TQuickDatasheetRow> datasheet;
            try {
                datasheet = in.QuickDatasheet(row.PartNo);
            } catch (const std::exception& e) {
                // The values gathered up to here are kept and the table is still built with them;
                // the message goes to the caller beside it.
                result.QuickDataFailure = ExceptionMessage(e);
                break;
            }
            // A pair with an empty name or value is left out but still counts toward the limit.
            for (qsizetype n = 0; n < datasheet.size() && n < QuickDatasheetPairCount; ++n) {
                if (!datasheet[n].Name.isEmpty() && !datasheet[n].Value.isEmpty())
                    quick.AddQuickDataValue(int(r), datasheet[n].Name, datasheet[n].Value);
            }
        }
    }
    QStringList quickNames = quick.Names();
    if (quickNames.isEmpty())
        quickNames.append(QString()); // one empty column when no row has values

    const bool linksWanted = b.LinksWanted();
    const auto linkBoxes = LinkBoxes(b);
    // An additional column needs its data loaded and its box ticked. Header and rows both ask
    // this, so they agree on the columns.
    const auto addInfoTaken = [&in, &b](size_t n) { return in.AddInfo[n].Loaded && b.CB_AddInfoMulit[n]; };

    TTableWriter w;
    w.Html = "<table role=\"presentation\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\" "
             "style=\"white-space:nowrap;border-collapse:collapse;border-color:black;border-bottom:2px solid; "
             "color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;font-size: 11px;\"><thead><tr>";
    // From here to the quick data the columns must follow the order and conditions of the row loop
    // below, or the captions no longer stand over their values.
    if (b.CBWithLineNumbers)
        w.AddHeaderCell(QString(), true);
    if (b.CB_Star)
        w.AddHeaderCell(QStringLiteral("\u2605"), true);
    if (b.CB_ColourCodes)
        w.AddHeaderCell(QString(), true);
    if (b.CB_Drawing)
        w.AddHeaderCell(in.Texts.PhotoCaption, false);
    if (b.CB_Symbol)
        w.AddHeaderCell(in.Texts.SymbolCaption, false);
    if (b.CB_PartNo)
        w.AddHeaderCell(in.Texts.ColumnCaptions[1], true);
    if (b.CB_Type)
        w.AddHeaderCell(in.Texts.ColumnCaptions[0], true);
    if (b.CB_Description)
        w.AddHeaderCell(in.Texts.ColumnCaptions[2], true);
    if (b.CB_PackagingUnit)
        w.AddHeaderCell(in.Texts.ColumnCaptions[3], true);
    for (size_t n = 0; n < 9; ++n) {
        if (addInfoTaken(n))
            w.AddHeaderCell(in.AddInfo[n].Description, true);
    }
    if (linksWanted) {
        // The HTML has one column for all links, while the text has one field for each ticked
        // link, captioned in the loop below.
        w.AddHeaderCell(in.Texts.LinksCaption, false);
        for (size_t n = 0; n < linkBoxes.size(); ++n) {
            if (linkBoxes[n])
                w.Text += TextField(in.Texts.LinkCaptions[n]);
        }
    }
    if (b.CB_QuickData) {
        for (const QString& name : quickNames)
            w.AddHeaderCell(name, true);
    }
    w.Text += QStringLiteral("\r\n");
    w.Html += "</tr></thead><tbody>";

    // Marks the codes shown in some row, by the code's number, so that the legend explains only
    // those.
    std::array<bool, 13> occurred{};
    for (qsizetype r = 1; r <= rows.size(); ++r) {
        if (stopped(r))
            return result;
        const TProductNodeData& row = *rows[r - 1];
        if (!taken(row))
            continue;
        const bool additional = row.Kind == u"A";
        w.Html += "<tr>";
        if (b.CBWithLineNumbers)
            w.AddTableCell(QString::number(r), {}, White);
        if (b.CB_Star) {
            // This is the row's status, a field apart from its kind, where "A" means an additional
            // product.
            if (row.Status == u"A") {
                occurred[size_t(TLegendCode::S)] = true;
                w.AddTableCell(LegendLabel(TLegendCode::S), {},
                               ColorToHtml(in.Texts.LegendColours[size_t(TLegendCode::S)]));
            } else {
                w.AddTableCell(QString(), {}, White);
            }
        }
        if (b.CB_ColourCodes) {
            const TLegendCode code = LegendCodeOf(row);
            if (code == TLegendCode::None) {
                w.AddTableCell(QString(), {}, White);
            } else {
                occurred[size_t(code)] = true;
                w.AddTableCell(LegendLabel(code), {}, ColorToHtml(in.Texts.LegendColours[size_t(code)]));
            }
        }
        // Additional products keep their own link where pictures are: they have no pictures.
        const bool pictures = !additional && !row.IsAdditionalProduct();
        if (b.CB_Drawing)
            w.AddPictureCell(pictures && !row.PictureId.isEmpty()
                                 ? CatalogPictureAddress(in.Links.Language.WebBase, row.PictureId)
                                 : QString());
        if (b.CB_Symbol)
            w.AddPictureCell(pictures && !row.SymbolId.isEmpty()
                                 ? CatalogPictureAddress(in.Links.Language.WebBase, row.SymbolId)
                                 : QString());
        // An additional product carries its link in the picture id, used as it stands; when that
        // is empty, the cells are written without a link. Other rows link to the web site's search
        // for their part number.
        const QString link = additional ? row.PictureId
                                        : in.Links.Language.WebBase + in.Links.Language.LangPath +
                                              QStringLiteral("/search/?text=") + UrlEncode(row.PartNo) +
                                              in.Links.CampaignInfo.SuffixAmp;
        if (b.CB_PartNo)
            w.AddTableCell(in.DisplayPartNo ? in.DisplayPartNo(row) : row.PartNo, link, White);
        if (b.CB_Type)
            w.AddTableCell(row.TypeCode, link, White);
        if (b.CB_Description)
            w.AddTableCell(row.Designation, {}, White);
        if (b.CB_PackagingUnit)
            w.AddTableCell(row.PackingUnit, {}, White);
        for (size_t n = 0; n < 9; ++n) {
            if (!addInfoTaken(n))
                continue;
            // Values not meant for the clipboard are given only for the first ten places of the
            // list: row 10 still shows its own, row 11 the column's empty value.
            const bool hidden = !in.AddInfo[n].OnClipboard && r > 10;
            w.AddTableCell(hidden ? in.AddInfo[n].EmptyValue : row.AddInfo[n], {}, White);
        }
        if (linksWanted) {
            // Additional products and those of kind "O" get no links. Their array of empty texts
            // still runs through the loop below, so each ticked box leaves an empty field and the
            // text columns stay aligned.
            const bool separatorsOnly = additional || row.Kind == u"O";
            const std::array<QString, 9> links = separatorsOnly ? std::array<QString, 9>{} : RowLinks(in, row);
            w.Html += (QStringLiteral("<td style=\"") + CellStyle + QStringLiteral("\">")).toUtf8();
            for (size_t n = 0; n < links.size(); ++n) {
                if (!linkBoxes[n])
                    continue;
                if (separatorsOnly)
                    w.Html += "</a>&nbsp;&nbsp;";
                else if (!links[n].isEmpty())
                    w.Html += (QStringLiteral("<a href=\"") + HtmlEscape(links[n]) +
                               QStringLiteral("\" target=\"_blank\"><img src=\"") +
                               HtmlEscape(in.IconFolder + QLatin1String(LinkIcons[n])) +
                               QStringLiteral("\"/></a>&nbsp;&nbsp;"))
                                  .toUtf8();
                // Added even when the row has no such link, to match the header's one field per
                // ticked box.
                w.Text += TextField(links[n]);
            }
            w.Html += "</td>";
        }
        if (b.CB_QuickData) {
            for (qsizetype c = 0; c < quickNames.size(); ++c)
                w.AddTableCell(quick.Value(int(r), c), {}, White);
        }
        w.Html += "</tr>";
        w.Text += QStringLiteral("\r\n");
    }
    w.Html += "</tbody></table>";
    // The legend follows the order of the codes, not that of the rows. T is left out of the loop
    // because its line has a fixed text instead of one from the inputs.
    for (size_t code = 0; code < size_t(TLegendCode::T); ++code) {
        if (occurred[code])
            AddClipboardLine(w.Html, w.Text, LegendLabel(TLegendCode(code)) + QStringLiteral("= ") +
                                                 in.Texts.LegendTexts[code]);
    }
    if (occurred[size_t(TLegendCode::T)])
        AddClipboardLine(w.Html, w.Text, QStringLiteral("[T]= Fast Type"));
    // Handed over only at the end, so a stopped build returns no half-written table.
    result.Html = std::move(w.Html);
    result.Text = std::move(w.Text);
    return result;
}

} // namespace zembrix
