#pragma once
// The link builders' view of the program state: language fields, campaign, services, the rows
// and the order id the search found.
#include "core/details/link_builders.h"
#include "core/state/program_state.h"

namespace zembrix {

TLinkContext LinkContextOf(const ProgramState& state);

class ShownProduct;
// What the product page link reads of the detail panel and the search fields, for `row`.
TProductPageInputs ProductPageInputsOf(const ProgramState& state, const ShownProduct& shown,
                                       const TProductNodeData* row);

} // namespace zembrix
