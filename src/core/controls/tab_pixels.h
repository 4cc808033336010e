#pragma once
// Pixel work of the tab strip's painting: putting back the background where a neighbouring tab
// will lie (so that a translucent fill never shows the tab beneath it) and fading the end of a
// caption into the tab's fill.
#include <QImage>
#include <QPoint>
#include <QRgb>

namespace zembrix {

// For x = 0 .. count − 1 and the rows top .. bottom − 1: wherever the template's alpha at
// column templateColumn + x is non-zero (columns outside the template count as alpha 0), the
// buffer pixel in column destColumn + destStep × x is put back, all four bytes, from the
// background pixel at the same place moved by backgroundOffset.
void RestoreOverlap(QImage& buffer, const QImage& background, QPoint backgroundOffset,
                    const QImage& tabTemplate, int templateColumn, int count, int top, int bottom,
                    int destColumn, int destStep);

// Over the rows top .. bottom − 1 and the 17 columns from right − 16 to right, each colour byte
// p becomes f + ((p − f) × a) shr 8, where f = g + ((c − g) × level) shr 8 is the fill colour c
// over the background byte g, and a is 255 in the first column and 15 less in each next one.
void FadeCaptionEnd(QImage& buffer, const QImage& background, QPoint backgroundOffset, int right, int top,
                    int bottom, QRgb fill, int level);

} // namespace zembrix
