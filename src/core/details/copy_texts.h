#pragma once
// The texts the single copy commands put on the clipboard, and the previews the copy menus show
// of them: identity texts (part number, type, designation, packing unit), ident codes for SAP,
// designation parts, quick-datasheet rows and the symbol drawing's address. A preview shows
// exactly what its command copies, with the separating TABs as blanks.
#include "core/details/quick_datasheet.h"

#include <QString>
#include <QStringList>
#include <array>

namespace zembrix {

// What the commands read of the shown product.
struct TCopyValues {
    QString PN;       // `LabelPartNo`
    QString D;        // `LabelDESCRIPTION`
    QString TypeCode; // `LabelTypeCode`
    QString ID1;      // `EditID1`
    QString ID2;      // `EditID2`
    bool ID2Shown = false; // `EditID2` is visible
    QString PU;       // the packing unit of the focused row (not the edited quantity)
};

// The type field: the typed text when it is longer than the type code, else the type code.
QString TypeField(const TCopyValues& v);

enum class TIdentityCommand {
    PartNo,                 // `CopyPartNoToClipboardClick`
    PartNoAndType,          // `CopyPartNoandTypeToClipboardClick`
    TypeAndPartNo,          // `CopyTypeAndPartNoToClipboardClick`
    PartNoAndTypeAndRest,   // `CopyPartNoAndTypeAndRestToClipboardClick`
    PartNoAndTypeAndRestAndPU, // `CopyPartNoAndTypeAndRestAndPUToClipboardClick`
    TypeAndPartNoAndRest,   // `CopyTypeAndPartNoAndRestToClipboardClick`
    DescrAndPartNoAndType,  // `CopyDescrAndPartNoAndTypeToClipboardClick`
    DescrAndTypeAndPartNo,  // `CopyDescrAndTypeAndPartNoToClipboardClick`
    TypeCode,               // `CopyTypeCodeToClipboardClick`
};

// A text to copy and whether it is the program's own write ("not own" ones reach the clipboard
// monitor like a copy made elsewhere).
struct TCopyText {
    QString Text;
    bool Own = true;
};

// The identity text of a command: its fields joined by TAB; with `EditID2` shown the ident codes
// stand in place of the type field and the longer texts are not own.
TCopyText IdentityText(TIdentityCommand command, const TCopyValues& v);
// The menu caption that previews it: `copyCaption` + ": '" + the fields + "'", the fields
// separated by the blanks the menus use and the ident codes by one blank.
QString IdentityPreview(TIdentityCommand command, const TCopyValues& v, const QString& copyCaption);

// The type code with every "-", "/", " " and "." removed (`CopyTypeCodeShortToClipboardClick`).
QString TypeCodeShort(const TCopyValues& v);
// ID1 TAB ID2 when ID2 is not empty, else ID1 (`ID1CopyCodeClick`).
QString ID1CopyCode(const TCopyValues& v);
// ID1 without "+", "-", "/", " ", "." and ","; with ID2 "|" and ID2 the same way
// (`CopyID1MatchCodeClick`).
QString ID1MatchCode(const TCopyValues& v);
// ID1 (and ID2 when shown) in seven pieces of 120 characters each, empty ones kept, each ended
// by CR LF (`CopyIDforSAPClick`); characters after the 840th are dropped.
QString IdentCodesForSAP(const TCopyValues& v);
// The `tag`-th "|"-separated part of the designation, or the designation whole when it has no
// "|" (`CopySMCToClipboardClick`).
QString DesignationPart(const QString& designation, int tag);
// Row `tag` (from 1) of the quick datasheet as name + " : " + value, all rows each ended by CR LF
// for tag 0, nothing for a row that is not there (`CopyQuickDataSheetClick`).
QString QuickDataSheetText(const QList<TQuickDatasheetRow>& rows, int tag);

// --- Menu previews: the copy caption, ": '", the text and "'".
QString CopyPreview(const QString& copyCaption, const QString& text);

// The designation menu: the first entry's caption and those of the entries for parts 2 to 5
// (empty: the entry is hidden). A designation with "|" offers its parts as products.
struct TDesignationMenu {
    QString First;
    std::array<QString, 4> Parts;
};
TDesignationMenu DesignationMenuCaptions(const QString& designation, const QString& copyCaption);

// The quick-datasheet menu: entries 1 to 5 (empty: hidden) for the first five rows, and the
// "all" entry (empty: hidden) while there is more than one row; it copies every row.
struct TQuickDataSheetMenu {
    std::array<QString, QuickDatasheetPairCount> Items;
    QString All;
};
TQuickDataSheetMenu QuickDataSheetMenuCaptions(const QList<TQuickDatasheetRow>& rows, const QString& copyCaption);

// The address of the symbol drawing named `name` on the file server; empty without a name.
QString SymbolDxfAddress(const QString& fileServer, const QString& name);
// What the user is told when a product has no symbol drawing.
QString NoSymbolDxfMessage(const QString& partNo);

} // namespace zembrix
