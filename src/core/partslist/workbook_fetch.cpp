/*
 * Fetches pictures and datasheet rows for one export, remembering pictures up to a byte limit and
 * the last line's rows for display at the end.
 */
#include "core/partslist/workbook_fetch.h"

#include "core/services/graphql_request.h"

namespace zembrix {

QByteArray TExportPictureMemo::Picture(const PictureChoice& choice,
                                       const std::function<QByteArray()>& fetch) {
    const QString key = QString::number(int(choice.Origin)) + u'|' + choice.Path;
    if (const auto it = pictures_.constFind(key); it != pictures_.constEnd())
        return *it;
    QByteArray picture = fetch();
    // A picture that would pass the limit is returned but not kept, so its next use fetches again;
    // an empty one always fits and is kept.
    if (bytes_ + picture.size() <= LimitBytes) {
        bytes_ += picture.size();
        pictures_.insert(key, picture);
    }
    return picture;
}

TExportDatasheets::TExportDatasheets(const TExportDatasheetSource& source, TExportFetchGate& gate, bool wanted)
    : source_(source), gate_(gate) {
    if (wanted && source_.Ask)
        ask_ = source_.Ask();
}

QList<TQuickDatasheetRow> TExportDatasheets::RowsOf(const QString& partNo) {
    ++asked_;
    // A line ending here is counted but leaves the earlier rows in last_.
    if (gate_.Cancelled() || !ask_ || !ArticleIdNumber(partNo))
        return {};
    last_.emplace(); // a failing line leaves none shown, as the main window's fetch does
    last_ = AskQuickDatasheetRows(*ask_, web_, partNo);
    return *last_;
}

void TExportDatasheets::ShowLast() const {
    if (last_ && source_.Show)
        source_.Show(*last_);
}

} // namespace zembrix
