#pragma once
// The product table: the selected result rows as one HTML table (UTF-8) and a TAB-separated
// text, their columns chosen by the export dialog's boxes, with a legend of the colour codes
// that occur. Every text and address is escaped in the HTML; in the text a TAB, CR or LF inside
// a value becomes a blank, and every line has one field per column of the header.
#include "core/catalogue/product_node_data.h"
#include "core/details/info_sheet.h"
#include "core/details/link_builders.h"
#include "core/details/quick_datasheet.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <atomic>
#include <functional>

namespace zembrix {

// A column per distinct feature name, a row per table row (by running number from 1).
class TQuickDataMatrix {
public:
    void Clear() { names_.clear(), values_.clear(); }
    // `AddQuickDataValue`: the value of `name` in row `row`; a new name takes the next column.
    void AddQuickDataValue(int row, const QString& name, const QString& value);
    const QStringList& Names() const { return names_; }
    QString Value(int row, qsizetype column) const;

private:
    QStringList names_;
    QHash<int, QHash<qsizetype, QString>> values_;
};

// One additional-information column as the table reads it.
struct TProductTableAddInfo {
    bool Loaded = false;       // its file was loaded (its box is shown)
    QString Description;       // "AdditionalInformationDescription"
    bool OnClipboard = true;   // false: "NotShowOnClipboard"
    QString EmptyValue;        // "EmptyValueAdditionalInformation"
};

// The legend's codes, in the legend's order.
enum class TLegendCode { S, G1, G2, G3, G4, G5, G6, G7, G8, X, C, V, T, None };

struct TProductTableTexts {
    std::array<QString, 4> ColumnCaptions; // result-list columns 1 to 4: type, part no., designation, PU
    QString PhotoCaption;                  // `LabelPhoto`
    QString SymbolCaption;                 // `LabelSymbol`
    QString LinksCaption;                  // program string 177
    // The captions of the link boxes, in the table's link order: documentation, manual,
    // datasheet, reliability datasheet, accessories, CAD, EPLAN, spare parts, basket.
    std::array<QString, 9> LinkCaptions;
    // Legend texts and cell colours, by `TLegendCode` (S to T).
    std::array<QString, 13> LegendTexts;
    std::array<QColor, 13> LegendColours;
};

// Everything the table reads besides the rows.
struct TProductTableInputs {
    TExportBoxes Boxes;
    TProductTableTexts Texts;
    std::array<TProductTableAddInfo, 9> AddInfo;
    TLinkContext Links;      // the site and services; its order id is the focused product's
    QString IconFolder;      // ends with "/"
    bool InternalUser = false;
    bool ProtectedAddProducts = false;
    // The focused row and what the detail panel shows of it: its links get these ident codes,
    // stroke, quantity and order id; every other row its own part number and packing unit only.
    const TProductNodeData* Focused = nullptr;
    TLinkProduct FocusedProduct;
    TShopChoice Shop;
    // The part number as the list shows it (`GetDisplayPartNo`).
    std::function<QString(const TProductNodeData&)> DisplayPartNo;
    // The quick datasheet of a part number; throws `EProgramError` when the service fails.
    std::function<QList<TQuickDatasheetRow>(const QString& partNo)> QuickDatasheet;
    // Set by another thread when the table is no longer wanted (its progress box was
    // cancelled): the build then ends within `ProductTableStopCheckRows` rows.
    const std::atomic_bool* Stop = nullptr;
};

struct TProductTable {
    QByteArray Html;
    QString Text;
    // The first failure of the datasheet service; no row after it was asked.
    QString QuickDataFailure;
    // The build ended early on `Stop`: the table is incomplete and not to be used.
    bool Stopped = false;
};

// The colour code of a row; `None` for a row without one.
TLegendCode LegendCodeOf(const TProductNodeData& row);

// The table of `rows` in selection order (`CopyProductTable`'s steps for several rows).
TProductTable BuildProductTable(const TProductTableInputs& in, const QList<const TProductNodeData*>& rows);

// How many selected rows the photo, symbol and quick-data boxes allow.
inline constexpr int ProductTablePictureRowLimit = 100;
// How many rows the build makes between two looks at `Stop` (some 2 ms of work).
inline constexpr int ProductTableStopCheckRows = 64;

} // namespace zembrix
