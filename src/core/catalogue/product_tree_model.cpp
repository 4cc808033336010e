/*
 * Serves the visible part of a product tree to Qt views. SetTree walks the tree once and records
 * each node's visible children and row; rows, parents and indexes are then answered from these
 * tables, and each index carries its node's pointer. After a rebuild of the tree or a change of a
 * Visible flag, SetTree must run again, while new captions or colours need only RefreshTexts.
 */
#include "core/catalogue/product_tree_model.h"

namespace zembrix {

TProductTreeModel::TProductTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void TProductTreeModel::SetTree(const TProductTree* tree) {
    beginResetModel();
    tree_ = tree;
    shown_.clear();
    rows_.clear();
    if (tree_) {
        const auto collect = [this](const TProductTreeNode* parent, const TProductTree::Nodes& nodes,
                                    const auto& self) -> void {
            // The reference survives the recursion below, which inserts into the same map: an
            // unordered_map never moves its elements when it grows.
            std::vector<TProductTreeNode*>& shown = shown_[parent];
            for (const auto& node : nodes) {
                // Skips the whole branch, and the node takes no row: of three children with the
                // middle one hidden, the others get rows 0 and 1.
                if (!node->Visible)
                    continue;
                rows_[node.get()] = int(shown.size());
                shown.push_back(node.get());
                self(node.get(), node->Children, self);
            }
        };
        collect(nullptr, tree_->TopLevel(), collect);
    }
    endResetModel();
}

const std::vector<TProductTreeNode*>& TProductTreeModel::ShownChildren(const TProductTreeNode* node) const {
    static const std::vector<TProductTreeNode*> none;
    const auto it = shown_.find(node);
    return it == shown_.end() ? none : it->second;
}

TProductTreeNode* TProductTreeModel::Node(const QModelIndex& index) const {
    // Another model's internal pointer may point to something else entirely, so it must not be
    // cast.
    return index.isValid() && index.model() == this ? static_cast<TProductTreeNode*>(index.internalPointer())
                                                    : nullptr;
}

QModelIndex TProductTreeModel::IndexOf(const TProductTreeNode* node) const {
    if (!node)
        return {};
    const auto it = rows_.find(node);
    return it == rows_.end() ? QModelIndex()
                             : createIndex(it->second, 0, const_cast<TProductTreeNode*>(node));
}

void TProductTreeModel::RefreshBelow(const QModelIndex& parent) {
    const int rows = rowCount(parent);
    if (rows == 0)
        return;
    // One signal covers only rows under a single parent, so each level sends its own.
    Q_EMIT dataChanged(index(0, 0, parent), index(rows - 1, 0, parent));
    for (int r = 0; r < rows; ++r)
        RefreshBelow(index(r, 0, parent));
}

void TProductTreeModel::RefreshTexts() {
    RefreshBelow(QModelIndex());
}

QModelIndex TProductTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    const std::vector<TProductTreeNode*>& children = ShownChildren(parent.isValid() ? Node(parent) : nullptr);
    // Node gives null for a foreign parent, which ShownChildren takes for the top level; without
    // this test its rows would appear under that parent.
    if (parent.isValid() && !Node(parent))
        return {};
    return row < int(children.size()) ? createIndex(row, 0, children[size_t(row)]) : QModelIndex();
}

QModelIndex TProductTreeModel::parent(const QModelIndex& child) const {
    const TProductTreeNode* node = Node(child);
    // A top-level node has no Parent, and IndexOf turns that into the invalid index Qt expects.
    return node ? IndexOf(node->Parent) : QModelIndex();
}

int TProductTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && (parent.column() != 0 || !Node(parent)))
        return 0;
    return int(ShownChildren(parent.isValid() ? Node(parent) : nullptr).size());
}

int TProductTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool TProductTreeModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant TProductTreeModel::data(const QModelIndex& index, int role) const {
    const TProductTreeNode* node = Node(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->Data.Caption;
    case Qt::BackgroundRole: {
        const QColor colour = TreeNodeLook(*node, colours_).Background;
        // An empty value lets the view use its own colour.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor colour = TreeNodeLook(*node, colours_).Text;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case NodeRole:
        return QVariant::fromValue(static_cast<void*>(const_cast<TProductTreeNode*>(node)));
    default:
        return {};
    }
}

Qt::ItemFlags TProductTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace zembrix
