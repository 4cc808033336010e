#include "core/state/link_context.h"

namespace zembrix {

TLinkContext LinkContextOf(const ProgramState& state) {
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
