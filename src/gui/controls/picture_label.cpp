#include "gui/controls/picture_label.h"

#include <QPainter>
#include <QStyle>

namespace zembrix {

TPictureLabel::TPictureLabel(QWidget* parent) : QLabel(parent) {}

QRect TPictureLabel::PictureRect() const {
    const QPixmap picture = pixmap();
    const QRect room = contentsRect();
    if (picture.isNull() || room.isEmpty())
        return {};
    const QSize size = picture.deviceIndependentSize().toSize().scaled(room.size(), Qt::KeepAspectRatio);
    // At least a pixel each way: a picture of extreme proportions still shows as a line.
    return QStyle::alignedRect(layoutDirection(), Qt::AlignLeading | Qt::AlignTop,
                               size.expandedTo(QSize(1, 1)).boundedTo(room.size()), room);
}

void TPictureLabel::paintEvent(QPaintEvent* event) {
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect target = PictureRect();
    if (target.isEmpty())
        return;
    // Scaled once per size in device pixels, smoothly: a photo of millions of pixels is not
    // scaled again on every paint.
    const qreal ratio = devicePixelRatioF();
    const QSize devicePixels = (QSizeF(target.size()) * ratio).toSize();
    if (scaledKey_ != picture.cacheKey() || scaled_.size() != devicePixels) {
        scaled_ = picture.size() == devicePixels
                      ? picture
                      : picture.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaledKey_ = picture.cacheKey();
    }
    scaled_.setDevicePixelRatio(ratio);
    painter.drawPixmap(target.topLeft(), scaled_);
}

} // namespace zembrix
