#pragma once
// TPartsListEditForm: the line dialog of the parts-list window. Quantity, part number, type,
// designation, both ident codes and the remark of one line; "<" and ">" step to the
// neighbouring lines, the two fetch buttons refill the line from the catalogue, and "Configure
// again" runs the configurator for the product the main window shows. The dialog only holds
// the texts; the parts-list window reads and writes the line.
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zembrix {

class TPartsListEditForm : public QDialog {
    Q_OBJECT
public:
    // The edits in tab order.
    enum Edit { EditNo, EditPTN, EditTYP, EditDES, EditID1, EditID2, EditRemarks, EditCount };

    explicit TPartsListEditForm(QWidget* parent = nullptr);

    QLineEdit* LineEdit(Edit edit) const { return edits_[edit]; }
    QString Text(Edit edit) const;
    void SetText(Edit edit, const QString& text);
    // The edit that takes the focus for a column of the line (the table of double-clicked
    // columns); the part-number edit for any other column or none.
    static Edit EditOfColumn(int column);
    // Gives the edit the focus with all its text selected.
    void FocusEdit(Edit edit);
    // The fetch buttons wait until their edit changes.
    void DisableFetchButtons();
    void SetConfigureAgainVisible(bool visible);
    // The caption of an edit's label.
    void SetLabelCaption(Edit edit, const QString& caption);

Q_SIGNALS:
    void ButtonLeftClicked();
    void ButtonEditNextItemClicked();
    void GetDataForPartNoClicked();
    void GetDataForTypeClicked();
    void ConfigureAgainClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Return on a focused button presses it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::array<QLineEdit*, EditCount> edits_{};
    std::array<QLabel*, EditCount> labels_{};
    QToolButton* btnGetDataForPartNo_ = nullptr;
    QToolButton* btnGetDataForType_ = nullptr;
    QToolButton* btnConfigureAgain_ = nullptr;
};

} // namespace zembrix
