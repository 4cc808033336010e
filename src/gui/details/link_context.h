#pragma once
// What the link builders read of the program state, for the panels that build links.
#include "core/details/link_builders.h"
#include "core/state/program_state.h"

namespace zembrix {

inline TLinkContext LinkContextOf(const ProgramState& state) {
    TLinkContext c;
    c.Language = state.Language.Fields;
    c.CampaignInfo = state.CampaignInfo;
    c.Services = state.Services();
    c.Products = &state.Products;
    c.Catalogue = &state.Catalogue;
    c.CustomerKeys = state.ListModel.State().CustomerKeys;
    c.OrderId = state.Details.OrderId();
    return c;
}

} // namespace zembrix
