#pragma once
// Numbers shown to the user, formatted with an explicit format object: the separators come from
// the caller (the user's locale, or what the program set for the rest of the run), never from
// a process-wide setting.
#include <QChar>
#include <QLocale>
#include <QString>

namespace zembrix {

struct NumberFormat {
    QChar decimalSeparator = u'.';
    QChar thousandSeparator = u',';

    // The separators of a locale (for the user's locale at start).
    static NumberFormat FromLocale(const QLocale& locale);
};

// The number with at least one integer digit, up to `maxDecimals` decimals without trailing
// zeros, and with thousands separators when `grouped`. Rounded half away from zero on the
// number's 15 significant decimal digits. Infinity and NaN give "INF", "-INF" and "NAN".
QString FormatFixed(double value, int maxDecimals, bool grouped, const NumberFormat& format);

// Scientific: one integer digit, up to `maxDecimals` decimals without trailing zeros, "E", the
// exponent's sign and at least one exponent digit ("5E-4", "1.2346E-4").
QString FormatScientific(double value, int maxDecimals, const NumberFormat& format);

} // namespace zembrix
