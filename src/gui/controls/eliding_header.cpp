#include "gui/controls/eliding_header.h"

#include <QStyle>
#include <QStyleOptionHeader>

namespace zembrix {

TElidingHeader::TElidingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setTextElideMode(Qt::ElideRight);
}

void TElidingHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    QStyleOptionHeader section = *option;
    section.rect = QRect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height());
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this);
    // A caption the column holds whole, reaching into the label's margin at its far side, is
    // drawn whole; a wider one is elided to the label.
    const int holds = section.rect.width() - (label.left() - section.rect.left());
    if (option->fontMetrics.horizontalAdvance(option->text) <= holds)
        return;
    option->text = option->fontMetrics.elidedText(option->text, textElideMode(), label.width());
}

} // namespace zembrix
