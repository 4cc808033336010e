#include "core/qr/qr_render.h"

#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace zembrix {

namespace {

constexpr int DotPixels = 10;  // pixels per module of the dotted drawing
constexpr int HaloPasses = 11; // blur passes that make the dots' soft halo

// One colour channel of a bitmap, row by row.
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;

    Plane() = default;
    Plane(int w, int h, std::uint8_t value)
        : width(w), height(h), values(std::size_t(w) * std::size_t(h), value) {}
    std::uint8_t* Row(int y) { return values.data() + std::size_t(y) * std::size_t(width); }
    const std::uint8_t* Row(int y) const { return values.data() + std::size_t(y) * std::size_t(width); }
    bool operator==(const Plane&) const = default;
};

using Channels = std::array<Plane, 3>; // red, green, blue

int Channel(QRgb rgb, int channel) {
    return channel == 0 ? qRed(rgb) : channel == 1 ? qGreen(rgb) : qBlue(rgb);
}

Channels SplitChannels(const QImage& image) {
    Channels planes;
    for (int c = 0; c < 3; ++c)
        planes[c] = Plane(image.width(), image.height(), 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* red = planes[0].Row(y);
        std::uint8_t* green = planes[1].Row(y);
        std::uint8_t* blue = planes[2].Row(y);
        for (int x = 0; x < image.width(); ++x) {
            red[x] = std::uint8_t(qRed(pixel[x]));
            green[x] = std::uint8_t(qGreen(pixel[x]));
            blue[x] = std::uint8_t(qBlue(pixel[x]));
        }
    }
    return planes;
}

// Writes the planes into `image` (which has at least their size) with the top-left corner at `at`.
void MergeChannels(const Channels& planes, QImage& image, QPoint at = {}) {
    for (int y = 0; y < planes[0].height; ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(at.y() + y)) + at.x();
        const std::uint8_t* red = planes[0].Row(y);
        const std::uint8_t* green = planes[1].Row(y);
        const std::uint8_t* blue = planes[2].Row(y);
        for (int x = 0; x < planes[0].width; ++x)
            pixel[x] = qRgb(red[x], green[x], blue[x]);
    }
}

QImage ImageOf(const Channels& planes) {
    QImage image(planes[0].width, planes[0].height, QImage::Format_RGB32);
    if (!image.isNull())
        MergeChannels(planes, image);
    return image;
}

// Runs `work` once for every distinct plane and copies the result to planes equal to it, so a
// grey picture costs one channel.
template <typename Work> void ForDistinctPlanes(Channels& planes, Work work) {
    std::array<int, 3> sameAs = {0, 1, 2};
    for (int c = 1; c < 3; ++c)
        for (int earlier = 0; earlier < c; ++earlier)
            if (sameAs[earlier] == earlier && planes[c] == planes[earlier]) {
                sameAs[c] = earlier;
                break;
            }
    for (int c = 0; c < 3; ++c)
        if (sameAs[c] == c)
            work(planes[c]);
    for (int c = 0; c < 3; ++c)
        if (sameAs[c] != c)
            planes[c] = planes[sameAs[c]];
}

// One in-place pass of the 3 x 3 box blur: for every row from 1 to height - 2 and in it every
// pixel from 1 to width - 2, left to right, the truncated mean of its nine values, where the row
// above and the pixel to the left already hold their new values.
//
// Each row keeps three column sums that slide along it: the left one holds the new value of the
// pixel to the left, the row above is new and the row below still old. A pixel depends on the one
// before it, so a few rows run side by side, each two pixels behind the row above it; then every
// value it reads is already as that order makes it, and the rows' chains overlap in the processor.
void BlurPlane(Plane& plane) {
    const int width = plane.width;
    const int height = plane.height;
    if (height < 3 || width < 3)
        return;
    constexpr int Band = 4;
    constexpr int Lag = 2;
    for (int firstRow = 1; firstRow + 1 < height; firstRow += Band) {
        const int rows = std::min(Band, height - 1 - firstRow);
        std::array<std::uint8_t*, Band> row{};
        std::array<const std::uint8_t*, Band> above{}, below{};
        std::array<int, Band> left{}, middle{};
        for (int r = 0; r < rows; ++r) {
            row[r] = plane.Row(firstRow + r);
            above[r] = plane.Row(firstRow + r - 1);
            below[r] = plane.Row(firstRow + r + 1);
        }
        const int steps = (width - 2) + Lag * (rows - 1);
        for (int step = 1; step <= steps; ++step) {
            for (int r = 0; r < rows; ++r) {
                const int x = step - Lag * r;
                if (x < 1 || x > width - 2)
                    continue;
                const std::uint8_t* up = above[r];
                std::uint8_t* here = row[r];
                const std::uint8_t* down = below[r];
                if (x == 1) {
                    left[r] = up[0] + here[0] + down[0];
                    middle[r] = up[1] + here[1] + down[1];
                }
                const int right = up[x + 1] + here[x + 1] + down[x + 1];
                const int old = here[x];
                const int value = (left[r] + middle[r] + right) / 9;
                here[x] = std::uint8_t(value);
                left[r] = middle[r] - old + value;
                middle[r] = right;
            }
        }
    }
}

