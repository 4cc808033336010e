#include "gui/controls/parent_background.h"

#include <QPainter>
#include <QWidget>

namespace zembrix {

void RenderParentBackground(const QWidget& widget, QImage& target) {
    QPainter painter(&target);
    QWidget* parent = widget.parentWidget();
    if (!parent) {
        painter.fillRect(target.rect(), widget.palette().window());
        return;
    }
    // The parent renders the region under the widget with its top-left corner at (0, 0).
    parent->render(&painter, QPoint(), QRegion(widget.geometry()), QWidget::DrawWindowBackground);
}

} // namespace zembrix
