#pragma once
// What the search field does with its text: a product key goes to the spare-parts backend; an
// order id is resolved through the order-id service; any other text is searched, retried as a
// match code, and finally identified as ident codes through the material-information service.
// The main window lends its search fields and its search through `TSearchWindow`.
#include "core/catalogue/catalogue_column.h"
#include "core/catalogue/product_search.h"
#include "core/services/material_info_lookup.h"
#include "core/services/order_id.h"
#include "core/services/product_key_lookup.h"

namespace zembrix {

// The part of the main window the search input reads and changes.
class TSearchWindow {
public:
    virtual ~TSearchWindow() = default;

    // The search fields: ident code 1 (the search text), ident code 2, the stroke.
    virtual QString EditID1Text() const = 0;
    virtual void SetEditID1Text(const QString& text) = 0;
    virtual QString EditID2Text() const = 0;
    virtual void SetEditID2Text(const QString& text) = 0;
    virtual bool EditID2Visible() const = 0;
    virtual void SetEditID2Visible(bool visible) = 0;
    virtual void SetEditXText(const QString& text) = 0;

    // The main window's search: finds the row and makes it the focused row.
    virtual bool SearchProduct(const QString& text, bool showHit, bool keepIdentCodes,
                               TSearchMatching matching) = 0;
    virtual const TProductNodeData* FocusedRow() const = 0;
    virtual const TProductNodeData* FindProductByPartNo(const QString& partNo) const = 0;
    virtual void ShowProductDetails(bool keepIdentCodes) = 0;
    // The customer search-key panel is shown (customer keys are loaded).
    virtual bool AddSearchKeyPanelVisible() const = 0;

    // The app-portal button carries the order id (image 1, shown); an empty id hides the
    // button and takes its image.
    virtual void ShowOrderIdButton(const QString& orderId) = 0;
    // The backend named the key's product: the online-search links of the key.
    virtual void ShowProductKeyFound(const TProductKeyLinks& links) = 0;
    // The backend did not: the detail panel shows no product, with the key's search links.
    virtual void ShowProductKeyNotFound(const TProductKeyLinks& links) = 0;
    // A service the user's search asked failed: the window tells why.
    virtual void ReportServiceFailure(const QString& message) = 0;
};

// What the search input needs besides the window.
struct TSearchInputContext {
    HttpTransport* Transport = nullptr; // every request; it has a time-out
    ServiceConfig Services;             // gateway and API key
    TProductKeyLinkInputs Links;        // site base, language path, campaign, captions
    QString UserAgentText;
    bool MatchCodeOption = false; // settings value "Matchcode"
    bool LiveIdSearch = true;     // settings value "LiveIDSearch"
    bool Offline = false;         // the offline servers are chosen
    TOfflineMisServer* OfflineMis = nullptr;
    const TCatalogueColumn* IdentCodeStarts = nullptr;
    // The typed text (ident codes as `ResolveIdentCodes` takes them) whose look-up the
    // material-information service left unanswered (a time-out, or Cancel in the wait box); while
    // the typed text goes on from it, key strokes do not ask the service again. Kept by the
    // search field; none: every key stroke may ask.
    QString* UnansweredTyping = nullptr;

    TMaterialInfoSource MaterialInfoSource() const { return {Transport, Services, Offline, OfflineMis}; }
};

// What the order-id service answers for an order id; empty when it named no material (also
// when it failed or there is no transport). Under the hourglass. `failure`, when given, takes
// the message of a failed call (none for a call the user cancelled).
OrderIdData LookUpOrderId(const TSearchInputContext& context, const QString& orderId,
                          QString* failure = nullptr);

// How an order id's answer filled the search fields.
enum class TOrderIdFill {
    None,         // no material number: nothing changed
    Codes,        // the ident codes, or the material number (with the stroke), are the search text
    MaterialOnly, // the material number alone: the app-portal button carries the order id
};
// Puts the service's answer into the search fields and the app-portal button.
TOrderIdFill FillOrderIdFields(TSearchWindow& window, const OrderIdData& order, const QString& orderId);

// `prefix` + ident code 2 when its field is shown, else the empty text.
QString GetEditID2IfVisible(const TSearchWindow& window, const QString& prefix);

// Identifies the product of one or two ident codes (a text that begins with an ident-code
// beginning; the codes split as `SplitIdentCodes` does) and selects it: through the customer
// rows of two ident codes when the search-key panel is shown, else through the
// material-information service, whose material numbers are searched exactly. Failures are
// swallowed; the result says whether a product is selected. `unanswered`, when given, tells
// whether the service did not answer (then it was not asked again).
bool ResolveIdentCodes(TSearchWindow& window, const TSearchInputContext& context, const QString& text,
                       bool* unanswered = nullptr);

// Processes the text of the search field. `fromTyping`: called from typing or Return in the
// search or stroke fields, which hides the app-portal button before the search. `matching`: how
// the field's text is searched (typed text by prefix; an identifier handed on by the program
// exactly). A service that left a typed look-up unanswered is not asked again while the typing
// goes on from that text (see `TSearchInputContext::UnansweredTyping`). True when a product was
// selected.
bool ProcessSearchInput(TSearchWindow& window, const TSearchInputContext& context, bool fromTyping,
                        TSearchMatching matching = TSearchMatching::Prefixes);

} // namespace zembrix
