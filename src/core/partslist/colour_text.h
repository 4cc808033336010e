#pragma once
// Colours as the texts the class library writes for them: the name of a named colour
// ("clWhite", "clBtnFace", ...) or "$" and eight upper-case hexadecimal digits of the 32-bit
// value 0x00BBGGRR (system colours are 0xFF000000 + index).
#include "core/base/program_error.h"

#include <QString>
#include <span>

namespace zembrix {

// A text that is neither a colour name nor an integer.
class EConvertError : public EProgramError {
public:
    using EProgramError::EProgramError;
};

struct ColourName {
    const char* name;
    quint32 value;
};

// Every named colour, each value once.
std::span<const ColourName> ColourNames();

// The name of a named colour, else "$" + eight upper-case hexadecimal digits.
QString ColourToText(quint32 colour);

// A colour name (any case), or an integer: "$" or "0x" and up to $FFFFFFFF in hexadecimal,
// or decimal with an optional sign within the 32-bit signed range (negative numbers are the
// same 32 bits, so -16777211 is $FF000005). Anything else, the empty text included, throws
// EConvertError "'<text>' is not a valid integer value".
quint32 ColourFromText(const QString& text);

} // namespace zembrix
