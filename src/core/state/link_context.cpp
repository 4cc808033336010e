/*
 * Gathers what the link builders need from the program state and from the product on show.
 * LinkContextOf supplies the general part, and SearchingLinkContextOf adds a row lookup to it. The
 * other functions read the detail panel and the search fields; only RebuildSparePartsLink writes a
 * result back into the state.
 */
#include "core/state/link_context.h"

#include "core/catalogue/product_list.h"
#include "core/catalogue/product_search.h"
#include "core/state/shown_product.h"

namespace zembrix {

TLinkContext LinkContextOf(const ProgramState& state) {
    TLinkContext c;
    c.Language = state.Language.Fields;
    c.CampaignInfo = state.CampaignInfo;
    c.Services = state.Services();
    // Products and Catalogue point into `state`, so the context must not be used after the state
    // is gone.
    c.Products = &state.Products;
    c.Catalogue = &state.Catalogue;
    c.CustomerKeys = state.ListModel.State().CustomerKeys;
    c.OrderId = state.Details.OrderId();
    return c;
}

TLinkContext SearchingLinkContextOf(ProgramState& state) {
    TLinkContext c = LinkContextOf(state);
    // The lambda holds `state` by reference and asks for the search index only when it is called.
    // It returns nullptr when no node matches.
    c.FindByPartNoOrType = [&state](const QString& text) -> const TProductNodeData* {
        const TProductNode* found = FindNodeByPartNoOrType(state.SearchIndex(), text);
        return found ? &found->Data : nullptr;
    };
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
    // The code of a hidden field is passed on with its visibility flag, whereas ShownLinkProductOf
    // blanks it.
    page.EditID2Visible = d.Ident.EditID2Visible;
    page.EditX = shown.EditX();
    page.XLengthVisible = d.Ident.XLengthVisible;
    page.MatchCodeOption = state.SearchOptions.MatchCode;
    page.KeyPanelShown = state.Customer.Tree.SearchKeyPanelShown;
    page.KeyItemIndex = d.KeyChoice.ItemIndex;
    page.SearchSPLink = d.Links.LabelSearchSP.Link;
    return page;
}

QString ShownPartNoOf(const ProgramState& state, const ShownProduct& shown) {
    const TProductNode* row = shown.ShownRow();
    return row ? row->Data.PartNo : state.Details.LabelPartNo;
}

QString ShownPartNoCaptionOf(const ProgramState& state, const ShownProduct& shown) {
    const TProductNode* row = shown.ShownRow();
    if (!row)
        return state.Details.LabelPartNo;
    // Builds the caption from the row, so a customer's key in the label cannot get into it.
    return GetShownPartNo(row->Data.PartNo, row->Data.TreeIds[0],
                          state.ListModel.State().AddProductGroupCaptions);
}

TLinkProduct ShownLinkProductOf(const ProgramState& state, const ShownProduct& shown) {
    const DetailPanelState& d = state.Details;
    TLinkProduct product;
    product.PartNo = d.LabelPartNo;
    product.Id1 = shown.EditID1();
    product.Id2 = d.Ident.EditID2Visible ? shown.EditID2() : QString();
    product.Stroke = shown.EditX();
    product.Quantity = d.EditNo;
    return product;
}

QString RebuildSparePartsLink(ProgramState& state, const ShownProduct& shown) {
    // The plain context is enough here, so FindByPartNoOrType stays as TLinkContext sets it up.
    // The new link replaces the stored one and is also returned.
    const QString link = BuildSparePartsLink(LinkContextOf(state), ShownLinkProductOf(state, shown));
    state.Details.Links.LnkLabelSpareParts.Link = link;
    return link;
}

} // namespace zembrix
