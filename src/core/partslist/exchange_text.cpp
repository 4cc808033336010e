/*
 * Converts list lines to the basket's TAB-separated text, and such text back into list lines.
 * Import runs in two steps: ReadExchangeText cuts the text into items, then each item becomes a
 * line through ExchangeProductLine when a catalogue row is at hand, or through ExchangeMissLine
 * when not. The two directions are not mirror images: the export writes no header, while the
 * import always drops the first line.
 */
#include "core/partslist/exchange_text.h"

#include "core/catalogue/ident_codes.h"
#include "core/catalogue/product_node_data.h"
#include "core/catalogue/result_list_rules.h"
#include "core/partslist/parts_list_adding.h"
#include "core/partslist/parts_list_formats.h"

namespace zembrix {

namespace PLC = PartsListColumns;

QString BuildExchangeText(const QList<PartsListLine>& lines, bool addInfo2OnClipboard) {
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PartsListLine& line = lines[i];
        const bool addInfo2 = addInfo2OnClipboard || i < 10;
        // The empty third field and a withheld additional information 2 keep their places, so the
        // ident codes remain fields 5 and 6, where ReadExchangeText looks for them.
        AppendTabLine(text, {line.Column(PLC::ColPartNo), line.Column(PLC::ColQuantity), QStringView(),
                             addInfo2 ? QStringView(line.Column(PLC::ColAddInfo2)) : QStringView(),
                             line.Column(PLC::ColID1), line.Column(PLC::ColID2)});
    }
    return text;
}

TExchangeImport ReadExchangeText(const QString& text) {
    TExchangeImport result;
    QString normalised = text;
    // CR LF must be replaced first; replacing single CRs before it would turn each CR LF into two
    // breaks and double the line count.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = normalised.split(u'\n');
    // Empty text splits into one empty string, which is removed here, so it is reported as 0
    // lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // a final line break starts no line
    // Blank lines count towards the limits although they give no item. A header followed by one
    // blank line is 2 lines and is accepted, so Items can be empty while Error is empty too.
    if (lines.size() < ExchangeTextMinLines || lines.size() > ExchangeTextMaxLines) {
        result.Error = QStringLiteral("The clipboard holds %1 line(s); a copied basket has a header line and 1 to %2 "
                                      "items (%3 to %4 lines). Nothing was imported.")
                           .arg(lines.size())
                           .arg(ExchangeTextMaxLines - 1)
                           .arg(ExchangeTextMinLines)
                           .arg(ExchangeTextMaxLines);
        return result;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u'\t');
        // Fields are numbered from 1, and one beyond the end of a short line reads as empty, so
        // missing trailing fields are no error.
        auto field = [&fields](int n) { return n <= fields.size() ? fields[n - 1] : QString(); };
        if (field(1).isEmpty())
            continue;
        // Fields 3 and 4 are not taken over. LineNo counts the header and skipped lines, so the
        // first item after the header has number 2.
        result.Items.append({int(i + 1), field(1), field(2), field(5), field(6)});
    }
    return result;
}

PartsListLine ExchangeProductLine(const TProductNodeData& row, const TExchangeItem& item, const TExchangeShown& shown,
                                  int index) {
    PartsListLine line;
    line.Column(PLC::ColQuantity) = item.Quantity;
    line.Column(PLC::ColPartNo) = row.PartNo;
    line.Column(PLC::ColType) = row.TypeCode;
    line.Column(PLC::ColDesignation) = row.Designation;
    line.Column(PLC::ColID1) = item.Id1;
    // A stroke product gets its stroke from ident code 1 and no ident code 2. For other kinds the
    // shown ident code 2 only decides whether the column is filled; the value itself comes from
    // the item.
    if (row.Kind == u"X") {
        const QString stroke = GetStrokeFromTypeCode(item.Id1);
        line.Column(PLC::ColStroke) = stroke;
    } else if (shown.EditID2Visible && !shown.EditID2.isEmpty()) {
        line.Column(PLC::ColID2) = item.Id2;
    }
    // The delivery date shown belongs to the product shown before: the line has none.
    for (size_t n = 0; n < 9; ++n)
        line.Column(AddInfoColumns[n]) = shown.AddInfo[n];
    line.Column(PLC::ColPU) = row.PackingUnit;
    line.Column(PLC::ColLineNo) = QString::number(index + 1);
    line.onlineLinks.IsCustom = 0;
    // The legend's colours, but none of its own for kinds "A" and "O", and status "B" as "A".
    if (row.Kind == u"F")
        line.onlineLinks.Colour = ResultColours::Configurable;
    else if (row.Kind == u"X")
        line.onlineLinks.Colour = ResultColours::Stroke;
    else if (row.Status == u"A" || row.Status == u"B")
        line.onlineLinks.Colour = ResultColours::CoreRange;
    else
        line.onlineLinks.Colour = PartsListColours::White;
    return line;
}

PartsListLine ExchangeMissLine(const TExchangeItem& item, int index) {
    PartsListLine line;
    line.Column(PLC::ColQuantity) = item.Quantity;
    line.Column(PLC::ColPartNo) = item.PartNo;
    // With no catalogue row to supply a type, ident code 1 fills the type column as well as its
    // own.
    line.Column(PLC::ColType) = item.Id1;
    line.Column(PLC::ColID1) = item.Id1;
    line.Column(PLC::ColID2) = item.Id2;
    line.Column(PLC::ColLineNo) = QString::number(index + 1);
    line.onlineLinks.IsCustom = 1;
    line.onlineLinks.Colour = PartsListColours::NotFound;
    return line;
}

} // namespace zembrix
