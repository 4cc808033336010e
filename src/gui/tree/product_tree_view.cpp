#include "gui/tree/product_tree_view.h"

#include "gui/controls/item_text_direction.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>

namespace zembrix {

// --- TProductTreeDelegate ----------------------------------------------------------------------

TProductTreeDelegate::TProductTreeDelegate(TProductTreeView* view) : QStyledItemDelegate(view), view_(view) {}

void TProductTreeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (const TProductTreeNode* node = view_->Model() ? view_->Model()->Node(index) : nullptr) {
        const TTreeNodeLook look = TreeNodeLook(*node, view_->Model()->Colours());
        option->font.setBold(look.Bold);
        option->font.setItalic(look.Italic);
        option->fontMetrics = QFontMetrics(option->font);
    }
    DrawTextInItsOwnDirection(*option);
}

QSize TProductTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(view_->RowHeight());
    return size;
}

void TProductTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const TProductTreeNode* node = view_->Model() ? view_->Model()->Node(index) : nullptr;
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const TTreeNodeLook look = node ? TreeNodeLook(*node, view_->Model()->Colours()) : TTreeNodeLook();
    if (look.TextX < 0 && !look.Bar.isValid()) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // Background, selection and focus as the style draws them; then the bar and the text at
    // their own places.
    const QString text = opt.text;
    const QRect styleTextRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    painter->save();
    // The bar and the text's own place are measured from the cell's start: its right edge in a
    // window laid out right to left.
    const bool mirrored = option.direction == Qt::RightToLeft;
    if (look.Bar.isValid())
        painter->fillRect(QRect(mirrored ? option.rect.right() - TreeNodeBarWidth + 1 : option.rect.left(),
                                option.rect.top(), TreeNodeBarWidth, option.rect.height()),
                          look.Bar);
    const bool selected = opt.state & QStyle::State_Selected;
    QColor colour = opt.palette.color(QPalette::Text);
    if (selected)
        colour = opt.palette.color(QPalette::HighlightedText);
    else if (look.Text.isValid())
        colour = look.Text;
    painter->setPen(colour);
    painter->setFont(opt.font);
    // Without a place of its own the text stands where the style puts it, yet never under the
    // bar: an extra node's caption began under its bar, its first letter hidden ("ine A").
    QRect textRect = look.TextX < 0 ? styleTextRect
                     : mirrored     ? option.rect.adjusted(0, 0, -look.TextX, 0)
                                    : option.rect.adjusted(look.TextX, 0, 0, 0);
    if (look.TextX < 0 && look.Bar.isValid()) {
        if (mirrored)
            textRect.setRight(std::min(textRect.right(), option.rect.right() - TreeNodeTextAfterBar));
        else
            textRect.setLeft(std::max(textRect.left(), option.rect.left() + TreeNodeTextAfterBar));
    }
    painter->setLayoutDirection(opt.direction); // the text's own (see DrawTextInItsOwnDirection)
    painter->drawText(textRect, QStyle::visualAlignment(option.direction, Qt::AlignLeft | Qt::AlignVCenter),
                      opt.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
    painter->restore();
}

// --- TProductTreeView --------------------------------------------------------------------------

TProductTreeView::TProductTreeView(QWidget* parent) : QTreeView(parent) {
    setObjectName(QStringLiteral("ProductTree"));
    setItemDelegate(new TProductTreeDelegate(this));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setMouseTracking(true);
    setExpandsOnDoubleClick(false); // a click toggles already
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoExpandDelay(-1);
    // The one column is as wide as the tree, however narrow: a caption ends in "…" at the tree's
    // edge (the header would keep the column at least its default width, beyond the edge).
    header()->setMinimumSectionSize(1);
    header()->setDefaultSectionSize(1);
    fullIndentation_ = indentation();
    connect(this, &QTreeView::expanded, this, &TProductTreeView::FitIndentation);
    connect(this, &QTreeView::collapsed, this, &TProductTreeView::FitIndentation);
}

void TProductTreeView::setModel(QAbstractItemModel* model) {
    QTreeView::setModel(model);
    model_ = qobject_cast<TProductTreeModel*>(model);
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this, &TProductTreeView::FitIndentation);
    FitIndentation();
}

