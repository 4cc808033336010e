/*
 * Paints a glossy button into the 32-bit pixels of a QImage with integer arithmetic, moving each
 * channel toward a target by a weight in 256ths. Routines that write pixels bring the image to a
 * 32-bit format first, because the helpers cast scan lines to QRgb without checking. No state is
 * kept between calls except in the image, so call order decides the look: a tint reads what
 * earlier calls left, and FrameColor needs the corner pixels before they are painted over. A drop
 * shadow takes two steps, BoxBlurGray on a mask and then ApplyShadowMask on the picture.
 */
#include "core/controls/glass_paint.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace zembrix {

namespace {

// The routines read and write whole 32-bit pixels; other formats are converted first.
void EnsureWritable32(QImage& image) {
    // Any other format, premultiplied ARGB included, becomes RGB32 and so loses its transparency.
    // Callers that need alpha must pass ARGB32.
    const auto format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_RGB32);
}

// The channels are clamped because a mix or tint may leave 0 to 255, and an unclamped value would
// spill into the neighbouring byte. The alpha byte comes from `original`.
QRgb WithChannels(QRgb original, int r, int g, int b) {
    return (original & 0xff000000u) | (uint(qBound(0, r, 255)) << 16) | (uint(qBound(0, g, 255)) << 8) |
           uint(qBound(0, b, 255));
}

// floor(value ÷ 256) also for negative values (the shift of a negative int is arithmetic).
int FloorDiv256(int value) {
    // Flooring rounds toward the lower value on both sides of zero: -1 gives -1, where -1 / 256
    // would give 0.
    return value >> 8;
}

bool Inside(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

// Expects a 32-bit image, so callers run EnsureWritable32 first. Clipping here lets the line
// routines run past the edges of a very small button.
void SetPixel(QImage& image, int x, int y, QRgb colour) {
    if (!Inside(image, x, y))
        return;
    QRgb& pixel = reinterpret_cast<QRgb*>(image.scanLine(y))[x];
    pixel = WithChannels(pixel, qRed(colour), qGreen(colour), qBlue(colour));
}

using ChannelTable = std::array<std::array<uint8_t, 256>, 3>;

// TintColor of every channel value, looked up per pixel instead of computed.
ChannelTable TintTable(QRgb toward, int strength) {
    ChannelTable table{};
    for (int v = 0; v < 256; ++v) {
        // The channels are tinted independently, so one grey pixel of value v yields the table
        // entries of all three channels at once.
        const QRgb tinted = TintColor(qRgb(v, v, v), toward, strength);
        table[0][v] = uint8_t(qRed(tinted));
        table[1][v] = uint8_t(qGreen(tinted));
        table[2][v] = uint8_t(qBlue(tinted));
    }
    return table;
}

void ApplyTableToRow(QImage& image, int y, int left, int right, const ChannelTable& table) {
    if (y < 0 || y >= image.height())
        return;
    // The columns form a half-open range, left included and right excluded, clipped here so that a
    // rect may reach beyond the image.
    left = std::max(left, 0);
    right = std::min(right, image.width());
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = left; x < right; ++x) {
        const QRgb p = row[x];
        row[x] = (p & 0xff000000u) | (uint(table[0][qRed(p)]) << 16) | (uint(table[1][qGreen(p)]) << 8) |
                 uint(table[2][qBlue(p)]);
    }
}

// The number of gloss rows of a body and the strength step between them (k = 0: no gloss rows).
struct GlossRows {
    int count = 0;
    int step = 0;
};
GlossRows GlossRowsOf(const QRect& rect, int level) {
    GlossRows rows;
    // An odd height leaves the middle row to the body: 21 rows give 10 gloss rows.
    rows.count = rect.height() / 2;
    // The division truncates. Level 98 with 10 gloss rows gives 78 / 10 = 7, so the strengths run
    // 176, 169, down to 113 before the body's 98. A level above 176 makes the step negative, and
    // the rows then grow stronger.
    if (rows.count > 0)
        rows.step = (176 - level) / rows.count;
    return rows;
}

