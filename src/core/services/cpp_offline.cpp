/*
 * Fills the call XML for the offline configurator and turns the server's JSON answer into a yes or
 * no with the items XML. A caller builds the call text, starts the server and hands both to one of
 * the two run functions at the end, which neither start nor stop it. Both send the answer through
 * the same parser and the same status check, differing only in the status that counts as declined.
 * The started flag in the server base class guards both calls, so a derived class supplies just
 * the raw operations.
 */
#include "core/services/cpp_offline.h"

#include "core/services/json_text.h"
#include "core/services/mis_request_xml.h"
#include "core/services/service_requests.h"

#include <nlohmann/json.hpp>

namespace zembrix {

namespace cpp_offline {

TCallXmlBuilder TCallXmlBuilder::Create() {
    return TCallXmlBuilder(LoadResourceText(QStringLiteral("CppOfflineCallXmlTemplate")));
}

TCallXmlBuilder TCallXmlBuilder::CreateFromTemplate(const QString& templateXml) {
    return TCallXmlBuilder(templateXml);
}

QString TCallXmlBuilder::BuildXml() const {
    // Each path repeats the root name given as the third argument; the two must change together.
    return BuildTemplateXml(
        Template, QStringLiteral("Invalid call XML"), "Y25VPC_EXT_CONF_CALL",
        {{QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/HEADMATNO"), HeadMatNo},
         {QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_01"), OrderCode1},
         {QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/ORDERCODE_02"), OrderCode2},
         {QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/CONFIG_CONTROL/KNOWLEDGEBASE"), KnowledgeBase},
         {QStringLiteral("/Y25VPC_EXT_CONF_CALL/SD_ITEM/CONFIG_CONTROL/VIEW"), View},
         {QStringLiteral("/Y25VPC_EXT_CONF_CALL/SY_INFOS/COUNTRY"), Country},
         {QStringLiteral("/Y25VPC_EXT_CONF_CALL/SY_INFOS/LANGUAGE_GUI"), LanguageGui}});
}

} // namespace cpp_offline

namespace {

QString JsonString(const Json& value) {
    if (!value.is_string())
        throw EJsonReadError(QStringLiteral("not a string"));
    return JsonText(value);
}

// The items XML of a successful answer; false for the status `declined` (the user cancelled,
// or the configuration is not valid).
bool HandleAnswer(const QString& json, QString& itemsXml, int declined) {
    const TConfiguratorAnswer answer = ParseConfiguratorResult(json);
    if (answer.Status == 0) {
        itemsXml = answer.ItemsXml;
        return true;
    }
    // The two callers pass different codes: with declined = 1 a status 3 falls through to the last
    // throw, and with declined = 3 a status 1 does.
    if (answer.Status == declined)
        return false;
    if (answer.Status == 2)
        throw ECppOfflineException(QStringLiteral("Unexpected error during configuration: ") +
                                   answer.Message);
    throw ECppOfflineException(QStringLiteral("Unexpected status during configuration: ") +
                               QString::number(answer.Status));
}

} // namespace

TConfiguratorAnswer ParseConfiguratorResult(const QString& json) {
    try {
        const Json root = ParseJsonObject(json);
        TConfiguratorAnswer answer;
        answer.Status = JsonInteger(JsonMember(root, "status"));
        answer.Message = JsonString(JsonMember(root, "message"));
        const Json& items = JsonMember(root, "itemsXml");
        if (!items.is_null())
            answer.ItemsXml = JsonString(items);
        const Json& errors = JsonArrayMember(root, "errors");
        if (!errors.empty()) {
            // Message "Failed" with the errors "A" and "B" becomes "Failed", CR LF, "Errors: A",
            // CR LF, "B", CR LF.
            answer.Message += QStringLiteral("\r\nErrors: ");
            for (const Json& error : errors)
                answer.Message += JsonString(error) + QStringLiteral("\r\n");
        }
        return answer;
    } catch (...) {
        // The caught cause is dropped here, so the quoted start of the answer is all that is left
        // for diagnosis.
        throw ECppOfflineException(QStringLiteral("Error processing configuration result: ") + TruncateText(json, 1000));
    }
}

void TOfflineConfiguratorServer::Start() {
    // Releasing first keeps Open and Close paired. If Open throws, the flag stays false and Stop
    // will not call Close, so an implementation must undo a half-finished Open itself.
    Stop();
    Open();
    started_ = true;
}

void TOfflineConfiguratorServer::Stop() {
    if (!started_)
        return;
    // Cleared before Close, so the server already counts as stopped while it is being released.
    started_ = false;
    Close();
}

void TOfflineConfiguratorServer::RequireStarted() const {
    if (!started_)
        throw EProgramError(QStringLiteral("CppOffline not initialized"));
}

QString TOfflineConfiguratorServer::Configure(const QString& callXml, const QString& itemsXml) {
    RequireStarted();
    return CallConfigure(callXml, itemsXml);
}

QString TOfflineConfiguratorServer::ConfigureSilent(const QString& callXml, const QString& itemsXml,
                                                    bool flag1, bool flag2, bool flag3) {
    RequireStarted();
    return CallConfigureSilent(callXml, itemsXml, flag1, flag2, flag3);
}

namespace {
const QString NotInstalledMessage = QStringLiteral("The offline configurator is not installed");
} // namespace

void TOfflineConfiguratorNotInstalled::Open() {
    throw EProgramError(NotInstalledMessage);
}

QString TOfflineConfiguratorNotInstalled::CallConfigure(const QString&, const QString&) {
    throw EProgramError(NotInstalledMessage);
}

QString TOfflineConfiguratorNotInstalled::CallConfigureSilent(const QString&, const QString&, bool, bool,
                                                              bool) {
    throw EProgramError(NotInstalledMessage);
}

bool RunOfflineConfigurator(TOfflineConfiguratorServer& server, const QString& callXml, QString& itemsXml) {
    // The old items XML goes in and the new one comes out through the same variable; it is
    // overwritten only after the whole answer has been parsed.
    return HandleAnswer(server.Configure(callXml, itemsXml), itemsXml, 1);
}

bool CheckOfflineConfiguration(TOfflineConfiguratorServer& server, const QString& callXml, QString& itemsXml,
                               bool flag1, bool flag2, bool flag3) {
    return HandleAnswer(server.ConfigureSilent(callXml, itemsXml, flag1, flag2, flag3), itemsXml, 3);
}

} // namespace zembrix