// Where target pixels along one axis read the source: the two neighbours and their weights.
struct Axis {
    std::vector<int> first, second;
    std::vector<float> firstWeight, secondWeight;
};

Axis SampleAxis(int sourceLength, int newLength, int from, int count) {
    Axis axis;
    axis.first.resize(std::size_t(count));
    axis.second.resize(std::size_t(count));
    axis.firstWeight.resize(std::size_t(count));
    axis.secondWeight.resize(std::size_t(count));
    // A one-pixel side has no neighbour to weigh: every target pixel reads that pixel.
    const float scale = sourceLength > 1 ? float(newLength) / float(sourceLength - 1) : 0.0f;
    for (int i = 0; i < count; ++i) {
        const float position = sourceLength > 1 ? float(from + i) / scale : 0.0f;
        const int index = int(position);
        const float fraction = position - float(index);
        axis.first[std::size_t(i)] = std::min(index, sourceLength - 1);
        axis.second[std::size_t(i)] = std::min(index + 1, sourceLength - 1);
        axis.secondWeight[std::size_t(i)] = fraction;
        axis.firstWeight[std::size_t(i)] = 1.0f - fraction;
    }
    return axis;
}

// The part `window` of the source resampled to newWidth x newHeight.
Plane ResizePlane(const Plane& source, int newWidth, int newHeight, const QRect& window) {
    const Axis xs = SampleAxis(source.width, newWidth, window.left(), window.width());
    const Axis ys = SampleAxis(source.height, newHeight, window.top(), window.height());
    Plane target(window.width(), window.height(), 0);
    for (int y = 0; y < window.height(); ++y) {
        const std::uint8_t* top = source.Row(ys.first[std::size_t(y)]);
        const std::uint8_t* bottom = source.Row(ys.second[std::size_t(y)]);
        const float wy0 = ys.firstWeight[std::size_t(y)];
        const float wy1 = ys.secondWeight[std::size_t(y)];
        std::uint8_t* out = target.Row(y);
        for (int x = 0; x < window.width(); ++x) {
            const int x0 = xs.first[std::size_t(x)];
            const int x1 = xs.second[std::size_t(x)];
            const float wx0 = xs.firstWeight[std::size_t(x)];
            const float wx1 = xs.secondWeight[std::size_t(x)];
            const float value = float(top[x0]) * wx0 * wy0 + float(top[x1]) * wx1 * wy0 +
                                float(bottom[x0]) * wx0 * wy1 + float(bottom[x1]) * wx1 * wy1;
            out[x] = std::uint8_t(std::clamp(std::lrint(value), 0L, 255L));
        }
    }
    return target;
}

Channels ResizeChannels(const Channels& source, int newWidth, int newHeight, const QRect& window) {
    Channels target;
    for (int c = 0; c < 3; ++c)
        target[c] = ResizePlane(source[c], newWidth, newHeight, window);
    return target;
}

void FillRect(QImage& image, const QRect& rect, QRgb colour) {
    const QRect clipped = rect & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(pixel + clipped.left(), pixel + clipped.right() + 1, colour);
    }
}

