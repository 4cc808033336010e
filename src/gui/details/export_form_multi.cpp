/*
 * Asks what an export is to contain, with checkboxes, and where it goes, with three buttons. The
 * constructor builds the widgets without ticks and mostly without texts; Prepare fills in
 * captions, ticks and limits, so it belongs before the dialog is shown, and Boxes reads the ticks
 * back afterwards. TExportBoxes carries the ticks in both directions, so a new checkbox needs a
 * line in both methods. The dialog exports nothing itself: it reports the pressed button through
 * its result code.
 */
#include "gui/details/export_form_multi.h"

#include "gui/controls/screen_fitting.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zembrix {

// Adding a widget to the layout makes it a child of the widget the layout is installed on,
// whatever parent it was created with. Qt's parent ownership then frees it, so nothing is deleted
// by hand.
TExportFormMulit::TExportFormMulit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TExportFormMulit"));
    // As large as the contents, as far as the screen has room; the contents scroll where it has none.
    auto* layout = new QVBoxLayout(ScreenFittingContents(this, DialogSizing::Resizable));

    auto* columns = new QGroupBox(this);
    columns->setObjectName(QStringLiteral("GroupBox2"));
    auto* columnLayout = new QGridLayout(columns);
    cbType_ = Box("CB_Type", columns);
    cbPartNo_ = Box("CB_PartNo", columns);
    cbDescription_ = Box("CB_Description", columns);
    cbPackagingUnit_ = Box("CB_PackagingUnit", columns);
    int row = 0;
    // The loop leaves row at 4, the place the quick data box takes further down, at the end of the
    // first column.
    for (QCheckBox* box : {cbPartNo_, cbType_, cbDescription_, cbPackagingUnit_})
        columnLayout->addWidget(box, row++, 0);
    for (int n = 0; n < 9; ++n) {
        // Five boxes go down a column before the next one starts: n = 4 lands in row 4, column 1,
        // and n = 5 in row 0, column 2. The names count from 1, so n = 0 is CB_AddInfo1Mulit. The
        // text from qPrintable lives only until the end of this statement, which is enough because
        // Box copies it into the object name.
        cbAddInfo_[size_t(n)] = Box(qPrintable(QStringLiteral("CB_AddInfo%1Mulit").arg(n + 1)), columns);
        columnLayout->addWidget(cbAddInfo_[size_t(n)], n % 5, 1 + n / 5);
    }
    cbQuickData_ = Box("CB_QuickData", columns);
    columnLayout->addWidget(cbQuickData_, row++, 0);
    layout->addWidget(columns);

    auto* pictures = new QGroupBox(this);
    pictures->setObjectName(QStringLiteral("GroupBox3"));
    auto* pictureLayout = new QHBoxLayout(pictures);
    cbDrawing_ = Box("CB_Drawing", pictures);
    cbSymbol_ = Box("CB_Symbol", pictures);
    pictureLayout->addWidget(cbDrawing_);
    pictureLayout->addWidget(cbSymbol_);
    layout->addWidget(pictures);

    groupBoxLinks_ = new QGroupBox(this);
    groupBoxLinks_->setObjectName(QStringLiteral("GroupBoxLinks"));
    auto* linkLayout = new QGridLayout(groupBoxLinks_);
    cbDoku_ = Box("CB_Doku", groupBoxLinks_);
    cbManual_ = Box("CB_Manual", groupBoxLinks_);
    cbDataSheet_ = Box("CB_DataSheet", groupBoxLinks_);
    cbRelDataSheet_ = Box("CB_RelDataSheet", groupBoxLinks_);
    cbAcc_ = Box("CB_Acc", groupBoxLinks_);
    cbCAD_ = Box("CB_CAD", groupBoxLinks_);
    cbSpare_ = Box("CB_Spare", groupBoxLinks_);
    cbAdd2Basket_ = Box("CB_Add2Basket", groupBoxLinks_);
    cbEPLAN_ = Box("CB_EPLAN", groupBoxLinks_);
    // Set here because Prepare has no caption for this box: the ninth of its link captions goes to
    // the quick data box.
    cbEPLAN_->setText(QStringLiteral("EPLAN Data Portal"));
    int n = 0;
    for (QCheckBox* box : {cbDoku_, cbManual_, cbDataSheet_, cbRelDataSheet_, cbAcc_, cbCAD_, cbSpare_,
                           cbAdd2Basket_, cbEPLAN_}) {
        // Five to a column again: cbCAD_ with n = 5 opens the second column at row 0, and cbEPLAN_
        // with n = 8 ends it at row 3.
        linkLayout->addWidget(box, n % 5, n / 5);
        ++n;
    }
    layout->addWidget(groupBoxLinks_);

    auto* marks = new QHBoxLayout;
    cbWithLineNumbers_ = Box("CBWithLineNumbers", this);
    cbWithLineNumbers_->setText(QStringLiteral("with line numbers"));
    // This box gets no text, neither here nor in Prepare; the star label beside it serves as its
    // caption, as the coloured squares do for cbColourCodes_.
    cbStar_ = Box("CB_Star", this);
    labelStar_ = new QLabel(QStringLiteral("\u2605"), this);
    labelStar_->setObjectName(QStringLiteral("LabelStar"));
    cbColourCodes_ = Box("CB_ColourCodes", this);
    marks->addWidget(cbWithLineNumbers_);
    marks->addWidget(cbStar_);
    marks->addWidget(labelStar_);
    marks->addWidget(cbColourCodes_);
    const char* colours[][2] = {{"LabelGreen", "#00963C"}, {"LabelOrange", "#FF9600"}, {"LabelRed", "#D00019"}};
    // The bound is the size of colourLabels_, so the colours table needs a row for each label in
    // it.
    for (size_t c = 0; c < colourLabels_.size(); ++c) {
        auto* label = new QLabel(QStringLiteral("\u25A0"), this);
        label->setObjectName(QLatin1String(colours[c][0]));
        label->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colours[c][1])));
        colourLabels_[c] = label;
        marks->addWidget(label);
    }
    // A click on the star or a colour label toggles its box.
    labelStar_->installEventFilter(this);
    for (QLabel* label : colourLabels_)
        label->installEventFilter(this);
    marks->addStretch(1);
    layout->addLayout(marks);

    auto* buttons = new QHBoxLayout;
    buttonOK_ = new QPushButton(this);
    buttonOK_->setObjectName(QStringLiteral("ButtonOK"));
    buttonOK_->setDefault(true);
    auto* word = new QPushButton(QStringLiteral("Word"), this);
    word->setObjectName(QStringLiteral("Button2"));
    auto* outlook = new QPushButton(QStringLiteral("Outlook"), this);
    outlook->setObjectName(QStringLiteral("Button1"));
    // Each button closes the dialog with its own code, from which the caller tells the target.
    // Escape or closing the window ends it with QDialog::Rejected instead.
    connect(buttonOK_, &QPushButton::clicked, this, [this] { done(ResultOK); });
    connect(word, &QPushButton::clicked, this, [this] { done(ResultWord); });
    connect(outlook, &QPushButton::clicked, this, [this] { done(ResultOutlook); });
    buttons->addStretch(1);
    buttons->addWidget(buttonOK_);
    buttons->addWidget(word);
    buttons->addWidget(outlook);
    layout->addLayout(buttons);
}

