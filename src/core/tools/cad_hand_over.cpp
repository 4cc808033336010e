/*
 * Hands a product to a CAD program in one of two ways. RunCadAssistantRoad describes the product
 * in a query string and starts the assistant with it in its environment; kinds "F", "X" and "T"
 * need catalogue parameters for that string, taken from the caller's cache or from its
 * QueryParameters call. RunCadApiRoad builds no query string: it loads an API object, checks the
 * product with it and lets it open the CAD. QueryCadParameters is the HTTP side, which asks the
 * catalogue service for the parameters and the configured flag.
 */
#include "core/tools/cad_hand_over.h"

#include "core/base/program_error.h"
#include "core/catalogue/ident_codes.h"
#include "core/services/http_client.h"
#include "core/services/service_requests.h"
#include "core/services/url_coding.h"
#include "core/services/xml_text.h"
#include "core/text/clipboard_text.h"
#include "core/text/windows1252.h"

namespace zembrix {

namespace {

const QString CadServiceAccount = QStringLiteral("MIRKOLT");
const QString ParametersPath =
    QStringLiteral("/xKXB:Document/xKXB:ApplicationParameter/xKXBDocument/CADParameters");
const QString ConfiguredPath =
    QStringLiteral("/xKXB:Document/xKXB:ApplicationParameter/xKXBDocument/CADIsConfigured");
const QString QueryStringHead = QStringLiteral("script=$CADENAS_DATA/23d-libs/kavlo/webkavlo.vbb&ATYP=ASSISTANT"
                                               "&APP=PartAssembly&COMPANY=kavlo_kxb&firm=kavlo_kxb&");

// Through the Windows-1252 code page (what it lacks becomes "?"), then percent-encoded.
QString EncodeAnsi(const QString& text) {
    return UrlEncode(FromWindows1252(ToWindows1252(text)));
}

// RunCadAssistantRoad strips this same head before it checks the value, because the head's own "&"
// would be refused.
const QString CustomerParameterHead = QStringLiteral("&customer_number_cns=");

// A value that cannot go into the query string raw: a "&" would start another parameter, a line
// break or NUL would cut the variable.
bool IsUnsafeQueryValue(const QString& value) {
    return value.contains(u'&') || value.contains(u'\r') || value.contains(u'\n') || value.contains(QChar(0));
}

} // namespace

// Takes the country from the first two characters of the path and the language from the last two.
// Each later match overwrites the name found before it, so the order of the steps is the order of
// precedence, with English left when nothing matches.
QString CadLanguageName(const QString& langPath) {
    const QString language = langPath.right(2).toUpper();
    const QString country = langPath.left(2).toUpper();
    static const QList<QPair<const char*, const char*>> byLanguage{
        {"BG", "bulgarian"}, {"CS", "czech"},     {"DE", "german"},     {"ES", "spanish"},   {"FR", "french"},
        {"HU", "hungarian"}, {"IT", "italian"},   {"JA", "japanese"},   {"KO", "korean"},    {"NL", "dutch"},
        {"NO", "norwegian"}, {"PL", "polish"},    {"PT", "portuguese"}, {"RO", "romanian"},  {"RU", "russian"},
        {"SK", "slovak"},    {"SL", "slovenian"}, {"TR", "turkish"}};
    QString name = QStringLiteral("english");
    for (const auto& [code, n] : byLanguage)
        if (language == QLatin1String(code))
            name = QLatin1String(n);
    if (language == u"ZH" && country == u"CN")
        name = QStringLiteral("chinese");
    if (language == u"ZH" && country == u"TW")
        name = QStringLiteral("chinese_traditional");
    // These countries win over any language: "SE/EN" passes the language table as "english" and
    // ends as "swedish".
    static const QList<QPair<const char*, const char*>> byCountry{
        {"LT", "lithuanian"}, {"LV", "latvian"}, {"DK", "danish"}, {"FI", "finnish"}, {"SE", "swedish"}};
    for (const auto& [code, n] : byCountry)
        if (country == QLatin1String(code))
            name = QLatin1String(n);
    return name;
}

// A group row or a protected additional product is refused whatever its kind; QueryCadParameters
// then returns an empty text without sending a request.
bool CadQueryApplies(const TCadProduct& product) {
    return !product.IsGroupRow && !product.ProtectedAdditional &&
           (product.Kind == u"F" || product.Kind == u"X" || product.Kind == u"T");
}

// Kind "X" is identified by its type code combined with the stroke and has no second code. The
// other kinds send the ident codes, the second only while it is visible; otherwise IDCODE2 goes
// out empty.
QString BuildCadParameterQueryUrl(const QString& webBase, const TCadProduct& product) {
    QString code1, code2;
    if (product.Kind == u"X") {
        code1 = TypeWithStroke(product.TypeCode, product.EditX);
    } else {
        code1 = product.EditID1;
        if (product.EditID2Visible)
            code2 = product.EditID2;
    }
    return webBase + QStringLiteral("cat/xkxb/xkxb.asp?xR=KXB3WebCadenasV2") + QStringLiteral("&xU=") +
           CadServiceAccount + QStringLiteral("&xP=") + CadServiceAccount + QStringLiteral("&IDCODE1=") +
           EncodeAnsi(code1) + QStringLiteral("&IDCODE2=") + EncodeAnsi(code2) + QStringLiteral("&PartNo=") +
           UrlEncode(product.PartNo) + QStringLiteral("&XMLOnly=X");
}

// An empty result means that the product is not queried at all, that the answer held no
// parameters, or that an "F" product lacks the configured flag. `force` lifts only the last
// condition. A service that fails raises instead, so callers can tell the two apart.
QString QueryCadParameters(HttpTransport& transport, const QString& webBase, const QString& userAgent,
                           const TCadProduct& product, bool force) {
    if (!CadQueryApplies(product))
        return {};
    HttpRequest request;
    request.method = "GET";
    request.url = BuildCadParameterQueryUrl(webBase, product);
    request.maxBodyBytes = kLookupAnswerLimit;
    request.headers.append({"User-Agent", userAgent.toUtf8()});
    const QString failed = QStringLiteral("The CAD parameters could not be fetched from the catalogue");
    const HttpResponse response = ExchangeNamingService(transport, request, failed);
    // A failure of the service is said as such, not taken for an order code it does not know.
    if (response.status != 200)
        throw EProgramError(failed + QStringLiteral(": ") + QString::number(response.status) + u' ' +
                            response.reasonPhrase);
    const QString answer = response.Text();
    // An answer that is no XML (a proxy's page, a cut or garbled text) is a failure of the
    // service, not a product without parameters.
    pugi::xml_document document;
    if (!LoadXmlText(document, answer))
        throw EProgramError(failed + QStringLiteral(": the answer is no XML document: ") +
                            TruncateText(answer, 1000));
    QString parameters = XmlNodeText(SelectFirstNode(document, ParametersPath));
    QString configured = XmlNodeText(SelectFirstNode(document, ConfiguredPath));
    if (force)
        configured = QStringLiteral("X");
    // Only kind "F" depends on the flag; "X" and "T" keep their parameters without it.
    if (product.Kind == u"F" && configured.isEmpty())
        parameters.clear();
    return parameters;
}

// Gives a piece ready to append to a query string, with its leading "&", or nothing for an empty
// key. The value is not percent-encoded, which is why RunCadAssistantRoad checks it before use.
QString CadCustomerParameter(const QString& customerKey) {
    if (customerKey.isEmpty())
        return {};
    return CustomerParameterHead + FromWindows1252(ToWindows1252(CleanClipboardText(customerKey)));
}

// Part number and type code go in raw, so the caller has to refuse values holding "&" or a line
// break first. IDCODE2 is empty either way: the next text begins with "&SINGLEPART=1" or, for
// outdated CAD, with "&LOD=HI".
QString CadStandardQueryString(const QString& partNo, const QString& typeCode, bool outdatedCad,
                               const QString& customerParameter) {
    return QueryStringHead + QStringLiteral("M_GROUP=01&M_PARTNO=") + partNo + QStringLiteral("&IDCODE1=") +
           typeCode + QStringLiteral("&IDCODE2=") +
           (outdatedCad ? QString() : QStringLiteral("&SINGLEPART=1")) + QStringLiteral("&LOD=HI&LOCKERP=0&MATES=1") +
           customerParameter;
}

QString CadConfiguredQueryString(const QString& parameters, bool drillTemplate, const QString& customerParameter) {
    QString cleaned = parameters;
    // The ampersand form goes first, so that a quote escaped twice is resolved too: "&#x26;#x22;"
    // becomes "&#x22;" and then a plain quote. In the other order it would stay "&#x22;".
    cleaned.remove(QStringLiteral("#x26;"));
    cleaned.replace(QStringLiteral("&#x22;"), QStringLiteral("\""));
    return QueryStringHead + cleaned + (drillTemplate ? QStringLiteral("&Drilltemp=1") : QString()) +
           customerParameter;
}

// QUERY_STRING and REQUEST_METHOD are the names under which a CGI program finds a GET request, so
// the product travels in the environment and the argument list stays empty.
ProgramEnvironment CadAssistantEnvironment(const QString& langPath, const QString& queryString) {
    return {{QStringLiteral("CADENAS_LANGUAGE"), CadLanguageName(langPath)},
            {QStringLiteral("QUERY_STRING"), queryString},
            {QStringLiteral("REQUEST_METHOD"), QStringLiteral("GET")}};
}

// True only when the assistant was started. Before each false a message was shown, unless the
// drill question was not answered. The cache belongs to the caller and is used unchecked for "F"
// and "T", so the caller must empty it when the product or its codes change.
bool RunCadAssistantRoad(Launcher& launcher, const QString& assistantPath, const TCadProduct& product,
                         const QString& langPath, const QString& customerParameter, bool outdatedCad,
                         bool drillTemplatePart, QString& cachedParameters, const TCadAssistantRoadCalls& calls) {
    QString queryString;
    const bool standard = product.Kind != u"F" && product.Kind != u"X" && product.Kind != u"T";
    QStringList rawValues{customerParameter.startsWith(CustomerParameterHead)
                              ? customerParameter.mid(CustomerParameterHead.size())
                              : customerParameter};
    // Only the standard string takes these two raw. In the configured one the parameters bring
    // their own "&" as separators, so they are not put to this check.
    if (standard)
        rawValues << product.PartNo << product.TypeCode;
    for (const QString& value : rawValues) {
        if (!IsUnsafeQueryValue(value))
            continue;
        QString shown = value;
        // Blanks keep the refused value on one line, and a NUL cannot cut the message short.
        shown.replace(u'\r', u' ').replace(u'\n', u' ').replace(QChar(0), u' ');
        calls.ShowMessage(QStringLiteral("Error"),
                          QStringLiteral("\"%1\" cannot be handed to the CAD assistant: it contains \"&\", a line "
                                         "break or a NUL character.")
                              .arg(shown));
        return false;
    }
    if (standard) {
        queryString = CadStandardQueryString(product.PartNo, product.TypeCode, outdatedCad, customerParameter);
    } else {
        // The first code of an "X" product contains the stroke, which an earlier answer need not
        // match, so each run asks afresh.
        if (product.Kind == u"X")
            cachedParameters.clear();
        bool drill = false;
        // The question comes before the query, so declining it costs no request.
        if (drillTemplatePart && !calls.AskDrillTemplate(drill))
            return false;
        // An empty answer leaves the cache empty, so the next run asks again.
        if (cachedParameters.isEmpty())
            cachedParameters = calls.QueryParameters();
        if (cachedParameters.isEmpty()) {
            calls.ShowMessage(QStringLiteral("Invalid ID Code"),
                              QStringLiteral("Unable to start Kavlo PARTdataManager. Invalid order code."));
            return false;
        }
        queryString = CadConfiguredQueryString(cachedParameters, drill, customerParameter);
    }
    if (!launcher.StartProgramWithEnvironment(assistantPath, {}, CadAssistantEnvironment(langPath, queryString))) {
        calls.ShowMessage(QStringLiteral("Error"), QStringLiteral("Couldn't start CAD"));
        return false;
    }
    return true;
}

// Raises rather than returning null, so a caller that did not ask CadApiAvailable first gets a
// reason.
std::unique_ptr<IPartDataMgrApi> TCadApiNotInstalled::CreateCadApi() {
    throw EProgramError(QStringLiteral("PartDataManager API not available"));
}

// Each step relies on the one before: load, create, read the part number, check the codes, ask for
// CAD, open. `api` is set before the product is looked at, so the caller holds the new object even
// when the run ends with the message that there is no CAD.
void RunCadApiRoad(TCadApiLoader& loader, std::unique_ptr<IPartDataMgrApi>& api, const QString& installFolder,
                   const TCadProduct& product, const QString& langPath, const QString& customerParameter,
                   const TCadApiRoadCalls& calls) {
    try {
        loader.InitCadApi(QString(), installFolder);
    } catch (const std::exception& e) {
        // A failed load is only reported, and only if the caller gave this call; CadApiAvailable
        // below decides whether to go on.
        if (calls.ShowInitFailure)
            calls.ShowInitFailure(ExceptionMessage(e));
    }
    if (!loader.CadApiAvailable())
        return;
    // The new object is created first; the assignment then destroys the one left from an earlier
    // run.
    api = loader.CreateCadApi();
    if (!api)
        throw EProgramError(QStringLiteral("Error instantiating PartDataManager API"));

    bool numeric = false;
    // The API takes part numbers as 32-bit integers. An empty text, one with letters or one above
    // 2147483647 leaves `numeric` false and ends in the message below.
    const qint32 partNo = product.PartNo.trimmed().toInt(&numeric);
    const QString noCad = QStringLiteral("There is no CAD available for \r\nPart number: ") + product.PartNo +
                          QStringLiteral("\r\n\r\nPlease use PartUpdate from inside your Cadenas PartDataManager "
                                         "for latest CAD data");
    if (!numeric) {
        calls.ShowError(noCad);
        return;
    }
    QString itemsXml;
    bool drill = false;
    if (product.Kind == u"F" || product.Kind == u"T") {
        const std::unique_ptr<IPartDataMgrPart> part = api->GetPart(partNo);
        // Without a part object the question is skipped and `drill` stays false; the codes are
        // still checked.
        if (part && part->OffersDrillTemplate() && !calls.AskDrillTemplate(drill))
            return;
        // This call fills `itemsXml`, which stays empty for every kind but "F" and "T".
        if (!calls.CheckCodes(itemsXml)) {
            calls.ShowError(QStringLiteral("Invalid Code:\r\n") + product.EditID1 +
                            (product.EditID2Visible ? QStringLiteral("\r\n") + product.EditID2 : QString()));
            return;
        }
    }
    double stroke = 0;
    if (product.Kind == u"X") {
        bool ok = false;
        stroke = product.EditX.trimmed().toDouble(&ok);
        if (!ok)
            stroke = 0;
    }
    // The check gets the same part number, stroke and items as the opening below, so its answer
    // holds for what is opened.
    if (!api->IsCadAvailable(partNo, stroke, itemsXml)) {
        calls.ShowError(noCad);
        return;
    }
    // The API gets the two-letter code, "DE" for a path ending in "de", not the name from
    // CadLanguageName that the assistant gets.
    const QString language = langPath.right(2).toUpper();
    if (drill)
        api->OpenCadWithDrillTemplate(partNo, stroke, itemsXml, language, customerParameter, 0);
    else
        api->OpenCad(partNo, stroke, itemsXml, language, customerParameter, 0);
}

} // namespace zembrix
