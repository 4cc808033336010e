#pragma once
// The hints of the main window's add, insert and replace buttons: what would go where. They are
// composed when the hint is about to show, from the shown product, the selected result rows,
// the current list's selected line and its name.
#include <QList>
#include <QString>

namespace zembrix {

// The buttons whose hints are composed.
enum class TPartsListButton {
    AddToPartsList,        // `BtnAddToPartsList`
    AddToPartsListMulti,   // `BtnAddToPartsListMulti`
    Exchange,              // `BtnExchangeInPartslist`
    InsertAfter,           // `BtnInsertAfterInPartslist`
    InsertBefore,          // `BtnInsertBeforeInPartslist`
    InsertAfterMulti,      // `BtnInsertAfterInPartslistMulti`
    InsertBeforeMulti,     // `BtnInsertBeforeInPartslistMulti`
};

// The words of the language shown.
struct TPartsListHintWords {
    QString AddToPartsList = QStringLiteral("Add to Parts List");
    QString Insert = QStringLiteral("Insert");
    QString Replace = QStringLiteral("Replace");
    QString With = QStringLiteral("with");
    QString After = QStringLiteral("after");
    QString Above = QStringLiteral("above");
    QString InPartsList = QStringLiteral("in parts list");
};

// One selected result row as the multi-selection hints list it.
struct TSelectedRowText {
    bool IsGroupRow = false;
    QString PartNo, TypeCode, Designation;
};

struct TPartsListHintInputs {
    QString TabName;  // the current list's name
    QString Product;  // "P": part number, ident code 1 and designation of the shown product
    QString Line;     // "L": the same of the current list's selected line
    QString Selected; // "S": SelectedRowsHint of the selected rows
};

// Three texts joined by two blanks (the "P" and "L" parts of the hints).
QString HintTriple(const QString& a, const QString& b, const QString& c);

// The selected rows, one per line, each line starting with CR LF; group rows count but add
// no text; after the 21st counted row "..." ends the list.
QString SelectedRowsHint(const QList<TSelectedRowText>& rows);

// The hint of `button`; empty for a multi-insert button while no row is selected (no hint).
QString PartsListButtonHint(TPartsListButton button, const TPartsListHintWords& words,
                            const TPartsListHintInputs& inputs);

} // namespace zembrix
