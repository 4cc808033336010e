/*
 * Converts 32-bit colour values to text and back through one constant table of names. Both
 * directions scan that table first and fall back to numbers: writing gives hexadecimal, while
 * reading takes hexadecimal or signed decimal through a shared digit parser that enforces a limit.
 * Because no value occurs twice in the table, each value's written text reads back as the same
 * value. The functions keep no mutable state, so they may be called in any order.
 */
#include "core/partslist/colour_text.h"

#include <array>

namespace zembrix {

namespace {

constexpr quint32 SystemColour(quint32 index) {
    return 0xFF000000u + index;
}

// The size must equal the number of entries: more entries do not compile, and fewer leave a last
// entry with a null name and value 0, which an empty text would match.
constexpr std::array<ColourName, 52> ColourNameTable = {{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", SystemColour(0)},
    {"clBackground", SystemColour(1)},
    {"clActiveCaption", SystemColour(2)},
    {"clInactiveCaption", SystemColour(3)},
    {"clMenu", SystemColour(4)},
    {"clWindow", SystemColour(5)},
    {"clWindowFrame", SystemColour(6)},
    {"clMenuText", SystemColour(7)},
    {"clWindowText", SystemColour(8)},
    {"clCaptionText", SystemColour(9)},
    {"clActiveBorder", SystemColour(10)},
    {"clInactiveBorder", SystemColour(11)},
    {"clAppWorkSpace", SystemColour(12)},
    {"clHighlight", SystemColour(13)},
    {"clHighlightText", SystemColour(14)},
    {"clBtnFace", SystemColour(15)},
    {"clBtnShadow", SystemColour(16)},
    {"clGrayText", SystemColour(17)},
    {"clBtnText", SystemColour(18)},
    {"clInactiveCaptionText", SystemColour(19)},
    {"clBtnHighlight", SystemColour(20)},
    {"cl3DDkShadow", SystemColour(21)},
    {"cl3DLight", SystemColour(22)},
    {"clInfoText", SystemColour(23)},
    {"clInfoBk", SystemColour(24)},
    // Index 25 has no name; it is written as "$FF000019".
    {"clHotLight", SystemColour(26)},
    {"clGradientActiveCaption", SystemColour(27)},
    {"clGradientInactiveCaption", SystemColour(28)},
    {"clMenuHighlight", SystemColour(29)},
    {"clMenuBar", SystemColour(30)},
}};

// Callers pass the whole input, not the part left after a prefix or sign, so that the message
// quotes what was given.
[[noreturn]] void ThrowNotAnInteger(const QString& text) {
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// Digits in the given base, nothing else; false when empty, on a foreign character or when
// the value exceeds `limit`.
bool ParseDigits(QStringView digits, int base, quint64 limit, quint64& value) {
    if (digits.isEmpty())
        return false;
    value = 0;
    for (QChar c : digits) {
        int d = -1;
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (base == 16 && u >= 'a' && u <= 'f')
            d = u - 'a' + 10;
        else if (base == 16 && u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        if (d < 0)
            return false;
        value = value * quint64(base) + quint64(d);
        // Checked after each digit, so the value is at most 0xFFFFFFFF before the next
        // multiplication and quint64 cannot overflow, however long the text. Leading zeros are
        // therefore harmless.
        if (value > limit)
            return false;
    }
    return true;
}

} // namespace

// The span views static storage and stays valid for the whole program run.
std::span<const ColourName> ColourNames() {
    return ColourNameTable;
}

QString ColourToText(quint32 colour) {
    for (const ColourName& entry : ColourNameTable)
        if (entry.value == colour)
            return QLatin1StringView(entry.name);
    // Padded to eight digits: 0x0000FE becomes "$000000FE".
    return QLatin1Char('$') + QStringLiteral("%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

quint32 ColourFromText(const QString& text) {
    for (const ColourName& entry : ColourNameTable)
        if (text.compare(QLatin1StringView(entry.name), Qt::CaseInsensitive) == 0)
            return entry.value;

    QStringView rest(text);
    quint64 value = 0;
    if (rest.startsWith(QLatin1Char('$')) || rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        rest = rest.mid(rest.startsWith(QLatin1Char('$')) ? 1 : 2);
        // A bare "$" or "0x" leaves no digits and throws here.
        if (!ParseDigits(rest, 16, 0xFFFFFFFFu, value))
            ThrowNotAnInteger(text);
        return quint32(value);
    }
    // A sign is accepted before decimal digits only: "-$10" throws, since "$" is no digit.
    bool negative = false;
    if (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+'))) {
        negative = rest.front() == QLatin1Char('-');
        rest = rest.mid(1);
    }
    // The negative limit is one larger, so "-2147483648" is accepted and gives 0x80000000, while
    // "2147483648" throws.
    if (!ParseDigits(rest, 10, negative ? 0x80000000u : 0x7FFFFFFFu, value))
        ThrowNotAnInteger(text);
    // Two's complement: the negative number's 32 bits.
    return negative ? quint32(0u - quint32(value)) : quint32(value);
}

} // namespace zembrix
