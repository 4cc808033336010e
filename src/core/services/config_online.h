#pragma once
// The silent configuration check: a product's order codes (and, for the parts list, its head
// material number) are posted as a small call XML to the maker's silent configurator service,
// which answers with the configuration result or with a status that rejects the configuration.
#include "core/services/http_client.h"

#include <QString>

namespace zembrix {

namespace config_online {

// The call XML of the silent check. An empty field removes its element, so SD_ITEM holds, in
// this order, ORDERCODE_01, ORDERCODE_02, OID and HEADMATNO, each only when its value is set.
class TCallXmlBuilder {
public:
    TCallXmlBuilder();

    QString Template;
    QString HeadMatNo;
    QString OrderCode1;
    QString OrderCode2;
    QString Oid;

    // The template with the fields set, as one line with its declaration. Raises EProgramError
    // "Invalid call XML" for a template that does not load and "Invalid call XML, cannot update"
    // for one without the root element "Y25VPC_EXT_CONF_CALL".
    QString BuildXml() const;
};

} // namespace config_online

// Posts the call XML of the trimmed values, form-encoded as "callxml=...", to `url` (the silent
// check's address on the maker's web host). Status 200 with a configuration result (an XML
// document whose root is "Items"): `resultXml` is that document and the result is true. Status 409
// or 417 (the configuration is not valid): false, `resultXml` untouched. Raises EProgramError
// "Config silent call error: " + status + " " + reason for any other status, the same with ": " +
// the answer's first 1,000 characters for a 200 whose body is no such result, and
// EHttpTransportError when no answer came.
bool CallConfigOnlineSilent(HttpTransport& transport, const QString& url, const QString& headMatNo,
                            const QString& orderCode1, const QString& orderCode2, const QString& oid,
                            QString& resultXml);

} // namespace zembrix
