#pragma once
// The link builders' view of the program state: language fields, campaign, services, the rows
// and the order id the search found.
#include "core/details/link_builders.h"
#include "core/state/program_state.h"

namespace zembrix {

TLinkContext LinkContextOf(const ProgramState& state);
// The same with the lookup of a row by part number or type code, which the reliability
// datasheet of the product family asks for its reference type (it builds the search index).
TLinkContext SearchingLinkContextOf(ProgramState& state);

class ShownProduct;
// What the product page link reads of the detail panel and the search fields, for `row`.
TProductPageInputs ProductPageInputsOf(const ProgramState& state, const ShownProduct& shown,
                                       const TProductNodeData* row);

// The part number of the product the detail panel shows: its row's. The part-number label may
// show the customer's key in its place (fast-type mode), which names no document or drawing;
// without a row, the label's text.
QString ShownPartNoOf(const ProgramState& state, const ShownProduct& shown);
// The part number the part-number label stands for: the row's as the label shows it without the
// customer's key (an additional product's group caption stays); without a row, the label's text.
QString ShownPartNoCaptionOf(const ProgramState& state, const ShownProduct& shown);

// The product the detail panel shows as the link builders take it: the part-number label, ident
// code 1, ident code 2 only while its field is shown (a hidden field may still hold the code of
// a product shown before), the stroke and the quantity. The buttons and the menus of a link
// take it from here alike.
TLinkProduct ShownLinkProductOf(const ProgramState& state, const ShownProduct& shown);

// The spare-parts link of the shown product, stored as the panel's spare-parts link; the
// button opens it and its menu sends, copies and draws it.
QString RebuildSparePartsLink(ProgramState& state, const ShownProduct& shown);

} // namespace zembrix
