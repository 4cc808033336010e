/*
 * Turns doubles into display text by way of decimal digits, so rounding acts on the digits a
 * reader would see and not on a binary fraction. ToDecimal prints a finite value to 15 significant
 * digits; the public functions round that Decimal, split it into integer and fraction or into
 * mantissa and exponent, and put in the separators of the given NumberFormat. Infinity and NaN are
 * answered first, because ToDecimal can only take apart a printed number with an exponent.
 */
#include "core/services/number_format.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace zembrix {

namespace {

// A finite number as decimal digits: value = 0.<digits> x 10^pointPos, at most 15 significant
// digits, no trailing zeros; zero is the digits "0".
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int pointPos = 1;

    bool IsZero() const { return digits == "0"; }

    void StripTrailingZeros() {
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        // Zero has one form, which IsZero relies on: without this, a number rounded away would
        // keep its old pointPos.
        if (digits == "0")
            pointPos = 1;
    }

    // Keeps the first `keep` digits, rounding half away from zero.
    void RoundTo(int keep) {
        if (keep >= int(digits.size()))
            return;
        // The cut lies left of the place before the first digit, so nothing can round up: 0.004
        // (digits "4", pointPos -2) to one decimal gives keep -1.
        if (keep < 0) {
            *this = Decimal{negative};
            return;
        }
        const bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[size_t(i)] == '9')
                digits[size_t(i--)] = '0';
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                // Every kept digit was a 9, or none was kept. 9.96 to one decimal: "996" is cut to
                // "99", turns to "00", then "100" with pointPos 2, which is 10. With keep 0, 0.05
                // becomes 0.1.
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
        if (digits.empty())
            digits = "0";
        StripTrailingZeros();
    }
};

Decimal ToDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value)); // d.dddddddddddddde+XX
    const std::string text(buffer);
    const size_t e = text.find('e');
    // Skips the decimal point at index 1. 1234.5 prints as 1.23450000000000e+03, so the digits
    // start "12345" and pointPos is 3 + 1 = 4.
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.pointPos = std::stoi(text.substr(e + 1)) + 1;
    d.StripTrailingZeros();
    return d;
}

QString NonFinite(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

NumberFormat NumberFormat::FromLocale(const QLocale& locale) {
    NumberFormat format;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    format.decimalSeparator = decimal.isEmpty() ? QChar(u'.') : decimal.front();
    // A locale without a group separator gives a null QChar, which switches grouping off in
    // FormatFixed.
    format.thousandSeparator = group.isEmpty() ? QChar() : group.front();
    return format;
}

QString FormatFixed(double value, int maxDecimals, bool grouped, const NumberFormat& format) {
    if (!std::isfinite(value))
        return NonFinite(value);
    Decimal d = ToDecimal(value);
    // pointPos digits stand before the decimal point, so 1234.5 without decimals keeps 4 digits
    // and gives 1235.
    d.RoundTo(d.pointPos + maxDecimals);

    QString integer;
    QString fraction;
    if (d.pointPos > 0) {
        // Stripped zeros come back here: 1200 is held as "12" with pointPos 4.
        for (int i = 0; i < d.pointPos; ++i)
            integer += QLatin1Char(i < int(d.digits.size()) ? d.digits[size_t(i)] : '0');
        if (d.pointPos < int(d.digits.size()))
            fraction = QString::fromLatin1(d.digits.substr(size_t(d.pointPos)));
    } else {
        integer = QStringLiteral("0");
        fraction = QString(-d.pointPos, u'0') + QString::fromLatin1(d.digits);
    }
    if (d.IsZero())
        fraction.clear();
    if (grouped && !format.thousandSeparator.isNull()) {
        // Works from the right so that an insertion does not shift the places still to come:
        // 1234567 gets separators at 4, then at 1.
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, format.thousandSeparator);
    }
    QString text = (d.negative && !d.IsZero()) ? QStringLiteral("-") : QString();
    text += integer;
    if (!fraction.isEmpty())
        text += format.decimalSeparator + fraction;
    return text;
}

QString FormatScientific(double value, int maxDecimals, const NumberFormat& format) {
    if (!std::isfinite(value))
        return NonFinite(value);
    Decimal d = ToDecimal(value);
    d.RoundTo(1 + maxDecimals);
    // Read after rounding, since a carry moves the point: 999 with one decimal becomes 1E+3, not
    // 1E+2.
    const int exponent = d.IsZero() ? 0 : d.pointPos - 1;
    QString text = (d.negative && !d.IsZero()) ? QStringLiteral("-") : QString();
    text += QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1)
        text += format.decimalSeparator + QString::fromLatin1(d.digits.substr(1));
    text += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    text += QString::number(std::abs(exponent));
    return text;
}

} // namespace zembrix
