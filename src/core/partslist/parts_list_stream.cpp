#include "core/partslist/parts_list_stream.h"

#include "core/settings/value_table.h"

#include "core/partslist/colour_text.h"
#include "core/settings/settings_store.h"
#include "core/text/windows1252.h"

#include <QBuffer>
#include <QtEndian>
#include <cstring>
#include <limits>

namespace zembrix {

using namespace PartsListColumns;

namespace {

// Columns 0 to 19 are in the stream; column 20's width is a settings value.
constexpr int StreamedWidthCount = 20;

// Sub-items in the stream, in stream order: "PartNo" .. "Remarks", then "CustPartNo", "PU".
constexpr std::array<PartsListColumn, 9> StreamedColumns = {
    ColPartNo, ColType, ColDesignation, ColID1, ColID2, ColStroke, ColRemarks, ColCustPartNo, ColPU};

// The smallest line record: eleven empty texts' counts, the sub-item count and the flag byte.
constexpr qint64 SmallestLineRecord = 11 * 4 + 4 + 1;

[[noreturn]] void ThrowReadError() {
    throw EStreamError(QStringLiteral("Stream read error"));
}
[[noreturn]] void ThrowWriteError() {
    throw EStreamError(QStringLiteral("Stream write error"));
}

void WriteAll(QIODevice& stream, const char* data, qint64 size) {
    if (size > 0 && stream.write(data, size) != size)
        ThrowWriteError();
}

// The next `size` bytes of a readable stream in memory (the stored parts lists are read from
// one) where they lie, the stream moved past them; nullptr for any other stream. Reading each
// small field through the device's buffer took most of a restore of long lists.
const char* TakeInPlace(QIODevice& stream, qint64 size) {
    auto* buffer = qobject_cast<QBuffer*>(&stream);
    if (!buffer || !buffer->isReadable())
        return nullptr;
    const qint64 at = buffer->pos();
    const QByteArray& bytes = buffer->data();
    if (at < 0 || size < 0 || size > bytes.size() - at || !buffer->seek(at + size))
        ThrowReadError();
    return bytes.constData() + at;
}

void ReadExactly(QIODevice& stream, char* data, qint64 size) {
    if (const char* bytes = TakeInPlace(stream, size)) {
        std::memcpy(data, bytes, size_t(size));
        return;
    }
    if (size > stream.bytesAvailable() || stream.read(data, size) != size)
        ThrowReadError();
}

} // namespace

void WriteStreamByte(QIODevice& stream, quint8 value) {
    const char byte = char(value);
    WriteAll(stream, &byte, 1);
}

void WriteStreamInt32(QIODevice& stream, qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    WriteAll(stream, bytes, 4);
}

void WriteStreamString(QIODevice& stream, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() > std::numeric_limits<qint32>::max())
        ThrowWriteError();
    WriteStreamInt32(stream, qint32(utf8.size()));
    WriteAll(stream, utf8.constData(), utf8.size());
}

quint8 ReadStreamByte(QIODevice& stream) {
    char byte = 0;
    ReadExactly(stream, &byte, 1);
    return quint8(byte);
}

qint32 ReadStreamInt32(QIODevice& stream) {
    char bytes[4];
    ReadExactly(stream, bytes, 4);
    return qFromLittleEndian<qint32>(bytes);
}

QString ReadStreamString(QIODevice& stream) {
    const qint32 count = ReadStreamInt32(stream);
    // Checked before anything of that size is reserved: a damaged count must not allocate.
    if (count < 0 || count > stream.bytesAvailable())
        ThrowReadError();
    // A stream in memory is decoded where it lies, without a copy of its bytes first. Lists
    // written in the ANSI code page (by older versions and other tools) hold Windows-1252 bytes:
    // "Größe" stays "Größe" instead of replacement characters a save would keep.
    if (const char* bytes = TakeInPlace(stream, count))
        return FromUtf8OrWindows1252(QByteArrayView(bytes, count));
    QByteArray utf8(count, Qt::Uninitialized);
    ReadExactly(stream, utf8.data(), count);
    return FromUtf8OrWindows1252(utf8);
}

