#pragma once
// The CAD basket tool's job file: the products handed to the tool, one block each, in the
// Windows-1252 code page with CR LF line ends, written to a new file in the temp folder and left
// there for the tool.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zembrix {

struct TProductNodeData;

// "FILETYPE=Vorbix_Tool_ASCII_File", then nine lines per row that is no group row and whose
// kind is not "F", "A" or "O". `count` receives the number of blocks.
QByteArray BuildCadBasketJob(const QList<const TProductNodeData*>& rows, int* count = nullptr);

// Writes the job to a new "tmp*.tmp" file in `tempFolder`; the path, or empty with `error`
// saying why.
QString WriteCadBasketJob(const QString& tempFolder, const QByteArray& job, QString* error);

// The basket tool's one argument for a job file.
QStringList CadBasketArguments(const QString& jobPath);

} // namespace zembrix
