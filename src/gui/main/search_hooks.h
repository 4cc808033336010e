#pragma once
// What the main window's search calls in parts of the program built elsewhere, and the search
// options of the settings. Each part fills its own hooks; an empty hook is skipped.
#include "core/services/product_key_lookup.h"

#include <QString>
#include <functional>

namespace zembrix {

// The settings values "Matchcode" (a type code typed without separators is found in the first
// pass) and "LiveIDSearch" (a text nothing matches is asked of the material-information service).
struct TSearchOptions {
    bool MatchCode = false;
    bool LiveIdSearch = true;
};

struct TSearchHooks {
    // --- Search history
    // A search with ShowHit off found its product: the history records it after its delay.
    std::function<void()> RestartHistoryTimer;

    // --- Detail panel and links
    // The app-portal button carries an order id (caption, image 1, shown); an empty id hides
    // the button and takes its image.
    std::function<void(const QString& orderId)> ShowOrderIdButton;
    // A product key the spare-parts backend knows: the key's online-search links (search label,
    // spare-parts link, the "search online" menu items) and the support-portal link of
    // `links.PartNo` with the ident codes of the search fields.
    std::function<void(const TProductKeyLinks& links)> ProductKeyFound;
    // A product key it does not know: the detail panel shows no product, its buttons as for no
    // product, with the key's online-search links and the search button's hint.
    std::function<void(const TProductKeyLinks& links)> ProductKeyNotFound;
    // The stroke was edited: the shown type code, and the alternatives line, follow the type
    // with the stroke written in.
    std::function<void(const QString& typeWithStroke)> StrokeEdited;

    // --- Clipboard monitor
    // Ctrl in a search field: the next clipboard change is the program's own (a copy from the field).
    std::function<void()> MarkOwnClipboardChange;

    // --- Configurator
    // The offline servers are chosen (the offline toggle is down).
    std::function<bool()> OfflineSelected;
};

} // namespace zembrix
