#pragma once
// The link builders' view of the program state: language fields, campaign, services, the rows
// and the order id the search found.
#include "core/details/link_builders.h"
#include "core/state/program_state.h"

namespace zembrix {

TLinkContext LinkContextOf(const ProgramState& state);

} // namespace zembrix
