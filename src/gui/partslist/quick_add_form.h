#pragma once
// TQuickAddForm: the QuickAdd dialog. A memo of pasted lines, the separator, three layouts of
// columns with their check boxes, the accessory options and an example fill. The parts-list
// window prepares it, shows it modally and reads the columns and lines back (RunQuickAdd).
#include "core/partslist/other_forms_captions.h"
#include "core/partslist/quick_add.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace zembrix {

// The sample lines of the example fill and the example labels.
struct TQuickAddExamples {
    QStringList PartNos{QStringLiteral("100001"), QStringLiteral("100003"), QStringLiteral("2000005"),
                        QStringLiteral("300006")};
    QStringList Types{QStringLiteral("ALPH-10-25-A"), QStringLiteral("BETA-M5-24DC"), QStringLiteral("GAMM-8-6")};
    // The fourth type entry: two ident codes.
    QString Ident1 = QStringLiteral("VT-1234");
    QString Ident2 = QStringLiteral("K5");
};

class TQuickAddForm : public QDialog {
    Q_OBJECT
public:
    explicit TQuickAddForm(QWidget* parent = nullptr);

    // --- Preparing a run
    // The column boxes' captions: the list's "no.", "PartNo" and "Type" captions ("Type" + " / ID").
    void SetColumnCaptions(const QString& quantity, const QString& partNo, const QString& type);
    // The customer layout: shown only with a customer search-key file and fast-type mode off;
    // its panel in the customer-key legend's colour, its key box captioned with the key's name.
    void SetCustomerLayout(bool shown, quint32 legendColour, const QString& keyCaption);
    void SetExamples(const TQuickAddExamples& examples) { examples_ = examples; }
    // The stored choices: separator TAB (else ";") and layout `RB1` (else `RB2`).
    void SetChoices(bool tab, bool layout1);
    bool SeparatorTab() const;
    bool Layout1() const;
    // The column boxes of both orders as a quick action presets them.
    void ApplyPreset(TQuickAddPreset preset);
    void SetMemoText(const QString& text);
    // The texts of the dialog in a language (the captions of the other forms).
    void ApplyCaptions(const TOtherFormsCaptions& captions);

    // --- Reading it back
    TQuickAddColumns Columns() const;
    bool RecommendedAccessories() const;
    bool AllAccessories() const;
    // The memo's lines as the memo shows them; a final line break adds no line.
    QStringList MemoLines() const;

    // --- Handlers
    void RBChange();
    void CB_Click();
    void QuickAddMemoChange();
    void ButtonExampleClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Return on a focused button presses it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCheckBox* Box(QWidget* parent, const char* name, bool checked);
    int LayoutIndex() const; // 0 RB1, 1 RB2, 2 customer

    QPlainTextEdit* memo_ = nullptr;
    QRadioButton* rbTab_ = nullptr;
    QRadioButton* rbSemicolon_ = nullptr;
    QRadioButton* rb1_ = nullptr;
    QRadioButton* rb2_ = nullptr;
    QRadioButton* rbCust_ = nullptr;
    QWidget* panelQC_ = nullptr;
    QCheckBox* qaNo_ = nullptr;
    QCheckBox* qaPartNo_ = nullptr;
    QCheckBox* qaType_ = nullptr;
    QCheckBox* qaNo2_ = nullptr;
    QCheckBox* qaPartNo2_ = nullptr;
    QCheckBox* qaType2_ = nullptr;
    QCheckBox* qcNo_ = nullptr;
    QCheckBox* qcCustPartNo_ = nullptr;
    QCheckBox* addRecomAcc_ = nullptr;
    QCheckBox* addAllAcc_ = nullptr;
    QPushButton* buttonAdd_ = nullptr;
    QPushButton* buttonExample_ = nullptr;
    QLabel* labelHint_ = nullptr;
    // The example columns, left to right: first column, separator, second column, separator, type.
    QLabel* exFirst_ = nullptr;
    QLabel* exSep1_ = nullptr;
    QLabel* exSecond_ = nullptr;
    QLabel* exSep2_ = nullptr;
    QLabel* exType_ = nullptr;
    QString FSeparator = QStringLiteral("\t");
    TQuickAddExamples examples_;
};

} // namespace zembrix