// One pass of the running-mean filter over a line of values.
void MeanPass(std::vector<int>& values, int radius, std::vector<int>& scratch) {
    const int n = int(values.size());
    if (n == 0)
        return;
    const int window = 2 * radius + 1;
    // Indexes beyond either end read the end value, so the window always holds 2 * radius + 1
    // values and the divisor stays constant.
    auto at = [&](int i) { return values[std::clamp(i, 0, n - 1)]; };
    int sum = 0;
    for (int k = -radius; k <= radius; ++k)
        sum += at(k);
    scratch.resize(n);
    for (int i = 0; i < n; ++i) {
        scratch[i] = sum / window;
        // Slides the window by adding the value that enters and subtracting the one that leaves,
        // so the cost does not depend on the radius. With radius 1, {0, 0, 9} has the sums 0, 9,
        // 18 and becomes {0, 3, 6}. The results go to scratch because the subtraction still needs
        // the unfiltered values.
        sum += at(i + radius + 1) - at(i - radius);
    }
    values.swap(scratch);
}

} // namespace

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    const int64_t product = int64_t(number) * numerator;
    const int64_t absDen = denominator < 0 ? -int64_t(denominator) : int64_t(denominator);
    const bool negative = (product < 0) != (denominator < 0);
    const int64_t absProduct = product < 0 ? -product : product;
    // Rounding is done on magnitudes and the sign is put back afterwards, which makes it
    // symmetric: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 gives -4.
    const int64_t quotient = (absProduct + absDen / 2) / absDen;
    return int(negative ? -quotient : quotient);
}

int PercentWeight(int percent) {
    // percent × 255 ÷ 100 with the remainder deciding the rounding; exactly half rounds to even.
    const int scaled = percent * 255;
    int quotient = scaled / 100;
    const int remainder = scaled % 100;
    // An odd quotient goes up on an exact half and an even one stays: 50 % gives 127 remainder 50,
    // hence 128, while 30 % gives 76 remainder 50 and stays 76.
    if (remainder > 50 || (remainder == 50 && (quotient & 1)))
        ++quotient;
    return quotient;
}

int GlossBlendLevel(int glossyLevel) {
    const int percent = std::clamp(glossyLevel, 0, 100);
    // The first division truncates and MulDiv rounds: level 50 becomes 127, then 127 * 196 / 255 =
    // 97.6, hence 98.
    return MulDiv(percent * 255 / 100, 196, 255);
}

QRgb MixColors(QRgb a, QRgb b, int percent) {
    // The weight for 100 % is 255, not 256, so even then the result can differ from a by one: a =
    // 255 over b = 0 gives 254.
    const int w = PercentWeight(percent);
    auto mix = [w](int ca, int cb) { return cb + FloorDiv256((ca - cb) * w); };
    return WithChannels(b, mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

void MixPixel(QImage& image, int x, int y, QRgb colour, int percent) {
    EnsureWritable32(image);
    if (!Inside(image, x, y))
        return;
    QRgb& pixel = reinterpret_cast<QRgb*>(image.scanLine(y))[x];
    // MixColors returns the alpha of its second colour, so the pixel's own alpha byte is put back
    // here. The percentage is the share of the existing pixel that stays, not the share of
    // `colour`.
    pixel = (pixel & 0xff000000u) | (MixColors(pixel, colour, percent) & 0x00ffffffu);
}

// Strength counts in 256ths: 0 leaves the pixel as it is, and 176 takes a channel from 0 to 175
// when the target is 255.
QRgb TintColor(QRgb pixel, QRgb toward, int strength) {
    auto tint = [strength](int c, int target) { return c + FloorDiv256(strength * (target - c)); };
    return WithChannels(pixel, tint(qRed(pixel), qRed(toward)), tint(qGreen(pixel), qGreen(toward)),
                        tint(qBlue(pixel), qBlue(toward)));
}

void RenderGloss(QImage& image, const QRect& rect, int level, QRgb colour, bool glossy) {
    EnsureWritable32(image);
    const int left = rect.x(), right = rect.x() + rect.width();
    const GlossRows gloss = glossy ? GlossRowsOf(rect, level) : GlossRows{};
    // One table serves all body rows, while each gloss row needs its own because its strength
    // differs.
    const ChannelTable body = TintTable(colour, level);
    for (int i = 0; i < rect.height(); ++i) {
        if (i < gloss.count)
            ApplyTableToRow(image, rect.y() + i, left, right, TintTable(colour, 176 - i * gloss.step));
        else
            ApplyTableToRow(image, rect.y() + i, left, right, body);
    }
}

void RenderGlossAlt(QImage& image, const QRect& rect, int level, QRgb colour, bool glossy) {
    if (!glossy)
        return;
    EnsureWritable32(image);
    const int left = rect.x(), right = rect.x() + rect.width();
    const ChannelTable body = TintTable(colour, level);
    for (int i = 0; i < rect.height(); ++i)
        ApplyTableToRow(image, rect.y() + i, left, right, body);
    // The white pass must follow the body pass, since it lifts the pixels that are already tinted.
    const GlossRows gloss = GlossRowsOf(rect, level);
    for (int i = 0; i < gloss.count; ++i)
        ApplyTableToRow(image, rect.y() + i, left, right,
                        TintTable(qRgb(255, 255, 255), 176 - i * gloss.step));
}

void DrawBottomLight(QImage& image, int strength, QRgb colour, int height) {
    EnsureWritable32(image);
    const int w = image.width(), h = image.height();
    const int lit = std::min(height, h);
    if (w <= 0 || lit < 2)
        return;
    // Rounded up so that an odd width includes its middle column in the left half.
    const int half = w / 2 + w % 2;
    const int cr = qRed(colour), cg = qGreen(colour), cb = qBlue(colour);
    auto light = [&](QRgb& pixel, int keep) {
        pixel = WithChannels(pixel, cr + FloorDiv256((qRed(pixel) - cr) * keep),
                             cg + FloorDiv256((qGreen(pixel) - cg) * keep),
                             cb + FloorDiv256((qBlue(pixel) - cb) * keep));
    };
    for (int x = 0; x < half; ++x) {
        // x runs from the outer edge inward, so the light starts at 0 on the side and nears
        // `strength` at the centre.
        const int c = std::min(MulDiv(strength, x, half), 255);
        // j counts down from the top of the lit strip and stops one short of the bottom row.
        for (int j = 0; j <= lit - 2; ++j) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(h - lit + j));
            // The share of the old pixel shrinks toward the bottom. With c = 196, a strip of 20
            // rows and j = 18, MulDiv gives 176 and 79/256 of the pixel's distance from the light
            // colour remains.
            const int keep = 255 - MulDiv(c, j, lit);
            light(row[x], keep);
            const int mirror = w - 1 - x;
            // In an odd width the middle column is its own mirror; without this test it would be
            // lit twice.
            if (x < mirror)
                light(row[mirror], keep);
        }
    }
}

