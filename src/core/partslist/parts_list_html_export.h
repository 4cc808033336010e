#pragma once
// "Copy all items": the current parts list as an HTML table and a TAB text with the same cells,
// as the export options choose them, with the subject of a mail made of it.
#include "core/partslist/parts_list_export.h"

#include <QByteArray>
#include <QString>

namespace zembrix {

struct TPartsListHtmlExport {
    QByteArray Html; // UTF-8
    QString Text;    // one line per row, fields ended by TAB, lines by CR LF
    QString Subject; // the number of selected lines, or the list's name
};

// `selected[j]` says whether line j is selected (read only with `SelItemsOnly`). Raises what the
// quick datasheet raises; nothing is returned then.
TPartsListHtmlExport ExportItemsAsHtml(const PartsListContent& list, const QList<bool>& selected,
                                       const QString& tabName, const TExportOptions& options,
                                       const TPartsListExportContext& context);

// The address of an icon on the file server.
QString ExportIconAddress(const TLinkContext& c, const QString& icon);

} // namespace zembrix
