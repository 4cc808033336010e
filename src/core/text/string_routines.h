#pragma once
// Free routines on texts that the whole program uses to cut apart the separated lines of the
// catalogue columns, customer files, service answers and settings. Positions count UTF-16 code
// units; delimiters match exactly and case-sensitively. An empty delimiter is never found.
#include <QString>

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

// The file name after the last "\", "/" or ":" without its extension.
QString FileNameWithoutExt(const QString& path);

// Every occurrence of `oldText` replaced, left to right, never rescanning inserted text.
QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText);

// True when `text` ends with `suffix`; with `ignoreCase` both sides compare upper-cased.
bool EndsWith(const QString& text, const QString& suffix, bool ignoreCase);

// Logical ordering: case ignored, digit runs compared by value whatever their length.
// Negative, zero or positive.
int NaturalCompare(const QString& a, const QString& b);

} // namespace zembrix
