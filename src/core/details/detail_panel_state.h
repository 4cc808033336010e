#pragma once
// The detail panel of the main window as plain values: what it shows of the focused product
// (labels, ident-code fields, customer-key choice, notice, buttons, links, additional
// information, the window title and the captions of the copy and send menus), computed by
// `ShowProductDetails` from the row, the search fields and the settings. The panel and the
// search panel only show these fields; copy commands, menus, QR items and the Office hand-over
// read them from here.
#include "core/catalogue/add_info.h"
#include "core/catalogue/add_search_key.h"
#include "core/details/link_builders.h"
#include "core/services/product_key_lookup.h"

#include <QString>
#include <array>
#include <optional>

namespace zembrix {

// Colours of the panel (0x00BBGGRR).
namespace DetailColours {
inline constexpr quint32 White = 0x00FFFFFF;
inline constexpr quint32 Neutral = 0x00F3F3F3;
inline constexpr quint32 NoProduct = 0x00F3EBFF; // also a packing unit other than "1"
inline constexpr quint32 Configurable = 0x00F7FFF0;
inline constexpr quint32 Stroke = 0x00F0F7FF;
inline constexpr quint32 CoreRange = 0x00FCF8F2;
inline constexpr quint32 KeyNotFound = 0x00FCF8F2;
inline constexpr quint32 DeliveryFont = 0x00373737;
} // namespace DetailColours

struct TControlState {
    bool Visible = true;
    bool Enabled = true;
};

// The controls whose visibility and enabled state the panel sets, by their form names.
#define ZEMBRIX_DETAIL_CONTROLS(X)                                                                           \
    X(BtnConfigure)                                                                                          \
    X(BtnCheckConfiguration) X(BtnTovrane) X(BtnAccessories) X(BtnDocumentation) X(BtnDataSheet) X(BtnCAD)   \
        X(BtnCopyAll) X(ButtonAdd2Kelmora) X(BtnAdd2Basket) X(BtnSpareParts) X(BtnUserManual)                \
            X(BtnDeliveryDate) X(BtnFiori) X(BtnCompareMulti) X(BtnCADCompare) X(MenuItemCADOnline)          \
                X(ToolBarMain) X(ToolBarRelDataSheet) X(QuickDatasheet) X(LabelStar) X(LabelStarVoll)        \
                    X(LabelStar3) X(LnkLabelFilter9) X(PanelOutdatedProducts) X(LabelSearchSP) X(CopyA4O)    \
                        X(ImageKORVA)

struct TDetailControls {
#define ZEMBRIX_DETAIL_CONTROL_MEMBER(name) TControlState name;
    ZEMBRIX_DETAIL_CONTROLS(ZEMBRIX_DETAIL_CONTROL_MEMBER)
#undef ZEMBRIX_DETAIL_CONTROL_MEMBER
};

// A link label: what it shows and the link the copy menus, buttons and QR codes read.
struct TLinkLabelState {
    QString Caption; // empty: the label keeps its language caption
    QString Link;
    QString Hint;
    QString HelpKeyword;
};

#define ZEMBRIX_DETAIL_LINKS(X)                                                                              \
    X(LnkLabelDocumentation)                                                                                 \
    X(LnkLabelDatasheet) X(LnkLabelRelDatasheet) X(LnkLabelManual) X(LnkLabelEPLAN) X(LnkLabelAccessories)   \
        X(LabelPhoto) X(LabelDrawing) X(LabelSymbol) X(LnkLabelSpareParts) X(LnkLabelCAD)                    \
            X(LabelAdd2OnlineBasket) X(LabelSearch) X(LabelSearchSP) X(LabelKORVA)

struct TDetailLinks {
#define ZEMBRIX_DETAIL_LINK_MEMBER(name) TLinkLabelState name;
    ZEMBRIX_DETAIL_LINKS(ZEMBRIX_DETAIL_LINK_MEMBER)
#undef ZEMBRIX_DETAIL_LINK_MEMBER
};

// The search panel's fields as the details leave them. The ident texts are written only where
// set (the details never clear them on their own).
struct TIdentFieldState {
    std::optional<QString> EditID1;
    std::optional<QString> EditID2;
    std::optional<QString> EditX;
    bool EditID2Visible = false;
    quint32 EditIDColour = DetailColours::NoProduct;
    bool XLengthVisible = false; // `Panel_XLength`
    QString LabelX;              // the stroke caption
};

// The customer-key combo `CustNoCB`: its item (a position in the customer's keys, -1 none),
// its text (a key, or the legend text) and its colour.
struct TKeyChoiceState {
    int ItemIndex = -1;
    QString Text;
    quint32 Colour = DetailColours::White;
};

// The notice panel `PanelOutdatedProducts` (phased-out notice, additional-product group).
struct TNoticeState {
    QString Text;
    quint32 Colour = DetailColours::White;
    quint32 FontColour = 0;
};

// `Label_Add_Info`n and its hidden twin `Label_Add_Info`n`_Helper`.
struct TAddInfoLabelState {
    bool Shown = false; // the column is shown
    QString Text;       // caption, a blank and the value
    QString Helper;     // the bare value
    quint32 Colour = DetailColours::White;
};

// The captions of the copy and send menus and of the window.
struct TDetailCaptions {
    QString SearchCaption; // the hint of the search button `RightButton`
    QString CopySearch, OutlookSearch, IESearch, FFSearch, CHSearch, EDSearch;
    QString CopyOnlineSearchFor, OutlookOnlineSearchFor, FFOnlineSearchFor, CHOnlineSearchFor,
        IEOnlineSearchFor;
    QString CopyID1MatchCode; // internal users only
    QString ID1CopyCode;      // what `ID1CopyCodeClick` copies, previewed
    QString WindowTitle;      // the main window's caption
    // `BtnDeliveryDate`, `RET_ShippingDate` and `AT_ShippingDate`.
    QString DeliveryDate;
};

// The texts of the language the panel reads.
struct TDetailTexts {
    QString OutdatedNotice; // program string 176
    quint32 OutdatedColour = 0x00C0C0FF;
    quint32 OutdatedFontColour = 0x001900D0;
    QString CopyWord;        // program string 28
    QString StrokeCaption;   // program string 11
    QString SearchFor;       // caption of `LabelSearchFor`
    QString SearchFieldHint; // the text hint of `EditID1`
    QString OlsCaption;      // caption of `RB_OLS`
    QString ShippingDate;    // program string 117
    QString CountryName;     // program string 202
    QString WindowTitleSuffix;
    QString KeyLegend; // the customer-key legend text
};

// The additional-product groups (tree ids 9000 to 9009).
struct TAddProductGroups {
    TAdditionalGroupCaptions Captions;
    std::array<quint32, 10> LegendColours{};
    std::array<quint32, 10> NoticeColours{};
};

// Everything `ShowProductDetails` reads.
struct TDetailInputs {
    const TProductNodeData* Row = nullptr; // the focused row; nullptr: none
    bool KeepKeySelection = false;
    QString EditID1, EditID2, EditX; // the search fields
    bool EditID2Visible = false;     // the second one is shown
    bool IsInternalUser = false;
    TShopChoice Shop; // the user's basket target (`LanguageState::Shop`)
    bool MatchCodeOption = false;
    bool FastTypeMode = false;
    bool KeyPanelShown = false; // `PanelAddSearchKey`
    const TAddSearchKeyList* Keys = nullptr;
    quint32 KeyLegendColour = DetailColours::White; // `LabelCustNoLegend`
    const TAddInfoTable* AddInfo = nullptr;
    TAddProductGroups Groups;
    TDetailTexts Texts;
    TLinkContext Links; // its OrderId is taken from the state
    // Lists of the catalogue, as predicates on a part number.
    std::function<bool(const QString&)> HasTwoLineIdentCodes;
    std::function<bool(const QString&)> HasRelDatasheet;
    std::function<bool(const QString&)> IsAppPortalPartNo;
    bool EplanBasketVisible = false; // the menu item `EPLANBasket`
    bool Filter9ShowsHints = false;  // `LnkLabelFilter9` shows hints
    QString CustomerNumber;          // `CBCustNo` when shown; empty otherwise
    std::array<bool, 6> SearchMenuVisible{true, true, true,
                                          true, true, true}; // Copy, Outlook, IE, FF, CH, ED
};

struct DetailPanelState {
    // --- Kept between calls
    // The app-portal button `BtnTovrane`: image -1 none, 0 the app portal ("Tovrane"), 1 an
    // order id found by the search (its caption).
    int TovraneImageIndex = -1;
    QString TovraneCaption;
    // The base of the last basket link.
    QString ShopBase;
    // `TMainForm.ProductFinderBase`: the product-finder menu appends its item's tag.
    QString ProductFinderBase;

