#pragma once
// An offline configurator that answers every call with a given JSON answer and records the calls,
// and the answers' parts: the items XML and the JSON around it.
#include "core/services/cpp_offline.h"

#include <QStringList>

namespace zembrix::test {

class FakeOfflineConfigurator final : public TOfflineConfiguratorServer {
public:
    QString answer;
    // Per call: its name, then the call XML.
    QStringList calls;

protected:
    void Open() override {}
    void Close() noexcept override {}
    QString CallConfigure(const QString& callXml, const QString&) override {
        calls << QStringLiteral("Configure") << callXml;
        return answer;
    }
    QString CallConfigureSilent(const QString& callXml, const QString&, bool, bool, bool) override {
        calls << QStringLiteral("ConfigureSilent") << callXml;
        return answer;
    }
};

inline QString Items(const QString& matNo, const QString& code1, const QString& code2) {
    return QStringLiteral("<Items><Item_Kavlo><MatNo>%1</MatNo><SAP_Configuration><OrderCode_01>%2</OrderCode_01>"
                          "<OrderCode_02>%3</OrderCode_02></SAP_Configuration></Item_Kavlo></Items>")
        .arg(matNo, code1, code2);
}

// The server's answer: a status, the message "m" and the items XML (a null text as null).
inline QString OfflineAnswer(int status, const QString& itemsXml) {
    QString escaped = itemsXml;
    escaped.replace(u'"', QStringLiteral("\\\""));
    return QStringLiteral("{\"status\":%1,\"message\":\"m\",\"itemsXml\":%2,\"errors\":[]}")
        .arg(status)
        .arg(itemsXml.isNull() ? QStringLiteral("null") : u'"' + escaped + u'"');
}

} // namespace zembrix::test
