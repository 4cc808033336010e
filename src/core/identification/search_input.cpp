#include "core/identification/search_input.h"

#include "core/base/program_error.h"
#include "core/catalogue/ident_codes.h"
#include "core/platform/wait_cursor.h"
#include "core/services/http_client.h"
#include "core/services/ident_code_check.h"
#include "core/services/order_id.h"
#include "core/services/service_requests.h"

namespace zembrix {

namespace {

bool IsErrorAnswer(const QString& answer) {
    return answer.contains(QLatin1String("ERROR"));
}

// Searches the material numbers of an answer, "Optimal" first, then "Variant"; both are
// identifiers of the service and match exactly.
bool SearchAnswer(TSearchWindow& window, const QString& answer) {
    for (const char* name : {"Optimal", "Variant"}) {
        const QString partNo = TrimLeadingZeros(MaterialInfoValue(answer, QLatin1String(name)));
        if (window.SearchProduct(partNo, false, false, TSearchMatching::ExactOnly))
            return true;
    }
    return false;
}

// A valid product key: what the spare-parts backend knows of it, else the not-found state.
// True when the key's product was selected.
bool ResolveProductKey(TSearchWindow& window, const TSearchInputContext& context, const QString& key) {
    TProductKeyLinks links = BuildProductKeyLinks(key, context.Links);
    TProductKeyAnswer answer;
    if (context.Transport) {
        const WaitCursor wait;
        answer = LookUpProductKey(*context.Transport, context.Links.WebBase, key, context.UserAgentText);
    }
    if (!answer.Found) {
        window.SetEditID2Visible(false);
        window.ShowProductKeyNotFound(links);
        return false;
    }
    window.SetEditID1Text(answer.Input1);
    window.SetEditID2Text(answer.Input2);
    const QString input1 = window.EditID1Text();
    const QString input2 = window.EditID2Text();
    const bool found =
        ReadsAsInteger(input1)
            ? window.SearchProduct(input1, false, false, TSearchMatching::ExactOnly)
            : ResolveIdentCodes(window, context, input2.isEmpty() ? input1 : input1 + u'\t' + input2);
    window.ShowProductDetails(false);
    links.PartNo = answer.PartNo;
    window.ShowProductKeyFound(links);
    return found;
}

// Whether the ident codes `codes` (code 1, then a tab and code 2 when its field is shown) are
// typed on from `earlier`: each code begins with the earlier one.
bool GoesOnFrom(const QString& codes, const QString& earlier) {
    const QStringList now = codes.split(u'\t');
    const QStringList before = earlier.split(u'\t');
    if (now.size() < before.size())
        return false;
    for (qsizetype i = 0; i < before.size(); ++i)
        if (!now[i].startsWith(before[i]))
            return false;
    return true;
}

} // namespace

OrderIdData LookUpOrderId(const TSearchInputContext& context, const QString& orderId, QString* failure) {
    if (!context.Transport)
        return OrderIdData();
    const WaitCursor wait;
    try {
        return GetOrderIdData(*context.Transport,
                              GatewayAddress(context.Services, GatewayEndpoint::OrderIdItems),
                              context.Services.ApiKey, orderId);
    } catch (const EHttpCancelled&) {
        return OrderIdData();
    } catch (const std::exception& e) {
        if (failure)
            *failure = ExceptionMessage(e);
        return OrderIdData();
    } catch (...) {
        if (failure)
            *failure = QStringLiteral("An unexpected error occurred.");
        return OrderIdData();
    }
}

TOrderIdFill FillOrderIdFields(TSearchWindow& window, const OrderIdData& order, const QString& orderId) {
    if (order.MatNo.isEmpty())
        return TOrderIdFill::None;
    if (!order.OrderCode1.isEmpty()) {
        window.ShowOrderIdButton(QString());
        window.SetEditID1Text(order.OrderCode1);
        window.SetEditID2Text(order.OrderCode2);
        window.SetEditID2Visible(!order.OrderCode2.isEmpty());
        return TOrderIdFill::Codes;
    }
    if (!order.HubId.isEmpty()) {
        window.ShowOrderIdButton(QString());
        // A product with a stroke has no second ident code: the previous one goes.
        window.SetEditID2Text(QString());
        window.SetEditID2Visible(false);
        window.SetEditID1Text(order.MatNo);
        const TProductNodeData* row = window.FindProductByPartNo(order.MatNo);
        if (row && row->Kind == u"X")
            window.SetEditID1Text(TypeWithStroke(row->TypeCode, order.HubId));
        window.SetEditXText(order.HubId);
        return TOrderIdFill::Codes;
    }
    window.ShowOrderIdButton(orderId);
    window.SetEditID1Text(order.MatNo);
    return TOrderIdFill::MaterialOnly;
}

QString GetEditID2IfVisible(const TSearchWindow& window, const QString& prefix) {
    return window.EditID2Visible() ? prefix + window.EditID2Text() : QString();
}

bool ResolveIdentCodes(TSearchWindow& window, const TSearchInputContext& context, const QString& text,
                       bool* unanswered) {
    if (unanswered)
        *unanswered = false;
    if (!context.IdentCodeStarts || !IsIdentCodeStart(text, *context.IdentCodeStarts))
        return false;
    const auto [ident1, ident2] = SplitIdentCodes(text);

    // Customer rows carry the pair as their type code.
    if (window.AddSearchKeyPanelVisible()) {
        if (!window.SearchProduct(ident1 + QStringLiteral(" | ") + ident2, false, true,
                                  TSearchMatching::ExactOnly))
            return false;
        window.SetEditID1Text(ident1);
        window.SetEditID2Text(ident2);
        window.SetEditID2Visible(!ident2.isEmpty());
        window.ShowProductDetails(false);
        return true;
    }

    bool found = false;
    QString answer;
    bool silent = false;
    try {
        const WaitCursor wait;
        const TMaterialInfoSource source = context.MaterialInfoSource();
        answer = RequestMaterialInfo(source, QString(), ident1, ident2, &silent);
        if (IsErrorAnswer(answer) && !silent) {
            // Retried with the decimal separator of ident code 1 swapped, then with the second
            // code of the search field; a service that did not answer is not asked again, so
            // that it holds the window no longer than one time-out.
            QString swapped = ident1;
            bool retry = false;
            if (ident1.contains(u'.')) {
                swapped.replace(u'.', u',');
                retry = true;
            } else if (text.contains(u',')) {
                swapped.replace(u',', u'.');
                retry = true;
            }
            if (retry) {
                answer = RequestMaterialInfo(source, QString(), swapped, ident2, &silent);
                if (!IsErrorAnswer(answer))
                    found = SearchAnswer(window, answer);
            }
            const QString fieldCode2 = window.EditID2Text();
            if (!found && !silent && !fieldCode2.isEmpty()) {
                answer = RequestMaterialInfo(source, QString(), ident1, fieldCode2, &silent);
                if (!IsErrorAnswer(answer))
                    found = SearchAnswer(window, answer);
            }
        } else {
            found = SearchAnswer(window, answer);
        }
    } catch (...) {
        // What was found so far stands.
    }
    if (unanswered)
        *unanswered = silent;

    if (found && window.FocusedRow()) {
        window.SetEditID1Text(MaterialInfoValue(answer, QStringLiteral("Part1")));
        window.SetEditID2Text(MaterialInfoValue(answer, QStringLiteral("Part2")));
        window.SetEditXText(GetStrokeFromTypeCode(ident1));
        window.ShowProductDetails(false);
        found = window.FocusedRow() != nullptr;
    }
    return found;
}

bool ProcessSearchInput(TSearchWindow& window, const TSearchInputContext& context, bool fromTyping,
                        TSearchMatching matching) {
    const QString text = window.EditID1Text();
    if (CheckIdentCode(text) == 0)
        return ResolveProductKey(window, context, text.trimmed().toUpper());

    // The typed text may match by prefix; what the order-id service hands back must match exactly.
    if (IsOrderId(text)) {
        // A failed call is told (an unknown order id is no failure), then the order id is
        // searched as typed.
        QString failure;
        const OrderIdData order = LookUpOrderId(context, text, &failure);
        if (!failure.isEmpty())
            window.ReportServiceFailure(failure);
        switch (FillOrderIdFields(window, order, text)) {
        case TOrderIdFill::None:
            break; // the order id is searched as typed
        case TOrderIdFill::Codes:
            matching = TSearchMatching::ExactOnly;
            break;
        case TOrderIdFill::MaterialOnly:
            return false; // the app-portal button carries it
        }
    }

    if (fromTyping)
        window.ShowOrderIdButton(QString());
    const QString searchText = window.EditID1Text();
    bool found = window.SearchProduct(searchText, false, false, matching);
    if (!found && context.MatchCodeOption)
        found = window.SearchProduct(ReplaceMany(searchText, SearchSeparators()), false, false, matching);
    if (!found && context.LiveIdSearch) {
        const QString codes = window.EditID1Text() + GetEditID2IfVisible(window, QStringLiteral("\t"));
        // Typing on from a text the service left unanswered asks it no more: each key stroke
        // would wait for it again.
        QString* pause = fromTyping ? context.UnansweredTyping : nullptr;
        if (!pause || pause->isEmpty() || !GoesOnFrom(codes, *pause)) {
            bool unanswered = false;
            found = ResolveIdentCodes(window, context, codes, &unanswered);
            if (pause)
                *pause = unanswered ? codes : QString();
        }
    }
    window.ShowProductDetails(false);
    return found;
}

} // namespace zembrix
