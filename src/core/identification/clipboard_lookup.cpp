#include "core/identification/clipboard_lookup.h"

#include "core/catalogue/ident_codes.h"
#include "core/catalogue/product_list.h"
#include "core/services/ident_code_check.h"
#include "core/services/order_id.h"
#include "core/text/clipboard_text.h"
#include "core/text/user_text.h"

namespace zembrix {

namespace {

// The customer's keys written as the text is cleaned; the first key whose search selects its
// product ends the stage.
bool LookUpCustomerKeys(TSearchWindow& window, const TClipboardKeyHooks& hooks, const QString& text) {
    if (!hooks.Keys || !window.AddSearchKeyPanelVisible())
        return false;
    const std::vector<TAddSearchKey>& keys = hooks.Keys->Keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        // A copy: the change handler may replace the keys.
        const TAddSearchKey key = keys[i];
        if (ClipboardSearchText(FoldFullWidthForms(key.CustomerKey)) != text)
            continue;
        const int index = int(i);
        if (hooks.SelectKey)
            hooks.SelectKey(index);
        window.SetEditID1Text(key.Ident1.isEmpty() ? key.PartNo : key.Ident1);
        window.SetEditID2Text(key.Ident2);
        window.SetEditXText(GetStrokeFromTypeCode(key.Ident1));
        // What the field got is searched: a key without ident code 1 is found by its part number.
        const QString searched = window.EditID1Text();
        const bool found = key.Ident2.isEmpty()
                               ? window.SearchProduct(searched, true, true, TSearchMatching::ExactOnly)
                               : window.SearchProduct(searched + QStringLiteral(" | ") + window.EditID2Text(),
                                                      false, true, TSearchMatching::ExactOnly);
        if (hooks.KeyChanged)
            hooks.KeyChanged(index);
        if (found)
            return true;
        if (index >= int(hooks.Keys->Keys().size()))
            break;
    }
    return false;
}

// An order id: what the service names is searched exactly. Nothing when it names no material.
bool LookUpOrderId(TSearchWindow& window, const TSearchInputContext& context, const QString& text) {
    if (FillOrderIdFields(window, LookUpOrderId(context, text), text) == TOrderIdFill::None)
        return false;
    return ProcessSearchInput(window, context, false, TSearchMatching::ExactOnly);
}

} // namespace

bool LookUpClipboardText(TSearchWindow& window, const TSearchInputContext& context,
                         const TClipboardKeyHooks& keys, const QString& copied) {
    // Full-width digits and letters stand for the ASCII ones; the cleaning would drop them.
    const QString raw = FoldFullWidthForms(copied);
    const QString text = ClipboardSearchText(raw);
    if (text.isEmpty())
        return false;

    bool found = LookUpCustomerKeys(window, keys, text);
    // Leading zeros are dropped for the part number alone: a product key may begin with "0".
    if (!found)
        found = window.SearchProduct(TrimLeadingZeros(text), true, false, TSearchMatching::Prefixes);
    // Ident codes keep their blanks, TABs and line breaks.
    if (!found)
        found = ResolveIdentCodes(window, context, CleanClipboardText(raw));
    if (found) {
        window.ShowOrderIdButton(QString());
        return true;
    }

    if (CheckIdentCode(text) == 0) {
        window.SetEditID1Text(text);
        window.SetEditID2Visible(false);
        found = ProcessSearchInput(window, context, true);
    }
    if (!found && IsOrderId(text))
        found = LookUpOrderId(window, context, text);
    if (!found && text.contains(u'*')) {
        QString pattern = text;
        pattern.replace(u'*', u'X');
        found = window.SearchProduct(pattern, true, false, TSearchMatching::Prefixes);
    }
    return found;
}

} // namespace zembrix
