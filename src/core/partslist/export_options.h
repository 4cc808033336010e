#pragma once
// The choices of the parts-list export dialog as plain values: which line columns in which
// order, the link kinds and extra link languages, pictures, QR codes, datasheet values, line
// numbers, colour codes, the basket link and, for the workbook, the lists and their sheet
// layout. The dialog fills one; the HTML and workbook exports read nothing else. The stored
// choices are read at the first activation and written at close.
#include <QString>
#include <array>

namespace zembrix {

class SettingsStore;

inline constexpr int ExportColumnCount = 20;
inline constexpr int ExportLinkKindCount = 12;
inline constexpr int ExportLanguageCount = 4;
inline constexpr int ExportListCount = 10;

// The link kinds, in the order of the dialog's link list.
enum class TExportLinkKind : int {
    Documentation = 0,
    SupportPortal,
    Datasheet,
    Accessories,
    CAD,
    Photo,
    Symbol,
    Drawing,
    SpareParts,
    Basket,
    Eplan,
    RelDatasheet,
};

// Kinds that also come in the extra link languages.
bool HasLanguageLinks(int kind);

// One entry of the column list: the parts-list column it exports (0..19) and its check.
struct TExportColumnEntry {
    int Id = 0;
    bool Checked = false;
    bool operator==(const TExportColumnEntry&) const = default;
};

struct TExportLanguageChoice {
    bool Checked = false;
    int ItemIndex = 0; // into ExportLanguages()
    bool operator==(const TExportLanguageChoice&) const = default;
};

struct TExportOptions {
    bool Photo = false;   // `CB_Photo_BIG`
    bool Drawing = true;  // `CB_Photo_SMALL`
    bool Symbol = true;   // `CB_Symbol`
    bool AsLinks = false; // `CB_AsLinks`
    std::array<TExportColumnEntry, ExportColumnCount> Columns = DefaultColumns();
    std::array<bool, ExportLinkKindCount> Links{};
    bool QuickData = false;           // `CB_QuickData`
    bool QuickDataSingleCell = false; // `CB_QuickData_SingleCell`
    bool QRCodeType = false;          // `CBQRCodeTypeWanted`
    bool QRCodePartNo = false;        // `CBQRCodePartNoWanted`
    bool QRCodeLinks = false;         // `CBQRCodeLinksWanted`
    bool MultiLine = false;           // `CBMultiLine`
    std::array<TExportLanguageChoice, ExportLanguageCount> Languages{
        {{false, 5}, {false, 6}, {false, 9}, {false, 10}}};
    bool TypeLink = true;         // `CBTypeLink`
    bool WithTableHeader = true;  // `CBWithTableHeader`
    bool WithLineNumbers = false; // `CBWithLineNumbers`
    bool ColourCodes = false;     // `CB_ColourCodes`
    bool SelItemsOnly = false;    // `CBSelItemsOnly`
    bool BasketLink = true;       // `CBBasketLink`
    // Workbook only: the lists to write (list n at n - 1) and the one-sheet layout. AllInOneTab
    // counts only while the dialog's box was enabled (two or more lists chosen).
    std::array<bool, ExportListCount> PartsLists{};
    bool AllInOneTab = false;
    bool InColumn = false;
    bool InRow = false;

    static std::array<TExportColumnEntry, ExportColumnCount> DefaultColumns();
    bool AnyLink() const;
    bool operator==(const TExportOptions&) const = default;
};

// The extra link languages: the combo item (ending with a TAB, as the list shows it) and the
// site's country and language path.
struct TExportLanguage {
    const char16_t* Item;
    const char* Path;
};
const std::array<TExportLanguage, 24>& ExportLanguages();
// The item text without its TAB (what headers and captions show).
QString ExportLanguageName(int itemIndex);
// The path of an item; an index outside the list gives the first item's.
QString ExportLanguagePath(int itemIndex);

// The stored choices. `columnEnabled[id]` says whether the column of that id has a caption:
// additional-information and search-key columns without one stay unchecked whatever is stored.
TExportOptions ReadExportOptions(const SettingsStore& store, const std::array<bool, ExportColumnCount>& columnEnabled);
void WriteExportOptions(SettingsStore& store, const TExportOptions& options);

} // namespace zembrix
