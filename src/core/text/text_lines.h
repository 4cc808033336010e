#pragma once
// Decoding of text files and resources, and their division into lines.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace zembrix {

// Text by byte-order mark (UTF-8, UTF-16 LE or BE); without one, Windows-1252.
QString DecodeText(const QByteArray& bytes);

// Lines ending at CR LF, CR or LF. Empty lines are kept; a final line break adds no line.
QStringList SplitLines(QStringView text);

// Where those lines lie in `text`, without a string of their own each.
struct TextLineSpan {
    qsizetype Start = 0, Length = 0;
};
QList<TextLineSpan> SplitLineSpans(QStringView text);

// Both together: the lines of a file or archive member.
inline QStringList DecodeLines(const QByteArray& bytes) { return SplitLines(DecodeText(bytes)); }

// A scratch buffer of text lines (the main window's hidden `HTMLMemo`): its text is every line
// followed by CR LF. Whatever it held is lost at each use.
class HTMLMemo {
public:
    void Clear() { lines_.clear(); }
    // Adds `text` as a line; a text holding line breaks adds several lines.
    void Add(const QString& text);
    const QStringList& Lines() const { return lines_; }
    QString Text() const;

private:
    QStringList lines_;
};

} // namespace zembrix
