/*
 * Turns raw bytes into text and text into lines. SplitLineSpans alone decides where a line ends;
 * SplitLines copies its spans into strings, and HTMLMemo::Add takes its lines from SplitLines, so
 * the memo follows the same rules.
 */
#include "core/text/text_lines.h"

#include "core/text/windows1252.h"

#include <bit>
#include <cstring>

namespace zembrix {

QString DecodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = static_cast<unsigned char>(bytes[0]) == 0xFF;
        // The mark's two bytes are left out, and an odd last byte is dropped: 7 bytes give (7 - 2)
        // / 2 = 2 units.
        const qsizetype units = (bytes.size() - 2) / 2;
        QString text(units, Qt::Uninitialized);
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + 2;
        char16_t* out = reinterpret_cast<char16_t*>(text.data());
        if (little == (std::endian::native == std::endian::little)) {
            std::memcpy(out, p, size_t(units) * sizeof(char16_t)); // the machine's own order
            return text;
        }
        // The other byte order is put together unit by unit: big-endian 20 AC gives (0x20 << 8) |
        // 0xAC = 0x20AC.
        for (qsizetype i = 0; i < units; ++i, p += 2)
            out[i] = little ? char16_t(p[0] | (p[1] << 8)) : char16_t((p[0] << 8) | p[1]);
        return text;
    }
    return FromWindows1252(bytes);
}

QList<TextLineSpan> SplitLineSpans(QStringView text) {
    QList<TextLineSpan> spans;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        spans.append({start, i - start});
        // CR LF is one break, so its LF must not end a second, empty line: "a\r\nb" gives the
        // spans {0, 1} and {3, 1}.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        spans.append({start, n - start});
    return spans;
}

QStringList SplitLines(QStringView text) {
    const QList<TextLineSpan> spans = SplitLineSpans(text);
    QStringList lines;
    lines.reserve(spans.size());
    for (const TextLineSpan& span : spans)
        lines.append(text.mid(span.Start, span.Length).toString());
    return lines;
}

void HTMLMemo::Add(const QString& text) {
    const QStringList lines = SplitLines(text);
    // An empty text splits into no lines, but still has to add one empty line.
    if (lines.isEmpty())
        lines_.append(QString());
    else
        lines_.append(lines);
}

QString HTMLMemo::Text() const {
    QString text;
    for (const QString& line : lines_)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace zembrix
