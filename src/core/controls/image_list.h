#pragma once
// A list of equally sized images that controls draw by index (tab images, button glyphs), with
// the disabled look and the monochrome shape that a drop shadow is made from.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QVector>

class QPainter;

namespace zembrix {

class ImageList : public QObject {
    Q_OBJECT
public:
    ImageList(int width, int height, QObject* parent = nullptr);

    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    int Count() const { return int(images_.size()); }

    // Adds an image, scaled into the list's size when it differs; returns its index.
    int Add(const QImage& image);

    // The image at index (ARGB32); a null image for an invalid index.
    QImage Image(int index) const;
    // The image greyed and faded, as a disabled control shows it.
    QImage DisabledImage(int index) const;
    // Black where the image covers, white elsewhere (RGB32).
    QImage ShapeMask(int index) const;

    // Draws image index with its top-left corner at (x, y); nothing for an invalid index.
    void Draw(QPainter& painter, int x, int y, int index, bool enabled = true) const;

Q_SIGNALS:
    // Emitted whenever an image is added.
    void Changed();

private:
    QImage Fit(const QImage& image) const;

    QSize size_;
    QVector<QImage> images_;
};

} // namespace zembrix
