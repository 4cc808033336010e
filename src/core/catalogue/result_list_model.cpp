#include "core/catalogue/result_list_model.h"

#include "core/text/string_routines.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace zembrix {

TProductListModel::TProductListModel(QObject* parent) : QAbstractItemModel(parent) {
    captions_[ColColourCode] = QStringLiteral("★");
    captions_[ColType] = QStringLiteral("Type");
    captions_[ColPartNo] = QStringLiteral("PartNo");
    captions_[ColDesignation] = QStringLiteral("Description");
    captions_[ColPackingUnit] = QStringLiteral("PU");
    hints_[ColSymbol] = QStringLiteral("x");
}

void TProductListModel::SetProductList(TProductList* list) {
    std::vector<TProductNode*> order;
    if (list) {
        order.reserve(list->Rows().size());
        for (auto& row : list->Rows())
            order.push_back(row.get());
    }
    ShowInOrder(list, std::move(order));
    sortColumn_ = -1;
}

void TProductListModel::SetProductList(TProductList* list, std::vector<TProductNode*> sorted, int column,
                                       Qt::SortOrder order) {
    ShowInOrder(list, std::move(sorted));
    sortColumn_ = column;
    sortOrder_ = order;
    sortedAsHanded_ = list != nullptr;
}

void TProductListModel::ShowInOrder(TProductList* list, std::vector<TProductNode*> order) {
    beginResetModel();
    list_ = list;
    order_ = std::move(order);
    shown_.clear();
    shown_.reserve(order_.size());
    for (TProductNode* node : order_) {
        node->Visible = true;
        shown_.push_back(node);
    }
    RenumberShown();
    sortedAsHanded_ = false;
    endResetModel();
}

void TProductListModel::SetHeaderCaption(int column, const QString& caption, const QString& hint) {
    if (column < 0 || column >= ResultColumnCount)
        return;
    captions_[size_t(column)] = caption;
    hints_[size_t(column)] = hint;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

TProductNode* TProductListModel::Node(const QModelIndex& index) const {
    return index.isValid() && index.model() == this ? static_cast<TProductNode*>(index.internalPointer())
                                                    : nullptr;
}

const TProductNodeData* TProductListModel::Data(const QModelIndex& index) const {
    const TProductNode* node = Node(index);
    return node ? &node->Data : nullptr;
}

QModelIndex TProductListModel::IndexOf(const TProductNode* node, int column) const {
    if (!node || node->Row < 0)
        return {};
    if (!node->Parent && !node->Visible)
        return {};
    return createIndex(node->Row, column, const_cast<TProductNode*>(node));
}

void TProductListModel::RenumberShown() {
    for (size_t i = 0; i < order_.size(); ++i) {
        order_[i]->Row = -1;
        order_[i]->OrderIndex = int(i);
    }
    shownCanExpand_.resize(shown_.size());
    for (size_t i = 0; i < shown_.size(); ++i) {
        shown_[i]->Row = int(i);
        shownCanExpand_[i] = shown_[i]->CanExpand();
    }
}

void TProductListModel::RefreshCanExpand(const TProductNode* node) {
    const size_t row = size_t(node->Row);
    if (!node->Parent && node->Row >= 0 && row < shown_.size() && shown_[row] == node)
        shownCanExpand_[row] = node->CanExpand();
}

void TProductListModel::ApplyVisibility() {
    beginResetModel();
    shown_.clear();
    for (TProductNode* node : order_)
        if (node->Visible)
            shown_.push_back(node);
    RenumberShown();
    endResetModel();
}

void TProductListModel::ReplaceChildren(TProductNode* parent, TProductNodes children) {
    if (!parent)
        return;
    sortedAsHanded_ = false;
    const QModelIndex parentIndex = IndexOf(parent);
    if (!parent->Children.empty()) {
        beginRemoveRows(parentIndex, 0, int(parent->Children.size()) - 1);
        parent->Children.clear();
        RefreshCanExpand(parent);
        endRemoveRows();
    }
    if (children.empty())
        return;
    beginInsertRows(parentIndex, 0, int(children.size()) - 1);
    parent->Children = std::move(children);
    for (size_t i = 0; i < parent->Children.size(); ++i) {
        parent->Children[i]->Parent = parent;
        parent->Children[i]->Row = int(i);
    }
    RefreshCanExpand(parent);
    endInsertRows();
}

void TProductListModel::RefreshTexts() {
    sortedAsHanded_ = false;
    if (!shown_.empty())
        Q_EMIT dataChanged(index(0, 0), index(int(shown_.size()) - 1, ResultColumnCount - 1));
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ResultColumnCount - 1);
}

