#pragma once
// Documents taken from the local archives: datasheet, catalogue and instruction PDFs written to
// the user's documents folder, where the desktop opens them.
#include "core/details/local_archives.h"

#include <QString>
#include <QStringList>

namespace zembrix {

// `name` without any of the characters \ / : * ? " < > | & # $ [ ].
QString SanitizeFileName(const QString& name);

// Writes the member `name` of `archive` to `folder` (with a trailing separator) and returns the
// file's path. The member is found first: a missing member (or a closed archive) writes nothing
// and gives the empty text. The file is named by the member's base name, sanitised, so no name
// reaches outside `folder`; it is written through a temporary file and a rename, replacing an
// older copy and never following a link planted in its place. A failed write gives the empty
// text and `problem`.
QString ExtractArchiveItem(const LocalArchive& archive, const QString& folder, const QString& name,
                           QString* problem = nullptr);

// The archives by kind: "DAT" datasheets, "CAT" catalogue pages, "OPINSTR" operating
// instructions. The member of the open archive of that kind, as `ExtractArchiveItem` writes it;
// empty for another kind, an archive not open, or a missing member.
QString ExtractArchiveDocument(const LocalArchives& archives, const QString& folder, const QString& kind,
                               const QString& name, QString* problem = nullptr);

// The catalogue members a row's catalogue name stands for: "X" gives "X.pdf"; "X; Y Z" gives
// "X.pdf" and the second piece without white space, "YZ.pdf". Empty for an empty name.
QStringList CatalogPdfMembers(const QString& catalogPdf);

} // namespace zembrix
