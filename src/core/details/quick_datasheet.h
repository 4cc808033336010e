#pragma once
// The quick datasheet of the shown product: its top features as rows of name and value (the
// values of one feature on lines of their own), the first five as label pairs on the photo
// panel; the product table export and the copy commands read the same rows.
#include "core/services/pdh_datasheet.h"

#include <QList>
#include <QString>
#include <memory>

namespace zembrix {

struct TQuickDatasheetRow {
    QString Name;  // the feature's label
    QString Value; // the display texts of its values joined by CR LF
};

// The rows of a datasheet in feature order; none without a datasheet.
QList<TQuickDatasheetRow> QuickDatasheetRows(const TPdhDatasheet* datasheet);

// How many rows have a label pair on the photo panel.
inline constexpr int QuickDatasheetPairCount = 5;

// The current datasheet, replaced by every fetch.
class TQuickDatasheet {
public:
    // Fetches the top features of the part number in the service language. The previous
    // datasheet is let go first, so a failing fetch leaves none (and raises).
    void LoadPimDatasheet(const PdhConnection& connection, const QString& partNo, const QString& language);
    const TPdhDatasheet* Current() const { return current_.get(); }
    QList<TQuickDatasheetRow> Rows() const { return QuickDatasheetRows(current_.get()); }
    void Clear() { current_.reset(); }

private:
    std::unique_ptr<TPdhDatasheet> current_;
};

} // namespace zembrix
