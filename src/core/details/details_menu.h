#pragma once
// Which items the details menu of the result list (`PopupMenuDetails`) shows: the single
// product's document entries while its tool bar is shown, the selection's entries while the
// multi-selection view is, and the hand-overs only for fewer than 100 selected rows.
#include <QString>
#include <optional>
#include <vector>

namespace zembrix {

// What the menu reads of the window when it opens.
struct TDetailsMenuInputs {
    bool FocusedNode = false;
    int Selected = 0; // selected result rows
    bool Add2KelmoraEnabled = false;
    bool Add2BasketEnabled = false;
    bool DealerImageShown = false; // `ImageDealer`
    bool CopyAllEnabled = false;
    bool DocumentationEnabled = false;
    bool CadEnabled = false;
    bool DataSheetEnabled = false;
    bool UserManualEnabled = false;
    bool SparePartsEnabled = false;
    bool AccessoriesEnabled = false;
    bool ToolBarMainVisible = false; // a single product, not the multi-selection view
    bool CadMultiVisible = false;    // `MenuItemCADMulti`
};

// The rows at or above which the hand-overs of a selection are left out.
inline constexpr int DetailsMenuSelectionLimit = 100;

struct TMenuItemVisibility {
    QString Name;
    bool Visible = false;
};

// Every item's visibility, `DMAdd2Partslist2` to 10 following the first; none without a
// focused node (the menu then stays as it was).
std::optional<std::vector<TMenuItemVisibility>> DetailsMenuVisibility(const TDetailsMenuInputs& in);

} // namespace zembrix
