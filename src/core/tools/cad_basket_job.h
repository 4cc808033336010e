#pragma once
// The CAD basket tool's job file: the products handed to the tool, one block each, in the
// Windows-1252 code page with CR LF line ends, written to a new file in the temp folder and left
// there for the tool.
#include "core/partslist/parts_list_line.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zembrix {

class HttpTransport;
struct TProductNodeData;

// One product's block: "START:", the seven key lines, "END:".
struct TCadJobBlock {
    QString PartNo, Id1, Id2, Type, Stroke;
    QString Ca;       // everything after "CA:="
    int ListLine = 0; // its parts-list line (from 1); 0 for the main window's rows
};

struct TCadJob {
    QByteArray Bytes;
    int Blocks = 0;
    // The blocks holding characters the code page lacks ("?" in the file): the parts-list lines
    // of the list's blocks, the part numbers of the others (the main window's rows).
    QList<int> LossyLines;
    QStringList LossyPartNos;
};

// "FILETYPE=Vorbix_Tool_ASCII_File", then the blocks. A TAB or line break inside a value
// becomes a blank, so a value never starts a key line.
TCadJob BuildCadJob(const QList<TCadJobBlock>& blocks);

// The main window's selected rows: a block for each row that is no group row and whose kind is
// not "F", "A" or "O".
TCadJob BuildCadBasketJob(const QList<const TProductNodeData*>& rows);

// What the parts list's job asks of the program.
struct TCadListJobCalls {
    // The catalogue's row of a part number or type code; none when it holds no such product
    // (a protected additional product counts as not held).
    std::function<const TProductNodeData*(const QString& text)> FindRow;
    // The catalogue's CAD parameters of a configurable line: none when the service gave no
    // status 200, no parameters or no configured flag. Raises when no answer came.
    std::function<std::optional<QString>(const PartsListLine& line)> QueryParameters;
};

// The blocks of a parts list, in list order: a line the catalogue does not hold gets none; a
// configurable line ("F") its block with the service's parameters ("#x26;" removed) and no
// stroke, or none; any other its stroke and "customer_number_cns=" with its additional
// information 2 (from line 11 on only when `addInfo2OnClipboard`).
QList<TCadJobBlock> CadJobBlocksOfList(const QList<PartsListLine>& lines, const TCadListJobCalls& calls,
                                       bool addInfo2OnClipboard);

// The catalogue query for a list line of a configurable product: its part number and both
// ident codes; none unless the answer had parameters and the configured flag. A status other
// than 200 raises, as a failed exchange does: the service failed, and a job without the line
// would pass for a complete one.
std::optional<QString> QueryListLineCadParameters(HttpTransport& transport, const QString& webBase,
                                                  const QString& userAgent, const PartsListLine& line);

// Writes the job to a new "tmp*.tmp" file in `tempFolder`; the path, or empty with `error`
// saying why.
QString WriteCadBasketJob(const QString& tempFolder, const QByteArray& job, QString* error);

// The basket tool's one argument for a job file.
QStringList CadBasketArguments(const QString& jobPath);

// The warning for a job whose blocks lost characters to the code page, naming the parts-list
// lines or the part numbers; empty when nothing was lost.
QString CadJobLossWarning(const TCadJob& job);

} // namespace zembrix
