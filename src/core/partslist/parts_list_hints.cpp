/*
 * Composes the hint texts by plain concatenation and keeps no state. SelectedRowsHint makes the
 * row list that PartsListButtonHint receives as `Selected`, and HintTriple the product and line
 * texts placed between the words.
 */
#include "core/partslist/parts_list_hints.h"

namespace zembrix {

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

QString HintTriple(const QString& a, const QString& b, const QString& c) {
    return a + QStringLiteral("  ") + b + QStringLiteral("  ") + c;
}

QString SelectedRowsHint(const QList<TSelectedRowText>& rows) {
    QString text;
    int counted = 0;
    for (const TSelectedRowText& row : rows) {
        if (!row.IsGroupRow)
            text += CrLf + row.PartNo + QStringLiteral("  ") + row.TypeCode + row.Designation;
        // Group rows count as well, and the row that reaches 21 is still listed before the dots:
        // 21 plain rows give 21 lines and "...", even when no row follows.
        if (++counted == 21) {
            text += CrLf + QStringLiteral("...");
            break;
        }
    }
    return text;
}

QString PartsListButtonHint(TPartsListButton button, const TPartsListHintWords& words,
                            const TPartsListHintInputs& in) {
    const QString target = QStringLiteral(" >") + in.TabName + u'<';
    const QString inList = CrLf + CrLf + words.InPartsList + target;
    switch (button) {
    case TPartsListButton::AddToPartsList:
        return words.AddToPartsList + target + CrLf + CrLf + in.Product;
    case TPartsListButton::AddToPartsListMulti:
        return words.AddToPartsList + target + in.Selected;
    case TPartsListButton::Exchange:
        return words.Replace + CrLf + in.Line + CrLf + words.With + CrLf + in.Product + inList;
    case TPartsListButton::InsertAfter:
        return words.Insert + CrLf + in.Product + CrLf + words.After + CrLf + in.Line + inList;
    case TPartsListButton::InsertBefore:
        return words.Insert + CrLf + in.Product + CrLf + words.Above + CrLf + in.Line + inList;
    case TPartsListButton::InsertAfterMulti:
    case TPartsListButton::InsertBeforeMulti:
        // `Selected` begins with its own CR LF, so none is added before it below. It is also empty
        // when fewer than 21 rows are selected and all are group rows; no hint is given then
        // either.
        if (in.Selected.isEmpty())
            return {};
        return words.Insert + in.Selected + CrLf +
               (button == TPartsListButton::InsertAfterMulti ? words.After : words.Above) + CrLf + in.Line +
               inList;
    }
    return {};
}

} // namespace zembrix
