#pragma once
// The dialog that adds a customer key for the shown product or edits the selected one, together
// with the product's filter membership and its editable additional information
// (`TAdd2AdditionalSearchKeyForm`). It only collects the texts; the main window writes them.
#include "core/customer/search_keys.h"

#include <QColor>
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zembrix {

struct TSearchKeyDialogFilter {
    bool Visible = false; // the filter's button is shown
    QString Caption;
    QString Hint;
    QColor FontColor;
    bool Checked = false; // the row is a member
    QColor BackColor;     // the button's colour
};

// What the dialog is filled with for the focused product.
struct TSearchKeyDialogInputs {
    const TAddSearchKey* SelectedKey = nullptr;
    QString PartNo;      // the row's part number
    QString TypeCaption; // the shown type code
    QString EditID1;
    QString EditID2;
    bool EditID2Visible = false;
    bool Configurable = false; // the configure button is shown
    bool Stroke = false;       // the stroke panel is shown
    std::array<QString, 4> RowAddInfo;
    std::array<QString, 4> AddInfoCaptions;
    std::array<bool, 4> AddInfoShown{};
    std::array<bool, 4> AddInfoAllowEdit{};
    std::array<QString, 4> AddInfoEmptyValue; // each column's "no value" placeholder
    QString Legend;
    QColor LegendColour;
    QString AddCaption;     // the add button's caption in the current language
    QString OkCaption;      // the settings dialog's OK button
    QString HintCaption;    // the settings dialog's hint label
    QString LinkCaption;    // the documentation-link caption
    QString Column1Caption; // result-list column 1 (type)
    QString Column2Caption; // result-list column 2 (part number)
    QString StrokeCaption;  // caption of the stroke label
    std::array<TSearchKeyDialogFilter, 9> Filters;
};

class TAdd2AdditionalSearchKeyForm : public QDialog {
    Q_OBJECT
public:
    explicit TAdd2AdditionalSearchKeyForm(QWidget* parent = nullptr);

    void Fill(const TSearchKeyDialogInputs& inputs);
    // The key line: the key, the product's fields, and for additional information 1 to 4 what
    // the user changed in a shown edit, else the selected key's own value (empty for a new key).
    // A value copied from a column's file is never written into the key line: it may be a
    // scrambled column's text (deciphered for its reader, unreadable for the others).
    TSearchKeyEdit KeyEdit() const;
    std::array<bool, 9> FilterStates() const;
    std::array<QString, 4> AddInfoTexts() const;
    // The additional-information edits the user changed (shown, text differing from the
    // filling, and not the column's placeholder).
    std::array<bool, 4> AddInfoChanged() const;

Q_SIGNALS:
    // "Test" of the documentation link.
    void TestUrlRequested(const QString& link);

private:
    void EnableAdd();
    // The add button: closes with OK, unless the key line cannot be written; then a box says why
    // and the dialog stays open with everything typed.
    void AddClick();

    QLineEdit* Edit(const char* name);
    QLabel* Label(const char* name);

    QLabel* labelCustPartNo_;
    QLineEdit* editCustPartNo_;
    QLabel* labelKavloPartNo_;
    QLineEdit* editKavloPartNo_;
    QLabel* labelCustID1_;
    QLineEdit* editCustID1_;
    QLabel* labelCustID2_;
    QLineEdit* editCustID2_;
    QLabel* labelLink_;
    QLineEdit* editCustDocURL_;
    QPushButton* buttonTestURL_;
    QLabel* labelPhoto_;
    QLineEdit* editPathToPhoto_;
    QLabel* labelSymbol_;
    QLineEdit* editPathToSymbol_;
    std::array<QLabel*, 4> labelAddInfo_{};
    std::array<QLineEdit*, 4> editAddInfo_{};
    std::array<QCheckBox*, 9> filter_{};
    std::array<QLabel*, 9> labelFilter_{};
    QLabel* labelPleaseNote_;
    std::array<QLabel*, 3> labelExample_{};
    QPushButton* buttonAdd_;
    QPushButton* buttonCancel_;
    std::array<QString, 4> filledAddInfo_;
    std::array<QString, 4> keyAddInfo_;
    std::array<QString, 4> emptyValue_;
};

} // namespace zembrix
