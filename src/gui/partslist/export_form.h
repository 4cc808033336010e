#pragma once
// TExportForm: the export options dialog of the parts lists, one for the whole run. It holds the
// choices (columns in their order, link kinds and extra languages, pictures, QR codes, datasheet
// values, line numbers, colour codes, basket link, the lists of a workbook) and keeps its boxes
// consistent; each export adapts it before showing it and then reads one TExportOptions.
// Setters fire the handlers (they follow `toggled`); SetCheckBox and SetAllCombosTo do not.
#include "core/partslist/export_options.h"

#include <QDialog>
#include <array>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace zembrix {

// The texts the dialog shows that follow the language.
struct TExportFormCaptions {
    std::array<QString, ExportColumnCount> ColumnCaptions; // by column id; empty: disabled entry
    std::array<QString, ExportLinkKindCount> LinkCaptions;
    QString PhotoCaption = QStringLiteral("Photo"), DrawingCaption = QStringLiteral("Drawing"),
            SymbolCaption = QStringLiteral("Symbol");
    QString TypeCaption = QStringLiteral("Type"), PartNoCaption = QStringLiteral("Part no.");
    QString CopyCaption = QStringLiteral("Copy");            // PS 28
    QString SelectionHint = QStringLiteral("Current selection.."); // PS 198
    QString QuickData = QStringLiteral("data sheet values"), SingleCell = QStringLiteral("Single Cell");
    QString Links = QStringLiteral("Links"), AddLanguages = QStringLiteral("Additional language links");
    QString TypeLink = QStringLiteral("ID1 with link to online catalog");
    QString WithTableHeader = QStringLiteral("with table header"), WithLineNumbers = QStringLiteral("with line numbers");
    QString BasketLink = QStringLiteral("Add to Online Basket Link Target");
    QString SelectAll = QStringLiteral("Select all"), PartsListsToExport = QStringLiteral("Parts list to export");
    QString AllInOneTab = QStringLiteral("All in one Excel-Tab"), NameIn = QStringLiteral("Parts list name in"),
            InColumn = QStringLiteral("additional Column"), InRow = QStringLiteral("additional Row");
    QString ExcelHint = QStringLiteral("Excel Export");
};

class TExportForm : public QDialog {
    Q_OBJECT
public:
    explicit TExportForm(QWidget* parent = nullptr);

    // The modal results of the three buttons.
    static constexpr int ResultOK = 1, ResultWord = 4, ResultOutlook = 12;

    void SetCaptions(const TExportFormCaptions& captions);
    // Fills both lists and every box from stored options (no handler runs).
    void SetOptions(const TExportOptions& options);
    // The choices as the boxes hold them; the all-in-one box counts only while enabled.
    TExportOptions Options() const;

    // The adaptations of the two exports, before each showing. `owner` is where the parts list
    // is seen on the screen (the dialog is placed over it).
    void AdaptForCopyAll(int lineCount, int selectedCount, const QRect& owner);
    void AdaptForWorkbook(const std::array<QString, ExportListCount>& tabs, int activeTab, const QRect& owner);

    void CheckForSelection();
    void SetAllCombosTo(bool checked);
    void SetCheckBox(QCheckBox* box, bool checked);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // Takes the size the shown controls need and centres on the owner's window, 80 below its top,
    // kept inside the monitor's work area.
    void PlaceBelowOwner(const QRect& owner);
    // The boxes that hold one choice each, with the choice they hold.
    std::vector<std::pair<QCheckBox*, bool TExportOptions::*>> OptionBoxes() const;
    void ButtonUpClick();
    void ButtonDownClick();
    void MoveEntry(int from, int to);
    void CB_QuickDataClick();
    void CB_QuickData_SingleCellClick();
    void CBPartslistClick();
    void CheckBoxSelectAllClick();
    void CheckBoxAllInOneTabClick();
    void CBAddLinkLanguageClick();
    bool CBExportMouseDown(QPoint position);

    TExportFormCaptions captions_;
    QHBoxLayout* buttonRow_ = nullptr;
    QCheckBox *CheckBoxAllChecked = nullptr, *CB_Photo_BIG = nullptr, *CB_Photo_SMALL = nullptr,
              *CB_Symbol = nullptr, *CB_AsLinks = nullptr, *CB_QuickData = nullptr,
              *CB_QuickData_SingleCell = nullptr, *CBQRCodeTypeWanted = nullptr, *CBQRCodePartNoWanted = nullptr,
              *CBMultiLine = nullptr, *CB_AllLinks = nullptr, *CBQRCodeLinksWanted = nullptr, *CBTypeLink = nullptr,
              *CBWithTableHeader = nullptr, *CBWithLineNumbers = nullptr, *CB_ColourCodes = nullptr,
              *CBSelItemsOnly = nullptr, *CBBasketLink = nullptr, *CheckBoxSelectAll = nullptr,
              *CheckBoxAllInOneTab = nullptr, *In_Column = nullptr, *In_Row = nullptr;
    std::array<QCheckBox*, ExportLanguageCount> CBAddLinkLanguage{};
    std::array<QComboBox*, ExportLanguageCount> AddLinkLanguage{};
    std::array<QCheckBox*, ExportListCount> CBPartslist{};
    QListWidget *CBExport = nullptr, *CBExportLinks = nullptr;
    QPushButton *ButtonUp = nullptr, *ButtonDown = nullptr, *ButtonWord = nullptr, *ButtonOutlook = nullptr,
                *ButtonExportOK = nullptr;
    QGroupBox *GBLinks = nullptr, *GroupBoxSelAll4Export = nullptr;
    QLabel *LabelPartsListNames = nullptr, *LabelAddLangauge = nullptr;
    QToolButton *ImageAsLink = nullptr, *Label13 = nullptr, *Label1 = nullptr,
                *LabelOutdatedProductLegendSmall = nullptr;
    QWidget *Image1 = nullptr, *ImageQRCode = nullptr, *ImageNew = nullptr;
};

} // namespace zembrix
