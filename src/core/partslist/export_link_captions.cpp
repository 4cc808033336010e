/*
 * Builds the link captions in two layers: the plain text of each kind, then the column heading
 * derived from it.
 */
#include "core/partslist/export_link_captions.h"

#include "core/settings/main_captions.h"

namespace zembrix {

TExportLinkCaptions ExportLinkCaptions(const MainCaptions& m) {
    // Fills in for an empty caption, so a missing translation never leaves a column without a
    // heading.
    auto orDefault = [](const QString& text, const char* fallback) {
        return text.isEmpty() ? QString::fromUtf8(fallback) : text;
    };
    TExportLinkCaptions c;
    c.Photo = orDefault(m.Text(QStringLiteral("LabelPhoto")), "Photo");
    c.Drawing = orDefault(m.Text(QStringLiteral("LabelDrawing")), "Drawing");
    c.Symbol = orDefault(m.Text(QStringLiteral("LabelSymbol")), "Symbol");
    // The entries are found by position and must follow the order of TExportLinkKind.
    c.Display = {orDefault(m.DocumentationCaption, "Documentation"), orDefault(m.ManualCaption, "Manual"),
                 orDefault(m.DatasheetCaption, "Datasheet"),         orDefault(m.AccessoriesCaption, "Accessories"),
                 orDefault(m.CadCaption, "CAD"),                     c.Photo,
                 c.Symbol,                                           c.Drawing,
                 orDefault(m.SparePartsCaption, "Spare parts"),      orDefault(m.BasketCaption, "Add to Online Basket"),
                 QStringLiteral("EPLAN"),                            orDefault(m.RelDatasheetCaption, "Reliability datasheet")};
    for (int k = 0; k < ExportLinkKindCount; ++k)
        c.Captions[k] = HasLanguageLinks(k) ? c.Display[k] + u'*' : c.Display[k];
    // These two replace what the loop wrote, so they must come after it. Neither kind has language
    // links, so no star is lost: "CAD" becomes "CAD/Eplan".
    c.Captions[int(TExportLinkKind::CAD)] = c.Display[int(TExportLinkKind::CAD)] + QStringLiteral("/Eplan");
    c.Captions[int(TExportLinkKind::Eplan)] = QStringLiteral("EPLAN Data Portal");
    return c;
}

} // namespace zembrix
