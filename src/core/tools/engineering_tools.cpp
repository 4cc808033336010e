/*
 * Turns a menu tag, an item name or a product into a web address or the path of an installed
 * program, and prepares the arguments and messages for handing part numbers to the data portal.
 * The functions return texts and targets and start nothing themselves. Addresses are joined from
 * the parts in TToolLinkInputs, where SuffixQuery follows a path without a "?" and SuffixAmp one
 * that already has a query. The two item tables supply the tags that EngineeringTarget and
 * ProductFinderLink take. The registry and the disk are consulted just for tools that may be
 * installed locally.
 */
#include "core/tools/engineering_tools.h"

#include "core/catalogue/product_node_data.h"
#include "core/platform/launcher.h"
#include "core/platform/tool_registry.h"
#include "core/services/url_coding.h"
#include "core/text/string_routines.h"
#include "core/tools/tool_paths.h"

#include <QFileInfo>
#include <QLocale>

namespace zembrix {

namespace {

// The fixed addresses and numbers of the maker's tools that no installation file changes.
const QString EnergySavingSite = QStringLiteral("https://energy-saving.kavlo.example/");
const QString EnergySavingSiteLanguage61 = QStringLiteral("https://energy-saving.kavlo.example.cn/");
const QString MaintenanceService = QStringLiteral("https://maintenance.kavlo.example/");
// These four part numbers are put into the product page address by `configurable` in
// EngineeringTarget.
const QString ConfigurableXQJ = QStringLiteral("8145501");
const QString ConfigurableBNRA = QStringLiteral("8145502");
const QString ConfigurableBNRB = QStringLiteral("8145503");
const QString ConfigurableWQLM = QStringLiteral("8145504");
// Has no leading slash because it follows WebBase, which ends with one. The paths below that start
// with "/" follow IntranetApp instead.
const QString AppPortalPage = QStringLiteral("x/app-portal/");
const QString TrackingApp = QStringLiteral("/tracking/material/");
const QString TeamChannel = QStringLiteral("https://chat.intra.kavlo.example/channels/zembrix");
const QString SupportMail = QStringLiteral("mailto:support@kavlo.example");
const QString ReleaseNotesInternal = QStringLiteral("https://docs.intra.kavlo.example/Zembrix/ReleaseNotes.pptx");
const QString ReleaseNotesPath = QStringLiteral("Public/RIRIDUZAD/SOFTWARE_SERVICE/Zembrix/ReleaseNotes.pdf");
const QString AirSpringTool = QStringLiteral("/airspring/#!configuration/");
const QString FlowrateTool = QStringLiteral("/flowrate/");
const QString TelmasTool = QStringLiteral("/telmas/");
const QString TelmasVelqPage = QStringLiteral("/telmas/velq/");
const QString CrossReferenceSignOn = QStringLiteral("/crossreference/signon");
const QString AppPortalProductLookup = QStringLiteral("/appportal/product-lookup");

// A program recorded under the current user: the path of `name` (joined with `suffix`), kept
// only when the file exists.
QString InstalledProgram(const ToolRegistry& registry, const QString& key, const QString& name,
                         const QString& suffix) {
    // An absent value, an empty one and a path that is no file all give an empty result, which
    // callers take as "not installed" and answer with a web address. With an empty `suffix` the
    // registry value itself must name the program file, not its folder.
    const auto value = registry.ReadText(RegistryRoot::CurrentUser, key, name);
    if (!value || value->isEmpty())
        return {};
    const QString path = JoinToolPath(*value, suffix);
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Each tag here has its case in EngineeringTarget; a new entry without one would give a
// target with neither link nor program. The numbering has gaps, such as 12 and 14.
const QList<TEngineeringItem>& EngineeringItems() {
    static const QList<TEngineeringItem> items{
        {1, "ENG_Ventrak"},   {2, "ENG_Vereinz"},   {3, "ENG_G_Par"},      {4, "ENG_G_Win"},
        {5, "ENG_G_3Pu"},     {6, "ENG_G_Rad"},     {7, "ENG_Stossd"},     {8, "ENG_Wartungs"},
        {9, "ENG_Luftverb"},  {10, "END_Massentr"}, {11, "ENG_Rundschalt"}, {13, "ENG_ESS"},
        {15, "ENG_Vacuum"},   {16, "Media_Res"},    {17, "ENG_QJW"},       {18, "N181"},
        {20, "ENG_XQJ"},      {21, "VQZTool"},      {22, "KJQ3DOnline"},   {23, "ENGPneuSizing"},
        {24, "ENG_KQZ"},      {25, "ENG_BNRA"},     {26, "ENG_BNRB"},      {27, "ENG_WQLM"},
        {28, "ElectricMotionSizing1"}, {29, "ENGFlowRate"}, {30, "Quendal"}};
    return items;
}

// Fills either `Program` or `Link`, not both. Tags 10, 17 and 21 prefer an installed program and
// fall back to a page; an unknown tag leaves both empty.
TEngineeringTarget EngineeringTarget(int tag, const TToolLinkInputs& in, const ToolRegistry& registry) {
    const QString& W = in.WebBase;
    const QString& L = in.LangPath;
    const QString& Q = in.SuffixQuery;
    const QString& A = in.SuffixAmp;
    const QString cat = W + QStringLiteral("cat/") + in.SiteLocale;
    auto page = [&](const char* path) { return W + L + QLatin1String(path) + Q; };
    // The address already holds a "?", so the suffix joined here is the "&" form.
    auto configurable = [&](const QString& partNo) {
        return W + L + QStringLiteral("/a/") + partNo + QStringLiteral("/?&autoShowConfigurator=true") + A;
    };
    TEngineeringTarget t;
    switch (tag) {
    case 1: t.Link = page("/x/pneumatic-simulation/"); break;
    case 2: t.Link = cat + QStringLiteral("/KXB3JXV.asp") + Q; break;
    case 3: t.Link = page("/s/gripper-sizing/"); break;
    case 4: t.Link = cat + QStringLiteral("/KXB3Gripper.asp?Type=Angle") + A; break;
    case 5: t.Link = cat + QStringLiteral("/KXB3Gripper.asp?Type=3Point") + A; break;
    case 6: t.Link = cat + QStringLiteral("/KXB3Gripper.asp?Type=Radial") + A; break;
    case 7: t.Link = page("/s/shock-absorber/"); break;
    case 8: t.Link = cat + QStringLiteral("/KXB3AirPrepSelection.asp") + Q; break;
    case 9: t.Link = page("/s/air-consumption/"); break;
    case 10:
        t.Program = InstalledProgram(registry, QStringLiteral("Software\\Kavlo\\xKXB\\App"),
                                     QStringLiteral("BinDirectory"), QStringLiteral("Tools\\ZQK\\ZQK.exe"));
        if (t.Program.isEmpty())
            t.Link = cat + QStringLiteral("/KXB3ZQK.asp") + Q;
        break;
    case 11: t.Link = cat + QStringLiteral("/KXB3RQTWselection.asp") + Q; break;
    case 13:
        // Language index 61 has a site of its own; both sites take the language path directly
        // after their closing slash.
        t.Link = (in.LanguageIndex == 61 ? EnergySavingSiteLanguage61 : EnergySavingSite) + L + u'/' + Q;
        break;
    case 15: t.Link = page("/s/smart-vacuum/"); break;
    case 16: t.Link = page("/s/media-resistance/"); break;
    case 17:
        t.Program = InstalledProgram(registry, QStringLiteral("Software\\Kavlo\\QJW-Check"), QStringLiteral("Bin"), {});
        if (t.Program.isEmpty())
            t.Link = W + QStringLiteral("net/") + in.SiteLocale + QStringLiteral("/SupportPortal/Details/255356/Document.aspx") + Q;
        break;
    case 18: t.Link = page("/s/co2-tco/"); break;
    case 20: t.Link = configurable(ConfigurableXQJ); break;
    case 21:
        t.Program = InstalledProgram(registry, QStringLiteral("Software\\Kavlo\\Dorquent"), QStringLiteral("Bin"), {});
        if (t.Program.isEmpty())
            t.Link = W + QStringLiteral("net/") + in.SiteLocale + QStringLiteral("/SupportPortal/Details/358051/Document.aspx") + Q;
        break;
    case 22: t.Link = W + QStringLiteral("x/kavlo-design-tool") + Q; break;
    case 23: t.Link = page("/s/pneumatic-sizing/"); break;
    case 24: t.Link = page("/s/kqz-sizing/"); break;
    case 25: t.Link = configurable(ConfigurableBNRA); break;
    case 26: t.Link = configurable(ConfigurableBNRB); break;
    case 27: t.Link = configurable(ConfigurableWQLM); break;
    case 28: t.Link = page("/s/electric-motion-sizing/#/"); break;
    case 29: t.Link = page("/s/flowrate-calculation/"); break;
    // A fixed address: neither the language path nor a suffix is added.
    case 30: t.Link = MaintenanceService; break;
    default: break;
    }
    return t;
}

// Takes the same token as ApplicationsAndReferencesLink, so the caption shows what the link
// searches for, here without encoding.
QString ApplicationsAndReferencesCaption(const QString& editID1) {
    return QStringLiteral("Applications+References ->") + GetToken(editID1, QStringLiteral("-"), 1);
}

QString ApplicationsAndReferencesLink(const TToolLinkInputs& in, const QString& editID1) {
    return in.IntranetApp + QStringLiteral("/ApplAndRefs/Public/Search.aspx?q=") +
           UrlEncode(GetToken(editID1, QStringLiteral("-"), 1)) +
           QStringLiteral("&re=all&sts=Confidential,Public&cn=all&cnless=true");
}

// With an order id on show the caption becomes the search text, encoded because it may hold
// characters with a meaning in a query. Otherwise the portal page opens, whose address carries no
// language path.
QString TovraneLink(const TToolLinkInputs& in, bool showsOrderId, const QString& caption) {
    if (showsOrderId)
        return in.WebBase + in.LangPath + QStringLiteral("/search/?text=") + UrlEncode(caption) + in.SuffixAmp;
    return in.WebBase + AppPortalPage + in.SuffixQuery;
}

QString FioriLink(const TToolLinkInputs& in, const QString& partNo) {
    return in.IntranetApp + TrackingApp + UrlEncode(partNo);
}

// The tag is joined without a separator, so the base must end just before the number: with
// DefaultProductFinderBase, tag 40042 ends the address in "/c/-id_pim40042".
QString ProductFinderLink(const QString& productFinderBase, int tag) {
    return productFinderBase + QString::number(tag);
}

QString DefaultProductFinderBase(const TToolLinkInputs& in) {
    return in.WebBase + in.LangPath + QStringLiteral("/c/-id_pim");
}

// Unlike the engineering tags, these numbers become part of the address, so changing one changes
// the page that opens.
const QList<TEngineeringItem>& ProductFinderItems() {
    static const QList<TEngineeringItem> items{
        {40042, "PFCylMetr"},      {40044, "PFGreifer"},     {40046, "PF_Ventilinsel"}, {40048, "PF_Vakuumerz"},
        {40050, "PF_VakuumGreifer"}, {40052, "PFSwivel"},    {40054, "PFRodless"},      {40056, "PFGuidedDrives"},
        {40058, "PFElectricalValves"}, {40060, "PFManualValves"}, {40062, "PFMediaValves"}, {40064, "PFTubes"},
        {40066, "PFFittings"},     {40068, "PFIndSensors"},  {40070, "PFSensors"},      {40072, "PFAirPrep"}};
    return items;
}

QString SelvaneLink(const TToolLinkInputs& in) {
    return in.WebBase + in.LangPath + QStringLiteral("/s/product-finder/");
}

// Item names are compared exactly, including case. A name not listed leaves `path` null and gives
// an empty string rather than the bare intranet address.
QString InternalWebToolLink(const TToolLinkInputs& in, const QString& itemName) {
    const QString* path = nullptr;
    if (itemName == u"AirSpring1")
        path = &AirSpringTool;
    else if (itemName == u"FlowrateTool1")
        path = &FlowrateTool;
    else if (itemName == u"WebTelmas1")
        path = &TelmasTool;
    else if (itemName == u"MenuItem12")
        path = &TelmasVelqPage;
    return path ? in.IntranetApp + *path + in.SuffixQuery : QString();
}

QString CrossReferenceLink(const TToolLinkInputs& in, bool allowed) {
    return in.IntranetApp + (allowed ? CrossReferenceSignOn : AppPortalProductLookup);
}

// Language index 20 is tested first, so its users get the mail address whether internal or not.
QString FeedbackLink(const TToolLinkInputs& in, bool internalUser) {
    if (in.LanguageIndex == 20)
        return SupportMail;
    return internalUser ? TeamChannel : in.WebBase + QStringLiteral("Contact");
}

QString WhatsNewLink(const TToolLinkInputs& in, bool internalUser) {
    return internalUser ? ReleaseNotesInternal : in.FileServer + ReleaseNotesPath;
}

// The flag selects the kind of page, and the id follows the prefix directly. The flagged form has
// the same prefix as DefaultProductFinderBase.
QString ShopNodeLink(const TToolLinkInputs& in, bool hasFlag, const QString& shopNodeId) {
    return in.WebBase + in.LangPath + (hasFlag ? QStringLiteral("/c/-id_pim") : QStringLiteral("/p/-id_")) +
           UrlEncode(shopNodeId) + in.SuffixQuery;
}

// The "&" that marks a shortcut key in the button's caption is removed, so "&New" with version
// "7.1" gives the title "New 7.1". The title is encoded here, while the product filter is already
// written in encoded form and must not be encoded again.
QString NewProductsLink(const TToolLinkInputs& in, const QString& buttonCaption, const QString& installedVersion) {
    QString caption = buttonCaption;
    caption.remove(u'&');
    return in.WebBase + in.LangPath +
           QStringLiteral("/search/specific/?product=%7E%3AkavloSortOrder%7E%3AY02_MKZ_C_FP_GLOBAL%7E%3AY02_MKZ.CHA99") +
           QStringLiteral("&title=") + PercentEncodeUtf8(caption + u' ' + installedVersion) + in.SuffixAmp;
}

QString EplanDownloadFolderLink(const TToolLinkInputs& in) {
    return in.FileServer + QStringLiteral("Public/RIRIDUZAD/SOFTWARE_SERVICE/Zembrix/EPLAN/");
}

// Null rows, group rows and, while protected, rows of kind "A" are left out. Each number is
// followed by ";", the last one too: two rows give "4711;4712;". EplanPartListTooLongText relies
// on this when it counts the parts.
QString EplanPartList(const QList<const TProductNodeData*>& rows, bool additionalProtected) {
    QString list;
    for (const TProductNodeData* row : rows) {
        if (!row || row->IsGroupRow || (additionalProtected && row->Kind == u"A"))
            continue;
        list += row->PartNo + u';';
    }
    return list;
}

// Switches and values alternate, and each value gets a leading "-", so even an empty one is not an
// empty argument. The part list must stay last, because EplanPartListTooLongText measures the last
// element.
QStringList EplanPortalArguments(const QString& token, const QString& method, const QString& partList) {
    return {QStringLiteral("//Token"), u'-' + token, QStringLiteral("/Methode"), u'-' + method,
            QStringLiteral("/Parts"), u'-' + partList};
}

QString EplanUpdateNeededText() {
    return QStringLiteral("The access method to EPLAN data portal has changed.\r\n\r\nPlease proceed as following:"
                          "\r\n\r\n1. Download EplanDataPortal.zip\r\n2. UnZip EPLANDataPortal.zip to same "
                          "directory as Zembrix.exe");
}

QString EplanPartListTooLongText(const QString& partList, const QString& items) {
    // Measures the argument as it would be handed over, with its leading "-". Token and method are
    // separate arguments and do not count towards this limit, so they may be empty here.
    const qsizetype bytes = ArgumentBytes(EplanPortalArguments({}, {}, partList).constLast());
    if (bytes <= kMaxArgumentBytes)
        return {};
    const QLocale english(QLocale::English);
    const qsizetype count = partList.count(u';');
    // Scales the count by the share of bytes that fits, rounded down: if 3,000 parts took 40,000
    // bytes and 32,000 were allowed, the result would be 2,400. It assumes parts of average
    // length, hence the "about" in the text.
    const qsizetype fitting = qsizetype(double(count) * double(kMaxArgumentBytes) / double(bytes));
    // The values are filled in by one call, so a "%" followed by a digit inside `items` is not
    // taken for a placeholder.
    return QStringLiteral(
               "The EPLAN data portal takes the part numbers on its command line, where one argument "
               "holds at most %1 bytes. The part numbers of the %2 %3 take %4 bytes: nothing was "
               "handed over.\r\n\r\nPlease hand over at most about %5 %3 at a time.")
        .arg(english.toString(kMaxArgumentBytes), english.toString(count), items, english.toString(bytes),
             english.toString(fitting));
}

} // namespace zembrix