QModelIndex TProductListModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= ResultColumnCount)
        return {};
    if (!parent.isValid())
        return row < int(shown_.size()) ? createIndex(row, column, shown_[size_t(row)]) : QModelIndex();
    const TProductNode* node = Node(parent);
    if (!node || row >= int(node->Children.size()))
        return {};
    return createIndex(row, column, node->Children[size_t(row)].get());
}

QModelIndex TProductListModel::parent(const QModelIndex& child) const {
    const TProductNode* node = Node(child);
    if (!node || !node->Parent)
        return {};
    return IndexOf(node->Parent);
}

int TProductListModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return int(shown_.size());
    if (parent.column() != 0)
        return 0;
    const TProductNode* node = Node(parent);
    return node ? int(node->Children.size()) : 0;
}

int TProductListModel::columnCount(const QModelIndex&) const {
    return ResultColumnCount;
}

bool TProductListModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return !shown_.empty();
    if (parent.column() != 0)
        return false;
    const TProductNode* node = Node(parent);
    if (!node)
        return false;
    const size_t row = size_t(parent.row());
    if (row < shown_.size() && shown_[row] == node)
        return shownCanExpand_[row];
    return node->CanExpand();
}

QVariant TProductListModel::data(const QModelIndex& index, int role) const {
    const TProductNode* node = Node(index);
    if (!node)
        return {};
    const TProductNodeData& row = node->Data;
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return CellText(row, column, state_);
    case Qt::BackgroundRole:
        return CellBackground(row, column, state_);
    case Qt::ForegroundRole: {
        const QColor colour = CellTextColour(row, column, state_);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::TextAlignmentRole:
        if (column == ColPartNo || column == ColPackingUnit)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // Additional information: right unless its file asks for the left.
        if (column >= ColAddInfo1 && column < ColAddInfo1 + 9)
            return int((state_.AddInfo && state_.AddInfo->Columns[size_t(column - ColAddInfo1)].AlignLeft
                            ? Qt::AlignLeft
                            : Qt::AlignRight) |
                       Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case NodeRole:
        return QVariant::fromValue(static_cast<void*>(const_cast<TProductNode*>(node)));
    default:
        return {};
    }
}

bool TProductListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                      int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= ResultColumnCount)
        return false;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        SetHeaderCaption(section, value.toString(), hints_[size_t(section)]);
    else if (role == Qt::ToolTipRole)
        SetHeaderCaption(section, captions_[size_t(section)], value.toString());
    else
        return false;
    return true;
}

QVariant TProductListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ResultColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (section >= ColAddInfo1 && section < ColAddInfo1 + 9 && state_.AddInfo &&
            captions_[size_t(section)].isEmpty())
            return state_.AddInfo->Columns[size_t(section - ColAddInfo1)].Caption;
        return captions_[size_t(section)];
    case Qt::ToolTipRole:
        return hints_[size_t(section)].isEmpty() ? QVariant() : QVariant(hints_[size_t(section)]);
    case Qt::TextAlignmentRole:
        if (section == ColPartNo || section == ColPackingUnit)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags TProductListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

