/*
 * Builds the HTML table and the TAB text side by side in one pass over the lines, so both show the
 * same values. ExportItemsAsHtml fetches the datasheet values, then writes header, rows and the
 * optional basket link through the Buffers helpers, which escape or clean each value for its
 * target. Header and rows test the same options in the same order: line number, pictures, chosen
 * columns, links, datasheet columns. Change that order in both places, or captions and values
 * drift apart.
 */
#include "core/partslist/parts_list_html_export.h"

#include "core/catalogue/add_info.h"
#include "core/catalogue/catalogue.h"
#include "core/partslist/export_colours.h"
#include "core/services/url_coding.h"
#include "core/text/html_text.h"
#include "core/text/string_routines.h"

namespace zembrix {

using namespace PartsListColumns;

namespace {

const QString TableStyle = QStringLiteral(
    "<table cellspacing=\"0\" cellpadding=\"10\" border=\"0\" style=\"white-space:nowrap;border-collapse:collapse;"
    "border-color:black;border-bottom:2px solid; color:#000000;font-family: Arial,Geneva,Helvetica,sans-serif;"
    "font-size: 11px;\">");
const QString HeaderCellStart = QStringLiteral(
    "<th style=\"white-space:nowrap;padding-left:3px;padding-right:3px;text-align: left; "
    "border-left:1px solid;border-right:1px solid;border-bottom:2px solid;\"><b>");
const QString PictureCellStart =
    QStringLiteral("<td align=\"center\" style=\"white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid\">");
const QString LinkCellStart =
    QStringLiteral("<td style=\"white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid\">");
const QString IconSpacer = QStringLiteral("</a>&nbsp;&nbsp;");
const QString White = QStringLiteral("#FFFFFF");

// The text as it stands when it holds nothing to escape (shared, no copy), else escaped.
QString Escaped(const QString& text) {
    // Quotes are tested too, because the result is placed in href and src attributes as well as
    // between tags.
    for (const QChar c : text)
        if (c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'')
            return HtmlEscape(text);
    return text;
}

// The two buffers every cell goes into.
struct Buffers {
    QString html;
    QString text;

