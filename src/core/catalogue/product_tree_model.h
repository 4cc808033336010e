#pragma once
// The product tree as a Qt item model: one column, the visible nodes of a TProductTree in tree
// order. Captions and colours come from the node records when a cell is painted; the view
// takes the font style from TreeNodeLook.
#include "core/catalogue/product_tree.h"

#include <QAbstractItemModel>
#include <unordered_map>
#include <vector>

namespace zembrix {

class TProductTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The node's TProductTreeNode*, as void*.
    static constexpr int NodeRole = Qt::UserRole + 1;

    explicit TProductTreeModel(QObject* parent = nullptr);

    // Shows the visible nodes of `tree` (not owned; it must outlive the model or be replaced
    // first).
    void SetTree(const TProductTree* tree);
    const TProductTree* Tree() const { return tree_; }

    // What the special nodes are painted with; call RefreshTexts after changing it.
    TTreePaintColours& Colours() { return colours_; }
    const TTreePaintColours& Colours() const { return colours_; }

    TProductTreeNode* Node(const QModelIndex& index) const;
    // The index of a node; invalid for nullptr and hidden nodes.
    QModelIndex IndexOf(const TProductTreeNode* node) const;
    // After the captions or colours changed: every node is painted again.
    void RefreshTexts();

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const std::vector<TProductTreeNode*>& ShownChildren(const TProductTreeNode* node) const;
    void RefreshBelow(const QModelIndex& parent);

    const TProductTree* tree_ = nullptr;
    TTreePaintColours colours_;
    // The visible children of every node (nullptr: the top level), and each node's row there.
    std::unordered_map<const TProductTreeNode*, std::vector<TProductTreeNode*>> shown_;
    std::unordered_map<const TProductTreeNode*, int> rows_;
};

} // namespace zembrix
