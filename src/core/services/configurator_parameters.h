#pragma once
// What the configurator window is given and what it gives back: the parameter XML of one
// product, the reading of the result the configurator page posts, and the entry that opens the
// window for one product.
#include <QString>
#include <functional>
#include <optional>

namespace zembrix {

// The eight values of the parameter XML.
struct TConfiguratorParameters {
    QString ProductId;  // "@PRODUCTID@"
    QString IdentCode1; // "@IDCODE1@"
    QString IdentCode2; // "@IDCODE2@"
    QString KxbUrlBase; // "@KXB_URL_BASE@"
    QString Language;   // "@LANGUAGE@"
    QString Country;    // "@COUNTRY@"
    QString SalesOrg;   // "@VKORG@"
    QString CallerId;   // "@CALLER_ID@"
};

// The parameter template: CR LF line ends, two blanks of indentation per level, its eight
// placeholders in place.
const QString& ConfiguratorParameterTemplate();

// The template with each placeholder replaced by its value, escaped for XML. The template is
// read once: a value that looks like a placeholder stays as it is.
QString BuildConfiguratorParameters(const TConfiguratorParameters& parameters);

// What a configuration gave back: the product id and the two codes, each whole.
struct TConfiguratorResult {
    QString ProductId;
    QString Code1;
    QString Code2;
};

// Reads the text the configurator page posted (its "xmlParam=" prefix stripped first): the
// parameter format ("/Parameters/Product/...") when it names a product id, else the order
// format ("/Items/Item_Kavlo/...") when that names a "MatNo"; else three empty texts, as for a
// text that is no XML.
TConfiguratorResult ReadConfiguratorResult(const QString& resultText);

// The configurator window, built by the GUI: shows the page at `address` with the parameter
// XML, modally, and returns the text the page posted when the user finished the configuration
// (the window closed with OK), nothing when the window was cancelled.
using TConfiguratorWindow =
    std::function<std::optional<QString>(bool debug, const QString& address, const QString& parameterXml)>;

// One configuration in the window.
struct TConfiguratorCall {
    bool Debug = false;
    QString Address;
    TConfiguratorParameters Parameters;
};

struct TConfiguratorOutcome {
    bool Ok = false;            // the window closed with OK
    TConfiguratorResult Result; // empty after a cancelled window
};

// Opens the window with the call's parameter XML and reads what it gave back. Raises
// EProgramError "The configurator window is not available" when no window is given; failures
// inside the window reach the caller as they are.
TConfiguratorOutcome RunVKOrgBrowser(const TConfiguratorCall& call, const TConfiguratorWindow& window);

// The same: one web engine serves the window wherever the program runs.
inline TConfiguratorOutcome RunVKOrgBrowserEdge(const TConfiguratorCall& call,
                                                const TConfiguratorWindow& window) {
    return RunVKOrgBrowser(call, window);
}

} // namespace zembrix
