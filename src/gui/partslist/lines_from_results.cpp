#include "gui/partslist/lines_from_results.h"

#include "core/catalogue/product_search.h"
#include "core/catalogue/result_list_rules.h"
#include "core/partslist/parts_list_adding.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"

namespace zembrix {

namespace PLC = PartsListColumns;

namespace {

// The shown product's fields a line of it takes.
TShownProductFields ShownFields(const ProgramState& state, const ShownProduct& shown) {
    TShownProductFields fields;
    const TProductNode* focused = shown.FocusedRow();
    fields.Row = focused ? &focused->Data : nullptr;
    fields.Quantity = state.Details.EditNo;
    fields.EditID1 = shown.EditID1();
    fields.EditID2 = shown.EditID2();
    fields.EditX = shown.EditX();
    return fields;
}

bool IsProtected(const ProgramState& state, const TProductNodeData& row) {
    return row.Kind == u"A" && state.Customer.AdditionalProducts.ProtectedAddProducts;
}

// The shown product's fields with its order id and queried date, the additional information and
// the group colours of the customer data.
TAddLineInputs CatalogueInputs(const ProgramState& state, const ShownProduct& shown) {
    TAddLineInputs inputs;
    inputs.Shown = ShownFields(state, shown);
    inputs.Shown.OrderId = state.Details.OrderId();
    if (state.Hooks.PartsList.QueriedDeliveryDate)
        inputs.Shown.DeliveryDate = state.Hooks.PartsList.QueriedDeliveryDate();
    const TCustomerData& customer = state.Customer;
    inputs.AddInfo = [&customer](const TProductNodeData& row, int column) {
        return customer.AddInfo.GetAddInfoValue(row.PartNo, column);
    };
    inputs.GroupColour = AdditionalGroupColour(state);
    // Column "CustPartNo" while the key panel is shown: the shown product takes the key chosen in
    // `CustNoCB` (none chosen: empty), every other row the first key that marks it.
    if (customer.Tree.SearchKeyPanelShown) {
        const TProductNodeData* shownRow = inputs.Shown.Row;
        const int chosen = state.Details.KeyChoice.ItemIndex;
        inputs.CustomerPartNo = [&customer, shownRow, chosen](const TProductNodeData& row) {
            if (&row == shownRow) {
                const auto& keys = customer.AddSearchKeys.Keys();
                return chosen >= 0 && size_t(chosen) < keys.size() ? keys[size_t(chosen)].CustomerKey : QString();
            }
            const TAddSearchKey* key = customer.AddSearchKeys.FirstKeyMarking(row);
            return key ? key->CustomerKey : QString();
        };
    }
    return inputs;
}

} // namespace

std::function<quint32(const TProductNodeData& row)> AdditionalGroupColour(const ProgramState& state) {
    const TCustomerData& customer = state.Customer;
    return [&customer](const TProductNodeData& row) {
        const int group = AdditionalGroupIndex(row.TreeIds[0]);
        return group >= 0 && group < 10 ? customer.AdditionalProducts.BackColours[group] : 0x00FFFFFFu;
    };
}

QList<PartsListLine> LinesOfSelectedRows(const ProgramState& state, const ShownProduct& shown) {
    const QList<TProductNode*> rows = shown.SelectedRowsInListOrder();
    if (rows.isEmpty())
        return {BuildTypedLine(shown.EditID1(), shown.EditID2())};

    TAddLineInputs inputs = CatalogueInputs(state, shown);
    inputs.SeveralRows = rows.size() > 1;
    const TCustomerData& customer = state.Customer;
    if (customer.Tree.SearchKeyPanelShown) {
        const quint32 legend = customer.SearchKeyFile.BackColour;
        // The first key (in list order) of the row's type code as ident code 1, from the keys'
        // index: looked for key by key, 30,000 rows against 50,000 keys held the window for 4 s.
        inputs.KeyForType = [&customer,
                             legend](const TProductNodeData& row) -> std::optional<TCustomerKeyMark> {
            const TAddSearchKey* key = customer.AddSearchKeys.FirstKeyWithIdent1(row.TypeCode);
            if (!key)
                return std::nullopt;
            return TCustomerKeyMark{legend, customer.FastTypeMode ? key->CustomerKey : QString()};
        };
    }
    QList<PartsListLine> lines;
    for (const TProductNode* node : rows) {
        if (node->Data.IsGroupRow || IsProtected(state, node->Data))
            continue;
        lines.append(BuildProductLine(node->Data, inputs));
    }
    return lines;
}

std::optional<PartsListLine> ExchangeLineOfShownRow(const ProgramState& state, const ShownProduct& shown) {
    const TProductNode* node = shown.FocusedRow();
    if (shown.SelectedCount() != 1 || !node || node->Data.IsGroupRow || node->Data.Kind == u"A")
        return std::nullopt;
    // The shown product's line: its queried date, additional information and customer part
    // number as an added line takes them; no customer-key colour.
    PartsListLine line = BuildProductLine(node->Data, CatalogueInputs(state, shown));
    // The line's record is refilled: no own link; a phased-out product is not a plain article.
    line.onlineLinks.Link.clear();
    line.onlineLinks.IsCustom = node->Data.Kind == u"O" ? 1 : 0;
    line.onlineLinks.Colour = PartsListLegendColour(node->Data, AdditionalGroupColour(state));
    const TKeyChoiceState& choice = state.Details.KeyChoice;
    line.Column(PLC::ColCustPartNo) =
        state.Customer.Tree.SearchKeyPanelShown && choice.ItemIndex >= 0 ? choice.Text : QString();
    line.Column(PLC::ColID1) = shown.EditID1();
    line.Column(PLC::ColID2) = state.Details.Ident.EditID2Visible ? shown.EditID2() : QString();
    line.Column(PLC::ColStroke) = shown.EditX();
    return line;
}

std::optional<PartsListLine> RefilledLine(ProgramState& state, const ShownProduct& shown,
                                          PartsListLine line, const QString& text) {
    const TProductNode* node = FindNodeByPartNoOrType(state.SearchIndex(), text);
    // A protected additional product is never handed out, so the fetch does not find it.
    if (!node || node->Data.IsGroupRow || IsProtected(state, node->Data))
        return std::nullopt;
    RefillLineFromProduct(line, node->Data, CatalogueInputs(state, shown));
    return line;
}

} // namespace zembrix
