/*
 * Supplies what the parts-list exports share: it builds links, collects datasheet values and
 * decides which additional information a line may show. BuildExportLink hands each link kind to
 * its builder. CollectQuickData empties a TQuickDataTable and fills it line by line; the table
 * gives every new feature name the next column, so its width is final only once all lines are
 * through. Lines count from 1 here, the table's columns from 0.
 */
#include "core/partslist/parts_list_export.h"

#include "core/catalogue/add_info.h"
#include "core/services/url_coding.h"

namespace zembrix {

QString PrepareTypeSearch(const TLinkContext& c, const QString& partNo, const QString& id1, const QString& id2,
                          const QString& stroke, bool isConfigurable) {
    const QString suffix = isConfigurable ? QStringLiteral("&autoShowConfigurator=true") : QString();
    const QString page = c.Language.WebBase + c.Language.LangPath + QStringLiteral("/a/") + UrlEncode(partNo) + u'/';
    // Each later test that holds replaces the link built before, so a stroke wins over both ident
    // codes. The campaign's text is `SuffixQuery` while the link has no parameters and `SuffixAmp`
    // after them.
    QString link = page + c.CampaignInfo.SuffixQuery;
    if (!id1.isEmpty())
        link = page + QStringLiteral("?identCode1=") + UrlEncode(id1) + suffix + c.CampaignInfo.SuffixAmp;
    if (!id2.isEmpty())
        link = page + QStringLiteral("?identCode1=") + UrlEncode(id1) + QStringLiteral("&identCode2=") + UrlEncode(id2) + suffix +
               c.CampaignInfo.SuffixAmp;
    if (!stroke.isEmpty())
        link = page + QStringLiteral("?identCode1=") + UrlEncode(id1) + c.CampaignInfo.SuffixAmp;
    return link;
}

QString BuildExportLink(const TPartsListExportContext& context, int kind, const TLinkProduct& line,
                        const QString& recordPartNo, bool hasRecord, bool outdated, const QString& langPath,
                        QString& shopBase) {
    // A copy, so that `langPath` holds for this link only and the shared context stays as it was.
    TLinkContext c = context.Links;
    c.Language.LangPath = langPath;
    TLinkProduct record = line;
    record.PartNo = recordPartNo;
    switch (TExportLinkKind(kind)) {
    case TExportLinkKind::Documentation:
        return BuildDocumentationLink(c, recordPartNo, outdated);
    case TExportLinkKind::SupportPortal:
        return BuildSupportPortalLink(c, recordPartNo, line.Id1, line.Id2);
    case TExportLinkKind::Datasheet:
        return BuildDatasheetLink(c, recordPartNo, outdated);
    case TExportLinkKind::Accessories:
        return BuildAccessoriesLink(c, recordPartNo);
    case TExportLinkKind::CAD:
        return BuildCADLink(c, line, false);
    case TExportLinkKind::Photo:
        return hasRecord ? BuildPhotoLink(c, line.PartNo) : QString();
    case TExportLinkKind::Symbol:
        return hasRecord ? BuildSymbolLink(c, line.PartNo) : QString();
    case TExportLinkKind::Drawing:
        return hasRecord ? BuildDrawingLink(c, line.PartNo) : QString();
    case TExportLinkKind::SpareParts:
        return BuildSparePartsLink(c, record);
    case TExportLinkKind::Basket:
        // The only kind that gets `shopBase`, so the calls for one list must share the same
        // variable.
        return BuildAdd2BasketLink(c, line, context.Shop, true, shopBase);
    case TExportLinkKind::Eplan:
        return BuildEplanLink(c, line.PartNo);
    case TExportLinkKind::RelDatasheet:
        return BuildRelDatasheetLink(c, recordPartNo, line.Id1, false);
    }
    return {};
}

void TQuickDataTable::Clear() {
    names_.clear();
    columnOf_.clear();
    values_.clear();
}

void TQuickDataTable::StoreQuickDataValue(int line, const QString& name, const QString& value) {
    auto it = columnOf_.constFind(name);
    int column = 0;
    if (it == columnOf_.constEnd()) {
        column = int(names_.size());
        names_.append(name);
        columnOf_.insert(name, column);
    } else {
        column = *it;
    }
    QStringList& row = values_[line];
    if (row.size() <= column)
        row.resize(column + 1);
    row[column] = value;
}

// A row reaches only to its last filled column; `value` gives an empty string beyond that.
QString TQuickDataTable::Value(int line, int column) const {
    const auto it = values_.constFind(line);
    return it == values_.constEnd() ? QString() : it->value(column);
}

void CollectQuickData(const PartsListContent& list, const std::function<bool(int line)>& include,
                      const std::function<QList<TQuickDatasheetRow>(const QString&)>& quickDatasheet,
                      TQuickDataTable& table) {
    // Emptied before the source is checked, so without one the table holds nothing of an earlier
    // list.
    table.Clear();
    if (!quickDatasheet)
        return;
    for (int n = 1; n <= list.lines.size(); ++n) {
        if (include && !include(n))
            continue;
        const QList<TQuickDatasheetRow> rows =
            quickDatasheet(list.lines[n - 1].Column(PartsListColumns::ColPartNo));
        for (int p = 0; p < rows.size() && p < QuickDatasheetPairCount; ++p)
            if (!rows[p].Name.isEmpty() && !rows[p].Value.isEmpty())
                table.StoreQuickDataValue(n, rows[p].Name, rows[p].Value);
    }
}

int AddInfoColumnOfId(int id) {
    using namespace PartsListColumns;
    if (id == ColAddInfo)
        return 1;
    if (id == ColAddInfo2)
        return 2;
    // Relies on the ids from ColAddInfo3 to ColAddInfo9 being consecutive: ColAddInfo5 gives 2 + 3
    // = 5.
    if (id >= ColAddInfo3 && id <= ColAddInfo9)
        return id - ColAddInfo3 + 3;
    return 0;
}

bool AddInfoAllowed(const TAddInfoTable* addInfo, int column, int line) {
    if (!addInfo || column < 1 || column > 9)
        return false;
    const TAddInfoColumn& c = addInfo->Columns[column - 1];
    return c.Shown && (c.OnClipboard || line <= 10);
}

} // namespace zembrix
