/*
 * Builds a dialog that lists a product's documents for one language at a time and tells its owner
 * which one the user wants opened. The part lines given to SetDocuments feed two steps:
 * FillOpInstrLanguages derives the language entries from them, and FillOpInstrDocuments derives
 * the rows for one language code. SelectLanguage and the user's own pick or typing both end in
 * ComboBoxLanguageChange, which refills the rows. The dialog opens no document itself; it emits
 * PdfRequested with a file, or OnlineRequested. The list is painted by a delegate that takes its
 * column width from the form.
 */
#include "gui/details/op_instr_form.h"

#include "core/details/operating_instructions.h"
#include "gui/controls/error_report.h"
#include "gui/controls/screen_fitting.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>

namespace zembrix {

namespace {

// Draws a row's tab-separated texts at fixed tab stops.
class TabStopDelegate final : public QStyledItemDelegate {
public:
    TabStopDelegate(const TFormOpInstr& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}

    // The style first draws the row with its text emptied, which leaves background, selection and
    // focus as in other lists. The pieces between the tabs are then drawn on top, each starting at
    // a multiple of the tab stop.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        painter->save();
        // The Normal colour group is named outright, so the text keeps the same colours when the
        // window is inactive.
        painter->setPen(opt.palette.color(QPalette::Normal, (opt.state & QStyle::State_Selected)
                                                                ? QPalette::HighlightedText
                                                                : QPalette::Text));
        const int stop = form_.TabStopWidth();
        const QStringList pieces = text.split(u'\t');
        int x = opt.rect.left() + 2;
        for (const QString& piece : pieces) {
            const QRect cell(x, opt.rect.top(), opt.rect.right() - x, opt.rect.height());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, piece);
            const int width = opt.fontMetrics.horizontalAdvance(piece);
            // Moves to the next stop strictly beyond the piece. With a stop of 253, a piece 100
            // wide advances x by 253 and one 300 wide by 506; a piece of exactly 253 also advances
            // 506, and an empty one still takes a full column.
            x += (std::max(0, width) / stop + 1) * stop;
        }
        painter->restore();
    }

private:
    const TFormOpInstr& form_;
};

} // namespace

