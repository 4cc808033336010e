/*
 * Converts between Windows-1252 bytes and UTF-16 text, with one table serving both directions.
 * Only the bytes 0x80..0x9F need the table, as the others equal their code points. The overloads
 * for whole texts call the ones for a single character, so both follow the same mapping.
 */
#include "core/text/windows1252.h"

#include <QStringDecoder>

#include <array>

namespace zembrix {

namespace {

// Code points of the bytes 0x80..0x9F; the unassigned bytes keep their own value.
constexpr std::array<char16_t, 32> HighControlTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QChar FromWindows1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(HighControlTable[byte - 0x80]);
    return QChar(char16_t(byte));
}

QString FromWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char b : bytes)
        *out++ = FromWindows1252(static_cast<unsigned char>(b));
    return text;
}

int ToWindows1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // The index gives the byte: U+20AC is entry 0 and becomes 0x80, U+0178 is entry 31 and becomes
    // 0x9F. The unassigned bytes are found here too, so every byte survives the way to text and
    // back.
    for (int i = 0; i < int(HighControlTable.size()); ++i)
        if (HighControlTable[i] == u)
            return 0x80 + i;
    return -1;
}

QByteArray ToWindows1252(QStringView text, bool* lossless) {
    QByteArray bytes;
    bytes.reserve(text.size());
    bool allMapped = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const int b = ToWindows1252(c);
        if (b >= 0) {
            bytes.append(char(b));
            continue;
        }
        allMapped = false;
        bytes.append('?');
        // A surrogate pair is one character: one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    }
    if (lossless)
        *lossless = allMapped;
    return bytes;
}

QString FromUtf8OrWindows1252(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end an error instead of a remainder kept for a
    // next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is turned into a QString, so this must come before
    // hasError.
    QString text = utf8(bytes);
    return utf8.hasError() ? FromWindows1252(bytes) : text;
}

} // namespace zembrix