namespace {

// How many rows ahead a pass over rows scattered in memory asks for the memory it will read: far
// enough for the answer to arrive before it is needed.
constexpr size_t rowsAhead = 16;

// Puts `nodes` in the order of their ranks (ranks[i] is that of nodes[i], below `rankCount`),
// rising or falling; nodes of one rank keep their order both ways, as in a stable sort. A
// counting sort: one pass to count, one to place, whatever the number of rows.
void OrderByRank(std::vector<TProductNode*>& nodes, const std::vector<quint32>& ranks, quint32 rankCount,
                 bool descending) {
    std::vector<size_t> start(size_t(rankCount) + 1, 0);
    for (const quint32 rank : ranks)
        ++start[(descending ? rankCount - 1 - rank : rank) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<TProductNode*> sorted(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        sorted[start[descending ? rankCount - 1 - ranks[i] : ranks[i]]++] = nodes[i];
    nodes.swap(sorted);
}

// Appends `units` to `bytes` so that the bytes compare as plain unsigned bytes in the order the
// units compare as numbers: each unit as its value + 1 (so that no byte is 0 and a key that ends
// first is smaller) in one to five bytes, the first byte telling how many follow, as UTF-8 does
// (a larger value never takes fewer bytes). Most keys are ASCII and take a byte a unit, so that
// their first units fit into a few numbers compared at once.
void AppendOrderedBytes(std::u32string_view units, std::string& bytes) {
    for (const char32_t unit : units) {
        const quint64 value = quint64(unit) + 1;
        if (value < 0x80) {
            bytes.push_back(char(value));
        } else if (value < 0x800) {
            bytes.push_back(char(0xC0 | value >> 6));
            bytes.push_back(char(0x80 | (value & 0x3F)));
        } else if (value < 0x10000) {
            bytes.push_back(char(0xE0 | value >> 12));
            bytes.push_back(char(0x80 | (value >> 6 & 0x3F)));
            bytes.push_back(char(0x80 | (value & 0x3F)));
        } else if (value < 0x200000) {
            bytes.push_back(char(0xF0 | value >> 18));
            bytes.push_back(char(0x80 | (value >> 12 & 0x3F)));
            bytes.push_back(char(0x80 | (value >> 6 & 0x3F)));
            bytes.push_back(char(0x80 | (value & 0x3F)));
        } else {
            bytes.push_back(char(0xF8 | value >> 32)); // up to 0x100000000: 0xF8 or 0xF9
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(char(value >> shift & 0xFF));
        }
    }
}

// Ranks the rows' texts (`cells`) by keys that `appendKey(text, units)` appends to a sequence of
// units and that compare as plain sequences: ranks[i] for cells[i], equal for equal keys; returns
// the number of ranks. Each distinct key is kept and sorted once: a list has many rows of one
// designation or packing unit, and a key already seen is taken back off the buffer while it is
// still at hand. The keys stand side by side in one buffer as bytes in the same order
// (AppendOrderedBytes), each with its first 24 bytes packed into three numbers, and the sort
// moves these small records rather than reaching through pointers: most comparisons compare
// numbers held together, even among type codes alike in their first dozen characters.
template <typename AppendKey>
quint32 RankByKeys(const std::vector<QStringView>& cells, std::vector<quint32>& ranks, AppendKey appendKey) {
    constexpr size_t headBytes = 24;
    struct TKey {
        quint64 head[headBytes / 8];
        size_t offset;
        size_t size;
        quint32 id;
    };
    // Room for every row's key from the start (pages untouched until used), so that the buffer
    // and the records are not copied as they grow.
    size_t units = 0;
    for (const QStringView cell : cells)
        units += size_t(cell.size());
    std::string buffer;
    buffer.reserve(units + units / 4 + 16);
    std::u32string scratch;
    std::vector<TKey> keys;
    keys.reserve(cells.size());
    std::vector<size_t> hashes; // of the keys looked up, by id
    const auto text = [&buffer](const TKey& key) {
        return std::string_view(buffer.data() + key.offset, key.size);
    };
    // Open addressing: each slot holds a distinct key's id + 1 (0 when free) and its hash's high
    // half, so that most probes need not reach the key; kept at most half full.
    std::vector<std::pair<quint32, quint32>> slots(256, {0, 0});
    const auto place = [&slots](size_t hash, quint32 id) {
        const size_t mask = slots.size() - 1;
        size_t at = hash & mask;
        while (slots[at].first)
            at = (at + 1) & mask;
        slots[at] = {id + 1, quint32(hash >> 32)};
    };
    constexpr size_t lookAhead = 4096;
    bool lookUp = true;
    ranks.resize(cells.size());
    // The texts stand all over memory: each is asked for some rows before it is read.
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i + rowsAhead < cells.size())
            __builtin_prefetch(cells[i + rowsAhead].data());
        scratch.clear();
        appendKey(cells[i], scratch);
        const size_t offset = buffer.size();
        AppendOrderedBytes(scratch, buffer);
        const std::string_view key(buffer.data() + offset, buffer.size() - offset);
        // A column whose first rows are nearly all distinct (part numbers, type codes) is not
        // looked up further: its lookups would mostly miss, each a reach into a large table.
        // Equal keys get equal ranks all the same.
        if (i == lookAhead && keys.size() * 2 > i)
            lookUp = false;
        size_t hash = 0;
        size_t at = 0;
        if (lookUp) {
            hash = std::hash<std::string_view>{}(key);
            const size_t mask = slots.size() - 1;
            at = hash & mask;
            while (slots[at].first &&
                   !(slots[at].second == quint32(hash >> 32) && text(keys[slots[at].first - 1]) == key))
                at = (at + 1) & mask;
            if (slots[at].first) {
                buffer.resize(offset);
                ranks[i] = slots[at].first - 1;
                continue;
            }
        }
        const quint32 id = quint32(keys.size());
        // Big-endian: a smaller head is a smaller key's start; past the key's end the bytes are 0,
        // below every byte of a key, as the end of a key is below every unit.
        TKey made{{}, offset, key.size(), id};
        uchar head[headBytes] = {};
        memcpy(head, key.data(), std::min(key.size(), headBytes));
        for (size_t h = 0; h < headBytes / 8; ++h)
            made.head[h] = qFromBigEndian<quint64>(head + h * 8);
        keys.push_back(made);
        ranks[i] = id;
        if (!lookUp)
            continue;
        hashes.push_back(hash);
        slots[at] = {id + 1, quint32(hash >> 32)};
        if (keys.size() * 2 > slots.size()) {
            slots.assign(slots.size() * 2, {0, 0});
            for (const TKey& k : keys)
                place(hashes[k.id], k.id);
        }
    }
    // Equal heads of keys no longer than the head are equal keys: no byte of a key is 0.
    const auto compare = [&text](const TKey& a, const TKey& b) {
        for (size_t h = 0; h < headBytes / 8; ++h)
            if (a.head[h] != b.head[h])
                return a.head[h] < b.head[h] ? -1 : 1;
        if (a.size <= headBytes && b.size <= headBytes)
            return 0;
        return text(a).substr(headBytes).compare(text(b).substr(headBytes));
    };
    std::sort(keys.begin(), keys.end(),
              [&compare](const TKey& a, const TKey& b) { return compare(a, b) < 0; });
    std::vector<quint32> rankOf(keys.size());
    quint32 rank = 0;
    for (size_t k = 0; k < keys.size(); ++k) {
        if (k > 0 && compare(keys[k - 1], keys[k]) != 0)
            ++rank;
        rankOf[keys[k].id] = rank;
    }
    for (quint32& r : ranks)
        r = rankOf[r];
    return keys.empty() ? 0 : rank + 1;
}

} // namespace

