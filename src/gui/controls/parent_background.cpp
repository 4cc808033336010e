#include "gui/controls/parent_background.h"

#include <QHeaderView>
#include <QPainter>
#include <QWidget>

namespace zembrix {

namespace {

// Whether what `parent` draws of its own is only its background, so that the background can be
// drawn here as rendering it would draw it: a plain widget, or a bare header (its sections are
// painted by its viewport, a child). Rendering a shown widget first hands every pending move and
// resize of its whole window out — at the first paint, every menu of the window lays out its
// items — so the cases that need nothing of that are drawn without it.
bool DrawsOnlyItsBackground(const QWidget& parent) {
    if (parent.testAttribute(Qt::WA_StyledBackground) || parent.testAttribute(Qt::WA_OpaquePaintEvent) ||
        parent.testAttribute(Qt::WA_NoSystemBackground))
        return false;
    const QMetaObject* type = parent.metaObject();
    if (type == &QWidget::staticMetaObject)
        return true;
    if (type == &QHeaderView::staticMetaObject)
        return static_cast<const QHeaderView&>(parent).frameShape() == QFrame::NoFrame;
    return false;
}

} // namespace

void RenderParentBackground(const QWidget& widget, QImage& target) {
    QPainter painter(&target);
    QWidget* parent = widget.parentWidget();
    if (!parent) {
        painter.fillRect(target.rect(), widget.palette().window());
        return;
    }
    if (DrawsOnlyItsBackground(*parent)) {
        // As a widget rendered on its own: the window brush under a fill that is not opaque,
        // then its own fill; the brushes keep the parent's origin.
        const QRect area = widget.geometry();
        painter.translate(-widget.pos());
        painter.setBrushOrigin(QPoint());
        const QBrush fill = parent->palette().brush(parent->backgroundRole());
        if (!(parent->autoFillBackground() && fill.isOpaque())) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(area, parent->palette().brush(QPalette::Window));
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        if (parent->autoFillBackground())
            painter.fillRect(area, fill);
        return;
    }
    // The parent renders the region under the widget with its top-left corner at (0, 0).
    parent->render(&painter, QPoint(), QRegion(widget.geometry()), QWidget::DrawWindowBackground);
}

} // namespace zembrix
