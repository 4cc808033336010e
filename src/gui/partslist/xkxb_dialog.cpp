/*
 * Shows the user the numbered steps for carrying a parts list to or from the xKXB basket through
 * the clipboard; it transfers nothing itself and only reports whether OK was pressed. The order of
 * calls is ApplyCaptions, then PrepareExport or PrepareImport, then Ask. The prepare methods write
 * the title and steps from the stored captions, so a later change of language needs them again.
 */
#include "gui/partslist/xkxb_dialog.h"

#include "gui/controls/screen_fitting.h"
#include "gui/services/window_utils.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zembrix {

namespace {

// The texts before a language gives its own.
const std::pair<const char*, const char*> DefaultTexts[] = {
    {"TextSendList", "Transfer parts list to xKXB basket"},
    {"TextInsertFromBasket", "Insert items from xKXB basket"},
    {"TextStep1", "Select the items"},
    {"TextStep2", "Open menu: Choose action..."},
    {"TextStep3", "and choose: Paste from clipboard [Ctrl+V]"},
    {"TextStep4", "and choose: Copy selected items and place on clipboard [Ctrl+C]"},
    {"GroupBoxxKXB", "Please do the following in your xKXB basket:"},
    {"ButtonOK", "OK"}};

} // namespace

TxKXBImportExport::TxKXBImportExport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xKXBImportExport"));
    setModal(true);
    // The steps stand in an area that scrolls where the screen has no room for them.
    auto* layout = new QVBoxLayout(ScreenFittingContents(this, DialogSizing::Resizable));
    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("GroupBoxxKXB"));
    auto* grid = new QGridLayout(group_);
    const char* numberNames[] = {"Label_Eins", "Label_Zwei", "Label_Drei"};
    const char* textNames[] = {"Label_TextEins", "Label_TextZwei", "Label_TextDrei"};
    for (int i = 0; i < 3; ++i) {
        auto* number = new QLabel(QStringLiteral("%1.").arg(i + 1), group_);
        number->setObjectName(QLatin1String(numberNames[i]));
        stepText_[i] = new QLabel(group_);
        stepText_[i]->setObjectName(QLatin1String(textNames[i]));
        grid->addWidget(number, i, 0);
        grid->addWidget(stepText_[i], i, 1);
        // Kept because the export has only two steps and must hide the third number with its text.
        if (i == 2)
            stepNumber3_ = number;
    }
    layout->addWidget(group_);
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("ButtonOK"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &TxKXBImportExport::ButtonOKClick);
    layout->addWidget(ok_, 0, Qt::AlignRight);
    // With empty captions each text falls back to its default, so the box and the button are never
    // blank.
    ApplyCaptions({});
}

// The language's text wins; an empty one is replaced by the default of the same name, and a name
// in neither gives an empty string.
QString TxKXBImportExport::Text(const char* name) const {
    const QString text = captions_.Text(TOtherForm::XkxbForm, QLatin1String(name));
    if (!text.isEmpty())
        return text;
    for (const auto& [key, fallback] : DefaultTexts)
        if (qstrcmp(key, name) == 0)
            return QLatin1String(fallback);
    return {};
}

void TxKXBImportExport::ApplyCaptions(const TOtherFormsCaptions& captions) {
    captions_ = captions;
    group_->setTitle(Text("GroupBoxxKXB"));
    ok_->setText(Text("ButtonOK"));
}

void TxKXBImportExport::PrepareExport() {
    setWindowTitle(Text("TextSendList"));
    stepText_[0]->setText(Text("TextStep2"));
    stepText_[1]->setText(Text("TextStep3"));
    stepText_[2]->hide();
    stepNumber3_->hide();
}

void TxKXBImportExport::PrepareImport() {
    setWindowTitle(Text("TextInsertFromBasket"));
    stepText_[0]->setText(Text("TextStep1"));
    stepText_[1]->setText(Text("TextStep2"));
    stepText_[2]->setText(Text("TextStep4"));
    // The import skips TextStep3, the paste step, and ends with TextStep4, the copy step.
    stepText_[2]->show();
    stepNumber3_->show();
}

bool TxKXBImportExport::Ask(const QRect& anchor) {
    // The size the steps just set ask for.
    ActivateScreenFittingLayout(this);
    // Sizing comes after the layout is brought up to date and before placing, since two and three
    // steps need different heights.
    adjustSize();
    PlaceBeside(this, anchor);
    // Reset for each run, so closing the dialog without OK gives false even after an earlier OK.
    accepted_ = false;
    exec();
    return accepted_;
}

void TxKXBImportExport::ButtonOKClick() {
    accepted_ = true;
    accept();
}

} // namespace zembrix
