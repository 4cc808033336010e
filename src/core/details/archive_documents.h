#pragma once
// Documents taken from the local archives: datasheet, catalogue and instruction PDFs written to
// the user's documents folder, where the desktop opens them.
#include "core/details/local_archives.h"

#include <QString>
#include <QStringList>
#include <functional>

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

// The path a downloaded document asset is saved to in `folder` (with a trailing separator). The
// service's file name is cut to its base name and sanitised, so it never leaves the folder; an
// empty result takes the part number; ".pdf" is appended unless the name ends with it (so no
// executable name is ever written); a name already `taken` gets " (1)", " (2)", … before its
// extension. `taken` is QFileInfo::exists unless a test gives another.
QString AssetDownloadPath(const QString& folder, const QString& assetFileName, const QString& partNo,
                          const std::function<bool(const QString&)>& taken = {});

// The name the save dialog proposes for a datasheet: part number, the second text (ident code 1,
// or the type code for the reliability datasheet), the description and the first two letters of
// the site locale in upper case, separated by blanks and sanitised; ".html" for the page of a
// phased-out product, ".pdf" otherwise.
QString ProposedDatasheetName(const QString& partNo, const QString& secondText, const QString& description,
                              const QString& siteLocale, bool html);

} // namespace zembrix
