// Customer data files edited in place, encoding and line ends kept.
#include "core/customer/customer_text_file.h"

#include "core/platform/file_writing.h"
#include "core/text/text_lines.h"
#include "core/text/windows1252.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace zembrix {

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    return WriteFileReplacing(path, bytes, error);
}

bool IsUtf8WithoutMark(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    if (std::all_of(bytes.cbegin(), bytes.cend(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false; // ASCII reads the same either way
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

QString DecodeCustomerText(const QByteArray& bytes) {
    return IsUtf8WithoutMark(bytes) ? QString::fromUtf8(bytes) : DecodeText(bytes);
}

bool IsSectionLine(const QString& line) {
    const QString t = line.trimmed();
    return t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']');
}

TCustomerTextFile TCustomerTextFile::FromBytes(const QByteArray& bytes) {
    TCustomerTextFile file;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        file.encoding_ = Encoding::Utf8;
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        file.encoding_ = Encoding::Utf16LE;
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        text = decoder(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        file.encoding_ = Encoding::Utf16BE;
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        text = decoder(bytes.mid(2));
    } else if (IsUtf8WithoutMark(bytes)) {
        file.encoding_ = Encoding::Utf8NoMark;
        text = QString::fromUtf8(bytes);
    } else {
        text = FromWindows1252(bytes);
    }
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

bool TCustomerTextFile::Load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    *this = FromBytes(file.readAll());
    return true;
}

qsizetype TCustomerTextFile::SectionHeader(const QString& section) const {
    const QString wanted = (u'[' + section + u']').toCaseFolded();
    for (qsizetype i = Lines.size() - 1; i >= 0; --i)
        if (Lines[i].trimmed().toCaseFolded() == wanted)
            return i;
    return -1;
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
    if (lf > crlf && lf >= cr)
        return QStringLiteral("\n");
    if (cr > crlf && cr > lf)
        return QStringLiteral("\r");
    return QStringLiteral("\r\n");
}

void TCustomerTextFile::InsertLine(qsizetype index, const QString& line) {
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
    InsertLine(index, u'[' + section + u']');
    return index;
}

bool TCustomerTextFile::CanEncode(const QString& text) const {
    if (encoding_ != Encoding::Windows1252)
        return true;
    bool lossless = true;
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
    case Encoding::Utf16LE: {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(encoder(text));
    }
    case Encoding::Utf16BE: {
        QStringEncoder encoder(QStringEncoder::Utf16BE);
        return QByteArray("\xFE\xFF") + QByteArray(encoder(text));
    }
    case Encoding::Windows1252:
        break;
    }
    return ToWindows1252(text);
}

bool TCustomerTextFile::Save(const QString& path, QString* error, const TFileWriter& writer) const {
    return writer(path, ToBytes(), error);
}

} // namespace zembrix