    void AddPartsListHeaderCell(const QString& caption, bool withText) {
        html += HeaderCellStart + Escaped(caption) + QStringLiteral("</b> </th>");
        // A caption without text heads cells that add no field either, such as pictures shown as
        // thumbnails; a field here would shift the captions after it.
        if (withText)
            text += TabField(caption) + u'\t';
    }
    // A header that heads a block of `fields` TAB-text fields: the caption, then empty fields.
    void HeaderBlock(const QString& caption, int fields) {
        html += HeaderCellStart + Escaped(caption) + QStringLiteral("</b> </th>");
        // With three fields the caption is followed by three TABs, one ending it and two for empty
        // fields. With none even the caption is left out, as no value would stand below it in the
        // text.
        if (fields > 0) {
            text += TabField(caption) + u'\t';
            text += QString(fields - 1, u'\t');
        }
    }
    void AddPartsListCell(const QString& value, const QString& link, const QString& colour) {
        text += TabField(value) + u'\t';
        html += QStringLiteral("<td bgcolor=\"") + colour +
                QStringLiteral("\" style=\"white-space:nowrap;padding-left:3px;padding-right:3px;border:1px solid\">");
        if (link.isEmpty())
            html += Escaped(value) + QStringLiteral("</td>");
        else
            html += QStringLiteral("<a style=\"color: #0091DC;\" href=\"") + Escaped(link) + QStringLiteral("\">") + Escaped(value) +
                    QStringLiteral("</a></td>");
    }
    // An icon link; `field` adds its TAB-text field (empty without a link).
    // `iconAddress` is escaped already.
    void AddPartsListIconLink(const QString& iconAddress, const QString& link, bool field) {
        if (link.isEmpty()) {
            html += IconSpacer;
        } else {
            html += QStringLiteral("<a href=\"") + Escaped(link) + QStringLiteral("\" target=\"_blank\"><img src=\"") + iconAddress +
                    QStringLiteral("\"/></a>&nbsp;&nbsp;");
        }
        if (field)
            text += TabField(link) + u'\t';
    }
};

// Indexed by link kind, so the order has to follow TExportLinkKind; the basket icon is picked by
// that enumeration's value as well.
constexpr const char* Icons[ExportLinkKindCount] = {
    "icon_doc.gif",   "icon_catalog.gif", "icon_file.gif", "icon_accessories.gif", "icon_cad.gif",
    "icon_image.gif", "icon_options.gif", "icon_product.gif", "icon_tool.gif",     "icon_cart.gif",
    "icon_link_external.gif", "icon_file.gif"};


} // namespace

QString ExportIconAddress(const TLinkContext& c, const QString& icon) {
    QString server = c.Services.FileServer;
    // The path begins with its own slash, so those at the server's end go first: "srv//" and "srv"
    // give the same address.
    while (server.endsWith(u'/'))
        server.chop(1);
    return server + QStringLiteral("/Public/RIRIDUZAD/SOFTWARE_SERVICE/Pictures/icon/") + icon;
}

TPartsListHtmlExport ExportItemsAsHtml(const PartsListContent& list, const QList<bool>& selected,
                                       const QString& tabName, const TExportOptions& o,
                                       const TPartsListExportContext& ctx) {
    const TLinkContext& lc = ctx.Links;
    // Line numbers count from 1, the flags from 0. A line without a flag counts as not selected,
    // as value() returns false beyond the end of the list.
    const auto exported = [&](int n) { return !o.SelItemsOnly || selected.value(n - 1); };

    // Datasheet values first: a failing service ends the export before anything is built.
    TQuickDataTable quick;
    if (o.QuickData)
        CollectQuickData(list, exported, ctx.QuickDatasheet, quick);
    const bool withQuick = o.QuickData && quick.ColumnCount() > 0;

    const bool links = o.AnyLink();
    // These counts size the header blocks: with five kinds checked, three of them having language
    // links, the main block takes five text fields and each checked language three.
    int checkedLinks = 0, checkedLanguageLinks = 0;
    for (int k = 0; k < ExportLinkKindCount; ++k)
        if (o.Links[k]) {
            ++checkedLinks;
            if (HasLanguageLinks(k))
                ++checkedLanguageLinks;
        }
    // The first entry for ID2 decides, and a missing one means unchecked. The ID1 column needs
    // this to know whether it must show ID2 as well.
    const bool id2Checked = [&] {
        for (const TExportColumnEntry& e : o.Columns)
            if (e.Id == ColID2)
                return e.Checked;
        return false;
    }();

    Buffers b;
    b.html = QStringLiteral("<html><head></head><body>");
    if (!o.WithTableHeader)
        b.html += QStringLiteral("<br>");
    b.html += TableStyle;

    // The order is shared with `ids` and `sizes` in the row loop, which are read by the same
    // index.
    const std::array<std::pair<bool, QString>, 3> pictures = {
        std::pair{o.Photo, ctx.PhotoCaption}, {o.Drawing, ctx.DrawingCaption}, {o.Symbol, ctx.SymbolCaption}};
    if (o.WithTableHeader) {
        b.html += QStringLiteral("<thead><tr>");
        if (o.WithLineNumbers)
            b.AddPartsListHeaderCell(QStringLiteral("#"), true);
        for (const auto& [on, caption] : pictures)
            if (on)
                b.AddPartsListHeaderCell(caption, o.AsLinks);
        for (const TExportColumnEntry& e : o.Columns)
            if (e.Checked)
                b.AddPartsListHeaderCell(ctx.ColumnCaptions[e.Id], true);
        if (links) {
            b.HeaderBlock(ctx.LinksCaption, checkedLinks);
            for (const TExportLanguageChoice& language : o.Languages)
                if (language.Checked)
                    b.HeaderBlock(ctx.LinksCaption + QStringLiteral(" [") + ExportLanguageName(language.ItemIndex) + u']',
                                  checkedLanguageLinks);
        }
        if (withQuick)
            for (int c = 0; c < quick.ColumnCount(); ++c)
                b.AddPartsListHeaderCell(quick.Name(c), true);
        b.text += QStringLiteral("\r\n");
        b.html += QStringLiteral("</tr></thead>");
    }
    b.html += QStringLiteral("<tbody>");

    std::array<QString, ExportLinkKindCount> icons;
    for (int k = 0; k < ExportLinkKindCount; ++k)
        icons[k] = Escaped(ExportIconAddress(lc, QLatin1String(Icons[k])));

    QString basket = lc.Language.WebBase + QStringLiteral("ols/addtobasket/wrap?");
    QString shopBase;
    qsizetype bodyStart = -1; // where the first row starts, to reserve room for the others
    for (int n = 1; n <= list.lines.size(); ++n) {
        if (!exported(n))
            continue;
        // -1 means no row yet, a positive value the start of the first row, and 0 that the room is
        // reserved; 0 is free for this, as the table's head already fills the buffer.
        if (bodyStart < 0) {
            bodyStart = b.html.size();
        } else if (bodyStart > 0) {
            // The rows are alike: room for the rest at the first row's size, once.
            const qsizetype rows = list.lines.size() - n + 1;
            // Sized from all remaining lines, selected or not, plus a quarter: a first row of 2000
            // characters with 99 lines to go reserves 247500 more. This affects speed and memory,
            // not the output.
            b.html.reserve(b.html.size() + (b.html.size() - bodyStart) * rows * 5 / 4);
            b.text.reserve(b.text.size() * (rows + 1) * 5 / 4);
            bodyStart = 0;
        }
        const PartsListLine& line = list.lines[n - 1];
        const QString& partNo = line.Column(ColPartNo);
        const QString& id1 = line.Column(ColID1);
        const QString& id2 = line.Column(ColID2);
        const QString& stroke = line.Column(ColStroke);
        const QString& quantity = line.Column(ColQuantity);
        // Null without a product table or when the lookup finds nothing; the row is still written,
        // with an empty kind, empty pictures and no type search link.
        const TProductNodeData* record = lc.Products ? lc.Products->FindProductByPartNo(partNo) : nullptr;
        const QString kind = record ? record->Kind : QString();
        const QString number = QString::number(n);

        basket += QStringLiteral("&m_") + number + u'=' + UrlEncode(partNo) + QStringLiteral("&q_") + number + u'=' + UrlEncode(quantity);
        if (kind == u"X")
            basket += QStringLiteral("&xm_") + number + u'=' + UrlEncode(stroke);
        else if (kind == u"F")
            basket += QStringLiteral("&ic1_") + number + u'=' + UrlEncode(RemoveWhiteSpace(id1)) + QStringLiteral("&ic2_") + number + u'=' +
                      UrlEncode(RemoveWhiteSpace(id2));

        b.html += QStringLiteral("<tr>");
        if (o.WithLineNumbers)
            b.AddPartsListCell(number, {}, White);

        // The first two pictures use the same id and differ in the size suffix; the symbol has an
        // id of its own.
        const QString ids[3] = {record ? record->PictureId : QString(), record ? record->PictureId : QString(),
                                record ? record->SymbolId : QString()};
        const char* sizes[3] = {"_378x283-j.jpg", "_52x29-j.jpg", "_378x283-j.jpg"};
        for (int p = 0; p < 3; ++p) {
            if (!pictures[p].first)
                continue;
            // The empty cell keeps the HTML columns aligned; the text needs its TAB only when
            // pictures are given as links, as the header has a text caption just then.
            if (ids[p].isEmpty()) {
                b.html += PictureCellStart + QStringLiteral("</td>");
                if (o.AsLinks)
                    b.text += u'\t';
                continue;
            }
            const QString address = lc.Language.WebBase + QStringLiteral("media/catalog/") + ids[p] + QLatin1String(sizes[p]);
            if (o.AsLinks) {
                b.AddPartsListCell(address, address, White);
            } else {
                b.html += PictureCellStart + QStringLiteral("<a href=\"") + Escaped(address) + QStringLiteral("\" target=\"_blank\"><img height=\"30\" src=\"") +
                          Escaped(address) + QStringLiteral("\"/></a></td>");
            }
        }

        QString typeLink = record ? PrepareTypeSearch(lc, partNo, id1, id2, stroke, kind == u"F") : QString();
        // A custom link wins even when empty, so the line then shows no type link, and it also
        // serves parts that have no record.
        if (line.onlineLinks.IsCustom)
            typeLink = line.onlineLinks.Link;
        const QString colour = o.ColourCodes ? ColorToHtml(ExportColour(line.onlineLinks.Colour)) : White;

        for (const TExportColumnEntry& e : o.Columns) {
            if (!e.Checked)
                continue;
            QString value, link;
            switch (e.Id) {
            case ColType:
            case ColID2:
                value = line.Column(PartsListColumn(e.Id));
                link = typeLink;
                break;
            case ColID1:
                // ID2 is folded into this column only when it has none of its own: "AB" and "CD"
                // show as "AB | CD" without an ID2 column, and as "AB" with one.
                value = id2Checked || id2.isEmpty() ? id1 : id1 + QStringLiteral(" | ") + id2;
                link = typeLink;
                break;
            case ColAddInfo4: {
                const QString whole = line.Column(ColAddInfo4);
                // With alternatives the cell shows the whole text, while its link searches for
                // token 1 of the ";" list alone. Otherwise AddInfoAllowed decides whether this
                // line shows the text; if not, an empty cell keeps the place.
                if (ctx.AddInfo && ctx.AddInfo->Columns[3].Shown && ctx.AddInfo->AlternativesInAddInfo4) {
                    value = whole;
                    if (!whole.isEmpty())
                        link = PrepareTypeSearch(lc, GetToken(whole, QStringLiteral(";"), 1), {}, {}, {}, false);
                } else if (AddInfoAllowed(ctx.AddInfo, 4, n)) {
                    value = whole;
                }
                break;
            }
            default: {
                // A result of 0 lets the column through without asking AddInfoAllowed.
                const int a = AddInfoColumnOfId(e.Id);
                if (a == 0 || AddInfoAllowed(ctx.AddInfo, a, n))
                    value = line.Column(PartsListColumn(e.Id));
            }
            }
            b.AddPartsListCell(value, link, colour);
        }

        if (links) {
            const bool outdated = lc.Catalogue && lc.Catalogue->IsOutdatedPartNo(partNo);
            const TLinkProduct product{partNo, id1, id2, stroke, quantity};
            auto linkCell = [&](const QString& langPath, bool languageCell) {
                // One HTML cell holds the icons of all kinds, but the text gets a field for each,
                // empty links included. The skip test has to match the counts taken for the header
                // blocks.
                b.html += LinkCellStart;
                for (int k = 0; k < ExportLinkKindCount; ++k) {
                    if (!o.Links[k] || (languageCell && !HasLanguageLinks(k)))
                        continue;
                    const QString link =
                        BuildExportLink(ctx, k, product, partNo, record != nullptr, outdated, langPath, shopBase);
                    b.AddPartsListIconLink(icons[k], link, true);
                }
                b.html += QStringLiteral("</td>");
            };
            linkCell(lc.Language.LangPath, false);
            for (const TExportLanguageChoice& language : o.Languages)
                if (language.Checked)
                    linkCell(ExportLanguagePath(language.ItemIndex), true);
        }
        if (withQuick)
            for (int c = 0; c < quick.ColumnCount(); ++c)
                b.AddPartsListCell(quick.Value(n, c), {}, White);
        b.html += QStringLiteral("</tr>");
        b.text += QStringLiteral("\r\n");
    }
    b.html += QStringLiteral("</tbody></table></body></html><br>");
    // The address was gathered during the row loop, whatever this option says; the campaign suffix
    // joins only here, after the last line's parameters.
    if (o.BasketLink) {
        const QString link = basket + lc.CampaignInfo.SuffixAmp;
        b.AddPartsListIconLink(icons[int(TExportLinkKind::Basket)], link, true);
        b.AddPartsListCell(ctx.BasketCaption, link, White);
    }

    TPartsListHtmlExport result;
    result.Html = b.html.toUtf8();
    result.Text = b.text;
    if (o.SelItemsOnly)
        result.Subject = QString::number(std::count(selected.begin(), selected.end(), true));
    else
        result.Subject = tabName;
    return result;
}

} // namespace zembrix
