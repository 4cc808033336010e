#pragma once
// Product keys (the 11-character codes printed on products) through the spare-parts backend of
// the web site: which part number and ident codes a key stands for, and the online-search links
// the main window offers for a key.
#include "core/services/http_client.h"

#include <QString>

namespace zembrix {

// The backend's address for a key: the site base + "spc/de_de/spare-parts-catalogue-backend/
// v1/partsLegacyXml?item1=" + the key form-encoded.
QString ProductKeyBackendAddress(const QString& webBase, const QString& key);

struct TProductKeyAnswer {
    bool Found = false; // the backend named a part number
    QString PartNo;
    QString Input1; // what the search field gets: a part number or ident code 1
    QString Input2; // ident code 2
};

// Asks the backend (GET with the agent text) about a key and reads its answer as received.
// Another status than 200, an answer without a part number, a transport failure or a time-out
// is "not found"; nothing is raised.
TProductKeyAnswer LookUpProductKey(HttpTransport& transport, const QString& webBase, const QString& key,
                                   const QString& userAgent);

// What the links are made of.
struct TProductKeyLinkInputs {
    QString WebBase;           // site base of the language, ending with "/"
    QString LangPath;          // country "/" language
    QString CampaignSuffixAmp; // "&zbcid=" + campaign id
    QString SearchForCaption;  // caption of the label "LabelSearchFor"
    QString CopyWord;          // program string 28 ("Copy")
    QString SearchFieldHint;   // the search field's text hint
};

// The online-search texts of a key.
struct TProductKeyLinks {
    QString Key;
    QString SearchCaption;    // "LabelSearchSP"
    QString SearchLink;       // its link: the support portal's search for the key
    QString SparePartsLink;   // "LnkLabelSpareParts": the spare-parts catalogue's search
    QString CopyCaption;      // the menu items "CopyOnlineSearchFor",
    QString OutlookCaption;   // "OutlookOnlineSearchFor",
    QString FirefoxCaption;   // "FFOnlineSearchFor",
    QString ChromeCaption;    // "CHOnlineSearchFor",
    QString ExplorerCaption;  // "IEOnlineSearchFor"
    QString SearchButtonHint; // "RightButton" (the not-found state only)
    QString PartNo;           // the part number the backend named (found only)
};

// The query that opens a page of the site on its technical-documentation tab.
inline constexpr char TechnicalDocumentationTab[] = "tab=DOWNLOADS&supportPortalTab=technical_documentation";

// The site's search for a text on its technical-documentation tab.
QString OnlineSearchLink(const QString& webBase, const QString& langPath, const QString& text,
                         const QString& campaignSuffixAmp);

TProductKeyLinks BuildProductKeyLinks(const QString& key, const TProductKeyLinkInputs& inputs);

} // namespace zembrix
