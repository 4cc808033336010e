// Customer data files edited in place, encoding and line ends kept.
#include "core/customer/customer_text_file.h"

#include "core/platform/file_reading.h"
#include "core/platform/file_writing.h"
#include "core/text/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace zembrix {

// Opens a customer file for editing: it finds the encoding, splits the decoded text into lines and
// their line ends, and joins the two again when saving. Lines and ends_ run in parallel, so lines
// are added and removed through InsertLine and RemoveLine, while the text of a line may be
// replaced in place. FromBytes notes whether the decoding lost anything, and Save depends on that
// note. The section searches scan Lines at each call, so an index they gave may no longer fit
// after a line is inserted or removed.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    return WriteFileReplacing(path, bytes, error);
}

namespace {

using Encoding = TCustomerTextFile::Encoding;

// The bytes are decoded only for the decoder's error flag; the text is thrown away.
bool IsUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

qsizetype MarkLength(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
        return 3;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
        return 2;
    default:
        return 0;
    }
}

} // namespace

Encoding CustomerFileEncoding(const QByteArray& bytes) {
    // The marks are tested before the NUL count, so a marked file keeps its mark when it is
    // written back.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    // The letter "A" is 41 00 in little-endian UTF-16, with its zero at an odd offset, and 00 41
    // in big-endian, with its zero at an even one. A tie goes to little-endian.
    qsizetype zerosAtEven = 0, zerosAtOdd = 0;
    bool ascii = true;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0)
            ++((i % 2 == 0) ? zerosAtEven : zerosAtOdd);
        else if (byte >= 0x80)
            ascii = false;
    }
    if (zerosAtEven + zerosAtOdd > 0)
        return zerosAtOdd >= zerosAtEven ? Encoding::Utf16LENoMark : Encoding::Utf16BENoMark;
    // Pure ASCII, and an empty file too, passes on to Windows-1252, so CanEncode then accepts only
    // the characters of that encoding.
    if (!ascii && IsUtf8(bytes))
        return Encoding::Utf8NoMark;
    return Encoding::Windows1252; // ASCII reads the same either way
}

namespace {

// The text of the bytes in the encoding; `whole` (when given) false when some bytes were no text
// of it and were read as replacement characters.
QString DecodeAs(Encoding encoding, const QByteArray& bytes, bool* whole = nullptr) {
    // The mark is cut off here so that it does not become part of the first line; ToBytes puts it
    // back.
    const QByteArray body = bytes.mid(MarkLength(encoding));
    QStringDecoder::Encoding unicode = QStringDecoder::Utf8;
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8NoMark:
        break;
    case Encoding::Utf16LE:
    case Encoding::Utf16LENoMark:
        unicode = QStringDecoder::Utf16LE;
        break;
    case Encoding::Utf16BE:
    case Encoding::Utf16BENoMark:
        unicode = QStringDecoder::Utf16BE;
        break;
    case Encoding::Windows1252:
        if (whole)
            *whole = true;
        return FromWindows1252(body);
    }
    // UTF-8 cut off within a character ends in a replacement character; half a UTF-16 character
    // at the end is dropped.
    const bool utf8 = unicode == QStringDecoder::Utf8;
    // Stateless makes the decoder finish within this one call instead of holding back an
    // incomplete character for a next call.
    QStringDecoder decoder(unicode, utf8 ? QStringDecoder::Flag::Stateless : QStringDecoder::Flag::Default);
    QString text = decoder(body);
    // The length is tested as well because a dropped half character need not count as a decoder
    // error: a UTF-16 body of 5 bytes is two units and a stray byte.
    if (whole)
        *whole = !decoder.hasError() && (utf8 || body.size() % 2 == 0);
    return text;
}

} // namespace

QString DecodeCustomerText(const QByteArray& bytes) {
    return DecodeAs(CustomerFileEncoding(bytes), bytes);
}

// "[]" passes too and is a header with an empty name.
bool IsSectionLine(const QString& line) {
    const QString t = line.trimmed();
    return t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']');
}

// The text "a\r\nb" gives the lines "a" and "b" with the ends "\r\n" and "". A line end at the
// very end of the text starts no further empty line, and empty text gives no lines at all.
TCustomerTextFile TCustomerTextFile::FromBytes(const QByteArray& bytes) {
    TCustomerTextFile file;
    file.encoding_ = CustomerFileEncoding(bytes);
    const QString text = DecodeAs(file.encoding_, bytes, &file.decodedWhole_);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype i = start;
        while (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            ++i;
        file.Lines.append(text.mid(start, i - start));
        qsizetype endLength = 0;
        if (i < text.size())
            endLength = (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
        file.ends_.append(text.mid(i, endLength));
        start = i + endLength;
    }
    return file;
}

std::optional<QByteArray> ReadCustomerFile(const QString& path, QString* error) {
    QString reason;
    std::optional<QByteArray> bytes = ReadWholeFile(path, LargestUserFile, &reason);
    if (!bytes && error)
        *error = path + QStringLiteral(": ") + reason;
    return bytes;
}

bool TCustomerTextFile::Load(const QString& path, QString* error) {
    const std::optional<QByteArray> bytes = ReadCustomerFile(path, error);
    // A failed read returns before the assignment, so the object keeps what it held.
    if (!bytes)
        return false;
    *this = FromBytes(*bytes);
    return true;
}

namespace {

// The caller passes the name already case-folded, so a scan over many lines folds it once.
bool IsHeaderOf(const QString& line, const QString& foldedSection) {
    if (!IsSectionLine(line))
        return false;
    const QString name = line.trimmed();
    return name.mid(1, name.size() - 2).trimmed().toCaseFolded() == foldedSection;
}

} // namespace

qsizetype TCustomerTextFile::SectionHeader(const QString& section) const {
    const QString wanted = section.toCaseFolded();
    for (qsizetype i = Lines.size() - 1; i >= 0; --i)
        if (IsHeaderOf(Lines[i], wanted))
            return i;
    return -1;
}

// Header lines are not in the result. The indexes ascend, so a caller that removes these lines
// goes from the last to the first to keep the remaining indexes right.
QList<qsizetype> TCustomerTextFile::SectionBody(const QString& section) const {
    const QString wanted = section.toCaseFolded();
    QList<qsizetype> body;
    bool inside = false;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        if (IsSectionLine(Lines[i]))
            inside = IsHeaderOf(Lines[i], wanted);
        else if (inside)
            body.append(i);
    }
    return body;
}

