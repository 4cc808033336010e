#include "gui/controls/item_text_direction.h"

#include <QStyle>

namespace zembrix {

void DrawTextInItsOwnDirection(QStyleOptionViewItem& option) {
    if (option.direction != Qt::RightToLeft || option.text.isEmpty() || option.text.isRightToLeft())
        return;
    // The style mirrors an alignment by the option's direction unless it is absolute.
    option.displayAlignment = QStyle::visualAlignment(Qt::RightToLeft, option.displayAlignment);
    option.direction = Qt::LeftToRight;
}

void TOwnDirectionDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    DrawTextInItsOwnDirection(*option);
}

} // namespace zembrix
