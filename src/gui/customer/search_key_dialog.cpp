// The search-key dialog.
#include "gui/customer/search_key_dialog.h"

#include "gui/controls/error_report.h"
#include "gui/controls/screen_fitting.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zembrix {

namespace {

// A click on a filter's label toggles its check box.
class LabelClickToggles : public QObject {
public:
    // The check box is only borrowed. The filter object is a child of its label and is deleted
    // with it.
    LabelClickToggles(QCheckBox* box, QObject* parent) : QObject(parent), box_(box) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            // A click is used and not setChecked because only a click emits the clicked signal,
            // which enables the add button.
            box_->click();
            return true;
        }
        return false;
    }

private:
    QCheckBox* box_;
};

} // namespace

// The name is copied into the object name, so a caller may pass the characters of a temporary byte
// array.
QLineEdit* TAdd2AdditionalSearchKeyForm::Edit(const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel* TAdd2AdditionalSearchKeyForm::Label(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    return label;
}

TAdd2AdditionalSearchKeyForm::TAdd2AdditionalSearchKeyForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Add2AdditionalSearchKeyForm"));
    // The fields stand in an area that scrolls where the screen has no room for them.
    auto* grid = new QGridLayout(ScreenFittingContents(this, DialogSizing::Resizable));
    int row = 0;
    // Puts one label and field on the current grid row and moves on. The row counter is captured
    // by reference, so the loops below continue from where the last call stopped.
    auto addRow = [&](QLabel* label, QWidget* field, QWidget* extra = nullptr) {
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    labelCustPartNo_ = Label("LabelCustPartNo");
    editCustPartNo_ = Edit("EditCustPartNo");
    addRow(labelCustPartNo_, editCustPartNo_);
    labelKavloPartNo_ = Label("LabelKavloPartNo");
    editKavloPartNo_ = Edit("EditKavloPartNo");
    editKavloPartNo_->setReadOnly(true);
    addRow(labelKavloPartNo_, editKavloPartNo_);
    labelCustID1_ = Label("LabelCustID1");
    editCustID1_ = Edit("EditCustID1");
    addRow(labelCustID1_, editCustID1_);
    labelCustID2_ = Label("LabelCustID2");
    labelCustID2_->setText(QStringLiteral("Kavlo ID2"));
    editCustID2_ = Edit("EditCustID2");
    addRow(labelCustID2_, editCustID2_);
    labelLink_ = Label("LabelLinkToDocumentation");
    editCustDocURL_ = Edit("EditCustDocURL");
    buttonTestURL_ = new QPushButton(QStringLiteral("Test"), this);
    buttonTestURL_->setObjectName(QStringLiteral("ButtonTestURL"));
    addRow(labelLink_, editCustDocURL_, buttonTestURL_);
    labelPhoto_ = Label("LabelPathToPhoto");
    labelPhoto_->setText(QStringLiteral("Photo"));
    editPathToPhoto_ = Edit("EditPathToPhoto");
    addRow(labelPhoto_, editPathToPhoto_);
    labelSymbol_ = Label("LabelPathToSymbol");
    labelSymbol_->setText(QStringLiteral("Symbol"));
    editPathToSymbol_ = Edit("EditPathToSymbol");
    addRow(labelSymbol_, editPathToSymbol_);
    for (size_t n = 0; n < 4; ++n) {
        // The object names count from 1 and the arrays from 0: index 0 is LabelAddInfo1 with
        // EditAddInfo1.
        const QByteArray number = QByteArray::number(int(n + 1));
        labelAddInfo_[n] = Label(("LabelAddInfo" + number).constData());
        editAddInfo_[n] = Edit(("EditAddInfo" + number).constData());
        addRow(labelAddInfo_[n], editAddInfo_[n]);
    }
    for (size_t n = 0; n < 9; ++n) {
        const QByteArray number = QByteArray::number(int(n + 1));
        filter_[n] = new QCheckBox(this);
        filter_[n]->setObjectName(QLatin1String("Filter" + number));
        labelFilter_[n] = Label(("LabelFilter" + number).constData());
        labelFilter_[n]->installEventFilter(new LabelClickToggles(filter_[n], labelFilter_[n]));
        grid->addWidget(filter_[n], row, 0, Qt::AlignRight);
        // As wide as its caption, as the button's ground is.
        labelFilter_[n]->setMargin(2);
        grid->addWidget(labelFilter_[n], row, 1, Qt::AlignLeft);
        ++row;
        // The clicked signal comes from the user's clicks and from the label's click call, but not
        // from setChecked, so Fill can set the boxes without enabling the add button. The button
        // is created further down, which works because the lambda reads the member only when it
        // runs.
        connect(filter_[n], &QCheckBox::clicked, this, [this] { buttonAdd_->setEnabled(true); });
    }
    labelPleaseNote_ = Label("LabelPleaseNote");
    labelPleaseNote_->setWordWrap(true);
    grid->addWidget(labelPleaseNote_, row++, 0, 1, 3);
    // The example captions; the language switch labels them.
    for (size_t n = 0; n < 3; ++n) {
        labelExample_[n] = Label(("LabelExample" + QByteArray::number(int(n + 1))).constData());
        grid->addWidget(labelExample_[n], row, int(n));
    }
    ++row;
    buttonAdd_ = new QPushButton(QStringLiteral("Add"), this);
    buttonAdd_->setObjectName(QStringLiteral("ButtonAdd"));
    buttonAdd_->setDefault(true);
    buttonCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    buttonCancel_->setObjectName(QStringLiteral("ButtonCancel"));
    grid->addWidget(buttonAdd_, row, 1, Qt::AlignRight);
    grid->addWidget(buttonCancel_, row, 2);

    // The textEdited signal comes from typing and not from setText, so filling the dialog does not
    // count as a change by the user.
    for (QLineEdit* edit : {editCustPartNo_, editPathToPhoto_, editPathToSymbol_})
        connect(edit, &QLineEdit::textEdited, this, &TAdd2AdditionalSearchKeyForm::EnableAdd);
    for (QLineEdit* edit : editAddInfo_)
        connect(edit, &QLineEdit::textEdited, this, &TAdd2AdditionalSearchKeyForm::EnableAdd);
    // Unlike textEdited, textChanged also follows setText and clear, so the test button reacts to
    // Fill as well as to typing.
    connect(editCustDocURL_, &QLineEdit::textChanged, this,
            [this](const QString& text) { buttonTestURL_->setEnabled(!text.isEmpty()); });
    connect(buttonTestURL_, &QPushButton::clicked, this,
            [this] { Q_EMIT TestUrlRequested(editCustDocURL_->text()); });
    connect(buttonAdd_, &QPushButton::clicked, this, &TAdd2AdditionalSearchKeyForm::AddClick);
    connect(buttonCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TAdd2AdditionalSearchKeyForm::AddClick() {
    // Without a key no key line is written (the filters and columns are).
    QString why;
    // The key line is built here only to learn whether it can be written, and the reason for a
    // refusal comes back in the string. An empty key skips this check and the dialog closes with
    // OK.
    if (!editCustPartNo_->text().isEmpty() && !SearchKeyLine(KeyEdit(), &why)) {
        ReportError(this, why);
        return;
    }
    accept();
}

void TAdd2AdditionalSearchKeyForm::EnableAdd() {
    // This only enables. Emptying the key afterwards leaves the button enabled, and AddClick
    // accepts an empty key.
    if (!editCustPartNo_->text().isEmpty())
        buttonAdd_->setEnabled(true);
}

void TAdd2AdditionalSearchKeyForm::Fill(const TSearchKeyDialogInputs& in) {
    // A null key means a new one is being added. The pointer is read only during this call, and
    // what KeyEdit needs later is copied into members.
    const TAddSearchKey* key = in.SelectedKey;
    emptyValue_ = in.AddInfoEmptyValue;
    // For a new key these stay empty, so KeyEdit returns an empty text for each additional
    // information the user left alone, even where the edit shows the row's value.
    keyAddInfo_ = key ? key->AddInfo : std::array<QString, 4>{};
    if (key) {
        editCustDocURL_->setText(key->DocLink);
        editCustPartNo_->setText(key->CustomerKey);
        buttonAdd_->setText(in.OkCaption.isEmpty() ? QStringLiteral("OK") : in.OkCaption);
        for (size_t n = 0; n < 4; ++n)
            editAddInfo_[n]->setText(key->AddInfo[n]);
        editPathToPhoto_->setText(key->Picture);
        editPathToSymbol_->setText(key->Symbol);
        buttonTestURL_->setEnabled(true);
    } else {
        // The row's own values are shown as a starting point. They reach the key line only where
        // the user changes them.
        for (size_t n = 0; n < 4; ++n)
            editAddInfo_[n]->setText(in.RowAddInfo[n]);
        editCustDocURL_->clear();
        editCustPartNo_->clear();
        editPathToPhoto_->clear();
        editPathToSymbol_->clear();
        buttonAdd_->setText(in.AddCaption.isEmpty() ? QStringLiteral("Add") : in.AddCaption);
        // Clearing an edit that is already empty emits no textChanged, so on the first filling the
        // button has to be disabled explicitly.
        buttonTestURL_->setEnabled(false);
    }
    // Each filling starts with nothing to save. Typing beside a non-empty key or clicking a filter
    // enables the button again.
    buttonAdd_->setEnabled(false);
    // The row's own part number: in fast-type mode the part-number label shows the key instead.
    editKavloPartNo_->setText(in.PartNo);

    const bool configurableOrStroke = in.Configurable || in.Stroke;
    for (size_t n = 0; n < 4; ++n) {
        labelAddInfo_[n]->setText(in.AddInfoCaptions[n]);
        // A column must be shown and also be editable, where a configurable or stroke product
        // lifts the second condition. Shown but not editable is hidden for an ordinary product and
        // visible for a stroke product.
        const bool visible = in.AddInfoShown[n] && (configurableOrStroke || in.AddInfoAllowEdit[n]);
        labelAddInfo_[n]->setVisible(visible);
        editAddInfo_[n]->setVisible(visible);
        // Read back from the edit after it was filled, as the reference for AddInfoChanged. Taken
        // before the setText calls above, it would make every filled text look changed.
        filledAddInfo_[n] = editAddInfo_[n]->text();
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{labelPhoto_, editPathToPhoto_, labelSymbol_, editPathToSymbol_})
        w->setVisible(configurableOrStroke);
    editCustID1_->setText(in.Configurable ? in.EditID1 : in.TypeCaption);
    labelCustID2_->setVisible(in.EditID2Visible);
    editCustID2_->setVisible(in.EditID2Visible);
    editCustID2_->setText(in.EditID2);

    labelCustPartNo_->setText(in.Legend);
    // The title takes the button's caption, so that must be set first. With the caption Add and
    // the legend Key the title reads "Add Key".
    setWindowTitle(buttonAdd_->text() + u' ' + in.Legend);
    labelPleaseNote_->setText(in.HintCaption);
    labelLink_->setText(in.LinkCaption);
    labelKavloPartNo_->setText(QStringLiteral("Kavlo ") + in.Column2Caption);
    // Stroke is tested before configurable, so a product that is both gets the stroke label. The
    // edit's text above depends on configurable alone.
    if (in.Stroke)
        labelCustID1_->setText(in.Column1Caption + QStringLiteral(" +") + in.StrokeCaption);
    else if (in.Configurable)
        labelCustID1_->setText(QStringLiteral("Kavlo ID1"));
    else
        labelCustID1_->setText(in.Column1Caption);
    QPalette palette = editCustPartNo_->palette();
    palette.setColor(QPalette::Base, in.LegendColour);
    editCustPartNo_->setPalette(palette);

    for (size_t n = 0; n < 9; ++n) {
        const TSearchKeyDialogFilter& f = in.Filters[n];
        // A hidden filter still receives its checked state below, so FilterStates returns the
        // row's membership for it unchanged.
        filter_[n]->setVisible(f.Visible);
        labelFilter_[n]->setVisible(f.Visible);
        labelFilter_[n]->setText(f.Caption);
        labelFilter_[n]->setToolTip(f.Hint);
        // The caption in the button's colours: its font colour is chosen for the button's
        // ground, and on the dialog's white a light one could not be read.
        QPalette labelPalette = labelFilter_[n]->palette();
        labelPalette.setColor(QPalette::WindowText, f.FontColor);
        if (f.BackColor.isValid())
            labelPalette.setColor(QPalette::Window, f.BackColor);
        // Without a valid button colour the label keeps the dialog's ground, because the fill is
        // switched off.
        labelFilter_[n]->setAutoFillBackground(f.BackColor.isValid());
        labelFilter_[n]->setPalette(labelPalette);
        filter_[n]->setChecked(f.Checked);
    }
    editCustPartNo_->setFocus();
}

TSearchKeyEdit TAdd2AdditionalSearchKeyForm::KeyEdit() const {
    TSearchKeyEdit edit;
    edit.Key = editCustPartNo_->text();
    // The positions matter: 0 to 5 are these fields in this order, and 6 to 9 are additional
    // information 1 to 4.
    edit.Fields = {editKavloPartNo_->text(), editCustID1_->text(),     editCustID2_->text(),
                   editCustDocURL_->text(),  editPathToPhoto_->text(), editPathToSymbol_->text()};
    const std::array<bool, 4> changed = AddInfoChanged();
    // For example, an edited key holding "A" keeps "A" when its edit is untouched, while a new key
    // over a row value "B" gets an empty text until the user types something else.
    for (size_t n = 0; n < 4; ++n)
        edit.Fields[6 + n] = changed[n] ? editAddInfo_[n]->text() : keyAddInfo_[n];
    // The labels as shown beside the key and the fields.
    edit.KeyCaption = labelCustPartNo_->text();
    // The same order as the fields above, so that each caption stands at the index of its field. A
    // field moved in one list must be moved in the other.
    const std::array<const QLabel*, 10> labels = {
        labelKavloPartNo_, labelCustID1_,    labelCustID2_,    labelLink_,       labelPhoto_,
        labelSymbol_,      labelAddInfo_[0], labelAddInfo_[1], labelAddInfo_[2], labelAddInfo_[3]};
    for (size_t n = 0; n < labels.size(); ++n)
        edit.Captions[n] = labels[n]->text();
    return edit;
}

std::array<bool, 4> TAdd2AdditionalSearchKeyForm::AddInfoChanged() const {
    std::array<bool, 4> changed{};
    for (size_t n = 0; n < 4; ++n) {
        const QString text = editAddInfo_[n]->text();
        // The test is isHidden and not isVisible, because a field of a closed dialog is no longer
        // visible although it was never hidden itself, and the edits may be read after closing. An
        // empty placeholder switches the last condition off: with "12" filled in and then erased,
        // the field counts as changed. With the placeholder "-", typing "-" does not.
        changed[n] = !editAddInfo_[n]->isHidden() && text != filledAddInfo_[n] &&
                     (emptyValue_[n].isEmpty() || text != emptyValue_[n]);
    }
    return changed;
}

std::array<bool, 9> TAdd2AdditionalSearchKeyForm::FilterStates() const {
    // Reads all nine boxes, including those whose filter is hidden.
    std::array<bool, 9> states{};
    for (size_t n = 0; n < 9; ++n)
        states[n] = filter_[n]->isChecked();
    return states;
}

std::array<QString, 4> TAdd2AdditionalSearchKeyForm::AddInfoTexts() const {
    // The texts as they stand in the edits, hidden ones and unchanged ones included. KeyEdit is
    // the one that separates the user's changes from the filling.
    return {editAddInfo_[0]->text(), editAddInfo_[1]->text(), editAddInfo_[2]->text(),
            editAddInfo_[3]->text()};
}

} // namespace zembrix
