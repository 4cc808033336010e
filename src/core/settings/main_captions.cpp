/*
 * Builds the texts of the main window and its dialogs from an ordered table of rows, each naming a
 * target, a role, a format and a condition. MakeTable lists the rows, CompiledTable splits their
 * formats once, and BuildMainCaptions runs through them and stores each text under the key TextKey
 * gives. A format can refer to texts stored by earlier rows, and a later row with the same key
 * replaces an earlier one, so the order of the table is part of its meaning. Both tables are built
 * on first use and then shared, while the texts belong to each result.
 */
#include "core/settings/main_captions.h"

#include "core/settings/start_language.h"

#include <QStringList>
#include <utility>

namespace zembrix {

namespace {

using R = TextRole;
using C = CaptionCondition;

// Each call appends one row and returns the builder, so chained calls keep their left-to-right
// order in the table, which is also the order of evaluation.
class TableBuilder {
public:
    std::vector<CaptionRow> rows;

    // Program string `index` as it stands, or put into `format`.
    TableBuilder& Add(int index, const char* target, R role = R::Caption, const char* format = "%1",
                      C condition = C::Always) {
        rows.push_back(
            CaptionRow{index, QString::fromUtf8(target), role, QString::fromUtf8(format), condition, 0});
        return *this;
    }
    // A text made only of other texts and literals.
    TableBuilder& Compose(const QString& target, R role, const QString& format, C condition = C::Always) {
        // Index -1 means the row has no program string of its own. Its format must not contain %1,
        // because that would ask for program string -1.
        rows.push_back(CaptionRow{-1, target, role, format, condition, 0});
        return *this;
    }
    TableBuilder& Compose(const char* target, R role, const char* format, C condition = C::Always) {
        return Compose(QString::fromUtf8(target), role, QString::fromUtf8(format), condition);
    }
    TableBuilder& Compose(const char* target, R role, const QString& format, C condition = C::Always) {
        return Compose(QString::fromUtf8(target), role, format, condition);
    }
    // For targets and formats put together in loops as QString. It takes no condition, so such
    // rows apply in every context.
    TableBuilder& AddAs(int index, const QString& target, R role, const QString& format) {
        rows.push_back(CaptionRow{index, target, role, format, C::Always, 0});
        return *this;
    }
};

// Keep a row below those whose texts it reads. A reference to a text not stored yet falls back to
// OtherTexts and otherwise becomes empty, with no error. To replace a text under some condition,
// put the conditional row after the general one.
std::vector<CaptionRow> MakeTable() {
    TableBuilder t;
    // Fields set before the captions, read by several rows.
    t.Add(9, "MoreHintSuffix", R::Field, "{CRLF}%1");
    t.Add(11, "StrokeCaption", R::Field, " %1 ");
    // CountrySiteUrl has no row in this table; BuildMainCaptions stores it before the first row
    // runs.
    t.Compose("LOGO", R::Hint, "{CountrySiteUrl}");

    t.Add(13, "LabelSearchFor");
    t.Add(14, "ProductList.Column2", R::Header).Add(14, "CB_PartNo").Add(14, "RET_PartNo");
    t.Add(15, "EditNo", R::Hint);
    t.Add(16, "TSettings.CheckBoxStayOnTop");
    t.Add(17, "DocumentationCaption", R::Field)
        .Add(17, "BtnDocumentation")
        .Add(17, "DMDocumenation")
        .Add(17, "DO_Documentation");
    t.Add(18, "DatasheetCaption", R::Field)
        .Add(18, "BtnDataSheet")
        .Add(18, "DMDatasheet")
        .Add(18, "DO_Datasheet");
    t.Add(19, "AccessoriesCaption", R::Field)
        .Add(19, "BtnAccessories")
        .Add(19, "DMAccessories")
        .Add(19, "DO_Accessories");
    t.Add(20, "CadCaption", R::Field).Add(20, "BtnCAD").Add(20, "DO_LocalCAD");
    // Reads the caption of BtnCAD stored just above, so both buttons change together when string
    // 20 does.
    t.Compose("BtnCADMulti", R::Caption, "{BtnCAD}");
    t.Add(21, "LabelPhoto").Add(21, "CB_Photo", R::Caption, "%1 🔲").Add(21, "RET_Photo", R::Caption, "%1 🔲");
    t.Add(21, "LabelDrawing")
        .Add(21, "CB_LineDrawing", R::Caption, "%1 ◻")
        .Add(21, "RET_LineDrawing", R::Caption, "%1 ◻");
    t.Add(23, "LabelSymbol").Add(23, "CB_Symbol").Add(23, "RET_Symbol");
    t.Add(24, "SparePartsCaption", R::Field).Add(24, "DO_Spareparts").Add(24, "BtnSpareParts");
    t.Compose("DMSpareparts", R::Caption, "{SparePartsCaption}");
    t.Add(25, "BasketCaption", R::Field).Add(25, "AT_OnlineBasket");
    t.Add(26, "ButtonClose", R::Caption, "&%1");
    // The role is part of the key, so the copy and send menus further down must write
    // {EditID1:texthint}; a plain {EditID1} would not find this text.
    t.Add(27, "EditID1", R::TextHint);
    t.Add(28, "CopyCaption", R::Field).Add(28, "DMCopy").Add(28, "BtnCopyAllMulti").Add(28, "BtnCopyAll");
    // Caption and hint have different keys, so this row adds to the caption stored above and does
    // not replace it.
    t.Add(28, "BtnCopyAllMulti", R::Hint);
    t.Add(29, "ManualCaption", R::Field).Add(29, "BtnUserManual").Add(29, "RET_UserManual");
    t.Compose("DMManual", R::Caption, "{ManualCaption}");
    t.Add(33, "TSettings.Label7");
    t.Add(34, "TSettings.GroupBoxMatchCode", R::Caption, " %1 ");
    t.Add(35, "TSettings.CheckBoxMatchcode", R::Caption, "%1 (ZB-1/8-6-I  ->  ZB186I)");
    t.Add(39, "TSettings.ButtonCheckforNewVersion");
    t.Add(40, "CannotAccessText", R::Field);
    t.Add(41, "UpToDateText", R::Field);
    t.Add(42, "TSettings.ButtonOK");
    t.Compose("TDrillTempForm.ButtonOK", R::Caption, "{TSettings.ButtonOK}");
    t.Add(43, "ProductList.Column3", R::Header).Add(43, "CB_Designation").Add(43, "RET_Des");
    t.Add(44, "ProductList.Column1", R::Header).Add(44, "CB_Type");
    // Needs CB_PartNo from the rows of string 14. If strings 44 and 14 read "Type" and "Part no.",
    // the caption becomes "Type + Part no.".
    t.Add(44, "CB_TypePartNo", R::Caption, "%1 + {CB_PartNo}");
    t.Add(44, "CB_TypePartNoDesignation", R::Caption, "%1 + {CB_PartNo} + {CB_Designation}");
    t.Add(44, "RET_Type");
    t.Compose("CB_PartNoType", R::Caption, "{CB_PartNo} + {CB_Type}");
    t.Compose("RET_PartNoType", R::Caption, "{CB_PartNoType}");
    t.Compose("CB_PartNotypeDesignation", R::Caption, "{CB_PartNo} + {CB_Type} + {CB_Designation}");
    t.Compose("RET_PartNoTypeDes", R::Caption, "{CB_PartNotypeDesignation}");
    // String 143 stands here, out of numeric order, because its format reads
    // CB_PartNotypeDesignation from above and the next row copies the result.
    t.Add(143, "CB_PartNoTypeDesignationPU", R::Caption, "{CB_PartNotypeDesignation} + %1");
    t.Compose("RET_PartNoTypeDesPU", R::Caption, "{CB_PartNoTypeDesignationPU}");
    t.Add(45, "DeleteAllEntriesInPartsList");
    t.Add(47, "CompareCaption", R::Field).Add(47, "BtnCompareMulti").Add(47, "BtnCADCompare");
    // A hint may read the caption of its own target, since the two are stored under different
    // keys. The result is the CAD caption, a space and the compare caption.
    t.Compose("BtnCADCompare", R::Hint, "{BtnCAD} {BtnCADCompare}");
    t.Compose("DMCompare", R::Caption, "{BtnCompareMulti}");
    t.Add(49, "TSettings").Add(49, "BtnSettings", R::Hint);
    t.Add(53, "Label_PartsList");
    t.Add(54, "TSettings.GroupBox2");
    t.Add(55, "TSettings.WW");
    t.Add(58, "TSettings.GroupBox1");
    t.Compose("LanguageCB", R::Hint, "{TSettings.GroupBox1}");
    t.Add(59, "TSettings.OverwriteLanguage");
    t.Add(62, "ButtonActionOnReturn", R::Hint).Add(62, "RET_Enabled");
    // The array order decides which string each item gets: RET_Search takes 64, RET_CAD 66 and
    // RET_PL 71. Inserting a name in the middle shifts all that follow.
    const char* returnActions[] = {"RET_Search",    "RET_PDF",        "RET_CAD", "RET_Accessories",
                                   "RET_Datasheet", "RET_Add2Basket", "RET_SPC", "RET_PL"};
    for (int i = 0; i < 8; ++i)
        t.Add(64 + i, returnActions[i]);
    t.Add(71, "AT_Partslist");
    // Uses string 66 a second time, the text of RET_CAD, with the product name added. DMPDM copies
    // the result later.
    t.Add(66, "RET_PDM", R::Caption, "%1 PartDATAManager");
    t.Add(72, "CB_DoNothing").Add(72, "RET_NoAction");
    // The shop-link group box: internal users see its own title; everybody else the title of
    // the online-shop choice in the new language.
    t.Add(73, "TSettings.GroupBox_ShopLink", R::Caption, "%1", C::InternalUser);
    // The two conditions are opposites, so exactly one of the two rows writes the title for a
    // given user.
    t.Add(74, "TSettings.GroupBox_ShopLink", R::Caption, "%1", C::ExternalUser);
    t.Add(74, "TSettings.RB_OLS");
    // Strings 76 to 80 in array order, from PFCylMetr to PF_VakuumGreifer.
    const char* productFinder[] = {"PFCylMetr", "PFGreifer", "PF_Ventilinsel", "PF_Vakuumerz",
                                   "PF_VakuumGreifer"};
    for (int i = 0; i < 5; ++i)
        t.Add(76 + i, productFinder[i]);
    t.Compose("ENG_Greifer", R::Caption, "{PFGreifer}");
    // Strings 82 to 92 in array order, from ENG_Ventrak to ENG_Wartungs. The loop limit is a plain
    // number, so a name added here also needs a higher limit, and the program strings must still
    // run in sequence.
    const char* engineering[] = {"ENG_Ventrak", "ENG_Rundschalt", "ENG_Stossd",  "END_Massentr",
                                 "ENG_G_Par",   "ENG_G_3Pu",      "ENG_G_Win",   "ENG_G_Rad",
                                 "ENG_Vereinz", "ENG_Luftverb",   "ENG_Wartungs"};
    for (int i = 0; i < 11; ++i)
        t.Add(82 + i, engineering[i]);
    t.Add(97, "ENG_Vacuum");
    t.Add(99, "PF_DropDown", R::Caption, "&%1");
    t.Add(100, "Engineering_DropDown", R::Caption, "&%1");
    t.Add(105, "TAdd2AdditionalSearchKeyForm.ButtonAdd");
    t.Add(106, "PFSwivel").Add(107, "PFRodless").Add(109, "PFElectricalValves");
    t.Add(110, "ButtonNewProducts", R::Caption, "&%1");
    t.Add(111, "TDrillTempForm.CBDrillTemplate").Add(112, "TDrillTempForm.CBFullCAD");
    t.Add(113, "PFManualValves").Add(114, "PFMediaValves");
    t.Add(117, "RET_ShippingDate").Add(117, "AT_ShippingDate");
    t.Add(118, "PFTubes");
    t.Add(119, "TDrillTempForm.ButtonCancel");
    t.Compose("TAdd2AdditionalSearchKeyForm.ButtonCancel", R::Caption, "{TDrillTempForm.ButtonCancel}");
    t.Add(121, "BtnClipBrdMonitoring", R::Hint).Add(121, "ClipboardMonitoringOnOff");
    t.Add(125, "PFFittings");
    t.Add(126, "TNewVersiondialog");
    t.Compose("TNewVersiondialog.Label_Add_Info", R::Caption, "{TNewVersiondialog}");
    // Strings 127 to 132 in array order. The names are not sorted by number: Label6 takes 129 and
    // Label2 takes 130.
    const char* newVersion[] = {"TNewVersiondialog.InstVers", "TNewVersiondialog.NewVers",
                                "TNewVersiondialog.Label6",   "TNewVersiondialog.Label2",
                                "TNewVersiondialog.Label3",   "TNewVersiondialog.Label5"};
    for (int i = 0; i < 6; ++i)
        t.Add(127 + i, newVersion[i]);
    t.Add(133, "ShowPartsListText", R::Field).Add(133, "ShowPartslist", R::Hint);
    t.Add(134, "HidePartsListText", R::Field);
    t.Add(135, "Label_AddToPartsList");
    t.Compose("Add2PL", R::Caption, "{Label_AddToPartsList}..");
    t.Add(136, "ButtonAdd2Kelmora", R::Hint)
        .Add(136, "RET_Kelmora")
        .Add(136, "AT_Kelmora")
        .Add(136, "DMKelmora");
    t.Add(136, "ButtonAdd2KelmoraMulti", R::Hint);
    t.Add(137, "MenuItemCADOnline").Add(137, "DMCAD");
    t.Add(138, "LabelStandard", R::Caption, " %1").Add(138, "LabelStar3", R::Caption, "★ %1");
    // Copies the finished text of LabelStar3, so the star in front of it appears in the filter
    // hint too.
    t.Compose("BtnFilterCoreRange", R::Hint, "{LabelStar3}");
    // Strings 139 to 142 in array order, each with a leading space.
    const char* legend[] = {"LabelCatalogue", "LabelXStroke", "LabelKonfigurierbar", "LabelZubehoer"};
    for (int i = 0; i < 4; ++i)
        t.Add(139 + i, legend[i], R::Caption, " %1");
    // Column 4 gets its hint from a string of its own, and the loop over the column hints further
    // down leaves this column out to preserve it.
    t.Add(143, "ProductList.Column4", R::Hint).Add(144, "ProductList.Column4", R::Header);
    t.Add(145, "Approvals").Add(146, "ApprovalsValves").Add(147, "ApprovalsPneumaticDrives");
    t.Add(149, "ConfigureCaption", R::Field, " %1");
    t.Add(150, "SelectedText", R::Field);
    t.Add(155, "TSettings.CBLiveIDCodeSearch");
    t.Add(165, "TSettings.LabelHint");
    t.Add(166, "PFSensors").Add(167, "PFAirPrep");
    t.Add(168, "TSettings.CheckBoxButtonsWithText");
    t.Add(169, "Label01", R::Carrier).Add(170, "Label02", R::Carrier);
    t.Add(172, "PFGuidedDrives");
    t.Add(175, "TSettings.CheckBoxOutdatedProducts");
    t.Add(176, "PhasedOutText", R::Field);
    t.Add(177, "LnkLabelAccessories", R::Carrier)
        .Add(178, "LnkLabelCAD", R::Carrier)
        .Add(179, "LnkLabelDatasheet", R::Carrier);
    t.Add(180, "PFIndSensors");
    t.Add(181, "LnkLabelCompareMulti", R::Carrier).Add(182, "LnkLabelEPLAN", R::Carrier);
    // {#45} fetches program string 45 directly. It needs no earlier row, unlike a reference by
    // name, and is independent of the row's own index 183.
    t.Add(183, "ButtonHistory", R::Caption, "&%1").Add(183, "MnuDeleteHistory", R::Caption, "%1 - {#45}");
    t.Add(184, "LnkLabelSpareParts", R::Carrier);
    // Strings 186 to 192 in array order, from the group box title to PL_NONE.
    const char* alignment[] = {"TSettings.GroupBox_PL_Alignment",
                               "TSettings.PL_TOP",
                               "TSettings.PL_LEFT",
                               "TSettings.PL_RIGHT",
                               "TSettings.PL_BOTTOM",
                               "TSettings.PL_INTEGRATED",
                               "TSettings.PL_NONE"};
    for (int i = 0; i < 7; ++i)
        t.Add(186 + i, alignment[i]);
    t.Add(193, "PR_Outlookfullinfo", R::Caption, "Outlook [%1]");
    t.Compose("RET_OutlookComplete", R::Caption, "{PR_Outlookfullinfo}");
    t.Add(193, "CB_FullProductinformation").Add(193, "RET_Complete");
    // Both strings are fetched by number, so this row could stand anywhere. The RET_ row after it
    // refers to it by name and has to stay below.
    t.Compose("CB_FullProductinformationTableLine", R::Caption, "{#193}  [{#194}]");
    t.Compose("RET_CompleteTableline", R::Caption, "{CB_FullProductinformationTableLine}");
    t.Compose("PR_Worddocument", R::Caption, "Word [{#194}]");
    t.Compose("RET_WordComplete", R::Caption, "{PR_Worddocument}");
    t.Compose("PR_Outlookmailtableline", R::Caption, "Outlook [{#194}]");
    t.Compose("RET_OutlookTableLine", R::Caption, "{PR_Outlookmailtableline}");
    t.Add(195, "AT_Addto");
    t.Add(196, "CB_Copybacktoclipboard").Add(196, "RET_CopyToClip");
    t.Add(197, "DO_DirectlyOpen");
    t.Add(198, "NoOfItemsInProductList", R::Hint);
    t.Add(199, "MNU_WindowFlash");
    // The feedback button: the Spanish support contact for the Spanish variants; for every
    // user who is not internal the contact of the language's country, which replaces it.
    t.Compose("ButtonFeedback", R::Hint,
              QStringLiteral("Soporte técnico en español{CRLF}soporte.tecnico@kavlo.example"),
              C::SpanishSupport);
    // An internal user whose language is not a Spanish variant matches neither feedback row. The
    // hint is then not stored at all, and Has returns false for it.
    t.Compose("ButtonFeedback", R::Hint, "{#201} {#202}", C::ExternalUser);
    t.Add(200, "ToolButton7", R::Hint);
    // The number is appended to the format and not filled in with arg(), because arg() would use
    // up the %1 that stands for the program string. For k = 10 the format is "%1 F10", giving
    // string 200 followed by " F10".
    for (int k = 1; k <= 12; ++k)
        t.AddAs(200, QStringLiteral("F%1").arg(k), R::Caption, QStringLiteral("%1 F") + QString::number(k));
    t.Add(208, "MNUAlternativesCAD1", R::Hint);
    t.Add(209, "MNUAutoFitColumnWidthProductList");
    t.Compose("ButtonAutoFitProductList", R::Hint, "{MNUAutoFitColumnWidthProductList}");
    t.Add(212, "LinkSearch");
    // MoreHintSuffix already starts with a line break, so the suffix lands on a line of its own.
    // The next row copies the whole hint by its key with the :hint ending.
    t.Add(213, "Image_SYM", R::Hint, "%1{MoreHintSuffix}");
    t.Compose("Image_SI0", R::Hint, "{Image_SYM:hint}");
    t.Add(214, "ButtonCADPreview", R::Hint);
    t.Add(216, "RelDatasheetCaption", R::Field);
    t.Add(220, "LnkLabelLocalFile", R::Carrier);
    t.Add(225, "ButtonGetLocalPIC");
    // No builder method sets this value, so it is written to the row added last. The line must
    // directly follow the row of ButtonGetLocalPIC, or another row would get the 100.
    t.rows.back().WidthExtra = 100;
    t.Add(232, "ENG_PA");
    t.Add(233, "ENG_BNRA", R::Caption, "%1 BNRA").Add(234, "ENG_BNRB", R::Caption, "%1 BNRB");
    t.Add(235, "ENG_WQLM", R::Caption, "%1 WQLM-QLMD");
    t.Add(236, "Media_Res");
    t.Add(244, "ENGFlowRate").Add(245, "ENG_ESS").Add(246, "ENGPneuSizing");
    t.Add(247, "BtnShowOnline");
    t.Add(248, "BtnAccessories", R::HelpKeyword);
    t.Add(249, "BtnExchangeInPartslist", R::HelpKeyword).Add(249, "BtnExchangeInPartslist");
    t.Add(250, "BtnAddToPartsList", R::HelpKeyword);
    t.Add(251, "BtnInsertAfterInPartslist", R::HelpKeyword)
        .Add(251, "BtnInsertBeforeInPartslist", R::HelpKeyword);
    // The insert-after and insert-before captions both read the help text of
    // BtnInsertAfterInPartslist, which is string 251, and differ in the arrow alone.
    t.Compose("BtnInsertAfterInPartslist", R::Caption, "{BtnInsertAfterInPartslist:help}▼");
    t.Compose("BtnInsertAfterInPartslistMulti", R::Caption, "{BtnInsertAfterInPartslist:help}▼");
    t.Compose("BtnInsertBeforeInPartslist", R::Caption, "{BtnInsertAfterInPartslist:help}▲");
    t.Add(252, "BtnAdd2Basket", R::HelpKeyword).Add(253, "BtnAdd2BasketMulti", R::HelpKeyword);
    // The version text comes from the context, which stores it under this key before the rows are
    // evaluated.
    t.Add(254, "ButtonWhatsNew", R::Hint, "%1 {TSettings.VersionText}");
    t.Add(255, "ButtonWhatsNew", R::HelpKeyword);
    t.Add(256, "ShowPDFIn").Add(257, "MNUShowPDFInBrowser").Add(258, "MNUShowPDFInDownloadsFolder");
    t.Add(259, "TSettings.SpinEditMaxPhotoWidth", R::Hint);
    t.Add(261, "MNU_BringToFront")
        .Add(262, "MNU_BringToFrontNotFocused")
        .Add(263, "MNU_ShowMessageWhenPhasedOut");
    t.Compose("BtnInsertBeforeInPartslistMulti", R::Caption, "{BtnInsertAfterInPartslist:help}▲");
    // Uses the column headers stored from strings 44 and 43 near the top of the table. The OFF and
    // ON hints have the same wording and differ in the mark in front.
    t.Add(243, "ImageFilterTypeOFF", R::Hint, "✔ %1 {ProductList.Column1:header}");
    t.Add(243, "ImageFilterTypeON", R::Hint, "✖ %1 {ProductList.Column1:header}");
    t.Add(243, "ImageFilterDesignationOFF", R::Hint, "✔ %1 {ProductList.Column3:header}");
    t.Add(243, "ImageFilterDesignationON", R::Hint, "✖ %1 {ProductList.Column3:header}");
    // Each hint is string 228 followed by the header of its own column. Columns 1 to 3 have header
    // rows above; the other columns take theirs from OtherTexts or end in nothing after the space.
    for (int column = 0; column <= 13; ++column) {
        if (column == 4)
            continue; // keeps hint 143
        const QString target = QStringLiteral("ProductList.Column%1").arg(column);
        t.AddAs(228, target, R::Hint, QStringLiteral("%1 {") + target + QStringLiteral(":header}"));
    }
    t.Add(229, "ProductList.Column14", R::Hint);

    // The copy-link menus all read "Copy Link".
    for (const char* item : {"CopyLinkDocumentation", "CopyLinkDataSheet", "CopyLinkRelDataSheet",
                             "CopyLinkSpareParts", "CopyLinkCAD", "CopyLinkAccessories", "CopyLinkManual",
                             "CopyLinkAdd2Basket", "CopyLinkPhoto", "CopyLinkProductCompare"})
        t.Compose(item, R::Caption, "{LinkSearch}");
    // The numbers are listed one by one because 6 is left out.
    for (int k : {1, 2, 3, 4, 5, 7, 8, 9, 10})
        t.Compose(QStringLiteral("ButtonsWithText%1").arg(k), R::Caption,
                  QStringLiteral("{TSettings.CheckBoxButtonsWithText}"));

    // Button hints: the cached caption and the hint suffix.
    const char* hintButtons[][2] = {
        {"BtnDocumentation", "DocumentationCaption"},
        {"BtnSpareParts", "SparePartsCaption"},
        {"BtnUserManual", "ManualCaption"},
        {"BtnCompareMulti", "CompareCaption"},
        {"BtnCAD", "CadCaption"},
        {"BtnAccessories", "AccessoriesCaption"},
        {"BtnDataSheet", "DatasheetCaption"},
        {"BtnRelDataSheet", "RelDatasheetCaption"},
        {"BtnCopyAll", "CopyCaption"},
    };
    // The first pair gives the format "{DocumentationCaption}{MoreHintSuffix}". Reading the cached
    // field keeps the hint independent of what is later stored as the caption of the button.
    for (const auto& b : hintButtons)
        t.Compose(b[0], R::Hint,
                  QLatin1Char('{') + QLatin1String(b[1]) + QStringLiteral("}{MoreHintSuffix}"));
    t.Compose("BtnRelDataSheet", R::Caption, "{RelDatasheetCaption}");

    // Copy and send menus.
    t.Compose("CopySearch", R::Caption, "{EditID1:texthint} -> {CopyCaption}");
    // First the prefix of the menu item names, then the name shown to the user. Both this list and
    // the kinds below are combined again further down, so a new entry adds a whole series of rows.
    const char* targets[][2] = {{"Outlook", "Outlook"},
                                {"FF", "Firefox"},
                                {"CH", "Chrome"},
                                {"IE", "Internet Explorer"},
                                {"ED", "Edge"}};
    for (const auto& target : targets)
        t.Compose(QLatin1String(target[0]) + QStringLiteral("Search"), R::Caption,
                  QStringLiteral("{EditID1:texthint} -> ") + QLatin1String(target[1]));
    t.Compose("CopyItemDrawing", R::Caption, "{LabelPhoto} -> {CopyCaption}");
    t.Compose("CopyItemDrawingLink", R::Caption, "{LabelPhoto} -> {LinkSearch}");
    t.Compose("Copy_Symbol", R::Caption, "{LabelSymbol} -> {CopyCaption}");
    t.Compose("Copy_SymbolPhoto", R::Caption, "{LabelSymbol} [jpg] -> {LinkSearch}");
    t.Compose("Copy_SymbolDXF", R::Caption, "{LabelSymbol} [dxf] -> {LinkSearch}");
    // No row stores BtnAdditionalSearchDocumentation, so its text has to come from OtherTexts.
    // Without it the caption starts with the arrow.
    t.Compose("Copy_AdditionalSearchLink", R::Caption, "{BtnAdditionalSearchDocumentation} -> {CopyCaption}");
    const char* kinds[][2] = {
        {"DataSheet", "DatasheetCaption"},
        {"RelDataSheet", "RelDatasheetCaption"},
        {"UserManual", "ManualCaption"},
        {"SpareParts", "SparePartsCaption"},
        {"Accessories", "AccessoriesCaption"},
        {"Documentation", "DocumentationCaption"},
        {"CAD", "CadCaption"},
        {"Add2Basket", "BasketCaption"},
        {"ProductCompare", "CompareCaption"},
    };
    for (const auto& kind : kinds) {
        const QString name = QLatin1String(kind[0]);
        const QString field = QLatin1Char('{') + QLatin1String(kind[1]) + QLatin1Char('}');
        // The compare item does not follow the naming pattern: DataSheet leads to CopyDataSheet,
        // but ProductCompare to MenuItemProductCompare.
        const QString copyItem = name == QLatin1String("ProductCompare")
                                     ? QStringLiteral("MenuItemProductCompare")
                                     : QStringLiteral("Copy") + name;
        t.Compose(copyItem, R::Caption, field + QStringLiteral(" -> {CopyCaption}"));
    }
    t.Compose("DownloadDatasheet", R::Caption, "{DatasheetCaption} -> Download");
    t.Compose("DownloadRelDatasheet", R::Caption, "{RelDatasheetCaption} -> Download");
    // Makes one row for each pair, 5 targets by 9 kinds, 45 in all. ED with CAD, for example,
    // gives the item EDCAD with the format "{CadCaption} -> Edge".
    for (const auto& target : targets)
        for (const auto& kind : kinds)
            t.Compose(QLatin1String(target[0]) + QLatin1String(kind[0]), R::Caption,
                      QLatin1Char('{') + QLatin1String(kind[1]) + QStringLiteral("} -> ") +
                          QLatin1String(target[1]));
    for (const auto& kind : kinds) {
        // The basket has no QR item, so 8 of the 9 kinds get a row.
        if (QLatin1String(kind[0]) == QLatin1String("Add2Basket"))
            continue;
        t.Compose(QStringLiteral("QRCopy") + QLatin1String(kind[0]), R::Caption,
                  QStringLiteral("QR {") + QLatin1String(kind[1]) + QLatin1Char('}'));
    }
    t.Compose("Copy_Photo", R::Caption, "{LabelPhoto} -> {CopyCaption}");
    // Replaces the plain link text that the copy-link loop stored under the same key, so it has to
    // stay after that loop.
    t.Compose("CopyLinkPhoto", R::Caption, "{LabelPhoto} -> {LinkSearch}");
    t.Compose("OutlookCopyAll", R::Caption, "{CopyCaption} -> Outlook [{#193}]");
    t.Compose("CopyOutlookTableLine", R::Caption, "{CopyCaption} -> Outlook [{#194}]");
    t.Compose("CopyTableLine", R::Caption, "{CopyCaption} [{#194}]");
    QStringList copyItems = {QStringLiteral("CopyD1"), QStringLiteral("CopyT1"), QStringLiteral("CopyP1"),
                             QStringLiteral("CopyQ1")};
    QStringList outlookItems = {QStringLiteral("CopyD2"), QStringLiteral("CopyT2"), QStringLiteral("CopyP2"),
                                QStringLiteral("CopyQ2")};
    // Adds the pairs CopyA1 and CopyA1O to CopyA9 and CopyA9O. Together with the four fixed names
    // each list holds 13 items.
    for (int n = 1; n <= 9; ++n) {
        copyItems << QStringLiteral("CopyA%1").arg(n);
        outlookItems << QStringLiteral("CopyA%1O").arg(n);
    }
    for (const QString& item : copyItems)
        t.Compose(item, R::Caption, QStringLiteral("{CopyCaption}"));
    for (const QString& item : outlookItems)
        t.Compose(item, R::Caption, QStringLiteral("{CopyCaption} -> Outlook"));
    t.Compose("CopySub", R::Caption, "{CopyCaption}...");
    // The details menu's local CAD and data-portal rows, and the tools the engineering menu
    // names by their own names (no program string carries them).
    t.Compose("DMPDM", R::Caption, "{RET_PDM}");
    t.Compose("MNU_EPlan", R::Caption, "EPLAN Data Portal");
    t.Compose("EPLANDataPortal1", R::Caption, "EPLAN Data Portal");
    // These names contain neither %1 nor braces, so they are stored as they stand and read the
    // same in every language.
    const char* toolNames[][2] = {{"ENG_QJW", "QJW-Check"},
                                  {"N181", "CO2 / TCO"},
                                  {"ENG_XQJ", "XQJ Configurator"},
                                  {"VQZTool", "Dorquent"},
                                  {"KJQ3DOnline", "Kavlo Design Tool"},
                                  {"ENG_KQZ", "KQZ Sizing"},
                                  {"ElectricMotionSizing1", "Electric Motion Sizing"},
                                  {"Quendal", "Quendal Maintenance Service"},
                                  {"AirSpring1", "Air Spring Configurator"},
                                  {"FlowrateTool1", "Flow Rate Tool"},
                                  {"WebTelmas1", "Telmas"},
                                  {"MenuItem12", "Telmas VELQ"}};
    for (const auto& tool : toolNames)
        t.Compose(QLatin1String(tool[0]), R::Caption, QLatin1String(tool[1]));

    // The basket buttons, by the shop target of the settings dialog.
    t.Compose("BtnAdd2Basket", R::Hint, "{BasketCaption}{MoreHintSuffix}", C::ShopOls);
    t.Compose("BtnAdd2BasketMulti", R::Caption, "{BasketCaption}", C::ShopOls);
    t.Compose("BtnAdd2Basket", R::Hint, "{BasketCaption} (OSP)", C::ShopOsp);
    t.Compose("BtnAdd2BasketMulti", R::Caption, "{BasketCaption} (OSP)", C::ShopOsp);
    // The name in brackets is the CPQ caption passed in through OtherTexts; when it is missing,
    // the hint ends in empty brackets.
    t.Compose("BtnAdd2Basket", R::Hint, "{BasketCaption} ({TSettings.RB_CPQ})", C::ShopCpq);
    t.Compose("BtnAdd2BasketMulti", R::Caption, "{BasketCaption} ({TSettings.RB_CPQ})", C::ShopCpq);
    // Copies the caption that the row for the current shop has just stored. It has to stay below
    // all the shop rows, otherwise the button would show no shop text.
    t.Compose("BtnAdd2Basket", R::Caption, "{BtnAdd2BasketMulti}");
    t.Compose("BtnAdd2BasketMulti", R::Hint, "{BasketCaption}");
    t.Compose("DMAdd2Basket", R::Caption, "{BasketCaption}");
    // Without the ButtonsWithText choice this caption is not stored, and Text returns an empty
    // string for it.
    t.Compose("ButtonAdd2Kelmora", R::Caption, "Kelmora", C::ButtonsWithText);
    // The rows are a member of the local builder and not a local variable themselves, so without
    // std::move the whole vector would be copied.
    return std::move(t.rows);
}

// A format split into pieces once.
struct Piece {
    // Literal and Reference use the text, ProgramString uses the index, and ThisString uses
    // neither, since it takes the index of the row being evaluated.
    enum Kind : quint8 { Literal, ThisString, ProgramString, Reference } kind;
    QString text; // literal text or reference key
    int index = -1;
};

// Splits a format so that evaluation need not search it again. "Outlook [%1]" becomes the literal
// "Outlook [", the row's own string and the literal "]". There is no escape sign: "%10" is read as
// %1 followed by "0", while a brace that is never closed stays ordinary text.
std::vector<Piece> ParseFormat(const QString& format) {
    std::vector<Piece> pieces;
    QString literal;
    // Ends the literal collected so far and starts a new one. It has to run before any other piece
    // is added, or the text would end up behind that piece. Empty literals are dropped.
    auto flush = [&] {
        if (!literal.isEmpty())
            pieces.push_back({Piece::Literal, std::exchange(literal, {}), -1});
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'%' && i + 1 < format.size() && format[i + 1] == u'1') {
            flush();
            pieces.push_back({Piece::ThisString, {}, -1});
            ++i;
        } else if (c == u'{' && format.indexOf(u'}', i) > i) {
            const qsizetype close = format.indexOf(u'}', i);
            const QString name = format.mid(i + 1, close - i - 1);
            if (name == QLatin1String("CRLF")) {
                // A line break is plain text, so it joins the current literal without a flush.
                literal += QStringLiteral("\r\n");
            } else {
                flush();
                // The digits after # become the index, so {#45} gives 45. Anything that is not a
                // number silently gives index 0.
                if (name.startsWith(u'#'))
                    pieces.push_back({Piece::ProgramString, {}, name.mid(1).toInt()});
                else
                    pieces.push_back({Piece::Reference, name, -1});
            }
            // Moves to the closing brace; the loop's own step then goes past it.
            i = close;
        } else {
            literal += c;
        }
    }
    flush();
    return pieces;
}

// The pointer refers to an element of the static caption table, which is const and therefore never
// moves its rows. Key and pieces are worked out in advance because they do not depend on language
// or user.
struct CompiledRow {
    const CaptionRow* row;
    QString key;
    std::vector<Piece> pieces;
};

const std::vector<CompiledRow>& CompiledTable() {
    static const std::vector<CompiledRow> compiled = [] {
        std::vector<CompiledRow> rows;
        // The loop variable must remain a reference, because its address is stored. With a copy
        // the pointer would dangle after each pass.
        for (const CaptionRow& row : MainCaptionTable())
            rows.push_back({&row, TextKey(row.Target, row.Role), ParseFormat(row.Format)});
        return rows;
    }();
    return compiled;
}

// Decides for one build whether a row takes part. A new condition needs its own case here; without
// one its rows would fall through to false and never appear.
bool Holds(CaptionCondition condition, const CaptionContext& context) {
    switch (condition) {
    case C::Always:
        return true;
    case C::InternalUser:
        return context.IsInternalUser;
    case C::ExternalUser:
        return !context.IsInternalUser;
    case C::SpanishSupport:
        return IsSpanishSupportLanguage(context.LanguageIndex);
    case C::ButtonsWithText:
        return context.ButtonsWithText;
    case C::ShopOls:
        return context.Shop == ShopTarget::Ols;
    case C::ShopOsp:
        return context.Shop == ShopTarget::Osp;
    case C::ShopCpq:
        return context.Shop == ShopTarget::Cpq;
    }
    return false;
}

// Links a key of the text table to the member of MainCaptions that receives the same text.
struct NamedField {
    const char* name;
    QString MainCaptions::*member;
};

// The names carry no role ending, which works because their rows have the role Field or Carrier. A
// new cached member needs both a row in MakeTable and an entry here; with the entry alone it stays
// empty unless another row stores that key.
const NamedField NamedFields[] = {
    {"DocumentationCaption", &MainCaptions::DocumentationCaption},
    {"DatasheetCaption", &MainCaptions::DatasheetCaption},
    {"AccessoriesCaption", &MainCaptions::AccessoriesCaption},
    {"CadCaption", &MainCaptions::CadCaption},
    {"SparePartsCaption", &MainCaptions::SparePartsCaption},
    {"BasketCaption", &MainCaptions::BasketCaption},
    {"CopyCaption", &MainCaptions::CopyCaption},
    {"ManualCaption", &MainCaptions::ManualCaption},
    {"CompareCaption", &MainCaptions::CompareCaption},
    {"RelDatasheetCaption", &MainCaptions::RelDatasheetCaption},
    {"CannotAccessText", &MainCaptions::CannotAccessText},
    {"UpToDateText", &MainCaptions::UpToDateText},
    {"ShowPartsListText", &MainCaptions::ShowPartsListText},
    {"HidePartsListText", &MainCaptions::HidePartsListText},
    {"ConfigureCaption", &MainCaptions::ConfigureCaption},
    {"SelectedText", &MainCaptions::SelectedText},
    {"PhasedOutText", &MainCaptions::PhasedOutText},
    {"MoreHintSuffix", &MainCaptions::MoreHintSuffix},
    {"StrokeCaption", &MainCaptions::StrokeCaption},
    {"LnkLabelAccessories", &MainCaptions::LnkLabelAccessories},
    {"LnkLabelCAD", &MainCaptions::LnkLabelCAD},
    {"LnkLabelDatasheet", &MainCaptions::LnkLabelDatasheet},
    {"LnkLabelCompareMulti", &MainCaptions::LnkLabelCompareMulti},
    {"LnkLabelSpareParts", &MainCaptions::LnkLabelSpareParts},
    {"LnkLabelEPLAN", &MainCaptions::LnkLabelEPLAN},
    {"LnkLabelLocalFile", &MainCaptions::LnkLabelLocalFile},
    {"Label01", &MainCaptions::Label01},
    {"Label02", &MainCaptions::Label02},
};

} // namespace

