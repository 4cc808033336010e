#pragma once
// The table of every value the settings store holds: its name, kind, default, what it belongs
// to, and when it is read and written. It is the only place a value's name and default are
// written: the program reads and writes every value through its key here (`Setting::ZoomFactor`),
// whose type follows the value's kind, so a mistyped name or a value of the wrong kind does not
// compile. Names ending in "#" stand for a family numbered from `first` to `last` ("ColPos#" is
// "ColPos0" to "ColPos14"); their keys take the number. A default of nullptr means the default
// depends on state: such a value is read with `ReadSettingOr` or by the reader below.
#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <span>

namespace zembrix {

class SettingsStore;

enum class SettingKind { B, I, S, D, BIN };

struct SettingInfo {
    const char* name;
    int first = 0;
    int last = 0;
    SettingKind kind = SettingKind::B;
    const char* defaultValue = nullptr;
    const char* meaning = "";
    const char* read = "";
    const char* written = "";

    constexpr bool IsFamily() const {
        for (const char* c = name; *c; ++c)
            if (*c == '#')
                return true;
        return false;
    }
};

// X(key, name, first, last, kind, default, meaning, read, written)
// clang-format off
#define ZEMBRIX_SETTINGS_TABLE(X) \
    X(WindowPositionLeft, "WindowPositionLeft", 0, 0, I, "100", "main window left", "activate", "close") \
    X(WindowPositionTop, "WindowPositionTop", 0, 0, I, "100", "main window top", "activate", "close") \
    X(WindowWidth, "WindowWidth", 0, 0, I, "720", "main window width", "create", "close") \
    X(WindowHeight, "WindowHeight", 0, 0, I, "640", "main window height", "create", "close") \
    X(TreeWidth, "TreeWidth", 0, 0, I, "250", "width of PanelTree", "create", "close") \
    X(PanelPartsListHeight, "PanelPartsListHeight", 0, 0, I, "200", "height of PanelPartsList", "create", "close") \
    X(PanelSubTop, "PanelSubTop", 0, 0, I, nullptr, "height of PanelSubTop, at least the top splitter's minimum", "create", "close, only when > 0") \
    X(TopPanelExpanded, "TopPanelExpanded", 0, 0, B, "0", "top panel expanded", "create", "close") \
    X(ZoomFactor, "ZoomFactor", 0, 0, I, "12", "position of TrackBarZoom", "activate", "close") \
    X(ColWidth0, "ColWidth0", 0, 0, I, "6", "width of result-list column 0 (star)", "create", "close") \
    X(ColWidth1, "ColWidth1", 0, 0, I, "175", "width of result-list column 1 (type)", "create", "close") \
    X(ColWidth2, "ColWidth2", 0, 0, I, "80", "width of result-list column 2 (part number)", "create", "close") \
    X(ColWidth3, "ColWidth3", 0, 0, I, "180", "width of result-list column 3 (designation)", "create", "close") \
    X(ColWidth4, "ColWidth4", 0, 0, I, "30", "width of result-list column 4 (packing unit)", "create", "close") \
    X(ColWidthAddInfo, "ColWidth#", 5, 13, I, "50", "width of additional-information column 1 to 9", "when the column is loaded", "close, only while the column is shown") \
    X(ColPos, "ColPos#", 0, 14, I, nullptr, "result-list column positions (default: the column index)", "activate", "close") \
    X(Window3DPreviewLeft, "Window3DPreviewLeft", 0, 0, I, nullptr, "3D preview left (default main window left + 100)", "activate", "close") \
    X(Window3DPreviewTop, "Window3DPreviewTop", 0, 0, I, nullptr, "3D preview top (default main window top + 100)", "activate", "close") \
    X(Window3DPreviewWidth, "Window3DPreviewWidth", 0, 0, I, "450", "3D preview client width, at least 50", "activate", "close") \
    X(Window3DPreviewHeight, "Window3DPreviewHeight", 0, 0, I, "450", "3D preview client height, at least 50", "activate", "close") \
    X(Window3DAlligned, "3DWindowAlligned", 0, 0, B, "1", "down state of BtnAlign3DWindow", "activate", "close") \
    X(LastID1, "LastID1", 0, 0, S, "", "text of EditID1", "activate", "close") \
    X(LastID2, "LastID2", 0, 0, S, "", "text of EditID2", "activate", "close") \
    X(LastX, "LastX", 0, 0, S, "", "text of Edit_X", "activate", "close") \
    X(LastPartNo, "LastPartNo", 0, 0, S, nullptr, "the product shown (default: a fixed catalogue part number)", "activate", "close") \
    X(MaxHistoryItems, "MaxHistoryItems", 0, 0, I, "10", "SpinEditMaxHistoryItems (0 to 99)", "create", "close") \
    X(HistPARTNO_, "HistPARTNO_#", 0, 98, S, "X", "history entry part number", "create", "close") \
    X(HistTYPE_, "HistTYPE_#", 0, 98, S, "", "history entry caption", "create", "close") \
    X(HistID1_, "HistID1_#", 0, 98, S, "", "history entry ident code 1", "create", "close") \
    X(HistID2_, "HistID2_#", 0, 98, S, "", "history entry ident code 2", "create", "close") \
    X(HistTIMESTAMP_, "HistTIMESTAMP_#", 0, 98, S, "", "history entry time", "create", "close") \
    X(EditCustNo, "EditCustNo", 0, 0, S, "", "text of CBCustNo (internal users only)", "activate", "close") \
    X(OverwriteLanguage2018_03, "OverwriteLanguage2018_03", 0, 0, B, "0", "OverwriteLanguage", "create", "close") \
    X(OverwriteLanguageIndex, "OverwriteLanguageIndex", 0, 0, I, nullptr, "LanguageCB_Settings index", "create", "close") \
    X(ProductRange, "ProductRange", 0, 0, I, nullptr, "product-range radio buttons", "create", "close") \
    X(OTRS, "OTRS", 0, 0, B, "0", "VRQ_Copy", "create", "close") \
    X(Matchcode, "Matchcode", 0, 0, B, "0", "CheckBoxMatchcode", "create", "close") \
    X(LiveIDSearch, "LiveIDSearch", 0, 0, B, "1", "CBLiveIDCodeSearch", "create", "close") \
    X(StayOnTopNew, "StayOnTopNew", 0, 0, B, "0", "CheckBoxStayOnTop", "create", "close") \
    X(OutDatedProducts, "OutDatedProducts", 0, 0, B, nullptr, "CheckBoxOutdatedProducts (default: internal user)", "create", "close") \
    X(ButtonsWithText, "ButtonsWithText", 0, 0, B, "0", "CheckBoxButtonsWithText", "create", "close") \
    X(UseOLS, "UseOLS", 0, 0, B, "1", "RB_OLS (basket target)", "create", "close") \
    X(UseOSP, "UseOSP", 0, 0, B, "0", "RB_OSP (basket target)", "create", "close") \
    X(UseCPQ, "UseCPQ", 0, 0, B, "0", "RB_CPQ (basket target)", "create", "close") \
    X(PL_TOP, "PL_TOP", 0, 0, B, "0", "parts-list placement", "create", "close") \
    X(PL_BOTTOM, "PL_BOTTOM", 0, 0, B, "0", "parts-list placement", "create", "close") \
    X(PL_LEFT, "PL_LEFT", 0, 0, B, "0", "parts-list placement", "create", "close") \
    X(PL_RIGHT, "PL_RIGHT", 0, 0, B, "0", "parts-list placement", "create", "close") \
    X(PL_NONE, "PL_NONE", 0, 0, B, "0", "parts-list placement", "create", "close") \
    X(PL_INTEGRATED, "PL_INTEGRATED", 0, 0, B, "1", "parts-list placement", "create", "close") \
    X(MaxPhotoWidth, "MaxPhotoWidth", 0, 0, I, "300", "SpinEditMaxPhotoWidth (100 to 750, step 10)", "create", "close") \
    X(Browser, "Browser", 0, 0, I, "0", "CBBrowser index (SYSTEM, Firefox, Chrome, Int. Explorer, Edge)", "create", "close") \
    X(UseOfflineConfigurator, "UseOfflineConfigurator", 0, 0, B, "0", "down state of BtnOffline", "create", "close, only while BtnOffline is visible") \
    X(MNU_WindowFlash, "MNU_WindowFlash", 0, 0, B, "1", "flash the window on a clipboard hit", "create", "close") \
    X(MNU_BringToFront, "MNU_BringToFront", 0, 0, B, "0", "clipboard hit reaction", "create", "close") \
    X(MNU_BringToFrontNotFocused, "MNU_BringToFrontNotFocused", 0, 0, B, "0", "clipboard hit reaction", "create", "close") \
    X(MNU_ShowMessageWhenPhasedOut, "MNU_ShowMessageWhenPhasedOut", 0, 0, B, "0", "clipboard hit reaction", "create", "close") \
    X(ShowPDFInBrowser, "ShowPDFInBrowser", 0, 0, B, "1", "MNUShowPDFInBrowser", "activate", "close") \
    X(ClipboardMonitoring, "ClipboardMonitoring", 0, 0, B, "1", "ClipboardMonitoringOnOff", "activate", "close") \
    X(ActionOnReturn, "ActionOnReturn", 0, 0, B, "1", "RET_Enabled", "activate", "close") \
    X(CB_PartNo, "CB_PartNo", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(CB_PartNoType, "CB_PartNoType", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(CB_Designation, "CB_Designation", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(CB_PartNotypeDesignation, "CB_PartNotypeDesignation", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(CB_PartNotypeDesignationPU, "CB_PartNotypeDesignationPU", 0, 0, B, "0", "clipboard action (CB_PartNoTypeDesignationPU)", "create", "close") \
    X(CB_Type, "CB_Type", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(CB_TypePartNo, "CB_TypePartNo", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(CB_TypePartNoDesignation, "CB_TypePartNoDesignation", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(CB_LineDrawing, "CB_LineDrawing", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(CB_Photo, "CB_Photo", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(CB_Symbol, "CB_Symbol", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(CB_FullProductinformation, "CB_FullProductinformation", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(CB_FullProductinformationTableLine, "CB_FullProductinformationTableLine", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(PR_Worddocument, "PR_Worddocument", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(PR_Outlookmailtableline, "PR_Outlookmailtableline", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(PR_Outlookfullinfo, "PR_Outlookfullinfo", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(AT_ShippingDate, "AT_ShippingDate", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(AT_Kelmora, "AT_Kelmora", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(AT_OnlineBasket, "AT_OnlineBasket", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(AT_PartsList, "AT_PartsList", 0, 0, B, "0", "clipboard action (AT_Partslist)", "create", "close") \
    X(DO_Documentation, "DO_Documentation", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(DO_Accessories, "DO_Accessories", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(DO_Datasheet, "DO_Datasheet", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(DO_Spareparts, "DO_Spareparts", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(DO_LocalCAD, "DO_LocalCAD", 0, 0, B, "0", "clipboard action", "create", "close") \
    X(RET_ShippingDate, "RET_ShippingDate", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_Search, "RET_Search", 0, 0, B, "1", "action on Return", "create", "close") \
    X(RET_PDF, "RET_PDF", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_CAD, "RET_CAD", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_Accessories, "RET_Accessories", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_Datasheet, "RET_Datasheet", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_Add2Basket, "RET_Add2Basket", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_SPC, "RET_SPC", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_PL, "RET_PL", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_PDM, "RET_PDM", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_Kelmora, "RET_Kelmora", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_UserManual, "RET_UserManual", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_PartNo, "RET_PartNo", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_PartNoType, "RET_PartNoType", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_PartNoTypeDes, "RET_PartNoTypeDes", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_PartNoTypeDesPU, "RET_PartNoTypeDesPU", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_Type, "RET_Type", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_Des, "RET_Des", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_Photo, "RET_Photo", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_LineDrawing, "RET_LineDrawing", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_Symbol, "RET_Symbol", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_OutlookComplete, "RET_OutlookComplete", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_Complete, "RET_Complete", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_CompleteTableLine, "RET_CompleteTableLine", 0, 0, B, "0", "action on Return (RET_CompleteTableline)", "create", "close") \
    X(RET_WordComplete, "RET_WordComplete", 0, 0, B, "0", "action on Return", "create", "close") \
    X(RET_OutlookTableline, "RET_OutlookTableline", 0, 0, B, "0", "action on Return (RET_OutlookTableLine)", "create", "close") \
    X(FKeyAction, "F#L", 1, 12, I, "200", "tag of the action chosen for the F-key (200: none)", "activate", "close") \
    X(ClpBrdLeft, "ClpBrdLeft", 0, 0, I, nullptr, "parts-list window left", "activate", "close") \
    X(ClpBrdTop, "ClpBrdTop", 0, 0, I, nullptr, "parts-list window top", "activate", "close") \
    X(ClpBrdWidth, "ClpBrdWidth", 0, 0, I, "500", "parts-list window width", "activate", "close") \
    X(ClpBrdHeight, "ClpBrdHeight", 0, 0, I, "350", "parts-list window height", "activate", "close") \
    X(TabIndex, "TabIndex", 0, 0, I, "0", "active parts list", "activate", "close") \
    X(PartsList, "PartsList#", 1, 10, S, "", "parts-list names", "activate", "close") \
    X(NewStylePartsList, "NewStylePartsList", 0, 0, B, "0", "parts lists stored as streams", "activate", "close") \
    X(PartsListStream, "PartsListStream#", 1, 10, BIN, "", "parts-list streams", "activate", "close") \
    X(ColW20, "#ColW20", 1, 10, I, "25", "width of parts-list column 20", "stream read", "stream write") \
    X(PartsListInFile, "PartsListInFile#", 1, 10, B, "0", "parts list kept in its own file beside the settings", "activate", "close, list change") \
    X(Show_ClipBoard, "Show_ClipBoard", 0, 0, B, "0", "parts-list window shown", "activate", "close") \
    X(FieldSeparatorTAB, "FieldSeparatorTAB", 0, 0, B, "1", "quick-add field separator TAB", "activate", "close") \
    X(QuickAddRB1, "QuickAddRB1", 0, 0, B, "1", "quick-add input mode", "activate", "close") \
    X(ExpSym, "ExpSym", 0, 0, B, "1", "export dialog", "activate", "close") \
    X(ExpDrw, "ExpDrw", 0, 0, B, "1", "export dialog", "activate", "close") \
    X(ExpPhoto, "ExpPhoto", 0, 0, B, "0", "export dialog", "activate", "close") \
    X(TypeLink, "TypeLink", 0, 0, B, "1", "export dialog", "activate", "close") \
    X(AsLinks, "AsLinks", 0, 0, B, "0", "export dialog", "activate", "close") \
    X(QRCode, "QRCode", 0, 0, B, "0", "export dialog", "activate", "close") \
    X(QRCodeType, "QRCodeType", 0, 0, B, "0", "export dialog", "activate", "close") \
    X(QRCodePartNo, "QRCodePartNo", 0, 0, B, "0", "export dialog", "activate", "close") \
    X(MultiLine, "MultiLine", 0, 0, B, "0", "export dialog", "activate", "close") \
    X(QuickData, "QuickData", 0, 0, B, "0", "export dialog", "activate", "close") \
    X(QuickDataSingleCell, "QuickDataSingleCell", 0, 0, B, "0", "export dialog", "activate", "close") \
    X(AddLinkLanguage, "AddLinkLanguage#", 1, 4, B, "0", "export dialog", "activate", "close") \
    X(AddLinkLanguageItemIndex1, "AddLinkLanguageItemIndex1", 0, 0, I, "5", "export dialog", "activate", "close") \
    X(AddLinkLanguageItemIndex2, "AddLinkLanguageItemIndex2", 0, 0, I, "6", "export dialog", "activate", "close") \
    X(AddLinkLanguageItemIndex3, "AddLinkLanguageItemIndex3", 0, 0, I, "9", "export dialog", "activate", "close") \
    X(AddLinkLanguageItemIndex4, "AddLinkLanguageItemIndex4", 0, 0, I, "10", "export dialog", "activate", "close") \
    X(WithTableHeader, "WithTableHeader", 0, 0, B, "1", "export dialog", "activate", "close") \
    X(CBBasketLink, "CBBasketLink", 0, 0, B, "1", "export dialog", "activate", "close") \
    X(WithLineNumbers, "WithLineNumbers", 0, 0, B, "0", "export dialog", "activate", "close") \
    X(ColourCodes, "ColourCodes", 0, 0, B, "0", "export dialog", "activate", "close") \
    X(Exp, "Exp#", 0, 19, B, "0", "export dialog column choice", "activate", "close, only when the column list has items") \
    X(SortExp, "SortExp#", 0, 19, I, nullptr, "export dialog column order", "activate", "close, only when the column list has items") \
    X(ExpL, "ExpL#", 0, 11, B, "0", "export dialog link choice", "activate", "close, only when the link list has items") \
    X(WithLineNumbersMulit, "WithLineNumbersMulit", 0, 0, B, "0", "CBWithLineNumbers", "create", "close") \
    X(CB_StarMulit, "CB_StarMulit", 0, 0, B, "0", "CB_Star", "create", "close") \
    X(CB_ColourCodesMulit, "CB_ColourCodesMulit", 0, 0, B, "0", "CB_ColourCodes", "create", "close") \
    X(MulitSelect1to5, "MulitSelect#", 1, 5, B, "1", "CB_Type, CB_PartNo, CB_Description, CB_Symbol, CB_Drawing", "create", "close") \
    X(MulitSelect6to16, "MulitSelect#", 6, 16, B, "0", "CB_Doku .. CB_QuickData", "create", "close") \
    X(MulitSelect17, "MulitSelect17", 0, 0, B, "1", "CB_PackagingUnit", "create", "close") \
    X(MulitSelect18to25, "MulitSelect#", 18, 25, B, "0", "CB_AddInfo3Mulit .. CB_RelDataSheet", "create", "close") \
    X(GUID, "GUID", 0, 0, S, "X", "installation id", "create", "create, once") \
    X(Export_Path, "Export_Path", 0, 0, S, nullptr, "last export and download folder (default: downloads folder)", "create", "close") \
    X(ExePath, "ExePath", 0, 0, S, "", "the program folder, for outside readers", "never", "close") \
    X(EPlanPAT, "EPlanPAT", 0, 0, S, "", "protected access token of the data-portal client", "create", "close, only when a token is held") \
    X(LastUpdateChecked, "LastUpdateChecked", 0, 0, D, "0", "date of the last online version check", "activate", "activate")
// clang-format on

namespace detail {
enum class SettingRow : int {
#define ZEMBRIX_SETTING_ROW(key, ...) key,
    ZEMBRIX_SETTINGS_TABLE(ZEMBRIX_SETTING_ROW)
#undef ZEMBRIX_SETTING_ROW
};
template <SettingKind> struct SettingType;
template <> struct SettingType<SettingKind::B> { using type = bool; };
template <> struct SettingType<SettingKind::I> { using type = int; };
template <> struct SettingType<SettingKind::S> { using type = QString; };
template <> struct SettingType<SettingKind::D> { using type = double; };
template <> struct SettingType<SettingKind::BIN> { using type = QByteArray; };
} // namespace detail

inline constexpr SettingInfo SettingsTable[] = {
#define ZEMBRIX_SETTING_INFO(key, name, first, last, kind, def, meaning, read, written)                      \
    {name, first, last, SettingKind::kind, def, meaning, read, written},
    ZEMBRIX_SETTINGS_TABLE(ZEMBRIX_SETTING_INFO)
#undef ZEMBRIX_SETTING_INFO
};

// A value of the table, typed by its kind: bool (B), int (I), QString (S), double (D, day
// numbers), QByteArray (BIN).
template <typename T> struct SettingKey {
    int row;
    constexpr const SettingInfo& Info() const { return SettingsTable[row]; }
};

// The keys, one per row of the table.
struct Setting {
#define ZEMBRIX_SETTING_KEY(key, name, first, last, kind, ...)                                               \
    static constexpr SettingKey<detail::SettingType<SettingKind::kind>::type> key{                           \
        int(detail::SettingRow::key)};
    ZEMBRIX_SETTINGS_TABLE(ZEMBRIX_SETTING_KEY)
#undef ZEMBRIX_SETTING_KEY
};

std::span<const SettingInfo> SettingsValueTable();

// The table row for a value name (any case, numbered families included), or nullptr.
const SettingInfo* FindSetting(QStringView name);

// The stored name of a value; of member `n` for a family.
QString SettingName(const SettingInfo& info, int n = -1);

// The table's default of a value (a value whose default depends on state has none: Q_ASSERT).
template <typename T> T SettingDefault(SettingKey<T> key);

// Reads a value with the table's default, by the read rule of its kind: a stored value of
// another kind, or text that is no number for an integer, gives the default.
template <typename T> T ReadSetting(const SettingsStore& store, SettingKey<T> key);
// Member `n` of a family.
template <typename T> T ReadSetting(const SettingsStore& store, SettingKey<T> key, int n);
// A value whose default depends on state, with that default.
template <typename T> T ReadSettingOr(const SettingsStore& store, SettingKey<T> key, const T& defaultValue);
template <typename T>
T ReadSettingOr(const SettingsStore& store, SettingKey<T> key, int n, const T& defaultValue);

// Held until the store is saved.
template <typename T> void WriteSetting(SettingsStore& store, SettingKey<T> key, const T& value);
template <typename T> void WriteSetting(SettingsStore& store, SettingKey<T> key, int n, const T& value);
// Written into the file at once, on its own (the few values written outside the close).
template <typename T>
bool WriteSettingNow(SettingsStore& store, SettingKey<T> key, const T& value, QString* error = nullptr);
template <typename T>
bool WriteSettingNow(SettingsStore& store, SettingKey<T> key, int n, const T& value,
                     QString* error = nullptr);

// --- The parts lists as earlier versions stored them, line by line (read only) ---------------
// Rows of two numbers: "%1" is the list prefix (empty for list 1, "2" to "10" for lists 2 to
// 10) and "%2" the line (0, 1, ...), so "2SubItem5#3" is line 5 of list 2, field 3. They are
// read once, when "NewStylePartsList" is not set, and never written.
// X(key, name, kind, default, meaning)
// clang-format off
#define ZEMBRIX_LEGACY_LIST_TABLE(X) \
    X(NoOfLines, "%1ClpBrd_NoOfLines", I, "0", "number of lines") \
    X(Quantity, "%1SubItem%2#99", S, "1", "quantity (the line's caption)") \
    X(PartNo, "%1SubItem%2#0", S, "", "sub-item 0") \
    X(Type, "%1SubItem%2#1", S, "", "sub-item 1") \
    X(Designation, "%1SubItem%2#2", S, "", "sub-item 2") \
    X(ID1, "%1SubItem%2#3", S, "", "sub-item 3") \
    X(ID2, "%1SubItem%2#4", S, "", "sub-item 4") \
    X(Stroke, "%1SubItem%2#5", S, "", "sub-item 5") \
    X(NotCustom, "%1SubItem%2#20", S, "", "empty: the line is custom") \
    X(Link, "%1SubItem%2#6", S, "", "own link of a custom line") \
    X(Colour, "%1SubItem%2#21", S, "$00FFFFFF", "line colour (colour text)") \
    X(Remarks, "%1SubItem%2#30", S, "", "sub-item 6") \
    X(CustPartNo, "%1SubItem%2#19", S, "", "sub-item 10") \
    X(PU, "%1SubItem%2#22", S, "", "sub-item 11")
// clang-format on

struct LegacyListInfo {
    const char* name;
    SettingKind kind;
    const char* defaultValue;
    const char* meaning;
};

inline constexpr LegacyListInfo LegacyListTable[] = {
#define ZEMBRIX_LEGACY_INFO(key, name, kind, def, meaning) {name, SettingKind::kind, def, meaning},
    ZEMBRIX_LEGACY_LIST_TABLE(ZEMBRIX_LEGACY_INFO)
#undef ZEMBRIX_LEGACY_INFO
};

namespace detail {
enum class LegacyListRow : int {
#define ZEMBRIX_LEGACY_ROW(key, ...) key,
    ZEMBRIX_LEGACY_LIST_TABLE(ZEMBRIX_LEGACY_ROW)
#undef ZEMBRIX_LEGACY_ROW
};
} // namespace detail

template <typename T> struct LegacyListKey {
    int row;
    constexpr const LegacyListInfo& Info() const { return LegacyListTable[row]; }
};

struct LegacyListSetting {
#define ZEMBRIX_LEGACY_KEY(key, name, kind, ...)                                                             \
    static constexpr LegacyListKey<detail::SettingType<SettingKind::kind>::type> key{                        \
        int(detail::LegacyListRow::key)};
    ZEMBRIX_LEGACY_LIST_TABLE(ZEMBRIX_LEGACY_KEY)
#undef ZEMBRIX_LEGACY_KEY
};

std::span<const LegacyListInfo> LegacyListValueTable();

// The stored name of list `listNumber` (1..10), line `line`.
QString LegacyListSettingName(const LegacyListInfo& info, int listNumber, int line = 0);

// Reads a value of list `listNumber`, line `line` with the table's default (int or QString).
template <typename T>
T ReadLegacyListSetting(const SettingsStore& store, LegacyListKey<T> key, int listNumber, int line = 0);

// --- Values with their own encoding or a default that depends on state -----------------

// "ProductRange": the radio button stored (2 world-wide, 3 DACH, 4 EMEA, 5 GCN, 6 IN, 7 NAM,
// 8 NAS, 9 SAM, 10 SEA). Missing or 0 gives the language's default; 1 is read as 7; any
// other number outside 2..10 as world-wide.
int ReadProductRange(const SettingsStore& store, int languageDefault);
// The value written for a checked button; a button outside 2..10 writes 0.
int ProductRangeToStored(int button);

// "GUID": read with the default "X"; when it is "X" a new id (8 upper-case hexadecimal digits
// of a number below $FFFFFFF) is made and written at once. Returns the id; `error` is set when
// the immediate write failed (the id is still used for this run).
QString EnsureInstallationId(SettingsStore& store, QRandomGenerator& random, QString* error = nullptr);
QString NewInstallationId(QRandomGenerator& random);

// "ColPos" + i for columns 0..count-1: the column order (logical index at each visual
// position) after every stored position is applied in column order and column 14 is then
// moved to position 1.
QList<int> ReadColumnOrder(const SettingsStore& store, int count);

// "OverwriteLanguageIndex": 6 when the override is on, else the current language index.
int ReadOverwriteLanguageIndex(const SettingsStore& store, bool overrideOn, int currentIndex);
// "OutDatedProducts": defaults to whether the user is internal.
bool ReadOutdatedProducts(const SettingsStore& store, bool isInternalUser);
// "PanelSubTop": defaults to, and is never lower than, the top splitter's minimum.
int ReadPanelSubTop(const SettingsStore& store, int splitterMinimum);
// "Export_Path": defaults to the downloads folder (empty when unknown).
QString ReadExportPath(const SettingsStore& store, const QString& downloadsFolder);

} // namespace zembrix
