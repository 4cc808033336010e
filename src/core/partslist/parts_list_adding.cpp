/*
 * Turns result rows into parts-list lines and puts those lines into a list. BuildProductLine makes
 * a fresh line and RefillLineFromProduct overwrites an existing one; both take the colour from
 * PartsListLegendColour and the additional information from FillAddInfoColumns. The builders leave
 * column "#" to PlaceNewLines, which sets it from the position. The shown product is recognised by
 * the address of its row, so callers must pass that very object, not a copy.
 */
#include "core/partslist/parts_list_adding.h"

#include "core/catalogue/ident_codes.h"
#include "core/catalogue/result_list_rules.h"

namespace zembrix {

namespace PLC = PartsListColumns;

namespace {

// The first and second "|"-separated pieces of a type code (empty when absent).
QString TypePiece(const QString& typeCode, int n) {
    const QStringList pieces = typeCode.split(u'|');
    return n < pieces.size() ? pieces[n] : QString();
}

} // namespace

void FillAddInfoColumns(PartsListLine& line, const TProductNodeData& row,
                        const std::function<QString(const TProductNodeData& row, int column)>& addInfo) {
    // All nine columns are written, so a refilled line keeps nothing of its former product; index
    // 0 asks for column 1.
    for (int n = 0; n < 9; ++n)
        line.Column(AddInfoColumns[n]) = addInfo ? addInfo(row, n + 1) : QString();
}

// Kind is tested before Status: an outdated row of the core range gets the outdated colour.
// Without `groupColour`, a row of kind "A" is white.
quint32 PartsListLegendColour(const TProductNodeData& row,
                              const std::function<quint32(const TProductNodeData&)>& groupColour) {
    if (row.Kind == u"O")
        return ResultColours::Outdated;
    if (row.Kind == u"A")
        return groupColour ? groupColour(row) : PartsListColours::White;
    if (row.Kind == u"F")
        return ResultColours::Configurable;
    if (row.Kind == u"X")
        return ResultColours::Stroke;
    if (row.Status == u"A")
        return ResultColours::CoreRange;
    return PartsListColours::White;
}

PartsListLine BuildProductLine(const TProductNodeData& row, const TAddLineInputs& inputs) {
    const TShownProductFields& shown = inputs.Shown;
    const bool isShown = shown.Row == &row;
    PartsListLine line;

    std::optional<TCustomerKeyMark> mark;
    if (inputs.KeyForType)
        mark = inputs.KeyForType(row);

    // Only a shown product added alone takes the quantity field; among several rows it too gets
    // its packing unit.
    line.caption = inputs.SeveralRows || !isShown ? row.PackingUnit : shown.Quantity;
    // A mark with an empty key leaves the row's part number here, yet still sets the colour and
    // `IsCustom` below.
    line.Column(PLC::ColPartNo) = mark && !mark->CustomerKey.isEmpty() ? mark->CustomerKey : row.PartNo;
    line.Column(PLC::ColType) = row.TypeCode;
    line.Column(PLC::ColDesignation) = row.Designation;

    // "K-1 | K-2" gives "K-1 " and "K-2"; a code without a bar leaves the second piece empty.
    const QString t1 = TypePiece(row.TypeCode, 0);
    const QString t2 = TypePiece(row.TypeCode, 1).trimmed();
    QString& id1 = line.Column(PLC::ColID1);
    QString& id2 = line.Column(PLC::ColID2);
    if (row.Kind == u"X" && isShown) {
        id1 = TypeWithStroke(row.TypeCode, shown.EditX);
        line.Column(PLC::ColStroke) = shown.EditX;
    } else if ((row.Kind == u"F" || row.Kind == u"A") && isShown) {
        // An order id replaces both search fields, so ident code 2 stays empty beside it.
        if (!shown.OrderId.isEmpty()) {
            id1 = shown.OrderId;
        } else {
            id1 = shown.EditID1.trimmed();
            id2 = shown.EditID2.trimmed();
        }
    } else if (row.Kind == u"F" || row.Kind == u"A") {
        id1 = t1.trimmed();
        id2 = t2;
    } else if (row.Kind == u"KJQ" || row.Kind == u"XQJ") {
        // The order id belongs to the shown product, and only while the search found it by one.
        if (isShown)
            id1 = shown.OrderId;
    } else {
        id1 = t1; // untrimmed: "K-1 | K-2" keeps the blank before the bar
        id2 = t2;
    }

    TOnlineLinks& links = line.onlineLinks;
    if (row.Kind == u"A") {
        links.Link = row.PictureId;
        links.IsCustom = 1;
    }
    links.Colour = PartsListLegendColour(row, inputs.GroupColour);
    // Must follow the legend colour, which the key's colour replaces whatever the row's kind.
    if (mark) {
        links.Colour = mark->LegendColour;
        links.IsCustom = 1;
    }

    if (isShown)
        line.Column(PLC::ColDelTime) = shown.DeliveryDate;
    FillAddInfoColumns(line, row, inputs.AddInfo);
    if (inputs.CustomerPartNo)
        line.Column(PLC::ColCustPartNo) = inputs.CustomerPartNo(row);
    line.Column(PLC::ColPU) = row.PackingUnit;
    return line;
}

void RefillLineFromProduct(PartsListLine& line, const TProductNodeData& row, const TAddLineInputs& inputs) {
    line.Column(PLC::ColPartNo) = row.PartNo;
    line.Column(PLC::ColType) = row.TypeCode;
    line.Column(PLC::ColDesignation) = row.Designation;
    // The whole type code, bar included, where BuildProductLine would split it.
    line.Column(PLC::ColID1) = row.TypeCode;
    line.Column(PLC::ColID2).clear();
    line.Column(PLC::ColStroke).clear();
    line.onlineLinks.Link.clear();
    line.onlineLinks.IsCustom = row.Kind == u"A" || row.Kind == u"O" ? 1 : 0;
    line.onlineLinks.Colour = PartsListLegendColour(row, inputs.GroupColour);
    line.Column(PLC::ColDelTime) = inputs.Shown.Row == &row ? inputs.Shown.DeliveryDate : QString();
    FillAddInfoColumns(line, row, inputs.AddInfo);
    line.Column(PLC::ColCustPartNo).clear();
    line.Column(PLC::ColPU) = row.PackingUnit;
}

PartsListLine BuildTypedLine(const QString& editID1, const QString& editID2) {
    PartsListLine line;
    line.caption = QStringLiteral("1");
    line.Column(PLC::ColPartNo) = editID1;
    line.Column(PLC::ColType) = editID1;
    line.Column(PLC::ColID1) = editID1;
    line.Column(PLC::ColID2) = editID2;
    line.onlineLinks = {QString(), 1, PartsListColours::White};
    return line;
}

int PlaceNewLines(QList<PartsListLine>& lines, QList<PartsListLine> added, TAddPlacement placement,
                  int selectedLine) {
    int last = -1;
    const bool inserting = placement != TAddPlacement::Append && selectedLine >= 0;
    for (int k = 0; k < added.size(); ++k) {
        int at = int(lines.size());
        // With index 2 selected and three lines added, InsertAfter uses 3, 4, 5 and InsertBefore
        // 2, 3, 4: adding k keeps their order.
        if (inserting)
            at = placement == TAddPlacement::InsertAfter ? selectedLine + 1 + k : selectedLine + k;
        // A selection past the end would otherwise give `insert` an invalid index.
        at = qMin(at, int(lines.size()));
        // Set while `added[k]` still holds the line, as the next statement moves it out.
        added[k].Column(PLC::ColLineNo) = QString::number(at + 1);
        lines.insert(at, std::move(added[k]));
        last = at;
    }
    return last;
}

} // namespace zembrix
