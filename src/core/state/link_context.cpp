#include "core/state/link_context.h"

#include "core/state/shown_product.h"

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

TProductPageInputs ProductPageInputsOf(const ProgramState& state, const ShownProduct& shown,
                                       const TProductNodeData* row) {
    const DetailPanelState& d = state.Details;
    TProductPageInputs page;
    page.Row = row;
    page.LabelPartNo = d.LabelPartNo;
    page.LabelTypeCode = d.LabelTypeCode;
    page.EditID1 = shown.EditID1();
    page.EditID2 = shown.EditID2();
    page.EditID2Visible = d.Ident.EditID2Visible;
    page.EditX = shown.EditX();
    page.XLengthVisible = d.Ident.XLengthVisible;
    page.MatchCodeOption = state.SearchOptions.MatchCode;
    page.KeyPanelShown = state.Customer.Tree.SearchKeyPanelShown;
    page.KeyItemIndex = d.KeyChoice.ItemIndex;
    page.SearchSPLink = d.Links.LabelSearchSP.Link;
    return page;
}

} // namespace zembrix
