#pragma once
// The dealer link of a dealer edition: the dealer's own page for the shown product.
#include <QString>

namespace zembrix {

struct TDealerLinkInputs {
    QString PartNo;           // the shown product's part number (never a customer key)
    QString Stroke;           // the stroke field's text
    bool StrokeShown = false; // the stroke panel is shown: only then "%2" is filled
    QString TypeCode;         // the shown type code
};

// The template with "%1" as the part number, "%2" as the stroke (left as it stands while the
// stroke panel is hidden) and "%3" as the type code, each value percent-encoded. One pass over
// the template, case-sensitive: what a value brings in is never replaced again.
QString BuildDealerLink(const QString& linkTemplate, const TDealerLinkInputs& in);

} // namespace zembrix
