#pragma once
// The workbook export: one or more parts lists as sheets of a new .xlsx file (or one below the
// other in a single sheet), with the columns, pictures, links, QR codes and datasheet values the
// export options choose. The file is new and unique in the temp folder; the caller opens it.
#include "core/partslist/parts_list_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zembrix {

// The bytes of a line's pictures (any format the picture readers know; empty: none). The
// pictures-and-documents loaders fill these.
struct TWorkbookPictures {
    // The large photo: the picture of the customer key `custPartNo` of a configurable product
    // when there is one, else the catalogue's.
    std::function<QByteArray(const TProductNodeData& row, const QString& custPartNo)> LoadPhotoHiRes;
    // The small photo of the drawing column (an additional product's own picture).
    std::function<QByteArray(const TProductNodeData& row)> LoadProductPhoto;
    std::function<QByteArray(const TProductNodeData& row)> LoadProductSymbol;
};

struct TWorkbookContext {
    TPartsListExportContext Export;
    QString PartsListLabel = QStringLiteral("Parts list"); // `Label_PartsList`
    QString TypeHeader, PartNoHeader; // the result list's column 1 and 2 headers
    QString LanguageItem;             // the language list's current item (the link headers)
    QString DataFolder;               // customer data: "AdditionalPictures" is read there
    // The row of a part number or type code; none: the line has no product record.
    std::function<const TProductNodeData*(const QString& text)> FindNodeByPartNoOrType;
    TWorkbookPictures Pictures;
    // Asked before each line written, with the lines written so far in the whole export; false
    // ends the export as cancelled (no file is kept).
    std::function<bool(int linesDone)> BeforeLine;
};

// One list to write: its number (1..10), the tab's name and its lines.
struct TWorkbookList {
    int Number = 1;
    QString TabName;
    const PartsListContent* List = nullptr;
};

struct TWorkbookResult {
    QString Path;        // the workbook written; empty when none was
    QStringList Notes;   // lists skipped as too long, links written as text
    QString Error;       // what ended the writing early (the lists before it are in the file)
    bool Cancelled = false; // `BeforeLine` ended it: no file
};

// Lists of this many lines or more are skipped where their lines fetch (pictures, datasheets).
inline constexpr int WorkbookFetchLineLimit = 1000;
// Texts longer than a cell holds are cut.
inline constexpr int WorkbookMaxCellText = 32767;
// The note of a list skipped as too long (its box has a caption of its own).
QString WorkbookLongListNote();

// The lines an export of `lists` writes (the lists it skips left out): its progress's total.
int WorkbookLineCount(const std::vector<TWorkbookList>& lists, const TExportOptions& options);

// The rows a worksheet holds, its header row among them.
inline constexpr qint64 WorkbookSheetRows = 1048576;
// Why the export of `lists` cannot be written, when a sheet of it (the one sheet of all lists, or
// a list's own) would take more rows than a worksheet holds: the rows past the last would be
// lost. Empty when every sheet fits.
QString WorkbookSheetOverflow(const std::vector<TWorkbookList>& lists, const TExportOptions& options);

// Writes the workbook as a new file in `tempFolder`; nothing when a sheet would overflow. Its messages name
// `shownAs`, the file the user chose that the workbook is put in place of, when given; else the file written.
TWorkbookResult ExportWorkbook(const std::vector<TWorkbookList>& lists, const TExportOptions& options,
                               const TWorkbookContext& context, const QString& tempFolder,
                               const QString& shownAs = {});

// The sheet names of lists: the cleaned tab name cut to 23 characters with the line count, or
// the parts-list label and the number for an unnamed list; valid for the sheet and unique
// (without regard to case) among `taken`, which gets the name.
QString WorkbookSheetName(const QString& tabName, int number, int lineCount, const QString& partsListLabel,
                          QStringList& taken);

// A column's width from its longest line, header included, at most 255.
double AutoFitWidth(int longestLine);

} // namespace zembrix
