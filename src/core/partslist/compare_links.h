#pragma once
// The parts-list window's comparisons of selected lines: the web shop's product comparison,
// the spare-parts catalogue's comparison of two configured products, the CAD comparison of two
// products, and the part-number list handed to the EPLAN data-portal program. Lines are the
// current list's in list order; `selected` holds one flag per line.
#include "core/details/link_builders.h"
#include "core/partslist/parts_list_line.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zembrix {

// The message a product comparison without a qualifying line shows.
QString NoCompareSelectionText(); // "Please select multiple lines with CTRL click or SHIFT click."
QString NoCompareSelectionCaption(); // "Hint"

// The part numbers of the selected lines whose "PartNo" reads as a 32-bit integer, in list
// order; with `requireType` only lines whose "Type" is not empty.
QStringList QualifyingPartNos(const QList<PartsListLine>& lines, const QList<bool>& selected, bool requireType);

// The product comparison's part numbers joined by ",".
QString GetSelectedPartNos(const QList<PartsListLine>& lines, const QList<bool>& selected);

// The web shop's comparison of the part numbers (empty for none).
QString BuildProductCompareLink(const TLinkContext& c, const QStringList& partNos);

// The spare-parts comparison of two configured products: the first selected line is the
// target product (A), the last other selected line the original (B).
struct TSparePartsCompare {
    QString Link;
    // The text sent beside the link: an empty first line, then target and original with their
    // ident codes, one per line (the clipboard's HTML turns the line breaks into "<br>").
    QString Caption;
    // Why nothing could be built (empty when built): link and caption are then empty.
    QString Problem;
    bool Built() const { return Problem.isEmpty(); }
};
// `targetCaption` names A (program string 221), `originalCaption` B (program string 222). The
// ident codes go percent-encoded into the link and as they are into the caption. Fewer than
// two selected lines build nothing.
TSparePartsCompare BuildSparePartsCompareLink(const TLinkContext& c, const QList<PartsListLine>& lines,
                                              const QList<bool>& selected, const QString& targetCaption,
                                              const QString& originalCaption);

// The "PartNo" of every line, each followed by ";" (selection ignored); empty for no line.
QString EplanPartsList(const QList<PartsListLine>& lines);

// What the CAD comparison of the selected lines does.
struct TListCadCompare {
    enum class Step { Nothing, ConfigurableHint, Compare };
    Step Action = Step::Nothing;
    QString PartNo1; // the first qualifying line
    QString PartNo2; // the last other qualifying line
    bool StrokeHint = false; // one of them is a product with a stroke: the stroke hint first
};
// Qualifying lines as for the product comparison, "Type" not needed; `kindOf` gives the
// catalogue kind letter of a part number. Fewer than two: nothing; a configurable product
// ("F"): the hint and no comparison.
TListCadCompare PlanListCadCompare(const QList<PartsListLine>& lines, const QList<bool>& selected,
                                   const std::function<QString(const QString&)>& kindOf);

} // namespace zembrix
