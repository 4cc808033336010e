#pragma once
// The offline configurator: a closed server installed beside the program that configures a
// product interactively or checks a configuration without a dialogue. Its call XML, its JSON
// answer and the handling of the answer's status are fixed here; the server itself sits behind
// `TOfflineConfiguratorServer`.
#include "core/base/program_error.h"

#include <QString>

namespace zembrix {

// A failure the offline configurator reported, or an answer that could not be read.
class ECppOfflineException : public EProgramError {
public:
    using EProgramError::EProgramError;
};

namespace cpp_offline {

// The call XML of the offline configurator. Every empty field removes its element.
class TCallXmlBuilder {
public:
    // The template is the embedded resource "CppOfflineCallXmlTemplate"; raises EProgramError
    // when it is missing.
    static TCallXmlBuilder Create();
    // Any template, for example a call XML built before: what the fields do not touch stays.
    static TCallXmlBuilder CreateFromTemplate(const QString& templateXml);

    QString Template;
    QString HeadMatNo;     // "/Y25VPC_EXT_CONF_CALL/SD_ITEM/HEADMATNO"
    QString OrderCode1;    // ".../SD_ITEM/ORDERCODE_01"
    QString OrderCode2;    // ".../SD_ITEM/ORDERCODE_02"
    QString KnowledgeBase; // ".../SD_ITEM/CONFIG_CONTROL/KNOWLEDGEBASE"
    QString View;          // ".../SD_ITEM/CONFIG_CONTROL/VIEW"
    QString Country;       // "/Y25VPC_EXT_CONF_CALL/SY_INFOS/COUNTRY"
    QString LanguageGui;   // "/Y25VPC_EXT_CONF_CALL/SY_INFOS/LANGUAGE_GUI"

    // The template with the fields set, as one line with its declaration. Raises EProgramError
    // "Invalid call XML" for a template that does not load and "Invalid call XML, cannot
    // update" for one without the root element "Y25VPC_EXT_CONF_CALL".
    QString BuildXml() const;

private:
    explicit TCallXmlBuilder(QString templateXml) : Template(std::move(templateXml)) {}
};

} // namespace cpp_offline

// The answer of a configuration: 0 success, 1 cancelled by the user, 2 error, 3 configuration
// not valid.
struct TConfiguratorAnswer {
    int Status = 0;
    QString Message;  // with CR LF + "Errors: " + each error and CR LF when errors were listed
    QString ItemsXml; // empty for null
};

// Reads the server's JSON answer: "status" a number, "message" a string, "itemsXml" a string or
// null, "errors" an array of strings. Anything else raises ECppOfflineException "Error
// processing configuration result: " + the answer (its first 1000 characters).
TConfiguratorAnswer ParseConfiguratorResult(const QString& json);

// The offline configurator server. Started anew immediately before each use; stays started
// until the next start or `Stop`. A call while it is not started raises EProgramError
// "CppOffline not initialized".
class TOfflineConfiguratorServer {
public:
    virtual ~TOfflineConfiguratorServer() = default;

    // Stops a started server, then starts it; a failure leaves it stopped and is raised.
    void Start();
    // Stops the server; nothing when it is stopped.
    void Stop();
    bool IsStarted() const { return started_; }

    // The server's JSON answers: an interactive configuration, and one without dialogue (the
    // callers pass false three times for the silent check, true three times before the CAD
    // hand-over).
    QString Configure(const QString& callXml, const QString& itemsXml);
    QString ConfigureSilent(const QString& callXml, const QString& itemsXml, bool flag1, bool flag2,
                            bool flag3);

protected:
    // The installed server: made available, released, and its two calls. Raise on failure.
    virtual void Open() = 0;
    virtual void Close() noexcept = 0;
    virtual QString CallConfigure(const QString& callXml, const QString& itemsXml) = 0;
    virtual QString CallConfigureSilent(const QString& callXml, const QString& itemsXml, bool flag1,
                                        bool flag2, bool flag3) = 0;

private:
    void RequireStarted() const;
    bool started_ = false;
};

// The server is not installed on this machine: starting it raises EProgramError.
class TOfflineConfiguratorNotInstalled final : public TOfflineConfiguratorServer {
protected:
    void Open() override;
    void Close() noexcept override {}
    QString CallConfigure(const QString& callXml, const QString& itemsXml) override;
    QString CallConfigureSilent(const QString& callXml, const QString& itemsXml, bool flag1, bool flag2,
                                bool flag3) override;
};

// An interactive configuration: true with `itemsXml` set for status 0, false (itemsXml
// untouched) when the user cancelled (status 1). Raises ECppOfflineException "Unexpected error
// during configuration: " + message for status 2 and "Unexpected status during configuration: "
// + status for any other.
bool RunOfflineConfigurator(TOfflineConfiguratorServer& server, const QString& callXml, QString& itemsXml);

// A configuration checked without dialogue: the same, except that status 3 (not valid), not 1,
// gives false.
bool CheckOfflineConfiguration(TOfflineConfiguratorServer& server, const QString& callXml, QString& itemsXml,
                               bool flag1, bool flag2, bool flag3);

} // namespace zembrix
