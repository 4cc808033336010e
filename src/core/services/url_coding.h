#pragma once
// URL coding of the configurator's parameter post, of the answer the configurator page posts
// back, and of free search text in web addresses.
#include <QString>

namespace zembrix {

// For the form body of the parameter post: the text in Windows-1252 (a character the code page
// lacks becomes "?"), then byte by byte: "!", "$", "'", "(", ")", "*", "-", ".", "0".."9", "@",
// "A".."Z", "_" and "a".."z" stay; a blank becomes "+"; every other byte becomes "%" and two
// lower-case hexadecimal digits ("<" is %3c, a line feed %0a).
QString UrlEncodeParam(const QString& text);

// Form encoding of the silent configuration check's call XML: the text as UTF-8, then byte by
// byte a blank becomes "+"; "!", "$", "'", "(", ")", "*", "," to ";" (digits, "-", ".", "/",
// ":" included), "=", "?" to "Z" ("@" and the capitals), "_" to "z" (the grave accent and the
// small letters), "~" and DEL stay; every other byte becomes "%" and two upper-case
// hexadecimal digits ("+" is %2B, "&" %26, "<" %3C, "ä" %C3%A4).
QByteArray FormUrlEncode(const QString& text);

// Decodes a URL-encoded text whose bytes are UTF-8: "%" and two hexadecimal digits (either
// case) is one byte, "+" a blank, any other ASCII character its own byte; the bytes are decoded
// as UTF-8, characters above U+FFFF as surrogate pairs and every invalid sequence as U+FFFD. A
// "%" not followed by two hexadecimal digits stays as it stands; a character beyond ASCII that
// was not percent-encoded is kept as it is.
QString UrlDecodeUtf8(const QString& text);

// Form encoding of free search text: the text as UTF-8, then byte by byte "0".."9", "A".."Z",
// "a".."z", "!", "'", "(", ")", "*", "-", ".", "_" and "~" stay, a blank becomes "+", every other
// byte "%" and two upper-case hexadecimal digits ("ä" is %C3%A4).
QString EncodeQueryValue(const QString& text);

// Percent-encoding of part numbers, type codes, ident codes and other link values: the text as
// UTF-8, then byte by byte "0".."9", "A".."Z", "a".."z", "-", ".", "_" and "~" stay and every
// other byte becomes "%" and two upper-case hexadecimal digits ("a b" is a%20b, "ä" %C3%A4,
// "€" %E2%82%AC, "/" %2F). ASCII text encodes as before; a blank is never "+".
QString UrlEncode(const QString& text);

// Every UTF-8 byte of the text, letters and digits too, as "%" and two upper-case hexadecimal
// digits ("ab" is %61%62).
QString PercentEncodeUtf8(const QString& text);

// A posted form value: when its first "%" begins "%253C" (a "<" encoded twice) every "%25" is
// first turned back into "%"; then `UrlDecodeUtf8`.
QString DecodePostedParameter(const QString& text);

} // namespace zembrix
