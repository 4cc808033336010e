#pragma once
// The quick datasheet of the shown product: its top features as rows of name and value (the
// values of one feature on lines of their own), the first five as label pairs on the photo
// panel; the product table export and the copy commands read the same rows.
#include "core/services/pdh_datasheet.h"

#include <QList>
#include <QString>

namespace zembrix {

struct TQuickDatasheetRow {
    QString Name;  // the feature's label
    QString Value; // the display texts of its values joined by CR LF
};

// The rows of a datasheet in feature order; none without a datasheet.
QList<TQuickDatasheetRow> QuickDatasheetRows(const TPdhDatasheet* datasheet);

// How many rows have a label pair on the photo panel.
inline constexpr int QuickDatasheetPairCount = 5;

// What a worker needs to ask the datasheet service on its own, away from the window: the
// service's address and key, the language and the user's number format; the unit table it
// starts with is the window's, and it keeps the ones it reads for itself.
struct TQuickDatasheetAsk {
    QString Url;
    QString Authorization;
    QString UserAgent;
    QString Language; // the service language
    NumberFormat Format;
    PdhUnitStore Units;
};

// The rows of a part number's datasheet asked through `transport` (none when the service has no
// datasheet for it); raises the service's failure.
QList<TQuickDatasheetRow> AskQuickDatasheetRows(TQuickDatasheetAsk& ask, HttpTransport& transport,
                                                const QString& partNo);

} // namespace zembrix
