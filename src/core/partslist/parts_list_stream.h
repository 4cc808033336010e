#pragma once
// The byte layout of one parts list, the content of a parts-list file (".ZB+") and of the
// stored values "PartsListStream1" to "PartsListStream10". No signature, no version:
//
//   int32 line count N
//   N line records:
//     text caption; int32 sub-item count (20; ignored on reading);
//     texts of sub-items 0 to 6 ("PartNo" .. "Remarks"); texts of sub-items 10 and 11
//     ("CustPartNo", "PU"); text link; byte custom flag; text colour (see colour_text.h)
//   20 int32 widths of columns 0 to 19
//
// int32 is little-endian two's complement; a text is an int32 byte count and that many bytes of
// UTF-8 (no byte-order mark, no terminator). The width of column 20 is kept in the settings
// store as the list number followed by "ColW20" (list 3: "3ColW20").
//
// The streams are random-access devices (a file, a QBuffer over a stored value): the reader
// checks every count against the bytes the device has left before it reads or reserves them.
#include "core/base/program_error.h"
#include "core/partslist/line_progress.h"
#include "core/partslist/parts_list_line.h"

#include <QIODevice>
#include <functional>

namespace zembrix {

class SettingsStore;

// "Stream read error" (data missing or a count that does not fit) or "Stream write error".
class EStreamError : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// The value of an additional-information column (1 to 9) for a part number, from the
// customer's current files. Without one the rebuilt columns stay empty.
using AddInfoValueLookup = std::function<QString(const QString& partNo, int column)>;

// Sets the additional-information columns (1 to 9) of every line from its part number: the
// values of the customer's current files, not those of the time the line was stored.
void FillAddInfoColumns(QList<PartsListLine>& lines, const AddInfoValueLookup& getAddInfoValue);

// Appends the layout of `list` at the stream's position, without the column-20 setting (the
// callers hold that with the other settings): safe on any thread. Throws EStreamError when the
// device takes fewer bytes than written, ELinesStopped when `progress` returned false.
void WriteListStream(QIODevice& stream, const PartsListContent& list, const LineProgress& progress = {});

// Replaces the content of `list` by the list read from the stream's position: lines with
// sub-item 7 ("DelTime") empty, the additional-information columns from `getAddInfoValue`
// of each line's part number, and column 20 ("#") numbered 1 to N. A line count of 0 leaves an
// empty list and every width as it was, a negative one is damage; otherwise the widths of columns 0 to 19
// come from the stream and that of column 20 from the settings value list
// number + "ColW20" (default 25). Bytes after the widths are not read.
// Throws EStreamError "Stream read error" on missing data or a text count that is negative
// or larger than the data left, EConvertError on a colour text that is not a colour, and
// ELinesStopped when `progress` returned false; in each case `list` is left exactly as it was.
void StreamReadListView(QIODevice& stream, PartsListContent& list, int listNumber,
                        const SettingsStore& settings, const AddInfoValueLookup& getAddInfoValue = {},
                        const LineProgress& progress = {});

// The salvage read of a stored list at start-up: like StreamReadListView, but damage keeps the
// whole lines read before it (column widths stay as they were) and is returned as the error
// text instead of thrown; an empty text means the whole list was read.
QString StreamSalvageListView(QIODevice& stream, PartsListContent& list, int listNumber,
                              const SettingsStore& settings, const AddInfoValueLookup& getAddInfoValue = {});

// The single fields. The readers throw EStreamError "Stream read error" when the data left
// does not hold the field; the writers "Stream write error" when the device fails.
void WriteStreamByte(QIODevice& stream, quint8 value);
void WriteStreamInt32(QIODevice& stream, qint32 value);
void WriteStreamString(QIODevice& stream, const QString& text);
quint8 ReadStreamByte(QIODevice& stream);
qint32 ReadStreamInt32(QIODevice& stream);
QString ReadStreamString(QIODevice& stream);

} // namespace zembrix
