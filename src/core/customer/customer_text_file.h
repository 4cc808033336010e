#pragma once
// A customer data file opened for editing: its lines with their own line ends, its encoding and
// byte-order mark, written back atomically in the same form. Only the lines that an edit
// replaces change; every other byte of the file is written as it was read.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zembrix {

// Writes a whole file in one replacement; false with a message naming the file when it fails.
using TFileWriter = std::function<bool(const QString& path, const QByteArray& bytes, QString* error)>;
// The writer of the program: QSaveFile, so a failed write leaves the old file.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

class TCustomerTextFile {
public:
    // Utf8 with its byte-order mark; Utf8NoMark as many editors save it, without one; the same
    // for UTF-16, which some tools and scripts write without a mark.
    enum class Encoding { Windows1252, Utf8, Utf8NoMark, Utf16LE, Utf16BE, Utf16LENoMark, Utf16BENoMark };

    // Reads the file; false with a message naming the file when it cannot be read.
    bool Load(const QString& path, QString* error);
    static TCustomerTextFile FromBytes(const QByteArray& bytes);

    QStringList Lines; // without their line ends
    Encoding FileEncoding() const { return encoding_; }

    // The 0-based index of the line "[section]" (blanks around the line and around the name
    // inside the brackets are no part of it, any case, as the readers take it); -1 when absent.
    // With several, the last one.
    qsizetype SectionHeader(const QString& section) const;
    // The indexes of the lines of every section of that name, in file order: the readers take
    // sections of the same name as one.
    QList<qsizetype> SectionBody(const QString& section) const;
    // The end of the section that begins at `header`: the index of the next section line, or the
    // line count.
    qsizetype SectionEnd(qsizetype header) const;
    // Inserts lines at `index`, with the line end the file uses most.
    void InsertLine(qsizetype index, const QString& line);
    void RemoveLine(qsizetype index);
    // The index of the section's header; made at the file's end (or at `atStart`) when missing.
    qsizetype EnsureSection(const QString& section, bool atStart = false);
    // Adds the line at the end of the section's last occurrence (made at the file's end when
    // missing).
    void AppendToSection(const QString& section, const QString& line);
    // True when every character of the text can be written in the file's encoding.
    bool CanEncode(const QString& text) const;
    // The file's bytes: mark, lines and line ends as read, replaced lines in the same encoding.
    QByteArray ToBytes() const;
    // Writes ToBytes(); refused, with the file left as it was, when it was not read whole.
    bool Save(const QString& path, QString* error, const TFileWriter& writer = WriteFileAtomically) const;

private:
    QStringList ends_; // line end of each line ("" for a last line without one)
    Encoding encoding_ = Encoding::Windows1252;
    // False when some bytes were no text of the encoding (a stray byte in a UTF-8 file, half a
    // UTF-16 character): they were read as replacement characters, and writing the file would
    // change lines that no edit touched.
    bool decodedWhole_ = true;
    QString DefaultEnd() const;
};

// The bytes of a customer file (read as ReadWholeFile does, up to LargestUserFile); nothing,
// with `error` (when given) naming the file and the reason, when it cannot be read.
std::optional<QByteArray> ReadCustomerFile(const QString& path, QString* error);

// The encoding of a customer file's bytes. With a byte-order mark, the mark's. Without one: UTF-16
// when the file holds NUL bytes (text in Windows-1252 or UTF-8 never does; UTF-16 has one in every
// Latin character), its byte order the one that puts them in the high bytes; UTF-8 when it holds
// a character beyond ASCII and every byte sequence is UTF-8 (Windows-1252 text with accented
// letters is never valid UTF-8); else Windows-1252.
TCustomerTextFile::Encoding CustomerFileEncoding(const QByteArray& bytes);
// The text of a customer file in the encoding above, without its mark.
QString DecodeCustomerText(const QByteArray& bytes);

// True when the trimmed line is a section header "[...]".
bool IsSectionLine(const QString& line);

} // namespace zembrix
