/*
 * Lets the user paste product lines, say how their columns are to be read, and hand both to the
 * caller with Add. A radio button runs RBChange, which sets the separator, the example texts and
 * the usable boxes, then CB_Click, which derives from Columns() what the example shows and whether
 * Add is enabled. A change of the memo may untick boxes and so reaches CB_Click too. Only RBChange
 * renews the example texts, so SetExamples takes effect with a following SetChoices or
 * ApplyCaptions; the separator belongs before SetMemoText, because the first line is judged with
 * it.
 */
#include "gui/partslist/quick_add_form.h"

#include "core/partslist/quick_add.h"
#include "gui/controls/error_report.h"
#include "gui/controls/focused_button_keys.h"
#include "gui/controls/screen_fitting.h"
#include "gui/partslist/parts_list_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

namespace zembrix {

namespace {

// The label only looks clickable; the click itself is caught by the dialog's event filter, which
// the constructor installs on it.
QLabel* ExampleLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QPalette grey = label->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    label->setPalette(grey);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// One label holds a whole example column, so the rows of neighbouring labels line up only while
// each column has the same number of lines.
QString Column(const QStringList& rows) {
    return rows.join(u'\n');
}

// The memo refuses a paste that would leave it with more than QuickAdd takes, with the reason,
// rather than holding the window while it lays the lines out: the text is judged as it would
// stand after the paste, so that several pastes cannot together pass the bounds one may not.
class TQuickAddMemo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Text set with setPlainText, as SetMemoText and the example do, does not pass through here;
    // only pasted or dropped content does.
    void insertFromMimeData(const QMimeData* source) override {
        if (source->hasText()) {
            const QString pasted = source->text();
            QString after = pasted;
            if (!document()->isEmpty()) {
                const QTextCursor cursor = textCursor();
                const QString before = toPlainText();
                // The paste replaces the selection: with "abcdef" in the memo, "cd" selected and
                // "X" pasted, "abXef" is judged. Cursor positions can index the plain text because
                // a line break counts as one character in both.
                after = before.left(cursor.selectionStart()) + pasted + before.mid(cursor.selectionEnd());
            }
            const QString refusal = QuickAddTextRefusal(after);
            if (!refusal.isEmpty()) {
                ReportInformation(window(), window()->windowTitle(), refusal);
                // Leaving before the base call keeps the memo and its selection as they were.
                return;
            }
        }
        QPlainTextEdit::insertFromMimeData(source);
    }
};

} // namespace

