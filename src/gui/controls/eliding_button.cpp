/*
 * Each widget works out its cut caption afresh in ShownText() whenever it paints or is asked for a
 * hint, so nothing is stored that a resize or a new text could leave stale. Painting and the hint
 * both go by that result: where it differs from text(), the caption is cut and the hint may show
 * it whole.
 */
#include "gui/controls/eliding_button.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

namespace zembrix {

namespace {

// A hint asked of a widget without one of its own while its caption is cut: the whole caption.
bool ShowWholeCaption(QWidget* widget, QEvent* event, const QString& shown, const QString& whole) {
    if (event->type() != QEvent::ToolTip || !widget->toolTip().isEmpty() || shown == whole)
        return false;
    // The cast relies on the type check above: a ToolTip event is a QHelpEvent.
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), whole, widget);
    return true;
}

} // namespace

QString TElidingPushButton::ShownText() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    if (!option.icon.isNull())
        room -= option.iconSize.width() + 4; // the style's gap between picture and caption
    // With TextShowMnemonic the "&" of a shortcut letter takes no room in the measure; a room
    // below 0 counts as 0.
    return option.fontMetrics.elidedText(text(), Qt::ElideRight, std::max(room, 0), Qt::TextShowMnemonic);
}

void TElidingPushButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only this local option gets the cut text, so painting never changes the button's own.
    option.text = ShownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}

bool TElidingPushButton::event(QEvent* event) {
    // The type is tested first because ShownText() is an argument, and would otherwise be measured
    // for every event.
    return (event->type() == QEvent::ToolTip && ShowWholeCaption(this, event, ShownText(), text())) ||
           QPushButton::event(event);
}

QSize TElidingLabel::minimumSizeHint() const {
    const QMargins frame = contentsMargins();
    return {fontMetrics().horizontalAdvance(QStringLiteral("W…")) + 2 * margin() + frame.left() +
                frame.right(),
            QLabel::minimumSizeHint().height()};
}

QString TElidingLabel::ShownText() const {
    // The margin counts on both sides: a contents width of 100 with a margin of 4 leaves 92.
    return fontMetrics().elidedText(text(), Qt::ElideRight,
                                    std::max(contentsRect().width() - 2 * margin(), 0));
}

void TElidingLabel::paintEvent(QPaintEvent* event) {
    const QString shown = ShownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // The rectangle loses the same margins that ShownText() subtracts, so the cut text fits it.
    style()->drawItemText(&painter,
                          contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin())),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

bool TElidingLabel::event(QEvent* event) {
    return (event->type() == QEvent::ToolTip && ShowWholeCaption(this, event, ShownText(), text())) ||
           QLabel::event(event);
}

} // namespace zembrix
