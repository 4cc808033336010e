/*
 * Decides whether a mark keeps its own colour: both colours become linear-light luminances, and
 * their ratio is held against a fixed threshold.
 */
#include "core/controls/mark_colour.h"

#include <algorithm>
#include <cmath>

namespace zembrix {

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

constexpr double LeastMarkContrast = 3.0;

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor MarkColourOn(const QColor& mark, const QColor& background, const QColor& fallback) {
    // A ratio of exactly 3.0 keeps the mark; the fallback is returned without a contrast test of
    // its own.
    return ContrastRatio(mark, background) >= LeastMarkContrast ? mark : fallback;
}

} // namespace zembrix
