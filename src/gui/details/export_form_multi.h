#pragma once
// The multi-product export dialog `TExportFormMulit`: the check boxes that choose what the
// product information sheet and the product table hold, and the three ways out (OK for the
// clipboard, "Word", "Outlook"). The boxes are a plain `TExportBoxes`, kept in the settings.
#include "core/details/info_sheet.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace zembrix {

// What the dialog shows besides its boxes' states.
struct TExportFormSetup {
    QString Caption;              // the dialog's and `ButtonOK`'s caption (program string 28)
    QString LinksCaption;         // `GroupBoxLinks` (program string 177)
    QString PhotoCaption;         // `CB_Drawing`
    QString SymbolCaption;        // `CB_Symbol`
    std::array<QString, 4> ColumnCaptions; // `CB_Type`, `CB_PartNo`, `CB_Description`, `CB_PackagingUnit`
    // `CB_AddInfo1Mulit` … `CB_AddInfo9Mulit`: shown only for loaded columns, with their description.
    std::array<bool, 9> AddInfoLoaded{};
    std::array<QString, 9> AddInfoCaptions;
    // `CB_Doku`, `CB_Manual`, `CB_DataSheet`, `CB_RelDataSheet`, `CB_Acc`, `CB_CAD`, `CB_Spare`,
    // `CB_Add2Basket`, `CB_QuickData`.
    std::array<QString, 9> LinkCaptions;
    bool PicturesAllowed = true; // at most 100 rows: photo, symbol and quick data may be chosen
    bool SingleProduct = false;  // the sheet: no line numbers, star or colour codes; type and designation always
};

class TExportFormMulit final : public QDialog {
    Q_OBJECT
public:
    // The dialog's results: OK, "Word", "Outlook".
    enum Result { ResultOK = 1, ResultWord = 4, ResultOutlook = 12 };

    explicit TExportFormMulit(QWidget* parent = nullptr);

    void Prepare(const TExportFormSetup& setup, const TExportBoxes& boxes);
    TExportBoxes Boxes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* Box(const char* name, QWidget* parent);

    QGroupBox* groupBoxLinks_ = nullptr;
    QPushButton* buttonOK_ = nullptr;
    QLabel* labelStar_ = nullptr;
    std::array<QLabel*, 3> colourLabels_{};
    QCheckBox *cbType_, *cbPartNo_, *cbDescription_, *cbPackagingUnit_, *cbQuickData_, *cbDrawing_, *cbSymbol_;
    QCheckBox *cbDoku_, *cbManual_, *cbDataSheet_, *cbRelDataSheet_, *cbAcc_, *cbCAD_, *cbSpare_, *cbAdd2Basket_,
        *cbEPLAN_;
    QCheckBox *cbWithLineNumbers_, *cbStar_, *cbColourCodes_;
    std::array<QCheckBox*, 9> cbAddInfo_{};
};

} // namespace zembrix