int TProductTreeView::DeepestShownLevel(const QModelIndex& parent, int level) const {
    int deepest = level;
    const int rows = model() ? model()->rowCount(parent) : 0;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model()->index(row, 0, parent);
        if (isExpanded(child))
            deepest = std::max(deepest, DeepestShownLevel(child, level + 1));
    }
    return deepest;
}

void TProductTreeView::FitIndentation() {
    // Each level stands one indentation further in (the top level too, by its expand button).
    // The text of the deepest row keeps room for a few characters and the "…".
    const int levels = DeepestShownLevel(QModelIndex(), 0) + 1;
    const int textRoom = fontMetrics().horizontalAdvance(QStringLiteral("Mm…"));
    const int fitting = (viewport()->width() - textRoom) / levels;
    const int least = std::min(fullIndentation_, 4);
    const int indent = std::clamp(fitting, least, fullIndentation_);
    if (indent != indentation())
        setIndentation(indent);
}

TProductTreeNode* TProductTreeView::FocusedNode() const {
    return model_ ? model_->Node(currentIndex()) : nullptr;
}

void TProductTreeView::ApplyZoom(int pointSize, int rowHeight) {
    QFont treeFont = font();
    treeFont.setPointSize(std::max(1, pointSize));
    setFont(treeFont);
    rowHeight_ = rowHeight;
    doItemsLayout();
    FitIndentation();
}

void TProductTreeView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton) {
        // Only the left button picks a node. The tree has no menu of its own, and a right or
        // middle press that moved the highlight would name a node the list is not filtered by,
        // whose rows the next key release would then show.
        hot_ = index;
        pressed_ = QPersistentModelIndex();
        event->accept();
        return;
    }
    const bool wasExpanded = index.isValid() && isExpanded(index);
    QTreeView::mousePressEvent(event);
    // The node pressed is the node under the mouse, whatever moved under it since the last
    // mouse move (a wheel scroll, a collapse).
    hot_ = index;
    pressed_ = index;
    // The style's expand button toggles the node on the press.
    pressToggled_ = index.isValid() && isExpanded(index) != wasExpanded;
}

void TProductTreeView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !pressed_.isValid())
        return;
    const QModelIndex index = pressed_;
    pressed_ = QPersistentModelIndex();
    if (indexAt(event->position().toPoint()) != index)
        return; // released elsewhere: no click
    Q_EMIT NodeClicked(index, pressToggled_);
}

void TProductTreeView::mouseMoveEvent(QMouseEvent* event) {
    QTreeView::mouseMoveEvent(event);
    hot_ = indexAt(event->position().toPoint());
}

void TProductTreeView::leaveEvent(QEvent* event) {
    QTreeView::leaveEvent(event);
    hot_ = QPersistentModelIndex();
}

void TProductTreeView::focusInEvent(QFocusEvent* event) {
    // Taking the focus focuses no node: until the user picks one, no node filters the list.
    if (!currentIndex().isValid()) {
        QAbstractScrollArea::focusInEvent(event);
        viewport()->update();
        return;
    }
    QTreeView::focusInEvent(event);
}

void TProductTreeView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    FitIndentation();
    // A node the user could see whole stays in view when the tree gets lower, as it does when
    // the details above grow for a product's notice: else the node just reached with End or
    // the arrows would stand cut at the bottom edge, or below it.
    const QModelIndex current = currentIndex();
    const int grownBy = event->size().height() - event->oldSize().height();
    if (!current.isValid() || grownBy >= 0 || event->oldSize().height() < 0)
        return;
    const QRect row = visualRect(current);
    const int oldHeight = viewport()->height() - grownBy;
    if (row.top() >= 0 && row.bottom() < oldHeight && row.bottom() >= viewport()->height())
        scrollTo(current);
}

void TProductTreeView::keyPressEvent(QKeyEvent* event) {
    pressedKeys_.insert(event->key());
    QTreeView::keyPressEvent(event);
}

void TProductTreeView::keyReleaseEvent(QKeyEvent* event) {
    QTreeView::keyReleaseEvent(event);
    if (!event->isAutoRepeat() && pressedKeys_.remove(event->key()))
        Q_EMIT KeyReleased(event->key());
}

void TProductTreeView::focusOutEvent(QFocusEvent* event) {
    pressedKeys_.clear();
    QTreeView::focusOutEvent(event);
}

} // namespace zembrix
