#include "core/settings/value_table.h"

#include "core/settings/settings_store.h"

#include <QHash>
#include <array>

namespace zembrix {

namespace {

using K = SettingKind;

constexpr const char* Create = "create";
constexpr const char* Activate = "activate";
constexpr const char* Close = "close";

const SettingInfo Table[] = {
    // Main window, panels and result list
    {"WindowPositionLeft", 0, 0, K::I, "100", "main window left", Activate, Close},
    {"WindowPositionTop", 0, 0, K::I, "100", "main window top", Activate, Close},
    {"WindowWidth", 0, 0, K::I, "720", "main window width", Create, Close},
    {"WindowHeight", 0, 0, K::I, "640", "main window height", Create, Close},
    {"TreeWidth", 0, 0, K::I, "250", "width of PanelTree", Create, Close},
    {"PanelPartsListHeight", 0, 0, K::I, "200", "height of PanelPartsList", Create, Close},
    {"PanelSubTop", 0, 0, K::I, nullptr, "height of PanelSubTop, at least the top splitter's minimum", Create, "close, only when > 0"},
    {"TopPanelExpanded", 0, 0, K::B, "0", "top panel expanded", Create, Close},
    {"ZoomFactor", 0, 0, K::I, "12", "position of TrackBarZoom", Activate, Close},
    {"ColWidth0", 0, 0, K::I, "6", "width of result-list column 0 (star)", Create, Close},
    {"ColWidth1", 0, 0, K::I, "175", "width of result-list column 1 (type)", Create, Close},
    {"ColWidth2", 0, 0, K::I, "80", "width of result-list column 2 (part number)", Create, Close},
    {"ColWidth3", 0, 0, K::I, "180", "width of result-list column 3 (designation)", Create, Close},
    {"ColWidth4", 0, 0, K::I, "30", "width of result-list column 4 (packing unit)", Create, Close},
    {"ColWidth#", 5, 13, K::I, "50", "width of additional-information column 1 to 9", "when the column is loaded", "close, only while the column is shown"},
    {"ColPos#", 0, 14, K::I, nullptr, "result-list column positions (default: the column index)", Activate, Close},
    {"Window3DPreviewLeft", 0, 0, K::I, nullptr, "3D preview left (default main window left + 100)", Activate, Close},
    {"Window3DPreviewTop", 0, 0, K::I, nullptr, "3D preview top (default main window top + 100)", Activate, Close},
    {"Window3DPreviewWidth", 0, 0, K::I, "450", "3D preview client width, at least 50", Activate, Close},
    {"Window3DPreviewHeight", 0, 0, K::I, "450", "3D preview client height, at least 50", Activate, Close},
    {"3DWindowAlligned", 0, 0, K::B, "1", "down state of BtnAlign3DWindow", Activate, Close},
    // Search fields and history
    {"LastID1", 0, 0, K::S, "", "text of EditID1", Activate, Close},
    {"LastID2", 0, 0, K::S, "", "text of EditID2", Activate, Close},
    {"LastX", 0, 0, K::S, "", "text of Edit_X", Activate, Close},
    {"LastPartNo", 0, 0, K::S, nullptr, "the product shown (default: a fixed catalogue part number)", Activate, Close},
    {"MaxHistoryItems", 0, 0, K::I, "10", "SpinEditMaxHistoryItems (0 to 99)", Create, Close},
    {"HistPARTNO_#", 0, 98, K::S, "X", "history entry part number", Create, Close},
    {"HistTYPE_#", 0, 98, K::S, "", "history entry caption", Create, Close},
    {"HistID1_#", 0, 98, K::S, "", "history entry ident code 1", Create, Close},
    {"HistID2_#", 0, 98, K::S, "", "history entry ident code 2", Create, Close},
    {"HistTIMESTAMP_#", 0, 98, K::S, "", "history entry time", Create, Close},
    {"EditCustNo", 0, 0, K::S, "", "text of CBCustNo (internal users only)", Activate, Close},
    // Settings-dialog options
    {"OverwriteLanguage2018_03", 0, 0, K::B, "0", "OverwriteLanguage", Create, Close},
    {"OverwriteLanguageIndex", 0, 0, K::I, nullptr, "LanguageCB_Settings index", Create, Close},
    {"ProductRange", 0, 0, K::I, nullptr, "product-range radio buttons", Create, Close},
    {"OTRS", 0, 0, K::B, "0", "VRQ_Copy", Create, Close},
    {"Matchcode", 0, 0, K::B, "0", "CheckBoxMatchcode", Create, Close},
    {"LiveIDSearch", 0, 0, K::B, "1", "CBLiveIDCodeSearch", Create, Close},
    {"StayOnTopNew", 0, 0, K::B, "0", "CheckBoxStayOnTop", Create, Close},
    {"OutDatedProducts", 0, 0, K::B, nullptr, "CheckBoxOutdatedProducts (default: internal user)", Create, Close},
    {"ButtonsWithText", 0, 0, K::B, "0", "CheckBoxButtonsWithText", Create, Close},
    {"UseOLS", 0, 0, K::B, "1", "RB_OLS (basket target)", Create, Close},
    {"UseOSP", 0, 0, K::B, "0", "RB_OSP (basket target)", Create, Close},
    {"UseCPQ", 0, 0, K::B, "0", "RB_CPQ (basket target)", Create, Close},
    {"PL_TOP", 0, 0, K::B, "0", "parts-list placement", Create, Close},
    {"PL_BOTTOM", 0, 0, K::B, "0", "parts-list placement", Create, Close},
    {"PL_LEFT", 0, 0, K::B, "0", "parts-list placement", Create, Close},
    {"PL_RIGHT", 0, 0, K::B, "0", "parts-list placement", Create, Close},
    {"PL_NONE", 0, 0, K::B, "0", "parts-list placement", Create, Close},
    {"PL_INTEGRATED", 0, 0, K::B, "1", "parts-list placement", Create, Close},
    {"MaxPhotoWidth", 0, 0, K::I, "300", "SpinEditMaxPhotoWidth (100 to 750, step 10)", Create, Close},
    {"Browser", 0, 0, K::I, "0", "CBBrowser index (SYSTEM, Firefox, Chrome, Int. Explorer, Edge)", Create, Close},
    {"UseOfflineConfigurator", 0, 0, K::B, "0", "down state of BtnOffline", Create, "close, only while BtnOffline is visible"},
    // Menu check marks
    {"MNU_WindowFlash", 0, 0, K::B, "1", "flash the window on a clipboard hit", Create, Close},
    {"MNU_BringToFront", 0, 0, K::B, "0", "clipboard hit reaction", Create, Close},
    {"MNU_BringToFrontNotFocused", 0, 0, K::B, "0", "clipboard hit reaction", Create, Close},
    {"MNU_ShowMessageWhenPhasedOut", 0, 0, K::B, "0", "clipboard hit reaction", Create, Close},
    {"ShowPDFInBrowser", 0, 0, K::B, "1", "MNUShowPDFInBrowser", Activate, Close},
    {"ClipboardMonitoring", 0, 0, K::B, "1", "ClipboardMonitoringOnOff", Activate, Close},
    {"ActionOnReturn", 0, 0, K::B, "1", "RET_Enabled", Activate, Close},
    {"CB_PartNo", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"CB_PartNoType", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"CB_Designation", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"CB_PartNotypeDesignation", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"CB_PartNotypeDesignationPU", 0, 0, K::B, "0", "clipboard action (CB_PartNoTypeDesignationPU)", Create, Close},
    {"CB_Type", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"CB_TypePartNo", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"CB_TypePartNoDesignation", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"CB_LineDrawing", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"CB_Photo", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"CB_Symbol", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"CB_FullProductinformation", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"CB_FullProductinformationTableLine", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"PR_Worddocument", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"PR_Outlookmailtableline", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"PR_Outlookfullinfo", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"AT_ShippingDate", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"AT_Kelmora", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"AT_OnlineBasket", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"AT_PartsList", 0, 0, K::B, "0", "clipboard action (AT_Partslist)", Create, Close},
    {"DO_Documentation", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"DO_Accessories", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"DO_Datasheet", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"DO_Spareparts", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"DO_LocalCAD", 0, 0, K::B, "0", "clipboard action", Create, Close},
    {"RET_ShippingDate", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_Search", 0, 0, K::B, "1", "action on Return", Create, Close},
    {"RET_PDF", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_CAD", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_Accessories", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_Datasheet", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_Add2Basket", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_SPC", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_PL", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_PDM", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_Kelmora", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_UserManual", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_PartNo", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_PartNoType", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_PartNoTypeDes", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_PartNoTypeDesPU", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_Type", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_Des", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_Photo", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_LineDrawing", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_Symbol", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_OutlookComplete", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_Complete", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_CompleteTableLine", 0, 0, K::B, "0", "action on Return (RET_CompleteTableline)", Create, Close},
    {"RET_WordComplete", 0, 0, K::B, "0", "action on Return", Create, Close},
    {"RET_OutlookTableline", 0, 0, K::B, "0", "action on Return (RET_OutlookTableLine)", Create, Close},
    {"F#L", 1, 12, K::I, "200", "tag of the action chosen for the F-key (200: none)", Activate, Close},
    // Parts-list window and lists
    {"ClpBrdLeft", 0, 0, K::I, nullptr, "parts-list window left", Activate, Close},
    {"ClpBrdTop", 0, 0, K::I, nullptr, "parts-list window top", Activate, Close},
    {"ClpBrdWidth", 0, 0, K::I, "500", "parts-list window width", Activate, Close},
    {"ClpBrdHeight", 0, 0, K::I, "350", "parts-list window height", Activate, Close},
    {"TabIndex", 0, 0, K::I, "0", "active parts list", Activate, Close},
    {"PartsList#", 1, 10, K::S, "", "parts-list names", Activate, Close},
    {"NewStylePartsList", 0, 0, K::B, "0", "parts lists stored as streams", Activate, Close},
    {"PartsListStream#", 1, 10, K::BIN, "", "parts-list streams", Activate, Close},
    {"#ColW20", 1, 10, K::I, "25", "width of parts-list column 20", "stream read", "stream write"},
    {"Show_ClipBoard", 0, 0, K::B, "0", "parts-list window shown", Activate, Close},
    {"FieldSeparatorTAB", 0, 0, K::B, "1", "quick-add field separator TAB", Activate, Close},
    {"QuickAddRB1", 0, 0, K::B, "1", "quick-add input mode", Activate, Close},
    {"ClpBrd_NoOfLines", 0, 0, K::I, "0", "legacy parts-list line count", "restore of old lists", "never"},
    // Export dialog
    {"ExpSym", 0, 0, K::B, "1", "export dialog", Activate, Close},
    {"ExpDrw", 0, 0, K::B, "1", "export dialog", Activate, Close},
    {"ExpPhoto", 0, 0, K::B, "0", "export dialog", Activate, Close},
    {"TypeLink", 0, 0, K::B, "1", "export dialog", Activate, Close},
    {"AsLinks", 0, 0, K::B, "0", "export dialog", Activate, Close},
    {"QRCode", 0, 0, K::B, "0", "export dialog", Activate, Close},
    {"QRCodeType", 0, 0, K::B, "0", "export dialog", Activate, Close},
    {"QRCodePartNo", 0, 0, K::B, "0", "export dialog", Activate, Close},
    {"MultiLine", 0, 0, K::B, "0", "export dialog", Activate, Close},
    {"QuickData", 0, 0, K::B, "0", "export dialog", Activate, Close},
    {"QuickDataSingleCell", 0, 0, K::B, "0", "export dialog", Activate, Close},
    {"AddLinkLanguage#", 1, 4, K::B, "0", "export dialog", Activate, Close},
    {"AddLinkLanguageItemIndex1", 0, 0, K::I, "5", "export dialog", Activate, Close},
    {"AddLinkLanguageItemIndex2", 0, 0, K::I, "6", "export dialog", Activate, Close},
    {"AddLinkLanguageItemIndex3", 0, 0, K::I, "9", "export dialog", Activate, Close},
    {"AddLinkLanguageItemIndex4", 0, 0, K::I, "10", "export dialog", Activate, Close},
    {"WithTableHeader", 0, 0, K::B, "1", "export dialog", Activate, Close},
    {"CBBasketLink", 0, 0, K::B, "1", "export dialog", Activate, Close},
    {"WithLineNumbers", 0, 0, K::B, "0", "export dialog", Activate, Close},
    {"ColourCodes", 0, 0, K::B, "0", "export dialog", Activate, Close},
    {"Exp#", 0, 19, K::B, "0", "export dialog column choice", Activate, "close, only when the column list has items"},
    {"SortExp#", 0, 19, K::I, nullptr, "export dialog column order", Activate, "close, only when the column list has items"},
    {"ExpL#", 0, 11, K::B, "0", "export dialog link choice", Activate, "close, only when the link list has items"},
    // Multi-product export dialog
    {"WithLineNumbersMulit", 0, 0, K::B, "0", "CBWithLineNumbers", Create, Close},
    {"CB_StarMulit", 0, 0, K::B, "0", "CB_Star", Create, Close},
    {"CB_ColourCodesMulit", 0, 0, K::B, "0", "CB_ColourCodes", Create, Close},
    {"MulitSelect#", 1, 5, K::B, "1", "CB_Type, CB_PartNo, CB_Description, CB_Symbol, CB_Drawing", Create, Close},
    {"MulitSelect#", 6, 16, K::B, "0", "CB_Doku .. CB_QuickData", Create, Close},
    {"MulitSelect17", 0, 0, K::B, "1", "CB_PackagingUnit", Create, Close},
    {"MulitSelect#", 18, 25, K::B, "0", "CB_AddInfo3Mulit .. CB_RelDataSheet", Create, Close},
    // Installation and bookkeeping
    {"GUID", 0, 0, K::S, "X", "installation id", Create, "create, once"},
    {"Export_Path", 0, 0, K::S, nullptr, "last export and download folder (default: downloads folder)", Create, Close},
    {"ExePath", 0, 0, K::S, "", "the program folder, for outside readers", "never", Close},
    {"EPlanPAT", 0, 0, K::S, "", "protected access token of the data-portal client", Create, "close, only when a token is held"},
    {"LastUpdateChecked", 0, 0, K::D, "0", "date of the last online version check", Activate, Activate},
};

bool MatchesFamily(const SettingInfo& info, QStringView name) {
    const QString pattern = QString::fromLatin1(info.name);
    const qsizetype hash = pattern.indexOf(u'#');
    if (hash < 0)
        return name.compare(pattern, Qt::CaseInsensitive) == 0;
    const QStringView prefix = QStringView(pattern).left(hash);
    const QStringView suffix = QStringView(pattern).mid(hash + 1);
    if (name.size() <= prefix.size() + suffix.size() || !name.startsWith(prefix, Qt::CaseInsensitive) ||
        !name.endsWith(suffix, Qt::CaseInsensitive))
        return false;
    const QStringView digits = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
    bool ok = false;
    const int n = digits.toInt(&ok);
    return ok && digits == QString::number(n) && n >= info.first && n <= info.last;
}

} // namespace

std::span<const SettingInfo> SettingsValueTable() { return Table; }

const SettingInfo* FindSetting(QStringView name) {
    for (const SettingInfo& info : Table)
        if (MatchesFamily(info, name))
            return &info;
    return nullptr;
}

int ReadProductRange(const SettingsStore& store, int languageDefault) {
    const int stored = store.ReadInteger(QStringLiteral("ProductRange"), 0);
    if (stored == 0)
        return languageDefault;
    if (stored == 1)
        return 7;
    if (stored >= 2 && stored <= 10)
        return stored;
    return 2;
}

int ProductRangeToStored(int button) { return button >= 2 && button <= 10 ? button : 0; }

QString NewInstallationId(QRandomGenerator& random) {
    const quint32 n = random.bounded(quint32(0xFFFFFFF));
    return QStringLiteral("%1").arg(n, 8, 16, QLatin1Char('0')).toUpper();
}

QString EnsureInstallationId(SettingsStore& store, QRandomGenerator& random, QString* error) {
    const QString stored = store.ReadString(QStringLiteral("GUID"), QStringLiteral("X"));
    if (stored != QLatin1String("X"))
        return stored;
    const QString id = NewInstallationId(random);
    store.WriteStringNow(QStringLiteral("GUID"), id, error);
    return id;
}

QList<int> ReadColumnOrder(const SettingsStore& store, int count) {
    // Moving column i to position p, in column order, as a header's moveSection does.
    QList<int> order;
    for (int i = 0; i < count; ++i)
        order.append(i);
    auto moveTo = [&order](int column, int position) {
        position = qBound(0, position, int(order.size()) - 1);
        order.removeOne(column);
        order.insert(position, column);
    };
    for (int i = 0; i < count; ++i)
        moveTo(i, store.ReadInteger(QStringLiteral("ColPos%1").arg(i), i));
    if (count > 14)
        moveTo(14, 1);
    return order;
}

int ReadOverwriteLanguageIndex(const SettingsStore& store, bool overrideOn, int currentIndex) {
    return store.ReadInteger(QStringLiteral("OverwriteLanguageIndex"), overrideOn ? 6 : currentIndex);
}

bool ReadOutdatedProducts(const SettingsStore& store, bool isInternalUser) {
    return store.ReadBool(QStringLiteral("OutDatedProducts"), isInternalUser);
}

int ReadPanelSubTop(const SettingsStore& store, int splitterMinimum) {
    return qMax(store.ReadInteger(QStringLiteral("PanelSubTop"), splitterMinimum), splitterMinimum);
}

QString ReadExportPath(const SettingsStore& store, const QString& downloadsFolder) {
    return store.ReadString(QStringLiteral("Export_Path"), downloadsFolder);
}

} // namespace zembrix
