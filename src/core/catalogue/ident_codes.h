#pragma once
// Strokes and ident codes: how a stroke length is written into a type code and read out of
// it, how it is checked against the stroke limits of its part number, and how one or two
// ident codes are cut out of a text.
#include "core/catalogue/catalogue.h"

#include <QString>
#include <utility>

namespace zembrix {

// True when the whole text is a 32-bit integer: an optional "+" or "-", then decimal digits
// only, within range. No blanks, no other notation.
bool ReadsAsInteger(const QString& text);

// Reads a number the way the program writes its own ("en-US": "." decimals, no thousands
// separators, an optional exponent). Infinity and NaN are no numbers.
bool ReadInvariantNumber(const QString& text, double* value = nullptr);

// The type code with the stroke written in: in place of each run of four blanks; else in place
// of each "- -" or "-…-" (between the two dashes); else after a type code that ends with "-"
// or "X". Unchanged when the stroke is no number, or the type code has no place for it.
QString TypeWithStroke(const QString& typeCode, const QString& stroke);

// The stroke of a type code: with the "-"-separated fields 2, 3 and 4, field 3 when field 2 is
// an integer (the size), else field 4; empty when that field is no integer.
QString GetStrokeFromTypeCode(const QString& typeCode);

// The stroke edit checked against the limits of its part number.
struct TXLengthCheck {
    bool HasLimits = false; // the part number has stroke limits
    QString LimitsText;     // " " + min + ".." + max + unit; empty without limits
    bool Valid = false;     // the stroke is a number within the limits (both inclusive)
};
TXLengthCheck CheckXLength(const TXLengthInfo* limits, const QString& stroke);

// True when the first two characters of the text are an ident-code beginning of the catalogue
// (compared without regard to case).
bool IsIdentCodeStart(const QString& text, const TCatalogueColumn& identCodeStarts);

// Ident code 1 and 2 of a text: the trimmed text is cut at its first TAB (code 2 ends at the
// next TAB); else at every CR and every LF (code 2 is the second piece, or the third when the
// second is empty, so that CR LF between the codes counts as one break); else at "|"; else at
// ";". Both trimmed; code 2 empty when there is none.
std::pair<QString, QString> SplitIdentCodes(const QString& text);

// What the one-line search field keeps of a pasted or dropped text that holds a TAB or a line
// break (two ident codes copied from two cells or two lines of a mail, a part number copied
// with the cells or lines after it): the first cell of the first line and, when it begins like
// an ident code, the next cell of that line or else the first cell of the next line; both
// trimmed. Joined, the pieces would make a code nobody wrote. A text without TAB and line
// break is returned unchanged, code 2 empty.
std::pair<QString, QString> SplitPastedIdentCodes(const QString& text,
                                                  const TCatalogueColumn& identCodeStarts);

} // namespace zembrix