const std::vector<CaptionRow>& MainCaptionTable() {
    static const std::vector<CaptionRow> table = MakeTable();
    return table;
}

// Caption, Carrier and Field share the bare target name, so one target can hold only one text
// among these three roles. The endings are also what formats write inside braces, as in
// {Image_SYM:hint}, so changing one here breaks those references.
QString TextKey(const QString& target, TextRole role) {
    switch (role) {
    case R::Hint:
        return target + QStringLiteral(":hint");
    case R::TextHint:
        return target + QStringLiteral(":texthint");
    case R::Header:
        return target + QStringLiteral(":header");
    case R::HelpKeyword:
        return target + QStringLiteral(":help");
    case R::Caption:
    case R::Carrier:
    case R::Field:
        break;
    }
    return target;
}

// Gives an empty string both for a text that was never stored and for one stored empty; Has tells
// the two apart.
QString MainCaptions::Text(const QString& target, TextRole role) const {
    return texts_.value(TextKey(target, role));
}

bool MainCaptions::Has(const QString& target, TextRole role) const {
    return texts_.contains(TextKey(target, role));
}

MainCaptions BuildMainCaptions(const std::function<QString(int)>& programString,
                               const CaptionContext& context) {
    MainCaptions result;
    QHash<QString, QString>& texts = result.texts_;
    // Room for every row plus the texts stored ahead of them, so the hash need not grow while it
    // is filled.
    texts.reserve(int(MainCaptionTable().size()) + 8);
    // These entries must be in place before the loop, since rows refer to them by name.
    texts.insert(QStringLiteral("TSettings.VersionText"), context.VersionText);
    texts.insert(QStringLiteral("CountrySiteUrl"), context.CountrySiteUrl);
    // The settings dialog's CPQ choice has no program string; the basket hand-overs name the cart
    // by it ("Transfer 3 positions to CPQ basket of JDOE").
    texts.insert(QStringLiteral("TSettings.RB_CPQ"),
                 context.OtherTexts.value(QStringLiteral("TSettings.RB_CPQ")));
    // Texts of this build come first and OtherTexts is the fallback, so a text passed in cannot
    // hide one that a row has already stored. An unknown key gives an empty string.
    auto lookup = [&](const QString& key) {
        if (auto it = texts.constFind(key); it != texts.cend())
            return *it;
        return context.OtherTexts.value(key);
    };
    for (const CompiledRow& compiled : CompiledTable()) {
        // A skipped row stores nothing, so a text that an earlier row put under the same key
        // remains.
        if (!Holds(compiled.row->Condition, context))
            continue;
        QString text;
        for (const Piece& piece : compiled.pieces) {
            switch (piece.kind) {
            case Piece::Literal:
                text += piece.text;
                break;
            case Piece::ThisString:
                text += programString(compiled.row->Index);
                break;
            case Piece::ProgramString:
                text += programString(piece.index);
                break;
            case Piece::Reference:
                text += lookup(piece.text);
                break;
            }
        }
        // Storing at once lets the following rows refer to this text. For a repeated key the last
        // row whose condition holds wins.
        texts.insert(compiled.key, text);
    }
    // Runs after the loop so that the members receive the final texts, after any replacement.
    for (const NamedField& field : NamedFields)
        result.*field.member = texts.value(QLatin1String(field.name));
    return result;
}

// Pairs the compare item of the FF, CH and ED menus with the search item of the same prefix;
// Outlook and IE have no pair. The names are put together in MakeTable from prefix and kind, so a
// renamed prefix has to be changed here too.
const std::vector<VisibilityFollower>& MainMenuVisibilityFollowers() {
    static const std::vector<VisibilityFollower> followers = {
        {"FFProductCompare", "FFSearch"}, {"CHProductCompare", "CHSearch"}, {"EDProductCompare", "EDSearch"}};
    return followers;
}

} // namespace zembrix
