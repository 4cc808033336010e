#pragma once
// The flat layouts of one parts list: the maker's CSV list for the online-shop import, the SAP
// import file, and the two clipboard copies for order entry (SAP copy, quick copy). Each is
// built from the plain lines; the window writes or copies the result.
#include "core/partslist/line_progress.h"
#include "core/partslist/parts_list_line.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

namespace zembrix {

// The column captions as the lists show them (in the user-interface language), by column.
using PartsListCaptions = std::array<QString, PartsListColumnCount>;

// A CSV field: quoted (RFC 4180, quotes doubled) only when it holds ",", a double quote, CR or LF.
QString CsvField(const QString& text);
// A field of a TAB-separated line: TAB, CR and LF become blanks so the field cannot shift others.
QString TabField(const QString& text);
// Appends a TAB-separated line to `text`: the fields as TabField makes them, joined by TABs and
// ended by CR LF. Made in place, as the copies of long lists append their lines.
void AppendTabLine(QString& text, std::initializer_list<QStringView> fields);
// A free-text value as a spreadsheet opening the file must read it: one beginning with "=" or
// "@", or with "+" or "-" followed by anything but a digit, gets a leading apostrophe, so it is
// shown as text and never run as a formula. Numbers such as "-5" or "+49" stay as they are.
QString SpreadsheetText(const QString& text);

// The CSV list: UTF-8 with byte-order mark, lines ended by CR LF. Header "Position Number",
// the captions of "PartNo", "no.", "CustPartNo", then "ID1", "ID2" and the caption of
// "Stroke"; per line the position (10, 20, ...), part number, quantity, customer part number,
// ID1 with every "," turned into ".", ID2 and stroke. The free texts (customer part number, ID1,
// ID2) go through `SpreadsheetText`. Throws ELinesStopped when `progress` returned false.
QByteArray BuildPartsListCsv(const QList<PartsListLine>& lines, const PartsListCaptions& captions,
                             const LineProgress& progress = {});

// The manufacturer of a designation: the text after its first "[" up to the next "]" or "[" (or
// the end); "Kavlo" when the designation holds no "[".
QString SapManufacturer(const QString& designation);

// The SAP import file: Windows-1252 text, fourteen TAB-separated fields a line, CR LF, no header.
// The ident codes go through `SpreadsheetText`.
// `lossyLines` receives the 1-based numbers of the lines holding characters the code page lacks
// (written as "?"). Throws ELinesStopped when `progress` returned false.
struct TSapImportFile {
    QByteArray bytes;
    QList<int> lossyLines;
};
TSapImportFile BuildSapImportFile(const QList<PartsListLine>& lines, const LineProgress& progress = {});

// The SAP copy for order entry: a header of "Item", `partNoCaption`, `quantityCaption`, an empty
// field, "Line", `partNoCaption`, `quantityCaption`, "ID1", "ID2"; per line seven fields when its
// type equals its ID1, else nine (part number "=*", ID1 and ID2 at the end). CR LF.
QString BuildSapCopy(const QList<PartsListLine>& lines, const QString& partNoCaption,
                     const QString& quantityCaption);

// The quick copy: part number, separator, quantity per line; the separator is TAB for tag 1 and
// ", " for any other tag. CR LF.
QString BuildQuickCopy(const QList<PartsListLine>& lines, int tag);

} // namespace zembrix
