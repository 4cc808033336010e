#pragma once
// The rules of the result list that do not depend on a widget: cell colours by row kind and
// status, the summary of a multi-selection, and the zoom arithmetic.
#include "core/catalogue/add_info.h"
#include "core/catalogue/product_list.h"

#include <QColor>
#include <QStringList>

namespace zembrix {

// A colour given as the platform's 0x00BBGGRR value.
QColor ColorFromBgr(quint32 bgr);

// The result-list columns.
enum TResultColumn {
    ColColourCode = 0, // "★": the row's colour code
    ColType = 1,
    ColPartNo = 2,
    ColDesignation = 3,
    ColPackingUnit = 4,
    ColAddInfo1 = 5, // to ColAddInfo1 + 8
    ColSymbol = 14,
    ResultColumnCount = 15
};

// The fixed colours of the result list (0x00BBGGRR).
namespace ResultColours {
inline constexpr quint32 Outdated = 0x00F3EBFF;     // phased-out row
inline constexpr quint32 Configurable = 0x00F7FFF0; // kind "F"
inline constexpr quint32 Stroke = 0x00F0F7FF;       // kind "X"
inline constexpr quint32 CoreRange = 0x00FCF8F2;    // status "A"
inline constexpr quint32 GroupRow = 0x00ECE9E5;     // accessory-group row, accessory bars
inline constexpr quint32 CodeOutdated = 0x001900D0;
inline constexpr quint32 CodeConfigurable = 0x003C9600;
inline constexpr quint32 CodeStroke = 0x000096FF;
inline constexpr quint32 CodeCoreRange = 0x00DC9100; // also the star and group-row text
inline constexpr quint32 CodeGroupRow = 0x008B8278;
inline constexpr quint32 CodeCatalogue = 0x00373737;
inline constexpr quint32 Alternatives = 0x001900D0; // column 1 text of a row with alternatives
inline constexpr quint32 NoHighlight = 0x00FFFFFF;
} // namespace ResultColours

// What a product-filter file sets: the look of its button above the result list (and of the
// rows' badges) and its node in the product tree. The loader of those files fills it.
struct TProductFilterInfo {
    bool Loaded = false;     // the filter's file was read: its button is shown
    QString Caption;         // "FilterDescriptionShort": the button's caption and the rows' badge
    QString LongDescription; // "FilterDescriptionLong": the caption of its tree node
    QString Hint;            // "FilterHint"
    QColor FontColor;        // "Color": caption, badges and tree-node text
    QColor BackColor;        // "ColorBack": the button's colour
    bool ShowInTree = true;  // "ShowInTree": the filter has a tree node
    bool AllowEdit = false;  // "AllowEdit": membership may be edited with the customer keys
};

// What the rows are painted with beyond their own fields: the customer files' colours and
// captions. The build and the customer-file loaders fill it.
struct TResultListState {
    TAdditionalGroupCaptions AddProductGroupCaptions;
    std::array<QColor, 10> AddProductGroupBackColors;
    std::array<QColor, 10> AddProductGroupFontColors;
    QColor CustKeyColour;      // legend colour of rows marked by a customer key
    QColor CustKeySmallColour; // their colour code
    const TAddInfoTable* AddInfo = nullptr;
    const TCustomerKeyLookup* CustomerKeys = nullptr;
    // The product filters 1 to 9: their buttons above the list, the rows' badges and their
    // product-tree nodes.
    std::array<TProductFilterInfo, 9> ProductFilters;
};

// The background of a cell (column 0 is the row's colour code).
QColor CellBackground(const TProductNodeData& row, int column, const TResultListState& state);
// The text colour of a cell, or an invalid colour for the list's own.
QColor CellTextColour(const TProductNodeData& row, int column, const TResultListState& state);
// The text of a cell.
QString CellText(const TProductNodeData& row, int column, const TResultListState& state);

// The lines of a multi-selection: type, part number and designation (and the additional
// information marked for the clipboard), TAB-separated; after 19 lines "..." stands for the
// rest. Group rows are not counted.
struct TSelectionSummary {
    QStringList Lines;
    int Count = 0;
};
TSelectionSummary SummarizeSelection(const std::vector<const TProductNodeData*>& selected,
                                     const TAddInfoTable* addInfo);

// Zoom: the row height for a font whose text height is `textHeight`: textHeight + textHeight / 8,
// rounded to the nearest integer, halves to even.
int ZoomRowHeight(int textHeight);
// How much columns 1 to 4 and the shown additional-information columns widen when the zoom
// moves from `previous` to `position`: nothing on the first zoom (previous 0).
int ZoomWidening(int previous, int position);
// The zoom label: position * 100 / 12 and "%".
QString ZoomLabelText(int position);
inline constexpr int ZoomMinimum = 6;
inline constexpr int ZoomMaximum = 18;
inline constexpr int ZoomDefault = 12;

} // namespace zembrix
