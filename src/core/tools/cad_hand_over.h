#pragma once
// Handing the shown product to the local CAD part-data manager: the catalogue's CAD-parameter
// query, the assistant program's environment (the assistant road), and the road through the
// manager's own API with its part objects.
#include "core/platform/launcher.h"

#include <QString>
#include <functional>
#include <memory>

namespace zembrix {

class HttpTransport;

// The manager's name of the user-interface language from the country/language path ("de/de"):
// "english" unless a rule of the manager's table matches; a later match overrides an earlier.
QString CadLanguageName(const QString& langPath);

// What the hand-over reads of the focused product and the search fields.
struct TCadProduct {
    QString Kind;
    QString PartNo;   // the row's own part number
    QString TypeCode;
    bool IsGroupRow = false;
    bool ProtectedAdditional = false; // kind "A" while the additional products are protected
    QString EditID1, EditID2;
    bool EditID2Visible = false;
    QString EditX; // the stroke
};

// The query applies to configurable products, products with a stroke and customer-key rows.
bool CadQueryApplies(const TCadProduct& product);

// The catalogue's CAD-parameter address for a product: both codes through the Windows-1252
// code page (a character it lacks becomes "?"), then percent-encoded, as is the part number.
QString BuildCadParameterQueryUrl(const QString& webBase, const TCadProduct& product);

// Asks the catalogue for the product's CAD parameters (GET, the program's user agent). With
// `force` the configuration counts as existing, otherwise a configurable product whose answer
// says it is not configured gives none. Raises EHttpTransportError when no answer came, and
// EProgramError for a status other than 200 or an answer that is no XML, each message naming the
// CAD-parameter query before the transport's text, the status or the answer. Empty for a product
// the query does not apply to.
QString QueryCadParameters(HttpTransport& transport, const QString& webBase, const QString& userAgent,
                           const TCadProduct& product, bool force);

// The customer key as it goes into the query string: cleaned as a copied text, through the
// Windows-1252 code page, raw after "&customer_number_cns="; empty without a key.
QString CadCustomerParameter(const QString& customerKey);

// The assistant's "QUERY_STRING". Standard products (not "F", "X", "T"): part number and type
// code as they are (the assistant reads them raw), "&SINGLEPART=1" unless the part is listed as outdated for CAD. Others: the catalogue's
// parameters with "#x26;" removed (an encoded "&" becomes "&") and "&#x22;" as a double quote,
// the drill-template parameter and the customer parameter.
QString CadStandardQueryString(const QString& partNo, const QString& typeCode, bool outdatedCad,
                               const QString& customerParameter);
QString CadConfiguredQueryString(const QString& parameters, bool drillTemplate, const QString& customerParameter);

// The three variables the assistant reads, for the assistant alone.
ProgramEnvironment CadAssistantEnvironment(const QString& langPath, const QString& queryString);

// What the assistant road asks of the window.
struct TCadAssistantRoadCalls {
    std::function<bool(bool& drill)> AskDrillTemplate;
    // The catalogue query with the hand-over's force (its failures are raised).
    std::function<QString()> QueryParameters;
    // A message box: caption and text.
    std::function<void(const QString& caption, const QString& text)> ShowMessage;
};

// The assistant road: the query string for the product, then the assistant program started
// with the three variables for it alone. `cachedParameters` is the shown product's cache of
// the catalogue's answer (emptied first for a product with a stroke). `drillTemplatePart`: the
// part number offers a drill template; `outdatedCad`: it is listed as outdated for CAD. A part
// number, type code or customer key holding "&", a line break or NUL (which the raw query string
// cannot carry) is refused with an "Error" message and nothing starts. True when the assistant
// was started.
bool RunCadAssistantRoad(Launcher& launcher, const QString& assistantPath, const TCadProduct& product,
                         const QString& langPath, const QString& customerParameter, bool outdatedCad,
                         bool drillTemplatePart, QString& cachedParameters, const TCadAssistantRoadCalls& calls);

// --- The manager's own API (installed with the manager; not on this machine).
class IPartDataMgrPart {
public:
    virtual ~IPartDataMgrPart() = default;
    virtual bool OffersDrillTemplate() = 0;
};

class IPartDataMgrApi {
public:
    virtual ~IPartDataMgrApi() = default;
    virtual void Initialize(const QString& installFolder) = 0;
    virtual std::unique_ptr<IPartDataMgrPart> GetPart(qint32 partNo) = 0;
    virtual bool IsCadAvailable(qint32 partNo, double stroke, const QString& itemsXml) = 0;
    virtual void OpenCad(qint32 partNo, double stroke, const QString& itemsXml, const QString& language,
                         const QString& customerParameter, qint32 reserved) = 0;
    virtual void OpenCadWithDrillTemplate(qint32 partNo, double stroke, const QString& itemsXml,
                                          const QString& language, const QString& customerParameter,
                                          qint32 reserved) = 0;
};

// Making the API available: the installation found at start, its manifest in the script folder.
// Failures raise the program's exceptions with the messages the hand-over shows.
class TCadApiLoader {
public:
    virtual ~TCadApiLoader() = default;
    // False when no installation or no manifest is found; raises "Activation manifest not
    // found: " + path when a given manifest is missing.
    virtual bool InitCadApi(const QString& manifestPath, const QString& installFolder) = 0;
    virtual bool CadApiAvailable() const = 0;
    // The API, initialised with the installation's "software" folder; raises "PartDataManager
    // API not available" without InitCadApi. May give none.
    virtual std::unique_ptr<IPartDataMgrApi> CreateCadApi() = 0;
    virtual void DoneCadApi() = 0;
};

// The API is not installed here: InitCadApi finds nothing, so the road stops.
class TCadApiNotInstalled final : public TCadApiLoader {
public:
    bool InitCadApi(const QString&, const QString&) override { return false; }
    bool CadApiAvailable() const override { return false; }
    std::unique_ptr<IPartDataMgrApi> CreateCadApi() override;
    void DoneCadApi() override {}
};

// What the API road asks of the window.
struct TCadApiRoadCalls {
    // The drill-template dialog: false when cancelled; `drill` is the choice.
    std::function<bool(bool& drill)> AskDrillTemplate;
    // The offline configurator's check of the search fields' codes: true with the items XML.
    std::function<bool(QString& itemsXml)> CheckCodes;
    // An error box with OK and Cancel.
    std::function<void(const QString& text)> ShowError;
    // An exception of InitCadApi, shown while the road goes on.
    std::function<void(const QString& message)> ShowInitFailure;
};

// The API road for the product, on the installation found at start. `api` keeps the created API until the next hand-over. Raises
// "Error instantiating PartDataManager API" when the API gives no object, and the API's own
// failures.
void RunCadApiRoad(TCadApiLoader& loader, std::unique_ptr<IPartDataMgrApi>& api, const QString& installFolder,
                   const TCadProduct& product,
                   const QString& langPath, const QString& customerParameter, const TCadApiRoadCalls& calls);

} // namespace zembrix
