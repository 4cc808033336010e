/*
 * Pure functions that turn one row record plus the shared list state into a cell's background,
 * text colour and text, and that condense a selection into tab-separated lines. The row tests are
 * layered, so their order decides which colour a row gets when several apply. CellBackground
 * computes the row-wide colour first, then hands the colour-code column to ColourCode or lets an
 * additional-info highlight override it. The zoom helpers at the end are integer arithmetic with
 * no state of their own.
 */
#include "core/catalogue/result_list_rules.h"

namespace zembrix {

// The lowest byte is red, so 0x0080FF gives red 255, green 128, blue 0.
QColor ColorFromBgr(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

namespace {

// Without customer keys in the state, no row counts as marked.
bool MarkedByKey(const TProductNodeData& row, const TResultListState& state) {
    return state.CustomerKeys && state.CustomerKeys->RowMarkedByKey(row);
}

// The additional-product group colour of a kind "A" row; invalid outside the ten groups.
QColor GroupColour(const TProductNodeData& row, const std::array<QColor, 10>& colours) {
    const int group = AdditionalGroupIndex(row.TreeIds[0]);
    return group < 0 ? QColor() : colours[size_t(group)];
}

// The first match wins here, whereas in CellBackground the last one does: a row of kind "O" with
// status "A" gets CodeOutdated here but the CoreRange background there.
QColor ColourCode(const TProductNodeData& row, bool markedByKey, const TResultListState& state) {
    if (row.Kind == u"A") {
        const QColor group = GroupColour(row, state.AddProductGroupBackColors);
        if (group.isValid())
            return group;
    }
    if (row.Kind == u"O")
        return ColorFromBgr(ResultColours::CodeOutdated);
    if (row.Kind == u"F")
        return ColorFromBgr(ResultColours::CodeConfigurable);
    if (row.Kind == u"X")
        return ColorFromBgr(ResultColours::CodeStroke);
    // With no valid small key colour, a "T" row falls through to the status and group tests below.
    if (row.Kind == u"T" && state.CustKeySmallColour.isValid())
        return state.CustKeySmallColour;
    if (row.Status == u"A")
        return ColorFromBgr(ResultColours::CodeCoreRange);
    if (row.IsGroupRow)
        return ColorFromBgr(ResultColours::CodeGroupRow);
    if (markedByKey && state.CustKeySmallColour.isValid())
        return state.CustKeySmallColour;
    return ColorFromBgr(ResultColours::CodeCatalogue);
}

} // namespace

// Each later test overwrites the earlier ones, so reordering them changes the colour of rows that
// meet several.
QColor CellBackground(const TProductNodeData& row, int column, const TResultListState& state) {
    QColor colour = Qt::white;
    if (row.Kind == u"O")
        colour = ColorFromBgr(ResultColours::Outdated);
    if (row.Kind == u"F")
        colour = ColorFromBgr(ResultColours::Configurable);
    if (row.Kind == u"X")
        colour = ColorFromBgr(ResultColours::Stroke);
    if (row.Status == u"A")
        colour = ColorFromBgr(ResultColours::CoreRange);

    const bool markedByKey = MarkedByKey(row, state);
    if (markedByKey && state.CustKeyColour.isValid())
        colour = state.CustKeyColour;

    if (row.Kind == u"A") {
        const QColor group = GroupColour(row, row.GroupId.isEmpty() ? state.AddProductGroupFontColors
                                                                    : state.AddProductGroupBackColors);
        if (group.isValid())
            colour = group;
    }
    if (row.IsGroupRow)
        colour = ColorFromBgr(ResultColours::GroupRow);

    if (column == ColColourCode)
        return ColourCode(row, markedByKey, state);

    // The highlight replaces even the group-row colour, but only where the row's value differs
    // from the column's EmptyValue.
    if (column >= ColAddInfo1 && column < ColAddInfo1 + 9 && state.AddInfo) {
        const TAddInfoColumn& info = state.AddInfo->Columns[size_t(column - ColAddInfo1)];
        if (info.Color != ResultColours::NoHighlight &&
            row.AddInfo[size_t(column - ColAddInfo1)] != info.EmptyValue)
            colour = ColorFromBgr(info.Color);
    }
    return colour;
}

// Returns an invalid QColor when no rule applies.
QColor CellTextColour(const TProductNodeData& row, int column, const TResultListState& state) {
    if (row.IsGroupRow)
        return ColorFromBgr(ResultColours::CodeCoreRange);
    if (column == ColType && state.AddInfo && state.AddInfo->AlternativesInAddInfo4) {
        const TAddInfoColumn& info = state.AddInfo->Columns[3];
        if (info.Shown && row.AddInfo[3] != info.EmptyValue)
            return ColorFromBgr(ResultColours::Alternatives);
    }
    return {};
}

QString CellText(const TProductNodeData& row, int column, const TResultListState& state) {
    switch (column) {
    case ColType:
        return row.TypeCode;
    case ColPartNo:
        return GetDisplayPartNo(row, state.AddProductGroupCaptions, state.CustomerKeys);
    case ColDesignation:
        return row.Designation;
    case ColPackingUnit:
        return row.PackingUnit;
    default:
        // Group rows stay blank in the nine additional-info columns.
        if (column >= ColAddInfo1 && column < ColAddInfo1 + 9)
            return row.IsGroupRow ? QString() : row.AddInfo[size_t(column - ColAddInfo1)];
        return {};
    }
}

TSelectionSummary SummarizeSelection(const std::vector<const TProductNodeData*>& selected,
                                     const TAddInfoTable* addInfo) {
    TSelectionSummary summary;
    for (const TProductNodeData* row : selected) {
        if (!row || row->IsGroupRow)
            continue;
        ++summary.Count;
        // Counting goes on after the lines stop: 25 usable rows give Count 25, 19 row lines and
        // one "...".
        if (summary.Count > 20)
            continue;
        if (summary.Count == 20) {
            summary.Lines.append(QStringLiteral("..."));
            continue;
        }
        QString line = row->TypeCode + u'\t' + row->PartNo + u'\t' + row->Designation;
        for (int n = 0; n < 4; ++n)
            if (addInfo && addInfo->Columns[size_t(n)].OnClipboard)
                line += u'\t' + row->AddInfo[size_t(n)];
        summary.Lines.append(line);
    }
    return summary;
}

// Nine eighths of the text height, with halves rounded to even: 20 (22.5) gives 22, 28 (31.5)
// gives 32.
int ZoomRowHeight(int textHeight) {
    const int eighth = textHeight / 8;
    const int rest = textHeight % 8;
    const bool up = rest > 4 || (rest == 4 && (textHeight + eighth) % 2 == 1); // halves to even
    return textHeight + eighth + (up ? 1 : 0);
}

// A previous position of 0 yields no widening; otherwise each step is worth 9, so 12 to 14 gives
// 18 and 14 to 12 gives -18.
int ZoomWidening(int previous, int position) {
    return previous == 0 ? 0 : (position - previous) * 9;
}

QString ZoomLabelText(int position) {
    // Position 12 is 100%. Multiplying before the truncating division keeps the steps between: 13
    // gives 108%.
    return QString::number(position * 100 / 12) + u'%';
}

} // namespace zembrix
