#include "gui/details/op_instr_form.h"

#include "core/details/operating_instructions.h"
#include "gui/controls/error_report.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace zembrix {

namespace {

// Draws a row's tab-separated texts at fixed tab stops.
class TabStopDelegate final : public QStyledItemDelegate {
public:
    TabStopDelegate(const TFormOpInstr& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        painter->save();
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
    setFixedSize(850, 365);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(13);
    setFont(verdana);

    buttonClose_ = new QPushButton(QStringLiteral("Close"), this);
    buttonClose_->setObjectName(QStringLiteral("ButtonClose"));
    buttonClose_->setGeometry(720, 329, 113, 28);
    comboBoxLanguage_ = new QComboBox(this);
    comboBoxLanguage_->setObjectName(QStringLiteral("ComboBoxLanguage"));
    comboBoxLanguage_->setEditable(true);
    comboBoxLanguage_->setInsertPolicy(QComboBox::NoInsert);
    comboBoxLanguage_->setMaxVisibleItems(99);
    comboBoxLanguage_->setGeometry(16, 16, 281, 24);
    comboBoxLanguage_->setEditText(QStringLiteral("ComboBoxLanguage"));
    buttonShowPDF_ = new QPushButton(QStringLiteral("Show PDF"), this);
    buttonShowPDF_->setObjectName(QStringLiteral("ButtonShowPDF"));
    buttonShowPDF_->setGeometry(16, 293, 200, 28);
    listBoxDescriptions_ = new QListWidget(this);
    listBoxDescriptions_->setObjectName(QStringLiteral("ListBoxDescriptions"));
    listBoxDescriptions_->setGeometry(16, 46, 817, 241);
    listBoxDescriptions_->setItemDelegate(new TabStopDelegate(*this, listBoxDescriptions_));
    buttonShowOnline_ = new QPushButton(QStringLiteral("Show Online"), this);
    buttonShowOnline_->setObjectName(QStringLiteral("ButtonShowOnline"));
    buttonShowOnline_->setGeometry(16, 327, 200, 28);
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

int TFormOpInstr::TabStopWidth() const {
    // 145 dialog units: a dialog unit is a quarter of the average character width.
    return std::max(1, 145 * listBoxDescriptions_->fontMetrics().averageCharWidth() / 4);
}

void TFormOpInstr::SetCaptions(const QString& showPdf, const QString& close, const QString& showOnline) {
    buttonShowPDF_->setText(showPdf);
    buttonClose_->setText(close);
    buttonShowOnline_->setText(showOnline);
}

void TFormOpInstr::SetDocuments(const TCatalogueColumn& fileLines, const QStringList& partIds) {
    fileLines_ = fileLines;
    partIds_ = partIds;
}

void TFormOpInstr::FillOpInstrLanguages() {
    const QString editText = comboBoxLanguage_->currentText();
    const QSignalBlocker block(comboBoxLanguage_);
    comboBoxLanguage_->clear();
    comboBoxLanguage_->addItems(OpInstrLanguageEntries(fileLines_, partIds_));
    if (comboBoxLanguage_->count() > 0)
        comboBoxLanguage_->setCurrentIndex(0);
    else
        comboBoxLanguage_->setEditText(editText);
}

void TFormOpInstr::FillOpInstrDocuments(const QString& code) {
    listBoxDescriptions_->clear();
    listedFiles_.clear();
    for (const TOpInstrDocument& document : OpInstrDocuments(fileLines_, partIds_, code)) {
        listBoxDescriptions_->addItem(document.Row);
        listedFiles_ << document.File;
    }
    if (listBoxDescriptions_->count() > 0)
        listBoxDescriptions_->setCurrentRow(0);
}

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

void TFormOpInstr::ComboBoxLanguageChange() {
    FillOpInstrDocuments(OpInstrLanguageCode(comboBoxLanguage_->currentText()));
}

void TFormOpInstr::ButtonShowPDFClick() {
    const int row = listBoxDescriptions_->currentRow();
    if (row < 0 || row >= listedFiles_.size()) {
        ReportInformation(this, QApplication::applicationName(),
                          QStringLiteral("Please select a description from the list."));
        return;
    }
    Q_EMIT PdfRequested(listedFiles_[row]);
}

void TFormOpInstr::ButtonShowOnlineClick() {
    Q_EMIT OnlineRequested();
}

void TFormOpInstr::ButtonCloseClick() {
    accept();
}

} // namespace zembrix
