// Building the accessory rows below an expanded result row.
#include "core/customer/accessories.h"

#include "core/text/string_routines.h"
#include "core/text/text_lines.h"

namespace zembrix {

namespace {

// The caption takes the place of the type code; the caller sets the parent and adds the group.
std::unique_ptr<TProductNode> GroupNode(const QString& caption) {
    auto node = std::make_unique<TProductNode>();
    node->Data.TypeCode = caption;
    node->Data.IsGroupRow = true;
    return node;
}

// An accessory row: a copy of the part number's row with the overrides, or for an unknown part
// number (when kept) the overrides and the designation alone.
void AddAccessoryNode(TProductNode& parent, const TExpansionInputs& inputs, const QString& typeOverride,
                      const QString& partNo, const QString& packingUnitOverride, bool keepWhenUnknown,
                      const QString& designation) {
    const TProductNodeData* found = inputs.Products ? inputs.Products->FindProductByPartNo(partNo) : nullptr;
    if (!found && !keepWhenUnknown)
        return;
    auto node = std::make_unique<TProductNode>();
    TProductNodeData& data = node->Data;
    if (found) {
        // A full copy, so the overrides below do not touch the product list's own row. An empty
        // override leaves the copied value, and the designation passed in is not used for a known
        // part.
        data = *found;
        data.IsGroupRow = false;
        if (!typeOverride.isEmpty())
            data.TypeCode = typeOverride;
        if (!packingUnitOverride.isEmpty())
            data.PackingUnit = packingUnitOverride;
    } else {
        data.TypeCode = typeOverride;
        data.PackingUnit = packingUnitOverride;
        data.Designation = designation;
    }
    // Set after the copy, so that both branches carry the part number as it was asked for.
    data.PartNo = partNo;
    data.IsAccessoryRow = true;
    node->Parent = &parent;
    // Read before the node is added, so it equals the node's index among its siblings.
    node->Row = int(parent.Children.size());
    parent.Children.push_back(std::move(node));
}

// The first top-level row whose type code is the text.
const TProductNodeData* FirstRowWithType(const TProductList* products, const QString& typeCode) {
    if (!products)
        return nullptr;
    for (const auto& node : products->Rows())
        if (node->Data.TypeCode == typeCode)
            return &node->Data;
    return nullptr;
}

void AddCustomerProductChildren(TProductNode& root, const TProductNodeData& row,
                                const TExpansionInputs& inputs) {
    // Each entry is a key with an optional quantity after the first bar: "K1,K2|5" means K1 once
    // and K2 with quantity 5. A key listed several times among the search keys can give several
    // rows.
    for (const QString& entry : row.GroupId.split(u',')) {
        const qsizetype bar = entry.indexOf(u'|');
        const QString item = bar < 0 ? entry : entry.left(bar);
        const QString quantity = bar < 0 ? QStringLiteral("1") : entry.mid(bar + 1);
        bool matched = false;
        if (inputs.Keys) {
            for (const TAddSearchKey& key : *inputs.Keys) {
                if (key.CustomerKey != item)
                    continue;
                // Set before the product is looked up: a key that is known but whose product is
                // not in the list adds no row, instead of falling through to the unknown-part row
                // below.
                matched = true;
                const QString identText =
                    key.Ident2.isEmpty() ? key.Ident1 : key.Ident1 + QStringLiteral(" | ") + key.Ident2;
                // The identifiers are matched against the type code as one text, so "X" and "Y"
                // look for "X | Y".
                const TProductNodeData* source = FirstRowWithType(inputs.Products, identText);
                if (!source)
                    continue;
                auto copy = std::make_unique<TProductNode>();
                copy->Data = *source;
                copy->Data.IsGroupRow = false;
                copy->Data.IsAccessoryRow = false;
                // The quantity belongs to the copy; the source row keeps its packing unit.
                if (quantity != u"1")
                    copy->Data.PackingUnit = quantity;
                copy->Parent = &root;
                root.Children.push_back(std::move(copy));
            }
        }
        // Without a search key the entry itself is taken as a part number and its row is kept even
        // if unknown. Here a quantity of 1 does replace the packing unit.
        if (!matched)
            AddAccessoryNode(root, inputs, QString(), item, quantity, true, QString());
    }
}

void AddSparePartsGroup(TProductNode& root, const TProductNodeData& row, const TExpansionInputs& inputs) {
    if (!inputs.Transport || !inputs.UrlEncode || !inputs.Catalogue ||
        !inputs.Catalogue->IsIdentCodeToolPartNo(row.PartNo))
        return;
    HttpRequest request;
    request.method = "GET";
    QString base = inputs.WebBase;
    // The request path begins with a slash, so those at the end of the base go, however many there
    // are.
    while (base.endsWith(u'/'))
        base.chop(1);
    request.url = base + SparePartsRequestPath(inputs.EditID1, inputs.EditID2, inputs.UrlEncode);
    request.headers.append({"User-Agent", inputs.UserAgent.toUtf8()});
    request.maxBodyBytes = kLookupAnswerLimit;
    HttpResponse response;
    try {
        // The rows are built only after this call returns, so expanding a row waits for the
        // answer.
        response = inputs.Transport->Exchange(request);
    } catch (const EHttpTransportError&) {
        return; // no answer: no spare-parts group, the accessory groups follow
    }
    if (response.status != 200)
        return;
    const QStringList lines = SplitLines(response.Text());
    // The first line is not read as a part, so an answer needs a second one before a group is
    // worth adding.
    if (lines.size() < 2)
        return;
    const std::vector<TSparePart> parts = MergeSpareParts(lines);
    QString caption = inputs.SparePartsCaption + u' ' + inputs.EditID1;
    if (inputs.EditID2Visible && !inputs.EditID2.isEmpty())
        caption += QStringLiteral(" | ") + inputs.EditID2;
    auto group = GroupNode(caption);
    group->Parent = &root;
    // Parts missing from the product list are kept, with the type code and designation from the
    // answer; the accessory groups below drop theirs.
    for (const TSparePart& part : parts)
        AddAccessoryNode(*group, inputs, part.TypeCode, part.PartNo, part.Quantity, true, part.Designation);
    root.Children.push_back(std::move(group));
}

void AddAccessoryGroups(TProductNode& root, const TProductNodeData& row, const TExpansionInputs& inputs) {
    if (!inputs.Catalogue)
        return;
    const QString comma = QStringLiteral(",");
    for (const QString& number : row.AccessoryLinks.split(u',')) {
        bool isInteger = false;
        // Entries that are not whole numbers or are negative are passed over: "3, x,-1" leaves
        // only 3.
        const int e = number.trimmed().toInt(&isInteger);
        if (!isInteger || e < 0)
            continue;
        // The link number e reads line e + 1. In that line field 1 selects the group's caption and
        // the fields from 2 on are part numbers, so "7,100,200" gives one group with up to two
        // rows.
        const QString line = inputs.Catalogue->AccLinkArticles.Line(e + 1);
        auto group = GroupNode(
            inputs.Catalogue->GetAccessoryGroupCaption(GetToken(line, comma, 1), inputs.CaptionColumn));
        group->Parent = &root;
        const int fields = TokenCount(line, comma);
        for (int f = 2; f <= fields; ++f)
            AddAccessoryNode(*group, inputs, QString(), GetToken(line, comma, f), QString(), false,
                             QString());
        root.Children.push_back(std::move(group));
    }
}

} // namespace

QString SparePartsRequestPath(const QString& id1, const QString& id2,
                              const std::function<QString(const QString&)>& encode) {
    // Only the two identifiers pass through the encoder; the fixed text is already in URL form.
    return QStringLiteral("/spc/de_de/spare-parts-catalogue-backend/v1/checkExternalService?item1=") +
           encode(id1) + QStringLiteral("&item2=") + encode(id2) + QStringLiteral("&typeOfService=IDENTCODE");
}

std::vector<TSparePart> MergeSpareParts(const QStringList& answerLines) {
    std::vector<TSparePart> parts;
    const QString sep = QStringLiteral(";");
    for (qsizetype i = 1; i < answerLines.size(); ++i) {
        const QString& line = answerLines[i];
        if (line.isEmpty() || GetToken(line, sep, 1).isEmpty())
            continue;
        // Field 2 of the line is not used.
        TSparePart part{GetToken(line, sep, 1), GetToken(line, sep, 3), GetToken(line, sep, 4),
                        GetToken(line, sep, 5)};
        bool partIsNumber = false;
        const qlonglong quantity = part.Quantity.toLongLong(&partIsNumber);
        bool merged = false;
        // Lines with the same part number and type code become one when both quantities are whole
        // numbers: "2" and "3" give "5" in the first one's place, with its designation. A quantity
        // such as "2 m" cannot be added and keeps a row of its own.
        if (partIsNumber) {
            for (TSparePart& listed : parts) {
                if (listed.PartNo != part.PartNo || listed.TypeCode != part.TypeCode)
                    continue;
                bool listedIsNumber = false;
                const qlonglong listedQuantity = listed.Quantity.toLongLong(&listedIsNumber);
                if (!listedIsNumber)
                    continue;
                listed.Quantity = QString::number(listedQuantity + quantity);
                merged = true;
                break;
            }
        }
        if (!merged)
            parts.push_back(std::move(part));
    }
    return parts;
}

TProductNodes BuildAccessoryChildren(const TProductNodeData& row, const TExpansionInputs& inputs) {
    TProductNode root;
    // No accessory links means no children at all, even for a row that has a GroupId.
    if (row.AccessoryLinks.isEmpty() || row.IsGroupRow)
        return {};
    if (row.Kind == u"A" && !row.GroupId.isEmpty()) {
        AddCustomerProductChildren(root, row, inputs);
    } else {
        // The spare parts come first in the result, and their failure does not stop the accessory
        // groups.
        AddSparePartsGroup(root, row, inputs);
        AddAccessoryGroups(root, row, inputs);
    }
    // The top rows point at the local root, which ends with this call. Rows inside a group keep
    // their parent, because moving the list does not move the nodes it owns.
    for (auto& child : root.Children)
        child->Parent = nullptr; // the model sets the parent when it takes them
    return std::move(root.Children);
}

} // namespace zembrix