TQuickAddForm::TQuickAddForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("QuickAddForm"));
    setWindowTitle(QStringLiteral("QuickAdd.."));
    resize(640, 560);
    // The controls stand in an area that scrolls where the screen has no room for them.
    auto* layout = new QVBoxLayout(ScreenFittingContents(this, DialogSizing::Resizable));

    labelHint_ = new QLabel(QStringLiteral("Simply paste your part numbers here"), this);
    labelHint_->setObjectName(QStringLiteral("LabelHint"));
    layout->addWidget(labelHint_);
    memo_ = new TQuickAddMemo(this);
    memo_->setObjectName(QStringLiteral("QuickAddMemo"));
    // Without wrapping, one pasted line stays one visible line, so rows can be compared with the
    // example columns.
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->installEventFilter(this);
    connect(memo_, &QPlainTextEdit::textChanged, this, &TQuickAddForm::QuickAddMemoChange);
    // The stretch factor gives the memo the extra height when the dialog grows.
    layout->addWidget(memo_, 1);

    // The separator.
    auto* separator = new QGroupBox(QStringLiteral("Separator"), this);
    separator->setObjectName(QStringLiteral("GroupBoxSeparator"));
    auto* sepRow = new QHBoxLayout(separator);
    rbTab_ = new QRadioButton(QStringLiteral("TAB"), separator);
    rbTab_->setObjectName(QStringLiteral("RBTAB"));
    rbTab_->setChecked(true);
    rbSemicolon_ = new QRadioButton(QStringLiteral("<;>"), separator);
    rbSemicolon_->setObjectName(QStringLiteral("RBSemicolon"));
    sepRow->addWidget(rbTab_);
    sepRow->addWidget(rbSemicolon_);
    sepRow->addStretch();
    layout->addWidget(separator);

    // The layouts with their column boxes.
    auto* columns = new QWidget(this);
    columns->setObjectName(QStringLiteral("PanelColumns"));
    auto* grid = new QGridLayout(columns);
    grid->setContentsMargins(0, 0, 0, 0);
    // One row per layout: its radio button and its boxes in the layout's column order.
    auto layoutRow = [&](int row, const char* radio, std::initializer_list<std::pair<QCheckBox**, const char*>> boxes) {
        auto* rb = new QRadioButton(columns);
        rb->setObjectName(QString::fromLatin1(radio));
        grid->addWidget(rb, row, 0);
        // Column 0 holds the radio button, so the boxes start at 1. Each new box is also stored in
        // the member whose address the list passes.
        int column = 1;
        for (const auto& [box, name] : boxes) {
            *box = Box(columns, name, true);
            grid->addWidget(*box, row, column++);
        }
        return rb;
    };
    rb1_ = layoutRow(0, "RB1", {{&qaNo_, "QA_No"}, {&qaPartNo_, "QA_PartNo"}, {&qaType_, "QA_Type"}});
    rb1_->setChecked(true);
    rb2_ = layoutRow(1, "RB2", {{&qaPartNo2_, "QA_PartNo2"}, {&qaNo2_, "QA_No2"}, {&qaType2_, "QA_Type2"}});
    rbCust_ = new QRadioButton(columns);
    rbCust_->setObjectName(QStringLiteral("RB_CustPartNo"));
    panelQC_ = new QWidget(columns);
    panelQC_->setObjectName(QStringLiteral("PanelQC"));
    // Without its own background the panel would not show the colour SetCustomerLayout puts in its
    // palette.
    panelQC_->setAutoFillBackground(true);
    auto* qcRow = new QHBoxLayout(panelQC_);
    qcRow->setContentsMargins(2, 2, 2, 2);
    qcNo_ = Box(panelQC_, "QC_No", false);
    qcCustPartNo_ = Box(panelQC_, "QC_CustPartNo", true);
    qcRow->addWidget(qcNo_);
    qcRow->addWidget(qcCustPartNo_);
    qcRow->addStretch();
    grid->addWidget(rbCust_, 2, 0);
    // Spans the three grid columns that the boxes of the other two layouts use.
    grid->addWidget(panelQC_, 2, 1, 1, 3);
    // The customer layout stays hidden until SetCustomerLayout shows it; LayoutIndex relies on
    // this hidden state.
    rbCust_->hide();
    panelQC_->hide();
    layout->addWidget(columns);
    // The group makes the three layout buttons exclude one another. The separator buttons have
    // another parent and exclude each other through Qt's auto-exclusive radio buttons, so the two
    // choices stay independent.
    auto* layouts = new QButtonGroup(this);
    for (QRadioButton* rb : {rb1_, rb2_, rbCust_})
        layouts->addButton(rb);
    // Connected only after the initial choices are made, because RBChange uses labels and buttons
    // created further down.
    for (QRadioButton* rb : {rbTab_, rbSemicolon_, rb1_, rb2_, rbCust_})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            // A switch toggles two buttons, one off and one on; reacting to the one switched on
            // runs RBChange once per switch.
            if (on)
                RBChange();
        });

    // The example lines, grey; a click on them fills the memo.
    auto* examples = new QWidget(this);
    examples->setObjectName(QStringLiteral("PanelExample"));
    auto* exRow = new QHBoxLayout(examples);
    exRow->setContentsMargins(0, 0, 0, 0);
    auto* labelBeispiel = ExampleLabel(examples, "LabelBeispiel");
    labelBeispiel->setText(QStringLiteral("Example"));
    exFirst_ = ExampleLabel(examples, "LabelExampleColumn1");
    exSep1_ = ExampleLabel(examples, "LabelExampleSeparator1");
    exSecond_ = ExampleLabel(examples, "LabelExampleColumn2");
    exSep2_ = ExampleLabel(examples, "LabelExampleSeparator2");
    exType_ = ExampleLabel(examples, "LabelExampleType");
    exRow->addWidget(labelBeispiel, 0, Qt::AlignTop);
    // These labels and the "Example" label below get the event filter, so a click on any of them
    // fills the memo. The hint label above the memo gets none.
    for (QLabel* label : {exFirst_, exSep1_, exSecond_, exSep2_, exType_}) {
        label->installEventFilter(this);
        exRow->addWidget(label);
    }
    labelBeispiel->installEventFilter(this);
    exRow->addStretch();
    layout->addWidget(examples);

    // The accessory options.
    addRecomAcc_ = Box(this, "AddRecomAcc", false);
    addRecomAcc_->setText(QStringLiteral("add item with its recommended accessories (if available)*"));
    addAllAcc_ = Box(this, "AddAllAcc", false);
    addAllAcc_->setText(QStringLiteral("add item with all its accessories (be careful, list can become huge quickly)*"));
    auto* accNote = new QLabel(QStringLiteral("* make sure to check quantities and delete unwanted accessories "), this);
    accNote->setObjectName(QStringLiteral("LabelHintAddRecAcc"));
    layout->addWidget(addRecomAcc_);
    layout->addWidget(addAllAcc_);
    layout->addWidget(accNote);

    // The buttons; "Add" stays at the right edge of its panel.
    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("PanelButtons"));
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonExample_ = new QPushButton(QStringLiteral("Example"), buttons);
    buttonExample_->setObjectName(QStringLiteral("ButtonExample"));
    // Push buttons in a dialog are auto-default unless told otherwise; this keeps Return pressed
    // elsewhere in the dialog from triggering one.
    buttonExample_->setAutoDefault(false);
    connect(buttonExample_, &QPushButton::clicked, this, &TQuickAddForm::ButtonExampleClick);
    buttonAdd_ = new QPushButton(QStringLiteral("Add"), buttons);
    buttonAdd_->setObjectName(QStringLiteral("ButtonAdd"));
    buttonAdd_->setAutoDefault(false);
    // Nothing is read here: accepting ends the dialog, and the caller then asks Columns, MemoLines
    // and the accessory getters.
    connect(buttonAdd_, &QPushButton::clicked, this, &QDialog::accept);
    buttonRow->addWidget(buttonExample_);
    buttonRow->addStretch();
    buttonRow->addWidget(buttonAdd_);
    layout->addWidget(buttons);

    // The boxes made by layoutRow have no text until this call. RBChange comes last because it
    // needs all the controls above and brings examples, boxes and buttons into agreement with the
    // initial choices.
    SetColumnCaptions(QStringLiteral("no."), QStringLiteral("PartNo"), QStringLiteral("Type / ID"));
    RBChange();
}

