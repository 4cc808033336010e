// The parts-list window's line dialog: opening it on the selected line, storing it back,
// stepping to the neighbouring lines, the fetch by part number or type and "Configure again".
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "core/partslist/parts_list_ordering.h"
#include "gui/controls/error_report.h"
#include "gui/partslist/lines_from_results.h"
#include "gui/partslist/parts_list_edit_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"

#include <QLineEdit>
#include <limits>

namespace zembrix {

namespace PLC = PartsListColumns;
using E = TPartsListEditForm;

namespace {

// The dialog's edits and the line columns they show.
constexpr std::pair<E::Edit, PartsListColumn> EditColumns[] = {
    {E::EditNo, PLC::ColQuantity}, {E::EditPTN, PLC::ColPartNo}, {E::EditTYP, PLC::ColType},
    {E::EditDES, PLC::ColDesignation}, {E::EditID1, PLC::ColID1}, {E::EditID2, PLC::ColID2},
    {E::EditRemarks, PLC::ColRemarks}};

QString LineTitle(const PartsListLine& line) {
    return line.Column(PLC::ColPartNo) + u' ' + line.Column(PLC::ColType) + u' ' +
           line.Column(PLC::ColDesignation);
}

} // namespace

void TPartListForm::BuildEditForm() {
    editForm_ = new TPartsListEditForm(this);
    connect(editForm_, &TPartsListEditForm::ButtonLeftClicked, this, &TPartListForm::ButtonLeftClick);
    connect(editForm_, &TPartsListEditForm::ButtonEditNextItemClicked, this,
            &TPartListForm::ButtonEditNextItemClick);
    connect(editForm_, &TPartsListEditForm::GetDataForPartNoClicked, this,
            [this] { FillItemFromProduct(editForm_->Text(E::EditPTN)); });
    connect(editForm_, &TPartsListEditForm::GetDataForTypeClicked, this,
            [this] { FillItemFromProduct(editForm_->Text(E::EditTYP)); });
    connect(editForm_, &TPartsListEditForm::ConfigureAgainClicked, this, &TPartListForm::BtnConfigureAgainClick);
}

// The selected line into the edits, the fetch buttons waiting, the column's edit focused.
void TPartListForm::FillEditForm() {
    const PartsListLine& line = CurrentList().lines[CurrentView()->FirstSelected()];
    editForm_->SetConfigureAgainVisible(state_.Details.Controls.BtnConfigure.Visible &&
                                        bool(state_.Hooks.PartsList.ConfigureAgain));
    for (const auto& [edit, column] : EditColumns)
        editForm_->SetText(edit, line.Column(column));
    editForm_->DisableFetchButtons();
    editForm_->FocusEdit(TPartsListEditForm::EditOfColumn(FEditColumn));
}

void TPartListForm::ListViewDblClick(int column) {
    if (RefusedWhileRunning())
        return;
    TListView* view = CurrentView();
    if (view->SelectedCount() == 0)
        return;
    FEditColumn = column;
    const int row = view->FirstSelected();
    // Integrated in the main window, the lists get room enough to stay visible beside the
    // dialog, which opens at the room's corner; otherwise it is centred on the main window.
    std::optional<QRect> room;
    if (state_.Hooks.PartsList.IntegratedRoomAtLeast)
        room = state_.Hooks.PartsList.IntegratedRoomAtLeast(300);
    FillEditForm();
    const PartsListLine& line = CurrentList().lines[row];
    editForm_->setWindowTitle(u'#' + QString::number(row + 1) + QStringLiteral("# ") + LineTitle(line));
    editForm_->resize(532, 211);
    if (room) {
        editForm_->move(room->topLeft() + QPoint(20, 20));
    } else if (const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
        editForm_->move(main->frameGeometry().center() - editForm_->rect().center());
    }
    // A quantity refused keeps the dialog open on the line.
    while (editForm_->exec() == QDialog::Accepted && !StoreEditedItem()) {
    }
    FEditColumn = -1;
}

bool TPartListForm::StoreEditedItem() {
    if (RefusedWhileRunning())
        return true;
    TListView* view = CurrentView();
    const int row = view->FirstSelected();
    if (row < 0)
        return true;
    // The quantity goes into order files and exports: a whole number above 0, as typed.
    const QString quantity = editForm_->Text(E::EditNo);
    const std::optional<qint32> n = PartsListInteger(quantity);
    if (!n || *n <= 0) {
        ReportWarning(editForm_, editForm_->windowTitle(),
                      QStringLiteral("\"%1\" is no quantity: please give a whole number from 1 to %2.")
                          .arg(quantity)
                          .arg(std::numeric_limits<qint32>::max()));
        editForm_->FocusEdit(E::EditNo);
        return false;
    }
    PartsListLine& line = CurrentList().lines[row];
    for (const auto& [edit, column] : EditColumns)
        line.Column(column) = editForm_->Text(edit);
    ShowLine(CurrentListNumber(), row);
    return true;
}

void TPartListForm::ShowLine(int listNumber, int row) {
    PartsListModel* model = models_[listNumber - 1];
    Q_EMIT model->dataChanged(model->index(row, 0), model->index(row, PartsListColumnCount - 1));
}

void TPartListForm::EditNeighbourItem(bool next) {
    if (RefusedWhileRunning())
        return;
    if (!StoreEditedItem())
        return;
    TListView* view = CurrentView();
    const int row = view->FirstSelected();
    if (row < 0)
        return;
    const int target = next ? row + 1 : row - 1;
    if (target < 0 || target >= CurrentList().lines.size())
        return;
    // The step selects the line as a click would: the main window shows its product.
    view->SelectOnly(target);
    FillEditForm();
    editForm_->setWindowTitle(LineTitle(CurrentList().lines[target]));
}

void TPartListForm::ButtonLeftClick() {
    if (CurrentView()->FirstSelected() > 0)
        EditNeighbourItem(false);
}

void TPartListForm::ButtonEditNextItemClick() {
    const int row = CurrentView()->FirstSelected();
    if (row >= 0 && row < CurrentList().lines.size() - 1)
        EditNeighbourItem(true);
}

void TPartListForm::FillItemFromProduct(const QString& text) {
    if (RefusedWhileRunning())
        return;
    const int row = CurrentView()->FirstSelected();
    if (row < 0 || !shown_)
        return;
    const std::optional<PartsListLine> refilled = RefilledLine(state_, *shown_, CurrentList().lines[row], text);
    if (!refilled) {
        for (E::Edit edit : {E::EditPTN, E::EditTYP, E::EditDES, E::EditID1, E::EditID2})
            editForm_->SetText(edit, QString());
        return;
    }
    // The line changes now; closing the dialog without OK keeps the change.
    CurrentList().lines[row] = *refilled;
    ShowLine(CurrentListNumber(), row);
    editForm_->SetText(E::EditPTN, refilled->Column(PLC::ColPartNo));
    editForm_->SetText(E::EditTYP, refilled->Column(PLC::ColType));
    editForm_->SetText(E::EditDES, refilled->Column(PLC::ColDesignation));
    editForm_->SetText(E::EditID1, refilled->Column(PLC::ColID1));
    editForm_->SetText(E::EditID2, QString());
}

void TPartListForm::BtnConfigureAgainClick() {
    if (!state_.Hooks.PartsList.ConfigureAgain || !shown_)
        return;
    state_.Hooks.PartsList.ConfigureAgain();
    // The configured product as the main window shows it now; the line takes it only at OK.
    editForm_->SetText(E::EditID1, shown_->EditID1());
    editForm_->SetText(E::EditID2, shown_->EditID2());
    editForm_->SetText(E::EditPTN, state_.Details.LabelPartNo);
    editForm_->SetText(E::EditTYP, state_.Details.LabelTypeCode);
}

} // namespace zembrix
