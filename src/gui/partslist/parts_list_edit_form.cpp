/*
 * Builds a small form of labelled line edits and hands its texts and button presses to whoever
 * opened it. The constructor creates the edits and labels from parallel tables indexed by Edit,
 * lays them out in a grid and forwards the clicks as signals, so the code behind each button lives
 * with the receiver. The two fetch buttons carry state between calls: typing enables one,
 * DisableFetchButtons greys both. Return is handled in two stages, first by the event filter on
 * the edits, then by keyPressEvent for the rest of the dialog.
 */
#include "gui/partslist/parts_list_edit_form.h"

#include "core/partslist/parts_list_line.h"
#include "gui/controls/focused_button_keys.h"
#include "gui/controls/screen_fitting.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zembrix {

namespace {

// The parent owns the button. The name must be Latin-1, while the text is a QString because the
// symbols used here lie outside Latin-1.
QToolButton* SmallButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TPartsListEditForm::TPartsListEditForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PartsListEditForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont f = font();
    f.setFamily(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);

    // The three tables are indexed by Edit, so a new or moved enum value needs its entry at the
    // same place in each of them.
    static constexpr const char* editNames[EditCount] = {"EditTableLineNo",  "EditTableLinePTN",
                                                         "EditTableLineTYP", "EditTableLineDES",
                                                         "EditTableLineID1", "EditTableLineID2",
                                                         "EditRemarks"};
    // The null entry leaves labels_[EditNo] null: the quantity has no label, only the "x" after
    // it.
    static constexpr const char* labelNames[EditCount] = {nullptr,        "LabelEditPTN", "LabelEditTYP",
                                                          "LabelEditDES", "LabelEditID1", "LabelEditID2",
                                                          "LabelEdiRemarks"};
    static constexpr const char* labelTexts[EditCount] = {nullptr, "PartNo", "Type", "Designation",
                                                          "ID1",   "ID2",    "Remarks"};
    // The fields stand in an area that scrolls where the screen has no room for them.
    auto* grid = new QGridLayout(ScreenFittingContents(this, DialogSizing::Resizable));
    for (int e = 0; e < EditCount; ++e) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(editNames[e]));
        // The filter sees Return before the edit does; otherwise the edit would pass the key on to
        // the dialog.
        edit->installEventFilter(this);
        edits_[e] = edit;
        if (labelNames[e]) {
            labels_[e] = new QLabel(QString::fromLatin1(labelTexts[e]), this);
            labels_[e]->setObjectName(QString::fromLatin1(labelNames[e]));
        }
    }
    // Quantity "x" part number on the first row, then one row per field.
    auto* quantityRow = new QHBoxLayout;
    edits_[EditNo]->setMaximumWidth(70);
    quantityRow->addWidget(edits_[EditNo]);
    quantityRow->addWidget(new QLabel(QStringLiteral("x"), this));
    quantityRow->addWidget(edits_[EditPTN], 1);
    grid->addWidget(labels_[EditPTN], 0, 0);
    grid->addLayout(quantityRow, 0, 1);
    btnGetDataForPartNo_ = SmallButton(this, "BtnGetDataForPartNo", QStringLiteral("↻"),
                                       QStringLiteral("Take the product's data"));
    grid->addWidget(btnGetDataForPartNo_, 0, 2);
    for (int e = EditTYP; e < EditCount; ++e) {
        // EditNo and EditPTN share row 0, hence the minus one: EditTYP (2) lands in row 1 and
        // EditRemarks (6) in row 5.
        grid->addWidget(labels_[e], e - 1, 0);
        grid->addWidget(edits_[e], e - 1, 1);
    }
    btnGetDataForType_ = SmallButton(this, "BtnGetDataForType", QStringLiteral("↻"),
                                     QStringLiteral("Take the product's data"));
    grid->addWidget(btnGetDataForType_, EditTYP - 1, 2);
    btnConfigureAgain_ = SmallButton(this, "BtnConfigureAgain", QStringLiteral("⚙"),
                                     QStringLiteral("Configure again"));
    // EditID1 is 4, so this button stands in row 3, beside the first ident code.
    grid->addWidget(btnConfigureAgain_, EditID1 - 1, 2);

    auto* buttons = new QHBoxLayout;
    auto* left = new QPushButton(QStringLiteral("<"), this);
    left->setObjectName(QStringLiteral("ButtonLeft"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return could then press
    // one that does not have the focus.
    left->setAutoDefault(false);
    auto* next = new QPushButton(QStringLiteral(">"), this);
    next->setObjectName(QStringLiteral("ButtonEditNextItem"));
    next->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setAutoDefault(false);
    buttons->addWidget(left);
    buttons->addWidget(next);
    buttons->addStretch();
    buttons->addWidget(ok);
    grid->addLayout(buttons, EditCount, 0, 1, 3);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Signal to signal: the dialog stays open and keeps its texts until the receiver sets others.
    connect(left, &QPushButton::clicked, this, &TPartsListEditForm::ButtonLeftClicked);
    connect(next, &QPushButton::clicked, this, &TPartsListEditForm::ButtonEditNextItemClicked);
    connect(btnGetDataForPartNo_, &QToolButton::clicked, this, &TPartsListEditForm::GetDataForPartNoClicked);
    connect(btnGetDataForType_, &QToolButton::clicked, this, &TPartsListEditForm::GetDataForTypeClicked);
    connect(btnConfigureAgain_, &QToolButton::clicked, this, &TPartsListEditForm::ConfigureAgainClicked);
    // A changed part number or type may be fetched.
    connect(edits_[EditPTN], &QLineEdit::textEdited, btnGetDataForPartNo_, [this] {
        // textEdited comes from the user's changes, not from setText, so filling the dialog
        // through SetText leaves the button as it was.
        btnGetDataForPartNo_->setEnabled(true);
    });
    connect(edits_[EditTYP], &QLineEdit::textEdited, btnGetDataForType_, [this] {
        btnGetDataForType_->setEnabled(true);
    });
    DisableFetchButtons();
    resize(532, 211);
}

QString TPartsListEditForm::Text(Edit edit) const {
    return edits_[edit]->text();
}

// Does not touch the fetch buttons: one enabled by earlier typing stays enabled until
// DisableFetchButtons is called.
void TPartsListEditForm::SetText(Edit edit, const QString& text) {
    edits_[edit]->setText(text);
}

TPartsListEditForm::Edit TPartsListEditForm::EditOfColumn(int column) {
    namespace PLC = PartsListColumns;
    switch (column) {
    case PLC::ColQuantity:
        return EditNo;
    case PLC::ColType:
        return EditTYP;
    case PLC::ColDesignation:
        return EditDES;
    case PLC::ColID1:
        return EditID1;
    case PLC::ColID2:
        return EditID2;
    case PLC::ColRemarks:
        return EditRemarks;
    default:
        // Reached for the part number, for columns without an edit here, and for a negative
        // column.
        return EditPTN;
    }
}

void TPartsListEditForm::FocusEdit(Edit edit) {
    edits_[edit]->setFocus(Qt::OtherFocusReason);
    // A line edit does not select its text by itself for this focus reason; selected, the old text
    // is replaced by the first key typed.
    edits_[edit]->selectAll();
}

void TPartsListEditForm::DisableFetchButtons() {
    btnGetDataForPartNo_->setEnabled(false);
    btnGetDataForType_->setEnabled(false);
}

void TPartsListEditForm::SetConfigureAgainVisible(bool visible) {
    btnConfigureAgain_->setVisible(visible);
}

void TPartsListEditForm::SetLabelCaption(Edit edit, const QString& caption) {
    // EditNo has no label, so a caption for it is ignored.
    if (labels_[edit])
        labels_[edit]->setText(caption);
}

bool TPartsListEditForm::eventFilter(QObject* watched, QEvent* event) {
    // Return in any of the edits moves on to the next control and goes no further (it neither
    // confirms the dialog nor reaches a default button).
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Key_Enter is the keypad's key. Modifiers are not checked, so Shift+Return moves on as
        // well.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            std::find(edits_.begin(), edits_.end(), watched) != edits_.end()) {
            // Follows the tab order and passes over disabled controls, such as a greyed fetch
            // button.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Return typed in an edit never arrives here, since the filter has consumed it. Keys the helper
// does not take go on to QDialog, which handles Escape among others.
void TPartsListEditForm::keyPressEvent(QKeyEvent* event) {
    if (!ReturnPressesFocusedButton(*this, event))
        QDialog::keyPressEvent(event);
}

} // namespace zembrix
