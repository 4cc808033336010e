#pragma once
// How products of the result list become parts-list lines: which column comes from the row,
// which from the shown product's fields and which from the customer's search keys, the line's
// record and colour, and where the new lines go in the list.
#include "core/catalogue/product_node_data.h"
#include "core/partslist/parts_list_line.h"

#include <QList>
#include <functional>
#include <optional>

namespace zembrix {

// Background colours of parts-list lines (0x00BBGGRR): the result list's legend, and a grey
// line-number column.
namespace PartsListColours {
inline constexpr quint32 White = 0x00FFFFFF;
inline constexpr quint32 LineNumber = 0x00F3F3F3; // column "#", whatever the line's colour
inline constexpr quint32 NotFound = 0x00C0C0C0;   // a pasted or imported entry no product matched
} // namespace PartsListColours

// The fields of the main window for the product it shows (the focused row).
struct TShownProductFields {
    const TProductNodeData* Row = nullptr; // the shown product's row, or nullptr
    QString Quantity;                      // `EditNo`
    QString EditID1, EditID2, EditX;       // the search fields
    QString OrderId;      // the order id the search found it by; empty when not in that state
    QString DeliveryDate; // its queried shipping date; empty until one was asked
};

// A customer search key that marks a row: the legend colour, and the key's texts.
struct TCustomerKeyMark {
    quint32 LegendColour = 0;
    QString CustomerKey; // shown in the part-number column in fast-type mode, else empty
};

struct TAddLineInputs {
    TShownProductFields Shown;
    // More than one row is added: quantities are the rows' packing units.
    bool SeveralRows = false;
    // Additional information `column` (1..9) of a row where that column is loaded, else empty.
    std::function<QString(const TProductNodeData& row, int column)> AddInfo;
    // The group colour of an additional product.
    std::function<quint32(const TProductNodeData& row)> GroupColour;
    // The key whose ident code 1 is the row's type code, while the key panel is shown.
    std::function<std::optional<TCustomerKeyMark>(const TProductNodeData& row)> KeyForType;
    // The customer part number of a row (column "CustPartNo"); empty without one.
    std::function<QString(const TProductNodeData& row)> CustomerPartNo;
};

// The legend colour of a row's line.
quint32 PartsListLegendColour(const TProductNodeData& row,
                              const std::function<quint32(const TProductNodeData&)>& groupColour);

// The line of a result row. Only the shown product's line takes the search fields and the order
// id; every other row gives its own ident codes (type code pieces).
PartsListLine BuildProductLine(const TProductNodeData& row, const TAddLineInputs& inputs);

// Columns "AddInfo" to "AddInfo9": the row's additional information 1 to 9, empty without a
// source.
void FillAddInfoColumns(PartsListLine& line, const TProductNodeData& row,
                        const std::function<QString(const TProductNodeData& row, int column)>& addInfo);

// The line dialog's fetch: `line` takes the found row's part number, type (also as ident code 1),
// designation, record, packing unit and additional information; ident code 2, stroke and
// customer part number are emptied; quantity, remark and column "#" stay. The shipping date is
// the shown product's queried one when `row` is the shown product, else empty.
void RefillLineFromProduct(PartsListLine& line, const TProductNodeData& row, const TAddLineInputs& inputs);

// The line typed from the search fields while no row is selected.
PartsListLine BuildTypedLine(const QString& editID1, const QString& editID2);

// Where new lines go: appended, after or before `selectedLine`.
enum class TAddPlacement { Append, InsertAfter, InsertBefore };

// Puts `added` into `lines` in their order: after the selected line (the first added directly
// after it), before it (all directly above it), or at the end; a position past the end
// appends. Column "#" of each new line is its 1-based position. Returns the index of the last
// line put in, -1 when none was.
int PlaceNewLines(QList<PartsListLine>& lines, QList<PartsListLine> added, TAddPlacement placement,
                  int selectedLine);

} // namespace zembrix