void BoxBlurGray(QImage& image, int radius, int passes) {
    // With no radius the image is left entirely alone, so it is not turned grey either.
    if (radius <= 0)
        return;
    EnsureWritable32(image);
    const int w = image.width(), h = image.height();
    if (w == 0 || h == 0)
        return;
    // Three channel planes, filtered row by row and then column by column.
    std::vector<int> planes[3];
    for (auto& plane : planes)
        plane.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            planes[0][size_t(y) * w + x] = qRed(row[x]);
            planes[1][size_t(y) * w + x] = qGreen(row[x]);
            planes[2][size_t(y) * w + x] = qBlue(row[x]);
        }
    }
    std::vector<int> line, scratch;
    for (auto& plane : planes) {
        for (int y = 0; y < h; ++y) {
            // Each row is copied into `line` because MeanPass swaps its buffers and cannot work
            // inside the plane.
            line.assign(plane.begin() + ptrdiff_t(y) * w, plane.begin() + ptrdiff_t(y + 1) * w);
            for (int p = 0; p < passes; ++p)
                MeanPass(line, radius, scratch);
            std::copy(line.begin(), line.end(), plane.begin() + ptrdiff_t(y) * w);
        }
        // The columns read the planes already filtered by rows, so both directions add up to a
        // two-dimensional blur.
        for (int x = 0; x < w; ++x) {
            line.resize(h);
            for (int y = 0; y < h; ++y)
                line[y] = plane[size_t(y) * w + x];
            for (int p = 0; p < passes + 1; ++p)
                MeanPass(line, radius, scratch);
            for (int y = 0; y < h; ++y)
                plane[size_t(y) * w + x] = line[y];
        }
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            const int grey = (planes[0][i] + planes[1][i] + planes[2][i]) / 3;
            // The alpha byte is neither blurred nor changed.
            row[x] = WithChannels(row[x], grey, grey, grey);
        }
    }
}

