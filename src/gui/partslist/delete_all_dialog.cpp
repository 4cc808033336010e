/*
 * Builds a dialog for ticking which of ten lists to clear and reads the ticks back. The widgets
 * are made once in the constructor; SetTexts gives them their language and Prepare resets the
 * ticks, so call both before showing it. The dialog clears nothing itself: OK and Cancel only end
 * it with accepted or rejected, after which the caller asks Ticked and ResetNames.
 */
#include "gui/partslist/delete_all_dialog.h"

#include "core/text/user_text.h"
#include "gui/controls/screen_fitting.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zembrix {

TPartsListFormDeleteAllItems::TPartsListFormDeleteAllItems(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PartsListFormDeleteAllItems"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    QFont f = font();
    f.setFamily(QStringLiteral("Tahoma"));
    f.setPixelSize(15);
    setFont(f);

    // The boxes stand in an area that scrolls where the screen has no room for them.
    auto* layout = new QVBoxLayout(ScreenFittingContents(this, DialogSizing::Resizable));
    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("GroupBoxDeleteAll"));
    auto* grid = new QGridLayout(group_);
    // Lists 1 to 5 on the left, 6 to 10 on the right.
    for (int n = 1; n <= 10; ++n) {
        auto* box = new QCheckBox(QString::number(n), group_);
        box->setObjectName(QStringLiteral("CBPartslist%1").arg(n));
        // Fills column by column, five rows each: n = 5 lands in row 4, column 0, and n = 6 in row
        // 0, column 1. The box itself is kept at index n - 1.
        grid->addWidget(box, (n - 1) % 5, (n - 1) / 5);
        boxes_[n - 1] = box;
    }
    layout->addWidget(group_);
    selectAll_ = new QCheckBox(QStringLiteral("Select all"), this);
    selectAll_->setObjectName(QStringLiteral("CheckBoxSelectAll"));
    // A click sets all ten boxes to its own state.
    connect(selectAll_, &QCheckBox::clicked, this, [this](bool checked) {
        // Tied to clicked, which setChecked doesn't emit, so Prepare can clear "Select all"
        // without touching the ten boxes. There is no way back: unticking one box leaves "Select
        // all" as it is.
        for (QCheckBox* box : boxes_)
            box->setChecked(checked);
    });
    layout->addWidget(selectAll_);
    resetNames_ = new QCheckBox(QStringLiteral("Reset selected parts lists names"), this);
    resetNames_->setObjectName(QStringLiteral("CheckBoxResetSelectedNames"));
    layout->addWidget(resetNames_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("ButtonCancel"));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    resize(693, 243);
}

void TPartsListFormDeleteAllItems::SetTexts(const QString& caption, const QString& cancel,
                                            const QString& selectAll, const QString& resetNames) {
    setWindowTitle(caption);
    group_->setTitle(caption);
    cancel_->setText(cancel);
    selectAll_->setText(selectAll);
    resetNames_->setText(resetNames);
}

// A `currentList` outside 1 to 10 leaves all ten boxes unticked. The tick for resetting names
// isn't touched, so a dialog used again keeps it from the time before.
void TPartsListFormDeleteAllItems::Prepare(const std::array<QString, 10>& tabTexts, int currentList) {
    selectAll_->setChecked(false);
    for (int n = 1; n <= 10; ++n) {
        boxes_[n - 1]->setText(LiteralAmpersands(tabTexts[n - 1])); // the list's name, as named
        boxes_[n - 1]->setChecked(n == currentList);
    }
}

// `n` counts from 1 and isn't checked; a value outside 1 to 10 would read past the array.
bool TPartsListFormDeleteAllItems::Ticked(int n) const {
    return boxes_[n - 1]->isChecked();
}

bool TPartsListFormDeleteAllItems::ResetNames() const {
    return resetNames_->isChecked();
}

} // namespace zembrix
