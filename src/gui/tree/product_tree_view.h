#pragma once
// The product tree `ProductTree`: a tree view over the tree model that paints the special nodes
// with their colour bars, follows the mouse (the node under it is the hot node) and reports
// clicks and released keys; what they do is the main window's business.
#include "core/catalogue/product_tree_model.h"

#include <QPersistentModelIndex>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace zembrix {

class TProductTreeView;

class TProductTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TProductTreeDelegate(TProductTreeView* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TProductTreeView* view_;
};

class TProductTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TProductTreeView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    TProductTreeModel* Model() const { return model_; }

    TProductTreeNode* FocusedNode() const;
    // The node under the mouse while the mouse is over the tree; invalid otherwise.
    QModelIndex HotIndex() const { return hot_; }

    // Zoom: the tree's font size and the height of every node.
    void ApplyZoom(int pointSize, int rowHeight);
    int RowHeight() const { return rowHeight_; }

Q_SIGNALS:
    // A click with the left button on a node: on its expand button (which toggled it) or
    // anywhere else on the node.
    void NodeClicked(const QModelIndex& index, bool onExpandButton);
    // A key pressed in the tree was released (auto-repeat excluded). A key whose press went to
    // another control (the Tab of Ctrl+Tab that brought the focus here, a modifier held since)
    // is no key of the tree's.
    void KeyReleased(int key);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The indentation of the levels, narrowed where the tree is so narrow that the deepest row
    // shown would keep no room for its text.
    void FitIndentation();
    // The level of the deepest row shown (0: the top level), below `parent`.
    int DeepestShownLevel(const QModelIndex& parent, int level) const;

    int fullIndentation_ = 20;
    TProductTreeModel* model_ = nullptr;
    QPersistentModelIndex hot_;
    QPersistentModelIndex pressed_;
    bool pressToggled_ = false;
    QSet<int> pressedKeys_; // pressed while the tree had the focus, not released yet
    int rowHeight_ = 20;
};

} // namespace zembrix