void DrawLine(QImage& image, QPoint from, QPoint to, QRgb colour) {
    EnsureWritable32(image);
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), sx = x < to.x() ? 1 : -1;
    const int dy = -std::abs(to.y() - y), sy = y < to.y() ? 1 : -1;
    // Bresenham's method for all directions: err tracks the distance from the ideal line, and a
    // step may move in x, in y or in both. From (0, 0) to (4, 2) it sets (0, 0), (1, 1), (2, 1)
    // and (3, 2).
    int err = dx + dy;
    // Equal end points draw nothing, so a repeated point in a polyline adds no pixel.
    while (x != to.x() || y != to.y()) {
        SetPixel(image, x, y, colour);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// A closed outline must repeat its first point at the end. That last point is left out, but the
// first segment has already set its pixel.
void DrawPolyline(QImage& image, std::initializer_list<QPoint> points, QRgb colour) {
    const QPoint* previous = nullptr;
    for (const QPoint& point : points) {
        if (previous)
            DrawLine(image, *previous, point, colour);
        previous = &point;
    }
}

void DrawArrowGlyph(QImage& image, int x, int y, QRgb colour) {
    // The outline gives rows of 5, 3 and 1 pixels, and its last stroke, toward (x + 6, y + 5),
    // fills the hole at (x + 5, y + 4).
    DrawPolyline(image, {{x + 3, y + 3}, {x + 7, y + 3}, {x + 5, y + 5}, {x + 3, y + 3}, {x + 6, y + 5}},
                 colour);
    // The end is left out, so the bar covers x + 2 to x + 8, one pixel wider than the triangle on
    // each side.
    DrawLine(image, {x + 2, y + 2}, {x + 9, y + 2}, colour);
}

QRgb FrameColor(const QImage& image, QRgb frameColour) {
    const int r = image.width(), b = image.height();
    // An empty image has no corners to read, so the colour is returned unmixed.
    if (r <= 0 || b <= 0)
        return frameColour;
    const QRgb topLeft = image.pixel(0, 0), topRight = image.pixel(r - 1, 0);
    const QRgb bottomLeft = image.pixel(0, b - 1), bottomRight = image.pixel(r - 1, b - 1);
    const QRgb x1 = MixColors(bottomLeft, topLeft, 50);
    const QRgb x2 = MixColors(topLeft, topRight, 50);
    const QRgb x3 = MixColors(topRight, bottomRight, 50);
    const QRgb x4 = MixColors(bottomLeft, bottomRight, 50);
    // Each corner enters two of the four pair mixes, so all corners weigh about a quarter. Corners
    // of 200 with a frame colour of 100 give 150.
    const QRgb z = MixColors(MixColors(x1, x2, 50), MixColors(x3, x4, 50), 50);
    return MixColors(z, frameColour, 50) | 0xff000000u;
}

void DrawFrameLines(QImage& image, QRgb f) {
    EnsureWritable32(image);
    // r and b lie one past the last column and row, so the edges are at r - 1 and b - 1.
    const int l = 0, t = 0, r = image.width(), b = image.height();
    // The end r - 2 is left out and is blended further down. At a width of 20 the line covers
    // columns 2 to 17.
    DrawLine(image, {l + 2, t}, {r - 2, t}, f);
    MixPixel(image, l + 1, t + 1, f, 25);
    DrawLine(image, {l + 2, b - 1}, {r - 2, b - 1}, f);
    MixPixel(image, r - 2, t + 1, f, 25);
    DrawLine(image, {l, t + 2}, {l, b - 2}, f);
    MixPixel(image, l + 1, b - 2, f, 25);
    DrawLine(image, {r - 1, t + 2}, {r - 1, b - 2}, f);
    MixPixel(image, r - 2, b - 2, f, 25);
    // About two thirds of the frame colour goes into these pixels and three quarters into the
    // diagonal ones above, which rounds the corners.
    for (const QPoint p :
         {QPoint(l, t + 1), QPoint(l + 1, t), QPoint(r - 1, t + 1), QPoint(r - 2, t), QPoint(l, b - 2),
          QPoint(l + 1, b - 1), QPoint(r - 1, b - 2), QPoint(r - 2, b - 1)})
        MixPixel(image, p.x(), p.y(), f, 33);
}

void DrawInnerRing(QImage& image, QRgb colour) {
    const int l = 1, t = 1, r = image.width() - 1, b = image.height() - 1;
    // The ring cuts its corners, leaving the diagonal pixels that DrawFrameLines softened. The
    // repeated second point has no effect.
    DrawPolyline(image,
                 {{l, t + 1},
                  {l + 1, t},
                  {l + 1, t},
                  {r - 2, t},
                  {r - 1, t + 1},
                  {r - 1, b - 2},
                  {r - 2, b - 1},
                  {l + 1, b - 1},
                  {l, b - 2},
                  {l, t + 1}},
                 colour);
}

void DrawPressedEffect(QImage& image, PressedPart part, bool flatDown, QRgb f, int arrowWidth) {
    EnsureWritable32(image);
    const int l = 0, t = 0, r = image.width(), b = image.height(), a = arrowWidth;
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    // The percentages are the share of f: p45 is a little over half white, c25 is lighter still,
    // d75 is f darkened by a quarter and l75 is f lightened by a quarter.
    const QRgb p45 = MixColors(f, white, 45);
    const QRgb c25 = MixColors(p45, MixColors(f, white, 35), 25);
    const QRgb d75 = MixColors(f, black, 75);
    const QRgb l75 = MixColors(f, white, 75);
    switch (part) {
    case PressedPart::Whole:
        if (flatDown) {
            DrawPolyline(image,
                         {{l + 2, b - 2},
                          {l + 1, b - 3},
                          {l + 1, t + 2},
                          {l + 2, t + 1},
                          {r - 3, t + 1},
                          {r - 2, t + 2},
                          {r - 2, b - 3},
                          {r - 3, b - 2},
                          {l + 2, b - 2}},
                         p45);
            // These pixels sit just inside the cut corners and soften the turn of the outline.
            for (const QPoint p :
                 {QPoint(l + 2, t + 2), QPoint(l + 2, b - 3), QPoint(r - 3, t + 2), QPoint(r - 3, b - 3)})
                SetPixel(image, p.x(), p.y(), c25);
        } else {
            // Dark top and left edges against light bottom and right ones make the button look
            // sunken. The light line leaves out its end, so the shared pixel (l + 2, b - 2) stays
            // dark.
            DrawPolyline(
                image, {{l + 2, b - 2}, {l + 1, b - 3}, {l + 1, t + 2}, {l + 2, t + 1}, {r - 2, t + 1}}, d75);
            DrawPolyline(image, {{r - 2, t + 2}, {r - 2, b - 3}, {r - 3, b - 2}, {l + 2, b - 2}}, l75);
        }
        break;
    case PressedPart::Main:
        if (flatDown) {
            // The main part ends at column r - a - 2 and the arrow part starts at r - a, so
            // neither touches the column between them. The side toward the arrow is square, hence
            // corner pixels only on the left.
            DrawPolyline(image,
                         {{l + 2, b - 2},
                          {l + 1, b - 3},
                          {l + 1, t + 2},
                          {l + 2, t + 1},
                          {r - a - 2, t + 1},
                          {r - a - 2, t + 2},
                          {r - a - 2, b - 3},
                          {r - a - 2, b - 2},
                          {l + 2, b - 2}},
                         p45);
            SetPixel(image, l + 2, t + 2, c25);
            SetPixel(image, l + 2, b - 3, c25);
        } else {
            DrawPolyline(image,
                         {{l + 2, b - 2}, {l + 1, b - 3}, {l + 1, t + 2}, {l + 2, t + 1}, {r - a - 1, t + 1}},
                         d75);
            DrawPolyline(image, {{r - a - 2, t + 2}, {r - a - 2, b - 3}, {r - a - 2, b - 2}, {l + 2, b - 2}},
                         l75);
        }
        break;
    case PressedPart::Arrow:
        if (flatDown) {
            // Mirrors the main part: square at the left edge r - a, with cut corners and softening
            // pixels on the right.
            DrawPolyline(image,
                         {{r - a, b - 2},
                          {r - a, t + 1},
                          {r - 3, t + 1},
                          {r - 2, t + 2},
                          {r - 2, b - 3},
                          {r - 3, b - 2},
                          {r - a, b - 2}},
                         p45);
            SetPixel(image, r - 3, t + 2, c25);
            SetPixel(image, r - 3, b - 3, c25);
        } else {
            DrawPolyline(image, {{r - a, b - 2}, {r - a, t + 1}, {r - 2, t + 1}}, d75);
            DrawPolyline(image, {{r - 2, t + 2}, {r - 2, b - 3}, {r - 3, b - 2}, {r - a, b - 2}}, l75);
        }
        break;
    }
}

void ApplyShadowMask(QImage& image, const QImage& mask, int left, int top, QRgb shadow) {
    EnsureWritable32(image);
    const int sr = qRed(shadow), sg = qGreen(shadow), sb = qBlue(shadow);
    for (int y = 0; y < mask.height(); ++y) {
        const int iy = top + y;
        // The mask may hang over any side of the image, as an offset shadow does; what falls
        // outside is skipped.
        if (iy < 0 || iy >= image.height())
            continue;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(iy));
        for (int x = 0; x < mask.width(); ++x) {
            const int ix = left + x;
            if (ix < 0 || ix >= image.width())
                continue;
            // Red alone is enough because BoxBlurGray makes the three channels equal. A mask value
            // of 0 gives the shadow colour itself, and 128 with channel 200 and shadow 100 gives
            // 150.
            const int m = qRed(mask.pixel(x, y));
            const QRgb p = row[ix];
            row[ix] =
                WithChannels(p, sr + FloorDiv256((qRed(p) - sr) * m), sg + FloorDiv256((qGreen(p) - sg) * m),
                             sb + FloorDiv256((qBlue(p) - sb) * m));
        }
    }
}

} // namespace zembrix
