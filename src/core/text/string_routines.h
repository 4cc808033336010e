#pragma once
// Free routines on texts that the whole program uses to cut apart the separated lines of the
// catalogue columns, customer files, service answers and settings. Positions count UTF-16 code
// units; delimiters match exactly and case-sensitively. An empty delimiter is never found.
#include <QString>
#include <QStringList>
#include <string>

namespace zembrix {

// The text with every white-space character removed (U+0009..U+000D, U+0020, U+0085, U+00A0,
// and from U+0100 up the categories Zs, Zl and Zp).
QString RemoveWhiteSpace(const QString& text);

// The first token of `text`; `text` keeps what follows the delimiter. Without a delimiter (or
// with an empty one) the whole text is returned and `text` becomes empty.
QString SplitOffToken(QString& text, const QString& delimiter);

// Token n (counted from 1); empty for n <= 0 or beyond the last token.
QString GetToken(const QString& text, const QString& delimiter, int n);

// Number of tokens: empty tokens count except an empty last one; an empty text has none.
int TokenCount(const QString& text, const QString& delimiter);

// The text after the last "/", else after the last "\\" (the whole text without either).
QString FileNameFromPath(const QString& path);

enum TReplaceFlag : int {
    ReplaceAllOccurrences = 1, // else only the first
    ReplaceIgnoreCase = 2,     // both sides compared upper-cased
};
// The text with `pattern` replaced, found left to right without overlap; the inserted text is
// never searched again. An empty text or pattern gives the text unchanged. With
// `ReplaceAllOccurrences` alone it replaces every occurrence, case-sensitively.
QString ReplaceText(const QString& text, const QString& pattern, const QString& replacement, int flags);

// `ReplaceText` with every occurrence and ignoring case, for each pattern in order: pattern i
// becomes replacement i, or the empty text when there is no replacement i.
QString ReplaceMany(const QString& text, const QStringList& patterns, const QStringList& replacements = {});

// True when `text` ends with `suffix`; with `ignoreCase` both sides compare upper-cased.
bool EndsWith(const QString& text, const QString& suffix, bool ignoreCase);

// A text's key for the logical order: case ignored, digit runs compared by value whatever their
// length (leading zeros ignored). Two keys compared as plain sequences order their texts so, and
// are equal exactly when the texts are equal in that order. A sort of many texts makes each key
// once, then compares only numbers.
std::u32string NaturalSortKey(QStringView text);
// The same key appended to `key`, so that the keys of many texts can share one buffer.
void AppendNaturalSortKey(QStringView text, std::u32string& key);

} // namespace zembrix
