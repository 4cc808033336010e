#include "gui/controls/eliding_header.h"

#include <QChildEvent>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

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
    // drawn whole; a wider one is elided to the label, or to the part of it before the controls
    // over its far end.
    const int startMargin =
        isRightToLeft() ? section.rect.right() - label.right() : label.left() - section.rect.left();
    const int clear = ClearOfControls(label, label.width());
    const int labelWidth = std::min(label.width(), clear);
    const int holds = ClearOfControls(label, section.rect.width() - startMargin);
    // A caption aligned to its column's far end (a right-aligned one) stands at its start while
    // a control covers that end, so that it ends before the control.
    if (clear < label.width())
        option->textAlignment = (option->textAlignment & ~Qt::AlignHorizontal_Mask) |
                                (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    if (option->fontMetrics.horizontalAdvance(option->text) <= holds)
        return;
    option->text = option->fontMetrics.elidedText(option->text, textElideMode(), std::max(labelWidth, 0));
}

int TElidingHeader::ClearOfControls(const QRect& label, int reach) const {
    const QPoint origin = viewport()->pos();
    for (const QObject* child : children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (!control || control == viewport() || !control->isVisibleTo(this) ||
            control->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        const QRect place = control->geometry().translated(-origin);
        if (place.right() < label.left() || place.left() > label.right() || place.bottom() < label.top() ||
            place.top() > label.bottom())
            continue;
        // Only a control that leaves the label's start clear shortens the caption's room.
        if (isRightToLeft() && place.right() < label.right())
            reach = std::min(reach, label.right() - place.right());
        else if (!isRightToLeft() && place.left() > label.left())
            reach = std::min(reach, place.left() - label.left());
    }
    return reach;
}

void TElidingHeader::childEvent(QChildEvent* event) {
    QHeaderView::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
}

bool TElidingHeader::eventFilter(QObject* watched, QEvent* event) {
    // A control moved, resized, shown or hidden gives the captions another room: all are drawn
    // anew, the parts under the control too.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched != viewport())
            viewport()->update();
        break;
    default:
        break;
    }
    return QHeaderView::eventFilter(watched, event);
}

} // namespace zembrix