// Sets the initial tick before connecting, so that creating a box does not run CB_Click while the
// example labels and the Add button do not exist yet.
QCheckBox* TQuickAddForm::Box(QWidget* parent, const char* name, bool checked) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    connect(box, &QCheckBox::toggled, this, &TQuickAddForm::CB_Click);
    return box;
}

// The same caption serves a column in both orders, and the quantity also in the customer layout.
// The customer key box is left out; SetCustomerLayout captions it.
void TQuickAddForm::SetColumnCaptions(const QString& quantity, const QString& partNo, const QString& type) {
    for (QCheckBox* box : {qaNo_, qaNo2_, qcNo_})
        box->setText(quantity);
    for (QCheckBox* box : {qaPartNo_, qaPartNo2_})
        box->setText(partNo);
    for (QCheckBox* box : {qaType_, qaType2_})
        box->setText(type);
}

void TQuickAddForm::SetCustomerLayout(bool shown, quint32 legendColour, const QString& keyCaption) {
    rbCust_->setVisible(shown);
    panelQC_->setVisible(shown);
    QPalette palette = panelQC_->palette();
    palette.setColor(QPalette::Window, PartsListLineColour(legendColour));
    panelQC_->setPalette(palette);
    // An empty name keeps the caption the box already has.
    if (!keyCaption.isEmpty())
        qcCustPartNo_->setText(keyCaption);
    // A hidden layout must not stay chosen, or no visible radio button would be ticked. Ticking
    // the first layout also runs RBChange through its toggled signal.
    if (!shown && rbCust_->isChecked())
        rb1_->setChecked(true);
}

void TQuickAddForm::SetChoices(bool tab, bool layout1) {
    (tab ? rbTab_ : rbSemicolon_)->setChecked(true);
    (layout1 ? rb1_ : rb2_)->setChecked(true);
    // Called explicitly because a button that is already ticked emits no toggled signal, and
    // examples given since the last run would then not appear.
    RBChange();
}

bool TQuickAddForm::SeparatorTab() const {
    return rbTab_->isChecked();
}

// Asks for "not the second", so the customer layout counts as the first one and is not told apart
// here.
bool TQuickAddForm::Layout1() const {
    return !rb2_->isChecked();
}

// The present ticks go in with the preset, and the result is written back for both orders: index 0
// is the RB1 layout, index 1 the RB2 layout. Each box that really changes runs CB_Click, so the
// example and the Add button follow. The customer boxes are untouched.
void TQuickAddForm::ApplyPreset(TQuickAddPreset preset) {
    TQuickAddBoxes boxes;
    boxes.Quantity = {qaNo_->isChecked(), qaNo2_->isChecked()};
    boxes.PartNo = {qaPartNo_->isChecked(), qaPartNo2_->isChecked()};
    boxes.Type = {qaType_->isChecked(), qaType2_->isChecked()};
    boxes = QuickAddPresetBoxes(preset, boxes);
    qaNo_->setChecked(boxes.Quantity[0]);
    qaNo2_->setChecked(boxes.Quantity[1]);
    qaPartNo_->setChecked(boxes.PartNo[0]);
    qaPartNo2_->setChecked(boxes.PartNo[1]);
    qaType_->setChecked(boxes.Type[0]);
    qaType2_->setChecked(boxes.Type[1]);
}

