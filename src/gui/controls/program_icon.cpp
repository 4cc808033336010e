#include "gui/controls/program_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace zembrix {

// Drawn on a 256-unit square: a blue tile, on it a magnifying glass whose lens holds an orange
// hexagon nut (a product being identified). Small sizes drop the nut's hole so it stays a shape.
QImage PaintProgramIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 256.0, size / 256.0);

    // The tile.
    QLinearGradient tile(0, 0, 0, 256);
    tile.setColorAt(0, QColor(0x2f, 0x7d, 0xd1));
    tile.setColorAt(1, QColor(0x0d, 0x3f, 0x86));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    // The handle, under the lens ring.
    const QPointF centre(108, 108);
    const qreal radius = 64;
    QPen handle(QColor(0xf2, 0xf4, 0xf7), 34, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(handle);
    painter.drawLine(QPointF(160, 160), QPointF(206, 206));

    // The lens: a pale glass disc in a white ring.
    painter.setPen(QPen(QColor(0xff, 0xff, 0xff), 20));
    painter.setBrush(QColor(0xdd, 0xec, 0xfb));
    painter.drawEllipse(centre, radius, radius);

    // The nut inside the lens.
    QPolygonF hexagon;
    for (int i = 0; i < 6; ++i) {
        const qreal angle = qDegreesToRadians(60.0 * i + 30.0);
        hexagon << centre + QPointF(38 * qCos(angle), 38 * qSin(angle));
    }
    QPainterPath nut;
    nut.addPolygon(hexagon);
    nut.closeSubpath();
    if (size >= 32)
        nut.addEllipse(centre, 15, 15);
    nut.setFillRule(Qt::OddEvenFill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf0, 0x8a, 0x1c));
    painter.drawPath(nut);
    painter.end();
    return image;
}

QIcon ProgramWindowIcon() {
    QIcon icon;
    for (const int size : ProgramIconSizes)
        icon.addPixmap(QPixmap::fromImage(PaintProgramIcon(size)));
    return icon;
}

} // namespace zembrix