void TProductListModel::SortNodes(std::vector<TProductNode*>& nodes, int column, Qt::SortOrder order,
                                  const TResultListState& state) {
    const bool descending = order == Qt::DescendingOrder;
    if (nodes.size() < 2)
        return;
    if (column == ColType) {
        // The keys are gathered side by side with their positions first: comparing through the
        // node pointers would reach into memory all over the rows for every comparison. Equal
        // keys keep their order, as in a stable sort.
        std::vector<std::pair<qint32, quint32>> keys(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i)
            keys[i] = {nodes[i]->Data.SortKey, quint32(i)};
        std::sort(keys.begin(), keys.end(), [descending](const auto& a, const auto& b) {
            if (a.first != b.first)
                return descending ? b.first < a.first : a.first < b.first;
            return a.second < b.second;
        });
        std::vector<TProductNode*> sorted(nodes.size());
        for (size_t i = 0; i < keys.size(); ++i)
            sorted[i] = nodes[keys[i].second];
        nodes.swap(sorted);
        return;
    }
    // Every other column sorts by a text: each row's text is read once, each distinct text
    // ordered once, and the rows then placed by the rank of their text. The texts the rows hold
    // are viewed where they stand (copying them would write to each one's shared data); only the
    // shown part numbers are made.
    std::vector<QString> made; // reserved: a view of a string made stays where it is
    if (column != ColColourCode && column != ColSymbol && column != ColDesignation &&
        column != ColPackingUnit)
        made.reserve(nodes.size());
    std::vector<QStringView> cells(nodes.size());
    // The rows stand all over memory: the cell of a row some rows ahead is asked for early.
    const auto cellOf = [column](const TProductNodeData& row) -> const void* {
        switch (column) {
        case ColColourCode:
            return &row.Kind;
        case ColSymbol:
            return &row.TypeCode;
        case ColDesignation:
            return &row.Designation;
        case ColPackingUnit:
            return &row.PackingUnit;
        default:
            return &row;
        }
    };
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i + rowsAhead < nodes.size())
            __builtin_prefetch(cellOf(nodes[i + rowsAhead]->Data));
        const TProductNodeData& row = nodes[i]->Data;
        if (column == ColColourCode)
            cells[i] = row.Kind.Get();
        else if (column == ColSymbol)
            cells[i] = row.TypeCode;
        else if (column == ColDesignation)
            cells[i] = row.Designation;
        else if (column == ColPackingUnit)
            cells[i] = row.PackingUnit;
        else
            cells[i] = made.emplace_back(CellText(row, column, state));
    }
    std::vector<quint32> ranks;
    const quint32 rankCount = column == ColColourCode
                                  ? RankByKeys(cells, ranks, // ordinal: the kinds' units as they are
                                               [](QStringView text, std::u32string& key) {
                                                   for (const QChar unit : text)
                                                       key.push_back(unit.unicode());
                                               })
                                  : RankByKeys(cells, ranks, AppendNaturalSortKey);
    OrderByRank(nodes, ranks, rankCount, descending);
}

