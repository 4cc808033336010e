/*
 * Keeps images in one common size and ARGB32 format, and derives the disabled look and the shadow
 * shape from them on request. Add passes each image through Fit, so the pixel loops can rely on
 * that format without checking it. The derived images are computed anew on each call and are not
 * stored.
 */
#include "core/controls/image_list.h"

#include <QPainter>

#include <algorithm>

namespace zembrix {

// At least one pixel each way, so that scaling and framing have a valid target.
ImageList::ImageList(int width, int height, QObject* parent)
    : QObject(parent), size_(std::max(width, 1), std::max(height, 1)) {}

QImage ImageList::Fit(const QImage& image) const {
    QImage fitted = image.convertToFormat(QImage::Format_ARGB32);
    // A 32 x 16 image in a 16 x 16 list is scaled to 16 x 8 and drawn 4 rows down. A null image
    // ends up as a fully transparent entry that still takes an index.
    if (fitted.size() != size_)
        fitted = fitted.scaled(size_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (fitted.size() == size_)
        return fitted;
    // Centred on a transparent image of the list's size.
    QImage framed(size_, QImage::Format_ARGB32);
    framed.fill(Qt::transparent);
    QPainter painter(&framed);
    painter.drawImage((size_.width() - fitted.width()) / 2, (size_.height() - fitted.height()) / 2, fitted);
    return framed;
}

int ImageList::Add(const QImage& image) {
    images_.append(Fit(image));
    // Emitted after the append, so slots already see the new image.
    Q_EMIT Changed();
    return int(images_.size()) - 1;
}

QImage ImageList::Image(int index) const {
    return index >= 0 && index < images_.size() ? images_[index] : QImage();
}

QImage ImageList::DisabledImage(int index) const {
    QImage image = Image(index);
    for (int y = 0; y < image.height(); ++y) {
        // scanLine detaches the copy, so the stored image keeps its colours.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            // Grey, lightened toward the face colour, and half as opaque.
            const int grey = 128 + qGray(p) / 2;
            // Black becomes 128 and white stays 255; an opaque pixel gets alpha 127.
            row[x] = qRgba(grey, grey, grey, qAlpha(p) / 2);
        }
    }
    return image;
}

QImage ImageList::ShapeMask(int index) const {
    const QImage image = Image(index);
    QImage mask(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(mask.scanLine(y));
        // Pixels at least half opaque count as covered, giving a hard edge that a later blur can
        // soften.
        for (int x = 0; x < image.width(); ++x)
            row[x] = qAlpha(source[x]) >= 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return mask;
}

void ImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= images_.size())
        return;
    painter.drawImage(x, y, enabled ? images_[index] : DisabledImage(index));
}

} // namespace zembrix
