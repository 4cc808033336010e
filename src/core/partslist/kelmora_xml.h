#pragma once
// The drawing tool's parts-list XML: the current parts list, the product shown in the main
// window, or the rows selected there. UTF-8 with byte-order mark, one element per line, every
// line (the last too) ended by CR LF, every value through the one XML escaper.
#include "core/partslist/parts_list_formats.h"
#include "core/partslist/parts_list_line.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <utility>

namespace zembrix {

// One attribute of an item's start tag; an entry without a name stands for one more blank.
using TKelmoraAttribute = std::pair<QString, QString>;

// One "item": its start tag's fixed attributes, the optional ones written after one extra
// blank, and its "attrib" elements (name, value).
struct TKelmoraItem {
    QString Quantity, PartNo, Type;
    std::optional<QString> Symbol; // the main window's items carry the symbol name
    QList<TKelmoraAttribute> Optional;
    QList<std::pair<QString, QString>> Attribs;
};

// The whole document; `listName` is the root's "name" (the parts-list window's only).
QByteArray BuildKelmoraXml(const QList<TKelmoraItem>& items, const std::optional<QString>& listName = std::nullopt);

// The stroke of an "ID1" whose third "-"-separated piece is an integer, as a plain decimal.
std::optional<QString> KelmoraStrokeOfId1(const QString& id1);

// The item of a parts-list line: quantity, part number, type; "x-stroke", "id1", "id2",
// "cust-part-no" when present; the remark (always) and the additional-information columns
// whose values may leave the program (`addInfoOnClipboard`[n - 1]), named by the list's
// column captions.
TKelmoraItem KelmoraItemOfLine(const PartsListLine& line, const PartsListCaptions& captions,
                               const std::array<bool, 9>& addInfoOnClipboard);

// What the main window hands over of a product (the shown one or a selected row).
struct TKelmoraProduct {
    QString Quantity;
    QString PartNo; // the catalogue's part number (never a customer key)
    QString Type;
    QString Kind;
    QString Symbol;
    // The shown product only: the stroke field, the type code with that stroke written in, and
    // the ident-code fields (white space removed here).
    QString EditX, TypeWithStroke, EditID1, EditID2;
    // The customer key: a selected key of the shown product, or the key matching a row.
    std::optional<QString> CustomerKey;
    QString KeyIdent1, KeyIdent2; // a selected row's matching key's codes
    // Attribs: additional information that may leave the program, then the product filters.
    QList<std::pair<QString, QString>> Attribs;
};

// The shown product's item: by kind "X" the stroke and the type code with it, by kind "F" both
// ident codes, then the selected customer key.
TKelmoraItem KelmoraItemOfShownProduct(const TKelmoraProduct& product);
// A selected row's item (quantity "1"): a matching customer key gives its codes and key.
TKelmoraItem KelmoraItemOfRow(const TKelmoraProduct& product);

} // namespace zembrix
