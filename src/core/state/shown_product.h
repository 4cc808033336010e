#pragma once
// The product the main window shows: the focused (and selected) row of the result list and the
// identifiers of the search fields (ident codes 1 and 2, the stroke). Every panel reads and
// moves it here; the result list shows its selection, the search panel its identifiers.
#include "core/catalogue/result_list_model.h"

#include <QItemSelectionModel>
#include <QList>
#include <QObject>
#include <QString>

namespace zembrix {

class ShownProduct : public QObject {
    Q_OBJECT
public:
    explicit ShownProduct(TProductListModel& model, QObject* parent = nullptr);

    // The selection of the result list; the list view shows it.
    QItemSelectionModel& Selection() { return selection_; }
    const QItemSelectionModel& Selection() const { return selection_; }
    TProductListModel& Model() const { return model_; }

    // The focused row, or nullptr.
    TProductNode* FocusedRow() const;
    // The selected rows in the order the list shows them, from the top down (an accessory row
    // below its article), whatever order they were selected in. Every command that acts on the
    // selection takes its rows from here.
    QList<TProductNode*> SelectedRowsInListOrder() const;
    // Their records, in the same order.
    QList<const TProductNodeData*> SelectedDataInListOrder() const;
    // How many rows are selected.
    qsizetype SelectedCount() const { return selection_.selectedRows().size(); }
    // The row whose details the detail panel shows (nullptr: it shows none); the focused row
    // until the panel has shown details. The commands of the shown product take this row: a
    // Ctrl-click moves the focus without showing the new row's details.
    TProductNode* ShownRow() const { return shownSet_ ? shownRow_ : FocusedRow(); }
    void SetShownRow(TProductNode* node) {
        shownRow_ = node;
        shownSet_ = true;
    }
    // The rows were replaced: the panel's row is gone with them.
    void ForgetShownRow() {
        shownRow_ = nullptr;
        shownSet_ = false;
    }
    // Makes a shown row the focused and only selected row; with `scroll` the list brings it
    // into its middle. False when the row is not shown.
    bool Select(TProductNode* node, bool scroll = true);
    // Focuses a shown row again without any further move (the list stays where it is).
    void Refocus(TProductNode* node);
    void ClearSelection();
    // Asks the list to bring a row into its middle.
    void RequestScroll(const QModelIndex& index) { Q_EMIT ScrollRequested(index); }

    const QString& EditID1() const { return editID1_; }
    const QString& EditID2() const { return editID2_; }
    const QString& EditX() const { return editX_; }
    void SetEditID1(const QString& text);
    void SetEditID2(const QString& text);
    void SetEditX(const QString& text);
    // Both ident codes from a type code: "A | B" gives ident code 1 "A" and 2 "B".
    void SetIdentCodesFromType(const QString& typeCode);

Q_SIGNALS:
    void FocusedRowChanged();
    void IdentifiersChanged();
    // The list is asked to scroll the row of `index` into its middle.
    void ScrollRequested(const QModelIndex& index);

private:
    TProductListModel& model_;
    QItemSelectionModel selection_;
    QString editID1_;
    QString editID2_;
    QString editX_;
    TProductNode* shownRow_ = nullptr;
    bool shownSet_ = false;
};

} // namespace zembrix
