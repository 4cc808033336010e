/*
 * Gives a combo box's items one fixed height through a delegate that keeps the standard width and
 * replaces the height alone.
 */
#include "gui/main/main_window_controls.h"

#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zembrix {

namespace {

class FixedHeightDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(OwnerDrawnItemHeight);
        return size;
    }
};

} // namespace

void SetOwnerDrawnItemHeight(QComboBox* box) {
    if (!box)
        return;
    // Parented to the box, so the delegate is destroyed with it.
    box->setItemDelegate(new FixedHeightDelegate(box));
}

} // namespace zembrix