TFormOpInstr::TFormOpInstr(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormOpInstr"));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(13);
    setFont(verdana);

    buttonClose_ = new QPushButton(QStringLiteral("Close"), this);
    buttonClose_->setObjectName(QStringLiteral("ButtonClose"));
    buttonClose_->setMinimumSize(113, 28);
    comboBoxLanguage_ = new QComboBox(this);
    comboBoxLanguage_->setObjectName(QStringLiteral("ComboBoxLanguage"));
    comboBoxLanguage_->setEditable(true);
    // Text the user types selects a language but never becomes an entry of its own.
    comboBoxLanguage_->setInsertPolicy(QComboBox::NoInsert);
    comboBoxLanguage_->setMaxVisibleItems(99);
    comboBoxLanguage_->setMinimumWidth(281);
    comboBoxLanguage_->setEditText(QStringLiteral("ComboBoxLanguage"));
    buttonShowPDF_ = new QPushButton(QStringLiteral("Show PDF"), this);
    buttonShowPDF_->setObjectName(QStringLiteral("ButtonShowPDF"));
    buttonShowPDF_->setMinimumSize(200, 28);
    listBoxDescriptions_ = new QListWidget(this);
    listBoxDescriptions_->setObjectName(QStringLiteral("ListBoxDescriptions"));
    listBoxDescriptions_->setMinimumSize(400, 160);
    // The view does not take ownership of a delegate; having the list as parent is what deletes
    // it.
    listBoxDescriptions_->setItemDelegate(new TabStopDelegate(*this, listBoxDescriptions_));
    // Every row is one line: the list of thousands of documents is laid out without measuring
    // each row.
    listBoxDescriptions_->setUniformItemSizes(true);
    buttonShowOnline_ = new QPushButton(QStringLiteral("Show Online"), this);
    buttonShowOnline_->setObjectName(QStringLiteral("ButtonShowOnline"));
    buttonShowOnline_->setMinimumSize(200, 28);
    // The language above the list, the two document buttons below it on the left and Close at
    // the right of the last row; each button as wide as its text needs. They stand in an area
    // that scrolls where the screen has no room for them.
    auto* layout = new QGridLayout(ScreenFittingContents(this, DialogSizing::Resizable));
    layout->setContentsMargins(16, 16, 16, 8);
    layout->addWidget(comboBoxLanguage_, 0, 0, Qt::AlignLeft);
    layout->addWidget(listBoxDescriptions_, 1, 0, 1, 2);
    layout->addWidget(buttonShowPDF_, 2, 0, Qt::AlignLeft);
    layout->addWidget(buttonShowOnline_, 3, 0, Qt::AlignLeft);
    layout->addWidget(buttonClose_, 3, 1, Qt::AlignRight);
    // Extra height goes to the list's row alone, and the buttons keep theirs.
    layout->setRowStretch(1, 1);
    // The list as wide as its columns want, where the screen has the room.
    const QRect area = screen()->availableGeometry();
    // Leaves 40 pixels of the screen free: 800 available pixels give a width of 760, while 1920
    // give the full 850.
    resize(std::min(850, area.width() - 40), std::min(365, area.height() - 40));
    setTabOrder(buttonClose_, comboBoxLanguage_);
    setTabOrder(comboBoxLanguage_, buttonShowPDF_);
    setTabOrder(buttonShowPDF_, listBoxDescriptions_);
    setTabOrder(listBoxDescriptions_, buttonShowOnline_);

    // Only the user's pick or edit lists another language; the program's own selection does
    // not run the handler by itself.
    connect(comboBoxLanguage_, &QComboBox::activated, this, [this] { ComboBoxLanguageChange(); });
    connect(comboBoxLanguage_->lineEdit(), &QLineEdit::textEdited, this, [this] { ComboBoxLanguageChange(); });
    connect(buttonShowPDF_, &QPushButton::clicked, this, [this] { ButtonShowPDFClick(); });
    connect(listBoxDescriptions_, &QListWidget::itemDoubleClicked, this, [this] { ButtonShowPDFClick(); });
    connect(buttonShowOnline_, &QPushButton::clicked, this, [this] { ButtonShowOnlineClick(); });
    connect(buttonClose_, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
}

// Worked out in whole pixels: an average width of 7 gives 1015 / 4 = 253. The lower bound of 1
// matters because paint divides by this value.
int TFormOpInstr::TabStopWidth() const {
    // 145 dialog units: a dialog unit is a quarter of the average character width.
    return std::max(1, 145 * listBoxDescriptions_->fontMetrics().averageCharWidth() / 4);
}

void TFormOpInstr::SetCaptions(const QString& showPdf, const QString& close, const QString& showOnline) {
    buttonShowPDF_->setText(showPdf);
    buttonClose_->setText(close);
    buttonShowOnline_->setText(showOnline);
}

// Only stores the lines. Both lists keep their old contents until FillOpInstrLanguages and then
// SelectLanguage or FillOpInstrDocuments run.
void TFormOpInstr::SetDocuments(QList<QStringList> partLines) {
    partLines_ = std::move(partLines);
}

// Selects the first entry without refilling the document rows, so a caller follows up with
// SelectLanguage. Clearing the box also clears its edit text, which is why that text is saved
// first and put back when there are no languages.
void TFormOpInstr::FillOpInstrLanguages() {
    const QString editText = comboBoxLanguage_->currentText();
    const QSignalBlocker block(comboBoxLanguage_);
    comboBoxLanguage_->clear();
    comboBoxLanguage_->addItems(OpInstrLanguageEntries(partLines_));
    if (comboBoxLanguage_->count() > 0)
        comboBoxLanguage_->setCurrentIndex(0);
    else
        comboBoxLanguage_->setEditText(editText);
}

// Rows and listedFiles_ are filled in step, so a row number is also the index of its file; sorting
// or removing rows in the list alone would open the wrong document. The first row is selected, so
// Show PDF works at once.
void TFormOpInstr::FillOpInstrDocuments(const QString& code) {
    listBoxDescriptions_->clear();
    listedFiles_.clear();
    for (const TOpInstrDocument& document : OpInstrDocuments(partLines_, code)) {
        listBoxDescriptions_->addItem(document.Row);
        listedFiles_ << document.File;
    }
    if (listBoxDescriptions_->count() > 0)
        listBoxDescriptions_->setCurrentRow(0);
}

// A code without an entry leaves the language as it is. The rows are refilled in either case, by
// the direct call at the end, since the box's signals are blocked during the selection.
void TFormOpInstr::SelectLanguage(const QString& code) {
    QStringList entries;
    for (int i = 0; i < comboBoxLanguage_->count(); ++i)
        entries << comboBoxLanguage_->itemText(i);
    const int index = OpInstrLanguageIndex(entries, code);
    if (index >= 0) {
        const QSignalBlocker block(comboBoxLanguage_);
        comboBoxLanguage_->setCurrentIndex(index);
    }
    ComboBoxLanguageChange();
}

// Reads the shown text, not the index, so a typed language counts as much as a picked one.
void TFormOpInstr::ComboBoxLanguageChange() {
    FillOpInstrDocuments(OpInstrLanguageCode(comboBoxLanguage_->currentText()));
}

// Serves the button and a double click alike. The current row is -1 when nothing is selected, as
// in an empty list; the user is then asked to choose and no signal goes out.
void TFormOpInstr::ButtonShowPDFClick() {
    const int row = listBoxDescriptions_->currentRow();
    if (row < 0 || row >= listedFiles_.size()) {
        ReportInformation(this, QApplication::applicationName(),
                          QStringLiteral("Please select a description from the list."));
        return;
    }
    Q_EMIT PdfRequested(listedFiles_[row]);
}

// Needs no selected row, as the request carries no document.
void TFormOpInstr::ButtonShowOnlineClick() {
    Q_EMIT OnlineRequested();
}

void TFormOpInstr::ButtonCloseClick() {
    accept();
}

} // namespace zembrix