void TProductListModel::SortChildren(TProductNode& node, int column, Qt::SortOrder order,
                                     const TResultListState& state) {
    if (node.Children.empty())
        return;
    std::vector<TProductNode*> children;
    children.reserve(node.Children.size());
    for (auto& child : node.Children)
        children.push_back(child.get());
    SortNodes(children, column, order, state);
    TProductNodes reordered;
    reordered.reserve(children.size());
    for (TProductNode* child : children) {
        auto it = std::find_if(node.Children.begin(), node.Children.end(),
                               [child](const std::unique_ptr<TProductNode>& p) { return p.get() == child; });
        reordered.push_back(std::move(*it));
    }
    node.Children = std::move(reordered);
    for (size_t i = 0; i < node.Children.size(); ++i) {
        node.Children[i]->Row = int(i);
        SortChildren(*node.Children[i], column, order, state);
    }
}

std::vector<TProductNode*> TProductListModel::SortedRows(TProductList& list, int column, Qt::SortOrder order,
                                                      const TResultListState& state) {
    std::vector<TProductNode*> rows;
    rows.reserve(list.Rows().size());
    for (auto& row : list.Rows())
        rows.push_back(row.get());
    if (column < 0 || column >= ResultColumnCount)
        return rows;
    SortNodes(rows, column, order, state);
    for (TProductNode* node : rows)
        SortChildren(*node, column, order, state);
    return rows;
}

void TProductListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ResultColumnCount)
        return;
    // Rows handed over sorted this way (the start sorts them on its worker) stay as they are.
    if (sortedAsHanded_ && column == sortColumn_ && order == sortOrder_)
        return;
    sortedAsHanded_ = false;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<TProductNode*, int>> remembered;
    remembered.reserve(size_t(before.size()));
    for (const QModelIndex& index : before)
        remembered.emplace_back(Node(index), index.column());

    SortNodes(order_, column, order, state_);
    // One pass over the rows sorts their children and numbers them as RenumberShown does: each
    // pass reaches every row in memory, which costs more than the work done there.
    shown_.clear();
    shownCanExpand_.clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        if (i + rowsAhead < order_.size()) {
            // What is read of a row: its children and numbers, and its accessory links.
            __builtin_prefetch(&order_[i + rowsAhead]->Children);
            __builtin_prefetch(&order_[i + rowsAhead]->Data.AccessoryLinks);
        }
        TProductNode* node = order_[i];
        SortChildren(*node, column, order, state_);
        node->OrderIndex = int(i);
        node->Row = -1;
        if (node->Visible) {
            node->Row = int(shown_.size());
            shown_.push_back(node);
            shownCanExpand_.push_back(node->CanExpand());
        }
    }
    sortColumn_ = column;
    sortOrder_ = order;

    QModelIndexList after;
    after.reserve(before.size());
    for (const auto& [node, col] : remembered)
        after.append(IndexOf(node, col));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace zembrix
