#pragma once
// The product information sheet: the full description of the shown product, built at once as an
// HTML fragment (UTF-8) and as plain text in the two copy buffers. Its content follows the check
// boxes of the multi-product export dialog, which are kept between runs in the settings store.
// Every text and address is escaped in the HTML; the plain text keeps them as they are.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace zembrix {

class SettingsStore;

// The check boxes of the multi-product export dialog `TExportFormMulit`.
struct TExportBoxes {
    bool CB_Type = true;
    bool CB_PartNo = true;
    bool CB_Description = true;
    bool CB_Symbol = true;
    bool CB_Drawing = true;
    bool CB_Doku = false;
    bool CB_Manual = false;
    bool CB_DataSheet = false;
    bool CB_Acc = false;
    bool CB_CAD = false;
    bool CB_Spare = false;
    bool CB_Add2Basket = false;
    std::array<bool, 9> CB_AddInfoMulit{}; // columns 1 to 9
    bool CB_EPLAN = false;
    bool CB_QuickData = false;
    bool CB_PackagingUnit = true;
    bool CB_RelDataSheet = false;
    bool CBWithLineNumbers = false;
    bool CB_Star = false;
    bool CB_ColourCodes = false;

    // Any link box is checked.
    bool LinksWanted() const {
        return CB_Doku || CB_Manual || CB_DataSheet || CB_RelDataSheet || CB_Acc || CB_CAD || CB_Spare ||
               CB_EPLAN || CB_Add2Basket;
    }
};

// The boxes as the settings store keeps them ("MulitSelect1" to "MulitSelect25",
// "WithLineNumbersMulit", "CB_StarMulit", "CB_ColourCodesMulit").
TExportBoxes ReadExportBoxes(const SettingsStore& store);
void WriteExportBoxes(SettingsStore& store, const TExportBoxes& boxes);

// The address of a catalogue picture or symbol ("media/catalog/" id "_378x283-j.jpg").
QString CatalogPictureAddress(const QString& webBase, const QString& id);

// The header block: designation line, identifier lines linked to the product page, part number.
struct TInfoSheetHeader {
    QString EditID1;
    QString EditID2;
    bool EditID2Visible = false;
    QString LabelTypeCode;
    QString LabelDESCRIPTION;
    QString LabelPartNo;
    QString Kind;          // of the focused row
    QString TypeWithStroke; // the type code with `Edit_X` written in (kind "X")
    QString ProductPageLink; // the link of `LabelSearch`, refreshed
    bool StarVisible = false; // `LabelStar`
};

// One row of the link table: its caption and link.
struct TInfoSheetLink {
    bool Wanted = false; // its box is checked (and its control shown, where the sheet asks that)
    QString Caption;
    QString Link;
};

// Everything the sheet reads besides the header.
struct TInfoSheetInputs {
    bool Compact = false;  // `VRQ_Copy`
    QString WebBase;       // ends with "/"
    QString IconFolder;    // ends with "/"
    QString PictureId;     // of the focused row; empty: none
    QString SymbolId;
    bool AdditionalProduct = false; // status "C"/"Z": its ids are links, not pictures
    bool ShowPhoto = false;  // `CB_Drawing`
    bool ShowSymbol = false; // `CB_Symbol`
    TInfoSheetHeader Header;
    // Table lines, name and value, in the sheet's order (part number, packing unit, additional
    // information, customer key, quick data); the caller leaves out what is not wanted.
    QList<std::pair<QString, QString>> TableLines;
    // Documentation, manual, datasheet, reliability datasheet, EPLAN, accessories, CAD, spare
    // parts, basket, in this order.
    std::array<TInfoSheetLink, 9> Links;
};

// The icons of the link rows, in the order of `TInfoSheetInputs::Links`.
inline constexpr std::array<const char*, 9> InfoSheetLinkIcons{
    "icon_doc.gif",      "icon_catalog.gif",       "icon_file.gif", "icon_options.gif", "icon_link_external.gif",
    "icon_accessories.gif", "icon_cad.gif", "icon_tool.gif", "icon_cart.gif"};

// The table lines the sheet asks for, in its order, from the detail panel's values.
struct TInfoSheetTableValues {
    QString PartNoCaption;      // result-list column 2
    QString PartNo;
    QString PackingUnitCaption; // result-list column 4
    QString EditNo;
    // Per column 1 to 9: loaded, its description and the bare value shown.
    struct TAddInfo {
        bool Loaded = false;
        QString Description;
        QString Value;
    };
    std::array<TAddInfo, 9> AddInfo;
    // The customer's search-key description and the chosen key (panel shown, a key chosen).
    std::optional<std::pair<QString, QString>> CustomerKey;
    // The quick-datasheet label captions `Label1` … `Label10`.
    std::array<QString, 10> QuickLabels;
};
QList<std::pair<QString, QString>> InfoSheetTableLines(const TExportBoxes& boxes, const TInfoSheetTableValues& v);

// Appends one icon row of the link table (`AddClipboardIconRow`).
void AddClipboardIconRow(QByteArray& clipHtml, QString& clipText, bool compact, const QString& iconFolder,
                         const QString& icon, const QString& caption, const QString& link);
// Appends one name-and-value line (`PrepareTableLine`).
void PrepareTableLine(QByteArray& clipHtml, QString& clipText, const QString& name, const QString& value);
// Appends the header block (`PrepareHeaderForClipboard`).
void PrepareHeaderForClipboard(QByteArray& clipHtml, QString& clipText, const TInfoSheetHeader& header,
                               const QString& iconFolder);
// Starts both buffers anew and builds the whole sheet (`PrepareHTML_and_TXTStrings`).
void PrepareHTML_and_TXTStrings(QByteArray& clipHtml, QString& clipText, const TInfoSheetInputs& in);

} // namespace zembrix
