#pragma once
// The scrambling of values in customer data files, readable only by the program of the users
// a file is made for. A rolling 16-bit key stream is XORed over the 8-bit bytes of a text
// (Windows-1252), and the result is written in a 6-bit text form: each group of up to three
// bytes becomes up to four characters of the Base64 alphabet, lowest bits first, without "="
// padding. Files scrambled by other installations must descramble here byte for byte.
#include <QByteArray>
#include <QString>

namespace zembrix::scrambling {

// Scrambled byte i is b[i] xor (k >> 8); the key then moves on with the scrambled byte:
// k := (k + scrambled) * 52845 + 22719, modulo 65536. Output has the input's length.
QByteArray ScrambleBytes(QByteArrayView bytes, quint16 key);
// The same walk with the scrambled bytes as input; restores what ScrambleBytes scrambled.
QByteArray UnscrambleBytes(QByteArrayView bytes, quint16 key);

// Groups of three bytes as four characters (a tail of one byte gives two, of two bytes three);
// the first character of a group carries the group's lowest six bits.
QString EncodeText(QByteArrayView bytes);
// Groups of four characters back to bytes (two characters give one byte, three give two).
// A character outside the alphabet counts as index 0; a one-character tail gives no byte.
QByteArray DecodeText(QStringView text);

// The text as Windows-1252 bytes, scrambled and encoded. A character the code page lacks is
// scrambled as "?" and `lossless` (when given) is cleared so the caller can tell the user.
QString ScrambleText(QStringView text, quint16 key, bool* lossless = nullptr);
// Decoded, unscrambled and read back as Windows-1252.
QString DescrambleText(QStringView scrambled, quint16 key);

// The key offset of the line whose name is `n`: |((|n| - 1) rem 9) + 1 - n| with truncating
// division, computed in 64 bits (so -2147483648 gives 2147483650). For n >= 1 this is
// 9 * ((n - 1) div 9): lines 1 to 9 share a key, 10 to 18 the next, and so on.
qint64 RowKeyOffset(qint32 n);
// The key of a name-value line: base key + RowKeyOffset(name), modulo 65536.
quint16 NameValueLineKey(quint16 baseKey, qint32 name);

} // namespace zembrix::scrambling
