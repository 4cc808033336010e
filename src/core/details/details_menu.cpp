/*
 * Turns a snapshot of the window's state into item names with visibility flags, combining each
 * entry's own enabled flag with two shared conditions: a single product is shown, and the
 * selection is below the limit.
 */
#include "core/details/details_menu.h"

namespace zembrix {

std::optional<std::vector<TMenuItemVisibility>> DetailsMenuVisibility(const TDetailsMenuInputs& in) {
    if (!in.FocusedNode)
        return std::nullopt;
    // The limit itself is excluded: 99 selected rows still pass, 100 do not, and a count of 0
    // passes too.
    const bool few = in.Selected < DetailsMenuSelectionLimit;
    const bool single = in.ToolBarMainVisible;
    std::vector<TMenuItemVisibility> items = {
        {QStringLiteral("DMKelmora"), in.Add2KelmoraEnabled && few},
        {QStringLiteral("DMAdd2Basket"), in.Add2BasketEnabled && few && !in.DealerImageShown},
        {QStringLiteral("DMCopy"), in.CopyAllEnabled},
        {QStringLiteral("DMCAD"), in.DocumentationEnabled && single},
        {QStringLiteral("DMPDM"), in.CadEnabled && single},
        {QStringLiteral("MNU_EPlan"), single},
        {QStringLiteral("DMDocumenation"), in.DocumentationEnabled && single},
        {QStringLiteral("DMDatasheet"), in.DataSheetEnabled && single},
        {QStringLiteral("DMManual"), in.UserManualEnabled && single},
        {QStringLiteral("DMSpareparts"), in.SparePartsEnabled && single},
        {QStringLiteral("DMAccessories"), in.AccessoriesEnabled && single},
        {QStringLiteral("DMCompare"), !single && few},
        {QStringLiteral("MnuVorbix"), in.CadMultiVisible && !single},
    };
    // Builds the names `DMAdd2Partslist1` to `DMAdd2Partslist10`, which depend on the row count
    // alone.
    for (int n = 1; n <= 10; ++n)
        items.push_back({QStringLiteral("DMAdd2Partslist%1").arg(n), few});
    return items;
}

} // namespace zembrix