// A one-pixel frame on the outermost pixels of `rect`, clipped to the image.
void DrawFrame(QImage& image, const QRect& rect, QRgb colour) {
    FillRect(image, QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    FillRect(image, QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    FillRect(image, QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    FillRect(image, QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

// The overlay picture resampled to about a tenth of the symbol area (without quiet zone),
// keeping its aspect ratio, in the centre; with an optional light frame around it.
void DrawOverlay(QImage& target, int symbolSize, const QrRenderSettings& settings) {
    if (!settings.showOverlay || settings.overlay.isNull())
        return;
    const int w = settings.overlay.width();
    const int h = settings.overlay.height();
    if (w <= 0 || h <= 0)
        return;
    const long long symbolPixels = static_cast<long long>(symbolSize) * settings.zoom;
    const long long area = symbolPixels * symbolPixels / 10;
    const auto newWidth = static_cast<long long>(std::sqrt(static_cast<long double>(w) / h * area));
    const auto newHeight = static_cast<long long>(std::sqrt(static_cast<long double>(h) / w * area));
    if (newWidth < 1 || newHeight < 1)
        return;
    const int width = int(newWidth);
    const int height = int(newHeight);
    const int x = (target.width() - width) / 2;
    const int y = (target.height() - height) / 2;

    // Only the part that lands on the picture is resampled.
    const QRect placed(x, y, width, height);
    const QRect visible = placed & target.rect();
    if (!visible.isEmpty()) {
        const Channels source = SplitChannels(settings.overlay.convertToFormat(QImage::Format_RGB32));
        MergeChannels(ResizeChannels(source, width, height, visible.translated(-x, -y)), target,
                      visible.topLeft());
    }
    if (settings.showOverlayBorder)
        DrawFrame(target, QRect(x - 1, y - 1, width + 2, height + 2), settings.color0.rgb());
}

// The picture grows by one pixel on every side, framed in the dark colour.
void DrawBorder(QImage& target, const QrRenderSettings& settings) {
    if (!settings.showBorder)
        return;
    QImage framed(target.width() + 2, target.height() + 2, QImage::Format_RGB32);
    if (framed.isNull()) {
        target = QImage();
        return;
    }
    for (int y = 0; y < target.height(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(framed.scanLine(y + 1)) + 1, target.constScanLine(y),
                    std::size_t(target.width()) * sizeof(QRgb));
    DrawFrame(framed, framed.rect(), settings.color1.rgb());
    target = std::move(framed);
}

// The steps both renderings end with: blur passes, then overlay and border, which stay sharp.
void Finish(QImage& target, int symbolSize, const QrRenderSettings& settings) {
    BlurBitmap(target, settings.blur);
    if (target.isNull())
        return;
    DrawOverlay(target, symbolSize, settings);
    DrawBorder(target, settings);
}

// The columns a dot covers in each of its ten rows: the pixels whose centres lie within the
// circle inscribed in the 10 x 10 cell, (2c + 1 - 10)^2 + (2r + 1 - 10)^2 <= 10^2.
struct Span {
    int first, last;
};
constexpr std::array<Span, DotPixels> MakeDot() {
    std::array<Span, DotPixels> dot{};
    for (int r = 0; r < DotPixels; ++r) {
        const int dy = 2 * r + 1 - DotPixels;
        int first = DotPixels, last = -1;
        for (int c = 0; c < DotPixels; ++c) {
            const int dx = 2 * c + 1 - DotPixels;
            if (dx * dx + dy * dy <= DotPixels * DotPixels) {
                first = std::min(first, c);
                last = std::max(last, c);
            }
        }
        dot[std::size_t(r)] = {first, last};
    }
    return dot;
}
constexpr std::array<Span, DotPixels> Dot = MakeDot();

void DrawDots(Plane& plane, const qr::QrMatrix& matrix, int quietZone, std::uint8_t value) {
    const int n = matrix.Size();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!matrix.IsDark(x, y))
                continue;
            const int left = DotPixels * (x + quietZone);
            const int top = DotPixels * (y + quietZone);
            for (int r = 0; r < DotPixels; ++r) {
                std::uint8_t* row = plane.Row(top + r) + left;
                std::fill(row + Dot[std::size_t(r)].first, row + Dot[std::size_t(r)].last + 1, value);
            }
        }
}

} // namespace

void ZoomBitmap(QImage& bitmap, int factor) {
    if (bitmap.isNull())
        return;
    factor = std::max(factor, 1);
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    QImage zoomed(source.width() * factor, source.height() * factor, QImage::Format_RGB32);
    if (zoomed.isNull()) {
        bitmap = QImage();
        return;
    }
    const std::size_t rowBytes = std::size_t(zoomed.width()) * sizeof(QRgb);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(zoomed.scanLine(y * factor));
        for (int x = 0; x < source.width(); ++x)
            std::fill(out + x * factor, out + (x + 1) * factor, in[x]);
        for (int k = 1; k < factor; ++k)
            std::memcpy(zoomed.scanLine(y * factor + k), out, rowBytes);
    }
    bitmap = std::move(zoomed);
}

void BlurBitmap(QImage& bitmap, int passes) {
    if (bitmap.isNull() || passes <= 0)
        return;
    if (bitmap.format() != QImage::Format_RGB32)
        bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    if (bitmap.height() < 3)
        return;
    Channels planes = SplitChannels(bitmap);
    ForDistinctPlanes(planes, [passes](Plane& plane) {
        for (int pass = 0; pass < passes; ++pass)
            BlurPlane(plane);
    });
    MergeChannels(planes, bitmap);
}

void ResizeBitmap(QImage& bitmap, int width, int height) {
    if (bitmap.isNull() || width < 1 || height < 1) {
        bitmap = QImage();
        return;
    }
    const Channels source = SplitChannels(bitmap.convertToFormat(QImage::Format_RGB32));
    bitmap = ImageOf(ResizeChannels(source, width, height, QRect(0, 0, width, height)));
}

QImage RenderSquare(const qr::QrMatrix& matrix, const QrRenderSettings& settings) {
    if (matrix.IsEmpty())
        return {};
    const int n = matrix.Size();
    const int q = std::max(settings.quietZone, 0);
    QImage target(n + 2 * q, n + 2 * q, QImage::Format_RGB32);
    if (target.isNull())
        return {};
    target.fill(settings.color0.rgb());
    const QRgb dark = settings.color1.rgb();
    for (int y = 0; y < n; ++y) {
        auto* row = reinterpret_cast<QRgb*>(target.scanLine(q + y)) + q;
        for (int x = 0; x < n; ++x)
            if (matrix.IsDark(x, y))
                row[x] = dark;
    }
    ZoomBitmap(target, settings.zoom);
    Finish(target, n, settings);
    return target;
}

QImage RenderDotted(const qr::QrMatrix& matrix, const QrRenderSettings& settings) {
    if (matrix.IsEmpty())
        return {};
    const int n = matrix.Size();
    const int q = std::max(settings.quietZone, 0);
    const int side = DotPixels * (n + 2 * q) + 1;
    const int finalSide = (n + 2 * q) * std::max(settings.zoom, 1);

    // Each channel is a picture of two values; channels with the same two values are drawn once.
    const QRgb light = settings.color0.rgb();
    const QRgb dark = settings.color1.rgb();
    Channels planes;
    for (int c = 0; c < 3; ++c) {
        int same = -1;
        for (int earlier = 0; earlier < c && same < 0; ++earlier)
            if (Channel(light, earlier) == Channel(light, c) && Channel(dark, earlier) == Channel(dark, c))
                same = earlier;
        if (same >= 0) {
            planes[c] = planes[same];
            continue;
        }
        Plane plane(side, side, std::uint8_t(Channel(light, c)));
        DrawDots(plane, matrix, q, std::uint8_t(Channel(dark, c)));
        for (int pass = 0; pass < HaloPasses; ++pass)
            BlurPlane(plane);
        DrawDots(plane, matrix, q, std::uint8_t(Channel(dark, c)));
        planes[c] = ResizePlane(plane, finalSide, finalSide, QRect(0, 0, finalSide, finalSide));
    }
    QImage target = ImageOf(planes);
    if (target.isNull())
        return {};
    Finish(target, n, settings);
    return target;
}

} // namespace zembrix
