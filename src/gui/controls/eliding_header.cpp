#include "gui/controls/eliding_header.h"

#include <QStyle>
#include <QStyleOptionHeader>

namespace zembrix {

TElidingHeader::TElidingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setTextElideMode(Qt::ElideRight);
}

void TElidingHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The style draws a caption where its alignment says, whatever the writing direction, while
    // it mirrors the cells' alignment: mirrored here too, a caption stands over its column's cells
    // (at the column's start, clear of controls placed at its end).
    option->textAlignment = QStyle::visualAlignment(layoutDirection(), option->textAlignment);
    QStyleOptionHeader section = *option;
    section.rect = QRect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height());
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this);
    // A caption the column holds whole, reaching into the label's margin at its far side, is
    // drawn whole; a wider one is elided to the label.
    const int startMargin =
        isRightToLeft() ? section.rect.right() - label.right() : label.left() - section.rect.left();
    const int holds = section.rect.width() - startMargin;
    if (option->fontMetrics.horizontalAdvance(option->text) <= holds)
        return;
    option->text = option->fontMetrics.elidedText(option->text, textElideMode(), label.width());
}

} // namespace zembrix
