/*
 * Resolves a product key to a part number and ident codes through a web backend, and composes the
 * search links and captions for a key. `LookUpProductKey` fetches an XML answer and picks three
 * attributes out of it by path. `BuildProductKeyLinks` works without the network and independently
 * of the lookup: it leaves `PartNo` empty, for the caller to fill. Both encode the key as a query
 * value wherever it enters an address.
 */
#include "core/services/product_key_lookup.h"

#include "core/services/url_coding.h"
#include "core/services/xml_text.h"
#include "core/text/user_text.h"

namespace zembrix {

namespace {
const QString PartNoPath = QStringLiteral("xKXB:Document/xKXB:ApplicationParameter/xKXBDocument/"
                                          "xKXBDataset[@Name=\"Parts\"]/DATAPACKET/ROWDATA/ROW/@PARTNO_");
const QString Input1Path =
    QStringLiteral("xKXB:Document/xKXB:ApplicationParameter/xKXBDocument/Main_InputProductKey/@Value");
const QString Input2Path =
    QStringLiteral("xKXB:Document/xKXB:ApplicationParameter/xKXBDocument/Main_Input2ProductKey/@Value");
} // namespace

// The base is joined as it stands, so it must end with a slash. The "de_de" part is fixed,
// whatever language the base belongs to.
QString ProductKeyBackendAddress(const QString& webBase, const QString& key) {
    return webBase + QStringLiteral("spc/de_de/spare-parts-catalogue-backend/v1/partsLegacyXml?item1=") +
           EncodeQueryValue(key);
}

// Starts from an answer with `Found` false and returns it unchanged at each failed step, so the
// caller cannot tell an unreachable backend from an unknown key.
TProductKeyAnswer LookUpProductKey(HttpTransport& transport, const QString& webBase, const QString& key,
                                   const QString& userAgent) {
    TProductKeyAnswer answer;
    HttpRequest request;
    request.method = "GET";
    request.url = ProductKeyBackendAddress(webBase, key);
    request.maxBodyBytes = kLookupAnswerLimit;
    if (!userAgent.trimmed().isEmpty())
        request.headers.append({"User-Agent", userAgent.trimmed().toUtf8()});
    HttpResponse response;
    try {
        response = transport.Exchange(request);
    } catch (const std::exception&) {
        return answer;
    }
    if (response.status != 200)
        return answer;
    const QString xml = response.Text();
    answer.PartNo = SelectNodeText(PartNoPath, xml);
    // The part number alone decides about success; either input may stay empty in a found answer.
    if (answer.PartNo.isEmpty())
        return answer;
    answer.Found = true;
    answer.Input1 = SelectNodeText(Input1Path, xml);
    answer.Input2 = SelectNodeText(Input2Path, xml);
    return answer;
}

QString OnlineSearchLink(const QString& webBase, const QString& langPath, const QString& text,
                         const QString& campaignSuffixAmp) {
    // The "&" before the tab is added here, whereas the campaign suffix has to bring its own.
    return webBase + langPath + QStringLiteral("/search/?text=") + EncodeQueryValue(text) + u'&' +
           QLatin1String(TechnicalDocumentationTab) + campaignSuffixAmp;
}

TProductKeyLinks BuildProductKeyLinks(const QString& key, const TProductKeyLinkInputs& inputs) {
    TProductKeyLinks links;
    links.Key = key;
    links.SearchCaption =
        inputs.SearchForCaption + QStringLiteral(" Product Key >") + IsolateUserText(key) + QStringLiteral("< Online");
    links.SearchLink = OnlineSearchLink(inputs.WebBase, inputs.LangPath, key, inputs.CampaignSuffixAmp);
    // The catalogue wants language before country, so a `LangPath` of "de/en" becomes "en_de".
    // Taking two characters from each end relies on two-letter codes.
    links.SparePartsLink = inputs.WebBase + QStringLiteral("spc/") + inputs.LangPath.right(2) + u'_' +
                           inputs.LangPath.left(2) + QStringLiteral("/SparePartsCatalogue/?search=") +
                           EncodeQueryValue(key) + inputs.CampaignSuffixAmp;
    // The captions below all extend `SearchCaption`, which therefore has to be set first.
    const QString arrow = QStringLiteral(" -> ");
    links.CopyCaption = links.SearchCaption + arrow + inputs.CopyWord;
    links.OutlookCaption = links.SearchCaption + arrow + QStringLiteral("Outlook");
    links.FirefoxCaption = links.SearchCaption + arrow + QStringLiteral("Firefox");
    links.ChromeCaption = links.SearchCaption + arrow + QStringLiteral("Chrome");
    links.ExplorerCaption = links.SearchCaption + arrow + QStringLiteral("Internet Explorer");
    links.SearchButtonHint = inputs.SearchFieldHint + QStringLiteral(" (Support Portal):\n") + IsolateUserText(key);
    return links;
}

} // namespace zembrix
