/*
 * Turns text into a printable scrambled form and back. ScrambleText converts to Windows-1252
 * bytes, runs the key stream over them and encodes the result; DescrambleText undoes these steps
 * in reverse order, so both need the same starting key. No state outlives a call. RowKeyOffset and
 * NameValueLineKey derive a starting key from a line's name and a base key.
 */
#include "core/catalogue/customer_file_scrambling.h"

#include "core/text/windows1252.h"

namespace zembrix::scrambling {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The next key. Computed in 32-bit unsigned arithmetic: with 16-bit operands promoted to int,
// (k + b) * 52845 would overflow a signed int.
constexpr quint16 NextKey(quint32 key, quint32 scrambledByte) {
    return quint16(((key + scrambledByte) * 52845u + 22719u) & 0xFFFFu);
}

quint32 AlphabetIndex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return u - 'A';
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 26;
    if (u >= '0' && u <= '9')
        return u - '0' + 52;
    if (u == '+')
        return 62;
    if (u == '/')
        return 63;
    return 0;
}

// One to three bytes as two to four characters, lowest six bits first.
void EncodeTextGroups(QByteArrayView group, QString& out) {
    quint32 v = 0;
    // The cast through quint8 stops a negative char from setting the bits of the later bytes. The
    // single byte 65 gives indexes 1 and 1, thus "BB".
    for (qsizetype i = 0; i < group.size(); ++i)
        v |= quint32(quint8(group[i])) << (8 * i);
    const int characters = int(group.size()) + 1;
    for (int i = 0; i < characters; ++i)
        out.append(QLatin1Char(Alphabet[(v >> (6 * i)) & 63]));
}

// Two to four characters as one to three bytes, little-endian.
void DecodeTextGroups(QStringView group, QByteArray& out) {
    quint32 v = 0;
    for (qsizetype i = 0; i < group.size(); ++i)
        v |= AlphabetIndex(group[i]) << (6 * i);
    // The inverse of the count in EncodeTextGroups: "BB" gives 1 + (1 << 6) = 65, one byte.
    const qsizetype bytes = group.size() - 1;
    for (qsizetype i = 0; i < bytes; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray ScrambleBytes(QByteArrayView bytes, quint16 key) {
    QByteArray out(bytes.size(), Qt::Uninitialized);
    quint32 k = key;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint32 scrambled = (quint32(quint8(bytes[i])) ^ (k >> 8)) & 0xFFu;
        out[i] = char(scrambled);
        // The key moves on with the scrambled byte, which the reader also has. With key 256, byte
        // 65 becomes 64 and the next key is 24831.
        k = NextKey(k, scrambled);
    }
    return out;
}

QByteArray UnscrambleBytes(QByteArrayView bytes, quint16 key) {
    QByteArray out(bytes.size(), Qt::Uninitialized);
    quint32 k = key;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint32 scrambled = quint8(bytes[i]);
        out[i] = char((scrambled ^ (k >> 8)) & 0xFFu);
        // Must take the input byte, not out[i], or the keys would part from those of ScrambleBytes
        // after the first byte.
        k = NextKey(k, scrambled);
    }
    return out;
}

QString EncodeText(QByteArrayView bytes) {
    QString out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < bytes.size(); i += 3)
        EncodeTextGroups(bytes.sliced(i, qMin<qsizetype>(3, bytes.size() - i)), out);
    return out;
}

QByteArray DecodeText(QStringView text) {
    QByteArray out;
    out.reserve(text.size() / 4 * 3 + 2);
    for (qsizetype i = 0; i < text.size(); i += 4)
        DecodeTextGroups(text.sliced(i, qMin<qsizetype>(4, text.size() - i)), out);
    return out;
}

QString ScrambleText(QStringView text, quint16 key, bool* lossless) {
    return EncodeText(ScrambleBytes(ToWindows1252(text, lossless), key));
}

QString DescrambleText(QStringView scrambled, quint16 key) {
    return FromWindows1252(UnscrambleBytes(DecodeText(scrambled), key));
}

qint64 RowKeyOffset(qint32 n) {
    // Widened before the negation, since -2147483648 has no positive counterpart in 32 bits.
    const qint64 wide = n;
    const qint64 magnitude = wide < 0 ? -wide : wide;
    // For n = 12: 11 % 9 + 1 - 12 = -9, so the offset is 9. For n = 0 the remainder is -1 and the
    // offset 0.
    const qint64 offset = ((magnitude - 1) % 9) + 1 - wide; // C++ % truncates, as rem does
    return offset < 0 ? -offset : offset;
}

quint16 NameValueLineKey(quint16 baseKey, qint32 name) {
    // The sum wraps: base key 65530 with name 10 (offset 9) gives 3.
    return quint16((quint64(baseKey) + quint64(RowKeyOffset(name))) & 0xFFFFu);
}

} // namespace zembrix::scrambling