void TQuickAddForm::SetMemoText(const QString& text) {
    memo_->setPlainText(text);
}

// Controls are found by object name, so the names set in the constructor must match those in the
// captions; renaming a control silently leaves it untranslated. An empty text keeps the caption
// already there.
void TQuickAddForm::ApplyCaptions(const TOtherFormsCaptions& captions) {
    for (const TFormText& t : captions.Of(TOtherForm::QuickAddForm)) {
        if (t.Text.isEmpty())
            continue;
        // findChild looks only below the dialog, so the dialog's own title needs this case.
        if (t.Control == u"QuickAddForm") {
            setWindowTitle(t.Text);
            continue;
        }
        QWidget* widget = findChild<QWidget*>(t.Control);
        if (!widget)
            continue;
        if (t.Role == TextRole::Hint)
            widget->setToolTip(t.Text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(t.Text);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(t.Text);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(t.Text);
    }
    // The example shows the separator button's caption, which may just have changed.
    RBChange();
}

int TQuickAddForm::LayoutIndex() const {
    // Uses isHidden and not isVisible: before the dialog is shown, isVisible is false for all its
    // controls, and the customer layout would be missed while the dialog is being prepared.
    if (rbCust_->isChecked() && !rbCust_->isHidden())
        return 2;
    return rb2_->isChecked() ? 1 : 0;
}

TQuickAddColumns TQuickAddForm::Columns() const {
    TQuickAddColumns c;
    c.Separator = FSeparator;
    switch (LayoutIndex()) {
    case 0:
        c.Layout = TQuickAddLayout::QuantityPartNoType;
        c.Quantity = qaNo_->isChecked();
        c.PartNo = qaPartNo_->isChecked();
        c.Type = qaType_->isChecked();
        break;
    case 1:
        c.Layout = TQuickAddLayout::PartNoQuantityType;
        c.Quantity = qaNo2_->isChecked();
        c.PartNo = qaPartNo2_->isChecked();
        c.Type = qaType2_->isChecked();
        break;
    default:
        // The layout itself stands for the customer's key, so only the quantity remains optional.
        c.Layout = TQuickAddLayout::CustomerKey;
        c.Quantity = qcNo_->isChecked();
        c.PartNo = false;
        c.Type = false;
        break;
    }
    return c;
}

bool TQuickAddForm::RecommendedAccessories() const {
    return addRecomAcc_->isChecked();
}

bool TQuickAddForm::AllAccessories() const {
    return addAllAcc_->isChecked();
}

QStringList TQuickAddForm::MemoLines() const {
    // The pair "\r\n" comes first in the pattern, or it would count as two breaks and yield an
    // empty line between.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n|\u2029"));
    QStringList lines = memo_->toPlainText().split(breaks);
    // Splitting "a\nb\n" gives "a", "b" and an empty entry, which is dropped. Only one is: "a\n\n"
    // keeps one empty line. An empty memo yields an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// ==== Handlers ================================================================================

void TQuickAddForm::RBChange() {
    // FSeparator is the real character used for reading and filling, while the example labels show
    // the button's caption, since a tab character would not be seen.
    FSeparator = rbTab_->isChecked() ? QStringLiteral("\t") : QStringLiteral(";");
    const QString sepCaption = (rbTab_->isChecked() ? rbTab_ : rbSemicolon_)->text();
    const QString sepColumn = Column({sepCaption, sepCaption, sepCaption, sepCaption});
    exSep1_->setText(sepColumn);
    exSep2_->setText(sepColumn);
    const QString quantities = Column({QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("2")});
    const QString partNos = Column(examples_.PartNos.mid(0, 4));
    QStringList types = examples_.Types.mid(0, 3);
    // The fourth type shows two codes with the separator between them, by default "VT-1234 TAB
    // K5".
    types << examples_.Ident1 + u' ' + sepCaption + u' ' + examples_.Ident2;
    // Quantity and part number change places in the second layout.
    const bool second = rb2_->isChecked();
    exFirst_->setText(second ? partNos : quantities);
    exSecond_->setText(second ? quantities : partNos);
    exType_->setText(Column(types));
    // Only the boxes of the chosen layout can be used; the others keep their ticks for a later
    // switch.
    const int chosen = LayoutIndex();
    for (QCheckBox* box : {qaNo_, qaPartNo_, qaType_})
        box->setEnabled(chosen == 0);
    for (QCheckBox* box : {qaNo2_, qaPartNo2_, qaType2_})
        box->setEnabled(chosen == 1);
    for (QCheckBox* box : {qcNo_, qcCustPartNo_})
        box->setEnabled(chosen == 2);
    CB_Click();
}

void TQuickAddForm::CB_Click() {
    const TQuickAddColumns c = Columns();
    const bool customer = c.Layout == TQuickAddLayout::CustomerKey;
    const bool quantityFirst = c.Layout == TQuickAddLayout::QuantityPartNoType;
    // Maps the ticks to positions: the first column is the quantity in the RB1 and customer
    // layouts and the part number in the RB2 layout. The customer layout shows at most its
    // quantity.
    const bool first = customer ? c.Quantity : quantityFirst ? c.Quantity : c.PartNo;
    const bool second = customer ? false : quantityFirst ? c.PartNo : c.Quantity;
    const bool type = !customer && c.Type;
    exFirst_->setVisible(first);
    // A separator appears only between two shown columns. With quantity and type ticked but no
    // part number, the first one shows and the second stays hidden, giving "1 TAB ALPH-10-25-A".
    exSep1_->setVisible(first && (second || type));
    exSecond_->setVisible(second);
    exSep2_->setVisible(second && type);
    exType_->setVisible(type);
    // A quantity alone names no product, so a part number or a type must be ticked, except in the
    // customer layout.
    const bool canAdd = customer || c.PartNo || c.Type;
    buttonAdd_->setEnabled(canAdd);
    buttonExample_->setVisible(canAdd);
    labelHint_->setEnabled(canAdd);
}

void TQuickAddForm::QuickAddMemoChange() {
    // Clearing the memo leaves the boxes as they are.
    if (memo_->document()->isEmpty())
        return;
    // Only the first line decides, however many were pasted.
    const QString firstLine = memo_->document()->firstBlock().text();
    const TQuickAddFirstLine rule = QuickAddFirstLineRule(firstLine, FSeparator);
    // The rules only untick, and do so in both orders, so the result still holds after a switch
    // between the RB1 and RB2 layouts.
    if (rule.UncheckQuantityAndType)
        for (QCheckBox* box : {qaNo_, qaNo2_, qaType_, qaType2_})
            box->setChecked(false);
    if (rule.UncheckQuantityAndPartNo)
        for (QCheckBox* box : {qaNo_, qaNo2_, qaPartNo_, qaPartNo2_})
            box->setChecked(false);
}

void TQuickAddForm::ButtonExampleClick() {
    // Builds the lines from the ticked columns, so the sample shows the format the dialog
    // currently expects. With the defaults the first line is 1, 100001 and ALPH-10-25-A with tabs
    // between; in the RB2 layout the first two change places.
    const TQuickAddColumns c = Columns();
    const QString quantities[] = {QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("2")};
    QStringList lines;
    for (int i = 0; i < 4; ++i) {
        QString line;
        const QString quantity = c.Quantity ? quantities[i] + FSeparator : QString();
        // value() gives an empty text when the caller's examples have fewer entries, where an
        // index would be out of range.
        const QString partNo = c.PartNo ? examples_.PartNos.value(i) + FSeparator : QString();
        if (c.Layout == TQuickAddLayout::PartNoQuantityType)
            line = partNo + quantity;
        else
            line = quantity + partNo;
        if (c.Type)
            line += i < 3 ? examples_.Types.value(i) : examples_.Ident1 + FSeparator + examples_.Ident2;
        lines << line;
    }
    // The example's own lines hold the separator, so the first-line rule leaves the boxes.
    memo_->setPlainText(lines.join(u'\n'));
}

bool TQuickAddForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_ && event->type() == QEvent::KeyPress) {
        // `QuickAddMemoKeyDown`: Ctrl+A selects the whole text.
        const auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl; Ctrl+Shift+A, for one, goes on to the memo.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            memo_->selectAll();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched) &&
               buttonAdd_->isEnabled()) {
        // Runs for any mouse button, but only while Add is enabled, that is while the ticked
        // columns can name a product.
        ButtonExampleClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Keys the helper does not take keep QDialog's usual handling, such as Escape closing the dialog.
void TQuickAddForm::keyPressEvent(QKeyEvent* event) {
    if (!ReturnPressesFocusedButton(*this, event))
        QDialog::keyPressEvent(event);
}

} // namespace zembrix
