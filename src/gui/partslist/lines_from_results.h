#pragma once
// The parts-list lines the main window's add, insert and replace buttons make: from the
// selected result rows (or, with none, the search fields), with the shown product's quantity,
// identifiers, order id and queried delivery date, and the customer's data.
#include "core/catalogue/product_node_data.h"
#include "core/partslist/parts_list_line.h"

#include <QList>
#include <functional>
#include <optional>

namespace zembrix {

class ProgramState;
class ShownProduct;

// The background of an additional product's line: its group's colour of the customer data.
std::function<quint32(const TProductNodeData& row)> AdditionalGroupColour(const ProgramState& state);

// The lines of the selected result rows in list order; with no row selected, the line typed
// from the search fields. Group rows and protected additional products are left out.
QList<PartsListLine> LinesOfSelectedRows(const ProgramState& state, const ShownProduct& shown);

// The line that replaces the selected list line: the one selected result row, with the search
// fields as they stand; none when not exactly one product row is selected.
std::optional<PartsListLine> ExchangeLineOfShownRow(const ProgramState& state, const ShownProduct& shown);

// The line dialog's fetch: `line` refilled from the product a part number or type code names;
// none when no product has it (a protected additional product counts as none). The search index
// is completed first when it is not yet.
std::optional<PartsListLine> RefilledLine(ProgramState& state, const ShownProduct& shown,
                                          PartsListLine line, const QString& text);

} // namespace zembrix
