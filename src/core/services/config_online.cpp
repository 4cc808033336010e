#include "core/services/config_online.h"

#include "core/base/program_error.h"
#include "core/services/mis_request_xml.h"
#include "core/services/service_requests.h"
#include "core/services/url_coding.h"
#include "core/services/xml_text.h"

#include <cstring>

namespace zembrix {

namespace config_online {

TCallXmlBuilder::TCallXmlBuilder()
    : Template(QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Y25VPC_EXT_CONF_CALL><SY_INFOS>"
          "<FUNCTION2CALL>NEW</FUNCTION2CALL><CALLERID>ZBP</CALLERID></SY_INFOS><SD_ITEM><ORDERCODE_01/>"
          "<ORDERCODE_02/><OID/></SD_ITEM></Y25VPC_EXT_CONF_CALL>")) {}

QString TCallXmlBuilder::BuildXml() const {
    return BuildTemplateXml(Template, QStringLiteral("Invalid call XML"), "Y25VPC_EXT_CONF_CALL",
                            {{QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/HEADMATNO"), HeadMatNo},
                             {QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_01"), OrderCode1},
                             {QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_02"), OrderCode2},
                             {QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/OID"), Oid}});
}

} // namespace config_online

bool CallConfigOnlineSilent(HttpTransport& transport, const QString& url, const QString& headMatNo,
                            const QString& orderCode1, const QString& orderCode2, const QString& oid,
                            QString& resultXml) {
    config_online::TCallXmlBuilder builder;
    builder.HeadMatNo = headMatNo.trimmed();
    builder.OrderCode1 = orderCode1.trimmed();
    builder.OrderCode2 = orderCode2.trimmed();
    builder.Oid = oid.trimmed();

    ServiceRequest request;
    request.client = ServiceClient::SilentCheck;
    request.url = url;
    request.body = "callxml=" + FormUrlEncode(builder.BuildXml());
    const HttpResponse response = SendServiceRequest(transport, request);

    if (response.status == 409 || response.status == 417)
        return false;
    const QString particulars =
        HttpFailureMessage(ServiceClient::SilentCheck, response.status, response.reasonPhrase);
    if (response.status != 200)
        throw EProgramError(particulars);
    // The answer is read as XML whatever its content type says. Only a configuration result is
    // one: its root "Items" holds the items the callers read. Anything else (text that is no XML,
    // a page of a proxy that happens to be well-formed, an error document) is not taken for a
    // confirmation.
    const QString answer = response.Text();
    pugi::xml_document document;
    if (!LoadXmlText(document, answer) || std::strcmp(document.document_element().name(), "Items") != 0)
        throw EProgramError(particulars + QStringLiteral(": ") + TruncateText(answer, 1000));
    resultXml = answer;
    return true;
}

} // namespace zembrix
