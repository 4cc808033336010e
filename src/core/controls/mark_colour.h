#pragma once
// The colour of a small mark drawn over a cell's background (the result list's core-range star,
// a product filter's badge): its own where it stands out, another where it would not be seen.
#include <QColor>

namespace zembrix {

// The contrast ratio of two colours by their relative luminance: 1 for equal colours, 21 for
// black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// `mark` when it stands out from `background` (a contrast of 3 to 1, the least for symbols and
// large text), else `fallback` (the text colour drawn on that background).
QColor MarkColourOn(const QColor& mark, const QColor& background, const QColor& fallback);

} // namespace zembrix
