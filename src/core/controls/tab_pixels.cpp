/*
 * Both functions walk a block of the buffer, read the background at the same place plus an offset,
 * and skip pixels outside either image, so a tab cut off at the edge needs no clipping by the
 * caller.
 */
#include "core/controls/tab_pixels.h"

namespace zembrix {

namespace {

bool Inside(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

int TemplateAlpha(const QImage& tabTemplate, int x, int y) {
    return Inside(tabTemplate, x, y) ? qAlpha(tabTemplate.pixel(x, y)) : 0;
}

} // namespace

void RestoreOverlap(QImage& buffer, const QImage& background, QPoint backgroundOffset,
                    const QImage& tabTemplate, int templateColumn, int count, int top, int bottom,
                    int destColumn, int destStep) {
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < count; ++x) {
            if (TemplateAlpha(tabTemplate, templateColumn + x, y) == 0)
                continue;
            // A step of -1 mirrors the template: with destColumn 50, its columns 0, 1 and 2 act on
            // 50, 49 and 48.
            const int dx = destColumn + destStep * x;
            const int bx = dx + backgroundOffset.x(), by = y + backgroundOffset.y();
            if (Inside(buffer, dx, y) && Inside(background, bx, by))
                buffer.setPixel(dx, y, background.pixel(bx, by));
        }
    }
}

void FadeCaptionEnd(QImage& buffer, const QImage& background, QPoint backgroundOffset, int right, int top,
                    int bottom, QRgb fill, int level) {
    // Weight 255 almost keeps p and 0 gives f: p 200 over f 100 becomes 199 in the first column
    // and 105 in the last, where a is 15.
    auto blend = [](int p, int f, int a) { return (f + (((p - f) * a) >> 8)) & 0xff; };
    for (int y = top; y < bottom; ++y) {
        int a = 255;
        for (int x = right - 16; x <= right; ++x, a -= 15) {
            const int bx = x + backgroundOffset.x(), by = y + backgroundOffset.y();
            if (!Inside(buffer, x, y) || !Inside(background, bx, by))
                continue;
            const QRgb g = background.pixel(bx, by);
            const QRgb p = buffer.pixel(x, y);
            // The fill is mixed with the background first, so the caption fades into the colour
            // the translucent tab shows there.
            const int fr = blend(qRed(fill), qRed(g), level);
            const int fg = blend(qGreen(fill), qGreen(g), level);
            const int fb = blend(qBlue(fill), qBlue(g), level);
            buffer.setPixel(
                x, y,
                qRgba(blend(qRed(p), fr, a), blend(qGreen(p), fg, a), blend(qBlue(p), fb, a), qAlpha(p)));
        }
    }
}

} // namespace zembrix
