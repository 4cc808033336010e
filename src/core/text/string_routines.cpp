/*
 * Text helpers without shared state: white-space removal, splitting at a delimiter, replacing,
 * suffix tests, natural sort keys and file names. GetToken steps through a text with
 * SplitOffToken, ReplaceMany chains ReplaceText, and NaturalSortKey wraps the appending form.
 */
#include "core/text/string_routines.h"

namespace zembrix {

namespace {

bool IsWhiteSpace(char16_t c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0)
        return true;
    // The first test has already caught the white space below 0x100, so the category look-up is
    // spared for common text.
    if (c < 0x100)
        return false;
    switch (QChar::category(char32_t(c))) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// ASCII digits only, unlike QChar::isDigit; other scripts' digits are folded like letters in the
// sort key.
bool IsDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

QString RemoveWhiteSpace(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (!IsWhiteSpace(c.unicode()))
            result.append(c);
    return result;
}

// Returns what stands before the first delimiter and leaves the rest in `text`: "A;B" gives "A"
// and leaves "B". With no delimiter found, or an empty one, the whole text is the token and `text`
// ends empty, so further calls give empty tokens.
QString SplitOffToken(QString& text, const QString& delimiter) {
    const qsizetype pos = delimiter.isEmpty() ? -1 : text.indexOf(delimiter);
    if (pos < 0) {
        QString token = text;
        text.clear();
        return token;
    }
    QString token = text.left(pos);
    text = text.mid(pos + delimiter.size());
    return token;
}

// `n` counts from 1. Past the last token the result is empty, which a caller can't tell from an
// empty token.
QString GetToken(const QString& text, const QString& delimiter, int n) {
    if (n <= 0)
        return {};
    QString rest = text;
    QString token;
    for (int i = 0; i < n; ++i)
        token = SplitOffToken(rest, delimiter);
    return token;
}

int TokenCount(const QString& text, const QString& delimiter) {
    if (text.isEmpty())
        return 0;
    if (delimiter.isEmpty())
        return 1;
    int count = 1;
    qsizetype from = 0;
    for (;;) {
        const qsizetype pos = text.indexOf(delimiter, from);
        if (pos < 0)
            break;
        from = pos + delimiter.size();
        // A delimiter at the very end opens no further token: "A;B;" counts 2, whereas "A;;B"
        // counts 3 because the empty middle one is included.
        if (from < text.size())
            ++count;
    }
    return count;
}

QString ReplaceText(const QString& text, const QString& pattern, const QString& replacement, int flags) {
    if (text.isEmpty() || pattern.isEmpty())
        return text;
    const bool all = flags & ReplaceAllOccurrences;
    const bool ignoreCase = flags & ReplaceIgnoreCase;
    // Ignoring case compares unit by unit, both upper-cased (one unit stays one unit).
    const auto matchesAt = [&](qsizetype at) {
        // Indexes without a bounds check; the loop in `find` ensures that the whole pattern fits
        // at `at`.
        for (qsizetype k = 0; k < pattern.size(); ++k)
            if (text[at + k].toUpper() != pattern[k].toUpper())
                return false;
        return true;
    };
    const auto find = [&](qsizetype from) -> qsizetype {
        if (!ignoreCase)
            return text.indexOf(pattern, from, Qt::CaseSensitive);
        for (qsizetype at = from; at + pattern.size() <= text.size(); ++at)
            if (matchesAt(at))
                return at;
        return -1;
    };
    QString result;
    qsizetype from = 0;
    // The search goes on in the original text behind the match, so replacements are never searched
    // again: "aaa" with "aa" replaced by "a" gives "aa".
    for (qsizetype at = find(0); at >= 0; at = all ? find(from) : -1) {
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + pattern.size();
    }
    // The pattern isn't empty, so any match would have moved `from` past 0.
    if (from == 0)
        return text;
    result += QStringView(text).mid(from);
    return result;
}

// Pairs run in turn over the previous result, so their order matters: A to B followed by B to C
// turns "A" into "C". A pattern without a replacement at its index is deleted.
QString ReplaceMany(const QString& text, const QStringList& patterns, const QStringList& replacements) {
    QString result = text;
    for (qsizetype i = 0; i < patterns.size(); ++i)
        result = ReplaceText(result, patterns[i], replacements.value(i),
                             ReplaceAllOccurrences | ReplaceIgnoreCase);
    return result;
}

// An empty suffix matches every text.
bool EndsWith(const QString& text, const QString& suffix, bool ignoreCase) {
    if (suffix.size() > text.size())
        return false;
    const QString tail = text.right(suffix.size());
    return ignoreCase ? tail.toUpper() == suffix.toUpper() : tail == suffix;
}

// Keys compare number by number: "A9" becomes a, '0', 1, '9' and "A10" becomes a, '0', 2, '1',
// '0', so A9 sorts first.
std::u32string NaturalSortKey(QStringView text) {
    std::u32string key;
    key.reserve(size_t(text.size()) + 2);
    AppendNaturalSortKey(text, key);
    return key;
}

// Appends without clearing `key`, so a caller can join several texts into one key.
void AppendNaturalSortKey(QStringView text, std::u32string& key) {
    // A unit outside a digit run is its case-folded value. A
    // digit run is '0' (it meets no other unit than a digit there: no other unit folds to
    // one, so against a letter it orders as any digit would), its length without leading
    // zeros, then those digits: the longer run is larger, then digit by digit.
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (const char16_t unit = text[i].unicode(); !IsDigit(unit)) {
            // ASCII folds only its capitals, to their small letters.
            key.push_back(unit < 0x80 ? char32_t(unit >= u'A' && unit <= u'Z' ? unit + 32 : unit)
                                      : QChar::toCaseFolded(char32_t(unit)));
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && IsDigit(text[end]))
            ++end;
        // Leading zeros leave no trace, so "A007" and "A7" share a key; a run of zeros alone gets
        // length 0 and no digits.
        while (i < end && text[i] == u'0')
            ++i;
        key.push_back(U'0');
        key.push_back(char32_t(end - i));
        for (; i < end; ++i)
            key.push_back(char32_t(text[i].unicode()));
    }
}

// A backslash counts only when the path has no slash. With neither, `cut` is -1 and the whole path
// is returned; a path ending in its separator gives an empty name.
QString FileNameFromPath(const QString& path) {
    qsizetype cut = path.lastIndexOf(u'/');
    if (cut < 0)
        cut = path.lastIndexOf(u'\\');
    return path.mid(cut + 1);
}

} // namespace zembrix
