/*
 * Turns call parameters into an XML text, hands it to a window callback and reads the product and
 * its two codes from the text that comes back. RunVKOrgBrowser drives the whole exchange, while
 * the building and reading functions keep no state and also work alone. The only shared data is
 * the constant template, whose placeholders the builder replaces.
 */
#include "core/services/configurator_parameters.h"

#include "core/base/program_error.h"
#include "core/services/configurator_utils.h"
#include "core/services/xml_text.h"

#include <array>
#include <utility>

namespace zembrix {

// Built on the first call and then shared by reference. Each @NAME@ mark here needs an entry in
// the builder's placeholder table; a mark without one would go out unchanged.
const QString& ConfiguratorParameterTemplate() {
    static const QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                       "<Parameters>\r\n"
                       "  <Product>\r\n"
                       "    <Property Name=\"PRODUCTID\" Value=\"@PRODUCTID@\"/>\r\n"
                       "    <IDCODE1>@IDCODE1@</IDCODE1>\r\n"
                       "    <IDCODE2>@IDCODE2@</IDCODE2>\r\n"
                       "  </Product>\r\n"
                       "  <UserInterface>\r\n"
                       "    <Property Name=\"KXB_URL_BASE\" Value=\"@KXB_URL_BASE@\"/>\r\n"
                       "    <Property Name=\"LANGUAGE\" Value=\"@LANGUAGE@\"/>\r\n"
                       "    <Property Name=\"NEWWND\" Value=\"T\"/>\r\n"
                       "  </UserInterface>\r\n"
                       "  <Price>\r\n"
                       "    <Property Name=\"COUNTRY\" Value=\"@COUNTRY@\"/>\r\n"
                       "    <Property Name=\"VKORG\" Value=\"@VKORG@\"/>\r\n"
                       "  </Price>\r\n"
                       "  <Modi>\r\n"
                       "    <Property Name=\"VISIBLE\" Value=\"T\"/>\r\n"
                       "  </Modi>\r\n"
                       "  <Return>\r\n"
                       "    <Property Name=\"CALLER_ID\" Value=\"@CALLER_ID@\"/>\r\n"
                       "    <Property Name=\"HOOKURL\" Value=\"http://localhost\"/>\r\n"
                       "    <Property Name=\"HOOKTARGET\" Value=\"_self\"/>\r\n"
                       "  </Return>\r\n"
                       "</Parameters>\r\n");
    return text;
}

QString BuildConfiguratorParameters(const TConfiguratorParameters& parameters) {
    // Pairs each mark with a pointer to its field, so no value is copied; the pointers are used
    // only while `parameters` is alive.
    const std::array<std::pair<QLatin1String, const QString*>, 8> placeholders{{
        {QLatin1String("@PRODUCTID@"), &parameters.ProductId},
        {QLatin1String("@IDCODE1@"), &parameters.IdentCode1},
        {QLatin1String("@IDCODE2@"), &parameters.IdentCode2},
        {QLatin1String("@KXB_URL_BASE@"), &parameters.KxbUrlBase},
        {QLatin1String("@LANGUAGE@"), &parameters.Language},
        {QLatin1String("@COUNTRY@"), &parameters.Country},
        {QLatin1String("@VKORG@"), &parameters.SalesOrg},
        {QLatin1String("@CALLER_ID@"), &parameters.CallerId},
    }};
    const QString& source = ConfiguratorParameterTemplate();
    QString xml;
    xml.reserve(source.size() + 256);
    // One pass over the template: what a value brings in is never read as a placeholder.
    qsizetype at = 0;
    while (at < source.size()) {
        bool replaced = false;
        if (source[at] == u'@') {
            for (const auto& [name, value] : placeholders) {
                if (QStringView(source).mid(at).startsWith(name)) {
                    // Values pass through the escaping step because they land inside quoted
                    // attributes or element text, where a raw quote or angle bracket would break
                    // the XML.
                    xml += EscapeXmlText(*value);
                    // Skips the whole mark, 7 characters for @VKORG@, so its closing @ is not
                    // examined as the start of another.
                    at += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        // Ordinary characters, and an @ that starts no known mark, are copied one at a time, which
        // also guarantees that the loop advances.
        if (!replaced)
            xml += source[at++];
    }
    return xml;
}

TConfiguratorResult ReadConfiguratorResult(const QString& resultText) {
    const QString xml = StripParamPrefix(resultText);
    TConfiguratorResult result;
    result.ProductId =
        SelectNodeText(QStringLiteral("/Parameters/Product/Property[@Name=\"PRODUCTID\"]/@Value"), xml);
    // Records which of two layouts the answer has. The "Parameters" layout is tried first; only
    // when it yields no product number is "Items" tried, and a number found there switches the
    // code paths as well. With neither found the flag stays false, so the codes are still looked
    // up under "Parameters" and may be filled while ProductId is empty.
    bool sapMode = false;
    if (result.ProductId.isEmpty()) {
        result.ProductId = SelectNodeText(QStringLiteral("/Items/Item_Kavlo/MatNo"), xml);
        sapMode = !result.ProductId.isEmpty();
    }
    if (sapMode) {
        result.Code1 =
            SelectNodeText(QStringLiteral("/Items/Item_Kavlo/SAP_Configuration/OrderCode_01"), xml);
        result.Code2 =
            SelectNodeText(QStringLiteral("/Items/Item_Kavlo/SAP_Configuration/OrderCode_02"), xml);
    } else {
        result.Code1 = SelectNodeText(QStringLiteral("/Parameters/Product/IDCODE1"), xml);
        result.Code2 = SelectNodeText(QStringLiteral("/Parameters/Product/IDCODE2"), xml);
    }
    return result;
}

TConfiguratorOutcome RunVKOrgBrowser(const TConfiguratorCall& call, const TConfiguratorWindow& window) {
    // An empty callback is refused before any XML is built, since calling it could not work.
    if (!window)
        throw EProgramError(QStringLiteral("The configurator window is not available"));
    const std::optional<QString> posted =
        window(call.Debug, call.Address, BuildConfiguratorParameters(call.Parameters));
    TConfiguratorOutcome outcome;
    // Ok tells only that the window returned a text. An empty optional leaves Result at its
    // defaults, whereas a text without a product number still counts as Ok, so callers that need
    // the number must check ProductId themselves.
    outcome.Ok = posted.has_value();
    if (outcome.Ok)
        outcome.Result = ReadConfiguratorResult(*posted);
    return outcome;
}

} // namespace zembrix
