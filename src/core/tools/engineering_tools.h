#pragma once
// The links and programs of the main window's tool menus: the engineering menu (a web tool, or
// a program installed on this computer with its web page as fallback), the internal web tools,
// the product finder, and the data-portal client's command.
#include <QList>
#include <QString>
#include <QStringList>

namespace zembrix {

class ToolRegistry;
struct TProductNodeData;

// What the links are built from.
struct TToolLinkInputs {
    QString WebBase;      // W, ends with "/"
    QString LangPath;     // L, such as "de/de"
    QString SiteLocale;   // program string 4
    QString SuffixQuery;  // Q
    QString SuffixAmp;    // A
    int LanguageIndex = -1;
    QString FileServer;   // the public file server, ends with "/"
    QString IntranetApp;  // the internal application host
};

// An engineering menu item's target: a program installed here, else a link; both empty for an
// unknown tag.
struct TEngineeringTarget {
    QString Program;
    QString Link;
};
TEngineeringTarget EngineeringTarget(int tag, const TToolLinkInputs& in, const ToolRegistry& registry);
// The tags of the engineering menu, in menu order, with their item names.
struct TEngineeringItem {
    int Tag;
    const char* Name;
};
const QList<TEngineeringItem>& EngineeringItems();

// The applications-and-references search of the first "-"-separated token of `editID1`.
QString ApplicationsAndReferencesCaption(const QString& editID1);
QString ApplicationsAndReferencesLink(const TToolLinkInputs& in, const QString& editID1);
// The app-portal button: a search of its order-id caption (image 1), else the app portal.
QString TovraneLink(const TToolLinkInputs& in, bool showsOrderId, const QString& caption);
// The tracking app's page of a part number.
QString FioriLink(const TToolLinkInputs& in, const QString& partNo);
// The product finder's page of a menu item's tag.
QString ProductFinderLink(const QString& productFinderBase, int tag);
// The product finder's base when no product has set it: W + L + "/c/-id_pim".
QString DefaultProductFinderBase(const TToolLinkInputs& in);
// The product-finder menu's items, in menu order, with the catalogue node each one opens.
const QList<TEngineeringItem>& ProductFinderItems();
// The product-finder tool's page on the site.
QString SelvaneLink(const TToolLinkInputs& in);
// The internal web tools of the tools menu, by item name ("AirSpring1", "FlowrateTool1",
// "WebTelmas1", "MenuItem12"); empty for any other name.
QString InternalWebToolLink(const TToolLinkInputs& in, const QString& itemName);
inline const char* const InternalWebToolItems[] = {"AirSpring1", "FlowrateTool1", "WebTelmas1", "MenuItem12"};
// The cross-reference application's sign-on (users allowed to use it), else the app portal's
// product look-up.
QString CrossReferenceLink(const TToolLinkInputs& in, bool allowed);
// The contact page (external users), the internal team channel, or the support mail link of
// the UI language with index 20.
QString FeedbackLink(const TToolLinkInputs& in, bool internalUser);
QString WhatsNewLink(const TToolLinkInputs& in, bool internalUser);
// The online shop's page of a tree node: a category ("/c/-id_pim") for nodes with the flag,
// else a product family ("/p/-id_"), with the shop's node id.
QString ShopNodeLink(const TToolLinkInputs& in, bool hasFlag, const QString& shopNodeId);
// The site's new products, titled with the button's caption (its "&" removed) and the version.
QString NewProductsLink(const TToolLinkInputs& in, const QString& buttonCaption, const QString& installedVersion);
// Where the data-portal client's newer version is offered.
QString EplanDownloadFolderLink(const TToolLinkInputs& in);

// The data-portal client: the part numbers of the selected rows, each followed by ";" (group
// rows skipped, additional products too while they are protected), and its six arguments.
QString EplanPartList(const QList<const TProductNodeData*>& rows, bool additionalProtected);
QStringList EplanPortalArguments(const QString& token, const QString& method, const QString& partList);
inline const QString EplanApiClient = QStringLiteral("EplanDataPortal\\EplanDataPortalAPI.exe");
inline const QString EplanOldClient = QStringLiteral("EplanDataPortal\\EplanDataPortalExtern.exe");
QString EplanUpdateNeededText();
// The client takes the part numbers as one argument of its command line, which the system
// limits (kMaxArgumentBytes): empty when `partList` fits there, else the message saying so,
// with the limit, the count of part numbers (`items`, as "lines" or "products") and about how
// many of them fit.
QString EplanPartListTooLongText(const QString& partList, const QString& items);

} // namespace zembrix
