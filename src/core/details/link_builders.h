#pragma once
// The web addresses of a product: one builder per kind of page, from the site base of the
// language, its country and language path and the campaign suffix. Every value that comes from
// a product, a search field or a setting is percent-encoded (`UrlEncode`), so a blank, "&", "+",
// "#" or a character beyond ASCII never breaks a link; plain part numbers read as they are.
#include "core/catalogue/product_list.h"
#include "core/settings/language_fields.h"
#include "core/settings/main_captions.h"
#include "core/settings/service_config.h"
#include "core/settings/start_language.h"

#include <QString>
#include <functional>

namespace zembrix {

class TCatalogue;

// The shop the basket links go to, as the settings dialog chose it ("UseOLS", "UseOSP",
// "UseCPQ"); none may be chosen.
struct TShopChoice {
    bool UseOLS = false;
    bool UseOSP = false;
    bool UseCPQ = false;
};
// The choice of exactly that target.
TShopChoice ShopChoiceOf(ShopTarget target);

// The reference row a configured valve type maps to for its reliability datasheet.
struct TRelDatasheetRef {
    QString TypeCode; // the reduced type code (the row's look-up text)
    QString PartNo;   // the row's part number; empty when no row has the reduced type
};

// What every builder reads besides its arguments.
struct TLinkContext {
    LanguageFields Language; // WebBase (W, ends with "/"), LangPath (P), SiteLocale
    Campaign CampaignInfo;   // SuffixAmp (A), SuffixQuery (Q)
    ServiceConfig Services;  // FileServer, EplanPortal, InternalApp, InternalShop, IntranetSearch
    const TProductList* Products = nullptr;
    const TCatalogue* Catalogue = nullptr;
    // Fast-type mode: a customer key in place of a part number is turned back into it.
    const TCustomerKeyLookup* CustomerKeys = nullptr;
    // The row of a type code or part number (the reliability-datasheet mapping).
    std::function<const TProductNodeData*(const QString& text)> FindByPartNoOrType;
    // The order id the search found; empty when none is shown.
    QString OrderId;
};

// The identifiers of a product as the search fields hold them.
struct TLinkProduct {
    QString PartNo;
    QString Id1;
    QString Id2;
    QString Stroke;
    QString Quantity;
};

// The site's "technical documentation" search of a free text (form-encoded).
QString BuildOnlineSearchLink(const TLinkContext& c, const QString& text);

QString BuildDocumentationLink(const TLinkContext& c, const QString& partNo, bool outdated);
QString BuildDatasheetLink(const TLinkContext& c, const QString& partNo, bool outdated);
// Empty unless the part number has a reliability datasheet; for the configurable valve family
// the configured type names the reference row (`ref` gets it), and no row gives the empty text.
QString BuildRelDatasheetLink(const TLinkContext& c, const QString& partNo, const QString& typeText, bool pdf,
                              TRelDatasheetRef* ref = nullptr);
QString BuildSupportPortalLink(const TLinkContext& c, const QString& partNo, const QString& id1,
                               const QString& id2);
QString BuildEplanLink(const TLinkContext& c, const QString& partNo);
QString BuildAccessoriesLink(const TLinkContext& c, const QString& partNo);
// Empty for a part number without a row.
QString BuildCADLink(const TLinkContext& c, const TLinkProduct& product, bool internal);
QString BuildPhotoLink(const TLinkContext& c, const QString& partNo);
QString BuildSymbolLink(const TLinkContext& c, const QString& partNo);
QString BuildDrawingLink(const TLinkContext& c, const QString& partNo);
QString BuildSparePartsLink(const TLinkContext& c, const TLinkProduct& product);
// `shopBase` is the base of the previous basket link; it becomes this link's base. Without a
// shop choice the previous base is kept, and the public shop is used while there is none.
QString BuildAdd2BasketLink(const TLinkContext& c, const TLinkProduct& product, const TShopChoice& shop,
                            bool forcePublicShop, QString& shopBase);

// The site's comparison of several products: their part numbers (each encoded) joined with
// ",", group rows left out.
QString BuildShowOnlineLink(const TLinkContext& c, const QList<const TProductNodeData*>& rows);

// The product page of the shown product.
struct TProductPageInputs {
    const TProductNodeData* Row = nullptr; // the focused row
    QString LabelPartNo;
    QString LabelTypeCode;
    QString EditID1;
    QString EditID2;
    bool EditID2Visible = false;
    QString EditX;
    bool XLengthVisible = false;
    bool MatchCodeOption = false; // "CheckBoxMatchcode"
    bool KeyPanelShown = false;   // `PanelAddSearchKey`
    int KeyItemIndex = -1;        // `CustNoCB`
    QString SearchSPLink;         // the link of `LabelSearchSP`
};
// Empty when there is no focused product row (the link then stays as it was).
QString BuildProductPageLink(const TLinkContext& c, const TProductPageInputs& in);

// The support portal's documents of a phased-out product.
QString BuildOutdatedDocumentsLink(const TLinkContext& c, const QString& partNo);

// The intranet search filter: Base64 of the percent-encoded JSON {"informationDomain":["korva"]}.
inline constexpr char KorvaSearchFilter[] =
    "JTdCJTIyaW5mb3JtYXRpb25Eb21haW4lMjIlM0ElNUIlMjJrb3J2YSUyMiU1RCU3RA==";
// The intranet search for the series of a type (its first "-"-separated token).
QString BuildKorvaLink(const TLinkContext& c, const QString& typeCode);

} // namespace zembrix
