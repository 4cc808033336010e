#pragma once
// Renders a QR Code module matrix into bitmaps: square modules, or circular dots with a soft
// halo. The pixel steps (nearest-neighbour zoom, the in-place 3 x 3 blur, the bilinear resampling)
// are our own, so a picture comes out the same on every platform. Bitmaps are QImage in
// Format_RGB32.
#include "core/qr/qr_encoder.h"

#include <QColor>
#include <QImage>

namespace zembrix {

// How a symbol is rendered. The values are those the component keeps after its clamps.
struct QrRenderSettings {
    int quietZone = 4;                     // light margin in modules, 0 to 10
    int zoom = 2;                          // pixels per module, 1 to 100
    int blur = 0;                          // blur passes on the final picture (none when 0 or below)
    QColor color0 = QColor(255, 255, 255); // light modules, quiet zone, overlay frame
    QColor color1 = QColor(0, 0, 0);       // dark modules, dots, outer frame
    bool showBorder = false;
    bool showOverlay = false;
    bool showOverlayBorder = false;
    QImage overlay; // drawn in the centre when showOverlay is set

    bool operator==(const QrRenderSettings&) const = default;
};

// Square modules: (n + 2 x quiet zone) x zoom pixels on a side, then blur, overlay and border.
// An empty matrix gives a null (0 x 0) image.
QImage RenderSquare(const qr::QrMatrix& matrix, const QrRenderSettings& settings);

// Circular dots: drawn at 10 pixels per module, blurred eleven times into a halo, drawn again
// sharp over it, resampled to (n + 2 x quiet zone) x zoom pixels on a side, then blur, overlay and
// border. An empty matrix gives a null (0 x 0) image.
QImage RenderDotted(const qr::QrMatrix& matrix, const QrRenderSettings& settings);

// Every pixel becomes a factor x factor block: width x factor by height x factor pixels.
void ZoomBitmap(QImage& bitmap, int factor);

// Passes of the 3 x 3 box blur. Each pass works in place, row by row and left to right: the row
// above and the pixel to the left already hold their new values when a pixel is computed. Every
// channel becomes the truncated mean of its nine values; the outermost ring of pixels never
// changes, and a bitmap of fewer than 3 rows stays as it is.
void BlurBitmap(QImage& bitmap, int passes = 1);

// Bilinear resampling to the new size. The scale is new size / (source size - 1) in single
// precision; target pixel X reads the source at X / scale, weighs its two neighbours by the
// fraction, accumulates in single precision and rounds to the nearest integer. A source side of
// one pixel is replicated. A new side below 1 gives a null image.
void ResizeBitmap(QImage& bitmap, int width, int height);

} // namespace zembrix