qsizetype TCustomerTextFile::SectionEnd(qsizetype header) const {
    for (qsizetype i = header + 1; i < Lines.size(); ++i)
        if (IsSectionLine(Lines[i]))
            return i;
    return Lines.size();
}

QString TCustomerTextFile::DefaultEnd() const {
    int crlf = 0, lf = 0, cr = 0;
    for (const QString& end : ends_) {
        if (end == u"\r\n")
            ++crlf;
        else if (end == u"\n")
            ++lf;
        else if (end == u"\r")
            ++cr;
    }
    // LF must beat CRLF outright but wins a tie with CR. A tie with CRLF, or a file without line
    // ends, gives CRLF.
    if (lf > crlf && lf >= cr)
        return QStringLiteral("\n");
    if (cr > crlf && cr > lf)
        return QStringLiteral("\r");
    return QStringLiteral("\r\n");
}

void TCustomerTextFile::InsertLine(qsizetype index, const QString& line) {
    // One line "a" without a line end leaves nothing to count, so adding "b" after it gives
    // "a\r\nb\r\n".
    const QString end = DefaultEnd();
    // A last line without its line end gets one before a line follows it.
    if (index == Lines.size() && !ends_.isEmpty() && ends_.last().isEmpty())
        ends_.last() = end;
    Lines.insert(index, line);
    ends_.insert(index, end);
}

void TCustomerTextFile::RemoveLine(qsizetype index) {
    Lines.removeAt(index);
    ends_.removeAt(index);
}

qsizetype TCustomerTextFile::EnsureSection(const QString& section, bool atStart) {
    const qsizetype header = SectionHeader(section);
    if (header >= 0)
        return header;
    const qsizetype index = atStart ? 0 : Lines.size();
    // Insertion at 0 moves every line down by one, so indexes the caller took earlier have to be
    // looked up again.
    InsertLine(index, u'[' + section + u']');
    return index;
}

void TCustomerTextFile::AppendToSection(const QString& section, const QString& line) {
    // With the last such header at 3 and the next section at 7, the line goes in at 7 and that
    // section moves to 8. Blank lines at the section's end stay above the new line.
    InsertLine(SectionEnd(EnsureSection(section)), line);
}

bool TCustomerTextFile::CanEncode(const QString& text) const {
    if (encoding_ != Encoding::Windows1252)
        return true;
    bool lossless = true;
    // Only Windows-1252 needs the trial conversion; the other encodings are forms of Unicode.
    ToWindows1252(text, &lossless);
    return lossless;
}

QByteArray TCustomerTextFile::ToBytes() const {
    QString text;
    for (qsizetype i = 0; i < Lines.size(); ++i)
        text += Lines[i] + ends_[i];
    switch (encoding_) {
    case Encoding::Utf8:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Utf8NoMark:
        return text.toUtf8();
    case Encoding::Utf16LE:
    case Encoding::Utf16LENoMark: {
        // The encoder writes no byte-order mark unless asked to, so the mark is added by hand for
        // the marked encoding only.
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        const QByteArray mark = encoding_ == Encoding::Utf16LE ? QByteArray("\xFF\xFE") : QByteArray();
        return mark + QByteArray(encoder(text));
    }
    case Encoding::Utf16BE:
    case Encoding::Utf16BENoMark: {
        QStringEncoder encoder(QStringEncoder::Utf16BE);
        const QByteArray mark = encoding_ == Encoding::Utf16BE ? QByteArray("\xFE\xFF") : QByteArray();
        return mark + QByteArray(encoder(text));
    }
    case Encoding::Windows1252:
        break;
    }
    // No loss is reported here, so CanEncode has to be asked before a new text goes into Lines.
    return ToWindows1252(text);
}

bool TCustomerTextFile::Save(const QString& path, QString* error, const TFileWriter& writer) const {
    // Tested before the writer is called, so nothing on disk is touched. DecodeAs reports
    // Windows-1252 as whole in every case, which is why the message names only UTF-8 or UTF-16.
    if (!decodedWhole_) {
        if (error)
            *error = path + QStringLiteral(": the file holds bytes that are not %1 text; it is left as it "
                                           "was, as writing it would change lines that were not edited")
                                .arg(encoding_ == Encoding::Utf8 || encoding_ == Encoding::Utf8NoMark
                                         ? QStringLiteral("UTF-8")
                                         : QStringLiteral("UTF-16"));
        return false;
    }
    return writer(path, ToBytes(), error);
}

} // namespace zembrix
