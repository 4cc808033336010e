/*
 * Flattens a datasheet's features into name and value rows, either from a datasheet already at
 * hand or by asking the service for one first.
 */
#include "core/details/quick_datasheet.h"

namespace zembrix {

QList<TQuickDatasheetRow> QuickDatasheetRows(const TPdhDatasheet* datasheet) {
    QList<TQuickDatasheetRow> rows;
    if (!datasheet)
        return rows;
    for (int i = 0; i < datasheet->GetFeatureCount(); ++i) {
        const TPdhDatasheetFeature& feature = datasheet->GetFeature(i);
        QStringList values;
        for (int v = 0; v < feature.GetValueCount(); ++v)
            values.append(feature.GetValue(v).Text);
        // A feature without values still gives a row, with an empty value.
        rows.append({feature.Label, values.join(QStringLiteral("\r\n"))});
    }
    return rows;
}

QList<TQuickDatasheetRow> AskQuickDatasheetRows(TQuickDatasheetAsk& ask, HttpTransport& transport,
                                                const QString& partNo) {
    const PdhConnection connection{transport, ask.Url, ask.Authorization, ask.UserAgent, ask.Units, ask.Format};
    // The fetched datasheet lives only until this statement ends, so the rows are built within it.
    return QuickDatasheetRows(GetTopFeatureDatasheet(connection, partNo, ask.Language).get());
}

} // namespace zembrix
