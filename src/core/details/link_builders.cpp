/*
 * Composes web addresses for a product from a context that holds site base, language path, hosts,
 * campaign suffixes, order id and the loaded product rows. Several builders first translate a
 * customer key into a part number, then look up the row, whose kind decides which identifiers go
 * into the link. The campaign suffix comes in two forms: SuffixAmp follows an address that already
 * has a query, SuffixQuery one that has none. An empty string as result means that no link could
 * be built. Nothing is opened or fetched here, and the only state handed back is the shop base of
 * the basket link and the optional datasheet reference.
 */
#include "core/details/link_builders.h"

#include "core/catalogue/catalogue.h"
#include "core/catalogue/ident_codes.h"
#include "core/details/rel_datasheet.h"
#include "core/services/order_id.h"
#include "core/services/product_key_lookup.h"
#include "core/services/url_coding.h"
#include "core/text/string_routines.h"

namespace zembrix {

namespace {

// Applied to single values, not to whole addresses. Separators such as the comma between part
// numbers or the bar between two identifiers are added outside it and stay as they are.
QString E(const QString& text) {
    return UrlEncode(text);
}

// The site base, the country and language path and "/a/" + the product: the product page.
QString ProductBase(const TLinkContext& c, const QString& partNo) {
    return c.Language.WebBase + c.Language.LangPath + QStringLiteral("/a/") + E(partNo);
}

// A configured host joined to a path with exactly one "/" between them.
QString JoinHost(const QString& host, const QString& path) {
    QString base = host;
    // Removes all trailing slashes, not just one: "srv//" joined with "eap/" gives "srv/eap/".
    while (base.endsWith(u'/'))
        base.chop(1);
    return path.startsWith(u'/') ? base + path : base + u'/' + path;
}

// Lets builders accept either a customer's own key or a part number. The row lookup has to use the
// translated value, since rows are found by part number.
QString FromCustomerKey(const TLinkContext& c, const QString& partNo) {
    return CustomerKeyToPartNo(partNo, c.CustomerKeys);
}

// Returns null both when no product list is set and when the part number is not in it, so callers
// need one check only.
const TProductNodeData* FindRow(const TLinkContext& c, const QString& partNo) {
    return c.Products ? c.Products->FindProductByPartNo(partNo) : nullptr;
}

// The member pointer selects which id of the row is used and the suffix selects the picture size,
// so photo, symbol and drawing share this one lookup. Without a row the result is empty.
QString PictureLink(const TLinkContext& c, const QString& partNo, QString TProductNodeData::*id,
                    const char* suffix) {
    const TProductNodeData* row = FindRow(c, partNo);
    if (!row)
        return {};
    return c.Language.WebBase + QStringLiteral("media/catalog/") + E(row->*id) + QLatin1String(suffix);
}

// Holds no leading separator, because it follows a question mark in one link and an ampersand in
// another.
const QString SupportPortalTab =
    QStringLiteral("tab=SUPPORT_PORTAL&jumpToAnchor=true&supportPortalTab=technical_documentation");

} // namespace

// Passes the ampersand form of the suffix, as the search text already forms the query.
QString BuildOnlineSearchLink(const TLinkContext& c, const QString& text) {
    return OnlineSearchLink(c.Language.WebBase, c.Language.LangPath, text, c.CampaignInfo.SuffixAmp);
}

QString BuildOutdatedDocumentsLink(const TLinkContext& c, const QString& partNo) {
    return ProductBase(c, partNo) + u'?' + QLatin1String(TechnicalDocumentationTab) +
           c.CampaignInfo.SuffixAmp;
}

QString BuildDocumentationLink(const TLinkContext& c, const QString& partNo, bool outdated) {
    // An outdated product is served as an HTML page from the file server, named after the part
    // number, and gets no campaign suffix. A current one opens its product page.
    if (outdated)
        return JoinHost(c.Services.FileServer,
                        QStringLiteral("Public/RIRIDUZAD/SOFTWARE_SERVICE/Documentation/") + E(partNo) +
                            QStringLiteral(".html"));
    return ProductBase(c, partNo) + QStringLiteral("/?autoShowCatPDF=true") + c.CampaignInfo.SuffixAmp;
}

// The current address has no query of its own, so the campaign suffix is attached in its
// question-mark form.
QString BuildDatasheetLink(const TLinkContext& c, const QString& partNo, bool outdated) {
    if (outdated)
        return JoinHost(c.Services.FileServer,
                        QStringLiteral("Public/RIRIDUZAD/SOFTWARE_SERVICE/DataSheet/") + E(partNo) +
                            QStringLiteral(".html"));
    return c.Language.WebBase + c.Language.LangPath + QStringLiteral("/a/download-document/datasheet/") +
           E(partNo) + u'/' + c.CampaignInfo.SuffixQuery;
}

QString BuildRelDatasheetLink(const TLinkContext& c, const QString& partNo, const QString& typeText, bool pdf,
                              TRelDatasheetRef* ref) {
    QString target = partNo;
    // The family part number does not name a datasheet by itself; the type text is needed to find
    // the part number that does. Any other part number must be in the catalogue's list, and
    // without a catalogue there is no link.
    if (partNo == QLatin1String(RelDatasheetFamilyPartNo)) {
        const TRelDatasheetRef found = GetRelDatasheetPartNo(partNo, typeText, c.FindByPartNoOrType);
        // Filled in only for the family part number. In all other cases the caller's `ref` keeps
        // the value it had.
        if (ref)
            *ref = found;
        target = found.PartNo;
    } else if (!c.Catalogue || !c.Catalogue->RelDatasheetPartNos.Contains(partNo)) {
        return {};
    }
    // The family lookup can end without a part number, and then there is no page to link to.
    if (target.isEmpty())
        return {};
    return c.Language.WebBase + c.Language.LangPath +
           (pdf ? QStringLiteral("/x/pdf-reliability-datasheet/")
                : QStringLiteral("/x/reliability-datasheet/")) +
           E(target) + c.CampaignInfo.SuffixQuery;
}

QString BuildSupportPortalLink(const TLinkContext& c, const QString& partNo, const QString& id1,
                               const QString& id2) {
    const QString pn = FromCustomerKey(c, partNo);
    // An order id takes precedence over everything else and leads to the search page, not to a
    // product page.
    if (!c.OrderId.isEmpty())
        return c.Language.WebBase + c.Language.LangPath + QStringLiteral("/search/?text=") + E(c.OrderId) +
               c.CampaignInfo.SuffixAmp;
    // Identifiers are sent only from 10 characters up; with 9 or fewer the link opens the support
    // tab of the product without them. The second identifier is added even if it is empty.
    if (id1.size() >= 10)
        return ProductBase(c, pn) + QStringLiteral("/?identCode1=") + E(id1) +
               QStringLiteral("&identCode2=") + E(id2) + u'&' + SupportPortalTab + c.CampaignInfo.SuffixAmp;
    return ProductBase(c, pn) + QStringLiteral("/?") + SupportPortalTab + c.CampaignInfo.SuffixAmp;
}

// Joined directly, with no slash put in between, so the configured portal address must already end
// the way the link needs it.
QString BuildEplanLink(const TLinkContext& c, const QString& partNo) {
    return c.Services.EplanPortal + QStringLiteral("QZV.") + E(partNo);
}

QString BuildAccessoriesLink(const TLinkContext& c, const QString& partNo) {
    return ProductBase(c, partNo) + QStringLiteral("/?tab=ACCESSORIES&jumpToAnchor=true") +
           c.CampaignInfo.SuffixAmp;
}

QString BuildCADLink(const TLinkContext& c, const TLinkProduct& product, bool internal) {
    const QString pn = FromCustomerKey(c, product.PartNo);
    const TProductNodeData* row = FindRow(c, pn);
    if (!row)
        return {};
    // The public keys begin the query, while the internal ones continue a query that starts with
    // PartNo, hence the different first character.
    const QString key1 = internal ? QStringLiteral("&IDCODE1=") : QStringLiteral("?identCode1=");
    QString k1 = key1;
    QString k2 = internal ? QStringLiteral("&IDCODE2=") : QStringLiteral("&identCode2=");
    // The order id wins over the row's kind and fills the first key alone. Otherwise kind "F"
    // sends its identifiers and kind "X" the type code with the stroke written in; other kinds
    // leave both keys without a value.
    if (!c.OrderId.isEmpty()) {
        k1 += E(c.OrderId);
    } else if (row->Kind == u"F") {
        k1 += E(RemoveWhiteSpace(product.Id1));
        if (!product.Id2.isEmpty())
            k2 += E(RemoveWhiteSpace(product.Id2));
    } else if (row->Kind == u"X") {
        k1 += E(TypeWithStroke(row->TypeCode, product.Stroke));
    }
    if (internal)
        return JoinHost(c.Services.InternalApp, QStringLiteral("eap/")) + E(c.Language.SiteLocale) +
               QStringLiteral("/KXB3CAD2Internal/start.do?PartNo=") + E(pn) + k1 + k2 +
               c.CampaignInfo.SuffixAmp;
    // An unchanged k1 shows that no value was added, so the public link drops both keys. With an
    // order id "123" it differs, and the query becomes
    // "?identCode1=123&identCode2=&autoShowCad=true".
    if (k1 == key1)
        return ProductBase(c, pn) + QStringLiteral("/?autoShowCad=true") + c.CampaignInfo.SuffixAmp;
    return ProductBase(c, pn) + u'/' + k1 + k2 + QStringLiteral("&autoShowCad=true") +
           c.CampaignInfo.SuffixAmp;
}

QString BuildShowOnlineLink(const TLinkContext& c, const QList<const TProductNodeData*>& rows) {
    QStringList partNos;
    for (const TProductNodeData* row : rows) {
        // Null entries and group rows stand for no article and are skipped. Part numbers "11" and
        // "22" give "article=11,22".
        if (row && !row->IsGroupRow)
            partNos.append(E(row->PartNo));
    }
    return c.Language.WebBase + c.Language.LangPath + QStringLiteral("/search/specific/?article=") +
           partNos.join(u',') + c.CampaignInfo.SuffixAmp;
}

QString BuildPhotoLink(const TLinkContext& c, const QString& partNo) {
    return PictureLink(c, partNo, &TProductNodeData::PictureId, "_540x625-j.jpg");
}

// Has the same size suffix as CatalogPictureAddress, but finds the id through the product row and
// encodes it.
QString BuildSymbolLink(const TLinkContext& c, const QString& partNo) {
    return PictureLink(c, partNo, &TProductNodeData::SymbolId, "_378x283-j.jpg");
}

// Uses the same picture id as the photo link, only with the suffix for the small 90x67 form.
QString BuildDrawingLink(const TLinkContext& c, const QString& partNo) {
    return PictureLink(c, partNo, &TProductNodeData::PictureId, "_90x67-j.jpg");
}

QString BuildSparePartsLink(const TLinkContext& c, const TLinkProduct& product) {
    const QString pn = FromCustomerKey(c, product.PartNo);
    const QString& path = c.Language.LangPath;
    // Swaps the two ends of the language path: "gb/en" becomes "en_gb".
    const QString locale = path.right(2) + u'_' + path.left(2);
    const QString base = c.Language.WebBase + QStringLiteral("spc/") + E(locale) +
                         QStringLiteral("/SparePartsCatalogue/?search=");
    // Tested before the context's order id, so identifiers entered for the product win over it.
    // Both are sent, joined by a bar that is written even if the second is empty.
    if ((c.Catalogue && c.Catalogue->IsIdentCodeToolPartNo(pn)) || IsOrderId(product.Id1))
        return base + E(product.Id1) + u'|' + E(product.Id2) + c.CampaignInfo.SuffixAmp;
    if (!c.OrderId.isEmpty())
        return base + E(c.OrderId) + c.CampaignInfo.SuffixAmp;
    return base + E(pn) + c.CampaignInfo.SuffixAmp;
}

// Sets at most one flag, so the order in which BuildAdd2BasketLink tests them does not matter for
// a choice made here.
TShopChoice ShopChoiceOf(ShopTarget target) {
    return TShopChoice{target == ShopTarget::Ols, target == ShopTarget::Osp, target == ShopTarget::Cpq};
}

// `shopBase` is both input and output. It is overwritten when a shop is forced or chosen; with no
// choice, the value from an earlier call stays in use, and the public shop fills in only if it is
// empty.
QString BuildAdd2BasketLink(const TLinkContext& c, const TLinkProduct& product, const TShopChoice& shop,
                            bool forcePublicShop, QString& shopBase) {
    const QString pn = FromCustomerKey(c, product.PartNo);
    const QString publicShop = c.Language.WebBase + QStringLiteral("ols");
    if (forcePublicShop || shop.UseOLS || shop.UseCPQ)
        shopBase = publicShop;
    else if (shop.UseOSP)
        shopBase = c.Services.InternalShop;
    else if (shopBase.isEmpty())
        shopBase = publicShop; // no choice yet: never a link without a host
    const QString s = shopBase + QStringLiteral("/addtobasket/wrap?m_1=") + E(pn) + QStringLiteral("&q_1=") +
                      E(product.Quantity);
    const QString& a = c.CampaignInfo.SuffixAmp;
    // Carries empty identifiers, for unknown products and for kinds that need none.
    const QString plain = s + QStringLiteral("&ic1_1=&ic2_1=&xm_1=") + a;
    const TProductNodeData* row = FindRow(c, pn);
    if (!row)
        return plain;
    // For kind "F" the order id replaces both identifiers, and the second parameter is then left
    // out entirely.
    if (row->Kind == u"F") {
        if (!c.OrderId.isEmpty())
            return s + QStringLiteral("&ic1_1=") + E(c.OrderId) + QStringLiteral("&xm_1=") + a;
        return s + QStringLiteral("&ic1_1=") + E(RemoveWhiteSpace(product.Id1)) + QStringLiteral("&ic2_1=") +
               E(RemoveWhiteSpace(product.Id2)) + QStringLiteral("&xm_1=") + a;
    }
    // Kind "X" passes its stroke in the last parameter and leaves the identifiers empty.
    if (row->Kind == u"X")
        return s + QStringLiteral("&ic1_1=&ic2_1=&xm_1=") + E(product.Stroke) + a;
    if (row->Kind == u"KJQ" || row->Kind == u"XQJ")
        return s + QStringLiteral("&ic1_1=") + E(c.OrderId) + QStringLiteral("&xm_1=") + a;
    return plain;
}

QString BuildProductPageLink(const TLinkContext& c, const TProductPageInputs& in) {
    const TProductNodeData* row = in.Row;
    if (!row || row->IsGroupRow)
        return {};
    // For these kinds the picture field holds a link, not a picture id, so it is returned
    // unchanged.
    if (row->Kind == u"A" || row->Kind == u"O")
        return row->PictureId.isEmpty() ? in.SearchSPLink : row->PictureId;
    // The search text starts as the part number and is replaced step by step. Each later condition
    // overrides the earlier ones, so their order is part of the rule.
    QString t = in.LabelPartNo;
    if (in.MatchCodeOption) {
        const QStringList separators{QStringLiteral("-"), QStringLiteral("/"), QStringLiteral(" "),
                                     QStringLiteral("."), QStringLiteral(",")};
        // With this option, differences in separators alone do not count: "A-1" and "A/1" are
        // taken as the same type, and the part number stays.
        if (ReplaceMany(in.EditID1, separators) != ReplaceMany(row->TypeCode, separators))
            t = in.EditID1;
    } else if (in.EditID1 != row->TypeCode) {
        t = in.EditID1;
    }
    if (in.EditID2Visible && !in.EditID2.isEmpty())
        t = RemoveWhiteSpace(in.EditID1 + u'|' + in.EditID2);
    if (in.XLengthVisible)
        t = TypeWithStroke(row->TypeCode, in.EditX);
    if (row->Kind == u"T")
        t = in.LabelTypeCode;
    if (in.KeyPanelShown && in.KeyItemIndex >= 0 && row->Kind != u"F")
        t = in.LabelTypeCode;
    // For kind "F", an identifier under 7 characters falls back to the part number, which leads to
    // the product page below.
    if (row->Kind == u"F" && in.EditID1.size() < 7)
        t = in.LabelPartNo;
    const QString& w = c.Language.WebBase;
    const QString& p = c.Language.LangPath;
    // An identifier of 7 or more characters that is neither type code nor part number opens the
    // configurator, whatever text was chosen above. This applies to kind "F" or when a length is
    // being entered.
    if ((row->Kind == u"F" || in.XLengthVisible) && in.EditID1 != row->TypeCode &&
        in.EditID1 != row->PartNo && in.EditID1.size() >= 7) {
        QString link =
            w + p + QStringLiteral("/a/") + E(row->PartNo) + QStringLiteral("/?identCode1=") + E(in.EditID1);
        if (in.EditID2Visible)
            link += QStringLiteral("&identCode2=") + E(in.EditID2);
        return link + QStringLiteral("&autoShowConfigurator=true") + c.CampaignInfo.SuffixAmp;
    }
    // Text still equal to the part number opens the product page directly; anything else goes to
    // the search. Only here is a customer key translated.
    if (t == in.LabelPartNo)
        return w + p + QStringLiteral("/a/") + E(FromCustomerKey(c, t)) + u'/' + c.CampaignInfo.SuffixQuery;
    return w + p + QStringLiteral("/search/?text=") + E(t) + c.CampaignInfo.SuffixAmp;
}

// Searches for one dash-separated token of the type code, not the whole code, and adds the fixed
// filter as a second parameter.
QString BuildKorvaLink(const TLinkContext& c, const QString& typeCode) {
    return c.Services.IntranetSearch + QStringLiteral("?searchquery=") +
           E(GetToken(typeCode, QStringLiteral("-"), 1)) + QStringLiteral("&searchfilterquery=") +
           E(QLatin1String(KorvaSearchFilter));
}

} // namespace zembrix
