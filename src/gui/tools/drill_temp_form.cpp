/*
 * Lets the user pick one of two CAD outputs, each shown as a framed picture with a radio button
 * beneath it. The constructor builds the dialog once; Ask runs it modally and reads the answer
 * back from the radio buttons, which are the only place the choice is kept. Clicks on the pictures
 * come in through eventFilter and check the button below the picture.
 */
#include "gui/tools/drill_temp_form.h"

#include "gui/controls/program_pictures.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zembrix {

TDrillTempForm::TDrillTempForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDrillTempForm"));
    setWindowTitle(QStringLiteral("CAD"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto* layout = new QGridLayout(this);
    auto* image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setMinimumSize(120, 120);
    image1->setFrameShape(QFrame::Box);
    image1->setAlignment(Qt::AlignCenter);
    image1->setPixmap(ProgramPixmap(QStringLiteral("drill_template")));
    auto* question = new QLabel(QStringLiteral("?"), this);
    QFont big = question->font();
    big.setPointSize(big.pointSize() * 4);
    question->setFont(big);
    auto* image2 = new QLabel(this);
    image2->setObjectName(QStringLiteral("Image2"));
    image2->setMinimumSize(120, 120);
    image2->setFrameShape(QFrame::Box);
    image2->setAlignment(Qt::AlignCenter);
    image2->setPixmap(ProgramPixmap(QStringLiteral("full_cad_model")));
    // The two radio buttons share this dialog as parent, so Qt makes them exclusive: checking one
    // unchecks the other, and reading drill_ alone gives the answer.
    drill_ = new QRadioButton(this);
    drill_->setObjectName(QStringLiteral("CBDrillTemplate"));
    full_ = new QRadioButton(this);
    full_->setObjectName(QStringLiteral("CBFullCAD"));
    full_->setChecked(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    layout->addWidget(image1, 0, 0);
    layout->addWidget(question, 0, 1, Qt::AlignCenter);
    layout->addWidget(image2, 0, 2);
    layout->addWidget(drill_, 1, 0);
    layout->addWidget(full_, 1, 2);
    layout->addWidget(cancel, 2, 0);
    layout->addWidget(ok, 2, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    image1_ = image1;
    image2_ = image2;
    // A QLabel has no clicked signal, so the dialog watches both labels' events instead.
    image1->installEventFilter(this);
    image2->installEventFilter(this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TDrillTempForm::Ask(bool& drill) {
    const bool ok = exec() == QDialog::Accepted;
    // Read after Cancel too: drill is overwritten in both cases, and a choice changed before
    // cancelling is the one shown next time.
    drill = DrillTemplateChosen();
    return ok;
}

bool TDrillTempForm::DrillTemplateChosen() const {
    return drill_->isChecked();
}

void TDrillTempForm::Image1Click() {
    drill_->setChecked(true);
}

void TDrillTempForm::Image2Click() {
    full_->setChecked(true);
}

bool TDrillTempForm::eventFilter(QObject* watched, QEvent* event) {
    // The mouse button is not checked, so a right click on a picture selects as well.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == image1_)
            Image1Click();
        else if (watched == image2_)
            Image2Click();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zembrix
