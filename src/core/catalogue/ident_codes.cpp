/*
 * Writes strokes into type codes, reads them out, checks them against limits and cuts text into
 * ident codes. Two number readers sit beneath this: writing a stroke and checking its limits
 * accept decimals through ReadInvariantNumber, while reading a stroke back accepts whole 32-bit
 * integers through ReadsAsInteger. The functions keep no state between calls apart from one
 * compiled pattern, and text that does not fit comes back unchanged or empty.
 */
#include "core/catalogue/ident_codes.h"

#include "core/text/string_routines.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace zembrix {

namespace {

const QString StrokePlaceholder = QStringLiteral("    ");

// Cuts the text at the first occurrence of `separator`: code 1 before it, code 2 up to the
// next occurrence.
std::pair<QString, QString> SplitAt(const QString& text, const QString& separator) {
    return {GetToken(text, separator, 1), GetToken(text, separator, 2)};
}

} // namespace

bool ReadsAsInteger(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        i = 1;
    }
    // Stops an empty text and a lone sign, which would otherwise skip the loop and count as
    // integers.
    if (i >= text.size())
        return false;
    // Accumulated as a negative number, whose range reaches one further than the positive one.
    const qint64 limit =
        negative ? qint64(std::numeric_limits<qint32>::min()) : -qint64(std::numeric_limits<qint32>::max());
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 - (c - u'0');
        // Checking after each digit stops long before the 64-bit value could overflow:
        // "-2147483648" just meets its limit, while "2147483648" falls one below -2147483647 and
        // fails.
        if (value < limit)
            return false;
    }
    return true;
}

bool ReadInvariantNumber(const QString& text, double* value) {
    QLocale invariant = QLocale::c();
    // Without this option "1,000" would be read as 1000.
    invariant.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double number = invariant.toDouble(text, &ok);
    if (!ok || !std::isfinite(number))
        return false;
    if (value)
        *value = number;
    return true;
}

QString TypeWithStroke(const QString& typeCode, const QString& stroke) {
    if (!ReadInvariantNumber(stroke))
        return typeCode;
    if (typeCode.contains(StrokePlaceholder))
        return ReplaceText(typeCode, StrokePlaceholder, stroke, ReplaceAllOccurrences);
    // The text replaced below includes both dashes, so they are put back: "AB-20- -P" with stroke
    // 100 becomes "AB-20-100-P".
    const QString between = u'-' + stroke + u'-';
    if (typeCode.contains(QStringLiteral("- -")))
        return ReplaceText(typeCode, QStringLiteral("- -"), between, ReplaceAllOccurrences);
    if (typeCode.contains(QStringLiteral("-…-")))
        return ReplaceText(typeCode, QStringLiteral("-…-"), between, ReplaceAllOccurrences);
    if (typeCode.endsWith(u'-') || typeCode.endsWith(u'X'))
        return typeCode + stroke;
    return typeCode;
}

QString GetStrokeFromTypeCode(const QString& typeCode) {
    const QString dash = QStringLiteral("-");
    // "AB-20-100-P" has the integer 20 in field 2, so field 3 gives 100; "AB-X-20-100" takes field
    // 4, also 100.
    const QString field = GetToken(typeCode, dash, ReadsAsInteger(GetToken(typeCode, dash, 2)) ? 3 : 4);
    return ReadsAsInteger(field) ? field : QString();
}

TXLengthCheck CheckXLength(const TXLengthInfo* limits, const QString& stroke) {
    TXLengthCheck check;
    if (!limits)
        return check;
    check.HasLimits = true;
    check.LimitsText = u' ' + limits->Min + QStringLiteral("..") + limits->Max + limits->Unit;
    double value = 0, min = 0, max = 0;
    // Each read must succeed before its value is compared, so an unreadable limit makes every
    // stroke invalid while HasLimits stays true.
    check.Valid = ReadInvariantNumber(stroke, &value) && ReadInvariantNumber(limits->Min, &min) &&
                  ReadInvariantNumber(limits->Max, &max) && min <= value && value <= max;
    return check;
}

bool IsIdentCodeStart(const QString& text, const TCatalogueColumn& identCodeStarts) {
    return text.size() >= 2 && identCodeStarts.Contains(text.left(2));
}

std::pair<QString, QString> SplitIdentCodes(const QString& text) {
    const QString trimmed = text.trimmed();
    std::pair<QString, QString> codes{trimmed, QString()};
    if (trimmed.contains(u'\t')) {
        codes = SplitAt(trimmed, QStringLiteral("\t"));
    } else if (trimmed.contains(u'\r') || trimmed.contains(u'\n')) {
        // Any line break: CR LF, a lone LF or a lone CR.
        QString lines = trimmed;
        lines.replace(u'\r', u'\n');
        const QStringList pieces = lines.split(u'\n');
        codes.first = pieces.value(0);
        // CR LF has become two line feeds, so "A", CR LF, "B" splits into "A", "" and "B", and the
        // third piece is code 2; value() yields an empty string past the end.
        codes.second = pieces.value(1).isEmpty() ? pieces.value(2) : pieces.value(1);
    } else if (trimmed.contains(u'|')) {
        codes = SplitAt(trimmed, QStringLiteral("|"));
    } else if (trimmed.contains(u';')) {
        codes = SplitAt(trimmed, QStringLiteral(";"));
    }
    codes.first = codes.first.trimmed();
    codes.second = codes.second.trimmed();
    return codes;
}

std::pair<QString, QString> SplitPastedIdentCodes(const QString& text,
                                                  const TCatalogueColumn& identCodeStarts) {
    if (!text.contains(u'\t') && !text.contains(u'\r') && !text.contains(u'\n'))
        return {text, QString()};
    // Cells of a row stand side by side, lines one below the other: a TAB in the first line
    // parts the codes, else the first line break; a further cell or line is no code of the pair.
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    // Blank lines vanish in this split, so "A", two blank lines and "B" still pair up, which
    // SplitIdentCodes would not do.
    const QStringList lines = text.trimmed().split(lineBreaks);
    const QStringList cells = lines.value(0).split(u'\t');
    std::pair<QString, QString> codes{
        cells.value(0).trimmed(), cells.size() > 1 ? cells.value(1) : lines.value(1).section(u'\t', 0, 0)};
    codes.second = codes.second.trimmed();
    // A part number copied with its neighbours keeps only itself, since the neighbour is then no
    // second ident code.
    if (!IsIdentCodeStart(codes.first, identCodeStarts))
        codes.second.clear();
    return codes;
}

} // namespace zembrix
