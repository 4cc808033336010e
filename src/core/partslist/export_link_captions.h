#pragma once
// The captions of the exports' picture and link columns in the language shown, taken from the
// main window's captions with the English ones where a language lacks them. The export dialog
// lists them and the HTML and workbook exports head their columns with them.
#include "core/partslist/export_options.h"

#include <QString>
#include <array>

namespace zembrix {

class MainCaptions;

struct TExportLinkCaptions {
    QString Photo, Drawing, Symbol;
    // Each link kind's own text (by TExportLinkKind).
    std::array<QString, ExportLinkKindCount> Display;
    // The column captions: a star marks the kinds that come in the extra languages, the CAD
    // column also names the data portal's, and the data portal's own names the portal.
    std::array<QString, ExportLinkKindCount> Captions;
};

TExportLinkCaptions ExportLinkCaptions(const MainCaptions& captions);

} // namespace zembrix