QCheckBox* TExportFormMulit::Box(const char* name, QWidget* parent) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A QLabel has no clicked signal, so a mouse button's release stands in for one, whichever button
// it is. Returning true keeps the handled event from the label; all other events go on to QDialog.
bool TExportFormMulit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == labelStar_) {
            cbStar_->toggle(); // `LabelStarClick`
            return true;
        }
        for (QLabel* label : colourLabels_) {
            if (watched == label) {
                cbColourCodes_->toggle(); // `LabelGreenClick`
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The order matters: the ticks are taken from b first, and the limits in setup overrule them
// afterwards. Visibility and enabling are set both ways, not just switched off, so the same dialog
// can be prepared again for another export.
void TExportFormMulit::Prepare(const TExportFormSetup& setup, const TExportBoxes& b) {
    setWindowTitle(setup.Caption);
    buttonOK_->setText(setup.Caption);
    groupBoxLinks_->setTitle(setup.LinksCaption);
    cbDrawing_->setText(setup.PhotoCaption);
    cbSymbol_->setText(setup.SymbolCaption);
    // The captions start with the type, while the dialog shows the part number first; the index
    // follows the array, not the layout.
    cbType_->setText(setup.ColumnCaptions[0]);
    cbPartNo_->setText(setup.ColumnCaptions[1]);
    cbDescription_->setText(setup.ColumnCaptions[2]);
    cbPackagingUnit_->setText(setup.ColumnCaptions[3]);
    for (size_t n = 0; n < cbAddInfo_.size(); ++n) {
        cbAddInfo_[n]->setText(setup.AddInfoCaptions[n]);
        // A box whose field is not loaded is hidden but still gets its tick, and Boxes returns it.
        // A tick in the result is therefore no proof that the field is loaded.
        cbAddInfo_[n]->setVisible(setup.AddInfoLoaded[n]);
        cbAddInfo_[n]->setChecked(b.CB_AddInfoMulit[n]);
    }
    // The order must match LinkCaptions. Its last entry belongs to the quick data box, although
    // that box sits in the columns group.
    const std::array<QCheckBox*, 9> linkBoxes{cbDoku_, cbManual_, cbDataSheet_, cbRelDataSheet_, cbAcc_,
                                              cbCAD_,  cbSpare_,  cbAdd2Basket_, cbQuickData_};
    for (size_t n = 0; n < linkBoxes.size(); ++n)
        linkBoxes[n]->setText(setup.LinkCaptions[n]);

    cbType_->setChecked(b.CB_Type);
    cbPartNo_->setChecked(b.CB_PartNo);
    cbDescription_->setChecked(b.CB_Description);
    cbPackagingUnit_->setChecked(b.CB_PackagingUnit);
    cbDoku_->setChecked(b.CB_Doku);
    cbManual_->setChecked(b.CB_Manual);
    cbDataSheet_->setChecked(b.CB_DataSheet);
    cbRelDataSheet_->setChecked(b.CB_RelDataSheet);
    cbAcc_->setChecked(b.CB_Acc);
    cbCAD_->setChecked(b.CB_CAD);
    cbSpare_->setChecked(b.CB_Spare);
    cbAdd2Basket_->setChecked(b.CB_Add2Basket);
    cbEPLAN_->setChecked(b.CB_EPLAN);
    cbWithLineNumbers_->setChecked(b.CBWithLineNumbers);
    cbStar_->setChecked(b.CB_Star);
    cbColourCodes_->setChecked(b.CB_ColourCodes);

    // More than 100 rows: photo, symbol and quick data are off (each row would cost a request).
    for (auto [box, checked] : {std::pair{cbDrawing_, b.CB_Drawing}, std::pair{cbSymbol_, b.CB_Symbol},
                                std::pair{cbQuickData_, b.CB_QuickData}}) {
        // A disabled box loses its tick too: with CB_Symbol true and PicturesAllowed false, Boxes
        // returns false for it. A caller that wants the earlier choice back must keep its own b.
        box->setEnabled(setup.PicturesAllowed);
        box->setChecked(setup.PicturesAllowed && checked);
    }

    // The casts give the list a single element type, since checkboxes and a label mix in it.
    // Hidden marks keep the ticks set above, and Boxes still returns them.
    for (QWidget* mark : {static_cast<QWidget*>(cbWithLineNumbers_), static_cast<QWidget*>(cbStar_),
                          static_cast<QWidget*>(labelStar_), static_cast<QWidget*>(cbColourCodes_)})
        mark->setVisible(!setup.SingleProduct);
    for (QLabel* label : colourLabels_)
        label->setVisible(!setup.SingleProduct);
    // The sheet always names the product.
    cbType_->setEnabled(!setup.SingleProduct);
    cbDescription_->setEnabled(!setup.SingleProduct);
    // Has to follow the ticks from b, which would otherwise clear these two again. As the boxes
    // are also disabled, the user cannot untick them, so Boxes returns true for both even where b
    // had false.
    if (setup.SingleProduct) {
        cbType_->setChecked(true);
        cbDescription_->setChecked(true);
    }
}

// Reads the boxes as they stand, hidden and disabled ones included. The widgets live as long as
// the form, so this also works after the dialog has closed.
TExportBoxes TExportFormMulit::Boxes() const {
    TExportBoxes b;
    b.CB_Type = cbType_->isChecked();
    b.CB_PartNo = cbPartNo_->isChecked();
    b.CB_Description = cbDescription_->isChecked();
    b.CB_PackagingUnit = cbPackagingUnit_->isChecked();
    b.CB_Symbol = cbSymbol_->isChecked();
    b.CB_Drawing = cbDrawing_->isChecked();
    b.CB_QuickData = cbQuickData_->isChecked();
    b.CB_Doku = cbDoku_->isChecked();
    b.CB_Manual = cbManual_->isChecked();
    b.CB_DataSheet = cbDataSheet_->isChecked();
    b.CB_RelDataSheet = cbRelDataSheet_->isChecked();
    b.CB_Acc = cbAcc_->isChecked();
    b.CB_CAD = cbCAD_->isChecked();
    b.CB_Spare = cbSpare_->isChecked();
    b.CB_Add2Basket = cbAdd2Basket_->isChecked();
    b.CB_EPLAN = cbEPLAN_->isChecked();
    b.CBWithLineNumbers = cbWithLineNumbers_->isChecked();
    b.CB_Star = cbStar_->isChecked();
    b.CB_ColourCodes = cbColourCodes_->isChecked();
    for (size_t n = 0; n < cbAddInfo_.size(); ++n)
        b.CB_AddInfoMulit[n] = cbAddInfo_[n]->isChecked();
    return b;
}

} // namespace zembrix
