#pragma once
// Decoding of text files and resources, and their division into lines.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zembrix {

// Text by byte-order mark (UTF-8, UTF-16 LE or BE); without one, Windows-1252.
QString DecodeText(const QByteArray& bytes);

// Lines ending at CR LF, CR or LF. Empty lines are kept; a final line break adds no line.
QStringList SplitLines(QStringView text);

// Both together: the lines of a file or archive member.
inline QStringList DecodeLines(const QByteArray& bytes) { return SplitLines(DecodeText(bytes)); }

} // namespace zembrix
