/*
 * Builds the product sheet in two buffers side by side, UTF-8 HTML and plain text, and moves the
 * export dialog's check boxes to and from the settings store. The boxes choose which name and
 * value pairs InfoSheetTableLines returns; those pairs then reach PrepareHTML_and_TXTStrings as
 * part of its inputs, together with pictures, header and links. That function resets both buffers
 * and fills them from top to bottom, while the other builders only append. They therefore depend
 * on being called in document order, between the table tags it writes.
 */
#include "core/details/info_sheet.h"

#include "core/details/clipboard_texts.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "core/text/html_text.h"
#include "core/text/string_routines.h"

namespace zembrix {

namespace {

// Ends each plain-text line written here; the HTML gets its breaks from markup instead.
const QString Crlf = QStringLiteral("\r\n");
const QString CellStyle = QStringLiteral("white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid");

// Appends text as UTF-8 without escaping it, because the text already holds markup. Values must go
// through HtmlEscape before they are joined into it.
void Html(QByteArray& clipHtml, const QString& text) { clipHtml += text.toUtf8(); }

// Escapes the address as well as the caption, so a quote or an ampersand in a link cannot end the
// href attribute early.
QString LinkedCaption(const QString& link, const QString& caption) {
    return QStringLiteral("<a style=\"color: #0091DC;\" href=\"") + HtmlEscape(link) + QStringLiteral("\">") +
           HtmlEscape(caption) + QStringLiteral("</a>");
}

// The boxes of "MulitSelect1" … "MulitSelect25", in the store's order.
std::array<bool*, 25> MulitSelectBoxes(TExportBoxes& b) {
    // The position in this array is the number in the stored setting name, minus one. Reordering
    // or inserting an entry would make saved settings load into the wrong boxes. The
    // additional-information columns are not contiguous: columns 1 and 2 sit at 13 and 14, columns
    // 3 to 9 at 18 to 24.
    return {&b.CB_Type,           &b.CB_PartNo,         &b.CB_Description,     &b.CB_Symbol,
            &b.CB_Drawing,        &b.CB_Doku,           &b.CB_Manual,          &b.CB_DataSheet,
            &b.CB_Acc,            &b.CB_CAD,            &b.CB_Spare,           &b.CB_Add2Basket,
            &b.CB_AddInfoMulit[0], &b.CB_AddInfoMulit[1], &b.CB_EPLAN,          &b.CB_QuickData,
            &b.CB_PackagingUnit,  &b.CB_AddInfoMulit[2], &b.CB_AddInfoMulit[3], &b.CB_AddInfoMulit[4],
            &b.CB_AddInfoMulit[5], &b.CB_AddInfoMulit[6], &b.CB_AddInfoMulit[7], &b.CB_AddInfoMulit[8],
            &b.CB_RelDataSheet};
}

} // namespace

// Loads through pointers into the local `boxes`, so each value read lands directly in its field.
TExportBoxes ReadExportBoxes(const SettingsStore& store) {
    TExportBoxes boxes;
    const auto fields = MulitSelectBoxes(boxes);
    for (int n = 1; n <= 25; ++n) {
        bool& box = *fields[size_t(n - 1)];
        // The numbers are split over four setting definitions. The split matches the defaults in
        // TExportBoxes, where boxes 1 to 5 and 17 start checked and the others unchecked.
        // WriteExportBoxes must use the same ranges, or a saved box would not be found again.
        if (n <= 5)
            box = ReadSetting(store, Setting::MulitSelect1to5, n);
        else if (n <= 16)
            box = ReadSetting(store, Setting::MulitSelect6to16, n);
        else if (n == 17)
            box = ReadSetting(store, Setting::MulitSelect17);
        else
            box = ReadSetting(store, Setting::MulitSelect18to25, n);
    }
    // These three boxes have settings of their own and are not part of the numbered series.
    boxes.CBWithLineNumbers = ReadSetting(store, Setting::WithLineNumbersMulit);
    boxes.CB_Star = ReadSetting(store, Setting::CB_StarMulit);
    boxes.CB_ColourCodes = ReadSetting(store, Setting::CB_ColourCodesMulit);
    return boxes;
}

void WriteExportBoxes(SettingsStore& store, const TExportBoxes& boxes) {
    // MulitSelectBoxes hands out pointers to non-const fields, so a const argument has to be
    // copied first. The copy is only read.
    TExportBoxes copy = boxes;
    const auto fields = MulitSelectBoxes(copy);
    for (int n = 1; n <= 25; ++n) {
        const bool box = *fields[size_t(n - 1)];
        if (n <= 5)
            WriteSetting(store, Setting::MulitSelect1to5, n, box);
        else if (n <= 16)
            WriteSetting(store, Setting::MulitSelect6to16, n, box);
        else if (n == 17)
            WriteSetting(store, Setting::MulitSelect17, box);
        else
            WriteSetting(store, Setting::MulitSelect18to25, n, box);
    }
    WriteSetting(store, Setting::WithLineNumbersMulit, boxes.CBWithLineNumbers);
    WriteSetting(store, Setting::CB_StarMulit, boxes.CB_Star);
    WriteSetting(store, Setting::CB_ColourCodesMulit, boxes.CB_ColourCodes);
}

// Joins the parts without adding a slash, so `webBase` must end with one. The result is not
// HTML-escaped; the sheet does that where it writes the address into markup.
QString CatalogPictureAddress(const QString& webBase, const QString& id) {
    return webBase + QStringLiteral("media/catalog/") + id + QStringLiteral("_378x283-j.jpg");
}

// The order of the steps is the order of the lines on the sheet. Part number and packing unit are
// added even when their value is empty, whereas additional information and quick data need
// content.
QList<std::pair<QString, QString>> InfoSheetTableLines(const TExportBoxes& boxes, const TInfoSheetTableValues& v) {
    QList<std::pair<QString, QString>> lines;
    if (boxes.CB_PartNo)
        lines.append({v.PartNoCaption, v.PartNo});
    if (boxes.CB_PackagingUnit)
        lines.append({v.PackingUnitCaption, v.EditNo});
    for (size_t n = 0; n < v.AddInfo.size(); ++n) {
        const auto& info = v.AddInfo[n];
        // Index n stands for column n + 1. The box alone is not enough: a column that was not
        // loaded or has an empty value would give a line without content.
        if (boxes.CB_AddInfoMulit[n] && info.Loaded && !info.Value.isEmpty())
            lines.append({info.Description, info.Value});
    }
    // Depends on no check box; the optional being set is the whole condition.
    if (v.CustomerKey)
        lines.append(*v.CustomerKey);
    if (boxes.CB_QuickData) {
        // The labels are read in pairs, caption then value: entries 0 and 1, 2 and 3, up to 8 and
        // 9, so ten labels give at most five lines. A pair with either half empty is dropped.
        for (size_t n = 0; n + 1 < v.QuickLabels.size(); n += 2) {
            if (!v.QuickLabels[n].isEmpty() && !v.QuickLabels[n + 1].isEmpty())
                lines.append({v.QuickLabels[n], v.QuickLabels[n + 1]});
        }
    }
    return lines;
}

void AddClipboardIconRow(QByteArray& clipHtml, QString& clipText, bool compact, const QString& iconFolder,
                         const QString& icon, const QString& caption, const QString& link) {
    // The compact form has one cell per row and ignores `iconFolder` and `icon`; the full form
    // adds a cell in front with the icon, linked to the same address.
    if (compact) {
        Html(clipHtml, QStringLiteral("<tr><td style=\"border: currentColor\">") + LinkedCaption(link, caption) +
                           QStringLiteral("</td></tr>"));
    } else {
        Html(clipHtml, QStringLiteral("<tr><td><a href=\"") + HtmlEscape(link) +
                           QStringLiteral("\" target=\"_blank\"><img src=\"") + HtmlEscape(iconFolder + icon) +
                           QStringLiteral("\"/></a></td><td>") + LinkedCaption(link, caption) +
                           QStringLiteral("</td></tr>"));
    }
    // The plain text is the same in both forms and takes caption and link unescaped.
    clipText += caption + QStringLiteral(" --> ") + link + Crlf;
}

void PrepareTableLine(QByteArray& clipHtml, QString& clipText, const QString& name, const QString& value) {
    // Both cells share this opening tag, so the name and value columns keep the same borders and
    // padding.
    const QString cell = QStringLiteral("<td style=\"") + CellStyle + QStringLiteral("\">");
    Html(clipHtml, QStringLiteral("<tr>") + cell + HtmlEscape(name) + QStringLiteral("</td>") + cell +
                       HtmlEscape(value) + QStringLiteral("</td></tr>"));
    clipText += name + QStringLiteral(" : ") + value + Crlf;
}

// Appends to both buffers through AddClipboardLine, passing the product page link only for lines
// that should be clickable. The bold tag opened after the designation is closed at the end, so
// every branch in between has to run through to that point.
void PrepareHeaderForClipboard(QByteArray& clipHtml, QString& clipText, const TInfoSheetHeader& h,
                               const QString& iconFolder) {
    const QString& id1 = h.EditID1;
    // Compares only the first two characters. If the identifier begins like the type code, the
    // description stands alone; otherwise the type code is added to it. For example, identifier
    // "AB-7" with type code "AB-9" gives the description only, while "XY-7" gives description and
    // type code. With an empty identifier and a filled type code, the line also carries the
    // product page link.
    if (id1.left(2) == h.LabelTypeCode.left(2))
        AddClipboardLine(clipHtml, clipText, h.LabelDESCRIPTION);
    else if (!id1.isEmpty())
        AddClipboardLine(clipHtml, clipText, h.LabelDESCRIPTION + u' ' + h.LabelTypeCode);
    else
        AddClipboardLine(clipHtml, clipText, h.LabelDESCRIPTION + u' ' + h.LabelTypeCode, h.ProductPageLink);
    clipText += Crlf;
    clipHtml += "<b>";
    if (h.Kind == u"X") {
        AddClipboardLine(clipHtml, clipText, h.TypeWithStroke, h.ProductPageLink);
    } else if (h.Kind == u"F") {
        AddClipboardLine(clipHtml, clipText, RemoveWhiteSpace(h.LabelTypeCode), h.ProductPageLink);
    } else {
        // An identifier equal to the part number would repeat the last line of the header, so the
        // type code takes its place.
        const QString first = id1 == h.LabelPartNo ? h.LabelTypeCode : id1;
        AddClipboardLine(clipHtml, clipText, RemoveWhiteSpace(first), h.ProductPageLink);
        // The second identifier is written only for kinds other than "X" and "F", and only when
        // its field is both visible and filled.
        if (h.EditID2Visible && !h.EditID2.isEmpty())
            AddClipboardLine(clipHtml, clipText, RemoveWhiteSpace(h.EditID2), h.ProductPageLink);
    }
    // The part number closes the block for every kind. It gets an empty link, and the star icon
    // only when the star is shown.
    AddClipboardLine(clipHtml, clipText, h.LabelPartNo, {}, iconFolder,
                     h.StarVisible ? QStringLiteral("icon_seg_s_blue.png") : QString());
    clipText += Crlf;
    clipHtml += "</b><br>";
}

void PrepareHTML_and_TXTStrings(QByteArray& clipHtml, QString& clipText, const TInfoSheetInputs& in) {
    // Both buffers start over here: the text is cleared and the HTML is replaced by assignment, so
    // nothing from an earlier sheet remains.
    clipText.clear();
    clipHtml = in.Compact ? QByteArray("<body><br><table style=\"border: currentColor\" width=\"100%\"><tr>")
                          : QByteArray("<body><br><table border=\"0\"><tr>");
    // An additional product keeps its own links in the picture and symbol fields: no pictures.
    const QString pictureId = in.AdditionalProduct ? QString() : in.PictureId;
    const QString symbolId = in.AdditionalProduct ? QString() : in.SymbolId;
    // Worked out even if the photo is not to be shown, because the logo further down links to the
    // same address.
    const QString photo = pictureId.isEmpty() ? QString() : CatalogPictureAddress(in.WebBase, pictureId);
    if (!photo.isEmpty() && in.ShowPhoto) {
        clipText += photo + Crlf;
        // Escaped once and used for both the link target and the image source. The plain text has
        // already received the raw address.
        const QString address = HtmlEscape(photo);
        Html(clipHtml, in.Compact ? QStringLiteral("<td style=\"border: currentColor\"><img height = \"100\" src=\"") +
                                        address + QStringLiteral("\"></td>")
                                  : QStringLiteral("<td><a href=\"") + address +
                                        QStringLiteral("\" target=\"_blank\"><img height = \"150\" src=\"") + address +
                                        QStringLiteral("\"></a></td>"));
    }
    if (!symbolId.isEmpty() && in.ShowSymbol) {
        const QString symbol = CatalogPictureAddress(in.WebBase, symbolId);
        clipText += symbol + Crlf;
        const QString address = HtmlEscape(symbol);
        Html(clipHtml, in.Compact ? QStringLiteral("<td style=\"border: currentColor\"><img height = \"60\"  src=\"") +
                                        address + QStringLiteral("\"/></td>")
                                  : QStringLiteral("<td valign=\"bottom\"><a href=\"") + address +
                                        QStringLiteral("\" target=\"_blank\"><img height = \"100\"  src=\"") +
                                        address + QStringLiteral("\"/></a></td>"));
    }
    // The compact form leaves out the logo, just as it leaves out the links around the pictures.
    if (!in.Compact) {
        // The logo links the product's picture; without a picture it links nothing.
        const QString logo = QStringLiteral("<img src=\"") + HtmlEscape(in.IconFolder + QStringLiteral("logo.png")) +
                             QStringLiteral("\"/>");
        if (photo.isEmpty())
            Html(clipHtml, QStringLiteral("<td valign=\"top\">") + logo + QStringLiteral("</td>"));
        else
            Html(clipHtml, QStringLiteral("<td valign=\"top\"><a href=\"") + HtmlEscape(photo) +
                               QStringLiteral("\" align=\"right\" target=\"_blank\">") + logo +
                               QStringLiteral("</a></td>"));
    }
    clipHtml += "</tr></table><br><br>";
    clipHtml += ClipboardFontTag;
    // Must come after the picture table is closed and before the value table is opened, since the
    // header writes lines and not table rows.
    PrepareHeaderForClipboard(clipHtml, clipText, in.Header, in.IconFolder);
    clipHtml += "<table cellpadding=\"1\" style=\"white-space:nowrap;border-collapse:collapse;border-color:black;"
                "border-bottom:2px solid; color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;"
                "font-size: 11px;\"><tbody>";
    for (const auto& [name, value] : in.TableLines)
        PrepareTableLine(clipHtml, clipText, name, value);
    clipHtml += "</tbody> </table><br>";
    clipText += QStringLiteral("------------------------------------") + Crlf;
    clipHtml += in.Compact ? QByteArray("<table style=\"border: currentColor\" width=\"100%\">")
                           : QByteArray("<table border=\"0\">");
    // The index ties a link to its icon: entry 0 uses `icon_doc.gif`, entry 8 `icon_cart.gif`. A
    // new or moved link needs the same change in InfoSheetLinkIcons. Unwanted links are skipped
    // without shifting the icons of those after them.
    for (size_t n = 0; n < in.Links.size(); ++n) {
        const TInfoSheetLink& link = in.Links[n];
        if (link.Wanted)
            AddClipboardIconRow(clipHtml, clipText, in.Compact, in.IconFolder,
                                QString::fromLatin1(InfoSheetLinkIcons[n]), link.Caption, link.Link);
    }
    clipHtml += "</table></Font></body>";
}

} // namespace zembrix