    // --- Shown
    bool HasProduct = false;
    QString PartNo; // the row's own part number
    QString Kind;
    QString LabelPartNo;
    QString LabelTypeCode;
    QString LabelDESCRIPTION; // the product's captions: part number, type, designation
    QString EditNo;           // packing unit
    quint32 EditNoColour = DetailColours::White;
    quint32 PanelColour = DetailColours::NoProduct; // `PanelSingleSelect`
    QString LabelAddMessage;                        // `Label_Add_Message`
    QString LabelAddMessageLink;
    TIdentFieldState Ident;
    TKeyChoiceState KeyChoice;
    bool KeyChoiceChanged = false; // the combo is set from `KeyChoice`
    TNoticeState Notice;
    TDetailControls Controls;
    TDetailLinks Links;
    std::array<TAddInfoLabelState, 9> AddInfo;
    TDetailCaptions Captions;
    int ConfigureButtonsTop = 72;

    // The order id the search found, or empty.
    QString OrderId() const { return TovraneImageIndex == 1 ? TovraneCaption : QString(); }
};

// The whole of `ShowProductDetails` on the state: every label, link and caption is rebuilt
// from the inputs; the kept fields are read and updated.
void ShowProductDetails(DetailPanelState& state, const TDetailInputs& in);
// While no product is shown: what the details of no product take from the search field and the
// customer's files made afresh (the online search of the field's text, the additional-information
// labels of the columns loaded), the rest as it stands. For the search field and files filled
// after the details were shown, as the start fills them.
void ShowNoProductSearchTexts(DetailPanelState& state, const TDetailInputs& in);

// The main window's caption while it shows no product: the program's name and the data
// folder's description, so the title never names a product the details no longer show.
QString NoProductWindowTitle(const QString& titleSuffix);
// Its caption while it shows a product: part number, type code, designation and the texts of the
// first four customer columns' labels, then the data folder's description. `addInfo4Line`, when
// given, is what column 4's label shows instead of its value (the alternatives line); its line
// breaks become blanks.
QString ProductWindowTitle(const DetailPanelState& state, const QString& titleSuffix,
                           const QString* addInfo4Line = nullptr);

// The delivery-date caption: "Shipping date" with the chosen customer number, or the country.
QString DeliveryDateCaption(const TDetailTexts& texts, const QString& customerNumber);

// The app-portal button carries an order id (image 1); an empty id hides it and takes its image.
void ShowOrderIdButton(DetailPanelState& state, const QString& orderId);

// The product key the spare-parts backend does not know: no product, the buttons as for no
// product, the key's online-search links.
void ShowProductKeyNotFound(DetailPanelState& state, const TDetailInputs& in, const TProductKeyLinks& links);
// It knows it: the key's online-search links and the support-portal link of its part number.
void ShowProductKeyFound(DetailPanelState& state, const TDetailInputs& in, const TProductKeyLinks& links);

// The stroke was edited: the shown type follows the type with the stroke written in.
void ShowStrokeEdited(DetailPanelState& state, const QString& typeWithStroke);

} // namespace zembrix
