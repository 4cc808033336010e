/*
 * Narrows clipboard text to something that can be looked up. Length and NUL are checked first,
 * then a short prefix column and unusual characters go, and last white space and parentheses.
 */
#include "core/text/clipboard_text.h"

#include "core/text/string_routines.h"

namespace zembrix {

namespace {
// A text of n units fills a terminated block of 2 * (n + 1) bytes; 4 to 799 bytes are read.
constexpr qsizetype MinUnits = 1;
// 398 units make 2 * 399 = 798 bytes; 399 would make 800.
constexpr qsizetype MaxUnits = 398;

bool IsKept(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 32 && u <= 127) || u == u'\t' || u == u'\n' || u == u'\r';
}
} // namespace

QString ClipboardTextToRead(const QString& clipboardText) {
    if (clipboardText.size() < MinUnits || clipboardText.size() > MaxUnits)
        return QString();
    const qsizetype nul = clipboardText.indexOf(QChar(0));
    return nul < 0 ? clipboardText : clipboardText.left(nul);
}

QString CleanClipboardText(const QString& text) {
    QString result = text;
    const qsizetype tab = result.indexOf(u'\t');
    // "12\tABC" has its TAB at index 2 and becomes "ABC"; a TAB at index 5 or later drops nothing.
    if (tab >= 0 && tab < 5)
        result.remove(0, tab + 1);
    qsizetype kept = 0;
    while (kept < result.size() && IsKept(result[kept]))
        ++kept;
    if (kept == result.size())
        return result;
    QString filtered;
    filtered.reserve(result.size());
    for (const QChar c : std::as_const(result))
        if (IsKept(c))
            filtered.append(c);
    return filtered;
}

QString ClipboardSearchText(const QString& raw) {
    // Cleaning comes first because it needs the TAB to find the prefix: with white space removed
    // first, "12\tABC" would end as "12ABC".
    QString text = RemoveWhiteSpace(CleanClipboardText(raw)).trimmed();
    text.remove(u'(');
    text.remove(u')');
    return text;
}

} // namespace zembrix
