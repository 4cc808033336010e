#pragma once
// What the clipboard monitor does with a copied text: a cascade of look-ups, each tried only
// while the ones before found nothing — the customer's search keys, the part number or type
// code, ident codes, a product key, an order id, and a type code with "*" in place of its
// placeholders. It works through the same window as the search field.
#include "core/catalogue/add_search_key.h"
#include "core/identification/search_input.h"

#include <functional>

namespace zembrix {

// The customer-key combo `CustNoCB`, as the clipboard's key stage reaches it.
struct TClipboardKeyHooks {
    const TAddSearchKeyList* Keys = nullptr;
    // The combo shows key `index` (a position in Keys).
    std::function<void(int index)> SelectKey;
    // The combo's change handler for key `index` (`TMainForm.CustNoCBChange`).
    std::function<void(int index)> KeyChanged;
};

// Looks the raw clipboard text up and selects its product. True when a product was selected
// by the stage that recognised the text.
bool LookUpClipboardText(TSearchWindow& window, const TSearchInputContext& context,
                         const TClipboardKeyHooks& keys, const QString& raw);

} // namespace zembrix
