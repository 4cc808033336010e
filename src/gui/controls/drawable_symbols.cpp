#include "gui/controls/drawable_symbols.h"

#include <QFontMetrics>
#include <optional>

namespace zembrix {

namespace {

struct TStandIn {
    char32_t Symbol;
    char32_t StandIn;
};

// The symbols of the program's captions that are missing from many fonts, each with a symbol of
// the common fonts that looks alike.
constexpr TStandIn StandIns[] = {
    {U'\U0001F532', U'\u25A3'}, // black square button (the photo items): square with a square inside
    {U'\u23F9', U'\u25A0'},     // stop square (between two ident codes in the history): black square
    {U'\U0001F4B2', U'$'},      // heavy dollar sign (before the customer number of the delivery date)
    {U'\U0001F504', U'\u27F2'}, // anticlockwise arrows (an alternative's CAD comparison): circle arrow
};

} // namespace

QString DrawableSymbols(const QString& text, const QFont& font) {
    QString drawable = text;
    std::optional<QFontMetrics> metrics; // measured only for a text that holds such a symbol
    for (const TStandIn& standIn : StandIns) {
        const QString symbol = QString::fromUcs4(&standIn.Symbol, 1);
        if (!drawable.contains(symbol))
            continue;
        if (!metrics)
            metrics.emplace(font);
        if (!metrics->inFontUcs4(standIn.Symbol) && metrics->inFontUcs4(standIn.StandIn))
            drawable.replace(symbol, QString::fromUcs4(&standIn.StandIn, 1));
    }
    return drawable;
}

} // namespace zembrix
