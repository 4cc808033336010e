#pragma once
// The catalogue-exchange basket's clipboard text: TAB-separated fields, lines ended by CR LF.
// Fields: part number, quantity, (empty), additional information 2, ident code 1, ident code 2.
#include "core/partslist/parts_list_line.h"

#include <QList>
#include <QString>
#include <array>

namespace zembrix {

struct TProductNodeData;

// One exchange line per list line, no header. A TAB or line break inside a value becomes a
// blank. Additional information 2 leaves the program on the first ten lines, from line 11 on
// only when `addInfo2OnClipboard`.
QString BuildExchangeText(const QList<PartsListLine>& lines, bool addInfo2OnClipboard);

// The limits of an import: the basket's header line and its items.
inline constexpr int ExchangeTextMinLines = 2;
inline constexpr int ExchangeTextMaxLines = 199;

// One item of the basket's text.
struct TExchangeItem {
    int LineNo = 0; // its line on the clipboard, from 1 (the header)
    QString PartNo, Quantity, Id1, Id2;
};

struct TExchangeImport {
    QList<TExchangeItem> Items;
    QString Error; // why nothing is imported; empty when the text is accepted
};

// The items of a copied basket: the first line is the header; empty lines and lines without a
// part number are skipped. A text of fewer than 2 or more than 199 lines (a final line break
// starts no line) gives no items and says why.
TExchangeImport ReadExchangeText(const QString& text);

// What the main window shows of the imported product after showing it.
struct TExchangeShown {
    bool EditID2Visible = false; // a two-line ident-code product
    QString EditID2;
    // The additional-information labels' values (empty when a label shows no text).
    std::array<QString, 9> AddInfo;
};

// The list line of an item found in the catalogue (`index` is its place in the list, from 0).
PartsListLine ExchangeProductLine(const TProductNodeData& row, const TExchangeItem& item, const TExchangeShown& shown,
                                  int index);
// The grey line of an item the catalogue does not hold.
PartsListLine ExchangeMissLine(const TExchangeItem& item, int index);

} // namespace zembrix