void WriteListStream(QIODevice& stream, const PartsListContent& list, const LineProgress& progress) {
    const int count = int(list.lines.size());
    ReportLineProgress(progress, 0, count);
    WriteStreamInt32(stream, qint32(count));
    int done = 0;
    for (const PartsListLine& line : list.lines) {
        WriteStreamString(stream, line.caption);
        WriteStreamInt32(stream, PartsListSubItemCount);
        for (PartsListColumn column : StreamedColumns)
            WriteStreamString(stream, line.Column(column));
        WriteStreamString(stream, line.onlineLinks.Link);
        WriteStreamByte(stream, line.onlineLinks.IsCustom);
        WriteStreamString(stream, ColourToText(line.onlineLinks.Colour));
        if (++done % LineProgressStep == 0)
            ReportLineProgress(progress, done, count);
    }
    for (int c = 0; c < StreamedWidthCount; ++c)
        WriteStreamInt32(stream, list.columnWidths[c]);
}

namespace {

void FillAddInfoColumns(PartsListLine& line, const AddInfoValueLookup& getAddInfoValue) {
    const QString partNo = line.Column(ColPartNo);
    for (int n = 0; n < 9; ++n)
        line.Column(AddInfoColumns[n]) = getAddInfoValue(partNo, n + 1);
}

// Reads the lines and widths into `read`; throws on damage, with `read.lines` then holding the
// whole lines read before it. Returns false for a count of 0 (nothing more is read). A negative
// count is damage: half of all random files start with one, and taking them as an empty list
// would empty the user's list without a word. Each line takes its additional information
// as it is read, so that `progress` counts the whole work.
bool ReadListInto(QIODevice& stream, PartsListContent& read, int listNumber, const SettingsStore& settings,
                  const AddInfoValueLookup& getAddInfoValue, const LineProgress& progress = {}) {
    const qint32 count = ReadStreamInt32(stream);
    if (count < 0)
        ThrowReadError();
    if (count == 0)
        return false;
    ReportLineProgress(progress, 0, count);
    read.lines.reserve(qMin<qint64>(count, stream.bytesAvailable() / SmallestLineRecord));
    // The lines of a list mostly share one link colour: its text is read as a colour once.
    QString colourText;
    quint32 colour = 0;
    for (qint32 i = 0; i < count; ++i) {
        PartsListLine line;
        line.caption = ReadStreamString(stream);
        ReadStreamInt32(stream); // the sub-item count at writing; every line here has twenty
        for (PartsListColumn column : StreamedColumns)
            line.Column(column) = ReadStreamString(stream);
        line.Column(ColLineNo) = QString::number(i + 1);
        line.onlineLinks.Link = ReadStreamString(stream);
        line.onlineLinks.IsCustom = ReadStreamByte(stream);
        QString text = ReadStreamString(stream);
        if (i == 0 || text != colourText) {
            colour = ColourFromText(text);
            colourText = std::move(text);
        }
        line.onlineLinks.Colour = colour;
        if (getAddInfoValue)
            FillAddInfoColumns(line, getAddInfoValue);
        read.lines.append(std::move(line));
        if ((i + 1) % LineProgressStep == 0)
            ReportLineProgress(progress, i + 1, count);
    }
    std::array<int, PartsListColumnCount> widths = read.columnWidths;
    for (int c = 0; c < StreamedWidthCount; ++c)
        widths[c] = ReadStreamInt32(stream);
    widths[ColLineNo] = ReadSetting(settings, Setting::ColW20, listNumber);
    read.columnWidths = widths;
    return true;
}

} // namespace

void FillAddInfoColumns(QList<PartsListLine>& lines, const AddInfoValueLookup& getAddInfoValue) {
    if (!getAddInfoValue)
        return;
    for (PartsListLine& line : lines)
        FillAddInfoColumns(line, getAddInfoValue);
}

void StreamReadListView(QIODevice& stream, PartsListContent& list, int listNumber,
                        const SettingsStore& settings, const AddInfoValueLookup& getAddInfoValue,
                        const LineProgress& progress) {
    // Read into a scratch list: the caller's list changes only when the whole read succeeded.
    PartsListContent read;
    read.columnWidths = list.columnWidths;
    if (!ReadListInto(stream, read, listNumber, settings, getAddInfoValue, progress)) {
        list.lines.clear();
        return;
    }
    list = std::move(read);
}

QString StreamSalvageListView(QIODevice& stream, PartsListContent& list, int listNumber,
                              const SettingsStore& settings, const AddInfoValueLookup& getAddInfoValue) {
    PartsListContent read;
    read.columnWidths = list.columnWidths;
    QString error;
    try {
        ReadListInto(stream, read, listNumber, settings, getAddInfoValue);
    } catch (const EProgramError& e) {
        error = e.Message();
    }
    list = std::move(read);
    return error;
}

} // namespace zembrix
